/*
 * Builds, edits, measures, stores and triangulates outlines made of edges, and plates made of one
 * outline and a list of hole contours. A contour keeps its edges in walking order, and the vertex
 * walk, the bounds and the point test all rest on that order. A plate passes geometric changes and
 * storage to its outline first and then to its holes. The writers, readers and size counts share
 * one layout, so a change to one has to be made in the others. For filling, a contour becomes a
 * ring of points, which is cut into triangles by clipping ears in the plane of its first three
 * points.
 */
#include "GContours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "FileBlocks.h"
#include "GeometryTests.h"
#include "TextError.h"

namespace {

// The first edge after the first whose direction turns away from it (or the
// last edge when none does), as a unit vector; the first direction in d1.
CVector3D TurningDirection(const TElementList<TGEdge>& edges, CVector3D& d1)
{
    d1 = CVector3D();
    CVector3D d;
    bool first = true;
    for (const TGEdge* edge : edges) {
        if (first) {
            d1 = Normalize(edge->GetDirection());
            d = d1;
            first = false;
            continue;
        }
        d = Normalize(edge->GetDirection());
        // The absolute value makes a reversed edge count as parallel too, since its cross product
        // with the first direction would give no usable normal. The limit is about 8 degrees: a
        // turn of 5 degrees (cosine 0.996) is passed over, one of 10 degrees (0.985) ends the
        // search.
        if (std::fabs(DotProduct(d1, d)) < 0.99f)
            break;
    }
    return d;
}

// The count and the images of a list's items; the loader makes each item.
template <class T>
void SaveItems(const TElementList<T>& items, std::uint8_t*& cursor)
{
    const std::int32_t count = items.GetCount();
    WriteMemoryBlock(cursor, &count, sizeof count);
    for (const T* item : items)
        item->SaveToBuffer(cursor);
}

// Counterpart of SaveItems: reads the 4-byte count, then lets each new item take its own image and
// move the cursor on. Items are added behind those already in the list, so a list that should
// equal the saved one must start empty.
template <class T>
void LoadItems(TElementList<T>& items, const std::uint8_t*& cursor)
{
    std::int32_t count = 0;
    ReadMemoryBlock(cursor, &count, sizeof count);
    for (std::int32_t i = 0; i < count; ++i) {
        T* item = new T();
        // The item joins the list before it is loaded, so the list already holds it if loading is
        // cut short.
        items.Append(item);
        item->LoadFromBuffer(cursor);
    }
}

template <class T>
void WriteItems(const TElementList<T>& items, std::FILE* stream, std::int32_t version)
{
    WriteStreamValue(stream, items.GetCount());
    for (const T* item : items)
        item->WriteToStream(stream, version);
}

TGEdge* NewEdge(TGNode* start, TGNode* end)
{
    TGEdge* edge = new TGEdge();
    edge->SetStart(start);
    edge->SetEnd(end);
    return edge;
}

} // namespace

// --- TGContour

TGObject* TGContour::CreateNew() const
{
    return new TGContour();
}

TGObject* TGContour::Clone() const
{
    TGContour* contour = new TGContour();
    contour->CopyWordsFrom(*this);
    contour->CopyEdgesFrom(*this);
    return contour;
}

void TGContour::WriteToStream(std::FILE* stream, std::int32_t version) const
{
    WriteItems(Edges, stream, version);
}

bool TGContour::ReadFromStream(std::FILE* stream, std::int32_t version)
{
    return ReadEdges(stream, version);
}

bool TGContour::ReadEdges(std::FILE* stream, std::int32_t version)
{
    std::int32_t count = 0;
    try {
        ReadFileBlock(stream, &count, sizeof count);
    } catch (const CTextError&) {
        return false;
    }
    // The count comes from the file, so it is compared with what the stream can still hold before
    // it drives any allocation.
    if (!StreamCanHold(stream, count, GEdgeStreamMinSize))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        TGEdge* edge = new TGEdge();
        Edges.Append(edge);
        if (!edge->ReadFromStream(stream, version)) {
            // A failed edge discards the whole list, including edges the contour had before the
            // call, so no partly read outline remains.
            DestroyEdges();
            return false;
        }
    }
    return true;
}

