#pragma once
// The geometric model: its top-level objects (lines, beams, plates), the node
// graph that joins their edges through shared nodes, the selection lists, the
// working plane, the insertion settings and the point input.
//
// Ownership: the object list owns the lines, beams and plates; the hole list
// the holes; the edge list the edges of contours and holes and the free edges
// no object owns. Clear destroys everything the lists reach, also the parts
// of plates read or detached that no list names, each object once. The nodes
// of the vertex set belong to the model (GObjects.h gives the rest).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GContours.h"
#include "GMesh.h"
#include "VertexSet.h"

inline constexpr float GeometryTolerance = 0.5f;

struct TGModelSettings {
    std::int32_t GridCellsX = 10;
    std::int32_t GridCellsY = 10;
    float GridStepX = 1.0f;
    float GridStepY = 1.0f;
    float FilletRadius = 1.0f;
    bool Flag1 = false;
    bool Flag2 = false;
    float Value = 25.0f;
    bool Flag3 = true;
    // Window pixels within which the view's finders take a node or an edge.
    std::int32_t PickTolerance = 10;
    bool Flag4 = true;
    bool Flag5 = true;
    // What an edge picked in the view is for: 0 nothing, 1 a fillet once two
    // are picked, others only the picked-edge list.
    std::int32_t PickMode = 1;
    TGPolygon PlateTemplate;
    GBeam BeamTemplate;
    GBeam ColumnTemplate;
};

class TGModel : public GMesh {
public:
    CVertexSet VertexSet;
    TElementList<TGEdge> EdgeList;
    TElementList<TGContour> OuterContours;
    TElementList<TGHole> HoleList;
    TElementList<TGEdge> PickedEdges;
    TElementList<TGObject> Objects;
    TElementList<TGObject> Selected;
    // Edges a fillet replaced that no other list holds; the model frees them.
    TElementList<TGEdge> RetiredEdges;

    CVector3D PlaneOrigin{0.0f, 0.0f, 0.0f};
    CVector3D PlaneX{1.0f, 0.0f, 0.0f};
    CVector3D PlaneY{0.0f, 1.0f, 0.0f};
    CVector3D PlaneZ{0.0f, 0.0f, 1.0f};

    TGModelSettings Settings;

    CVector3D PreviousPoint;
    CVector3D CurrentPoint;
    CVector3D ChainStartPoint;
    std::int32_t InputState = 0;

    TGModel() = default;
    TGModel(const TGModel&) = delete;
    TGModel& operator=(const TGModel&) = delete;
    ~TGModel() override;

    void Clear() override;
    virtual void Refresh() {}

    TGObject* CreateNew() const override;
    TGObject* Clone() const override;

    // Container and stream (GModel.cpp).
    void WriteObjects(std::FILE* stream, std::int32_t version) const;
    // False, with the model as it was, at the first object that fails; an
    // unknown type code or a short read of a count throws, likewise.
    bool ReadObjects(std::FILE* stream, std::int32_t version);
    // The model's objects replaced by those of another model (which is
    // left empty), registered with the node graph.
    void AdoptObjects(TGModel& source);
    static TGObject* CreateObject(int typeCode);
    void AddObject(TGObject* object);
    std::int32_t NextObjectNumber() const { return Objects.GetCount() + 1; }
    TGObject* FindObjectByNumber(std::int32_t number) const;
    void RenumberObjects(std::int32_t& counter);
    bool ContainsPlatesOrBeams() const;
    void DetachEdge(TGEdge* edge);
    void DetachPolygon(TGPolygon* plate);
    void RebuildGraph();
    static int CollectEdgesBetween(TGNode* a, TGNode* b, TElementList<TGEdge>& out);
    int FindEdgesBetween(const CVector3D& a, const CVector3D& b, TElementList<TGEdge>& out) const;
    static CVector3D* IntersectEdges(const TGEdge* e1, const TGEdge* e2, CVector3D& out, bool linesMode,
                                     float* s, float* t);
    bool IsPointOnEdge(const CVector3D& position) const;
    int CountEdgesThrough(const CVector3D& position, TElementList<TGEdge>* out) const;
    void SnapToGrid(CVector3D& point) const;
    bool TrackSegmentInput(const CVector3D& point, int mode);
    bool DefinePlaneByThreePoints(const CVector3D& point);

