// The caption lines over the pipeline: the title line, what result is shown
// in which units, or which source quantity; the legend title, divisor and
// value format are set with them.
#include <cmath>
#include <cstring>
#include <string>

#include <optional>

#include "DisplayList.h"
#include "LoadVariant.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "QuantityInfo.h"
#include "ResFreq.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "StageTables.h"
#include "Support.h"
#include "TextTools.h"
#include "UnitTables.h"

namespace {

constexpr int ProgramYear = 2025;
// These are indices into PipelineUnitGroups, as are the bare numbers in the tables below.
constexpr int StressUnits = 6;
constexpr int ForceUnits = 9;
constexpr int MomentUnits = 10;

// Passing a null pointer to a %s format is undefined, so names that may be missing go through here
// first.
const char* NonNull(const char* text) { return text != nullptr ? text : ""; }

// An index outside the table gives an empty name, so captions can be formatted without checking
// the group first.
const char* UnitName(int group)
{
    return group >= 0 && group < PipelineUnitGroupCount ? PipelineUnitGroups[group].GetCurrentName() : "";
}

// Decimals added for a unit: log10 of its factor toward zero, never negative.
int FactorDecimals(int group)
{
    // A factor of 150 adds two decimals, one of 9.8 adds none, and factors below 1 never take any
    // away. The test for a positive factor keeps the logarithm defined. The group itself is not
    // checked, so it must be a valid index.
    const float factor = PipelineUnitGroups[group].GetCurrentFactor();
    const int d = factor > 0.0f ? static_cast<int>(std::log10(factor)) : 0;
    return d < 0 ? 0 : d;
}

// Builds a printf format by means of another one: the doubled percent sign comes out as a single
// one, so 2 decimals give "%3.2f".
std::string FixedFormat(int decimals)
{
    std::string format;
    FormatToString(format, "%%3.%df", decimals);
    return format;
}

// The motion quantities: their word and their linear and angular units.
struct TMotion {
    const char* Word;
    int Linear;
    int Angular;
};

const TMotion* MotionOf(int quantity)
{
    // The order must follow the quantity codes, because the code less that of Displacements is the
    // index. The range test above it keeps other quantities out and gives null for them.
    static const TMotion motions[] = {{"Перемещения", 0, 4}, {"Скорости", 24, 25}, {"Ускорения", 26, 27}};
    if (quantity < PipelineQuantity::Displacements || quantity > PipelineQuantity::Accelerations)
        return nullptr;
    return &motions[quantity - PipelineQuantity::Displacements];
}

// Indexed by component less 1 for shifts and less 4 for rotations, so components 2 and 5 both give
// Y.
const char AxisLetters[] = "XYZ";

// The spring result kinds, by component code from 1.
const char* const SpringKindNames[] = {
    "Структура цепи",
    "Нагрузка в холодном состоянии",
    "Нагрузка в рабочем состояниии",
    "Нагрузка при испытаниях",
    "Полное премещение на этапе 2",
    "Видимое премещение на этапе 3",
    "Затяжка",
    "Осадка",
    "Изменение нагрузки при переходе из холодного в рабочее состояние",
    "Высота пружины в холодном состоянии",
    "Высота пружины в рабочем состоянии",
    "Затяжка пружины в монтажном состоянии",
};

// The unit group of a spring result component, -1 none.
int SpringComponentUnits(int component)
{
    // The tests run in this order and the first that holds decides, so a component accepted by two
    // of them would take the earlier unit.
    if (IsSpringForceComponent(component))
        return ForceUnits;
    if (IsSpringGeometryComponent(component))
        return 0;
    if (IsSpringLengthComponent(component))
        return 1;
    return -1;
}

// The source quantities whose caption names two units.
struct TTwoUnitCaption {
    // Format must hold exactly two %s, filled in the order First, Second.
    int Quantity;
    const char* Format;
    int First;
    int Second;
};
// BuildSourceCaption searches this table first, so a quantity listed here never reaches the
// general caption with its single unit or its load variant.
const TTwoUnitCaption TwoUnitCaptions[] = {
    {1606, "Сосредоточенные массы (%s, %s)", 22, 23},
    {1616, "Собственные перемещения опор (%s, %s)", 0, 4},
    {1618, "Жёсткости опор (%s, %s)", 11, 12},
    {1620, "Монтажный растяг (%s, %s)", 0, 4},
    {1635, "Линейные (%s) и угловые жесткости (%s) штуцеров оборудования", 11, 12},
};

// Both lists follow the component codes from 1: three forces, then three moments.
// BuildForceCaption relies on the same split when it picks the units.
const char* const ForceNamesGlobal[] = {"Px", "Py", "Pz", "Mx", "My", "Mz"};
const char* const ForceNamesLocal[] = {"Qx'", "Qy'", "Nz'", "Mx'", "My'", "Mz'"};

} // namespace

