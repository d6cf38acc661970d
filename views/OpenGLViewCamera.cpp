// Bounds and fitting, standard views, the orientation helper and the view history.
#include <cfloat>
#include <cmath>

#include "OpenGLView.h"
#include "Scene.h"

namespace {

// Fits the camera to the model's extent, turns it to fixed views or by small steps, and keeps
// earlier cameras in a history. Bounds are gathered in rotated but unscaled view space, and
// FitToBounds turns them into a scale and a position in pixels, so the angles must be set before
// the bounds are computed. SetStandardView, StepView and ViewAll save the camera before they
// change it and redraw at the end. The history is a circular list held by HistoryLast, the newest
// entry, whose Next is the oldest.
constexpr int MaxViewHistory = 10;

struct TStandardView {
    CVector3D Eye;
    CVector3D Up;
};

// Indexed by the kind given to SetStandardView, so the order of rows matters. The first two look
// along z and need y as the up vector, since z would be parallel to the line of sight.
const TStandardView StandardViews[10] = {
    {{0, 0, 1}, {0, 1, 0}},   {{0, 0, -1}, {0, -1, 0}}, {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}},
    {{0, 1, 0}, {0, 0, 1}},   {{0, -1, 0}, {0, 0, 1}},  {{-1, -1, 1}, {0, 0, 1}}, {{1, -1, 1}, {0, 0, 1}},
    {{1, 1, 1}, {0, 0, 1}},   {{-1, 1, 1}, {0, 0, 1}},
};

void RestoreCamera(TViewTransform& camera, const TViewState& state)
{
    camera.View = state.View;
    camera.Position = state.Position;
    camera.Angles = state.Angles;
    camera.Scale = state.Scale;
    // The indexes must match the order in which SaveViewState fills Matrices.
    camera.Projection = state.Matrices[0];
    camera.ModelView = state.Matrices[1];
    camera.InverseModelView = state.Matrices[2];
    camera.ProjectionModelView = state.Matrices[3];
    camera.Spare = state.Matrices[4];
    camera.AxisMode = state.AxisMode;
}

} // namespace