    // Building operations (GModelBuild.cpp).
    void AddEdge(TGEdge* edge);
    void AttachPolygon(TGPolygon* plate);
    bool AttachContourToPlate(TGContour* contour);
    TGPolygon* FindPlateAt(const CVector3D& point) const;
    TGPolygon* AddRectangularPlate(const CVector3D& corner, const CVector3D& opposite);
    TGPolygon* AddCircularPlate(const CVector3D& centre, const CVector3D& onCircle);
    TGHole* AddRectangularHole(const CVector3D& corner, const CVector3D& opposite, TGPolygon* plate);
    TGHole* AddCircularHole(const CVector3D& centre, const CVector3D& onCircle, TGPolygon* plate);
    TGHole* AddHoleFromNodes(TElementList<TGNode>& nodes, TGPolygon* plate);
    GBeam* AddColumn(const CVector3D& base);
    bool AddLineFromInput(const CVector3D& point);
    CVector3D GlobalToPlane(const CVector3D& point) const;
    CVector3D PlaneToGlobal(const CVector3D& point) const;
    void SetPlaneOrigin(const CVector3D& point) { PlaneOrigin = point; }
    bool ResetPlane();
    void RotatePlane(float degrees);
    void MoveNode(TGNode* node, const CVector3D& position);
    void TranslateObject(TGObject* object, const CVector3D& v, int copies);
    void TranslateSelection(const CVector3D& base, const CVector3D& target, int copies);
    void RotateObject(TGObject* object, const CVector3D& point, const CVector3D& direction, float angle,
                      int copies);
    void RotateSelection(const CVector3D& point, const CVector3D& direction, float angle, int copies);
    void MirrorObject(TGObject* object, const CVector3D& a, const CVector3D& b, bool asCopy);
    void MirrorSelection(const CVector3D& a, const CVector3D& b, bool asCopy);

    // Numbers the objects after the table's entries and enters each at
    // its number - 1, so a selection name leads back to it.
    void EnterInPickTable(std::vector<CStdObject*>& table);

    // Selection (GModelSelection.cpp).
    void ClearSelection();
    bool HasSelection() const { return !Selected.IsEmpty(); }
    void SelectAll();
    void InvertSelection();

    // Fillets (GModelFillet.cpp): null, with the model as it was, on refusal.
    TGEdge* MakeFilletArc(const CVector3D& corner, CVector3D& a, CVector3D& b, float r);
    TGEdge* FilletEdges(TGEdge* e1, TGEdge* e2, float r);
    TGEdge* FilletContourCorner(TGEdge* e1, TGEdge* e2, float r);
    TGEdge* FilletPicked();

    // Gmsh geometry script of the selected plates (GmshWriter.cpp); false
    // when the stream failed.
    bool ExportGmshGeometry(std::FILE* stream);

    // The model's node standing at the node's place: a stored one, or the
    // node itself, then stored.
    TGNode* CanonicalNode(TGNode* node);

private:
    // Moves every edge of the node onto the other node and lets it go.
    void MergeNodeInto(TGNode* node, TGNode* target);
    // A copy of a line, beam or plate with the source's values, or null.
    static TGObject* CopyObject(const TGObject* object);
    void RegisterObject(TGObject* object);
    void DetachObject(TGObject* object);
    // The model-list shape of the three transforms.
    template <class Transform>
    void TransformObject(TGObject* object, int copies, Transform transform);
    void AttachContourEdges(TGContour* contour);
    // The corner of two edges and their far points moved to the tangent
    // points, with the arc between them; null on refusal.
    TGEdge* FilletCorner(TGEdge* e1, TGEdge* e2, float r, CVector3D& a, CVector3D& b, bool& e1Forward,
                         bool& e2Forward);
    // Detaches a replaced edge and keeps it for Clear.
    void RetireEdge(TGEdge* edge);
};
