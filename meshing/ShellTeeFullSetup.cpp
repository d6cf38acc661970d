// The whole shell tee: its sizes, materials and types, the first rings, the
// refined zone's edge, the order of the regions and the finish.
#include <algorithm>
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
#include "ShellTeeFullModel.h"
#include "TeeModelFrame.h"
#include "TextError.h"

namespace {
// Turns the tee's dimensions into a finished shell model. BuildShellTeeFullModel lets the
// constructor derive radii, zone sizes and the branch's frame, refuses shapes that cannot be
// meshed, creates the model with its materials and types, and then calls the region builders in
// order. Regions join by passing rows of node pointers, so a row must be filled before the region
// that continues from it. The small helpers convert between branch coordinates, run coordinates
// and the developed plane for the builders.
constexpr double Pi = 3.141592653589793;
constexpr double PiBy32 = 0.09817477042468103;
constexpr const char* RangeError = "Нарушение дипазона";
constexpr const char* SteepBranchRefusal = "Тройник: угол наклона ответвления должен быть не больше 75 градусов";
constexpr const char* SteepPaddedRefusal =
    "Тройник: у тройника с накладкой ответвление может быть наклонено к оси Z не больше чем на 60 градусов";
constexpr const char* WideInclinedRefusal = "Тройник: у наклонного ответвления наружный и внутренний диаметры "
                                           "должны быть не больше 0,9 тех же диаметров магистрали";
// A drawn tee's branch is welded to the end of its neck: its junction is no
// row of nodes that a projection could continue from.
constexpr const char* DrawnTeeProjectionRefusal =
    "Тройник: у штампованного тройника ответвление не может выступать внутрь магистрали";

// Needed while the member initialisers run, before n is set. Without a positive division count the
// arrays still get one entry, so construction succeeds and the checks can follow.
int RowSize(const TOrvTroinik& tee)
{
    const int n = TeeShellDivisions(tee);
    return n > 0 ? 8 * n + 1 : 1;
}
} // namespace

