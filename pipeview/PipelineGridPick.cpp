// The mouse on the coordination axis grids: snapping to grid points and
// levels, the point under the mouse on a grid's plane, the local axes that
// follow the grid in use and the cursor coordinates in the status bar.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GModel.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "Razbivka.h"
#include "ShellServices.h"

namespace {
// Turns a mouse position into a world point and keeps the local axes, the snap marker and the
// status panels in step with it. SnapAnyGrid runs SnapToGrid on the grids, the current one first;
// when nothing is near, the point comes from PointOnGridPlane instead. PickGridPoint serves a pick
// and may change the current grid, while MouseMoveTo serves hovering and leaves that grid alone.
// FSnapPoint and FSnapShown carry the drawn marker from one mouse move to the next, and Model
// holds the local axes that turn world coordinates into local ones.
constexpr double Radians = 0.017453292519943295;
constexpr double QuarterTurn = 1.5707963267948966;
constexpr int SnapAperture = 4;
constexpr int MarkerHalfSize = 5;

// Unit vector in the horizontal plane; the angle is in radians, so callers multiply degrees by
// Radians first.
CVector3D Direction(double angle)
{
    return CVector3D(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0.0f);
}

constexpr float EdgeOn = 1e-6f;
}  // namespace

bool TPipelineView::SnapToGrid(const TRazbivka* grid, TWindowPoint point, CVector3D& out) const
{
    if (grid == nullptr || !grid->IsVisible())
        return false;
    // The world vertical is turned into the view. When its y component comes out near 1 the plan
    // is seen from the side and its points fall on one line, so only the levels are tried.
    float vx = 0, vy = 0, vz = 1;
    RotateToView(vx, vy, vz);
    const bool sideView = std::fabs(vy - 1.0f) < 0.001f;
    const int mx = WindowPointX(point), my = WindowPointY(point);
    // Compares in window pixels, so the reach stays the same at any zoom: up to 4 pixels off on
    // both axes, a 9 by 9 pixel square.
    const auto hits = [&](const CVector3D& candidate) {
        const TWindowPoint w = Camera.ToWindow(candidate, true);
        return std::abs(WindowPointX(w) - mx) <= SnapAperture && std::abs(WindowPointY(w) - my) <= SnapAperture;
    };
    if (!sideView) {
        // A kind that is neither rectangular nor oblique keeps the world X and Y here; a polar
        // grid replaces u for each cross axis below and never uses v.
        const double a1 = grid->DirectionAngle * Radians;
        CVector3D u(1, 0, 0), v(0, 1, 0);
        if (grid->Kind == RazbivkaRectangular) {
            u = Direction(a1);
            v = Direction(a1 + QuarterTurn);
        } else if (grid->Kind == RazbivkaOblique) {
            u = Direction(a1);
            v = Direction(a1 + grid->AxisAngle * Radians);
        }
        const bool polar = grid->Kind == RazbivkaPolar;
        float e = 0.0f;
        for (const TRazbivkaMark* second : grid->CrossAxes.GetMarks()) {
            // A mark stores the step from the mark before it, so positions are running sums: steps
            // 6, 6, 3 give 6, 12, 15.
            e += second->Step;
            // On a polar grid the cross steps are degrees and the long steps are radii. With
            // DirectionAngle 30 and steps 45, 45 the rays lie at 75 and 120 degrees; with
            // InnerRadius 10 and steps 5, 5 the points on them lie at 15 and 20.
            if (polar)
                u = Direction((grid->DirectionAngle + e) * Radians);
            float f = 0.0f;
            for (const TRazbivkaMark* first : grid->LongAxes.GetMarks()) {
                f += first->Step;
                const CVector3D candidate =
                    polar ? grid->PlanOrigin + u * (grid->InnerRadius + f) : grid->PlanOrigin + u * f + v * e;
                // The first point within reach wins, not the nearest one, so the order of the
                // marks decides between crowded points.
                if (hits(candidate)) {
                    out = candidate;
                    return true;
                }
            }
        }
    }
    // Levels are running sums too, measured up a vertical line through LevelOrigin. They come
    // after the plan points, which therefore win where both are in reach.
    float level = 0.0f;
    for (const TRazbivkaMark* mark : grid->Levels.GetMarks()) {
        level += mark->Step;
        const CVector3D candidate = grid->LevelOrigin + CVector3D(0, 0, level);
        if (hits(candidate)) {
            out = candidate;
            return true;
        }
    }
    return false;
}

