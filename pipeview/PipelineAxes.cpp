// The coordination axis grids over the picture: axis lines with their
// labels, arcs of polar grids, level marks and intersection points; the
// grids' share of the view's extent and the framing of a chosen crossing.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "DocumentDialogs.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "Razbivka.h"
#include "UnitTables.h"
#include "ViewFont.h"

namespace {
// Grid settings keep their angles in degrees, while Direction and the arc fields of TAxisLine work
// in radians; this factor is applied wherever one passes to the other.
constexpr double Radians = 0.017453292519943295;
constexpr double QuarterTurn = 1.5707963267948966;
// Sets how finely DrawArc splits an arc. The number of chords is rounded down, so a chord spans
// this angle or a little more: a 92 degree arc gets 18 chords of about 5.11 degrees.
constexpr double ArcStep = 0.08726646;  // five degrees
const CVector3D Vertical(0.0f, 0.0f, 1.0f);

// Gives the unit vector in the horizontal plane at an angle counted from X towards Y: 0 gives (1,
// 0, 0) and QuarterTurn gives (0, 1, 0) within rounding. Callers scale it by a radius or a length.
CVector3D Direction(double angle)
{
    return CVector3D(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0.0f);
}

// One axis line of a grid: from P to Q (an arc about the origin for the
// rings of a polar grid), the label points past its two extensions, and
// the entry that names it.
struct TAxisLine {
    // The family whose colours, extensions and mark shapes the line uses. It is the opposite
    // family to NameAxis: a line placed by a cross-axis mark runs along the long axes, so it is
    // styled by LongAxes but named by the cross mark.
    const TRazbivkaAxis* Settings;
    int NameAxis;
    std::int32_t NameIndex;
    // P and Q are the ends of the line proper, also for an arc. Ps lies before P and Qe beyond Q
    // by the extensions, and the labels are centred on these two outer points.
    CVector3D P, Q, Ps, Qe;
    bool Arc = false;
    // Filled only when Arc is set; a straight line leaves them at zero, so Arc must be tested
    // before they are read.
    float Radius = 0, StartAngle = 0, EndAngle = 0;  // radians
};

// What the walkers below need to place a grid. It holds a reference to the grid, so a frame must
// not outlive the grid it was made from.
struct TGridFrame {
    const TRazbivka& Grid;
    CVector3D Origin;
    bool SideView;
    // Unit directions in which the long and the cross steps are laid off. Polar grids take their
    // directions from the angles of the marks instead.
    CVector3D U, V;
};

// Turns the grid's kind and angles into two directions. A kind that is not rectangular, polar or
// oblique keeps the world X and Y, and DirectionAngle is then ignored.
TGridFrame FrameOf(const TRazbivka& grid, const CVector3D& origin, bool sideView)
{
    const double a1 = grid.DirectionAngle * Radians;
    CVector3D u(1, 0, 0), v(0, 1, 0);
    if (grid.Kind == RazbivkaRectangular || grid.Kind == RazbivkaPolar) {
        u = Direction(a1);
        v = Direction(a1 + QuarterTurn);
    } else if (grid.Kind == RazbivkaOblique) {
        // AxisAngle is measured from the first direction, not from X: with a DirectionAngle of 30
        // and an AxisAngle of 60, V points at 90 degrees.
        u = Direction(a1);
        v = Direction(a1 + grid.AxisAngle * Radians);
    }
    return {grid, origin, sideView, u, v};
}

// The lines of both families in drawing order.
void ForEachAxisLine(const TGridFrame& f, const std::function<void(const TAxisLine&)>& visit)
{
    const TRazbivka& g = f.Grid;
    const bool polar = g.Kind == RazbivkaPolar;
    // Each family's lines are as long as the other family: s1 is the run of the lines at cross
    // marks, s2 that of the lines at long marks. In a polar grid s2 is an angle in degrees.
    const float s1 = g.LongAxes.GetLength(), s2 = g.CrossAxes.GetLength();
    float e = 0.0f;
    for (std::int32_t k = 0; k < g.CrossAxes.GetMarkCount(); ++k) {
        // A step is the distance from the previous mark and is added before the line is placed, so
        // steps 0, 6, 6 give lines at 0, 6 and 12. ForEachIntersection sums in the same way, which
        // keeps the nodes on the lines.
        e += g.CrossAxes.GetMark(k)->Step;
        TAxisLine line{&g.LongAxes, RazbivkaCrossAxis, k, {}, {}, {}, {}};
        // In a side view the extensions go up and down instead of along the line, so the start
        // label hangs below P.
        CVector3D eu = f.SideView ? Vertical : f.U;
        if (polar) {
            // Cross steps of a polar grid are angles in degrees: with a DirectionAngle of 10 and
            // steps 0 and 45, the rays point at 10 and 55 degrees. Each ray starts at InnerRadius
            // and not at the centre.
            const CVector3D w = Direction((g.DirectionAngle + e) * Radians);
            line.P = f.Origin + w * g.InnerRadius;
            line.Q = f.Origin + w * (g.InnerRadius + s1);
            if (!f.SideView)
                eu = w;
        } else {
            line.P = f.Origin + f.V * e;
            line.Q = line.P + f.U * s1;
        }
        line.Ps = line.P - eu * g.LongAxes.StartExtension;
        line.Qe = line.Q + eu * g.LongAxes.EndExtension;
        visit(line);
    }
    float d = 0.0f;
    for (std::int32_t k = 0; k < g.LongAxes.GetMarkCount(); ++k) {
        d += g.LongAxes.GetMark(k)->Step;
        TAxisLine line{&g.CrossAxes, RazbivkaLongAxis, k, {}, {}, {}, {}};
        if (polar) {
            // A ring covers the whole angular span of the cross family, from DirectionAngle to
            // DirectionAngle plus s2.
            const double b = g.DirectionAngle * Radians, c = (g.DirectionAngle + s2) * Radians;
            line.Arc = true;
            line.Radius = g.InnerRadius + d;
            line.StartAngle = static_cast<float>(b);
            line.EndAngle = static_cast<float>(c);
            line.P = f.Origin + Direction(b) * line.Radius;
            line.Q = f.Origin + Direction(c) * line.Radius;
            // The cross product with the vertical gives the tangent in the direction of growing
            // angle. Subtracted at the start and added at the end, it carries the ring on in a
            // straight line past both ends.
            const CVector3D t1 = f.SideView ? Vertical : CrossProduct(Vertical, Direction(b));
            const CVector3D t2 = f.SideView ? Vertical : CrossProduct(Vertical, Direction(c));
            line.Ps = line.P - t1 * g.CrossAxes.StartExtension;
            line.Qe = line.Q + t2 * g.CrossAxes.EndExtension;
        } else {
            const CVector3D ev = f.SideView ? Vertical : f.V;
            line.P = f.Origin + f.U * d;
            line.Q = line.P + f.V * s2;
            line.Ps = line.P - ev * g.CrossAxes.StartExtension;
            line.Qe = line.Q + ev * g.CrossAxes.EndExtension;
        }
        visit(line);
    }
}

// Visits the crossing of every long mark with every cross mark, the long marks in the outer loop.
// The inner sum starts again at zero for each long mark. In a polar grid d is a radius beyond
// InnerRadius and e an angle in degrees.
void ForEachIntersection(const TGridFrame& f, const std::function<void(const CVector3D&)>& visit)
{
    const TRazbivka& g = f.Grid;
    float d = 0.0f;
    for (const TRazbivkaMark* first : g.LongAxes.GetMarks()) {
        d += first->Step;
        float e = 0.0f;
        for (const TRazbivkaMark* second : g.CrossAxes.GetMarks()) {
            e += second->Step;
            if (g.Kind == RazbivkaPolar)
                visit(f.Origin + Direction((g.DirectionAngle + e) * Radians) * (g.InnerRadius + d));
            else
                visit(f.Origin + f.U * d + f.V * e);
        }
    }
}

// Level steps add up like the axis steps: a base at height 1 with steps 0, 3, 3 gives marks at 1,
// 4 and 7. The index passed on is the one FormatMark needs to name the level.
void ForEachLevel(const TRazbivka& g, const CVector3D& base, const std::function<void(std::int32_t, const CVector3D&)>& visit)
{
    float level = 0.0f;
    for (std::int32_t k = 0; k < g.Levels.GetMarkCount(); ++k) {
        level += g.Levels.GetMark(k)->Step;
        visit(k, base + Vertical * level);
    }
}

QPen PenOf(std::uint32_t color, Qt::PenStyle style)
{
    QPen pen(ToQColor(color));
    pen.setStyle(style);
    return pen;
}
}  // namespace

