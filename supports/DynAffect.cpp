/*
 * Carries a dynamic action, a row of points t with one or three values each, through its stored
 * forms. The project record changes its layout with the release and the kind, the memory image
 * keeps every value, and the data file gets values multiplied by a unit factor. The functions at
 * the end work on the pipeline's list, where the place of an action plus one is the number loads
 * refer to it by, so the order of the list matters. Loads of old projects take their scales from
 * the actions there, which needs both to be loaded already.
 */
#include "DynAffect.h"

#include <cstring>
#include <utility>

#include "DatKeyTable.h"
#include "Dyn.h"
#include "ElementIterators.h"
#include "FileBlocks.h"
#include "Node.h"
#include "Pipeline.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {
// The legacy values are in the project record up to this release.
constexpr int LastReleaseWithLegacyValues = 201910;

// Values of a point in the project record: t, a1 for a pressure or a force
// modulus, t, a1, a2, a3 for projections, nothing for any other kind.
int StoredValueCount(std::int32_t kind)
{
    switch (kind) {
    case DynForceProjections:
        return 4;
    case DynPressure:
    case DynForceModulus:
        return 2;
    default:
        return 0;
    }
}

bool FloatsDiffer(float a, float b)
{
    // A NaN differs from everything, itself included, while 0 and -0 are equal. An action holding
    // a NaN value therefore differs even from its own copy.
    return !(a == b);
}
} // namespace

void TDynAffect::Init(std::int32_t kind)
{
    Kind = kind;
    Unit = 0;
    LegacyScale = 1.0f;
    LegacyWord2 = 0x7FFFFFFF;
    LegacyWord3 = 0.125f;
    Items.clear();
    Description.clear();
}

void TDynAffect::Clear()
{
    // Only the points go; kind, unit, legacy values and description stay, whereas Init resets
    // those too.
    Items.clear();
}

TDynPoint& TDynAffect::AppendPoint(const TDynPoint& point)
{
    return AppendItem(point);
}

TDynPoint& TDynAffect::GetPoint(std::int32_t index)
{
    return ItemAt(index);
}

// The kind precedes the points because it sets their size: 8 bytes each for a pressure, 16 for
// projections. A2 and A3 of a pressure are not stored and come back as 0.
void TDynAffect::WriteToStream(std::FILE* file, int release) const
{
    WriteFileBlock(file, &Kind, sizeof Kind);
    WriteFileBlock(file, &Unit, sizeof Unit);
    // ReadFromStream must test the release in the same way: the three values take 12 bytes, and
    // every later field would shift by that much.
    if (release <= LastReleaseWithLegacyValues) {
        WriteFileBlock(file, &LegacyScale, sizeof LegacyScale);
        WriteFileBlock(file, &LegacyWord2, sizeof LegacyWord2);
        WriteFileBlock(file, &LegacyWord3, sizeof LegacyWord3);
    }
    WriteRecordText(file, Description);
    const std::int32_t count = GetPointCount();
    WriteFileBlock(file, &count, sizeof count);
    const int values = StoredValueCount(Kind);
    for (const TDynPoint& p : Items) {
        const float stored[4] = {p.T, p.A1, p.A2, p.A3};
        WriteFileBlock(file, stored, sizeof(float) * static_cast<std::size_t>(values));
    }
}

bool TDynAffect::ReadFromStream(std::FILE* file, int release)
{
    // Everything is read into a separate object and moved in at the end, so an exception on the
    // way leaves this action as it was.
    TDynAffect read;
    ReadFileBlock(file, &read.Kind, sizeof read.Kind);
    ReadFileBlock(file, &read.Unit, sizeof read.Unit);
    if (release <= LastReleaseWithLegacyValues) {
        ReadFileBlock(file, &read.LegacyScale, sizeof read.LegacyScale);
        ReadFileBlock(file, &read.LegacyWord2, sizeof read.LegacyWord2);
        ReadFileBlock(file, &read.LegacyWord3, sizeof read.LegacyWord3);
    }
    read.Description = ReadRecordText(file);
    std::int32_t count = 0;
    ReadFileBlock(file, &count, sizeof count);
    const int values = StoredValueCount(read.Kind);
    // The count comes from the file, so it is checked before the list is sized by it.
    CheckRecordCount(file, count, static_cast<std::int64_t>(sizeof(float)) * values);
    read.Items.resize(static_cast<std::size_t>(count));
    for (TDynPoint& p : read.Items) {
        // Zeroed for each point, since a two-value kind fills only the first half.
        float stored[4] = {};
        ReadFileBlock(file, stored, sizeof(float) * static_cast<std::size_t>(values));
        p = {stored[0], stored[1], stored[2], stored[3]};
    }
    *this = std::move(read);
    return true;
}