// Kinds count from 1, so kind 1 is the first name; 0, negative numbers and numbers past the end
// give null, which the caller has to handle.
const char* SpringKindName(int kind)
{
    return kind >= 1 && kind <= static_cast<int>(std::size(SpringKindNames)) ? SpringKindNames[kind - 1] : nullptr;
}

int SpringKindCount()
{
    return static_cast<int>(std::size(SpringKindNames));
}

// Gives null both when no results are shown and when they are of a type without item names.
TResAsStac* TPipelineView::ShownResultObject() const
{
    return dynamic_cast<TResAsStac*>(GetShownResults());
}

std::string TPipelineView::ShownItemName(int quantity)
{
    TResAsStac* result = ShownResultObject();
    if (result == nullptr)
        return {};
    // The name may be written into this buffer or lie elsewhere, so the result is taken from the
    // returned pointer. It is copied into a string before the buffer goes out of scope, and
    // strnlen limits the reading.
    char buffer[ItemNameSize] = "";
    const TResultSelector item{FResultChoice.Kind, FResultChoice.Item, FResultChoice.StressGroup, FResultChoice.Case};
    const char* name = nullptr;
    switch (quantity) {
    case PipelineQuantity::Displacements: name = result->GetDisplacementItemName(item, buffer, false); break;
    case PipelineQuantity::Velocities: name = result->GetVelocityItemName(item, buffer, false); break;
    case PipelineQuantity::Accelerations: name = result->GetAccelerationItemName(item, buffer, false); break;
    case PipelineQuantity::Stresses:
    case PipelineQuantity::SeismicCriteria: name = result->GetStressItemName(item, buffer, false); break;
    case PipelineQuantity::SupportLoads: name = result->GetSupportLoadItemName(item, buffer, false); break;
    case PipelineQuantity::Forces: name = result->GetForceItemName(item, buffer, false); break;
    // A quantity without item names leaves the pointer null, and the result is then an empty
    // string.
    default: break;
    }
    return name != nullptr ? std::string(name, strnlen(name, ItemNameSize)) : std::string();
}

// The prefix follows the kind of the chosen result. Kind 0 stands for source data and never gets
// here through UpdateResultCaption, which sends it to BuildSourceCaption.
std::string TPipelineView::GetResultPrefix() const
{
    switch (FResultChoice.Kind) {
    case 1: return "ПОСТ-СТАЦ";
    case 3: return "ПОСТ-СЕЙСМ";
    case 4: return "ПОСТ-ВИБР";
    case 5: return "ПОСТ-ДИН";
    default: return "Неизвестно";
    }
}

void TPipelineView::UpdateResultCaption()
{
    const TPipeline* pipeline = GetPipeline();
    const int norm = pipeline != nullptr ? pipeline->NormCode : 0;
    // The object name lies in an array of fixed size that need not end in a zero, so the length is
    // limited before copying. Without a pipeline the name is empty and the norm code is 0.
    const std::string object =
        pipeline != nullptr ? std::string(pipeline->IdentObject, strnlen(pipeline->IdentObject, IdentTextSize))
                            : std::string();
    // A norm the table does not know names no branch and no document.
    FormatToString(TitleLine, "%s'%d (%d). %s. %s", NonNull(GetNormBranchName(norm)), ProgramYear, ProgramRelease,
                   NonNull(GetNormDocumentName(norm)), object.c_str());
    // Kind 0 means that no result is chosen, and the caption then describes the source data.
    if (FResultChoice.Kind != 0)
        BuildResultCaption();
    else
        BuildSourceCaption();
}

