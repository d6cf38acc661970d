// Building operations of the geometric model: registering edges and plates
// with the node set, plates and holes from two points in the working plane,
// the plane's conversions, and the transforms of objects and the selection.
#include <cmath>
#include <vector>

#include "GModel.h"
#include "GeometryTests.h"
#include "TextError.h"

namespace {

// A quarter of the circle's step: the builders make four quarter arcs.
constexpr float CircleStep = 0.7853982f;

} // namespace

// A node already stored at that place wins; the caller then keeps charge of its own. EnterSet is
// called just when this node went in, since that mark keeps a node without users alive. Null gives
// null.
TGNode* TGModel::CanonicalNode(TGNode* node)
{
    if (!node)
        return nullptr;
    CVertex* canonical = VertexSet.FindOrInsert(node);
    if (canonical == node)
        TGNode::EnterSet(node);
    return static_cast<TGNode*>(canonical);
}

namespace {

// The model's node at a place, made when there is none.
TGNode* NodeAt(TGModel& model, const CVector3D& position)
{
    TGNode* node = new TGNode(position);
    TGNode* canonical = model.CanonicalNode(node);
    if (canonical != node)
        delete node;
    return canonical;
}

// Points of four quarter arcs around the centre in the working plane: the
// ends in points[0..4] (the last closing on the first), the middles in middles.
float CirclePoints(const TGModel& model, const CVector3D& centre, const CVector3D& onCircle, CVector3D points[5],
                   CVector3D middles[4])
{
    // The second point gives the radius only; the ring starts on the plane's X axis, not at that
    // point. Centre (0, 0, 0) and point (3, 4, 0) give r = 5 and, in plane coordinates, ends (5,
    // 0), (0, 5), (-5, 0), (0, -5).
    const double dx = double(onCircle.x) - double(centre.x);
    const double dy = double(onCircle.y) - double(centre.y);
    const double dz = double(onCircle.z) - double(centre.z);
    const float r = float(std::sqrt(dx * dx + dy * dy + dz * dz));
    auto at = [&](float t) {
        return centre + ExpandInBasis(model.PlaneX, model.PlaneY, model.PlaneZ,
                                      CVector3D(r * std::cos(t), r * std::sin(t), 0.0f));
    };
    float t = 0.0f;
    for (int k = 0; k < 4; ++k) {
        points[k] = at(t);
        middles[k] = at(t + CircleStep);
        t += 2.0f * CircleStep;
    }
    // The angle summed four times misses 2 pi by a few ulps, enough to keep a
    // large circle open; the last arc ends where the first began.
    points[4] = points[0];
    return r;
}

// Sides follow PlaneX and PlaneY, and the diagonal's part along PlaneZ is dropped, so the
// rectangle lies in the plane through p. With unit axes, p = (1, 1, 0) and q = (4, 3, 7) give d =
// (3, 2, 7) and corners (1, 1, 0), (4, 1, 0), (4, 3, 0), (1, 3, 0).
void RectanglePoints(const TGModel& model, const CVector3D& p, const CVector3D& q, CVector3D points[5])
{
    const CVector3D d = ProjectOnBasis(CVector3D(), model.PlaneX, model.PlaneY, model.PlaneZ, q - p);
    const CVector3D& X = model.PlaneX;
    const CVector3D& Y = model.PlaneY;
    const CVector3D& Z = model.PlaneZ;
    points[0] = p;
    points[1] = p + ExpandInBasis(X, Y, Z, CVector3D(d.x, 0.0f, 0.0f));
    points[2] = p + ExpandInBasis(X, Y, Z, CVector3D(d.x, d.y, 0.0f));
    points[3] = p + ExpandInBasis(X, Y, Z, CVector3D(0.0f, d.y, 0.0f));
    points[4] = points[0];
}

} // namespace

