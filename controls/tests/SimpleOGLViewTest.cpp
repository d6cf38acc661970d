/*
 * Renders the OpenGL view into an image and checks single pixels, the camera's numbers and the
 * mode after mouse input. The fixture gives each test a fresh view of 200 by 160 pixels, and the
 * expected values below are worked out from that size. Scale, PanX and PanY are the shared camera
 * state: drawing reads them, while the wheel, ZoomToFit and a zooming drag write them. The last
 * part checks angled text, which needs a QPainter and no view.
 */
#include <GL/gl.h>

#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "SimpleOGLView.h"

namespace {

class SimpleOGLViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.resize(200, 160);
        // A skip in SetUp keeps the test body from running, so the bodies need no check of their
        // own for a context.
        if (!view.HasContext())
            GTEST_SKIP() << "no EGL context on this machine";
    }
    QRgb Pixel(int x, int y) const { return view.GetImage().pixel(x, y); }
    // Compares channel by channel, as rendered colours may be off by a few steps from rounding.
    static bool Near(QRgb a, QColor b, int tolerance = 3)
    {
        return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
               std::abs(qBlue(a) - b.blue()) <= tolerance;
    }
    TSimpleOGLView view;
};

TEST_F(SimpleOGLViewTest, ThePlainAndTheGradientBackground)
{
    // Colours are numbers with red in the lowest byte and blue in the third, so 0x0000FF is red.
    view.SetBackgroundColor1(0x0000FF); // red
    view.SetBackgroundColor2(0xFF0000); // blue
    view.Redraw();
    ASSERT_EQ(QSize(200, 160), view.GetImage().size());
    EXPECT_TRUE(Near(Pixel(100, 80), Qt::red));
    EXPECT_TRUE(Near(Pixel(100, 0), Qt::red));
    view.SetGradientBackground(true);
    view.Redraw();
    // Image rows count downwards: the first colour is at the bottom row, 159, and the second at
    // the top. Row 80 is halfway, hence about 128 of red and of blue.
    EXPECT_TRUE(Near(Pixel(100, 159), Qt::red, 4));
    EXPECT_TRUE(Near(Pixel(100, 0), Qt::blue, 4));
    EXPECT_TRUE(Near(Pixel(100, 80), QColor(128, 0, 128), 6));
    // Equal colours: plain.
    view.SetBackgroundColor2(0x0000FF);
    view.Redraw();
    EXPECT_TRUE(Near(Pixel(100, 0), Qt::red));
    // The widget shows the image.
    EXPECT_TRUE(Near(view.grab().toImage().pixel(100, 0), Qt::red));
}

TEST_F(SimpleOGLViewTest, TheAxesStayInTheirSquareAtTheLowerLeft)
{
    // A size of 40 gives a square of 80 pixels: x below 80 and y from 160 - 80 = 80 down to the
    // bottom edge.
    view.SetSizeWorldAxles(40);
    const QImage image = view.GetImage();
    int inside = 0, coloured[3] = {0, 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (Near(p, Qt::white))
                continue;
            // The letters may stand out of the square by their own size.
            EXPECT_TRUE(x < 80 + 10 && y >= 160 - 80 - 12) << x << "," << y;
            ++inside;
            // Looks for one nearly pure red, green and blue per axis; blended edge pixels count as
            // inside but may match none of the three.
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                ++coloured[0];
            if (qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80)
                ++coloured[1];
            if (qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80)
                ++coloured[2];
        }
    EXPECT_GT(inside, 50);
    for (int n : coloured)
        EXPECT_GT(n, 0);
    // The axes do not pan or zoom.
    view.PanX += 500;
    view.Scale *= 3;
    view.Redraw();
    EXPECT_EQ(image, view.GetImage());
}

TEST_F(SimpleOGLViewTest, TheOwnersDrawingIsPlacedByTheCamera)
{
    std::vector<int> calls;
    // The argument tells the passes apart: Redraw hands 0 to DrawScene, QuickRender hands 1 to
    // QuickDrawScene.
    view.DrawScene = [&](int type) {
        calls.push_back(type);
        glDisable(GL_LIGHTING);
        glColor3f(0, 0, 0);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(-1, 1, 0);
        glEnd();
    };
    view.RotationX = 0;
    view.RotationZ = 0;
    // At 10 pixels a unit, the quad from -1 to 1 around pan (50, 40) covers x 40 to 60 and y 30 to
    // 50. So (50, 40) is black and (65, 40) is background. PanY counts from the top, as the image
    // rows do.
    view.Scale = 10;
    view.PanX = 50;
    view.PanY = 40;
    view.Redraw();
    EXPECT_EQ(std::vector<int>{0}, calls);
    EXPECT_TRUE(Near(Pixel(50, 40), Qt::black));
    EXPECT_TRUE(Near(Pixel(65, 40), Qt::white));
    view.QuickDrawScene = [&](int type) { calls.push_back(type); };
    view.QuickRender();
    EXPECT_EQ((std::vector<int>{0, 1}), calls);
    // The quick handler draws nothing, and the quad of the last full drawing is gone as well: a
    // quick render starts from an empty picture.
    EXPECT_TRUE(Near(Pixel(50, 40), Qt::white));
}

