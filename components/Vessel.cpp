/*
 * Keeps an equipment nozzle at a node: six stiffness values for each load variant and one shell
 * flexibility word, Podatl. Both travel together through the project file, the memory image, the
 * solvers' data file and the merging of a multiple selection, where the record work is left to the
 * shared functions on six-value arrays. The number of records has to follow the pipeline's load
 * variants, so the variant methods insert, delete and copy slots in step with them. Loads from the
 * project file and from memory build local copies before touching the members, while the data file
 * reader writes into existing records directly.
 */
#include "Vessel.h"

#include <cmath>
#include <cstring>

#include "Colors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementColors.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"
#include "UnitTables.h"
#include "VariantRecords.h"

namespace {
// From this release the record holds every load variant.
constexpr int VariantRecordsRelease = 202111;
// From this release the record holds the nozzle's own shell flexibility.
constexpr int ShellFlexibilityRelease = 202012;
constexpr std::uint32_t PodatlQuantity = 1202;
constexpr std::uint32_t StiffnessEditQuantity = 1635;
constexpr int LinearStiffnessGroup = 11;
constexpr int AngularStiffnessGroup = 12;
// The upper bound of the image that callers size buffers by.
constexpr int ImageReserve = 84;

const TVessel* AsVessel(const TElement* element)
{
    return dynamic_cast<const TVessel*>(element);
}

bool Differs(std::int32_t a, std::int32_t b)
{
    return a != b;
}

// Decimals shown for a unit group: the integer part of log10 of its current
// factor, at least 0, plus 2.
int DecimalsOf(int groupIndex, double& factor)
{
    // Large factors need more decimals because the value is divided by them: a factor of 9810 has
    // log10 3.99, cut to 3, giving 5 decimals. A factor of 1 or less gives 2.
    const CUnitGroup* group = GetPipelineUnitGroup(groupIndex);
    factor = group != nullptr ? group->GetCurrentFactor() : 1.0;
    // Written as a negation so that NaN is caught along with zero and negatives; log10 here and
    // the caller's division both need a positive factor.
    if (!(factor > 0.0))
        factor = 1.0;
    const double digits = std::trunc(std::log10(factor));
    return (digits > 0.0 ? static_cast<int>(digits) : 0) + 2;
}
} // namespace

// Starts with one record per load variant of the current pipeline, or none without a pipeline.
TVessel::TVessel()
{
    const TPipeline* pipeline = GetPipeline();
    Stiffnesses.Reset(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
}

// The caller owns the new object. Only what Assign copies is carried over: Podatl and the
// stiffness records, whose number then follows the original.
TElement* TVessel::Clone() const
{
    auto* copy = new TVessel();
    copy->Assign(*this);
    return copy;
}

CVector3D TVessel::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorVessel, bodies);
}

void TVessel::Assign(const TVessel& other)
{
    if (this == &other)
        return;
    Podatl = other.Podatl;
    Stiffnesses = other.Stiffnesses;
}

// --- project file ---------------------------------------------------------

// Everything is read into copies first, so a failed record leaves the nozzle
// as it was.
bool TVessel::ReadFromStream(std::FILE* file, int version)
{
    try {
        // The records are swapped in only after the word behind them has been read too, so a file
        // that ends between the two changes nothing.
        if (version >= VariantRecordsRelease) {
            TVariantStiffnesses records;
            if (!records.ReadFromStream(file))
                return false;
            std::int32_t podatl = 0;
            ReadFileBlock(file, &podatl, sizeof podatl);
            Stiffnesses.Swap(records);
            Podatl = podatl;
            return true;
        }
        // Older records hold a single set of six values. It goes to variant 0, which must exist,
        // and the other variants keep their values.
        TSixValues first = Stiffnesses.At(0);
        // Older files carry the pipeline's common setting instead.
        std::int32_t podatl = GetPipeline() != nullptr ? GetPipeline()->CommonWordD : Podatl;
        ReadFileBlock(file, first.Values, sizeof first.Values);
        // Between the two releases the file has one set of values and its own word, which replaces
        // the common setting taken above.
        if (version >= ShellFlexibilityRelease)
            ReadFileBlock(file, &podatl, sizeof podatl);
        Stiffnesses.At(0) = first;
        Podatl = podatl;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TVessel::WriteToStream(std::FILE* file, int version) const
{
    if (version >= VariantRecordsRelease) {
        Stiffnesses.WriteToStream(file);
        WriteFileBlock(file, &Podatl, sizeof Podatl);
        return;
    }
    // The old layout has room for one set, so variants 1 and up are not written.
    const TSixValues& first = Stiffnesses.At(0);
    WriteFileBlock(file, first.Values, sizeof first.Values);
    if (version >= ShellFlexibilityRelease)
        WriteFileBlock(file, &Podatl, sizeof Podatl);
}

// --- buffer image ---------------------------------------------------------

int TVessel::GetDataSize() const
{
    // An upper bound, not the exact length: with records of six 4-byte floats, 24 bytes, three
    // variants give 84 + 72 = 156.
    return ImageReserve + static_cast<int>(sizeof(TSixValues)) * Stiffnesses.GetCount();
}

void TVessel::SaveToBuffer(char*& cursor) const
{
    Stiffnesses.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, &Podatl, sizeof Podatl);
}

void TVessel::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX stands for an unknown length and turns off the check on the trailing word.
    LoadFromBuffer(cursor, SIZE_MAX);
}

