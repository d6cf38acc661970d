// The display quantity: the legend of a source quantity and the colour of
// each segment and tee by the same value rules.
#include <cmath>
#include <cstdio>
#include <string>

#include "Colors.h"
#include "Elbow.h"
#include "Ground.h"
#include "LinksOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "Reducer.h"
#include "ResAsStac.h"
#include "Support.h"
#include "ElementIterators.h"
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentValues.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "UnitTables.h"

namespace {
using namespace segment_values;
// LightGrey is put on a label after the commit through SetColorOfLabel, while Grey is passed as
// the colour when the entry is staged. Case 1609 uses both for "Нет", so that entry ends up light.
constexpr std::uint32_t LightGrey = 0xC0C0C0;
constexpr std::uint32_t Grey = 0x808080;
// A marker value rather than a quantity: case 1624 compares against it exactly and shows the
// InputError text instead of a number.
constexpr float ErrorValue = InputErrorValue;
const char* const InputError = "Ошибка в исх. данных";

// Calls visit(run, section index, segment) for every visible segment.
template <class Visit>
void ForEachVisibleSegment(const TPipeline* pipeline, Visit visit)
{
    // Without a pipeline there are no visits, so the visitors may read pipeline->CurrentVariant or
    // *pipeline with no check of their own.
    if (pipeline == nullptr)
        return;
    for (TSuperElement* run : pipeline->GetRuns()) {
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSegment* segment = run->GetSection(i)->GetSegment();
            // A section may have no segment. Hidden segments are passed over too, so the legend
            // lists just what can be seen.
            if (segment != nullptr && segment->IsVisible())
                visit(*run, i, *segment);
        }
    }
}

// Picks the segment kinds that earn a "Не труба" entry in cases 1621 and 1639. A segment that is
// neither a pipe nor one of these kinds leaves no trace in those legends.
bool IsNotPipe(const TSegment& segment)
{
    const int kind = segment.GetKindCode();
    return kind == 103 || kind == 104 || kind == 106 || kind == 107;
}

// Gives null for a null node, for a node without an element of kind 4 and for an element of
// another class, so callers need a single test.
const TTroinik* TeeAt(const TNode* node)
{
    return node != nullptr ? dynamic_cast<const TTroinik*>(node->FindElementOfKind(4)) : nullptr;
}

// Routes an id either to StageOwnStep or to the catalogue. An id below 1595 with a step of its own
// must be listed here as well as in that switch, otherwise the catalogue path takes it.
bool IsOwnStepQuantity(int id)
{
    switch (id) {
    case 1000: case 1001: case 1002: case 1084: case 1085: case 1101: case 1185: case 1186: case 1195: case 1290: case 1609: case 1197: case 1278: case 1297: case 1298:
    case 1299: case 1300: case 1301: case 1599: case 1611: case 1612: case 1613: case 1614: case 1615: case 1621: case 1622:
    case 1638: case 1639:
    case 1624: case 1625: case 1636: case 1637: case 1640: case 1641:
        return true;
    default:
        // The range also takes ids that have no case in StageOwnStep, such as 1600; they reach its
        // default and stage nothing. 1610 is left out because SetDisplayQuantity builds its legend
        // separately.
        return id == PipelineQuantity::Source || (id >= 1595 && id <= 1641 && id != 1610);
    }
}

}  // namespace

// Sets the divisor, title and number format together, so FormatByUnit must come after it. It
// overwrites LegendTitle, which is why steps with a title prefix add it afterwards. The group
// indexes PipelineUnitGroups with no range check.
void TPipelineView::SetUnitGroup(int group, int decimals)
{
    const CUnitGroup& unit = PipelineUnitGroups[group];
    ValueDivisor = unit.GetCurrentFactor();
    FLegendUnit = &PipelineUnitGroups[group];
    LegendTitle = unit.GetCurrentName();
    // Large units get extra decimals so that small quotients stay readable. With decimals 2, a
    // factor of 500 has log10 of about 2.7, cut to 2, giving "%3.4f"; a factor of 0.01 gives -2,
    // which counts as 0, hence "%3.2f". The test keeps log10 away from zero and negative factors.
    const int k = ValueDivisor > 0.0f ? static_cast<int>(std::log10(ValueDivisor)) : 0;
    LegendFormat = "%3." + std::to_string(decimals + (k < 0 ? 0 : k)) + "f";
}