void TPipelineView::DrawAxisLabel(QPainter* dc, const CVector3D& point, const char* text, int shape,
                                  std::uint32_t textColor)
{
    // Without text, or with the shape for no mark, nothing is drawn at all, so an unnamed axis
    // leaves no empty circle behind.
    if (dc == nullptr || text == nullptr || text[0] == '\0' || shape == RazbivkaMarkNone)
        return;
    const TWindowPoint p = Camera.ToWindow(point, false);
    const int x = WindowPointX(p), y = WindowPointY(p);
    const QString shown = ToQString(text);
    const QFontMetrics metrics(dc->font());
    const int w = metrics.horizontalAdvance(shown), h = metrics.height();
    // The frame is sized by the larger side of the text plus four pixels, so it surrounds the text
    // evenly: a text of 30 by 16 pixels gets a half size of 19. The frame uses the pen and brush
    // that the caller has set.
    const int half = std::max(w, h) / 2 + 4;
    if (shape == RazbivkaMarkCircle)
        dc->drawEllipse(QPoint(x, y), half, half);
    else if (shape == RazbivkaMarkSquare)
        dc->drawRect(x - half, y - half, 2 * half, 2 * half);
    // The text needs its own colour, but the caller draws the next label with the same outline, so
    // the pen is put back afterwards.
    const QPen outline = dc->pen();
    dc->setPen(ToQColor(textColor));
    dc->drawText(QRect(x - w / 2, y - h / 2, w, h), Qt::AlignCenter, shown);
    dc->setPen(outline);
}

