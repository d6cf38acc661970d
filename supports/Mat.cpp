// The grade itself: its texts and rows, comparison, caption and its records
// in the project file, byte buffers and the solvers' data file.
#include "Mat.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "ByteBuffer.h"
#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "MaterialBase.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
const char ReadErrorText[] = "Ошибка при чтении файла!";
const char BufferErrorText[] = "Не достаточная длина буфера";
// As a float this pattern is a NaN, which compares unequal even to itself, so it has to be
// recognised by its bits.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;
// More rows than any property table holds; a count beyond it is a bad record.
constexpr std::int32_t MaxGradeRows = 65536;
// The twelve polymer constants, A1 to J2 and K1 to K4, at four bytes each.
constexpr std::uint32_t PolymerImageSize = 48;

bool IsGiven(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != NotGivenBits;
}

// Offers the same calls as CBufferIn, so that ReadImage can be compiled for either source. The
// file stays the caller's and is not closed here.
class CStreamIn {
public:
    explicit CStreamIn(std::FILE* file) : File(file) {}
    std::int32_t Int()
    {
        std::int32_t value = 0;
        ReadFileBlock(File, &value, sizeof value);
        return value;
    }
    float Float()
    {
        float value = 0.0f;
        ReadFileBlock(File, &value, sizeof value);
        return value;
    }
    void Need(std::uint64_t bytes) const
    {
        const std::int64_t remaining = GetStreamRemaining(File);
        // A negative remainder means the size is unknown, and the check is then passed over.
        if (remaining >= 0 && bytes > static_cast<std::uint64_t>(remaining))
            ThrowText(ReadErrorText);
    }
    std::string Text()
    {
        const std::int32_t length = Int();
        // The sign is tested before the cast, which would turn -1 into an enormous unsigned
        // length. Need then runs before the string is allocated, so a damaged length is refused
        // without claiming the memory.
        if (length < 0)
            ThrowText(ReadErrorText);
        Need(static_cast<std::uint64_t>(length));
        std::string text(static_cast<std::size_t>(length), '\0');
        ReadFileBlock(File, text.data(), text.size());
        return text;
    }
    [[noreturn]] static void Fail() { ThrowText(ReadErrorText); }

private:
    std::FILE* File;
};

// The counterpart of CStreamIn over a byte buffer, failing with its own text. It holds a
// reference, so the buffer must outlive it.
class CBufferIn {
public:
    explicit CBufferIn(CByteBuffer& buffer) : Buffer(buffer) {}
    std::int32_t Int()
    {
        std::int32_t value = 0;
        Buffer.Read(value);
        return value;
    }
    float Float()
    {
        float value = 0.0f;
        Buffer.Read(value);
        return value;
    }
    void Need(std::uint64_t bytes) const
    {
        if (bytes > Buffer.GetRemaining())
            ThrowText(BufferErrorText);
    }
    std::string Text()
    {
        std::string text;
        Buffer.ReadString(text);
        return text;
    }
    [[noreturn]] static void Fail() { ThrowText(BufferErrorText); }

private:
    CByteBuffer& Buffer;
};

class CStreamOut {
public:
    explicit CStreamOut(std::FILE* file) : File(file) {}
    void Int(std::int32_t value) { WriteFileBlock(File, &value, sizeof value); }
    void Float(float value) { WriteFileBlock(File, &value, sizeof value); }
    void Text(const std::string& text)
    {
        // The length goes first and no terminating zero follows, which is the form CStreamIn::Text
        // reads.
        Int(static_cast<std::int32_t>(text.size()));
        WriteFileBlock(File, text.data(), text.size());
    }

private:
    std::FILE* File;
};

class CBufferOut {
public:
    explicit CBufferOut(CByteBuffer& buffer) : Buffer(buffer) {}
    void Int(std::int32_t value) { Buffer.Write(value); }
    void Float(float value) { Buffer.Write(value); }
    void Text(const std::string& text) { Buffer.WriteString(text); }

private:
    CByteBuffer& Buffer;
};

