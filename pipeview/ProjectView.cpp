// The project view's forwarding by edition.
#include "ProjectView.h"

#include "GridDoc.h"
#include "GridScene.h"
#include "PipelineScene.h"
#include "ProgramSettings.h"

namespace {

// Hints are bits and may arrive combined: 0x1001 carries both, so OnDocumentUpdate rebuilds the
// pick table and then fits the view, while 0x0002 matches neither and leads only to the redraw.
constexpr int FitHint = 0x0001;
constexpr int ModelHint = 0x1000;

}  // namespace

TProjectView::TProjectView(TViewHost* host) : TPipelineView(host)
{
    TakeBackgroundSettings();
    // The project window opens on segment selection.
    SetEditMode(1);
}

bool TProjectView::PipelineEdition() { return EditionMode == 0; }

bool TProjectView::FEPartActive() const
{
    // The null test must stay first, since GetModelCount is called through the pointer.
    const TGridDoc* grid = GetGridDocument();
    return grid != nullptr && grid->GetModelCount() > 0;
}

void TProjectView::SetDocument(TDocument* document)
{
    // The class-qualified calls here and below bypass virtual dispatch; an unqualified call would
    // come straight back to this override and recurse without end.
    if (PipelineEdition())
        TPipelineView::SetDocument(document);
    else
        TGridView::SetDocument(document);
}

void TProjectView::ResetDisplay()
{
    if (PipelineEdition())
        TPipelineView::ResetDisplay();
    else
        TGridView::ResetDisplay();
}

void TProjectView::ComputeBounds()
{
    if (PipelineEdition()) {
        TPipelineView::ComputeBounds();
        return;
    }
    TGridView::ComputeBounds();
    TGModelView::ComputeBounds();
}

void TProjectView::DrawScene()
{
    // Tested before the edition, so with NewDraw set neither edition's DrawScene runs. With no
    // grid document just the axes triad is drawn.
    if (NewDraw) {
        // The new drawing shows the FE scene's items whatever the edition.
        if (TGridDoc* grid = GetGridDocument()) {
            grid->GridScene.BoundsFlag = true;
            grid->GridScene.DrawItems(this);
        }
        TOpenGLView::DrawAxesTriad();
        return;
    }
    if (PipelineEdition()) {
        TPipelineView::DrawScene();
        return;
    }
    TGridView::DrawScene();
    TGModelView::DrawScene();
}

void TProjectView::DrawOverlays(QPainter* dc)
{
    // In the FE edition overlays go to the grid code alone, unlike DrawScene, which also calls the
    // geometric-model code.
    if (PipelineEdition())
        TPipelineView::DrawOverlays(dc);
    else
        TGridView::DrawOverlays(dc);
}

void TProjectView::QuickDrawScene()
{
    if (PipelineEdition()) {
        TPipelineView::QuickDrawScene();
        return;
    }
    TGridView::QuickDrawScene();
    TGModelView::QuickDrawScene();
}

void TProjectView::DrawAnimationFrame(int frame)
{
    if (PipelineEdition())
        TPipelineView::DrawAnimationFrame(frame);
    else
        TGridView::DrawAnimationFrame(frame);
}

void TProjectView::ShowStep(int step)
{
    if (PipelineEdition())
        TPipelineView::ShowStep(step);
    else
        TGridView::ShowStep(step);
}

void TProjectView::RestoreDisplay()
{
    if (PipelineEdition())
        TPipelineView::RestoreDisplay();
    else
        TGridView::RestoreDisplay();
}

bool TProjectView::PickAt(uint32_t flags, TWindowPoint point)
{
    // The model code is tried only when the grid code returns false, so a grid hit takes
    // precedence at a shared point.
    if (PipelineEdition())
        TPipelineView::PickAt(flags, point);
    else if (!TGridView::PickAt(flags, point))
        TGModelView::PickAt(flags, point);
    return true;
}

bool TProjectView::PickInBox(uint32_t flags, TWindowPoint first, TWindowPoint second)
{
    if (PipelineEdition()) {
        TPipelineView::PickInBox(flags, first, second);
    } else {
        // A box can cover items of both kinds, so both run and neither result stops the other.
        TGridView::PickInBox(flags, first, second);
        TGModelView::PickInBox(flags, first, second);
    }
    return true;
}

void TProjectView::RebuildPickTable()
{
    // Cleared before either branch, so entries left from the other edition do not outlive a
    // switch.
    PickTable.clear();
    if (PipelineEdition()) {
        TPipelineView::RebuildPickTable();
        return;
    }
    TGridView::RebuildPickTable();
    TGModelView::RebuildPickTable();
}

void TProjectView::UpdateResultCaption()
{
    // An FE model takes the caption even in the pipe-stress edition: with EditionMode 0 and a
    // model count of 2, the grid code answers.
    if (FEPartActive() || !PipelineEdition())
        TGridView::UpdateResultCaption();
    else
        TPipelineView::UpdateResultCaption();
}

bool TProjectView::FilterSceneItem(TSceneItem* item)
{
    // The owning scene decides here, not the edition. An item whose owner is null or another kind
    // of scene fails both casts and passes; the item itself must not be null.
    if (dynamic_cast<TGridScene*>(item->Owner) != nullptr)
        return TGridView::FilterSceneItem(item);
    if (dynamic_cast<TPipelineScene*>(item->Owner) != nullptr)
        return TPipelineView::FilterSceneItem(item);
    return true;
}

void TProjectView::OnDocumentUpdate(int hint, int argument)
{
    TakeBackgroundSettings();
    if (PipelineEdition()) {
        TPipelineView::OnDocumentUpdate(hint, argument);
    } else {
        TGridView::OnDocumentUpdate(hint, argument);
        TGModelView::OnDocumentUpdate(hint, argument);
    }
    // Runs after the forwarded handlers, so the table is built from the state they leave.
    if ((hint & ModelHint) != 0)
        RebuildPickTable();
    if ((hint & FitHint) != 0)
        FitAll();
    Redraw();
}
