// The pipeline view's extent: the box the camera fits, and framing a run,
// the selected section and a node.
#include <cstdio>
#include <vector>

#include "DocumentDialogs.h"
#include "Elbow.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResAsStac.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Tells the quantities for which FDisplParam picks a displacement component. FitToRun and ShowNode
// also use it to decide whether to frame the displaced points.
bool ShowsComponent(int quantity)
{
    return quantity == PipelineQuantity::Displacements || quantity == 1650;
}
}  // namespace

// Gives the displacement scale per axis. When a single component is shown, the other axes get
// zero, so the shape moves only along that one.
void TPipelineView::DeformationFactors(float& sx, float& sy, float& sz) const
{
    const float a = DeformScale;
    sx = sy = sz = a;
    if (!ShowsComponent(FQuantity))
        return;
    const int d = FDisplParam;
    // With a scale of 50, component 0 gives (50, 50, 50) and component 2 gives (0, 50, 0).
    // Components 4 to 6 give zero on all axes, which leaves the points in place.
    sx = d == 0 || d == 1 ? a : 0.0f;
    sy = d == 0 || d == 2 ? a : 0.0f;
    sz = d == 0 || d == 3 ? a : 0.0f;
}

CVector3D TPipelineView::DeformedPosition(const TSuperElement* run, std::int32_t point, const CVector3D& model,
                                          float sx, float sy, float sz) const
{
    // Only results of this type carry displacements that can be added; with other results, none,
    // or no run, the model position comes back unchanged.
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    if (results == nullptr || run == nullptr)
        return model;
    // Run numbers count from 1, while the results are asked with an index from 0.
    return model + results->GetScaledDisplacement(run->GetNumber() - 1, point, sx, sy, sz);
}

void TPipelineView::ComputeBounds()
{
    TPipeline* pipeline = GetPipeline();
    if (Host == nullptr || pipeline == nullptr)
        return;
    // The reset must come before the grids are added, since both ways of measuring the pipeline
    // below extend the same box.
    ResetBounds();
    if (FShowRazbivka)
        AddCoordinationAxesToBounds();
    // With source data shown as solid bodies, the scene measures the drawn shapes in the camera's
    // view, and the walk over the centre line is skipped. Without a document the walk is used
    // after all.
    if (FResultChoice.Kind == 0 && FShowThick && RenderStyle != 0) {
        if (auto* document = PipelineDocument(); document != nullptr) {
            document->Scene.ExtendBoundsInView(Camera, BoundsMin, BoundsMax);
            return;
        }
    }
    float sx = 0, sy = 0, sz = 0;
    DeformationFactors(sx, sy, sz);
    const bool results = FResults != nullptr;
    const auto add = [&](const TSuperElement& run, std::int32_t index, std::int32_t point) {
        CVector3D position;
        if (run.GetSectionCoords(index, position) == 0)
            ThrowText("Что-то пошло не так!");
        if (FShowDef) {
            // With the source shape shown beside the deformed one, both positions go into the box,
            // so that neither is cut off.
            if (FShowSrc)
                AddToBounds(position);
            if (results)
                position = DeformedPosition(&run, point, position, sx, sy, sz);
        }
        AddToBounds(position);
    };
    for (const TSuperElement* run : pipeline->GetRuns()) {
        for (const TSegment* segment : run->GetSegments()) {
            if (!segment->IsVisible())
                continue;
            const std::int32_t i = segment->GetStartIndex();
            const std::int32_t e = segment->GetEndIndex();
            // Checked before the sections are read, because the loop below runs up to and
            // including e.
            if (e < i || e >= run->GetSectionCount())
                ThrowText("Что-то пошло не так!");
            const std::int32_t c = run->ResultPointOfSection(i, 0);
            // An elbow adds one more point than its sections. It is asked for by the complement of
            // the start index, so 5 becomes -6 and cannot be mistaken for a section index, and it
            // is displaced by the result two after that of the start section.
            if (dynamic_cast<const TElbow*>(segment) != nullptr)
                add(*run, ~i, c + 2);
            for (std::int32_t k = i; k <= e; ++k)
                add(*run, k, run->GetSection(k)->GetResultPoint());
        }
    }
}

// Walks the result points of one run and extends the bounds without resetting them, so ShowNode
// can gather several runs. The run must not be null. With deformed set, source positions are added
// only if they are shown too.
void TPipelineView::AddRunPointsToBounds(const TSuperElement* run, bool deformed)
{
    float sx = 0, sy = 0, sz = 0;
    DeformationFactors(sx, sy, sz);
    // The values that NextResultPointPos carries from call to call; they must be set before the
    // first call and left alone inside the loop. Of these only n is used here, as the index of the
    // displacement.
    std::int32_t p = 0x7FFFFFFF, n = 0, q = 0;
    CVector3D position;
    while (run->NextResultPointPos(0, p, n, q, position)) {
        if (deformed) {
            if (FShowSrc)
                AddToBounds(position);
            AddToBounds(DeformedPosition(run, n, position, sx, sy, sz));
        } else {
            AddToBounds(position);
        }
    }
}

void TPipelineView::FitToRun(TSuperElement* run)
{
    if (run == nullptr || !run->IsVisible())
        return;
    ResetBounds();
    AddRunPointsToBounds(run, ShowsComponent(FQuantity));
    FitToBounds();
    Redraw();
}

void TPipelineView::CentreOnSelectedSection()
{
    TPipelineDoc* document = PipelineDocument();
    const TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    if (section == nullptr)
        return;
    // Only the centre moves; the bounds are not recomputed here.
    CentreOn(section->Coordinates.x, section->Coordinates.y, section->Coordinates.z);
    Redraw();
}

void TPipelineView::ShowNode()
{
    TNumberDlgData dialog;
    dialog.Caption = "Номер узла";
    dialog.EditN = 1;
    if (!GetDocumentDialogs().ExecuteNumberDialog(dialog))
        return;
    const std::int32_t node = dialog.EditN;
    TPipeline* pipeline = GetPipeline();
    std::vector<TSuperElement*> runs;
    if (pipeline != nullptr)
        pipeline->CollectRunsAtNode(node, runs);
    if (runs.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "Узел %d не найден!", static_cast<int>(node));
        GetShellServices().ShowAppMessage(text, nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    ResetBounds();
    CVector3D position;
    for (const TSuperElement* run : runs) {
        const std::int32_t count = run->GetSectionCount();
        if (count == 0)
            ThrowRangeError();
        // A run meets the node at its start or its end, so the node's place is the first or the
        // last section. All runs found share the node, hence the last position kept serves for the
        // marker.
        position = run->GetSection(run->GetStartNode() == node ? 0 : count - 1)->Coordinates;
        // A hidden run keeps the view as it is.
        if (!run->IsVisible())
            return;
        AddRunPointsToBounds(run, ShowsComponent(FQuantity));
    }
    FitToBounds();
    Redraw();
    MarkOnPicture(position);
}
