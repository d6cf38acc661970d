// The mouse tools: zoom box, pan, rotate and scale, the one-drag tools of the
// right and middle buttons, the wheel and the keys that end a tool.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "OpenGLView.h"
#include "ViewHost.h"

// Turns button, move, wheel and key events into camera changes, picks and rubber bands. A press
// records the start point and picks a mode, MouseMoveTo acts by that mode, and the release applies
// the box or redraws and gives back the capture. All handlers share MouseMode, PrevMouseMode,
// DragStart and DragLast, so a press must come before the moves that use them. Bands live in a
// list beside the picture, and BlitToWindow merges the two each time the window is shown.
void TOpenGLView::KeepDragCamera(TWindowPoint point)
{
    DragCameraX = Camera.Position.x;
    DragCameraY = Camera.Position.y;
    DragAngleX = Camera.Angles.x;
    DragAngleZ = Camera.Angles.z;
    DragStart = DragLast = point;
}

// With onlyRunning set, a paused animation keeps its timer; without it the timer is stopped
// whether paused or not.
void TOpenGLView::StopAnimationTimer(bool onlyRunning)
{
    if (Animating && Host != nullptr && !(onlyRunning && AnimationPaused))
        Host->KillTimer(1);
}

bool TOpenGLView::LeftButtonDown(uint32_t flags, TWindowPoint point)
{
    KeepDragCamera(point);
    Dragging = true;
    if (Host != nullptr)
        Host->SetFocus();
    StopAnimationTimer(false);
    SetMouseMode(MouseMode);
    if (MouseMode == 5) {
        PickAt(flags, point);
    } else if (MouseMode == 6) {
        // Reset before PickAt, so that the value left after the pick is the one MouseMoveTo and
        // LeftButtonUp test.
        BoxSuppressed = false;
        PickAt(flags, point);
    }
    return true;
}

bool TOpenGLView::MouseMoveTo(uint32_t flags, TWindowPoint point)
{
    const bool left = (flags & KeyLeftButton) != 0;
    // A press turns into a box drag once both axes have moved at least 6 pixels. A stroke 40 wide
    // and 5 high therefore still counts as a click.
    if (Dragging && (MouseMode == 0 || MouseMode == 5) && left &&
        std::abs(WindowPointX(point) - WindowPointX(DragStart)) >= 6 && std::abs(WindowPointY(point) - WindowPointY(DragStart)) >= 6) {
        PrevMouseMode = MouseMode;
        MouseMode = DragZooms ? 1 : 6;
        DrawRubberBand(DragStart, DragLast, true);
    }
    // The right button drags in company with Shift, Ctrl or the middle button, since a plain right
    // press starts no tool in RightButtonDown.
    const bool right = (flags & KeyRightButton) != 0 && (flags & (KeyShift | KeyCtrl | KeyMiddleButton)) != 0;
    if (left || (flags & KeyMiddleButton) != 0 || right) {
        switch (MouseMode) {
        case 1:
            // Drawing toggles, so this call takes away the band of the previous move and the next
            // one adds the new band. It relies on DragLast still holding the previous point.
            DrawRubberBand(DragStart, DragLast, true);
            DrawRubberBand(DragStart, point, true);
            break;
        case 2:
            // The pan is incremental: each move adds the step since the last one, and DragStart
            // follows the mouse. Without that advance every move would add the whole distance
            // again.
            Camera.Position.x += float(WindowPointX(point) - WindowPointX(DragStart));
            Camera.Position.y += float(WindowPointY(point) - WindowPointY(DragStart));
            RenderQuick();
            DragStart = point;
            break;
        case 3:
            // DragStart stays put here, unlike in the pan and scale cases, because the rotation is
            // worked out afresh from the start of the drag.
            if (!RotationLocked)
                RotateFromDragStart(point);
            break;
        case 4:
            // Window y grows upward, so moving up enlarges. Each move event changes the scale by a
            // tenth, however far the mouse went.
            if (WindowPointY(point) > WindowPointY(DragStart))
                Camera.Scale *= 1.1f;
            else if (WindowPointY(point) < WindowPointY(DragStart))
                Camera.Scale *= 0.9f;
            DragStart = point;
            RenderQuick();
            break;
        case 6:
            if (!BoxSuppressed) {
                DrawRubberBand(DragStart, DragLast, false);
                DrawRubberBand(DragStart, point, false);
            }
            break;
        default:
            break;
        }
    }
    // Updated after the switch, because the box cases need the old value to erase their band.
    DragLast = point;
    return true;
}