// Derives sizes from the tee and adds nothing to a model. It runs ahead of most refusals because
// they are stated in these derived values.
TShellTeeFullBuilder::TShellTeeFullBuilder(TOrvTroinik& t)
    : tee(t), stepInner(RowSize(t)), stepOuter(RowSize(t)), ratioInner(RowSize(t)), ratioOuter(RowSize(t))
{
    subKind = tee.TeeType;
    R1 = tee.RunOuterDiameter * 0.5f;
    t1 = tee.RunWallThickness;
    Ri = R1 - t1;
    R2 = tee.BranchOuterDiameter * 0.5f;
    t2 = tee.BranchWallThickness;
    ri = R2 - t2;
    tp = tee.PadThickness;
    w = tee.PadWidth;
    rk = tee.NeckRadius;
    a = static_cast<float>(double(tee.BranchSkewAngle) * Pi / 180.0);
    n = TeeShellDivisions(tee);
    // A quarter circle holds 2n columns, so the whole circle has 8n; n = 4 gives 32 columns, 11.25
    // degrees apart.
    da = static_cast<float>(Pi / 2.0 / (2.0 * n));
    const float ca = std::cos(a), ta = std::tan(a);
    // Without a given length the branch extends 4 * R2 beyond the point where its axis leaves the
    // run: R1 = 100, R2 = 50 and no inclination give 300.
    Lb = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : R1 / ca + 4.0f * R2;
    // The given value is the whole run, so it is halved; the default for R1 = 100 and R2 = 50 is
    // 450 on either side of zc.
    halfRun = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 * 0.5f : 4.0f * R1 + R2;
    // Where the branch axis pierces the outer surface of the run. The zone and both run ends are
    // measured from here, so an inclined branch still leaves the run centred on its opening.
    zc = R1 * ta;
    q0 = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    h0 = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    mk = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
    // Bending disturbances in a shell fade over a distance proportional to the root of radius
    // times thickness. R1 = 100 and t1 = 4 give 50.
    dR = 2.5f * std::sqrt(R1 * t1);
    dB = 2.5f * std::sqrt(R2 * t2);
    // One wall above a quarter of its own outer diameter is enough to select the other zone sizes
    // below.
    thick = t1 / tee.RunOuterDiameter > 0.25f || t2 / tee.BranchOuterDiameter > 0.25f;
    equalDrawn = subKind == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter;
    A1 = static_cast<float>(Pi * (double(R1) * R1 - double(Ri) * Ri));
    A2 = static_cast<float>(Pi * (double(R2) * R2 - double(ri) * ri));
    // Section modulus of a ring, Pi D^3 / 32 times (1 - (d / D)^4); the two lines before give the
    // wall areas.
    W1 = static_cast<float>(PiBy32 * std::pow(2.0f * R1, 3.0f) * (1.0 - std::pow(Ri / R1, 4.0f)));
    W2 = static_cast<float>(PiBy32 * std::pow(2.0f * R2, 3.0f) * (1.0 - std::pow(ri / R2, 4.0f)));

    // A branch as wide as its run takes a quarter turn directly, which keeps the arcsine's
    // argument below 1.
    const float asinR = R2 < R1 ? std::asin(R2 / R1) : static_cast<float>(Pi / 2.0);
    const float base = R2 / ca;
    if (thick) {
        const float angle = static_cast<float>(asinR + Pi / 4.0 + (subKind == 1 ? double(w / R1) : 0.0));
        zoneAngle = angle;
        zoneLength = base + R2 + (subKind == 1 ? w : subKind == 2 ? rk / 2.0f : 0.0f);
    } else {
        // Half the zone's length and half its angle are the opening's own reach plus the fading
        // distance. A plain tee with R1 = 100, R2 = 50, t1 = 4 and no inclination gets 50 + 50 =
        // 100 and 0.524 + 0.5 = 1.024 radians.
        zoneLength = base + dR + (subKind == 1 ? w : subKind == 2 ? rk / 2.0f : 0.0f);
        zoneAngle = asinR + (subKind == 1 ? (dR + w) / R1 : dR / R1);
    }
    // The frame of the branch: ez is its axis, leaning toward +z for a positive angle, and ex = ey
    // x ez. Column 0 therefore faces +z and the column at 90 degrees faces +x, as in the numbering
    // of the zone's edge.
    ey = CVector3D(1.0f, 0.0f, 0.0f);
    ez = CVector3D(0.0f, ca, std::sin(a));
    ez = Normalize(ez);
    ex = CVector3D(ey.y * ez.z - ey.z * ez.y, ey.z * ez.x - ey.x * ez.z, ey.x * ez.y - ey.y * ez.x);
}

// One grid node carries both surfaces, the inner point as its coordinates and the outer one as its
// second position. The pointer is saved before release, after which the unique_ptr is empty; the
// rows only refer to the node and do not own it.
CGridNode* TShellTeeFullBuilder::AddNode(const CVector3D& inner, const CVector3D& outer)
{
    auto node = std::make_unique<CGridNode>(nullptr);
    node->SetCoords(inner.x, inner.y, inner.z);
    node->SetAltCoords(outer.x, outer.y, outer.z);
    node->SetNodeType(nodeType);
    CGridNode* kept = node.get();
    model->AddNode(node.release());
    return kept;
}

// The section is dropped when sections are off, so callers can pass theirs unconditionally.
void TShellTeeFullBuilder::AddQuad(CGridNode* const (&nodes)[8], CMaterialIso* material, CGridSection* section,
                                   int marks)
{
    AddTeeShell(*model, new CSPFE_8_4, nodes, 8, material, sections ? section : nullptr, marks, quadType);
}

void TShellTeeFullBuilder::AddTriangle(CGridNode* const (&nodes)[6], CMaterialIso* material)
{
    AddTeeShell(*model, new CSPFE_6_3, nodes, 6, material, nullptr, 1, triType);
}

// h is measured along the branch axis from the run's axis, not from the run's surface.
CVector3D TShellTeeFullBuilder::BranchPoint(float rho, float phi, float h) const
{
    const float lx = rho * std::cos(phi), ly = rho * std::sin(phi);
    return ex * lx + ey * ly + ez * h;
}

CVector3D TShellTeeFullBuilder::RunPoint(float rho, float psi, float z)
{
    CVector3D p;
    p.SetCylindrical(rho, psi, z);
    return p;
}

// s = 0 is the top line and positive s goes toward +x: on radius 100, s = 157.08 is a quarter turn
// and gives the angle 0.
CVector3D TShellTeeFullBuilder::Undevelop(float rho, float z, float s)
{
    return RunPoint(rho, static_cast<float>(Pi / 2.0 - double(s) / rho), z);
}

