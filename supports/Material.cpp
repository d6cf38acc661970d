/*
 * Treats the material block as a run of 4-byte words plus a 40-byte name, so that selection and
 * undo code share one walk over its fields. Project files go through TransferBlock in both
 * directions, which fixes the field order and the release limits in one place. For a multiple
 * selection, MergeCommon reduces the blocks to their common values; a template is then applied
 * with RecordChanges first and AssignGivenValues second. A value that is not given is marked
 * inside the field itself, so no separate list of valid fields exists.
 */
#include "Material.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "Mat.h"
#include "Pipeline.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Read as a float this pattern is a NaN, which equals nothing, itself included; the marker must
// therefore be found by its bits.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;
constexpr int LastCatalogueNumberRelease = 201904;
constexpr int LastReservedWordRelease = 202110;
constexpr int FirstXipRelease = 202305;
constexpr int FirstReserveRelease = 201805;
constexpr std::size_t StoredNameSize = 12;

// The 4-byte fields of the block: MatDB, then MatType to Puass, then the
// polymer flag; the first two and the last are integers.
constexpr std::size_t FirstWordAfterName = offsetof(TMaterialValues, MatType);
// 1 for MatDB, (268 - 44) / 4 = 56 for MatType to Puass and 1 for the polymer flag: 58 entries.
constexpr std::size_t WordCount = 1 + (sizeof(TMaterialValues) - FirstWordAfterName) / 4 + 1;

struct TWord {
    void* Address;
    bool IsInteger;
};

// The index depends on the layout alone, so the same index names the same field in two blocks. The
// methods below rely on this: they gather the addresses of one block, then walk the other. A field
// after the name that is not 4 bytes wide would break the walk.
template <class Block, class Visit>
void ForEachWord(Block& block, Visit visit)
{
    using Byte = std::conditional_t<std::is_const_v<Block>, const char, char>;
    auto* values = static_cast<std::conditional_t<std::is_const_v<Block>, const TMaterialValues, TMaterialValues>*>(&block);
    Byte* base = reinterpret_cast<Byte*>(values);
    visit(std::size_t{0}, base + offsetof(TMaterialValues, MatDB), true);
    std::size_t index = 1;
    for (std::size_t offset = FirstWordAfterName; offset < sizeof(TMaterialValues); offset += 4)
        visit(index++, base + offset, offset == offsetof(TMaterialValues, MatType));
    visit(index, &block.PolymerFlag, true);
}

std::int32_t Bits(const void* word)
{
    std::int32_t bits;
    std::memcpy(&bits, word, 4);
    return bits;
}

bool IsGivenWord(const void* word)
{
    return Bits(word) != NotGivenBits;
}

// Floats are compared by value, so 0.0 equals -0.0, while a NaN differs from everything. A float
// not given thus differs from any given one.
bool WordsDiffer(const void* a, const void* b, bool isInteger)
{
    if (isInteger)
        return Bits(a) != Bits(b);
    float x;
    float y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    return !(x == y);
}

bool IsNameGiven(const char* name)
{
    return name[0] != '\n';
}

bool NamesDiffer(const char* a, const char* b)
{
    return std::strncmp(a, b, sizeof(TMaterialValues::MatName)) != 0;
}

class CBlockWriter {
public:
    explicit CBlockWriter(std::FILE* file) : File(file) {}
    void Word(void* value) { WriteFileBlock(File, value, 4); }
    void Reserved()
    {
        const std::int32_t zero = 0;
        WriteFileBlock(File, &zero, 4);
    }
    void Name(TMaterial& material)
    {
        char stored[StoredNameSize];
        material.CopyNameTo(stored, sizeof stored);
        WriteFileBlock(File, stored, sizeof stored);
    }

private:
    std::FILE* File;
};

class CBlockReader {
public:
    explicit CBlockReader(std::FILE* file) : File(file) {}
    void Word(void* value) { ReadFileBlock(File, value, 4); }
    void Reserved()
    {
        char skipped[4];
        ReadFileBlock(File, skipped, sizeof skipped);
    }
    // The rest of the field is cleared, so that no byte of the old name stays behind the stored one.
    void Name(TMaterial& material)
    {
        char stored[StoredNameSize];
        ReadFileBlock(File, stored, sizeof stored);
        material.TakeName(stored, sizeof stored);
    }

private:
    std::FILE* File;
};

