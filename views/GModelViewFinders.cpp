// The geometric model view's finders at a window point, edge picking for the
// fillets, and the drawing variants that no command calls.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GModelDoc.h"
#include "GModelView.h"
#include "GeometryTests.h"
#include "ViewGL.h"

namespace {

// Answers what lies under a window point: a node, an edge, a plate or the crossing of two edges.
// The edge, plate and crossing finders go through HitsEdge, which sends arcs to HitsArc and other
// edges to HitsSegment, so closeness is judged in window pixels after the camera's projection.
// Hits are taken in list order, not by nearness, and the finders leave the model unchanged.
// PickEdgeAt does change it: it appends to the picked edges and can set off the fillet. The
// finders that read the model need Model set beforehand.
constexpr double FullTurn = 6.283185307179586;
// The arc test's reach in window pixels, whatever the pick tolerance.
constexpr double ArcReach = 10.0;
constexpr float NodePointSize = 5.0f;

// An arc in its plane: centre, unit axes u (to the start) and v, radius and
// the sweep from the start through the middle to the end.
struct TArcFrame {
    CVector3D Centre, U, V, Normal;
    double Radius = 0.0;
    double Sweep = 0.0;

    CVector3D At(double angle) const
    {
        return Centre + U * float(Radius * std::cos(angle)) + V * float(Radius * std::sin(angle));
    }
};

// Gives no frame for a straight edge, for an arc without a centre, or when start, centre and
// middle lie on one line. The last case includes a middle exactly opposite the start: the cross
// product is then zero and no plane can be told.
std::optional<TArcFrame> FrameOf(const TGEdge& arc)
{
    CVector3D centre;
    if (!arc.IsArc() || !arc.GetArcCentre(centre))
        return std::nullopt;
    TArcFrame f;
    f.Centre = centre;
    const CVector3D toStart = arc.GetStart()->Position - centre;
    const CVector3D toMiddle = arc.GetMiddle()->Position - centre;
    f.Normal = CrossProduct(toStart, toMiddle);
    f.Radius = toStart.Length();
    if (f.Radius == 0.0 || f.Normal.Length() == 0.0f)
        return std::nullopt;
    f.Normal = Normalize(f.Normal);
    f.U = Normalize(toStart);
    // V points a quarter turn from U on the middle's side, so angles grow from the start through
    // the middle. At(0) is the start and At(Sweep) the end.
    f.V = Normalize(CrossProduct(f.Normal, f.U));
    // The middle lies halfway: twice its angle is the sweep.
    f.Sweep = 2.0 * std::acos(std::clamp(double(DotProduct(f.U, Normalize(toMiddle))), -1.0, 1.0));
    return f;
}

double WindowDistance(TWindowPoint a, TWindowPoint b)
{
    return std::hypot(double(WindowPointX(a)) - WindowPointX(b), double(WindowPointY(a)) - WindowPointY(b));
}

} // namespace

bool TGModelView::HitsSegment(const CVector3D& a, const CVector3D& b, TWindowPoint point, bool endTest) const
{
    return HitsWindowSegment(WindowOf(a), WindowOf(b), point, endTest, float(Model->Settings.PickTolerance));
}

