/*
 * Feeds made-up mouse, wheel and key events to a view's handlers and checks the camera, the tool
 * mode, the view history and what reaches the host. A subclass gives the view fixed bounds and
 * records picks and selection boxes instead of looking anything up. The fixture puts the camera in
 * a known state before each test, so the expected numbers can be worked out by hand. A helper
 * plays a whole press, move and release, while tests that look at the state halfway call the
 * handlers one by one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OffscreenViewHost.h"
#include "OpenGLView.h"

namespace {

// A view with fixed bounds that records what the tools hand to the descendants.
class TToolView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void ComputeBounds() override
    {
        BoundsMin = CVector3D(-50, -50, -50);
        BoundsMax = CVector3D(50, 50, 50);
    }
    // Returning true reports a hit, so a test only has to count the recorded points to know
    // whether a tool asked for a pick.
    bool PickAt(uint32_t, TWindowPoint point) override
    {
        Picks.push_back(point);
        return true;
    }
    bool PickInBox(uint32_t, TWindowPoint first, TWindowPoint second) override
    {
        Boxes.push_back({first, second});
        return true;
    }
    std::vector<TWindowPoint> Picks;
    std::vector<std::pair<TWindowPoint, TWindowPoint>> Boxes;
};

constexpr uint32_t Left = KeyLeftButton, Right = KeyRightButton;

TWindowPoint P(int x, int y)
{
    return MakeWindowPoint(x, y);
}

// The start values matter to the tests: many expected results are this position, these angles or
// the scale of 2 with a drag's effect added.
class MouseToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.InitContext();
        // Without a context the tests below would have no picture to read; a fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(200, 160);
        view.Camera.Angles = CVector3D(30, 0, 20);
        view.Camera.Position = CVector3D(70, 60, 0);
        view.Camera.Scale = 2.0f;
    }
    // The window point of a model point, unrounded.
    TPlanePoint WindowOf(CVector3D p) const
    {
        // Works on a copy, because computing the matrices and transforming must not touch the
        // camera under test.
        TViewTransform camera = view.Camera;
        camera.ComputeMatrices();
        camera.Transform(p);
        return {p.x, p.y};
    }
    // Presses at the first point, moves through the others and releases at the last, so the list
    // must not be empty. The release passes no flags, as the button is no longer held.
    void Drag(int mode, std::initializer_list<TWindowPoint> points, uint32_t flags = Left)
    {
        view.SetMouseMode(mode);
        auto it = points.begin();
        view.LeftButtonDown(flags, *it);
        for (++it; it != points.end(); ++it)
            view.MouseMoveTo(flags, *it);
        view.LeftButtonUp(0, *(points.end() - 1));
    }
    // The host must stay declared before the view: the view is built with its address and is
    // destroyed first.
    TOffscreenViewHost host;
    TToolView view{&host};
};

} // namespace

TEST_F(MouseToolsTest, CommandsSwitchTheToolAndItsCursor)
{
    const struct {
        void (TOpenGLView::*Command)();
        int Mode, Cursor;
    } cases[] = {{&TOpenGLView::DynamicZoomExecute, 1, CursorZoom},
                 {&TOpenGLView::DynamicMoveExecute, 2, CursorMove},
                 {&TOpenGLView::DynamicRotateExecute, 3, CursorRotate},
                 {&TOpenGLView::DynamicScaleExecute, 4, CursorScale}};
    for (const auto& c : cases) {
        // A leftover edit mode must be cleared when a command picks a tool. Running the same
        // command a second time switches the tool off again, back to mode 0.
        view.EditMode = 7;
        (view.*c.Command)();
        EXPECT_EQ(c.Mode, view.GetMouseMode());
        EXPECT_EQ(c.Cursor, host.Cursor);
        EXPECT_EQ(0, view.EditMode);
        (view.*c.Command)();
        EXPECT_EQ(0, view.GetMouseMode());
    }
}

TEST_F(MouseToolsTest, PanMovesByEachIncrementAndRedrawsAtTheEnd)
{
    const int shown = host.ShowCount;
    Drag(2, {P(50, 50), P(60, 45), P(75, 47)});
    // The increments are 10 + 15 across and -5 + 2 up, so x goes from 70 to 95 and y from 60 to
    // 57.
    EXPECT_FLOAT_EQ(95.0f, view.Camera.Position.x);
    EXPECT_FLOAT_EQ(57.0f, view.Camera.Position.y);
    // Two moves alone would give two pictures; a count above that shows that the release draws one
    // more.
    EXPECT_GT(host.ShowCount, shown + 2);
    EXPECT_FALSE(view.Dragging);
    EXPECT_EQ(2, view.GetMouseMode()); // a chosen tool stays
}

TEST_F(MouseToolsTest, ScaleStepsByTenthsWithoutRestoringTheStart)
{
    // Three steps up, one move that stays at 53 and does nothing, then three steps down. Up
    // multiplies by 1.1 and down by 0.9, so the drag ends where it began but the scale does not: 2
    // x 1.331 x 0.729 is about 1.94.
    Drag(4, {P(50, 50), P(50, 51), P(50, 52), P(50, 53), P(50, 53), P(50, 52), P(50, 51), P(50, 50)});
    EXPECT_NEAR(2.0 * std::pow(1.1, 3) * std::pow(0.9, 3), view.Camera.Scale, 1e-5);
}

TEST_F(MouseToolsTest, RotationKeepsTheModelPointThatBeganInTheMiddle)
{
    // A point of the plane z = 0 brought to the window middle.
    const CVector3D pivot(12, -7, 0);
    // The pivot has to sit exactly in the middle of the 200 by 160 window, at (100, 80), before
    // the drag; the two assertions stop the test if it does not, as the later comparison would
    // mean nothing.
    view.CentreOn(pivot.x, pivot.y, pivot.z);
    const TPlanePoint before = WindowOf(pivot);
    ASSERT_NEAR(100.0f, before.x, 1e-3);
    ASSERT_NEAR(80.0f, before.y, 1e-3);
    Drag(3, {P(40, 40), P(55, 20), P(81, 9)});
    // Half a degree a pixel, truncated: (40 - 9) / 2 and (81 - 40) / 2.
    EXPECT_FLOAT_EQ(30.0f + 15.0f, view.Camera.Angles.x);
    EXPECT_FLOAT_EQ(20.0f + 20.0f, view.Camera.Angles.z);
    const TPlanePoint after = WindowOf(pivot);
    EXPECT_NEAR(100.0f, after.x, 1e-2);
    EXPECT_NEAR(80.0f, after.y, 1e-2);
}

TEST_F(MouseToolsTest, LockedRotationLeavesTheCamera)
{
    view.RotationLocked = true;
    const TViewTransform before = view.Camera;
    Drag(3, {P(40, 40), P(90, 90)});
    // The whole transform is compared, so a change of position or scale would fail here as well as
    // a change of angles.
    EXPECT_TRUE(before == view.Camera);
}

TEST_F(MouseToolsTest, ALeftDragOpensAZoomBoxOnlyPastSixPixelsBothWays)
{
    view.LeftButtonDown(Left, P(20, 20));
    // 5 pixels across is too few even with 40 the other way, so the mode stays 0. The next point
    // is 6 by 6 from the press and is enough to start the box.
    view.MouseMoveTo(Left, P(25, 60));
    EXPECT_EQ(0, view.GetMouseMode());
    view.MouseMoveTo(Left, P(26, 26));
    EXPECT_EQ(1, view.GetMouseMode());
    EXPECT_EQ(1u, view.RubberBands.size());
    // The box middle comes to the window middle and fills its tighter side.
    view.MouseMoveTo(Left, P(60, 70));
    // Read before the release, since the zoom changes the camera that maps window points to the
    // plane.
    const TPlanePoint middle = view.Camera.WindowToPlane(40, 45);
    const float scale = view.Camera.Scale;
    view.LeftButtonUp(0, P(60, 70));
    EXPECT_EQ(0, view.GetMouseMode());
    EXPECT_TRUE(view.RubberBands.empty());
    // The box is 40 by 50 pixels, so the ratios are 5 and 3.2. The smaller one wins, which keeps
    // the whole box visible: the scale goes from 2 to 6.4.
    EXPECT_FLOAT_EQ(scale * std::min(200.0f / 40.0f, 160.0f / 50.0f), view.Camera.Scale);
    const TPlanePoint centre = view.Camera.PlaneToWindow(middle.x, middle.y);
    EXPECT_NEAR(100.0f, centre.x, 1e-3);
    EXPECT_NEAR(80.0f, centre.y, 1e-3);
    EXPECT_EQ(1, view.ViewHistoryCount());
}

TEST_F(MouseToolsTest, ASmallZoomBoxIsRemovedAndChangesNothing)
{
    // Draws the white picture first, so that the band's pixels can be told from the background.
    view.Redraw();
    const TViewTransform before = view.Camera;
    view.SetMouseMode(5);
    view.LeftButtonDown(Left, P(20, 20));
    view.MouseMoveTo(Left, P(40, 40));
    ASSERT_EQ(1, view.GetMouseMode());
    // The band shows inverted over the white picture, the picture itself untouched.
    int dark = 0;
    // Mouse point y 20 is row 160 - 20 = 140 of the shown image. More than 5 of the 21 pixels must
    // be black, so the band's edge need not be a solid line.
    for (int x = 20; x <= 40; ++x)
        dark += host.ShownPixel(x, 160 - 20) == 0 ? 1 : 0;
    EXPECT_GT(dark, 5);
    EXPECT_EQ(0xFFFFFFu, view.Picture.Bits()[size_t(140 * 200 + 30)] & 0xFFFFFF);
    view.LeftButtonUp(0, P(40, 40));
    // The box borrowed mode 1 during the drag; the release gives back the mode that was set
    // before, 5 here and not 0.
    EXPECT_EQ(5, view.GetMouseMode());
    EXPECT_TRUE(before == view.Camera);
    for (int x = 20; x <= 40; ++x)
        EXPECT_EQ(0xFFFFFFu, host.ShownPixel(x, 160 - 20)) << x;
    EXPECT_EQ(1u, view.Picks.size()); // mode 5 picks at the press
}

TEST_F(MouseToolsTest, TheSameBandTwiceRemovesItAndEqualCornersDrawNothing)
{
    view.DrawRubberBand(P(10, 10), P(10, 10), true);
    EXPECT_TRUE(view.RubberBands.empty());
    view.DrawRubberBand(P(10, 10), P(50, 30), true);
    // The same corners with another flag make a second band, so the flag counts when bands are
    // matched. The third call repeats the first and removes only that one, leaving the band whose
    // Cross is false.
    view.DrawRubberBand(P(10, 10), P(50, 30), false);
    EXPECT_EQ(2u, view.RubberBands.size());
    view.DrawRubberBand(P(10, 10), P(50, 30), true);
    ASSERT_EQ(1u, view.RubberBands.size());
    EXPECT_FALSE(view.RubberBands[0].Cross);
}

TEST_F(MouseToolsTest, ASelectionBoxNeedsThreePixelsBothWays)
{
    // With this off, a left drag selects through PickInBox instead of zooming.
    view.DragZooms = false;
    struct {
        int X, Y;
        // The three drags are 10 by 10, 10 by 2 and 2 by 10 pixels; being long in one direction
        // does not make up for 2 pixels in the other.
        size_t Boxes;
    } cases[] = {{30, 30, 1}, {30, 20 + 2, 0}, {22, 30, 0}};
    for (const auto& c : cases) {
        view.Boxes.clear();
        view.SetMouseMode(6);
        view.LeftButtonDown(Left, P(20, 20));
        view.MouseMoveTo(Left, P(c.X, c.Y));
        view.LeftButtonUp(0, P(c.X, c.Y));
        EXPECT_EQ(c.Boxes, view.Boxes.size()) << c.X << "," << c.Y;
        EXPECT_TRUE(view.RubberBands.empty());
    }
    // The automatic box of mode 0 becomes a selection box without zooming.
    view.SetMouseMode(0);
    view.Boxes.clear();
    Drag(0, {P(20, 20), P(60, 60)});
    // Unlike the zoom box, which returns to mode 0, the selection mode that the drag started stays
    // set after the release.
    EXPECT_EQ(6, view.GetMouseMode());
    EXPECT_EQ(1u, view.Boxes.size());
}

TEST_F(MouseToolsTest, RightButtonToolsEndWithoutTheMenu)
{
    // A plain right click opens the menu.
    EXPECT_TRUE(view.RightButtonDown(Right, P(10, 10)));
    // False from the release means the event was not used up, which leaves the menu to open.
    EXPECT_FALSE(view.RightButtonUp(Right, P(10, 10)));
    // Shift without a move: no menu, and the history stays empty.
    view.RightButtonDown(Right | KeyShift, P(10, 10));
    EXPECT_EQ(2, view.GetMouseMode());
    EXPECT_TRUE(host.Captured);
    EXPECT_TRUE(view.RightButtonUp(Right | KeyShift, P(10, 10)));
    EXPECT_EQ(0, view.GetMouseMode());
    // The press saves the camera; a release with the camera unchanged takes an entry out again, so
    // a still click leaves nothing to undo.
    EXPECT_EQ(0, view.ViewHistoryCount());
    EXPECT_FALSE(host.Captured);
    // Shift and Ctrl scale; the move counts with the right button held.
    view.RightButtonDown(Right | KeyShift | KeyCtrl, P(10, 10));
    EXPECT_EQ(4, view.GetMouseMode());
    view.MouseMoveTo(Right | KeyShift | KeyCtrl, P(10, 20));
    EXPECT_FLOAT_EQ(2.2f, view.Camera.Scale);
    view.RightButtonUp(Right | KeyShift | KeyCtrl, P(10, 20));
    EXPECT_EQ(1, view.ViewHistoryCount());
    // A right move without a modifier does no tool step.
    view.SetMouseMode(2);
    view.MouseMoveTo(Right, P(90, 90));
    EXPECT_FLOAT_EQ(70.0f, view.Camera.Position.x);
}

// The drag's end compares the earliest kept state, not the one the drag saved.
TEST_F(MouseToolsTest, AStillRightDragRemovesOnlyAnEqualFirstEntry)
{
    view.Camera.Scale = 5;
    view.SaveViewState();
    view.Camera.Scale = 2;
    view.RightButtonDown(Right | KeyShift, P(10, 10));
    EXPECT_TRUE(view.RightButtonUp(Right | KeyShift, P(10, 10)));
    EXPECT_EQ(2, view.ViewHistoryCount()); // the first entry (scale 5) differs: both kept
    // The camera now equals the earliest entry, though not the scale 2 saved after it. The press
    // adds a third entry, and the still release brings the count back to two.
    view.Camera.Scale = 5;
    view.RightButtonDown(Right | KeyCtrl, P(10, 10));
    EXPECT_EQ(3, view.ViewHistoryCount());
    EXPECT_TRUE(view.RightButtonUp(Right | KeyCtrl, P(10, 10)));
    ASSERT_EQ(2, view.ViewHistoryCount()); // the equal first entry went
    view.UndoView();
    EXPECT_FLOAT_EQ(2, view.Camera.Scale);
    view.UndoView();
    EXPECT_FLOAT_EQ(5, view.Camera.Scale);
    EXPECT_EQ(0, view.ViewHistoryCount());
}

TEST_F(MouseToolsTest, MiddleButtonPansAndKeysEndATool)
{
    view.SetMouseMode(1);
    view.MiddleButtonDown(KeyMiddleButton, P(10, 10));
    view.MouseMoveTo(KeyMiddleButton, P(14, 7));
    // The middle drag pans by 4 and -3 although mode 1 is set, and the release returns to mode 1.
    EXPECT_FLOAT_EQ(74.0f, view.Camera.Position.x);
    EXPECT_FLOAT_EQ(57.0f, view.Camera.Position.y);
    view.MiddleButtonUp(0, P(14, 7));
    EXPECT_EQ(1, view.GetMouseMode());
    EXPECT_EQ(1, view.ViewHistoryCount());

    for (int key : {VirtualKeyShift, VirtualKeyCtrl, VirtualKeyEscape}) {
        view.PrevMouseMode = 0;
        // Set directly, so that the loop tests the key handler alone. Each of these keys falls
        // back to the previous mode, 0.
        view.MouseMode = 3;
        EXPECT_TRUE(view.KeyPressed(key, 0)) << key;
        EXPECT_EQ(0, view.GetMouseMode());
    }
    view.MouseMode = 3;
    EXPECT_FALSE(view.KeyPressed('A', 0));
    view.MouseMode = 1;
    // The same key that ends mode 3 is reported as not handled in mode 1.
    EXPECT_FALSE(view.KeyPressed(VirtualKeyEscape, 0));
}

TEST_F(MouseToolsTest, TheWheelZoomsAboutTheCursor)
{
    const TWindowPoint cursor = P(37, 121);
    const TPlanePoint under = view.Camera.WindowToPlane(37, 121);
    view.WheelTurned(0, 120, cursor);
    // One notch of 120 multiplies the scale by 1.2, from 2 to 2.4. The plane point under the
    // cursor must still be under it afterwards.
    EXPECT_FLOAT_EQ(2.4f, view.Camera.Scale);
    TPlanePoint now = view.Camera.PlaneToWindow(under.x, under.y);
    EXPECT_NEAR(37.0f, now.x, 1e-3);
    EXPECT_NEAR(121.0f, now.y, 1e-3);
    // Back one notch: a negative delta in the low 16 bits, as the system packs it.
    view.WheelTurned(0, 0x0000FF88, cursor);
    // 0xFF88 read as a signed 16-bit number is -120. Turning back divides by 1.2, so 2.4 returns
    // to 2, where a factor of 0.8 would give 1.92.
    EXPECT_NEAR(2.0f, view.Camera.Scale, 1e-6);
    now = view.Camera.PlaneToWindow(under.x, under.y);
    EXPECT_NEAR(37.0f, now.x, 1e-3);
    EXPECT_NEAR(121.0f, now.y, 1e-3);
}

TEST_F(MouseToolsTest, ADragStopsARunningAnimationAndRestartsIt)
{
    view.Animating = true;
    view.AnimationPeriod = 500;
    view.FrameCount = 10;
    // Stands for a timer already running, so that the press has something to stop.
    host.TimerId = 1;
    view.LeftButtonDown(Left, P(5, 5));
    EXPECT_EQ(0, host.TimerId);
    view.LeftButtonUp(0, P(5, 5));
    EXPECT_EQ(1, host.TimerId);
    // The period of 500 ms is spread over 10 frames.
    EXPECT_EQ(50, host.TimerInterval);
    view.Animating = false;
}
