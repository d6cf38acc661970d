/*
 * Moves vibration actions between memory and three forms: the binary project record, the buffer
 * image and the text data file. The binary readers check counts before allocating, collect
 * everything in locals and replace the action's members last, so an exception leaves the action
 * unchanged. The text form keeps phases in degrees, memory and the binary forms in radians. The
 * functions on the pipeline write the chosen modes ahead of the actions and number the actions by
 * list position.
 */
#include "VibrAffect.h"

#include <cstring>
#include <utility>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "TextError.h"
#include "TextLines.h"
#include "TextTools.h"

namespace {
constexpr const char* ReadErrorText = "Ошибка при чтении файла!";
// The description of an action is in the project record from this release on.
constexpr int FirstReleaseWithDescription = 200502;

} // namespace

// --- shared record helpers -------------------------------------------------------

void CheckRecordCount(std::FILE* file, std::int64_t count, std::int64_t itemSize)
{
    if (count < 0)
        ThrowText(ReadErrorText);
    const std::int64_t remaining = GetStreamRemaining(file);
    // With the remaining size unknown, or items of no size, only the fixed bound limits the count.
    if (remaining < 0 || itemSize == 0) {
        if (count > MaxActionItems)
            ThrowText(ReadErrorText);
        return;
    }
    // Dividing avoids the overflow that count * itemSize could run into. With 30 bytes left and
    // 12-byte items, 2 passes and 3 throws.
    if (count > remaining / itemSize)
        ThrowText(ReadErrorText);
}

std::string ReadRecordText(std::FILE* file)
{
    std::int32_t length = 0;
    ReadFileBlock(file, &length, sizeof length);
    CheckRecordCount(file, length, 1);
    std::string text(static_cast<std::size_t>(length), '\0');
    ReadFileBlock(file, text.data(), text.size());
    // Cuts at the first NUL: five stored characters 'a', 'b', NUL, 'c', 'd' give "ab".
    text.resize(std::strlen(text.c_str()));
    return text;
}

void WriteRecordText(std::FILE* file, const std::string& text)
{
    const auto length = static_cast<std::int32_t>(text.size());
    WriteFileBlock(file, &length, sizeof length);
    WriteFileBlock(file, text.data(), text.size());
}

bool ReadActionLine(std::FILE* stream, std::string& line)
{
    line.clear();
    if (stream == nullptr)
        return false;
    if (!ReadDatLine(stream, line))
        return false;
    // The trimming and upper-casing helpers edit terminated text in place, so they get a writable
    // copy.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    TrimSpaces(buffer.data());
    StrToUpper(buffer.data());
    line = buffer.data();
    return true;
}

void ParseActionFields(const std::string& line, double* values, int count)
{
    int position = 0;
    std::string token;
    for (int i = 0; i < count; ++i) {
        // The position carries over from field to field, and fields that run out become 0:
        // "2.5,50" with count 3 gives 2.5, 50 and 0.
        values[i] = GetNextToken(line.c_str(), &position, ",", token) ? ParseDatReal(token) : 0.0;
    }
}

bool IsActionEnd(const std::string& line)
{
    int position = 0;
    std::string token;
    GetNextToken(line.c_str(), &position, ",", token);
    return FindDatKey(token.c_str()) == DK_END;
}

// --- the action ----------------------------------------------------------------------

void TVibrAffect::Init()
{
    Description.clear();
    Items.clear();
}

void TVibrAffect::Clear()
{
    // Leaves Description as it is; Init empties both.
    Items.clear();
}

TVibrHarmonic& TVibrAffect::AppendHarmonic(const TVibrHarmonic& harmonic)
{
    return AppendItem(harmonic);
}

TVibrHarmonic& TVibrAffect::GetHarmonic(std::int32_t index)
{
    return ItemAt(index);
}

void TVibrAffect::WriteToStream(std::FILE* file, int release) const
{
    // Here the count comes before the description; in the buffer image the description comes
    // first. The two layouts are not interchangeable.
    const std::int32_t count = GetHarmonicCount();
    WriteFileBlock(file, &count, sizeof count);
    // Older readers take no description: writing one there would shift
    // every harmonic.
    if (release >= FirstReleaseWithDescription)
        WriteRecordText(file, Description);
    for (const TVibrHarmonic& h : Items) {
        WriteFileBlock(file, &h.Amplitude, sizeof h.Amplitude);
        WriteFileBlock(file, &h.Frequency, sizeof h.Frequency);
        WriteFileBlock(file, &h.Phase, sizeof h.Phase);
    }
}

bool TVibrAffect::ReadFromStream(std::FILE* file, int release)
{
    std::int32_t count = 0;
    ReadFileBlock(file, &count, sizeof count);
    // Refuses an impossible count before the description is read.
    CheckRecordCount(file, count, sizeof(TVibrHarmonic));
    std::string description;
    if (release >= FirstReleaseWithDescription)
        description = ReadRecordText(file);
    // Checked again because the description has used up bytes since. With 24 bytes left, 2
    // harmonics pass the first check; a 4-byte length and 4 characters then leave 16, and the same
    // count throws before the vector is allocated.
    CheckRecordCount(file, count, sizeof(TVibrHarmonic));
    std::vector<TVibrHarmonic> harmonics(static_cast<std::size_t>(count));
    for (TVibrHarmonic& h : harmonics) {
        ReadFileBlock(file, &h.Amplitude, sizeof h.Amplitude);
        ReadFileBlock(file, &h.Frequency, sizeof h.Frequency);
        ReadFileBlock(file, &h.Phase, sizeof h.Phase);
    }
    // Nothing in the action changes before this point, so a throw from any read above keeps the
    // old contents.
    Description = std::move(description);
    Items = std::move(harmonics);
    return true;
}

