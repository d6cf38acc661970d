// The quarter solid model of a smooth bend: half the arc from the mid-plane
// to the bend end over the half circumference on one side of the bend
// plane, then a straight tangent pipe two outer diameters long. The mid-plane
// section may be oval and thicker at the extrados or the intrados; both fade
// by a cubic law to a round pipe at the bend end. Layers are graded from
// both ends of the half arc towards its middle and along the tangent pipe
// outward from the bend end.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BendWall.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "FEMaterial.h"
#include "FittingVariantLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeRowArray.h"
#include "NumberFields.h"
#include "OrvElbow.h"

namespace {
constexpr double Pi = 3.141592653589793;
} // namespace

void TOrvElbow::CheckSolidBendInput(int n, float f, float q) const
{
    const float R = BendRadius, D = OuterDiameter, s1 = WallThickness, s2 = WallThickness2;
    const float ro = 0.5f * D;
    const float e = static_cast<float>(Ovality * 0.01 * 0.5);
    const int m = LayerCount;
    RequireBuilderInput(R > 0.0f, "R", R);
    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(s1 > 0.0f, "s1", s1);
    RequireBuilderInput(s2 > 0.0f, "s2", s2);
    RequireBuilderInput(BendAngle > 0.0f && BendAngle < 360.0f, "angle", BendAngle);
    RequireBuilderInput(Ovality >= 0.0f && e < 1.0f, "ovality", Ovality);
    RequireBuilderInput(std::max(s1, s2) < (1.0f - e) * ro, "s", std::max(s1, s2));
    RequireBuilderInput(R > (1.0f + e) * ro, "R", R);
    RequireBuilderInput(n >= 1, "n", n);
    RequireBuilderInput(m >= 1, "m", m);
    RequireBuilderInput(f > 0.0f, "f", f);
    RequireBuilderInput(q > 1.0f, "q", q);
    if (ZoneOn != 0 && ZoneCount > 0)
        RequireBuilderInput(ZoneSize > 0.0f && ZoneSize < std::min(s1, s2), "h", ZoneSize);
}

