#pragma once
// The quarter shell model of a tee with a perpendicular branch, for one of
// the four symmetry variants: run axis z, branch axis y, the quarter
// x >= 0, z >= 0. Every node holds its inner-surface point and its
// outer-surface point; the regions are sweeps of rows round the branch.
#include <functional>
#include <memory>
#include <vector>

#include "Vector3D.h"

class CElementType;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;
struct STAC_LOAD3;

// A new model owned by the caller; variantIndex 0..3, or -1 for no end
// conditions. Throws the core's text error on bad input or a range fault.
CGridModel* BuildShellTeeSymmetryModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load);

// Titles the model, holds the symmetry planes and the run end, and appends
// the variant's unit load variants. The model must hold no load variant.
void ApplySymmetryVariantConditions(TOrvTroinik& tee, CGridModel& model, int variantIndex,
                                    const std::vector<CGridNode*>& branchEnd, const std::vector<CGridNode*>& runEnd,
                                    const std::vector<CGridNode*>& projectionEnd,
                                    const std::vector<CGridNode*>& firstPlane, const std::vector<CGridNode*>& secondPlane,
                                    int padMaterial, int secondMaterial, const STAC_LOAD3* load);

// A row of node pointers; every index checked.
class TTeeRow {
public:
    explicit TTeeRow(int size = 0) : nodes(static_cast<std::size_t>(size), nullptr) {}
    CGridNode*& operator[](int i);
    CGridNode* operator[](int i) const { return const_cast<TTeeRow&>(*this)[i]; }
    int Size() const { return static_cast<int>(nodes.size()); }
    void Resize(int size) { nodes.resize(static_cast<std::size_t>(size), nullptr); }
    const std::vector<CGridNode*>& Nodes() const { return nodes; }

private:
    std::vector<CGridNode*> nodes;
};

// A float per column; every index checked.
class TTeeSteps {
public:
    explicit TTeeSteps(int size) : values(static_cast<std::size_t>(size), 0.0f) {}
    float& operator[](int i);

private:
    std::vector<float> values;
};

// The builder's work state over its regions.
struct TShellTeeBuilder {
    explicit TShellTeeBuilder(TOrvTroinik& tee);

    TOrvTroinik& tee;
    std::unique_ptr<CGridModel> owned;
    CGridModel* model = nullptr;
    int subKind = 0, n = 0;
    bool sections = false;
    float R1 = 0, t1 = 0, Ri = 0, R2 = 0, t2 = 0, ri = 0, tp = 0, w = 0, da = 0, Lb = 0, halfRun = 0;
    float q0 = 0, h0 = 0, dR = 0, dB = 0, zoneAngle = 0, zoneLength = 0;
    CMaterialIso *runMat = nullptr, *branchMat = nullptr, *padMat = nullptr, *stiffRun = nullptr,
                 *stiffBranch = nullptr;
    // The branch inside the run bore: wetted on both sides, so a material of
    // its own that the pressure and the wall's temperature step leave out.
    bool projects = false;
    CMaterialIso* projectionMat = nullptr;
    CGridSection* projectionSec = nullptr;
    CGridSection *runSec = nullptr, *branchSec = nullptr, *padSec = nullptr, *stiffRunSec = nullptr,
                 *stiffBranchSec = nullptr;
    CNodeType* nodeType = nullptr;
    CElementType* quadType = nullptr;
    CElementType* triType = nullptr; // equal drawn tee only
    bool equalDrawn = false;
    int mk = 4;
    float rk = 0;
    // The drawn tee's junction: corner points of the neck arcs, no nodes.
    std::vector<CVector3D> cornerInner, cornerOuter;
    std::vector<float> arcLengthInner, arcLengthOuter;

    TTeeRow branchEndRow, projectionEndRow, junctionRow, saddleEdgeRow, runPatchInnerRow, branchZoneStartRow,
        branchZoneEndRow, runEndRow, prevRow, curRow, midRow;
    TTeeSteps stepInner, stepOuter, ratioInner, ratioOuter;
    std::vector<CGridNode*> firstPlaneNodes, lastPlaneNodes, linkMasterNodes, linkSlaveNodes;

    // A node of inner point a and outer point b, listed on the planes asked.
    CGridNode* AddNode(const CVector3D& a, const CVector3D& b, bool onFirst, bool onLast);
    // A node of a row that follows the branch circumference, listed by its
    // column.
    // Straight layers from `from` to `to` along y (sign 1 up, -1 down), each
    // about as long as the last layer made; band(i, k) lays layer i of k + 1,
    // the last one on `to`.
    void StraightLayers(const TTeeRow& from, const TTeeRow& to, float sign, const std::function<void(int, int)>& band);
    CGridNode* AddColumnNode(const CVector3D& a, const CVector3D& b, int column)
    {
        return AddNode(a, b, column == 0, column == 2 * n);
    }
    void AddQuad(CGridNode* const (&nodes)[8], CMaterialIso* material, CGridSection* section, int marks);
    void AddTriangle(CGridNode* const (&nodes)[6], CMaterialIso* material);

    // (rho sin a, h, rho cos a).
    static CVector3D BranchPoint(float rho, float a, float h);
    // At psi = pi/2 - s / rho on radius rho.
    static CVector3D RunPoint(float rho, float z, float s);
    // (z, s) of a point on radius rho.
    static void Develop(float rho, const CVector3D& p, float& z, float& s);
    float ColumnAngle(int j) const;

    void BuildRings();       // branch end, projection end and junction rings
    void BuildSaddleEdge();  // the refined run zone's outer boundary
    void BuildPad();         // the run under the pad and the pad
    void BuildNeck();        // the drawn tee's neck from the branch to the run
    void BuildBranch();      // graded branch zone and straight branch
    void BuildProjection();  // the branch inside the run bore
    void BuildRun();         // refined zone, band, run end and straight run
    CGridModel* Finish(int variantIndex, const STAC_LOAD3* load);
};