int TVibrAffect::GetDataSize() const
{
    // The 8 bytes are the two int32 prefixes, description length and harmonic count. A 4-character
    // description with 2 harmonics takes 8 + 4 + 24 = 36. This must stay in step with what
    // SaveToBuffer writes.
    return static_cast<int>(8 + Description.size() + sizeof(TVibrHarmonic) * Items.size());
}

void TVibrAffect::SaveToBuffer(char*& cursor) const
{
    const auto length = static_cast<std::int32_t>(Description.size());
    WriteMemoryBlock(cursor, &length, sizeof length);
    WriteMemoryBlock(cursor, Description.data(), Description.size());
    const std::int32_t count = GetHarmonicCount();
    WriteMemoryBlock(cursor, &count, sizeof count);
    for (const TVibrHarmonic& h : Items) {
        WriteMemoryBlock(cursor, &h.Amplitude, sizeof h.Amplitude);
        WriteMemoryBlock(cursor, &h.Frequency, sizeof h.Frequency);
        WriteMemoryBlock(cursor, &h.Phase, sizeof h.Phase);
    }
}

void TVibrAffect::LoadFromBuffer(const char*& cursor)
{
    // The largest size sets no practical bound, so the caller must know that the image is
    // complete.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TVibrAffect::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // Works on a copy of the cursor; the caller's cursor moves only once the whole image has been
    // taken.
    const char* at = cursor;
    std::size_t left = available;
    std::string description = TakeImageText(at, left);
    const std::size_t count = TakeImageCount(at, left, sizeof(TVibrHarmonic));
    std::vector<TVibrHarmonic> harmonics(count);
    for (TVibrHarmonic& h : harmonics) {
        ReadMemoryBlock(at, &h.Amplitude, sizeof h.Amplitude);
        ReadMemoryBlock(at, &h.Frequency, sizeof h.Frequency);
        ReadMemoryBlock(at, &h.Phase, sizeof h.Phase);
    }
    Description = std::move(description);
    Items = std::move(harmonics);
    cursor = at;
}

bool TVibrAffect::Equals(const TVibrAffect& other) const
{
    // Equal sizes also make the indexing of other.Items below valid.
    if (Items.size() != other.Items.size() || Description != other.Description)
        return false;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TVibrHarmonic& a = Items[i];
        const TVibrHarmonic& b = other.Items[i];
        // Harmonics are compared in order, so the same ones in another order differ. As floats, 0
        // equals -0, and a NaN makes an action differ even from itself.
        if (!(a.Amplitude == b.Amplitude && a.Frequency == b.Frequency && a.Phase == b.Phase))
            return false;
    }
    return true;
}

bool TVibrAffect::ReadDatHarmonics(std::FILE* stream, std::int32_t count)
{
    // Takes three fields per line; only the phase is converted, so 180 in the file becomes about
    // 3.14159.
    return ReadDatItems<3>(stream, count, [](const double* v) {
        return TVibrHarmonic{static_cast<float>(v[0]), static_cast<float>(v[1]),
                             static_cast<float>(v[2] * VibrRadiansPerDegree)};
    });
}

void TVibrAffect::WriteDatRecords(std::FILE* stream, std::int32_t k) const
{
    FilePrintf(stream, "VIBR,%d,%d\n", k, GetHarmonicCount());
    // %G keeps six significant digits, so a value read back may differ slightly from the one in
    // memory.
    for (const TVibrHarmonic& h : Items)
        FilePrintf(stream, "%G,%G,%G\n", static_cast<double>(h.Amplitude), static_cast<double>(h.Frequency),
                   static_cast<double>(h.Phase) * VibrDegreesPerRadian);
    FilePrintf(stream, "END\n");
}

// --- the pipeline's vibration records -----------------------------------------------

void WriteVibrAffects(const TPipeline& pipeline, std::FILE* stream)
{
    // An empty mode list writes no block at all, not an empty one.
    if (!pipeline.VibrModes.IsEmpty()) {
        FilePrintf(stream, "FREQ_FOR_VIBR,%d,\n", pipeline.VibrModes.GetCount());
        for (std::int32_t mode : pipeline.VibrModes)
            FilePrintf(stream, "Freq,%d\n", mode);
        FilePrintf(stream, "END\n");
    }
    std::int32_t k = 0;
    // Numbers start at 1 and follow list order, matching the 1-based action number held by a load
    // element.
    for (const TVibrAffect* action : pipeline.VibrAffects)
        action->WriteDatRecords(stream, ++k);
}

bool ReadVibrModes(TPipeline& pipeline, std::FILE* stream)
{
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_FREQ:
            // Adds to the modes already in the list; lines with other keys are skipped.
            pipeline.VibrModes.Append(line.NextInt());
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    // The file ended before "END"; modes appended so far stay in the list.
    return false;
}

bool ReadDatVibrAffect(TPipeline& pipeline, std::int32_t count, std::FILE* stream)
{
    auto* action = new TVibrAffect();
    action->Init();
    // Appended before its harmonics are read, so the action keeps its place in the list even when
    // the read answers false, and later actions keep their numbers.
    pipeline.VibrAffects.Append(action);
    return action->ReadDatHarmonics(stream, count);
}

std::int32_t FindEqualVibrAffect(const TPipeline& pipeline, const TVibrAffect& action)
{
    // The result is 0-based; a load element's action number would be one higher.
    return FindEqualAction(pipeline.VibrAffects, action);
}
