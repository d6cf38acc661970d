// The matrix superelement: its matrices, its project-file record, its own
// matrix file and its blocks in the solvers' data file.
#include "MSE.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "Cp1251.h"
#include "FileBlocks.h"
#include "NumberFields.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// The version from which each part is present in the binary record. ReadFromStream and
// WriteToStream test the same constants and must keep doing so, or every later field shifts.
// Version 200805, for example, has the mode count and the matrices but not yet Active.
constexpr int FirstModeCountRelease = 200611;
constexpr int FirstActiveRelease = 201006;
constexpr int FirstMatricesRelease = 200805;
// Used by the writer only. The reader goes by the line count in the matrix header and takes any
// number of values on a line.
constexpr int ValuesPerLine = 6;
const char ReadErrorText[] = "Ошибка при чтении файла!";

// Copies the raw bytes of the field, so the declared type of a member fixes its size in the file.
// Changing such a type changes the file format.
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

// A count of records of recordSize bytes that the file must still hold.
void CheckCount(std::FILE* file, std::int64_t count, std::int64_t recordSize)
{
    // Dividing the remaining bytes, rather than multiplying the count, keeps the test free of
    // overflow. With 40 bytes left and 16-byte records a count of 2 passes and 3 throws. When the
    // stream cannot tell its size, only negative counts are refused.
    const std::int64_t remaining = GetStreamRemaining(file);
    if (count < 0 || (remaining >= 0 && count > remaining / recordSize))
        ThrowText(ReadErrorText);
}

void ReadText(std::FILE* file, std::optional<std::string>& text)
{
    std::int32_t length = 0;
    Get(file, length);
    CheckCount(file, length, 1);
    // A stored length of 0 means no text. WriteText writes 0 for both null and an empty string, so
    // an empty text comes back as none.
    if (length == 0) {
        text.reset();
        return;
    }
    std::string read(static_cast<std::size_t>(length), '\0');
    ReadFileBlock(file, read.data(), read.size());
    text = std::move(read);
}

void WriteText(std::FILE* file, const char* text)
{
    const std::int32_t length = text != nullptr ? static_cast<std::int32_t>(std::strlen(text)) : 0;
    Put(file, length);
    if (length > 0)
        WriteFileBlock(file, text, static_cast<std::size_t>(length));
}

bool IsLineBlank(const std::string& line)
{
    for (char c : line)
        if (!IsBlankChar(c))
            return false;
    return true;
}

// The whitespace-separated tokens of a line.
std::vector<std::string_view> SplitBlanks(const std::string& line)
{
    // The tokens are views into the caller's line, not copies. They are valid only until that
    // string is changed, so a caller has to finish with them before reading the next line into it.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlankChar(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlankChar(line[i]))
            ++i;
        if (i > start)
            tokens.emplace_back(line.data() + start, i - start);
    }
    return tokens;
}

bool ParseInt(std::string_view token, std::int32_t& value)
{
    // from_chars does not accept a leading plus, so it is dropped first. The whole token has to be
    // used up: "+12" gives 12, while "12x" is refused.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() && result.ptr == token.data() + token.size();
}
} // namespace

bool ReadMSETextLine(std::FILE* file, std::string& line)
{
    line.clear();
    // Separates an empty line from the end of the file: a lone newline answers true with an empty
    // string, and a last line without a newline is still delivered. Only a call that reads no
    // character answers false.
    bool any = false;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    return any;
}

