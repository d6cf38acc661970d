/*
 * Carries a soil property record between memory, the project file, a buffer image and the solvers'
 * text file, and looks soil types up in a fixed table. Both binary forms and the comparison walk
 * the floats through RecordFloats, so they share one order; GRNTYPE, the name length and the name
 * bytes follow. The text form is a block of keyed lines, which TSoilLine splits into a key and its
 * values. The project-file reader fills a temporary record first, while the text reader writes
 * into the record as the lines arrive.
 */
#include "GroundProps.h"

#include <array>
#include <cstring>
#include <vector>

#include "CaseTables.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "TextError.h"
#include "TextLines.h"
#include "TextTools.h"

namespace {
constexpr int FirstNamedRelease = 200402;
// Eleven floats, GRNTYPE and the name length, four bytes each: 11 * 4 + 4 + 4 = 52. The name's
// bytes come on top, and the length is the last field inside the 52.
constexpr int FixedImageSize = 52;

const char ReadErrorText[] = "Ошибка при чтении файла!";

// The eight single values and the slope angles, in record order.
template <class P>
auto RecordFloats(P& p)
{
    return std::array{&p.E, &p.NU, &p.EPS, &p.PHI, &p.RHO, &p.S, &p.R, &p.C, &p.THETA[0], &p.THETA[1], &p.THETA[2]};
}

// One line of a soil block: trimmed, its first token upper-cased and looked
// up, the rest left as written (the name keeps its letters).
struct TSoilLine {
    std::string Text;
    int Position = 0;
    std::int32_t Key = 0;

    bool ReadNext(std::FILE* file)
    {
        // Loops past blank lines and lines starting with '*', so a false answer means that no
        // further line could be read.
        for (;;) {
            std::string raw;
            if (!ReadDatLine(file, raw))
                return false;
            // TrimSpaces edits a zero-terminated array in place, hence the copy with its own
            // terminator.
            std::vector<char> buffer(raw.begin(), raw.end());
            buffer.push_back('\0');
            TrimSpaces(buffer.data());
            Text = buffer.data();
            if (Text.empty() || Text[0] == '*')
                continue;
            Position = 0;
            std::string first;
            // Position is left behind the first token, and Real, Int and Rest continue from there.
            // For "e,30" the key is looked up as "E" and the next Real reads 30.
            GetNextToken(Text.c_str(), &Position, ",", first);
            StringToUpper(first);
            Key = FindDatKey(first.c_str());
            return true;
        }
    }

    double Real()
    {
        std::string token;
        // On a line that has run out the token stays empty and goes to the parser as such, so
        // GetNextToken is not started behind the end of the text.
        if (static_cast<std::size_t>(Position) < Text.size())
            GetNextToken(Text.c_str(), &Position, ",", token);
        return ParseDatReal(token);
    }

    std::int32_t Int()
    {
        std::string token;
        if (static_cast<std::size_t>(Position) < Text.size())
            GetNextToken(Text.c_str(), &Position, ",", token);
        return ParseDatInt(token);
    }

    // The rest of the line: a name may hold commas of its own.
    std::string Rest() const
    {
        std::string rest = static_cast<std::size_t>(Position) < Text.size() ? Text.substr(Position) : std::string();
        std::vector<char> buffer(rest.begin(), rest.end());
        buffer.push_back('\0');
        TrimSpaces(buffer.data());
        UnquoteString(buffer.data());
        return buffer.data();
    }
};
} // namespace

const TLabelledEntry SoilTypeTable[] = {
    {1, "1 - пески маловлажные и растительный грунт", "1"},
    {2,
     "2 - пески и растительный грунт влажные и насыщенные водой; супесь твердая, тугопластичная и пластичная; "
     "суглинок твердый и тугопластичный",
     "2"},
    {3, "3 - супесь мягкопластичная и текучая; суглинок пластичный, глина твердая и тугопластичная", "3"},
    {4, "4 - суглинок мягкопластичный и текучий; глина пластичная и мягкопластичная", "4"},
    {5, "5 - глина текучая", "5"},
    {0, nullptr, nullptr},
};

