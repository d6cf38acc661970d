// Construction, the base behaviour of the virtual operations and the base
// mouse rules the event routing relies on.
#include "OpenGLView.h"

#include <algorithm>

#include "DrawnLegend.h"
#include "SceneBatches.h"
#include "ViewHost.h"

TOpenGLView::TOpenGLView(TViewHost* host) : Host(host), Camera(this), Light{this}, Material{this}
{
    ColorBands.Count = MaxColorBands;
    Camera.LookAt(CVector3D(1, 1, 1), CVector3D(0, 0, 0), CVector3D(0, 0, 1));
}

// The order matters: the flag falls first, so that a holder of a copy of the shared pointer can
// tell that the view is gone, and the timer is stopped while Host is still set.
TOpenGLView::~TOpenGLView()
{
    *Alive = false;
    DrawnLegends().erase(this);
    if (Animating && Host != nullptr)
        Host->KillTimer(1);
    // DetachHost clears Host, so the pointer is kept for the ForgetView call after it.
    TViewHost* host = Host;
    // Freeing the GL objects needs their context current; when that fails they are left alone.
    if (MakeCurrent())
        DetachHost();
    if (host != nullptr)
        host->ForgetView();
    // Each take removes one entry and lowers the count, which ends the loop.
    while (HistoryCount > 0)
        ViewHistoryTake(*this);
}

void TOpenGLView::DetachHost()
{
    // Without a ready context there are no GL calls to make; the fields below are reset either
    // way, so a second call does no harm.
    if (ContextReady) {
        for (int i = 10; i >= 0; --i)
            Frames[i].Free();
        Picture.Free();
        if (SceneBatches != nullptr)
            SceneBatches->Free();
    }
    SceneBatches.reset();
    ContextReady = false;
    WindowReady = false;
    Host = nullptr;
}

void TOpenGLView::Paint()
{
    BlitToWindow();
}

void TOpenGLView::SetDocument(TDocument* document)
{
    Document = document;
}

TDocument* TOpenGLView::GetDocument()
{
    return Document;
}

float TOpenGLView::GetSizeUnit()
{
    const CVector3D extent = BoundsMax - BoundsMin;
    // A hundredth of the largest extent: bounds of 20 x 50 x 10 give 0.5.
    return std::max({extent.x, extent.y, extent.z}) / 100.0f;
}

bool TOpenGLView::CanShowRelative(bool)
{
    return false;
}

bool TOpenGLView::RelativeLocked()
{
    return false;
}

void TOpenGLView::SetRelativeValues(bool flag)
{
    RelativeValues = flag;
    // Switching relative values off also resets the band scale mode; switching them on leaves it
    // as it is.
    if (!flag)
        ColorBands.ScaleMode = 0;
}

void TOpenGLView::DrawScene() {}

void TOpenGLView::DrawForPicking()
{
    // Picking draws the same as the screen unless a descendant overrides this.
    DrawScene();
}

void TOpenGLView::QuickDrawScene() {}
void TOpenGLView::DrawAnimationFrame(int) {}
void TOpenGLView::ShowStep(int) {}

void TOpenGLView::SetMouseMode(int mode)
{
    // The mode is kept even without a host; only the cursor needs one. Modes outside 1 to 4 leave
    // the cursor unchanged.
    MouseMode = mode;
    if (Host == nullptr)
        return;
    switch (mode) {
    case 1:
        Host->SetCursor(CursorZoom);
        break;
    case 2:
        Host->SetCursor(CursorMove);
        break;
    case 3:
        Host->SetCursor(CursorRotate);
        break;
    case 4:
        Host->SetCursor(CursorScale);
        break;
    default:
        break;
    }
}

bool TOpenGLView::PrepareStepRecording(int, int, int)
{
    return true;
}

void TOpenGLView::ResetDisplay() {}

// Takes over the camera, size, scales and legend settings; the document, bounds, picture and view
// history stay this view's own.
void TOpenGLView::CopyViewFrom(const TOpenGLView& other)
{
    Camera = other.Camera;
    Width = other.Width;
    Height = other.Height;
    DeformScale = other.DeformScale;
    ColorScale = other.ColorScale;
    ColorBands = other.ColorBands;
    ColorBands.ScaleMode = other.ColorBands.ScaleMode;
    UserBandCount = other.UserBandCount;
    RelativeValues = other.RelativeValues;
    if (&other != this) {
        CaptionLines = other.CaptionLines;
        TitleLine = other.TitleLine;
        LegendTitle = other.LegendTitle;
        LegendFormat = other.LegendFormat;
    }
    ValueDivisor = other.ValueDivisor;
    ValueMin = other.ValueMin;
    ValueMax = other.ValueMax;
}

void TOpenGLView::RestoreDisplay() {}

bool TOpenGLView::PickAt(uint32_t, TWindowPoint)
{
    // The base picks nothing; it only makes the context current and answers true even if that
    // failed.
    MakeCurrent();
    return true;
}

bool TOpenGLView::PickInBox(uint32_t, TWindowPoint, TWindowPoint)
{
    MakeCurrent();
    return true;
}

void TOpenGLView::RebuildPickTable() {}

int TOpenGLView::PickTableCount()
{
    return int(PickTable.size());
}

CStdObject* TOpenGLView::PickTableItem(int name)
{
    // Names count from 1, so name 1 is the first entry. There is no range check: the caller must
    // pass 1 to PickTableCount().
    return PickTable[size_t(name - 1)];
}

void TOpenGLView::UpdateResultCaption() {}

bool TOpenGLView::FilterSceneItem(TSceneItem*)
{
    return true;
}

void TOpenGLView::OnDocumentUpdate(int, int) {}

bool TOpenGLView::IsInWindow(TWindowPoint point) const
{
    const int x = WindowPointX(point), y = WindowPointY(point);
    // Both edges count as inside: with Width 100, x may run from 0 to 100.
    return x >= 0 && x <= Width && y >= 0 && y <= Height;
}

bool TOpenGLView::HasFocus() const
{
    return Host != nullptr && Host->HasFocus();
}
