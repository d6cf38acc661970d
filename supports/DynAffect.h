#pragma once
// The dynamic action: a table of time points of a pressure, of the modulus of
// a force or of the three projections of a force, in one of two units. The
// pipeline keeps the actions in one list and a dynamic load element names
// one by its 1-based position there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionRecord.h"

class TPipeline;

inline constexpr std::int32_t DynPressure = 11;        // "Динамическое давление"
inline constexpr std::int32_t DynForceModulus = 21;    // "Сосредоточенная сила (модуль)"
inline constexpr std::int32_t DynForceProjections = 23; // "Сосредоточенная сила (проекции)"

// Time in seconds; a1 the pressure or the force modulus, or a1 to a3 the
// force projections.
struct TDynPoint {
    float T = 0.0f;
    float A1 = 0.0f;
    float A2 = 0.0f;
    float A3 = 0.0f;
};
static_assert(sizeof(TDynPoint) == 16);

class TDynAffect : public TActionRecordOf<TDynPoint> {
public:
    TDynAffect() = default;

    // The kind and the defaults: unit 0, legacy scale 1.0, legacy words
    // 0x7FFFFFFF and 0.125, no points, no description.
    void Init(std::int32_t kind);
    void InitDefault() { Init(0); }
    void Clear();

    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(Items.size()); }
    const std::vector<TDynPoint>& GetPoints() const { return Items; }
    TDynPoint& AppendPoint(const TDynPoint& point = {});
    // "Нарушение дипазона" outside 0..count-1.
    TDynPoint& GetPoint(std::int32_t index);

    // Project record; the legacy values only up to release 201910. A failed
    // or implausible read throws "Ошибка при чтении файла!" and leaves the
    // action as it was.
    void WriteToStream(std::FILE* file, int release) const;
    bool ReadFromStream(std::FILE* file, int release);

    // Buffer image: 28 + description length + 16 per point.
    int GetDataSize() const;
    void SaveToBuffer(char*& cursor) const;
    void LoadFromBuffer(const char*& cursor);
    // The same, refused ("Не достаточная длина буфера") when the image would
    // run past the available bytes; the action is then unchanged.
    void LoadFromBuffer(const char*& cursor, std::size_t available);

    bool Differs(const TDynAffect& other) const;
    bool Equals(const TDynAffect& other) const { return !Differs(other); }

    // Factor from the action's unit to the data file's MPa or kN.
    double GetDatFactor() const;
    // The block of one action numbered k.
    void WriteDatRecords(std::FILE* stream, std::int32_t k) const;
    // Reads count point lines and answers whether the line after them is the
    // block's "END".
    bool ReadDatPoints(std::FILE* stream, std::int32_t count);

    std::int32_t Kind = 0;
    std::int32_t Unit = 0;             // 0 МПа / кН, 1 кг/см^2 / кг
    float LegacyScale = 1.0f;          // releases up to 201910
    std::int32_t LegacyWord2 = 0x7FFFFFFF;
    float LegacyWord3 = 0.125f;

};

// The pipeline's dynamic action blocks of the data file, numbered from 1.
void WriteDynAffects(const TPipeline& pipeline, std::FILE* stream);
// After a "DYNPRESS,k,count" (key DK_DYNPRESS) or "DYNFORCE,k,count,m" line
// (key DK_DYNFORCE, m 1 the modulus, else projections): a new action appended
// to the pipeline's list and its points read; answers ReadDatPoints.
bool ReadDatDynAffect(TPipeline& pipeline, std::int32_t key, std::int32_t count, std::int32_t forceKind,
                      std::FILE* stream);
// 0-based position of the first equal action, -1 when none.
std::int32_t FindEqualDynAffect(const TPipeline& pipeline, const TDynAffect& action);
// After reading a project of a release before 201906: every dynamic load
// naming an existing action takes its legacy scale for all three scales, and
// every vibration load at an elbow middle acts along the bisector.
void FixOldDynamicScales(TPipeline& pipeline);
