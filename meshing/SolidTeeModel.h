#pragma once
// The solid quarter model of the welded, padded and drawn tee: run axis z,
// branch axis y, the quarter x >= 0, z >= 0. Every region is meshed in
// columns round the branch (column 0 in the plane x = 0, column 2n in the
// plane z = 0), each column a line of nodes from the inner surface (k = 0)
// to the outer one (k = nW); the grids hold the columns as rows and the wall
// index as columns.
#include <memory>
#include <vector>

#include "NodeGrid.h"
#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;
struct STAC_LOAD3;

// A new model owned by the caller: the branch side of the quarter (the
// branch, the drawn neck or the pad with the run wall under it), numbered.
// variantIndex 0 puts the pressure on the bore; the heat model takes -1.
// Bad input and range faults throw the core's text error; nothing is kept.
CGridModel* BuildSolidTeeModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

// A float per column; every index checked.
class TSolidTeeValues {
public:
    void Resize(int size) { values.assign(static_cast<std::size_t>(size), 0.0f); }
    float& operator[](int i);

private:
    std::vector<float> values;
};

struct TSolidTeeBuilder;

// One column of a grid: the corner or mid-edge line of an element.
struct TSolidTeeLine {
    CNodeGrid* grid = nullptr;
    int column = 0;
};

// The layered sweep the regions share: the wall material, the surface pair
// of the heat model, whether the layers carry the pressure and whether the
// element counts as shown.
class TSolidTeeSweep {
public:
    TSolidTeeSweep(TSolidTeeBuilder& builder, CMaterialIso* wall, float cf1, float cf2)
        : b(builder), wall(wall), cf1(cf1), cf2(cf2)
    {
    }
    // The wall elements between the four corner lines (cyclic) with the
    // mid-edge lines m12, m23, m34, m41, for k = 0, s, .. up to nW; the
    // layer material below nL, the given one above.
    void WallLayer(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], bool shown,
                   CMaterialIso* layerMaterial, CMaterialIso* wallMaterial);
    void WallLayer(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], bool shown);
    // The wedges of the layer between three corner lines with the mid-edge
    // lines m12, m23, m31; the second element type.
    void WedgeLayer(const TSolidTeeLine (&corners)[3], const TSolidTeeLine (&mids)[3]);
    // The elements of a second wall of `count` node steps (the pad): no
    // pressure, no mid-wall marks, the surface pair on the top one.
    void CoverLayer(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], int count,
                    CMaterialIso* material);

private:
    void Solid(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], int k, int top,
               CMaterialIso* material, int marks, bool pressed);
    // Material, marks, type, surface record and pressure of a wall element
    // at k whose node list is filled.
    void Finish(std::unique_ptr<CBaseFE> element, CGridNode* const* list, int count, int k, int top,
                CMaterialIso* material, int marks, CElementType* type, bool pressed);
    int WallMarks(int k, bool shown) const;
    TSolidTeeBuilder& b;
    CMaterialIso* wall;
    float cf1, cf2;
};

