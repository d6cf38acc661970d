#include <QImage>
#include <QPainter>

#include "InteractionFixture.h"
#include "TestApplication.h"
#include "UnitTables.h"
#include "ViewFont.h"

namespace {
constexpr std::uint32_t Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00;
// Text colours, apart from every line colour so that a swap shows.
constexpr std::uint32_t Magenta = 0xFF00FF, Olive = 0x008080;
}

class AxisOverlayTest : public InteractionTest {
protected:
    void SetUp() override
    {
        TestApplication();
        InitPipelineUnitGroups();
        InteractionTest::SetUp();
        // A grid step is 50 pixels; the origin sits at (40, 40).
        PlanCamera(0.05f, 40.0f, 40.0f);
    }
    QImage Render()
    {
        hosted.Camera.ComputeMatrices();
        QImage image(hosted.Width, hosted.Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        hosted.DrawCoordinationAxes(&painter);
        return image;
    }
    // Pixels of the colour (0x00BBGGRR) within r pixels of the model point.
    int CountNear(const QImage& image, const CVector3D& p, int r, std::uint32_t color)
    {
        hosted.Camera.ComputeMatrices();
        const TWindowPoint w = hosted.Camera.ToWindow(p, false);
        const QRgb wanted = ToQColor(color).rgb();
        int n = 0;
        for (int y = WindowPointY(w) - r; y <= WindowPointY(w) + r; ++y)
            for (int x = WindowPointX(w) - r; x <= WindowPointX(w) + r; ++x)
                if (image.valid(x, y) && image.pixel(x, y) == wanted)
                    ++n;
        return n;
    }
    TRazbivka* ColouredGrid(int kind)
    {
        TRazbivka* grid = AddGrid(CVector3D(0, 0, 0), kind);
        grid->NodeColor = Red;
        grid->LongAxes.LineColor = grid->CrossAxes.LineColor = Blue;
        grid->LongAxes.StartMark = grid->CrossAxes.StartMark = RazbivkaMarkNone;
        grid->LongAxes.StartExtension = grid->CrossAxes.StartExtension = 0.0f;
        grid->LongAxes.EndExtension = grid->CrossAxes.EndExtension = 0.0f;
        grid->LongAxes.TextColor = grid->CrossAxes.TextColor = Olive;
        grid->Levels.LineColor = Green;
        grid->Levels.TextColor = Magenta;
        return grid;
    }
    // Pixels of the colour's hue (0x00BBGGRR) in the window rectangle;
    // smoothed text blends with the white ground but keeps its hue.
    static int CountIn(const QImage& image, const QRect& rect, std::uint32_t color)
    {
        const int hue = ToQColor(color).hsvHue();
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.valid(x, y)) {
                    const QColor c = image.pixelColor(x, y);
                    const int d = std::abs(c.hsvHue() - hue);
                    if (c.hsvSaturation() > 60 && std::min(d, 360 - d) < 15)
                        ++n;
                }
        return n;
    }
    QPoint WindowOf(const CVector3D& p)
    {
        hosted.Camera.ComputeMatrices();
        const TWindowPoint w = hosted.Camera.ToWindow(p, false);
        return QPoint(WindowPointX(w), WindowPointY(w));
    }
};

TEST_F(AxisOverlayTest, APlanViewShowsIntersectionsAndAxisLinesButNoLevels)
{
    ColouredGrid(RazbivkaRectangular);
    const QImage image = Render();
    // Points at every crossing of the steps, none at the origin itself.
    for (const CVector3D& p : {CVector3D(1000, 1000, 0), CVector3D(2000, 1000, 0), CVector3D(2000, 2000, 0)})
        EXPECT_GT(CountNear(image, p, 2, Red), 4) << p.x << " " << p.y;
    EXPECT_EQ(CountNear(image, CVector3D(0, 0, 0), 2, Red), 0);
    // The line y = 1000 from x = 0 to 2000 is drawn (dotted), nothing past it.
    EXPECT_GT(CountNear(image, CVector3D(500, 1000, 0), 6, Blue), 2);
    EXPECT_EQ(CountNear(image, CVector3D(2600, 1000, 0), 4, Blue), 0);
    // No level marks in a plan view.
    EXPECT_EQ(CountNear(image, CVector3D(0, 0, 0), 30, Green), 0);
}