// Depends on the ValueDivisor and LegendFormat last set. The format must be a floating-point one:
// after case 1101 has set "%d" this method must not be used, and that case builds its labels
// itself.
std::string TPipelineView::FormatByUnit(float value) const
{
    return Printf(LegendFormat.c_str(), value / ValueDivisor);
}

// Rebuilds the legend from nothing for the chosen quantity, then settles the result choice, the
// caption and the editing mode. Calling it again with the same quantity refreshes the legend.
void TPipelineView::SetDisplayQuantity(int quantity, bool redraw)
{
    // Has to be compared before FQuantity is overwritten; a refresh with the same quantity leaves
    // the flag as it was.
    if (quantity != FQuantity)
        FCollisionChosen = true;
    FQuantity = quantity;
    DisplayQuantity = quantity;
    // Emptied first because many steps set no title, and the previous quantity's unit would
    // otherwise stay above their legend.
    LegendTitle.clear();
    GetShellServices().CloseSectionWindow();
    ColorScale.Clear();
    // Shown again here because the displacement branch below hides the scale in favour of the
    // colour bands.
    ColorScale.SetShown(true);
    ColorBands.Shown = 0;
    if (quantity <= PipelineQuantity::LastSource || quantity >= 1000)
        StageSourceQuantity(quantity);
    if (quantity == 1610)
        BuildCollisionLegend();
    SetAnimating(quantity == PipelineQuantity::ModeShape);
    // Remembered in a local because Kind is zeroed on the next lines, while ReturnToEditing has to
    // wait until the caption is updated.
    const bool leavesResult = quantity <= PipelineQuantity::LastSource && FResultChoice.Kind != 0;
    if (leavesResult)
        FResultChoice.Kind = 0;
    if (quantity == PipelineQuantity::SupportLoads)
        StageSupportWarnings();
    if (quantity >= PipelineQuantity::Displacements && quantity <= PipelineQuantity::Accelerations) {
        // Parameters 4 to 6 take unit group 4 with five decimals, 1 to 3 take group 0 with two.
        // Any other value keeps the unit set earlier.
        if (FDisplParam >= 4 && FDisplParam <= 6)
            SetUnitGroup(4, 5);
        else if (FDisplParam >= 1 && FDisplParam <= 3)
            SetUnitGroup(0, 2);
        ColorBands.Shown = 1;
        ColorScale.SetShown(false);
    }
    UpdateResultCaption();
    // Clicks select again once no result is shown.
    if (leavesResult)
        ReturnToEditing();
    if (redraw)
        Redraw();
}

// Ids from 1642 up stage nothing. The catalogue path commits its own legend, so the commit here is
// just for own steps that return true.
void TPipelineView::StageSourceQuantity(int id)
{
    if (id >= 1642)
        return;
    if (!IsOwnStepQuantity(id)) {
        StageCatalogueQuantity(id);
        return;
    }
    if (StageOwnStep(id))
        ColorScale.Commit(true);
}

