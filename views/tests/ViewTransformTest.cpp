/*
 * Checks the view camera's arithmetic against values worked out by hand: Euler angles, the
 * model-view transform, rounding to window points, fitting, the undo history and the standard
 * views. Each test works on its own TOpenGLView, so no camera or history state passes between
 * them. Tests write the Camera fields directly and then call ComputeMatrices before Transform or
 * ToWindow, which read the computed matrices. Several expected numbers rest on a new view's
 * defaults: a 100 by 100 window, scale 1 and axis mode 2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OpenGLView.h"

namespace {

// The tolerance is absolute, so callers with large components, such as angles in degrees, pass a
// wider one.
void ExpectVector(const CVector3D& expected, const CVector3D& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

} // namespace

TEST(ViewTransformTest, LookAtGivesTheEulerAngles)
{
    // An eye on +z looking at the origin with y up is the unrotated view, hence three zero angles.
    ExpectVector(CVector3D(0, 0, 0), EulerAnglesOf(LookAtMatrix({0, 0, 1}, {0, 0, 0}, {0, 1, 0})));
    // The view's starting camera from (1, 1, 1).
    TOpenGLView view;
    // The tilt is arccos(1/√3) = 54.74 degrees, reported as 360 - 54.74 = 305.26 rather than as a
    // negative angle.
    ExpectVector(CVector3D(305.26f, 0, 225), view.Camera.Angles, 0.01f);
    ExpectVector(CVector3D(1, 1, 1), view.Camera.Position);
    // |cos b| not above 0.00001: a = 0 and g from the second row.
    const CMatrix4x4 gimbal(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);
    const CVector3D angles = EulerAnglesOf(gimbal);
    EXPECT_FLOAT_EQ(0, angles.x);
    EXPECT_NEAR(90, angles.y, 1e-3);
}

TEST(ViewTransformTest, ModelViewRotatesScalesAndTranslates)
{
    TOpenGLView view;
    TViewTransform& camera = view.Camera;
    camera.Angles = CVector3D(0, 0, 90);
    camera.Scale = 2;
    camera.Position = CVector3D(10, 20, 0);
    camera.ComputeMatrices();
    // Traced: (1, 0, 0) turns to (0, 1, 0), doubles to (0, 2, 0) and moves to (10, 22, 0). Moving
    // before scaling would double the offset too.
    CVector3D p(1, 0, 0); // turned to +y, doubled, moved
    camera.Transform(p);
    ExpectVector(CVector3D(10, 22, 0), p);
    camera.InverseTransform(p);
    ExpectVector(CVector3D(1, 0, 0), p);
    // The axis pre-rotations: mode 0 puts model X up (window z), mode 1 turns about Z.
    camera.Angles = CVector3D();
    camera.Scale = 1;
    camera.Position = CVector3D();
    camera.AxisMode = 0;
    camera.ComputeMatrices();
    CVector3D x(1, 2, 3);
    camera.Transform(x);
    ExpectVector(CVector3D(-3, 2, 1), x);
    camera.AxisMode = 1;
    camera.ComputeMatrices();
    CVector3D y(1, 2, 3);
    camera.Transform(y);
    ExpectVector(CVector3D(-2, 1, 3), y);
    // The helper turns the other way about Y for mode 0, about X for mode 1.
    float a = 1, b = 2, c = 3;
    view.Camera.AxisMode = 0;
    view.RotateToView(a, b, c);
    ExpectVector(CVector3D(3, 2, -1), CVector3D(a, b, c));
    a = 1, b = 2, c = 3;
    view.Camera.AxisMode = 1;
    view.RotateToView(a, b, c);
    ExpectVector(CVector3D(1, -3, 2), CVector3D(a, b, c));
}

TEST(ViewTransformTest, ToWindowFlipsAndRoundsHalfAwayFromZero)
{
    TOpenGLView view;
    TViewTransform& camera = view.Camera;
    camera.Angles = CVector3D();
    camera.Position = CVector3D();
    camera.ComputeMatrices();
    // The flag chooses whether y is flipped: false measures it from the other edge of the 100-high
    // window, true keeps it, so 10.5 becomes 11. The half at -2.5 goes to -3, where floor(x + 0.5)
    // would give -2.
    TWindowPoint p = camera.ToWindow(CVector3D(-2.5f, 10.5f, 0), false);
    EXPECT_EQ(-3, WindowPointX(p));
    EXPECT_EQ(90, WindowPointY(p)); // 100 - 10.5 = 89.5
    p = camera.ToWindow(CVector3D(2.4f, 10.5f, 0), true);
    EXPECT_EQ(2, WindowPointX(p));
    EXPECT_EQ(11, WindowPointY(p));
    EXPECT_EQ(MakeWindowPoint(-3, 90), camera.ToWindow(CVector3D(-2.5f, 10.5f, 0), false));
}

TEST(ViewTransformTest, PlaneConversionsMoveAndZoom)
{
    TOpenGLView view;
    TViewTransform& camera = view.Camera;
    camera.Scale = 4;
    camera.Position = CVector3D(10, 20, 0);
    // Scale first, then offset: 1 * 4 + 10 = 14 and 2 * 4 + 20 = 28.
    const TPlanePoint w = camera.PlaneToWindow(1, 2);
    EXPECT_FLOAT_EQ(14, w.x);
    EXPECT_FLOAT_EQ(28, w.y);
    const TPlanePoint back = camera.WindowToPlane(14, 28);
    EXPECT_FLOAT_EQ(1, back.x);
    EXPECT_FLOAT_EQ(2, back.y);
    const TPixelPoint pixel = camera.PlaneToPixel(0.4f, -0.4f);
    EXPECT_EQ(12, pixel.x);
    EXPECT_EQ(18, pixel.y); // 18.4 + 0.5 rounded down
    camera.Zoom(0.5f);
    // Zoom takes a relative step, 4 * (1 + 0.5) = 6, and the step also shows up in Position.z.
    EXPECT_FLOAT_EQ(6, camera.Scale);
    EXPECT_FLOAT_EQ(0.5f, camera.Position.z);
    camera.Angles = CVector3D(0, 0, 90);
    camera.Position = CVector3D();
    // The angles were changed without a ComputeMatrices call here, yet Move has to follow the new
    // ones.
    camera.Move(1, 0, 0); // view x is model -y... taken back through the transpose
    ExpectVector(CVector3D(0, -1, 0), camera.Position);
    camera.Rotate(1, 2, 3);
    ExpectVector(CVector3D(1, 2, 93), camera.Angles);
    TViewTransform other(&view);
    EXPECT_NE(other, camera);
    other.AxisMode = 0;
    other = camera;
    // Equality ignores the axis mode as well: the two compare equal while one holds 0 and the
    // other 2.
    EXPECT_EQ(other, camera);
    EXPECT_EQ(0, other.AxisMode); // the axis mode is not copied
}

TEST(ViewTransformTest, FitCentresTheBoxWithATenthMargin)
{
    TOpenGLView view;
    view.Camera.Angles = CVector3D();
    view.FitAll(); // the base cube of half-width 100
    // The cube is 200 wide; a tenth added on both sides makes 240.
    EXPECT_FLOAT_EQ(100.0f / 240.0f, view.Camera.Scale);
    EXPECT_FLOAT_EQ(50, view.Camera.Position.x);
    EXPECT_FLOAT_EQ(50, view.Camera.Position.y);
    EXPECT_FLOAT_EQ(2.0f, view.GetSizeUnit());
    // A flat box: the x divisor is 1.2, so the height decides.
    view.Width = 200;
    view.ResetBounds();
    view.AddToBounds(CVector3D(5, 0, 0));
    view.AddToBounds(CVector3D(5, 10, 0));
    // An extent of zero counts as 1, so x allows 200 / 1.2 = 166.7 and y allows 100 / (10 * 1.2) =
    // 8.33; the smaller scale wins.
    view.FitToBounds();
    EXPECT_FLOAT_EQ(100.0f / 12.0f, view.Camera.Scale);
    EXPECT_FLOAT_EQ(100 - 5 * view.Camera.Scale, view.Camera.Position.x);
    // Nothing added: a zero box.
    view.ResetBounds();
    view.FitToBounds();
    EXPECT_FLOAT_EQ(0, view.BoundsMax.x);
    // Both extents count as 1 here, and the height of 100 is the tighter side.
    EXPECT_FLOAT_EQ(100 / 1.2f, view.Camera.Scale);
}

TEST(ViewTransformTest, HistoryIsFirstInFirstOutAndKeepsTen)
{
    TOpenGLView view;
    view.UndoView(); // empty: nothing
    EXPECT_EQ(0, view.ViewHistoryCount());
    // Taking from an empty history yields a default state instead of failing.
    const TViewState empty = ViewHistoryTake(view);
    EXPECT_FLOAT_EQ(1, empty.Scale);
    EXPECT_EQ(2, empty.AxisMode);
    // Twelve saves into ten places drop scales 1 and 2, leaving 3 to 12.
    for (int i = 1; i <= 12; ++i) {
        view.Camera.Scale = float(i);
        view.SaveViewState();
    }
    EXPECT_EQ(10, view.ViewHistoryCount());
    view.Camera.AxisMode = 0;
    view.UndoView();
    EXPECT_FLOAT_EQ(3, view.Camera.Scale); // the earliest kept
    // Unlike camera assignment, a saved state carries the axis mode, so undo replaces the 0 set
    // above.
    EXPECT_EQ(2, view.Camera.AxisMode);
    EXPECT_EQ(9, view.ViewHistoryCount());
    view.StepView(10); // outside the kinds: not even saved
    EXPECT_EQ(9, view.ViewHistoryCount());
    view.Camera.Scale = 2;
    view.StepView(1);
    // Kind 1 enlarges by half, 2 to 3, and saves the state before it, which brings the count back
    // to 10.
    EXPECT_FLOAT_EQ(3, view.Camera.Scale);
    EXPECT_EQ(10, view.ViewHistoryCount());
    view.SetStandardView(-1);
    EXPECT_EQ(10, view.ViewHistoryCount());
}

TEST(ViewTransformTest, StandardViewsLookAlongTheirAxis)
{
    struct TCase {
        int Kind;
        CVector3D Towards; // the model direction that points at the viewer
    };
    const TCase cases[] = {{0, {0, 0, 1}},  {1, {0, 0, -1}}, {2, {1, 0, 0}},
                           {3, {-1, 0, 0}}, {4, {0, 1, 0}},  {5, {0, -1, 0}}};
    for (const TCase& c : cases) {
        TOpenGLView view;
        view.SetStandardView(c.Kind);
        view.Camera.ComputeMatrices();
        const CMatrix4x4 r = view.Camera.RotationMatrix();
        // Row 2 of the rotation produces window z, so its entries are the model direction that
        // ends up facing the viewer.
        ExpectVector(c.Towards, CVector3D(r(2, 0), r(2, 1), r(2, 2))); // window z in model axes
        // Switching to a standard view first saves the old one, so it can be undone.
        EXPECT_EQ(1, view.ViewHistoryCount()) << c.Kind;
    }
}

TEST(ViewTransformTest, CentreOnBringsThePointToTheMiddle)
{
    TOpenGLView view;
    view.Width = 201;
    view.Camera.Scale = 3;
    view.CentreOn(10, 20, 30);
    view.Camera.ComputeMatrices();
    CVector3D p(10, 20, 30);
    view.Camera.Transform(p);
    // Half of the odd width 201 is taken as a whole number, 100 and not 100.5.
    EXPECT_NEAR(100, p.x, 1e-3);
    EXPECT_NEAR(50, p.y, 1e-3);
    CVector3D x, y, z;
    view.ViewAxes(x, y, z);
    const CVector3D along = view.RotateVectorToView(x);
    EXPECT_NEAR(1, along.x, 1e-5);
}

TEST(ViewTransformTest, Rotate2DTurnsOnePairAndKeepsTheThird)
{
    struct TCase {
        TRotationAxis Axis;
        CVector3D Expected; // (1, 2, 3) turned by 90 degrees
    };
    // Positive Y turns x towards z, giving (-3, 2, 1), the same result as the pre-rotation of axis
    // mode 0.
    const TCase cases[] = {{TRotationAxis::X, {1, -3, 2}}, {TRotationAxis::Y, {-3, 2, 1}}, {TRotationAxis::Z, {-2, 1, 3}}};
    for (const TCase& c : cases) {
        float x = 1, y = 2, z = 3;
        Rotate2D(c.Axis, 90.0, x, y, z);
        ExpectVector(c.Expected, CVector3D(x, y, z));
    }
}
