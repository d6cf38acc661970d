/*
 * Keeps the data of one support (a length, two allowed loads and one X, Y, Z record per load
 * variant) and carries it through the project file, a memory image, text data records, group
 * editing, undo and the result check. A special float bit pattern marks a value as not given, and
 * the group editing methods build on it: SetUndefined and MarkDifferences write it, the others
 * skip it. Methods that work by variant index expect that record to exist in Disp, so the variant
 * methods must keep its count in step with the pipeline. The readers fill local copies and take
 * them over at the end.
 */
#include "Podvesk.h"

#include <cmath>
#include <cstring>
#include <string>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementColors.h"
#include "FileBlocks.h"
#include "Node.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "TextTools.h"
#include "UndoRecord.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {
// As a float this pattern is a NaN, so it equals nothing, not even itself, and has to be
// recognised by its bits.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
// Unit groups of the values.
constexpr int GeometryGroup = 0;
constexpr int ThicknessGroup = 1;
constexpr int ForceGroup = 9;

// Releases that changed the record; a gate between two releases selects the
// later one.
constexpr int VariantRecordsRelease = 202111;   // every record and both loads
constexpr int SeismicLoadRelease = 201301;      // the seismic load after the static one
constexpr int FullFirstRecordRelease = 200512;  // X, Y, Z and the static load
constexpr int VerticalOnlyRelease = 200511;     // Z alone
constexpr int PlaceholderRelease = 200506;      // one float that is not used

// A comparison such as value == NotGiven() would be false for every input; the bits are therefore
// copied out and compared as an integer.
bool IsGiven(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != NotGivenBits;
}

float NotGiven()
{
    float value;
    std::memcpy(&value, &NotGivenBits, sizeof value);
    return value;
}

// Written as a negated == so that a NaN on either side counts as a difference. With != the result
// would be the same; with < or > a not-given value would pass as equal.
bool Differs(float mine, float theirs)
{
    return !(mine == theirs);
}

// Gives null both for a null pointer and for an element of another class, so callers need only one
// test.
const TPodvesk* AsPodvesk(const TElement* other)
{
    return dynamic_cast<const TPodvesk*>(other);
}

int VariantCountOf(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
}

int CurrentVariantOf(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

// One value divided by the current factor of its group, in the group's
// list format; kept until the next call.
const char* FormatOneValue(float value, int group)
{
    // The buffer is shared by all calls and all hangers: a caller that needs two values at once
    // must copy the first text before asking for the second.
    static char text[64];
    text[0] = '\0';
    if (!IsGiven(value))
        return text; // a template's mixed value shows as an empty field
    // A missing or empty unit group falls back to factor 1 and two decimals, so a length of 15000
    // then shows as 15000.00.
    const CUnitGroup* units = GetPipelineUnitGroup(group);
    if (units != nullptr && units->GetCount() == 0)
        units = nullptr;
    const double factor = units != nullptr ? units->GetCurrentFactor() : 1.0;
    const std::string format = units != nullptr ? units->MakeListFormat(1) : "%3.2f";
    // A zero factor would divide by zero, so the stored value is shown unconverted in that case.
    std::snprintf(text, sizeof text, format.c_str(), factor != 0.0 ? value / factor : static_cast<double>(value));
    return text;
}

// The length and the two loads that follow the displacement records in the buffer image, 12 bytes.
constexpr std::size_t ScalarImageSize = 3 * sizeof(float);
} // namespace

TPodvesk::TPodvesk()
{
    // Without a pipeline the count is 0 and the hanger starts with no displacement records.
    Disp.Reset(VariantCountOf(GetPipeline()));
}

TPodvesk::~TPodvesk() = default;

// The number of variants follows the source as well. Only the fields of this class are copied;
// nothing of the base class is taken over here.
void TPodvesk::Assign(const TPodvesk& other)
{
    if (this == &other)
        return;
    L = other.L;
    Disp = other.Disp;
    Pdop[0] = other.Pdop[0];
    Pdop[1] = other.Pdop[1];
}

TElement* TPodvesk::CreateNew() const
{
    return new TPodvesk();
}

