// The whole solid tee: its sizes, materials and types, the through-wall
// column and the brick every region makes, and the order of the regions.
#include "FullSolidTee.h"

#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "Colors.h"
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
#include "TextError.h"

namespace {
// Builds a solid tee region by region and hands the finished model to the caller. The constructor
// turns the tee's data into sizes and counts, BuildJunction checks them, prepares the frame and
// meshes round the intersection, and Build adds the run zone, the run remainder and the loads.
// Regions pass rings of nodes to each other through the grid members, so their order is fixed.
// Column fills one ring row through the wall, and WallBricks joins three rings into elements.
constexpr double Pi = 3.141592653589793;

// The loop starts at 1, so times = 1 leaves the colour as AddStiffenedMaterial set it and times =
// 2 darkens it once more.
CMaterialIso* DarkerCopy(TBuilderFrame& frame, const CMaterialIso& record, float factor, int times)
{
    CMaterialIso* copy = AddStiffenedMaterial(frame, record, factor, false);
    for (int i = 1; i < times; ++i)
        copy->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(copy->colour), 25));
    return copy;
}
} // namespace

// Corners P r, U r, U r+2, P r+2; mids M r, U r+1, M r+2, P r+1.
const TTeeNodeOrder TeeRunOrder = {{0, 1, 1, 0, 2, 1, 2, 0}, {0, 0, 2, 2, 0, 1, 2, 1},
                                   {0, 1, 1, 0, 2, 1, 2, 0}, {0, 0, 2, 2, 0, 1, 2, 1}};
// The same brick from the current ring's corner: corners U r, U r+2,
// P r+2, P r; mids U r+1, M r+2, P r+1, M r.
const TTeeNodeOrder TeeSeamZoneOrder = {{1, 1, 0, 0, 1, 2, 0, 2}, {0, 2, 2, 0, 1, 2, 1, 0},
                                        {1, 1, 0, 0, 1, 2, 0, 2}, {0, 2, 2, 0, 1, 2, 1, 0}};
// Corners U r, L r, L r+2, U r+2 (16 nodes from L r); mids between them.
const TTeeNodeOrder TeeBranchOrder = {{1, 0, 0, 1, 2, 0, 2, 1}, {0, 0, 2, 2, 0, 1, 2, 1},
                                      {0, 0, 1, 1, 0, 2, 1, 2}, {0, 2, 2, 0, 1, 2, 1, 0}};
// Corners L r, L r+2, U r+2, U r; mids L r+1, M r+2, U r+1, M r.
const TTeeNodeOrder TeePipeOrder = {{0, 0, 1, 1, 0, 2, 1, 2}, {0, 2, 2, 0, 1, 2, 1, 0},
                                    {0, 0, 1, 1, 0, 2, 1, 2}, {0, 2, 2, 0, 1, 2, 1, 0}};

float& TTeeRowValues::operator[](int i)
{
    if (i < 0 || i >= static_cast<int>(values.size()))
        ThrowText("Нарушение дипазона");
    return values[static_cast<std::size_t>(i)];
}