// Writes z and s; with a reference, s is shifted by whole turns until it lies within half a turn
// of it. On radius 1 a point at -3.1 seen from 3.1 becomes 3.183, so the distance is 0.083 instead
// of 6.2.
void TShellTeeFullBuilder::Develop(float rho, const CVector3D& p, float& z, float& s, const float* near)
{
    UnrollCylinderPoint(rho, p.x, p.y, p.z, &z, &s);
    if (near == nullptr)
        return;
    // The development cuts the run at its bottom line; a point met across the
    // cut is taken on the reference's side of it.
    const float turn = static_cast<float>(2.0 * Pi * rho);
    while (s - *near > 0.5f * turn)
        s -= turn;
    while (*near - s > 0.5f * turn)
        s += turn;
}

// The angle is summed step by step, so its last bits may differ from j * da. Rows meant to line up
// should take their angles from here.
float TShellTeeFullBuilder::ColumnAngle(int j) const
{
    float phi = 0.0f;
    for (int k = 0; k < j; ++k)
        phi += da;
    return phi;
}

// Makes the rows that follow from the branch's geometry alone. A drawn tee gets no junction nodes:
// its junction points are kept as bare coordinates in cornerInner and cornerOuter, one per column.
void TShellTeeFullBuilder::BuildRings()
{
    const bool projects = tee.BranchOptionFlag != 0;
    const float ca = std::cos(a), ta = std::tan(a);
    for (int j = 0; j < Columns(); ++j) {
        const float phi = ColumnAngle(j);
        branchEndRow[j] = AddNode(BranchPoint(ri, phi, Lb), BranchPoint(R2, phi, Lb));
        if (projects) {
            // The projection's end, as a height along the branch axis: Ri = 96 and a projection of
            // 20 put it at 76.
            const float h = Ri - tee.BranchOptionLength;
            projectionEndRow[j] = AddNode(BranchPoint(ri, phi, h), BranchPoint(R2, phi, h));
        }
        const float s = std::sin(phi), c = std::cos(phi);
        const float xi = ri * s, xo = R2 * s;
        // Height at which the branch's cylinder meets the run's. It is real only while the branch
        // radius does not exceed the run's radius on the same surface.
        const float yi = std::sqrt(static_cast<float>(double(Ri) * Ri - double(xi) * xi));
        const float yo = std::sqrt(static_cast<float>(double(R1) * R1 - double(xo) * xo));
        // The z of the intersection follows from eliminating the height along the axis: rho cos
        // phi / cos a from the slanted section, plus y tan a from the lean. Without inclination it
        // is just rho cos phi.
        const CVector3D inner(xi, yi, ri * c / ca + ta * yi), outer(xo, yo, R2 * c / ca + ta * yo);
        if (subKind == 2) {
            cornerInner.push_back(inner);
            cornerOuter.push_back(outer);
        } else {
            junctionRow[j] = AddNode(inner, outer);
        }
    }
    Close(branchEndRow);
    if (projects)
        Close(projectionEndRow);
    if (subKind != 2)
        Close(junctionRow);
    else {
        // Repeats column 0 at the end, so the corners have as many entries as a closed row.
        cornerInner.push_back(cornerInner.front());
        cornerOuter.push_back(cornerOuter.front());
    }
}

// With Ri = 100, ri = 60, R1 = 110, R2 = 66 and no inclination, the lowest points are at the run's
// sides, 80 inside and 88 outside, and 80 is returned.
float TShellTeeFullBuilder::LowestJunction() const
{
    // The junction's height along the branch axis, y / cos a + rho cos phi
    // tan a, on both surfaces.
    float low = 1e30f;
    const float ca = std::cos(a), ta = std::tan(a);
    for (int j = 0; j < Columns(); ++j) {
        const float phi = ColumnAngle(j), s = std::sin(phi), c = std::cos(phi);
        for (const float rho : {ri, R2}) {
            // Pairs the branch's inner radius with the bore and its outer radius with the outside.
            // The exact comparison works because rho is a copy of ri or R2, but it needs the two
            // to differ.
            const float R = rho == ri ? Ri : R1;
            const float y = std::sqrt(static_cast<float>(double(R) * R - double(rho * s) * (rho * s)));
            low = std::min(low, y / ca + rho * c * ta);
        }
    }
    return low;
}

