/*
 * Draws a geometric model, picks and selects its objects and shows the figures of the insertion
 * tools. SetDocument decides whether there is a model at all; while Model is null, the methods
 * that read it return early or fall back to the global axes. DrawScene renders plates and beams as
 * bodies, whereas QuickDrawScene draws beams as lines, with the grid and the work plane's axes.
 * ToolMode links the rectangle and circle actions, which switch it, with MouseMoveTo, which feeds
 * the active tool; the DrawTool methods turn model points into window segments for
 * ToggleRubberFigure.
 */
#include "GModelView.h"

#include <algorithm>
#include <cmath>

#include "ActionBinding.h"
#include "GLPrimitives.h"
#include "GModelDoc.h"
#include "GeometryTests.h"
#include "ViewGL.h"

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
constexpr int RoundSlices = 12;
// 64 chords of 2 pi / 64 = 0.09817477 radians make one full turn, so the two constants must change
// together.
constexpr int BandChords = 64;
constexpr float BandChordAngle = 0.09817477f;

} // namespace

// A row holds an action's name, its caption and the two methods that run it and refresh its state.
// Too many rows do not compile, but too few leave trailing entries with null pointers, so
// GModelViewCommandCount has to follow the table.
const TGModelViewCommand GModelViewCommands[GModelViewCommandCount] = {
    {"InsRectAction", "Вставить плиту (прямоугольник)", &TGModelView::InsRectActionExecute,
     &TGModelView::InsRectActionUpdate},
    {"InsCircleAction", "Вставить плиту (круг)", &TGModelView::InsCircleActionExecute,
     &TGModelView::InsCircleActionUpdate},
    {"InsPolygonAction", "Вставить плиту", &TGModelView::InsPolygonActionExecute,
     &TGModelView::InsPolygonActionUpdate},
    {"InsHoleRectAction", "Вырезать отверстие (прямоугольник)", &TGModelView::InsHoleRectActionExecute,
     &TGModelView::InsHoleRectActionUpdate},
    {"InsHoleCircleAction", "Вырезать отверстие (круг)", &TGModelView::InsHoleCircleActionExecute,
     &TGModelView::InsHoleCircleActionUpdate},
    {"InsHolePolygonAction", "Вырезать отверстие", &TGModelView::InsHolePolygonActionExecute,
     &TGModelView::InsHolePolygonActionUpdate},
    {"InsBeamAction", "Вставить стержень", &TGModelView::InsBeamActionExecute, &TGModelView::InsBeamActionUpdate},
    {"InsColumnAction", "Вставить колонну", &TGModelView::InsColumnActionExecute,
     &TGModelView::InsColumnActionUpdate},
};

void DrawWorkPlaneAxes(const CVector3D& origin, const CVector3D& u, const CVector3D& v, float length)
{
    glLineWidth(1.0f);
    const CVector3D ends[2] = {origin + u * length, origin + v * length};
    const float colors[2][3] = {{1, 0, 0}, {0, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        glColor3fv(colors[i]);
        glBegin(GL_LINES);
        glVertex3fv(&origin.x);
        glVertex3fv(&ends[i].x);
        glEnd();
    }
}

// Leaves filling on and culling off for later drawing. The normal is the reverse of GetNormal's,
// as in TGModelScene::AddPolygonItem, and being set before glBegin it covers the whole contour.
void FillContour(const TGContour& contour)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    // As many corners and triangles as the contour needs, arcs included.
    const std::vector<CVector3D> corners = TriangulateContour(contour);
    CVector3D n;
    contour.GetNormal(n);
    const CVector3D normal = -n;
    glNormal3fv(&normal.x);
    glBegin(GL_TRIANGLES);
    for (const CVector3D& p : corners)
        glVertex3fv(&p.x);
    glEnd();
}

void DrawContourOutline(const TGContour& contour)
{
    for (const TGEdge* edge : contour.Edges) {
        glBegin(GL_LINE_STRIP);
        glVertex3fv(&edge->GetStart()->Position.x);
        if (edge->IsArc() && edge->GetMiddle())
            glVertex3fv(&edge->GetMiddle()->Position.x);
        glVertex3fv(&edge->GetEnd()->Position.x);
        glEnd();
    }
}