// Absolute from the drag start, so the model point that was in the window
// middle when the drag began stays there.
void TOpenGLView::RotateFromDragStart(TWindowPoint point)
{
    constexpr double Radians = 0.017453292519943295;
    const int cx = Width / 2, cy = Height / 2;
    const float s = Camera.Scale;
    // The offset of the window middle from the camera position at the start of the drag, in model
    // units.
    const float dx = (float(cx) - DragCameraX) / s;
    const float dy = (float(cy) - DragCameraY) / s;
    const double a0 = DragAngleX * Radians, c0 = DragAngleZ * Radians;
    // Picks the depth at which the line of sight meets the model plane z = 0. With a tilt of 60
    // degrees and dy = 10, z is 17.32, y1 becomes 5 + 15 = 20 and z1 becomes 0.
    const float z = float(dy * std::tan(a0));
    const float y1 = float(dy * std::cos(-a0) - z * std::sin(-a0));
    const float z1 = float(z * std::cos(-a0) + dy * std::sin(-a0));
    float x2 = float(dx * std::cos(-c0) - y1 * std::sin(-c0));
    float y2 = float(dx * std::sin(-c0) + y1 * std::cos(-c0));
    float z2 = z1;
    // Half a degree per pixel in whole degrees, as the division is on integers: 5 pixels give 2
    // degrees. Counting from the drag start keeps the rounding from adding up over many moves.
    Camera.Angles.x = DragAngleX + float((WindowPointY(DragStart) - WindowPointY(point)) / 2);
    Camera.Angles.z = DragAngleZ + float((WindowPointX(point) - WindowPointX(DragStart)) / 2);
    RotateToView(x2, y2, z2);
    // Solves position + point * scale = window middle for the position, so this has to follow the
    // turn by the new angles.
    Camera.Position.x = float(cx) - x2 * s;
    Camera.Position.y = float(cy) - y2 * s;
    RenderQuick();
}

bool TOpenGLView::LeftButtonUp(uint32_t flags, TWindowPoint)
{
    switch (MouseMode) {
    case 2:
    case 3:
    case 4:
        // The moves drew with RenderQuick; the full redraw is left to the release.
        if (Dragging && RedrawAfterTools)
            Redraw();
        break;
    case 1:
        if (Dragging) {
            // Toggles off the band left by the last move. The release point is not used: the box
            // ends at DragLast, which is what the user saw.
            DrawRubberBand(DragStart, DragLast, true);
            if (DragZooms)
                SetMouseMode(PrevMouseMode);
            // A box under 21 pixels on either side leaves the view alone, so 40 by 20 does not
            // zoom.
            if (std::abs(WindowPointX(DragStart) - WindowPointX(DragLast)) >= 21 &&
                std::abs(WindowPointY(DragStart) - WindowPointY(DragLast)) >= 21) {
                ZoomToBox(DragStart, DragLast);
                if (RedrawAfterTools)
                    Redraw();
            }
        }
        break;
    case 6:
        if (Dragging && !BoxSuppressed) {
            DrawRubberBand(DragStart, DragLast, false);
            if (std::abs(WindowPointX(DragStart) - WindowPointX(DragLast)) >= 3 &&
                std::abs(WindowPointY(DragStart) - WindowPointY(DragLast)) >= 3)
                PickInBox(flags, DragStart, DragLast);
        }
        break;
    default:
        break;
    }
    Dragging = false;
    // Restarts the timer that LeftButtonDown stopped, unless the animation is paused.
    if (Animating && !AnimationPaused && Host != nullptr)
        Host->StartTimer(1, AnimationInterval());
    if (Host != nullptr)
        Host->ReleaseCapture();
    return true;
}

