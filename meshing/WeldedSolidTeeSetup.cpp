// The welded solid tee with its weld seam as a region: the tee's values, the
// sizes, materials, types and grids, the node lines and bricks every region
// makes, and the order of the regions.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GeometryTests.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeModelFrame.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"

namespace {
constexpr double Pi = 3.141592653589793;

CElementType* AddFixedType(CGridModel& model, int code, int in, int points)
{
    auto type = std::make_unique<CElementType>(code, &model);
    type->IN1 = in;
    type->IN2 = in;
    type->pointCount = points;
    CElementType* kept = type.get();
    model.AddElementType(type.release());
    return kept;
}

// Grid, row and column steps of the 20 positions; T = 0, M = 1, P = 2.
struct TCorner {
    int layer, di, dj;
};
constexpr TCorner BranchPositions[20] = {
    {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 2}, {0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 1}, {0, 0, 1},
    {2, 0, 1}, {2, 2, 1}, {0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 2}, {1, 0, 2}, {2, 1, 2}, {1, 2, 2}};
} // namespace

// The seam records hold the legs of the inner (first) and outer (second)
// seam: on the run, then on the branch. The branch wall stands on the
// seam by the branch legs; the outer seam's run leg is its reach beyond
// the branch. The first seam angle is the pad's bevel; the layer counts are
// weld, run wall, branch wall and pad in order.
TWeldedTeeInput::TWeldedTeeInput(const TOrvTroinik& tee)
{
    teeSubKind = tee.TeeType;
    heat = tee.CalcOptions.kind == AnalysisThermal;
    weldInnerHeight = tee.Seams[0].SeamSize2;
    weldOuterHeight = tee.Seams[1].SeamSize2;
    weldRunLeg = tee.Seams[1].SeamSize1;
    padBevelAngle = tee.WeldAngle1;
    weldLayers = tee.TeeLayerCount1;
    wallLayers = tee.TeeLayerCount2;
    branchWallLayers = tee.TeeLayerCount3;
    padLayers = tee.TeeLayerCount4;
    padJoinedToRun = tee.ReinforcementOption;
    outerSurfaceCf1 = tee.WinklerValue1;
    outerSurfaceCf2 = tee.WinklerValue2;
    branchSurfaceCf1 = tee.WinklerValue3;
    branchSurfaceCf2 = tee.WinklerValue4;
}

