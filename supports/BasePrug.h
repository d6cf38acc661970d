#pragma once
// Common base of the spring hanger and the spring support, never made on its
// own: the values every spring holds, the ten questions about its chain that
// the spring tables answer (each kind answers them after its own tables), the
// solver's selection mode and the result-load check both kinds share.
#include <cstdint>
#include <cstdio>
#include <string>

#include "Support.h"

// Result-check marks of the springs.
inline constexpr std::uint32_t HangerMarkNonPositiveLoad = 0x04000000u;
inline constexpr std::uint32_t HangerMarkOperatingOverload = 0x05000000u;
inline constexpr std::uint32_t HangerMarkOverload = 0x06000000u;
inline constexpr std::uint32_t SpringSupportMarkNonPositiveLoad = 0x08000000u;
inline constexpr std::uint32_t SpringSupportMarkOperatingOverload = 0x10000000u;
inline constexpr std::uint32_t SpringSupportMarkOverload = 0x20000000u;

class TBasePrug : public TSupport {
public:
    // Defaults of a new spring: no chain, selection on, safety factor 1.3,
    // load change 35 %, blocked during tests, one rod, own displacements
    // sized to the owner's load variants.
    TBasePrug();

    // The chain, load, rod, selection and test values (not the per-variant
    // arrays) of another spring.
    void CopySpringValues(const TBasePrug& other);

    // A data-file line that both spring kinds write (chain, loads, rods,
    // own displacements); false for a key that is not one of them.
    bool ReadCommonDatValue(std::int32_t key, class TDatRecordLine& line);

    // --- questions about the chain; current: ChainNumber, else SelectedNumber.
    // A number of 100 or less answers 0 ("Не определена" for a text).
    // Permissible load of one chain of the number's column.
    virtual float GetChainMaxLoad(bool current) const = 0;
    virtual int GetSingleSpringCount(bool current) const = 0;
    virtual int GetDoubleSpringCount(bool current) const = 0;
    // Free heights (mm) of a single and a double spring of the column.
    virtual float GetSingleSpringHeight(bool current) const = 0;
    virtual float GetDoubleSpringHeight(bool current) const = 0;
    // Writes the designation when text is given; answers the row or -1.
    virtual int FormatChainDesignation(bool current, std::string* text) const = 0;
    // Writes the deflection at the permissible load; answers the row.
    virtual int FormatChainTravel(bool current, std::string* text) const = 0;
    // The chain whose table stiffness is ChainStiffness; 0 when none.
    virtual int FindChainByStiffness() const = 0;
    // 0 the solver takes the values as they are, 1 it determines the
    // working load, 2 the working load and the stiffness.
    virtual int GetSelectionMode() const = 0;
    // Whether the stiffness (and with checkLoad the load per rod) agrees
    // with the chosen chain.
    virtual bool MatchesTable(bool checkLoad) const = 0;

    // Non-positive vertical load and table-load exceedance, the texts and
    // marks after the kind (hanger 207, otherwise a spring support).
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;

    // The number the questions above are about.
    std::int32_t GetChainNumber(bool current) const { return current ? ChainNumber : SelectedNumber; }
    // The static calculation mode of the owner pipeline; 0 without one.
    int GetStaticCalcMode() const;
    // The per-rod load: WorkingLoad / RodCount in float, the whole load for a
    // rod count below 1 (a broken record must not divide by zero).
    float GetLoadPerRod(float load) const;

    TVariantTriples OwnDisplacements; // x, y, z per load variant; the hanger uses z
    float ChainStiffness = 0.0f;      // kN/m, one chain; 0 not given
    float WorkingLoad = 0.0f;         // kN; constant force for the constant hangers
    std::int32_t RodCount = 1;
    float RodLength = 0.0f;           // mm, hanger only
    float SelectedStiffness = 0.0f;   // the solver's last selection
    float SelectedLoad = 0.0f;
    std::int32_t SelectedNumber = 0;
    std::int32_t SpringType = 0;
    float LoadSafetyFactor = 1.3f;
    float LoadChange = 35.0f;         // %
    std::int32_t SelectionFlag = 1;
    std::int32_t TestState = 0;       // 0 blocked, 1 released
    std::int32_t ChainNumber = 0;     // 100 * column + row; 100 or less none
};