// Works on its own pointer and local copies; the members and the caller's cursor move only after
// everything has been read, so a throw leaves both as they were.
void TVessel::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* p = cursor;
    TVariantStiffnesses records;
    records.LoadFromBuffer(p, available);
    const std::size_t used = static_cast<std::size_t>(p - cursor);
    // With 100 bytes available and 98 used, 2 are left, too few for the 4-byte word, and the load
    // is refused.
    if (available != SIZE_MAX && available - used < sizeof(std::int32_t))
        ThrowText("Не достаточная длина буфера");
    std::int32_t podatl = 0;
    ReadMemoryBlock(p, &podatl, sizeof podatl);
    Stiffnesses.Swap(records);
    Podatl = podatl;
    cursor = p;
}

// --- multiple selection -----------------------------------------------------

void TVessel::AssignGiven(const TElement* other)
{
    const TVessel* source = AsVessel(other);
    if (source == nullptr || source == this)
        return;
    // Throws when the source has fewer records, and does so before Podatl is touched.
    AssignGivenRecords(Stiffnesses, source->Stiffnesses);
    if (IsGivenValue(&source->Podatl))
        Podatl = source->Podatl;
}

void TVessel::MarkDifferences(const TElement* other)
{
    const TVessel* source = AsVessel(other);
    if (source == nullptr || source == this)
        return;
    MarkRecordDifferences(Stiffnesses, source->Stiffnesses);
    // Once two nozzles differ the word becomes not given and stays so for the rest of the
    // selection. A source whose word is not given also counts as different.
    if (IsGivenValue(&Podatl) && Differs(Podatl, source->Podatl))
        SetNotGivenValue(&Podatl);
}

bool TVessel::IsSameClass(const TElement* other) const
{
    return AsVessel(other) != nullptr;
}

bool TVessel::MatchesGiven(const TElement* other) const
{
    const TVessel* source = AsVessel(other);
    if (source == nullptr || !RecordsMatchGiven(Stiffnesses, source->Stiffnesses))
        return false;
    // A word not given on either side matches anything; only two given and unequal words fail.
    return !(IsGivenValue(&Podatl) && IsGivenValue(&source->Podatl) && Differs(Podatl, source->Podatl));
}

// The companion of AssignGiven, to be called before it: it hands the undo record the values about
// to change and tells whether there are any.
bool TVessel::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TVessel* source = AsVessel(other);
    if (source == nullptr)
        return false;
    bool any = ApplyGivenRecords(Stiffnesses, source->Stiffnesses, undo);
    CPointValues podatl(&Podatl, 1, TValueType::Integer);
    // The call comes before || so that Podatl is recorded even when the stiffnesses have already
    // differed.
    any = podatl.ApplyGiven(&source->Podatl, undo, UndoAllFlags) || any;
    return any;
}

// --- data file ----------------------------------------------------------------

void TVessel::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "VESSEL,%d,\n", GetNodeNumber());
    // Each line ends with its variant index, by which ReadDatRecords finds the slot again.
    for (int i = 0; i < Stiffnesses.GetCount(); ++i)
        WriteRecordLine(stream, "STIFF", Stiffnesses.At(i), i);
    FilePrintf(stream, "PODATL,%d,\n", Podatl);
    FilePrintf(stream, "END\n");
}

// True only when END is reached. STIFF lines fill existing records and add none, so the variant
// count must be set beforehand.
bool TVessel::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_STIFF: {
            TSixValues record;
            for (float& value : record.Values)
                value = static_cast<float>(line.NextReal());
            // The index follows the six values on the line and can be read only after them. It
            // picks the slot, whatever the order of the lines; -1 is the fallback when it is
            // missing.
            Stiffnesses.At(line.NextInt(-1)) = record;
            break;
        }
        case DK_PODATL:
            Podatl = static_cast<std::int32_t>(line.NextReal());
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}

// --- model check ----------------------------------------------------------------

