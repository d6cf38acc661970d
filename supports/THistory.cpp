/*
 * Keeps the rows of a history in memory and moves them to and from the project file and the keyed
 * text of the data file; a single row can also pack itself into a byte buffer. Releases up to
 * 201704 store the rows as columns and later ones row by row, so Read and Write branch on the same
 * constant and have to change together. The history owns its rows, and both of its readers append
 * to them, so a caller that wants only the stored rows starts from an empty history.
 */
#include "THistory.h"

#include <algorithm>
#include <string>

#include "ByteBuffer.h"
#include "CaseTables.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
constexpr int LastColumnRelease = 201704;
constexpr std::int32_t MaxColumnPoints = 10;
const char ReadErrorText[] = "Ошибка при чтении файла!";

// The byte count comes from the field's type, so changing a member's type changes the stored
// record. A failed read surfaces as the CTextError that the callers turn into false.
template <class T>
void Get(std::FILE* file, T& field)
{
    ReadFileBlock(file, &field, sizeof field);
}

template <class T>
void Put(std::FILE* file, const T& field)
{
    WriteFileBlock(file, &field, sizeof field);
}
} // namespace

// ------------------------------------------------------------------ point

void TTHistoryPoint::Init()
{
    Value = 0.0f;
    Count = 1;
    Code = 1;
}

void TTHistoryPoint::SaveToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(Value);
    buffer.Write(Count);
    buffer.Write(Code);
}

void TTHistoryPoint::LoadFromBuffer(CByteBuffer& buffer)
{
    // Read aside: a buffer cut short leaves the point as it was.
    TTHistoryPoint read;
    buffer.Read(read.Value);
    buffer.Read(read.Count);
    buffer.Read(read.Code);
    *this = read;
}

void TTHistoryPoint::WriteToStream(std::FILE* file) const
{
    Put(file, Value);
    Put(file, Count);
    Put(file, Code);
}

bool TTHistoryPoint::ReadFromStream(std::FILE* file)
{
    TTHistoryPoint read;
    try {
        Get(file, read.Value);
        Get(file, read.Count);
        Get(file, read.Code);
    } catch (const CTextError&) {
        return false;
    }
    *this = read;
    return true;
}

