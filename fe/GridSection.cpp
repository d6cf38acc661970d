/*
 * Carries cross-section records between memory and three outside forms: a binary record, the
 * SECTYPE and SECDATA text lines, and single values set by keyword. One lookup by kind decides
 * which data words take part and in what order; the binary record, the beam text lines, the
 * SECDATA parser and the comparison go through it. The kind therefore has to be set before values
 * are read. The section's number is no data word: it travels as the position word of the base.
 */
#include "GridSection.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "CodeTables.h"
#include "NumberFields.h"
#include "RecordIO.h"
#include "TextTools.h"

namespace {
using W = CGridSection::Word;

// The order inside these lists is the order of the values in the files, so reordering one changes
// the format. ASEC, for instance, puts F first and ANGLE last.
constexpr int kAsecWords[] = {W::F, W::JX, W::JY, W::JP, W::KX, W::KY, W::ANGLE};
constexpr int kRectWords[] = {W::A, W::B};
constexpr int kRectTextWords[] = {W::A, W::B, W::ANGLE};
constexpr int kTubeWords[] = {W::R, W::S};
constexpr int kSolidWords[] = {W::R};
constexpr int kShellWords[] = {W::THICK};

// The text form of a rectangle keeps its angle, the binary one does not.
const int* WordsOfKind(std::int32_t kind, bool text, int& count)
{
    switch (kind) {
    case CGridSection::kAsec:
        count = 7;
        return kAsecWords;
    case CGridSection::kRect:
        count = text ? 3 : 2;
        return text ? kRectTextWords : kRectWords;
    case CGridSection::kTube:
        count = 2;
        return kTubeWords;
    case CGridSection::kSolid:
        count = 1;
        return kSolidWords;
    case CGridSection::kShell:
        count = 1;
        return kShellWords;
    // An unknown kind yields no words, so loops over the result run zero times and do not touch
    // the null pointer.
    default:
        count = 0;
        return nullptr;
    }
}

// Code 2 is data word 0 and code 13 is data word 11, so this table and the Word enum have to
// change together.
const TNameCodeEntry kSectionKeywords[] = {
    {"TYPE", 1}, {"THICK", 2}, {"F", 3},  {"JX", 4}, {"JY", 5}, {"JP", 6},  {"KX", 7},  {"KY", 8},
    {"ANGLE", 9}, {"A", 10},   {"B", 11}, {"R", 12}, {"S", 13}, {"H", 14}, {"?", 14}, {nullptr, 0},
};

struct SectionText {
    std::int32_t kind;
    const char* comment;
    const char* shape;
    bool fixed; // F(10,4) rather than E(10,4)
};

const SectionText kSectionTexts[] = {
    {CGridSection::kAsec, "*Стержень, заданный инерционными характеристиками\n", "ASEC", false},
    {CGridSection::kRect, "*Стержень прямоугольного сечения\n", "RECT", false},
    {CGridSection::kTube, "*Cтержень кольцtвого сечения\n", "CTUBE", true},
    {CGridSection::kSolid, "*Стержень круглого сечения\n", "CSOLID", false},
};
} // namespace

const int* SectionWordsOfKind(std::int32_t kind, int& count)
{
    return WordsOfKind(kind, false, count);
}

CGridSection* CGridSection::CreateByKindName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    std::string upper(name);
    StringToUpper(upper);
    static const TNameCodeEntry kKinds[] = {
        {"ASEC", kAsec}, {"RECT", kRect}, {"CSOLID", kSolid}, {"CTUBE", kTube}, {"SHELL", kShell}, {nullptr, 0},
    };
    // The search returns an index because kAsec is 0, the same code as the terminating entry: a
    // code of 0 could not tell ASEC from a miss.
    const int index = [&] {
        for (int i = 0; kKinds[i].Name != nullptr; ++i)
            if (upper == kKinds[i].Name)
                return i;
        return -1;
    }();
    return index < 0 ? nullptr : new CGridSection(kKinds[index].Code);
}

void CGridSection::WriteToStream(std::FILE* stream) const
{
    WriteRecordInt(stream, GetPosition());
    WriteRecordInt(stream, kind);
    int count = 0;
    const int* words = WordsOfKind(kind, false, count);
    for (int i = 0; i < count; ++i)
        WriteFileBlock(stream, &data[words[i]], 4);
}

bool CGridSection::ReadFromStream(std::FILE* stream)
{
    try {
        // The order mirrors WriteToStream. The kind has to come before the words because it
        // decides how many follow.
        SetPosition(ReadRecordInt(stream));
        kind = ReadRecordInt(stream);
        int count = 0;
        const int* words = WordsOfKind(kind, false, count);
        for (int i = 0; i < count; ++i)
            ReadFileBlock(stream, &data[words[i]], 4);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CGridSection::WriteTextLines(std::FILE* file) const
{
    const int n = GetPosition();
    if (kind == kShell) {
        FilePrintf(file, "SECTYPE,%d,SHELL\n", n);
        FilePrintf(file, "SECDATA,%d,%G\n", n, static_cast<double>(data[THICK]));
        return;
    }
    // A kind without an entry here writes nothing. A rectangle with number 5 gives
    // SECTYPE,5,BEAM,RECT and then SECDATA,5, followed by A, B and ANGLE.
    for (const SectionText& text : kSectionTexts) {
        if (text.kind != kind)
            continue;
        FilePrintf(file, "%s", text.comment);
        FilePrintf(file, "SECTYPE,%d,BEAM,%s\n", n, text.shape);
        FilePrintf(file, "SECDATA,%d,", n);
        int count = 0;
        const int* words = WordsOfKind(kind, true, count);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                FilePrintf(file, ",");
            if (text.fixed)
                WriteFixed(file, 10, 4, data[words[i]]);
            else
                WriteExpE(file, 10, 4, data[words[i]]);
        }
        FilePrintf(file, "\n");
        return;
    }
}

void CGridSection::ParseSecData(const char* line)
{
    int position = 0;
    std::string token;
    GetNextToken(line, &position, ",", token); // the keyword
    GetNextToken(line, &position, ",", token); // the section number
    int count = 0;
    const int* words = WordsOfKind(kind, true, count);
    for (int i = 0; i < count; ++i) {
        // Keeps a line with too few values from converting whatever text the failed call left in
        // the token.
        if (!GetNextToken(line, &position, ",", token))
            token.clear();
        data[words[i]] = static_cast<float>(TextToDouble(token.c_str()));
    }
}

bool CGridSection::SetValueByName(const char* name, float value)
{
    if (name == nullptr)
        return false;
    std::string upper(name);
    StringToUpper(upper);
    const std::int32_t code = FindCodeByName(upper.c_str(), kSectionKeywords);
    // The bounds keep the index within 0 to 11: R has code 12 and lands in word 10, while H and ?
    // have code 14 and are refused.
    if (code < 2 || code > 13)
        return false;
    data[code - 2] = value;
    return true;
}

void CGridSection::Assign(const CGridSection& other)
{
    if (GetPosition() == 0)
        SetPosition(other.GetPosition());
    kind = other.kind;
    std::memcpy(data, other.data, sizeof(data));
}

bool CGridSection::IsEqual(const CGridSection& other) const
{
    int count = 0;
    const int* words = WordsOfKind(kind, false, count);
    if (kind == kRect)
        count = 2;
    // Values are compared exactly, so a rounding difference makes two sections unequal. The
    // position number takes no part.
    for (int i = 0; i < count; ++i)
        if (data[words[i]] != other.data[words[i]])
            return false;
    return true;
}