// The order of the calls is the file format and is not the order of the struct: Sigm1 comes early
// and Tau2 stands before Tau1. Ep is not transferred. Release 202201, for example, has neither the
// reserved word nor XIP but does have MatReserve: 55 words and the 12-byte name, 232 bytes.
template <class IO>
void TransferBlock(IO& io, TMaterial& m, int version)
{
    io.Word(&m.MatDB);
    io.Name(m);
    for (float* value : {&m.Er, &m.Ex, &m.Rpt, &m.Rmt, &m.Rmtt, &m.Sigm1})
        io.Word(value);
    if (version <= LastReservedWordRelease)
        io.Reserved();
    for (float* value : {&m.Sigx, &m.SigD, &m.Slim, &m.AT, &m.Zx, &m.Zr, &m.Ax, &m.Ar})
        io.Word(value);
    io.Word(&m.MatType);
    for (float* value : {&m.Beta, &m.Delm, &m.Xi, &m.Rptg, &m.Rmtg, &m.GG, &m.R1n, &m.R2n, &m.R1i, &m.R2i,
                         &m.R1x, &m.R2x, &m.Puass, &m.A1, &m.A2, &m.B1, &m.B2, &m.G1, &m.G2, &m.J1, &m.J2,
                         &m.K1, &m.K2, &m.K3, &m.K4, &m.R1d, &m.R1p, &m.R21, &m.R202, &m.R21x, &m.R202x,
                         &m.Rp, &m.Ebt, &m.Eb20, &m.R1c, &m.R2c, &m.Tau2, &m.Tau1})
        io.Word(value);
    if (version >= FirstXipRelease)
        io.Word(&m.XIP);
    if (version >= FirstReserveRelease)
        io.Word(&m.MatReserve);
}

} // namespace

bool TMaterial::CheckModel(std::FILE*)
{
    return false;
}

void TMaterial::WriteDatRecords(std::FILE*, int)
{
}

void TMaterial::WriteToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, static_cast<const TMaterialValues*>(this), PackedSize);
}

void TMaterial::ReadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TMaterialValues*>(this), PackedSize);
    // A 40-byte name without a terminator would let later string calls run on into MatType.
    MatName[sizeof MatName - 1] = '\0';
}

void TMaterial::Assign(const TMaterial& other)
{
    *this = other;
}

void TMaterial::SetUndefined()
{
    // Every field of the image after the name is 4 bytes wide.
    auto* values = static_cast<TMaterialValues*>(this);
    std::memcpy(&values->MatDB, &NotGivenBits, 4);
    std::memset(MatName, 0, sizeof MatName);
    // Set after the clearing, so the field is the marker followed by zeros and two such names
    // compare equal.
    MatName[0] = '\n';
    char* first = reinterpret_cast<char*>(&values->MatType);
    const std::size_t count = (PackedSize - offsetof(TMaterialValues, MatType)) / 4;
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(first + 4 * i, &NotGivenBits, 4);
    PolymerFlag = NotGivenBits;
}

bool TMaterial::ReadFromStream(std::FILE* file, int version)
{
    TMaterial read;
    // Starting from the present values lets fields the record lacks keep them, such as XIP before
    // release 202305.
    read.Assign(*this);
    try {
        CBlockReader reader(file);
        TransferBlock(reader, read, version);
    } catch (const CTextError&) {
        return false;
    }
    // The flag is not in the record, so it is derived from the class: 5 gives 0, 6 gives 1.
    read.PolymerFlag = read.MatType > 5 ? 1 : 0;
    // The record holds a polymer's modulus in the place of Ex; this undoes the exchange made in
    // WriteToStream.
    if (read.MatType >= 6)
        read.Ep = read.Ex;
    // The block is first touched here, after the whole record has been read.
    Assign(read);
    return true;
}