struct TSolidTeeBuilder {
    TSolidTeeBuilder(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

    TOrvTroinik& tee;
    int variantIndex;
    const STAC_LOAD3* load;
    std::unique_ptr<CGridModel> owned;
    CGridModel* model = nullptr;

    int subKind = 0;
    bool heat = false, twenty = false, layer = false, equalDrawn = false;
    float R = 0, T = 0, r = 0, t = 0, Ri = 0, ri = 0, a = 0, Lb = 0, halfRun = 0;
    int n = 0, nB = 0, nL = 0, nP = 0, nW = 0, kMid = 0, s = 1;
    float dphi = 0;
    bool evenBase = false;
    float zoneAngle = 0, zoneLength = 0;
    float innerTemperature = 0, pressure = 1.0f;
    // The branch frame.
    CVector3D ex, ey, ez;

    CMaterialIso *runMat = nullptr, *branchMat = nullptr, *padMat = nullptr, *layerMat = nullptr;
    CMaterialIso *stiffRun = nullptr, *stiffBranch = nullptr, *stiffLayer = nullptr;
    CNodeType* nodeType = nullptr;
    CElementType* hexType = nullptr;
    CElementType* wedgeType = nullptr; // the equal drawn tee only

    // runWorkA and runWorkB serve the run's regions.
    CNodeGrid branchEndSection, crotchSection, runPatchInner, runPatchOuter, branchZoneStart, branchZoneEnd,
        prevSection, curSection, midSection, runWorkA, runWorkB;
    CNodeGrid padInnerEdge, padOuterEdge, padCurSection, padPrevSection, padMidSection;
    // The run beyond the patch: its side edge, the bottom generator, the
    // half ring at zoneLength and the run end, K + 1 columns.
    CNodeGrid patchAxialEdge, bottomLine, zoneRing, runEndSection;
    int nR = 0, K = 0;
    int branchElements = 0; // made before the run's regions
    // The drawn tee's crotch: corner points of the neck arcs, never nodes.
    std::vector<CVector3D> crotchInner, crotchOuter;
    TSolidTeeValues outerStep, outerRatio, innerStep, innerRatio, arcInner, arcOuter;
    std::vector<CGridNode*> firstPlaneNodes, lastPlaneNodes;

    bool extension = false;
    int mExt = -1;
    float hExt = 0;

    // The node step of column j.
    int Step(int j) const;
    CVector3D BranchPoint(float rho, float phi, float h) const;
    static CVector3D RunPoint(float rho, float theta, float z);
    // Developed coordinates on radius rho and back.
    static void Develop(float rho, const CVector3D& p, float& z, float& arc);
    static CVector3D Undevelop(float rho, float z, float arc);
    static CVector3D DevelopedMid(float rho, const CVector3D& p, const CVector3D& q);
    // The developed distance from p to q on radius rho and its unit
    // direction (dz, da); no direction when they coincide.
    static float DevelopedRay(float rho, const CVector3D& p, const CVector3D& q, float& dz, float& da);
    // The point `length` on from p along the developed direction (dz, da).
    static CVector3D DevelopedRayStep(float rho, const CVector3D& p, float length, float dz, float da);

    CGridNode* NewNode(const CVector3D& p);
    // A wall line from inner to outer point (the interface point with the
    // inner layer) with the node step given, into column j of the grid.
    void WallLine(CNodeGrid& grid, int j, const CVector3D& in, const CVector3D& out, const CVector3D& face,
                  int step);
    // The interface point at the fraction of the layer thickness.
    CVector3D Interface(const CVector3D& in, const CVector3D& out, float fraction) const;
    // A line of pad nodes from bottom to top with the node step given, from
    // index `from`; pad nodes take no temperature and are listed in every
    // model.
    void PadLine(CNodeGrid& grid, int j, const CVector3D& bottom, const CVector3D& top, int step, int from);
    // Every entry of the columns of the source.
    static void CopyColumns(CNodeGrid& to, const CNodeGrid& from);
    int GradedLayers(float q, float first, float length) const;
    float GrowthRatio() const;
    float FirstFactor() const;

    // Checks the tee, then makes the regions in order; the model numbered
    // and handed over. The plane lists stay for the end conditions.
    CGridModel* Build();
    void BuildSetup();
    void BuildReferenceSections(); // branch end and crotch
    void ZoneExtents();            // zoneAngle and zoneLength
    void BuildPatchOutline();      // the patch's outer edge
    void BuildZoneEnd();           // the welded tees' zone end section
    void BuildPad();
    void BuildNeck();
    void BuildBranchZone();
    void BuildExtension();
    void BuildRunPatch();
    void BuildRunWall(); // from the patch down to the bottom line
    void BuildRunEnd();
    // A run wall line into column j: the inner temperature in the heat
    // model, otherwise the nodes into the plane lists asked for.
    void RunLine(CNodeGrid& grid, int j, const CVector3D& in, const CVector3D& out, int step, bool first,
                 bool last);
};