bool ParseMSENumber(std::string_view token, double& value)
{
    // Exponents may be written with D, which from_chars does not know, so the letter is replaced
    // in a copy: "1.5D+03" becomes "1.5E+03" and gives 1500. A value out of range fails in
    // from_chars; the words for infinity and NaN parse there and are refused by isfinite.
    std::string text(token);
    for (char& c : text)
        if (c == 'd' || c == 'D')
            c = 'E';
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// ----------------------------------------------------------------- matrix

TMSEMatrix::TMSEMatrix(std::int32_t type, std::int32_t n, std::int32_t second)
    : N(n), Second(second), Type(type), Values(static_cast<std::size_t>(GetValueCount(type, n, second)), 0.0)
{
}

// Asked by the text reader only. The binary reader accepts other types too and keeps them as a
// header without values.
bool TMSEMatrix::IsKnownType(std::int32_t type)
{
    return type == MSEStiffness || type == MSEMass || type == MSELoads || type == MSEAdditionalMass;
}

// The one place that ties a type to its storage size; the constructor and both readers depend on
// it. The symmetric types hold one triangle with its diagonal, so n = 4 gives 4 * 5 / 2 = 10
// values. Additional mass with n = 3 and second = 2 gives (3 + 1) * 2 = 8. The answer -1 marks
// impossible sizes and has to be caught before a matrix is constructed.
std::int64_t TMSEMatrix::GetValueCount(std::int32_t type, std::int32_t n, std::int32_t second)
{
    if (n < 0)
        return -1;
    // Widened to 64 bits before multiplying, since the product for a large int32 order would not
    // fit in 32 bits.
    const std::int64_t order = n;
    switch (type) {
    case MSEStiffness:
    case MSEMass:
        return order * (order + 1) / 2;
    case MSELoads:
        return order;
    case MSEAdditionalMass:
        return second < 0 ? -1 : (order + 1) * second;
    default:
        return 0;
    }
}

std::size_t TMSEMatrix::TriangleIndex(std::int32_t n, std::int32_t i, std::int32_t j)
{
    // Upper triangle stored row by row, so i <= j < n is required; a caller with i > j has to swap
    // them. For n = 4 the element (2, 3) is at 2 * 4 - 2 * 1 / 2 + 1 = 8: rows 0 and 1 take 4 + 3
    // places and the diagonal of row 2 is at 7. In row 0 the unsigned row - 1 wraps, but it is
    // multiplied by 0.
    const std::size_t row = static_cast<std::size_t>(i);
    return row * static_cast<std::size_t>(n) - row * (row - 1) / 2 + static_cast<std::size_t>(j - i);
}

void TMSEMatrix::WriteToStream(std::FILE* file) const
{
    // Four header fields and then the values. N comes before Second here, while the text file has
    // them the other way round.
    Put(file, Type);
    Put(file, Reserved);
    Put(file, N);
    Put(file, Second);
    if (!Values.empty())
        WriteFileBlock(file, Values.data(), Values.size() * sizeof(double));
}

std::unique_ptr<TMSEMatrix> TMSEMatrix::ReadFromStream(std::FILE* file)
{
    std::int32_t type = 0, reserved = 0, n = 0, second = 0;
    Get(file, type);
    Get(file, reserved);
    Get(file, n);
    Get(file, second);
    const std::int64_t count = GetValueCount(type, n, second);
    // Must come before the construction below, which allocates the values at once. A count of -1
    // or one larger than the file can hold throws here.
    CheckCount(file, count, sizeof(double));
    auto matrix = std::make_unique<TMSEMatrix>(type, n, second);
    matrix->Reserved = reserved;
    if (!matrix->Values.empty())
        ReadFileBlock(file, matrix->Values.data(), matrix->Values.size() * sizeof(double));
    return matrix;
}

void TMSEMatrix::WriteMatrixFile(std::FILE* file) const
{
    const std::size_t count = Values.size();
    // Rounded up: 10 values make (10 + 5) / 6 = 2 lines, and no values make 0. The reader takes
    // exactly this many lines after the header, so the number has to match the line breaks written
    // below.
    const std::size_t lines = (count + ValuesPerLine - 1) / ValuesPerLine;
    FilePrintf(file, "%d %d %d %d\n", Type, Second, N, static_cast<int>(lines));
    for (std::size_t i = 0; i < count; ++i) {
        FilePrintf(file, " ");
        WriteExpD(file, 14, 8, Values[i]);
        // Breaks after every sixth value and after the last one. With exactly 6 or 12 values both
        // conditions meet at the same value, so no blank line appears that the header did not
        // count.
        if ((i + 1) % ValuesPerLine == 0 || i + 1 == count)
            FilePrintf(file, "\n");
    }
}

// ------------------------------------------------------------ superelement

TMSE::TMSE() = default;

TMSE::~TMSE() = default;

TElement* TMSE::Clone() const
{
    auto* copy = new TMSE();
    // Assign does not copy the owner, so it is set separately here.
    copy->SetPipeline(GetPipeline());
    copy->Assign(*this);
    return copy;
}

void TMSE::Assign(const TMSE& other)
{
    // Needed for correctness: without it, clearing Matrices below would destroy the source before
    // it is copied.
    if (this == &other)
        return;
    Nodes = other.Nodes;
    SetName(other.GetName());
    MatrixFileName = other.MatrixFileName;
    ScaleStiff = other.ScaleStiff;
    ScaleMass = other.ScaleMass;
    ScaleLoad = other.ScaleLoad;
    for (int i = 0; i < 3; ++i)
        Angles[i] = other.Angles[i];
    ModeCount = other.ModeCount;
    Active = other.Active;
    Matrices.clear();
    // Each matrix is owned by one superelement, so the copy gets matrices of its own and later
    // changes on one side do not reach the other.
    for (const auto& matrix : other.Matrices)
        Matrices.push_back(std::make_unique<TMSEMatrix>(*matrix));
}

void TMSE::SetMatrixFileName(const char* text)
{
    // Null means no file name and is kept apart from an empty one; IsEqual treats the two as
    // different.
    if (text == nullptr)
        MatrixFileName.reset();
    else
        MatrixFileName = text;
}

bool TMSE::IsEqual(const TMSE& other) const
{
    // Compares the name, the parameters and the nodes; the matrices and the owner take no part. A
    // missing name differs from an empty one. The floats are tested with a negated ==, so a NaN
    // makes the two unequal, even when compared with itself.
    const char* a = GetName();
    const char* b = other.GetName();
    if ((a == nullptr) != (b == nullptr) || (a != nullptr && std::strcmp(a, b) != 0))
        return false;
    if (MatrixFileName != other.MatrixFileName)
        return false;
    if (!(ScaleStiff == other.ScaleStiff && ScaleMass == other.ScaleMass && ScaleLoad == other.ScaleLoad))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!(Angles[i] == other.Angles[i]))
            return false;
    if (ModeCount != other.ModeCount || Active != other.Active || Nodes.size() != other.Nodes.size())
        return false;
    // Nodes are compared by position: the same nodes in another order count as a difference.
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        const TMSENode& p = Nodes[i];
        const TMSENode& q = other.Nodes[i];
        if (p.Number != q.Number || !(p.x == q.x) || !(p.y == q.y) || !(p.z == q.z))
            return false;
    }
    return true;
}

