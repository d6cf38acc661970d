// The quarter solid model of a mitre bend: half the bend from its mid-plane
// section through the straight segments and their mitre joints to the bend
// end, over the half circumference on one side of the bend plane, then the
// tangent pipe. Every key section is the exact cut of the pipe by its
// plane; each segment's rows are graded from both of its key sections
// towards its middle, each row's inner and outer generator by its own
// ratio, so that generators of different length meet the inclined joint in
// the same layer.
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
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeRowArray.h"
#include "NumberFields.h"
#include "OrvElbow.h"

namespace {
constexpr double Pi = 3.141592653589793;
} // namespace

CGridModel* TOrvElbow::BuildQuarterSolidMitreBend(int variant, const STAC_LOAD* record)
{
    const int m = LayerCount;
    const bool evenM = IsEven(m);
    const int kind = CalcOptions.kind;
    const int n = AutoMesh != 0 ? 16 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.2f : MeshSizeFactor;
    const float q = AutoMesh != 0 ? 1.2f : MeshGrowthRatio;
    const float R = BendRadius, D = OuterDiameter, s = WallThickness;
    const float ro = 0.5f * D, ri = ro - s;
    const bool layered = ZoneOn != 0 && ZoneCount > 0;

    // What would leave the key sections or the grading undefined.
    RequireBuilderInput(ShapeCount >= 2 && ShapeCount <= 5, "N", ShapeCount);
    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(s > 0.0f && s < ro, "s", s);
    RequireBuilderInput(R > ro, "R", R);
    RequireBuilderInput(BendAngle > 0.0f && BendAngle < 180.0f, "angle", BendAngle);
    RequireBuilderInput(n >= 1, "n", n);
    RequireBuilderInput(m >= 1, "m", m);
    RequireBuilderInput(f > 0.0f, "f", f);
    RequireBuilderInput(q > 1.0f, "q", q);
    RequireBuilderInput(ShapeParamA >= 0.0f, "Lm", ShapeParamA);
    RequireBuilderInput(ShapeParamB >= 0.0f, "Le", ShapeParamB);
    if (layered)
        RequireBuilderInput(ZoneSize > 0.0f && ZoneSize < s, "h", ZoneSize);

    const float a = static_cast<float>(BendAngle * Pi / 180.0 * 0.5);
    const float sa = std::sin(a), ca = std::cos(a);
    const std::vector<TMitreSection> keys = MitreKeySections(ShapeCount, R, ro, a, ShapeParamA, ShapeParamB);
    const int K = static_cast<int>(keys.size());
    const float four = static_cast<float>(4.0 * (0.5 * D));
    const float L1 = f * std::sqrt(ro * s);
    const TTangentGrading tangent = GradeTangentPipe(L1, q, four, ro, s);
    const int Nt = tangent.Nt, Nz = tangent.Nz;
    RequireBuilderInput(Nt >= 0, "L1", L1);

    TBuilderFrame frame;
    frame.twenty = ModelForm == 2;
    frame.thermal = kind == AnalysisThermal;
    StartBuilderFrame(frame, *this);
    TBendLayer layer;
    AddBendLayerMaterials(frame, *this, layer);
    // The same IN1 as IN2, whatever the integration-sign option.
    AddSolidBuilderTypes(frame, false);

    const TBendWall wall = QuarterBendWall(frame.twenty, m, layered ? ZoneCount : 0, ZoneSize);
    const int w = wall.w, M = wall.M, rows = 2 * n + 1;
    const float step = static_cast<float>(Pi / (2 * n));

    const TMitreSection& last = keys.back();
    ComputedPoint.v[0] = keys.front().y;
    ComputedPoint.v[1] = last.y - four * sa;
    ComputedPoint.v[2] = last.z + four * ca;

    const bool structural = !frame.thermal;
    const float Top = CurrentLoad.TempT;
    const double Gm = Material1.properties[CMaterialIso::E] * 0.5 / (Material1.properties[CMaterialIso::NU] + 1.0);
    const double J = (std::pow(static_cast<double>(ro), 4) - std::pow(static_cast<double>(ri), 4)) * Pi / 2.0;
    const float endValue = P588 * static_cast<float>(Gm) * static_cast<float>(J);
    const bool localEnd = CalcOptions.optionD != 0 || kind == 5 || kind == 6 || kind == 7;

    CNodeRowArray A, B, C, P, Qk;
    for (CNodeRowArray* array : {&A, &B, &C, &P, &Qk}) {
        array->Resize(rows);
        array->ResizeRows(M + 1);
    }
    // Per row the inner and the outer generator's ratio and current length.
    std::vector<float> ratio(static_cast<std::size_t>(2 * rows)), length(static_cast<std::size_t>(2 * rows));
    std::vector<CGridNode*> midPlane, symmetry;
    std::vector<CBaseFE*> innerFaces;
    bool atMidPlane = false;
    std::int64_t made = 0;
    const auto addNode = [&](int i) {
        return [&, i](const CVector3D& point, int j) {
            if (++made > MaxBuilderNodes)
                RequireBuilderInput(false, "nodes", static_cast<double>(made));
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
    const auto rowInc = [&](int i) { return frame.twenty && i % 2 == 1 ? w : 1; };
    // The exact cut of the pipe by the key section's plane.
    const auto keySection = [&](CNodeRowArray& into, const TMitreSection& key) {
        const float ct = std::cos(key.theta), st = std::sin(key.theta);
        float phi = 0.0f;
        for (int i = 0; i < rows; ++i) {
            const float sp = std::sin(phi), cp = std::cos(phi);
            const CVector3D Po(ro * sp, key.y + key.k * ro * cp * ct, key.z + key.k * ro * cp * st);
            const CVector3D Pin(ri * sp, key.y + key.k * ri * cp * ct, key.z + key.k * ri * cp * st);
            FillThroughWall(into.Row(i), wall, Pin, Po, s, rowInc(i), addNode(i));
            phi += step;
        }
    };
    const auto midStation = [&] { FillMidStation(C, A, B, rows, wall, s, addNode); };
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
    const auto elements = [&](bool bend, int k) { AddBendWallLayer(layer, bend, k); };

    // The segments, each from the previous key section (P) to the next (Qk).
    atMidPlane = true;
    keySection(P, keys[0]);
    atMidPlane = false;
    for (int j = 1; j < K; ++j) {
        keySection(Qk, keys[static_cast<std::size_t>(j)]);
        const TMitreSection& from = keys[static_cast<std::size_t>(j - 1)];
        const TMitreSection& to = keys[static_cast<std::size_t>(j)];
        const CVector3D dir = Normalize(CVector3D(0.0f, to.y - from.y, to.z - from.z));
        A.TakeAll(P);
        const auto span = [&](int i, int col) {
            const CVector3D d = Qk.At(i, col)->coords - P.At(i, col)->coords;
            const double sum = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                               static_cast<double>(d.z) * d.z;
            return std::sqrt(static_cast<float>(sum));
        };
        // The extrados generator, the segment's longest, sets the count; a
        // segment shorter than two first layers gets one layer each half.
        const float D0 = span(0, 0);
        const int Ns = static_cast<int>(std::trunc(std::log((L1 - (1.0f - q) * D0 / 2.0f) / q / L1) / std::log(q)));
        const int c = std::max(Ns, 0) + 1;
        // The outer generators are graded alike: a point straight outward
        // from the inner one would fall behind a steep joint's outer edge
        // (s tan b > L1) and turn the first brick inside out.
        for (int i = 0; i < rows; ++i)
            for (int side = 0; side < 2; ++side) {
                const std::size_t at = static_cast<std::size_t>(2 * i + side);
                length[at] = L1;
                const float r = SolveGeometricRatio(c, L1, span(i, side == 0 ? 0 : M) / 2.0f);
                RequireBuilderInput(r > 0.0f, "r", r);
                ratio[at] = r;
            }
        for (int k = 1; k <= 2 * c; ++k) {
            if (k == 2 * c) {
                B.TakeAll(Qk);
            } else if (k == c) {
                for (int i = 0; i < rows; ++i) {
                    FillThroughWall(B.Row(i), wall, (P.At(i, 0)->coords + Qk.At(i, 0)->coords) * 0.5f,
                                    (P.At(i, M)->coords + Qk.At(i, M)->coords) * 0.5f, s, rowInc(i), addNode(i));
                    for (std::size_t at = 2 * static_cast<std::size_t>(i); at < 2 * static_cast<std::size_t>(i) + 2; ++at)
                        ratio[at] = 1.0f / ratio[at];
                }
            } else {
                for (int i = 0; i < rows; ++i) {
                    const CVector3D Pin = A.At(i, 0)->coords + dir * length[static_cast<std::size_t>(2 * i)];
                    const CVector3D Po = A.At(i, M)->coords + dir * length[static_cast<std::size_t>(2 * i + 1)];
                    FillThroughWall(B.Row(i), wall, Pin, Po, s, rowInc(i), addNode(i));
                }
            }
            midStation();
            elements(true, 0);
            if (k != c)
                for (std::size_t at = 0; at < length.size(); ++at)
                    length[at] *= ratio[at];
            A.TakeAll(B);
        }
        P.TakeAll(Qk);
    }

    // The tangent pipe, graded afresh from the end section.
    AddTangentStations(A, B, C, rows, wall, frame.twenty, CVector3D(0.0f, -sa, ca), L1, tangent.qt, Nt, s, addNode,
                       [&](int k) { elements(false, k); });
    return FinishQuarterSolidBend(*this, frame, variant, record, symmetry, midPlane, innerFaces,
                                  BendEndGrid(A, rows, wall, frame.twenty));
}