TElement* TPodvesk::Clone() const
{
    auto* copy = new TPodvesk();
    copy->Assign(*this);
    return copy;
}

CVector3D TPodvesk::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorPodvesk, bodies);
}

// --- project file -------------------------------------------------------------

// Everything is read into copies first, so that a failed record leaves the
// hanger as it was.
bool TPodvesk::ReadFromStream(std::FILE* file, int version)
{
    // The blocks are read in the order WriteToStream writes them. A failure returns false with the
    // members untouched, though the file position has already moved.
    try {
        float length = 0.0f;
        ReadFileBlock(file, &length, sizeof length);
        // Starts from the present loads, because older layouts lack one or both of them; a file of
        // version 201000 holds no seismic load, and Pdop[1] then keeps its value.
        float loads[2] = {Pdop[0], Pdop[1]};
        if (version >= VariantRecordsRelease) {
            TVariantTriples records;
            if (!records.ReadFromStream(file))
                ThrowText("Ошибка при чтении файла!");
            ReadFileBlock(file, loads, sizeof loads);
            Disp.Swap(records);
        } else {
            // The old layouts describe the first variant only, and the remaining records stay as
            // they are. Starting from the present record keeps X and Y when the file holds Z
            // alone.
            TTripleValues first = Disp.At(0);
            if (version >= FullFirstRecordRelease) {
                ReadFileBlock(file, first.Values, sizeof first.Values);
                ReadFileBlock(file, &loads[0], sizeof loads[0]);
                if (version >= SeismicLoadRelease)
                    ReadFileBlock(file, &loads[1], sizeof loads[1]);
            } else if (version >= VerticalOnlyRelease) {
                ReadFileBlock(file, &first.Values[2], sizeof first.Values[2]);
            } else {
                if (version >= PlaceholderRelease) {
                    // The float has to be read although it is dropped, or whatever follows in the
                    // file would be read from the wrong position.
                    float unused = 0.0f;
                    ReadFileBlock(file, &unused, sizeof unused);
                }
                first = TTripleValues{};
            }
            Disp.At(0) = first;
        }
        L = length;
        Pdop[0] = loads[0];
        Pdop[1] = loads[1];
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// At release 200511 only Z is written after the length, as the reader of that
// release expects.
void TPodvesk::WriteToStream(std::FILE* file, int version) const
{
    // Run before the first write so that a hanger without variants fails here and leaves no
    // half-written record in the file.
    if (version < VariantRecordsRelease && version >= PlaceholderRelease)
        (void)Disp.At(0); // the old layouts need the first variant; nothing is written without it
    WriteFileBlock(file, &L, sizeof L);
    if (version >= VariantRecordsRelease) {
        Disp.WriteToStream(file);
        WriteFileBlock(file, Pdop, sizeof Pdop);
        return;
    }
    if (version < PlaceholderRelease)
        return;
    const TTripleValues& first = Disp.At(0);
    // Covers 200506 to 200511. All these layouts have a single float in this place: the reader
    // takes it as Z at 200511 and drops it for the earlier ones.
    if (version < FullFirstRecordRelease) {
        WriteFileBlock(file, &first.Values[2], sizeof first.Values[2]);
        return;
    }
    WriteFileBlock(file, first.Values, sizeof first.Values);
    WriteFileBlock(file, &Pdop[0], sizeof Pdop[0]);
    if (version >= SeismicLoadRelease)
        WriteFileBlock(file, &Pdop[1], sizeof Pdop[1]);
}

// --- buffer image ---------------------------------------------------------------

int TPodvesk::GetDataSize() const
{
    return 92 + 12 * (Disp.GetCount() > 0 ? Disp.GetCount() : 0);
}

// The order of records, length and loads is the one LoadFromBuffer expects; change both together.
void TPodvesk::SaveToBuffer(char*& cursor) const
{
    Disp.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, &L, sizeof L);
    WriteMemoryBlock(cursor, Pdop, sizeof Pdop);
}

void TPodvesk::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX stands for an unknown length and switches off the test of the remaining bytes.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TPodvesk::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // Works on its own pointer; the caller's cursor moves only after everything has been read, so
    // a throw leaves it at the start of the image.
    const char* p = cursor;
    TVariantTriples records;
    records.LoadFromBuffer(p, available);
    const std::size_t used = static_cast<std::size_t>(p - cursor);
    // Tests what is left after the records. With 2 variants the image is 40 bytes: 28 go to the
    // records, and 12 must remain for the length and the loads.
    if (available != SIZE_MAX && available - used < ScalarImageSize)
        ThrowText("Не достаточная длина буфера");
    float length = 0.0f;
    float loads[2];
    ReadMemoryBlock(p, &length, sizeof length);
    ReadMemoryBlock(p, loads, sizeof loads);
    Disp.Swap(records);
    L = length;
    Pdop[0] = loads[0];
    Pdop[1] = loads[1];
    cursor = p;
}