bool HitsWindowSegment(TWindowPoint a, TWindowPoint b, TWindowPoint point, bool endTest, float tolerance)
{
    const double ax = WindowPointX(a), ay = WindowPointY(a), bx = WindowPointX(b), by = WindowPointY(b);
    const double px = WindowPointX(point), py = WindowPointY(point);
    if (px < std::min(ax, bx) - 10 || px > std::max(ax, bx) + 10 || py < std::min(ay, by) - 10 ||
        py > std::max(ay, by) + 10)
        return false;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // A segment of one pixel is its end.
    if (length2 == 0.0)
        return std::hypot(px - ax, py - ay) <= tolerance;
    // t places the foot of the perpendicular along the segment, 0 at a and 1 at b. For a = (0, 0),
    // b = (10, 0) and the point (5, 3), t is 0.5 and the distance 3, which is a hit for a
    // tolerance of 3 or more.
    const double t = ((px - ax) * dx + (py - ay) * dy) / length2;
    const double distance = std::fabs((px - ax) * dy - (py - ay) * dx) / std::sqrt(length2);
    if (distance <= tolerance && t >= 0.0 && t <= 1.0)
        return true;
    if (!endTest)
        return false;
    const double fx = ax + t * dx, fy = ay + t * dy;
    return std::hypot(fx - ax, fy - ay) <= tolerance || std::hypot(fx - bx, fy - by) <= tolerance;
}

TGModelView::TGModelView(TViewHost* host) : TOpenGLView(host) {}

// Adds to out without clearing it and returns just the number added here. An edge counts when both
// its end nodes lie inside, the rectangle's border included; a plate needs this of every edge of
// its outline and of its holes.
int TGModelView::SelectObjectsInRect(const TWindowRect& rect, std::vector<TGObject*>& out)
{
    if (!Model)
        return 0;
    const int32_t left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
    const int32_t bottom = std::min(rect.Top, rect.Bottom), top = std::max(rect.Top, rect.Bottom);
    auto inside = [&](const TGNode* node) {
        const TWindowPoint p = WindowOf(node->Position);
        return WindowPointX(p) >= left && WindowPointX(p) <= right && WindowPointY(p) >= bottom &&
               WindowPointY(p) <= top;
    };
    auto contourInside = [&](const TGContour& contour) {
        for (const TGEdge* edge : contour.Edges)
            if (!inside(edge->GetStart()) || !inside(edge->GetEnd()))
                return false;
        return true;
    };
    int count = 0;
    for (TGObject* object : Model->Objects) {
        bool all = false;
        if (const TGEdge* edge = dynamic_cast<const TGEdge*>(object)) {
            all = inside(edge->GetStart()) && inside(edge->GetEnd());
        } else if (const TGPolygon* plate = dynamic_cast<const TGPolygon*>(object)) {
            all = contourInside(plate->Outline);
            for (const TGHole* hole : plate->Holes)
                all = all && contourInside(*hole);
        }
        if (all) {
            out.push_back(object);
            ++count;
        }
    }
    return count;
}

void TGModelView::SetDocument(TDocument* document)
{
    TOpenGLView::SetDocument(document);
    TGModelDoc* doc = dynamic_cast<TGModelDoc*>(document);
    Model = doc;
}