TFullSolidTee::TFullSolidTee(TOrvTroinik& tee, const STAC_LOAD3* load) : tee(tee), load(load)
{
    kind = tee.CalcOptions.kind;
    construction = tee.TeeType;
    lining = tee.HasExtraLayer != 0;
    R = tee.RunOuterDiameter * 0.5f;
    r = tee.BranchOuterDiameter * 0.5f;
    s0 = tee.RunWallThickness;
    s10 = tee.BranchWallThickness;
    // s and s1 are full thicknesses including the lining, while s0 and s10 stay the bare walls.
    s = s0 + (lining ? tee.RunLayerThickness : 0.0f);
    s1 = s10 + (lining ? tee.BranchLayerThickness : 0.0f);
    b = static_cast<float>(tee.BranchSkewAngle * 0.017453292519943295);
    // Without a given height the branch reaches 4 r beyond the run surface measured along its
    // axis: r = 50, R = 100 and no skew give 300.
    H = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : 4.0f * r + R / std::cos(b);
    // The given value is the full run length, hence the half. The default for R = 100 and r = 50
    // is 450 on each side.
    halfRun = tee.TeeExtraValue1 != 0.0f ? 0.5f * tee.TeeExtraValue1 : 4.0f * R + r;
    rho = tee.NeckRadius;
    w = tee.PadWidth;
    padT = tee.PadThickness;
    // In a heat run, or without a load, p keeps its initial value of 1.
    if (load != nullptr && kind != 2)
        p = tee.CalcOptions.LOADSCALE * load->Pressure;
    if (tee.AutoMesh != 0) {
        // A slightly smaller, thin branch gets the finer division: R = 100, r = 60, s1 = 2 give
        // ratios 1.67 and 0.033, so 16.
        cT = R / r < 2.0f && s1 / r < 0.05f ? 16 : 12;
        q = 1.1f, f = 0.1f, nA = 4;
    } else {
        cT = tee.CircumferentialDivisions;
        // The run cylinders need even corner rows: an odd count is raised.
        if (cT > 0 && !IsEven(cT))
            ++cT;
        q = tee.GrowthRatio, f = tee.ElementSizeFactor, nA = tee.NeckDivisions;
    }
    frame.twenty = tee.ModelForm == 2;
    frame.thermal = kind == 2;
    // Node columns per layer: 20-node bricks have a middle column, so every layer count below is
    // multiplied by this.
    step = frame.twenty ? 2 : 1;
    wallLayers = tee.TeeLayerCount2;
    nW = tee.TeeLayerCount2 * step;
    nP = tee.TeeLayerCount4 * step;
    nL = lining ? tee.ExtraLayers * step : 0;
    N = nL + nW;
    // Middle column of the wall without its lining, that is nL + nW / 2. One lining layer and two
    // wall layers of 20-node bricks give nL = 2, nW = 4, N = 6 and m = 4.
    m = (N + nL) / 2;
    // A quarter turn holds 2 cT rows, a full ring 8 cT. For cT = 12 the step is 3.75 degrees and
    // the ring has 96 intervals.
    dt = static_cast<float>(Pi / 2.0 / (2.0 * cT));
    innerTemperature = tee.ModelLoad.TempT;
}

// A point of a cylinder round the branch axis (0, cos b, sin b), at distance h along it. The angle
// t starts on the +z side and turns towards +x: with b = 0 the point is (radius sin t, h, radius
// cos t).
CVector3D TFullSolidTee::BranchPoint(float radius, float t, float h) const
{
    const float sb = std::sin(b), cb = std::cos(b), st = std::sin(t), ct = std::cos(t);
    return CVector3D(radius * st, -radius * ct * sb + h * cb, radius * ct * cb + h * sb);
}

CVector3D TFullSolidTee::RunPoint(float radius, float phi, float z)
{
    return CVector3D(radius * std::cos(phi), radius * std::sin(phi), z);
}

void TFullSolidTee::Develop(float radius, const CVector3D& point, float uRef, float& z, float& u)
{
    // The angle from both coordinates: an arc sine of y alone loses
    // precision at the top of the run, where the branch stands.
    z = point.z;
    double phi = std::atan2(double(point.y), double(point.x));
    const double phiRef = Pi / 2.0 - double(uRef) / radius;
    // Shifts phi by full turns until it lies within pi of the reference, so u runs on continuously
    // past the bottom of the run. With radius 100 and uRef = 300, a point at 170 degrees gives u =
    // 488.7 and not -139.6; the two differ by one circumference.
    while (phi - phiRef > Pi)
        phi -= 2.0 * Pi;
    while (phi - phiRef < -Pi)
        phi += 2.0 * Pi;
    u = static_cast<float>(radius * (Pi / 2.0 - phi));
}

CGridNode* GridNodeAt(const CNodeGrid& grid, int row, int c)
{
    CGridNode* node = grid.At(row, c);
    // Empty slots are normal with 20-node bricks, because Column leaves out the odd columns of odd
    // rows and mid rings. Asking for one of them is an error in the caller's indices.
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return node;
}

const CVector3D& GridCoordsAt(const CNodeGrid& grid, int row, int c) { return GridNodeAt(grid, row, c)->coords; }

TRunFlat RunFlat(float radius, const CVector3D& point)
{
    TRunFlat f;
    TFullSolidTee::Develop(radius, point, 0.0f, f.z, f.u);
    return f;
}

// A straight distance in the unrolled plane. It does not wrap at the bottom of the run, where u
// jumps from one half turn to the other.
float RunFlatDistance(const TRunFlat& a, const TRunFlat& b)
{
    return std::sqrt((a.z - b.z) * (a.z - b.z) + (a.u - b.u) * (a.u - b.u));
}

// Inverse of RunFlat for the same radius: u = 0 lands on the top of the run, where phi = pi / 2.
CVector3D RunFlatPoint(float radius, const TRunFlat& f)
{
    return TFullSolidTee::RunPoint(radius, static_cast<float>(Pi / 2.0 - double(f.u) / radius), f.z);
}