void TPipelineView::DrawLevelMark(QPainter* dc, const CVector3D& point, const char* text, std::uint32_t textColor)
{
    if (dc == nullptr)
        return;
    const TWindowPoint p = Camera.ToWindow(point, false);
    const int x = WindowPointX(p), y = WindowPointY(p);
    // A null text still draws the mark, only without a caption; the shelf then has no length.
    const QString shown = ToQString(text != nullptr ? text : "");
    const int w = QFontMetrics(dc->font()).horizontalAdvance(shown);
    // Window y grows downwards, so y - 20 is above the point. The mark is a short base line at the
    // level, a stem, a shelf as wide as the text, and an arrow head whose tip touches the point.
    dc->drawLine(x - 16, y, x + 8, y);
    dc->drawLine(x, y, x, y - 20);
    dc->drawLine(x, y - 20, x + w, y - 20);
    const QPoint head[3] = {{x - 8, y - 10}, {x, y}, {x + 8, y - 10}};
    dc->drawPolyline(head, 3);
    const QPen line = dc->pen();
    dc->setPen(ToQColor(textColor));
    // The baseline is raised by the font's descent, so that letters reaching below it do not cross
    // the shelf.
    dc->drawText(x, y - 20 - QFontMetrics(dc->font()).descent(), shown);
    dc->setPen(line);
}

void TPipelineView::DrawArc(QPainter* dc, const CVector3D& centre, float radius, float start, float end)
{
    if (dc == nullptr)
        return;
    // Points are taken on the arc in model space and then projected one by one, so a ring seen at
    // a slant comes out as the right ellipse.
    const auto at = [&](double t) {
        const TWindowPoint w = Camera.ToWindow(centre + Direction(t) * radius, false);
        return QPoint(WindowPointX(w), WindowPointY(w));
    };
    const int n = static_cast<int>((double(end) - start) / ArcStep);
    QPoint pen = at(start);
    for (int k = 1; k <= n; ++k) {
        // Each point is computed from the start and not from the previous one, so rounding does
        // not pile up and the last chord ends at the end angle.
        const QPoint next = at(start + k * (double(end) - start) / n);
        dc->drawLine(pen, next);
        pen = next;
    }
}