void TOpenGLView::ResetBounds()
{
    // Reversed extremes let the first point set both ends. FLT_MAX left in BoundsMin.x also tells
    // FitToBounds that no point was added.
    BoundsMin = CVector3D(FLT_MAX, FLT_MAX, FLT_MAX);
    BoundsMax = CVector3D(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void TOpenGLView::BoundsFromScene(const TScene& scene)
{
    ResetBounds();
    scene.ExtendBoundsInView(Camera, BoundsMin, BoundsMax);
}

void TOpenGLView::AddToBounds(const CVector3D& point)
{
    const CMatrix4x4 r = Camera.RotationMatrix();
    for (int i = 0; i < 3; ++i) {
        const float v = r(i, 0) * point.x + r(i, 1) * point.y + r(i, 2) * point.z + r(i, 3);
        // fmin and fmax pass over a NaN, so a broken coordinate does not spoil the bounds gathered
        // so far.
        BoundsMin[i] = std::fmin(BoundsMin[i], v);
        BoundsMax[i] = std::fmax(BoundsMax[i], v);
    }
}

void TOpenGLView::ComputeBounds()
{
    // Starts from zero, not from the reversed extremes of ResetBounds, so the origin is within the
    // result. The bits of corner choose the signs: corner 5 is (100, -100, 100).
    BoundsMin = CVector3D();
    BoundsMax = CVector3D();
    for (int corner = 0; corner < 8; ++corner)
        AddToBounds(CVector3D(corner & 1 ? 100.0f : -100.0f, corner & 2 ? 100.0f : -100.0f,
                              corner & 4 ? 100.0f : -100.0f));
}

void TOpenGLView::FitToBounds()
{
    // Empty bounds shrink to the origin, as the differences below would otherwise overflow.
    if (BoundsMin.x == FLT_MAX) {
        BoundsMin = CVector3D();
        BoundsMax = CVector3D();
    }
    const float dx = BoundsMax.x - BoundsMin.x;
    const float dy = BoundsMax.y - BoundsMin.y;
    // The factor leaves a margin: an extent of 200 in a window 480 wide gives 480 / 240 = 2, so
    // the model takes 400 pixels. A flat extent divides by 1.2 instead of zero.
    const float xDivisor = dx != 0.0f ? float(double(dx) * 1.2) : 1.2f;
    const float yDivisor = dy != 0.0f ? float(double(dy) * 1.2) : 1.2f;
    const float byWidth = float(Width) / xDivisor;
    const float byHeight = float(Height) / yDivisor;
    // The smaller scale lets both directions fit.
    Camera.Scale = byWidth < byHeight ? byWidth : byHeight;
    // Puts the middle of the bounds in the middle of the window. For x from 0 to 200, scale 2 and
    // width 480 the position is 240 - 200 = 40, and the model spans pixels 40 to 440.
    Camera.Position.x = float(Width / 2) - (BoundsMin.x + BoundsMax.x) * 0.5f * Camera.Scale;
    Camera.Position.y = float(Height / 2) - (BoundsMin.y + BoundsMax.y) * 0.5f * Camera.Scale;
    Fitted = true;
    FittedPosition = Camera.Position;
    FittedAngles = Camera.Angles;
    FittedScale = Camera.Scale;
    FittedAxisMode = Camera.AxisMode;
}

bool TOpenGLView::CameraAsFitted() const
{
    // Exact comparison of floats works here because FitToBounds copied these values from the
    // camera and did not compute them again.
    return Fitted && Camera.Position == FittedPosition && Camera.Angles == FittedAngles &&
           Camera.Scale == FittedScale && Camera.AxisMode == FittedAxisMode;
}

void TOpenGLView::FitAll()
{
    MakeCurrent();
    ResetBounds();
    ComputeBounds();
    FitToBounds();
    // A fit made before the window is ready rests on a size that may still change, so the flag
    // stays set.
    RefitWhenSized = !WindowReady;
}

void TOpenGLView::ViewAll()
{
    SaveViewState();
    FitAll();
    Redraw();
}

void TOpenGLView::RotateToView(float& x, float& y, float& z) const
{
    constexpr double Radians = 0.017453292519943295;
    double px = x, py = y, pz = z;
    // Mode 0 turns (x, y, z) into (z, y, -x), mode 1 into (x, -z, y), and other modes leave it
    // alone. The turn by Angles.z about z comes next and the one by Angles.x about x last; the
    // order matters. In mode 2 with Angles.z = 90 and Angles.x = 0, (1, 0, 0) becomes (0, 1, 0).
    if (Camera.AxisMode == 0) {
        const double t = px;
        px = pz;
        pz = -t;
    } else if (Camera.AxisMode == 1) {
        const double t = py;
        py = -pz;
        pz = t;
    }
    const double g = Camera.Angles.z * Radians;
    const double a = Camera.Angles.x * Radians;
    const double x1 = px * std::cos(g) - py * std::sin(g);
    const double y1 = px * std::sin(g) + py * std::cos(g);
    const double y2 = y1 * std::cos(a) - pz * std::sin(a);
    const double z2 = y1 * std::sin(a) + pz * std::cos(a);
    x = float(x1);
    y = float(y2);
    z = float(z2);
}

CVector3D TOpenGLView::RotateVectorToView(const CVector3D& v) const
{
    CVector3D r = v;
    RotateToView(r.x, r.y, r.z);
    return r;
}

void TOpenGLView::ViewAxes(CVector3D& xAxis, CVector3D& yAxis, CVector3D& zAxis) const
{
    const CVector3D a = RotateVectorToView(CVector3D(1, 0, 0));
    const CVector3D b = RotateVectorToView(CVector3D(0, 1, 0));
    const CVector3D c = RotateVectorToView(CVector3D(0, 0, 1));
    // The turned unit vectors are the columns of the rotation, and taking its rows gives the view
    // axes in model coordinates, because the inverse of a rotation is its transpose.
    xAxis = CVector3D(a.x, b.x, c.x);
    yAxis = CVector3D(a.y, b.y, c.y);
    zAxis = CVector3D(a.z, b.z, c.z);
}

void TOpenGLView::CentreOn(float x, float y, float z)
{
    RotateToView(x, y, z);
    Camera.Position.x = float(Width / 2) - x * Camera.Scale;
    Camera.Position.y = float(Height / 2) - y * Camera.Scale;
}

void TOpenGLView::SetStandardView(int kind)
{
    if (kind < 0 || kind > 9)
        return;
    SaveViewState();
    // LookAt must come before FitAll, which measures the bounds through the new rotation.
    Camera.LookAt(StandardViews[kind].Eye, CVector3D(0, 0, 0), StandardViews[kind].Up);
    FitAll();
    Redraw();
}

void TOpenGLView::StepView(int kind)
{
    if (kind < 0 || kind > 9)
        return;
    SaveViewState();
    // Scaling leaves Position alone, so the model origin stays put on the screen. The two factors
    // are not inverse: 0.5 and then 1.5 leave 0.75 of the scale.
    switch (kind) {
    case 0:
        Camera.Scale *= 0.5f;
        break;
    case 1:
        Camera.Scale *= 1.5f;
        break;
    case 2:
        Camera.Angles.z += 5;
        break;
    case 3:
        Camera.Angles.z -= 5;
        break;
    case 4:
        Camera.Angles.x -= 5;
        break;
    case 5:
        Camera.Angles.x += 5;
        break;
    case 6:
        Camera.Position.x -= 20;
        break;
    case 7:
        Camera.Position.x += 20;
        break;
    case 8:
        Camera.Position.y += 20;
        break;
    default:
        Camera.Position.y -= 20;
        break;
    }
    Redraw();
}

void TOpenGLView::SetAxisMode(int mode)
{
    // No history entry is made and no new fit, so CameraAsFitted turns false when the mode differs
    // from the fitted one.
    Camera.AxisMode = mode;
    Redraw();
}

void TOpenGLView::SaveViewState()
{
    // A full history gives up its oldest entry, which keeps the list at MaxViewHistory.
    if (HistoryCount >= MaxViewHistory)
        ViewHistoryTake(*this);
    auto* state = new TViewState{nullptr,
                                 Camera.View,
                                 Camera.Position,
                                 Camera.Angles,
                                 Camera.Scale,
                                 {Camera.Projection, Camera.ModelView, Camera.InverseModelView,
                                  Camera.ProjectionModelView, Camera.Spare},
                                 Camera.AxisMode};
    if (HistoryLast == nullptr)
        state->Next = state;
    else {
        // With A and B stored, B points to A; adding C makes C point to A and B to C, and the ring
        // stays closed.
        state->Next = HistoryLast->Next;
        HistoryLast->Next = state;
    }
    HistoryLast = state;
    ++HistoryCount;
}

TViewState ViewHistoryTake(TOpenGLView& view)
{
    if (view.HistoryLast == nullptr) {
        // An empty history yields the state of a newly built camera, so the caller gets usable
        // values without a null check.
        const TViewTransform fresh(&view);
        return TViewState{nullptr,
                          fresh.View,
                          fresh.Position,
                          fresh.Angles,
                          fresh.Scale,
                          {fresh.Projection, fresh.ModelView, fresh.InverseModelView, fresh.ProjectionModelView,
                           fresh.Spare},
                          fresh.AxisMode};
    }
    TViewState* first = view.HistoryLast->Next;
    // A single entry points to itself, and removing it empties the ring.
    if (first == view.HistoryLast)
        view.HistoryLast = nullptr;
    else
        view.HistoryLast->Next = first->Next;
    --view.HistoryCount;
    TViewState state = *first;
    // The node is freed below, and the copy handed back belongs to no ring, so it must not keep a
    // link into one.
    state.Next = nullptr;
    delete first;
    return state;
}

void TOpenGLView::UndoView()
{
    if (HistoryCount == 0)
        return;
    RestoreCamera(Camera, ViewHistoryTake(*this));
    Redraw();
}

void TOpenGLView::GetAxesInView(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    ViewAxes(x, y, z);
}
