// Colours of segments, tees and other elements for the shown quantity, and
// the offset at which an element is drawn on the deformed shape.
#include <algorithm>
#include <limits>
#include <cstdio>
#include <string>

#include "ActionNumber.h"
#include "Colors.h"
#include "Elbow.h"
#include "Ground.h"
#include "LinksOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "ShellServices.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "Reducer.h"
#include "ResAsStac.h"
#include "Result.h"
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentValues.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"

namespace {
using namespace segment_values;
// Components of -1 lie outside the range of a real colour, so this answer can be told apart from
// Black, which is a colour actually shown.
const CVector3D NoColour(-1.0f, -1.0f, -1.0f);
const CVector3D Black(0.0f, 0.0f, 0.0f);
}  // namespace

// A null segment counts as not selected. The unselected colour is the first entry of the table
// that belongs to the current RenderStyle.
CVector3D TPipelineView::SourceColor(const TSegment* segment) const
{
    const std::uint32_t* colours = RenderStyle != 0 ? Colors3D : Colors2D;
    return ColorToVector(segment != nullptr && segment->IsSelected() ? color_select : colours[0]);
}

// The order of the tests matters. Model colours and the quantities 1603 and 1604 are answered
// without a segment, so they come before the null test; the switch then turns the quantity into
// either a number or a label and asks the colour scale for its colour. A label must be spelled
// exactly as in the legend to find its entry.
CVector3D TPipelineView::GetSegmentColor(const TSuperElement* run, std::int32_t section) const
{
    TSegment* u = nullptr;
    // A section index outside the run, or a null run, leaves the segment null and is handled below
    // as nothing to colour.
    if (run != nullptr && section >= 0 && section < run->GetSectionCount())
        u = run->GetSection(section)->GetSegment();
    const int id = FQuantity;
    const TPipeline* pipeline = GetPipeline();
    const int norm = pipeline != nullptr ? pipeline->NormCode : 0;
    const int loadCase = pipeline != nullptr ? pipeline->CurrentVariant : 0;
    const auto byValue = [this](float x) { return ColorScale.ColorVectorOf(x); };
    const auto byLabel = [this](const std::string& t) { return ColorScale.ColorVectorOfLabel(t.c_str()); };
    if (IsModelColourQuantity(id))
        return SourceColor(u);
    // The action is looked up by run and section, so a section that carries no segment is coloured
    // too.
    if ((id == 1603 || id == 1604) && run != nullptr) {
        const TElement* action = id == 1603 ? static_cast<const TElement*>(run->FindVibrAtSection(section))
                                            : static_cast<const TElement*>(run->FindDynAtSection(section));
        return byValue(static_cast<float>(ActionNumberOf(action)));
    }
    // Past this point both u and run are non-null, because u is only taken from a non-null run.
    // The cases below dereference both without testing again.
    if (u == nullptr)
        return ColorToVector(ColorScale.DefaultColor);
    switch (id) {
    case 1000: return byValue(static_cast<float>(u->MatDB));
    case 1002: return byValue(static_cast<float>(u->MatType));
    case 1001: {
        // A segment whose trimmed name is empty is looked up under the common label for nameless
        // ones, not under an empty label.
        const std::string name = TrimmedName(*u);
        return byLabel(name.empty() ? "Без названия" : name);
    }
    case 1101: return byValue(static_cast<float>(u->TH));
    case 1084:
    case 1085: return byLabel(ConditionLabel(*u, loadCase, id, norm));
    case 1596:
    case 1597:
    case 1598: return byValue(DistributedValue(*u, loadCase, id));
    case 1623: return byValue(AnyPipe(u) != nullptr ? DistributedValue(*u, loadCase, id) : 0.0f);
    case 1185: {
        const auto* elbow = dynamic_cast<const TElbow*>(u);
        return byLabel(elbow != nullptr ? GetElbowTypeName(norm, elbow->ElbowType) : "Не отвод");
    }
    case 1186: {
        const TElbow* elbow = Elbow(u);
        return elbow != nullptr ? byValue(elbow->Ovality) : byLabel("Не отвод");
    }
    case 1290: return byValue(run->FindRigidRingAtSection(section) != nullptr ? 1.0f : 0.0f);
    case 1609: return pipeline != nullptr ? byLabel(PartsEntry(*pipeline, *u).second) : NoColour;
    // Tee quantities are coloured by node in GetTeeColor; here the segments between get a neutral
    // answer, the default colour for 1195 and the not-a-tee label for 1197.
    case 1195: return ColorToVector(ColorScale.DefaultColor);
    case 1197: return byLabel("Не тройник");
    case 1599: return byValue(static_cast<float>(u->TypeIso));
    case 1602: return NoColour;
    case 1621: {
        const TPipe* pipe = AnyPipe(u);
        return byLabel(pipe != nullptr ? PipeSizeLabel(*pipe, ValueDivisor) : "Не труба");
    }
    case 1624:
    case 1625: {
        // The value counts only when the reader returns true. A failed read gives black, since
        // colouring the initial 0 would look like a real result.
        float c = 0;
        const bool read = id == 1624 ? ThinningPercent(u, c) : ThinningAllowance(u, c);
        return read ? byValue(c) : Black;
    }
    case 1278: {
        const auto* joint = dynamic_cast<const TCompense*>(u);
        return byLabel(joint != nullptr ? CompensatorName(*joint) : "Не компенсатор");
    }
    // Missing soil is -1 here, which keeps it apart from soil whose GrnExist is 0. The soil values
    // of the next cases use 0 for missing soil instead.
    case 1297: {
        const TGround* soil = run->FindGroundAtSection(section);
        return byValue(soil != nullptr ? static_cast<float>(soil->GrnExist) : -1.0f);
    }
    case 1298:
    case 1299:
    case 1300:
    case 1301: {
        const TGround* soil = run->FindGroundAtSection(section);
        return byValue(soil != nullptr ? static_cast<float>(SoilValue(*soil, id)) : 0.0f);
    }
    case 1610: return byValue(CollisionValue(u));
    case 1611:
    case 1612:
    case 1613:
    case 1614:
    case 1615: {
        float q = 0;
        return WeightPerLength(u, id, q, loadCase) ? byValue(q) : ColorToVector(ColorScale.DefaultColor);
    }
    case 1638:
    case 1639: {
        float v = 0;
        return AutofrettageValue(u, id, v) ? byValue(v) : byLabel("Нет");
    }
    case 1622: {
        const float j = JacketDiameter(u);
        return j > 0.0f ? byValue(j) : byLabel("Нет");
    }
    case 1636: {
        const TElbow* elbow = Elbow(u);
        return byLabel(elbow != nullptr ? ElbowSizeLabel(*elbow, ValueDivisor) : "Не отвод");
    }
    case 1640:
    case 1641: return byValue(OvalityValue(u, id == 1641));
    case 1637: {
        const TPipe* pipe = AnyPipe(u);
        // A zero Siso counts as absent and shares the label given to segments that are not pipes.
        return pipe != nullptr && pipe->Siso != 0.0f ? byValue(pipe->Siso) : byLabel("Нет");
    }
    default:
        // Quantities without a case of their own are read through the catalogue, which throws for
        // an unknown id.
        return CatalogueSegmentColor(id, u);
    }
}