std::int32_t GetSoilTypeCodeByLabel(const char* label)
{
    return FindCodeByLabel(label, SoilTypeTable);
}

std::int32_t GetSoilTypeCodeAt(int index)
{
    // The closing entry is not counted: indexes 0 to 4 give codes 1 to 5, and 5 already gives 0.
    if (index < 0 || index >= CountLabelledEntries(SoilTypeTable))
        return 0;
    return SoilTypeTable[index].Code;
}

int GetSoilTypeIndex(std::int32_t code)
{
    return FindIndexByCode(code, SoilTypeTable);
}

const char* GetSoilTypeLabel(std::int32_t code)
{
    return FindLabelByCode(code, SoilTypeTable);
}

void TGroundProps::Init()
{
    E = NU = EPS = PHI = RHO = S = R = C = 0.0f;
    THETA[0] = THETA[1] = THETA[2] = 0.0f;
    // The default is the first code of SoilTypeTable, so a fresh record already has a type with a
    // label.
    GRNTYPE = 1;
    NAME.reset();
}

void TGroundProps::SetName(const char* text)
{
    if (text == nullptr)
        NAME.reset();
    else
        NAME = text;
}

void TGroundProps::Assign(const TGroundProps& other)
{
    if (this != &other)
        *this = other;
}

bool TGroundProps::Equals(const TGroundProps& other) const
{
    const auto a = RecordFloats(*this);
    const auto b = RecordFloats(other);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(*a[i] == *b[i]))
            return false;
    // Two missing names are equal, but a missing name and an empty one are not.
    return GRNTYPE == other.GRNTYPE && NAME == other.NAME;
}

bool TGroundProps::ReadFromStream(std::FILE* file, int release)
{
    TGroundProps read;
    try {
        for (float* value : RecordFloats(read))
            ReadFileBlock(file, value, sizeof *value);
        ReadFileBlock(file, &read.GRNTYPE, sizeof read.GRNTYPE);
        // For an older release the temporary's name stays absent, so a successful read also drops
        // the name this record had before.
        if (release >= FirstNamedRelease) {
            std::int32_t length = 0;
            ReadFileBlock(file, &length, sizeof length);
            // The length is checked before the string is allocated: 20 with only 12 bytes left
            // throws, and the handler below turns that into false. A negative remaining skips the
            // comparison with the file size.
            const std::int64_t remaining = GetStreamRemaining(file);
            if (length < 0 || (remaining >= 0 && length > remaining))
                ThrowText(ReadErrorText);
            std::string name(static_cast<std::size_t>(length), '\0');
            ReadFileBlock(file, name.data(), name.size());
            read.NAME = std::move(name);
        }
    } catch (const CTextError&) {
        Free();
        return false;
    }
    *this = std::move(read);
    return true;
}

void TGroundProps::WriteToStream(std::FILE* file, int) const
{
    for (const float* value : RecordFloats(*this))
        WriteFileBlock(file, value, sizeof *value);
    WriteFileBlock(file, &GRNTYPE, sizeof GRNTYPE);
    const std::int32_t length = NAME ? static_cast<std::int32_t>(NAME->size()) : 0;
    WriteFileBlock(file, &length, sizeof length);
    if (length > 0)
        WriteFileBlock(file, NAME->data(), NAME->size());
}

int TGroundProps::GetDataSize() const
{
    return FixedImageSize + (NAME ? static_cast<int>(NAME->size()) : 0);
}

// The cursor ends just behind the image. The caller must provide GetDataSize() bytes, as nothing
// is checked here.
void TGroundProps::SaveToBuffer(char*& cursor) const
{
    for (const float* value : RecordFloats(*this))
        WriteMemoryBlock(cursor, value, sizeof *value);
    WriteMemoryBlock(cursor, &GRNTYPE, sizeof GRNTYPE);
    const std::int32_t length = NAME ? static_cast<std::int32_t>(NAME->size()) : 0;
    WriteMemoryBlock(cursor, &length, sizeof length);
    if (length > 0)
        WriteMemoryBlock(cursor, NAME->data(), NAME->size());
}

