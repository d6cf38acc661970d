#pragma once
// The isoparametric elements: the base that turns a class's topology and
// shape functions into geometry, and the thirteen solids named after their
// node and face counts.
#include "ElementClass.h"
#include "SolidTopology.h"

class CIPFE : public CBaseFE {
public:
    bool IsSolid() const override { return true; }
    // Links the nodes, fills the node points (two layers for shells) and the
    // face centres.
    void Prepare() override;
    CVector3D NaturalToGlobal(const CVector3D& point) const override;
    CVector3D SurfaceNormal(const CVector3D& point) const override;
    void GetLocalAxes(const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3) const override;
    CVector3D GetNormalBetweenNodes(const CGridNode* a, const CGridNode* b, int face) const override;
    int GetTriangleCount() const override;
    void FillTriangles(CSceneVertex*& cursor) override;
    void InitPointResults(const CVector3D& axis) override;
    void ScalePointAxes(float fr, float fs, float fa) override;
    void MirrorPointAxes(char letter) override;

    // What the class's topology gives.
    int GetFaceNodeCount(int face) const override;
    const int* GetFaceNodes(int face) const override;
    int CopyFaceNodes(int face, int* out) const override;
    int ShapeFunctions(float* values, const CVector3D& point) const override;
    CVector3D GetNodeNatural(int node) const override;
    CVector3D GetFaceCentreNatural(int face) const override;
    // The rule of the class's shape; a code that names no rule gives none.
    int GetIntegrationPointCount() const override;
    int GetIntegrationPoints(float* xi, float* eta, float* zeta, float* weight) const override;
    int GetCornerPointIndices(int* out) const override;
    int CollectAdjacentNodes(const CGridNode* node, CRingList<CGridNode>& nodes) const override;
    bool IsInverted() const override;
    void Invert() override;
    int CollectEdges(CRingList<CElementEdge>& edges) const override;
    CElementEdge* MakeEdge(const CGridNode* a, const CGridNode* b) const override;
    int GetFaceCorners(int face, int* out) const override;

    // The face's nodes ordered so that its normal points out of the element;
    // each output may be null. Returns the face's node count.
    virtual int GetFaceOutline(int face, int* ids, CVector3D* points, CVector3D* normals) const;
    virtual void GetFaceCentreAndNormal(int face, CVector3D& centre, CVector3D& normal) const;
    // Derivatives of the shape functions at a natural point.
    virtual int ShapeDerivatives(float* dxi, float* deta, float* dzeta, const CVector3D& point) const;
    // Unit normal of a 0-based face; with orient set it is turned to point
    // away from the element's interior.
    virtual CVector3D FaceNormal(int face, const CVector3D& point, bool orient) const;
    // J rows are the natural tangents; inverse by the adjugate.
    virtual void ComputeJacobian(const float* dxi, const float* deta, const float* dzeta, float J[9], float inverse[9],
                                 float& determinant) const;
    // 6 rows of 60 columns; the first 3n of each row are written.
    virtual void ComputeStrainMatrix(const CVector3D& point, float B[6][60]) const;

    // Face axes of a 1-based face (zero for any other number).
    void GetFaceAxes(int face, const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3) const;
    void GetTangents(const CVector3D& point, CVector3D tangents[3]) const;
    void GetSurfaceFrame(const CVector3D& point, CVector3D frame[3]) const;
    float GetSectionThickness() const;

