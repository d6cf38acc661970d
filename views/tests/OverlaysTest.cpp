#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cfloat>
#include <string>
#include <vector>

#include "Document.h"
#include "DrawnLegend.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "ProgramSettings.h"
#include "TestApplication.h"
#include "TextTools.h"
#include "ViewFont.h"
#include "ViewGL.h"

namespace {

constexpr uint32_t White = 0xFFFFFF, Black = 0x000000;

// A view on white that paints the legend, and on request captions and an arrow.
class TOverlayView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void DrawOverlays(QPainter* painter) override
    {
        TOpenGLView::DrawOverlays(painter);
        if (WithCaptions)
            DrawCaptions(painter);
        if (WithArrow)
            DrawArrowMarker(painter, CVector3D(), 0x00FF00);
    }
    // Packed 0x00BBGGRR of a shown pixel, y from the top.
    uint32_t At(int x, int y) const
    {
        const uint32_t rgb = static_cast<const TOffscreenViewHost*>(Host)->ShownPixel(x, y);
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    // Pixels of the colour in a rectangle, right and bottom excluded.
    int Count(int x1, int y1, int x2, int y2, uint32_t color) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += At(x, y) == color;
        return n;
    }
    // Pixels darker than mid grey: antialiased text.
    int CountDark(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const uint32_t c = At(x, y);
                n += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128;
            }
        return n;
    }
    bool WithCaptions = false;
    bool WithArrow = false;
};

class OverlaysTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        LegendFont.Height = 14;
        LegendFont.Color = Black;
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(300, 240);
        view.CaptionsShown = false;
        const QFontMetrics metrics(ToQFont(LegendFont));
        h = metrics.height();
        s = int(1.5 * h);
        r = h + 2;
    }
    void TearDown() override { LegendFont = TFontSetting(); }
    TOffscreenViewHost host;
    TOverlayView view{&host};
    int h = 0, s = 0, r = 0;
};

} // namespace

TEST_F(OverlaysTest, BandsLegendShowsASwatchARowAndALabelPerBand)
{
    const uint32_t colors[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    TColorBands& bands = view.ColorBands;
    bands.Count = 5;
    for (int i = 0; i < 5; ++i) {
        bands.Colors[i] = colors[i];
        bands.BandShown[i] = 1;
        bands.Bounds[i] = float(i * 10);
    }
    bands.Bounds[5] = 50;
    bands.BandShown[3] = 0; // switched off: hatched in the default colour
    bands.DefaultColor = 0x808080;
    bands.Shown = 1;
    view.LegendFormat = "%.1f";
    view.ValueDivisor = 10;
    view.LegendTitle = "Напряжения";
    view.Redraw();
    const int W = 300;
    // Band n - 1 at the top: row j holds band 4 - j.
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        const int y1 = int(j * r + 1.5 * r + 1), y2 = int(j * r + 1.5 * r + r - 1);
        const int x1 = W - s - 1, x2 = W - 1;
        const int area = (y2 - y1) * (x2 - x1);
        const int band = 4 - j;
        if (band == 3) {
            const int grey = view.Count(x1, y1, x2, y2, 0x808080);
            EXPECT_GT(grey, area / 10);
            EXPECT_GT(view.Count(x1, y1, x2, y2, White), area / 4);
        } else {
            EXPECT_EQ(area, view.Count(x1, y1, x2, y2, colors[band]));
        }
        // Between the rows the frame's inside stays white.
        EXPECT_EQ(White, view.At(W - s / 2, y2));
    }
    // The frame: its bottom at (n + 2) r + h / 2, its right edge at the view's last column.
    const int bottom = 7 * r + h / 2;
    EXPECT_EQ(Black, view.At(W - 3, bottom));
    EXPECT_EQ(White, view.At(W - 3, bottom + 1));
    EXPECT_EQ(Black, view.At(W - 1, bottom / 2));
    // Labels of the six bounds left of the swatches, each on its row; the
    // widest ("5.0", "Напряжения") sets the frame's left edge.
    for (int k = 0; k <= 5; ++k) {
        const int top = h + 3 + (5 - k) * r;
        EXPECT_GT(view.CountDark(W - s - 60, top, W - s - 5, top + h), 8) << k;
    }
    const int titleWidth = QFontMetrics(ToQFont(LegendFont)).horizontalAdvance(QStringLiteral("Напряжения"));
    const int left = W - 20 - s - titleWidth;
    EXPECT_EQ(Black, view.At(left, bottom / 2));
    EXPECT_EQ(White, view.At(left - 1, bottom / 2));
    EXPECT_GT(view.CountDark(W - s - titleWidth, 1, W - s, 1 + h), 10);
    // No range yet: no legend.
    bands.Bounds[0] = FLT_MAX;
    view.Redraw();
    EXPECT_EQ(0, view.CountDark(0, 0, W, 240));
}

