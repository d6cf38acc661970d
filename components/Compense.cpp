// The expansion joint: its per-variant stiffness records, its records in the
// project file, in byte buffers and in the solvers' data file, its check, the
// multiple selection over its own values and its named quantities.
#include "Compense.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "CaseTables.h"
#include "ElementColors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "Elbow.h"
#include "FileBlocks.h"
#include "FittingValues.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "RecordEntries.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

using recordentries::Real;
using recordentries::NextFloat;

namespace {
const char RangeText[] = "Нарушение дипазона";
const char InsertRangeText[] = "Нарушение диапазона";

// Versions are compared as plain integers, and an entry belongs to a layout when the version is at
// or above its release. OldTypeRelease and VariantValuesRelease are inclusive upper bounds
// instead, so version 202110 still follows the old layout and 202111 is the first to follow the
// new one.
constexpr int SegmentRecordRelease = 201606;  // the common segment record; own Y' stiffnesses
constexpr int AllowanceRelease = 200511;      // allowable movements and the three further values
constexpr int TypeRelease = 200703;           // type, material weight, effective area
constexpr int OldTypeRelease = 200710;        // last release of the old type codes
constexpr int WeightRelease = 200806;         // product weight, insulation weight
constexpr int CasingRelease = 201110;         // insulation casing diameter
constexpr int SecondAxisRelease = 201406;     // Y' stiffnesses and the local axes angle
constexpr int LoadRelease = 202005;           // distributed loads, pre-tension
constexpr int VariantValuesRelease = 202110;  // last release with variant values here

// The 20 values of TCompenseAttrib without Length. GetDataSize, SaveToBuffer and LoadFromBuffer
// share this count, so a new buffered value has to change it together with OwnBufferOrder.
constexpr int OwnBufferWords = 19;
// A count that no buffer made by GetDataSize can hold.
constexpr std::int32_t MaxBufferRecords = INT_MAX / static_cast<int>(sizeof(TCompenseStiffness));

// Offsets count from the start of TCompenseAttrib, not of TCompense, which has the TSegment base
// as well. A table must therefore be handed a pointer cast to TCompenseAttrib; a plain TCompense
// pointer would address other memory. The flag marks the std::int32_t fields, whose bits must not
// be taken for a float.
#define FIELD(name, integer) {offsetof(TCompenseAttrib, name), integer}
constexpr TFieldSpec OwnFields[] = {
    FIELD(Angle, false),       FIELD(CalcStress, true),  FIELD(DAcom, false),  FIELD(Dcom, false),
    FIELD(Scom, false),        FIELD(Hcom, false),       FIELD(Ncom, true),    FIELD(AllowStroke, false),
    FIELD(AllowAngle, false),  FIELD(AllowShift, false), FIELD(Extra1, false), FIELD(Extra2, false),
    FIELD(Extra3, false),      FIELD(Type, true),        FIELD(Wmat, false),   FIELD(Acom, false),
    FIELD(Diso, false),        FIELD(Wiso, false),       FIELD(Natag, false),  FIELD(Length, false),
};
// Undo snapshots leave out the inner diameter and the length.
constexpr TFieldSpec RecordedFields[] = {
    FIELD(Angle, false),       FIELD(CalcStress, true),  FIELD(DAcom, false),  FIELD(Scom, false),
    FIELD(Hcom, false),        FIELD(Ncom, true),        FIELD(AllowStroke, false),
    FIELD(AllowAngle, false),  FIELD(AllowShift, false), FIELD(Extra1, false), FIELD(Extra2, false),
    FIELD(Extra3, false),      FIELD(Type, true),        FIELD(Wmat, false),   FIELD(Acom, false),
    FIELD(Diso, false),        FIELD(Wiso, false),       FIELD(Natag, false),
};
#undef FIELD
// Twenty entries of 4 bytes match the 80 bytes that the header asserts for the block. A field
// added there also needs its place here and, where it is to be kept, in RecordedFields,
// TransferEntries and OwnBufferOrder.
static_assert(std::size(OwnFields) == 20, "every own value takes part");
const CFieldTable AllValues(OwnFields, std::size(OwnFields));
const CFieldTable SnapshotValues(RecordedFields, std::size(RecordedFields));

#define STIFF(name) {offsetof(TCompenseStiffness, name), false}
constexpr TFieldSpec StiffnessFields[] = {STIFF(BendX),   STIFF(BendY),  STIFF(Torsion),
                                          STIFF(Tension), STIFF(ShearX), STIFF(ShearY)};
#undef STIFF
// Serves one record at a time, so callers loop over Stiffness and pass the address of each
// element.
const CFieldTable StiffnessValues(StiffnessFields, std::size(StiffnessFields));

const TCompense* AsCompense(const TElement* other)
{
    // Gives null both for a null pointer and for an element of another kind, so the selection
    // methods need just one test before they use the result.
    return dynamic_cast<const TCompense*>(other);
}

// The entries of the old layouts' first stiffness record.
template <class Transfer>
void TransferFirstStiffness(TCompenseStiffness& s, int v, const Transfer& transfer)
{
    // Writer and reader both pass through this template, which keeps the order of entries the same
    // in both directions. Layouts before SecondAxisRelease hold four floats here, later ones six.
    transfer(s.BendX);
    if (v >= SecondAxisRelease)
        transfer(s.BendY);
    transfer(s.Torsion);
    transfer(s.Tension);
    transfer(s.ShearX);
    if (v >= SecondAxisRelease)
        transfer(s.ShearY);
}

// The entries after the stiffnesses.
template <class Transfer>
void TransferEntries(TCompenseAttrib& c, TSegmentLoadValues& first, int v, const Transfer& transfer)
{
    // The order of these calls is the file layout, and it differs from the field order: Wiso comes
    // before Diso, and Length is left out. Version 200703 has 15 entries (6 basic, 6 allowances, 3
    // for the type), while 202111 has 19. An entry moved or added without a version test would
    // shift everything after it in existing files.
    if (v >= SecondAxisRelease)
        transfer(c.Angle);
    transfer(c.CalcStress);
    transfer(c.DAcom);
    transfer(c.Dcom);
    transfer(c.Scom);
    transfer(c.Hcom);
    transfer(c.Ncom);
    if (v >= AllowanceRelease) {
        transfer(c.AllowStroke);
        transfer(c.AllowAngle);
        transfer(c.AllowShift);
        transfer(c.Extra1);
        transfer(c.Extra2);
        transfer(c.Extra3);
    }
    if (v >= TypeRelease) {
        transfer(c.Type);
        transfer(c.Wmat);
        transfer(c.Acom);
    }
    if (v >= WeightRelease) {
        // PipeQpro belongs to the segment's first load record, not to the joint. It travels here
        // only for versions 200806 to 202110, so the caller passes in a copy of those load values
        // and, when reading, stores it back.
        if (v <= VariantValuesRelease)
            transfer(first.PipeQpro);
        transfer(c.Wiso);
    }
    if (v >= CasingRelease)
        transfer(c.Diso);
    if (v >= LoadRelease) {
        if (v <= VariantValuesRelease) {
            transfer(first.PipeQ1);
            transfer(first.PipeQ2);
            transfer(first.PipeQ3);
        }
        transfer(c.Natag);
    }
}

bool NeedsLoadRecord(int version)
{
    // True for exactly the versions in which TransferEntries touches the load values: PipeQpro
    // spans the whole range, and PipeQ1 to PipeQ3 join it from LoadRelease on.
    return version >= WeightRelease && version <= VariantValuesRelease;
}

// Bits are tested one by one, so combined types work too. Type 2 keeps BendX and BendY and zeroes
// the other four; type 15 has every bit set and changes nothing.
void MaskRecord(TCompenseStiffness& s, std::int32_t type)
{
    if ((type & CompensatorAxial) == 0)
        s.Tension = 0.0f;
    if ((type & CompensatorTorsion) == 0)
        s.Torsion = 0.0f;
    if ((type & CompensatorAngular) == 0)
        s.BendX = s.BendY = 0.0f;
    if ((type & CompensatorLateral) == 0)
        s.ShearX = s.ShearY = 0.0f;
}

int NormOf(const TSegment& segment)
{
    const TPipeline* pipeline = segment.GetPipeline();
    // Without a pipeline the result is 1, which matches neither of the codes that CheckModel and
    // GetPipeStiffness test for, so both take their ordinary branch.
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

// The attached pipe of a segment's start section: before, else after.
TPipe* AttachedPipe(const TSegment& joint)
{
    TSuperElement* run = joint.GetRun();
    if (run == nullptr)
        return nullptr;
    const int start = joint.GetStartIndex();
    // A negative index means there is no neighbour on that side. A neighbour without a section, or
    // whose segment is not a pipe, is passed over as well, so the search can still succeed on the
    // other side.
    for (const std::int32_t at : {run->FindVertexBefore(start), run->FindVertexAfter(start)}) {
        if (at < 0)
            continue;
        const TSection* section = run->GetSection(at);
        if (section == nullptr)
            continue;
        if (auto* pipe = dynamic_cast<TPipe*>(section->Segment))
            return pipe;
    }
    return nullptr;
}
} // namespace

// --- type names ---

int CompensatorTypeCount()
{
    // Indices run from 0 to 3, with 0 standing for the general type in both conversions below.
    return 4;
}

std::int32_t CompensatorTypeFromIndex(int index)
{
    switch (index) {
    case 1:
        return CompensatorAxial;
    case 2:
        return CompensatorAngular;
    case 3:
        return CompensatorLateral;
    // Index 0 and every index out of range give the general type, so the result is always a usable
    // set of bits.
    default:
        return CompensatorGeneral;
    }
}

int CompensatorTypeToIndex(std::int32_t type)
{
    switch (type) {
    case CompensatorAxial:
        return 1;
    case CompensatorAngular:
        return 2;
    case CompensatorLateral:
        return 3;
    // Combinations and torsion alone have no index of their own. Type 3, axial plus angular,
    // becomes 0, and converting that back gives 15, so the round trip preserves only the four
    // listed types.
    default:
        return 0;
    }
}

std::int32_t CompensatorTypeFromName(const char* text)
{
    if (text == nullptr)
        return -1;
    if (CompareNoCase(text, "Осевой") == 0)
        return CompensatorAxial;
    if (CompareNoCase(text, "Угловой") == 0)
        return CompensatorAngular;
    if (CompareNoCase(text, "Сдвиговой") == 0)
        return CompensatorLateral;
    return -1;
}

char* GetCompensatorTypeName(std::int32_t type, char* text, std::size_t size)
{
    const char* name = type == CompensatorAxial     ? "Осевой"
                       : type == CompensatorAngular ? "Угловой"
                       : type == CompensatorLateral ? "Сдвиговой"
                       : type == CompensatorGeneral ? "Общего вида"
                                                    : "Неизвестный";
    // snprintf cuts a long name to the buffer and still terminates it. The pointer is returned
    // even when nothing was written, so a null text comes back as null.
    if (text != nullptr && size != 0)
        std::snprintf(text, size, "%s", name);
    return text;
}

const char* GetCompensatorStressName(std::int32_t kind)
{
    switch (kind) {
    case 0:
        return "Нет";
    case 1:
    case 2:
    case 3:
        return "Сильфонный";
    case 4:
        return "Сильфонный с промежуточной вставкой";
    case 11:
    case 12:
    case 13:
        return "Линзовый";
    case 14:
        return "Линзовый с промежуточной вставкой";
    default:
        return "";
    }
}

// --- construction ---

// The segment's constructor has sized its load records with the pipeline's
// variants; the stiffness records follow them.
TCompense::TCompense() : Stiffness(static_cast<std::size_t>(Loads.GetCount())) {}

TElement* TCompense::Clone() const
{
    // The caller owns the copy. Its segment part is as the constructor leaves it; the call below
    // replaces the stiffness records and own values.
    auto* copy = new TCompense();
    copy->AssignCompensatorData(this);
    return copy;
}

CVector3D TCompense::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorCompense, bodies);
}