// Stages the legend of a quantity with a step of its own; false when the
// step leaves the legend uncommitted.
bool TPipelineView::StageOwnStep(int id)
{
    const TPipeline* pipeline = GetPipeline();
    // The norm code selects the wording of material, elbow, tee and condition labels; 0 stands in
    // when there is no pipeline.
    const int norm = pipeline != nullptr ? pipeline->NormCode : 0;
    // Running number for text labels that have no natural value. Names A, B, A give A the value 1
    // and B the value 2, and the second A is skipped.
    int named = 0;
    switch (id) {
    case 1000:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // MatDB 0 means the material is given by its characteristics. Otherwise the number is
            // part of the label, so two materials of the same name under different numbers remain
            // distinct.
            if (s.MatDB == 0)
                ColorScale.AddValue(0, "Задан хар-ками", 0);
            else
                ColorScale.AddValue(static_cast<float>(s.MatDB),
                                    (TrimmedName(s) + " (" + std::to_string(s.MatDB) + ")").c_str(), 0);
        });
        return true;
    case 1001:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            const std::string name = TrimmedName(s);
            if (name.empty())
                ColorScale.AddValue(0, "Без названия", 0);
            else if (ColorScale.StagedLabelIndex(name.c_str()) == -1)
                ColorScale.AddLabel(name.c_str(), static_cast<float>(++named), 0);
        });
        return true;
    case 1002:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            ColorScale.AddValue(static_cast<float>(s.MatType), MaterialClassName(norm, s.MatType), 0);
        });
        return true;
    case 1084:
    case 1085:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // The label is taken for the current variant, so the legend has to be staged again
            // when the variant changes. Distinct labels are numbered from 1.
            const std::string label = ConditionLabel(s, pipeline->CurrentVariant, id, norm);
            if (ColorScale.StagedLabelIndex(label.c_str()) == -1)
                ColorScale.AddLabel(label.c_str(), static_cast<float>(++named), 0);
        });
        return true;
    case 1596:
    case 1597:
    case 1598:
    case 1623:
        SetUnitGroup(id == 1623 ? 9 : 5, 2);
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // 1623 concerns pipes alone, so other segments add no entry; the other three ids take
            // every visible segment.
            if (id == 1623 && AnyPipe(&s) == nullptr)
                return;
            const float q = DistributedValue(s, pipeline->CurrentVariant, id);
            ColorScale.AddValue(q, FormatByUnit(q).c_str(), 0);
        });
        return true;
    case 1101:
        ValueDivisor = 1.0f;
        LegendFormat = "%d";
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // TH counts from zero and is shown from one: TH 0 reads "1", TH 4 reads "5", and a
            // negative TH reads "Нет". The value staged is TH itself. The temporary strings live
            // until the AddValue call ends.
            ColorScale.AddValue(static_cast<float>(s.TH), s.TH < 0 ? std::string("Нет").c_str() : std::to_string(s.TH + 1).c_str(), 0);
        });
        // This step commits itself because it recolours a label afterwards. Returning false then
        // keeps StageSourceQuantity from committing a second time; the other self-committing steps
        // follow the same pattern.
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Нет", LightGrey);
        return false;
    case 1185:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            if (const auto* elbow = dynamic_cast<const TElbow*>(&s))
                ColorScale.AddLabel(GetElbowTypeName(norm, elbow->ElbowType),
                                    static_cast<float>(elbow->ElbowType), 0);
        });
        // Added whether or not a non-elbow is present, so the entry appears even for a pipeline
        // made of elbows alone or when there is no pipeline.
        ColorScale.AddLabel("Не отвод", -1.0f, 0);
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не отвод", LightGrey);
        return false;
    case 1186:
        LegendTitle = "%";
        // The ovality is already a percentage, so the divisor is 1 and the title is set by hand
        // instead of through SetUnitGroup.
        ValueDivisor = 1.0f;
        LegendFormat = "%.2f";
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            if (const TElbow* elbow = Elbow(&s))
                ColorScale.AddLabel(Printf("%.2f", elbow->Ovality).c_str(), elbow->Ovality, 0);
        });
        ColorScale.AddLabel("Не отвод", -1.0f, 0);
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не отвод", LightGrey);
        return false;
    case 1290:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // Segments that are not pipes are left out altogether, so "Нет" means a pipe without a
            // ring.
            if (AnyPipe(&s) == nullptr)
                return;
            if (const TRigidRing* ring = s.FindRigidRing())
                ColorScale.AddValue(static_cast<float>(ring->Exist), "Есть", 0);
            else
                ColorScale.AddValue(0, "Нет", 0);
        });
        return true;
    case 1609:
        LegendTitle = "№. Название";
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            const auto [value, label] = PartsEntry(*pipeline, s);
            ColorScale.AddValue(value, label.c_str(), label == "Нет" ? Grey : 0);
        });
        ColorScale.Commit(true);
        // Sorting follows the commit, and the two special entries are then coloured by label, so
        // their colour does not depend on where sorting puts them.
        ColorScale.SortDescending();
        ColorScale.SetColorOfLabel("Нет", LightGrey);
        ColorScale.SetColorOfLabel("Разные", 0x1B5C72);
        return false;
    case 1195:
    case 1197: {
        if (id == 1197) {
            SetUnitGroup(1, 2);
            // Prefixes the unit name that SetUnitGroup has just stored; in the reverse order the
            // prefix would be lost.
            LegendTitle = std::string("D x S, d x s ") + LegendTitle;
        }
        // Tees hang on nodes, so this step walks the nodes itself and needs its own null check.
        // Visibility is likewise that of the node, not of a segment.
        if (pipeline == nullptr)
            return true;
        for (const TNode* node : pipeline->GetNodes()) {
            const TTroinik* tee = TeeAt(node);
            if (tee == nullptr || !node->IsVisible())
                continue;
            if (id == 1197) {
                // Each tee entry is staged with value 0, so the text alone distinguishes one size
                // or type from another.
                ColorScale.AddLabel(TeeSizeLabel(*tee, ValueDivisor).c_str(), 0, 0);
            } else {
                ColorScale.AddLabel(TeeTypeLabel(norm, *tee).c_str(), 0, 0);
            }
        }
        return true;
    }
    case 1278:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            if (const auto* joint = dynamic_cast<const TCompense*>(&s))
                ColorScale.AddLabel(CompensatorName(*joint).c_str(), static_cast<float>(joint->Type), 0);
        });
        ColorScale.AddLabel("Не компенсатор", -1.0f, 0);
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не компенсатор", LightGrey);
        return false;
    case 1297:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // GrnExist 1 reads "Есть" and any other value reads "Коэф-ты постели". A segment
            // without soil gets -1, which keeps it apart from a GrnExist of 0.
            if (const TGround* soil = s.FindGround())
                ColorScale.AddValue(static_cast<float>(soil->GrnExist),
                                    soil->GrnExist == 1 ? "Есть" : "Коэф-ты постели", 0);
            else
                ColorScale.AddValue(-1.0f, "Нет", 0);
        });
        return true;
    case 1298:
    case 1299:
    case 1300:
    case 1301:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            const TGround* soil = s.FindGround();
            if (soil == nullptr) {
                ColorScale.AddValue(0, "Нет", 0);
                return;
            }
            // SoilValue chooses the number by id. For 1301 it is a cushion type named by
            // CushionName; for the other three it is a soil number, so 3 reads "Грунт №3" and 0
            // reads "Не определен".
            const int n = SoilValue(*soil, id);
            if (id == 1301)
                ColorScale.AddValue(static_cast<float>(n), CushionName(n).c_str(), 0);
            else if (n != 0)
                ColorScale.AddValue(static_cast<float>(n), ("Грунт №" + std::to_string(n)).c_str(), 0);
            else
                ColorScale.AddValue(0, "Не определен", 0);
        });
        ColorScale.Commit(true);
        if (id == 1301)
            ColorScale.SetColorOfLabel("Нет", LightGrey);
        return false;
    case 1611:
    case 1612:
    case 1613:
    case 1614:
    case 1615:
        SetUnitGroup(5, 2);
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            float q = 0;
            // A false return means the segment has no such weight and gets no entry; q is read
            // just after a true return.
            if (WeightPerLength(&s, id, q, pipeline->CurrentVariant))
                ColorScale.AddValue(q, FormatByUnit(q).c_str(), 0);
        });
        return true;
    case 1638:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            float r = 0;
            if (!AutofrettageValue(&s, id, r))
                return;
            static const char* const labels[] = {"Пластика по всей толщине", InputError, "Не требуется", "Требуется"};
            // The result code runs from -2 to 1 and is shifted by 2 into the table: -2 picks the
            // first label, 0 picks "Не требуется", 1 picks "Требуется". A new code needs a new
            // label, as the index is not checked.
            ColorScale.AddValue(r, labels[static_cast<int>(r) + 2], 0);
        });
        return true;
    case 1639: {
        SetUnitGroup(6, 2);
        if (pipeline == nullptr)
            return true;
        for (TSuperElement* run : pipeline->GetRuns()) {
            // Collected per run, so "Не труба" is staged at most once for each run and after that
            // run's own values. This is why the step does not use ForEachVisibleSegment.
            bool other = false;
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
                const TSegment* s = run->GetSection(i)->GetSegment();
                float p = 0;
                if (s == nullptr || !s->IsVisible())
                    continue;
                if (!AutofrettageValue(s, id, p)) {
                    other = other || IsNotPipe(*s);
                    continue;
                }
                // The codes -2, -1 and 0 get words, as in 1638. The remaining values are
                // pressures, divided by the unit and printed with "%g" rather than LegendFormat.
                switch (static_cast<int>(p)) {
                case -2: ColorScale.AddValue(-2.0f, "Пластика по всей толщине", 0); break;
                case -1: ColorScale.AddValue(-1.0f, InputError, 0); break;
                case 0: ColorScale.AddValue(0, "Автофр. не требуется ", 0); break;
                default: ColorScale.AddLabel(Printf("%g", p / ValueDivisor).c_str(), p, 0); break;
                }
            }
            if (other)
                ColorScale.AddLabel("Не труба", 0, 0);
        }
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не труба", LightGrey);
        return false;
    }
    case 1622:
        SetUnitGroup(1, 2);
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            const int kind = s.GetKindCode();
            // Besides pipes, kinds 103 and 104 can carry a jacket. Other segments are skipped, so
            // they do not show up as "Нет".
            if (AnyPipe(&s) == nullptr && kind != 103 && kind != 104)
                return;
            const float j = JacketDiameter(&s);
            if (j > 0.0f)
                ColorScale.AddValue(j, FormatByUnit(j).c_str(), 0);
            else
                ColorScale.AddValue(0, "Нет", 0);
        });
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Нет", LightGrey);
        return false;
    case 1636:
        SetUnitGroup(1, 2);
        LegendTitle = std::string("D x s x R ") + LegendTitle;
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            if (const TElbow* elbow = Elbow(&s))
                ColorScale.AddLabel(ElbowSizeLabel(*elbow, ValueDivisor).c_str(), 0, 0);
        });
        ColorScale.AddLabel("Не отвод", -1.0f, 0);
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не отвод", LightGrey);
        return false;
    case 1640:
    case 1641:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            // One float carries both markers and results: -3 is an input error, -2 no soil, -1 not
            // a pipe. These must be tested before the value is read as a verdict (1641, where 1
            // passes) or as an ovality (1640).
            const float v = OvalityValue(&s, id == 1641);
            if (v == -3.0f)
                ColorScale.AddValue(v, InputError, 0);
            else if (v == -2.0f)
                ColorScale.AddValue(v, "Нет грунта", 0);
            else if (v == -1.0f)
                ColorScale.AddValue(v, "Не труба", Grey);
            else if (id == 1641)
                ColorScale.AddValue(v, v == 1.0f ? "Проходит" : "Не проходит", 0);
            else
                ColorScale.AddValue(v, Printf("%.2f", v).c_str(), 0);
        });
        return true;
    case 1599:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            ColorScale.AddValue(static_cast<float>(s.TypeIso), InsulationName(s.TypeIso).c_str(), 0);
        });
        return true;
    case 1621: {
        SetUnitGroup(1, 2);
        LegendTitle = std::string("D x S ") + LegendTitle;
        if (pipeline == nullptr)
            return true;
        for (TSuperElement* run : pipeline->GetRuns()) {
            bool other = false;
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
                const TSegment* s = run->GetSection(i)->GetSegment();
                if (s == nullptr || !s->IsVisible())
                    continue;
                // The value is the diameter alone while the label gives the whole size, so pipes
                // of one diameter with different walls share a value and differ by label.
                if (const TPipe* pipe = AnyPipe(s))
                    ColorScale.AddLabel(PipeSizeLabel(*pipe, ValueDivisor).c_str(), pipe->Dh, 0);
                else if (IsNotPipe(*s))
                    other = true;
            }
            if (other)
                ColorScale.AddLabel("Не труба", 0, 0);
        }
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не труба", LightGrey);
        return false;
    }
    case 1624:
        LegendTitle = "%";
        ValueDivisor = 1.0f;
        LegendFormat = "%.2f";
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            float percent = 0;
            // There are three outcomes: false leaves the segment out, ErrorValue gives the input
            // error entry, and anything else is a percentage with two decimals.
            if (!ThinningPercent(&s, percent))
                return;
            if (percent == ErrorValue)
                ColorScale.AddValue(ErrorValue, InputError, 0);
            else
                ColorScale.AddValue(percent, Printf("%.2f", percent).c_str(), 0);
        });
        return true;
    case 1625:
        SetUnitGroup(1, 2);
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            float allowance = 0;
            if (ThinningAllowance(&s, allowance))
                ColorScale.AddValue(allowance, FormatByUnit(allowance).c_str(), 0);
        });
        return true;
    case 1637:
        SetUnitGroup(1, 2);
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            if (const TPipe* pipe = AnyPipe(&s)) {
                // A thickness of exactly zero means no insulation layer and reads "Нет"; segments
                // that are not pipes add nothing.
                if (pipe->Siso != 0.0f)
                    ColorScale.AddValue(pipe->Siso, FormatByUnit(pipe->Siso).c_str(), 0);
                else
                    ColorScale.AddValue(0, "Нет", 0);
            }
        });
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Нет", LightGrey);
        return false;
    case 1602:
    case 1603:
    case 1604:
        // The return value is handed on, so StageDynamicModel decides whether the caller commits.
        return StageDynamicModel(id);
    default:
        return false;  // the source model and the quantities without a legend
    }
}