void TGModelView::DrawPolygon(const TGPolygon& plate)
{
    glEnable(GL_STENCIL_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClearStencil(0);
    // The stencil is cleared for each plate; otherwise the holes marked for the plate before would
    // cut this one too.
    glClear(GL_STENCIL_BUFFER_BIT);
    // The holes mark the stencil and draw no colour ...
    glStencilFunc(GL_NEVER, 1, 0);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    for (const TGHole* hole : plate.Holes)
        FillContour(*hole);
    // ... so the plate's fill leaves them open.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glColor3f(0.0f, 1.0f, 1.0f);
    FillContour(plate.Outline);
    glDisable(GL_STENCIL_TEST);
    glColor3f(0.0f, 0.0f, 0.0f);
    for (const TGHole* hole : plate.Holes)
        DrawContourOutline(*hole);
    DrawContourOutline(plate.Outline);
}

void TGModelView::DrawBeamBody(const GBeam& beam, uint32_t color)
{
    const CVector3D p1 = beam.GetStart()->Position;
    const CVector3D p2 = beam.GetEnd()->Position;
    const float length = (p2 - p1).Length();
    CVector3D x, y, z;
    ComputeBeamAxes(p1, p2, beam.Properties.Orientation, x, y, z);
    SetGLColor(color);
    const TGBeamProperties& s = beam.Properties;
    const CVector3D middle = (p1 + p2) * 0.5f;
    CGLMatrixScope matrix(GL_MODELVIEW);
    switch (s.SectionKind) {
    case GBeam::General: {
        // Local x and y become the section's y and z, and local z the beam's axis. A box is
        // centred on its origin and so is placed at the middle; the round sections below grow from
        // 0 to length and start at p1.
        MultBasisMatrix(middle, y, z, x);
        // The two sides keep the area A and follow the ratio of the moments. A 2 by 4 rectangle
        // has A = 8, Iy = 10.67 and Iz = 2.67, so side is 2.83 and the factors 0.707 and 1.414
        // give back 2 and 4.
        const float side = std::sqrt(s.A);
        // No moments (the template's defaults): a square of the area.
        if (s.Iy == 0.0f || s.Iz == 0.0f)
            DrawBox(side, side, length);
        else
            DrawBox(side * std::pow(s.Iz / s.Iy, 0.25f), side * std::pow(s.Iy / s.Iz, 0.25f), length);
        break;
    }
    case GBeam::Rectangle:
        MultBasisMatrix(middle, y, z, x);
        DrawBox(s.b, s.h, length);
        break;
    case GBeam::Tube: {
        MultBasisMatrix(p1, y, z, x);
        // R runs to the middle of the wall: R = 10 with t = 2 gives an inner radius of 9 and an
        // outer one of 11. The inner wall and the ring at the start take side -1 so that their
        // normals point out of the material.
        const float inner = s.R - 0.5f * s.t;
        const float outer = s.R + 0.5f * s.t;
        DrawConeSide(inner, inner, length, RoundSlices, -1);
        DrawConeSide(outer, outer, length, RoundSlices, 1);
        DrawRing(inner, outer, RoundSlices, -1);
        glTranslatef(0.0f, 0.0f, length);
        DrawRing(inner, outer, RoundSlices, 1);
        break;
    }
    case GBeam::RoundBar:
        MultBasisMatrix(p1, y, z, x);
        DrawConeSide(s.R, s.R, length, RoundSlices, 1);
        DrawDisk(s.R, RoundSlices, -1);
        glTranslatef(0.0f, 0.0f, length);
        DrawDisk(s.R, RoundSlices, 1);
        break;
    default:
        break;
    }
}

// Each object's number is pushed as a GL name around its drawing, so that selection mode can
// report which object was hit; outside that mode GL ignores names. Push and pop have to stay
// paired in every branch.
void TGModelView::DrawScene()
{
    if (!Model)
        return;
    for (TGObject* object : Model->Objects) {
        if (dynamic_cast<GLine*>(object)) {
            // Named but drawn nothing: a line is never picked.
            glPushName(GLuint(object->GetNumber()));
            glPopName();
        } else if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object)) {
            glPushName(GLuint(plate->GetNumber()));
            DrawPolygon(*plate);
            glPopName();
        } else if (GBeam* beam = dynamic_cast<GBeam*>(object)) {
            glPushName(GLuint(beam->GetNumber()));
            DrawBeam(*beam);
            glPopName();
        }
    }
    glFinish();
}

void TGModelView::QuickDrawScene()
{
    if (!Model)
        return;
    {
        CGLAttribScope lighting(GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(0.0f, 0.0f, 0.0f);
        for (TGObject* object : Model->Objects) {
            if (GBeam* beam = dynamic_cast<GBeam*>(object)) {
                glBegin(GL_LINES);
                glVertex3fv(&beam->GetStart()->Position.x);
                glVertex3fv(&beam->GetEnd()->Position.x);
                glEnd();
            }
        }
        DrawGridPoints();
    }
    DrawWorkPlaneAxesOver();
}

void TGModelView::DrawWorkPlaneAxesOver()
{
    if (!Model)
        return;
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    const TGModelSettings& s = Model->Settings;
    // Both axes take the longer half-side of the grid: 10 by 6 cells of step 1 give a length of
    // 10.
    DrawWorkPlaneAxes(Model->PlaneOrigin, Model->PlaneX, Model->PlaneY,
                      std::max(float(s.GridCellsX) * s.GridStepX, float(s.GridCellsY) * s.GridStepY));
}

void TGModelView::DrawBeam(const GBeam& beam)
{
    DrawBeamBody(beam, 0x00FFFF);
    DrawBeamBody(beam, 0);
    DrawBeamBody(beam, 0);
}

void TGModelView::DrawGridPoints()
{
    if (!Model)
        return;
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 0.0f);
    glPointSize(1.0f);
    const TGModelSettings& s = Model->Settings;
    glBegin(GL_POINTS);
    // The counts are cells to either side of the origin, so 10 by 10 gives 21 by 21, or 441
    // points.
    for (int i = -s.GridCellsX; i <= s.GridCellsX; ++i)
        for (int j = -s.GridCellsY; j <= s.GridCellsY; ++j) {
            const CVector3D p = Model->PlaneToGlobal(CVector3D(float(i) * s.GridStepX, float(j) * s.GridStepY, 0.0f));
            glVertex3fv(&p.x);
        }
    glEnd();
}