// Bands built over a range: the labels tell every bound apart with the
// fewest decimals the value format can grow to, and keep the format where
// it already does.
TEST_F(OverlaysTest, BandLabelsFollowTheRangeUntilNeighboursDiffer)
{
    struct TCase {
        const char* Format;
        float Min, Max, Divisor;
        int Bands;
        const char* Expected; // the format the labels are printed in
    };
    const TCase cases[] = {
        {"%3.2f", 0.0412f, 0.0551f, 1.0f, 8, "%3.3f"}, // seismic ratios: 0.04, 0.04, 0.04, ... before
        {"%3.2f", 100.0f, 250.0f, 1.0f, 10, "%3.2f"},   // wide enough already
        {"%3.3f", 1.0f, 1.0004f, 1.0f, 4, "%3.4f"},
        {"%3.2f", -0.012f, 0.012f, 1.0f, 8, "%3.3f"},   // through zero
        {"%3.2f", 1200.0f, 1260.0f, 1000.0f, 6, "%3.2f"}, // the divisor first: 1.20 ... 1.26
        {"%3.2f", 1200.0f, 1205.0f, 1000.0f, 5, "%3.3f"},
        {"%3.5f", 0.0f, 0.001f, 1.0f, 10, "%3.5f"},
        {"%3.2f", 5.0f, 5.0f, 1.0f, 4, "%3.2f"},        // one value: nothing to tell apart
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        view.ColorBands.Build(c.Min, c.Max, c.Bands);
        view.LegendFormat = c.Format;
        view.ValueDivisor = c.Divisor;
        const std::vector<std::string> labels = view.BandLegendLabels();
        ASSERT_EQ(static_cast<std::size_t>(view.ColorBands.Count + 1), labels.size());
        std::vector<double> shown;
        for (int k = 0; k <= view.ColorBands.Count; ++k) {
            shown.push_back(double(view.ColorBands.Bounds[k] / c.Divisor));
            std::string expected;
            FormatToString(expected, c.Expected, shown.back());
            EXPECT_EQ(expected, labels[static_cast<std::size_t>(k)]) << k;
            if (k > 0 && view.ColorBands.Bounds[k] != view.ColorBands.Bounds[k - 1]) {
                EXPECT_NE(labels[static_cast<std::size_t>(k - 1)], labels[static_cast<std::size_t>(k)]) << k;
            }
        }
        EXPECT_EQ(c.Expected, RangeFollowingFormat(c.Format, shown));
    }
    // Formats that are not fixed-point stay as they are.
    EXPECT_EQ("%d", RangeFollowingFormat("%d", {1.0, 1.5}));
    EXPECT_EQ("%g", RangeFollowingFormat("%g", {1.0, 1.0001}));
    // Six more decimals at the most.
    EXPECT_EQ("%3.8f", RangeFollowingFormat("%3.2f", {1.0, 1.0 + 1e-12}));
}

