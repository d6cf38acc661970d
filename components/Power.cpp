/*
 * Keeps one record of forces and moments per load variant and carries the set through project
 * files, byte buffers, data-file blocks, multiple selection and undo. The work on records goes
 * through the one Values array, mostly by handing it to shared record helpers. An index taken by
 * the variant methods is a position in that array, so its count has to follow the pipeline's load
 * variants, starting from the count taken at construction. Operations that take another element
 * first narrow it to this class and do nothing, or answer false, when it is something else.
 */
#include "Power.h"

#include <typeinfo>

#include "Colors.h"
#include "DatRecordLine.h"
#include "ElementColors.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitTables.h"
#include "VariantRecords.h"

namespace {
// From this release the record holds every load variant.
constexpr int VariantRecordsRelease = 202111;
constexpr std::uint32_t PowerEditQuantity = 1600;
constexpr int ForceUnitGroup = 9;
constexpr int MomentUnitGroup = 10;

// Null for a null pointer or an element of another class, so callers need one test for both. A
// class derived from TPower would be accepted too.
const TPower* AsPower(const TElement* element)
{
    return dynamic_cast<const TPower*>(element);
}

int VariantCountOf(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
}

// Three values by the group's list format, divided by its current factor.
std::string FormatThree(int groupIndex, const float* values)
{
    const CUnitGroup* group = GetPipelineUnitGroup(groupIndex);
    // A missing group or a zero factor counts as 1, so the division below is always defined and
    // the values then appear in their stored unit.
    const double factor = group != nullptr && group->GetCurrentFactor() != 0.0f ? group->GetCurrentFactor() : 1.0;
    const std::string format = group != nullptr ? group->MakeListFormat(3) : "%3.2f, %3.2f, %3.2f";
    char text[256];
    // The quotients are doubles, so the group's format has to hold three floating-point
    // conversions. Text beyond 255 characters is cut, still terminated.
    std::snprintf(text, sizeof text, format.c_str(), values[0] / factor, values[1] / factor, values[2] / factor);
    return text;
}
} // namespace

TPower::TPower()
{
    Values.Reset(VariantCountOf(GetPipeline()));
}

TElement* TPower::Clone() const
{
    // The new element first gets records by its own pipeline's count; Assign then replaces them,
    // so the copy has the source's count. Assign carries the records and nothing else. The caller
    // owns the copy.
    auto* copy = new TPower();
    copy->Assign(*this);
    return copy;
}

CVector3D TPower::GetDisplayColor(bool selected) const
{
    return ElementTableColor(ColorPower, selected);
}

void TPower::Assign(const TPower& other)
{
    if (this != &other)
        Values = other.Values;
}

bool TPower::IsAllZero() const
{
    // A not-given value is a NaN and compares unequal to zero, so it makes the answer false. With
    // no records at all the answer is true.
    for (int i = 0; i < Values.GetCount(); ++i)
        for (float value : Values.At(i).Values)
            if (value != 0.0f)
                return false;
    return true;
}

// --- project file ---------------------------------------------------------

// A record that cannot be read whole leaves the loads as they were.
bool TPower::ReadFromStream(std::FILE* file, int version)
{
    // The release decides the layout alone, so this gate and the one in WriteToStream must stay
    // the same, or a file would be read in a form it was not written in.
    if (version >= VariantRecordsRelease)
        return Values.ReadFromStream(file);
    try {
        // Older releases hold a single record, which goes to variant 0. It is read into a copy and
        // stored only once complete; the records of the other variants stay untouched.
        TPowerValues first = Values.At(0);
        ReadFileBlock(file, first.Values, sizeof first.Values);
        Values.At(0) = first;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TPower::WriteToStream(std::FILE* file, int version) const
{
    if (version >= VariantRecordsRelease) {
        Values.WriteToStream(file);
        return;
    }
    // The old layout has room for one record, so only the loads of variant 0 reach such a file.
    const TPowerValues& first = Values.At(0);
    WriteFileBlock(file, first.Values, sizeof first.Values);
}

// --- buffer image ---------------------------------------------------------

int TPower::GetDataSize() const
{
    return static_cast<int>(Values.GetImageSize());
}

void TPower::SaveToBuffer(char*& cursor) const
{
    Values.SaveToBuffer(cursor);
}

void TPower::LoadFromBuffer(const char*& cursor)
{
    Values.LoadFromBuffer(cursor);
}

// --- multiple selection -----------------------------------------------------

void TPower::AssignGiven(const TElement* other)
{
    // The cast comes first, so another class or null is ignored. Merging an element with itself is
    // skipped, as it has nothing to add.
    if (const TPower* source = AsPower(other); source != nullptr && source != this)
        AssignGivenRecords(Values, source->Values);
}

void TPower::MarkDifferences(const TElement* other)
{
    if (const TPower* source = AsPower(other); source != nullptr && source != this)
        MarkRecordDifferences(Values, source->Values);
}

bool TPower::IsSameClass(const TElement* other) const
{
    return AsPower(other) != nullptr;
}

bool TPower::MatchesGiven(const TElement* other) const
{
    const TPower* source = AsPower(other);
    return source != nullptr && RecordsMatchGiven(Values, source->Values);
}

bool TPower::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TPower* source = AsPower(other);
    return source != nullptr && ApplyGivenRecords(Values, source->Values, undo);
}

// --- data file ----------------------------------------------------------------

void TPower::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "FORCE,%d\n", GetPlaceNumber());
    // One line per variant, with the variant's index handed over as well, since the reader takes
    // the record's position from the line and not from the order of lines.
    for (int i = 0; i < Values.GetCount(); ++i)
        WriteRecordLine(stream, "VAL", Values.At(i), i);
    FilePrintf(stream, "END\n");
}