void TCompense::AssignCompensatorData(const TCompense* other)
{
    if (other == nullptr || other == this)
        return;
    Stiffness = other->Stiffness;
    // The cast limits the assignment to the attribute base. All 20 values are copied, Length
    // included, while the TSegment part of this joint stays as it is.
    static_cast<TCompenseAttrib&>(*this) = *other;
}

void TCompense::CheckStiffnessIndex(int index) const
{
    if (index < 0 || index >= GetStiffnessCount())
        ThrowText(RangeText);
}

// Masking overwrites the stored stiffnesses with zero, so returning to a wider type afterwards
// does not bring the old values back.
void TCompense::ApplyTypeMask(int index)
{
    CheckStiffnessIndex(index);
    MaskRecord(Stiffness[static_cast<std::size_t>(index)], Type);
}

void TCompense::ApplyTypeMaskToAll()
{
    for (TCompenseStiffness& record : Stiffness)
        MaskRecord(record, Type);
}

// --- per-variant records ---

bool TCompense::IsUndefined() const
{
    // One given stiffness in any record is enough to make the joint defined. With no records at
    // all, the own values alone decide.
    for (const TCompenseStiffness& record : Stiffness)
        if (!StiffnessValues.AllNotGiven(&record))
            return false;
    return AllValues.AllNotGiven(static_cast<const TCompenseAttrib*>(this));
}