TEST_F(SimpleOGLViewTest, ZoomToFitWithoutPointsCentresTheOrigin)
{
    view.ScanBounds = [](TSimpleOGLView&) {};
    view.ZoomToFit();
    // With no points the view fits one unit plus a fifth into the shorter side, 160 / 1.2 = 133.3,
    // and puts the origin at the centre (100, 80).
    EXPECT_FLOAT_EQ(160 / 1.2f, view.Scale);
    EXPECT_FLOAT_EQ(100, view.PanX);
    EXPECT_FLOAT_EQ(80, view.PanY);
    view.RotationX = 0;
    view.RotationZ = 0;
    view.ScanBounds = [](TSimpleOGLView& sender) {
        sender.AddBoundsPoint(0, 0, 0);
        sender.AddBoundsPoint(10, 5, 0);
    };
    view.ZoomToFit();
    // The extents 10 and 5 grow by a fifth to 12 and 6. The smaller of 200 / 12 = 16.67 and 160 /
    // 6 = 26.67 wins, so that both directions fit.
    EXPECT_FLOAT_EQ(std::min(200 / 12.0f, 160 / 6.0f), view.Scale);
    EXPECT_FLOAT_EQ(100 - 5 * view.Scale, view.PanX);
    // The centre (5, 2.5) lands in the middle of the view. Its y is added, not subtracted, because
    // the model's y runs up while PanY runs down: 80 + 2.5 * 16.67 = 121.67.
    EXPECT_FLOAT_EQ(80 + 2.5f * view.Scale, view.PanY);
}

TEST_F(SimpleOGLViewTest, AWheelStepForwardAndBackLeavesNinetyNinePercent)
{
    view.Scale = 2;
    view.PanX = 30;
    view.PanY = 20;
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(60, 50), view.mapToGlobal(QPointF(60, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    };
    wheel(120);
    // A step forward multiplies by 1.1 and a step back by 0.9, which are not inverse: 2 becomes
    // 2.2, then 1.98. The pan follows from the cursor at 60, whose distance of 30 grows to 33,
    // giving 27.
    EXPECT_FLOAT_EQ(2.2f, view.Scale);
    // The point under the cursor stays put.
    EXPECT_FLOAT_EQ(60 - 30 * 1.1f, view.PanX);
    wheel(-120);
    EXPECT_NEAR(1.98, view.Scale, 1e-6);
}

TEST_F(SimpleOGLViewTest, LeftDragsSelectOrZoomByTheirSize)
{
    view.show();
    const float scale = view.Scale;
    // AutoZoom off: 6 by 6 pixels turn the view to the selection rectangle for good.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&view, QPoint(26, 26));
    // Built by hand so that the move surely carries the left button as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(26, 26), view.mapToGlobal(QPointF(26, 26)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_EQ(6, view.GetMode());
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(26, 26));
    EXPECT_EQ(6, view.GetMode());
    EXPECT_FLOAT_EQ(scale, view.Scale);
    // AutoZoom on, from mode 0: too flat a rectangle zooms nothing, a big one zooms.
    view.SetMode(0);
    view.AutoZoom = true;
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QMouseEvent event(QEvent::MouseMove, QPointF(to), view.mapToGlobal(QPointF(to)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    };
    // A drag of 30 by 10 leaves scale and mode alone. The next one, 40 by 40, multiplies the scale
    // by the smaller of 200 / 40 = 5 and 160 / 40 = 4.
    drag(QPoint(20, 20), QPoint(50, 30));
    EXPECT_FLOAT_EQ(scale, view.Scale);
    EXPECT_EQ(0, view.GetMode());
    drag(QPoint(20, 20), QPoint(60, 60));
    EXPECT_FLOAT_EQ(scale * std::min(200 / 40.0f, 160 / 40.0f), view.Scale);
}

} // namespace

namespace {

// The box of the dark pixels of an image.
QRect InkBox(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the result is empty when no pixel is
    // dark.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(DrawAngledTextTest, TheTextIsTurnedByTheEscapement)
{
    struct {
        // Tenths of a degree, counter-clockwise: 900 is a quarter turn that makes the text run
        // upwards.
        int Escapement;
        bool Upright; // a tall narrow box that rises from the point
    } cases[] = {{0, false}, {900, true}};
    for (const auto& c : cases) {
        QImage image(240, 240, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The point is the top left corner of the unturned text. Flat ink therefore lies below row
        // 200; turned by 900 it lies above it and within about one font height to the right of
        // column 100.
        DrawAngledText(painter, 100, 200, "MMMMMMMM", c.Escapement);
        // The painter's own turn and origin are left as they were.
        EXPECT_TRUE(painter.transform().isIdentity()) << c.Escapement;
        painter.end();
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty()) << c.Escapement;
        if (c.Upright) {
            EXPECT_GT(ink.height(), 3 * ink.width());
            EXPECT_LE(ink.bottom(), 200);
            EXPECT_GE(ink.left(), 100);
            EXPECT_LE(ink.right(), 100 + 16);
        } else {
            EXPECT_GT(ink.width(), 3 * ink.height());
            EXPECT_GE(ink.top(), 200);
            EXPECT_GE(ink.left(), 100);
        }
    }
}

} // namespace