// The largest collision mark of the segment's intervals: 0 none, 0.5 the
// insulation, 1.0 the element; 0 while no results are held.
float TPipelineView::CollisionValue(const TSegment* segment) const
{
    const TRunResult* run = FResults != nullptr ? FResults->FindRunRecordOf(segment->GetRun()) : nullptr;
    float value = 0.0f;
    if (run == nullptr)
        return value;
    // Several interval records can belong to one segment, so the search goes on after a match:
    // intervals marked 0.5 and 1.0 give 1.0.
    for (const TElementResult& element : run->Elements) {
        if (element.Segment != segment)
            continue;
        // An end that holds the largest float is skipped; otherwise std::max would let it win over
        // every real mark.
        for (float mark : {element.StartDisplay, element.EndDisplay})
            if (mark != std::numeric_limits<float>::max())
                value = std::max(value, mark);
    }
    return value;
}

// Finds the object that owns the quantity, fetches a pointer to the value from it and reads that
// pointer by the catalogue's type. Segments without the owner take the colour of -1.
CVector3D TPipelineView::CatalogueSegmentColor(int id, TSegment* u) const
{
    const TQuantityInfo* q = FindQuantityInfo(static_cast<std::uint32_t>(id));
    // The lines below dereference q, so they depend on ThrowText not returning.
    if (q == nullptr)
        ThrowText("Что-то пошло не так");
    const int kind = q->GetOwnerKind();
    // The segment itself stays the owner unless the owner kind asks for its ground or rigid ring,
    // either of which may be null.
    TElement* owner = u;
    if (kind == 101) {
        if (u->GetKindCode() != 101)
            return ColorScale.ColorVectorOf(-1.0f);
    } else if (kind == 108) {
        owner = u->FindGround();
    } else if (kind == 223) {
        owner = AnyPipe(u) != nullptr ? u->FindRigidRing() : nullptr;
    } else if (dynamic_cast<const TSegment*>(q->filterTemplate) == nullptr) {
        // A quantity whose template is not a segment cannot be read from one, so the segment gets
        // the neutral colour. A null template ends here too.
        return ColorToVector(ColorScale.DefaultColor);
    }
    if (owner == nullptr)
        return ColorScale.ColorVectorOf(-1.0f);
    const void* value = owner->GetValuePtr(q, -1);
    if (value == nullptr)
        return NoColour;
    // The cast has to agree with the declared type, since the pointer is untyped; any type other
    // than integer and real yields NoColour.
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
    // Having found a tee proves the pipeline is non-null, so its norm can be read here without a
    // test.
    if (FQuantity == 1195)
        return ColorScale.ColorVectorOfLabel(TeeTypeLabel(pipeline->NormCode, *tee).c_str());
    return ColorScale.ColorVectorOfLabel(TeeSizeLabel(*tee, ValueDivisor).c_str());
}