void TCompense::SetUndefined()
{
    TSegment::SetUndefined();
    for (TCompenseStiffness& record : Stiffness)
        StiffnessValues.SetNotGiven(&record);
    AllValues.SetNotGiven(static_cast<TCompenseAttrib*>(this));
}

void TCompense::ClearVariant(int index)
{
    // Load records and stiffness records are separate arrays, so the index is checked against both
    // before either is changed.
    CheckVariantIndex(index);
    CheckStiffnessIndex(index);
    TSegment::ClearVariant(index);
    StiffnessValues.SetNotGiven(&Stiffness[static_cast<std::size_t>(index)]);
}

void TCompense::SetVariantCount(int count)
{
    TSegment::SetVariantCount(count);
    const std::size_t n = static_cast<std::size_t>(count < 0 ? 0 : count);
    // A different count resets every record to zeros, including those whose index exists in both
    // sizes. Going from 2 to 3 variants this way loses the two old records; InsertVariant is the
    // way to keep them.
    if (n != Stiffness.size())
        Stiffness.assign(n, TCompenseStiffness());
}

int TCompense::AppendVariant(TUndoRecord* undo)
{
    // The index one past the last load record makes the insertion an append, and the undo entry is
    // made there too.
    return InsertVariant(Loads.GetCount(), undo);
}

