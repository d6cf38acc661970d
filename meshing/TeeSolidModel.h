#pragma once
// The tee's solid model: hexahedra (and, in an equal stamped tee, wedges)
// through the whole wall of the run and the branch, refined round the
// junction. The stages run in the order that fixes every node and element
// number; coordinates stay in the tee frame (run axis z, the branch towards
// +y) until the placement.
#include <memory>
#include <vector>

#include "AlternativeTeeFrame.h"
#include "NodeGrid.h"
#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CMaterialIso;
class TOrvTroinik;

class TTeeSolidBuilder {
public:
    // The input checks and the frame; throws the core's exception on a
    // refused input before anything of the tee is touched.
    explicit TTeeSolidBuilder(TOrvTroinik& tee);
    ~TTeeSolidBuilder();
    TTeeSolidBuilder(const TTeeSolidBuilder&) = delete;
    TTeeSolidBuilder& operator=(const TTeeSolidBuilder&) = delete;

    // Nodes 1 to 3: the branch end centre and the run end centres at +z, -z.
    void BuildEndNodes();
    // The branch end ring and the intersection ring, row by row alternately.
    void BuildBaseRings();
    // The edge of the refined run patch round the branch.
    void BuildOutline();
    // The junction detail by sub-kind: the knuckle, the pad, or none.
    void BuildJunction();
    void BuildKnuckle();
    void BuildPadEdges();
    void BuildPadZone();
    // Frees the stamped tee's intersection points, which only shaped the
    // knuckle arcs; their ring slots are emptied.
    void ReleaseConstructionPoints();
    // The branch: the ring that ends the graded zone, the graded layers up
    // to it and the equal layers out to the branch end.
    void BuildTransition();
    void BuildGradedBranch();
    void BuildStraightBranch();
    // The run: the graded patch round the opening, the wall round the
    // bottom between the patch's sides, and the two pipe ends.
    void BuildGradedRun();
    void BuildLowerWall();
    void BuildRunEnds();
    // The fans of beams to the end centres, the placement into the tee's
    // axes and the numbering.
    void BuildEndBeams();
    void Place();
    // Every stage in order; the model passes to the caller.
    CGridModel* Build();

    CGridModel& Model() { return *frame.model; }
    const TAlternativeTeeFrame& Frame() const { return frame; }
    int N() const { return n; }
    int M() const { return 8 * n + 1; }
    int K() const { return k; }
    int P() const { return p; }
    int Step() const { return s; }
    float Hz() const { return hz; }
    float Theta() const { return theta; }
    int KnuckleLayers() const { return knuckleLayers; }
    int PadLayers() const { return padLayers; }
    int BranchLayers() const { return branchLayers; }
    int StraightLayers() const { return straightLayers; }
    int RunLayers() const { return runLayers; }
    int ArcLayers() const { return arcLayers; }
    int EndRows() const { return mr; }
    int EndLayers(int end) const { return endLayers[end]; }
    float StepInnerAt(int i) { return stepInner[i]; }
    float StepOuterAt(int i) { return stepOuter[i]; }
    float RatioInnerAt(int i) { return ratioInner[i]; }
    float RatioOuterAt(int i) { return ratioOuter[i]; }
    int ConstructionPointCount() const { return static_cast<int>(constructionPoints.size()); }
    float InnerArcLength(int i) { return innerArcLength[i]; }
    float OuterArcLength(int i) { return outerArcLength[i]; }

    // A graded zone's layer count from its formula: below 1 (or not a
    // number) one layer; 10,000 or more is refused with the zone's message.
    static int LayerCount(float count, const char* refusal);

    // Ring slots by the builder's index check; Node also refuses an empty
    // slot, so no element ever gets a node number 0.
    static CGridNode*& Slot(CNodeGrid& ring, int row, int column);
    static CGridNode* Node(const CNodeGrid& ring, int row, int column);