TEST_F(OverlaysTest, ScaleLegendGivesHiddenEntriesOneRow)
{
    TColorScale& scale = view.ColorScale;
    scale.AddValue(1, "Опора", 0x0000FF);
    scale.AddValue(2, "Пружина", 0x00FF00);
    scale.AddValue(3, "", 0xFF0000);
    scale.AddValue(4, "", 0x00FFFF);
    scale.Commit(false);
    ASSERT_EQ(4, scale.EntryCount());
    scale.EntryAt(0).Shown = 0;
    scale.EntryAt(3).Shown = 0;
    scale.DefaultColor = 0x808080;
    scale.SetShown(true);
    view.LegendFormat = "%.0f";
    view.Redraw();
    const int W = 300;
    // Shown entries from the last to the first: entry 2 (blue), entry 1 (green), then "Откл.".
    const uint32_t expected[2] = {scale.EntryAt(2).Color, scale.EntryAt(1).Color};
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ((s) * h, view.Count(W - s - 1, (k + 1) * r + 1, W - 1, (k + 1) * r + h + 1, expected[k])) << k;
    EXPECT_GT(view.Count(W - s - 1, 3 * r + 1, W - 1, 3 * r + h + 1, 0x808080), 5);
    EXPECT_EQ(0, view.Count(W - s - 1, 4 * r + 1, W - 1, 4 * r + h + 1, 0x808080)); // one row, not two
    EXPECT_GT(view.CountDark(W - s - 80, h + 3 + 2 * r, W - s - 5, h + 3 + 3 * r), 8);
    const int bottom = h + 3 * r + 12;
    EXPECT_EQ(Black, view.At(W - 3, bottom));
    EXPECT_EQ(White, view.At(W - 3, bottom + 1));
}

// Seventeen rows on a view 240 pixels high: the legend takes a smaller font
// so that every swatch and the frame's bottom stand inside the view.
TEST_F(OverlaysTest, ScaleLegendOfManyRowsFitsAShortView)
{
    const int W = 300, H = 240, n = 17;
    view.ResizeView(W, H);
    TColorScale& scale = view.ColorScale;
    std::vector<uint32_t> colors;
    for (int i = 0; i < n; ++i) {
        colors.push_back(uint32_t(0x100000 * (i % 8 + 4) + 0x001000 * (16 - i) + 0x11 * (i % 3 + 1)));
        scale.AddValue(float(i), "", colors.back());
    }
    scale.Commit(false);
    ASSERT_EQ(n, scale.EntryCount());
    scale.SetShown(true);
    view.LegendFormat = "%.0f";
    view.Redraw();
    for (int i = 0; i < n; ++i)
        EXPECT_GT(view.Count(W - 8, 0, W - 1, H, colors[size_t(i)]), 3) << i;
    // The frame closes above the view's last row: its bottom line is black
    // at the right edge with white below it.
    int bottom = -1;
    for (int y = H - 2; y > H / 2 && bottom < 0; --y)
        if (view.At(W - 3, y) == Black && view.At(W - 3, y + 1) == White)
            bottom = y;
    EXPECT_GT(bottom, 0);
    // At full height the same legend keeps its font: rows r apart.
    view.ResizeView(W, 480);
    view.Redraw();
    EXPECT_EQ(s * h, view.Count(W - s - 1, r + 1, W - 1, r + h + 1, colors[size_t(n - 1)]));
}