std::vector<char> TCompense::VariantSlot(int index) const
{
    // The segment's load values come first and the joint's 24 bytes directly after them. The index
    // is not checked here, so callers have to do that beforehand.
    std::vector<char> slot(sizeof(TSegmentLoadValues) + sizeof(TCompenseStiffness));
    std::memcpy(slot.data(), static_cast<const TSegmentLoadValues*>(&Loads[index]), sizeof(TSegmentLoadValues));
    std::memcpy(slot.data() + sizeof(TSegmentLoadValues), &Stiffness[static_cast<std::size_t>(index)],
                sizeof(TCompenseStiffness));
    return slot;
}

int TCompense::InsertVariant(int index, TUndoRecord* undo)
{
    // The upper bound is allowed, because inserting at the count appends.
    if (index < 0 || index > GetStiffnessCount())
        ThrowText(InsertRangeText);
    // The base gets no undo record: one slot holding both parts is recorded below, so that a
    // single undo step covers the load record and the stiffness record together.
    TSegment::InsertVariant(index, nullptr);
    Stiffness.insert(Stiffness.begin() + index, TCompenseStiffness());
    if (undo != nullptr) {
        const std::vector<char> slot = VariantSlot(index);
        undo->AddVariantInserted(this, index, slot.data(), slot.size());
    }
    return index;
}

void TCompense::DeleteVariant(int index, TUndoRecord* undo)
{
    // The slot has to be copied while both records still exist, so this comes before the removal.
    // The explicit checks are needed here because VariantSlot reads at the index directly.
    if (undo != nullptr) {
        CheckVariantIndex(index);
        CheckStiffnessIndex(index);
        const std::vector<char> slot = VariantSlot(index);
        undo->AddVariantDeleted(this, index, slot.data(), slot.size());
    }
    TSegment::DeleteVariant(index, nullptr);
    if (index >= 0 && index < GetStiffnessCount())
        Stiffness.erase(Stiffness.begin() + index);
}

void TCompense::CopyVariant(int target, int source)
{
    // All four checks come before the first copy, so a bad index cannot leave the load values
    // copied and the stiffnesses not.
    CheckVariantIndex(target);
    CheckVariantIndex(source);
    CheckStiffnessIndex(target);
    CheckStiffnessIndex(source);
    TSegment::CopyVariant(target, source);
    Stiffness[static_cast<std::size_t>(target)] = Stiffness[static_cast<std::size_t>(source)];
}

void TCompense::LoadVariantFromBuffer(const char*& cursor, int index)
{
    CheckVariantIndex(index);
    CheckStiffnessIndex(index);
    // The base call advances the cursor past the segment's part, which leaves it at the joint's 24
    // bytes. This is the same order in which VariantSlot lays out a variant.
    TSegment::LoadVariantFromBuffer(cursor, index);
    ReadMemoryBlock(cursor, &Stiffness[static_cast<std::size_t>(index)], sizeof(TCompenseStiffness));
}

// --- project file ---

void TCompense::WriteToStream(std::FILE* file, int version) const
{
    // Old layouts hold exactly one stiffness record, so without any there is nothing valid to
    // write. The test comes before the head so that no partial record gets into the file.
    if (version <= VariantValuesRelease && Stiffness.empty())
        ThrowText(RangeText);
    WriteFittingHead(*this, file, version, NeedsLoadRecord(version), SegmentRecordRelease);
    const CEntryWriter writer(file);
    if (version <= VariantValuesRelease) {
        // The transfer templates take references that a reader can fill, so a const method has to
        // pass them a copy. In these layouts only the first variant's stiffnesses reach the file.
        TCompenseStiffness first = Stiffness.front();
        TransferFirstStiffness(first, version, writer);
    } else {
        // Newer layouts store the number of records and then the records as one raw block, so the
        // memory layout of TCompenseStiffness is itself part of the file format.
        const std::int32_t count = GetStiffnessCount();
        writer(count);
        if (count > 0)
            WriteFileBlock(file, Stiffness.data(), Stiffness.size() * sizeof(TCompenseStiffness));
    }
    TCompenseAttrib values = *this;
    TSegmentLoadValues first = FirstLoadValues(*this);
    TransferEntries(values, first, version, writer);
}

