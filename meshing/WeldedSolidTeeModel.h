#pragma once
// The solid quarter of a welded tee whose weld seam between branch and run
// is a region of its own (without pad, or with a pad welded at its edge).
// Run axis z, branch axis y, the quarter x >= 0, z >= 0. Every grid has 2N+1
// rows round the branch (row 0 in the plane x = 0, row 2N in z = 0) and its
// columns across a wall, column 0 on the inner surface; the quadratic grids
// hold no node where row and column are both odd.
#include <memory>
#include <vector>

#include "NodeGrid.h"
#include "SolidMeshBuilder.h"
#include "SolidTeeModel.h"
#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;
struct STAC_LOAD3;

// Sub-kinds 0 and 1; sub-kind 2 gives null with nothing built and the tee
// untouched. The model returned is the caller's. variantIndex 0 puts the
// internal pressure on the wetted faces, -1 is the heat model.
CGridModel* BuildWeldedSolidTeeModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

// The tee's values the builder reads, under the names the mesh uses.
struct TWeldedTeeInput {
    explicit TWeldedTeeInput(const TOrvTroinik& tee);
    int teeSubKind = 0;
    bool heat = false;
    float weldInnerHeight = 0, weldOuterHeight = 0, weldRunLeg = 0, padBevelAngle = 0;
    int wallLayers = 0, branchWallLayers = 0, padLayers = 0, weldLayers = 0, padJoinedToRun = 0;
    float outerSurfaceCf1 = 0, outerSurfaceCf2 = 0, branchSurfaceCf1 = 0, branchSurfaceCf2 = 0;
};

