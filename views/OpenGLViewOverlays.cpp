// Overlays of the picture: the colour legends, captions, the logo and arrow
// markers painted over the image, and the axes triad drawn with GL.
#include <QBrush>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

#include "AxisCross.h"
#include "Document.h"
#include "DrawnLegend.h"
#include "GLPrimitives.h"
#include "OpenGLView.h"
#include "QtText.h"
#include "TextFields.h"
#include "TextTools.h"
#include "ToolkitFonts.h"
#include "ViewFont.h"
#include "ViewGL.h"

namespace {

// The metrics every legend shares: the text height of "ША", the swatch width
// and the row height.
struct TLegendMetrics {
    // All sizes follow from the font's cell height: with h = 14 a swatch is 21 wide and rows are
    // 16 apart. FitLegendFont builds a new object for each size it tries.
    explicit TLegendMetrics(const QFont& font) : Metrics(font)
    {
        h = Metrics.height(); // the cell height, as the text "ША" has it
        s = int(1.5 * h);
        r = h + 2;
    }
    int Width(const std::string& text) const { return Metrics.horizontalAdvance(ToQString(text)); }
    QFontMetrics Metrics;
    int h, s, r;
};

// A legend of many rows on a short view takes a smaller font, down to a
// readable floor, rather than run off the bottom; bottom(m) is the lowest
// row its frame reaches with the metrics m.
template <class Bottom>
void FitLegendFont(QPainter& painter, int height, Bottom bottom)
{
    QFont font = painter.font();
    // Strictly less, because the bottom row of the frame is itself drawn and the last row of the
    // view is height - 1. A legend that fits keeps its font untouched.
    if (bottom(TLegendMetrics(font)) < height)
        return;
    const int tall = QFontMetrics(font).height();
    // A font given in points has no pixel size, so the search starts from its cell height.
    int size = font.pixelSize() > 0 ? font.pixelSize() : tall;
    font.setPixelSize(size);
    // Starting from the cell height can give a larger font than before, so the loop also shrinks
    // until the cell is no taller than the original. At 8 pixels it stops even if the legend still
    // does not fit.
    while (size > 8 && (QFontMetrics(font).height() > tall || bottom(TLegendMetrics(font)) >= height))
        font.setPixelSize(--size);
    painter.setFont(font);
}

// Text whose top right corner is at (x, y).
void DrawRightAligned(QPainter& painter, int x, int y, const std::string& text)
{
    // The rectangle is far larger than any label, so its right and top edges alone place the text.
    painter.drawText(QRect(x - 10000, y, 10000, 10000), Qt::AlignRight | Qt::AlignTop, ToQString(text));
}

// The outline of a frame from (left, top) to (right, bottom), corners included.
void DrawFrame(QPainter& painter, int left, int top, int right, int bottom)
{
    // Leaves the painter with a black pen. Text drawn after a frame needs the legend colour set
    // again.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(left, top, right, top);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(right, bottom, left, bottom);
    painter.drawLine(left, bottom, left, top);
}

// A swatch from (x1, y1) up to but not including (x2, y2).
void FillSwatch(QPainter& painter, int x1, int y1, int x2, int y2, uint32_t color, bool hatched)
{
    // Ends that lie before the start give an empty swatch instead of a negative size.
    const QRect rect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
    if (hatched) {
        // The background is transparent: the picture shows between the hatch lines.
        painter.fillRect(rect, QBrush(ToQColor(color), Qt::DiagCrossPattern));
    } else {
        painter.fillRect(rect, ToQColor(color));
    }
}

// Changes font, pen and background for good, so callers wrap it in save and restore.
void PrepareText(QPainter& painter)
{
    painter.setFont(ToQFont(LegendFont));
    painter.setPen(ToQColor(LegendFont.Color));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(Qt::white);
}

} // namespace