// Steps through the vertices: a null previous starts the walk, any other value continues it from
// the cell kept in the iterator. The first call gives the start of the first edge, later calls the
// end of the current edge. Edges AB, BC, CA give A, B, C and then null.
TGNode* TGContour::NextVertex(const TGNode* previous, TGContourIterator& iterator) const
{
    if (!iterator.List)
        ThrowText("Нулевой список");
    const TGEdge* edge;
    if (!previous) {
        // The list is circular, so the cell after the tail is the first one.
        iterator.Cell = iterator.List->IsEmpty() ? nullptr : iterator.List->GetTail()->Next;
        if (!iterator.Cell)
            return nullptr;
        edge = iterator.Cell->Item;
        return edge->GetStart();
    }
    // The walk stops at the last edge without returning its end, which in a closed contour is the
    // first vertex again.
    if (!iterator.Cell || iterator.Cell == iterator.List->GetTail())
        return nullptr;
    edge = iterator.Cell->Item;
    iterator.Cell = iterator.Cell->Next;
    return edge->GetEnd();
}

// Returns the first vertex that Compare finds equal to the position, or null. The end of the last
// edge is not visited, which matters while BuildFromEdges is still growing an open chain.
TGNode* TGContour::FindVertexAt(const CVector3D& position) const
{
    TGContourIterator it = Vertices();
    for (TGNode* v = NextVertex(nullptr, it); v; v = NextVertex(v, it))
        if (v->Compare(position) == 0)
            return v;
    return nullptr;
}

void TGContour::AppendEdge(TGEdge* edge)
{
    Edges.Append(edge);
    edge->OwnerContour = this;
}

// Removes each edge from the list before deleting it, so the list holds no pointer to a deleted
// edge.
void TGContour::DestroyEdges()
{
    while (!Edges.IsEmpty())
        delete Edges.RemoveFirst();
}

// Joins the given nodes themselves, not copies, in list order and closes the ring: A, B, C become
// edges AB, BC, CA. Fewer than three nodes give false and change nothing.
bool TGContour::BuildFromNodes(const TElementList<TGNode>& nodes)
{
    if (nodes.GetCount() < 3)
        return false;
    TGNode* previous = nullptr;
    auto link = [this](TGNode* a, TGNode* b) {
        TGEdge* edge = NewEdge(a, b);
        a->LinkEdge(edge);
        b->LinkEdge(edge);
        Edges.Append(edge);
    };
    TGEdge* firstEdge = nullptr;
    for (TGNode* node : nodes) {
        if (previous) {
            link(previous, node);
            if (!firstEdge)
                firstEdge = Edges.Last();
        }
        previous = node;
    }
    // The closing edge reuses the first node, so the ring has as many nodes as edges.
    link(previous, firstEdge->GetStart());
    return true;
}

// Takes the points from the back of the deque, so the contour runs against their order: P0, P1, P2
// become edges P2-P1, P1-P0, P0-P2. On success the deque is left empty; with fewer than three
// points it is untouched.
bool TGContour::BuildFromPoints(std::deque<CVector3D>& points)
{
    if (points.size() < 3)
        return false;
    auto link = [this](TGNode* a, TGNode* b) {
        TGEdge* edge = NewEdge(a, b);
        a->LinkEdge(edge);
        b->LinkEdge(edge);
        Edges.Append(edge);
    };
    TGNode* first = new TGNode(points.back());
    points.pop_back();
    TGNode* previous = first;
    while (!points.empty()) {
        TGNode* node = new TGNode(points.back());
        points.pop_back();
        link(previous, node);
        previous = node;
    }
    link(previous, first);
    return true;
}

// Sorts loose edges into a chain, working on copies so the given list stays as it is. The first
// edge fixes the direction, then any pool edge touching the chain's end is added, turned round if
// it touches with its own end. From AB, CB, CA the second becomes BC, and CA then ends on the
// existing node A.
bool TGContour::BuildFromEdges(const TElementList<TGEdge>& edges)
{
    std::vector<TGEdge*> pool;
    for (const TGEdge* edge : edges)
        pool.push_back(new TGEdge(*edge));
    if (pool.empty())
        return false;
    const std::int32_t before = Edges.GetCount();
    AppendEdge(pool.front());
    pool.erase(pool.begin());
    while (!pool.empty()) {
        TGEdge* last = Edges.Last();
        auto found = pool.end();
        bool reversed = false;
        for (auto it = pool.begin(); it != pool.end(); ++it) {
            if ((*it)->GetStart()->Compare(*last->GetEnd()) == 0) {
                found = it;
                break;
            }
            if ((*it)->GetEnd()->Compare(*last->GetEnd()) == 0) {
                found = it;
                reversed = true;
                break;
            }
        }
        if (found == pool.end()) {
            // Not one closed chain: undo what this call appended.
            for (TGEdge* edge : pool)
                delete edge;
            // Removing from the back down to the former count keeps the edges that were there
            // before the call.
            while (Edges.GetCount() > before)
                delete Edges.RemoveAt(Edges.GetCount() - 1);
            return false;
        }
        TGEdge* edge = *found;
        pool.erase(found);
        if (reversed)
            edge->Reverse();
        // Neighbours must share one node object, not two at equal positions, because ReplaceNode
        // compares pointers. The lookup below does the same for the end, so the closing edge
        // returns to the first edge's start node.
        edge->SetStart(last->GetEnd());
        if (TGNode* vertex = FindVertexAt(edge->GetEnd()->Position))
            edge->SetEnd(vertex);
        AppendEdge(edge);
    }
    return true;
}

