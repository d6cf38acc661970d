#pragma once
// The whole solid model of a welded, padded or forged tee: run axis Z,
// branch towards +Y, X across both. Every ring has 8 cT + 1 rows round the
// branch (the last repeating the first) and N + 1 node columns through the
// wall, column 0 on the inner surface. The work state holds the rings, the
// per-row arrays and the sizes the regions hand on to each other.
#include <cstdint>
#include <vector>

#include "BuilderFrame.h"
#include "NodeGrid.h"
#include "Vector3D.h"

class CElementType;
class CWinklerFace;
class CMaterialIso;
class TOrvTroinik;
struct STAC_LOAD3;

// A float per row; an index outside throws "Нарушение дипазона".
class TTeeRowValues {
public:
    void Resize(int size) { values.assign(static_cast<std::size_t>(size), 0.0f); }
    float& operator[](int i);

private:
    std::vector<float> values;
};

// The four node lines of an element's corners and the four between them
// (mid i between corner i and i + 1): ring (0 previous, 1 current, 2 mid)
// and row offset. The 20-node list is the corners at c, at c + 2 and at
// c + 1, then the mids at c and c + 2; the 16-node list pairs columns c and
// c + 1 of the corners, then of the mids.
struct TTeeNodeOrder {
    int ring20[8], row20[8];
    int ring16[8], row16[8];
    int corners = 4; // 3: a wedge of the first three corners and mids
};

// The node orders of the regions.
extern const TTeeNodeOrder TeeRunOrder;      // run zone, back, +Z cylinder
extern const TTeeNodeOrder TeeSeamZoneOrder; // the weld-seam tee's run zone and pad
extern const TTeeNodeOrder TeeBranchOrder;   // branch reinforcement zone
extern const TTeeNodeOrder TeePipeOrder;     // branch pipe and -Z cylinder

struct TFullSolidTee {
    TFullSolidTee(TOrvTroinik& tee, const STAC_LOAD3* load);
    // The weld-seam tee builds on this one and may be held as it.
    virtual ~TFullSolidTee() = default;

    TOrvTroinik& tee;
    const STAC_LOAD3* load;
    TBuilderFrame frame;
    CElementType* wedgeType = nullptr;

    int kind = 0, construction = 0;
    bool lining = false;
    float R = 0, r = 0, s = 0, s1 = 0, s0 = 0, s10 = 0, b = 0, H = 0, halfRun = 0;
    float rho = 0, w = 0, padT = 0, p = 1.0f;
    float q = 1.1f, f = 0.1f, dt = 0;
    int cT = 12, nA = 4, nW = 0, nP = 0, nL = 0, N = 0, m = 0, step = 1, wallLayers = 0;
    float innerTemperature = 0;

    CMaterialIso *runMat = nullptr, *branchMat = nullptr, *padMat = nullptr, *liningMat = nullptr;
    CMaterialIso* stiffLining = nullptr;
    bool stiffened = false;

    CNodeGrid branchEnd, intersection, boundary, transitionTop, runTransition, zoneInner, branchZone;
    CNodeGrid prev, cur, mid;
    TTeeRowValues ratioIn, ratioOut, sizeIn, sizeOut, arcIn, arcOut;

    // The pad: its edge on the run wall and in the pad, and the row-0
    // grading its last ring leaves to the run zone.
    CNodeGrid padEdge, padEdgeColumn;
    float padSizeIn0 = 0, padRatioIn0 = 1, padSizeOut0 = 0, padRatioOut0 = 1;

    // The run reinforcement zone.
    float cX = 0, cU = 0, zMax = 0, zMin = 0;
    // The run remainder.
    int K = 0, mb = 0;
    CNodeGrid top, bottom, endPlus, endMinus;

    int Rows() const { return 8 * cT + 1; }
    bool Structural() const { return kind != 2; }
    bool Plastic() const { return kind == 5 || kind == 6 || kind == 7; }

    CVector3D BranchPoint(float radius, float t, float h) const;
    static CVector3D RunPoint(float radius, float phi, float z);
    // z and u = radius (pi/2 - phi) of the point, phi taken within half a
    // turn of the reference arc uRef.
    static void Develop(float radius, const CVector3D& point, float uRef, float& z, float& u);

