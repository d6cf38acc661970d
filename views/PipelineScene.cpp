// The pipeline scene: numbering the model's elements into the object table,
// building one item per segment, support and load, and recolouring them.
#include "PipelineScene.h"

#include "Colors.h"
#include "PipelineDoc.h"
#include "Node.h"
#include "OpenGLView.h"
#include "Pipeline.h"
#include "PipelineViewPort.h"
#include "ProgramSettings.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

namespace {

// Turns the model's runs and nodes into numbered scene items and later recolours them. Build
// clears the list, numbers the elements, then walks each run's segments in order, because every
// tube builder takes up the sweep ring and the waiting end face its predecessor left in the scene.
// Supports and loads of the run follow, and those of the nodes come last. The builders mark
// vertices with tags: 1 and 2 for the tee zones at start and end, 4 for caps, 8 for flanges, 0 for
// the rest. UpdateColors relies on these tags to repaint parts of an item without rebuilding it.
constexpr int CapKind = 6;
constexpr int FlangeKind = 212;

// The elements in numbering order: per run its segments in section order,
// then the elements of every section (elbow middles included); then the
// elements of the nodes.
template <class F> void ForEachNumbered(const TPipeline& pipeline, F f)
{
    for (TSuperElement* run : pipeline.GetRuns()) {
        // The calls below advance the cursor, so it goes back to this value before each of the two
        // walks.
        std::int32_t cursor = RunValueNotGiven;
        while (TSegment* segment = run->NextAttachedPerSection(0, &cursor))
            f(segment);
        cursor = RunValueNotGiven;
        while (TSection* section = run->NextSection(&cursor))
            for (TElement* element : section->Elements)
                f(element);
    }
    for (TNode* node : pipeline.GetNodes())
        for (TElement* element : node->Elements)
            f(element);
}

} // namespace

void ForEachPickableElement(const TPipeline& pipeline, const std::function<void(TElement*)>& visit)
{
    // Shares its walk with NumberElements, so the visiting order cannot drift from the numbers.
    ForEachNumbered(pipeline, visit);
}

// TScene is a virtual base, so a class derived from this one has to initialise TScene itself. A
// null document gives a null Pipeline, and then Build and NumberElements return at once.
TPipelineScene::TPipelineScene(TPipelineDoc* document)
    : TScene(document), PipelineDocument(document), Pipeline(document)
{
}

void TPipelineScene::NumberElements()
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    // Numbers start at 1 and continue after the existing entries: with 2 entries and 3 elements
    // they are 3, 4 and 5, stored at indices 2 to 4.
    const std::int32_t first = ObjectCount();
    std::int32_t n = first;
    std::vector<CStdObject*> numbered;
    ForEachNumbered(*pipeline, [&](TElement* element) {
        element->SetNumber(++n);
        numbered.push_back(element);
    });
    Objects.resize(size_t(first) + numbered.size());
    for (CStdObject* object : numbered)
        Objects[size_t(object->GetNumber() - 1)] = object;
}

void TPipelineScene::Build()
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    Clear();
    // An end left over from a list that is gone has no item to go to.
    PendingEnd.Item = nullptr;
    // Must precede the builders, which store each segment's number in its item.
    NumberElements();
    ResetRing();
    for (TSuperElement* run : pipeline->GetRuns()) {
        // Every run starts its tube afresh.
        ResetRing();
        {
            // Ends stop waiting however the walk is left; one a throw left
            // behind is not kept for an item that may go.
            struct TDeferring {
                TPipelineScene& Scene;
                explicit TDeferring(TPipelineScene& scene) : Scene(scene) { Scene.DeferEnds = true; }
                ~TDeferring()
                {
                    Scene.DeferEnds = false;
                    Scene.PendingEnd.Item = nullptr;
                }
            } deferring(*this);
            for (TSegment* segment = run->GetFirstSegment(); segment != nullptr;
                 segment = segment->GetNextSegment())
                AddSegmentItems(segment);
            // The run's last end is open.
            FlushPipeEnd();
        }
        // Runs after the ring walk has ended, so that no support item comes between two segments
        // sharing a ring.
        for (TSection* section = run->GetFirstSection(); section != nullptr; section = section->StepForward(true))
            for (TElement* element : section->Elements)
                AddElementItems(element, CVector3D());
    }
    for (TNode* node : pipeline->GetNodes())
        for (TElement* element : node->Elements)
            AddElementItems(element, CVector3D());
}

