#include <gtest/gtest.h>

#include <cmath>

#include "BandFill.h"
#include "ColorBands.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "ViewGL.h"

namespace {

constexpr uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

TColorBands ThreeBands(float b0, float b1, float b2, float b3)
{
    TColorBands bands;
    bands.Count = 3;
    const float bounds[4] = {b0, b1, b2, b3};
    const uint32_t colors[3] = {Red, Green, Blue};
    for (int i = 0; i < 3; ++i) {
        bands.Colors[i] = colors[i];
        bands.BandShown[i] = 1;
    }
    for (int i = 0; i < 4; ++i)
        bands.Bounds[i] = bounds[i];
    bands.DefaultColor = SwitchedOffColor;
    return bands;
}

double SignedArea(const std::vector<CVector3D>& p)
{
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const CVector3D& a = p[i];
        const CVector3D& b = p[(i + 1) % p.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area / 2;
}

// A view that fills faces by its bands and draws one stroke glyph.
class TBandView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void DrawScene() override
    {
        CGLAttribScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        for (const auto& face : Faces)
            FillPolygonBands(this, face.Points.data(), face.Values.data(), int(face.Points.size()), face.Mode);
        if (Strokes != nullptr) {
            BeginWindowDrawing();
            glColor3f(0, 0, 0);
            DrawStrokeGlyphs(this, CVector3D(), Strokes, 0, 2);
            EndWindowDrawing();
        }
    }
    void ComputeBounds() override
    {
        ResetBounds();
        AddToBounds(CVector3D(-40, -40, 0));
        AddToBounds(CVector3D(40, 40, 0));
    }
    uint32_t ColorAt(const CVector3D& point) const
    {
        const TWindowPoint p = Camera.ToWindow(point, false);
        const uint32_t rgb = static_cast<const TOffscreenViewHost*>(Host)->ShownPixel(WindowPointX(p), WindowPointY(p));
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    struct TFace {
        std::vector<CVector3D> Points;
        std::vector<float> Values;
        int Mode;
    };
    std::vector<TFace> Faces;
    const TStrokeRecord* Strokes = nullptr;
};

} // namespace

TEST(BandFill, ATriangleIsCutIntoPiecesThatTileItInItsTurningSense)
{
    const TColorBands bands = ThreeBands(0, 1.5f, 2.5f, 4);
    const CVector3D points[3] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
    // Every order of the values, for both turning senses.
    const float orders[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
    for (bool reversed : {false, true}) {
        CVector3D p[3] = {points[0], points[1], points[2]};
        if (reversed)
            std::swap(p[1], p[2]);
        const double area = SignedArea({p[0], p[1], p[2]});
        for (const auto& values : orders) {
            SCOPED_TRACE(testing::Message() << values[0] << values[1] << values[2] << reversed);
            const std::vector<TBandPiece> pieces = TriangleBandPieces(bands, p, values);
            ASSERT_EQ(3u, pieces.size());
            // A triangle at 1, a pentagon holding the corner of value 2, a triangle at 3.
            EXPECT_EQ(3u, pieces[0].Points.size());
            EXPECT_EQ(5u, pieces[1].Points.size());
            EXPECT_EQ(3u, pieces[2].Points.size());
            EXPECT_EQ(Red, pieces[0].Color);
            EXPECT_EQ(Green, pieces[1].Color);
            EXPECT_EQ(Blue, pieces[2].Color);
            double sum = 0;
            for (const TBandPiece& piece : pieces) {
                const double a = SignedArea(piece.Points);
                EXPECT_GT(a * area, 0.0);
                sum += a;
            }
            EXPECT_NEAR(area, sum, 1e-5);
        }
    }
}

TEST(BandFill, OneBandOneTriangleAndBoundsOnCornersMakeNoEmptyPieces)
{
    TColorBands bands = ThreeBands(0, 1.5f, 2.5f, 4);
    const CVector3D p[3] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
    const float inOne[3] = {1.6f, 2.4f, 2.0f};
    std::vector<TBandPiece> pieces = TriangleBandPieces(bands, p, inOne);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(Green, pieces[0].Color);
    bands.BandShown[1] = 0;
    EXPECT_EQ(SwitchedOffColor, TriangleBandPieces(bands, p, inOne)[0].Color);
    // A value on a bound belongs to the band below: 1.5 and 2.5 at corners.
    const float onBounds[3] = {1.5f, 2.5f, 2.0f};
    pieces = TriangleBandPieces(bands, p, onBounds);
    ASSERT_EQ(1u, pieces.size());
    const float cornerOnBound[3] = {1.0f, 1.5f, 3.0f};
    pieces = TriangleBandPieces(ThreeBands(0, 1.5f, 2.5f, 4), p, cornerOnBound);
    ASSERT_EQ(3u, pieces.size());
    for (const TBandPiece& piece : pieces)
        EXPECT_GT(std::fabs(SignedArea(piece.Points)), 1e-3);
}

TEST(BandFill, StrokesScaleTurnAndSnapToPixels)
{
    const TStrokeRecord strokes[] = {{0, 0, 1, 0}, {StrokeListEnd, 0, 0, 0}};
    EXPECT_EQ((std::vector<float>{10, 20, 13, 20}), StrokeGlyphVertices(10, 20, strokes, 0, 1));
    EXPECT_EQ((std::vector<float>{10, 20, 10, 17}), StrokeGlyphVertices(10, 20, strokes, float(M_PI / 2), 1));
    EXPECT_EQ((std::vector<float>{10, 20, 11, 20}), StrokeGlyphVertices(10.2f, 20.4f, strokes, 0, 0.3f));
    EXPECT_TRUE(StrokeGlyphVertices(10, 20, strokes + 1, 0, 1).empty());
}

class BandFillDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(160, 160);
        view.ColorBands = ThreeBands(0, 1, 2, 3);
    }
    TOffscreenViewHost host;
    TBandView view{&host};
};

