// The valve: its records in the project file, in byte buffers and in the
// solvers' data file, its check, the multiple selection over its own values
// and the stem's middle point.
#include "Armature.h"

#include <cmath>
#include <cstring>

#include "ElementColors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynLib.h"
#include "FileBlocks.h"
#include "FittingValues.h"
#include "Mass.h"
#include "Pipeline.h"
#include "Power.h"
#include "RecordEntries.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

using recordentries::Real;
using recordentries::NextFloat;

namespace {
// Releases are compared as plain integers, so each limit below opens or closes a group of entries
// in TransferEntries.
constexpr int SegmentRecordRelease = 201606;  // the common segment record
constexpr int AllowedLoadsRelease = 200511;
constexpr int StemRelease = 200711;           // stem weight and centre of mass
constexpr int StemFlagRelease = 201008;       // the stem switch of its own
constexpr int WeightRelease = 200806;         // Qpro and Wiso
constexpr int JacketRelease = 201110;         // Diso
constexpr int LoadRelease = 202005;           // Q1 .. Q3
constexpr int VariantValuesRelease = 202110;  // last release with variant values here

constexpr std::int32_t MiddlePointFlag = SectionValveMiddle;
constexpr std::int32_t PowerKind = 210;
constexpr std::int32_t MassKind = 215;
constexpr std::int32_t DynLibKind = 216;
constexpr std::int32_t VibrKind = 217;
constexpr std::int32_t DynKind = 218;

#define FIELD(name, integer) {offsetof(TArmatureAttrib, name), integer}
#define LOAD(i) {offsetof(TArmatureAttrib, AllowedLoads) + 4 * (i), false}
#define STEM(i) {offsetof(TArmatureAttrib, Xstok) + 4 * (i), false}
// Each entry pairs an offset inside TArmatureAttrib with a mark for integer values. Length must
// stay last, because EditedValues leaves it out by taking just the first 14 entries.
constexpr TFieldSpec ArmatureFields[] = {
    FIELD(Wmat, false), FIELD(Wiso, false), LOAD(0),         LOAD(1),           LOAD(2),
    LOAD(3),            LOAD(4),            LOAD(5),         FIELD(Diso, false), FIELD(HasStem, true),
    FIELD(Wstok, false), STEM(0),           STEM(1),         STEM(2),           FIELD(Length, false),
};
#undef FIELD
#undef LOAD
#undef STEM
static_assert(std::size(ArmatureFields) == 15, "every valve value takes part");
const CFieldTable AllValues(ArmatureFields, 15);
// Length is not recorded for undo.
const CFieldTable EditedValues(ArmatureFields, 14);

template <class Transfer>
void TransferEntries(TArmatureAttrib& a, TSegmentLoadValues& first, int v, const Transfer& transfer)
{
    // Reader and writer share this one sequence, so their order cannot drift apart. For release
    // 200806 it passes Wmat, six loads, Wstok, Xstok, PipeQpro and Wiso, but neither HasStem nor
    // Diso. An entry the release lacks is not visited and keeps the value the caller put in.
    transfer(a.Wmat);
    if (v >= AllowedLoadsRelease)
        for (float& value : a.AllowedLoads)
            transfer(value);
    if (v >= StemFlagRelease)
        transfer(a.HasStem);
    if (v >= StemRelease) {
        transfer(a.Wstok);
        for (float& value : a.Xstok)
            transfer(value);
    }
    if (v >= WeightRelease) {
        if (v <= VariantValuesRelease)
            transfer(first.PipeQpro);
        transfer(a.Wiso);
    }
    if (v >= JacketRelease)
        transfer(a.Diso);
    // Both ends are included: releases 202005 to 202110 carry these three, later ones do not.
    if (v >= LoadRelease && v <= VariantValuesRelease) {
        transfer(first.PipeQ1);
        transfer(first.PipeQ2);
        transfer(first.PipeQ3);
    }
}

bool NeedsVariantRecord(int version)
{
    return version >= WeightRelease && version <= VariantValuesRelease;
}

// The values in their buffer order.
template <class Block, class Visit>
void VisitBufferValues(Block& a, const Visit& visit)
{
    // This order differs from both the struct and the file: HasStem precedes Wstok, while Wiso and
    // Diso come last. Saving and loading share it, and Length is not part of it.
    visit(&a.Wmat);
    for (auto& value : a.AllowedLoads)
        visit(&value);
    visit(&a.HasStem);
    visit(&a.Wstok);
    for (auto& value : a.Xstok)
        visit(&value);
    visit(&a.Wiso);
    visit(&a.Diso);
}

} // namespace