// The own edges are deleted before the other's are read, so the two contours must be different
// objects.
void TGContour::CopyEdgesFrom(const TGContour& other)
{
    DestroyEdges();
    for (const TGEdge* edge : other.Edges)
        Edges.Append(new TGEdge(*edge));
}

void TGContour::ReplaceNode(TGNode* old, TGNode* replacement)
{
    if (old == replacement)
        return;
    // The old node may lose its last user here; keep it until the walk ends.
    TGNode::Acquire(old);
    for (TGEdge* edge : Edges) {
        if (edge->GetStart() == old)
            edge->SetStart(replacement);
        else if (edge->GetMiddle() == old)
            edge->SetMiddle(replacement);
        else if (edge->GetEnd() == old)
            edge->SetEnd(replacement);
    }
    TGNode::Release(old);
}

void TGContour::MergeCollinearEdges(float tolerance)
{
    std::vector<TGEdge*> former(Edges.begin(), Edges.end());
    Edges.Clear();
    if (former.empty())
        return;
    const int n = int(former.size());
    TGNode* first = new TGNode(former.front()->GetStart()->Position);
    TGNode* start = first;
    // The last edge must end on the very node the first one starts from; a new node at that
    // position would leave the ring open.
    auto endNode = [&](int i) { return i == n - 1 ? first : new TGNode(former[i]->GetEnd()->Position); };
    for (int i = 0; i < n;) {
        const TGEdge* edge = former[i];
        // Arcs are carried over one by one with their middle point and radius, and they end any
        // straight run. An arc without a middle node falls through and is rebuilt as a straight
        // line.
        if (edge->IsArc() && edge->GetMiddle()) {
            TGEdge* arc = NewEdge(start, endNode(i));
            arc->SetMiddle(new TGNode(edge->GetMiddle()->Position));
            arc->Radius = edge->Radius;
            Edges.Append(arc);
            start = arc->GetEnd();
            ++i;
            continue;
        }
        int j = i;
        CVector3D d1 = Normalize(edge->GetDirection());
        while (j + 1 < n && !former[j + 1]->IsArc()) {
            const CVector3D d2 = Normalize(former[j + 1]->GetDirection());
            if (std::fabs(DotProduct(d1, d2) - 1.0f) > tolerance)
                break;
            // Each edge is compared with its direct neighbour, not with the start of the run, so
            // small turns can add up within one merged edge.
            d1 = d2;
            ++j;
        }
        TGEdge* line = NewEdge(start, endNode(j));
        Edges.Append(line);
        start = line->GetEnd();
        i = j + 1;
    }
}

// The cross product of the first edge with the first edge that really turns from it. Its sign
// follows that one turn, not the winding of the whole outline.
CVector3D* TGContour::GetNormal(CVector3D& out) const
{
    CVector3D d1;
    const CVector3D d = TurningDirection(Edges, d1);
    out = Normalize(CrossProduct(d1, d));
    return &out;
}

// Right-handed axes with x along the first edge and z along the normal. With a first edge along
// (1,0,0) and a next one along (0,1,0), z is (0,0,1) and y is (0,1,0). As x and z are
// perpendicular unit vectors, y needs no normalizing.
void TGContour::GetLocalAxes(CVector3D& origin, CVector3D& x, CVector3D& y, CVector3D& z) const
{
    origin = Edges.IsEmpty() ? CVector3D() : Edges.First()->GetStart()->Position;
    const CVector3D d = TurningDirection(Edges, x);
    z = Normalize(CrossProduct(x, d));
    y = CrossProduct(z, x);
}