void TPipelineView::DrawCoordinationAxes(QPainter* dc)
{
    const TPipeline* pipeline = GetPipeline();
    if (dc == nullptr || pipeline == nullptr)
        return;
    // The world vertical is turned into view axes to classify the view. If it points straight up
    // the window this is a side view; if it points along the line of sight, either way, it is a
    // plan view. A slanted view is neither, and gets both the plan lines and the level marks.
    float vx = 0, vy = 0, vz = 1;
    RotateToView(vx, vy, vz);
    const bool sideView = std::fabs(vy - 1.0f) < 0.001f;
    const bool planView = std::fabs(vz - 1.0f) < 0.001f || std::fabs(vz + 1.0f) < 0.001f;
    // The painter's state comes back also when a text cannot be formatted.
    struct TSaved {
        QPainter* Dc;
        explicit TSaved(QPainter* dc) : Dc(dc) { Dc->save(); }
        ~TSaved() { Dc->restore(); }
    } saved(dc);
    dc->setFont(ToQFont(FontSettingOf(RazbivkaFont.Data, static_cast<std::int32_t>(RazbivkaFont.Color))));
    const float unit = PipelineUnitGroups[0].GetCurrentFactor();
    const auto windowX = [this](const CVector3D& p) { return WindowPointX(Camera.ToWindow(p, false)); };
    char text[128];
    for (const TRazbivka* grid : pipeline->Razbivki) {
        if (grid == nullptr || !grid->IsVisible())
            continue;
        const TRazbivka& g = *grid;
        const TGridFrame frame = FrameOf(g, g.PlanOrigin, sideView);
        const float levels = g.Levels.GetLength();
        // The range starts inverted, so minX <= maxX holds later only if at least one vertical
        // line was drawn.
        int minX = INT_MAX, maxX = INT_MIN;
        ForEachAxisLine(frame, [&](const TAxisLine& line) {
            const TRazbivkaAxis& s = *line.Settings;
            // Dotted for the lines; the pen is changed to solid below, before the label frames are
            // drawn. Each visit sets it anew.
            dc->setPen(PenOf(s.LineColor, Qt::DotLine));
            if (!sideView && g.ShowAxesBetweenMarks) {
                if (line.Arc)
                    DrawArc(dc, g.PlanOrigin, line.Radius, line.StartAngle, line.EndAngle);
                else
                    DrawLine2D(dc, line.P, line.Q);
            }
            // The start extension is drawn in every view and whether or not the axes between the
            // marks are shown, because it ties the label to the grid.
            DrawLine2D(dc, line.P, line.Ps);
            if (sideView && g.ShowAxesInSideView) {
                // In a side view the axis becomes a vertical line through the levels. With P at
                // height 0, a level origin at 2, levels adding up to 9 and an end extension of
                // 1.5, it runs from 2 to 12.5.
                const CVector3D low = line.P + CVector3D(0, 0, g.LevelOrigin.z);
                const CVector3D high = low + Vertical * (s.EndExtension + levels);
                DrawLine2D(dc, low, high);
                for (const CVector3D& end : {low, high}) {
                    minX = std::min(minX, windowX(end));
                    maxX = std::max(maxX, windowX(end));
                }
            } else if (!sideView) {
                DrawLine2D(dc, line.Q, line.Qe);
            }
            dc->setPen(PenOf(s.LineColor, Qt::SolidLine));
            dc->setBrush(g.TransparentMarkBackground ? QBrush(Qt::NoBrush) : QBrush(ToQColor(s.BackgroundColor)));
            g.FormatMark(line.NameAxis, line.NameIndex, text, sizeof text, unit);
            DrawAxisLabel(dc, line.Ps, text, s.StartMark, s.TextColor);
            // A side view has no end extension, so only the start label is drawn there.
            if (!sideView)
                DrawAxisLabel(dc, line.Qe, text, s.EndMark, s.TextColor);
        });
        // Seen along the vertical, all levels of a grid would fall on one point, so they are left
        // out of a plan view.
        if (!planView) {
            dc->setPen(PenOf(g.Levels.LineColor, Qt::SolidLine));
            ForEachLevel(g, g.LevelOrigin, [&](std::int32_t k, const CVector3D& at) {
                g.FormatMark(RazbivkaLevelAxis, k, text, sizeof text, unit);
                dc->setPen(PenOf(g.Levels.LineColor, Qt::SolidLine));
                DrawLevelMark(dc, at, text, g.Levels.TextColor);
            });
        }
        // Level lines are drawn straight in window coordinates, from the leftmost to the rightmost
        // vertical axis. This must come after the axis walk, which collects these limits.
        if (sideView && g.ShowAxesInSideView && minX <= maxX) {
            dc->setPen(PenOf(g.Levels.LineColor, Qt::DotLine));
            ForEachLevel(g, g.LevelOrigin, [&](std::int32_t, const CVector3D& at) {
                const int y = WindowPointY(Camera.ToWindow(at, false));
                dc->drawLine(minX, y, maxX, y);
            });
        }
        if (!sideView && g.ShowNodes) {
            // Nodes are filled dots without an outline. Pen and brush stay changed here; the next
            // grid sets its own, and the saved painter state comes back at the end.
            dc->setPen(Qt::NoPen);
            dc->setBrush(ToQColor(g.NodeColor));
            ForEachIntersection(frame, [&](const CVector3D& at) {
                const TWindowPoint w = Camera.ToWindow(at, false);
                dc->drawEllipse(QPoint(WindowPointX(w), WindowPointY(w)), 2, 2);
            });
        }
    }
}