// Keeps the strings of the legend last drawn by each view, title first and then the labels from
// top to bottom. The key is the view's address, and the one map is shared by all views.
std::map<const TOpenGLView*, std::vector<std::string>>& DrawnLegends()
{
    static std::map<const TOpenGLView*, std::vector<std::string>> legends;
    return legends;
}

void TOpenGLView::DrawOverlays(QPainter* painter)
{
    // Both legends occupy the top right corner, so at most one is drawn and the bands come first.
    if (ColorBands.Shown)
        DrawBandsLegend(painter);
    else if (ColorScale.IsShown())
        DrawScaleLegend(painter);
}

std::string TOpenGLView::LegendLabel(float value)
{
    std::string label;
    // Every label shows the value after division, whichever way it is formatted.
    const float shown = value / ValueDivisor;
    if (Document != nullptr && Document->GetDocumentKind() != 0)
        FormatSignificant(label, 12, 5, shown);
    else
        FormatToString(label, LegendFormat.c_str(), double(shown));
    return label;
}

// Adds decimals until neighbouring values that differ also print differently. For "%.1f" with
// 0.12, 0.14 and 0.16, one decimal gives 0.1 twice, so "%.2f" is returned.
std::string RangeFollowingFormat(const std::string& format, const std::vector<double>& values)
{
    const std::size_t dot = format.rfind('.');
    // Handles a format with a single percent sign, a dot and a final f. Anything else, such as
    // "%g" or one containing "%%", comes back unchanged.
    if (format.empty() || format.back() != 'f' || dot == std::string::npos || format.find('%') == std::string::npos ||
        format.find('%', format.find('%') + 1) != std::string::npos)
        return format;
    // The text between the dot and the f: for "%.12f" this is "12". An empty precision or one of
    // more than two digits is left alone.
    const std::string digits = format.substr(dot + 1, format.size() - dot - 2);
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return format;
    const int base = std::stoi(digits);
    const auto withDecimals = [&](int d) { return format.substr(0, dot + 1) + std::to_string(d) + "f"; };
    for (int d = base; d <= base + 6; ++d) {
        const std::string candidate = withDecimals(d);
        bool apart = true;
        for (std::size_t k = 1; k < values.size() && apart; ++k) {
            // Equal neighbours would print alike at any precision, so they must not force more
            // decimals.
            if (values[k] == values[k - 1])
                continue;
            std::string a, b;
            FormatToString(a, candidate.c_str(), values[k - 1]);
            FormatToString(b, candidate.c_str(), values[k]);
            apart = a != b;
        }
        if (apart)
            return candidate;
    }
    // Reached when even six extra decimals leave some pair alike; the longest format tried is
    // used.
    return withDecimals(base + 6);
}

std::vector<std::string> TOpenGLView::BandLegendLabels()
{
    // The clamp keeps n within the arrays. There is one more label than bands, since bounds 0 to n
    // enclose n bands.
    const int n = std::clamp(ColorBands.Count, 0, MaxColorBands);
    std::vector<std::string> labels;
    if (Document != nullptr && Document->GetDocumentKind() != 0) {
        for (int k = 0; k <= n; ++k)
            labels.push_back(LegendLabel(ColorBands.Bounds[k]));
        return labels;
    }
    std::vector<double> shown;
    // Divided before the format is chosen, because the decimals needed depend on the numbers as
    // shown.
    for (int k = 0; k <= n; ++k)
        shown.push_back(double(ColorBands.Bounds[k] / ValueDivisor));
    const std::string format = RangeFollowingFormat(LegendFormat, shown);
    for (double value : shown) {
        std::string label;
        FormatToString(label, format.c_str(), value);
        labels.push_back(label);
    }
    return labels;
}

