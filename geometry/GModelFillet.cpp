// Fillets: a tangent arc of a given radius at the corner of two straight
// edges, which are shortened to the tangent points.
#include <cmath>

#include "GModel.h"
#include "GeometryTests.h"
#include "NumberFields.h"

TGEdge* TGModel::MakeFilletArc(const CVector3D& corner, CVector3D& a, CVector3D& b, float r)
{
    const CVector3D pa = a - corner;
    const CVector3D pb = b - corner;
    const double la = std::sqrt(pa.x * pa.x + pa.y * pa.y + pa.z * pa.z);
    const double lb = std::sqrt(pb.x * pb.x + pb.y * pb.y + pb.z * pb.z);
    // A leg of no length has no direction to round.
    if (la == 0.0 || lb == 0.0)
        return nullptr;
    const double k = double(DotProduct(pa, pb)) / (la * lb);
    if (std::fabs(k - 1.0) < 0.001 || std::fabs(k + 1.0) < 0.001)
        return nullptr;
    const double h = 0.5 * double(SafeAcos(float(k)));
    const double t = double(r) / std::tan(h);
    if (t >= la - double(GeometryTolerance) || t >= lb - double(GeometryTolerance))
        return nullptr;
    a = corner + pa * float(t / la);
    b = corner + pb * float(t / lb);
    const CVector3D bisector = a + b - corner * 2.0f;
    const double d = bisector.Length();
    const CVector3D middle = corner + bisector * float((double(r) / std::sin(h) - double(r)) / d);
    TGEdge* arc = new TGEdge(a, b, middle, r);
    return arc;
}

TGEdge* TGModel::FilletCorner(TGEdge* e1, TGEdge* e2, float r, CVector3D& a, CVector3D& b, bool& e1Forward,
                              bool& e2Forward)
{
    CVector3D corner;
    float s = 0.0f, t = 0.0f;
    if (!IntersectEdges(e1, e2, corner, true, &s, &t))
        return nullptr;
    if ((s > 0.0f && s < 1.0f) || (t > 0.0f && t < 1.0f))
        return nullptr;
    // Forward: the corner lies at the edge's end, so its start is the far point.
    e1Forward = s >= 1.0f;
    e2Forward = t >= 1.0f;
    a = e1Forward ? e1->GetStart()->Position : e1->GetEnd()->Position;
    b = e2Forward ? e2->GetStart()->Position : e2->GetEnd()->Position;
    return MakeFilletArc(corner, a, b, r);
}

void TGModel::RetireEdge(TGEdge* edge)
{
    DetachEdge(edge);
    // A line or beam of the object list stays there, as it was.
    if (!Objects.Contains(edge))
        RetiredEdges.Append(edge);
}

namespace {

// The edge from its far point to the tangent point, kept the way it ran.
TGEdge* ShortenedEdge(const TGEdge* edge, bool forward, const CVector3D& tangent)
{
    return forward ? edge->CreateLine(edge->GetStart()->Position, tangent)
                   : edge->CreateLine(tangent, edge->GetEnd()->Position);
}

} // namespace

TGEdge* TGModel::FilletEdges(TGEdge* e1, TGEdge* e2, float r)
{
    if (!e1 || !e2 || e1 == e2)
        return nullptr;
    CVector3D a, b;
    bool f1 = false, f2 = false;
    TGEdge* arc = FilletCorner(e1, e2, r, a, b, f1, f2);
    if (!arc)
        return nullptr;
    AddEdge(arc);
    TGEdge* n1 = ShortenedEdge(e1, f1, a);
    AddEdge(n1);
    RetireEdge(e1);
    TGEdge* n2 = ShortenedEdge(e2, f2, b);
    AddEdge(n2);
    RetireEdge(e2);
    return arc;
}

TGEdge* TGModel::FilletContourCorner(TGEdge* e1, TGEdge* e2, float r)
{
    if (!e1 || !e2 || e1 == e2 || !e1->OwnerContour || e1->OwnerContour != e2->OwnerContour)
        return nullptr;
    TGContour* contour = e1->OwnerContour;
    const int n = contour->Edges.GetCount();
    const int i1 = contour->Edges.IndexOf(e1);
    const int i2 = contour->Edges.IndexOf(e2);
    if (i1 < 0 || i2 < 0)
        return nullptr;
    // Only neighbours: any other pair would leave the contour open.
    TGEdge* first = nullptr;
    TGEdge* second = nullptr;
    if (i2 == i1 + 1 || (i1 == n - 1 && i2 == 0)) {
        first = e1;
        second = e2;
    } else if (i1 == i2 + 1 || (i2 == n - 1 && i1 == 0)) {
        first = e2;
        second = e1;
    } else {
        return nullptr;
    }
    CVector3D a, b;
    bool f1 = false, f2 = false;
    TGEdge* arc = FilletCorner(first, second, r, a, b, f1, f2);
    if (!arc)
        return nullptr;
    // The first edge keeps its start, the second its end.
    const int p1 = contour->Edges.IndexOf(first);
    TGEdge* n1 = first->CreateLine(first->GetStart()->Position, a);
    n1->OwnerContour = contour;
    contour->Edges.RemoveAt(p1);
    contour->Edges.InsertAt(p1, n1);
    AddEdge(n1);
    RetireEdge(first);
    const int p2 = contour->Edges.IndexOf(second);
    TGEdge* n2 = second->CreateLine(b, second->GetEnd()->Position);
    n2->OwnerContour = contour;
    contour->Edges.RemoveAt(p2);
    contour->Edges.InsertAt(p2, n2);
    AddEdge(n2);
    RetireEdge(second);
    arc->OwnerContour = contour;
    AddEdge(arc);
    contour->Edges.InsertAt(contour->Edges.IndexOf(n1) + 1, arc);
    return arc;
}

TGEdge* TGModel::FilletPicked()
{
    TGEdge* e1 = PickedEdges.RemoveFirst();
    TGEdge* e2 = PickedEdges.RemoveFirst();
    if (!e1 || !e2)
        return nullptr;
    if (e1->OwnerContour && e1->OwnerContour == e2->OwnerContour)
        return FilletContourCorner(e1, e2, Settings.FilletRadius);
    return FilletEdges(e1, e2, Settings.FilletRadius);
}
