/*
 * Keeps the values of one support link: fields shared by all load variants, and pairs of stiffness
 * and damping held per variant. Values can be "not given", and the methods compare, merge, clear
 * and store links with that state in mind. The stream and buffer methods write the head fields,
 * then the pairs, then six floats, and their readers rely on the same order. A new field has to be
 * added to each of the field-by-field methods and to the size constants.
 */
#include "SupportLink.h"

#include <cstring>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynLoadValues.h"
#include "Element.h"
#include "FileBlocks.h"
#include "TextError.h"
#include "UndoRecord.h"

// The entry with the null name closes the table, so new names go before it. The codes are the
// numbers kept in Type.
const TNameCodeEntry LinkTypeNames[] = {
    {"Нет", 0}, {"Жёсткая", 1}, {"Упругая", 2}, {nullptr, 0}};
// Differs from LinkTypeNames only in the name of code 2, so the same Type is shown differently for
// a damper.
const TNameCodeEntry DamperLinkTypeNames[] = {
    {"Нет", 0}, {"Жёсткая", 1}, {"Вязко-упругая", 2}, {nullptr, 0}};
const TNameCodeEntry OneSidedNames[] = {
    {"Нет", 0}, {"По направлению связи", 1}, {"Против направления связи", 2}, {nullptr, 0}};
const TNameCodeEntry CoordSystemNames[] = {
    {"Глобальная", 0}, {"Локальная", 1}, {"Пользовательская", 2}, {nullptr, 0}};

const char* GetLinkTypeName(std::int32_t code) { return FindNameByCode(code, LinkTypeNames); }
const char* GetDamperLinkTypeName(std::int32_t code) { return FindNameByCode(code, DamperLinkTypeNames); }
const char* GetLinkOnewayName(std::int32_t code) { return FindNameByCode(code, OneSidedNames); }
const char* GetLinkSystemName(std::int32_t code) { return FindNameByCode(code, CoordSystemNames); }

namespace {

// The six floats after the pairs, in record order.
constexpr std::size_t TailSize = 6 * sizeof(float);
// Type, Oneway, Reserve.
constexpr std::size_t HeadSize = 3 * sizeof(std::int32_t);

// A value that is not given on either side never makes a difference: 100 against 200 is true, 100
// against not given is false.
bool BothGivenAndUnequal(float a, float b)
{
    return IsLoadValueGiven(a) && IsLoadValueGiven(b) && a != b;
}

} // namespace

bool TLinkPair::Differs(const TLinkPair& other) const
{
    return BothGivenAndUnequal(Stiff, other.Stiff) || BothGivenAndUnequal(Damp, other.Damp);
}

// Copies the values through Assign, which leaves Owner out; a copy does not take over the owner of
// its source.
TSupportLink::TSupportLink(const TSupportLink& other)
{
    Assign(other);
}

// The answer decides whether records of older releases hold a damping value, so Owner must be in
// place before such a record is read or written.
bool TSupportLink::IsDamperLink() const
{
    return Owner != nullptr && Owner->GetKindCode() == DamperKindCode;
}

void TSupportLink::Assign(const TSupportLink& other)
{
    if (this == &other)
        return;
    Type = other.Type;
    Oneway = other.Oneway;
    Reserve = other.Reserve;
    pairs = other.pairs;
    Ktr1 = other.Ktr1;
    Ktr2 = other.Ktr2;
    Gap1 = other.Gap1;
    Gap2 = other.Gap2;
    Dop1 = other.Dop1;
    Dop2 = other.Dop2;
}

// Only variants present in both links are compared: with 3 and 5 variants the last two are
// ignored, and a different count alone is no difference.
bool TSupportLink::Differs(const TSupportLink& other) const
{
    // Plain float compares: two not-given values (NaN) count as different.
    if (Type != other.Type || Oneway != other.Oneway)
        return true;
    if (Reserve != other.Reserve || Ktr1 != other.Ktr1 || Ktr2 != other.Ktr2 || Gap1 != other.Gap1 ||
        Gap2 != other.Gap2 || Dop1 != other.Dop1 || Dop2 != other.Dop2)
        return true;
    const std::int32_t n = pairs.GetCount() < other.pairs.GetCount() ? pairs.GetCount() : other.pairs.GetCount();
    for (std::int32_t i = 0; i < n; ++i)
        if (pairs.GetData()[i].Differs(other.pairs.GetData()[i]))
            return true;
    return false;
}