bool TCompense::ReadFromStream(std::FILE* file, int version)
{
    try {
        if (version <= VariantValuesRelease && Stiffness.empty())
            return false;
        if (!ReadFittingHead(*this, file, version, NeedsLoadRecord(version), SegmentRecordRelease))
            return false;
        // Read into copies: a record that breaks off leaves the joint as it was.
        const CEntryReader reader(file);
        std::vector<TCompenseStiffness> records = Stiffness;
        if (version <= VariantValuesRelease) {
            TCompenseStiffness& first = records.front();
            TransferFirstStiffness(first, version, reader);
            // These layouts have no Y' stiffnesses of their own, so the X' values serve both axes.
            // Versions from 201406 up to 201606 do contain Y' entries; they are still read to keep
            // the stream in step and are then replaced.
            if (version < SegmentRecordRelease) {
                first.BendY = first.BendX;
                first.ShearY = first.ShearX;
            }
        } else {
            std::int32_t count = 0;
            reader(count);
            const std::int64_t remaining = GetStreamRemaining(file);
            // The count is compared with the bytes left before memory is taken for it: 3 records
            // need 72 bytes. The product is formed in 64 bits because a large count times 24 would
            // overflow 32. A negative remaining skips the comparison.
            if (count < 0 || (remaining >= 0 && static_cast<std::int64_t>(count) *
                                                        static_cast<std::int64_t>(sizeof(TCompenseStiffness)) >
                                                    remaining))
                return false;
            if (static_cast<std::size_t>(count) != records.size())
                records.assign(static_cast<std::size_t>(count), TCompenseStiffness());
            if (count > 0)
                ReadFileBlock(file, records.data(), records.size() * sizeof(TCompenseStiffness));
        }
        TCompenseAttrib values = *this;
        TSegmentLoadValues first = FirstLoadValues(*this);
        TransferEntries(values, first, version, reader);
        // Old codes 3 and 0 become the bits 4 and 15; codes 1 and 2 already equal their bits. This
        // must come before the masking: an untranslated 3 would zero the shear stiffnesses and
        // keep tension and bending, and 0 would zero all six.
        if (version >= TypeRelease && version <= OldTypeRelease) {
            if (values.Type == 3)
                values.Type = CompensatorLateral;
            else if (values.Type == 0)
                values.Type = CompensatorGeneral;
        }
        // An old layout has supplied only the first record, so only that one is masked. Records of
        // newer layouts are kept just as they were stored.
        if (version <= VariantValuesRelease)
            MaskRecord(records.front(), values.Type);
        values.Length = Length;

        // The joint's own data is replaced only from here on, after the last read, so an error
        // thrown by any of the transfers above leaves these values untouched.
        Stiffness = std::move(records);
        static_cast<TCompenseAttrib&>(*this) = values;
        KeepFirstLoadValues(*this, first);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// --- byte buffers ---

int TCompense::GetDataSize() const
{
    // The 4 bytes are the record count. Two variants add 4 + 2 * 24 + 4 * 19 = 128 bytes to the
    // segment's own size. The sum must match what SaveToBuffer writes, step by step.
    return TSegment::GetDataSize() + 4 + GetStiffnessCount() * static_cast<int>(sizeof(TCompenseStiffness)) +
           4 * OwnBufferWords;
}

namespace {
// Fields 2 to 16 in their order, then the four that came later.
template <class Block, class Pointer>
void OwnBufferOrder(Block& c, Pointer (&out)[OwnBufferWords])
{
    // One list serves saving, with const pointers, and loading, with writable ones, so the two
    // cannot drift apart. The order differs from that of the project file, where Acom follows Wmat
    // directly.
    Pointer words[OwnBufferWords] = {&c.Angle,      &c.CalcStress, &c.DAcom,      &c.Dcom,   &c.Scom,
                                     &c.Hcom,       &c.Ncom,       &c.AllowStroke, &c.AllowAngle, &c.AllowShift,
                                     &c.Extra1,     &c.Extra2,     &c.Extra3,     &c.Type,   &c.Wmat,
                                     &c.Wiso,       &c.Diso,       &c.Acom,       &c.Natag};
    std::memcpy(out, words, sizeof words);
}
} // namespace

void TCompense::SaveToBuffer(char*& cursor) const
{
    TSegment::SaveToBuffer(cursor);
    const std::int32_t count = GetStiffnessCount();
    WriteMemoryBlock(cursor, &count, 4);
    if (count > 0)
        WriteMemoryBlock(cursor, Stiffness.data(), Stiffness.size() * sizeof(TCompenseStiffness));
    const TCompenseAttrib& c = *this;
    const void* words[OwnBufferWords];
    OwnBufferOrder(c, words);
    // Each value takes 4 bytes whether it is a float or an integer, so the words are copied
    // without regard to their type.
    for (const void* word : words)
        WriteMemoryBlock(cursor, word, 4);
}

void TCompense::LoadFromBuffer(const char*& cursor)
{
    TSegment::LoadFromBuffer(cursor);
    // Reading goes on through a local cursor. The caller's cursor moves past the joint's block
    // only after all of it has been read.
    const char* at = cursor;
    std::int32_t count = 0;
    ReadMemoryBlock(at, &count, 4);
    // The upper bound is INT_MAX / 24 = 89478485, so the byte count of the records still fits an
    // int. The limit check that follows then tests that many bytes before the vector is allocated.
    if (count < 0 || count > MaxBufferRecords)
        ThrowText("Не достаточная длина буфера");
    CMemoryReadLimit::Check(at, static_cast<std::size_t>(count) * sizeof(TCompenseStiffness));
    std::vector<TCompenseStiffness> records(static_cast<std::size_t>(count));
    if (count > 0)
        ReadMemoryBlock(at, records.data(), records.size() * sizeof(TCompenseStiffness));
    // Starting from the present values keeps Length, which the buffer does not carry.
    TCompenseAttrib values = *this;
    void* words[OwnBufferWords];
    OwnBufferOrder(values, words);
    for (void* word : words)
        ReadMemoryBlock(at, word, 4);
    Stiffness = std::move(records);
    static_cast<TCompenseAttrib&>(*this) = values;
    cursor = at;
}

// --- multiple selection ---

void TCompense::AssignGiven(const TElement* other)
{
    const TCompense* joint = AsCompense(other);
    if (joint == nullptr)
        return;
    // The other joint may have more records, and the surplus is ignored, but with fewer the loop
    // would read past its end. The test stands before the first assignment, so a throw changes
    // nothing.
    if (joint->GetStiffnessCount() < GetStiffnessCount())
        ThrowText(RangeText);
    for (std::size_t i = 0; i < Stiffness.size(); ++i)
        StiffnessValues.AssignGiven(&Stiffness[i], &joint->Stiffness[i]);
    AllValues.AssignGiven(static_cast<TCompenseAttrib*>(this), static_cast<const TCompenseAttrib*>(joint));
}

void TCompense::MarkDifferences(const TElement* other)
{
    const TCompense* joint = AsCompense(other);
    if (joint == nullptr)
        return;
    if (joint->GetStiffnessCount() < GetStiffnessCount())
        ThrowText(RangeText);
    for (std::size_t i = 0; i < Stiffness.size(); ++i)
        StiffnessValues.Merge(&Stiffness[i], &joint->Stiffness[i]);
    AllValues.Merge(static_cast<TCompenseAttrib*>(this), static_cast<const TCompenseAttrib*>(joint));
}

bool TCompense::MatchesGiven(const TElement* other) const
{
    const TCompense* joint = AsCompense(other);
    if (joint == nullptr)
        return false;
    // Unequal counts are not simply a mismatch: fewer records in the other joint throw, while
    // extra ones are not compared.
    if (joint->GetStiffnessCount() < GetStiffnessCount())
        ThrowText(RangeText);
    for (std::size_t i = 0; i < Stiffness.size(); ++i)
        if (StiffnessValues.Differs(&Stiffness[i], &joint->Stiffness[i]))
            return false;
    return !AllValues.Differs(static_cast<const TCompenseAttrib*>(this), static_cast<const TCompenseAttrib*>(joint));
}

bool TCompense::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TCompense* joint = AsCompense(other);
    if (joint == nullptr)
        return false;
    if (joint->GetStiffnessCount() < GetStiffnessCount())
        ThrowText(RangeText);
    bool any = false;
    // Snapshot stands to the left of the || on purpose. With any first, a hit in one record would
    // short-circuit the call for all later ones.
    for (std::size_t i = 0; i < Stiffness.size(); ++i)
        any = StiffnessValues.Snapshot(&Stiffness[i], &joint->Stiffness[i], undo) || any;
    // The same order matters here: the own values go through Snapshot even when a stiffness record
    // has already reported a hit.
    return SnapshotValues.Snapshot(static_cast<TCompenseAttrib*>(this), static_cast<const TCompenseAttrib*>(joint),
                                   undo) ||
           any;
}

// --- solvers' data file ---

void TCompense::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    FilePrintf(stream, "COMPENSE,%d,%d\n", GetStartIndex(), GetEndIndex());
    TSegment::WriteDatRecords(stream, analysisKind);
    FilePrintf(stream, "TYPE,%d,\n", Type);
    FilePrintf(stream, "CALCSTRESS,%d,\n", CalcStress);
    const TPipeline* pipeline = GetPipeline();
    // The variant number is written only when there is more than one load variant or a load
    // combination exists. Two variants end their STIFF lines in 0 and 1; otherwise the last field
    // stays empty after its comma.
    const bool indexed = pipeline != nullptr && (pipeline->LoadVariants.GetCount() > 1 ||
                                                 !pipeline->LoadCombinations.IsEmpty());
    for (std::size_t i = 0; i < Stiffness.size(); ++i) {
        const TCompenseStiffness& s = Stiffness[i];
        const std::string suffix = indexed ? std::to_string(i) : std::string();
        // The line has its own order, with shear first, then tension, bending and torsion.
        // ReadDatRecords assigns v[0] to v[5] in this same order, so the two must be changed
        // together.
        FilePrintf(stream, "STIFF,%G,%G,%G,%G,%G,%G,%s\n", Real(s.ShearX), Real(s.ShearY), Real(s.Tension),
                   Real(s.BendX), Real(s.BendY), Real(s.Torsion), suffix.c_str());
    }
    FilePrintf(stream, "Angle,%G,\n", Real(Angle));
    FilePrintf(stream, "ACOM,%G,\n", Real(Acom));
    FilePrintf(stream, "DISO,%G,\n", Real(Diso));
    FilePrintf(stream, "WMAT,%G,\n", Real(Wmat));
    FilePrintf(stream, "WISO,%G,\n", Real(Wiso));
    FilePrintf(stream, "NATAG,%G,\n", Real(Natag));
    // Without a stress calculation the corrugation geometry is not written at all.
    if (CalcStress != 0) {
        FilePrintf(stream, "DAcom,%G,\n", Real(DAcom));
        FilePrintf(stream, "Dcom,%G,\n", Real(Dcom));
        FilePrintf(stream, "Scom,%G,\n", Real(Scom));
        FilePrintf(stream, "Hcom,%G,\n", Real(Hcom));
        FilePrintf(stream, "Ncom,%d,\n", Ncom);
    }
    FilePrintf(stream, "END\n");
}