// Keys may come in any order, and the metal and polymer names fill the same three fields. Values
// go straight into the point, so a block without its END returns false but keeps what was read.
bool TTHistoryPoint::ReadDatRecords(std::FILE* file)
{
    if (file == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(file)) {
        switch (line.GetKey()) {
        case DK_TEMP:
        case DK_RASMAH:
            Value = static_cast<float>(line.NextReal());
            break;
        case DK_TIME:
        case DK_NCYCLE:
            Count = line.NextInt();
            break;
        case DK_TTYPE: {
            // Written as a number; the code is its whole part.
            const double code = line.NextReal();
            // Converting a double outside the int32 range is undefined in C++, so the range is
            // tested first: 2.7 gives 2, while 3e9 gives 0. A NaN fails both comparisons and gives
            // 0 too.
            Code = code >= -2147483648.0 && code < 2147483648.0 ? static_cast<std::int32_t>(code) : 0;
            break;
        }
        case DK_PERIOD:
            Code = line.NextInt();
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- history

void TTHistory::Init()
{
    Points.clear();
    SROK = 25;
    Polymer = 0;
}

void TTHistory::Clear()
{
    Points.clear();
}

void TTHistory::Assign(const TTHistory& other)
{
    // Without this test a self-assignment would clear the very points it is about to copy.
    if (this == &other)
        return;
    Points.clear();
    SROK = other.SROK;
    Polymer = other.Polymer;
    // Each point is copied into a new object, so later edits in one history do not show in the
    // other.
    for (const auto& point : other.Points)
        Points.push_back(std::make_unique<TTHistoryPoint>(*point));
}

// The history keeps ownership of the point. The pointer survives appends and sorts, which move
// only the unique pointers, and ends when the points are cleared.
TTHistoryPoint* TTHistory::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        return nullptr;
    return Points[static_cast<std::size_t>(index)].get();
}

TTHistoryPoint* TTHistory::AppendPoint()
{
    Points.push_back(std::make_unique<TTHistoryPoint>());
    return Points.back().get();
}

void TTHistory::SortByValue()
{
    std::stable_sort(Points.begin(), Points.end(),
                     [](const auto& a, const auto& b) { return a->Value > b->Value; });
}

void TTHistory::SortPoints()
{
    // Selection by the largest value, the first of equals taken: the order
    // the dialogs have always shown.
    for (std::size_t i = 0; i < Points.size(); ++i) {
        std::size_t best = i;
        // The strict comparison takes the first of equals, but the swap below can still reverse
        // them: values 5a, 5b, 9 become 9, 5b, 5a. SortByValue would give 9, 5a, 5b.
        for (std::size_t j = i + 1; j < Points.size(); ++j)
            if (Points[j]->Value > Points[best]->Value)
                best = j;
        std::swap(Points[i], Points[best]);
    }
}

bool TTHistory::Read(std::FILE* file, int release)
{
    try {
        if (release > LastColumnRelease) {
            std::int32_t srok = 0;
            std::int32_t polymer = 0;
            std::int32_t count = 0;
            Get(file, srok);
            Get(file, polymer);
            Get(file, count);
            const std::int64_t remaining = GetStreamRemaining(file);
            // The count is checked against the bytes left before any point is allocated: 3 points
            // need 36 bytes, so 30 left refuses the record with the history unchanged. The 64-bit
            // product cannot overflow, and a negative remaining skips the size test.
            if (count < 0 || (remaining >= 0 && std::int64_t(count) * TTHistoryPoint::PackedSize() > remaining))
                ThrowText(ReadErrorText);
            SROK = srok;
            Polymer = polymer;
            for (std::int32_t i = 0; i < count; ++i) {
                TTHistoryPoint* point = AppendPoint();
                if (!point->ReadFromStream(file)) {
                    // This also drops points held before the call, and SROK and Polymer already
                    // have the new values.
                    Points.clear();
                    return false;
                }
            }
            return true;
        }
        std::int32_t count = 0;
        Get(file, count);
        // The columns are read into fixed arrays of ten, so this limit must hold before n sizes
        // any read.
        if (count < 0 || count > MaxColumnPoints)
            return false;
        std::int32_t srok = 0;
        float values[MaxColumnPoints];
        std::int32_t counts[MaxColumnPoints];
        std::int32_t codes[MaxColumnPoints];
        const std::size_t n = static_cast<std::size_t>(count);
        Get(file, srok);
        // The three columns follow one another, so two points take 8 bytes of values, 8 of counts
        // and 8 of codes. All are read before the history changes, and a short file leaves it as
        // it was. Polymer has no place in this layout and keeps its value.
        ReadFileBlock(file, values, n * sizeof(float));
        ReadFileBlock(file, counts, n * sizeof(std::int32_t));
        ReadFileBlock(file, codes, n * sizeof(std::int32_t));
        SROK = srok;
        for (std::size_t i = 0; i < n; ++i) {
            TTHistoryPoint* point = AppendPoint();
            point->Value = values[i];
            point->Count = counts[i];
            point->Code = codes[i];
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TTHistory::Write(std::FILE* file, int release) const
{
    if (release > LastColumnRelease) {
        Put(file, SROK);
        Put(file, Polymer);
        const std::int32_t count = GetPointCount();
        Put(file, count);
        for (const auto& point : Points)
            point->WriteToStream(file);
        return;
    }
    // Only the first ten points in their present order fit the old layout; of 12 points the last
    // two are not written. The count comes before SROK here, the reverse of the newer layout, and
    // Polymer is not written.
    const std::int32_t count = std::min(GetPointCount(), MaxColumnPoints);
    Put(file, count);
    Put(file, SROK);
    for (std::int32_t i = 0; i < count; ++i)
        Put(file, Points[static_cast<std::size_t>(i)]->Value);
    for (std::int32_t i = 0; i < count; ++i)
        Put(file, Points[static_cast<std::size_t>(i)]->Count);
    for (std::int32_t i = 0; i < count; ++i)
        Put(file, Points[static_cast<std::size_t>(i)]->Code);
}

void TTHistory::WriteDatRecords(std::FILE* file) const
{
    FilePrintf(file, "COUNT,%d\n", GetPointCount());
    // The two kinds write different headers: a polymer history leaves out SROK, so a reader keeps
    // whatever service life it already had.
    if (IsPolymer())
        FilePrintf(file, "NOTE,POLIMER\n");
    else
        FilePrintf(file, "SROK,%d\n", SROK);
    int k = 0;
    for (const auto& point : Points) {
        FilePrintf(file, "THPOINT,%d\n", ++k);
        if (IsPolymer()) {
            FilePrintf(file, "TEMP,%G\n", static_cast<double>(point->Value));
            FilePrintf(file, "TIME,%d\n", point->Count);
            FilePrintf(file, "TTYPE,%d\n", point->Code);
        } else {
            FilePrintf(file, "RASMAH,%G\n", static_cast<double>(point->Value));
            FilePrintf(file, "PERIOD,%d\n", point->Code);
            FilePrintf(file, "NCYCLE,%d\n", point->Count);
        }
        // This END closes the point only; the one that closes the whole history is written by the
        // caller.
        FilePrintf(file, "END\n");
    }
}

bool TTHistory::ReadDatRecords(std::FILE* file)
{
    if (file == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(file)) {
        switch (line.GetKey()) {
        case DK_COUNT:
            break; // the points themselves tell
        case DK_NOTE: {
            std::string token;
            line.NextToken(token);
            // Either the word in any letter case or a nonzero number marks polymer; any other note
            // sets the history back to metal.
            Polymer = (CompareNoCase(token.c_str(), "POLIMER") == 0 || ParseDatInt(token) != 0) ? 1 : 0;
            break;
        }
        case DK_SROK:
            SROK = line.NextInt();
            break;
        case DK_THPOINT:
            // The point's reader consumes its lines through its own END, so an END seen by this
            // loop is the history's. If the file ends inside a point, that point stays in the list
            // with what it had read.
            if (!AppendPoint()->ReadDatRecords(file))
                return false;
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}