void TOpenGLView::DrawBandsLegend(QPainter* painter)
{
    const int n = std::clamp(ColorBands.Count, 0, MaxColorBands);
    const float* b = ColorBands.Bounds;
    // Bounds that run downward, or FLT_MAX in the first one, give no range to draw.
    if (painter == nullptr || n == 0 || b[0] > b[n] || b[0] == FLT_MAX || !HaveToolkitFonts())
        return;
    painter->save();
    PrepareText(*painter);
    // Must stay the same expression as the frame's bottom below, or the fit is judged on the wrong
    // height. With n = 5 and h = 14 it gives 7 * 16 + 7 = 119.
    FitLegendFont(*painter, Height, [n](const TLegendMetrics& m) { return (n + 2) * m.r + m.h / 2; });
    // Measured after the fit, which may have put a smaller font on the painter.
    const TLegendMetrics m(painter->font());
    const std::vector<std::string> labels = BandLegendLabels();
    int w = m.Width(LegendTitle);
    for (const std::string& label : labels)
        w = std::max(w, m.Width(label));
    DrawFrame(*painter, Width - 20 - m.s - w, 0, Width - 1, (n + 2) * m.r + m.h / 2);
    for (int j = 0; j < n; ++j) {
        // Rows run from the top and bands from the lowest bound, so the highest band comes first.
        const int band = n - 1 - j;
        // The half row sets each swatch between two labels. With h = 14 the top swatch covers rows
        // 25 to 38, while the first label starts at 17 and has its middle at 24, the upper edge of
        // the swatch.
        FillSwatch(*painter, Width - m.s - 1, int(j * m.r + 1.5 * m.r + 1), Width - 1,
                   int(j * m.r + 1.5 * m.r + m.r - 1),
                   ColorBands.BandShown[band] ? ColorBands.Colors[band] : ColorBands.DefaultColor,
                   !ColorBands.BandShown[band]);
    }
    painter->setPen(ToQColor(LegendFont.Color));
    DrawRightAligned(*painter, Width - m.s, 1, LegendTitle);
    std::vector<std::string>& drawn = DrawnLegends()[this];
    drawn = {LegendTitle};
    // Goes from the upper bound down, so the recorded strings have the order seen on the screen.
    for (int k = n; k >= 0; --k) {
        DrawRightAligned(*painter, Width - m.s - 5, m.h + 3 + (n - k) * m.r, labels[size_t(k)]);
        drawn.push_back(labels[size_t(k)]);
    }
    painter->restore();
}

void TOpenGLView::DrawScaleLegend(QPainter* painter)
{
    const int count = ColorScale.EntryCount();
    if (painter == nullptr || count == 0 || !HaveToolkitFonts())
        return;
    painter->save();
    PrepareText(*painter);
    // All hidden entries share a single extra row at the bottom.
    const bool hidden = ColorScale.HiddenCount() > 0;
    int rows = hidden ? 1 : 0;
    for (int i = 0; i < count; ++i)
        rows += ColorScale.Entries[i].Shown ? 1 : 0;
    FitLegendFont(*painter, Height, [rows](const TLegendMetrics& m) { return m.h + rows * m.r + 12; });
    const TLegendMetrics m(painter->font());
    std::vector<const TColorScaleEntry*> shown;
    std::vector<std::string> labels;
    int w = m.Width(LegendTitle);
    // Walks backward so that the last entry stands at the top. shown and labels grow together, and
    // the same index in both means the same row.
    for (int i = count - 1; i >= 0; --i) {
        const TColorScaleEntry& entry = ColorScale.Entries[i];
        if (!entry.Shown)
            continue;
        shown.push_back(&entry);
        // An entry's own text wins; the value is formatted when that text is empty.
        labels.push_back(entry.Label[0] != '\0' ? std::string(entry.Label) : LegendLabel(entry.Value));
        w = std::max(w, m.Width(labels.back()));
    }
    const std::string off = "Откл.";
    if (hidden)
        w = std::max(w, m.Width(off));
    int row = 0;
    for (; row < int(shown.size()); ++row)
        FillSwatch(*painter, Width - m.s - 1, (row + 1) * m.r + 1, Width - 1, (row + 1) * m.r + m.h + 1,
                   shown[size_t(row)]->Color, false);
    // row still holds the number of shown entries after the loop, which puts this swatch right
    // below the last of them.
    if (hidden)
        FillSwatch(*painter, Width - m.s - 1, (row + 1) * m.r + 1, Width - 1, (row + 1) * m.r + m.h + 1,
                   ColorScale.DefaultColor, true);
    painter->setPen(ToQColor(LegendFont.Color));
    DrawRightAligned(*painter, Width - m.s, 1, LegendTitle);
    std::vector<std::string>& drawn = DrawnLegends()[this];
    drawn = {LegendTitle};
    drawn.insert(drawn.end(), labels.begin(), labels.end());
    // Here labels stand level with their swatches: h + 3 equals r + 1, the top of the first
    // swatch.
    for (size_t k = 0; k < labels.size(); ++k)
        DrawRightAligned(*painter, Width - m.s - 5, m.h + 3 + int(k) * m.r, labels[k]);
    if (hidden)
        DrawRightAligned(*painter, Width - m.s - 5, m.h + 3 + int(labels.size()) * m.r, off);
    // Drawn last, as it turns the pen black and the texts above need the legend colour.
    DrawFrame(*painter, Width - 20 - m.s - w, 0, Width - 1, m.h + rows * m.r + 12);
    painter->restore();
}