CVector3D TFullSolidTee::LiningPoint(const CVector3D& in, const CVector3D& out, bool branch) const
{
    if (!lining)
        return in;
    // Share of the lining in the full thickness: a layer of 3 in a wall of 12 puts the point at a
    // quarter of the way from in to out.
    const float fraction = branch ? tee.BranchLayerThickness / s1 : tee.RunLayerThickness / s;
    return in + (out - in) * fraction;
}

void TFullSolidTee::Column(CNodeGrid& grid, int row, const CVector3D& in, const CVector3D& out,
                           const CVector3D& liningPoint, bool midRing)
{
    // These rows lie halfway along a brick edge, where a 20-node brick has nodes only at its layer
    // faces.
    const bool sparse = frame.twenty && (midRing || !IsEven(row));
    for (int c = 0; c <= N; ++c) {
        if (sparse && !IsEven(c))
            continue;
        CVector3D at;
        if (nL > 0)
            at = c <= nL ? in + (liningPoint - in) * (float(c) / float(nL))
                         : liningPoint + (out - liningPoint) * (float(c - nL) / float(nW));
        else
            at = in + (out - in) * (float(c) / float(N));
        CGridNode* node = AddBuilderNode(frame, at);
        // In a heat run the inner surface is held at the given temperature, and the constraint is
        // set as the node is made.
        if (frame.thermal && c == 0)
            node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        grid.At(row, c) = node;
    }
}

void TFullSolidTee::CloseRing(CNodeGrid& grid)
{
    const int last = grid.GetRows() - 1;
    // The last row takes the very nodes of row 0, so bricks on both sides of the seam are joined
    // without duplicate nodes.
    for (int c = 0; c < grid.GetCols(); ++c)
        grid.At(last, c) = grid.At(0, c);
}

// Marks the layers at the middle of the wall, lining not counted. An odd number of layers has one
// middle layer, marked 2; an even number has two that meet at the middle, marked 4 inside and 8
// outside. With four layers and no lining, layers 1 and 2 get 4 and 8.
int TFullSolidTee::MidWallMark(int c) const
{
    const int k = c / step, km = m / step;
    if (!IsEven(wallLayers))
        return k == km ? 2 : 0;
    if (k + 1 == km)
        return 4;
    return k == km ? 8 : 0;
}

void TFullSolidTee::WallBricks(const CNodeGrid& pGrid, const CNodeGrid& uGrid, const CNodeGrid& mGrid, int row,
                               const TTeeNodeOrder& order, bool flagsBit0, CMaterialIso* wallMaterial,
                               CMaterialIso* layerMaterial, std::vector<CBaseFE*>* made, int mode)
{
    const bool pad = mode == PadLayers;
    const int columns = pad ? nP : N;
    const CNodeGrid* rings[3] = {&pGrid, &uGrid, &mGrid};
    // Stops on an empty slot, so that a node order which does not fit the ring's sparse rows is
    // caught before an element is made from it.
    const auto at = [&](int ringIndex, int dr, int c) {
        CGridNode* node = rings[ringIndex]->At(row + dr, c);
        if (node == nullptr)
            ThrowText("Индекс вне диапазона");
        return node;
    };
    // One brick per layer, from the inside out. The order must have 3 or 4 corners, since no other
    // count creates an element.
    for (int c = 0; c + step <= columns; c += step) {
        std::unique_ptr<CBaseFE> element;
        CGridNode* list[20] = {};
        int count = 0;
        const int k = order.corners;
        if (k == 3) {
            if (frame.twenty)
                element = std::make_unique<CIPFE_15_5>();
            else
                element = std::make_unique<CIPFE_12_5>();
        }
        if (frame.twenty) {
            if (k == 4)
                element = std::make_unique<CIPFE_20_6>();
            // The list goes in groups of k: corners at the inner face, at the outer face and
            // between them, then the side mids at both faces. That makes 20 nodes for a brick and
            // 15 for a wedge.
            for (int i = 0; i < k; ++i) {
                list[i] = at(order.ring20[i], order.row20[i], c);
                list[k + i] = at(order.ring20[i], order.row20[i], c + 2);
                list[2 * k + i] = at(order.ring20[i], order.row20[i], c + 1);
                list[3 * k + i] = at(order.ring20[4 + i], order.row20[4 + i], c);
                list[4 * k + i] = at(order.ring20[4 + i], order.row20[4 + i], c + 2);
            }
            count = 5 * k;
        } else {
            if (k == 4)
                element = std::make_unique<CIPFE_16_6>();
            for (int i = 0; i < 2 * k; ++i) {
                // Mids start at index 4 of the order table even for a wedge, so with k = 3 the
                // unused fourth corner is skipped.
                const int slot = i < k ? i : 4 + i - k;
                list[2 * i] = at(order.ring16[slot], order.row16[slot], c);
                list[2 * i + 1] = at(order.ring16[slot], order.row16[slot], c + 1);
            }
            count = 4 * k;
        }
        for (int i = 0; i < count; ++i)
            element->nodeNumbers[static_cast<std::size_t>(i)] = list[i]->GetPosition();
        element->SetMaterial(pad ? padMat : c < nL ? layerMaterial : wallMaterial);
        // The parts occupy different bits, so adding them is the same as combining them: bit 0
        // with mark 8 and the inner-face mark gives 0x2009.
        element->SetFlags(pad ? 1 : (flagsBit0 ? 1 : 0) + MidWallMark(c) + (markInnerFaces && c == 0 ? 0x2000 : 0));
        CBaseFE* kept = AddBuilderElement(frame, std::move(element));
        if (k == 3)
            kept->SetElementType(wedgeType);
        // Pressure acts on the innermost layer alone, which is the lining where there is one. A
        // zero pressure makes no record.
        if (!pad && Structural() && p != 0.0f && c == 0)
            kept->GetOrAddFacePressure(1, 1)->value = p;
        // Heat exchange belongs to the outermost layer. Run wall under a pad is covered, so there
        // the pad's own last layer carries it.
        if (frame.thermal && mode != UnderPad && c + step >= columns) {
            CWinklerFace* face = AddFaceRecord(*kept, 2);
            face->values[0] = tee.WinklerValue1;
            face->values[1] = tee.WinklerValue2;
        }
        if (made != nullptr)
            made->push_back(kept);
    }
}