CVector3D TPipelineScene::ViewColor(TElement* element, int index) const
{
    // The marker for no colour, on which callers fall back to a palette or display colour.
    if (ViewObject == nullptr)
        return CVector3D(-1.0f, -1.0f, -1.0f);
    return element->GetViewColor(ViewObject, index);
}

void TPipelineScene::UpdateColors(TOpenGLView* view)
{
    const TViewObject* object = view;
    View = const_cast<TPipelineViewPort*>(dynamic_cast<const TPipelineViewPort*>(object));
    // Both pointers are set or cleared together; for another kind of view the items keep the
    // colours they have.
    ViewObject = View != nullptr ? view : nullptr;
    if (View == nullptr)
        return;
    ForEachItem([&](TSceneItem* item) {
        auto* element = dynamic_cast<TElement*>(item->Object);
        if (element == nullptr || item->IsLines())
            return;
        const CVector3D viewColor = ViewColor(element, 0);
        const bool noViewColor = IsNoColor(viewColor);
        // The body is painted first, so that the caps, flanges and tee zones below can override
        // it.
        item->SetColorWhere(noViewColor ? element->GetDisplayColor(true) : viewColor, 0);
        auto* segment = dynamic_cast<TSegment*>(element);
        if (segment == nullptr)
            return;
        if (noViewColor) {
            if (segment->HasAttached(CapKind))
                item->SetPackedColorWhere(Colors3D[ColorCap], 4);
            if (segment->HasAttached(FlangeKind))
                item->SetPackedColorWhere(Colors3D[ColorFlanc], 8);
        }
        // For other quantities the tee zones get no tee colour of their own.
        if (View->GetDisplayQuantity() != SourceModelQuantity)
            return;
        for (int end = 0; end < 2; ++end) {
            TElement* tee = segment->FindTeeAtEnd(end != 0);
            if (tee == nullptr)
                continue;
            const CVector3D teeColor = ViewColor(tee, 0);
            item->SetColorWhere(IsNoColor(teeColor) ? tee->GetDisplayColor(true) : teeColor, end == 0 ? 1u : 2u);
        }
    });
}

TSceneItem* TPipelineScene::AddSegmentItems(TSegment* segment)
{
    // Returning here leaves both the ring and a waiting end as they are for the next segment.
    if (segment->HasInvalidIncrement())
        return nullptr;
    switch (segment->GetKindCode()) {
    case 101:
    case 106:
        return AddTubeItem(segment);
    case 102:
        return AddElbowItem(segment);
    case 103:
        return AddBellowsItem(segment);
    case 104:
        return AddValveItem(segment);
    case 105:
        return AddSectionBoxItem(segment);
    case 107:
        return AddRigidItem(segment);
    default:
        return nullptr;
    }
}

TSceneItem* TPipelineScene::AddElementItems(TElement* element, const CVector3D& offset)
{
    switch (element->GetKindCode()) {
    case 202:
        return AddAnchorItem(element, offset, ColorOpor);
    case 203:
        return AddFixedItem(element, offset);
    case 204:
    case 205:
    case 206:
    case 209:
    case 221:
    case 225:
        return AddSupportItem(element, offset);
    case 207:
        return AddSpringItem(element, offset, false);
    case 220:
        return AddSpringItem(element, offset, true);
    case 208:
        return AddHangerItem(element, offset);
    case 210:
        return AddLoadItem(element, offset);
    default:
        // Flanges (212) also end here: the tube and elbow builders draw them as part of the
        // segment.
        return nullptr;
    }
}