    // Drawing into the view's GL scene.
    void Draw(const TFEDrawView* view) override;
    void DrawContour(const TFEDrawView* view) override;
    void DrawLocalAxes(const TFEDrawView* view) override;
    void DrawFaceAxes(const TFEDrawView* view) override;
    void SetVertexColour(const CVector3D& colour, int face) override;
    CVector3D GetFaceColour(const TFEDrawView* view, int face) const;
    // Faces as fans about their centres, outlines from the third face on.
    void DrawSolidFaces(const TFEDrawView* view);
    void DrawFlatFaces(const TFEDrawView* view);
    void DrawFlatContour(const TFEDrawView* view);
    void DrawMidSurface(const TFEDrawView* view);
    void DrawNodeStressVectors(const TFEDrawView* view);
    void FillShellTriangles(CSceneVertex*& cursor);
    // Triangles the scene holds for one face.
    virtual int FaceTriangleCount(int face) const;
    // Element point k (face f) moved by the presentation at the view's scale.
    CVector3D DisplacedPoint(const TFEDrawView* view, int k) const;
    CVector3D FaceDisplacement(const TFEDrawView* view, int face) const;

    // The class's shape; null for an element without one.
    virtual const CSolidTopology* GetTopology() const { return nullptr; }

    // No class has more element points than this.
    static constexpr int kMaxPoints = 20;

protected:
    // The solid test of a mirrored node order, on whatever nodes it holds.
    bool ImageInverted() const;
    CIPFE(int nodeCount, int pointCount, int faceCount) : CBaseFE(nodeCount, pointCount, faceCount) {}

private:
    // The topology when the element holds one node per topology node (a
    // shell built on the class does not).
    const CSolidTopology* NodeTopology() const;
    void PrepareShellPoints();
    // The integration code of the element type for the class's rule.
    std::int32_t IntegrationCode() const;
    int FlatFaceOutline(int face, int* ids, CVector3D* points, CVector3D* normals) const;
    CElementEdge* NewEdge(const CSolidEdge& edge, bool ordered) const;
};

// An isoparametric element of N nodes and M faces.
template <class Derived, int N, int M>
class TSolidCounts : public TElementClass<Derived, CIPFE> {
public:
    TSolidCounts() : TElementClass<Derived, CIPFE>(N, N, M) {}
    int GetNodeCount() const override { return N; }
    int GetFaceCount() const override { return M; }
};

// A solid, whose shape is its constant description.
template <class Derived, int N, int M>
class TSolidShape : public TSolidCounts<Derived, N, M> {
public:
    const CSolidTopology* GetTopology() const override { return &SolidTopologyOf<Derived>(); }
};

class CIPFE_4_4 : public TSolidShape<CIPFE_4_4, 4, 4> {};
class CIPFE_5_5 : public TSolidShape<CIPFE_5_5, 5, 5> {};
class CIPFE_6_5 : public TSolidShape<CIPFE_6_5, 6, 5> {};
class CIPFE_8_6 : public TSolidShape<CIPFE_8_6, 8, 6> {};
class CIPFE_10_4 : public TSolidShape<CIPFE_10_4, 10, 4> {};
class CIPFE_10_6 : public TSolidShape<CIPFE_10_6, 10, 6> {};
class CIPFE_12_5 : public TSolidShape<CIPFE_12_5, 12, 5> {};
class CIPFE_12_6 : public TSolidShape<CIPFE_12_6, 12, 6> {};
class CIPFE_13_5 : public TSolidShape<CIPFE_13_5, 13, 5> {};
class CIPFE_14_6 : public TSolidShape<CIPFE_14_6, 14, 6> {};
class CIPFE_15_5 : public TSolidShape<CIPFE_15_5, 15, 5> {};
class CIPFE_16_6 : public TSolidShape<CIPFE_16_6, 16, 6> {};

// The serendipity hexahedron, which alone turns its node order by quarter
// turns.
class CIPFE_20_6 : public TSolidShape<CIPFE_20_6, 20, 6> {
public:
    void RotateNodes(int axis, int turns) override;
    void ApplyNodeTransform(const CNodeTransform& recipe) override;
};

template <> const CSolidTopology& SolidTopologyOf<CIPFE_4_4>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_5_5>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_6_5>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_8_6>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_10_4>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_10_6>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_12_5>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_12_6>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_13_5>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_14_6>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_15_5>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_16_6>();
template <> const CSolidTopology& SolidTopologyOf<CIPFE_20_6>();
