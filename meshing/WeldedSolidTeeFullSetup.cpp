// The whole welded solid tee: its sizes, materials and types, the node
// column and the run wall solid its regions share, and the order of the
// regions.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldedSolidTeeFullModel.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr std::int32_t WettedNodeBit = 0x8000;
constexpr std::int32_t WettedFaceBit = 0x2000;
} // namespace

float& TWeldedTeeRowValues::operator[](int i)
{
    if (i < 0 || i >= static_cast<int>(values.size()))
        ThrowText("Нарушение дипазона");
    return values[static_cast<std::size_t>(i)];
}

TWeldedTeeFullBuilder::TWeldedTeeFullBuilder(TOrvTroinik& tee, const STAC_LOAD3* load) : tee(tee), load(load)
{
    subKind = tee.TeeType;
    kind = tee.CalcOptions.kind;
    R = tee.RunOuterDiameter * 0.5f;
    T = tee.RunWallThickness;
    Ri = R - T;
    r = tee.BranchOuterDiameter * 0.5f;
    t = tee.BranchWallThickness;
    ri = r - t;
    Lr = tee.TeeExtraValue1 == 0.0f ? 4.0f * R + r : tee.TeeExtraValue1 * 0.5f;
    H = tee.TeeExtraValue2 == 0.0f ? R + 4.0f * r : tee.TeeExtraValue2;
    if (tee.AutoMesh != 0) {
        n = t / r < 0.05f && R / r < 2.0f ? 16 : 12;
        q = 1.1f;
    } else {
        n = tee.CircumferentialDivisions;
        q = tee.GrowthRatio;
    }
    c = tee.ElementSizeFactor;
    A = tee.TeeLayerCount2;
    B = tee.TeeLayerCount3;
    a = 2 * A;
    b = 2 * B;
    m = a > b ? a : b;
    // The seam records as the quarter welded tee reads them: the inner and
    // outer seams' legs on the branch, the outer seam's leg on the run.
    hIn = tee.Seams[0].SeamSize2;
    hOut = tee.Seams[1].SeamSize2;
    runLeg = subKind == 0 ? tee.Seams[1].SeamSize1 : 0.0f;
    dphi = static_cast<float>(Pi / 2.0 / (2.0 * n));
    innerTemperature = tee.ModelLoad.TempT;
    // The mended rule: the load scale is the factor of every pressure.
    if (load != nullptr)
        pressure = tee.CalcOptions.LOADSCALE * load->Pressure;
}

void TWeldedTeeFullBuilder::CheckInput() const
{
    if (subKind < 0 || subKind > 3)
        ThrowText("Тройник: полная объемная модель строится только для сварного тройника");
    RequireBuilderInput(R > 0.0f && std::isfinite(R), "R", R);
    RequireBuilderInput(T > 0.0f && T < R, "T", T);
    RequireBuilderInput(r > 0.0f && r < R, "r", r);
    RequireBuilderInput(t > 0.0f && t < r, "t", t);
    RequireBuilderInput(n >= 2 && n <= 1000, "n", n);
    // The underside takes its sides from rows n and 7n of the patch edge:
    // an odd n would put mid-side rows where corner rows belong.
    if (n % 2 != 0)
        ThrowText("Тройник: число разбиений четверти окружности должно быть четным");
    RequireBuilderInput(A >= 1 && A <= 100, "A", A);
    RequireBuilderInput(B >= 1 && B <= 100, "B", B);
    RequireBuilderInput(tee.TeeLayerCount1 >= 0 && tee.TeeLayerCount1 <= 1000, "weldLayers", tee.TeeLayerCount1);
    RequireBuilderInput(q > 0.0f && std::isfinite(q), "q", q);
    RequireBuilderInput(c > 0.0f && c < 10.0f, "c", c);
    // A seam of no height would fold the layers up the branch wall onto
    // each other (the fresh tee's seams are all zero).
    RequireBuilderInput(hIn > 0.0f && hIn < r, "weldInnerHeight", hIn);
    RequireBuilderInput(hOut > 0.0f && hOut < r, "weldOuterHeight", hOut);
    RequireBuilderInput(runLeg >= 0.0f && runLeg < r, "weldRunLeg", runLeg);
    // The graded branch zone ends above the weld, the branch end above it.
    const float H2 = R + 2.5f * std::sqrt(r * t);
    RequireBuilderInput(std::isfinite(H) && H > H2 && H > R + hOut, "H", H);
    RequireBuilderInput(std::isfinite(Lr) && Lr > 0.0f, "Lr", Lr);
}

