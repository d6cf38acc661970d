// The geometric model as a container: its lists, the object part of the
// project stream, detaching from the node graph, queries and point input.
#include "GModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FileBlocks.h"
#include "FlatTable.h"
#include "GeometryTests.h"
#include "TextError.h"

namespace {

// A plate's parts are held by no list of its own; an object read or copied
// but never handed to a model goes with them.
void DestroyObject(TGObject* object)
{
    // Has to precede the delete, because the parts can be reached through the plate's own lists
    // and those go with it.
    if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
        plate->DestroyParts();
    delete object;
}

// The smallest stream form of an object with its type code: a plate
// without edges or holes.
constexpr std::int64_t ObjectStreamMinSize = 4 + (4 + 1 + 4 + 4 + 4 + 4);

} // namespace

TGModel::~TGModel()
{
    // A virtual call from a destructor stops at this class, so an override of Clear in a derived
    // class does not run here.
    Clear();
}

TGObject* TGModel::CreateNew() const
{
    return new TGModel();
}

TGObject* TGModel::Clone() const
{
    TGModel* model = new TGModel();
    // Carries over the mesh records alone; the clone starts with empty object lists, an empty node
    // graph and default settings.
    model->CopyMeshFrom(*this);
    return model;
}

// Works in two phases: first everything reachable is collected without freeing anything, since
// finding edges means reading plates and holes, then the lists are emptied and the collected
// objects deleted. Nodes go last because edges use them until they are destroyed.
void TGModel::Clear()
{
    GMesh::Clear();
    // Sized up front: a large allocation after the first frees would make
    // the allocator sweep every freed block again.
    const std::size_t listed = std::size_t(Objects.GetCount()) + std::size_t(EdgeList.GetCount()) +
                               std::size_t(HoleList.GetCount()) + std::size_t(RetiredEdges.GetCount());
    std::vector<TGObject*> doomed;
    doomed.reserve(listed);
    std::vector<TGNode*> stored;
    stored.reserve(std::size_t(VertexSet.Count()));
    // The nodes are noted now because the set is emptied before they are released at the end.
    CVertexSetIterator it(VertexSet);
    for (CVertex* v = it.Next(); v; v = it.Next())
        stored.push_back(static_cast<TGNode*>(v));
    // Its blocks go before the many small objects: freed after them, the
    // first large block would make the allocator sweep them all at once.
    VertexSet.Clear();
    // Keyed by address. An edge is commonly reached twice, through its contour and through the
    // edge list, and must be deleted once.
    CFlatTable<CFlatNoValue> seen(listed);
    auto add = [&](TGObject* object) {
        if (object && seen.Set(FlatKeyOf(object), {}))
            doomed.push_back(object);
    };
    auto addContour = [&](TGContour* contour) {
        for (TGEdge* edge : contour->Edges)
            add(edge);
    };
    std::vector<TGNode*> looseNodes;
    for (TGObject* object : Objects) {
        // A node standing among the objects is set aside, since whether it may be deleted is known
        // only after the edges are gone.
        if (TGNode* node = dynamic_cast<TGNode*>(object)) {
            if (seen.Set(FlatKeyOf(object), {}))
                looseNodes.push_back(node);
            continue;
        }
        // Parts are reached through the plate too, because a plate that was just read or detached
        // has edges and holes that no model list names.
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object)) {
            addContour(&plate->Outline);
            for (TGHole* hole : plate->Holes) {
                addContour(hole);
                add(hole);
            }
        }
        add(object);
    }
    for (TGHole* hole : HoleList) {
        addContour(hole);
        add(hole);
    }
    for (TGEdge* edge : EdgeList)
        add(edge);
    for (TGEdge* edge : RetiredEdges)
        add(edge);

    // Emptied before the first delete, so no list is left pointing at freed objects.
    // OuterContours, for one, points at outlines stored inside the plates.
    RetiredEdges.Clear();
    Objects.Clear();
    HoleList.Clear();
    EdgeList.Clear();
    OuterContours.Clear();
    PickedEdges.Clear();
    Selected.Clear();
    for (TGObject* object : doomed)
        delete object;
    // Tested after the deletes, when the destroyed edges no longer count as users. A node in the
    // set is left to the loop below, which keeps it from being released twice.
    for (TGNode* node : looseNodes)
        if (!node->IsInSet() && node->GetUserCount() == 0)
            delete node;

    for (TGNode* node : stored)
        TGNode::LeaveSet(node);
}

// The stream holds the count, then for each object its type code and its body. ReadObjects relies
// on the code coming first to create the right class.
void TGModel::WriteObjects(std::FILE* stream, std::int32_t version) const
{
    const std::int32_t count = Objects.GetCount();
    WriteFileBlock(stream, &count, sizeof count);
    for (const TGObject* object : Objects) {
        const std::int32_t code = object->GetTypeCode();
        WriteFileBlock(stream, &code, sizeof code);
        object->WriteToStream(stream, version);
    }
}

