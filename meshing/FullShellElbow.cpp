// The full shell model of a smooth bend: both halves of the bend over the
// whole circumference, each with its tangent pipe two outer diameters long,
// loaded with the unit cases of a full analysis: the pressure with its
// end-cap stress, a one-degree difference through the wall and four unit
// end stresses. The grading of each half follows the quarter models'.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BendWall.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvElbow.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Slots start as null, so a position that a ring leaves out can be told from a real node. Mid
// rings leave out the odd ones.
CNodeLine NewRing(int slots)
{
    CNodeLine line;
    line.Resize(slots);
    for (int i = 0; i < slots; ++i)
        line.At(i) = nullptr;
    return line;
}

// Writes one node's stress components for one load variant. A second call for the same node and
// variant overwrites the first.
void EndStress(CGridNode* node, int variant, int face, double a, double b, double c, int closing)
{
    CNodeInitialStress* record = node->GetOrAddStressLoad(variant);
    record->values[0] = a;
    record->values[1] = b;
    record->values[2] = c;
    record->codeIndex = face;
    record->signFlag = closing;
}
} // namespace

// Checks the input, works out the layers of one half, then builds both halves outward from a
// common middle ring, each through its arc and its tangent pipe. Each half's end is loaded or held
// once its last ring exists, and temperatures follow when all elements are there. The checks, node
// count included, come before the model is started.
CGridModel* TOrvElbow::BuildFullShellModel()
{
    const int n = AutoMesh != 0 ? 16 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.2f : MeshSizeFactor;
    const float q = AutoMesh != 0 ? 1.2f : MeshGrowthRatio;
    const float R = BendRadius, D = OuterDiameter, s1 = WallThickness, s2 = WallThickness2;
    const float ro = 0.5f * D;
    const float s = 0.5f * (s1 + s2);
    // Half the ovality as a fraction: 5 percent gives 0.025, added to one half axis and taken from
    // the other.
    const float e = static_cast<float>(Ovality * 0.01 * 0.5);
    const float E = Material1.properties[CMaterialIso::E];
    const int endKind = P584;
    // The through-wall count plays no part in a shell; the solid bends'
    // check still holds for everything else.
    RequireBuilderInput(R > 0.0f, "R", R);
    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(s1 > 0.0f, "s1", s1);
    RequireBuilderInput(s2 > 0.0f, "s2", s2);
    RequireBuilderInput(BendAngle > 0.0f && BendAngle < 360.0f, "angle", BendAngle);
    RequireBuilderInput(Ovality >= 0.0f && e < 1.0f, "ovality", Ovality);
    // The wall has to be thinner than the shorter half axis of the oval, or the inner surface
    // would turn inside out.
    RequireBuilderInput(std::max(s1, s2) < (1.0f - e) * ro, "s", std::max(s1, s2));
    RequireBuilderInput(R > (1.0f + e) * ro, "R", R);
    RequireBuilderInput(n >= 1, "n", n);
    RequireBuilderInput(f > 0.0f, "f", f);
    // The layer counts below divide by log(q), which is zero at q = 1.
    RequireBuilderInput(q > 1.0f, "q", q);

    // Half the bend angle in radians, the arc of one half: 45 degrees or 0.785 for a 90 degree
    // bend.
    const float a = static_cast<float>(BendAngle * Pi / 180.0 * 0.5);
    const float sa = std::sin(a), ca = std::cos(a);
    const float four = static_cast<float>(4.0 * (0.5 * D));

    // The grading of each half arc, as in the quarter models.
    float L1 = f * std::sqrt(ro * s);
    const float S = R * a / 2.0f;
    RequireBuilderInput(L1 <= S, "L1", L1);
    // Solves the sum of a geometric series for its number of terms, less one. With ro = 100, s =
    // 10, f = 0.2, R = 300, a = 0.785 and q = 1.2, L1 is 6.32 and S is 117.8; the quotient is 7.5,
    // so N = 7 and c = 8. Since L1 <= S, the logarithm is not negative.
    const int N = static_cast<int>(std::trunc(std::log(((L1 - (1.0f - q) * S) / q) / L1) / std::log(q)));
    const int c = N + 1;
    RequireBuilderInput(c >= 1, "c", c);
    if (c == 1)
        L1 = S; // one layer a half of the half arc spans it
    // The count was cut to a whole number, so the ratio is solved again to make c layers from L1
    // fill S.
    const float Q = SolveGeometricRatio(c, L1, S);
    RequireBuilderInput(Q > 0.0f, "Q", Q);
    std::vector<float> widths;
    {
        float width = L1 / R, ratio = Q;
        for (int k = 0; k < 2 * c; ++k) {
            widths.push_back(width);
            // The two middle layers have equal width, so the width is kept here, and after the
            // next layer the ratio is inverted. For c = 2 the widths are w, wQ, wQ, w. Together
            // they span the angle a.
            if (k == c - 1)
                continue;
            if (k == c)
                ratio = 1.0f / ratio;
            width *= ratio;
        }
        // One more term of the series, w / Q, is pushed just to be read as the tangent's first
        // layer length Ls, then removed again. The arc keeps 2c widths.
        widths.push_back(width);
    }
    const float Ls = widths.back() * R;
    widths.pop_back();
    const float Qt = Q > 1.0f ? Q : q;
    int Nt = static_cast<int>(std::trunc(std::log(((Ls - (1.0f - Qt) * four) / Qt) / Ls) / std::log(Qt)));
    float qt = 1.0f;
    int Nz = -1;
    if (Nt >= 0) {
        qt = SolveGeometricRatio(Nt + 1, Ls, four);
        RequireBuilderInput(qt > 0.0f, "q_t", qt);
        // Index of the last tangent layer that lies within 2.5 * sqrt(ro * s) of the bend. With ro
        // * s = 1000, Ls = 5 and qt = 1.2 the stretch is 79 long and Nz is 6: seven layers take
        // 64.6, eight would take 82.5. Equal layers (qt = 1) all count as near.
        Nz = qt != 1.0f ? static_cast<int>(std::trunc(std::log(((1.0f - qt) * (-2.5f * std::sqrt(ro * s)) + Ls) / qt / Ls) /
                                                      std::log(qt)))
                        : Nt;
    }
    {
        // A layer adds a full ring of 4n nodes and a mid ring of 2n. The product is formed in 64
        // bits so that large input cannot overflow before it is compared with the limit.
        const std::int64_t perLayer = 6 * static_cast<std::int64_t>(n);
        const std::int64_t layers = 2 * (2 * static_cast<std::int64_t>(c) + std::max(Nt, 0) + 2);
        RequireBuilderInput(perLayer * layers <= MaxBuilderNodes, "nodes", static_cast<double>(perLayer * layers));
    }

    FullLoading = 1;
    TBuilderFrame frame;
    StartBuilderFrame(frame, *this);
    CGridModel& model = *frame.model;
    CMaterialIso* mat1 = AddBuilderMaterial(frame, Material1);
    AddBuilderMaterial(frame, Material2);
    CMaterialIso* mat3 = nullptr;
    if (StiffenedEnds == 1) {
        mat3 = AddStiffenedMaterial(frame, Material1, StiffeningFactor, false);
        AddStiffenedMaterial(frame, Material2, StiffeningFactor, false);
    }
    {
        auto type = std::make_unique<CNodeType>(nullptr);
        const std::int32_t digits[5] = {6, 2, 0, 0, 0};
        for (int d = 0; d < 5; ++d)
            type->digits[d] = digits[d];
        frame.nodeType = type.get();
        model.AddNodeType(type.release());
        auto element = std::make_unique<CElementType>(8845, &model);
        element->KEYOPT = 1;
        element->SetOptions(3, 3, 0);
        frame.elementType = element.get();
        model.AddElementType(element.release());
    }
    // The order of these calls fixes the variant numbers used below: 1 is the pressure, 2 the
    // temperature, 3 to 6 the end stresses.
    AppendLoadVariant(model, 2, 3, 0, 0);
    AppendLoadVariant(model, 0, 0, 0, 2);
    for (int k = 0; k < 4; ++k)
        AppendLoadVariant(model, 0, 3, 0, 0);

    // Centre of the pipe end: the end of the arc, moved by the pipe length along the tangent. With
    // R = 300, four = 400 and 45 degrees it is y = 212.1 - 282.8 = -70.7 and z = 495.0.
    const float yc = R * ca - four * sa, zc = R * sa + four * ca;
    ComputedPoint.v[0] = R;
    ComputedPoint.v[1] = yc;
    ComputedPoint.v[2] = zc;
    const double ri = static_cast<double>(ro) - s;
    const float A = static_cast<float>(Pi * (static_cast<double>(ro) * ro - ri * ri));
    const float W = static_cast<float>(Pi / 32.0 * std::pow(2.0 * ro, 3) * (1.0 - std::pow(ri / ro, 4)));
    // W is the section modulus I / ro, so twice W * ro is the polar moment of the round section.
    const float J = 2.0f * W * ro;
    // The axial stress that balances unit pressure on a closed end: bore area over wall area. With
    // ro = 100 and ri = 90 it is 8100 / 1900 = 4.26.
    const float cap = static_cast<float>(Pi * ri * ri / A);
    // Scaled by the axial stiffness E * A over the centreline length of one half, arc and tangent
    // together.
    const float endValue = P588 * E * A / (std::fabs(a) * R + four);

    const int slots = 4 * n + 1;
    const float step = static_cast<float>(2.0 * Pi / (4 * n));
    std::vector<float> theta(static_cast<std::size_t>(slots), 0.0f);
    for (int i = 1; i < slots; ++i)
        theta[static_cast<std::size_t>(i)] = theta[static_cast<std::size_t>(i - 1)] + step;
    // A ring at arc angle Z of the half (sign): every position, or the even
    // ones of a mid ring; slot 4n closes it.
    const auto ring = [&](CNodeLine& into, float Z, float sign, bool corner) {
        // Blends from 0 at the middle of the bend to -1 at its end, with zero slope at both;
        // halfway it is -0.5. It fades out the ovality and the wall difference, so the arc meets
        // the round pipe of even wall s smoothly.
        const float g = 2.0f * std::pow(Z, 3.0f) / std::pow(a, 3.0f) - 3.0f * std::pow(Z, 2.0f) / std::pow(a, 2.0f);
        const float bL = (1.0f - e) * ro - e * ro * g;
        const float bM = (1.0f + e) * ro + e * ro * g;
        const float t1 = s1 + (s1 - s) * g, t2 = s2 + (s2 - s) * g;
        const float cz = std::cos(Z), sz = sign * std::sin(Z);
        for (int i = 0; i < 4 * n; i += corner ? 1 : 2) {
            const float th = theta[static_cast<std::size_t>(i)];
            // The wall changes linearly from t1 at position 0, the outside of the bend, to t2 at
            // position 2n, the inside. Taking the smaller of i and 4n - i makes the two sides
            // alike.
            const float T = t1 + (t2 - t1) * static_cast<float>(std::min(i, 4 * n - i)) / static_cast<float>(2 * n);
            const float sp = std::sin(th), cp = std::cos(th);
            const CVector3D outer(bM * sp, (R + bL * cp) * cz, (R + bL * cp) * sz);
            // The node itself lies on the inner surface; the matching point of the outer surface
            // goes with it as its alternate coordinates.
            CGridNode* node = AddBuilderNode(
                frame, CVector3D((bM - T) * sp, (R + (bL - T) * cp) * cz, (R + (bL - T) * cp) * sz));
            node->SetAltCoords(outer.x, outer.y, outer.z);
            into.At(i) = node;
        }
        // Closing with the same node, not a new one, keeps the ring from having a seam.
        into.At(4 * n) = into.At(0);
    };
    const auto shells = [&](const CNodeLine& P, const CNodeLine& M, const CNodeLine& Nr, int half, int flags,
                            CMaterialIso* material, bool endFaces) {
        for (int i = 0; i + 2 <= 4 * n; i += 2) {
            // The four corners come first, then the middle nodes of the sides in the same sense of
            // turning. M is read at even positions, the ones a mid ring has.
            CGridNode* nodes[8] = {P.At(i), Nr.At(i), Nr.At(i + 2), P.At(i + 2),
                                   M.At(i), Nr.At(i + 1), M.At(i + 2), P.At(i + 1)};
            auto element = std::make_unique<CSPFE_8_4>();
            for (int k = 0; k < 8; ++k) {
                if (nodes[k] == nullptr)
                    ThrowText("Нарушение дипазона");
                element->nodeNumbers[static_cast<std::size_t>(k)] = nodes[k]->GetPosition();
            }
            // The second half runs the other way round its axis.
            if (half == 1)
                element->Invert();
            element->SetMaterial(material);
            element->SetFlags(flags);
            element->GetOrAddFacePressure(1, 1)->value = 1.0f;
            CBaseFE* kept = AddBuilderElement(frame, std::move(element));
            if (endFaces) {
                // The end face has another number in the second half, whose elements were inverted
                // above.
                CWinklerFace* face = AddFaceRecord(*kept, half == 0 ? 4 : 5);
                for (int v = 0; v < 3; ++v)
                    face->values[v] = endValue;
            }
        }
    };

    CNodeLine middle = NewRing(slots);
    // Made once, before the loop: both halves start from these nodes, and that is what joins them.
    ring(middle, 0.0f, 1.0f, true);
    for (int half = 0; half < 2; ++half) {
        const float sign = half == 0 ? 1.0f : -1.0f;
        const float cosEnd = sign * ca;
        CNodeLine P = middle;
        float Z = 0.0f;
        for (std::size_t k = 0; k < widths.size(); ++k) {
            const float delta = widths[k];
            CNodeLine Nr = NewRing(slots), M = NewRing(slots);
            ring(Nr, Z + delta, sign, true);
            ring(M, Z + delta / 2.0f, sign, false);
            shells(P, M, Nr, half, 1, mat1, false);
            P = Nr;
            Z += delta;
        }
        // Tangent direction at the end of the arc, pointing away from the bend. The sign mirrors
        // it in z for the second half.
        const CVector3D d(0.0f, -sa, cosEnd);
        float L = Ls;
        for (int k = 0; k <= Nt; ++k) {
            CNodeLine Nr = NewRing(slots), M = NewRing(slots);
            ShiftedShellRing(frame, P, d * L, 4 * n, Nr, M);
            const bool last = k == Nt;
            // Stiffened material, when there is one, goes to the outermost layer alone, as do the
            // end face records, which need a non-zero endKind.
            shells(P, M, Nr, half, k <= Nz ? 1 : 0, last && mat3 != nullptr ? mat3 : mat1, last && endKind != 0);
            P = Nr;
            L *= qt;
        }

        // The end of the half.
        if (half == 1 && endKind == 0) {
            // With endKind 0 the second end is held in three directions and takes no end stress.
            // Slot 4n repeats slot 0 and is left out.
            for (int i = 0; i < 4 * n; ++i)
                for (int dof = 0; dof < 3; ++dof)
                    P.At(i)->GetOrAddConstraints()->values[dof] = 0.0f;
            continue;
        }
        const int face = half == 0 ? 4 : 5;
        const CVector3D C(0.0f, yc, sign * zc);
        // The offset from the end centre along the section's in-plane
        // direction: the lever about the bending axis for every bend angle.
        const auto lever = [&](const CGridNode* node) {
            return (node->coords.y - C.y) * ca + sign * (node->coords.z - C.z) * sa;
        };
        const float d0 = lever(P.At(0));
        const float sigma = sign / A;
        for (int i = 0; i < 4 * n; ++i) {
            CGridNode* node = P.At(i);
            // Linear bending profile: 1 at position 0 and about -1 on the opposite side. A zero
            // lever gives zero stress instead of a division by zero.
            const float ratio = d0 != 0.0f ? lever(node) / d0 : 0.0f;
            EndStress(node, 1, face, 0.0, 0.0, cap, 1);
            const float f3 = ratio * (R - yc) / W;
            // A unit force along z: its direct stress sigma, plus bending from its arm R - yc,
            // turned into the tangent's direction. Variant 4 is the same profile for a unit
            // moment, without direct stress.
            EndStress(node, 3, face, 0.0, -f3 * sa, f3 * cosEnd + sigma, 0);
            const float f4 = ratio / W;
            EndStress(node, 4, face, 0.0, -f4 * sa, f4 * cosEnd, 0);
            const CVector3D offset = node->coords - C;
            const float rho = static_cast<float>(std::sqrt(static_cast<double>(offset.x) * offset.x +
                                                           static_cast<double>(offset.y) * offset.y +
                                                           static_cast<double>(offset.z) * offset.z));
            const float x = node->coords.x;
            // Variants 5 and 6 are unit moments about y and z. Each splits into torsion, rho / J,
            // and bending, x / (ro * W), weighted by the sine and cosine of the end's angle. With
            // a straight pipe, a = 0, variant 5 would be pure bending and variant 6 pure torsion.
            EndStress(node, 5, face, sign * rho * sa / J, 0.0, -(x / (ro * W)) * ca, 1);
            EndStress(node, 6, face, -rho * ca / J, 0.0, -sign * (x / (ro * W)) * sa, 1);
        }
    }
    // Every element, of both halves, whatever holds the second end.
    for (CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        float* pair = element->GetOrAddTemperature(2);
        // The two values differ by one degree, which gives the unit difference through the wall.
        pair[0] = CurrentLoad.TempT;
        pair[1] = CurrentLoad.TempT - 1.0f;
    }
    return FinishBuilderFrame(frame, false);
}

// The argument is ignored: the one model holds all six load variants.
CGridModel* TOrvElbow::BuildElbowShellFull(int) { return BuildFullShellModel(); }
