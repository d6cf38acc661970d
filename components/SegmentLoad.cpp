/*
 * Holds the per-variant load values of a segment and the operations that copy, store, merge and
 * compare them. A value may be "not given", marked by one bit pattern, and the merging and
 * matching code tests for that pattern before it trusts a comparison. A table of byte offsets
 * drives MarkDifferences, DiffersFromGiven and RecordChanges, while AssignGiven and SetUndefined
 * simply step through the block four bytes at a time. The buffer form is the plain memory block;
 * the project-file form has its own field order. The owner pointer stays outside all of these
 * forms and matters in Assign, where it decides whether the product weight is copied.
 */
#include "SegmentLoad.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "FileBlocks.h"
#include "Segment.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Read as a float this pattern is a NaN, and read as std::int32_t it is 2147483647, so one marker
// serves both sorts of value. An integer value therefore cannot hold 2147483647 as a real number.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

bool IsGiven(const void* value)
{
    // The bits are compared because a NaN is unequal even to itself as a float. A NaN with other
    // bits counts as given.
    std::int32_t bits;
    std::memcpy(&bits, value, 4);
    return bits != NotGivenBits;
}

// How the merge and match operations treat each value.
enum TLoadMatch : unsigned char {
    MatchWhenBothGiven,  // compared when given in both blocks
    MatchWhenTemplateGiven, // a value given in the template must be met
};

struct TLoadField {
    std::size_t Offset;
    bool Integer;
    // MarkDifferences tests the value when this block's copy is given
    // (else when the other's is).
    bool MergeWhenOwnGiven;
    TLoadMatch Match;
};

