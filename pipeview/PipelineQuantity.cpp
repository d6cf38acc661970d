// The display quantity: the legend of a source quantity and the colour of
// each segment and tee by the same value rules.
#include <cmath>
#include <cstdio>
#include <string>

#include "Colors.h"
#include "EditionSettings.h"
#include "Elbow.h"
#include "Ground.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "Reducer.h"
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "UnitTables.h"

namespace {
constexpr std::uint32_t LightGrey = 0xC0C0C0;
constexpr std::uint32_t Grey = 0x808080;
constexpr float ErrorValue = -1.0f;
const char* const InputError = "Ошибка в исх. данных";

std::string Printf(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

std::string TrimmedName(const TSegment& segment)
{
    std::string name(segment.MatName, strnlen(segment.MatName, sizeof segment.MatName));
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

const TPipe* StraightPipe(const TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == 101 ? static_cast<const TPipe*>(segment) : nullptr;
}

const TPipe* AnyPipe(const TSegment* segment)
{
    return dynamic_cast<const TPipe*>(segment);
}

// The thinning allowance in percent of the wall; a wall of 0 is an input
// fault, not an infinite percentage.
bool ThinningPercent(const TSegment* segment, float& percent)
{
    float allowance = 0.0f;
    float wall = 0.0f;
    if (const TPipe* pipe = AnyPipe(segment)) {
        allowance = pipe->C1;
        wall = pipe->S;
    } else if (const auto* reducer = dynamic_cast<const TReducer*>(segment)) {
        allowance = reducer->C1;
        wall = std::min(reducer->S1, reducer->S2);
    } else {
        return false;
    }
    percent = wall > 0.0f ? allowance * 100.0f / wall : ErrorValue;
    return true;
}

bool ThinningAllowance(const TSegment* segment, float& allowance)
{
    if (const TPipe* pipe = AnyPipe(segment))
        allowance = pipe->C1;
    else if (const auto* reducer = dynamic_cast<const TReducer*>(segment))
        allowance = reducer->C1;
    else
        return false;
    return true;
}

// Calls visit(run, section index, segment) for every visible segment.
template <class Visit>
void ForEachVisibleSegment(const TPipeline* pipeline, Visit visit)
{
    if (pipeline == nullptr)
        return;
    for (TSuperElement* run : pipeline->GetRuns()) {
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSegment* segment = run->GetSection(i)->GetSegment();
            if (segment != nullptr && segment->IsVisible())
                visit(*run, i, *segment);
        }
    }
}

bool IsNotPipe(const TSegment& segment)
{
    const int kind = segment.GetKindCode();
    return kind == 103 || kind == 104 || kind == 106 || kind == 107;
}

std::string PipeSizeLabel(const TPipe& pipe, float divisor)
{
    return Printf("%g x %g", pipe.Dh / divisor, pipe.S / divisor);
}

std::string TeeSizeLabel(const TTroinik& tee, float divisor)
{
    return Printf("%g x %g, %g x %g", tee.Dmag / divisor, tee.Smag / divisor, tee.Dst / divisor, tee.Sst / divisor);
}

const TTroinik* TeeAt(const TNode* node)
{
    return node != nullptr ? dynamic_cast<const TTroinik*>(node->FindElementOfKind(4)) : nullptr;
}

bool IsOwnStepQuantity(int id)
{
    switch (id) {
    case 1000: case 1001: case 1002: case 1101: case 1185: case 1195: case 1197: case 1599: case 1621: case 1624:
    case 1625: case 1637:
        return true;
    default:
        return id == PipelineQuantity::Source || (id >= 1595 && id <= 1641 && id != 1609 && id != 1610);
    }
}

bool IsModelColourQuantity(int id)
{
    return id == 1594 || id == 1595 || id == 1600 || id == 1601 || (id >= 1605 && id <= 1608) ||
           (id >= 1616 && id <= 1620) || (id >= 1626 && id <= 1635);
}
}  // namespace

void TPipelineView::SetUnitGroup(int group, int decimals)
{
    const CUnitGroup& unit = PipelineUnitGroups[group];
    ValueDivisor = unit.GetCurrentFactor();
    FLegendUnit = &PipelineUnitGroups[group];
    LegendTitle = unit.GetCurrentName();
    const int k = ValueDivisor > 0.0f ? static_cast<int>(std::log10(ValueDivisor)) : 0;
    LegendFormat = Printf("%%3.%df", decimals + (k < 0 ? 0 : k));
}

std::string TPipelineView::FormatByUnit(float value) const
{
    return Printf(LegendFormat.c_str(), value / ValueDivisor);
}

void TPipelineView::SetDisplayQuantity(int quantity, bool redraw)
{
    FQuantity = quantity;
    DisplayQuantity = quantity;
    LegendTitle.clear();
    ColorScale.Clear();
    ColorScale.SetShown(true);
    ColorBands.Shown = 0;
    if (quantity <= PipelineQuantity::LastSource || quantity >= 1000)
        StageSourceQuantity(quantity);
    SetAnimating(quantity == PipelineQuantity::ModeShape);
    if (quantity <= PipelineQuantity::LastSource && FResultChoice.Kind != 0)
        FResultChoice.Kind = 0;
    if (quantity >= PipelineQuantity::Displacements && quantity <= PipelineQuantity::Accelerations) {
        if (FDisplParam >= 4 && FDisplParam <= 6)
            SetUnitGroup(4, 5);
        else if (FDisplParam >= 1 && FDisplParam <= 3)
            SetUnitGroup(0, 2);
        ColorBands.Shown = 1;
        ColorScale.SetShown(false);
    }
    if (redraw)
        Redraw();
}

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
    const int norm = pipeline != nullptr ? pipeline->NormCode : 0;
    auto stageNew = [this](const std::string& label) {
        if (ColorScale.StagedLabelIndex(label.c_str()) == -1)
            ColorScale.AddLabel(label.c_str(), 0.0f, 0);
    };
    int named = 0;
    switch (id) {
    case 1000:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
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
    case 1101:
        ValueDivisor = 1.0f;
        LegendFormat = "%d";
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            ColorScale.AddValue(static_cast<float>(s.TH), s.TH < 0 ? std::string("Нет").c_str() : std::to_string(s.TH + 1).c_str(), 0);
        });
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Нет", LightGrey);
        return false;
    case 1185:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            if (const auto* elbow = dynamic_cast<const TElbow*>(&s))
                ColorScale.AddLabel(GetElbowTypeName(norm, elbow->ElbowType),
                                    static_cast<float>(elbow->ElbowType), 0);
        });
        ColorScale.AddLabel("Не отвод", -1.0f, 0);
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Не отвод", LightGrey);
        return false;
    case 1195:
    case 1197: {
        if (id == 1197) {
            SetUnitGroup(1, 2);
            LegendTitle = std::string("D x S, d x s ") + LegendTitle;
        }
        if (pipeline == nullptr)
            return true;
        for (const TNode* node : pipeline->GetNodes()) {
            const TTroinik* tee = TeeAt(node);
            if (tee == nullptr || !node->IsVisible())
                continue;
            if (id == 1197) {
                ColorScale.AddLabel(TeeSizeLabel(*tee, ValueDivisor).c_str(), 0, 0);
            } else {
                const char* name = GetTeeTypeName(norm, tee->Type);
                ColorScale.AddLabel(name != nullptr && *name != 0 ? name : "Неизвестный", 0, 0);
            }
        }
        return true;
    }
    case 1599:
        ForEachVisibleSegment(pipeline, [&](TSuperElement&, int, TSegment& s) {
            ColorScale.AddValue(static_cast<float>(s.TypeIso), GetInsulationTypeName(s.TypeIso), 0);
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
                if (pipe->Siso != 0.0f)
                    ColorScale.AddValue(pipe->Siso, FormatByUnit(pipe->Siso).c_str(), 0);
                else
                    ColorScale.AddValue(0, "Нет", 0);
            }
        });
        ColorScale.Commit(true);
        ColorScale.SetColorOfLabel("Нет", LightGrey);
        return false;
    default:
        (void)stageNew;
        return false;  // the source model and the quantities without a legend
    }
}

void TPipelineView::StageCatalogueQuantity(int id)
{
    const TQuantityInfo* q = FindQuantityInfo(static_cast<std::uint32_t>(id));
    if (q == nullptr || q->filterTemplate == nullptr)
        return;
    const int kind = q->GetOwnerKind();
    const bool segmentTemplate = dynamic_cast<const TSegment*>(q->filterTemplate) != nullptr && kind != 101;
    if (!segmentTemplate && kind != 101 && kind != 108 && kind != 223)
        return;
    if (q->type == QuantityReal) {
        const CUnitGroup* unit = q->unitGroup >= 0 ? q->GetUnitGroup() : nullptr;
        LegendTitle = unit != nullptr ? unit->GetCurrentName() : "";
    }
    ForEachVisibleSegment(GetPipeline(), [&](TSuperElement&, int, TSegment& s) {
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
            owner = AnyPipe(&s) != nullptr ? s.FindRigidRing() : nullptr;
            if (owner == nullptr) {
                ColorScale.AddValue(-1.0f, "Нет колец жёсткости", Grey);
                return;
            }
        }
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