// --- multiple selection ----------------------------------------------------------

void TPodvesk::AssignGiven(const TElement* other)
{
    const TPodvesk* source = AsPodvesk(other);
    if (source == nullptr || source == this)
        return;
    // Refused before anything changes.
    if (source->Disp.GetCount() < Disp.GetCount())
        ThrowText(VariantRangeText);
    // Only as many variants as this hanger has are taken; further records of the source are
    // ignored. A not-given value in the source leaves the value here alone.
    for (int i = 0; i < Disp.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            if (IsGiven(source->Disp.At(i).Values[d]))
                Disp.At(i).Values[d] = source->Disp.At(i).Values[d];
    auto copy = [](float& mine, float theirs) {
        if (IsGiven(theirs))
            mine = theirs;
    };
    copy(L, source->L);
    copy(Pdop[0], source->Pdop[0]);
    copy(Pdop[1], source->Pdop[1]);
}

// Called with one hanger after another, this leaves in the template only the values they all
// share. A value once marked stays marked, since IsGiven is tested first. For example, lengths
// 15000, 12000 and 15000 end as not given.
void TPodvesk::MarkDifferences(const TElement* other)
{
    const TPodvesk* source = AsPodvesk(other);
    if (source == nullptr || source == this)
        return;
    // Tested before the loop so that a source with too few records cannot leave the template half
    // marked.
    if (source->Disp.GetCount() < Disp.GetCount())
        ThrowText(VariantRangeText);
    for (int i = 0; i < Disp.GetCount(); ++i)
        for (int d = 0; d < 3; ++d) {
            float& value = Disp.At(i).Values[d];
            if (IsGiven(value) && Differs(value, source->Disp.At(i).Values[d]))
                value = NotGiven();
        }
    auto mark = [](float& mine, float theirs) {
        if (IsGiven(mine) && Differs(mine, theirs))
            mine = NotGiven();
    };
    mark(L, source->L);
    mark(Pdop[0], source->Pdop[0]);
    mark(Pdop[1], source->Pdop[1]);
}

bool TPodvesk::IsSameClass(const TElement* other) const
{
    return AsPodvesk(other) != nullptr;
}

// Not-given values on either side match anything. Unlike the other group methods this one accepts
// different variant counts and compares only the variants both hangers have.
bool TPodvesk::MatchesGiven(const TElement* other) const
{
    const TPodvesk* source = AsPodvesk(other);
    if (source == nullptr)
        return false;
    auto differ = [](float a, float b) { return IsGiven(a) && IsGiven(b) && Differs(a, b); };
    const int n = Disp.GetCount() < source->Disp.GetCount() ? Disp.GetCount() : source->Disp.GetCount();
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < 3; ++d)
            if (differ(Disp.At(i).Values[d], source->Disp.At(i).Values[d]))
                return false;
    return !differ(L, source->L) && !differ(Pdop[0], source->Pdop[0]) && !differ(Pdop[1], source->Pdop[1]);
}

