#pragma once
// The shell model of a whole tee, all round its circumference: the run axis
// z, the branch leaving toward +y and inclined toward +z by the tee's skew
// angle. Rows round the branch are closed (their last entry is their
// first); the run is closed by a band beside the refined zone. The model
// carries its own run end supports and ten unit load variants.
#include <memory>
#include <vector>

#include "ShellTeeSymmetryModel.h"
#include "Vector3D.h"

class CElementType;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;

// A new model owned by the caller; the tee's full-model flag is set. Throws
// the core's text error on a refused tee or a range fault.
CGridModel* BuildShellTeeFullModel(TOrvTroinik& tee, int variantIndex);

struct TShellTeeFullBuilder {
    explicit TShellTeeFullBuilder(TOrvTroinik& tee);

    TOrvTroinik& tee;
    std::unique_ptr<CGridModel> owned;
    CGridModel* model = nullptr;
    int subKind = 0, n = 0, mk = 4;
    int NR = 0; // entries of a run ring
    bool sections = false, thick = false, equalDrawn = false;
    float R1 = 0, t1 = 0, Ri = 0, R2 = 0, t2 = 0, ri = 0, tp = 0, w = 0, rk = 0;
    float a = 0, da = 0, Lb = 0, halfRun = 0, zc = 0, q0 = 0, h0 = 0, dR = 0, dB = 0;
    float zoneLength = 0, zoneAngle = 0;
    float A1 = 0, A2 = 0, W1 = 0, W2 = 0;
    // The pad zone's last steps, where the run's refined zone starts.
    float padGradeInner = 0, padGradeOuter = 0;
    CVector3D ex, ey, ez; // the branch basis, ez its axis

    CMaterialIso *M1 = nullptr, *M2 = nullptr, *M3 = nullptr, *M1e = nullptr, *M2e = nullptr;
    CGridSection *S1 = nullptr, *S2 = nullptr, *S3 = nullptr, *S1e = nullptr, *S2e = nullptr;
    CNodeType* nodeType = nullptr;
    CElementType* quadType = nullptr;
    CElementType* triType = nullptr;

    // The drawn tee's junction: the neck arcs' corner points, never nodes.
    std::vector<CVector3D> cornerInner, cornerOuter;
    std::vector<float> arcLengthInner, arcLengthOuter;

    TTeeRow branchEndRow, projectionEndRow, junctionRow, saddleEdgeRow, runPatchInnerRow, branchZoneStartRow,
        branchZoneEndRow, runEdgeRowPlus, runEdgeRowMinus, runEndRowPlus, runEndRowMinus, prevRow, curRow, midRow;
    TTeeSteps stepInner, stepOuter, ratioInner, ratioOuter;
    std::vector<CGridNode*> linkMasterNodes, linkSlaveNodes;
    // Element numbers of the last run rows, for the end foundation.
    std::vector<int> plusEndElements, minusEndElements;
    // The projection's shells, [first, end) in the model's element order:
    // the fluid wets both their faces.
    int projectionFirst = 0, projectionEnd = 0;

    int Columns() const { return 8 * n; }
    CGridNode* AddNode(const CVector3D& inner, const CVector3D& outer);
    void AddQuad(CGridNode* const (&nodes)[8], CMaterialIso* material, CGridSection* section, int marks);
    void AddTriangle(CGridNode* const (&nodes)[6], CMaterialIso* material);
    // (rho cos phi, rho sin phi, h) in the branch basis.
    CVector3D BranchPoint(float rho, float phi, float h) const;
    // (rho, psi, z) round the run axis from +x.
    static CVector3D RunPoint(float rho, float psi, float z);
    // The developed point (z, s) put back on radius rho.
    static CVector3D Undevelop(float rho, float z, float s);
    // (z, s) of p developed on radius rho; s taken within half a turn of
    // near when a reference is given.
    static void Develop(float rho, const CVector3D& p, float& z, float& s, const float* near = nullptr);
    float ColumnAngle(int j) const;
    // The lowest point of the junction along the branch axis.
    float LowestJunction() const;
    // Closes a branch-round row: its last entry is its first.
    void Close(TTeeRow& row) { row[Columns()] = row[0]; }
    // The mid row between prevRow and curRow and the band of quads on them;
    // a band laid downward takes curRow, its lower row, first.
    void AddBand(CMaterialIso* material, CGridSection* section, int marks, bool downward = false);

    void BuildRings();
    void BuildSaddleEdge();
    void BuildNeck();
    void BuildPad();
    void BuildBranchZoneRows();
    void BuildBranch();
    void BuildProjection();
    void BuildRunZone();
    void BuildBand();
    void BuildStraightRuns();
    void ApplyLoadVariants();
    CGridModel* Finish();
};