// Meets the sight line with the arc's plane, turns that point into an angle in the arc's frame,
// takes the nearest point of the arc and measures its distance back in the window.
bool TGModelView::HitsArc(const TGEdge& arc, TWindowPoint point) const
{
    const std::optional<TArcFrame> f = FrameOf(arc);
    if (!f)
        return false;
    // The window point's line of sight, in model coordinates.
    CVector3D near(float(WindowPointX(point)), float(WindowPointY(point)), 0.0f);
    // Depths 0 and 1 are the two ends of the view volume, so the pair spans the whole sight line
    // through the pixel.
    CVector3D far(near.x, near.y, 1.0f);
    Camera.InverseTransform(near);
    Camera.InverseTransform(far);
    const CVector3D sight = far - near;
    const double across = DotProduct(sight, f->Normal);
    const double sight2 = DotProduct(sight, sight);
    if (sight2 == 0.0)
        return false;
    // Seen edge-on, the arc's plane holds the sight line: its point nearest
    // the centre stands in.
    const double along = std::fabs(across) > 1e-6 * std::sqrt(sight2)
                             ? DotProduct(f->Centre - near, f->Normal) / across
                             : DotProduct(f->Centre - near, sight) / sight2;
    const CVector3D lifted = near + sight * float(along);
    const CVector3D q = lifted - f->Centre;
    double angle = std::atan2(double(DotProduct(q, f->V)), double(DotProduct(q, f->U)));
    // atan2 gives -180 to 180 degrees while the sweep counts from 0 up to 360. A point at -90
    // degrees must become 270 to be found on an arc sweeping 300.
    if (angle < 0.0)
        angle += FullTurn;
    CVector3D nearest;
    if (angle <= f->Sweep) {
        nearest = f->At(angle);
    } else {
        // Outside the sweep the closer end stands in, judged in model units. With a sweep of 120
        // degrees, a point at 130 is measured against the end.
        const CVector3D& s = arc.GetStart()->Position;
        const CVector3D& e = arc.GetEnd()->Position;
        nearest = (lifted - s).Length() <= (lifted - e).Length() ? s : e;
    }
    return WindowDistance(WindowOf(nearest), point) <= ArcReach;
}

bool TGModelView::HitsEdge(const TGEdge& edge, TWindowPoint point) const
{
    // An arc with no middle node is tested as its straight chord. One that has a middle but yields
    // no frame is never hit.
    if (edge.IsArc() && edge.GetMiddle())
        return HitsArc(edge, point);
    return HitsSegment(edge.GetStart()->Position, edge.GetEnd()->Position, point, false);
}

// Measures from whichever end lies closer to the window point, so the same distance gives two
// different points depending on where the user clicks. Arcs are measured along the curve, not the
// chord.
std::optional<CVector3D> TGModelView::PointAlongEdge(const TGEdge& edge, TWindowPoint point, float distance,
                                                     bool percent) const
{
    const CVector3D& s = edge.GetStart()->Position;
    const CVector3D& e = edge.GetEnd()->Position;
    const std::optional<TArcFrame> arc = edge.IsArc() ? FrameOf(edge) : std::nullopt;
    const double length = arc ? arc->Radius * arc->Sweep : double((e - s).Length());
    // An edge of no length gets -1, which the range test below refuses. A distance of 2 on a
    // length of 8 gives 0.25, used as 0.75 when the click is nearer the end.
    const double share = percent ? distance / 100.0 : (length > 0.0 ? distance / length : -1.0);
    // Written as a negation so that a NaN share is refused as well.
    if (!(share >= 0.0 && share <= 1.0))
        return std::nullopt;
    const bool fromStart = WindowDistance(WindowOf(s), point) <= WindowDistance(WindowOf(e), point);
    const double t = fromStart ? share : 1.0 - share;
    if (arc)
        return arc->At(t * arc->Sweep);
    return s + (e - s) * float(t);
}

// Tests a square, not a circle: with a tolerance of 5, a node 5 pixels off in both directions is
// still found. The number is 0 when nothing is found.
TGNode* TGModelView::FindNodeAt(TWindowPoint point, std::int32_t& number) const
{
    number = 0;
    const int tolerance = Model->Settings.PickTolerance;
    CVertexSetIterator it(Model->VertexSet);
    while (CVertex* vertex = it.Next()) {
        const TWindowPoint w = WindowOf(vertex->Position);
        if (std::abs(WindowPointX(w) - WindowPointX(point)) <= tolerance &&
            std::abs(WindowPointY(w) - WindowPointY(point)) <= tolerance) {
            // The cast is unchecked, so the vertex set must hold nothing but TGNode objects.
            TGNode* node = static_cast<TGNode*>(vertex);
            number = node->GetNumber();
            return node;
        }
    }
    return nullptr;
}

TGEdge* TGModelView::FindContourEdgeAt(const TGContour& contour, TWindowPoint point) const
{
    for (TGEdge* edge : contour.Edges)
        if (HitsEdge(*edge, point))
            return edge;
    return nullptr;
}