// Hands each value of this link with its counterpart to MarkLoadValueIfDiffers. Only this link can
// change; the other is read only.
void TSupportLink::MarkDifferences(const TSupportLink& other)
{
    MarkLoadValueIfDiffers(Type, other.Type);
    MarkLoadValueIfDiffers(Oneway, other.Oneway);
    MarkLoadValueIfDiffers(Reserve, other.Reserve);
    for (std::int32_t i = 0; i < pairs.GetCount(); ++i) {
        const TLinkPair& theirs = other.pairs.At(i);
        MarkLoadValueIfDiffers(pairs.GetData()[i].Stiff, theirs.Stiff);
        MarkLoadValueIfDiffers(pairs.GetData()[i].Damp, theirs.Damp);
    }
    MarkLoadValueIfDiffers(Ktr1, other.Ktr1);
    MarkLoadValueIfDiffers(Ktr2, other.Ktr2);
    MarkLoadValueIfDiffers(Gap1, other.Gap1);
    MarkLoadValueIfDiffers(Gap2, other.Gap2);
    MarkLoadValueIfDiffers(Dop1, other.Dop1);
    MarkLoadValueIfDiffers(Dop2, other.Dop2);
}

void TSupportLink::AssignGiven(const TSupportLink& other)
{
    // Checked before the first assignment, so a throw leaves the link unchanged. The loop indexes
    // the other's raw data by this link's count, and a shorter array would be read past its end.
    // Extra variants in the other link are ignored.
    if (other.pairs.GetCount() < pairs.GetCount())
        ThrowText(VariantRangeText);
    AssignLoadValueIfGiven(Type, other.Type);
    AssignLoadValueIfGiven(Oneway, other.Oneway);
    AssignLoadValueIfGiven(Reserve, other.Reserve);
    for (std::int32_t i = 0; i < pairs.GetCount(); ++i) {
        AssignLoadValueIfGiven(pairs.GetData()[i].Stiff, other.pairs.GetData()[i].Stiff);
        AssignLoadValueIfGiven(pairs.GetData()[i].Damp, other.pairs.GetData()[i].Damp);
    }
    AssignLoadValueIfGiven(Ktr1, other.Ktr1);
    AssignLoadValueIfGiven(Ktr2, other.Ktr2);
    AssignLoadValueIfGiven(Gap1, other.Gap1);
    AssignLoadValueIfGiven(Gap2, other.Gap2);
    AssignLoadValueIfGiven(Dop1, other.Dop1);
    AssignLoadValueIfGiven(Dop2, other.Dop2);
}

// Works through the same values as AssignGiven, but hands the undo record to each step and reports
// whether at least one step made a change.
bool TSupportLink::ApplyGiven(const TSupportLink& other, TUndoRecord* undo)
{
    if (other.pairs.GetCount() < pairs.GetCount())
        ThrowText(VariantRangeText);
    bool changed = false;
    // The |= evaluates every call. Chaining them with || would stop at the first change and leave
    // the remaining values unapplied.
    changed |= SnapshotLoadValueIfDiffers(Type, other.Type, undo);
    changed |= SnapshotLoadValueIfDiffers(Oneway, other.Oneway, undo);
    changed |= SnapshotLoadValueIfDiffers(Reserve, other.Reserve, undo);
    for (std::int32_t i = 0; i < pairs.GetCount(); ++i) {
        changed |= SnapshotLoadValueIfDiffers(pairs.GetData()[i].Stiff, other.pairs.GetData()[i].Stiff, undo);
        changed |= SnapshotLoadValueIfDiffers(pairs.GetData()[i].Damp, other.pairs.GetData()[i].Damp, undo);
    }
    changed |= SnapshotLoadValueIfDiffers(Ktr1, other.Ktr1, undo);
    changed |= SnapshotLoadValueIfDiffers(Ktr2, other.Ktr2, undo);
    changed |= SnapshotLoadValueIfDiffers(Gap1, other.Gap1, undo);
    changed |= SnapshotLoadValueIfDiffers(Gap2, other.Gap2, undo);
    changed |= SnapshotLoadValueIfDiffers(Dop1, other.Dop1, undo);
    changed |= SnapshotLoadValueIfDiffers(Dop2, other.Dop2, undo);
    return changed;
}