// Both sides of the box must be nonzero, as they are divisors; LeftButtonUp passes none shorter
// than 21 pixels.
void TOpenGLView::ZoomToBox(TWindowPoint a, TWindowPoint b)
{
    // Must come before the camera changes, so that the view before the zoom is the one saved.
    SaveViewState();
    const float ax = float(WindowPointX(a)), ay = float(WindowPointY(a));
    const float bx = float(WindowPointX(b)), by = float(WindowPointY(b));
    // The smaller factor keeps the whole box in view: a 200 by 100 box in an 800 by 600 window
    // gives 4 and 6, so 4 is used.
    const float f = std::min(float(Width) / std::fabs(ax - bx), float(Height) / std::fabs(ay - by));
    const float mx = (ax + bx) * 0.5f, my = (ay + by) * 0.5f;
    const float x = (mx - Camera.Position.x) * f + Camera.Position.x;
    const float y = (my - Camera.Position.y) * f + Camera.Position.y;
    Camera.Scale *= f;
    // Brings the box centre to the window middle. With Width 800, position 100, centre 300 and f =
    // 4, x is 900 and the new position -400; the centre, 200 from the old position, lands at 800 -
    // 400 = 400.
    Camera.Position.x = float(Width) * 0.5f - x + Camera.Position.x;
    Camera.Position.y = float(Height) * 0.5f - y + Camera.Position.y;
}

bool TOpenGLView::RightButtonDown(uint32_t flags, TWindowPoint point)
{
    KeepDragCamera(point);
    StopAnimationTimer(true);
    const bool shift = (flags & KeyShift) != 0;
    const bool ctrl = (flags & KeyCtrl) != 0;
    if (!shift && !ctrl)
        return true;
    PrevMouseMode = MouseMode;
    // Shift with Ctrl scales, Shift alone pans and Ctrl alone rotates.
    MouseMode = shift && ctrl ? 4 : (shift ? 2 : 3);
    SaveViewState();
    if (Host != nullptr)
        Host->SetCapture();
    return true;
}

bool TOpenGLView::RightButtonUp(uint32_t flags, TWindowPoint)
{
    if ((flags & (KeyShift | KeyCtrl)) == 0 || MouseMode < 2 || MouseMode > 4)
        return false;
    MouseMode = PrevMouseMode;
    // Compares the first history entry with the camera by position, angles and scale. If they are
    // equal, as after a press without movement, the entry is taken off.
    if (const TViewState* first = ViewHistoryFirst()) {
        TViewTransform saved(this);
        saved.Position = first->Position;
        saved.Angles = first->Angles;
        saved.Scale = first->Scale;
        if (saved == Camera)
            ViewHistoryTake(*this);
    }
    if (RedrawAfterTools)
        Redraw();
    if (Host != nullptr)
        Host->ReleaseCapture();
    return true;
}

bool TOpenGLView::MiddleButtonDown(uint32_t, TWindowPoint point)
{
    // The camera is not recorded as the other buttons do, because panning works from DragStart
    // alone.
    DragStart = DragLast = point;
    PrevMouseMode = MouseMode;
    MouseMode = 2;
    StopAnimationTimer(false);
    if (Host != nullptr)
        Host->SetCapture();
    return true;
}

bool TOpenGLView::MiddleButtonUp(uint32_t, TWindowPoint)
{
    if (MouseMode != 0) {
        SaveViewState();
        MouseMode = PrevMouseMode;
        Redraw();
    }
    if (Host != nullptr)
        Host->ReleaseCapture();
    return true;
}

bool TOpenGLView::KeyPressed(int key, uint32_t)
{
    // Tested ahead of the tool keys, so Escape during a running loop requests the stop and leaves
    // the mouse mode as it is.
    if (LoopRunning && (key == VirtualKeyEscape || key == VirtualKeyCancel)) {
        StopRequested = true;
        return true;
    }
    if (MouseMode < 2 || MouseMode > 4)
        return false;
    if (key != VirtualKeyShift && key != VirtualKeyCtrl && key != VirtualKeyEscape)
        return false;
    MouseMode = PrevMouseMode;
    SaveViewState();
    if (Host != nullptr)
        Host->ReleaseCapture();
    if (RedrawAfterTools)
        Redraw();
    return true;
}