// The one layout for project files and byte buffers. ReadImage takes the fields in exactly this
// order, and PackedSize counts them, so a change here needs the same change in both.
template <class Writer>
void WriteImage(const TMat& grade, Writer& out)
{
    out.Int(grade.NormCode);
    out.Int(grade.Code);
    out.Int(grade.Class);
    out.Text(grade.Name);
    out.Text(grade.Standard);
    out.Text(grade.Comment);
    // The clamped count is what gets written, so the stored header agrees with the values that
    // follow even if ColumnCount is negative or above the limit.
    const int columns = grade.ColumnCount < 0 ? 0 : std::min<int>(grade.ColumnCount, MaterialColumnLimit);
    out.Int(columns);
    out.Int(grade.GetCount());
    for (const THarmat* row : grade)
        for (int i = 0; i < columns; ++i)
            out.Float(row->Values[i]);
    if (grade.Class >= 6) {
        for (float value : {grade.A1, grade.A2, grade.B1, grade.B2, grade.G1, grade.G2, grade.J1, grade.J2})
            out.Float(value);
        for (float value : {grade.K1, grade.K2, grade.K3, grade.K4})
            out.Float(value);
    }
}

// The norm of the open project, or the fallback when there is no current pipeline.
int ProjectNorm(int fallback)
{
    return CurrentPipeline != nullptr ? CurrentPipeline->NormCode : fallback;
}
} // namespace

TMat::TMat(int normCode) : NormCode(normCode)
{
}

TMat::~TMat()
{
    DeleteRows();
}

// The caller owns the new grade. It has no rows yet; its column count follows the norm's layout.
TMat* TMat::CreateForNorm(int normCode)
{
    auto* grade = new TMat(normCode);
    grade->ColumnCount = NormMaterialLayout(normCode).Count;
    return grade;
}

TMat* TMat::CreatePolymerGrade(int normCode)
{
    auto* grade = new TMat(normCode);
    // Class and PolymerFlag are set together because the records carry just the class, and reading
    // derives the flag from it.
    grade->Class = 6;
    grade->PolymerFlag = true;
    grade->ColumnCount = PolymerLayoutColumns;
    return grade;
}

bool TMat::IsValid() const
{
    return true;
}

void TMat::SetName(const char* text)
{
    Name = text ? text : "";
}

void TMat::SetStandard(const char* text)
{
    Standard = text ? text : "";
}

void TMat::SetComment(const char* text)
{
    Comment = text ? text : "";
}

THarmat* TMat::AddRow()
{
    auto* row = new THarmat(this);
    Append(row);
    return row;
}

// Takes column 0 of the first row without searching, so the rows have to be kept in ascending
// temperature; MaxTemperature relies on the same order.
float TMat::MinTemperature() const
{
    return IsEmpty() ? 0.0f : First()->Values[0];
}

float TMat::MaxTemperature() const
{
    return IsEmpty() ? 0.0f : Last()->Values[0];
}

int TMat::PoissonColumn() const
{
    return MaterialColumnIndex(NormCode, TMatColumn::Poisson, IsPolymer());
}

void TMat::DeleteRows()
{
    DeleteAll();
}

// Exchanges everything without copying rows. The readers use it to commit: they fill a temporary
// grade, swap, and the temporary's destructor then deletes the old rows.
void TMat::SwapContents(TMat& other)
{
    std::swap(static_cast<CPointerList<THarmat>&>(*this), static_cast<CPointerList<THarmat>&>(other));
    // The rows changed lists but still point at their former grade, so the owners are set anew on
    // both sides.
    for (THarmat* row : *this)
        row->Owner = this;
    for (THarmat* row : other)
        row->Owner = &other;
    std::swap(NormCode, other.NormCode);
    std::swap(Code, other.Code);
    std::swap(Name, other.Name);
    std::swap(Standard, other.Standard);
    std::swap(Comment, other.Comment);
    std::swap(Class, other.Class);
    std::swap(PolymerFlag, other.PolymerFlag);
    std::swap(ColumnCount, other.ColumnCount);
    for (auto [a, b] : {std::pair{&A1, &other.A1}, {&A2, &other.A2}, {&B1, &other.B1}, {&B2, &other.B2},
                        {&G1, &other.G1}, {&G2, &other.G2}, {&J1, &other.J1}, {&J2, &other.J2},
                        {&K1, &other.K1}, {&K2, &other.K2}, {&K3, &other.K3}, {&K4, &other.K4}})
        std::swap(*a, *b);
}

