// The non-circular section: its records in the project file, in byte buffers
// and in the solvers' data file, its check, the multiple selection over its
// own values and its drawing size.
#include "Nkolc.h"

#include <cmath>
#include <cstring>

#include "ElementColors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "FittingValues.h"
#include "Pipe.h"
#include "RecordEntries.h"
#include "Section.h"
#include "TextError.h"
#include "TextTools.h"

using recordentries::Real;
using recordentries::NextFloat;

namespace {
constexpr int SegmentRecordRelease = 201606;  // the common segment record
constexpr int AngleRelease = 200511;          // the local axes angle and what follows
constexpr int VariantValuesRelease = 202110;  // last release with variant values here
constexpr int OldJacketRelease = 201911;      // Diso after the loads
constexpr int WeightRelease = 202305;         // Qmat

// Read as a float this pattern is a NaN, so it equals nothing, itself included. That is why it is
// written and tested as bits, never with ==.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

// The offsets count from the start of TNkolcAttrib, not of TNkolc, which has TSegment as its first
// base. Callers must therefore cast to TNkolcAttrib* before handing an object to the table or to
// GetValues.
#define FIELD(name) {offsetof(TNkolcAttrib, name), false}
constexpr TFieldSpec NkolcFields[] = {
    FIELD(Qmat), FIELD(Area), FIELD(Ix), FIELD(Iy), FIELD(Ik), FIELD(ShearX), FIELD(ShearY), FIELD(Diso), FIELD(Angle),
};
#undef FIELD
// The float[9] buffers below are indexed up to the size of this table, so a tenth value needs
// those buffers and this number changed together.
static_assert(std::size(NkolcFields) == 9, "every value of the section takes part");
const CFieldTable AllValues(NkolcFields, std::size(NkolcFields));

const TNkolc* AsNkolc(const TElement* other)
{
    return dynamic_cast<const TNkolc*>(other);
}

// The nine values as floats, in their order, and back.
void GetValues(const TNkolcAttrib& a, float (&out)[9])
{
    for (std::size_t i = 0; i < 9; ++i)
        std::memcpy(&out[i], reinterpret_cast<const char*>(&a) + NkolcFields[i].Offset, 4);
}

void MarkNotGiven(TNkolcAttrib& a, std::size_t i)
{
    std::memcpy(reinterpret_cast<char*>(&a) + NkolcFields[i].Offset, &NotGivenBits, 4);
}

// Reader and writer both run through this one function, so the order of the entries cannot drift
// apart between them. Version 200400 carries only the six stiffness values; 201800 adds Angle and
// the three loads; 202005 also has Diso; 202201 has Angle and Diso without loads; 202305 adds Qmat
// at the end.
template <class Transfer>
void TransferEntries(TNkolcAttrib& a, TSegmentLoadValues& first, int v, const Transfer& transfer)
{
    for (float* value : {&a.Area, &a.Ix, &a.Iy, &a.Ik, &a.ShearX, &a.ShearY})
        transfer(*value);
    if (v < AngleRelease)
        return;
    transfer(a.Angle);
    // Up to this release the first variant's loads sit among the section's own entries, so they
    // pass through here in the middle of the record.
    if (v <= VariantValuesRelease) {
        transfer(first.PipeQ1);
        transfer(first.PipeQ2);
        transfer(first.PipeQ3);
        if (v >= OldJacketRelease)
            transfer(a.Diso);
        return;
    }
    transfer(a.Diso);
    if (v >= WeightRelease)
        transfer(a.Qmat);
}

bool NeedsVariantRecord(int version)
{
    return version >= AngleRelease && version <= VariantValuesRelease;
}

// Block may be const or not, which lets saving and loading share one order. Angle comes before
// Diso here, the reverse of the struct, so the block cannot be replaced by one copy of
// TNkolcAttrib.
template <class Block, class Visit>
void VisitBufferValues(Block& a, const Visit& visit)
{
    for (auto* value : {&a.Qmat, &a.Area, &a.Ix, &a.Iy, &a.Ik, &a.ShearX, &a.ShearY, &a.Angle, &a.Diso})
        visit(value);
}
} // namespace

TElement* TNkolc::Clone() const
{
    auto* copy = new TNkolc();
    copy->AssignNkolcData(this);
    return copy;
}

CVector3D TNkolc::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorNkolc, bodies);
}

// --- project file ---

