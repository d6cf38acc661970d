// The solid quarter tee: its sizes, materials and types, the wall lines
// every region makes its nodes with, the element layers of the sweeps, and
// the order of the regions.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"
#include "TeeEndLoads.h"
#include "TeeModelFrame.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr const char* RangeError = "Нарушение дипазона";

// The element type of the code with the integration parameters of the
// rule: the full rule, the reduced one, or the constructor's.
CElementType* AddSolidTeeType(CGridModel& model, int code, bool full, bool reduced, int fullIn, int fullPoints,
                              int reducedIn, int reducedPoints, bool negate)
{
    auto type = std::make_unique<CElementType>(code, &model);
    if (full || reduced) {
        const int in = full ? fullIn : reducedIn;
        type->IN1 = negate ? -in : in;
        type->IN2 = in;
        type->pointCount = full ? fullPoints : reducedPoints;
    }
    CElementType* kept = type.get();
    model.AddElementType(type.release());
    return kept;
}
} // namespace

// The range is tested before the cast, as a negative index would otherwise become a huge unsigned
// one.
float& TSolidTeeValues::operator[](int i)
{
    if (i < 0 || i >= static_cast<int>(values.size()))
        ThrowText(RangeError);
    return values[static_cast<std::size_t>(i)];
}

// Derives the sizes once from the tee's data; the regions read them from the builder. R and r are
// outer radii, T and t include the inner layer where there is one, and a length of zero in the tee
// means the default length. Nothing is checked here, that is left to Build.
TSolidTeeBuilder::TSolidTeeBuilder(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
    : tee(tee), variantIndex(variantIndex), load(load)
{
    subKind = tee.TeeType;
    heat = tee.CalcOptions.kind == AnalysisThermal;
    twenty = tee.ModelForm == 2;
    layer = tee.HasExtraLayer != 0;
    R = tee.RunOuterDiameter * 0.5f;
    T = tee.RunWallThickness + (layer ? tee.RunLayerThickness : 0.0f);
    r = tee.BranchOuterDiameter * 0.5f;
    t = tee.BranchWallThickness + (layer ? tee.BranchLayerThickness : 0.0f);
    Ri = R - T;
    ri = r - t;
    a = static_cast<float>(tee.BranchSkewAngle * 0.017453292519943295);
    Lb = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : 4.0f * r + R / std::cos(a);
    halfRun = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 * 0.5f : 4.0f * R + r;
    if (tee.AutoMesh == 0)
        n = tee.CircumferentialDivisions;
    else
        n = R / r < 2.0f && t / r < 0.05f ? 16 : 12;
    // A 20-node element spans two node intervals through the wall, a 16-node one a single
    // interval, so the layer counts become node intervals here.
    const int doubled = twenty ? 2 : 1;
    nB = tee.TeeLayerCount2 * doubled;
    nL = layer ? tee.ExtraLayers * doubled : 0;
    nP = tee.TeeLayerCount4 * doubled;
    nW = nB + nL;
    s = twenty ? 2 : 1;
    dphi = static_cast<float>(Pi / 2.0 / (2.0 * n));
    // The middle of the wall proper, not counting the inner layer: nB = 3 and nL = 1 give (4 + 1)
    // / 2 = 2, the second of the three wall layers.
    kMid = (nW + nL) / 2;
    evenBase = std::fmod(static_cast<double>(tee.TeeLayerCount2), 2.0) == 0.0;
    equalDrawn = subKind == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter;
    innerTemperature = tee.ModelLoad.TempT;
    pressure = load != nullptr ? load->Pressure : 1.0f;
    // The branch's own axes: ez runs along the branch and ey across the run. Without skew ex is
    // the run axis, so phi = 0 lies in the plane x = 0 and phi = 90 degrees in z = 0.
    ez = Normalize(CVector3D(0.0f, std::cos(a), std::sin(a)));
    ey = CVector3D(1.0f, 0.0f, 0.0f);
    ex = CrossProduct(ey, ez);
}

// Odd columns are mid lines of elements. A 20-node element has no node halfway up a mid line, so
// these columns take every second node and even ones take them all.
int TSolidTeeBuilder::Step(int j) const { return twenty ? 2 - (IsEven(j) ? 1 : 0) : 1; }

CVector3D TSolidTeeBuilder::BranchPoint(float rho, float phi, float h) const
{
    return ex * (rho * std::cos(phi)) + ey * (rho * std::sin(phi)) + ez * h;
}

// An angle of 90 degrees is the top of the run, 0 its side and -90 its bottom.
CVector3D TSolidTeeBuilder::RunPoint(float rho, float theta, float z)
{
    CVector3D p;
    p.SetCylindrical(rho, theta, z);
    return p;
}

// Unrolls the run: the arc starts at 0 on the top and reaches pi rho at the bottom on the side of
// positive x. The point's own radius doesn't matter, since its angle alone is scaled by rho.
void TSolidTeeBuilder::Develop(float rho, const CVector3D& p, float& z, float& arc)
{
    // The polar angle from both coordinates: an arc sine of y / rho alone
    // loses a tenth of a millimetre at the top of the run, and the nodes of
    // the plane x = 0 would leave it.
    z = p.z;
    arc = static_cast<float>((Pi / 2.0 - std::atan2(double(p.y), double(p.x))) * rho);
}

CVector3D TSolidTeeBuilder::Undevelop(float rho, float z, float arc)
{
    return RunPoint(rho, static_cast<float>(Pi / 2.0 - static_cast<double>(arc / rho)), z);
}

// Averaging on the unrolled surface keeps the radius: between 0 and 60 degrees on a radius of 100
// the chord's midpoint would lie at 86.6.
CVector3D TSolidTeeBuilder::DevelopedMid(float rho, const CVector3D& p, const CVector3D& q)
{
    float z1 = 0, a1 = 0, z2 = 0, a2 = 0;
    Develop(rho, p, z1, a1);
    Develop(rho, q, z2, a2);
    return Undevelop(rho, 0.5f * (z1 + z2), 0.5f * (a1 + a2));
}

// Returns the unrolled distance and its unit direction. Points that coincide give a zero direction
// instead of a NaN, which callers can step along or test.
float TSolidTeeBuilder::DevelopedRay(float rho, const CVector3D& p, const CVector3D& q, float& dz, float& da)
{
    float z1 = 0, a1 = 0, z2 = 0, a2 = 0;
    Develop(rho, p, z1, a1);
    Develop(rho, q, z2, a2);
    const double ddz = double(z2) - z1, dda = double(a2) - a1;
    const float d = std::sqrt(static_cast<float>(ddz * ddz + dda * dda));
    dz = d > 0.0f ? static_cast<float>(ddz) / d : 0.0f;
    da = d > 0.0f ? static_cast<float>(dda) / d : 0.0f;
    return d;
}

CVector3D TSolidTeeBuilder::DevelopedRayStep(float rho, const CVector3D& p, float length, float dz, float da)
{
    float z = 0, a = 0;
    Develop(rho, p, z, a);
    return Undevelop(rho, z + length * dz, a + length * da);
}

// Needs the model and node type from BuildSetup. The model takes ownership, and the grids hold
// plain pointers to its nodes.
CGridNode* TSolidTeeBuilder::NewNode(const CVector3D& p)
{
    auto node = std::make_unique<CGridNode>(model);
    node->SetCoords(p.x, p.y, p.z);
    node->SetNodeType(nodeType);
    CGridNode* kept = node.get();
    model->AddNode(node.release());
    return kept;
}

CVector3D TSolidTeeBuilder::Interface(const CVector3D& in, const CVector3D& out, float fraction) const
{
    return in + (out - in) * fraction;
}

// Makes the nodes of one wall line from the inside out, nL intervals up to face and nB beyond it;
// without an inner layer face is ignored. Column 0 is taken to lie in the plane x = 0 and column
// 2n in z = 0, so grids with another layout must use RunLine.
void TSolidTeeBuilder::WallLine(CNodeGrid& grid, int j, const CVector3D& in, const CVector3D& out,
                                const CVector3D& face, int step)
{
    const CVector3D v1 = nL > 0 ? (face - in) / static_cast<float>(nL) : CVector3D();
    const CVector3D v2 = nL > 0 ? (out - face) / static_cast<float>(nB) : (out - in) / static_cast<float>(nW);
    CVector3D p = in;
    for (int k = 0; k <= nW; k += step) {
        CGridNode* node = NewNode(p);
        grid.At(j, k) = node;
        if (heat) {
            if (k == 0)
                node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        } else {
            if (j == 0)
                firstPlaneNodes.push_back(node);
            if (j == 2 * n)
                lastPlaneNodes.push_back(node);
        }
        p = p + (k < nL ? v1 : v2) * static_cast<float>(step);
    }
}

// A `from` above 0 leaves the lower node to the caller, who has put a run node there. That node is
// already in the plane lists if it belongs there, so it isn't added twice.
void TSolidTeeBuilder::PadLine(CNodeGrid& grid, int j, const CVector3D& bottom, const CVector3D& top, int step,
                               int from)
{
    const CVector3D v = (top - bottom) / static_cast<float>(nP);
    for (int k = from; k <= nP; k += step) {
        CGridNode* node = NewNode(bottom + v * static_cast<float>(k));
        grid.At(j, k) = node;
        if (j == 0)
            firstPlaneNodes.push_back(node);
        if (j == 2 * n)
            lastPlaneNodes.push_back(node);
    }
}

// Copies pointers, so both grids then share the nodes and no new ones arise. The size is that of
// `to`, and `from` must be at least as large.
void TSolidTeeBuilder::CopyColumns(CNodeGrid& to, const CNodeGrid& from)
{
    for (int j = 0; j < to.GetRows(); ++j)
        for (int k = 0; k < to.GetCols(); ++k)
            to.At(j, k) = from.At(j, k);
}

// Counts the growing steps that fit into the length, from the sum of a geometric series. With q =
// 1.1, first = 1 and length = 10 it is trunc(ln(2 / 1.1) / ln 1.1) + 1 = 7; seven steps sum to
// 9.49, and the callers then fit the ratio to the exact length.
int TSolidTeeBuilder::GradedLayers(float q, float first, float length) const
{
    const double m = std::trunc(std::log(((double(q) - 1.0) * length + first) / q / first) / std::log(double(q))) + 1.0;
    // A ratio of 1 leaves 0 / 0: one layer.
    if (!(m > 0.0) || !std::isfinite(m))
        return 1;
    if (m > 100000.0)
        ThrowText("Тройник: слишком много слоев в зоне сгущения сетки");
    return static_cast<int>(m);
}

float TSolidTeeBuilder::GrowthRatio() const { return tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio; }
float TSolidTeeBuilder::FirstFactor() const { return tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor; }

// Must run before a region makes its first node or element. `owned` holds the model until Build
// hands it over, so an error on the way releases it.
void TSolidTeeBuilder::BuildSetup()
{
    owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(tee.Document));
    model = owned.get();
    CGridModel& m = *model;
    runMat = AddTeeMaterial(m, tee.WallMaterial, false, 0.0f, false);
    branchMat = subKind != 2 ? AddTeeMaterial(m, tee.BranchMaterial, false, 0.0f, false) : runMat;
    if (subKind == 1)
        padMat = AddTeeMaterial(m, tee.PadMaterial, false, 0.0f, false);
    layerMat = layer ? AddTeeMaterial(m, tee.LayerMaterial, false, 0.0f, false) : nullptr;
    // The stiff materials start as the ordinary ones, so the sweeps at the ends can use them
    // without asking whether stiffening is on.
    stiffRun = runMat, stiffBranch = branchMat, stiffLayer = layerMat;
    if (!heat && tee.StiffenedEnds == 1) {
        const float factor = tee.StiffeningFactor;
        stiffRun = AddTeeMaterial(m, tee.WallMaterial, true, factor, false);
        stiffBranch = AddTeeMaterial(m, subKind == 2 ? tee.WallMaterial : tee.BranchMaterial, true, factor, false);
        if (layer)
            stiffLayer = AddTeeMaterial(m, tee.LayerMaterial, true, factor, false);
    }
    nodeType = AddTeeNodeType(m, heat ? 1 : 3);
    // The 20-node elements use the full rule whatever the code says, because full is tested first.
    const bool full = twenty || tee.IntegrationCode == 333, reduced = tee.IntegrationCode == 332;
    const bool negate = tee.CalcOptions.IntegrationSignFlag != 0;
    const int last = heat ? 1 : 6;
    // The code joins shape and analysis: 20840 + 6 = 20846 for 20 nodes under load, 16840 + 1 =
    // 16841 for 16 nodes in the heat model.
    hexType = AddSolidTeeType(m, (twenty ? 20840 : 16840) + last, full, reduced, 333, 27, 332, 18, negate);
    if (equalDrawn)
        wedgeType = AddSolidTeeType(m, (twenty ? 15630 : 12630) + last, full, reduced, 53, 21, 52, 14, negate);

    const int columns = 2 * n + 1;
    for (CNodeGrid* grid : {&branchEndSection, &crotchSection, &runPatchInner, &runPatchOuter, &branchZoneStart,
                            &branchZoneEnd, &prevSection, &curSection, &midSection, &runWorkA, &runWorkB})
        grid->SetSize(columns, nW + 1);
    if (subKind == 1)
        for (CNodeGrid* grid : {&padInnerEdge, &padOuterEdge, &padCurSection, &padPrevSection, &padMidSection})
            grid->SetSize(columns, nP + 1);
    for (TSolidTeeValues* values : {&outerStep, &outerRatio, &innerStep, &innerRatio, &arcInner, &arcOuter})
        values->Resize(columns);
}