void TWeldedTeeFullBuilder::Setup()
{
    StartBuilderFrame(frame, tee);
    frame.twenty = true;
    frame.thermal = Heat();
    CGridModel& model = *frame.model;
    const CMaterialIso* sources[3] = {&tee.WallMaterial, &tee.BranchMaterial, &tee.WeldMaterial};
    for (const CMaterialIso* source : sources)
        AddBuilderMaterial(frame, *source);
    weldMaterial = 3;
    if (tee.StiffenedEnds == 1)
        for (const CMaterialIso* source : {&tee.WallMaterial, &tee.BranchMaterial}) {
            CMaterialIso* copy = AddBuilderMaterial(frame, *source);
            copy->properties[CMaterialIso::E] *= tee.StiffeningFactor;
            copy->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(copy->colour), 50));
        }
    for (int i = 0; i < model.materials.GetCount(); ++i)
        model.materials.GetAt(i)->SetPosition(i + 1);
    AddSolidBuilderTypes(frame, false);
    auto wedge = std::make_unique<CElementType>(Heat() ? 15631 : 15636, &model);
    wedge->IN1 = 53;
    wedge->IN2 = 53;
    wedge->pointCount = 21;
    wedgeType = wedge.get();
    model.AddElementType(wedge.release());

    const int rows = Rows();
    for (CNodeGrid* grid : {&branchEndSection, &weldTopSection, &branchZoneEnd, &weldBaseSurface})
        grid->SetSize(rows, b + 1);
    for (CNodeGrid* grid : {&crotchSection, &toeSection, &runPatchOuter})
        grid->SetSize(rows, a + 1);
    for (CNodeGrid* grid : {&prevSection, &curSection, &midSection})
        grid->SetSize(rows, m + 1);
    for (TWeldedTeeRowValues* values : {&firstSizeInner, &firstSizeOuter, &ratioInner, &ratioOuter})
        values->Resize(rows);
}

CVector3D TWeldedTeeFullBuilder::BranchPoint(float rho, float phi, float h)
{
    // The basis (Z, X, Y): the first coordinate along Z, the second along X.
    return CVector3D(rho * std::sin(phi), h, rho * std::cos(phi));
}

CVector3D TWeldedTeeFullBuilder::RunPoint(float rho, float s, float at, float z)
{
    CVector3D point;
    point.SetCylindrical(rho, static_cast<float>(Pi / 2.0 - static_cast<double>(s) / at), z);
    return point;
}

TDevelopedPoint TWeldedTeeFullBuilder::Develop(float rho, const CVector3D& point)
{
    // The angle from both coordinates: an arc sine of y alone loses the
    // precision near the top line, where the branch stands.
    double theta = std::atan2(static_cast<double>(point.y), static_cast<double>(point.x));
    double s = Pi / 2.0 - theta;
    if (s > Pi)
        s -= 2.0 * Pi;
    else if (s <= -Pi)
        s += 2.0 * Pi;
    return {point.z, static_cast<float>(s * rho)};
}

void TWeldedTeeFullBuilder::Column(CNodeGrid& grid, int row, const CVector3D& P0, const CVector3D& P1, int k,
                                   bool snapped, bool evenOnly, bool prescribe, const CVector3D& lift)
{
    const bool sparse = evenOnly || row % 2 != 0;
    const CVector3D step = (P1 - P0) / static_cast<float>(k);
    CVector3D at = P0;
    for (int j = 0; j <= k; ++j, at = at + step) {
        if (sparse && j % 2 != 0)
            continue;
        const CVector3D point = (snapped && j == k ? P1 : P0 + step * static_cast<float>(j)) + lift;
        CGridNode* node = AddBuilderNode(frame, point);
        if (j == 0) {
            node->meshCode |= WettedNodeBit;
            if (prescribe && Heat())
                node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        }
        grid.At(row, j) = node;
    }
}

void TWeldedTeeFullBuilder::CloseRows(CNodeGrid& grid)
{
    const int last = grid.GetRows() - 1;
    for (int j = 0; j < grid.GetCols(); ++j)
        grid.At(last, j) = grid.At(0, j);
}

const CVector3D& TWeldedTeeFullBuilder::At(const CNodeGrid& grid, int i, int j)
{
    const CGridNode* node = grid.At(i, j);
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return node->coords;
}

