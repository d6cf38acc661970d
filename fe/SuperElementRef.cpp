/*
 * Copies, compares and serialises a superelement record: two owned C-string names, a list of node
 * numbers, some integer and scale fields, and two sparse matrices. Write and Read share one fixed
 * binary order, so a change in one has to be matched in the other. The text, Matrix Market and
 * Harwell-Boeing methods open a file by path and hand its stream to the matrices, which do the
 * formatting. The static helpers throw on a bad count or short data, and Read turns standard
 * exceptions into a false result.
 */
#include "SuperElementRef.h"

#include <cstring>
#include <exception>

#include "Cp1251.h"
#include "FileBlocks.h"
#include "RecordIO.h"
#include "TextError.h"

namespace {
// Null stays null, while an empty string becomes a one-byte allocation. The caller owns the result
// and has to free it with delete[].
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void ReplaceText(char*& field, const char* text)
{
    // The copy is made before the old text goes, so text may point into the field itself, and a
    // failed allocation leaves the old name in place.
    char* copy = CopyText(text);
    delete[] field;
    field = copy;
}

bool SameText(const char* a, const char* b)
{
    // Two missing names are equal, but a missing name differs from an empty one.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

void WriteName(std::FILE* stream, const char* name)
{
    // Null and "" both write length 0, so the difference between them is lost in the file. No
    // terminator is stored: "AB" becomes the integer 2 and two bytes.
    const std::int32_t length = name != nullptr ? static_cast<std::int32_t>(std::strlen(name)) : 0;
    WriteRecordInt(stream, length);
    WriteFileBlock(stream, name, static_cast<std::size_t>(length));
}

// Length 0 is no name.
void ReadName(std::FILE* stream, char*& field)
{
    const std::int32_t length = ReadRecordInt(stream);
    // The length is tested against the file before it sizes an allocation.
    if (!CountFitsInFile(stream, length, 1))
        ThrowText("Ошибка при чтении файла!");
    char* text = nullptr;
    if (length > 0) {
        text = new char[static_cast<std::size_t>(length) + 1];
        // Nothing owns the buffer yet, so a failed read has to free it here. The field keeps its
        // old name until the new text is complete.
        try {
            ReadFileBlock(stream, text, static_cast<std::size_t>(length));
        } catch (...) {
            delete[] text;
            throw;
        }
        text[length] = '\0';
    }
    delete[] field;
    field = text;
}

// The file closes however the operation ends.
struct MatrixFile {
    // The path is converted from CP1251 to UTF-8 for fopen. The stream is null when opening fails,
    // so the methods test it before use.
    MatrixFile(const std::string& path, const char* mode) : stream(std::fopen(Cp1251ToUtf8(path).c_str(), mode)) {}
    // A copy would close the same stream a second time.
    MatrixFile(const MatrixFile&) = delete;
    MatrixFile& operator=(const MatrixFile&) = delete;
    ~MatrixFile() { CloseStream(stream); }
    std::FILE* stream;
};
} // namespace

bool ReadIntList(std::FILE* stream, std::vector<std::int32_t>& list)
{
    const std::int32_t count = ReadRecordInt(stream);
    if (!CountFitsInFile(stream, count, 4))
        ThrowText("Ошибка при чтении файла!");
    const std::size_t start = list.size();
    // The numbers are read straight into the new tail. With 2 numbers held and a count of 3, start
    // is 2, the list grows to 5 and 12 bytes land from index 2 on.
    list.resize(start + static_cast<std::size_t>(count));
    try {
        ReadFileBlock(stream, list.data() + start, static_cast<std::size_t>(count) * 4);
    } catch (...) {
        // Drops the half-filled tail, so a failed read leaves the list as it was.
        list.resize(start);
        throw;
    }
    return true;
}

CSuperElementRef::~CSuperElementRef()
{
    delete[] firstName;
    delete[] secondName;
}

CSuperElementRef& CSuperElementRef::Assign(const CSuperElementRef& other)
{
    if (&other == this)
        return *this;
    nodes = other.nodes;
    // The setters give this record its own text. Copying the pointers would make both destructors
    // delete the same name.
    SetFirstName(other.firstName);
    SetSecondName(other.secondName);
    dofCount = other.dofCount;
    boundaryDofCount = other.boundaryDofCount;
    fourthInteger = other.fourthInteger;
    internalNodeCount = other.internalNodeCount;
    firstScale = other.firstScale;
    secondScale = other.secondScale;
    firstMatrix.Assign(other.firstMatrix);
    secondMatrix.Assign(other.secondMatrix);
    return *this;
}

bool CSuperElementRef::IsEqual(const CSuperElementRef& other) const
{
    return SameText(firstName, other.firstName) && SameText(secondName, other.secondName) && nodes == other.nodes;
}

void CSuperElementRef::SetFirstName(const char* text)
{
    ReplaceText(firstName, text);
}

void CSuperElementRef::SetSecondName(const char* text)
{
    ReplaceText(secondName, text);
}

void CSuperElementRef::Write(std::FILE* stream, int version) const
{
    // The order of these words is the file layout, and Read unpacks them by the same indexes.
    const std::int32_t words[5] = {firstInteger, dofCount, boundaryDofCount, fourthInteger, internalNodeCount};
    WriteFileBlock(stream, words, sizeof(words));
    const double scales[2] = {firstScale, secondScale};
    WriteFileBlock(stream, scales, sizeof(scales));
    WriteName(stream, firstName);
    WriteName(stream, secondName);
    WriteRecordInt(stream, static_cast<std::int32_t>(nodes.size()));
    WriteFileBlock(stream, nodes.data(), nodes.size() * 4);
    firstMatrix.Write(stream, version);
    secondMatrix.Write(stream, version);
}

bool CSuperElementRef::Read(std::FILE* stream, int version)
{
    // Only the plain fields throw; the matrices report failure by their return value. Fields
    // stored before a failure are not rolled back.
    try {
        std::int32_t words[5];
        ReadFileBlock(stream, words, sizeof(words));
        firstInteger = words[0];
        dofCount = words[1];
        boundaryDofCount = words[2];
        fourthInteger = words[3];
        internalNodeCount = words[4];
        double scales[2];
        ReadFileBlock(stream, scales, sizeof(scales));
        firstScale = scales[0];
        secondScale = scales[1];
        ReadName(stream, firstName);
        ReadName(stream, secondName);
        // The numbers are appended, so nodes already in the record stay in front of those read.
        ReadIntList(stream, nodes);
    } catch (const std::exception&) {
        return false;
    }
    // A matrix that fails leaves the stream inside the record.
    return firstMatrix.Read(stream, version) && secondMatrix.Read(stream, version);
}

void CSuperElementRef::WriteMatrixText(const std::string& path) const
{
    MatrixFile file(path, "w");
    if (file.stream == nullptr)
        return;
    firstMatrix.WriteProfileText(file.stream);
    secondMatrix.WriteProfileText(file.stream);
}

bool CSuperElementRef::ReadMatrixText(const std::string& path)
{
    MatrixFile file(path, "r");
    if (file.stream == nullptr)
        return false;
    // The matrices are filled directly, so they can already have changed when this method answers
    // false.
    if (!firstMatrix.ReadProfileText(file.stream) || !secondMatrix.ReadProfileText(file.stream))
        return false;
    const std::int32_t order = firstMatrix.GetRows();
    if (firstMatrix.GetColumns() != order || secondMatrix.GetRows() != order || secondMatrix.GetColumns() != order)
        return false;
    // Set only after all four dimensions agree: two 12 x 12 matrices give 12, while 12 x 12 with
    // 12 x 10 is refused.
    dofCount = order;
    return true;
}

void CSuperElementRef::WriteMatrixMarket(const std::string& path) const
{
    MatrixFile file(path, "w");
    if (file.stream == nullptr)
        return;
    firstMatrix.WriteMatrixMarket(file.stream);
    secondMatrix.WriteMatrixMarket(file.stream);
}

bool CSuperElementRef::ReadHarwellBoeing(const std::string& path)
{
    // Reads the first matrix only and takes the DOF count from its rows; the second matrix is left
    // alone.
    MatrixFile file(path, "r");
    if (file.stream == nullptr || !firstMatrix.ReadHarwellBoeing(file.stream))
        return false;
    dofCount = firstMatrix.GetRows();
    return true;
}

void CSuperElementRef::WriteHarwellBoeing(const std::string& path) const
{
    MatrixFile file(path, "w");
    if (file.stream != nullptr)
        firstMatrix.WriteHarwellBoeing(file.stream);
}

void CSuperElementRef::WriteDenseValues(const std::string& path) const
{
    MatrixFile file(path, "w");
    if (file.stream != nullptr)
        firstMatrix.WriteDenseValues(file.stream);
}