TEST_F(AxisOverlayTest, ASideViewShowsLevelsAndVerticalAxesOnly)
{
    ColouredGrid(RazbivkaRectangular);
    PlanCamera(0.02f, 40.0f, 20.0f, 2, CVector3D(-90, 0, 0));
    const QImage image = Render();
    // The level marks at 3000 and 6000 above the anchor.
    EXPECT_GT(CountNear(image, CVector3D(0, 0, 3000), 10, Green), 5);
    EXPECT_GT(CountNear(image, CVector3D(0, 0, 6000), 10, Green), 5);
    // No intersection points; the vertical axis line at x = 1000 is drawn.
    EXPECT_EQ(CountNear(image, CVector3D(1000, 0, 0), 2, Red), 0);
    EXPECT_GT(CountNear(image, CVector3D(1000, 0, 1500), 4, Blue), 1);
}

TEST_F(AxisOverlayTest, PolarGridsDrawArcsOfFiveDegreePiecesAndSkipShortOnes)
{
    TRazbivka* grid = ColouredGrid(RazbivkaPolar);
    grid->InnerRadius = 500.0f;
    QImage image = Render();
    // Ring 1500 runs from 0 to 60 degrees; at 15 degrees it lies between the rays.
    const float r = 1500.0f, t = 0.2617994f;
    EXPECT_GT(CountNear(image, CVector3D(r * std::cos(t), r * std::sin(t), 0), 3, Blue), 0);
    // Rays 1 and 2 degrees apart: the arcs are shorter than five degrees.
    grid->CrossAxes.GetMark(0)->Step = 1.0f;
    grid->CrossAxes.GetMark(1)->Step = 1.0f;
    grid->ShowNodes = false;
    grid->CrossAxes.LineColor = Green;  // arcs carry the second list's colour
    PlanCamera(1.0f, -2400.0f, 40.0f);  // ring 2500 near x = 100, two degrees 87 pixels long
    image = Render();
    const float u = 0.0174533f;
    EXPECT_EQ(CountNear(image, CVector3D(2500 * std::cos(u), 2500 * std::sin(u), 0), 3, Green), 0);
}

TEST_F(AxisOverlayTest, LabelsAndTheGridsShareOfTheExtent)
{
    TRazbivka* grid = ColouredGrid(RazbivkaRectangular);
    grid->CrossAxes.StartMark = RazbivkaMarkSquare;
    grid->CrossAxes.BackgroundColor = Green;
    grid->CrossAxes.StartExtension = 500.0f;
    QImage image = Render();
    // The square label past the start of the line x = 1000 is filled.
    EXPECT_GT(CountNear(image, CVector3D(1000, -500, 0), 6, Green), 10);
    grid->TransparentMarkBackground = true;
    image = Render();
    EXPECT_EQ(CountNear(image, CVector3D(1000, -500, 0), 3, Green), 0);

    // The extent: extension points and crossings, at height 0.
    hosted.ResetBounds();
    hosted.AddCoordinationAxesToBounds();
    ExpectNear(CVector3D(0, -500, 0), hosted.BoundsMin);
    ExpectNear(CVector3D(2000, 2000, 0), hosted.BoundsMax);
    hosted.FShowRazbivka = true;
    hosted.ComputeBounds();
    ExpectNear(CVector3D(0, -500, 0), hosted.BoundsMin);
}