bool TMSE::HasNode(std::int32_t number) const
{
    for (const TMSENode& node : Nodes)
        if (node.Number == number)
            return true;
    return false;
}

bool TMSE::ReadFromStream(std::FILE* file, int version)
{
    // Read apart, so that a bad record leaves the superelement whole and the
    // caller knows the file is misplaced.
    TMSE read;
    std::optional<std::string> name;
    try {
        ReadText(file, name);
        ReadText(file, read.MatrixFileName);
        float six[6];
        Get(file, six);
        read.ScaleStiff = six[0];
        read.ScaleMass = six[1];
        read.ScaleLoad = six[2];
        for (int i = 0; i < 3; ++i)
            read.Angles[i] = six[3 + i];
        // For older versions the fields stay as a new superelement has them. Assign below then
        // copies those values over the current ones, so nothing of the previous mode count or
        // Active remains.
        if (version >= FirstModeCountRelease)
            Get(file, read.ModeCount);
        if (version >= FirstActiveRelease)
            Get(file, read.Active);
        std::int32_t nodeCount = 0;
        Get(file, nodeCount);
        CheckCount(file, nodeCount, sizeof(TMSENode));
        read.Nodes.resize(static_cast<std::size_t>(nodeCount));
        if (nodeCount > 0)
            ReadFileBlock(file, read.Nodes.data(), read.Nodes.size() * sizeof(TMSENode));
        if (version >= FirstMatricesRelease) {
            std::int32_t matrixCount = 0;
            Get(file, matrixCount);
            // 16 bytes is the smallest matrix record, four int32 header fields without values.
            // Each matrix then checks its own value count.
            CheckCount(file, matrixCount, 16);
            for (std::int32_t i = 0; i < matrixCount; ++i)
                read.Matrices.push_back(TMSEMatrix::ReadFromStream(file));
        }
    } catch (const CTextError&) {
        return false;
    }
    read.SetName(name ? name->c_str() : nullptr);
    // The record appends to what the superelement holds.
    std::vector<TMSENode> nodes = std::move(Nodes);
    // Nodes and matrices are moved out first because Assign replaces both lists. Afterwards the
    // old ones stand in front and those just read follow: 2 nodes held and 3 read give 5. The
    // scalars, names and angles are not merged but taken from the record.
    std::vector<std::unique_ptr<TMSEMatrix>> matrices = std::move(Matrices);
    Assign(read);
    nodes.insert(nodes.end(), Nodes.begin(), Nodes.end());
    Nodes = std::move(nodes);
    for (auto& matrix : Matrices)
        matrices.push_back(std::move(matrix));
    Matrices = std::move(matrices);
    return true;
}