// Takes an undo snapshot of each value that differs from a given one and tells whether there was
// any. The values themselves are not written here; AssignGiven is what copies them. Without an
// undo record the call is a plain test for pending changes.
bool TPodvesk::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    const TPodvesk* source = AsPodvesk(other);
    if (source == nullptr)
        return false;
    if (source->Disp.GetCount() < Disp.GetCount())
        ThrowText(VariantRangeText);
    bool any = false;
    auto record = [&](float& mine, float wanted, int flags) {
        if (IsGiven(wanted) && Differs(mine, wanted)) {
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, flags);
            any = true;
        }
    };
    for (int i = 0; i < Disp.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            record(Disp.At(i).Values[d], source->Disp.At(i).Values[d], UndoAllFlags);
    // Length and displacements are recorded with all update flags, the allowed loads with the
    // flags the caller chose.
    record(L, source->L, UndoAllFlags);
    record(Pdop[0], source->Pdop[0], updateFlags);
    record(Pdop[1], source->Pdop[1], updateFlags);
    return any;
}

// With no variants the length and the loads alone decide.
bool TPodvesk::IsUndefined() const
{
    for (int i = 0; i < Disp.GetCount(); ++i)
        for (float value : Disp.At(i).Values)
            if (IsGiven(value))
                return false;
    return !IsGiven(L) && !IsGiven(Pdop[0]) && !IsGiven(Pdop[1]);
}

void TPodvesk::SetUndefined()
{
    TTripleValues none;
    for (float& value : none.Values)
        value = NotGiven();
    Disp.Fill(none);
    L = NotGiven();
    Pdop[0] = NotGiven();
    Pdop[1] = NotGiven();
}

// --- load variants -------------------------------------------------------------------

void TPodvesk::ClearVariant(int index)
{
    // The record is marked as not given rather than zeroed, since zero is a valid displacement.
    for (float& value : Disp.At(index).Values)
        value = NotGiven();
}

void TPodvesk::SetVariantCount(int count)
{
    Disp.Reset(count);
}

int TPodvesk::AppendVariant(TUndoRecord* undo)
{
    // Inserting at the count puts the new record after the last one.
    return InsertVariant(Disp.GetCount(), undo);
}

int TPodvesk::InsertVariant(int index, TUndoRecord* undo)
{
    // The insertion comes first because the undo entry needs the address of the new record, and
    // inserting may move the array.
    Disp.Insert(index, TTripleValues{});
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantInserted, this, index, &Disp.At(index), sizeof(TTripleValues), nullptr, 0, 1);
    return index;
}

void TPodvesk::DeleteVariant(int index, TUndoRecord* undo)
{
    // The reverse order of InsertVariant: the undo entry must see the record while it still
    // exists.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantDeleted, this, index, &Disp.At(index), sizeof(TTripleValues), nullptr, 0, 1);
    Disp.Delete(index);
}

void TPodvesk::CopyVariant(int target, int source)
{
    const TTripleValues record = Disp.At(source);
    Disp.At(target) = record;
}

// Reads X, Y and Z and moves the cursor past them. The caller guarantees that 12 bytes are there
// and that the record exists.
void TPodvesk::LoadVariantFromBuffer(const char*& cursor, int index)
{
    ReadMemoryBlock(cursor, &Disp.At(index), sizeof(TTripleValues));
}

// --- named quantities ------------------------------------------------------------------

const char* TPodvesk::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    switch (quantity->id) {
    case LengthQuantity:
        return FormatOneValue(L, ThicknessGroup);
    case DisplacementQuantity:
    case OporDispQuantity: {
        const TTripleValues& u = Disp.At(CurrentVariantOf(GetPipeline()));
        // No text for a zero displacement. Not-given values compare unequal to zero, so a template
        // with mixed values goes on to the formatting.
        if (u.Values[0] == 0.0f && u.Values[1] == 0.0f && u.Values[2] == 0.0f)
            return nullptr;
        return FormatValueTriples(u.Values, GeometryGroup, nullptr, 0);
    }
    case StaticLoadQuantity:
        return FormatOneValue(Pdop[0], ForceGroup);
    case SeismicLoadQuantity:
        return FormatOneValue(Pdop[1], ForceGroup);
    default:
        return nullptr;
    }
}

// --- support operations -----------------------------------------------------------------

void TPodvesk::GetActiveDirections(bool directions[6]) const
{
    for (int d = 0; d < 6; ++d)
        directions[d] = d < 3;
}