bool TCompense::ReadDatRecords(std::FILE* stream)
{
    // The lambda returns true for each key it has consumed and false for the rest, which tells the
    // block reader that the line was not one of the joint's own.
    return ReadFittingDatBlock(*this, stream, true, [this](TDatRecordLine& line) {
        switch (line.GetKey()) {
        case DK_STIFF: {
            float v[6];
            for (float& value : v)
                value = NextFloat(line);
            const std::int32_t index = line.NextInt();
            // All six values are held in v until the index has passed, so a line with an index out
            // of range throws without altering any record.
            CheckStiffnessIndex(index);
            TCompenseStiffness& s = Stiffness[static_cast<std::size_t>(index)];
            s.ShearX = v[0];
            s.ShearY = v[1];
            s.Tension = v[2];
            s.BendX = v[3];
            s.BendY = v[4];
            s.Torsion = v[5];
            return true;
        }
        case DK_ANGLE:
            Angle = NextFloat(line);
            return true;
        case DK_DISO:
            Diso = NextFloat(line);
            return true;
        case DK_WMAT:
            Wmat = NextFloat(line);
            return true;
        case DK_WISO:
            Wiso = NextFloat(line);
            return true;
        case DK_ACOM:
            Acom = NextFloat(line);
            return true;
        case DK_NATAG:
            Natag = NextFloat(line);
            return true;
        case DK_DACOM:
            DAcom = NextFloat(line);
            return true;
        case DK_DCOM:
            Dcom = NextFloat(line);
            return true;
        case DK_SCOM:
            Scom = NextFloat(line);
            return true;
        case DK_HCOM:
            Hcom = NextFloat(line);
            return true;
        case DK_TYPE:
            Type = line.NextInt();
            return true;
        case DK_CALCSTRESS:
            CalcStress = line.NextInt();
            return true;
        case DK_NCOM: {
            // Written as an integer, read as a real and truncated.
            const double count = line.NextReal();
            // Converting a NaN, an infinity or a value beyond the integer range would be
            // undefined, so those give 0. An ordinary 3.9 becomes 3.
            Ncom = std::isfinite(count) && std::fabs(count) < 2147483647.0 ? static_cast<std::int32_t>(count) : 0;
            return true;
        }
        default:
            return false;
        }
    });
}

