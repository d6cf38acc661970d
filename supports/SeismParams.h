#pragma once
// The design seismic actions of the pipeline (the list an analysis applies),
// the damping list entries and the table of mode-summation methods.
#include <cstdint>
#include <cstdio>

class TPipeline;

class TSeismParams {
public:
    // The members' defaults below.
    TSeismParams() = default;

    void Init();
    void Assign(const TSeismParams& other) { *this = other; }
    // Action numbers equal and the eight floats equal as floats.
    bool Equals(const TSeismParams& other) const;
    bool Differs(const TSeismParams& other) const { return !Equals(other); }

    // From release 201812 the 36-byte record; up to 201811 the 32-byte form
    // the header carries (number, three words 0, the word 1, the angles).
    void WriteToStream(std::FILE* file, int release) const;
    // Reads the 36-byte record; false when a block cannot be read, and for
    // a release up to 201811, whose records ReadSeism201811 reads.
    bool ReadFromStream(std::FILE* file, int release);

    std::int32_t ActionNumber = 0; // 1-based; 0 none
    float Angle1 = 0.0f;           // degrees; the one angle of an action by projections
    float Angle2 = 0.0f;
    float Angle3 = 0.0f;
    float Scale1 = 1.0f; // the one scale of an action by modulus
    float Scale2 = 1.0f;
    float Scale3 = 1.0f;
    float Duration = 10.0f;
    float TimeStep = 0.001f;
};

// The header block of project files up to release 201811: a count, then per
// entry the number, three words, m (1 to 3) and m values of each angle; each
// of the m angle triples becomes a design action. A failed read or a bad
// count throws "Ошибка при чтении файла!" and appends nothing.
void ReadSeism201811(TPipeline& pipeline, std::FILE* file);
// Completes design actions read from such a file: each takes the scales of
// the action it names and the pipeline's duration and step. The scales then
// move off the named actions (set to 1), so that they are applied once.
void UpdateSeismParams201811(TPipeline& pipeline);
// One "USE_SEISM" block up to its "END" into a new design action naming n;
// false at the end of the file.
bool ReadSeismParams(TPipeline& pipeline, std::FILE* file, std::int32_t n);
// The first design action naming the action; null when none.
TSeismParams* FindSeismParams(const TPipeline& pipeline, std::int32_t n);

// One row of the pipeline's damping list.
struct TSeismDamping {
    void WriteToStream(std::FILE* file) const;
    // False when a block cannot be read; the entry is then unchanged.
    bool ReadFromStream(std::FILE* file);

    std::int32_t ModeNumber = 0;
    float Damping = 0.0f;
};

inline constexpr int SeismSummationMethodCount = 7;
extern const char* const SeismSummationMethodNames[SeismSummationMethodCount];
// CQC, DSUM and Rosenblueth use the damping list.
bool IsDampedSummationMethod(int index);