// Stages a quantity from its catalogue description: the owner kind tells which element of a
// segment holds the value, and the type tells how to read it. An unknown id or one without a
// template leaves the legend empty and uncommitted.
void TPipelineView::StageCatalogueQuantity(int id)
{
    const TQuantityInfo* q = FindQuantityInfo(static_cast<std::uint32_t>(id));
    if (q == nullptr || q->filterTemplate == nullptr)
        return;
    const int kind = q->GetOwnerKind();
    // Kind 101 is excluded although its template may be a segment, because it is limited to
    // straight pipes and shows the rest as "Не труба".
    const bool segmentTemplate = dynamic_cast<const TSegment*>(q->filterTemplate) != nullptr && kind != 101;
    if (!segmentTemplate && kind != 101 && kind != 108 && kind != 223)
        return;
    if (q->type == QuantityReal) {
        // A negative unitGroup means the quantity has no unit, so GetUnitGroup is not called and
        // the title stays empty.
        const CUnitGroup* unit = q->unitGroup >= 0 ? q->GetUnitGroup() : nullptr;
        LegendTitle = unit != nullptr ? unit->GetCurrentName() : "";
    }
    ForEachVisibleSegment(GetPipeline(), [&](TSuperElement&, int, TSegment& s) {
        // The element the value is read from: the segment itself by default, replaced below by its
        // soil for kind 108 or its rigid ring for kind 223. A missing owner gets a grey entry at
        // -1 and ends the visit.
        TElement* owner = &s;
        if (kind == 101) {
            if (StraightPipe(&s) == nullptr) {
                ColorScale.AddValue(-1.0f, "Не труба", Grey);
                return;
            }
        } else if (kind == 108) {
            owner = s.FindGround();
            if (owner == nullptr) {
                ColorScale.AddValue(-1.0f, "Нет грунта", Grey);
                return;
            }
        } else if (kind == 223) {
            // A ring is looked up on pipes alone; a segment of another kind falls under the same
            // "no rings" entry.
            owner = AnyPipe(&s) != nullptr ? s.FindRigidRing() : nullptr;
            if (owner == nullptr) {
                ColorScale.AddValue(-1.0f, "Нет колец жёсткости", Grey);
                return;
            }
        }
        // The pointer is untyped, so q->type must match the stored field before it is cast. Null
        // means this element lacks the quantity, and types other than integer and real add no
        // entry.
        const void* value = owner->GetValuePtr(q, -1);
        if (value == nullptr)
            return;
        if (q->type == QuantityInteger) {
            const auto n = *static_cast<const std::int32_t*>(value);
            ColorScale.AddValue(static_cast<float>(n), std::to_string(n).c_str(), 0);
        } else if (q->type == QuantityReal) {
            const float v = *static_cast<const float*>(value);
            const CUnitGroup* unit = q->unitGroup >= 0 ? q->GetUnitGroup() : nullptr;
            ColorScale.AddValue(v, unit != nullptr ? unit->FormatValue(2, v).c_str() : Printf("%g", v).c_str(), 0);
        }
    });
    ColorScale.Commit(true);
}