#define LOAD_FIELD(name, integer, own, match) {offsetof(TSegmentLoadValues, name), integer, own, match}
// The own flag matters when this block's value is given and the other's is not. With true, as for
// PipeQ1, MarkDifferences finds 5.0 unequal to the marker and clears it; with false, as for Tx,
// the value is skipped and 5.0 stays.
constexpr TLoadField LoadFields[] = {
    LOAD_FIELD(Tx, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Tr, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Te, false, false, MatchWhenBothGiven),
    LOAD_FIELD(P, false, false, MatchWhenBothGiven),
    LOAD_FIELD(PipeQpro, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(PipeQ1, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(PipeQ2, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(PipeQ3, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(PipeM3, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(Kmat, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Kpro, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Kiso, false, false, MatchWhenBothGiven),
    LOAD_FIELD(FIU, false, false, MatchWhenBothGiven),
    LOAD_FIELD(FI, false, false, MatchWhenBothGiven),
    LOAD_FIELD(FIBW, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Nm, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(Nmag, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Knmag, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Ky, false, false, MatchWhenBothGiven),
    LOAD_FIELD(Ke, false, false, MatchWhenBothGiven),
    LOAD_FIELD(PipeNy, false, false, MatchWhenTemplateGiven),
    LOAD_FIELD(fil, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(E_ppu, false, false, MatchWhenBothGiven),
    LOAD_FIELD(EDop_pe, false, false, MatchWhenBothGiven),
    LOAD_FIELD(SDop_ppu, false, false, MatchWhenBothGiven),
    LOAD_FIELD(TDop_ppu, false, false, MatchWhenBothGiven),
    LOAD_FIELD(SDop_pe, false, false, MatchWhenBothGiven),
    LOAD_FIELD(GAP, false, false, MatchWhenBothGiven),
    LOAD_FIELD(NC, true, false, MatchWhenBothGiven),
    LOAD_FIELD(Rcy, false, false, MatchWhenBothGiven),
    LOAD_FIELD(STEX, true, false, MatchWhenBothGiven),
    LOAD_FIELD(TRANSP, true, false, MatchWhenBothGiven),
    LOAD_FIELD(Resource, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(At2, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(Bcy, false, true, MatchWhenTemplateGiven),
    LOAD_FIELD(Kx, false, false, MatchWhenBothGiven),
};
#undef LOAD_FIELD
// 36 rows of 4 bytes make the 144 bytes of the block. The test compares totals, so adding a value
// to the struct without a row here stops the build.
static_assert(std::size(LoadFields) * 4 == sizeof(TSegmentLoadValues), "every value has its row");

const char* ValueAt(const TSegmentLoadValues& block, const TLoadField& field)
{
    return reinterpret_cast<const char*>(&block) + field.Offset;
}

// Floats as floats, so that a NaN (the not-given pattern among them) never
// equals anything; the three integers as integers.
bool ValuesEqual(const char* a, const char* b, bool integer)
{
    if (integer) {
        std::int32_t x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        return x == y;
    }
    // Comparing as floats rather than as bits also makes 0.0 and -0.0 equal.
    float x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    return x == y;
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
    // The 41 entries of 4 bytes make up StreamSize, 164. The order is part of the file form and
    // differs from the struct (Knmag comes before Nmag here), so a block write cannot replace it.
    // When reading, the second copy of a repeated value overwrites the first.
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
    // The cast to the base struct limits the block to the 144 bytes of values and leaves Owner
    // out.
    WriteMemoryBlock(cursor, static_cast<const TSegmentLoadValues*>(this), sizeof(TSegmentLoadValues));
}

void TSegmentLoad::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TSegmentLoadValues*>(this), sizeof(TSegmentLoadValues));
}

void TSegmentLoad::WriteToStream(std::FILE* file) const
{
    // StreamFields yields non-const pointers, so a const record has to hand it a copy.
    TSegmentLoadValues copy = *this;
    for (void* field : StreamFields(copy))
        WriteFileBlock(file, field, 4);
}

bool TSegmentLoad::ReadFromStream(std::FILE* file)
{
    // Reading goes into a copy that replaces the values only after the last field has arrived. A
    // CTextError halfway through thus leaves the record untouched.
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
    // The weight is copied when either owner is missing, when the kinds match, or when both are
    // pipe kinds: from 102 to 101 it goes over, from 103 to 101 the old weight stays.
    bool productWeight = Owner == nullptr || other.Owner == nullptr;
    if (!productWeight) {
        const int kind = Owner->GetKindCode();
        const int otherKind = other.Owner->GetKindCode();
        productWeight = kind == otherKind || (IsPipeKind(kind) && IsPipeKind(otherKind));
    }
    // Must be saved before the next line, which overwrites the whole block, not-given values
    // included. Owner is not part of that block and stays.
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

void TSegmentLoad::MarkDifferences(const TSegmentLoad& other)
{
    char* own = reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(this));
    for (const TLoadField& field : LoadFields) {
        char* mine = own + field.Offset;
        const char* theirs = ValueAt(other, field);
        // Once a value has become not given it stays so through further calls, which lets a
        // selection be merged block by block.
        if (!IsGiven(field.MergeWhenOwnGiven ? mine : theirs))
            continue;
        if (!ValuesEqual(mine, theirs, field.Integer))
            std::memcpy(mine, &NotGivenBits, 4);
    }
}

bool TSegmentLoad::DiffersFromGiven(const TSegmentLoad& other) const
{
    for (const TLoadField& field : LoadFields) {
        const char* mine = ValueAt(*this, field);
        const char* theirs = ValueAt(other, field);
        if (!IsGiven(mine))
            continue;
        if (field.Match == MatchWhenBothGiven && !IsGiven(theirs))
            continue;
        // A value the template gives and the other block lacks, or holds
        // otherwise, is a difference; an equal value is not.
        if (!IsGiven(theirs) || !ValuesEqual(mine, theirs, field.Integer))
            return true;
    }
    return false;
}

bool TSegmentLoad::RecordChanges(const TSegmentLoad& templ, TUndoRecord* undo)
{
    char* own = reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(this));
    bool changes = false;
    for (const TLoadField& field : LoadFields) {
        const char* given = ValueAt(templ, field);
        // A float not given in this block is a NaN and unequal to the template's value, so it
        // counts as a change.
        if (!IsGiven(given) || ValuesEqual(own + field.Offset, given, field.Integer))
            continue;
        // The snapshot covers the current four bytes, so this has to run before AssignGiven
        // overwrites them. With a null undo the method just answers whether the template would
        // change something.
        if (undo != nullptr)
            undo->AddSnapshot(own + field.Offset, 4, -1);
        changes = true;
    }
    return changes;
}

void TSegmentLoads::Resize(int count)
{
    if (count < 0)
        count = 0;
    // New records have no owner until SetOwner is called. Growth may move the records, which
    // invalidates pointers from GetData and references from FirstLoad.
    Records.resize(static_cast<std::size_t>(count));
}

void TSegmentLoads::InsertAt(int index, const TSegmentLoad& record)
{
    // An index equal to the count is allowed and appends; DeleteAt refuses that index. The
    // inserted copy keeps the owner of the record passed in.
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

TSegmentLoad& FirstLoad(TSegment& segment)
{
    // The index operator does no range check, so the empty case has to be caught here.
    if (segment.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    return segment.Loads[0];
}

const TSegmentLoad& FirstLoad(const TSegment& segment)
{
    if (segment.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    return segment.Loads[0];
}