void TOpenGLView::DrawCaptions(QPainter* painter)
{
    if (painter == nullptr || !CaptionsShown || !HaveToolkitFonts())
        return;
    painter->save();
    PrepareText(*painter);
    const int t = QFontMetrics(painter->font()).height();
    const int lines = CountTextLines(CaptionLines.c_str());
    // Screen lines count from 0, while GetTextLine is asked for them from 1.
    for (int i = 0; i < lines; ++i)
        painter->drawText(QRect(1, i * t, 10000, 10000), Qt::AlignLeft | Qt::AlignTop,
                          ToQString(GetTextLine(CaptionLines.c_str(), i + 1)));
    // The rectangle ends at Height and the text is aligned to its bottom, so the title rests on
    // the lower edge whatever its font height.
    painter->drawText(QRect(1, Height - 10000, 10000, 10000), Qt::AlignLeft | Qt::AlignBottom, ToQString(TitleLine));
    painter->restore();
    DrawLogo(painter);
}

void TOpenGLView::DrawLogo(QPainter* painter)
{
    // Registers the compiled-in resource by hand; in a static library the linker may otherwise
    // drop its initialiser and the image would not be found.
    Q_INIT_RESOURCE(logo);
    const QImage logo(QStringLiteral(":/VELTOR_LOGO"));
    if (painter == nullptr || logo.isNull())
        return;
    // Pixel (0, 0) is the see-through colour.
    const QImage image = logo.convertToFormat(QImage::Format_RGB32);
    // Read after the conversion to RGB32, so that it compares with the other pixels in the same
    // format.
    const QRgb clear = image.pixel(0, 0);
    QImage* target = dynamic_cast<QImage*>(painter->device());
    const int left = Width - image.width(), top = Height - image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == clear)
                continue;
            // On a QImage the pixels are written directly, and those outside it are skipped. Other
            // devices get a one-pixel rectangle for each.
            if (target != nullptr && target->valid(left + x, top + y))
                target->setPixel(left + x, top + y, pixel);
            else if (target == nullptr)
                painter->fillRect(left + x, top + y, 1, 1, QColor(pixel));
        }
}