bool TGModel::ReadObjects(std::FILE* stream, std::int32_t version)
{
    std::int32_t count = 0;
    ReadFileBlock(stream, &count, sizeof count);
    // The smallest object takes 4 + 21 = 25 bytes, so a count of 5 needs at least 125 bytes to
    // follow.
    if (!StreamCanHold(stream, count, ObjectStreamMinSize))
        return false;
    // Objects gather here and enter the model after the last one has been read, so a failure has
    // nothing to undo in the model.
    std::vector<TGObject*> read;
    auto discard = [&read] {
        for (TGObject* object : read)
            DestroyObject(object);
    };
    try {
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t code = 0;
            ReadFileBlock(stream, &code, sizeof code);
            TGObject* object = CreateObject(code);
            if (!object)
                ThrowText("Не определен тип объета");
            // Listed before its body is read, so discard also frees an object that fails halfway.
            read.push_back(object);
            object->Owner = this;
            if (!object->ReadFromStream(stream, version)) {
                discard();
                return false;
            }
        }
    } catch (...) {
        discard();
        throw;
    }
    // Appends to the objects already present and does not join the edges to the node graph;
    // RebuildGraph does that.
    for (TGObject* object : read)
        Objects.Append(object);
    return true;
}

void TGModel::AdoptObjects(TGModel& source)
{
    Clear();
    std::vector<TGObject*> moved;
    for (TGObject* object : source.Objects)
        moved.push_back(object);
    // Emptying the list first keeps source.Clear from destroying the moved objects. That call
    // still destroys what the source's edge and hole lists name, so the source's objects must not
    // yet be registered in its graph, as is the case straight after ReadObjects.
    source.Objects.Clear();
    source.Clear();
    for (TGObject* object : moved)
        AddObject(object);
    // Runs once all objects are in the list, because it walks that list.
    RebuildGraph();
}

// These codes are stored in the project stream, so an existing number must keep its class. An
// unknown code gives null, which ReadObjects turns into an exception.
TGObject* TGModel::CreateObject(int typeCode)
{
    switch (typeCode) {
    case 1:
        return new GLine();
    case 2:
        return new GBeam();
    case 3:
        return new TGPolygon();
    default:
        return nullptr;
    }
}

// Takes the object into the owning list without checking for duplicates and without touching the
// node graph.
void TGModel::AddObject(TGObject* object)
{
    Objects.Append(object);
    object->Owner = this;
}

TGObject* TGModel::FindObjectByNumber(std::int32_t number) const
{
    for (TGObject* object : Objects)
        if (object->GetNumber() == number)
            return object;
    return nullptr;
}

// The counter holds the last number used. Starting from 0, a group numbered 2 with two members
// gives them 3 and 4, and the next object gets 5.
void TGModel::RenumberObjects(std::int32_t& counter)
{
    for (TGObject* object : Objects) {
        object->SetNumber(++counter);
        if (TGModel* group = dynamic_cast<TGModel*>(object))
            group->RenumberObjects(counter);
    }
}

bool TGModel::ContainsPlatesOrBeams() const
{
    bool beam = false;
    for (const TGObject* object : Objects) {
        if (dynamic_cast<const TGPolygon*>(object))
            return true;
        beam = beam || dynamic_cast<const GBeam*>(object);
    }
    return beam;
}

void TGModel::DetachEdge(TGEdge* edge)
{
    // The middle node may be null, hence the tests in both loops.
    TGNode* nodes[3] = {edge->GetStart(), edge->GetMiddle(), edge->GetEnd()};
    for (TGNode* node : nodes)
        if (node)
            node->Edges.Remove(edge);
    EdgeList.Remove(edge);
    for (TGNode* node : nodes) {
        // A node that other edges still use stays in the set.
        if (node && node->Edges.IsEmpty() && node->IsInSet()) {
            VertexSet.Remove(node);
            // The edge still uses the node: it goes when the edge lets it go.
            TGNode::LeaveSet(node);
        }
    }
    edge->AssignGeometry(*edge);
}

void TGModel::DetachPolygon(TGPolygon* plate)
{
    // Removes the address of a member of the plate, which would dangle if the plate were deleted
    // later. The plate itself stays in Objects.
    OuterContours.Remove(&plate->Outline);
    // DetachEdge changes the node lists and the model's edge list but not the contour's, so
    // walking the contour here is sound.
    for (TGEdge* edge : plate->Outline.Edges)
        DetachEdge(edge);
    for (TGHole* hole : plate->Holes) {
        HoleList.Remove(hole);
        for (TGEdge* edge : hole->Edges)
            DetachEdge(edge);
    }
}

// Adds to the graph without clearing it first. Objects that are neither plates nor edges are
// passed over.
void TGModel::RebuildGraph()
{
    for (TGObject* object : Objects) {
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
            AttachPolygon(plate);
        else if (TGEdge* edge = dynamic_cast<TGEdge*>(object))
            AddEdge(edge);
    }
}

// Matches nodes by address and in either direction. Matches are appended, so the returned count
// includes whatever the list already held.
int TGModel::CollectEdgesBetween(TGNode* a, TGNode* b, TElementList<TGEdge>& out)
{
    for (TGEdge* edge : a->Edges) {
        const TGNode* s = edge->GetStart();
        const TGNode* e = edge->GetEnd();
        if ((s == a && e == b) || (s == b && e == a))
            out.Append(edge);
    }
    return out.GetCount();
}