void TWeldedTeeFullBuilder::MidSection(int rows, int last, bool snapped, bool prescribe)
{
    midSection.SetSize(rows, a + 1);
    for (int i = 0; i < last; i += 2) {
        const TDevelopedPoint p0 = Develop(Ri, At(prevSection, i, 0)), c0 = Develop(Ri, At(curSection, i, 0));
        const TDevelopedPoint pa = Develop(R, At(prevSection, i, a)), ca = Develop(R, At(curSection, i, a));
        const CVector3D P0 = RunPoint(Ri, (p0.s + c0.s) * 0.5f, Ri, (p0.z + c0.z) * 0.5f);
        const CVector3D P1 = RunPoint(R, (pa.s + ca.s) * 0.5f, R, (pa.z + ca.z) * 0.5f);
        Column(midSection, i, P0, P1, a, snapped, true, prescribe);
    }
    CloseRows(midSection);
}

int TWeldedTeeFullBuilder::WallMarks(int j) const
{
    const int e = j / 2;
    int marks = 1;
    if (A % 2 != 0) {
        if (e == A / 2)
            marks = 3;
    } else if (e == A / 2 - 1) {
        marks = 5;
    } else if (e == A / 2) {
        marks = 9;
    }
    if (j == 0)
        marks |= WettedFaceBit;
    return marks;
}

CBaseFE* TWeldedTeeFullBuilder::RunSolid(const CNodeGrid& cur, const CNodeGrid& prev, const CNodeGrid& mid,
                                         int row, int j, bool underside)
{
    struct TPlace {
        const CNodeGrid* grid;
        int dr;
    };
    // Corners round the face at column j and the mid-sides after each.
    const TPlace plain[8] = {{&cur, 0}, {&cur, 2}, {&prev, 2}, {&prev, 0},
                             {&cur, 1}, {&mid, 2}, {&prev, 1}, {&mid, 0}};
    const TPlace later[8] = {{&prev, 0}, {&cur, 0}, {&cur, 2}, {&prev, 2},
                             {&mid, 0}, {&cur, 1}, {&mid, 2}, {&prev, 1}};
    const TPlace* order = underside ? later : plain;
    CGridNode* nodes[20] = {};
    for (int i = 0; i < 4; ++i) {
        nodes[i] = order[i].grid->At(row + order[i].dr, j);
        nodes[4 + i] = order[i].grid->At(row + order[i].dr, j + 2);
        nodes[8 + i] = order[i].grid->At(row + order[i].dr, j + 1);
        nodes[12 + i] = order[4 + i].grid->At(row + order[4 + i].dr, j);
        nodes[16 + i] = order[4 + i].grid->At(row + order[4 + i].dr, j + 2);
    }
    auto element = std::make_unique<CIPFE_20_6>();
    for (int i = 0; i < 20; ++i) {
        if (nodes[i] == nullptr)
            ThrowText("Индекс вне диапазона");
        element->nodeNumbers[static_cast<std::size_t>(i)] = nodes[i]->GetPosition();
    }
    element->SetMaterial(frame.model->materials.GetAt(0));
    element->SetFlags(WallMarks(j));
    return AddBuilderElement(frame, std::move(element));
}

void TWeldedTeeFullBuilder::OuterFilm(CBaseFE& element) const
{
    CWinklerFace* face = AddFaceRecord(element, 2);
    face->values[0] = tee.WinklerValue1;
    face->values[1] = tee.WinklerValue2;
}

CGridModel* TWeldedTeeFullBuilder::Build()
{
    mesher.Init();
    // The drawn tee has a builder of its own; the pad's regions are not
    // meshed, which the user is told rather than left with no model.
    if (subKind == 2)
        return nullptr;
    if (subKind == 1)
        ThrowText("Тройник: полная объемная модель тройника с накладкой не строится");
    CheckInput();
    Setup();
    BuildBranchAndWeld();
    BuildRunPatch();
    BuildUndersideAndEnds();
    // The run extensions' fills append their nodes and elements behind the
    // slots they reserve, which stay empty: the tables are closed up so
    // that the numbers run without gaps.
    frame.model->CompactElements();
    frame.model->CompactNodes();
    ApplyFullModelTeeLoads(tee, *frame.model, R, T, r, t, branchEndSection, runEndPositive, runEndNegative, 1, 4, 1,
                           load);
    return FinishBuilderFrame(frame, tee.HookFlag != 0);
}

CGridModel* BuildWeldedSolidTeeFullModel(TOrvTroinik& tee, const STAC_LOAD3* load)
{
    // The mesher is released by its destructor on every way out.
    TWeldedTeeFullBuilder builder(tee, load);
    return builder.Build();
}