// Swaps each of the edge's nodes for the model's node at that place, so that edges meeting at a
// point share one node. The setter releases the old node and may free it, so node pointers taken
// from the edge earlier may be stale afterwards.
void TGModel::AddEdge(TGEdge* edge)
{
    auto attach = [this, edge](TGNode* node, void (TGEdge::*set)(TGNode*)) {
        if (!node)
            return;
        TGNode* canonical = CanonicalNode(node);
        (edge->*set)(canonical);
        canonical->LinkEdge(edge);
    };
    attach(edge->GetStart(), &TGEdge::SetStart);
    attach(edge->GetEnd(), &TGEdge::SetEnd);
    attach(edge->GetMiddle(), &TGEdge::SetMiddle);
    EdgeList.Append(edge);
}

void TGModel::AttachContourEdges(TGContour* contour)
{
    for (TGEdge* edge : contour->Edges) {
        for (int slot = 0; slot < 3; ++slot) {
            // Read afresh from the edge for each slot: an earlier replacement in this contour may
            // already have put the model's node there, and CanonicalNode then returns it
            // unchanged.
            TGNode* node = slot == 0 ? edge->GetStart() : slot == 1 ? edge->GetMiddle() : edge->GetEnd();
            if (!node)
                continue;
            TGNode* canonical = CanonicalNode(node);
            contour->ReplaceNode(node, canonical);
            canonical->LinkEdge(edge);
        }
        EdgeList.Append(edge);
        edge->OwnerContour = contour;
    }
}

void TGModel::AttachPolygon(TGPolygon* plate)
{
    OuterContours.Append(&plate->Outline);
    AttachContourEdges(&plate->Outline);
    for (TGHole* hole : plate->Holes) {
        AttachContourEdges(hole);
        hole->OwnerPlate = plate;
    }
}

bool TGModel::AttachContourToPlate(TGContour* contour)
{
    if (contour->Edges.IsEmpty() || !FindPlateAt(contour->Edges.First()->GetStart()->Position))
        return false;
    AttachContourEdges(contour);
    return true;
}

TGPolygon* TGModel::FindPlateAt(const CVector3D& point) const
{
    for (TGObject* object : Objects)
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
            if (plate->Outline.ContainsPoint(point))
                return plate;
    return nullptr;
}

namespace {

// Four edges of a closed ring through points[0..4] (and the middles of arcs)
// into the contour and the model's edge list.
void AddRingEdges(TGModel& model, TGContour* contour, const CVector3D points[5], const CVector3D* middles,
                  float radius, bool numbered)
{
    for (int k = 0; k < 4; ++k) {
        TGEdge* edge = new TGEdge();
        model.EdgeList.Append(edge);
        // The count is taken after the append, so numbers start at one: with 10 edges already
        // listed, the ring gets 11 to 14.
        if (numbered)
            edge->SetNumber(model.EdgeList.GetCount());
        contour->AppendEdge(edge);
        TGNode* start = NodeAt(model, points[k]);
        // For k = 3 this is points[4], an exact copy of points[0], so the lookup returns the first
        // edge's start node and the ring closes on it.
        TGNode* end = NodeAt(model, points[k + 1]);
        edge->SetStart(start);
        edge->SetEnd(end);
        start->LinkEdge(edge);
        end->LinkEdge(edge);
        if (middles) {
            TGNode* middle = NodeAt(model, middles[k]);
            edge->SetMiddle(middle);
            edge->Radius = radius;
            middle->LinkEdge(edge);
        }
    }
}

} // namespace

TGPolygon* TGModel::AddRectangularPlate(const CVector3D& corner, const CVector3D& opposite)
{
    CVector3D points[5];
    RectanglePoints(*this, corner, opposite, points);
    TGPolygon* plate = new TGPolygon();
    plate->SetNumber(NextObjectNumber());
    AddRingEdges(*this, &plate->Outline, points, nullptr, 0.0f, true);
    AddObject(plate);
    OuterContours.Append(&plate->Outline);
    return plate;
}

TGPolygon* TGModel::AddCircularPlate(const CVector3D& centre, const CVector3D& onCircle)
{
    CVector3D points[5];
    CVector3D middles[4];
    const float r = CirclePoints(*this, centre, onCircle, points, middles);
    TGPolygon* plate = new TGPolygon();
    plate->SetNumber(NextObjectNumber());
    AddRingEdges(*this, &plate->Outline, points, middles, r, false);
    AddObject(plate);
    OuterContours.Append(&plate->Outline);
    return plate;
}