namespace {
// One row of the warnings table. Code is compared with the whole mark, not as a bit mask, and is
// also staged as the entry's value.
struct TWarning {
    std::uint32_t Code;
    const char* Label;
    std::uint32_t Color;
};
// The support checks' warning codes as the legend lists them.
const TWarning SupportWarnings[] = {
    {0x2000000, "Вертикальная нагрузка вверх", 0x8000FF},
    {0x3000000, "Превышение доп. нагрузок", 0x0000FF},
    {0x4000000, "Нагрузка на пружинную подвеску <= 0", 0xFF00FF},
    {0x5000000, "Нагр. на пруж.подвеску > макс. табл.", 0xFF0080},
    {0x6000000, "Нагр. на пруж.подвеску > табл.", 0xFF0080},
    {0x7000000, "Нагрузка на подвеску = 0", 0xC800C8},
    {0x8000000, "Нагрузка на пружинную опору <= 0", 0xFF00FF},
    {0x10000000, "Нагр. на пруж.опору > макс. табл.", 0xFF0080},
    {0x20000000, "Нагр. на пруж.опору > табл.", 0xFF0080},
};

void StageWarning(TColorScale& scale, std::uint32_t code)
{
    // Lift-off is tested first and ends the function, so a mark with lift-off bits is listed as
    // lift-off alone. Its various marks share one entry at 16777216, which is 0x1000000, just
    // below the table's lowest code.
    if (HasLiftOffBits(code) || code == SupportMarkLiftOff) {
        scale.AddLabel("Отрыв от опоры", 16777216.0f, 0x0080FF);
        return;
    }
    // A mark that equals no code in the table adds nothing. The listed codes are small multiples
    // of 0x1000000, so their conversion to float is exact.
    for (const TWarning& warning : SupportWarnings)
        if (warning.Code == code)
            scale.AddLabel(warning.Label, static_cast<float>(code), warning.Color);
}
}  // namespace