// Works on the horizontal plane through the grid's PlanOrigin, with grid 0 standing in for a null
// grid. On false, out is left unwritten.
bool TPipelineView::PointOnGridPlane(const TRazbivka* grid, TWindowPoint point, CVector3D& out) const
{
    const TPipeline* pipeline = GetPipeline();
    if (grid == nullptr && pipeline != nullptr)
        grid = pipeline->GetGrid(0);
    const CVector3D origin = grid != nullptr ? grid->PlanOrigin : CVector3D();
    // Turned as the picture is drawn, the axis mode's pre-rotation included,
    // so that the point found lies under the mouse in every axis mode.
    const CMatrix4x4 r = Camera.RotationMatrix();
    const auto turn = [&r](const CVector3D& v) {
        return CVector3D(r(0, 0) * v.x + r(0, 1) * v.y + r(0, 2) * v.z, r(1, 0) * v.x + r(1, 1) * v.y + r(1, 2) * v.z,
                         r(2, 0) * v.x + r(2, 1) * v.y + r(2, 2) * v.z);
    };
    const CVector3D n = turn(CVector3D(0, 0, 1));
    // Seen edge-on (within rounding) the plane has no point under the mouse.
    if (std::fabs(n.z) < EdgeOn)
        return false;
    // In turned coordinates the plane is n·p = d. The mouse gives x and y once the pan and scale
    // are undone, and the equation gives z: n = (0, 0.6, 0.8), d = 4, y = 2 yields z = (4 - 1.2) /
    // 0.8 = 3.5.
    const float d = DotProduct(n, turn(origin));
    const float x = (static_cast<float>(WindowPointX(point)) - Camera.Position.x) / Camera.Scale;
    const float y = (static_cast<float>(WindowPointY(point)) - Camera.Position.y) / Camera.Scale;
    const float z = (d - n.x * x - n.y * y) / n.z;
    // The rotation is orthonormal: its transpose turns back.
    out = CVector3D(r(0, 0) * x + r(1, 0) * y + r(2, 0) * z, r(0, 1) * x + r(1, 1) * y + r(2, 1) * z,
                    r(0, 2) * x + r(1, 2) * y + r(2, 2) * z);
    return true;
}

bool TPipelineView::SnapAnyGrid(TWindowPoint point, CVector3D& out, std::int32_t& grid) const
{
    grid = -1;
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return false;
    const TRazbivka* current = pipeline->GetGrid(pipeline->CurrentGrid);
    const TRazbivka* hit = nullptr;
    // The current grid gets the first try, so it keeps the mouse where grids overlap; the loop
    // below runs only if it missed.
    if (current != nullptr && current->IsVisible() && SnapToGrid(current, point, out))
        hit = current;
    for (std::int32_t i = 0; hit == nullptr && i < pipeline->Razbivki.GetCount(); ++i)
        if (SnapToGrid(pipeline->GetGrid(i), point, out))
            hit = pipeline->GetGrid(i);
    if (hit == nullptr)
        return false;
    grid = pipeline->Razbivki.IndexOf(const_cast<TRazbivka*>(hit));
    return true;
}

// A null grid brings back the world axes.
void TPipelineView::SetLocalAxes(const TRazbivka* grid)
{
    if (Model == nullptr)
        return;
    if (grid == nullptr) {
        Model->PlaneOrigin = CVector3D(0, 0, 0);
        Model->PlaneX = CVector3D(1, 0, 0);
        Model->PlaneY = CVector3D(0, 1, 0);
        Model->PlaneZ = CVector3D(0, 0, 1);
        return;
    }
    grid->GetAxes(Model->PlaneOrigin, Model->PlaneX, Model->PlaneY, Model->PlaneZ);
}