namespace {

TGHole* NewHole(TGPolygon* plate)
{
    TGHole* hole = new TGHole();
    if (plate)
        plate->AddHole(hole);
    return hole;
}

} // namespace

TGHole* TGModel::AddRectangularHole(const CVector3D& corner, const CVector3D& opposite, TGPolygon* plate)
{
    CVector3D points[5];
    RectanglePoints(*this, corner, opposite, points);
    TGHole* hole = NewHole(plate);
    AddRingEdges(*this, hole, points, nullptr, 0.0f, false);
    HoleList.Append(hole);
    OuterContours.Append(hole);
    return hole;
}

TGHole* TGModel::AddCircularHole(const CVector3D& centre, const CVector3D& onCircle, TGPolygon* plate)
{
    CVector3D points[5];
    CVector3D middles[4];
    const float r = CirclePoints(*this, centre, onCircle, points, middles);
    TGHole* hole = NewHole(plate);
    AddRingEdges(*this, hole, points, middles, r, false);
    HoleList.Append(hole);
    OuterContours.Append(hole);
    return hole;
}

// Takes the nodes out of the list, joins them in order and closes the ring: A, B, C become A-B,
// B-C and C-A. With fewer than three it returns null and leaves the list as it was.
TGHole* TGModel::AddHoleFromNodes(TElementList<TGNode>& nodes, TGPolygon* plate)
{
    if (nodes.GetCount() < 3)
        return nullptr;
    TGHole* hole = NewHole(plate);
    auto join = [this, hole](TGNode* a, TGNode* b) {
        TGEdge* edge = new TGEdge();
        // The given node goes in before its canonical one so that the edge becomes its user: when
        // the two differ, the swap releases it and frees it if nothing else holds it.
        edge->SetStart(a);
        edge->SetEnd(b);
        edge->SetStart(CanonicalNode(a));
        edge->SetEnd(CanonicalNode(b));
        edge->OwnerContour = hole;
        EdgeList.Append(edge);
        // Both ends list the edge, so that moving either node moves it.
        edge->GetStart()->LinkEdge(edge);
        edge->GetEnd()->LinkEdge(edge);
        hole->Edges.Append(edge);
    };
    TGNode* first = nodes.RemoveFirst();
    // Held until the ring is closed: the first join may swap this node for the model's and drop
    // its last use, and the final Release then frees it.
    TGNode::Acquire(first);
    TGNode* previous = first;
    while (!nodes.IsEmpty()) {
        TGNode* node = nodes.RemoveFirst();
        join(previous, node);
        // Continue from the node the edge ended up with; the one from the list may have been freed
        // by the swap.
        previous = hole->Edges.Last()->GetEnd();
    }
    join(hole->Edges.Last()->GetEnd(), hole->Edges.First()->GetStart());
    TGNode::Release(first);
    return hole;
}

// The column rises along the global Z axis, whatever the working plane: height 3 over base (2, 5,
// 0) gives top (2, 5, 3). Properties marked undefined in the template leave the new beam's own
// values.
GBeam* TGModel::AddColumn(const CVector3D& base)
{
    const CVector3D top = base + CVector3D(0.0f, 0.0f, Settings.ColumnTemplate.Properties.ColumnHeight);
    GBeam* beam = new GBeam(&base, &top);
    AddObject(beam);
    beam->AssignGiven(Settings.ColumnTemplate);
    AddEdge(beam);
    return beam;
}

bool TGModel::AddLineFromInput(const CVector3D& point)
{
    if (!TrackSegmentInput(point, 0))
        return false;
    AddEdge(new TGEdge(&PreviousPoint, &CurrentPoint));
    return true;
}

// With PlaneOrigin (10, 0, 0) and unit axes, (12, 5, 0) becomes (2, 5, 0). PlaneToGlobal undoes
// this as long as the axes are orthonormal.
CVector3D TGModel::GlobalToPlane(const CVector3D& point) const
{
    return ProjectOnBasis(PlaneOrigin, PlaneX, PlaneY, PlaneZ, point);
}

CVector3D TGModel::PlaneToGlobal(const CVector3D& point) const
{
    return PlaneOrigin + ExpandInBasis(PlaneX, PlaneY, PlaneZ, point);
}