int TGModel::FindEdgesBetween(const CVector3D& a, const CVector3D& b, TElementList<TGEdge>& out) const
{
    const TGNode* na = static_cast<const TGNode*>(VertexSet.Find(a));
    const TGNode* nb = static_cast<const TGNode*>(VertexSet.Find(b));
    if (!na || !nb)
        return 0;
    // Scanning the edges of one end is enough, since an edge between the two points is listed at
    // both nodes. Ends are matched by comparison here, not by address.
    for (TGEdge* edge : na->Edges) {
        const TGNode* s = edge->GetStart();
        const TGNode* e = edge->GetEnd();
        if ((s->Compare(*na) == 0 && e->Compare(*nb) == 0) || (s->Compare(*nb) == 0 && e->Compare(*na) == 0))
            out.Append(edge);
    }
    return out.GetCount();
}

// Works on the straight lines between the end nodes; the middle node of an arc plays no part.
CVector3D* TGModel::IntersectEdges(const TGEdge* e1, const TGEdge* e2, CVector3D& out, bool linesMode, float* s,
                                   float* t)
{
    return IntersectSegments3D(e1->GetStart()->Position, e1->GetEnd()->Position, e2->GetStart()->Position,
                               e2->GetEnd()->Position, out, linesMode, s, t, GeometryTolerance);
}

bool TGModel::IsPointOnEdge(const CVector3D& position) const
{
    for (const TGEdge* edge : EdgeList)
        if (IsPointOnSegment(position, edge->GetStart()->Position, edge->GetEnd()->Position, GeometryTolerance,
                             true, true))
            return true;
    return false;
}

// The list is optional and is appended to, but the result counts this call's matches alone.
int TGModel::CountEdgesThrough(const CVector3D& position, TElementList<TGEdge>* out) const
{
    int count = 0;
    for (TGEdge* edge : EdgeList) {
        if (!IsPointOnSegment(position, edge->GetStart()->Position, edge->GetEnd()->Position, GeometryTolerance,
                              true, true))
            continue;
        ++count;
        if (out)
            out->Append(edge);
    }
    return count;
}

namespace {

float SnapCoordinate(float x, float step)
{
    // A step of 0 turns snapping off and would otherwise be a division by zero.
    if (step == 0.0f)
        return x;
    const float k = std::trunc(x / step);
    const float a = k * step;
    // trunc rounds towards zero, so the other neighbour lies one step further out. For x = -7 and
    // step 5, k is -1 and the neighbours are -5 and -10.
    const float b = (x >= 0.0f ? k + 1.0f : k - 1.0f) * step;
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    // A tie goes to the higher line: with step 5, 7 gives 5, 7.5 gives 10 and -7.5 gives -5.
    return (x - low < high - x) ? low : high;
}

} // namespace

void TGModel::SnapToGrid(CVector3D& point) const
{
    point.x = SnapCoordinate(point.x, Settings.GridStepX);
    point.y = SnapCoordinate(point.y, Settings.GridStepY);
}

// Returns true when PreviousPoint and CurrentPoint hold a new segment in state 1. For points A, B,
// C, mode 1 yields AB and then takes C as a new start; other modes yield AB and BC, as the state
// stays 1. States above 1 return true and leave the points alone.
bool TGModel::TrackSegmentInput(const CVector3D& point, int mode)
{
    switch (InputState) {
    case 0:
        CurrentPoint = ChainStartPoint = point;
        InputState = 1;
        return false;
    case 1:
        if (point == CurrentPoint)
            return false;
        PreviousPoint = CurrentPoint;
        CurrentPoint = point;
        if (mode == 1) {
            InputState = 0;
            ChainStartPoint = point;
        }
        return true;
    default:
        return true;
    }
}

// Shares InputState and the two points with TrackSegmentInput, so the two inputs cannot run
// interleaved. True comes back for the second point as well as the third; the plane is set when
// the state returns to 0.
bool TGModel::DefinePlaneByThreePoints(const CVector3D& point)
{
    switch (InputState) {
    case 0:
        PreviousPoint = point;
        InputState = 1;
        return false;
    case 1:
        if (point == PreviousPoint)
            return false;
        CurrentPoint = point;
        InputState = 2;
        return true;
    case 2: {
        if (point == CurrentPoint)
            return false;
        InputState = 0;
        PlaneOrigin = PreviousPoint;
        PlaneX = Normalize(CurrentPoint - PreviousPoint);
        // Provisional: this direction merely fixes the plane and need not be perpendicular to
        // PlaneX.
        PlaneY = Normalize(point - PreviousPoint);
        PlaneZ = Normalize(CrossProduct(PlaneX, PlaneY));
        // Replaces it with the perpendicular axis. Points (0,0,0), (2,0,0), (1,1,0) give X =
        // (1,0,0) and Z = (0,0,1), and Y turns from (0.71,0.71,0) to (0,1,0).
        PlaneY = Normalize(CrossProduct(PlaneZ, PlaneX));
        return true;
    }
    default:
        return false;
    }
}
