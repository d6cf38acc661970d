#pragma once
// Shells, each computed as its solid image of twice its nodes (the two node
// layers are the lower and upper surfaces), and the 8-node surface element.
#include "IPFE.h"

// The polygon of a shell: m corners and the mid-side node (0-based, -1 for
// none) of each side from corner i to corner i + 1. What the shell classes
// answer about their topology follows from it.
struct CShellSides {
    int corners;
    int mid[4];
    bool listsEdges;   // edges and face corners answer
    bool copiesFaces;  // CopyFaceNodes answers
    bool linearImage;  // corners only: the image tests inversion, faces draw flat
    int swaps[3][2];   // 1-based node pairs that Invert exchanges, 0 ends
};

namespace shell {
int CollectAdjacentNodes(const CBaseFE& e, const CShellSides& s, const CGridNode* node, CRingList<CGridNode>& out);
int CollectEdges(const CBaseFE& e, const CShellSides& s, CRingList<CElementEdge>& edges);
CElementEdge* MakeEdge(const CBaseFE& e, const CShellSides& s, const CGridNode* a, const CGridNode* b);
int GetFaceCorners(const CShellSides& s, int face, int* out);
int CopyFaceNodes(const CShellSides& s, int face, int* out);
void Invert(CBaseFE& e, const CShellSides& s);
// Points by IN1: the in-plane rule times two through the thickness.
int PointCount(const CBaseFE& e, const CShellSides& s);
int Points(const CBaseFE& e, const CShellSides& s, float* xi, float* eta, float* zeta, float* weight);
} // namespace shell

template <class Derived>
const CShellSides& ShellSidesOf();

// The flat shells draw their faces flat, the others as their solid image.
void DrawShell(CIPFE& shell, const TFEDrawView* view, bool flat);

template <class Derived, class Image, int N>
class TShellShape : public TElementClass<Derived, Image> {
public:
    int GetNodeCount() const override { return N; }
    bool IsShell() const override { return true; }
    bool IsSolid() const override { return false; }
    int GetIntegrationPointCount() const override { return shell::PointCount(*this, Sides()); }
    int GetIntegrationPoints(float* xi, float* eta, float* zeta, float* weight) const override
    {
        return shell::Points(*this, Sides(), xi, eta, zeta, weight);
    }
    bool IsInverted() const override { return Sides().linearImage && this->ImageInverted(); }
    void Invert() override { shell::Invert(*this, Sides()); }
    int CopyFaceNodes(int face, int* out) const override { return shell::CopyFaceNodes(Sides(), face, out); }
    int CollectEdges(CRingList<CElementEdge>& edges) const override { return shell::CollectEdges(*this, Sides(), edges); }
    CElementEdge* MakeEdge(const CGridNode* a, const CGridNode* b) const override
    {
        return shell::MakeEdge(*this, Sides(), a, b);
    }
    int GetFaceCorners(int face, int* out) const override { return shell::GetFaceCorners(Sides(), face, out); }
    int CollectAdjacentNodes(const CGridNode* node, CRingList<CGridNode>& nodes) const override
    {
        return shell::CollectAdjacentNodes(*this, Sides(), node, nodes);
    }
    int GetCornerPointIndices(int*) const override { return 0; }
    // Two fans a face row, one for each side of the mid-surface.
    int GetTriangleCount() const override { return this->GetFaceNodeCount(0) + this->GetFaceNodeCount(1); }
    int FaceTriangleCount(int face) const override { return face < 2 ? this->GetFaceNodeCount(face) : 0; }
    void FillTriangles(CSceneVertex*& cursor) override { this->FillShellTriangles(cursor); }
    void Draw(const TFEDrawView* view) override;

private:
    static const CShellSides& Sides() { return ShellSidesOf<Derived>(); }
};

template <class Derived, class Image, int N>
void TShellShape<Derived, Image, N>::Draw(const TFEDrawView* view)
{
    DrawShell(*this, view, Sides().linearImage);
}

class CSPFE_3_3 : public TShellShape<CSPFE_3_3, CIPFE_6_5, 3> {};
class CSPFE_4_4 : public TShellShape<CSPFE_4_4, CIPFE_8_6, 4> {};
class CSPFE_5_4 : public TShellShape<CSPFE_5_4, CIPFE_10_6, 5> {};
class CSPFE_6_3 : public TShellShape<CSPFE_6_3, CIPFE_12_5, 6> {};
class CSPFE_6_4 : public TShellShape<CSPFE_6_4, CIPFE_12_6, 6> {};
class CSPFE_7_4 : public TShellShape<CSPFE_7_4, CIPFE_14_6, 7> {};
class CSPFE_8_4 : public TShellShape<CSPFE_8_4, CIPFE_16_6, 8> {};

template <> const CShellSides& ShellSidesOf<CSPFE_3_3>();
template <> const CShellSides& ShellSidesOf<CSPFE_4_4>();
template <> const CShellSides& ShellSidesOf<CSPFE_5_4>();
template <> const CShellSides& ShellSidesOf<CSPFE_6_3>();
template <> const CShellSides& ShellSidesOf<CSPFE_6_4>();
template <> const CShellSides& ShellSidesOf<CSPFE_7_4>();
template <> const CShellSides& ShellSidesOf<CSPFE_8_4>();

// Four corner pairs, a lower (zeta -1) and an upper (zeta 1) node each, on
// one face; its normal runs along zeta.
class CSURF8 : public TSolidCounts<CSURF8, 8, 1> {
public:
    int GetIntegrationPointCount() const override { return 0; }
    int GetIntegrationPoints(float*, float*, float*, float*) const override { return 0; }
    int GetFaceNodeCount(int) const override { return 8; }
    const int* GetFaceNodes(int face) const override;
    int CopyFaceNodes(int face, int* out) const override;
    int ShapeFunctions(float* values, const CVector3D& point) const override;
    int ShapeDerivatives(float* dxi, float* deta, float* dzeta, const CVector3D& point) const override;
    CVector3D GetNodeNatural(int node) const override;
    CVector3D GetFaceCentreNatural(int) const override { return CVector3D(); }
    CVector3D FaceNormal(int face, const CVector3D& point, bool orient) const override;
    bool IsInverted() const override;
    void Invert() override;
    int GetCornerPointIndices(int*) const override { return 0; }
    int CollectAdjacentNodes(const CGridNode*, CRingList<CGridNode>& nodes) const override
    {
        nodes.Clear();
        return 0;
    }
    int GetTriangleCount() const override { return 0; }
    void FillTriangles(CSceneVertex*&) override {}
    void DrawContour(const TFEDrawView*) override {}
    void Draw(const TFEDrawView* view) override;
    // The face drawn as the loop of its corner pairs, each lower then upper,
    // round the corners in order (the face row zigzags across the diagonals).
    static const int kLoop[8];
};