void TSolidTeeSweep::WallLayer(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], bool shown)
{
    WallLayer(corners, mids, shown, b.layerMat, wall);
}

// Stacks elements through the wall between the given lines. With nL = 2, nB = 4 and s = 2, the
// element at k = 0 takes the layer's material and those at 2 and 4 the wall's.
void TSolidTeeSweep::WallLayer(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], bool shown,
                               CMaterialIso* layerMaterial, CMaterialIso* wallMaterial)
{
    for (int k = 0; k + b.s <= b.nW; k += b.s)
        Solid(corners, mids, k, b.nW, k < b.nL ? layerMaterial : wallMaterial, WallMarks(k, shown), true);
}

// Marks the middle of the wall proper. An odd layer count has one middle element, which gets 2; an
// even one has a middle boundary, so with four layers and no inner layer element 1 gets 4 and
// element 2 gets 8. Mark 1 is added to these.
int TSolidTeeSweep::WallMarks(int k, bool shown) const
{
    const int mid = b.kMid / b.s, index = k / b.s;
    int marks = shown ? 1 : 0;
    if (!b.evenBase && index == mid)
        marks += 2;
    if (b.evenBase && index == mid - 1)
        marks += 4;
    if (b.evenBase && index == mid)
        marks += 8;
    return marks;
}

