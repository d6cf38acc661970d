// The quarter shell tee: its sizes, materials, types, rows and the finish.
#include <cmath>

#include "BaseFE.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NumberFields.h"
#include "NumberGroup.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeModelFrame.h"
#include "TextError.h"

namespace {
// Derives the tee's working sizes from its input, checks them, creates the model and runs the
// region builders over one shared TShellTeeBuilder. The regions meet through rows of node pointers
// held in that state, so a row has to be sized and filled before the next region reads it. Nodes
// and quads enter the model through AddNode and AddQuad, which also keep the plane lists and the
// section choice in one place. Finish numbers the model, applies the variant's conditions and the
// links, and hands the model to the caller.
constexpr double Pi = 3.141592653589793;
constexpr const char* RangeError = "Нарушение дипазона";
// A drawn tee's branch is welded to the end of its neck: its junction is no
// row of nodes that a projection could continue from.
constexpr const char* DrawnTeeProjectionRefusal =
    "Тройник: у штампованного тройника ответвление не может выступать внутрь магистрали";
} // namespace

CGridNode*& TTeeRow::operator[](int i)
{
    // A negative index must be caught before the cast, which would turn it into a huge unsigned
    // one.
    if (i < 0 || i >= Size())
        ThrowText(RangeError);
    return nodes[static_cast<std::size_t>(i)];
}

float& TTeeSteps::operator[](int i)
{
    if (i < 0 || i >= static_cast<int>(values.size()))
        ThrowText(RangeError);
    return values[static_cast<std::size_t>(i)];
}

// The step arrays cannot be resized later, so their size is taken from the input before n is set
// and before CheckShellTeeInput has run. The fallback to 1 keeps a negative count from becoming a
// huge size: -3 divisions would give -5.
TShellTeeBuilder::TShellTeeBuilder(TOrvTroinik& t)
    : tee(t), stepInner(2 * TeeShellDivisions(t) + 1 > 0 ? 2 * TeeShellDivisions(t) + 1 : 1),
      stepOuter(2 * TeeShellDivisions(t) + 1 > 0 ? 2 * TeeShellDivisions(t) + 1 : 1),
      ratioInner(2 * TeeShellDivisions(t) + 1 > 0 ? 2 * TeeShellDivisions(t) + 1 : 1),
      ratioOuter(2 * TeeShellDivisions(t) + 1 > 0 ? 2 * TeeShellDivisions(t) + 1 : 1)
{
    subKind = tee.TeeType;
    equalDrawn = subKind == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter;
    mk = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
    rk = tee.NeckRadius;
    R1 = tee.RunOuterDiameter * 0.5f;
    t1 = tee.RunWallThickness;
    Ri = R1 - t1;
    R2 = tee.BranchOuterDiameter * 0.5f;
    t2 = tee.BranchWallThickness;
    ri = R2 - t2;
    tp = tee.PadThickness;
    w = tee.PadWidth;
    n = TeeShellDivisions(tee);
    // Half an element's angle, as an element spans two columns: n = 8 gives 5.625 degrees.
    da = static_cast<float>(Pi / 2.0 / (2.0 * n));
    // Zero means not given, and the length then follows from the radii. The run's value is a full
    // length and is halved.
    Lb = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : 4.0f * R2 + R1;
    halfRun = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 * 0.5f : 4.0f * R1 + R2;
    q0 = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    h0 = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    dR = 2.5f * std::sqrt(R1 * t1);
    dB = 2.5f * std::sqrt(R2 * t2);
    // True when either wall is thicker than a quarter of its outer diameter. The zone then follows
    // from the branch radius and a fixed 45 degrees instead of the sqrt(R t) length.
    const bool thick = t1 / tee.RunOuterDiameter > 0.25f || t2 / tee.BranchOuterDiameter > 0.25f;
    // The angle at which the branch's outer radius meets the run's outer surface. asin has no
    // value above 1, so a branch as wide as the run or wider takes 90 degrees.
    const float a = R2 < R1 ? std::asin(R2 / R1) : static_cast<float>(Pi / 2.0);
    const double rk = tee.NeckRadius;
    if (thick) {
        zoneLength = static_cast<float>(2.0 * R2 + (subKind == 1 ? w : subKind == 2 ? rk / 2.0 : 0.0));
        zoneAngle = static_cast<float>(a + Pi / 4.0 + (subKind == 1 ? double(w) / R1 : 0.0));
    } else {
        // For a plain tee with R1 = 100, t1 = 4 and R2 = 50, dR is 50, so zoneLength is 100 and
        // zoneAngle 0.524 + 0.5 = 1.024.
        zoneLength = static_cast<float>(double(R2) + dR + (subKind == 1 ? w : subKind == 2 ? rk / 2.0 : 0.0));
        zoneAngle = static_cast<float>(a + (double(dR) + (subKind == 1 ? w : 0.0)) / R1);
    }
}

CGridNode* TShellTeeBuilder::AddNode(const CVector3D& a, const CVector3D& b, bool onFirst, bool onLast)
{
    auto node = std::make_unique<CGridNode>(nullptr);
    node->SetCoords(a.x, a.y, a.z);
    node->SetAltCoords(b.x, b.y, b.z);
    node->SetNodeType(nodeType);
    CGridNode* kept = node.get();
    // The model owns the node from here on; the plane lists and rows only point to it. A node on
    // both planes goes into both lists.
    model->AddNode(node.release());
    if (onFirst)
        firstPlaneNodes.push_back(kept);
    if (onLast)
        lastPlaneNodes.push_back(kept);
    return kept;
}

void TShellTeeBuilder::AddTriangle(CGridNode* const (&nodes)[6], CMaterialIso* material)
{
    AddTeeShell(*model, new CSPFE_6_3, nodes, 6, material, nullptr, 1, triType);
}