// Runs before Setup, so bad counts never size a grid. The ranges are written as conditions that
// must hold, which makes a NaN fail them too; isfinite is added where there is no upper bound.
void TFullSolidTee::CheckInput() const
{
    if (construction < 0 || construction > 2)
        ThrowText("Тройник: объемная модель строится только для сварного, с накладкой и штампованного тройника");
    // The transition is placed as for a right-angled branch.
    if (construction == 2 && tee.BranchSkewAngle != 0.0f)
        ThrowText("Тройник: штампованный тройник с наклонным ответвлением не строится");
    if (construction == 2) {
        RequireBuilderInput(rho > 0.0f && std::isfinite(rho), "rho", rho);
        RequireBuilderInput(nA >= 1 && nA <= 1000, "nA", nA);
    }
    if (construction == 1) {
        RequireBuilderInput(w > 0.0f && std::isfinite(w), "w", w);
        RequireBuilderInput(padT > 0.0f && std::isfinite(padT), "t", padT);
        RequireBuilderInput(tee.TeeLayerCount4 >= 1 && tee.TeeLayerCount4 <= 100, "nP", tee.TeeLayerCount4);
    }
    RequireBuilderInput(R > 0.0f && std::isfinite(R), "R", R);
    RequireBuilderInput(r > 0.0f && r <= R, "r", r);
    RequireBuilderInput(s > 0.0f && s < R, "s", s);
    RequireBuilderInput(s1 > 0.0f && s1 < r, "s1", s1);
    // Checked apart from s and s1, which could be positive through the lining alone.
    RequireBuilderInput(s0 > 0.0f && s10 > 0.0f, "s0", s0);
    // 1.2 radians is about 68.8 degrees. The limit keeps cos b well above zero, by which the
    // default height is divided.
    RequireBuilderInput(std::fabs(b) < 1.2f, "b", tee.BranchSkewAngle);
    RequireBuilderInput(cT >= 2 && cT <= 2000, "cT", cT);
    RequireBuilderInput(q > 0.0f && std::isfinite(q), "q", q);
    RequireBuilderInput(f > 0.0f && f < 10.0f, "f", f);
    RequireBuilderInput(tee.TeeLayerCount2 >= 1 && tee.TeeLayerCount2 <= 100, "nW", tee.TeeLayerCount2);
    if (lining)
        RequireBuilderInput(tee.ExtraLayers >= 1 && tee.ExtraLayers <= 100, "nL", tee.ExtraLayers);
    RequireBuilderInput(halfRun > 0.0f && std::isfinite(halfRun), "L", 2.0f * halfRun);
    RequireBuilderInput(H > R && std::isfinite(H), "H", H);
}