void TNkolc::WriteToStream(std::FILE* file, int version) const
{
    WriteFittingHead(*this, file, version, NeedsVariantRecord(version), SegmentRecordRelease);
    // TransferEntries takes changeable references because the reader fills them, so this const
    // method passes it copies.
    TNkolcAttrib values = *this;
    TSegmentLoadValues first = FirstLoadValues(*this);
    TransferEntries(values, first, version, CEntryWriter(file));
}

bool TNkolc::ReadFromStream(std::FILE* file, int version)
{
    try {
        if (!ReadFittingHead(*this, file, version, NeedsVariantRecord(version), SegmentRecordRelease))
            return false;
        // Starting from the present values matters for old versions: an entry that the version
        // lacks, such as Qmat before 202305, is not touched by the transfer and keeps its value.
        TNkolcAttrib values = *this;
        TSegmentLoadValues first = FirstLoadValues(*this);
        TransferEntries(values, first, version, CEntryReader(file));
        // The nine values are stored only after every entry has been read. A CTextError thrown
        // during the transfer skips this line and leaves them as they were.
        static_cast<TNkolcAttrib&>(*this) = values;
        KeepFirstLoadValues(*this, first);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// --- byte buffers ---

int TNkolc::GetDataSize() const
{
    // The 36 bytes added here must equal what VisitBufferValues moves, nine values of 4 bytes.
    return TSegment::GetDataSize() + static_cast<int>(sizeof(TNkolcAttrib));
}

void TNkolc::SaveToBuffer(char*& cursor) const
{
    TSegment::SaveToBuffer(cursor);
    VisitBufferValues(static_cast<const TNkolcAttrib&>(*this),
                      [&](const float* value) { WriteMemoryBlock(cursor, value, 4); });
}

void TNkolc::LoadFromBuffer(const char*& cursor)
{
    TSegment::LoadFromBuffer(cursor);
    VisitBufferValues(static_cast<TNkolcAttrib&>(*this), [&](float* value) { ReadMemoryBlock(cursor, value, 4); });
}

// --- multiple selection ---

void TNkolc::AssignNkolcData(const TNkolc* other)
{
    if (other != nullptr)
        static_cast<TNkolcAttrib&>(*this) = *other;
}

// A value that is not given counts as different even when both sides lack it, since a NaN never
// equals a NaN. A null other also counts as different.
bool TNkolc::NkolcDataDiffers(const TNkolc* other) const
{
    if (other == nullptr)
        return true;
    float mine[9], theirs[9];
    GetValues(*this, mine);
    GetValues(*other, theirs);
    for (std::size_t i = 0; i < std::size(NkolcFields); ++i)
        if (!(mine[i] == theirs[i]))
            return true;
    return false;
}

void TNkolc::AssignGiven(const TElement* other)
{
    if (const TNkolc* profile = AsNkolc(other))
        AllValues.AssignGiven(static_cast<TNkolcAttrib*>(this), static_cast<const TNkolcAttrib*>(profile));
    if (const auto* pipe = dynamic_cast<const TPipe*>(other)) {
        // The loop runs over this section's variants, so further records of the pipe are ignored.
        // Only the three distributed loads are written; the rest of each record stays.
        for (int i = 0; i < Loads.GetCount(); ++i) {
            if (i >= pipe->Loads.GetCount())
                ThrowText("Нарушение дипазона");
            Loads[i].PipeQ1 = pipe->Loads[i].PipeQ1;
            Loads[i].PipeQ2 = pipe->Loads[i].PipeQ2;
            Loads[i].PipeQ3 = pipe->Loads[i].PipeQ3;
        }
    }
}

// Here the template's own given values are tested against the other's.
void TNkolc::MarkDifferences(const TElement* other)
{
    const TNkolc* profile = AsNkolc(other);
    if (profile == nullptr)
        return;
    float mine[9], theirs[9];
    GetValues(*this, mine);
    GetValues(*profile, theirs);
    // A value survives only while every section passed in agrees with it. With Area 0.02 in the
    // template, a section with 0.02 leaves it and one with 0.03 turns it into not given; later
    // calls skip it, so it stays that way.
    for (std::size_t i = 0; i < std::size(NkolcFields); ++i)
        if (IsFieldGiven(&mine[i]) && !(mine[i] == theirs[i]))
            MarkNotGiven(*this, i);
}

bool TNkolc::MatchesGiven(const TElement* other) const
{
    const TNkolc* profile = AsNkolc(other);
    if (profile == nullptr)
        return false;
    float mine[9], theirs[9];
    GetValues(*this, mine);
    GetValues(*profile, theirs);
    // Values not given in the template are no condition. Both comparisons are false for a NaN, so
    // a value the other section lacks does not break the match here, although MarkDifferences
    // treats it as a difference.
    for (std::size_t i = 0; i < std::size(NkolcFields); ++i)
        if (IsFieldGiven(&mine[i]) && (mine[i] < theirs[i] || mine[i] > theirs[i]))
            return false;
    return true;
}

bool TNkolc::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TNkolc* profile = AsNkolc(other);
    return profile != nullptr &&
           AllValues.Snapshot(static_cast<TNkolcAttrib*>(this), static_cast<const TNkolcAttrib*>(profile), undo);
}

void TNkolc::SetUndefined()
{
    TSegment::SetUndefined();
    AllValues.SetNotGiven(static_cast<TNkolcAttrib*>(this));
}

// --- solvers' data file ---

void TNkolc::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    FilePrintf(stream, "NKOLC,%d,%d\n", GetStartIndex(), GetEndIndex());
    TSegment::WriteDatRecords(stream, analysisKind);
    // The shear coefficients come first, unlike in the project file. ReadDatRecords assigns the
    // fields by position in this same order, so the two lists must change together.
    FilePrintf(stream, "STIFF,%G,%G,%G,%G,%G,%G\n", Real(ShearX), Real(ShearY), Real(Area), Real(Ix), Real(Iy),
               Real(Ik));
    FilePrintf(stream, "ANGLE,%G,\n", Real(Angle));
    FilePrintf(stream, "DISO,%G,\n", Real(Diso));
    FilePrintf(stream, "QMAT,%G,\n", Real(Qmat));
    FilePrintf(stream, "END\n");
}