CVector3D TPipelineView::PickGridPoint(TWindowPoint point)
{
    CVector3D picked(0, 0, 0);
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return picked;
    std::int32_t index = -1;
    // A snapped pick makes its grid current, and the shell's selection and the local axes have to
    // follow the same index.
    if (SnapAnyGrid(point, picked, index)) {
        pipeline->CurrentGrid = index;
        GetShellServices().SelectRazbivka(index);
        SetLocalAxes(pipeline->GetGrid(index));
        return picked;
    }
    // If the plane is seen edge-on, picked keeps its initial zero, since neither the failed snap
    // nor this call has written to it.
    PointOnGridPlane(pipeline->GetGrid(pipeline->CurrentGrid), point, picked);
    SetLocalAxes(nullptr);
    return picked;
}

void TPipelineView::ToggleSnapMarker(TWindowPoint point)
{
    // Toggling the same square again takes it off the picture, so calls must pair up at the same
    // point; FSnapShown records whether one is showing.
    const int x = WindowPointX(point), y = WindowPointY(point);
    const TWindowPoint a = MakeWindowPoint(x - MarkerHalfSize, y - MarkerHalfSize);
    const TWindowPoint b = MakeWindowPoint(x + MarkerHalfSize, y - MarkerHalfSize);
    const TWindowPoint c = MakeWindowPoint(x + MarkerHalfSize, y + MarkerHalfSize);
    const TWindowPoint d = MakeWindowPoint(x - MarkerHalfSize, y + MarkerHalfSize);
    ToggleRubberFigure({{a, b}, {b, c}, {c, d}, {d, a}});
}

void TPipelineView::RefreshSnapMarker()
{
    // FSnapShown is left as it is, so the caller answers for the marker's real state on the
    // picture.
    if (FSnapShown)
        ToggleSnapMarker(FSnapPoint);
}

bool TPipelineView::MouseMoveTo(uint32_t flags, TWindowPoint point)
{
    TShellServices& shell = GetShellServices();
    // Cleared on every move, so that old coordinates do not linger once picking ends.
    shell.SetStatusPanelText(1, "");
    shell.SetStatusPanelText(2, "");
    const TPipelineDoc* document = PipelineDocument();
    const bool picking = EditMode == 8 || EditMode == 9 || EditMode == 10 || EditMode == 12 || EditMode == 13 ||
                         (EditMode == 7 && document != nullptr && document->GetCurrentSection() != nullptr);
    TPipeline* pipeline = GetPipeline();
    if (picking && pipeline != nullptr) {
        // The old marker has to go before FSnapPoint is overwritten, because its stored point is
        // what erases it.
        if (FSnapShown) {
            ToggleSnapMarker(FSnapPoint);
            FSnapShown = false;
        }
        CVector3D at;
        std::int32_t index = -1;
        if (SnapAnyGrid(point, at, index)) {
            // The marker is centred on the grid point found, not on the mouse.
            FSnapPoint = Camera.ToWindow(at, true);
            ToggleSnapMarker(FSnapPoint);
            FSnapShown = true;
            SetLocalAxes(pipeline->GetGrid(index));
        } else {
            const TRazbivka* current = pipeline->GetGrid(pipeline->CurrentGrid);
            PointOnGridPlane(current, point, at);
            SetLocalAxes(current);
        }
        // Needs the local axes set in the branches above; without a model the local coordinates
        // equal the global ones.
        const CVector3D local = Model != nullptr ? Model->GlobalToPlane(at) : at;
        char text[128];
        std::snprintf(text, sizeof text, "ГСК: % 8.2f,% 8.2f,% 8.2f", at.x, at.y, at.z);
        shell.SetStatusPanelText(1, text);
        std::snprintf(text, sizeof text, "ЛСК: % 8.2f,% 8.2f,% 8.2f", local.x, local.y, local.z);
        shell.SetStatusPanelText(2, text);
    }
    return TGridView::MouseMoveTo(flags, point);
}
