/*
 * Draws small scenes into offscreen OpenGL views, then picks objects by point or box, asks whether
 * points are hidden, and prints the scene through a QPainter. Squares carry integer names, which
 * picking resolves through the view's PickTable to object pointers. The camera is set so that one
 * scene unit is one pixel, which lets the expected results be read straight off the squares'
 * coordinates; a larger Z is nearer. Picking and printing leave the normal OpenGL render mode
 * while they work, so the failure cases also check that GL_RENDER is back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Cp1251Assert.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "SceneTestSupport.h"
#include "SquareView.h"
#include "ViewGL.h"

namespace {

class PickingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The context has to exist before the view is sized. If the assertion after it fails,
        // gtest skips the test body.
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(200, 160);
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
        for (auto& object : objects)
            view.PickTable.push_back(&object);
    }
    // Names start at 1 and follow the order in which SetUp fills PickTable, so name 2 is
    // objects[1]. Only 1 to 4 are valid here; there is no range check.
    CStdObject* Object(int name) { return &objects[size_t(name - 1)]; }
    // Declared before the view, which keeps its address, so the host is built first and destroyed
    // last.
    TOffscreenViewHost host;
    TSquareView view{&host};
    TTestObject objects[4];
};

} // namespace

TEST_F(PickingTest, TheNearerOfOverlappingSquaresWinsWhateverTheDrawingOrder)
{
    // All three squares cover (65, 65), at depths -5, 5 and 0, so the second wins. Swapping the
    // first two changes the drawing order but not the answer.
    view.Squares = {{20, 20, 80, 80, -5, {1}}, {50, 50, 120, 120, 5, {2}}, {60, 60, 70, 70, 0, {3}}};
    EXPECT_EQ(Object(2), view.PickNearest(MakeWindowPoint(65, 65)));
    EXPECT_EQ(Object(1), view.PickNearest(MakeWindowPoint(30, 30)));
    std::swap(view.Squares[0], view.Squares[1]);
    EXPECT_EQ(Object(2), view.PickNearest(MakeWindowPoint(65, 65)));
    EXPECT_EQ(nullptr, view.PickNearest(MakeWindowPoint(150, 30)));
}

TEST_F(PickingTest, NestedNamesAreSteppedOverAndTheInnermostCounts)
{
    // The far square carries an outer group name outside the table; a reader
    // stepping four integers a record would take the group for the next hit.
    view.Squares = {{20, 20, 80, 80, -5, {77, 90, 1}}, {50, 50, 120, 120, 5, {2}}, {40, 40, 90, 90, 8, {}}};
    // The unnamed square at Z 8 is nearest here but yields no object, so the one at Z 5 wins.
    // Moved to -9 it falls behind the square at -5, whose innermost name is 1.
    EXPECT_EQ(Object(2), view.PickNearest(MakeWindowPoint(65, 65)));
    view.Squares[1].Z = -9;
    EXPECT_EQ(Object(1), view.PickNearest(MakeWindowPoint(65, 65)));
    std::vector<CStdObject*> found;
    // Left, top, right, bottom: the whole 200 x 160 view, with y counted from the bottom. A box
    // returns every named square, not just the nearest.
    ASSERT_EQ(2, view.SelectInRect({0, 159, 199, 0}, found, 0));
    EXPECT_EQ(Object(1), found[0]);
    EXPECT_EQ(Object(2), found[1]);
    // A name outside the table is no object.
    view.Squares = {{20, 20, 80, 80, 0, {9}}};
    EXPECT_EQ(nullptr, view.PickNearest(MakeWindowPoint(30, 30)));
    EXPECT_EQ(0, view.SelectInRect({0, 159, 199, 0}, found, 0));
}

TEST_F(PickingTest, ABoxFindsHiddenSquaresAndTakesCornersEitherWay)
{
    view.Squares = {{20, 20, 80, 80, 5, {1}}, {30, 30, 60, 60, -5, {2}}, {150, 100, 180, 150, 0, {3}}};
    view.Redraw();
    std::vector<CStdObject*> found;
    struct {
        TWindowRect Rect;
        std::vector<int> Names;
    } cases[] = {
        {{25, 70, 70, 25}, {1, 2}},     // the hidden square lies inside the box
        {{70, 25, 25, 70}, {1, 2}},     // corners given the other way round
        {{140, 160, 199, 90}, {3}},
        {{100, 10, 120, 0}, {}},
    };
    // The same vector serves all cases, so each call must replace its contents: leftovers from the
    // second case would put object 1 where the third expects object 3.
    for (const auto& c : cases) {
        const int count = view.SelectInRect(c.Rect, found, 0);
        ASSERT_EQ(int(c.Names.size()), count) << c.Rect.Left << "," << c.Rect.Top;
        for (size_t i = 0; i < c.Names.size(); ++i)
            EXPECT_EQ(Object(c.Names[i]), found[i]);
    }
}

TEST_F(PickingTest, ZeroWidthBoxesAndOverflowGiveNothing)
{
    view.Squares = {{20, 20, 80, 80, 5, {1}}, {30, 30, 60, 60, -5, {2}}};
    // Starts with a stale entry, so the emptiness check below proves that even a rejected box
    // clears the list.
    std::vector<CStdObject*> found{Object(3)};
    const int draws = view.Draws;
    // Corners are inclusive, so a side is empty when its ends differ by one in this direction: 39
    // - 40 + 1 = 0.
    EXPECT_EQ(0, view.SelectInRect({40, 60, 39, 20}, found, 0));
    EXPECT_EQ(0, view.SelectInRect({20, 40, 60, 39}, found, 0));
    EXPECT_EQ(draws, view.Draws); // the render mode was never touched
    EXPECT_TRUE(found.empty());
    // Room for one hit of one name is too little for two.
    EXPECT_EQ(0, view.SelectInRect({0, 159, 199, 0}, found, 1));
    // Exactly enough room succeeds. With less, the result is 0 rather than a partial list.
    EXPECT_EQ(2, view.SelectInRect({0, 159, 199, 0}, found, 2));
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(GL_RENDER, mode);
}

TEST_F(PickingTest, SceneItemsPushTheirNumbers)
{
    // Camera and PickTable belong to each view, so the fixture's setup is repeated for this one.
    TSceneView sceneView(&host);
    sceneView.InitContext();
    sceneView.ResizeView(200, 160);
    sceneView.Camera.Angles = CVector3D(0, 0, 0);
    sceneView.Camera.Position = CVector3D(0, 0, 0);
    sceneView.Camera.Scale = 1.0f;
    for (int n = 1; n <= 2; ++n) {
        sceneView.PickTable.push_back(Object(n));
        // The item's number must match its object's place in PickTable, counted from 1, or the
        // pick would resolve to another object.
        TSceneItem* item = sceneView.Scene.AddItem(Object(n), n);
        item->Primitive = SceneTriangles;
        const float x = n == 1 ? 10.0f : 100.0f;
        const CVector3D corners[] = {CVector3D(x, 10, 0), CVector3D(x + 50, 10, 0), CVector3D(x, 60, 0)};
        item->Vertices.Resize(3);
        for (int i = 0; i < 3; ++i) {
            item->Vertices.GetData()[i].Position = corners[i];
            item->Vertices.GetData()[i].Normal = CVector3D(0, 0, 1);
        }
    }
    // Inside the first triangle: (20, 20) is 10 right of and 10 above its right-angled corner (10,
    // 10), and 10 + 10 is less than the leg of 50.
    EXPECT_EQ(Object(1), sceneView.PickNearest(MakeWindowPoint(20, 20)));
    EXPECT_EQ(Object(2), sceneView.PickNearest(MakeWindowPoint(110, 20)));
}

TEST_F(PickingTest, APointIsVisibleUnlessSomethingIsDrawnInFront)
{
    view.Squares = {{20, 20, 80, 80, 0, {1}}};
    view.Redraw();
    view.Camera.Apply();
    CVector3D window;
    EXPECT_TRUE(view.IsPointVisible(CVector3D(40, 30, 5), &window));
    EXPECT_NEAR(40.0f, window.x, 0.5f);
    // The returned y counts from the top, 160 - 30 = 130, whereas pick points count from the
    // bottom.
    EXPECT_NEAR(160.0f - 30.0f, window.y, 0.5f);
    EXPECT_FALSE(view.IsPointVisible(CVector3D(40, 30, -5), nullptr));
    // As deep as the hidden point above, but x = 100 lies past the square's right edge at 80.
    EXPECT_TRUE(view.IsPointVisible(CVector3D(100, 30, -5), nullptr));
    EXPECT_FALSE(view.IsPointVisible(CVector3D(400, 30, 0), nullptr)); // outside the view
}

TEST(RectTest, OutcodesAndSegments)
{
    const TWindowRect r{10, 50, 40, 20}; // top is the larger y
    EXPECT_EQ(0, RectOutcode(20, 30, r));
    // Bits: 1 left, 2 right, 4 above the top, 8 below the bottom. Here 5 < 10 gives 1 and 10 < 20
    // gives 8.
    EXPECT_EQ(1 | 8, RectOutcode(5, 10, r));
    EXPECT_EQ(2 | 4, RectOutcode(45, 60, r));
    // The corner case runs along y = x + 40 and touches (10, 50) exactly, which counts as meeting.
    // The one beside it has outcodes 1 and 4, which share no bit, so outcodes alone cannot rule it
    // out. With the far ends, products of coordinate differences exceed 32 bits.
    struct {
        int X1, Y1, X2, Y2;
        bool Meets;
    } cases[] = {
        {20, 30, 25, 35, true},        // inside
        {20, 30, 100000, -90000, true}, // from inside to far outside
        {0, 0, 100, 100, true},        // crossing through
        {0, 40, 30, 70, true},          // cutting the top-left corner
        {0, 45, 15, 70, false},         // passing beside that corner
        {50, 0, 50, 100, false},        // to the right
        {-100000, 30, 100000, 31, true},
    };
    for (const auto& c : cases) {
        // Swapping the end points must not change the answer.
        EXPECT_EQ(c.Meets, SegmentMeetsRect(c.X1, c.Y1, c.X2, c.Y2, r)) << c.X1 << "," << c.Y1;
        EXPECT_EQ(c.Meets, SegmentMeetsRect(c.X2, c.Y2, c.X1, c.Y1, r)) << c.X2 << "," << c.Y2;
    }
}

namespace {

// Counts pixels of a colour, ignoring alpha. QRect's bottom() and right() are the last row and
// column inside, hence <=. The area must lie within the image.
int CountColor(const QImage& image, QRgb color, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(PickingTest, VectorOutputDrawsLinesScaledAndLeavesSurfacesOut)
{
    view.CaptionsShown = false;
    TSquare red{20, 20, 80, 60, 0, {}, 1, 0, 0, true};
    TSquare blue{100, 20, 180, 120, 0, {}, 0, 0, 1, false};
    view.Squares = {red, blue};
    view.FeedbackChunk = 64; // too small for the scene: the buffer has to grow
    QImage page(500, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the page's pixels are read.
        QPainter painter(&page);
        // 400 x 320 device units for a 200 x 160 view: twice the size.
        ASSERT_TRUE(view.PrintVector(&painter, {50, 30, 449, 349}));
        EXPECT_TRUE(painter.worldTransform().isIdentity());
    }
    // The red outline: device (50 + 2 x, 30 + 2 (160 - y)).
    EXPECT_GT(CountColor(page, qRgb(255, 0, 0), QRect(50 + 60, 30 + 280 - 2, 40, 5)), 20); // bottom edge y = 20
    // y = 60 lands on row 30 + 2 (160 - 60) = 230; the strip allows two rows either side.
    EXPECT_GT(CountColor(page, qRgb(255, 0, 0), QRect(50 + 60, 30 + 200 - 2, 40, 5)), 20); // top y = 60
    EXPECT_EQ(0, CountColor(page, qRgb(255, 0, 0), QRect(50 + 45, 30 + 210, 100, 60))); // inside
    // The filled blue square leaves no trace.
    EXPECT_EQ(0, CountColor(page, qRgb(0, 0, 255), page.rect()));
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(PickingTest, VectorOutputDrawsAPointAsADotOfTheScaleInItsColour)
{
    view.CaptionsShown = false;
    TSquare dot{100, 80, 0, 0, 0, {}, 0, 1, 0, false};
    dot.Dot = true;
    view.Squares = {dot};
    QImage page(500, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        ASSERT_TRUE(view.PrintVector(&painter, {50, 30, 449, 349})); // k = 2
    }
    // Device (50 + 2 x 100, 30 + 2 (160 - 80)); a filled disc of radius 2.
    EXPECT_EQ(qRgb(0, 255, 0), page.pixel(250, 190));
    // A disc of radius 2 covers about 12 pixels, so 9 leaves room for rasterising. The next check
    // shows that no green falls outside this 7 x 7 patch.
    EXPECT_GE(CountColor(page, qRgb(0, 255, 0), QRect(247, 187, 7, 7)), 9);
    EXPECT_EQ(CountColor(page, qRgb(0, 255, 0), QRect(247, 187, 7, 7)), CountColor(page, qRgb(0, 255, 0), page.rect()));
}

TEST_F(PickingTest, AnUnknownTokenStopsTheOutputAndRestoresEverything)
{
    view.Squares = {{20, 20, 80, 60, 0, {}, 1, 0, 0, true}};
    view.PassThrough = true;
    QImage page(400, 320, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // A transform other than identity tells restoring the caller's state apart from merely
    // resetting it.
    painter.translate(3, 4);
    std::string error;
    EXPECT_FALSE(view.PrintVector(&painter, {0, 0, 399, 319}, &error));
    EXPECT_TEXT_EQ("GL_PASS_THROUGHT_TOKEN токен", error);
    EXPECT_EQ(QTransform::fromTranslate(3, 4), painter.worldTransform());
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(GL_RENDER, mode);
    // With an error string supplied, the text goes there and the host stays silent.
    EXPECT_TRUE(host.Messages.empty());
    // Without a place for the text the host says it.
    EXPECT_FALSE(view.PrintVector(&painter, {0, 0, 399, 319}));
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_TEXT_EQ("GL_PASS_THROUGHT_TOKEN токен", host.Messages[0]);
}
