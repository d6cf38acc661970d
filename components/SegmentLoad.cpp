#include "SegmentLoad.h"

#include <array>
#include <cstring>

#include "FileBlocks.h"
#include "Segment.h"
#include "TextError.h"

namespace {
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

bool IsGiven(const void* value)
{
    std::int32_t bits;
    std::memcpy(&bits, value, 4);
    return bits != NotGivenBits;
}

// Pipes and elbows hold the product weight per length.
bool IsPipeKind(int kind)
{
    return kind == 101 || kind == 102;
}

// The values of the project-file form, in its order; the five insulation
// values come twice.
template <class V>
auto StreamFields(V& v)
{
    return std::to_array<void*>({&v.Tx, &v.Tr, &v.Te, &v.P, &v.PipeQpro, &v.PipeQ1, &v.PipeQ2, &v.PipeQ3,
                                 &v.PipeM3, &v.Kmat, &v.Kpro, &v.Kiso, &v.FIU, &v.FI, &v.FIBW, &v.Knmag,
                                 &v.Nmag, &v.Ky, &v.Kx, &v.Ke, &v.E_ppu, &v.SDop_ppu, &v.TDop_ppu,
                                 &v.EDop_pe, &v.SDop_pe, &v.GAP, &v.NC, &v.Rcy, &v.STEX, &v.TRANSP,
                                 &v.E_ppu, &v.SDop_ppu, &v.TDop_ppu, &v.EDop_pe, &v.SDop_pe, &v.PipeNy,
                                 &v.Nm, &v.fil, &v.Resource, &v.At2, &v.Bcy});
}
} // namespace

void TSegmentLoad::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, static_cast<const TSegmentLoadValues*>(this), sizeof(TSegmentLoadValues));
}

void TSegmentLoad::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TSegmentLoadValues*>(this), sizeof(TSegmentLoadValues));
}

void TSegmentLoad::WriteToStream(std::FILE* file) const
{
    TSegmentLoadValues copy = *this;
    for (void* field : StreamFields(copy))
        WriteFileBlock(file, field, 4);
}

bool TSegmentLoad::ReadFromStream(std::FILE* file)
{
    TSegmentLoadValues read = *this;
    try {
        for (void* field : StreamFields(read))
            ReadFileBlock(file, field, 4);
    } catch (const CTextError&) {
        return false;
    }
    static_cast<TSegmentLoadValues&>(*this) = read;
    return true;
}

void TSegmentLoad::SetUndefined()
{
    char* bytes = reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(this));
    for (std::size_t offset = 0; offset < sizeof(TSegmentLoadValues); offset += 4)
        std::memcpy(bytes + offset, &NotGivenBits, 4);
}

void TSegmentLoad::Assign(const TSegmentLoad& other)
{
    bool productWeight = Owner == nullptr || other.Owner == nullptr;
    if (!productWeight) {
        const int kind = Owner->GetKindCode();
        const int otherKind = other.Owner->GetKindCode();
        productWeight = kind == otherKind || (IsPipeKind(kind) && IsPipeKind(otherKind));
    }
    const float keptWeight = PipeQpro;
    static_cast<TSegmentLoadValues&>(*this) = other;
    if (!productWeight)
        PipeQpro = keptWeight;
}

void TSegmentLoad::AssignGiven(const TSegmentLoad& other)
{
    char* bytes = reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(this));
    const char* given = reinterpret_cast<const char*>(static_cast<const TSegmentLoadValues*>(&other));
    for (std::size_t offset = 0; offset < sizeof(TSegmentLoadValues); offset += 4)
        if (IsGiven(given + offset))
            std::memcpy(bytes + offset, given + offset, 4);
}

void TSegmentLoads::Resize(int count)
{
    if (count < 0)
        count = 0;
    Records.resize(static_cast<std::size_t>(count));
}

void TSegmentLoads::InsertAt(int index, const TSegmentLoad& record)
{
    if (index < 0 || index > GetCount())
        ThrowText("Нарушение диапазона");
    Records.insert(Records.begin() + index, record);
}

bool TSegmentLoads::DeleteAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    Records.erase(Records.begin() + index);
    return true;
}

void TSegmentLoads::SetOwner(TSegment* owner)
{
    for (TSegmentLoad& record : Records)
        record.SetOwner(owner);
}
