// The solid model of a whole smooth bend: the full circumference, both
// halves of the arc about the bend's mid-plane and a tangent pipe of two
// outer diameters at each end, with an optional inner layer. The second
// half mirrors the first across the mid-plane and shares its mid-plane
// nodes.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "FullSolidBendLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NodeRowArray.h"
#include "NumberFields.h"
#include "OrvElbow.h"

namespace {
constexpr double Pi = 3.141592653589793;
// Pi / 32, the factor in a tube's section modulus.
constexpr double PiBy32 = 0.09817477042468103;
} // namespace

// Sizes the layers of one half, then builds each half outward from the mid-plane section: arc
// first, then tangent pipe. The lambdas work on the shared sections P, N and Mid, which have to be
// filled before elements() is called. End loads follow each half, and temperatures come last.
// Variant -1 leaves the bore without pressure, and a load record scales the unit loads.
CGridModel* TOrvElbow::BuildFullSolidBend(int variant, const STAC_LOAD* record)
{
    const int m = LayerCount;
    const bool evenM = IsEven(m);
    const int kind = CalcOptions.kind;
    const int n = AutoMesh != 0 ? 16 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.2f : MeshSizeFactor;
    const float q = AutoMesh != 0 ? 1.2f : MeshGrowthRatio;
    const float R = BendRadius, D = OuterDiameter, se = WallThickness, si = WallThickness2;
    const float r = 0.5f * D;
    const float s = 0.5f * (se + si);
    // Half the ovality as a fraction: 5 percent gives 0.025.
    const float ov = Ovality / 200.0f;
    const bool layered = ZoneOn != 0 && ZoneCount > 0;
    const float tl = ZoneSize;

    // Has to come before the sizes below, whose logarithms and quotients need valid input.
    CheckSolidBendInput(n, f, q);

    const float t = static_cast<float>(BendAngle * Pi / 180.0 * 0.5);
    float L1 = f * std::sqrt(r * s);
    const float S = R * t / 2.0f;
    RequireBuilderInput(L1 <= S, "L1", L1);
    // Index of the last term of a geometric series from L1 that fits into S, so each half of the
    // half arc has c1 + 1 elements along it.
    const int c1 = static_cast<int>(std::trunc(std::log((L1 + (q - 1.0f) * S) / q / L1) / std::log(q)));
    RequireBuilderInput(c1 >= 0, "c", c1);
    // One element a half of the half arc spans the half, so the arc still
    // ends at the bend end.
    if (c1 == 0)
        L1 = S;
    // Solved anew for the whole number of terms, so that the c1 + 1 steps end exactly at S.
    const float qa = SolveGeometricRatio(c1 + 1, L1, S);
    RequireBuilderInput(qa > 0.0f, "Q", qa);
    // The first straight layer follows the arc's last step; one arc term
    // (ratio 1) grades the pipe by the growth ratio instead.
    float dZend = L1 / R;
    // Repeats the step rule of the arc loop below without building anything, to learn the step
    // that would follow the arc's last one. For c1 = 1 the steps are w, wq, wq, w and the result
    // is w / q. The two rules have to stay the same.
    for (int j = 0; j < 2 * (c1 + 1); ++j)
        dZend = j == 0 || j < c1 ? dZend * qa : (j == c1 ? dZend : dZend / qa);
    const float L = R * dZend;
    const float g = qa > 1.0f ? qa : q;
    const float four = 4.0f * r;
    // Index of the last pipe layer: the pipe has V + 1 layers over the length 2D.
    const int V = static_cast<int>(std::trunc(std::log((L - (1.0f - g) * four) / g / L) / std::log(g)));
    RequireBuilderInput(V >= 0, "V", V);
    const float q2 = SolveGeometricRatio(V + 1, L, four);
    RequireBuilderInput(q2 > 0.0f, "q2", q2);
    // Last pipe layer within 2.5 * sqrt(r * s) of the bend. Layers up to it carry the same flag as
    // the arc; with equal layers (q2 = 1) that is the whole pipe.
    const int Nz = q2 != 1.0f ? static_cast<int>(std::trunc(
                                    std::log(((1.0f - q2) * (-2.5f * std::sqrt(r * s)) + L) / q2 / L) / std::log(q2)))
                              : V;

    TBuilderFrame frame;
    frame.twenty = ModelForm == 2;
    frame.thermal = kind == AnalysisThermal;
    // Positions through the wall per element: two with middle nodes, otherwise one.
    const int sw = frame.twenty ? 2 : 1;
    // X is the last position through the wall. With 3 main layers, 1 inner layer and 20-node
    // elements, mp = 6, kp = 2 and X = 8, so positions 0 to 8.
    const int mp = m * sw, kp = layered ? ZoneCount * sw : 0, X = mp + kp;
    const int rows = 4 * n + 1;
    {
        // An upper estimate in 64 bits, compared with the limit before the model is started.
        const std::int64_t perStation = static_cast<std::int64_t>(rows) * (X + 1);
        const std::int64_t stations = 2 * (2 * (4 * static_cast<std::int64_t>(c1 + 1) + V + 2));
        RequireBuilderInput(perStation * stations <= MaxBuilderNodes, "nodes",
                            static_cast<double>(perStation * stations));
    }

    // Without a load record all factors stay 1, which gives unit loads.
    float factors[6] = {1, 1, 1, 1, 1, 1};
    if (record != nullptr) {
        const float ones[6] = {1, 1, 1, 1, 1, 1};
        GetUnitFactors(record, ones, factors);
    }
    FullLoading = 1;
    StartBuilderFrame(frame, *this);
    CMaterialIso* mat1 = AddBuilderMaterial(frame, Material1);
    CMaterialIso* mat2 = AddBuilderMaterial(frame, Material2);
    CMaterialIso* mat3 = nullptr;
    CMaterialIso* mat4 = nullptr;
    if (StiffenedEnds == 1) {
        mat3 = AddStiffenedMaterial(frame, Material1, StiffeningFactor, true);
        mat4 = AddStiffenedMaterial(frame, Material2, StiffeningFactor, true);
    }
    AddSolidBuilderTypes(frame, CalcOptions.IntegrationSignFlag != 0);
    const float st = std::sin(t), ct = std::cos(t);
    ComputedPoint.v[0] = R;
    // Centre of the first half's pipe end, reached by going 2D along the tangent from the end of
    // the arc.
    ComputedPoint.v[1] = R * ct - 2.0f * D * st;
    ComputedPoint.v[2] = R * st + 2.0f * D * ct;
    if (record != nullptr && !frame.thermal)
        AppendLoadVariant(*frame.model, 2, 3, 0, 6);

    TFullBendSizes sizes;
    sizes.r = r;
    sizes.ri = r - s;
    sizes.t = t;
    sizes.R = R;
    sizes.D = D;
    sizes.A = Pi * (static_cast<double>(r) * r - static_cast<double>(sizes.ri) * sizes.ri);
    sizes.W = PiBy32 * std::pow(static_cast<double>(D), 3) * (1.0 - std::pow(static_cast<double>(sizes.ri) / r, 4));
    sizes.ye = ComputedPoint.v[1];
    sizes.ze = ComputedPoint.v[2];
    sizes.E1 = Material1.properties[CMaterialIso::E];

    const float Top = CurrentLoad.TempT;
    const bool pressed = variant != -1 && !frame.thermal;
    const float phiStep = static_cast<float>(2.0 * Pi / (4 * n));
    // The element layer at the middle of the main wall, counted from the bore with the inner
    // layers included. For m = 4, one inner layer and sw = 2, X is 10 and eMid is (12 / 2) / 2 =
    // 3, so the middle lies between layers 2 and 3. For m = 3 it is 2, the middle one of layers 1
    // to 3.
    const int eMid = ((X + kp) / 2) / sw;

    CNodeRowArray mid0, P, N, Mid;
    for (CNodeRowArray* array : {&mid0, &P, &N, &Mid}) {
        array->Resize(rows);
        array->ResizeRows(X + 1);
    }
    // The positions of one row between its inner and outer points; row 4n
    // is row 0.
    const auto fillRow = [&](CNodeRowArray& into, int i, const CVector3D& I, const CVector3D& O, float T, bool mid) {
        // The closing row takes over row 0's nodes, so row 0 has to be filled earlier in the same
        // section.
        if (i == rows - 1) {
            into.Row(i).Assign(into.Row(0));
            return;
        }
        // In 20-node elements a mid section, or an odd row, has nodes at element corners through
        // the wall but none between them, hence every second position.
        const bool corners = frame.twenty && (mid || i % 2 == 1);
        const int inc = corners ? 2 : 1;
        CVector3D F = I;
        // F is the boundary of the inner layer, at distance tl from the bore along the line
        // through the wall. Positions are even on each side of it: with T = 10, tl = 2, kp = 2 and
        // mp = 6, position 2 lies at depth 2 and position 3 at 3.33.
        if (kp > 0)
            F = I + (O - I) * (tl / T);
        for (int w = 0; w <= X; w += inc) {
            const CVector3D point = kp == 0 ? I + (O - I) * (static_cast<float>(w) / X)
                                    : w <= kp ? I + (F - I) * (static_cast<float>(w) / kp)
                                              : F + (O - F) * (static_cast<float>(w - kp) / mp);
            CGridNode* node = AddBuilderNode(frame, point);
            // In the heat model the bore nodes are held at the load's temperature.
            if (frame.thermal && w == 0)
                node->GetOrAddConstraints()->SetValue(1, Top);
            into.At(i, w) = node;
        }
    };
    const auto arcSection = [&](CNodeRowArray& into, float Z, float sign, bool mid) {
        const float ratio = Z / t;
        // Goes from 0 at the mid-plane to -1 at the end of the arc, level at both. There B and C
        // both become r and the two walls both become s, which is the section the straight pipe
        // continues.
        const float h = 2.0f * ratio * ratio * ratio - 3.0f * ratio * ratio;
        const float b = (1.0f - ov) * r, c = (1.0f + ov) * r;
        const float B = b + (b - r) * h, C = c + (c - r) * h;
        const float Se = se + (se - s) * h, Si = si + (si - s) * h;
        const float cz = std::cos(Z), sz = std::sin(Z) * sign;
        for (int i = 0; i < rows; i += mid ? 2 : 1) {
            const float phi = static_cast<float>(i) * phiStep;
            // Linear round the circumference from Se at row 0, the outside of the bend, to Si at
            // row 2n, the inside, and equal on both sides.
            const float T = Se + (Si - Se) * static_cast<float>(std::min(i, 4 * n - i)) / static_cast<float>(2 * n);
            const float sp = std::sin(phi), cp = std::cos(phi);
            const CVector3D O(C * sp, cz * (R + B * cp), sz * (R + B * cp));
            const CVector3D I((C - T) * sp, cz * (R + (B - T) * cp), sz * (R + (B - T) * cp));
            fillRow(into, i, I, O, T, mid);
        }
    };
    const auto elements = [&](int half, bool arc, int Y) {
        for (int i = 0; i < rows - 1; i += 2)
            for (int w = 0; w < X; w += sw) {
                std::unique_ptr<CBaseFE> element = MakeWallSolid(frame, P, N, Mid, i, w);
                const bool inner = w < kp;
                CMaterialIso* material = inner ? mat2 : mat1;
                // The last three pipe layers are stiffened, or all of them when the pipe has
                // fewer. The inner layer has its own stiffened material. Heat models keep the
                // plain ones.
                if (!arc && Y >= V - 2 && mat3 != nullptr && !frame.thermal)
                    material = inner ? mat4 : mat3;
                element->SetMaterial(material);
                const int e = w / sw;
                std::int32_t flags = arc || Y <= Nz ? 1 : 0;
                // With an even number of main layers the middle is a boundary, so the layers on
                // its two sides get separate flags, 4 and 8. With an odd number a single middle
                // layer gets flag 2.
                if (evenM && e == eMid - 1)
                    flags |= 4;
                if (evenM && e == eMid)
                    flags |= 8;
                if (!evenM && e == eMid)
                    flags |= 2;
                element->flags = flags;
                CBaseFE* added = AddBuilderElement(frame, std::move(element));
                // The second half is the mirror image of the first, which reverses the node order,
                // so its elements are turned back.
                if (half == 1)
                    added->Invert();
                // The outermost element layer carries the face values of the heat model; in the
                // stress model the pressure goes on the innermost layer instead.
                if (frame.thermal && w + sw >= X) {
                    CWinklerFace* face = AddFaceRecord(*added, 2);
                    face->values[0] = FaceParam1;
                    face->values[1] = FaceParam2;
                }
                if (pressed && w == 0)
                    added->GetOrAddFacePressure(1, 1)->value = factors[0];
                if (arc)
                    SetPointFramesAboutAxis(*added);
                else
                    SetPointFramesAtAngle(*added, half == 0 ? t : -t);
                // End face data belongs to the outermost pipe layer, Y = V.
                if (!arc && Y == V)
                    SetFullBendEndFace(*this, *added, half, sizes);
            }
    };

    std::vector<CGridNode*> firstEnd;
    for (int half = 0; half < 2; ++half) {
        const float sign = half == 0 ? 1.0f : -1.0f;
        // Built once; the second half starts from the same section, so the halves share its nodes.
        if (half == 0) {
            arcSection(mid0, 0.0f, sign, false);
        }
        P.TakeAll(mid0);
        float Z = 0.0f, dZ = L1 / R;
        for (int j = 0; j < 2 * (c1 + 1); ++j) {
            arcSection(N, Z + dZ, sign, false);
            // The mid section lies at half the step's angle, on the arc itself. The pipe below can
            // use plain averages, since its lines are straight.
            arcSection(Mid, Z + dZ / 2.0f, sign, true);
            elements(half, true, 0);
            P.TakeAll(N);
            Z += dZ;
            // Steps grow up to the middle of the half arc, stay equal for the pair there and then
            // shrink. The test for j == 0 matters when c1 = 0, where j would otherwise equal c1.
            dZ = j == 0 || j < c1 ? dZ * qa : (j == c1 ? dZ : dZ / qa);
        }
        const CVector3D eax(0.0f, -st, sign * ct);
        float layer = L;
        for (int Y = 0; Y <= V; ++Y) {
            // Each row's inner and outer points move straight along the tangent. The wall passed
            // is s, the thickness at the end of the arc.
            for (int i = 0; i < rows; ++i)
                fillRow(N, i, P.At(i, 0)->coords + eax * layer, P.At(i, X)->coords + eax * layer, s, false);
            for (int i = 0; i < rows; i += 2)
                fillRow(Mid, i, (P.At(i, 0)->coords + N.At(i, 0)->coords) * 0.5f,
                        (P.At(i, X)->coords + N.At(i, X)->coords) * 0.5f, s, true);
            elements(half, false, Y);
            P.TakeAll(N);
            layer *= q2;
        }
        std::vector<CGridNode*>& end = firstEnd;
        std::vector<CGridNode*> last;
        // Stops before the closing row, whose nodes are those of row 0, so each end node is listed
        // once. After the pipe loop P holds the end section.
        for (int i = 0; i < rows - 1; ++i)
            for (int w = 0; w <= X; ++w)
                if (CGridNode* node = P.At(i, w))
                    (half == 0 ? end : last).push_back(node);
        // End loads and supports belong to the stress model; a heat model goes straight on to the
        // next half.
        if (frame.thermal)
            continue;
        if (half == 0) {
            // The first end takes the end loads; the second gets the cap load of the pressure and,
            // when P584 is 0, is also held in three directions.
            ApplyFullBendEndLoads(*frame.model, firstEnd, sizes, factors, record != nullptr);
        } else {
            ApplyFullBendSecondCap(*frame.model, last, sizes, factors[0]);
            if (P584 == 0)
                for (CGridNode* node : last)
                    for (int dof = 1; dof <= 3; ++dof)
                        node->GetOrAddConstraints()->SetValue(dof, 0.0f);
        }
    }
    // The temperature reaches every node of both halves.
    if (!frame.thermal)
        ApplyFullBendTemperatures(*this, *frame.model, record != nullptr ? 1 : 2);
    return FinishBuilderFrame(frame, HookFlag != 0);
}