// Segments and tees follow the quantity, but give NoColour when the source model or any result
// kind is shown. Other elements keep their display colour, and only a support with a result mark
// may replace it.
CVector3D TPipelineView::GetElementColor(const TElement* element, int index) const
{
    if (element == nullptr)
        return NoColour;
    const bool source = FQuantity == PipelineQuantity::Source || FResultChoice.Kind != 0;
    if (const auto* segment = dynamic_cast<const TSegment*>(element))
        return source ? NoColour : GetSegmentColor(segment->GetRun(), segment->GetStartIndex());
    if (element->GetKindCode() == 4)
        return source ? NoColour : GetTeeColor(element->GetPlaceNumber());
    CVector3D c = element->GetDisplayColor(true);
    const auto* support = dynamic_cast<const TSupport*>(element);
    const int kind = FResultChoice.Kind;
    if (support == nullptr || FResults == nullptr || (kind != 1 && kind != 3))
        return c;
    const bool loads = FQuantity == PipelineQuantity::SupportLoads;
    // Lifted supports are marked only on the undeformed picture, with FShowDef off.
    const bool lifted = FQuantity == PipelineQuantity::Displacements && kind == 1 && FOtrivOtOpor && !FShowDef;
    if (!loads && !lifted)
        return c;
    auto* results = dynamic_cast<TResAsStac*>(FResults.get());
    const TSupportResultRecord* record = results != nullptr ? support->FindResultRecord(results) : nullptr;
    // A missing record reads as state 0, the same as a support without marks, and keeps its own
    // colour.
    const std::uint32_t state = record != nullptr ? record->Mark : 0;
    if (state == 0)
        return c;
    const CVector3D mark = lifted ? ColorToVector(0x0000FF) : CVector3D();
    // A links support's own check leaves only its summary word: then the
    // support as a whole takes that warning like any other support.
    const auto* links = dynamic_cast<const TLinksOpor*>(support);
    if (links != nullptr && (state & 0x3Fu) != 0) {
        // Asked as a whole, the support is marked when any existing link separates.
        bool separates = false;
        // Bit k of the state belongs to Links[k], while index counts links from 1. With state 5,
        // bits 0 and 2 are set: index 3 is marked if that link exists, index 2 is not.
        for (int k = 0; k < 6; ++k)
            if ((index == 0 || index == k + 1) && links->Links[k].Type != LinkTypeNone && (state & (1u << k)) != 0)
                separates = true;
        if (separates)
            c = lifted ? mark : ColorScale.ColorVectorOf(16777216.0f);
        return c;
    }
    return lifted ? mark : ColorScale.ColorVectorOf(static_cast<float>(state));
}

// Returns a zero vector when there is nothing to displace by, so the element stays at its source
// place.
CVector3D TPipelineView::ElementDisplacement(const TElement* element, float sx, float sy, float sz) const
{
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    if (results == nullptr || FResultChoice.Kind == 0 || FShowSrc || element == nullptr)
        return {};
    TSection* section = element->GetSection();
    // An element without a section of its own borrows the one at its node.
    if (section == nullptr) {
        const TPipeline* pipeline = GetPipeline();
        const TNode* node = pipeline != nullptr ? pipeline->FindNode(element->GetNodeNumber()) : nullptr;
        section = node != nullptr ? node->GetSection() : nullptr;
    }
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (run == nullptr)
        return {};
    // An elbow's middle section has its own result point on the arc.
    return results->GetScaledDisplacement(run->GetNumber() - 1, section->GetResultPoint(), sx, sy, sz);
}

void TPipelineView::SelectConnectedRuns(std::int32_t node)
{
    auto* document = dynamic_cast<TPipelineDoc*>(GetPipeline());
    if (document == nullptr)
        return;
    // Cleared first, so that only runs connected to the node remain selected.
    document->ClearRunSelection();
    std::vector<TSuperElement*> runs;
    document->CollectConnectedRuns(node, runs);
    for (TSuperElement* run : runs) {
        document->SelectRun(run);
        if (EditMode != 2)
            continue;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSegment* segment = run->GetSection(i)->GetSegment();
            // A section may have no segment, and hidden segments are left out of the selection.
            if (segment != nullptr && segment->IsVisible())
                document->SelectSegment(segment);
        }
    }
    // The panel and views are refreshed once, after the whole selection is built.
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    document->UpdateAllViews(0x100, 0);
    shell.SyncFragmentWindow(true);
}