// Pad layers go without pressure, as their lower face is not the inside of the tee.
void TSolidTeeSweep::CoverLayer(const TSolidTeeLine (&corners)[4], const TSolidTeeLine (&mids)[4], int count,
                                CMaterialIso* material)
{
    for (int k = 0; k + b.s <= count; k += b.s)
        Solid(corners, mids, k, count, material, 1, false);
}

namespace {
CGridNode* NodeOf(const TSolidTeeLine& line, int index) { return line.grid->At(line.column, index); }
} // namespace

// Corner lines go round the element, and m[i] lies between c[i] and the next corner, the last one
// closing the ring. Callers may start at another corner but must keep the sense of rotation, or
// the face that Finish loads at k = 0 would be another one.
void TSolidTeeSweep::Solid(const TSolidTeeLine (&c)[4], const TSolidTeeLine (&m)[4], int k, int top,
                           CMaterialIso* material, int marks, bool pressed)
{
    CGridNode* list[20] = {};
    std::unique_ptr<CBaseFE> element;
    int count = 0;
    if (b.twenty) {
        element = std::make_unique<CIPFE_20_6>();
        // The order is the four lower corners, the four upper ones, the nodes halfway up the
        // corner lines, then the lower and the upper mid nodes.
        for (int i = 0; i < 4; ++i) {
            list[i] = NodeOf(c[i], k);
            list[4 + i] = NodeOf(c[i], k + 2);
            list[8 + i] = NodeOf(c[i], k + 1);
            list[12 + i] = NodeOf(m[i], k);
            list[16 + i] = NodeOf(m[i], k + 2);
        }
        count = 20;
    } else {
        element = std::make_unique<CIPFE_16_6>();
        // Here the nodes go in pairs, lower then upper, first along the corners and then along the
        // mid lines.
        for (int i = 0; i < 4; ++i) {
            list[2 * i] = NodeOf(c[i], k);
            list[2 * i + 1] = NodeOf(c[i], k + 1);
            list[8 + 2 * i] = NodeOf(m[i], k);
            list[9 + 2 * i] = NodeOf(m[i], k + 1);
        }
        count = 16;
    }
    Finish(std::move(element), list, count, k, top, material, marks, b.hexType, pressed);
}

