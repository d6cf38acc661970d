/*
 * Renders small views into an offscreen host and checks the shown pixels, the camera, the colour
 * commands, the animation timer and the copying of settings. A test view draws one black point at
 * a known model position, so a pixel can be predicted from the camera and compared with what was
 * drawn. Drawing needs a context first, so the tests that read pixels begin with InitContext and
 * then set a size. The command tests call an Execute method and read its state back from the view
 * or, through the matching Update method, from a binding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ActionBinding.h"
#include "ElementLibrary.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "ViewGL.h"
#include "TempFolder.h"

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;

// A view that draws known geometry: one black point of 3 pixels at a model point.
class TPointView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    // Lighting is off so the point keeps its plain black, and depth testing is off so nothing can
    // hide it. The scope puts the enables, the point size and the colour back on return, which the
    // views' later drawing relies on.
    void DrawScene() override
    {
        // Counts the calls, so that a test can tell a skipped scene from one whose point fell
        // outside the picture.
        ++Scenes;
        CGLAttribScope attributes(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glPointSize(3);
        glColor3f(0, 0, 0);
        glBegin(GL_POINTS);
        glVertex3f(Point.x, Point.y, Point.z);
        glEnd();
    }
    // Gives a cube from -10 to 10 around the origin. The three low bits of the corner number
    // choose the signs of x, y and z: corner 5 is (10, -10, 10). Starting from the origin adds
    // nothing, as it lies inside.
    void ComputeBounds() override
    {
        BoundsMin = BoundsMax = CVector3D();
        for (int corner = 0; corner < 8; ++corner)
            AddToBounds(CVector3D(corner & 1 ? 10.0f : -10.0f, corner & 2 ? 10.0f : -10.0f, corner & 4 ? 10.0f : -10.0f));
    }
    CVector3D Point{3, -4, 5};
    int Scenes = 0;
};

// Packed 0x00BBGGRR of a shown pixel, to compare with the view's colours.
uint32_t ShownColor(const TOffscreenViewHost& host, int x, int y)
{
    // The host returns red in the high byte and the view's colours keep it in the low one, so the
    // two outer bytes are swapped: 0xFF0000 becomes 0x0000FF.
    const uint32_t rgb = host.ShownPixel(x, y);
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

class OpenGLViewTest : public testing::Test {
protected:
    // The host comes first because the view keeps working with its address; members are destroyed
    // in reverse, so the view goes before it.
    TOffscreenViewHost host;
    TPointView view{&host};
};

} // namespace

TEST_F(OpenGLViewTest, BeforeTheContextARedrawDoesNothing)
{
    view.Redraw();
    view.RenderQuick();
    EXPECT_EQ(0, host.ShowCount);
    EXPECT_EQ(0, view.Scenes);
    // With no host at all, InitContext has nothing to make a context with, and Redraw must still
    // return quietly.
    TOpenGLView hostless;
    hostless.InitContext();
    hostless.Redraw();
    EXPECT_FALSE(hostless.HasContext());
}

TEST_F(OpenGLViewTest, ADrawnPointLandsOnThePixelToWindowNames)
{
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(160, 120);
    // Several standard views with two axis modes, so that an error in one rotation or one choice
    // of axes cannot hide behind the others.
    for (int kind : {8, 0, 2, 6}) {
        view.SetStandardView(kind);
        view.Camera.AxisMode = kind == 2 ? 0 : 2;
        view.Redraw();
        ASSERT_EQ(160, host.ShownWidth);
        ASSERT_EQ(120, host.ShownHeight);
        const TWindowPoint p = view.Camera.ToWindow(view.Point, false);
        const int x = WindowPointX(p), y = WindowPointY(p);
        SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << x << ", " << y);
        // Keeps the point and the two probes 3 pixels away inside the 160 by 120 picture; reading
        // beyond the edge would prove nothing.
        ASSERT_TRUE(x > 2 && x < 157 && y > 2 && y < 117);
        EXPECT_EQ(Black, ShownColor(host, x, y));
        // A point 3 pixels wide reaches 1 pixel to each side of its middle, so 3 pixels away the
        // background must show again.
        EXPECT_EQ(White, ShownColor(host, x + 3, y));
        EXPECT_EQ(White, ShownColor(host, x, y - 3));
    }
}

TEST_F(OpenGLViewTest, GradientRunsFromTheBottomColourToTheTop)
{
    view.InitContext();
    view.ResizeView(64, 48);
    view.SetBottomColor(0x0000FF); // red
    view.SetTopColor(0xFF0000);    // blue
    view.Point = CVector3D(1e6f, 0, 0); // off the picture
    view.Redraw();
    // Rows of the shown image count from the top, so 47 is the last row of 48 and takes the bottom
    // colour.
    const uint32_t bottom = ShownColor(host, 10, 47), top = ShownColor(host, 10, 0);
    EXPECT_GE(bottom & 0xFF, 0xF0u);
    EXPECT_LE((bottom >> 16) & 0xFF, 0x0Fu);
    EXPECT_GE((top >> 16) & 0xFF, 0xF0u);
    EXPECT_LE(top & 0xFF, 0x0Fu);
    const uint32_t middle = ShownColor(host, 10, 24);
    // Row 24 is halfway up, where about half of the red should be left; the 8 allows for rounding
    // and for the row not being the exact middle.
    EXPECT_NEAR(128, int(middle & 0xFF), 8);
    // Equal colours, or no gradient: only the clear colour.
    view.SetBottomColor(0x00FF00);
    view.SetTopColor(0x00FF00);
    view.Redraw();
    EXPECT_EQ(0x00FF00u, ShownColor(host, 3, 47));
    view.SetBottomColor(0x0000FF);
    // The colours differ again, red below and green above, but without the gradient the top colour
    // fills the whole picture, down to the last row.
    view.SetGradient(false);
    view.Redraw();
    EXPECT_EQ(0x00FF00u, ShownColor(host, 3, 47));
    EXPECT_EQ(0x00FF00u, ShownColor(host, 3, 0));
}

TEST_F(OpenGLViewTest, ResizeKeepsTheModelsDistanceFromTheTopEdgeOnceTheCameraMoved)
{
    view.InitContext();
    view.ResizeView(100, 80);
    view.FitAll();
    // From here on the camera counts as moved, so a resize must keep the view where it is and not
    // fit the model again.
    view.Camera.Move(7, 0, 0); // as the move tool does
    view.Redraw();
    const int before = WindowPointY(view.Camera.ToWindow(view.Point, false));
    EXPECT_EQ(Black, ShownColor(host, WindowPointX(view.Camera.ToWindow(view.Point, false)), before));
    // The framebuffer name tells whether the picture was made anew; an equal size must not cost a
    // new one.
    const unsigned framebuffer = view.Picture.GetFramebuffer();
    view.ResizeView(100, 80); // same size: the same picture
    EXPECT_EQ(framebuffer, view.Picture.GetFramebuffer());
    view.ResizeView(100, 130);
    EXPECT_EQ(130, host.ShownHeight);
    const TWindowPoint after = view.Camera.ToWindow(view.Point, false);
    // y counts from the top, so an unchanged y while the height grows from 80 to 130 means that
    // the 50 new rows were added below.
    EXPECT_EQ(before, WindowPointY(after));
    EXPECT_EQ(Black, ShownColor(host, WindowPointX(after), WindowPointY(after)));
}

// Until the user moves the camera, each new size fits the model again: its
// box in the window is centred and lies inside with the fit's margin.
TEST_F(OpenGLViewTest, ResizeBeforeTheCameraMovedKeepsTheModelFittedInTheMiddle)
{
    view.InitContext();
    view.ResizeView(100, 80);
    view.FitAll();
    const struct {
        int Width, Height;
    } sizes[] = {{300, 80}, {300, 400}, {60, 400}, {61, 37}, {1280, 700}};
    for (const auto& size : sizes) {
        view.ResizeView(size.Width, size.Height);
        // The matrices have to match the new camera before Transform is used on the corners.
        view.Camera.ComputeMatrices();
        // The limits start far outside the other way round, so the first corner replaces all four.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            CVector3D p(corner & 1 ? 10.0f : -10.0f, corner & 2 ? 10.0f : -10.0f, corner & 4 ? 10.0f : -10.0f);
            view.Camera.Transform(p);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        // Named in each message, as the checks below run once per size.
        const std::string at = std::to_string(size.Width) + "x" + std::to_string(size.Height);
        // One pixel of slack leaves room for a centre rounded to whole pixels, as with the odd 61
        // by 37.
        EXPECT_NEAR(size.Width / 2.0, (left + right) / 2.0, 1.0) << at;
        EXPECT_NEAR(size.Height / 2.0, (bottom + top) / 2.0, 1.0) << at;
        EXPECT_GE(left, 0.0f) << at;
        EXPECT_LE(right, float(size.Width)) << at;
        EXPECT_GE(bottom, 0.0f) << at;
        EXPECT_LE(top, float(size.Height)) << at;
        // The fit fills the tighter side but for its margin.
        EXPECT_GT(std::max((right - left) / size.Width, (top - bottom) / size.Height), 0.8f) << at;
    }
    // A zoom by the user ends the refitting.
    view.Camera.Zoom(2.0f);
    const float scale = view.Camera.Scale;
    view.ResizeView(500, 500);
    EXPECT_EQ(scale, view.Camera.Scale);
}

TEST_F(OpenGLViewTest, AContextThatCannotBeMadeIsSaidOnceAndLeavesTheViewBlank)
{
    host.RefuseContext = true;
    view.InitContext();
    TOffscreenViewHost second;
    second.RefuseContext = true;
    TPointView other(&second);
    other.InitContext();
    // The messages of both hosts are added up because the notice is given once for all views, not
    // once for each.
    EXPECT_EQ(1u, host.Messages.size() + second.Messages.size());
    EXPECT_FALSE(view.HasContext());
    // These calls must all return without a picture: nothing is shown and DrawScene is never
    // reached.
    view.Redraw();
    view.ResizeView(50, 50);
    view.ViewAll();
    EXPECT_EQ(0, host.ShowCount);
    EXPECT_EQ(0, view.Scenes);
}

TEST_F(OpenGLViewTest, PictureIsSavedAsABitmapFile)
{
    view.InitContext();
    view.ResizeView(5, 3);
    view.SetGradient(false);
    // With the gradient off the picture is one plain red, so the first stored pixel is known; the
    // point is moved far away to keep it out.
    view.SetTopColor(0x0000FF);
    view.Point = CVector3D(1e6f, 0, 0);
    view.Redraw();
    const std::filesystem::path folder = MakeTempFolder("kestrune-view-picture");
    const std::string name = (folder / "picture.bmp").string();
    ASSERT_TRUE(view.Picture.SaveToFile(5, 3, name));
    std::ifstream file(name, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    std::filesystem::remove_all(folder);
    // 15 pixels of 4 bytes follow the 54 bytes of the two bitmap headers: 114 bytes in all.
    ASSERT_EQ(size_t(5 * 3 * 4 + 54), bytes.size());
    EXPECT_EQ('B', bytes[0]);
    // Low bytes of little-endian header fields: where the pixels start, then the width, the height
    // and the bits per pixel. The values here are below 256, so one byte of each is enough.
    EXPECT_EQ(54, bytes[10]);
    EXPECT_EQ(5, bytes[18]);
    EXPECT_EQ(3, bytes[22]);
    EXPECT_EQ(32, bytes[28]);
    EXPECT_EQ(0, bytes[54]);   // blue
    EXPECT_EQ(255, bytes[56]); // red
    EXPECT_FALSE(view.Picture.SaveToFile(6, 3, name));
}

TEST_F(OpenGLViewTest, RightClickWithoutModifiersIsLeftToThePopup)
{
    struct TCase {
        int Mode;
        uint32_t Flags;
        bool Handled;
    };
    // A release is used up only when a modifier is held and the mode is one of the dragging tools
    // 2, 3 or 4. Mode 1 and mode 0 leave the click to the popup even with Shift.
    const TCase cases[] = {{0, 0, false},       {2, 0, false},       {0, KeyShift, false},
                           {2, KeyShift, true}, {3, KeyCtrl, true},  {4, KeyShift | KeyCtrl, true},
                           {1, KeyShift, false}};
    for (const TCase& c : cases) {
        // Both modes are set by hand, so each case starts fresh whatever the release before it
        // changed.
        view.MouseMode = c.Mode;
        view.PrevMouseMode = 0;
        EXPECT_EQ(c.Handled, view.RightButtonUp(c.Flags, MakeWindowPoint(3, 4))) << c.Mode << " " << c.Flags;
    }
    view.MouseMode = 0;
    // Ctrl starts the rotation: the press captures the mouse and saves the camera, and the release
    // undoes all three.
    view.RightButtonDown(KeyCtrl, MakeWindowPoint(1, 1));
    EXPECT_EQ(3, view.MouseMode);
    EXPECT_TRUE(host.Captured);
    EXPECT_EQ(1, view.ViewHistoryCount());
    EXPECT_TRUE(view.RightButtonUp(KeyCtrl, MakeWindowPoint(1, 1)));
    EXPECT_EQ(0, view.MouseMode);
    EXPECT_EQ(0, view.ViewHistoryCount()); // the camera did not change: no history entry
    EXPECT_FALSE(host.Captured);
}

namespace {

// Written by the fake library call and read by the test, to show which object was handed over. It
// is only compared as an address, never followed.
TColorBands* EditedBands = nullptr;
int LastCode = 0;
// Plays a user who confirms the dialog: it changes the data it is given and returns 1. Code 4
// passes bands and code 5 a colour scale, so the cast depends on the code. Other codes return 0.
int32_t FakeExecute(int32_t code, void* data, int32_t, int32_t)
{
    LastCode = code;
    if (code == 4) {
        auto* bands = static_cast<TColorBands*>(data);
        bands->Count = 4;
        bands->Colors[0] = 0x123456;
        EditedBands = bands;
        return 1;
    }
    if (code == 5) {
        auto* scale = static_cast<TColorScale*>(data);
        scale->Entries[0].Color = 0xABCDEF;
        return 1;
    }
    return 0;
}

// Plays a user who cancels: the code is noted, the data stays as it was and 0 is returned.
int32_t CancelExecute(int32_t code, void*, int32_t, int32_t)
{
    LastCode = code;
    return 0;
}

} // namespace

TEST_F(OpenGLViewTest, ColourCommandsBuildTheBandsAndRedraw)
{
    view.InitContext();
    TActionBinding binding;
    view.SetColor2Update(binding);
    // The command stays disabled until the bands are shown and fixed schemes are allowed, which
    // the next lines switch on.
    EXPECT_FALSE(binding.GetEnabled());
    view.ColorBands.Shown = 1;
    view.ColorBands.FixedSchemes = 1;
    // The range matters to the three-colour scheme: reaching from 0.5 to 2 it crosses both of the
    // limits 0.8 and 1, so all three bands exist.
    view.ValueMin = 0.5f;
    view.ValueMax = 2.0f;
    view.SetColor2Update(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_EQ(0, binding.GetChecked());
    int shown = host.ShowCount;
    view.SetColor2Execute();
    EXPECT_EQ(2, view.ColorBands.ScaleMode);
    EXPECT_EQ(2, view.ColorBands.Count);
    EXPECT_GT(host.ShowCount, shown);
    shown = host.ShowCount;
    view.SetColor2Execute(); // already mode 2: nothing, no redraw
    EXPECT_EQ(shown, host.ShowCount);
    view.SetColor3Execute();
    EXPECT_EQ(3, view.ColorBands.ScaleMode);
    EXPECT_EQ(3, view.ColorBands.Count); // green to 0.8, yellow to 1, red to 2
    view.SetColorCustomUpdate(binding);
    EXPECT_EQ(0, binding.GetChecked());
    view.UserBandCount = 5;
    view.SetColorCustomExecute();
    EXPECT_EQ(0, view.ColorBands.ScaleMode);
    EXPECT_EQ(5, view.ColorBands.Count);
    // Five bands have six bounds, so index 5 is the upper end and equals ValueMax.
    EXPECT_FLOAT_EQ(2.0f, view.ColorBands.Bounds[5]);
    view.SetOtnValueUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled()); // the base cannot show relative values
    view.RelativeValues = true;
    // Set by hand to a scheme other than 0, so that the command can be seen to reset both the
    // relative flag and the scale mode.
    view.ColorBands.ScaleMode = 3;
    view.SetOtnValueExecute();
    EXPECT_FALSE(view.RelativeValues);
    EXPECT_EQ(0, view.ColorBands.ScaleMode);
}

// The ratio variant builds the signed schemes: a band below zero before the usual ones.
TEST_F(OpenGLViewTest, RatioVariantColourCommandsBuildTheSignedSchemes)
{
    view.InitContext();
    view.ColorBands.Shown = 1;
    view.ColorBands.FixedSchemes = 1;
    view.ColorBands.RatioVariant = 1;
    // Starts below zero so that the negative band has something to cover, and ends above 1.2 so
    // that the last step fits too.
    view.ValueMin = -1.0f;
    view.ValueMax = 3.0f;
    view.SetColor2Execute();
    ASSERT_EQ(3, view.ColorBands.Count); // below 0, 0 to 1, above 1
    EXPECT_FLOAT_EQ(0.0f, view.ColorBands.Bounds[1]);
    EXPECT_FLOAT_EQ(1.0f, view.ColorBands.Bounds[2]);
    EXPECT_EQ(1, view.ColorBands.RatioVariant);
    view.SetColor3Execute();
    ASSERT_EQ(4, view.ColorBands.Count); // the margin step at 1.2
    EXPECT_FLOAT_EQ(0.0f, view.ColorBands.Bounds[1]);
    EXPECT_FLOAT_EQ(1.0f, view.ColorBands.Bounds[2]);
    EXPECT_FLOAT_EQ(1.2f, view.ColorBands.Bounds[3]);
    EXPECT_FLOAT_EQ(3.0f, view.ColorBands.Bounds[4]);
    // The negative band must be told apart from the one that begins at 0.
    EXPECT_NE(view.ColorBands.Colors[0], view.ColorBands.Colors[1]);
}

TEST_F(OpenGLViewTest, ColourTableGoesThroughTheElementLibrary)
{
    // The slot is global, so it is put back at the end for the tests that follow. An ASSERT in
    // this test would return before that line and leave the fake in place.
    const TElementLibrarySlot saved = ElementLibraryPrimary;
    view.InitContext();
    view.ColorBands.Shown = 1;
    TActionBinding binding;
    view.SetupColorTableUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    ElementLibraryPrimary.Execute = nullptr;
    view.SetupColorTableExecute(); // no library: nothing
    EXPECT_EQ(15, view.ColorBands.Count);
    ElementLibraryPrimary.Execute = CancelExecute;
    view.SetupColorTableExecute();
    // The library was asked with code 4, but its refusal must leave the 15 bands alone.
    EXPECT_EQ(4, LastCode);
    EXPECT_EQ(15, view.ColorBands.Count);
    ElementLibraryPrimary.Execute = FakeExecute;
    view.SetupColorTableExecute();
    EXPECT_NE(&view.ColorBands, EditedBands); // a copy was edited
    EXPECT_EQ(4, view.ColorBands.Count);
    // Accepted bands also become the user's own count, which the custom scheme uses later.
    EXPECT_EQ(4, view.UserBandCount);
    EXPECT_EQ(0x123456u, view.ColorBands.Colors[0]);

    // With the bands hidden, the same command turns to the colour scale. Four entries are added to
    // match the four bands left by the edit above.
    view.ColorBands.Shown = 0;
    view.ColorScale.AddValue(1, "a", 1);
    view.ColorScale.AddValue(2, "b", 2);
    view.ColorScale.AddValue(3, "c", 3);
    view.ColorScale.AddValue(4, "d", 4);
    view.ColorScale.Commit(false);
    view.SetupColorTableUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled()); // the scale is not shown
    view.ColorScale.SetShown(true);
    view.SetupColorTableUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    view.SetupColorTableExecute();
    EXPECT_EQ(5, LastCode);
    EXPECT_EQ(0xABCDEFu, view.ColorScale.EntryAt(0).Color);
    EXPECT_EQ(0xABCDEFu, view.ColorBands.Colors[0]); // as many bands as entries: the bands follow
    // The last band took the colour given with the fourth entry, which shows that all bands follow
    // and not only the edited one.
    EXPECT_EQ(4u, view.ColorBands.Colors[3]);
    ElementLibraryPrimary = saved;
}

TEST_F(OpenGLViewTest, CameraCommandsAndTheirStates)
{
    view.InitContext();
    TActionBinding binding;
    view.EditMode = 4;
    view.DynamicRotateExecute();
    EXPECT_EQ(3, view.MouseMode);
    // Choosing a camera tool drops an edit in progress.
    EXPECT_EQ(0, view.EditMode);
    EXPECT_EQ(int(CursorRotate), host.Cursor);
    view.DynamicRotateUpdate(binding);
    EXPECT_EQ(1, binding.GetChecked());
    view.DynamicRotateExecute();
    EXPECT_EQ(0, view.MouseMode);
    view.DynamicZoomExecute();
    EXPECT_EQ(int(CursorZoom), host.Cursor);
    view.UndoViewUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    // A change to a standard view saves the camera, which gives the undo command something to do.
    view.ViewSWIsoExecute();
    view.UndoViewUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    view.TopAxleXExecute();
    view.TopAxleXUpdate(binding);
    EXPECT_EQ(1, binding.GetChecked());
    view.TopAxleZUpdate(binding);
    EXPECT_EQ(0, binding.GetChecked());
    const CVector3D angles = view.Camera.Angles;
    view.TopAxleYExecute();
    EXPECT_EQ(angles, view.Camera.Angles); // the axis mode keeps the angles
    view.UndoViewRedraw();
    // One undo empties the history although two axis commands came after the view change.
    EXPECT_EQ(0, view.ViewHistoryCount());
}

TEST_F(OpenGLViewTest, RenderLeavesTheGLStacksAsItFoundThem)
{
    view.InitContext();
    // Makes the bottom colour differ from the top one, so that the gradient is drawn and its state
    // changes are part of the test.
    view.SetBottomColor(0);
    view.Redraw();
    // Start at -1, a depth OpenGL never reports, so that a failed query cannot pass for a right
    // answer.
    GLint attributes = -1, modelView = -1, projection = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelView);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    // The depths of a fresh context: no saved attributes, and one matrix on each matrix stack. A
    // push without its pop would raise one of them with every picture.
    EXPECT_EQ(0, attributes);
    EXPECT_EQ(1, modelView);
    EXPECT_EQ(1, projection);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)); // the gradient's changes were popped
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

namespace {

// Records the two animation hooks, so that the test can tell preparing the frames from drawing
// one.
class TAnimatedView : public TPointView {
public:
    using TPointView::TPointView;
    void PrepareAnimationFrames() override { ++Prepared; }
    void DrawAnimationFrame(int frame) override { DrawnFrames.push_back(frame); }
    int Prepared = 0;
    std::vector<int> DrawnFrames;
};

} // namespace

TEST_F(OpenGLViewTest, WhileAnimatingTheTimerShowsTheFrames)
{
    // Shares the fixture's host, whose own view stays without a context here and so cannot add to
    // the counts.
    TAnimatedView animated(&host);
    animated.InitContext();
    animated.Animating = true;
    animated.FrameCount = 8;
    const int shown = host.ShowCount;
    animated.RenderScene(); // draws nothing while the animation runs
    EXPECT_EQ(0, animated.Scenes);
    animated.Redraw();
    EXPECT_EQ(1, animated.Prepared);
    EXPECT_EQ(1, host.TimerId);
    EXPECT_EQ(25, host.TimerInterval); // 200 ms over 8 frames
    animated.FrameCount = 500;
    // 200 / 500 is 0 in whole numbers, and the interval is raised to 1.
    animated.Redraw();
    EXPECT_EQ(1, host.TimerInterval); // at least 1
    animated.AnimationPaused = true;
    animated.CurrentFrame = 3;
    animated.Redraw();
    EXPECT_EQ(0, host.TimerId);
    // Just one entry: the two redraws with the timer running drew no frame themselves, and the
    // paused one drew only the current frame.
    EXPECT_EQ(std::vector<int>{3}, animated.DrawnFrames);
    EXPECT_EQ(shown, host.ShowCount);
}

TEST_F(OpenGLViewTest, CopyViewFromTakesTheDisplaySettings)
{
    // Needs neither host nor context, as the settings are plain data.
    TOpenGLView source;
    source.Camera.Scale = 7;
    source.Camera.AxisMode = 0;
    source.Width = 321;
    source.DeformScale = 5;
    source.ColorBands.BuildGradient(1, 2, 4);
    source.ColorBands.ScaleMode = 3;
    source.UserBandCount = 4;
    source.RelativeValues = true;
    source.CaptionLines = "ПОСТ-СТАЦ";
    source.ValueDivisor = 1000;
    source.ValueMin = -1;
    source.ValueMax = 9;
    source.ColorScale.AddValue(1, "a", 0);
    source.ColorScale.Commit(false);
    view.CopyViewFrom(source);
    EXPECT_FLOAT_EQ(7, view.Camera.Scale);
    // The source has 0, but the axis mode is not taken over with the rest of the camera: the
    // target still has 2.
    EXPECT_EQ(2, view.Camera.AxisMode);
    EXPECT_EQ(321, view.Width);
    EXPECT_FLOAT_EQ(5, view.DeformScale);
    EXPECT_EQ(4, view.ColorBands.Count);
    EXPECT_EQ(3, view.ColorBands.ScaleMode);
    EXPECT_EQ(4, view.UserBandCount);
    EXPECT_TRUE(view.RelativeValues);
    EXPECT_EQ("ПОСТ-СТАЦ", view.CaptionLines);
    EXPECT_FLOAT_EQ(1000, view.ValueDivisor);
    EXPECT_FLOAT_EQ(9, view.ValueMax);
    EXPECT_EQ(1, view.ColorScale.EntryCount());
    // Copying onto itself must not empty the lists it is about to read from.
    view.CopyViewFrom(view); // itself: the captions stay
    EXPECT_EQ("ПОСТ-СТАЦ", view.CaptionLines);
}
