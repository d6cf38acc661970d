#pragma once
// The vibration action: a list of harmonic forces (amplitude, frequency,
// phase) with a description. The pipeline keeps the actions in one list and
// a vibration load element names one by its 1-based position there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TPipeline;

// Amplitude in kN, frequency in Hz, phase in radians.
struct TVibrHarmonic {
    float Amplitude = 0.0f;
    float Frequency = 0.0f;
    float Phase = 0.0f;
};
static_assert(sizeof(TVibrHarmonic) == 12);

class TVibrAffect {
public:
    TVibrAffect() = default;

    // No description, no harmonics.
    void Init();
    void Clear();
    // A copy of the text; null or empty means no description.
    void SetName(const char* text);
    // Null without description.
    const char* GetName() const { return Description.empty() ? nullptr : Description.c_str(); }

    std::int32_t GetHarmonicCount() const { return static_cast<std::int32_t>(Harmonics.size()); }
    const std::vector<TVibrHarmonic>& GetHarmonics() const { return Harmonics; }
    TVibrHarmonic& AppendHarmonic(const TVibrHarmonic& harmonic = {});
    // "Нарушение дипазона" outside 0..count-1.
    TVibrHarmonic& GetHarmonic(std::int32_t index);

    // Project record: harmonic count, description (only above release
    // 200501, where the readers take it), harmonics. A failed or implausible read throws "Ошибка при
    // чтении файла!" and leaves the action as it was.
    void WriteToStream(std::FILE* file, int release) const;
    bool ReadFromStream(std::FILE* file, int release);

    // Buffer image: 8 + description length + 12 per harmonic.
    int GetDataSize() const;
    void SaveToBuffer(char*& cursor) const;
    void LoadFromBuffer(const char*& cursor);
    // The same, refused ("Не достаточная длина буфера") when the image would
    // run past the available bytes; the action is then unchanged.
    void LoadFromBuffer(const char*& cursor, std::size_t available);

    // Equal harmonic counts, descriptions (none counts as empty) and
    // harmonics compared as floats.
    bool Equals(const TVibrAffect& other) const;
    bool Differs(const TVibrAffect& other) const { return !Equals(other); }

    // Reads count harmonic lines of a "VIBR" block (phase in degrees) and
    // answers whether the line after them is its "END".
    bool ReadDatHarmonics(std::FILE* stream, std::int32_t count);
    // The block of one action numbered k.
    void WriteDatRecords(std::FILE* stream, std::int32_t k) const;

private:
    std::string Description;
    std::vector<TVibrHarmonic> Harmonics;
};

// Degrees of the data file against radians of the model.
inline constexpr double VibrDegreesPerRadian = 57.29577951308232;
inline constexpr double VibrRadiansPerDegree = 0.017453292519943295;

// --- shared by the action and measurement records ---

// Bound on a count that the file's remaining size cannot vouch for.
inline constexpr std::int32_t MaxActionItems = 1 << 20;

// Throws "Ошибка при чтении файла!" unless count items of itemSize bytes can
// still be in the file (negative counts never can).
void CheckRecordCount(std::FILE* file, std::int64_t count, std::int64_t itemSize);
// int32 length and that many characters, checked before anything is
// allocated; cut at an embedded NUL as the terminated text would be.
std::string ReadRecordText(std::FILE* file);
// int32 length (0 for none) and the characters, no terminator.
void WriteRecordText(std::FILE* file, const std::string& text);

// One raw line of an action block (comment lines are not skipped there),
// trimmed and upper-cased; false at the end of the file. A record line longer
// than 999 characters is refused.
bool ReadActionLine(std::FILE* stream, std::string& line);
// The first count comma-separated fields of such a line as reals; a missing
// or unreadable field reads as 0.
void ParseActionFields(const std::string& line, double* values, int count);
// Whether the first field of such a line is "END".
bool IsActionEnd(const std::string& line);

// The pipeline's vibration records of the data file: the "FREQ_FOR_VIBR"
// block of the chosen modes (only when there are any), then one "VIBR" block
// per action.
void WriteVibrAffects(const TPipeline& pipeline, std::FILE* stream);
// After a "FREQ_FOR_VIBR" line: its "FREQ" lines appended to the mode list,
// up to "END" (true); false at the end of the file.
bool ReadVibrModes(TPipeline& pipeline, std::FILE* stream);
// After a "VIBR,k,count" line: a new action appended to the pipeline's list
// and its harmonics read; answers ReadDatHarmonics.
bool ReadDatVibrAffect(TPipeline& pipeline, std::int32_t count, std::FILE* stream);
// 0-based position of the first equal action, -1 when none.
std::int32_t FindEqualVibrAffect(const TPipeline& pipeline, const TVibrAffect& action);