// The nozzle stands where a tee could: the junction's faults are errors
// under every norm, the branch's angle included; then the nozzle's own values.
bool TVessel::CheckModel(std::FILE* stream, int)
{
    const int number = GetNodeNumber();
    bool passed = true;
    if (const TPipeline* pipeline = GetPipeline()) {
        // Only the fault flags are wanted, so both output arguments are null.
        const int flags = pipeline->FindTeeRunsAtNode(number, nullptr, nullptr);
        static const struct {
            int Bit;
            const char* Reason;
        } junction[] = {
            {1, "В узле сходится не 3 участка."},
            {4, "Штуцер не ортогонален."},
            {2, "Невозможно выделить магистраль."},
            {8, "Невозможно определить сортамент магистрали."},
            {16, "К узлу примыкают не трубы."},
        };
        // The bits are independent and each one set gets its own message: flags of 5, that is 1 +
        // 4, report the wrong number of runs and the angle. The table's order is the order of the
        // messages.
        for (const auto& row : junction)
            if (flags & row.Bit) {
                ReportError(stream, "[Ошибка] Узел №%d. Штуцер оборудования: невозможно задать в этом узле. %s\n",
                            number, row.Reason);
                passed = false;
            }
    }
    for (int i = 0; i < Stiffnesses.GetCount(); ++i) {
        bool allZero = true;
        for (float value : Stiffnesses.At(i).Values)
            if (value != 0.0f)
                allZero = false;
        // Only a warning: the counter goes up but the check still passes. It is given once per
        // variant, so two all-zero variants at a node print two lines.
        if (allZero) {
            FilePrintf(stream, "[Предупреждение] Узел №%d. Штуцер оборудования: все жёсткости нулевые.\n", number);
            ++CheckWarningCount;
        }
    }
    return passed;
}

// --- undefined values and load variants ----------------------------------------

bool TVessel::IsUndefined() const
{
    // One given value anywhere, in any variant or in Podatl, makes the nozzle defined.
    return !IsGivenValue(&Podatl) && AreRecordsUndefined(Stiffnesses);
}

void TVessel::SetUndefined()
{
    SetRecordsUndefined(Stiffnesses);
    SetNotGivenValue(&Podatl);
}

void TVessel::ClearVariant(int index)
{
    ClearRecord(Stiffnesses, index);
}

void TVessel::SetVariantCount(int count)
{
    Stiffnesses.Reset(count);
}

int TVessel::AppendVariant(TUndoRecord* undo)
{
    // Inserting at the count places the record after the last one, and the returned index is the
    // old count.
    return InsertVariant(Stiffnesses.GetCount(), undo);
}

int TVessel::InsertVariant(int index, TUndoRecord* undo)
{
    // Passes this nozzle as the owner, so the undo entry is tied to the element whose slot was
    // added.
    return InsertRecord(Stiffnesses, index, undo, this);
}

void TVessel::DeleteVariant(int index, TUndoRecord* undo)
{
    DeleteRecord(Stiffnesses, index, undo, this);
}

void TVessel::CopyVariant(int target, int source)
{
    CopyRecord(Stiffnesses, target, source);
}

void TVessel::LoadVariantFromBuffer(const char*& cursor, int index)
{
    LoadRecordFromBuffer(Stiffnesses, cursor, index);
}

// --- named quantities ----------------------------------------------------------

char* TVessel::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // Everything but the flexibility word goes to the base class, a null quantity and a zero-sized
    // buffer included.
    if (quantity == nullptr || quantity->id != PodatlQuantity || size == 0)
        return TElement::FormatValue(quantity, buffer, size);
    std::snprintf(buffer, size, "%s", Podatl != 0 ? "Да" : "Нет");
    return buffer;
}

const char* TVessel::GetEditFormat(const TQuantityInfo* quantity) const
{
    // Null tells the caller that there is no special edit text for this quantity.
    if (quantity == nullptr || quantity->id != StiffnessEditQuantity)
        return nullptr;
    const TPipeline* pipeline = GetPipeline();
    // Shows the variant currently selected in the pipeline, or the first one without a pipeline.
    const TSixValues& record = Stiffnesses.At(pipeline != nullptr ? pipeline->CurrentVariant : 0);
    double linear = 1.0, angular = 1.0;
    const int a = DecimalsOf(LinearStiffnessGroup, linear);
    const int b = DecimalsOf(AngularStiffnessGroup, angular);
    const float* v = record.Values;
    char text[512];
    // Two lines of three: the linear stiffnesses, then the angular ones, each divided by its unit
    // factor. A stored 19620 with a factor of 9810 appears as 2.00000.
    std::snprintf(text, sizeof text, "%.*f, %.*f, %.*f\r\n%.*f, %.*f, %.*f", a, v[0] / linear, a, v[1] / linear, a,
                  v[2] / linear, b, v[3] / angular, b, v[4] / angular, b, v[5] / angular);
    // Kept in a member because the returned pointer must outlive the local buffer; the next call
    // overwrites the text, so callers should not hold on to it.
    editText = text;
    return editText.c_str();
}

bool TVessel::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr || quantity->id != PodatlQuantity || number == nullptr)
        return TElement::SetValue(quantity, text, number);
    // When the quantity's template is itself a nozzle, the value goes to that template and this
    // element stays unchanged.
    auto* target = dynamic_cast<TVessel*>(quantity->filterTemplate);
    if (target == nullptr)
        target = this;
    // The number must point to a value as wide as Podatl; the text is not used for this quantity.
    std::memcpy(&target->Podatl, number, sizeof target->Podatl);
    return true;
}