int TDynAffect::GetDataSize() const
{
    // 28 is seven 4-byte values: five fields, the point count and the text length. Two points of
    // 16 bytes and a 5-byte description give 28 + 5 + 32 = 65. The size must stay equal to what
    // SaveToBuffer writes.
    return static_cast<int>(28 + Description.size() + sizeof(TDynPoint) * Items.size());
}

void TDynAffect::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &Kind, sizeof Kind);
    WriteMemoryBlock(cursor, &Unit, sizeof Unit);
    WriteMemoryBlock(cursor, &LegacyScale, sizeof LegacyScale);
    WriteMemoryBlock(cursor, &LegacyWord2, sizeof LegacyWord2);
    WriteMemoryBlock(cursor, &LegacyWord3, sizeof LegacyWord3);
    const std::int32_t count = GetPointCount();
    WriteMemoryBlock(cursor, &count, sizeof count);
    // All four values go out whatever the kind, and the description follows the points here,
    // unlike in the project record.
    for (const TDynPoint& p : Items) {
        const float stored[4] = {p.T, p.A1, p.A2, p.A3};
        WriteMemoryBlock(cursor, stored, sizeof stored);
    }
    const auto length = static_cast<std::int32_t>(Description.size());
    WriteMemoryBlock(cursor, &length, sizeof length);
    WriteMemoryBlock(cursor, Description.data(), Description.size());
}

void TDynAffect::LoadFromBuffer(const char*& cursor)
{
    // The largest size means no stated limit, so the caller must hold a whole image at the cursor.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TDynAffect::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // A local position is advanced and handed back only after the whole image is taken; an
    // exception before that leaves both the cursor and the action unchanged.
    const char* at = cursor;
    std::size_t left = available;
    TDynAffect read;
    read.Kind = TakeImageInt(at, left);
    read.Unit = TakeImageInt(at, left);
    // The float travels as an integer and its bits are copied, not converted, so every pattern
    // survives exactly.
    const std::int32_t scaleBits = TakeImageInt(at, left);
    std::memcpy(&read.LegacyScale, &scaleBits, sizeof read.LegacyScale);
    read.LegacyWord2 = TakeImageInt(at, left);
    const std::int32_t word3Bits = TakeImageInt(at, left);
    std::memcpy(&read.LegacyWord3, &word3Bits, sizeof read.LegacyWord3);
    const std::size_t count = TakeImageCount(at, left, sizeof(TDynPoint));
    read.Items.resize(count);
    for (TDynPoint& p : read.Items) {
        float stored[4];
        ReadMemoryBlock(at, stored, sizeof stored);
        p = {stored[0], stored[1], stored[2], stored[3]};
    }
    // ReadMemoryBlock moves the position but knows nothing of the remaining length, so the points
    // are taken off here, before the text is measured against it.
    left -= sizeof(TDynPoint) * count;
    read.Description = TakeImageText(at, left);
    *this = std::move(read);
    cursor = at;
}

bool TDynAffect::Differs(const TDynAffect& other) const
{
    // Legacy word 2 is an integer and by default the not-given pattern, a
    // NaN as a float: compared as a float no action would equal any other.
    if (Items.size() != other.Items.size() || Kind != other.Kind || Unit != other.Unit ||
        FloatsDiffer(LegacyScale, other.LegacyScale) || LegacyWord2 != other.LegacyWord2 ||
        FloatsDiffer(LegacyWord3, other.LegacyWord3) || Description != other.Description)
        return true;
    // The sizes were found equal above, so one index serves both lists.
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TDynPoint& a = Items[i];
        const TDynPoint& b = other.Items[i];
        if (FloatsDiffer(a.T, b.T) || FloatsDiffer(a.A1, b.A1) || FloatsDiffer(a.A2, b.A2) ||
            FloatsDiffer(a.A3, b.A3))
            return true;
    }
    return false;
}