// The supports' warnings in the shown static or seismic result, as marked
// in the view's own results.
void TPipelineView::StageSupportWarnings()
{
    // Marks are written to and read from the view's own results, while the check runs on the shown
    // ones. The casts give null for results of another class.
    auto* results = dynamic_cast<TResAsStac*>(FResults.get());
    const TPipeline* pipeline = GetPipeline();
    // Leaving here keeps the title empty and commits nothing.
    if ((FResultChoice.Kind != 1 && FResultChoice.Kind != 3) || results == nullptr || pipeline == nullptr)
        return;
    // The warnings are those of the shown result as it is now.
    if (auto* source = dynamic_cast<TResAsStac*>(GetShownResults())) {
        // Old marks are cleared before the check writes new ones, otherwise a support that no
        // longer has a warning would still be listed. If the shown results are of another class,
        // the marks already held are used.
        results->ClearSupportStates();
        source->CheckSupports(TResultSelector{FResultChoice.Kind, FResultChoice.Item, FResultChoice.StressGroup,
                                              FResultChoice.Case},
                              *results);
    }
    LegendTitle = "Предупреждения";
    auto stage = [&](const TSupport* support) {
        // A support without a record in these results is skipped.
        if (const TSupportResultRecord* record = support->FindResultRecord(results))
            StageWarning(ColorScale, record->Mark);
    };
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // The cursor must be reset for each run; NextSupport moves it forward and returns null
        // when the run has no more supports.
        int cursor = RunValueNotGiven;
        while (const TSupport* support = run->NextSupport(&cursor))
            stage(support);
    }
    // Supports placed on nodes are not reached through the runs, so a second pass stages them by
    // the same rule before the single commit.
    TNodeCursor nodes(pipeline->GetNodes());
    while (const TSupport* support = TPipeline::NextSupportOnNodes(nodes))
        stage(support);
    ColorScale.Commit(false);
}