// --- model check ---

bool TCompense::CheckModel(std::FILE* stream, int type)
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return false;
    bool common = false;
    try {
        common = TSegment::CheckModel(stream, type);
    } catch (const CTextError&) {
        // The common check needs a load record; the joint's own checks still run.
        common = false;
    }
    CFittingCheck check(stream, *this, common);
    const TSuperElement* run = GetRun();
    const int startIndex = GetStartIndex();
    const int next = run != nullptr ? run->FindVertexAfter(startIndex) : -1;
    // Neighbouring vertices must have consecutive indices: with a start at 4, a next vertex at 5
    // passes and one at 6 means a section lies in between. Without a following vertex next is -1
    // and the test stays quiet.
    if (next > startIndex + 1)
        check.Error("Компенсатор: сечения внутри детали недопустимы.");
    if (start->IsLast())
        check.Error("Компенсатор: задан в последнем сечении участка.");
    else if (!(GetLength() > 0.0f))
        check.Error("Компенсатор: нулевая длина.");
    if (Wmat < 0.0f)
        ReportSegmentWarning(stream, *this, "Компенсатор: не задан вес.");
    // Only stiffnesses whose type bit is set have to be positive. Type 1 with a Tension of 0 is an
    // error, while its zero bending is accepted. Each bad record reports once, however many of its
    // values fail.
    for (const TCompenseStiffness& s : Stiffness) {
        const bool bad = ((Type & CompensatorAxial) != 0 && s.Tension <= 0.0f) ||
                         ((Type & CompensatorAngular) != 0 && (s.BendX <= 0.0f || s.BendY <= 0.0f)) ||
                         ((Type & CompensatorTorsion) != 0 && s.Torsion <= 0.0f) ||
                         ((Type & CompensatorLateral) != 0 && (s.ShearX <= 0.0f || s.ShearY <= 0.0f));
        if (bad)
            check.Error("Компенсатор: неверно заданы жесткости.");
    }
    // The geometry matters only to the stress calculation, which is not checked for the general
    // type, so unset diameters are no error in either case.
    if (Type == CompensatorGeneral || CalcStress == 0)
        return check.Passed();
    // This also protects the formulas below: DAcom above Dcom keeps the divisor of alpha positive,
    // and positive Scom and diameters do the same for the root in beta.
    if (DAcom <= 0.0f || Dcom <= 0.0f || Scom <= 0.0f || Hcom <= 0.0f || DAcom <= Dcom || Ncom < 1) {
        check.Error("Компенсатор: неверны геометрические параметры.");
        return check.Passed();
    }
    const bool rd = NormOf(*this) == 3;
    // With DAcom 300, Dcom 250 and Hcom 40, alpha is 40 / 50 = 0.8, inside (0, 1]. The norm
    // selects only the wording of the message; the limits are the same.
    const float alpha = Hcom / (DAcom - Dcom);
    if (alpha <= 0.0f || alpha > 1.0f)
        check.Error(rd ? "Компенсатор: значения параметра ALPHA (РД 10-400-01,раздел 5.7,рис.5.8-5.10) вне диапазона (0,1]."
                 : "Компенсатор: значения параметра ALPHA (РТМ 38.001-94,приложение 4,раздел 5, черт.3-5) вне "
                   "диапазона (0,1].");
    // With the same diameters, Hcom 40 and Scom 2, the root is that of 550, about 23.45, and beta
    // is 40 / 51.6, about 0.78. The range test is written negated so that a NaN fails it too.
    const float beta = Hcom / (2.2f * std::sqrt(0.5f * Scom * (Dcom + DAcom)));
    if (!(beta >= 0.2f && beta <= 4.0f))
        check.Error(rd ? "Компенсатор: значения параметра BETA (РД 10-400-01,раздел 5.7,рис.5.8-5.10) вне диапазона [0.2,4]."
                 : "Компенсатор: значения параметра BETA (РТМ 38.001-94,приложение 4,раздел 5, черт.3-5) вне "
                   "диапазона [0.2,4].");
    return check.Passed();
}