// An empty contour gives six zeros. The box covers the vertices; the middle point of an arc does
// not widen it.
void TGContour::GetBounds(float& minX, float& maxX, float& minY, float& maxY, float& minZ, float& maxZ) const
{
    minX = minY = minZ = 0.0f;
    maxX = maxY = maxZ = 0.0f;
    bool first = true;
    TGContourIterator it = Vertices();
    for (TGNode* v = NextVertex(nullptr, it); v; v = NextVertex(v, it)) {
        const CVector3D& p = v->Position;
        if (first) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            minZ = maxZ = p.z;
            first = false;
            continue;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
}

// Gives false when an edge continues the one before it in nearly the same direction, that is, with
// a cosine of 0.99 or more. An edge that doubles back has a cosine of -1 and passes.
bool TGContour::CheckCorners() const
{
    bool first = true;
    CVector3D d;
    for (const TGEdge* edge : Edges) {
        const CVector3D e = Normalize(edge->GetDirection());
        if (!first && std::fabs(DotProduct(d, e) - 1.0f) <= 0.01f)
            return false;
        d = e;
        first = false;
    }
    return true;
}

bool TGContour::ContainsPoint(const CVector3D& position) const
{
    std::vector<const CVector3D*> vertices;
    TGContourIterator it = Vertices();
    for (TGNode* v = NextVertex(nullptr, it); v; v = NextVertex(v, it))
        vertices.push_back(&v->Position);
    // Fewer than three vertices enclose nothing.
    if (vertices.size() < 3)
        return false;
    // The test runs on the polygon of the vertices, so an arc counts as its chord.
    return IsPointInPolygon(position, vertices.data(), int(vertices.size()));
}

void TGContour::Translate(float dx, float dy, float dz)
{
    for (TGEdge* edge : Edges)
        edge->Translate(dx, dy, dz);
}

void TGContour::Rotate(const CVector3D& point, const CVector3D& direction, float angle)
{
    for (TGEdge* edge : Edges)
        edge->Rotate(point, direction, angle);
}

void TGContour::Mirror(const CVector3D& a, const CVector3D& b)
{
    for (TGEdge* edge : Edges)
        edge->Mirror(a, b);
}

int TGContour::GetDataSize() const
{
    // The 4 bytes are the edge count that SaveItems puts in front of the edges.
    int size = 4;
    for (const TGEdge* edge : Edges)
        size += edge->GetDataSize();
    return size;
}

void TGContour::SaveToBuffer(std::uint8_t*& cursor) const
{
    SaveItems(Edges, cursor);
}

void TGContour::LoadFromBuffer(const std::uint8_t*& cursor)
{
    LoadItems(Edges, cursor);
}

// --- TGPolygon

TGObject* TGPolygon::CreateNew() const
{
    return new TGPolygon();
}

TGObject* TGPolygon::Clone() const
{
    TGPolygon* plate = new TGPolygon();
    plate->AssignFrom(*this);
    return plate;
}

// Adds deep copies behind what the plate already holds instead of replacing it, so the target
// should be empty, as it is in Clone.
void TGPolygon::AssignFrom(const TGPolygon& other)
{
    CopyWordsFrom(other);
    for (const TGEdge* edge : other.Outline.Edges)
        Outline.Edges.Append(static_cast<TGEdge*>(edge->Clone()));
    for (const TGHole* hole : other.Holes) {
        TGHole* copy = new TGHole();
        for (const TGEdge* edge : hole->Edges)
            copy->Edges.Append(static_cast<TGEdge*>(edge->Clone()));
        Holes.Append(copy);
    }
}

// Takes over those properties that carry a real value and leaves the others alone. Together with
// MarkDifferences this lets one plate stand for several: a property on which they differ is marked
// undefined and is then not written back.
void TGPolygon::AssignGiven(const TGObject& other)
{
    const TGPolygon* plate = dynamic_cast<const TGPolygon*>(&other);
    if (!plate)
        return;
    if (std::uint32_t(plate->SecondProperty) != GivenUndefined)
        SecondProperty = plate->SecondProperty;
    if (std::uint32_t(plate->Recombine) != GivenUndefined)
        Recombine = plate->Recombine;
}

// A marked property stays undefined over further calls, because a real value differs from the mark
// and sets it again. Values 1, 0, 1 therefore end as undefined, not as 1.
void TGPolygon::MarkDifferences(const TGPolygon& other)
{
    if (SecondProperty != other.SecondProperty)
        SecondProperty = std::int32_t(GivenUndefined);
    if (Recombine != other.Recombine)
        Recombine = std::int32_t(GivenUndefined);
}

// The plate takes the hole over: DestroyParts later deletes it together with its edges.
void TGPolygon::AddHole(TGHole* hole)
{
    Holes.Append(hole);
    hole->OwnerPlate = this;
}

void TGPolygon::Translate(float dx, float dy, float dz)
{
    Outline.Translate(dx, dy, dz);
    for (TGHole* hole : Holes)
        hole->Translate(dx, dy, dz);
}

void TGPolygon::Rotate(const CVector3D& point, const CVector3D& direction, float angle)
{
    Outline.Rotate(point, direction, angle);
    for (TGHole* hole : Holes)
        hole->Rotate(point, direction, angle);
}

void TGPolygon::Mirror(const CVector3D& a, const CVector3D& b)
{
    Outline.Mirror(a, b);
    for (TGHole* hole : Holes)
        hole->Mirror(a, b);
}

int TGPolygon::GetDataSize() const
{
    int size = Outline.GetDataSize() + 4;
    for (const TGHole* hole : Holes)
        size += hole->GetDataSize();
    return size;
}

// The buffer image holds geometry alone, outline first and then the counted holes. SecondProperty
// and Recombine go to the stream but not into this image, and GetDataSize leaves them out as well.
void TGPolygon::SaveToBuffer(std::uint8_t*& cursor) const
{
    Outline.SaveToBuffer(cursor);
    SaveItems(Holes, cursor);
}

void TGPolygon::LoadFromBuffer(const std::uint8_t*& cursor)
{
    Outline.LoadFromBuffer(cursor);
    LoadItems(Holes, cursor);
}

void TGPolygon::WriteToStream(std::FILE* stream, std::int32_t version) const
{
    WriteHead(stream);
    Outline.WriteToStream(stream, version);
    WriteItems(Holes, stream, version);
    WriteStreamValue(stream, SecondProperty);
    WriteStreamValue(stream, Recombine);
}

bool TGPolygon::ReadFromStream(std::FILE* stream, std::int32_t version)
{
    try {
        ReadHead(stream);
        if (!Outline.ReadEdges(stream, version))
            return false;
        std::int32_t count = 0;
        ReadFileBlock(stream, &count, sizeof count);
        // A hole takes at least 4 bytes in the stream, the size of its own edge count, which
        // bounds how many can still follow.
        if (!StreamCanHold(stream, count, 4))
            return false;
        for (std::int32_t i = 0; i < count; ++i) {
            TGHole* hole = new TGHole();
            Holes.Append(hole);
            if (!hole->ReadEdges(stream, version)) {
                // One unreadable hole removes all holes read so far.
                while (!Holes.IsEmpty()) {
                    TGHole* read = Holes.RemoveFirst();
                    read->DestroyEdges();
                    delete read;
                }
                return false;
            }
        }
        ReadFileBlock(stream, &SecondProperty, sizeof SecondProperty);
        ReadFileBlock(stream, &Recombine, sizeof Recombine);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TGPolygon::DestroyParts()
{
    Outline.DestroyEdges();
    while (!Holes.IsEmpty()) {
        TGHole* hole = Holes.RemoveFirst();
        hole->DestroyEdges();
        delete hole;
    }
}

// --- Planar unit

CVector3D& ToPlaneCoordinates(CVector3D& out, const CVector3D& origin, const CVector3D& e1,
                              const CVector3D& e2, const CVector3D& e3, const CVector3D& position)
{
    // With perpendicular unit axes the first two results are positions in the plane and the third
    // is the signed distance from it. The result is assigned after all three products are formed,
    // so out may be the same object as an input.
    const CVector3D d = position - origin;
    out = CVector3D(DotProduct(d, e1), DotProduct(d, e2), DotProduct(d, e3));
    return out;
}

namespace {

// Positive when b lies counterclockwise from a, zero when they are parallel.
float Cross2D(const CVector2D& a, const CVector2D& b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

// True for points strictly inside, whichever way the triangle winds. A point on a side or corner
// makes one product zero and counts as outside, so a vertex that merely touches an ear does not
// block it in TriangulatePolygon.
bool IsPointInTriangle2D(const CVector2D& p, const CVector2D& a, const CVector2D& b, const CVector2D& c)
{
    const float u = Cross2D(p - a, b - a);
    const float v = Cross2D(p - b, c - b);
    const float w = Cross2D(p - c, a - c);
    return (u > 0.0f && v > 0.0f && w > 0.0f) || (u < 0.0f && v < 0.0f && w < 0.0f);
}

// Cuts a simple planar polygon into n - 2 triangles by clipping ears, and returns their number or
// 0 on failure. The out array needs room for 3(n - 2) points and is written after the whole
// outline has been clipped, so a failure leaves it untouched.
int TriangulatePolygon(const CVector3D* points, int n, CVector3D* out, float sign)
{
    if (!points || n <= 2)
        return 0;
    std::vector<std::array<int, 3>> triangles;
    if (n == 3) {
        triangles.push_back({0, 1, 2});
    } else {
        // Points 0, 1 and 2 span the plane, so they must not lie on one line. The axes are laid so
        // that the corner at point 1 always measures positive. A positive sign therefore declares
        // that corner convex, and a negative one declares it reflex.
        const CVector3D& p1 = points[1];
        const CVector3D e1 = Normalize(points[0] - p1);
        const CVector3D k = Normalize(CrossProduct(points[0] - p1, points[2] - p1));
        const CVector3D e2 = Normalize(CrossProduct(k, e1));
        std::vector<CVector2D> q(n);
        std::vector<int> next(n), previous(n);
        for (int i = 0; i < n; ++i) {
            const CVector3D d = points[i] - p1;
            q[i] = CVector2D(DotProduct(d, e1), DotProduct(d, e2));
            next[i] = (i + 1) % n;
            previous[i] = (i + n - 1) % n;
        }
        int head = 0;
        int remaining = n;
        int a = head, b = next[a], c = next[b];
        int misses = 0;
        while (remaining > 3) {
            // An ear is a convex corner b whose triangle a, b, c contains no other remaining
            // vertex. For the square (0,0), (1,0), (1,1), (0,1) and sign 1, corner 1 is cut first
            // as 0, 1, 2, and the rest is 0, 2, 3.
            bool ear = Cross2D(q[a] - q[b], q[c] - q[b]) * sign > 0.0f;
            for (int v = next[c]; ear && v != a; v = next[v])
                if (IsPointInTriangle2D(q[v], q[a], q[b], q[c]))
                    ear = false;
            if (ear) {
                triangles.push_back({a, b, c});
                next[a] = c;
                previous[c] = a;
                // The final triangle is read starting from head, so head must not stay on a vertex
                // that was just cut off.
                if (head == b)
                    head = c;
                --remaining;
                misses = 0;
                // After a cut, a stays and its new neighbour c becomes the next corner to test.
                b = c;
                c = next[c];
            } else {
                // A whole round without an ear: the outline cannot be clipped.
                if (++misses >= remaining)
                    return 0;
                a = b;
                b = c;
                c = next[c];
            }
        }
        triangles.push_back({head, next[head], next[next[head]]});
    }
    if (!out || int(triangles.size()) != n - 2)
        return 0;
    for (const auto& t : triangles)
        for (int i : t)
            *out++ = points[i];
    return n - 2;
}

// Lists the corners in walking order, with the tessellated points of each arc placed before the
// arc's end.
std::vector<CVector3D> ContourFillPoints(const TGContour& contour)
{
    std::vector<CVector3D> points;
    if (contour.Edges.IsEmpty())
        return points;
    points.push_back(contour.Edges.First()->GetStart()->Position);
    for (const TGEdge* edge : contour.Edges) {
        if (edge->IsArc())
            edge->Tessellate(48, points);
        points.push_back(edge->GetEnd()->Position);
    }
    // The end of the last edge repeats the start of a closed contour: AB, BC, CA collect A, B, C,
    // A and leave A, B, C. A repeated point would add a corner without area.
    points.pop_back();
    return points;
}

std::vector<CVector3D> TriangulateContour(const TGContour& contour)
{
    const std::vector<CVector3D> points = ContourFillPoints(contour);
    // Also keeps the unsigned subtraction below from wrapping round for 0 or 1 points.
    if (points.size() < 3)
        return {};
    std::vector<CVector3D> triangles(3 * (points.size() - 2));
    const int n = TriangulatePolygon(points.data(), int(points.size()), triangles.data(), 1.0f);
    // When clipping fails, n is 0 and the result becomes empty, so no unfilled points are
    // returned. Five points succeed with 3 triangles, 9 points in all.
    triangles.resize(3 * size_t(n));
    return triangles;
}