bool TOpenGLView::WheelTurned(uint32_t, int delta, TWindowPoint point)
{
    const float px = float(WindowPointX(point)), py = float(WindowPointY(point));
    // Taken with the old scale, while q below uses the new one. Their difference is how far the
    // point under the mouse slid, and subtracting it puts the point back.
    const TPlanePoint p = Camera.WindowToPlane(px, py);
    // The low 16 bits are read as a signed number, so 65416 counts as -120. The factors are 1.2
    // and 5/6, whose product is 1: a step out undoes a step in.
    const float k = int16_t(uint32_t(delta) & 0xFFFF) < 0 ? -0.1666666687f : 0.2f;
    Camera.Scale = Camera.Scale + Camera.Scale * k;
    const TPlanePoint q = Camera.PlaneToWindow(p.x, p.y);
    Camera.Position.x -= q.x - px;
    Camera.Position.y -= q.y - py;
    Redraw();
    BlitToWindow();
    return true;
}

// The window has no inverting pen: the view keeps the bands and shows a copy
// of the picture with them inverted on it, so drawing a band twice removes it.
void TOpenGLView::DrawRubberBand(TWindowPoint first, TWindowPoint second, bool cross)
{
    // An empty band is neither added nor looked for, so the erase and draw calls of a drag that
    // has not moved yet stay in balance.
    if (first == second)
        return;
    for (auto band = RubberBands.begin(); band != RubberBands.end(); ++band) {
        if (band->First == first && band->Second == second && band->Cross == cross) {
            RubberBands.erase(band);
            BlitToWindow();
            return;
        }
    }
    RubberBands.push_back({first, second, cross});
    BlitToWindow();
}

void TOpenGLView::ToggleRubberFigure(const std::vector<TRubberSegment>& figure)
{
    if (figure.empty())
        return;
    // Figures match as whole lists, so erasing one needs the same segments in the same order as
    // when it was drawn.
    for (auto kept = RubberFigures.begin(); kept != RubberFigures.end(); ++kept) {
        if (*kept == figure) {
            RubberFigures.erase(kept);
            BlitToWindow();
            return;
        }
    }
    RubberFigures.push_back(figure);
    BlitToWindow();
}

void TOpenGLView::BlitToWindow()
{
    if (Host == nullptr || Picture.Bits() == nullptr)
        return;
    const int w = Picture.GetWidth(), h = Picture.GetHeight();
    if (RubberBands.empty() && RubberFigures.empty()) {
        Host->ShowPicture(Picture.Bits(), w, h);
        return;
    }
    // The first QImage merely borrows the picture's pixels; copy() gives the bands their own, so
    // they never get into Picture itself.
    QImage copy = QImage(reinterpret_cast<const uchar*>(Picture.Bits()), w, h, w * 4, QImage::Format_RGB32).copy();
    {
        QPainter painter(&copy);
        // With a black pen this mode inverts what lies beneath: 0x102030 becomes 0xEFDFCF. Bands
        // thus stay visible on light and dark parts alike.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        for (const TRubberBand& band : RubberBands) {
            // Window points count y from the bottom and the image counts rows from the top: with
            // Height 600, y = 10 is row 590.
            const int x1 = WindowPointX(band.First), y1 = Height - WindowPointY(band.First);
            const int x2 = WindowPointX(band.Second), y2 = Height - WindowPointY(band.Second);
            painter.drawRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
            if (band.Cross) {
                const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
                painter.drawLine(mx - 10, my, mx + 10, my);
                painter.drawLine(mx, my - 10, mx, my + 10);
            }
        }
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        for (const auto& figure : RubberFigures)
            for (const TRubberSegment& s : figure)
                painter.drawLine(WindowPointX(s.First), Height - WindowPointY(s.First), WindowPointX(s.Second),
                                 Height - WindowPointY(s.Second));
    }
    Host->ShowPicture(reinterpret_cast<const uint32_t*>(copy.constBits()), w, h);
}