TEST_F(BandFillDrawing, ColoursChangeWhereTheValueCrossesABound)
{
    // The value is x / 10 over the triangle; culling stays on, so a piece
    // turned the wrong way would be missing.
    view.Faces.push_back({{{0, 0, 0}, {30, 0, 0}, {0, 30, 0}}, {0, 3, 0}, 0});
    view.SetStandardView(0);
    view.Redraw();
    ASSERT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Red, view.ColorAt(CVector3D(8, 2, 0)));
    EXPECT_EQ(Green, view.ColorAt(CVector3D(12, 2, 0)));
    EXPECT_EQ(Green, view.ColorAt(CVector3D(18, 2, 0)));
    EXPECT_EQ(Blue, view.ColorAt(CVector3D(22, 2, 0)));
    EXPECT_EQ(0xFFFFFFu, view.ColorAt(CVector3D(22, 12, 0))); // outside the triangle
    // Turned the other way, the whole face is culled.
    view.Faces[0].Points = {{0, 0, 0}, {0, 30, 0}, {30, 0, 0}};
    view.Faces[0].Values = {0, 0, 3};
    view.Redraw();
    EXPECT_EQ(0xFFFFFFu, view.ColorAt(CVector3D(12, 2, 0)));
}

TEST_F(BandFillDrawing, QuadrilateralsTakeTheirCentreValueByMode)
{
    // Values 0, 1.5, 3, 1.5 on the corners: mode 0 puts 1.5 at the centre (green),
    // mode 1 the largest magnitude, 3 (blue).
    const std::vector<CVector3D> square{{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}};
    view.Faces.push_back({square, {0, 1.5f, 3, 1.5f}, 0});
    view.SetStandardView(0);
    view.Redraw();
    EXPECT_EQ(Green, view.ColorAt(CVector3D(0, 0, 0)));
    view.Faces[0].Mode = 1;
    view.Redraw();
    EXPECT_EQ(Blue, view.ColorAt(CVector3D(0, 0, 0)));
    EXPECT_EQ(Red, view.ColorAt(CVector3D(-18, -17, 0)));
}

TEST_F(BandFillDrawing, AStrokeGlyphStandsAtItsPointInWindowPixels)
{
    const TStrokeRecord strokes[] = {{0, 0, 4, 0}, {StrokeListEnd, 0, 0, 0}};
    view.Strokes = strokes;
    view.SetStandardView(0);
    view.Redraw();
    const TWindowPoint p = view.Camera.ToWindow(CVector3D(), false);
    const int x = WindowPointX(p), y = WindowPointY(p);
    const TOffscreenViewHost& h = host;
    EXPECT_EQ(0u, h.ShownPixel(x + 12, y)); // 3 x size 2 x 4 = 24 pixels long
    EXPECT_EQ(0u, h.ShownPixel(x + 20, y));
    EXPECT_EQ(0xFFFFFFu, h.ShownPixel(x + 28, y));
    EXPECT_EQ(0xFFFFFFu, h.ShownPixel(x - 4, y));
    EXPECT_EQ(0xFFFFFFu, h.ShownPixel(x + 12, y + 3));
}
