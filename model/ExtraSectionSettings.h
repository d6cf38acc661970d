#pragma once
// Settings of the automatic extra sections of runs. Held by the pipeline,
// copied by value into the run operations, stored in the project file as a
// packed 24-byte record (the floats are not aligned there).
#include <cstddef>
#include <cstdint>
#include <cstdio>

class TPipeline;
class TUndoRecord;

// Section flags of the points the extra sections place, so that a later run
// of the command finds and removes its own points.
inline constexpr std::int32_t ExtraSectionSoilFlag = 1;
inline constexpr std::int32_t ExtraSectionUniformFlag = 4;

struct TExtraSectionSettings {
    std::uint8_t Uniform = 1;    // "Равномерная вставка сечений"
    std::uint8_t Soil = 1;       // "Моделирование грунта"
    std::uint8_t Supports = 1;   // "Хотя бы одно сечение между опорами"
    float Step = 5.0f;
    float MinSoilStep = 1.0f;
    float MaxSoilStep = 5.0f;
    float NearSupportStep = 0.1f;
    // Edited and stored; the placement does not consult it.
    float MinSupportDistance = 2.0f;
    std::uint8_t SelectedOnly = 0; // not stored
    std::uint8_t InDiameters = 1;  // the five lengths are multiples of the pipe diameter

    static constexpr std::size_t FileSize = 24;

    void Init();
    // A short read throws "Ошибка при чтении файла!" and leaves the settings as they were.
    void Read(std::FILE* stream);
    void Write(std::FILE* stream) const;

    // The flags of the points a previous run placed and that go first: 1 with
    // soil modelling, 4 with the uniform subdivision; 0 when neither is on.
    std::int32_t GetRemovalMask() const;
    // The dialog's refusal, or null when the steps are acceptable.
    const char* CheckSteps() const;
};

// The division of one interval (TSuperElement::ComputeGradedDivision): N1
// elements growing from S1 by D1, Nm elements of Um, N2 elements growing from
// S2 by D2 toward the middle. The last element ends at the next section,
// which exists already, so the points are N1 + Nm + N2.
struct TGradedDivision {
    int N1 = 0;
    int Nm = 0;
    int N2 = 0;
    float S1 = 0.0f;
    float S2 = 0.0f;
    float D1 = 0.0f;
    float D2 = 0.0f;
    float Um = 0.0f;

    int GetPointCount() const { return N1 + Nm + N2; }
};

// Adding extra sections before a calculation, over every run of the
// pipeline: the listing gets the banner, one "[Ошибка]" line for every run
// whose placement failed and the count of those errors. True when any run
// changed. A listing that cannot be opened only silences the lines.
bool AddExtraSectionsToRuns(TPipeline& pipeline, const char* listingPath, TUndoRecord* undo);