// The three-sided counterpart of WallLayer and Solid, with the same node patterns, materials and
// marks.
void TSolidTeeSweep::WedgeLayer(const TSolidTeeLine (&c)[3], const TSolidTeeLine (&m)[3])
{
    for (int k = 0; k + b.s <= b.nW; k += b.s) {
        CGridNode* list[15] = {};
        std::unique_ptr<CBaseFE> element;
        int count = 0;
        if (b.twenty) {
            element = std::make_unique<CIPFE_15_5>();
            for (int i = 0; i < 3; ++i) {
                list[i] = NodeOf(c[i], k);
                list[3 + i] = NodeOf(c[i], k + 2);
                list[6 + i] = NodeOf(c[i], k + 1);
                list[9 + i] = NodeOf(m[i], k);
                list[12 + i] = NodeOf(m[i], k + 2);
            }
            count = 15;
        } else {
            element = std::make_unique<CIPFE_12_5>();
            for (int i = 0; i < 3; ++i) {
                list[2 * i] = NodeOf(c[i], k);
                list[2 * i + 1] = NodeOf(c[i], k + 1);
                list[6 + 2 * i] = NodeOf(m[i], k);
                list[7 + 2 * i] = NodeOf(m[i], k + 1);
            }
            count = 12;
        }
        Finish(std::move(element), list, count, k, b.nW, k < b.nL ? b.layerMat : wall, WallMarks(k, true),
               b.wedgeType, true);
    }
}