// Grades with equal codes other than -1 count as the same without a look at their contents: two
// grades with code 25 don't differ even if their names do. Only when both codes are -1 are the
// fields and rows compared.
bool TMat::Differs(const TMat& other) const
{
    if (Code != other.Code)
        return true;
    if (Code != -1)
        return false;
    // Equal row counts are required before the loop below, which advances through the other
    // grade's rows without testing for their end.
    if (GetCount() != other.GetCount() || Class != other.Class || NormCode != other.NormCode ||
        Name != other.Name || Standard != other.Standard || Comment != other.Comment ||
        ColumnCount != other.ColumnCount)
        return true;
    const int columns = std::min<int>(std::max<int>(ColumnCount, 0), MaterialColumnLimit);
    auto theirs = other.begin();
    for (const THarmat* row : *this) {
        const THarmat* their = *theirs++;
        for (int i = 0; i < columns; ++i) {
            const float a = row->Values[i];
            const float b = their->Values[i];
            // A value not given on either side matches whatever stands opposite it.
            if (IsGiven(a) && IsGiven(b) && !(a == b))
                return true;
        }
    }
    if (IsPolymer() && !(K1 == other.K1 && K2 == other.K2 && K3 == other.K3 && K4 == other.K4))
        return true;
    return false;
}

std::string TMat::FormatCaption(int number) const
{
    return FormatCaption(number, ProjectNorm(NormCode));
}

// With number 3, name "A" and code 20 the caption is "3. A (20)"; number 0 drops the "3. " and a
// code of 0 or less drops the "(20)". A nameless grade shows "(null)" and keeps its number even
// when that is 0.
std::string TMat::FormatCaption(int number, int projectNorm) const
{
    std::string caption;
    if (Name.empty()) {
        if (Code <= 0)
            FormatToString(caption, "%d. (null)", number);
        else
            FormatToString(caption, "%d. (null) (%d)", number, Code);
    } else {
        char name[80];
        // At most 79 bytes of the name are taken, leaving room for the terminating zero in the
        // 80-byte array.
        std::snprintf(name, sizeof name, "%.79s", Name.c_str());
        TrimSpaces(name);
        if (number != 0 && Code > 0)
            FormatToString(caption, "%d. %s (%d)", number, name, Code);
        else if (number != 0)
            FormatToString(caption, "%d. %s", number, name);
        else if (Code > 0)
            FormatToString(caption, "%s (%d)", name, Code);
        else
            caption = name;
    }
    // The norm document is named only for a grade whose norm differs from the project's.
    if (NormsDiffer(NormCode, projectNorm)) {
        const char* document = GetNormDocumentName(NormCode);
        if (document != nullptr) {
            caption += ' ';
            caption += document;
        }
    }
    return caption;
}

// Rows are appended and a failure leaves the fields half filled, so call it on a fresh grade and
// swap the result in, as both callers do.
template <class Reader>
void TMat::ReadImage(Reader& in, bool poissonCorrection)
{
    NormCode = in.Int();
    Code = in.Int();
    Class = in.Int();
    PolymerFlag = Class > 5;
    Name = in.Text();
    Standard = in.Text();
    Comment = in.Text();
    const std::int32_t columns = in.Int();
    const std::int32_t rows = in.Int();
    if (columns < 0 || columns > MaterialColumnLimit || rows < 0 || rows > MaxGradeRows)
        Reader::Fail();
    // Checks the whole remainder before a row is created: 10 rows of 5 columns in class 6 need 10
    // * 5 * 4 + 48 = 248 bytes. The product is formed in 64 bits.
    in.Need(static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns) * 4u +
            (Class >= 6 ? PolymerImageSize : 0u));
    ColumnCount = columns;
    // The column depends on the norm and on whether the grade is a polymer, so both must have been
    // read by now.
    const int poisson = PoissonColumn();
    // Covers nonzero codes up to 499, negative ones included; code 0 and codes from 500 keep a
    // zero Poisson's ratio as stored.
    const bool correct = poissonCorrection && Code != 0 && Code <= 499 && poisson >= 0 && poisson < columns;
    for (std::int32_t r = 0; r < rows; ++r) {
        THarmat* row = AddRow();
        for (int i = 0; i < columns; ++i)
            row->Values[i] = in.Float();
        if (correct && row->Values[poisson] == 0.0f)
            row->Values[poisson] = 0.3f;
    }
    if (Class >= 6) {
        for (float* value : {&A1, &A2, &B1, &B2, &G1, &G2, &J1, &J2})
            *value = in.Float();
        for (float* value : {&K1, &K2, &K3, &K4})
            *value = in.Float();
    }
}

