#pragma once
// The tee's shell model: eight- and six-node shells on the walls of the run
// and the branch, refined round the junction, built stage by stage in the
// order that fixes every node and element number. Coordinates are taken in
// the tee frame (run axis z, the branch towards +y) until the placement.
#include <memory>
#include <vector>

#include "AlternativeTeeFrame.h"
#include "Vector3D.h"

class CBaseFE;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterialIso;
class TOrvTroinik;

class TTeeShellBuilder {
public:
    // The input checks and the frame; throws the core's exception on a
    // refused input before anything of the tee is touched.
    explicit TTeeShellBuilder(TOrvTroinik& tee);
    ~TTeeShellBuilder();
    TTeeShellBuilder(const TTeeShellBuilder&) = delete;
    TTeeShellBuilder& operator=(const TTeeShellBuilder&) = delete;

    // Nodes 1 to 3: the branch end centre and the run end centres at +z, -z.
    void BuildEndNodes();
    // The branch end ring and the intersection ring, interleaved.
    void BuildBaseRings();
    // The edge of the refined run patch round the branch.
    void BuildOutline();
    // The junction detail by sub-kind: the knuckle, the pad, or none.
    void BuildJunction();
    void BuildKnuckle();
    void BuildPad();
    // The branch from the junction to its end ring: the transition ring,
    // the graded near zone and the far zone of equal rows.
    void BuildBranchZones();
    // The run patch round the branch, graded from the junction's edge to
    // the outline.
    void BuildRunNearZone();
    // The run wall behind the patch, between its two long sides; collects
    // the complete rings at both patch edges.
    void BuildRunBand();
    // The run pipe from the band to both run ends; mid-surface averaging.
    void BuildRunPipeZones();
    // Caps, then spokes, at the three pipe ends.
    void BuildEnds();
    // Into the tee's own axes, then numbering.
    void Place();
    // Every stage in order; the caller owns the numbered model.
    CGridModel* Build();

    // Row counts the stages chose.
    struct TCounts {
        int branchNear = 0, branchFar = 0, patch = 0, back = 0, runTop = 0, runBottom = 0;
    };
    const TCounts& Counts() const { return counts; }
    int Mr() const { return mr; }
    const TTeeRing& RunTopRing() const { return runTop; }
    const TTeeRing& RunBottomRing() const { return runBottom; }
    const TTeeRing& RunTopEndRing() const { return runTopEnd; }
    const TTeeRing& RunBottomEndRing() const { return runBottomEnd; }

    CGridModel& Model() { return *frame.model; }
    const TAlternativeTeeFrame& Frame() const { return frame; }
    int N() const { return n; }
    int M() const { return 8 * n + 1; }
    const TTeeRing& BranchEndRing() const { return branchEnd; }
    const TTeeRing& IntersectionRing() const { return intersection; }
    const TTeeRing& OutlineRing() const { return outline; }
    const TTeeRing& RunZoneStartRing() const { return runZoneStart; }
    const TTeeRing& BranchZoneStartRing() const { return branchZoneStart; }
    const TTeeRing& BranchTransitionRing() const { return branchTransition; }
    const TTeeRing& PadEdgeLayerRing() const { return padEdgeLayer; }
    const TTeeRing& PadInnerRing() const { return padInner; }
    float Hz() const { return hz; }
    float Theta() const { return theta; }
    float Zc() const { return zc; }
    float KnuckleArcInner(int i) { return knuckleArcInner[i]; }
    float KnuckleArcOuter(int i) { return knuckleArcOuter[i]; }

private:
    CGridNode* NewNode(const CVector3D& inner, const CVector3D& outer);
    CVector3D BranchPoint(float rho, float phi, float h) const;
    static CVector3D RunPoint(float r, float angle, float z);
    CBaseFE* AddShell(CBaseFE* element, CGridNode* const* nodes, int count, CMaterialIso* material,
                      CGridSection* section, int c0, bool pressure = true);
    int QuadrantCode(int c0) const;
    // The branch's materials; a stamped tee's branch is of the run's.
    CMaterialIso* BranchMaterialOf(bool endLayer) const;
    CGridSection* BranchSectionOf(bool endLayer) const;
    // One run pipe part from a band ring to its end ring; down is -z.
    int BuildRunPipePart(const TTeeRing& band, TTeeRing& end, float zEnd, bool down);
    // The knuckle arc of a position, through the nodes' inner coordinates
    // or their outer second positions.
    CVector3D KnucklePoint(int i, bool outer, float length) const;

    TOrvTroinik& tee;
    TAlternativeTeeFrame frame;
    int n = 0;
    float Rr = 0, tr = 0, Rri = 0, Rb = 0, tb = 0, Rbi = 0;
    float alpha = 0, beta = 0, dphi = 0, zc = 0;
    float hz = 0, theta = 0, zt = 0, zb = 0;
    float runLength = 0, branchLength = 0;
    CVector3D ex, ey, ez;
    TTeeRing branchEnd, intersection, outline, runZoneStart, branchZoneStart, branchTransition;
    TTeeRing lowerRow, upperRow, midRow, padInner, padEdgeLayer, lowerPadRow, upperPadRow, midPadRow;
    TTeeRing runTop, runBottom, runTopEnd, runBottomEnd;
    int mr = 0;
    TCounts counts;
    TTeeValues knuckleArcInner, knuckleArcOuter, ratioInner, ratioOuter, stepInner, stepOuter;
    // The stamped tee's sharp intersection points: control points only,
    // never typed or numbered.
    std::vector<std::unique_ptr<CGridNode>> constructionPoints;
};

// The tee's shell model, numbered; the caller owns it. Refused inputs and
// broken counts throw the core's exception and leave no model.
CGridModel* BuildTeeShellModel(TOrvTroinik& tee);