    // One row of a ring from the inner to the outer point through the
    // lining point; a mid ring's row holds only the even columns with the
    // 20-node bricks, as does every odd row.
    void Column(CNodeGrid& grid, int row, const CVector3D& in, const CVector3D& out, const CVector3D& liningPoint,
                bool midRing);
    // The lining point at the fraction of the lining in the wall.
    CVector3D LiningPoint(const CVector3D& in, const CVector3D& out, bool branch) const;
    // Row 8 cT (or the grid's last) takes row 0.
    static void CloseRing(CNodeGrid& grid);
    // The wall bricks of rows r .. r + 2 between the previous, current and
    // mid rings, layer by layer. flagsBit0 puts them into the result views;
    // wallMaterial serves c >= nL, layerMaterial below.
    void WallBricks(const CNodeGrid& p, const CNodeGrid& u, const CNodeGrid& mid, int row, const TTeeNodeOrder& order,
                    bool flagsBit0, CMaterialIso* wallMaterial, CMaterialIso* layerMaterial,
                    std::vector<CBaseFE*>* made = nullptr, int mode = WallLayers);
    // WallBricks' modes: the wall, the run wall under a pad (no heat
    // exchange outside), the pad's layers (pad material, no marks, no
    // pressure).
    enum { WallLayers = 0, UnderPad = 1, PadLayers = 2 };
    int MidWallMark(int c) const;
    // The weld-seam tee marks its own inner-surface bricks as the generator
    // does its own, and meshes the run ends itself after the back sweep.
    bool markInnerFaces = false;
    bool sweepOnly = false;
    // The weld-seam tee steps its run zone's inner line in proportion to
    // the outer one, so each column stays across the wall.
    bool zoneInnerByOuter = false;
    // The node order of the run zone's and the pad's bricks.
    const TTeeNodeOrder* zoneOrder = &TeeRunOrder;

    CGridModel* Build();
    // The input check and every region up to the run reinforcement zone:
    // the rings, the zone boundary, the transition or pad, the branch zone.
    void BuildJunction();
    void Setup();
    void CheckInput() const;
    void BuildRings();
    void ZoneSize();
    void BuildZoneBoundary();
    // The pad region from the start ring (the intersection when null); its
    // edge stays the pad width beyond the intersection.
    void BuildPad(const CNodeGrid* start = nullptr);
    // The forged tee's intersection: the corner points of the transition
    // arcs at the inner and outer surface, never nodes.
    std::vector<CVector3D> cornerIn, cornerOut;
    bool Degenerate(int row) const { return wedgeType != nullptr && (row == 2 * cT || row == 6 * cT); }
    // Without the branch zone ring when the caller meshes the branch itself.
    void BuildTransition(bool withBranchZone = true);
    // A pad column from the bottom node (made when null) up to the top
    // point; pad nodes carry no temperature.
    void PadColumn(CNodeGrid& grid, int row, CGridNode* bottomNode, const CVector3D& bottom, const CVector3D& top,
                   bool midRing);
    void BuildBranchZone();
    void BuildBranchPipe();
    void BuildRunZone();
    void BuildRunRemainder();
    void BuildRunCylinder(bool plus);
    // The face record key of the run end's last layer by the end supports
    // (0 for none), and the record's values.
    int EndSupportKey(bool plus) const;
    void FillEndSupportFace(bool plus, CWinklerFace& face) const;
    void ApplySupportsAndLoads();
};

// The node of a ring grid, or "Индекс вне диапазона" where there is none;
// and its coordinates.
CGridNode* GridNodeAt(const CNodeGrid& grid, int row, int c);
const CVector3D& GridCoordsAt(const CNodeGrid& grid, int row, int c);

// A point of the developed run surface: z along the run, u the arc from
// the top (phi within half a turn of the top).
struct TRunFlat {
    float z = 0, u = 0;
};
TRunFlat RunFlat(float radius, const CVector3D& point);
float RunFlatDistance(const TRunFlat& a, const TRunFlat& b);
CVector3D RunFlatPoint(float radius, const TRunFlat& f);


// The run reinforcement zone's half length along the run and half angle
// about it, by the tee construction and the wall ratios.
void TeeZoneSize(int construction, bool thin, float R, float r, float s, float b, float w, float rho, float& cX,
                 float& cU);
// The ring count of a graded stretch: 1 where the ratio leaves it undefined.
int TeeGradedRingCount(float q, float a0, float length);
// The layers of a run end zone of length D next to an end ring of element
// length a / 2: graded from a up to the end, or even when D <= 2 a; at
// least one layer. A zone of no length throws.
int TeeEndZoneGrading(float D, float a, float& first, float& ratio);

// A new model owned by the caller; bad input and range faults throw the
// core's text error and nothing is kept.
CGridModel* BuildFullSolidTee(TOrvTroinik& tee, const STAC_LOAD3* load);