bool TMat::ReadFromStream(std::FILE* file, int)
{
    // Reading into a temporary keeps this grade as it was when the record is bad; a text error
    // becomes a false result.
    TMat read(0);
    try {
        CStreamIn in(file);
        read.ReadImage(in, true);
    } catch (const CTextError&) {
        return false;
    }
    SwapContents(read);
    return true;
}

void TMat::WriteToStream(std::FILE* file, int) const
{
    CStreamOut out(file);
    WriteImage(*this, out);
}

// The 32 bytes are eight four-byte words: five integers and three string lengths. With 10 bytes of
// text and 2 rows of 3 columns the size is 32 + 10 + 24 = 66, or 114 from class 6 on.
std::uint32_t TMat::PackedSize() const
{
    const std::uint64_t columns = ColumnCount < 0 ? 0 : std::min<int>(ColumnCount, MaterialColumnLimit);
    const std::uint64_t size = 32 + Name.size() + Standard.size() + Comment.size() +
                               static_cast<std::uint64_t>(GetCount()) * columns * 4 +
                               (Class >= 6 ? PolymerImageSize : 0);
    return static_cast<std::uint32_t>(size);
}

void TMat::WriteToBuffer(CByteBuffer& buffer) const
{
    // Tested once for the whole image, so a buffer that is too short is refused before the first
    // field is written.
    if (PackedSize() > buffer.GetRemaining())
        ThrowText(BufferErrorText);
    CBufferOut out(buffer);
    WriteImage(*this, out);
}

// Unlike ReadFromStream, this lets the text error out to the caller, with the grade unchanged.
// Zero Poisson's ratios are not replaced here, so a grade passes through a buffer as it is.
void TMat::ReadFromBuffer(CByteBuffer& buffer)
{
    TMat read(0);
    CBufferIn in(buffer);
    read.ReadImage(in, false);
    SwapContents(read);
}

void TMat::WriteDatRecords(std::FILE* stream, int) const
{
    FilePrintf(stream, "NORM,%d\n", NormCode);
    FilePrintf(stream, "NAME,\"%s\"\n", Name.c_str());
    FilePrintf(stream, "GOST,\"%s\"\n", Standard.c_str());
    FilePrintf(stream, "COMM,\"%s\"\n", Comment.c_str());
    FilePrintf(stream, "TYPE,%d\n", Class);
    // The polymer constants are written for norm 202 alone; class 7 adds the second set A2 to J2
    // to the same line.
    if (NormCode == 202 && Class > 5) {
        FilePrintf(stream, "ABGJ,%G,%G,%G,%G,", A1, B1, G1, J1);
        if (Class == 7)
            FilePrintf(stream, "%G,%G,%G,%G,", A2, B2, G2, J2);
        FilePrintf(stream, "\n");
        FilePrintf(stream, "K,%G,%G,%G,%G,\n", K1, K2, K3, K4);
    }
    FilePrintf(stream, "COUNT,%d\n", GetCount());
    // The heading takes its names from the layout of the norm and class, whereas the rows below
    // follow ColumnCount; the names line up with the values as long as the two counts agree.
    const TMaterialLayout layout = GradeMaterialLayout(NormCode, Class);
    FilePrintf(stream, "*");
    for (int i = 0; i < layout.Count; ++i)
        FilePrintf(stream, "%s, ", layout.Names[i]);
    FilePrintf(stream, "\n");
    const int columns = ColumnCount < 0 ? 0 : std::min<int>(ColumnCount, MaterialColumnLimit);
    for (const THarmat* row : *this) {
        FilePrintf(stream, "XAPM,");
        // %G keeps six significant digits, so 1234567 is written as 1.23457E+06; the 5 is a
        // minimum width and cuts nothing.
        for (int i = 0; i < columns; ++i)
            FilePrintf(stream, "%5G,", row->Values[i]);
        FilePrintf(stream, "\n");
    }
    FilePrintf(stream, "END\n");
}