struct TWeldedSolidTeeBuilder {
    TWeldedSolidTeeBuilder(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

    // The model, loaded, numbered and handed over; null for sub-kind 2.
    // The work state is released however it ends.
    CGridModel* Build();

    TOrvTroinik& tee;
    int variantIndex;
    const STAC_LOAD3* load;
    TWeldedTeeInput in;
    CSolidMeshBuilder work;
    std::unique_ptr<CGridModel> owned;
    CGridModel* model = nullptr;

    int subKind = 0;
    bool heat = false;
    float R = 0, T = 0, Ri = 0, r = 0, t = 0, ri = 0, h = 0, w = 0;
    int A = 0, B = 0, C = 0, N = 0, M = 0;
    float dphi = 0, L = 0, H = 0, halfRun = 0;
    float pressure = 1.0f, innerTemperature = 0;
    std::vector<float> phi; // per row, accumulated
    CVector3D ex, ey, ez;

    CMaterialIso *m1 = nullptr, *m2 = nullptr, *m3 = nullptr, *m4 = nullptr, *m5 = nullptr, *m6 = nullptr;
    CNodeType* nodeType = nullptr;
    CElementType *hexType = nullptr, *wedgeType = nullptr;

    CNodeGrid branchEndSection, branchFootSection, branchRefSection, weldBaseSurface, weldTopSection;
    CNodeGrid holeFaceSection, toeSection;
    CNodeGrid zoneBoundary, zoneEndRing, zoneSideSection, runBottomSection, runEndSection;
    CNodeGrid prevSection, curSection, midSection;
    CNodeGrid footEdgeSection, padEdgeSection;
    CNodeGrid padInnerEdge, padEdgeFace, toeStripSurface, padPrevSection, padCurSection, padMidSection;
    CNodeGrid weldOuterLine; // the seam's outer surface, for the pad's sub-kind
    TSolidTeeValues firstSizeInner, firstSizeOuter, ratioInner, ratioOuter;
    std::vector<CGridNode*> firstPlaneNodes, lastPlaneNodes;

    // The regions in their order; a build may stop after one of them to
    // leave its work grids as that region left them.
    enum TStage { StageFootprint, StageWelds, StageAll };
    TStage stopAfter = StageAll;

    // What the grading chose, kept for the later regions.
    int lowerLayers = 0, upperLayers = 0, padBandLayers = 0, seamLayers = 0, zoneLayers = 0, sweepLayers = 0, axialLayers = 0;
    float zoneLength = 0, zoneAngle = 0;

    void Setup();
    void FirstRowPass();
    void ReferenceSection();
    void LowerBranch();
    void UpperBranch();
    void UnrolledRings();
    void Footprint();
    void PadBand();
    void PadEdgeWeld();
    void SeamFill();
    void BranchWeld();
    void RunZone();
    void RunToEnd();
    CGridModel* Finish();
    // A section line of the run from S to E in 2A steps, every step-th node
    // made; listed in the planes as told (the heat model holds column 0).
    void RunLine(CNodeGrid& grid, int i, const CVector3D& S, const CVector3D& E, int step, bool toFirst, bool toLast);

    // The node line of row i from S to E in D divisions, own nodes from
    // column j0; every node raised by the offset; in the heat model every
    // node made gets the temperature when `allWetted`, else the one at
    // column 0.
    void NodeLine(CNodeGrid& grid, int i, const CVector3D& S, const CVector3D& E, int D, int j0,
                  const CVector3D& offset = CVector3D(), bool allWetted = false);
    // The nodes at the even columns from j0 of the straight line (even rows).
    void MidLine(CNodeGrid& grid, int i, const CVector3D& S, const CVector3D& E, int D, int j0 = 0);
    // The mid line of row i between the layers P and T of a wall about the
    // run: on the inner and outer radii the points midway between theirs
    // unrolled, at columns 0 and D of both layers.
    void RunMidLine(CNodeGrid& Mid, const CNodeGrid& P, const CNodeGrid& T, int i, float inner, float outer, int D,
                    int j0 = 0);
    // One layer of the run wall between prevSection and curSection: its mid
    // lines, then its bricks, the bore pressed, the hole's face too when
    // asked, the outer face's film when asked.
    void RunLayer(bool holeFace, bool outerFilm);
    // The outer surface of layer k of n into the surface grid: columns
    // 2k - 2 and 2k - 1 (even rows), and 2n for the last layer.
    void OuterSurfaceColumns(CNodeGrid& surface, int k, int n) const;
    // One 20-node brick between rows i, i + 2 and columns j, j + 2 of the
    // layers P, M, T; the branch order, or the run order (rows exchanged).
    enum TOrder { BranchOrder, RunOrder };
    CBaseFE* Brick(TOrder order, CNodeGrid& P, CNodeGrid& Mid, CNodeGrid& Top, int i, int j, CMaterialIso* material,
                   int flags);
    void Press(CBaseFE* element, int face) const;
    void Surface(CBaseFE* element, int face, float cf1, float cf2) const;
    // 1 plus the bit of the middle surface of a wall of W element columns.
    static int MiddleFlags(int c, int W);
    CVector3D BranchPoint(float rho, float angle, float y) const;
    float GrowthRatio() const;
    static void CopyColumns(CNodeGrid& to, const CNodeGrid& from, int count);
    // One node at the point into grid (i, j): in the heat model a wetted
    // one takes the bore's temperature, in the others it is listed in the
    // planes asked for.
    CGridNode* AddNode(CNodeGrid& grid, int i, int j, const CVector3D& at, bool wetted, bool toFirst, bool toLast);
    // The same listed by its row (row 0 in the first plane, row 2N in the
    // last), never wetted.
    CGridNode* PlaneNode(CNodeGrid& grid, int i, int j, const CVector3D& at)
    {
        return AddNode(grid, i, j, at, false, i == 0, i == 2 * N);
    }
};

// Terms of the geometric series of ratio q from `first` that cover the
// length; at least 1.
int WeldedTeeLayerCount(float q, float first, float length);

// Unrolled coordinates (u, v) of a point on radius rho about the run axis,
// and an unrolled point taken on radius rhoV placed on radius rhoPrime.
void UnrollRunPoint(float rho, const CVector3D& p, float& u, float& v);
CVector3D PlaceRunPoint(float rhoPrime, float u, float v, float rhoV);

// A node's unrolled point on radius rho, the distance of two nodes' points
// and the unit vector from the first to the second (zero when they meet).
struct TUnrolled {
    float u = 0, v = 0;
};
TUnrolled UnrolledNode(float rho, const CGridNode* node);
double UnrolledDistance(float rho, const CGridNode* a, const CGridNode* b);
TUnrolled UnrolledDirection(float rho, const CGridNode* a, const CGridNode* b);