// Walks a rectangle of the developed surface: from the top line at +z to one side, along it to -z,
// over the top, back along the other side and up to the start. Corners are columns n, 3n, 5n and
// 7n; with n = 4 they are 4, 12, 20 and 28, and column 16 is the top line at the -z end. BuildBand
// and BuildRunZone rely on this numbering.
void TShellTeeFullBuilder::BuildSaddleEdge()
{
    const float top = static_cast<float>(Pi / 2.0);
    // The angle of k steps round the zone's edge on radius rho.
    const auto angle = [&](float rho, int k) { return static_cast<float>(double(k * (rho * zoneAngle / n)) / rho); };
    const float zPlus = zc + zoneLength, zMinus = zc - zoneLength;
    for (int k = 0; k < Columns(); ++k) {
        float psiIn = 0, psiOut = 0, z = 0;
        if (k < n) {
            psiIn = top - angle(Ri, k), psiOut = top - angle(R1, k), z = zPlus;
        } else if (k < 3 * n) {
            psiIn = psiOut = top - zoneAngle;
            z = zPlus - (k - n) * (zoneLength / n);
        } else if (k < 5 * n) {
            psiIn = top - zoneAngle + angle(Ri, k - 3 * n), psiOut = top - zoneAngle + angle(R1, k - 3 * n);
            z = zMinus;
        } else if (k < 7 * n) {
            psiIn = psiOut = top + zoneAngle;
            z = zMinus + (k - 5 * n) * (zoneLength / n);
        } else {
            psiIn = top + zoneAngle - angle(Ri, k - 7 * n), psiOut = top + zoneAngle - angle(R1, k - 7 * n);
            z = zPlus;
        }
        saddleEdgeRow[k] = AddNode(RunPoint(Ri, psiIn, z), RunPoint(R1, psiOut, z));
    }
    Close(saddleEdgeRow);
}

// Links are added before numbering so that it covers them too. The release passes ownership to the
// caller and leaves owned empty, so this must be the last step.
CGridModel* TShellTeeFullBuilder::Finish()
{
    AddTeeShellLinks(*model, sections, linkMasterNodes, linkSlaveNodes);
    model->LinkAndNumber();
    if (tee.HookFlag != 0)
        model->EmptyHook(0);
    return owned.release();
}

