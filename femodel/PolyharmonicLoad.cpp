/*
 * Stores lists of three-value harmonics and a node's numbered reference to such a load, and puts
 * both out as text and binary records. Binary writing and reading mirror each other field by
 * field, so a change on one side needs the same change on the other. The list reader gathers
 * everything in locals and commits at the end, while the node reader fills its members directly.
 */
#include "PolyharmonicLoad.h"

#include <cstring>
#include <memory>
#include <vector>

#include "FileBlocks.h"
#include "GridNode.h"
#include "RecordIO.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
constexpr int kNamedVersion = 200501;
// Three 4-byte floats; must equal sizeof(values), or the count check in ReadBinary measures the
// wrong number of bytes.
constexpr std::int64_t kHarmonicSize = 12;
} // namespace

CPolyharmonicLoad::~CPolyharmonicLoad()
{
    ClearHarmonics();
    delete[] name;
}

void CPolyharmonicLoad::ClearHarmonics()
{
    harmonics.DeleteItems();
}

CHarmonic* CPolyharmonicLoad::AddHarmonic(float a, float b, float c)
{
    auto* harmonic = new CHarmonic{{a, b, c}};
    harmonics.Append(harmonic);
    return harmonic;
}

bool CPolyharmonicLoad::WriteTextRecords(std::FILE* stream) const
{
    int k = 0;
    for (const CHarmonic* h : harmonics)
        FilePrintf(stream, "GARMONIC,%d,%G,%G,%G\n", ++k, static_cast<double>(h->values[0]),
                   static_cast<double>(h->values[1]), static_cast<double>(h->values[2]));
    return true;
}

void CPolyharmonicLoad::WriteBinary(std::FILE* stream) const
{
    WriteRecordInt(stream, harmonics.GetCount());
    const std::int32_t length = name != nullptr ? static_cast<std::int32_t>(std::strlen(name)) : 0;
    WriteRecordInt(stream, length);
    WriteFileBlock(stream, name, static_cast<std::size_t>(length));
    for (const CHarmonic* h : harmonics)
        WriteFileBlock(stream, h->values, sizeof(h->values));
}

void CPolyharmonicLoad::ReadBinary(std::FILE* stream, int version)
{
    const std::int32_t count = ReadRecordInt(stream);
    std::unique_ptr<char[]> newName;
    if (version > kNamedVersion) {
        const std::int32_t length = ReadRecordInt(stream);
        if (!CountFitsInFile(stream, length, 1))
            ThrowText("Ошибка при чтении файла!");
        if (length > 0) {
            // One byte extra, because the file holds the characters without a terminator: length 5
            // allocates 6 and sets index 5 to zero.
            newName.reset(new char[static_cast<std::size_t>(length) + 1]);
            ReadFileBlock(stream, newName.get(), static_cast<std::size_t>(length));
            newName[static_cast<std::size_t>(length)] = '\0';
        }
    }
    // Checked before the vector is sized, so that a damaged count cannot ask for a huge
    // allocation.
    if (!CountFitsInFile(stream, count, kHarmonicSize))
        ThrowText("Ошибка при чтении файла!");
    std::vector<CHarmonic> read(static_cast<std::size_t>(count));
    for (CHarmonic& h : read)
        ReadFileBlock(stream, h.values, sizeof(h.values));
    // No file access follows, so a failed read has left the object as it was. An empty name in the
    // file leaves the present name in place, and the harmonics are appended to those already held.
    if (newName != nullptr) {
        delete[] name;
        name = newName.release();
    }
    for (const CHarmonic& h : read)
        AddHarmonic(h.values[0], h.values[1], h.values[2]);
}

void CNodePolyharmonicLoad::WriteTextRecord(std::FILE* stream) const
{
    if (kind != 0)
        return;
    FilePrintf(stream, "AFFECT,POLYGARMONIC,%d,%d,%G,%G,%G\n", node != nullptr ? node->GetPosition() : 0, loadNumber,
               static_cast<double>(factors[0]), static_cast<double>(factors[1]), static_cast<double>(factors[2]));
}

void CNodePolyharmonicLoad::WriteBinary(std::FILE* stream) const
{
    WriteFileBlock(stream, &kind, 4);
    WriteFileBlock(stream, &loadNumber, 4);
    WriteFileBlock(stream, factors, sizeof(factors));
}

bool CNodePolyharmonicLoad::ReadBinary(std::FILE* stream)
{
    try {
        ReadFileBlock(stream, &kind, 4);
        ReadFileBlock(stream, &loadNumber, 4);
        ReadFileBlock(stream, factors, sizeof(factors));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