TWeldedSolidTeeBuilder::TWeldedSolidTeeBuilder(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
    : tee(tee), variantIndex(variantIndex), load(load), in(tee)
{
}

void UnrollRunPoint(float rho, const CVector3D& p, float& u, float& v)
{
    // The polar angle from both coordinates: the arc sine of y / rho alone
    // loses its accuracy on the top line, and snapping small x to 0 would
    // put the nodes next to the plane x = 0 into it.
    u = p.z;
    v = static_cast<float>((Pi / 2.0 - std::atan2(double(p.y), double(p.x))) * rho);
}

CVector3D PlaceRunPoint(float rhoPrime, float u, float v, float rhoV)
{
    CVector3D p;
    p.SetCylindrical(rhoPrime, static_cast<float>(Pi / 2.0 - double(v) / double(rhoV)), u);
    return p;
}

TUnrolled UnrolledNode(float rho, const CGridNode* node)
{
    TUnrolled p;
    UnrollRunPoint(rho, node->coords, p.u, p.v);
    return p;
}

double UnrolledDistance(float rho, const CGridNode* a, const CGridNode* b)
{
    const TUnrolled p = UnrolledNode(rho, a), q = UnrolledNode(rho, b);
    const double du = double(q.u) - p.u, dv = double(q.v) - p.v;
    return std::sqrt(du * du + dv * dv);
}

TUnrolled UnrolledDirection(float rho, const CGridNode* a, const CGridNode* b)
{
    const TUnrolled p = UnrolledNode(rho, a), q = UnrolledNode(rho, b);
    const float du = q.u - p.u, dv = q.v - p.v;
    const float length = std::sqrt(du * du + dv * dv);
    TUnrolled e;
    if (length > 0.0f) {
        e.u = du / length;
        e.v = dv / length;
    }
    return e;
}

CVector3D TWeldedSolidTeeBuilder::BranchPoint(float rho, float angle, float y) const
{
    CVector3D local;
    local.SetCylindrical(rho, angle, y);
    return ExpandInBasis(ez, ex, ey, local);
}

float TWeldedSolidTeeBuilder::GrowthRatio() const { return tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio; }

void TWeldedSolidTeeBuilder::CopyColumns(CNodeGrid& to, const CNodeGrid& from, int count)
{
    for (int i = 0; i < to.GetRows(); ++i)
        for (int j = 0; j < count; ++j)
            to.At(i, j) = from.At(i, j);
}

int TWeldedSolidTeeBuilder::MiddleFlags(int c, int W)
{
    if (std::fmod(static_cast<double>(W), 2.0) != 0.0)
        return c == (W - 1) / 2 ? 3 : 1;
    if (c == W / 2 - 1)
        return 5;
    return c == W / 2 ? 9 : 1;
}

CGridNode* TWeldedSolidTeeBuilder::AddNode(CNodeGrid& grid, int i, int j, const CVector3D& at, bool wetted,
                                           bool toFirst, bool toLast)
{
    auto made = std::make_unique<CGridNode>(nullptr);
    CGridNode* node = made.get();
    node->SetCoords(at.x, at.y, at.z);
    node->SetNodeType(nodeType);
    model->AddNode(made.release());
    grid.At(i, j) = node;
    if (heat) {
        if (wetted)
            node->GetOrAddConstraints()->SetValue(1, innerTemperature);
    } else {
        if (toFirst)
            firstPlaneNodes.push_back(node);
        if (toLast)
            lastPlaneNodes.push_back(node);
    }
    return node;
}

void TWeldedSolidTeeBuilder::NodeLine(CNodeGrid& grid, int i, const CVector3D& S, const CVector3D& E, int D, int j0,
                                      const CVector3D& offset, bool allWetted)
{
    const int s = 2 - (IsEven(i) ? 1 : 0);
    const CVector3D d = (E - S) / static_cast<float>(D);
    CVector3D p = S + d * static_cast<float>(j0);
    for (int j = j0; j <= D; j += s) {
        AddNode(grid, i, j, p + offset, j == 0 || allWetted, i == 0, i == 2 * N);
        if (j < D - 1)
            p += d * static_cast<float>(s);
        else
            p = E;
    }
}

void TWeldedSolidTeeBuilder::RunMidLine(CNodeGrid& Mid, const CNodeGrid& P, const CNodeGrid& T, int i, float inner,
                                        float outer, int D, int j0)
{
    const TUnrolled p0 = UnrolledNode(inner, P.At(i, 0)), t0 = UnrolledNode(inner, T.At(i, 0));
    const TUnrolled pD = UnrolledNode(outer, P.At(i, D)), tD = UnrolledNode(outer, T.At(i, D));
    MidLine(Mid, i, PlaceRunPoint(inner, 0.5f * (p0.u + t0.u), 0.5f * (p0.v + t0.v), inner),
            PlaceRunPoint(outer, 0.5f * (pD.u + tD.u), 0.5f * (pD.v + tD.v), outer), D, j0);
}

void TWeldedSolidTeeBuilder::RunLayer(bool holeFace, bool outerFilm)
{
    for (int i = 0; i <= 2 * N; i += 2)
        RunMidLine(midSection, prevSection, curSection, i, Ri, R, 2 * A);
    for (int i = 0; i + 2 <= 2 * N; i += 2)
        for (int j = 0; j + 2 <= 2 * A; j += 2) {
            CBaseFE* e = Brick(RunOrder, prevSection, midSection, curSection, i, j, m1, MiddleFlags(j / 2, A));
            if (j == 0)
                Press(e, 1);
            if (holeFace)
                Press(e, 5);
            if (outerFilm && j + 2 == 2 * A)
                Surface(e, 2, in.outerSurfaceCf1, in.outerSurfaceCf2);
        }
}

void TWeldedSolidTeeBuilder::OuterSurfaceColumns(CNodeGrid& surface, int k, int n) const
{
    for (int i = 0; i <= 2 * N; ++i) {
        surface.At(i, 2 * k - 2) = prevSection.At(i, 2 * A);
        surface.At(i, 2 * k - 1) = IsEven(i) ? midSection.At(i, 2 * A) : nullptr;
        if (k == n)
            surface.At(i, 2 * n) = curSection.At(i, 2 * A);
    }
}

void TWeldedSolidTeeBuilder::MidLine(CNodeGrid& grid, int i, const CVector3D& S, const CVector3D& E, int D, int j0)
{
    // Even rows take the step 1 of the node-line rule; a mid line steps 2.
    const CVector3D d = (E - S) / static_cast<float>(D);
    CVector3D p = S + d * static_cast<float>(j0);
    for (int j = j0; j <= D; j += 2) {
        AddNode(grid, i, j, p, j == 0, i == 0, i == 2 * N);
        if (j < D - 1)
            p += d * 2.0f;
        else
            p = E;
    }
}

CBaseFE* TWeldedSolidTeeBuilder::Brick(TOrder order, CNodeGrid& P, CNodeGrid& Mid, CNodeGrid& Top, int i, int j,
                                       CMaterialIso* material, int flags)
{
    auto element = std::make_unique<CIPFE_20_6>();
    CNodeGrid* layers[3] = {&Top, &Mid, &P};
    for (int k = 0; k < 20; ++k) {
        const TCorner& c = BranchPositions[k];
        const int row = order == BranchOrder ? i + c.di : i + 2 - c.di;
        const CGridNode* node = layers[c.layer]->At(row, j + c.dj);
        if (node == nullptr)
            ThrowText("Индекс вне диапазона");
        element->nodeNumbers[static_cast<std::size_t>(k)] = node->GetPosition();
    }
    element->SetMaterial(material);
    element->SetFlags(flags);
    CBaseFE* kept = element.get();
    model->AddElement(element.release());
    kept->SetElementType(hexType);
    return kept;
}

void TWeldedSolidTeeBuilder::Press(CBaseFE* element, int face) const
{
    if (!heat && variantIndex == 0)
        element->GetOrAddFacePressure(1, face)->value = pressure;
}

void TWeldedSolidTeeBuilder::Surface(CBaseFE* element, int face, float cf1, float cf2) const
{
    if (!heat)
        return;
    CWinklerFace* record = AddFaceRecord(*element, face);
    record->values[0] = cf1;
    record->values[1] = cf2;
}

void TWeldedSolidTeeBuilder::Setup()
{
    ex = Normalize(CVector3D(1.0f, 0.0f, 0.0f));
    ey = Normalize(CVector3D(0.0f, 1.0f, 0.0f));
    ez = CrossProduct(ex, ey);
    owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    model = owned.get();
    CGridModel& m = *model;
    m1 = AddTeeMaterial(m, tee.WallMaterial, false, 0.0f, false);
    m2 = AddTeeMaterial(m, tee.BranchMaterial, false, 0.0f, false);
    if (subKind == 1)
        m3 = AddTeeMaterial(m, tee.PadMaterial, false, 0.0f, false);
    m4 = AddTeeMaterial(m, tee.WeldMaterial, false, 0.0f, false);
    // The stiffened copies are made in the heat model too.
    if (tee.StiffenedEnds == 1) {
        m5 = AddTeeMaterial(m, tee.WallMaterial, true, tee.StiffeningFactor, false);
        m6 = AddTeeMaterial(m, tee.BranchMaterial, true, tee.StiffeningFactor, false);
    }
    nodeType = AddTeeNodeType(m, heat ? 1 : 3);
    hexType = AddFixedType(m, heat ? 20841 : 20846, 333, 27);
    wedgeType = AddFixedType(m, heat ? 15631 : 15636, 53, 21);

    const int rows = 2 * N + 1;
    for (CNodeGrid* grid : {&branchEndSection, &branchFootSection, &branchRefSection, &weldBaseSurface,
                            &weldTopSection})
        grid->SetSize(rows, 2 * B + 1);
    for (CNodeGrid* grid : {&holeFaceSection, &toeSection, &zoneBoundary, &zoneEndRing, &zoneSideSection,
                            &runBottomSection, &runEndSection})
        grid->SetSize(rows, 2 * A + 1);
    for (CNodeGrid* grid : {&prevSection, &curSection, &midSection})
        grid->SetSize(rows, M + 1);
    if (subKind == 1) {
        footEdgeSection.SetSize(rows, 2 * A + 1);
        padEdgeSection.SetSize(rows, 2 * A + 1);
        for (CNodeGrid* grid :
             {&padInnerEdge, &padEdgeFace, &toeStripSurface, &padPrevSection, &padCurSection, &padMidSection})
            grid->SetSize(rows, 2 * C + 1);
    }
    for (TSolidTeeValues* values : {&firstSizeInner, &firstSizeOuter, &ratioInner, &ratioOuter})
        values->Resize(rows);
    phi.assign(static_cast<std::size_t>(rows), 0.0f);
    float angle = 0.0f;
    for (int i = 0; i < rows; ++i) {
        phi[static_cast<std::size_t>(i)] = angle;
        angle += dphi;
    }
}

CGridModel* BuildWeldedSolidTeeModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
{
    TWeldedSolidTeeBuilder b(tee, variantIndex, load);
    return b.Build();
}

CGridModel* TWeldedSolidTeeBuilder::Build()
{
    work.Init();
    struct TRelease {
        CSolidMeshBuilder& work;
        ~TRelease() { work.Release(); }
    } release{work};
    subKind = in.teeSubKind;
    if (subKind == 2)
        return nullptr;

    heat = in.heat;
    R = tee.RunOuterDiameter * 0.5f;
    T = tee.RunWallThickness;
    Ri = R - T;
    r = tee.BranchOuterDiameter * 0.5f;
    t = tee.BranchWallThickness;
    ri = r - t;
    h = tee.PadThickness;
    w = tee.PadWidth;
    A = in.wallLayers;
    B = in.branchWallLayers;
    C = in.padLayers;
    // Refused before anything is touched: what would leave a size or a
    // count of the sweeps undefined.
    RequireBuilderInput(subKind == 0 || subKind == 1, "teeSubKind", subKind);
    RequireBuilderInput(variantIndex >= -1 && variantIndex <= 3, "variantIndex", variantIndex);
    RequireBuilderInput(T > 0.0f && T < R, "runWallThickness", T);
    RequireBuilderInput(t > 0.0f && t < r, "branchWallThickness", t);
    RequireBuilderInput(ri <= Ri, "branchOuterDiameter", tee.BranchOuterDiameter);
    RequireBuilderInput(A >= 1 && A <= 100, "wallLayers", A);
    RequireBuilderInput(B >= 1 && B <= 100, "branchWallLayers", B);
    // A seam of no height would fold the layers up the branch wall onto
    // each other (the fresh tee's seams are all zero).
    RequireBuilderInput(in.weldInnerHeight > 0.0f, "weldInnerHeight", in.weldInnerHeight);
    RequireBuilderInput(in.weldOuterHeight > 0.0f, "weldOuterHeight", in.weldOuterHeight);
    RequireBuilderInput(in.weldRunLeg >= 0.0f, "weldRunLeg", in.weldRunLeg);
    if (subKind == 1) {
        RequireBuilderInput(C >= 1 && C <= 100, "padLayers", C);
        RequireBuilderInput(h > 0.0f, "padThickness", h);
        RequireBuilderInput(w > 0.0f, "padWidth", w);
        RequireBuilderInput(in.padBevelAngle >= 0.0f && in.padBevelAngle < 90.0f, "padBevelAngle",
                            in.padBevelAngle);
    }
    if (tee.AutoMesh == 0) {
        N = tee.CircumferentialDivisions;
        // A ratio below 1 grades the layers down, which is sound; none at all
        // leaves the layer counts undefined.
        RequireBuilderInput(tee.GrowthRatio > 0.0f, "meshGrowthRatio", tee.GrowthRatio);
    } else {
        N = t / r < 0.05f && R / r < 2.0f ? 16 : 12;
    }
    // The run's sweeps take row pairs that end on row N.
    RequireBuilderInput(N >= 2 && N <= 1000 && N % 2 == 0, "circumDivisions", N);
    RequireBuilderInput(tee.ElementSizeFactor > 0.0f, "firstElementFactor", tee.ElementSizeFactor);
    M = std::max(2 * A, 2 * B);
    if (subKind == 1)
        M = std::max(M, 2 * C);
    dphi = static_cast<float>(Pi / 2.0 / (2.0 * N));
    L = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : R + 4.0f * r;
    H = R + 2.5f * std::sqrt(r * t);
    RequireBuilderInput(L > H, "branchLength", L);
    // The foot must stay below the reference section, or the lower branch
    // would turn inside out.
    RequireBuilderInput(in.weldInnerHeight < H - R, "weldInnerHeight", in.weldInnerHeight);
    RequireBuilderInput(in.weldOuterHeight < H - R, "weldOuterHeight", in.weldOuterHeight);
    halfRun = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 * 0.5f : 4.0f * R + r;
    // The run beyond the refined zone needs a length of its own, or its one
    // layer would join the zone's end ring to an end at or before it.
    {
        float zone = 2.5f * std::sqrt(R * T);
        if (subKind == 1)
            zone += w;
        if (!(halfRun > r + zone))
            ThrowText("Тройник: длина магистрали не выходит за зону сгущения");
    }
    innerTemperature = tee.ModelLoad.TempT;
    pressure = load != nullptr ? load->Pressure : 1.0f;

    tee.FullLoading = load != nullptr ? 1 : 0;
    Setup();
    FirstRowPass();
    ReferenceSection();
    LowerBranch();
    UpperBranch();
    UnrolledRings();
    Footprint();
    if (stopAfter == StageFootprint) {
        model->LinkAndNumber();
        return owned.release();
    }
    if (subKind == 1) {
        PadBand();
        PadEdgeWeld();
    }
    SeamFill();
    if (subKind == 1)
        BranchWeld();
    if (stopAfter == StageWelds) {
        model->LinkAndNumber();
        return owned.release();
    }
    RunZone();
    RunToEnd();
    return Finish();
}