TElement* TArmature::Clone() const
{
    auto* copy = new TArmature();
    copy->AssignArmatureData(this);
    return copy;
}

CVector3D TArmature::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorArmature, bodies);
}

// --- project file ---

void TArmature::WriteToStream(std::FILE* file, int version) const
{
    WriteFittingHead(*this, file, version, NeedsVariantRecord(version), SegmentRecordRelease);
    // A copy is needed because the transfer takes mutable references and the weight may be altered
    // for old releases, while the valve itself is const.
    TArmatureAttrib values = *this;
    // Before the switch had a word of its own, a zero weight meant no stem.
    if (version < StemFlagRelease && HasStem == 0)
        values.Wstok = 0.0f;
    TSegmentLoadValues first = FirstLoadValues(*this);
    TransferEntries(values, first, version, CEntryWriter(file));
}

bool TArmature::ReadFromStream(std::FILE* file, int version)
{
    try {
        if (!ReadFittingHead(*this, file, version, NeedsVariantRecord(version), SegmentRecordRelease))
            return false;
        // Entries are read into copies that start from the current values. A CTextError halfway
        // through skips the assignments below, so no half-read block lands in the valve.
        TArmatureAttrib values = *this;
        TSegmentLoadValues first = FirstLoadValues(*this);
        TransferEntries(values, first, version, CEntryReader(file));
        // Releases 200711 up to 201008 have no switch entry, so the weight decides: 2.5 gives 1, 0
        // gives 0. This mirrors the zeroing of the weight in WriteToStream.
        if (version >= StemRelease && version < StemFlagRelease)
            values.HasStem = values.Wstok > 0.0f ? 1 : 0;
        values.Length = Length;
        static_cast<TArmatureAttrib&>(*this) = values;
        KeepFirstLoadValues(*this, first);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TArmature::WriteStemRecords(std::FILE* file, int version) const
{
    // The temporaries follow the valve's pipeline, not whichever is current.
    TPipeline* pipeline = GetPipeline();
    TPower force;
    force.SetPipeline(pipeline);
    force.SetVariantCount(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
    if (force.GetRecordCount() == 0)
        ThrowText("Нарушение дипазона");
    const double w = Real(Wstok);
    // The stem's weight at its lever gives the moments of the first variant.
    float* moments = force.GetRecord(0).Values;
    // Millimetres become metres. With w = 2 kN and Xstok = (100, 50, 0) the moments are -2 * 50 /
    // 1000 = -0.1 and 2 * 100 / 1000 = 0.2 kN·m. The third coordinate plays no part.
    moments[3] = static_cast<float>(-w * Real(Xstok[1]) / 1000.0);
    moments[4] = static_cast<float>(w * Real(Xstok[0]) / 1000.0);
    if (moments[3] != 0.0f || moments[4] != 0.0f) {
        const std::int32_t code = PowerKind;
        WriteFileBlock(file, &code, 4);
        force.WriteToStream(file, version);
    }
    TMass mass;
    mass.SetPipeline(pipeline);
    // kN divided by m/s² gives tonnes: a stem of 9.81 kN has a mass of 1 t.
    const double m = w / 9.81;
    const double x = Real(Xstok[0]) / 1000.0;
    const double y = Real(Xstok[1]) / 1000.0;
    const double z = Real(Xstok[2]) / 1000.0;
    // Inertia of a point mass about each axis, from the two distances across it. With m = 1 and
    // (x, y, z) = (0.1, 0.05, 0.2) m the results are 0.0425, 0.05 and 0.0125.
    mass.MassI1 = static_cast<float>(m * (z * z + y * y));
    mass.MassI2 = static_cast<float>(m * (z * z + x * x));
    mass.MassI3 = static_cast<float>(m * (y * y + x * x));
    if (mass.MassI1 != 0.0f || mass.MassI2 != 0.0f || mass.MassI3 != 0.0f) {
        const std::int32_t code = MassKind;
        WriteFileBlock(file, &code, 4);
        mass.WriteToStream(file, version);
    }
}

// --- byte buffers ---

int TArmature::GetDataSize() const
{
    // The 14 values of VisitBufferValues at 4 bytes each; a value added there must be added here
    // as well.
    return TSegment::GetDataSize() + 56;
}

void TArmature::SaveToBuffer(char*& cursor) const
{
    TSegment::SaveToBuffer(cursor);
    // The cursor is captured by reference, so each block written moves it on for the next.
    VisitBufferValues(static_cast<const TArmatureAttrib&>(*this),
                      [&](const void* value) { WriteMemoryBlock(cursor, value, 4); });
}

void TArmature::LoadFromBuffer(const char*& cursor)
{
    TSegment::LoadFromBuffer(cursor);
    VisitBufferValues(static_cast<TArmatureAttrib&>(*this), [&](void* value) { ReadMemoryBlock(cursor, value, 4); });
}

// --- multiple selection ---

const TFittingFields& TArmature::Fields()
{
    static const TFittingFields fields{AllValues, EditedValues, AllValues};
    return fields;
}

bool TArmature::IsUndefined() const
{
    // The cast gives the address the table's offsets count from. Length takes part too, so a given
    // length alone makes the valve defined.
    return AllValues.AllNotGiven(static_cast<const TArmatureAttrib*>(this));
}

// --- solvers' data file ---

void TArmature::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    FilePrintf(stream, "ARMATURE,%d,%d\n", GetStartIndex(), GetEndIndex());
    TSegment::WriteDatRecords(stream, analysisKind);
    FilePrintf(stream, "WMAT,%G,\n", Real(Wmat));
    FilePrintf(stream, "WISO,%G,\n", Real(Wiso));
    FilePrintf(stream, "DISO,%G,\n", Real(Diso));
    // The stem has no switch line of its own; on reading, it is the NSTOK line that turns it on.
    if (HasStem != 0) {
        // A stem without its point (the check refuses it) names no section:
        // the line is left out rather than written with one that is not there.
        if (const TSection* middle = FindMiddlePoint())
            FilePrintf(stream, "NSTOK,%d,\n", middle->Index);
        FilePrintf(stream, "WSTOK,%G,\n", Real(Wstok));
        FilePrintf(stream, "XSTOK,%G,%G,%G,\n", Real(Xstok[0]), Real(Xstok[1]), Real(Xstok[2]));
    }
    FilePrintf(stream, "END\n");
}

bool TArmature::ReadDatRecords(std::FILE* stream)
{
    // Returning true marks the key as handled here; false tells the shared reader that it is not
    // one of the valve's own.
    return ReadFittingDatBlock(*this, stream, true, [this](TDatRecordLine& line) {
        switch (line.GetKey()) {
        case DK_DISO:
            Diso = NextFloat(line);
            return true;
        case DK_WMAT:
            Wmat = NextFloat(line);
            return true;
        case DK_WISO:
            Wiso = NextFloat(line);
            return true;
        case DK_WSTOK:
            Wstok = NextFloat(line);
            return true;
        case DK_XSTOK:
            for (float& value : Xstok)
                value = NextFloat(line);
            return true;
        case DK_NSTOK: {
            const std::int32_t index = line.NextInt();
            const TSuperElement* run = GetRun();
            // A negative index is stopped before the lookup; it ends in the same error as an
            // absent run or section.
            TSection* middle = run != nullptr && index >= 0 ? run->GetSection(index) : nullptr;
            if (middle == nullptr)
                ThrowText("Ошибки в дат файле");
            HasStem = 1;
            middle->Flags |= MiddlePointFlag;
            return true;
        }
        default:
            return false;
        }
    });
}

// --- model check ---

bool TArmature::CheckModel(std::FILE* stream, int type)
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return false;
    // The common segment check runs first, and its verdict is handed to the collector that the
    // stem errors below go through.
    CFittingCheck check(stream, *this, TSegment::CheckModel(stream, type));
    // A warning only: it does not go through the collector, unlike the errors below.
    if (Wmat == 0.0f)
        ReportSegmentWarning(stream, *this, "Арматура: не задан вес.");
    if (HasStem != 0) {
        if (Wstok == 0.0f)
            check.Error("Арматура: нулевой вес штока.");
        // Only all three at zero is an error; (0, 0, 150) passes.
        if (Xstok[0] == 0.0f && Xstok[1] == 0.0f && Xstok[2] == 0.0f)
            check.Error("Арматура: нулевые значения координат центра масс штока.");
        bool found = false;
        // The walk begins after the start section and stops at the first section that is not
        // intermediate, so a flag on the start section or beyond the valve's end does not count.
        for (const TSection* s = start->StepForward(false); s != nullptr && s->IsIntermediatePoint();
             s = s->StepForward(false))
            if ((s->Flags & MiddlePointFlag) != 0) {
                found = true;
                break;
            }
        if (!found)
            check.Error("Арматура: для арматуры со штоком не задано среднее сечение.");
    }
    if (start->IsLast())
        check.Error(" Арматура: задана в последнем сечении участка.");
    return check.Passed();
}

// --- the stem's middle point ---

void TArmature::AddMiddlePoint(TUndoRecord* undo)
{
    // With the stem already on, a repeated call changes nothing and records nothing.
    if (HasStem != 0)
        return;
    const float half = 0.5f * GetLength();
    // An existing point within 0.1 of the middle is reused instead of placing a second one beside
    // it: for a length of 600 that is a point near 300.
    TSection* point = FindPointNear(half, 0.1f);
    TDynLib* dofs = nullptr;
    if (point != nullptr) {
        // Snapshots are taken before the values change, since they must hold the old state.
        if (undo != nullptr)
            undo->AddSnapshot(&point->Flags, 4, -1);
        // The cast assigns on every pass, so dofs is null again if no element matches.
        for (TElement* element : point->Elements)
            if ((dofs = dynamic_cast<TDynLib*>(element)) != nullptr)
                break;
        if (dofs != nullptr) {
            if (undo != nullptr)
                for (std::int32_t& flag : dofs->Switches)
                    if (flag != 1)
                        undo->AddSnapshot(&flag, 4, -1);
        } else {
            // A newly created element is recorded as an added object, so its switches need no
            // snapshots.
            dofs = point->GetOrCreateDynLib();
            if (undo != nullptr && dofs != nullptr)
                undo->AddObjectAdded(dofs, -1);
        }
    } else {
        // A valve without room for the point keeps the stem off.
        point = InsertPointAt(half, undo);
        if (point == nullptr)
            return;
        dofs = point->GetOrCreateDynLib();
        if (undo != nullptr)
            undo->AddSnapshot(&point->Flags, 4, -1);
    }
    // Reached only once a point exists; a failed insertion has already returned with HasStem
    // untouched.
    if (undo != nullptr)
        undo->AddSnapshot(&HasStem, 4, -1);
    HasStem = 1;
    if (dofs != nullptr)
        for (std::int32_t& flag : dofs->Switches)
            flag = 1;
    // Sets one bit and keeps the point's other flags.
    point->Flags |= MiddlePointFlag;
}

void TArmature::RemoveMiddlePoint(TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&HasStem, 4, -1);
    // Done before the point is looked up, so the stem goes off even if no middle point is found.
    HasStem = 0;
    TSection* point = FindMiddlePoint();
    if (point == nullptr)
        return;
    if (undo != nullptr)
        undo->AddSnapshot(&point->Flags, 4, -1);
    point->Flags &= ~MiddlePointFlag;
    // The degrees-of-freedom element is taken away only when no element of kind 215, 217 or 218 is
    // at the point. With a mass there, for example, it stays and only the flag is cleared.
    if (point->FindElementOfKind(DynLibKind) == nullptr || point->FindElementOfKind(MassKind) != nullptr ||
        point->FindElementOfKind(VibrKind) != nullptr || point->FindElementOfKind(DynKind) != nullptr)
        return;
    TDynLib* dofs = point->TakeDynLib();
    if (dofs == nullptr)
        return;
    // TakeDynLib detaches the element from the point. With an undo record it is handed over there
    // for a possible return; without one nothing else here keeps it, so it is deleted.
    if (undo != nullptr)
        undo->AddObjectRemoved(dofs, -1);
    else
        delete dofs;
}