// Projects both ends and joins them with the current pen. It does not test the painter, so a
// caller must have done so, as DrawCoordinationAxes does.
void TPipelineView::DrawLine2D(QPainter* dc, const CVector3D& a, const CVector3D& b)
{
    const TWindowPoint p = Camera.ToWindow(a, false), q = Camera.ToWindow(b, false);
    dc->drawLine(WindowPointX(p), WindowPointY(p), WindowPointX(q), WindowPointY(q));
}

// Adds to the bounds and does not reset them, so it can be combined with the pipeline's own
// points. Grids are chosen as for drawing: hidden ones are skipped, and levels count only outside
// a plan view.
void TPipelineView::AddCoordinationAxesToBounds()
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    float vx = 0, vy = 0, vz = 1;
    RotateToView(vx, vy, vz);
    const bool sideView = std::fabs(vy - 1.0f) < 0.001f;
    const bool planView = std::fabs(vz - 1.0f) < 0.001f || std::fabs(vz + 1.0f) < 0.001f;
    for (const TRazbivka* grid : pipeline->Razbivki) {
        if (grid == nullptr || !grid->IsVisible())
            continue;
        const TGridFrame frame = FrameOf(*grid, CVector3D(grid->PlanOrigin.x, grid->PlanOrigin.y, 0.0f), sideView);
        // The ends of the lines alone are not enough for a polar grid: a ring bulges beyond the
        // box of its two ends, and its crossings with the rays widen the box accordingly.
        ForEachIntersection(frame, [this](const CVector3D& at) { AddToBounds(at); });
        ForEachAxisLine(frame, [this](const TAxisLine& line) {
            AddToBounds(line.Ps);
            AddToBounds(line.Qe);
        });
        if (!planView)
            ForEachLevel(*grid, CVector3D(0, 0, grid->LevelOrigin.z),
                         [this](std::int32_t, const CVector3D& at) { AddToBounds(at); });
    }
}

// Paints a marker into the finished picture and shows it. It has to run after Redraw, as the
// callers do, since the marker goes on top of pixels already drawn.
void TPipelineView::MarkOnPicture(const CVector3D& point)
{
    if (Picture.Bits() != nullptr) {
        const int w = Picture.GetWidth(), h = Picture.GetHeight();
        // The image wraps the picture's own pixels without copying them, at four bytes per pixel
        // with no padding between rows. The painter is declared after it and so ends first, and
        // both are gone before the blit.
        QImage image(reinterpret_cast<uchar*>(Picture.Bits()), w, h, w * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        DrawArrowMarker(&painter, point, 0xFFFFFF);
    }
    BlitToWindow();
}

void TPipelineView::ShowAxesCrossing()
{
    TFindCrossDlgData dialog;
    dialog.Pipeline = GetPipeline();
    // A cancelled dialog returns before the bounds are touched, so the view stays as it was.
    if (!GetDocumentDialogs().ExecuteFindCrossDialog(dialog))
        return;
    // The view is framed on the visible grids and not on the crossing itself, so that the marked
    // point is seen among its axes. Marking comes last, because it draws on the new picture.
    ResetBounds();
    AddCoordinationAxesToBounds();
    FitToBounds();
    Redraw();
    MarkOnPicture(dialog.Point);
}