void TSolidTeeSweep::Finish(std::unique_ptr<CBaseFE> element, CGridNode* const* list, int count, int k, int top,
                            CMaterialIso* material, int marks, CElementType* type, bool pressed)
{
    for (int i = 0; i < count; ++i) {
        // An empty grid place, such as an odd k in an odd column of the 20-node mesh, stops the
        // build here instead of being followed as a pointer.
        if (list[i] == nullptr)
            ThrowText("Индекс вне диапазона");
        element->nodeNumbers[static_cast<std::size_t>(i)] = list[i]->GetPosition();
    }
    element->SetMaterial(material);
    element->SetFlags(marks);
    CBaseFE* kept = element.get();
    b.model->AddElement(element.release());
    kept->SetElementType(type);
    // The outermost element gets the heat exchange values on its outer face; k + s reaches top
    // just once in a stack.
    if (b.heat && k + b.s >= top) {
        CWinklerFace* face = AddFaceRecord(*kept, 2);
        face->values[0] = cf1;
        face->values[1] = cf2;
    }
    // Pressure acts on the innermost element alone, and only in variant 0.
    if (pressed && k == 0 && b.variantIndex == 0)
        kept->GetOrAddFacePressure(1, 1)->value = b.pressure;
}

// The caller owns the model returned. FullLoading is set before the builder is made and tells
// whether a load was passed.
CGridModel* BuildSolidTeeModel(TOrvTroinik& tee, int variantIndex, const STAC_LOAD3* load)
{
    tee.FullLoading = load != nullptr ? 1 : 0;
    TSolidTeeBuilder b(tee, variantIndex, load);
    return b.Build();
}