CGridModel* TOrvElbow::BuildQuarterSolidBend(int variant, const STAC_LOAD* record)
{
    const int m = LayerCount;
    const bool evenM = IsEven(m);
    const int kind = CalcOptions.kind;
    const int n = AutoMesh != 0 ? 16 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.2f : MeshSizeFactor;
    const float q = AutoMesh != 0 ? 1.2f : MeshGrowthRatio;
    const float R = BendRadius, D = OuterDiameter, s1 = WallThickness, s2 = WallThickness2;
    const float ro = 0.5f * D;
    const float s = 0.5f * (s1 + s2);
    const float e = static_cast<float>(Ovality * 0.01 * 0.5);
    const bool layered = ZoneOn != 0 && ZoneCount > 0;

    CheckSolidBendInput(n, f, q);

    TBuilderFrame frame;
    frame.twenty = ModelForm == 2;
    frame.thermal = kind == AnalysisThermal;
    StartBuilderFrame(frame, *this);
    TBendLayer layer;
    AddBendLayerMaterials(frame, *this, layer);
    AddSolidBuilderTypes(frame, CalcOptions.IntegrationSignFlag != 0);

    const float a = static_cast<float>(BendAngle * Pi / 180.0 * 0.5);
    const float sa = std::sin(a), ca = std::cos(a);
    const TBendWall wall = QuarterBendWall(frame.twenty, m, layered ? ZoneCount : 0, ZoneSize);
    const int w = wall.w, M = wall.M, rows = 2 * n + 1;
    const float step = static_cast<float>(Pi / (2 * n));
    const float four = static_cast<float>(4.0 * (0.5 * D));

    // The grading of the half arc and of the tangent pipe, which starts
    // from the width after the arc.
    const TArcGrading arc = GradeHalfArc(R, a, f * std::sqrt(ro * s), q);
    const int c = arc.c;
    const float L1 = arc.L1, Q = arc.Q, Ls = arc.Ls;
    float width = L1 / R, ratio = Q;
    // The reciprocal of the running ratio after the arc; a ratio of 1 (one
    // term) grades the pipe by the growth ratio instead.
    const TTangentGrading tangent = GradeTangentPipe(Ls, Q > 1.0f ? Q : q, four, ro, s);
    const int Nt = tangent.Nt, Nz = tangent.Nz;
    const float qt = tangent.qt;
    {
        const std::int64_t perStation = static_cast<std::int64_t>(rows) * (M + 1);
        const std::int64_t stations = 2 * (2 * static_cast<std::int64_t>(c) + std::max(Nt, 0) + 2);
        RequireBuilderInput(perStation * stations <= MaxBuilderNodes, "nodes",
                            static_cast<double>(perStation * stations));
    }

    // Written once the inputs are known to give a mesh.
    ComputedPoint.v[0] = R;
    ComputedPoint.v[1] = R * ca - four * sa;
    ComputedPoint.v[2] = R * sa + four * ca;

    const bool structural = !frame.thermal;
    const float Top = CurrentLoad.TempT;
    const double Gm = Material1.properties[CMaterialIso::E] * 0.5 / (Material1.properties[CMaterialIso::NU] + 1.0);
    const double J = (std::pow(static_cast<double>(ro), 4) - std::pow(static_cast<double>(ro) - s, 4)) * Pi / 2.0;
    const float endValue = P588 * static_cast<float>(Gm) * static_cast<float>(J);
    const bool localEnd = CalcOptions.optionD != 0 || kind == 5 || kind == 6 || kind == 7;

    CNodeRowArray A, B, C;
    for (CNodeRowArray* array : {&A, &B, &C}) {
        array->Resize(rows);
        array->ResizeRows(M + 1);
    }
    std::vector<CGridNode*> midPlane, symmetry;
    std::vector<CBaseFE*> innerFaces;
    bool atMidPlane = false;
    const auto addNode = [&](int i) {
        return [&, i](const CVector3D& point, int j) {
            CGridNode* node = AddBuilderNode(frame, point);
            if (frame.thermal) {
                if (j == 0)
                    node->GetOrAddConstraints()->SetValue(1, Top);
            } else {
                if (atMidPlane)
                    midPlane.push_back(node);
                if (i == 0 || i == rows - 1)
                    symmetry.push_back(node);
            }
            return node;
        };
    };
    // A section of the arc at angle Z into the array: every row, or the
    // even rows of a mid-station.
    const auto section = [&](CNodeRowArray& into, float Z, bool mid) {
        const float g = 2.0f * std::pow(Z, 3.0f) / std::pow(a, 3.0f) - 3.0f * std::pow(Z, 2.0f) / std::pow(a, 2.0f);
        const float bL = (1.0f - e) * ro - e * ro * g;
        const float bM = (1.0f + e) * ro + e * ro * g;
        const float t1 = s1 + (s1 - s) * g, t2 = s2 + (s2 - s) * g;
        const float dT = (t2 - t1) / static_cast<float>(2 * n);
        const float cz = std::cos(Z), sz = std::sin(Z);
        float phi = 0.0f, T = t1;
        for (int i = 0; i < rows; i += mid ? 2 : 1) {
            const float sp = std::sin(phi), cp = std::cos(phi);
            const CVector3D Po(bM * sp, (R + bL * cp) * cz, (R + bL * cp) * sz);
            const CVector3D Pin((bM - T) * sp, (R + (bL - T) * cp) * cz, (R + (bL - T) * cp) * sz);
            const int inc = mid || (frame.twenty && i % 2 == 1) ? w : 1;
            FillThroughWall(into.Row(i), wall, Pin, Po, T, inc, addNode(i));
            phi += mid ? 2.0f * step : step;
            T += mid ? 2.0f * dT : dT;
        }
    };
    layer.frame = &frame;
    layer.A = &A, layer.B = &B, layer.C = &C;
    layer.rows = rows;
    layer.wall = wall;
    layer.evenM = evenM, layer.structural = structural;
    layer.Nt = Nt, layer.Nz = Nz;
    layer.faceParam1 = FaceParam1, layer.faceParam2 = FaceParam2, layer.endValue = endValue;
    layer.localEnd = localEnd;
    layer.variant = variant;
    layer.innerFaces = &innerFaces;
    const auto elements = [&](bool arc, int k) {
        AddBendWallLayer(layer, arc, k, [&](CBaseFE& element) {
            if (arc)
                SetPointFramesAboutAxis(element);
            else
                SetPointFramesAtAngle(element, a);
        });
    };

    // The arc.
    atMidPlane = true;
    section(A, 0.0f, false);
    atMidPlane = false;
    float Z = 0.0f;
    for (int k = 0; k < 2 * c; ++k) {
        const float delta = width;
        section(B, Z + delta, false);
        section(C, Z + delta / 2.0f, true);
        elements(true, k);
        A.TakeAll(B);
        Z += delta;
        if (k == c - 1)
            continue;
        if (k == c)
            ratio = 1.0f / ratio;
        width *= ratio;
    }

    // The tangent pipe.
    AddTangentStations(A, B, C, rows, wall, frame.twenty, CVector3D(0.0f, -sa, ca), Ls, qt, Nt, s, addNode,
                       [&](int k) { elements(false, k); });
    return FinishQuarterSolidBend(*this, frame, variant, record, symmetry, midPlane, innerFaces,
                                  BendEndGrid(A, rows, wall, frame.twenty));
}