bool TGModel::ResetPlane()
{
    if (PlaneOrigin == CVector3D::Origin && PlaneX == CVector3D::UnitX && PlaneY == CVector3D::UnitY &&
        PlaneZ == CVector3D::UnitZ)
        return false;
    PlaneOrigin = CVector3D::Origin;
    PlaneX = CVector3D::UnitX;
    PlaneY = CVector3D::UnitY;
    PlaneZ = CVector3D::UnitZ;
    return true;
}

// Turns the plane about its own PlaneY: at 90 degrees PlaneX takes the old PlaneZ, and PlaneZ the
// reversed old PlaneX. Both axes are worked out before either is stored, as each needs the old
// pair.
void TGModel::RotatePlane(float degrees)
{
    const double a = double(degrees) * 3.141592653589793 / 180.0;
    const float c = float(std::cos(a));
    const float s = float(std::sin(a));
    const CVector3D x = PlaneX * c + PlaneZ * s;
    const CVector3D z = PlaneX * -s + PlaneZ * c;
    PlaneX = x;
    PlaneZ = z;
}

// Rebinds the node's edges to target, then lets node go. The target must be a different node, or
// the loop would refill the list it empties. An edge that joined the two gets both ends on target
// and stays in the edge list.
void TGModel::MergeNodeInto(TGNode* node, TGNode* target)
{
    // Each rebind drops a use, and LeaveSet deletes an unused node; without this hold, node could
    // be gone before the work on it is done.
    TGNode::Acquire(node);
    while (!node->Edges.IsEmpty()) {
        TGEdge* edge = node->Edges.RemoveFirst();
        if (edge->GetStart() == node)
            edge->SetStart(target);
        if (edge->GetEnd() == node)
            edge->SetEnd(target);
        if (edge->GetMiddle() == node)
            edge->SetMiddle(target);
        target->LinkEdge(edge);
    }
    if (node->IsInSet()) {
        VertexSet.Remove(node);
        TGNode::LeaveSet(node);
    }
    TGNode::Release(node);
}

// The node's position is not edited: its edges go over to the node at the new place, found or
// made, so moving onto an occupied place merges the two. Throws when that place is the node's own.
// The old node may be freed here, so a caller that needs it must hold it.
void TGModel::MoveNode(TGNode* node, const CVector3D& position)
{
    CVertex* stored = VertexSet.Find(position);
    if (stored == node)
        ThrowText("Узел существует");
    TGNode* target = stored ? static_cast<TGNode*>(stored) : NodeAt(*this, position);
    MergeNodeInto(node, target);
}

TGObject* TGModel::CopyObject(const TGObject* object)
{
    // A plate's clone starts with the flags of a new plate, a beam's new
    // object with the default properties: the copy takes the shape only.
    if (const TGPolygon* plate = dynamic_cast<const TGPolygon*>(object))
        return plate->Clone();
    if (const TGEdge* edge = dynamic_cast<const TGEdge*>(object)) {
        TGEdge* copy = static_cast<TGEdge*>(edge->CreateNew());
        if (!copy->GetStart())
            copy->AssignGeometry(*edge);
        return copy;
    }
    return nullptr;
}

void TGModel::RegisterObject(TGObject* object)
{
    if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
        AttachPolygon(plate);
    else if (TGEdge* edge = dynamic_cast<TGEdge*>(object))
        AddEdge(edge);
}

void TGModel::DetachObject(TGObject* object)
{
    if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
        DetachPolygon(plate);
    else if (TGEdge* edge = dynamic_cast<TGEdge*>(object))
        DetachEdge(edge);
}