// Outlines and level marks take the line colour, their texts the text colour.
TEST_F(AxisOverlayTest, LabelOutlinesAndLevelMarksInTheLineColourTheirTextsInTheTextColour)
{
    TRazbivka* grid = ColouredGrid(RazbivkaRectangular);
    grid->CrossAxes.StartMark = RazbivkaMarkCircle;
    grid->CrossAxes.StartExtension = 500.0f;
    grid->TransparentMarkBackground = true;
    QImage image = Render();
    // The circle (radius at least 10) lies outside the square of 7 pixels
    // round the centre, the text inside it.
    const QPoint label = WindowOf(CVector3D(1000, -500, 0));
    const QRect inner(label - QPoint(7, 7), label + QPoint(7, 7));
    const QRect outer(label - QPoint(20, 20), label + QPoint(20, 20));
    EXPECT_GT(CountIn(image, inner, Olive), 3);
    EXPECT_EQ(CountIn(image, outer, Olive) - CountIn(image, inner, Olive), 0);
    EXPECT_GT(CountIn(image, outer, Blue) - CountIn(image, inner, Blue), 20);

    // The level mark at 3000: the lines at and below the shelf, the text above it.
    PlanCamera(0.02f, 40.0f, 20.0f, 2, CVector3D(-90, 0, 0));
    image = Render();
    const QPoint level = WindowOf(CVector3D(0, 0, 3000));
    const QRect text(level.x(), level.y() - 34, 40, 13);
    const QRect mark(level.x() - 16, level.y() - 19, 24, 19);
    EXPECT_GT(CountIn(image, text, Magenta), 3);
    EXPECT_EQ(CountIn(image, text, Green), 0);
    EXPECT_GT(CountIn(image, mark, Green), 20);
    EXPECT_EQ(CountIn(image, mark, Magenta), 0);
}

// An oblique grid puts its second direction at the axis angle from the
// first; a hidden grid draws nothing.
TEST_F(AxisOverlayTest, AnObliqueGridCrossesAtItsAxisAngleAndAHiddenGridIsSkipped)
{
    TRazbivka* grid = ColouredGrid(RazbivkaOblique);
    grid->AxisAngle = 45.0f;
    const float h = 1000.0f * std::sqrt(0.5f);
    QImage image = Render();
    for (const CVector3D& p : {CVector3D(1000 + h, h, 0), CVector3D(2000 + h, h, 0), CVector3D(1000 + 2 * h, 2 * h, 0)})
        EXPECT_GT(CountNear(image, p, 2, Red), 4) << p.x << " " << p.y;
    // Where a rectangular grid would cross: nothing.
    EXPECT_EQ(CountNear(image, CVector3D(1000, 1000, 0), 2, Red), 0);
    EXPECT_EQ(CountNear(image, CVector3D(2000, 1000, 0), 2, Red), 0);

    grid->SetVisible(false);
    image = Render();
    EXPECT_EQ(CountNear(image, CVector3D(1000, 1000, 0), 200, Red), 0);
    EXPECT_EQ(CountNear(image, CVector3D(1000, 1000, 0), 200, Blue), 0);
}

// In a side view each level is a dotted line from the leftmost to the
// rightmost vertical axis line, no farther.
TEST_F(AxisOverlayTest, SideViewLevelLinesSpanTheVerticalAxisLinesExactly)
{
    ColouredGrid(RazbivkaRectangular);
    PlanCamera(0.02f, 40.0f, 20.0f, 2, CVector3D(-90, 0, 0));
    const QImage image = Render();
    // Vertical lines stand at x = 0, 1000 and 2000.
    for (float x : {500.0f, 1500.0f})
        EXPECT_GT(CountNear(image, CVector3D(x, 0, 6000), 6, Green), 1) << x;
    EXPECT_EQ(CountNear(image, CVector3D(2500, 0, 6000), 6, Green), 0);
    EXPECT_EQ(CountNear(image, CVector3D(-1500, 0, 6000), 6, Green), 0);
}