// Checks the input, then builds the regions in an order they depend on: the sections and outline
// first, then the connection, the branch, the patch, the wall and the run end. Each takes over
// nodes or steps left by earlier ones, so moving a call would make it read empty or old grids.
CGridModel* TSolidTeeBuilder::Build()
{
    if (subKind < 0 || subKind > 2)
        ThrowText("Тройник: объемная четвертная модель строится только для сварного, "
                  "с накладкой и штампованного тройника");
    if (tee.BranchSkewAngle != 0.0f)
        ThrowText("Тройник: у наклонного ответвления нет плоскости симметрии; постройте полную модель");
    TTeeShellExtent extent;
    extent.n = n;
    extent.halfRun = halfRun;
    // The extents must be known before the input check, which receives the zone length.
    ZoneExtents();
    extent.zoneLength = zoneLength;
    extent.branchEnd = Lb;
    const float dB = 2.5f * std::sqrt(r * t);
    // A drawn branch shorter than its zone is graded from the neck root up to
    // its end, so only the root must lie below the end.
    extent.zoneEnd = subKind == 2 ? R + tee.NeckRadius : R + dB;
    CheckShellTeeInput(tee, extent);
    if (tee.TeeLayerCount2 < 1)
        ThrowText("Тройник: число слоев элементов по толщине стенки должно быть положительным");
    if (subKind == 1 && tee.TeeLayerCount4 < 1)
        ThrowText("Тройник: число слоев элементов по толщине накладки должно быть положительным");
    // The negated comparisons also reject a NaN, which a plain test for zero or less would let
    // pass.
    if (layer && (tee.ExtraLayers < 1 || !(tee.RunLayerThickness > 0.0f) || !(tee.BranchLayerThickness > 0.0f) ||
                  !(T < R) || !(t < r)))
        ThrowText("Тройник: неверные толщина или число слоев внутреннего слоя");
    if (variantIndex < -1 || variantIndex > 3)
        ThrowText(RangeError);

    BuildSetup();
    BuildReferenceSections();
    BuildPatchOutline();
    if (subKind == 0) {
        // On a plain welded tee the run patch starts right at the crotch, on the same nodes.
        CopyColumns(runPatchInner, crotchSection);
        extension = true;
    } else if (subKind == 1) {
        BuildPad();
    } else {
        BuildNeck();
    }
    if (subKind != 2)
        BuildZoneEnd();
    BuildBranchZone();
    if (extension && mExt >= 0)
        BuildExtension();
    // Taken before the run patch is added, so elements below this count belong to the connection
    // and the branch; with a pad, that includes the run wall under it.
    branchElements = model->elements.GetCount();
    BuildRunPatch();
    BuildRunWall();
    BuildRunEnd();
    // A variant of -1 builds the mesh without end loads.
    if (variantIndex != -1)
        ApplyTeeEndLoads(tee, *model, variantIndex, branchEndSection, runEndSection, firstPlaneNodes, lastPlaneNodes,
                         load);
    model->outputMode.KDSP = -1;
    if (tee.HookFlag != 0)
        model->EmptyHook(0);
    model->LinkAndNumber();
    return owned.release();
}
