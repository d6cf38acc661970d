// Colours of segments, tees and other elements for the shown quantity, and
// the offset at which an element is drawn on the deformed shape.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Colors.h"
#include "EditionSettings.h"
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
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"

namespace {
const CVector3D NoColour(-1.0f, -1.0f, -1.0f);
const CVector3D Black(0.0f, 0.0f, 0.0f);

std::string Printf(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

const TPipe* AnyPipe(const TSegment* segment)
{
    return dynamic_cast<const TPipe*>(segment);
}

std::string TrimmedName(const TSegment& segment)
{
    std::string name(segment.MatName, strnlen(segment.MatName, sizeof segment.MatName));
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}
}  // namespace

CVector3D TPipelineView::SourceColor(const TSegment* segment) const
{
    const std::uint32_t* colours = RenderStyle != 0 ? Colors3D : Colors2D;
    return ColorToVector(segment != nullptr && segment->IsSelected() ? color_select : colours[0]);
}

CVector3D TPipelineView::GetSegmentColor(const TSuperElement* run, std::int32_t section) const
{
    TSegment* u = nullptr;
    if (run != nullptr && section >= 0 && section < run->GetSectionCount())
        u = run->GetSection(section)->GetSegment();
    const int id = FQuantity;
    const TPipeline* pipeline = GetPipeline();
    const int norm = pipeline != nullptr ? pipeline->NormCode : 0;
    const auto byValue = [this](float x) { return ColorScale.ColorVectorOf(x); };
    const auto byLabel = [this](const std::string& t) { return ColorScale.ColorVectorOfLabel(t.c_str()); };
    if (id == 1594 || id == 1595 || id == 1600 || id == 1601 || (id >= 1605 && id <= 1608) ||
        (id >= 1616 && id <= 1620) || (id >= 1626 && id <= 1635))
        return SourceColor(u);
    if (u == nullptr)
        return ColorToVector(ColorScale.DefaultColor);
    switch (id) {
    case 1000: return byValue(static_cast<float>(u->MatDB));
    case 1002: return byValue(static_cast<float>(u->MatType));
    case 1001: {
        const std::string name = TrimmedName(*u);
        return byLabel(name.empty() ? "Без названия" : name);
    }
    case 1101: return byValue(static_cast<float>(u->TH));
    case 1185: {
        const auto* elbow = dynamic_cast<const TElbow*>(u);
        return byLabel(elbow != nullptr ? GetElbowTypeName(norm, elbow->ElbowType) : "Не отвод");
    }
    case 1195: return ColorToVector(ColorScale.DefaultColor);
    case 1197: return byLabel("Не тройник");
    case 1599: return byValue(static_cast<float>(u->TypeIso));
    case 1602: return NoColour;
    case 1621: {
        const TPipe* pipe = AnyPipe(u);
        return byLabel(pipe != nullptr ? Printf("%g x %g", pipe->Dh / ValueDivisor, pipe->S / ValueDivisor)
                                       : "Не труба");
    }
    case 1624: {
        float c = 0;
        if (const TPipe* pipe = AnyPipe(u))
            c = pipe->S > 0.0f ? pipe->C1 * 100.0f / pipe->S : -1.0f;
        else if (const auto* r = dynamic_cast<const TReducer*>(u))
            c = std::min(r->S1, r->S2) > 0.0f ? r->C1 * 100.0f / std::min(r->S1, r->S2) : -1.0f;
        else
            return Black;
        return byValue(c);
    }
    case 1625:
        if (const TPipe* pipe = AnyPipe(u))
            return byValue(pipe->C1);
        if (const auto* r = dynamic_cast<const TReducer*>(u))
            return byValue(r->C1);
        return Black;
    case 1637: {
        const TPipe* pipe = AnyPipe(u);
        return pipe != nullptr && pipe->Siso != 0.0f ? byValue(pipe->Siso) : byLabel("Нет");
    }
    default:
        return CatalogueSegmentColor(id, u);
    }
}

CVector3D TPipelineView::CatalogueSegmentColor(int id, TSegment* u) const
{
    const TQuantityInfo* q = FindQuantityInfo(static_cast<std::uint32_t>(id));
    if (q == nullptr)
        ThrowText("Что-то пошло не так");
    const int kind = q->GetOwnerKind();
    TElement* owner = u;
    if (kind == 101) {
        if (u->GetKindCode() != 101)
            return ColorScale.ColorVectorOf(-1.0f);
    } else if (kind == 108) {
        owner = u->FindGround();
    } else if (kind == 223) {
        owner = AnyPipe(u) != nullptr ? u->FindRigidRing() : nullptr;
    } else if (dynamic_cast<const TSegment*>(q->filterTemplate) == nullptr) {
        return ColorToVector(ColorScale.DefaultColor);
    }
    if (owner == nullptr)
        return ColorScale.ColorVectorOf(-1.0f);
    const void* value = owner->GetValuePtr(q, -1);
    if (value == nullptr)
        return NoColour;
    if (q->type == QuantityInteger)
        return ColorScale.ColorVectorOf(static_cast<float>(*static_cast<const std::int32_t*>(value)));
    if (q->type == QuantityReal)
        return ColorScale.ColorVectorOf(*static_cast<const float*>(value));
    return NoColour;
}

CVector3D TPipelineView::GetTeeColor(std::int32_t nodeNumber) const
{
    if (FQuantity != 1195 && FQuantity != 1197)
        return NoColour;
    const TPipeline* pipeline = GetPipeline();
    const TNode* node = pipeline != nullptr ? pipeline->FindNode(nodeNumber) : nullptr;
    const auto* tee = node != nullptr ? dynamic_cast<const TTroinik*>(node->FindElementOfKind(4)) : nullptr;
    if (tee == nullptr)
        return ColorScale.ColorVectorOfLabel("Не тройник");
    if (FQuantity == 1195)
        return ColorScale.ColorVectorOfLabel(GetTeeTypeName(pipeline->NormCode, tee->Type));
    const float d = ValueDivisor;
    return ColorScale.ColorVectorOfLabel(
        Printf("%g x %g, %g x %g", tee->Dmag / d, tee->Smag / d, tee->Dst / d, tee->Sst / d).c_str());
}

CVector3D TPipelineView::GetElementColor(const TElement* element, int index) const
{
    if (element == nullptr)
        return NoColour;
    const bool source = FQuantity == PipelineQuantity::Source || FResultChoice.Kind != 0;
    if (const auto* segment = dynamic_cast<const TSegment*>(element))
        return source ? NoColour : GetSegmentColor(segment->GetRun(), segment->GetStartIndex());
    if (element->GetKindCode() == 4)
        return source ? NoColour : GetTeeColor(element->GetPlaceNumber());
    CVector3D c = element->GetColor();
    const auto* support = dynamic_cast<const TSupport*>(element);
    const int kind = FResultChoice.Kind;
    if (support == nullptr || FResults == nullptr || (kind != 1 && kind != 3))
        return c;
    const bool loads = FQuantity == PipelineQuantity::SupportLoads;
    const bool lifted = FQuantity == PipelineQuantity::Displacements && kind == 1 && FOtrivOtOpor && !FShowDef;
    if (!loads && !lifted)
        return c;
    auto* results = dynamic_cast<TResAsStac*>(FResults.get());
    const TSupportResultRecord* record = results != nullptr ? support->FindResultRecord(results) : nullptr;
    const std::uint32_t state = record != nullptr ? record->Mark : 0;
    if (state == 0)
        return c;
    const CVector3D mark = lifted ? ColorToVector(0x0000FF) : CVector3D();
    if (const auto* links = dynamic_cast<const TLinksOpor*>(support)) {
        // Asked as a whole, the support is marked when any existing link separates.
        bool separates = false;
        for (int k = 0; k < 6; ++k)
            if ((index == 0 || index == k + 1) && links->Links[k].Type != LinkTypeNone && (state & (1u << k)) != 0)
                separates = true;
        if (separates)
            c = lifted ? mark : ColorScale.ColorVectorOf(16777216.0f);
        return c;
    }
    return lifted ? mark : ColorScale.ColorVectorOf(static_cast<float>(state));
}

CVector3D TPipelineView::ElementDisplacement(const TElement* element, float sx, float sy, float sz) const
{
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    if (results == nullptr || FResultChoice.Kind == 0 || FShowSrc || element == nullptr)
        return {};
    TSection* section = element->GetSection();
    if (section == nullptr) {
        const TPipeline* pipeline = GetPipeline();
        const TNode* node = pipeline != nullptr ? pipeline->FindNode(element->GetNodeNumber()) : nullptr;
        section = node != nullptr ? node->GetSection() : nullptr;
    }
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (run == nullptr)
        return {};
    const std::int32_t index = section->GetIndex();
    const std::int32_t point = run->ResultPointOfSection(index, 0);
    return results->GetScaledDisplacement(run->GetNumber() - 1, point, sx, sy, sz);
}
