// The elbow's alternative shell model: the whole elbow, both halves of the
// bend over the full circumference and a straight pipe at each end when
// asked for, with the wall thickness carried by each node's two positions.
// Ovality and the uneven wall fade to a round, uniform pipe at the bend
// ends. Each end is closed onto one node by a stiff plate, stiff spokes or
// both, and its end ring is tied to that node as a rigid section, so that
// the superelement analysis sees the elbow through its two end nodes and
// not the closures, which are far softer than the wall. Gravity is its only
// load.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "BeamFE.h"
#include "BendWall.h"
#include "BuilderFrame.h"
#include "ConstraintEq.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NodeGrid.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvElbow.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

struct TRingShape {
    float a = 0.0f, b = 0.0f, t1 = 0.0f, t2 = 0.0f;
};

// The element lengths of a stretch S graded from s1 by r: the count and the
// first and following lengths (the first is the largest on the arc). A
// stretch that comes to one element gets one element spanning all of it.
int StretchCount(float s1, float r, float S)
{
    const int m = static_cast<int>(std::trunc(std::log((s1 - (1.0f - r) * S) / r / s1) / std::log(r)));
    return m + 1 < 1 ? 1 : m + 1;
}

void SetElementNodes(CBaseFE& element, CGridNode* const* nodes, int count)
{
    for (int k = 0; k < count; ++k) {
        if (nodes[k] == nullptr)
            ThrowText("Нарушение дипазона");
        element.nodeNumbers[static_cast<std::size_t>(k)] = nodes[k]->GetPosition();
    }
}
// u_s = u_m + theta_m x (p - x_m), theta_s = theta_m, with p the slave's
// mid-surface point (its node point when it has no second position).
void TieToNodeRigidly(CGridModel& model, CGridNode& master, CGridNode& slave)
{
    const CVector3D p = slave.hasSecondPosition ? (slave.coords + slave.secondPosition) * 0.5f : slave.coords;
    const CVector3D r = p - master.coords;
    struct TArm {
        int dof;
        float coefficient;
    };
    const TArm arms[3][2] = {{{5, -r.z}, {6, r.y}}, {{4, r.z}, {6, -r.x}}, {{4, -r.y}, {5, r.x}}};
    for (int dof = 1; dof <= 6; ++dof) {
        CConstraintEq* equation = model.AddConstraintEquation(0.0f);
        equation->AddTerm(&slave, dof, 1.0f, 0.0f);
        equation->AddTerm(&master, dof, -1.0f, 0.0f);
        if (dof <= 3)
            for (const TArm& arm : arms[dof - 1])
                equation->AddTerm(&master, arm.dof, arm.coefficient, 0.0f);
    }
}
} // namespace