// Only the edges of the outline and of the holes count. A point in the middle of a plate, away
// from them, finds nothing.
TGPolygon* TGModelView::FindPlateAt(TWindowPoint point) const
{
    for (TGObject* object : Model->Objects) {
        TGPolygon* plate = dynamic_cast<TGPolygon*>(object);
        if (!plate)
            continue;
        if (FindContourEdgeAt(plate->Outline, point))
            return plate;
        for (const TGHole* hole : plate->Holes)
            if (FindContourEdgeAt(*hole, point))
                return plate;
    }
    return nullptr;
}

// Takes the first two edges hit and ignores later ones. With fewer than two the result is null and
// out is left alone.
CVector3D* TGModelView::FindIntersectionAt(TWindowPoint point, CVector3D& out) const
{
    const TGEdge* hit[2] = {nullptr, nullptr};
    int found = 0;
    for (const TGEdge* edge : Model->EdgeList) {
        if (HitsEdge(*edge, point))
            hit[found++] = edge;
        if (found == 2)
            return TGModel::IntersectEdges(hit[0], hit[1], out, false, nullptr, nullptr);
    }
    return nullptr;
}

// Returns false, without a redraw, when picking is off or no edge is hit.
bool TGModelView::PickEdgeAt(TWindowPoint point)
{
    if (!Model || Model->Settings.PickMode == 0)
        return false;
    TGEdge* picked = nullptr;
    for (TGEdge* edge : Model->EdgeList)
        if (HitsEdge(*edge, point)) {
            picked = edge;
            break;
        }
    if (!picked)
        return false;
    Model->PickedEdges.Append(picked);
    // A fillet takes two edges off the list: it waits for the second pick.
    if (Model->Settings.PickMode == 1 && Model->PickedEdges.GetCount() >= 2)
        Model->FilletPicked();
    Redraw();
    return true;
}

void TGModelView::DrawBeams()
{
    if (!Model)
        return;
    for (TGObject* object : Model->Objects)
        if (const GBeam* beam = dynamic_cast<const GBeam*>(object))
            DrawBeam(*beam);
}

void TGModelView::DrawVisibleNodes()
{
    if (!Model)
        return;
    // The scope gives the caller its point size back when the method ends.
    CGLAttribScope attributes(GL_POINT_BIT);
    glPointSize(NodePointSize);
    glBegin(GL_POINTS);
    CVertexSetIterator it(Model->VertexSet);
    while (CVertex* vertex = it.Next())
        if (static_cast<TGNode*>(vertex)->IsVisible())
            glVertex3fv(&vertex->Position.x);
    glEnd();
}

void TGModelView::DrawVisiblePlates()
{
    if (!Model)
        return;
    for (TGObject* object : Model->Objects) {
        const TGPolygon* plate = dynamic_cast<const TGPolygon*>(object);
        if (!plate || !plate->IsVisible())
            continue;
        // Names matter only in GL selection mode and are ignored in normal drawing, so this method
        // can serve both. Each push needs its pop, or later hits would carry this plate's number
        // too.
        glPushName(GLuint(plate->GetNumber()));
        DrawPolygon(*plate);
        glPopName();
    }
}

void TGModelView::DrawQuadrilateral(const CVector3D (&corners)[4])
{
    // The diagonals give a normal even when two neighbouring corners coincide. Corners (0,0),
    // (1,0), (1,1), (0,1) in the XY plane give +Z.
    const CVector3D normal = Normalize(CrossProduct(corners[2] - corners[0], corners[3] - corners[1]));
    glNormal3fv(&normal.x);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(CVector3D), &corners[0].x);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void TGModelView::DrawCurvedStrip(const std::vector<CVector3D>& vertices, const std::vector<CVector3D>& normals)
{
    // Whole pairs only, each with its normal.
    const std::size_t count = std::min(vertices.size(), normals.size()) / 2 * 2;
    if (count < 4)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(CVector3D), &vertices[0].x);
    glNormalPointer(GL_FLOAT, sizeof(CVector3D), &normals[0].x);
    glDrawArrays(GL_QUAD_STRIP, 0, GLsizei(count));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