// Must run before any region is built: it starts the frame, then adds the materials and element
// types to it and sizes the rings. A forged tee is one piece, so its branch uses the run's
// material.
void TFullSolidTee::Setup()
{
    tee.FullLoading = 1;
    StartBuilderFrame(frame, tee);
    runMat = AddBuilderMaterial(frame, tee.WallMaterial);
    branchMat = construction != 2 ? AddBuilderMaterial(frame, tee.BranchMaterial) : runMat;
    if (construction == 1)
        padMat = AddBuilderMaterial(frame, tee.PadMaterial);
    if (lining)
        liningMat = AddBuilderMaterial(frame, tee.LayerMaterial);
    // Stiffened ends are left out of heat runs and of the plastic kinds.
    stiffened = tee.StiffenedEnds == 1 && kind != 2 && !Plastic();
    if (stiffened) {
        DarkerCopy(frame, tee.WallMaterial, tee.StiffeningFactor, 1);
        DarkerCopy(frame, tee.BranchMaterial, tee.StiffeningFactor, 1);
        if (lining)
            stiffLining = DarkerCopy(frame, tee.LayerMaterial, tee.StiffeningFactor, 2);
    }
    // The plastic kinds also get a linear copy of the run material, in a darker colour, unless
    // that material is linear already.
    if (Plastic() && tee.WallMaterial.diagramKind != kDiagramLinear) {
        CMaterialIso* elastic = AddBuilderMaterial(frame, tee.WallMaterial);
        elastic->diagramKind = kDiagramLinear;
        elastic->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(elastic->colour), 50));
    }
    const bool signedIn1 = tee.CalcOptions.IntegrationSignFlag != 0;
    AddSolidBuilderTypes(frame, signedIn1);
    if (signedIn1 && !frame.twenty)
        frame.elementType->IN1 = -332;
    // Only a forged tee with exactly equal diameters needs wedges. A non-null wedgeType is also
    // what makes Degenerate true for rows 2 cT and 6 cT.
    if (construction == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter) {
        const int code = (frame.twenty ? 15630 : 12630) + (frame.thermal ? 1 : 6);
        auto type = std::make_unique<CElementType>(code, frame.model.get());
        const int in = frame.twenty ? 53 : 52;
        type->IN1 = signedIn1 ? -in : in;
        type->IN2 = in;
        type->pointCount = frame.twenty ? 21 : 14;
        // The plain pointer is taken first, because release gives the type up to the model.
        wedgeType = type.get();
        frame.model->AddElementType(type.release());
    }
    // For cT = 12 and N = 2 each of these grids has 97 rows and 3 columns. The pad's grids are not
    // sized here.
    const int rows = Rows();
    for (CNodeGrid* grid : {&branchEnd, &intersection, &boundary, &transitionTop, &runTransition, &zoneInner,
                            &branchZone, &prev, &cur, &mid})
        grid->SetSize(rows, N + 1);
    for (TTeeRowValues* values : {&ratioIn, &ratioOut, &sizeIn, &sizeOut, &arcIn, &arcOut})
        values->Resize(rows);
}

void TFullSolidTee::BuildJunction()
{
    CheckInput();
    Setup();
    BuildRings();
    ZoneSize();
    BuildZoneBoundary();
    // Each construction settles where the next zones begin. The run zone starts at the
    // transition's edge, the pad's edge or the intersection itself, while welded and padded tees
    // start the branch zone at the intersection.
    if (construction == 2) {
        BuildTransition();
        zoneInner.Assign(runTransition);
    } else if (construction == 1) {
        BuildPad();
        zoneInner.Assign(padEdge);
        transitionTop.Assign(intersection);
    } else {
        transitionTop.Assign(intersection);
        zoneInner.Assign(intersection);
    }
    BuildBranchZone();
}

CGridModel* TFullSolidTee::Build()
{
    BuildJunction();
    BuildRunZone();
    BuildRunRemainder();
    if (Structural())
        ApplySupportsAndLoads();
    // A failed numbering returns null, and the model is destroyed together with the builder. On
    // success, release passes ownership to the caller.
    if (!frame.model->LinkAndNumber())
        return nullptr;
    if (tee.HookFlag != 0)
        frame.model->EmptyHook(0);
    return frame.model.release();
}

// The builder lives only for this call, and an exception frees whatever it had built. The tee
// itself is changed: Setup sets its FullLoading. A null load is allowed and leaves the pressure at
// 1.
CGridModel* BuildFullSolidTee(TOrvTroinik& tee, const STAC_LOAD3* load)
{
    TFullSolidTee builder(tee, load);
    return builder.Build();
}

CGridModel* TOrvTroinik::BuildSolidModel(const STAC_LOAD3* load) { return BuildFullSolidTee(*this, load); }