// The hanger's equivalent: rigid in Z with its own vertical displacement,
// no friction, not one-sided.
void TPodvesk::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    target->Ktr1 = 0.0f;
    target->Ktr2 = 0.0f;
    target->Oneway = 0;
    // The smallest of the three counts limits the loop. With 4 records in both target arrays and 3
    // here, the target's fourth records stay unchanged, as do the components other than Z in all
    // of them.
    int n = target->Stiffness.GetCount();
    if (target->Displacements.GetCount() < n)
        n = target->Displacements.GetCount();
    if (Disp.GetCount() < n)
        n = Disp.GetCount();
    for (int i = 0; i < n; ++i) {
        target->Stiffness.At(i).Values[2] = 1.0f;
        target->Displacements.At(i).Values[2] = Disp.At(i).Values[2];
    }
}

void TPodvesk::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float Fz = check.Record->Loads[2];
    // A hanger carries by pulling: a reaction that is not downward means it
    // holds nothing.
    if (Fz >= 0.0f)
        ReportResultFinding(check, result, listing, "Нулевая нагрузка на подвеску.", MarkZeroLoad);
    // PairIndex picks the static or the seismic limit. The size of the reaction is compared, and
    // reaching the limit already counts: with a limit of 10, both -10 and -12 are reported. A
    // limit of 0 or one not given skips the test.
    const float limit = Pdop[check.PairIndex];
    if (IsGiven(limit) && limit != 0.0f && std::fabs(Fz) >= limit)
        ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки на подвеску.",
                            SupportMarkOverload);
}

// --- model check --------------------------------------------------------------------------

bool TPodvesk::CheckModel(std::FILE* stream, int)
{
    // The base check runs first, so its messages appear even when the node test below fails the
    // hanger anyway.
    const bool passed = TSupport::CheckModel(stream);
    if (const TNode* at = GetNode()) {
        FilePrintf(stream, "[Ошибка] Узел №%d. Жёсткая подвеска: нельзя задать в узле!\n", at->GetNumber());
        ++CheckErrorCount;
        FilePrintf(stream, "         Перенесите жёсткую подвеску в рядом расположенное сечение\n");
        return false;
    }
    return passed;
}

// --- data file ------------------------------------------------------------------------------

void TPodvesk::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "RIGID_HANGER,%d\n", GetPlaceNumber());
    FilePrintf(stream, "LENGTH,%G\n", static_cast<double>(L));
    // X, Y and the three rotations go out as zeros and the variant index, counted from 0, comes
    // last. A Z of -5 in the second variant gives DISP,0,0,-5,0,0,0,1. The allowed loads are not
    // written.
    for (int i = 0; i < Disp.GetCount(); ++i)
        FilePrintf(stream, "DISP,0,0,%G,0,0,0,%d\n", static_cast<double>(Disp.At(i).Values[2]), i);
    FilePrintf(stream, "END\n");
}

// Read into copies and taken over at the end, so that a refused line leaves
// the hanger as it was.
bool TPodvesk::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    // Starting from the present values means that variants without a DISP line, or a missing
    // LENGTH line, keep what the hanger had.
    TVariantTriples records = Disp;
    float length = L;
    TDatRecordLine line;
    // Reading stops at END or when no further line comes; both count as success. Lines with other
    // keys are skipped.
    while (line.ReadNext(stream)) {
        if (line.GetKey() == DK_END)
            break;
        switch (line.GetKey()) {
        case DK_DISP: {
            TTripleValues u;
            for (float& value : u.Values)
                value = static_cast<float>(line.NextReal());
            // The three rotations must be consumed, because the next field on the line is the
            // variant index.
            for (int skipped = 0; skipped < 3; ++skipped)
                line.NextReal();
            records.At(line.NextInt(-1)) = u;
            break;
        }
        case DK_LENGTH:
            length = static_cast<float>(line.NextReal());
            break;
        default:
            break;
        }
    }
    // Reached only when every line was accepted. The allowed loads are not part of these records
    // and stay unchanged.
    Disp.Swap(records);
    L = length;
    return true;
}