void TMSE::WriteToStream(std::FILE* file, int version) const
{
    WriteText(file, GetName());
    WriteText(file, GetMatrixFileName());
    // The order of these six floats is fixed by ReadFromStream, which picks them out by position.
    const float six[6] = {ScaleStiff, ScaleMass, ScaleLoad, Angles[0], Angles[1], Angles[2]};
    Put(file, six);
    if (version >= FirstModeCountRelease)
        Put(file, ModeCount);
    if (version >= FirstActiveRelease)
        Put(file, Active);
    const std::int32_t nodeCount = static_cast<std::int32_t>(Nodes.size());
    Put(file, nodeCount);
    if (nodeCount > 0)
        WriteFileBlock(file, Nodes.data(), Nodes.size() * sizeof(TMSENode));
    if (version >= FirstMatricesRelease) {
        const std::int32_t matrixCount = static_cast<std::int32_t>(Matrices.size());
        Put(file, matrixCount);
        for (const auto& matrix : Matrices)
            matrix->WriteToStream(file);
    }
}

// ------------------------------------------------------------ matrix file

bool TMSE::WriteMatrixFile(const char* path) const
{
    if (path == nullptr)
        return false;
    // The path arrives in code page 1251 and is converted before opening. Mode "w" empties an
    // existing file, so its former matrices are replaced.
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (file == nullptr)
        return false;
    for (const auto& matrix : Matrices)
        matrix->WriteMatrixFile(file);
    // The error flag has to be read before fclose, after which the stream may not be used. fclose
    // is tested as well, because buffered data may fail to be written only then.
    const bool failed = std::ferror(file) != 0;
    return std::fclose(file) == 0 && !failed;
}

bool TMSE::ReadMatrixFile(const char* path)
{
    if (path == nullptr)
        return false;
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "r");
    if (file == nullptr)
        return false;
    const bool read = ReadMatrixFile(file);
    std::fclose(file);
    return read;
}

bool TMSE::ReadMatrixFile(std::FILE* file)
{
    if (file == nullptr)
        return false;
    // Matrices are gathered here and appended to the superelement only after the loop, so a
    // malformed file leaves the existing ones as they were.
    std::vector<std::unique_ptr<TMSEMatrix>> read;
    std::string line;
    while (ReadMSETextLine(file, line)) {
        if (IsLineBlank(line))
            continue;
        // The header tokens point into line, so the four numbers are parsed out now, before the
        // value lines overwrite it.
        const std::vector<std::string_view> header = SplitBlanks(line);
        std::int32_t type = 0, second = 0, n = 0, lines = 0;
        if (header.size() < 4 || !ParseInt(header[0], type) || !ParseInt(header[1], second) ||
            !ParseInt(header[2], n) || !ParseInt(header[3], lines))
            return false;
        // A type this program does not know ends the matrices.
        if (!TMSEMatrix::IsKnownType(type))
            break;
        const std::int64_t count = TMSEMatrix::GetValueCount(type, n, second);
        const std::int64_t remaining = GetStreamRemaining(file);
        // A value or a line takes at least one byte, so neither count may exceed the bytes left.
        // Tested before the matrix is built, because its size follows from the header alone.
        if (count < 0 || lines < 0 || (remaining >= 0 && (count > remaining || lines > remaining)))
            return false;
        auto matrix = std::make_unique<TMSEMatrix>(type, n, second);
        std::size_t next = 0;
        for (std::int32_t k = 0; k < lines; ++k) {
            if (!ReadMSETextLine(file, line))
                return false; // cut short
            for (std::string_view token : SplitBlanks(line)) {
                double value = 0.0;
                if (!ParseMSENumber(token, value))
                    return false;
                // Surplus values are parsed but dropped, and values that the lines do not supply
                // stay 0.0 from the constructor. A token that is not a number fails the whole
                // file, even in the surplus.
                if (next < matrix->GetCount())
                    (*matrix)[next++] = value;
            }
        }
        read.push_back(std::move(matrix));
    }
    for (auto& matrix : read)
        Matrices.push_back(std::move(matrix));
    return true;
}