// A finite-element document's legend prints five significant digits,
// whatever the view's value format; a model document keeps the format.
TEST_F(OverlaysTest, FiniteElementLegendsPrintFiveSignificantDigits)
{
    TDocument document;
    view.Document = &document;
    TColorBands& bands = view.ColorBands;
    bands.Count = 3;
    const float bounds[4] = {0.05f, 1.25f, 2.5f, 123456.0f};
    for (int i = 0; i < 4; ++i)
        bands.Bounds[i] = bounds[i];
    for (int i = 0; i < 3; ++i) {
        bands.Colors[i] = 0x00FF00;
        bands.BandShown[i] = 1;
    }
    bands.Shown = 1;
    view.LegendFormat = "%.1f";
    view.ValueDivisor = 1;
    view.LegendTitle = "S";
    struct TCase {
        int Kind;
        std::vector<std::string> Drawn; // title, then the labels top down
    };
    const TCase cases[] = {
        {1, {"S", "  1.2346e+05", "  2.5000    ", "  1.2500    ", "  5.0000e-02"}},
        {2, {"S", "  1.2346e+05", "  2.5000    ", "  1.2500    ", "  5.0000e-02"}},
        {0, {"S", "123456.0", "2.5", "1.2", "0.1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        document.SetDocumentKind(c.Kind);
        view.Redraw();
        EXPECT_EQ(c.Drawn, DrawnLegends()[&view]);
    }
    // An entry of the colour scale without a label of its own, the same way.
    bands.Shown = 0;
    view.ColorScale.AddValue(0.0f, "", 0x0000FF);
    view.ColorScale.Commit(false);
    view.ColorScale.SetShown(true);
    document.SetDocumentKind(1);
    view.Redraw();
    EXPECT_EQ((std::vector<std::string>{"S", " 0.00000    "}), DrawnLegends()[&view]);
    view.Document = nullptr;
}

TEST_F(OverlaysTest, CaptionsTitleAndLogoOnlyWhenShown)
{
    view.WithCaptions = true;
    view.CaptionLines = "ПОСТ-СТАЦ\r\nВторая строка";
    view.TitleLine = "Заголовок";
    view.Redraw();
    EXPECT_EQ(0, view.CountDark(0, 0, 300, 240)); // the flag is off
    EXPECT_EQ(0, view.Count(200, 200, 300, 240, 0x9A4E1F));
    view.CaptionsShown = true;
    view.Redraw();
    EXPECT_GT(view.CountDark(1, 0, 120, h), 10);     // first line
    EXPECT_GT(view.CountDark(1, h, 120, 2 * h), 10); // second line
    EXPECT_GT(view.CountDark(1, 240 - h, 120, 240), 10);
    EXPECT_EQ(0, view.CountDark(1, 3 * h, 120, 240 - h - 2));
    // The logo in the bottom right corner, its see-through colour left out.
    const QImage logo(QStringLiteral(":/VELTOR_LOGO"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_GT(view.Count(300 - logo.width(), 240 - logo.height(), 300, 240, 0x9A4E1F), 20);
    EXPECT_EQ(White, view.At(300 - logo.width(), 240 - logo.height()));
}

TEST_F(OverlaysTest, ArrowMarkerStandsOnItsPoint)
{
    view.WithArrow = true;
    view.SetStandardView(0);
    view.Redraw();
    const TWindowPoint p = view.Camera.ToWindow(CVector3D(), false);
    const int x = WindowPointX(p), y = WindowPointY(p);
    EXPECT_EQ(0x00FF00u, view.At(x, y - 30)); // the shaft
    EXPECT_EQ(0x00FF00u, view.At(x, y - 10)); // the head
    EXPECT_EQ(White, view.At(x, y + 3));
    EXPECT_EQ(White, view.At(x + 9, y - 35));
}

TEST_F(OverlaysTest, TriadSitsInTheLowerLeftCornerAndLeavesTheStateAsFound)
{
    ASSERT_TRUE(view.MakeCurrent());
    view.Camera.Angles = CVector3D();
    view.Camera.AxisMode = 2;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    auto state = [] {
        GLint values[12];
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &values[0]);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &values[1]);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &values[2]);
        glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &values[3]);
        glGetIntegerv(GL_MATRIX_MODE, &values[4]);
        glGetIntegerv(GL_VIEWPORT, &values[5]); // four values
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &values[9]);
        values[10] = glIsEnabled(GL_LIGHTING) * 2 + glIsEnabled(GL_DEPTH_TEST);
        values[11] = glIsEnabled(GL_VERTEX_ARRAY) * 2 + glIsEnabled(GL_COLOR_ARRAY);
        return std::vector<GLint>(values, values + 12);
    };
    const std::vector<GLint> before = state();
    view.DrawAxesTriad();
    EXPECT_EQ(before, state());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    glFinish();
    view.Picture.ReadBack();
    // The picture's image runs top-down; the triad's centre is (60, 60) from the bottom.
    auto at = [&](int x, int yUp) {
        const uint32_t rgb = view.Picture.PixelAt(x, 240 - 1 - yUp);
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    };
    EXPECT_EQ(0x0000FFu, at(85, 60)); // x to the right in red
    EXPECT_EQ(0x00FF00u, at(60, 85)); // y up in green
    EXPECT_EQ(White, at(85, 85));
    EXPECT_EQ(White, at(150, 60)); // nothing outside its corner
    EXPECT_EQ(White, at(60, 150));
    // Size 0: nothing drawn.
    glClear(GL_COLOR_BUFFER_BIT);
    view.TriadSize = 0;
    view.DrawAxesTriad();
    glFinish();
    view.Picture.ReadBack();
    EXPECT_EQ(White, at(85, 60));
}