// --- the attached pipe's stiffness ---

bool TCompense::GetPipeStiffness(TCompenseStiffness& out) const
{
    TPipe* pipe = AttachedPipe(*this);
    if (pipe == nullptr)
        return false;
    const TPipeline* pipeline = GetPipeline();
    const int v = pipeline != nullptr ? pipeline->CurrentVariant : 0;
    // The variant comes from the joint's pipeline but indexes the pipe's own load records, so it
    // is checked against their count.
    if (v < 0 || v >= pipe->Loads.GetCount())
        ThrowText(RangeText);
    const TSegmentLoad& load = pipe->Loads[v];
    // A joint of no length has no equivalent piece of pipe.
    const float length = GetLength();
    if (!(length > 0.0f))
        return false;
    pipe->CheckMaterialForVariant(v);
    float e = pipe->Er;
    if (NormOf(*pipe) == 202 && pipe->MatType > 5)
        e = load.Ke * pipe->Ep;
    const float nu = pipe->Puass;
    // Lengths and diameters are scaled by 0.001 and the modulus by 1000 further down, so all
    // results come out in one consistent set of units.
    const float l = length * 0.001f;
    const float ro = 0.5f * 0.001f * pipe->Dh;
    const float ri = ro - 0.001f * pipe->S;
    const double pi = 3.141592653589793;
    const double ro2 = Real(ro) * Real(ro);
    const double ri2 = Real(ri) * Real(ri);
    const float a = static_cast<float>(pi * (ro2 - ri2));
    // Second moment of area of the ring, pi / 4 * (ro^4 - ri^4). The squares are formed in double
    // because the radii are close together and a float difference would lose digits.
    const float i = static_cast<float>(pi / 4.0 * (ro2 * ro2 - ri2 * ri2));
    const float e1 = 1000.0f * e;
    // For Dh 100, S 5, a length of 1000, e 200 and nu 0.3, a is about 0.001492 and i about
    // 1.688e-6. That gives a bending stiffness of 0.338, torsion 0.260, tension 298 and shear 115.
    out.BendX = out.BendY = e1 * i / l;
    // The shear modulus is E / (2 * (1 + nu)) and the ring's polar moment is 2 * i, so the twos
    // cancel. In the shear stiffness below the factor 0.5 remains, because the area is not
    // doubled.
    out.Torsion = e1 * i / ((nu + 1.0f) * l);
    out.Tension = e1 * a / l;
    out.ShearX = out.ShearY = (0.5f * e1 * a / (nu + 1.0f)) / l;
    return true;
}

// --- named quantities ---

char* TCompense::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // Only the two quantities that are shown as names are handled here; a null quantity and all
    // others go to the segment.
    if (quantity == nullptr || (quantity->id != CompensatorStressQuantity && quantity->id != CompensatorTypeQuantity))
        return TSegment::FormatValue(quantity, buffer, size);
    if (buffer == nullptr || size == 0)
        return buffer;
    // The text is emptied first, so a type that is not given, as SetUndefined leaves it, shows as
    // blank and not as the name for an unknown type.
    buffer[0] = '\0';
    if (quantity->id == CompensatorStressQuantity)
        std::snprintf(buffer, size, "%s", GetCompensatorStressName(CalcStress));
    else if (IsFieldGiven(&Type))
        GetCompensatorTypeName(Type, buffer, size);
    return buffer;
}