bool TNkolc::ReadDatRecords(std::FILE* stream)
{
    return ReadFittingDatBlock(*this, stream, false, [this](TDatRecordLine& line) {
        switch (line.GetKey()) {
        case DK_QMAT:
            Qmat = NextFloat(line);
            return true;
        case DK_STIFF:
            for (float* value : {&ShearX, &ShearY, &Area, &Ix, &Iy, &Ik})
                *value = NextFloat(line);
            return true;
        case DK_ANGLE:
            Angle = NextFloat(line);
            return true;
        case DK_DISO:
            Diso = NextFloat(line);
            return true;
        // False tells the caller that the key is not one of this section's own records.
        default:
            return false;
        }
    });
}

// --- model check ---

bool TNkolc::CheckModel(std::FILE* stream, int type)
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return false;
    // The common segment check runs first and its result is handed to the collector. The tests
    // below do not exclude each other, so one pass can report several errors.
    CFittingCheck check(stream, *this, TSegment::CheckModel(stream, type));
    if (start->IsLast())
        check.Error("Некольцевое сечение: задано в последнем сечении участка.");
    if (Area == 0.0f)
        check.Error("Некольцевое сечение: нулевая площадь сечения.");
    if (Ix == 0.0f)
        check.Error("Некольцевое сечение: нулевой момент инерции вокруг X'.");
    if (Iy == 0.0f)
        check.Error("Некольцевое сечение: нулевой момент инерции вокруг Y'.");
    if (Ik == 0.0f)
        check.Error("Некольцевое сечение: нулевой момент инерции на кручение.");
    return check.Passed();
}

// --- drawing ---

void TNkolc::GetDrawingSize(float& width, float& height) const
{
    // The drawn shape is the rectangle with the same area and the same ratio of inertias. For
    // sides w and h, Iy / Ix = (w / h)^2, hence the fourth roots below. Area 0.02, Ix 6.667e-5 and
    // Iy 1.667e-5 give r = 0.1414, a ratio of 0.25 and a rectangle of 100 by 200 mm.
    const float r = std::sqrt(Area);
    // Ix is tested before it is used as a divisor. A ratio beyond 1000 would draw as little more
    // than a line, so a fixed 10 to 1 shape replaces it, lying flat here and upright in the last
    // branch.
    if (Ix == 0.0f || Iy / Ix > 1000.0f) {
        width = r;
        height = r / 10.0f;
    } else if (Ix / Iy <= 1000.0f && Iy != 0.0f) {
        width = r * std::pow(Iy / Ix, 0.25f);
        height = r * std::pow(Ix / Iy, 0.25f);
    } else {
        height = r;
        width = r / 10.0f;
    }
    // The sides were worked out in metres from an area in m2; the caller gets millimetres.
    width *= 1000.0f;
    height *= 1000.0f;
}