    // Developed coordinates on a run cylinder of radius R: z, and u the arc
    // from the top line, positive towards +x, as the unrolling gives them: a
    // point within 0.01 R of the top or side lines is taken onto them.
    struct TDeveloped {
        float z = 0.0f, u = 0.0f;
    };
    static TDeveloped Develop(float R, const CVector3D& point);
    // Exact, R atan2(x, y): this model's zones march from it, since a node
    // taken onto a line would carry the shift into every later node of its
    // row and bend the row off its straight developed line.
    static TDeveloped DevelopExact(float R, const CVector3D& point);
    // The developed point measured at R, placed at the radius rho on the
    // same radial line.
    static CVector3D Place(float rho, float R, const TDeveloped& d);
    // One graded step of a row: from `at` by `step` along the developed
    // straight line from `from` to `to`.
    static TDeveloped March(float R, const CVector3D& from, const CVector3D& to, const CVector3D& at, float step,
                            bool exact = false);

    CNodeGrid branchEndRing, intersectionRing, outlineRing, runZoneStartRing, branchStartRing, branchZoneEndRing;
    CNodeGrid currentRing, nextRing, midRing, patchSideA, patchSideB;
    CNodeGrid padInnerEdge, padOuterEdge, currentPadRing, nextPadRing, midPadRing;
    CNodeGrid runTopRing, runBottomRing, runTopEndRing, runBottomEndRing;

private:
    CGridNode* NewNode(const CVector3D& at);
    // Nodes from the inner point A to the outer point B of a row, at the
    // columns first, first + step, .. last of `columns` intervals.
    void WallLine(CNodeGrid& ring, int row, const CVector3D& a, const CVector3D& b, int columns, int first,
                  int step);
    // The row's column step through the wall: 2 in odd rows of the
    // quadratic model.
    int RowStep(int row) const { return s == 2 && row % 2 != 0 ? 2 : 1; }
    CVector3D BranchPoint(float rho, float phi, float h) const;
    static CVector3D RunPoint(float r, float angle, float z);
    void CloseRing(CNodeGrid& ring);
    static void CopyRing(CNodeGrid& to, const CNodeGrid& from);
    int QuadrantCode(int r) const;
    // A layer's solids between the current (P), next (Q) and mid (H) rings.
    // Hex is the run's order, where a layer runs away from the junction
    // over the run; the branch's two orders run the layer up the branch.
    enum class TShape { Hex, WedgeA, WedgeB, GradedBranch, Branch };
    // A code below 0 takes the quadrant of the row round the branch.
    void AddLayerSolid(TShape shape, const CNodeGrid& P, const CNodeGrid& Q, const CNodeGrid& H, int r, int c,
                       CMaterialIso* material, bool pressure, int code = -1);
    void AddKnuckleLayer();
    void AddPadLayer();
    // The knuckle arc of a row on a column: its point at a length.
    CVector3D KnucklePoint(int row, int column, float length) const;

    TOrvTroinik& tee;
    TAlternativeTeeFrame frame;
    int n = 0, k = 0, p = 0, s = 1;
    int knuckleLayers = 0, padLayers = 0;
    int branchLayers = 0, straightLayers = 0, runLayers = 0, arcLayers = 0, mr = 0;
    int endLayers[2] = {0, 0};
    float Rr = 0, tr = 0, Rri = 0, Rb = 0, tb = 0, Rbi = 0;
    float alpha = 0, beta = 0, dphi = 0;
    float hz = 0, theta = 0, zt = 0, zb = 0;
    float runLength = 0, branchLength = 0;
    CVector3D ex, ey, ez;
    TTeeValues ratioInner, stepInner, ratioOuter, stepOuter, innerArcLength, outerArcLength;
    // The stamped tee's sharp intersection points: control points only,
    // never typed or numbered.
    std::vector<std::unique_ptr<CGridNode>> constructionPoints;
};

// The whole solid model of a tee in mode 1 or 2; throws the core's
// exception on refused input or a broken ring and leaves the tee as it was.
CGridModel* BuildTeeSolidModel(TOrvTroinik& tee);
