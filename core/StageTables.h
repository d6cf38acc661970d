#pragma once
// The constant stage tables: every stage code of the solvers' result files
// with its caption, load state, unit group, decimals and the per-variant and
// fitting flags. Rows stay in their order: the lookups take the first match.
#include <cstdint>

struct TStageRecord {
    std::int32_t Code;
    // Load state (displacement and force code) of a stress stage; 0 where none.
    std::int32_t StaticStage;
    // Index into PipelineUnitGroups; -1 dimensionless without a relative
    // form, -2 dimensionless with one.
    std::int32_t UnitGroup;
    std::int32_t Decimals;
    const char* ShortName;
    // Null in the row that ends a table.
    const char* FullName;
    std::uint8_t PerVariant;
    std::uint8_t ForFittings;
};

extern const TStageRecord DisplacementStageTable[];
extern const TStageRecord ForceStageTable[];
extern const TStageRecord SupportLoadStageTable[];
// One table per row of the norm table (FindNormIndex); norms share tables.
inline constexpr int StressStageTableCount = 13;
extern const TStageRecord* const StressStageTables[StressStageTableCount];

// The first row with the code, or null.
const TStageRecord* FindStageRecord(const TStageRecord* table, std::int32_t code);
// The stress table of a norm code, null for a code outside the norm table.
const TStageRecord* FindStressStageTable(std::int32_t normCode);

// Of n codes, how many have a row marked per variant (0 for n below 1).
int CountPerVariantDisplacementStages(const std::int32_t* codes, int n);
int CountPerVariantForceStages(const std::int32_t* codes, int n);
int CountPerVariantSupportLoadStages(const std::int32_t* codes, int n);
int CountPerVariantStressStages(std::int32_t normCode, const std::int32_t* codes, int n);

bool IsPerVariantDisplacementStage(std::int32_t code);
bool IsPerVariantForceStage(std::int32_t code);
bool IsPerVariantSupportLoadStage(std::int32_t code);
bool IsPerVariantStressStage(std::int32_t normCode, std::int32_t code);

// Stresses in the coating of buried pipes: 101-108 insulation, 201-207 sheath.
inline bool IsCoatingStressCode(std::int32_t code) { return code > 100; }
inline bool IsInsulationStressCode(std::int32_t code) { return code > 100 && code <= 200; }
inline bool IsSheathStressCode(std::int32_t code) { return code > 200; }

// Components of the spring results shown by the pipeline view, by unit group:
// forces ("Сила", 9), geometry (0), lengths ("Диаметры, толщины", 1).
inline bool IsSpringForceComponent(int component) { return component >= 2 && component <= 4; }
inline bool IsSpringGeometryComponent(int component) { return component == 5 || component == 6; }
inline bool IsSpringLengthComponent(int component) { return component >= 10 && component <= 12; }