bool TGModelView::MouseMoveTo(uint32_t flags, TWindowPoint point)
{
    if (ToolMode == 10 || ToolMode == 12 || ToolMode == 13)
        TrackTool(point);
    return TOpenGLView::MouseMoveTo(flags, point);
}

bool TGModelView::PickAt(uint32_t, TWindowPoint point)
{
    TGObject* object = dynamic_cast<TGObject*>(PickNearest(point));
    if (!object || !Model)
        return false;
    // An object already selected is not entered twice but still counts as a hit. For a new one the
    // list and the object's own flag are changed together.
    if (Model->Selected.Contains(object))
        return true;
    Model->Selected.Append(object);
    object->SetSelectedFlag(true);
    return true;
}

void TGModelView::RebuildPickTable()
{
    if (Model)
        Model->EnterInPickTable(PickTable);
}

bool TGModelView::InsRectActionExecute()
{
    // The action is a switch: a second run while the mode is on goes back to mode 1.
    ToolMode = ToolMode == 12 ? 1 : 12;
    return true;
}

void TGModelView::InsRectActionUpdate(TActionBinding& binding)
{
    binding.SetEnabled(true);
    binding.SetCheckedFlag(ToolMode == 12);
}

bool TGModelView::InsCircleActionExecute()
{
    ToolMode = ToolMode == 13 ? 1 : 13;
    return true;
}

void TGModelView::InsCircleActionUpdate(TActionBinding& binding)
{
    binding.SetEnabled(true);
    binding.SetCheckedFlag(ToolMode == 13);
}

void TGModelView::DrawToolPolyline(std::deque<CVector3D> points)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    std::vector<TWindowPoint> w;
    while (!points.empty()) {
        w.push_back(WindowOf(points.back()));
        points.pop_back();
    }
    // w runs from the last point back to the first.
    std::vector<TRubberSegment> figure;
    // Three points make a triangle. When the last two of them coincide in the window, the closing
    // side would only repeat the one from w[1] to w[2], so it is left out.
    if (n == 3) {
        figure.push_back({w[0], w[1]});
        figure.push_back({w[1], w[2]});
        if (w[0] != w[1])
            figure.push_back({w[2], w[0]});
    } else {
        // Sides of no length are skipped; from four points on the figure is closed, while two
        // points stay a single line.
        for (size_t i = 0; i + 1 < n; ++i)
            if (w[i] != w[i + 1])
                figure.push_back({w[i], w[i + 1]});
        if (n >= 4 && w[n - 1] != w[0])
            figure.push_back({w[n - 1], w[0]});
    }
    ToggleRubberFigure(figure);
}

void TGModelView::DrawToolRectangle(std::deque<CVector3D> points)
{
    if (points.size() != 2)
        return;
    const CVector3D b = points.back();
    const CVector3D a = points.front();
    const CVector3D u = Model ? Model->PlaneX : CVector3D(1, 0, 0);
    const CVector3D v = Model ? Model->PlaneY : CVector3D(0, 1, 0);
    const CVector3D n = Model ? Model->PlaneZ : CVector3D(0, 0, 1);
    // Gives b relative to a along the plane's axes; d.z is not used, so the rectangle stays in the
    // plane through a. With d = (3, 2) the corners measured from a are (0, 0), (3, 0), (3, 2) and
    // (0, 2).
    const CVector3D d = ProjectOnBasis(a, u, v, n, b);
    const CVector3D corners[5] = {a, a + u * d.x, a + u * d.x + v * d.y, a + v * d.y, a};
    std::vector<TRubberSegment> figure;
    for (int i = 0; i < 4; ++i)
        figure.push_back({WindowOf(corners[i]), WindowOf(corners[i + 1])});
    ToggleRubberFigure(figure);
}

void TGModelView::DrawToolCircle(std::deque<CVector3D> points)
{
    if (points.size() < 2)
        return;
    // The last point lies on the rim and the one before it is the centre; earlier points are
    // ignored.
    const CVector3D b = points.back();
    points.pop_back();
    const CVector3D c = points.back();
    const CVector3D u = Model ? Model->PlaneX : CVector3D(1, 0, 0);
    const CVector3D v = Model ? Model->PlaneY : CVector3D(0, 1, 0);
    const float r = (b - c).Length();
    std::vector<TRubberSegment> figure{{WindowOf(c), WindowOf(b)}};
    auto at = [&](int k) {
        const float t = float(k) * BandChordAngle;
        return WindowOf(c + u * (r * std::cos(t)) + v * (r * std::sin(t)));
    };
    // The end of the last chord, at(64), falls on at(0) again and closes the circle.
    for (int k = 0; k < BandChords; ++k)
        figure.push_back({at(k), at(k + 1)});
    ToggleRubberFigure(figure);
}