void TSupportLink::SetUndefined()
{
    MarkLoadValueNotGiven(Type);
    MarkLoadValueNotGiven(Oneway);
    MarkLoadValueNotGiven(Reserve);
    for (std::int32_t i = 0; i < pairs.GetCount(); ++i) {
        MarkLoadValueNotGiven(pairs.GetData()[i].Stiff);
        MarkLoadValueNotGiven(pairs.GetData()[i].Damp);
    }
    // The list holds pointers because the members themselves have to change; a list of plain
    // floats would alter copies only.
    for (float* value : {&Ktr1, &Ktr2, &Gap1, &Gap2, &Dop1, &Dop2})
        MarkLoadValueNotGiven(*value);
}

// One given value anywhere, shared or in a variant, is enough for false. This is the state
// SetUndefined is there to produce.
bool TSupportLink::IsUndefined() const
{
    if (IsLoadValueGiven(Type) || IsLoadValueGiven(Oneway) || IsLoadValueGiven(Reserve))
        return false;
    for (std::int32_t i = 0; i < pairs.GetCount(); ++i)
        if (IsLoadValueGiven(pairs.GetData()[i].Stiff) || IsLoadValueGiven(pairs.GetData()[i].Damp))
            return false;
    for (float value : {Ktr1, Ktr2, Gap1, Gap2, Dop1, Dop2})
        if (IsLoadValueGiven(value))
            return false;
    return true;
}

// Clears only the pair of this variant. Type, friction, gaps and the other shared fields serve all
// variants and stay.
void TSupportLink::ClearVariant(int index)
{
    TLinkPair& pair = pairs.At(index);
    MarkLoadValueNotGiven(pair.Stiff);
    MarkLoadValueNotGiven(pair.Damp);
}

// Read into a copy first: a failed record leaves the link as it was.
bool TSupportLink::ReadFromStream(std::FILE* file, int version)
{
    // Failures arrive in two ways, as a CTextError or as false from the pairs' reader; both end as
    // false before Assign is reached.
    try {
        // Starting from a copy of this link means that values an older record does not hold keep
        // their present state.
        TSupportLink loaded(*this);
        ReadFileBlock(file, &loaded.Type, 4);
        ReadFileBlock(file, &loaded.Oneway, 4);
        ReadFileBlock(file, &loaded.Reserve, 4);
        if (version > LastSingleVariantLinkRelease) {
            if (!loaded.pairs.ReadFromStream(file))
                return false;
        } else {
            // Older records hold a single pair and include damping only for a damper: 12 + 4 + 24
            // = 40 bytes, or 44 with damping.
            TLinkPair& first = loaded.pairs.At(0);
            ReadFileBlock(file, &first.Stiff, 4);
            // Asked of this link and not of loaded, because the copy has no Owner taken over.
            if (IsDamperLink())
                ReadFileBlock(file, &first.Damp, 4);
        }
        for (float* value : {&loaded.Ktr1, &loaded.Ktr2, &loaded.Gap1, &loaded.Gap2, &loaded.Dop1, &loaded.Dop2})
            ReadFileBlock(file, value, 4);
        Assign(loaded);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// Must mirror ReadFromStream field by field, including the version test. Writing for an older
// release stores only variant 0, so the other variants are not in that record.
void TSupportLink::WriteToStream(std::FILE* file, int version) const
{
    WriteFileBlock(file, &Type, 4);
    WriteFileBlock(file, &Oneway, 4);
    WriteFileBlock(file, &Reserve, 4);
    if (version > LastSingleVariantLinkRelease) {
        pairs.WriteToStream(file);
    } else {
        const TLinkPair& first = pairs.At(0);
        WriteFileBlock(file, &first.Stiff, 4);
        if (IsDamperLink())
            WriteFileBlock(file, &first.Damp, 4);
    }
    for (const float* value : {&Ktr1, &Ktr2, &Gap1, &Gap2, &Dop1, &Dop2})
        WriteFileBlock(file, value, 4);
}

// The size SaveToBuffer needs: 12 bytes of head, the image of the pairs and 24 bytes of tail.
int TSupportLink::GetDataSize() const
{
    return static_cast<int>(HeadSize + pairs.GetImageSize() + TailSize);
}

// Does no bounds check, so the caller must provide GetDataSize() bytes at the cursor, which moves
// on past the written data.
void TSupportLink::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &Type, 4);
    WriteMemoryBlock(cursor, &Oneway, 4);
    WriteMemoryBlock(cursor, &Reserve, 4);
    pairs.SaveToBuffer(cursor);
    for (const float* value : {&Ktr1, &Ktr2, &Gap1, &Gap2, &Dop1, &Dop2})
        WriteMemoryBlock(cursor, value, 4);
}