// The caller owns the returned model. Until Finish releases it, owned holds it, so an exception
// from a region builder destroys the partial mesh.
CGridModel* BuildShellTeeFullModel(TOrvTroinik& tee, int variantIndex)
{
    (void)variantIndex;
    if (tee.TeeType < 0 || tee.TeeType > 2)
        ThrowText("Тройник: полная оболочечная модель строится только для сварного, сварного с накладкой и "
                  "штампованного тройника");
    if (tee.EndMode < 0 || tee.EndMode > 2)
        ThrowText("Тройник: полная оболочечная модель не допускает такого закрепления концов магистрали");
    TShellTeeFullBuilder b(tee);
    // Up to 75 degrees a branch narrower than its run meshes soundly (a
    // padded one leaning toward +z only to 60, below). Steeper, the pad of a
    // padded tee folds onto itself (its unsectioned mesh has coincident
    // nodes from 78 degrees and a negative Jacobian at 80), and toward 90 the
    // branch's footprint on the run grows without bound.
    if (!(std::fabs(b.a) <= static_cast<float>(75.0 * Pi / 180.0)))
        ThrowText(SteepBranchRefusal);
    if (b.subKind == 2 && b.a != 0.0f)
        ThrowText("Тройник: штампованный тройник с наклонным ответвлением не строится");
    // A padded tee's branch leaning toward +z past 60 degrees inverts
    // elements of the pad's rim (from 70 degrees with a thick branch wall,
    // at 75 with a thin one); leaning toward -z it meshes soundly to 75.
    if (b.subKind == 1 && b.a > static_cast<float>(60.0 * Pi / 180.0))
        ThrowText(SteepPaddedRefusal);
    if (b.subKind == 2 && tee.BranchOptionFlag != 0)
        ThrowText(DrawnTeeProjectionRefusal);
    TTeeShellExtent extent;
    extent.n = b.n;
    extent.halfRun = b.halfRun;
    extent.zoneLength = b.zoneLength;
    extent.branchEnd = b.Lb;
    // The height where the refined part of the branch ends. For a branch that is not drawn it is a
    // bound on the junction's highest point plus dB: R1 = 100, R2 = 50, 45 degrees and dB = 20
    // give 141.4 + 50 + 20 = 211.4.
    extent.zoneEnd = b.subKind == 2 ? b.Ri + b.rk + b.dB
                                    : b.R1 / std::cos(b.a) + std::fabs(std::tan(b.a)) * b.R2 + b.dB;
    CheckShellTeeInput(tee, extent);
    // An inclined branch nearly as wide as its run, outside or in the bore,
    // gives inverted elements between the junction and the zone's edge at
    // the run's sides (D2 = D1 from 30 degrees; 0.95 from 65); up to 0.9 of
    // both diameters it meshes soundly at every angle taken.
    if (b.a != 0.0f && b.subKind != 2 && (b.R2 > 0.9f * b.R1 || b.ri > 0.9f * b.Ri))
        ThrowText(WideInclinedRefusal);
    // The projection must end at least one element size below the lowest point of the junction.
    // With Ri = 100, h0 = 0.1, R2 = 66, t2 = 6 and a lowest point of 80, it has to be about 22
    // long.
    if (tee.BranchOptionFlag != 0 &&
        !(b.Ri - tee.BranchOptionLength + b.h0 * std::sqrt(b.R2 * b.t2) <= b.LowestJunction()))
        ThrowText("Тройник: выступ ответвления не доходит внутрь магистрали");
    // Changes the caller's tee, and is placed after the refusals so that a refused tee does not
    // reach it.
    tee.FullLoading = 1;

    b.owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    b.model = b.owned.get();
    CGridModel& model = *b.model;
    // A drawn tee is built without sections whatever ShellSection says.
    b.sections = tee.ShellSection != 0 && b.subKind != 2;
    const TTeeShellMaterials materials = AddTeeShellMaterials(model, tee, b.subKind, b.sections, b.t1, b.t2, b.tp);
    b.M1 = materials.run, b.S1 = materials.runSec;
    b.M2 = materials.branch, b.S2 = materials.branchSec;
    b.M3 = materials.pad, b.S3 = materials.padSec;
    b.M1e = materials.stiffRun, b.S1e = materials.stiffRunSec;
    b.M2e = materials.stiffBranch, b.S2e = materials.stiffBranchSec;
    // Types come before the first ring, because AddNode and the element helpers stamp them on what
    // they create.
    const TTeeShellTypes types = AddTeeShellTypes(model, b.sections, b.equalDrawn);
    b.nodeType = types.node, b.quadType = types.quad, b.triType = types.tri;

    // One entry more than the columns, for the repeated first node.
    const int entries = b.Columns() + 1;
    for (TTeeRow* row : {&b.branchEndRow, &b.projectionEndRow, &b.junctionRow, &b.saddleEdgeRow,
                         &b.runPatchInnerRow, &b.branchZoneStartRow, &b.branchZoneEndRow, &b.prevRow, &b.curRow,
                         &b.midRow})
        row->Resize(entries);

    // Rings and edge come first: they are the two borders between which the run zone is filled. On
    // a plain tee the junction itself is the zone's inner border; a neck or a pad puts its own
    // border there.
    b.BuildRings();
    b.BuildSaddleEdge();
    if (b.subKind == 2)
        b.BuildNeck();
    else if (b.subKind == 1)
        b.BuildPad();
    else
        b.runPatchInnerRow = b.junctionRow;
    if (b.subKind != 2)
        b.BuildBranchZoneRows();
    b.BuildBranch();
    if (tee.BranchOptionFlag != 0) {
        // The projection's elements are the half-open range from projectionFirst to projectionEnd,
        // which holds because elements are appended and nothing else is built in between.
        b.projectionFirst = model.elements.GetCount();
        b.BuildProjection();
        b.projectionEnd = model.elements.GetCount();
    }
    // The band reads the last step left by the zone, and the straight runs read NR and the edge
    // rows left by the band.
    b.BuildRunZone();
    b.BuildBand();
    b.BuildStraightRuns();
    b.cornerInner.clear();
    b.cornerOuter.clear();
    b.ApplyLoadVariants();
    return b.Finish();
}