// -------------------------------------------------------------- data file

void TMSE::WriteAccountRecord(std::FILE* stream, int k, const char* matrixPath) const
{
    FilePrintf(stream, "UMSE,%d,%d\n", k, static_cast<int>(Active));
    // Writing the record also writes the matrix file, so the path named on the next line holds the
    // present matrices. With a null path no file is written and the name is left empty.
    WriteMatrixFile(matrixPath);
    FilePrintf(stream, "FileName,\"%s\"\n", matrixPath != nullptr ? matrixPath : "");
    FilePrintf(stream, "ScaleStiff,%G\n", static_cast<double>(ScaleStiff));
    FilePrintf(stream, "ScaleMass,%G\n", static_cast<double>(ScaleMass));
    FilePrintf(stream, "ScaleLoad,%G\n", static_cast<double>(ScaleLoad));
    FilePrintf(stream, "Angle,%G,%G,%G\n", static_cast<double>(Angles[0]), static_cast<double>(Angles[1]),
               static_cast<double>(Angles[2]));
    FilePrintf(stream, "cUchFre,%d\n", ModeCount);
    FilePrintf(stream, "cVneUz,%d\n", static_cast<int>(Nodes.size()));
    for (const TMSENode& node : Nodes)
        FilePrintf(stream, "nVneUz,%d\n", node.Number);
    FilePrintf(stream, "END\n");
}

void TMSE::WriteFormationRecord(std::FILE* stream, int k) const
{
    FilePrintf(stream, "FMSE,%d,%d\n", k, static_cast<int>(Active));
    // Refers to the stored file name and, unlike WriteAccountRecord, writes no matrices itself.
    const char* name = GetMatrixFileName();
    FilePrintf(stream, "FileName,\"%s\"\n", name != nullptr ? name : "");
    FilePrintf(stream, "cUchFre,%d,\n", ModeCount);
    FilePrintf(stream, "cVneUz,%d\n", static_cast<int>(Nodes.size()));
    for (const TMSENode& node : Nodes)
        FilePrintf(stream, "nVneUz,%d\n", node.Number);
    FilePrintf(stream, "END\n");
}

// ------------------------------------------------------------ coordinates

void TMSE::UpdateNodeCoordinates()
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    for (TMSENode& node : Nodes) {
        // Nodes that no run ends at keep the coordinates they had.
        if (pipeline->CountRunEnds(node.Number) == 0)
            continue;
        const TSuperElement* run = pipeline->FirstRunAtNode(node.Number);
        // Before the node index is built, the run list answers the same.
        for (auto it = pipeline->GetRuns().begin(); run == nullptr && it != pipeline->GetRuns().end(); ++it)
            if ((*it)->GetStartNode() == node.Number || (*it)->GetEndNode() == node.Number)
                run = *it;
        if (run == nullptr)
            continue;
        // Guards the index below, where a section count of 0 would give -1 at the end node.
        if (run->GetSectionCount() == 0)
            ThrowText("Нарушение дипазона");
        // The first section lies at the start node and the last at the end node: with 5 sections,
        // index 0 or 4. A run that starts and ends at this node gives its first section.
        const TSection* section =
            run->GetSection(run->GetStartNode() == node.Number ? 0 : run->GetSectionCount() - 1);
        node.x = section->Coordinates.x;
        node.y = section->Coordinates.y;
        node.z = section->Coordinates.z;
    }
}