void TSupportLink::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // The smallest possible image, one with no pairs: 12 + 4 for the count + 24 = 40 bytes.
    const std::size_t fixed = HeadSize + sizeof(std::int32_t) + TailSize;
    if (available < fixed)
        ThrowText("Не достаточная длина буфера");
    std::int32_t n = 0;
    // The count is looked at before anything is loaded, so a wrong one is refused early. memcpy is
    // used because the position in the buffer need not be aligned for an int32.
    std::memcpy(&n, cursor + HeadSize, sizeof n);
    // The bytes left for pairs: 100 available leave 60. SIZE_MAX stands for an unknown length and
    // is passed on as -1.
    const std::int64_t room = available == SIZE_MAX ? -1 : static_cast<std::int64_t>(available - fixed);
    if (!TLinkPairArray::CountFits(n, room))
        ThrowText("Не достаточная длина буфера");
    // Reading moves a second cursor and fills a fresh link, so a throw leaves both this link and
    // the caller's cursor as they were.
    const char* at = cursor;
    TSupportLink loaded;
    ReadMemoryBlock(at, &loaded.Type, 4);
    ReadMemoryBlock(at, &loaded.Oneway, 4);
    ReadMemoryBlock(at, &loaded.Reserve, 4);
    loaded.pairs.LoadFromBuffer(at);
    for (float* value : {&loaded.Ktr1, &loaded.Ktr2, &loaded.Gap1, &loaded.Gap2, &loaded.Dop1, &loaded.Dop2})
        ReadMemoryBlock(at, value, 4);
    Assign(loaded);
    cursor = at;
}

// Writes straight into this link, so values read before a failure remain. Type, Reserve, Dop1 and
// Dop2 are not set here. False means the lines ran out before the end key.
bool TSupportLink::ReadDatBlock(std::FILE* file)
{
    TDatRecordLine line;
    while (line.ReadNext(file)) {
        switch (line.GetKey()) {
        case DK_STIFF: {
            // The value stands before the variant index on the line, so it has to be taken first.
            const float stiff = static_cast<float>(line.NextReal());
            pairs.At(line.NextInt(0)).Stiff = stiff;
            break;
        }
        case DK_DEMPF:
            // Damping has no index on its line and goes to variant 0.
            pairs.At(0).Damp = static_cast<float>(line.NextReal());
            break;
        case DK_CF_FRIC:
            Ktr1 = static_cast<float>(line.NextReal());
            Ktr2 = static_cast<float>(line.NextReal());
            break;
        case DK_ONEWAY:
            Oneway = line.NextInt();
            break;
        case DK_GAP:
            Gap1 = static_cast<float>(line.NextReal());
            Gap2 = static_cast<float>(line.NextReal());
            break;
        case DK_END:
            return true;
        // Lines with other keys are skipped and do not end the block.
        default:
            break;
        }
    }
    return false;
}