void TMaterial::WriteToStream(std::FILE* file, int version, const TPipeline* pipeline) const
{
    // The changes for the file are made in a copy, so that MatDB in the block remains a list
    // position.
    TMaterial image;
    image.Assign(*this);
    if (version <= LastCatalogueNumberRelease) {
        if (pipeline == nullptr)
            pipeline = CurrentPipeline;
        // MatDB 3 looks up entry 2 of the list; if that grade has Code 17, the file gets 17.
        // Without a grade it gets 0. ReadFromStream leaves the stored number in MatDB as it
        // stands.
        const TMat* grade = MatDB >= 1 && pipeline != nullptr ? pipeline->Materials.At(MatDB - 1) : nullptr;
        image.MatDB = grade != nullptr ? grade->Code : 0;
    }
    // Polymers keep their creep modulus in the place of the cold one, and
    // the block takes that value too, so that the model agrees with its
    // file. No block is defined const: the writer is const only for its
    // element's sake.
    if (PolymerFlag == 1) {
        const_cast<TMaterial*>(this)->Ex = Ep;
        image.Ex = Ep;
    }
    CBlockWriter writer(file);
    TransferBlock(writer, image, version);
}

void TMaterial::MergeCommon(const TMaterial& other)
{
    void* mine[WordCount];
    ForEachWord(*this, [&](std::size_t i, void* word, bool) { mine[i] = word; });
    ForEachWord(other, [&](std::size_t i, const void* word, bool isInteger) {
        // A word already not given here differs from any given one and simply gets the marker
        // again.
        if (IsGivenWord(word) && WordsDiffer(mine[i], word, isInteger))
            std::memcpy(mine[i], &NotGivenBits, 4);
    });
    if (NamesDiffer(MatName, other.MatName))
        MatName[0] = '\n';
}

bool TMaterial::DiffersGiven(const TMaterial& other) const
{
    const void* mine[WordCount];
    ForEachWord(*this, [&](std::size_t i, const void* word, bool) { mine[i] = word; });
    bool differs = false;
    ForEachWord(other, [&](std::size_t i, const void* word, bool isInteger) {
        // A value missing on either side is no difference; only two given values can disagree.
        if (IsGivenWord(mine[i]) && IsGivenWord(word) && WordsDiffer(mine[i], word, isInteger))
            differs = true;
    });
    if (IsNameGiven(MatName) && IsNameGiven(other.MatName) && NamesDiffer(MatName, other.MatName))
        differs = true;
    return differs;
}

// Call it before AssignGivenValues: a number already copied no longer differs and would not be
// recorded. Without an undo record it only answers whether something would change.
bool TMaterial::RecordChanges(const TMaterial& templ, TUndoRecord* undo)
{
    void* mine[WordCount];
    ForEachWord(*this, [&](std::size_t i, void* word, bool) { mine[i] = word; });
    bool recorded = false;
    ForEachWord(templ, [&](std::size_t i, const void* word, bool isInteger) {
        if (!IsGivenWord(word) || !WordsDiffer(mine[i], word, isInteger))
            return;
        if (undo != nullptr)
            undo->AddSnapshot(mine[i], 4, -1);
        recorded = true;
    });
    if (NamesDiffer(MatName, templ.MatName)) {
        if (undo != nullptr)
            undo->AddSnapshot(MatName, sizeof MatName, -1);
        recorded = true;
    }
    return recorded;
}

// A template fresh from SetUndefined changes nothing.
void TMaterial::AssignGivenValues(const TMaterial& templ)
{
    void* mine[WordCount];
    ForEachWord(*this, [&](std::size_t i, void* word, bool) { mine[i] = word; });
    ForEachWord(templ, [&](std::size_t i, const void* word, bool) {
        if (IsGivenWord(word))
            std::memcpy(mine[i], word, 4);
    });
    if (IsNameGiven(templ.MatName))
        std::memcpy(MatName, templ.MatName, sizeof MatName);
}

void TMaterial::CopyNameTo(char* destination, std::size_t size) const
{
    std::memset(destination, 0, size);
    const std::size_t length = strnlen(MatName, sizeof MatName);
    // A name that fills the destination gets no terminator: 14 characters stored in 12 bytes leave
    // the first 12 and no zero, which TakeName allows for.
    std::memcpy(destination, MatName, length < size ? length : size);
}

void TMaterial::TakeName(const char* source, std::size_t size)
{
    std::memset(MatName, 0, sizeof MatName);
    // At most 39 bytes are taken, so the last byte stays zero even when the source has no
    // terminator.
    std::memcpy(MatName, source, size < sizeof MatName - 1 ? size : sizeof MatName - 1);
}

