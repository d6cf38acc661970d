#pragma once
// Closed contours of edges, holes and plates of the geometric model, and the
// planar unit that triangulates an outline for drawing.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "GObjects.h"
#include "Vector2D.h"

class TGPolygon;

// Where TGContour::NextVertex stands: the current cell and the edge list.
struct TGContourIterator {
    const TElementList<TGEdge>* List = nullptr;
    const TElementList<TGEdge>::Cell* Cell = nullptr;
};

class TGContour : public TGObject {
public:
    TElementList<TGEdge> Edges; // contour order, not owned

    TGObject* CreateNew() const override;
    TGObject* Clone() const override;
    void WriteToStream(std::FILE* stream, std::int32_t version) const override;
    // False when the edges could not be read; the contour is then empty.
    bool ReadFromStream(std::FILE* stream, std::int32_t version) override;

    // Called with null: the start node of the first edge; then the end node
    // of each edge but the last; then null.
    TGNode* NextVertex(const TGNode* previous, TGContourIterator& iterator) const;
    TGContourIterator Vertices() const { return TGContourIterator{&Edges, nullptr}; }
    TGNode* FindVertexAt(const CVector3D& position) const;
    void AppendEdge(TGEdge* edge);
    void DestroyEdges();

    bool BuildFromNodes(const TElementList<TGNode>& nodes);
    // Takes the positions from the back of the queue.
    bool BuildFromPoints(std::deque<CVector3D>& points);
    // False, with the contour as it was, when the edges make no closed chain.
    bool BuildFromEdges(const TElementList<TGEdge>& edges);
    void CopyEdgesFrom(const TGContour& other);
    void ReplaceNode(TGNode* old, TGNode* replacement);
    // Rebuilds the contour with one edge for every run of collinear straight
    // edges; the former edges stay with whoever owns them.
    void MergeCollinearEdges(float tolerance);

    CVector3D* GetNormal(CVector3D& out) const;
    void GetLocalAxes(CVector3D& origin, CVector3D& x, CVector3D& y, CVector3D& z) const;
    void GetBounds(float& minX, float& maxX, float& minY, float& maxY, float& minZ, float& maxZ) const;
    bool CheckCorners() const;
    bool ContainsPoint(const CVector3D& position) const;

    void Translate(float dx, float dy, float dz);
    void Rotate(const CVector3D& point, const CVector3D& direction, float angle);
    void Mirror(const CVector3D& a, const CVector3D& b);

    int GetDataSize() const;
    void SaveToBuffer(std::uint8_t*& cursor) const;
    void LoadFromBuffer(const std::uint8_t*& cursor);
    // The edge count, then the edges; false (the contour emptied) on failure.
    bool ReadEdges(std::FILE* stream, std::int32_t version);
};

class TGHole : public TGContour {
public:
    TGPolygon* OwnerPlate = nullptr; // not owning
};

class TGPolygon : public TGObject {
public:
    std::int32_t Recombine = 1;
    std::int32_t SecondProperty = 1;
    TGContour Outline;
    TElementList<TGHole> Holes; // not owned

    TGPolygon() = default;
    ~TGPolygon() override = default;

    TGObject* CreateNew() const override;
    TGObject* Clone() const override;
    int GetTypeCode() const override { return 3; }
    void WriteToStream(std::FILE* stream, std::int32_t version) const override;
    // False on a failed read; the holes read are destroyed.
    bool ReadFromStream(std::FILE* stream, std::int32_t version) override;
    void AssignGiven(const TGObject& other) override;

    void AssignFrom(const TGPolygon& other);
    void MarkDifferences(const TGPolygon& other);
    bool BuildFromNodes(const TElementList<TGNode>& nodes) { return Outline.BuildFromNodes(nodes); }
    bool BuildFromPoints(std::deque<CVector3D>& points) { return Outline.BuildFromPoints(points); }
    bool BuildFromEdges(const TElementList<TGEdge>& edges) { return Outline.BuildFromEdges(edges); }
    bool CheckOutline() const { return Outline.CheckCorners(); }
    void AddHole(TGHole* hole);

    void Translate(float dx, float dy, float dz);
    void Rotate(const CVector3D& point, const CVector3D& direction, float angle);
    void Mirror(const CVector3D& a, const CVector3D& b);

    int GetDataSize() const;
    void SaveToBuffer(std::uint8_t*& cursor) const;
    void LoadFromBuffer(const std::uint8_t*& cursor);

    // One plate of a Gmsh geometry script; false when the stream failed.
    bool WriteGmshGeometry(std::FILE* stream);

    // Destroys the outline's edges and the holes with their edges: for the
    // owner of a plate that no model holds.
    void DestroyParts();
};

// The corners of a closed contour for filling: the first edge's start, then
// for each edge the interior points of an arc (48 chords a full circle) and
// its end, all but the closing point.
std::vector<CVector3D> ContourFillPoints(const TGContour& contour);
// The triangles (three corners each) that fill the contour; none when it
// cannot be clipped. As long as the contour needs.
std::vector<CVector3D> TriangulateContour(const TGContour& contour);

// Ear clipping: n - 2 triangles (three positions each) into out, or 0.
int TriangulatePolygon(const CVector3D* points, int n, CVector3D* out, float sign);
CVector3D& ToPlaneCoordinates(CVector3D& out, const CVector3D& origin, const CVector3D& e1,
                              const CVector3D& e2, const CVector3D& e3, const CVector3D& position);
// Strictly inside; a point on a side or a corner is outside.
bool IsPointInTriangle2D(const CVector2D& p, const CVector2D& a, const CVector2D& b, const CVector2D& c);