namespace {

// The head of a motion caption or title: "prefix. Перемещения в ГСК (mm, rad)".
std::string MotionHead(const std::string& prefix, const TMotion& motion, int component, bool viewAngle, bool local)
{
    // The head ends without a full stop, because the callers go on differently: the caption adds
    // the scale, the title only a stop. Components 1 to 3 name an axis and the linear unit, 4 to 6
    // the angular unit; other values describe the whole motion, with the angular unit only if
    // viewAngle is set.
    std::string head;
    if (component >= 1 && component <= 3)
        FormatToString(head, "%s. %s по оси %c (%s)", prefix.c_str(), motion.Word, AxisLetters[component - 1],
                       UnitName(motion.Linear));
    else if (component >= 4 && component <= 6)
        FormatToString(head, "%s. %s вокруг оси %c (%s)", prefix.c_str(), motion.Word, AxisLetters[component - 4],
                       UnitName(motion.Angular));
    else if (viewAngle)
        FormatToString(head, "%s. %s в %s (%s, %s)", prefix.c_str(), motion.Word, local ? "ЛСК" : "ГСК",
                       UnitName(motion.Linear), UnitName(motion.Angular));
    else
        FormatToString(head, "%s. %s в %s (%s)", prefix.c_str(), motion.Word, local ? "ЛСК" : "ГСК",
                       UnitName(motion.Linear));
    return head;
}

// The head of a force caption or title.
std::string ForceHead(const std::string& prefix, int component, bool global)
{
    // A single factor is named from the list of the chosen axes: component 3 gives Pz in global
    // and Nz' in local axes. Any value outside 1 to 6 lists all six factors with both units.
    std::string head;
    if (component >= 1 && component <= 6)
        FormatToString(head, "%s. Силовой фактор %s (%s)", prefix.c_str(),
                       (global ? ForceNamesGlobal : ForceNamesLocal)[component - 1], global ? "ГСК" : "ЛСК");
    else if (global)
        FormatToString(head, "%s. Силовые факторы в ГСК: Px,Py,Pz (%s), Mx,My,Mz (%s)", prefix.c_str(),
                       UnitName(ForceUnits), UnitName(MomentUnits));
    else
        FormatToString(head, "%s. Силовые факторы в ЛСК: Qx',Qy',Nz' (%s), Mx',My',Mz' (%s)", prefix.c_str(),
                       UnitName(ForceUnits), UnitName(MomentUnits));
    return head;
}

} // namespace

void TPipelineView::BuildResultCaption()
{
    const std::string prefix = GetResultPrefix();
    switch (FQuantity) {
    case PipelineQuantity::Displacements:
    case PipelineQuantity::Velocities:
    case PipelineQuantity::Accelerations:
        BuildDisplacementCaption();
        break;
    case PipelineQuantity::Stresses:
        BuildStressCaption();
        break;
    case PipelineQuantity::SupportLoads:
        FormatToString(CaptionLines, "%s. Нагрузки на опоры: P1,P2,P3 (%s), M1,M2,M3 (%s).\r\n%s.", prefix.c_str(),
                       UnitName(ForceUnits), UnitName(MomentUnits), ShownItemName(FQuantity).c_str());
        break;
    case PipelineQuantity::Forces:
        BuildForceCaption();
        break;
    case 1650: {
        // The index counts from 0 and the caption from 1, so index 0 reads as form 1. Without mode
        // results the frequency is shown as zero.
        const float frequency = ModeResults != nullptr ? ModeResults->GetFrequency(FModeIndex) : 0.0f;
        FormatToString(CaptionLines, "ПОСТ-ФОРМ. Форма № %d (f = %6.3f Гц)", FModeIndex + 1,
                       static_cast<double>(frequency));
        break;
    }
    case 1651: {
        // For spring results the chosen item is the kind of value, counted from 1. An unknown kind
        // leaves the second line empty and gets no unit.
        const int kind = FResultChoice.Item;
        const bool known = kind >= 1 && kind <= static_cast<int>(std::size(SpringKindNames));
        FormatToString(CaptionLines, "%s. Результаты по пружинам\r\n%s", prefix.c_str(),
                       known ? SpringKindNames[kind - 1] : "");
        const int units = known ? SpringComponentUnits(kind) : -1;
        // Some kinds have no unit group; then the brackets are left out altogether.
        if (units >= 0)
            CaptionLines += std::string(" (") + UnitName(units) + ")";
        break;
    }
    case PipelineQuantity::SeismicCriteria:
        // The values are shown as they are, with a divisor of 1 and no unit over the legend.
        // RelativeValues changes only the wording here.
        LegendTitle.clear();
        ValueDivisor = 1.0f;
        LegendFormat = "%3.2f";
        FormatToString(CaptionLines,
                       RelativeValues ? "%s. МГС. Интегральный параметр (относительные значения).\r\n%s."
                                      : "%s. МГС. Интегральный параметр (g).\r\n%s.",
                       prefix.c_str(), ShownItemName(FQuantity).c_str());
        break;
    default:
        // The mode shape writes its own caption; others keep theirs.
        break;
    }
}