// Reads straight into the fields and trusts the stored length; the overload with a byte count
// checks both before calling this one.
void TGroundProps::LoadFromBuffer(const char*& cursor)
{
    for (float* value : RecordFloats(*this))
        ReadMemoryBlock(cursor, value, sizeof *value);
    ReadMemoryBlock(cursor, &GRNTYPE, sizeof GRNTYPE);
    std::int32_t length = 0;
    ReadMemoryBlock(cursor, &length, sizeof length);
    // The buffer came from SaveToBuffer of this class; a negative length
    // could only be damage and gives an empty name.
    std::string name(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    ReadMemoryBlock(cursor, name.data(), name.size());
    NAME = std::move(name);
}

void TGroundProps::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    if (available < static_cast<std::size_t>(FixedImageSize))
        ThrowText("Не достаточная длина буфера");
    std::int32_t length = 0;
    // Looks at the length ahead of the actual load, at offset 52 - 4 = 48, so a refusal comes
    // before any field or the cursor changes. The copy by memcpy needs no alignment of the buffer.
    std::memcpy(&length, cursor + FixedImageSize - sizeof length, sizeof length);
    // The subtraction cannot wrap, because at least 52 bytes were confirmed above. With 60
    // available a name of 8 bytes passes and one of 9 throws.
    if (length < 0 || static_cast<std::size_t>(length) > available - FixedImageSize)
        ThrowText("Не достаточная длина буфера");
    LoadFromBuffer(cursor);
}

void TGroundProps::WriteDatRecords(std::FILE* stream, int number) const
{
    // A line break inside the name would end its line early.
    std::string name = NAME ? *NAME : std::string();
    for (char& c : name)
        if (c == '\n' || c == '\r')
            c = ' ';
    FilePrintf(stream, "GROUND,%d\n", number);
    FilePrintf(stream, "NAME,\"%s\"\n", name.c_str());
    FilePrintf(stream, "GRNTYPE,%d\n", GRNTYPE);
    // %G keeps six significant digits, so a value such as 1234567 goes out as 1.23457E+06 and the
    // text form can lose precision that the binary forms keep.
    FilePrintf(stream, "E,%G\n", static_cast<double>(E));
    FilePrintf(stream, "NU,%G\n", static_cast<double>(NU));
    FilePrintf(stream, "EPS,%G\n", static_cast<double>(EPS));
    FilePrintf(stream, "PHI,%G\n", static_cast<double>(PHI));
    FilePrintf(stream, "RHO,%G\n", static_cast<double>(RHO));
    FilePrintf(stream, "S,%G\n", static_cast<double>(S));
    FilePrintf(stream, "R,%G\n", static_cast<double>(R));
    FilePrintf(stream, "C,%G\n", static_cast<double>(C));
    FilePrintf(stream, "THETA,%G,%G,%G\n", static_cast<double>(THETA[0]), static_cast<double>(THETA[1]),
               static_cast<double>(THETA[2]));
    FilePrintf(stream, "END\n");
}

bool TGroundProps::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TSoilLine line;
    // Fields without a line in the block keep their present values, and lines read before a
    // missing END have already taken effect when the answer is false.
    while (line.ReadNext(stream)) {
        switch (line.Key) {
        case DK_NAME:
            NAME = line.Rest();
            break;
        case DK_GRNTYPE:
            GRNTYPE = line.Int();
            break;
        case DK_E: E = static_cast<float>(line.Real()); break;
        case DK_NU: NU = static_cast<float>(line.Real()); break;
        case DK_EPS: EPS = static_cast<float>(line.Real()); break;
        case DK_PHI: PHI = static_cast<float>(line.Real()); break;
        case DK_RHO: RHO = static_cast<float>(line.Real()); break;
        case DK_S: S = static_cast<float>(line.Real()); break;
        case DK_R: R = static_cast<float>(line.Real()); break;
        case DK_C: C = static_cast<float>(line.Real()); break;
        case DK_THETA:
            // The three angles stand on one line in the order in which WriteDatRecords puts them.
            for (float& angle : THETA)
                angle = static_cast<float>(line.Real());
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}
