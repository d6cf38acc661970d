/*
 * Keeps the names of load variants and the factors of load combinations, and carries them through
 * binary files, memory buffers and keyed text records. Names travel as an int32 length and then
 * the bytes, in files and buffers alike, so each reader has to change together with its writer.
 * Stored lengths and counts are tested before memory is taken for them. A factor is found only by
 * its variant's position, so an edit of the variant list has to be repeated here at the same
 * index. Undo entries are given the address of a factor while it stands in the vector.
 */
#include "LoadVariant.h"

#include <cstring>
#include <memory>
#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "TextError.h"
#include "UndoRecord.h"
#include "VariantArray.h"

namespace {
constexpr const char* BufferShortText = "Не достаточная длина буфера";

// Bytes a count may claim: what the file has left, or a bound for streams
// that cannot tell.
bool FitsInFile(std::int64_t count, std::int64_t itemSize, std::FILE* file)
{
    if (count < 0)
        return false;
    // A negative answer means the stream cannot tell its remaining size, so the fixed record bound
    // takes over. Otherwise the product decides: 3 factors of 4 bytes need 12 bytes left. The
    // callers pass int32 counts, so the 64-bit product cannot overflow.
    const std::int64_t remaining = GetStreamRemaining(file);
    if (remaining < 0)
        return count <= MaxVariantRecords;
    return count * itemSize <= remaining;
}

// int32 length and the bytes; a length of 0 gives no text (the name stays).
bool ReadNameRecord(std::FILE* file, std::string& name, bool& present)
{
    std::int32_t length = 0;
    ReadFileBlock(file, &length, sizeof length);
    if (!FitsInFile(length, 1, file))
        return false;
    // Tells the caller whether to call SetName at all. The string is sized only after the length
    // has passed the check above, so a damaged length cannot ask for a huge allocation.
    present = length != 0;
    name.assign(static_cast<std::size_t>(length), '\0');
    if (length != 0)
        ReadFileBlock(file, name.data(), name.size());
    return true;
}

void WriteNameRecord(std::FILE* file, const char* name)
{
    const std::int32_t length = name != nullptr ? static_cast<std::int32_t>(std::strlen(name)) : 0;
    WriteFileBlock(file, &length, sizeof length);
    if (length != 0)
        WriteFileBlock(file, name, static_cast<std::size_t>(length));
}
} // namespace

// --- load variant -------------------------------------------------------------

TLoadVariant::TLoadVariant(TPipeline* pipeline)
{
    SetPipeline(pipeline);
}

TElement* TLoadVariant::CreateNew() const
{
    return new TLoadVariant(nullptr);
}

TElement* TLoadVariant::Clone() const
{
    auto* copy = new TLoadVariant(GetPipeline());
    copy->SetName(GetName());
    copy->Index = Index;
    return copy;
}