void TPipelineView::BuildDisplacementCaption()
{
    const TMotion* motion = MotionOf(FQuantity);
    if (motion == nullptr)
        return;
    // Components 4 to 6 are rotations and need the angular group; all other choices, the whole
    // motion included, take the linear one.
    const bool angular = FDisplParam >= 4 && FDisplParam <= 6;
    SetUnitGroup(angular ? motion->Angular : motion->Linear, angular ? 5 : 2);
    // Set after SetUnitGroup, so that the collision title is the one that stays.
    if (FQuantity == PipelineQuantity::Displacements && FShowCollision)
        LegendTitle = "Коллизии";
    std::string scale;
    // %G drops trailing zeros, so a scale of 50 reads as 50. The line break sets the item name on
    // the second line.
    FormatToString(scale, ". Масштаб = %G.\r\n", static_cast<double>(DeformScale));
    CaptionLines = MotionHead(GetResultPrefix(), *motion, FDisplParam, FViewAngle, FResultLCS) + scale +
                   ShownItemName(FQuantity) + ".";
}

namespace {
// The stage record of the shown static stress item, null when it has none.
const TStageRecord* StaticStressRecord(const TResStac& result, int item, int norm)
{
    // The item leads to a stage index, that to a stage code, and the code to a record in the
    // norm's table. Each link may be missing, and then the result is null. The sign is tested
    // before the cast, which would turn a negative index into a huge one.
    const std::int32_t stage = result.StressItemToStage(item);
    if (stage < 0 || static_cast<std::size_t>(stage) >= result.StressStages.size())
        return nullptr;
    const TStageRecord* table = FindStressStageTable(norm);
    return table != nullptr ? FindStageRecord(table, result.StressStages[static_cast<std::size_t>(stage)]) : nullptr;
}
} // namespace

void TPipelineView::BuildStressCaption()
{
    const std::string prefix = GetResultPrefix();
    const std::string item = ShownItemName(FQuantity);
    // Ordinary stresses are assumed at first: the stress unit with two decimals. Only static
    // results with a record in the norm's table replace this, so other kinds and unknown norms
    // keep these values.
    int group = StressUnits;
    int decimals = 2;
    const TPipeline* pipeline = GetPipeline();
    if (FResultChoice.Kind == 1 && StaticResults != nullptr && pipeline != nullptr) {
        if (const TStageRecord* record = StaticStressRecord(*StaticResults, FResultChoice.Item, pipeline->NormCode)) {
            // A unit group beyond the table marks a value without units; as -1 it takes the branch
            // below that clears the legend title.
            group = record->UnitGroup < PipelineUnitGroupCount ? record->UnitGroup : -1;
            decimals = record->Decimals;
        }
    }
    if (group >= 0) {
        // The legend's unit, title and divisor are set together, since the numbers on the scale
        // must match the unit named above them.
        FLegendUnit = &PipelineUnitGroups[group];
        LegendTitle = UnitName(group);
        ValueDivisor = PipelineUnitGroups[group].GetCurrentFactor();
    } else {
        LegendTitle.clear();
        ValueDivisor = 1.0f;
        if (group != -2)
            RelativeValues = false;
    }
    if (group == StressUnits) {
        if (RelativeValues) {
            // Relative stresses are pure ratios, so the unit title and the divisor set just above
            // are taken back.
            LegendTitle.clear();
            ValueDivisor = 1.0f;
            LegendFormat = "%3.2f";
            FormatToString(CaptionLines, "%s. Относительные напряжения.\r\n%s.", prefix.c_str(), item.c_str());
        } else {
            // The unit's factor adds decimals to those of the record: two decimals and a factor of
            // 150 give four and the format "%3.4f". Large units thus still show differences
            // between small numbers.
            LegendFormat = FixedFormat(decimals + FactorDecimals(StressUnits));
            FormatToString(CaptionLines, "%s. Расчётные напряжения (%s).\r\n%s", prefix.c_str(),
                           UnitName(StressUnits), item.c_str());
        }
        return;
    }
    // Values that are not stresses keep the decimals of their record, without any added for the
    // unit.
    LegendFormat = FixedFormat(decimals);
    if (RelativeValues) {
        LegendTitle.clear();
        FormatToString(CaptionLines, "%s. Относительные значения.\r\n%s.", prefix.c_str(), item.c_str());
    } else {
        FormatToString(CaptionLines, "%s. Расчётные значения.\r\n%s", prefix.c_str(), item.c_str());
    }
}