CGridModel* TOrvElbow::BuildAlternativeShellModel()
{
    const float R = BendRadius, D = OuterDiameter, T1 = WallThickness, T2 = WallThickness2;
    const float Ro = D / 2.0f;
    const int n = AutoMesh != 0 ? 16 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.2f : MeshSizeFactor;
    const float r = AutoMesh != 0 ? 1.2f : MeshGrowthRatio;
    const float L = ElbowParam8;
    const float k = StiffeningFactor;
    const int closure = EndMode;
    const float eRaw = Ovality * 0.01f;
    const double e = eRaw * 0.5;
    const float b0 = static_cast<float>((1.0 - e) * Ro);
    const float a0 = static_cast<float>((1.0 + e) * Ro);
    const float h = static_cast<float>(BendAngle * Pi / 180.0 * 0.5);
    const float tm = (T1 + T2) / 2.0f;

    // What would give no rings or a wall through its own centre is refused
    // before anything of the elbow changes.
    RequireBuilderInput(R > 0.0f, "R", R);
    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(T1 > 0.0f, "t1", T1);
    RequireBuilderInput(T2 > 0.0f, "t2", T2);
    RequireBuilderInput(BendAngle > 0.0f && BendAngle < 360.0f, "angle", BendAngle);
    RequireBuilderInput(Ovality >= 0.0f && e < 1.0, "ovality", Ovality);
    RequireBuilderInput(std::max(T1, T2) < b0, "t", std::max(T1, T2));
    RequireBuilderInput(R > a0, "R", R);
    RequireBuilderInput(L >= 0.0f && std::isfinite(L), "L", L);
    RequireBuilderInput(n >= 0, "n", n);
    RequireBuilderInput(closure >= 0 && closure <= 2, "closure", closure);
    if (n > 0) {
        RequireBuilderInput(f > 0.0f, "f", f);
        RequireBuilderInput(r > 1.0f, "r", r);
    }
    const float s1 = f * std::sqrt(Ro * tm);
    const float S = R * h;
    const int arcCount = n > 0 ? StretchCount(s1, r, S) : 0;
    const int pipeCount = n > 0 && L > 0.0f ? StretchCount(s1, r, L) : 0;
    {
        const std::int64_t perRing = 6 * static_cast<std::int64_t>(n);
        RequireBuilderInput(perRing * 2 * (arcCount + pipeCount + 1) <= MaxBuilderNodes, "nodes",
                            static_cast<double>(perRing * 2 * (arcCount + pipeCount + 1)));
    }
    // The arc: the largest element at the middle, each next 1/q of it.
    const float q = arcCount > 1 ? SolveGeometricRatio(arcCount, s1, S) : 1.0f;
    RequireBuilderInput(q > 0.0f, "q", q);
    const float delta0 = arcCount > 1 ? ((s1 - (1.0f - q) * S) / q) / R : S / R;
    const float q2 = pipeCount > 1 ? SolveGeometricRatio(pipeCount, s1, L) : 1.0f;
    RequireBuilderInput(q2 > 0.0f, "q2", q2);

    FullLoading = 1;
    TBuilderFrame frame;
    StartBuilderFrame(frame, *this);
    CGridModel& model = *frame.model;
    CMaterialIso* wall = AddBuilderMaterial(frame, Material1);
    CMaterialIso* plate = nullptr;
    CMaterialIso* spoke = nullptr;
    if (closure != 2) {
        plate = AddBuilderMaterial(frame, Material1);
        plate->properties[CMaterialIso::E] *= k;
        plate->properties[CMaterialIso::RHO] = 0.0f;
        plate->AttachShellSection(tm);
    }
    if (closure != 1) {
        auto made = std::make_unique<CMaterialIso>();
        spoke = made.get();
        model.AddMaterial(made.release());
        spoke->colour = Material1.colour;
        spoke->properties[CMaterialIso::E] = Material1.properties[CMaterialIso::E] * k;
        spoke->properties[CMaterialIso::NU] = Material1.properties[CMaterialIso::NU];
        spoke->properties[CMaterialIso::ALPHA] = Material1.properties[CMaterialIso::ALPHA];
        spoke->properties[CMaterialIso::RHO] = 0.0f;
        // Made as a shell section, then turned into a round bar.
        auto* bar = new CGridSection(CGridSection::kShell);
        bar->kind = CGridSection::kSolid;
        bar->data[CGridSection::R] = tm / 2.0f;
        spoke->SetOwnSection(bar);
    }
    {
        auto type = std::make_unique<CNodeType>(nullptr);
        const std::int32_t digits[5] = {6, 2, 0, 0, 0};
        for (int d = 0; d < 5; ++d)
            type->digits[d] = digits[d];
        frame.nodeType = type.get();
        model.AddNodeType(type.release());
    }
    // The option words are stored as they stand: the point counts stay 0.
    const auto addType = [&](std::int32_t code, std::int32_t keyopt) {
        auto type = std::make_unique<CElementType>(code, &model);
        type->IN1 = 3;
        type->IN2 = 3;
        type->nSIG = 0;
        type->KEYOPT = keyopt;
        type->pointCount = 0;
        CElementType* kept = type.get();
        model.AddElementType(type.release());
        return kept;
    };
    CElementType* shellType = addType(8845, 1);

    // The end nodes on the ends' tangents, L beyond the bend ends.
    const float ch = std::cos(h), sh = std::sin(h);
    CGridNode* endNodes[2];
    endNodes[0] = AddBuilderNode(frame, CVector3D(0.0f, R * ch - L * sh, R * sh + L * ch));
    endNodes[1] = AddBuilderNode(frame, CVector3D(0.0f, R * ch - L * sh, -(R * sh + L * ch)));
    // The superelement's matrix lies on the two end nodes.
    for (const CGridNode* node : endNodes) {
        auto record = std::make_unique<CExternalNode>();
        record->nodeNumber = node->GetPosition();
        model.externalNodes.Append(record.release());
    }

    const int slots = 4 * n + 1;
    const float step = static_cast<float>(2.0 * Pi / (4 * n > 0 ? 4 * n : 1));
    std::vector<float> theta(static_cast<std::size_t>(slots), 0.0f);
    for (int i = 1; i < slots; ++i)
        theta[static_cast<std::size_t>(i)] = theta[static_cast<std::size_t>(i - 1)] + step;
    const auto shapeAt = [&](float phi) {
        const float s = std::fabs(phi) / h;
        const float c = 1.0f - 3.0f * s * s + 2.0f * s * s * s;
        TRingShape shape;
        shape.b = Ro + (b0 - Ro) * c;
        shape.a = Ro + (a0 - Ro) * c;
        shape.t1 = tm + (T1 - tm) * c;
        shape.t2 = tm + (T2 - tm) * c;
        return shape;
    };
    // A ring at bend angle phi: every position of a corner ring, the even
    // ones of a mid-side ring; slot 4n closes the ring.
    const auto ring = [&](CNodeLine& into, float phi, bool corner) {
        const TRingShape shape = shapeAt(phi);
        const float cp = std::cos(phi), sp = std::sin(phi);
        for (int i = 0; i < 4 * n; i += corner ? 1 : 2) {
            const float th = theta[static_cast<std::size_t>(i)];
            const float ti = shape.t1 + (shape.t2 - shape.t1) * static_cast<float>(std::min(i, 4 * n - i)) /
                                            static_cast<float>(2 * n);
            const float st = std::sin(th), ct = std::cos(th);
            const CVector3D outer(shape.a * st, (R + shape.b * ct) * cp, (R + shape.b * ct) * sp);
            const CVector3D inner((shape.a - ti) * st, (R + (shape.b - ti) * ct) * cp, (R + (shape.b - ti) * ct) * sp);
            CGridNode* node = AddBuilderNode(frame, inner);
            node->SetAltCoords(outer.x, outer.y, outer.z);
            into.At(i) = node;
        }
        into.At(4 * n) = into.At(0);
    };
    const auto newRing = [&] {
        CNodeLine line;
        line.Resize(slots);
        for (int i = 0; i < slots; ++i)
            line.At(i) = nullptr;
        return line;
    };
    const auto shells = [&](const CNodeLine& P, const CNodeLine& M, const CNodeLine& N, int half) {
        for (int i = 0; i + 2 <= 4 * n; i += 2) {
            CGridNode* first[8] = {P.At(i), N.At(i), N.At(i + 2), P.At(i + 2),
                                   M.At(i), N.At(i + 1), M.At(i + 2), P.At(i + 1)};
            CGridNode* second[8] = {P.At(i), P.At(i + 2), N.At(i + 2), N.At(i),
                                    P.At(i + 1), M.At(i + 2), N.At(i + 1), M.At(i)};
            auto element = std::make_unique<CSPFE_8_4>();
            SetElementNodes(*element, half == 0 ? first : second, 8);
            element->SetMaterial(wall);
            element->SetFlags(half == 0 ? (i <= 2 * n ? 1 : 2) : (i <= 2 * n ? 4 : 3));
            CBaseFE* kept = element.get();
            model.AddElement(element.release());
            kept->SetElementType(shellType);
        }
    };

    CNodeLine middle = newRing();
    if (n > 0)
        ring(middle, 0.0f, true);
    CNodeLine ends[2];
    for (int half = 0; half < 2; ++half) {
        const float sign = half == 0 ? 1.0f : -1.0f;
        CNodeLine P = middle;
        float phi = 0.0f, delta = delta0;
        for (int j = 0; j < arcCount; ++j) {
            // The last element ends on the bend end whatever the rounding.
            const float next = j + 1 == arcCount ? h : phi + delta;
            CNodeLine M = newRing(), N = newRing();
            ring(M, sign * (phi + (next - phi) / 2.0f), false);
            ring(N, sign * next, true);
            shells(P, M, N, half);
            P = N;
            phi = next;
            delta /= q;
        }
        const CVector3D d(0.0f, -sh, sign * ch);
        float dj = pipeCount > 1 ? s1 : L;
        for (int j = 0; j < pipeCount; ++j) {
            CNodeLine M = newRing(), N = newRing();
            ShiftedShellRing(frame, P, d * dj, 4 * n, N, M);
            shells(P, M, N, half);
            P = N;
            dj *= q2;
        }
        ends[half] = P;
    }

    CElementType* plateType = closure != 2 ? addType(6635, 0) : nullptr;
    CElementType* spokeType = closure != 1 ? addType(2226, 0) : nullptr;
    for (int end = 0; end < 2; ++end) {
        CGridNode* centre = endNodes[end];
        const CNodeLine& E = ends[end];
        if (plate != nullptr) {
            // Slot 4n of the midpoints is slot 0, as on every ring.
            CNodeLine mids = newRing();
            for (int c = 0; c < 4 * n; c += 2)
                mids.At(c) = AddBuilderNode(frame, (centre->coords + E.At(c)->coords) * 0.5f);
            mids.At(4 * n) = mids.At(0);
            for (int c = 0; c < 4 * n; c += 2) {
                CGridNode* nodes[6] = {centre, E.At(c), E.At(c + 2), mids.At(c), E.At(c + 1), mids.At(c + 2)};
                auto element = std::make_unique<CSPFE_6_3>();
                SetElementNodes(*element, nodes, 6);
                element->SetMaterial(plate);
                CBaseFE* kept = element.get();
                model.AddElement(element.release());
                kept->SetElementType(plateType);
            }
        }
        if (spoke != nullptr)
            for (int c = 0; c < 4 * n; c += 2) {
                CGridNode* nodes[2] = {centre, E.At(c)};
                auto element = std::make_unique<CBeamFE>();
                SetElementNodes(*element, nodes, 2);
                element->SetMaterial(spoke);
                CBaseFE* kept = element.get();
                model.AddElement(element.release());
                kept->SetElementType(spokeType);
            }
    }

    // Each end ring moves with its end node as a rigid section: six
    // equations per ring node. A shell node's DOFs act at its mid-surface
    // point, so the lever arm reaches that point, not the inner surface.
    for (int end = 0; end < 2; ++end) {
        CGridNode* centre = endNodes[end];
        const CNodeLine& E = ends[end];
        for (int c = 0; c < 4 * n; ++c)
            TieToNodeRigidly(model, *centre, *E.At(c));
    }

    auto variant = std::make_unique<CGridLoadVariant>();
    variant->weightKind = 2;
    const CVector3D g(ElbowVector.v[0], ElbowVector.v[1], ElbowVector.v[2]);
    const float length = g.Length();
    variant->acceleration = length > 0.0f ? g * (9.81f / length) : g;
    model.loadVariants.Append(variant.release());
    return FinishBuilderFrame(frame, false);
}

CGridModel* TOrvElbow::BuildElbowAlternative() { return BuildAlternativeShellModel(); }