void TShellTeeBuilder::AddQuad(CGridNode* const (&nodes)[8], CMaterialIso* material, CGridSection* section, int marks)
{
    AddTeeShell(*model, new CSPFE_8_4, nodes, 8, material, sections ? section : nullptr, marks, quadType);
}

CVector3D TShellTeeBuilder::BranchPoint(float rho, float a, float h)
{
    return CVector3D(rho * std::sin(a), h, rho * std::cos(a));
}

CVector3D TShellTeeBuilder::RunPoint(float rho, float z, float s)
{
    // s = 0 is the top of the run, under the branch axis, and a growing s turns towards the side:
    // on rho = 100, s = 157.08 gives psi = 0.
    const float psi = static_cast<float>(Pi / 2.0 - double(s) / rho);
    CVector3D p;
    p.SetCylindrical(rho, psi, z);
    return p;
}

void TShellTeeBuilder::Develop(float rho, const CVector3D& p, float& z, float& s)
{
    UnrollCylinderPoint(rho, p.x, p.y, p.z, &z, &s);
}

float TShellTeeBuilder::ColumnAngle(int j) const
{
    // Summed in float, so the last bits can differ from j * da. Code that needs the same point has
    // to take the angle from here.
    float a = 0.0f;
    for (int k = 0; k < j; ++k)
        a += da;
    return a;
}

CGridModel* TShellTeeBuilder::Finish(int variantIndex, const STAC_LOAD3* load)
{
    model->outputMode.KDSP = -1;
    if (tee.HookFlag != 0)
        model->EmptyHook(0);
    model->LinkAndNumber();
    // With -1 the model is still numbered and linked. A tee without a pad or projection passes 0
    // for that material.
    if (variantIndex != -1)
        ApplySymmetryVariantConditions(tee, *model, variantIndex, branchEndRow.Nodes(), runEndRow.Nodes(),
                                       projectionEndRow.Nodes(), firstPlaneNodes, lastPlaneNodes,
                                       padMat != nullptr ? padMat->GetPosition() : 0,
                                       projectionMat != nullptr ? projectionMat->GetPosition() : 0, load);
    AddTeeShellLinks(*model, sections, linkMasterNodes, linkSlaveNodes);
    // With sections the links moved the nodes to the mid-surface after the
    // elements took their surface points: they take them again.
    if (sections)
        for (CBaseFE* element : model->elements)
            if (element != nullptr)
                element->Prepare();
    // Until this point owned would delete the model if a step threw.
    return owned.release();
}

CGridModel* BuildShellTeeSymmetryModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
{
    tee.FullLoading = 0;
    TShellTeeBuilder b(tee);
    TTeeShellExtent extent;
    extent.n = b.n;
    extent.halfRun = b.halfRun;
    extent.zoneLength = b.zoneLength;
    extent.branchEnd = b.Lb;
    extent.zoneEnd = b.subKind == 2 ? b.Ri + b.rk + b.dB : b.R1 + b.dB;
    // Runs before the model is created, on sizes the constructor has already derived.
    CheckShellTeeInput(tee, extent);
    if (b.subKind == 2 && tee.BranchOptionFlag != 0)
        ThrowText(DrawnTeeProjectionRefusal);
    if (variantIndex < -1 || variantIndex > 3)
        ThrowText(RangeError);

    b.owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    b.model = b.owned.get();
    CGridModel& model = *b.model;
    b.sections = tee.ShellSection != 0 && b.subKind != 2;
    const TTeeShellMaterials materials = AddTeeShellMaterials(model, tee, b.subKind, b.sections, b.t1, b.t2, b.tp);
    b.runMat = materials.run, b.runSec = materials.runSec;
    b.branchMat = materials.branch, b.branchSec = materials.branchSec;
    b.padMat = materials.pad, b.padSec = materials.padSec;
    b.stiffRun = materials.stiffRun, b.stiffRunSec = materials.stiffRunSec;
    b.stiffBranch = materials.stiffBranch, b.stiffBranchSec = materials.stiffBranchSec;
    b.projects = tee.BranchOptionFlag != 0;
    if (b.projects) {
        b.projectionMat = AddTeeMaterial(model, tee.BranchMaterial, false, 0.0f, true);
        b.projectionSec = b.sections ? AddTeeShellSection(model, b.t2) : nullptr;
    }
    // AddNode and AddQuad use these types, so they must be set before the first region is built.
    const TTeeShellTypes types = AddTeeShellTypes(model, b.sections, b.equalDrawn);
    b.nodeType = types.node, b.quadType = types.quad, b.triType = types.tri;

    const int columns = 2 * b.n + 1;
    if (b.projects)
        b.projectionEndRow.Resize(columns);
    // Sized here because the index check throws on an empty row. runEndRow is left out: its length
    // is known only inside BuildRun.
    for (TTeeRow* row : {&b.branchEndRow, &b.junctionRow, &b.saddleEdgeRow, &b.runPatchInnerRow,
                         &b.branchZoneStartRow, &b.branchZoneEndRow, &b.prevRow, &b.curRow, &b.midRow})
        row->Resize(columns);

    b.BuildRings();
    b.BuildSaddleEdge();
    if (b.subKind == 0)
        b.runPatchInnerRow = b.junctionRow;
    else if (b.subKind == 1)
        b.BuildPad();
    else
        b.BuildNeck();
    b.BuildBranch();
    if (b.projects)
        b.BuildProjection();
    // Needs runPatchInnerRow and the saddle edge, and may leave the work rows longer than columns.
    b.BuildRun();
    return b.Finish(variantIndex, load);
}