void TOpenGLView::DrawArrowMarker(QPainter* painter, const CVector3D& point, uint32_t color)
{
    if (painter == nullptr)
        return;
    const TWindowPoint p = Camera.ToWindow(point, false);
    const int x = WindowPointX(p), y = WindowPointY(p);
    // The first corner is the tip, on the point itself; the head spans the 20 rows above it and
    // the shaft the next 20.
    const QPoint corners[7] = {{x, y},          {x - 10, y - 20}, {x - 2, y - 20}, {x - 6, y - 40},
                               {x + 6, y - 40}, {x + 2, y - 20},  {x + 10, y - 20}};
    // The brush alone is put back; the outline uses whatever pen the painter has.
    const QBrush brush = painter->brush();
    painter->setBrush(ToQColor(color));
    painter->drawPolygon(corners, 7);
    painter->setBrush(brush);
}

void TOpenGLView::DrawAxesTriad()
{
    const float a = float(TriadSize);
    if (a <= 0)
        return;
    CGLAttribScope attributes(GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_STIPPLE_BIT | GL_PIXEL_MODE_BIT |
                              GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT | GL_VIEWPORT_BIT |
                              GL_TRANSFORM_BIT);
    // Pixel storage and arrays are client state, which the groups above leave out.
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    CGLMatrixScope projection(GL_PROJECTION);
    glLoadIdentity();
    // The box is 2a wide and the viewport 2a pixels, so one unit is one pixel and each axis is a
    // pixels long before turning.
    SetGLOrtho(-a, a, -a, a, -a, a);
    CGLMatrixScope modelView(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, GLsizei(2 * a), GLsizei(2 * a));
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // The letters are 8 pixels wide, one byte a row. With GL's default alignment of 4, glBitmap
    // would look for each row 4 bytes after the last.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The camera's angles are used without its position or scale, so the triad turns with the
    // model but stays in its corner.
    glRotatef(Camera.Angles.x, 1, 0, 0);
    glRotatef(Camera.Angles.z, 0, 0, 1);
    if (Camera.AxisMode == 0)
        glRotatef(-90, 0, 1, 0);
    else if (Camera.AxisMode == 1)
        glRotatef(90, 1, 0, 0);
    glLineWidth(1.5f);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const float lines[] = {0, 0, 0, a, 0, 0, 0, 0, 0, 0, a, 0, 0, 0, 0, 0, 0, a};
    const float colors[] = {1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // A normal array left enabled would be read by glDrawArrays along with these vertices.
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, lines);
    glColorPointer(3, GL_FLOAT, 0, colors);
    glDrawArrays(GL_LINES, 0, 6);
    glDisableClientState(GL_COLOR_ARRAY);
    // Lets the arrowheads be tested against each other and not against the scene. glClear ignores
    // the viewport, so the scene's depth must not be needed after this.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    struct TArrow {
        float Colour[3];
        float End[3];
        float Angle, Axis[3];
        const GLubyte* Letter;
    } const arrows[3] = {{{1, 0, 0}, {a, 0, 0}, 90, {0, -1, 0}, AxisLetterX},
                         {{0, 1, 0}, {0, a, 0}, 90, {1, 0, 0}, AxisLetterY},
                         {{0, 0, 1}, {0, 0, a}, 180, {1, 0, 0}, AxisLetterZ}};
    for (const TArrow& arrow : arrows) {
        glPushMatrix();
        glTranslatef(arrow.End[0], arrow.End[1], arrow.End[2]);
        // Each turn points the local z axis from the end of the axis back toward the origin: to
        // -x, -y and -z in order.
        glRotatef(arrow.Angle, arrow.Axis[0], arrow.Axis[1], arrow.Axis[2]);
        glColor3fv(arrow.Colour);
        DrawConeSide(0, a / 24, a / 4, 16, 1);
        glPopMatrix();
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (const TArrow& arrow : arrows) {
        // The colour has to be set before the raster position, because glRasterPos latches it for
        // glBitmap.
        glColor3fv(arrow.Colour);
        glRasterPos3fv(arrow.End);
        glBitmap(8, 12, 0, 2, 10, 0, arrow.Letter);
    }
    // Pairs with the push near the top by hand, so a return added in between would leave the
    // client stack unbalanced.
    glPopClientAttrib();
}