bool TLoadVariant::ReadFromStream(std::FILE* file, int)
{
    try {
        // The name is read into a local and set last, so a refused length or a read error leaves
        // the old one in place.
        std::string name;
        bool present = false;
        if (!ReadNameRecord(file, name, present))
            return false;
        if (present)
            SetName(name.c_str());
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TLoadVariant::WriteToStream(std::FILE* file, int) const
{
    WriteNameRecord(file, GetName());
}

int TLoadVariant::GetDataSize() const
{
    // Has to agree byte for byte with SaveToBuffer, which relies on the caller for room: the name
    // "abc" takes 4 + 3 = 7 bytes, no name takes 4.
    const char* name = GetName();
    return static_cast<int>((name != nullptr ? std::strlen(name) : 0) + sizeof(std::int32_t));
}

void TLoadVariant::SaveToBuffer(char*& cursor) const
{
    const char* name = GetName();
    const std::int32_t length = name != nullptr ? static_cast<std::int32_t>(std::strlen(name)) : 0;
    WriteMemoryBlock(cursor, &length, sizeof length);
    if (length != 0)
        WriteMemoryBlock(cursor, name, static_cast<std::size_t>(length));
}

void TLoadVariant::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX lifts the upper bound, but a negative length is still refused.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TLoadVariant::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    if (available < sizeof(std::int32_t))
        ThrowText(BufferShortText);
    std::int32_t length = 0;
    std::memcpy(&length, cursor, sizeof length);
    // The subtraction cannot wrap, because available was found to be at least 4 above. A name of 5
    // bytes needs available >= 9. The sign is tested first, since a negative length would turn
    // into a huge unsigned one.
    if (length < 0 || static_cast<std::size_t>(length) > available - sizeof length)
        ThrowText(BufferShortText);
    const char* p = cursor + sizeof length;
    const std::string name(p, static_cast<std::size_t>(length));
    // Unlike the file reader, a length of 0 sets an empty name here. The cursor moves only after
    // this call, so a throw leaves it at the start of the image.
    SetName(name.c_str());
    cursor = p + length;
}

// --- load combination -----------------------------------------------------------

TLoadCombination::TLoadCombination(TPipeline* pipeline)
{
    SetPipeline(pipeline);
    // Room for a few more variants, so that factors rarely move.
    Factors.reserve(8);
}

TElement* TLoadCombination::CreateNew() const
{
    return new TLoadCombination(nullptr);
}

TElement* TLoadCombination::Clone() const
{
    auto* copy = new TLoadCombination(GetPipeline());
    copy->SetName(GetName());
    copy->Factors = Factors;
    copy->Index = Index;
    return copy;
}

bool TLoadCombination::ReadFromStream(std::FILE* file, int)
{
    try {
        std::string name;
        bool present = false;
        if (!ReadNameRecord(file, name, present))
            return false;
        std::int32_t count = 0;
        ReadFileBlock(file, &count, sizeof count);
        if (!FitsInFile(count, sizeof(float), file))
            return false;
        // Factors are collected apart and moved in after the last read. An error halfway through
        // them therefore touches neither the name nor the old factors.
        std::vector<float> factors(static_cast<std::size_t>(count));
        if (count != 0)
            ReadFileBlock(file, factors.data(), factors.size() * sizeof(float));
        if (present)
            SetName(name.c_str());
        Factors = std::move(factors);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TLoadCombination::WriteToStream(std::FILE* file, int) const
{
    WriteNameRecord(file, GetName());
    const auto count = static_cast<std::int32_t>(Factors.size());
    WriteFileBlock(file, &count, sizeof count);
    if (count != 0)
        WriteFileBlock(file, Factors.data(), Factors.size() * sizeof(float));
}

bool TLoadCombination::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    const TPipeline* pipeline = GetPipeline();
    const std::size_t wanted = pipeline != nullptr ? static_cast<std::size_t>(pipeline->LoadVariants.GetCount()) : 0;
    if (Factors.size() != wanted)
        Factors.assign(wanted, 0.0f);
    std::size_t next = 0;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        if (line.GetKey() == DK_END)
            break;
        // Lines with other keys are passed over. A KOEF line carries no index that is used here:
        // the third one in the block goes to Factors[2], so their order is the variant order.
        if (line.GetKey() != DK_KOEF)
            continue;
        if (next >= Factors.size())
            ThrowText(VariantRangeText);
        Factors[next++] = static_cast<float>(line.NextReal());
    }
    return true;
}

void TLoadCombination::SetVariantCount(int count)
{
    // Replaces the whole list, so factors set earlier are lost even when the count stays the same.
    // A negative count gives an empty list.
    Factors.assign(count > 0 ? static_cast<std::size_t>(count) : 0, 1.0f);
}

int TLoadCombination::AppendVariant(TUndoRecord* undo)
{
    // The factor has to exist before the undo entry is made, because the entry is given its
    // address.
    const int index = AppendFactor();
    if (undo != nullptr)
        undo->AddVariantInserted(this, index, &Factors[static_cast<std::size_t>(index)], sizeof(float));
    return index;
}

int TLoadCombination::InsertVariant(int index, TUndoRecord* undo)
{
    // An index equal to the count is allowed and appends. Inserting at 1 into {1.4, 0.9} gives
    // {1.4, 1.0, 0.9}; later factors move up by one.
    if (index < 0 || index > GetFactorCount())
        ThrowText(VariantInsertRangeText);
    Factors.insert(Factors.begin() + index, 1.0f);
    if (undo != nullptr)
        undo->AddVariantInserted(this, index, &Factors[static_cast<std::size_t>(index)], sizeof(float));
    return index;
}

void TLoadCombination::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        if (index < 0 || index >= GetFactorCount())
            ThrowText(VariantRangeText);
        // Recorded before the removal, while the value is still at this address. Without undo the
        // range is left to RemoveFactor, which ignores a bad index instead of throwing.
        undo->AddVariantDeleted(this, index, &Factors[static_cast<std::size_t>(index)], sizeof(float));
    }
    RemoveFactor(index);
}

void TLoadCombination::CopyVariant(int target, int source)
{
    // The source is read first, so a bad source index throws before the target is changed.
    SetFactor(target, GetFactor(source));
}

void TLoadCombination::LoadVariantFromBuffer(const char*& cursor, int index)
{
    // Overwrites a factor that already exists and never grows the list, so the slot has to be
    // inserted beforehand.
    if (index < 0 || index >= GetFactorCount())
        ThrowText(VariantRangeText);
    ReadMemoryBlock(cursor, &Factors[static_cast<std::size_t>(index)], sizeof(float));
}

int TLoadCombination::AppendFactor()
{
    Factors.push_back(1.0f);
    return GetFactorCount() - 1;
}

void TLoadCombination::RemoveFactor(int index)
{
    if (index < 0 || index >= GetFactorCount())
        return;
    Factors.erase(Factors.begin() + index);
}

bool TLoadCombination::AllFactorsZero() const
{
    for (float factor : Factors)
        if (!(factor == 0.0f))
            return false;
    return true;
}

float TLoadCombination::GetFactor(int index) const
{
    if (index < 0 || index >= GetFactorCount())
        ThrowText(VariantRangeText);
    return Factors[static_cast<std::size_t>(index)];
}

void TLoadCombination::SetFactor(int index, float value)
{
    if (index < 0 || index >= GetFactorCount())
        ThrowText(VariantRangeText);
    Factors[static_cast<std::size_t>(index)] = value;
}