bool TPower::ReadDatRecords(std::FILE* stream)
{
    ReadPointBlock(stream, [this](TDatRecordLine& line) {
        // The six reals must be taken before the index, as NextReal and NextInt move along the
        // same line. Records whose index does not occur in the block keep their loads.
        TPowerValues record;
        for (float& value : record.Values)
            value = static_cast<float>(line.NextReal());
        Values.At(line.NextInt()) = record;
    });
    return true;
}

// --- model check ----------------------------------------------------------------

bool TPower::CheckModel(std::FILE* stream, int)
{
    int run = 0, index = 0, last = 0;
    // Loads on a node, or on an element placed nowhere, pass: the two rules below concern only the
    // ends of a run.
    if (!GetRunPlace(*this, run, index, last))
        return true;
    const char* kindName = GetElementKindName(GetKindCode());
    bool passed = true;
    if (index == 0) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). %s: заданы в начале участка.\n", run, 0, kindName);
        passed = false;
    }
    // Not an else branch: on a run with a single section index and last are both 0, and both
    // findings are printed.
    if (index == last) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). %s: заданы в конце участка.\n", run, index, kindName);
        passed = false;
    }
    return passed;
}

// --- undefined values and load variants ----------------------------------------

bool TPower::IsUndefined() const
{
    return AreRecordsUndefined(Values);
}

void TPower::SetUndefined()
{
    SetRecordsUndefined(Values);
}

void TPower::ClearVariant(int index)
{
    ClearRecord(Values, index);
}

void TPower::SetVariantCount(int count)
{
    if (count != Values.GetCount())
        Values.Reset(count);
}

int TPower::AppendVariant(TUndoRecord* undo)
{
    // Appending is inserting at the current count: with three records, 0 to 2, the new one is
    // asked for at index 3.
    return InsertVariant(Values.GetCount(), undo);
}

int TPower::InsertVariant(int index, TUndoRecord* undo)
{
    return InsertRecord(Values, index, undo, this);
}

void TPower::DeleteVariant(int index, TUndoRecord* undo)
{
    DeleteRecord(Values, index, undo, this);
}

void TPower::CopyVariant(int target, int source)
{
    CopyRecord(Values, target, source);
}

void TPower::LoadVariantFromBuffer(const char*& cursor, int index)
{
    LoadRecordFromBuffer(Values, cursor, index);
}

// --- named quantities ----------------------------------------------------------

const char* TPower::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr || quantity->id != PowerEditQuantity)
        return nullptr;
    const TPipeline* pipeline = GetPipeline();
    // Without a pipeline there is no current variant, and record 0 is shown.
    const TPowerValues& record = Values.At(pipeline != nullptr ? pipeline->CurrentVariant : 0);
    // The first three values are forces and the next three moments, each triple in its own unit
    // group and on its own line. The text lives in the element because a pointer to it is
    // returned; the next call that gets this far replaces it, so a caller has to copy what it
    // wants to keep.
    editText = FormatThree(ForceUnitGroup, record.Values) + "\r\n" + FormatThree(MomentUnitGroup, record.Values + 3);
    return editText.c_str();
}