void TPipelineView::BuildForceCaption()
{
    ClearSectionMarks();
    // Only a single component has one unit for the legend. When all factors are shown together,
    // forces and moments differ in unit, and the group is left as it is.
    if (FForceParam >= 1 && FForceParam <= 6)
        SetUnitGroup(FForceParam <= 3 ? ForceUnits : MomentUnits, 2);
    CaptionLines = ForceHead(GetResultPrefix(), FForceParam, FForceWCS) + ".\r\n" + ShownItemName(FQuantity);
}

// Returns a title and leaves the caption and the legend settings alone. It shares the heads with
// the captions, so both name a quantity alike, but leaves out the deformation scale.
std::string TPipelineView::BuildResultTitle()
{
    const std::string prefix = GetResultPrefix();
    std::string title;
    if (const TMotion* motion = MotionOf(FQuantity)) {
        title = MotionHead(prefix, *motion, FDisplParam, FViewAngle, FResultLCS) + ".";
    } else if (FQuantity == PipelineQuantity::Stresses) {
        if (RelativeValues)
            FormatToString(title, "%s. Относительные напряжения.", prefix.c_str());
        else
            FormatToString(title, "%s. Расчетные напряжения (%s).", prefix.c_str(), UnitName(StressUnits));
    } else if (FQuantity == PipelineQuantity::SupportLoads) {
        // The support at the document's current section tells the axes.
        bool local = false;
        // One support with local axes among the elements at the current section is enough to name
        // the local system. Without a document or a current section the title names the global
        // one.
        if (const auto* document = dynamic_cast<const TPipelineDoc*>(GetPipeline()))
            if (const TSection* section = document->GetCurrentSection())
                for (const TElement* element : section->Elements)
                    if (const auto* support = dynamic_cast<const TSupport*>(element))
                        local = local || support->UsesLocalAxes();
        FormatToString(title, "%s. Нагрузки на опоры (%s): P1,P2,P3 (%s), M1,M2,M3 (%s).", prefix.c_str(),
                       local ? "ЛСК" : "ГСК", UnitName(ForceUnits), UnitName(MomentUnits));
    } else if (FQuantity == PipelineQuantity::Forces) {
        title = ForceHead(prefix, FForceParam, FForceWCS) + ".";
    } else {
        // Other quantities have no title; the empty string is returned here, before an item name
        // could be added to it.
        return title;
    }
    // Only results of kind 3 get the item name as a second line; for the rest the title is a
    // single line.
    if (FResultChoice.Kind == 3)
        title += "\r\n" + ShownItemName(FQuantity);
    return title;
}

void TPipelineView::BuildSourceCaption()
{
    for (const TTwoUnitCaption& caption : TwoUnitCaptions)
        if (caption.Quantity == FQuantity) {
            FormatToString(CaptionLines, caption.Format, UnitName(caption.First), UnitName(caption.Second));
            return;
        }
    const std::optional<TDisplayEntry> entry = FindDisplayEntry(FQuantity);
    const TQuantityInfo* info = entry.has_value() ? entry->Info : nullptr;
    // A quantity without an entry, or with an entry that has no description, clears the caption,
    // so that no text of an earlier quantity remains.
    if (info == nullptr) {
        CaptionLines.clear();
        return;
    }
    const TPipeline* pipeline = GetPipeline();
    const int k = pipeline != nullptr ? pipeline->CurrentVariant : 0;
    // Variant 0 gets the plain caption, like quantities that do not depend on the load. A k other
    // than 0 also proves that there is a pipeline, since without one k is 0.
    if (info->IsPerVariant() && k != 0) {
        // Variants and combinations share one numbering, the combinations after the variants. With
        // n = 3, k = 2 is load variant 2, while k = 3 is the combination at index 0, shown as
        // number 1.
        const int n = pipeline->LoadVariants.GetCount();
        if (k < n) {
            const TLoadVariant* variant = pipeline->LoadVariants.At(k);
            FormatToString(CaptionLines, "%s (Вариант нагрузки №%d. %s)", info->name, k,
                           variant != nullptr ? NonNull(variant->GetName()) : "");
        } else {
            const TLoadCombination* combination = pipeline->LoadCombinations.At(k - n);
            FormatToString(CaptionLines, "%s (Комбинация нагрузок №%d. %s)", info->name, k - n + 1,
                           combination != nullptr ? NonNull(combination->GetName()) : "");
        }
        return;
    }
    // A quantity without a unit group is shown by its name alone, with no empty brackets after it.
    if (const CUnitGroup* unit = info->GetUnitGroup())
        FormatToString(CaptionLines, "%s (%s)", info->name, unit->GetCurrentName());
    else
        FormatToString(CaptionLines, "%s", info->name);
}