// With copies <= 0 the object itself is changed; otherwise it stays, and copy k, made from the
// original, gets k steps: a shift of 2 with three copies gives 2, 4 and 6. Other kinds than plates
// and edges return untouched, which also lets the callbacks cast to TGEdge once the plate cast
// fails.
template <class Transform>
void TGModel::TransformObject(TGObject* object, int copies, Transform transform)
{
    if (!dynamic_cast<TGPolygon*>(object) && !dynamic_cast<TGEdge*>(object))
        return;
    if (copies <= 0) {
        DetachObject(object);
        // Between detaching and registering, because registering finds nodes by position and must
        // see the final places.
        transform(object, 1);
        RegisterObject(object);
        return;
    }
    for (int k = 1; k <= copies; ++k) {
        TGObject* copy = CopyObject(object);
        // Before registering: afterwards the copy's nodes may be shared with other edges, and
        // moving them would distort those.
        transform(copy, k);
        RegisterObject(copy);
        AddObject(copy);
    }
}

void TGModel::TranslateObject(TGObject* object, const CVector3D& v, int copies)
{
    if (TGNode* node = dynamic_cast<TGNode*>(object)) {
        if (copies <= 0) {
            // Out of the set while it moves, then in again, merging as a move does.
            TGNode::Acquire(node);
            // A node that was outside the set stays outside it, and is then not merged with a node
            // at the new place.
            const bool stored = node->IsInSet();
            if (stored) {
                VertexSet.Remove(node);
                TGNode::LeaveSet(node);
            }
            node->Position += v;
            if (stored) {
                if (CVertex* other = VertexSet.Find(node->Position)) {
                    MergeNodeInto(node, static_cast<TGNode*>(other));
                } else {
                    VertexSet.Insert(node);
                    TGNode::EnterSet(node);
                }
            }
            TGNode::Release(node);
            return;
        }
        for (int k = 1; k <= copies; ++k) {
            TGNode* copy = new TGNode(node->Position + v * float(k));
            copy->MeshSize = node->MeshSize;
            AddObject(copy);
        }
        return;
    }
    TransformObject(object, copies, [&v](TGObject* o, int k) {
        const CVector3D d = v * float(k);
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(o))
            plate->Translate(d.x, d.y, d.z);
        else
            static_cast<TGEdge*>(o)->Translate(d.x, d.y, d.z);
    });
}

void TGModel::TranslateSelection(const CVector3D& base, const CVector3D& target, int copies)
{
    const CVector3D v = target - base;
    while (!Selected.IsEmpty())
        TranslateObject(Selected.RemoveFirst(), v, copies);
}

void TGModel::RotateObject(TGObject* object, const CVector3D& point, const CVector3D& direction, float angle,
                           int copies)
{
    if (TGModel* group = dynamic_cast<TGModel*>(object)) {
        // A snapshot, because the calls below may add copies to the group while the loop runs, and
        // iterating the live list could reach those copies and rotate them again.
        const std::vector<TGObject*> members(group->Objects.begin(), group->Objects.end());
        for (TGObject* member : members)
            group->RotateObject(member, point, direction, angle, copies);
        return;
    }
    TransformObject(object, copies, [&](TGObject* o, int k) {
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(o))
            plate->Rotate(point, direction, angle * float(k));
        else
            static_cast<TGEdge*>(o)->Rotate(point, direction, angle * float(k));
    });
}

void TGModel::RotateSelection(const CVector3D& point, const CVector3D& direction, float angle, int copies)
{
    while (!Selected.IsEmpty())
        RotateObject(Selected.RemoveFirst(), point, direction, angle, copies);
}

// A group passes the mirror on to its members, whose copies go into the group and not into this
// model. A mirror has no multiples, so asCopy becomes a count of one or zero and the callback
// ignores the step.
void TGModel::MirrorObject(TGObject* object, const CVector3D& a, const CVector3D& b, bool asCopy)
{
    if (TGModel* group = dynamic_cast<TGModel*>(object)) {
        const std::vector<TGObject*> members(group->Objects.begin(), group->Objects.end());
        for (TGObject* member : members)
            group->MirrorObject(member, a, b, asCopy);
        return;
    }
    TransformObject(object, asCopy ? 1 : 0, [&](TGObject* o, int) {
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(o))
            plate->Mirror(a, b);
        else
            static_cast<TGEdge*>(o)->Mirror(a, b);
    });
}

void TGModel::MirrorSelection(const CVector3D& a, const CVector3D& b, bool asCopy)
{
    while (!Selected.IsEmpty())
        MirrorObject(Selected.RemoveFirst(), a, b, asCopy);
}