// Applies to the values, not to t. With unit 1 a value of 10 is written as 0.981 for a pressure
// and 0.0981 for a force; with another unit it stays 10.
double TDynAffect::GetDatFactor() const
{
    if (Unit != 1)
        return 1.0;
    return Kind == DynPressure ? 0.0981 : 0.00981;
}

void TDynAffect::WriteDatRecords(std::FILE* stream, std::int32_t k) const
{
    const std::int32_t count = GetPointCount();
    // The last number of a DYNFORCE line tells a modulus (1) from projections (3), as both share
    // the keyword.
    if (Kind == DynPressure)
        FilePrintf(stream, "DYNPRESS,%d,%d\n", k, count);
    else if (Kind == DynForceModulus)
        FilePrintf(stream, "DYNFORCE,%d,%d,1\n", k, count);
    else
        FilePrintf(stream, "DYNFORCE,%d,%d,3\n", k, count);
    const double c = GetDatFactor();
    for (const TDynPoint& p : Items) {
        if (Kind == DynPressure || Kind == DynForceModulus)
            FilePrintf(stream, "%G,%G\n", static_cast<double>(p.T), p.A1 * c);
        else if (Kind == DynForceProjections)
            FilePrintf(stream, "%G,%G,%G,%G\n", static_cast<double>(p.T), p.A1 * c, p.A2 * c, p.A3 * c);
    }
    FilePrintf(stream, "END\n");
}

bool TDynAffect::ReadDatPoints(std::FILE* stream, std::int32_t count)
{
    return ReadDatItems<4>(stream, count, [](const double* v) {
        return TDynPoint{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                         static_cast<float>(v[3])};
    });
}

// --- the pipeline's dynamic records -------------------------------------------------

void WriteDynAffects(const TPipeline& pipeline, std::FILE* stream)
{
    // Numbering starts at 1 and follows the list, matching the ActionNumber of the loads.
    std::int32_t k = 0;
    for (const TDynAffect* action : pipeline.DynAffects)
        action->WriteDatRecords(stream, ++k);
}

bool ReadDatDynAffect(TPipeline& pipeline, std::int32_t key, std::int32_t count, std::int32_t forceKind,
                      std::FILE* stream)
{
    auto* action = new TDynAffect();
    action->InitDefault();
    if (key == DK_DYNPRESS)
        action->Kind = DynPressure;
    else
        action->Kind = forceKind == 1 ? DynForceModulus : DynForceProjections;
    // The action joins the list before its points are read, so it holds its place, and later
    // actions their numbers, even when the points fail.
    pipeline.DynAffects.Append(action);
    return action->ReadDatPoints(stream, count);
}

std::int32_t FindEqualDynAffect(const TPipeline& pipeline, const TDynAffect& action)
{
    return FindEqualAction(pipeline.DynAffects, action);
}

// Copies the action's single legacy scale into all three scales of each load that refers to it:
// 2.5 becomes 2.5, 2.5, 2.5. A load whose number matches no action keeps its own scales.
void FixOldDynamicScales(TPipeline& pipeline)
{
    auto fix = [&pipeline](TDyn* load) {
        const std::int32_t n = load->ActionNumber;
        if (n > 0 && n <= pipeline.DynAffects.GetCount()) {
            const TDynAffect* action = pipeline.DynAffects.At(n - 1);
            load->ScaleX = load->ScaleY = load->ScaleZ = action->LegacyScale;
        }
    };
    for (TSuperElement* run : pipeline.GetRuns()) {
        int cursor = RestartIteration;
        while (TDyn* load = run->NextDyn(&cursor))
            fix(load);
        cursor = RestartIteration;
        while (TVibr* load = run->NextVibr(&cursor))
            if (cursor < 0)
                load->Bisector = 1;
    }
    // A node holds elements of mixed types in one list, so the dynamic loads are picked out by a
    // cast.
    for (TNode* node : pipeline.GetNodes())
        for (TElement* element : node->Elements)
            if (auto* load = dynamic_cast<TDyn*>(element))
                fix(load);
}
