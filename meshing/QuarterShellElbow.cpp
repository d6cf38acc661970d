// The quarter shell model of an elbow: half the bend from its mid-plane to
// its end over the half circumference on one side of the bend plane, then
// the tangent pipe, in eight-node shells that take their thickness from
// their nodes' two points, or from a section with the nodes on the
// mid-surface. The loads of the symmetry variants close it.
#include "QuarterShellElbow.h"

#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "BendWall.h"
#include "BuilderFrame.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "FittingVariantLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NodeType.h"
#include "OrvElbow.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr const char* RangeError = "Нарушение дипазона";
} // namespace

CGridNode* TShellBend::AddNode(const CVector3D& inner, const CVector3D& outer)
{
    // The limit is tested before the node is made, so a full model gains nothing.
    if (model->nodes.GetCount() >= MaxBuilderNodes)
        RequireBuilderInput(false, "nodes", static_cast<double>(model->nodes.GetCount()));
    auto node = std::make_unique<CGridNode>(nullptr);
    CGridNode* kept = node.get();
    model->AddNode(node.release());
    kept->SetNodeType(nodeType);
    kept->SetCoords(inner.x, inner.y, inner.z);
    kept->SetAltCoords(outer.x, outer.y, outer.z);
    return kept;
}

// Each shell spans two rows: 33 rows give 16 shells. The four corners come first, then the
// mid-edge nodes. M is read at even rows only, so its odd entries need not be filled. The returned
// pointers run from the first row to the last and are borrowed, since the model has taken the
// shells.
std::vector<CBaseFE*> TShellBend::AddShells(const CNodeLine& P, const CNodeLine& N, const CNodeLine& M,
                                            CMaterialIso* material, CGridSection* section, int flags)
{
    std::vector<CBaseFE*> made;
    for (int i = 0; i + 2 < rows; i += 2) {
        auto element = std::make_unique<CSPFE_8_4>();
        const CGridNode* list[8] = {P.At(i), N.At(i), N.At(i + 2), P.At(i + 2),
                                    M.At(i), N.At(i + 1), M.At(i + 2), P.At(i + 1)};
        for (int k = 0; k < 8; ++k) {
            // A gap in a ring throws while the shell is still held by its own pointer, so no
            // half-filled element reaches the model.
            if (list[k] == nullptr)
                ThrowText(RangeError);
            element->nodeNumbers[static_cast<std::size_t>(k)] = list[k]->GetPosition();
        }
        element->SetMaterial(material);
        if (section != nullptr)
            element->SetSection(section);
        element->flags = flags;
        CBaseFE* kept = element.get();
        model->AddElement(element.release());
        kept->SetElementType(elementType);
        if (variant == 0)
            kept->GetOrAddFacePressure(1, 1)->value = 1.0f;
        made.push_back(kept);
    }
    return made;
}

// The input is checked before a model exists. Then come materials, sections and types, the arc
// from the mid-plane to the bend end, the tangent pipe, the loads and the numbering. The arc and
// the tangent pipe are joined through P, which holds the last finished ring, and through Ls and
// Qt, which carry the grading on. A variant of -1 gives the mesh without variant loads.
CGridModel* TOrvElbow::BuildQuarterShellModel(int variant)
{
    const bool mitre = ElbowShape == 1;
    const int n = AutoMesh != 0 ? 16 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.2f : MeshSizeFactor;
    const float q = AutoMesh != 0 ? 1.2f : MeshGrowthRatio;
    const float R = BendRadius, D = OuterDiameter, s1 = WallThickness, s2 = WallThickness2;
    const float ro = 0.5f * D;
    // For a smooth bend this is the wall of the round pipe at the bend end: walls of 12 and 8 give
    // 10.
    const float s = mitre ? s1 : 0.5f * (s1 + s2);
    // Ovality is a percentage, halved to a fraction: 4 gives e = 0.02, so the mid-plane ring has
    // half axes of 1.02 ro and 0.98 ro.
    const float e = static_cast<float>(Ovality * 0.01 * 0.5);

    // What would leave the rings or the grading undefined.
    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(s1 > 0.0f, "s1", s1);
    if (mitre) {
        RequireBuilderInput(s1 < ro, "s", s1);
        RequireBuilderInput(ShapeCount >= 2 && ShapeCount <= 5, "N", ShapeCount);
        RequireBuilderInput(BendAngle > 0.0f && BendAngle < 180.0f, "angle", BendAngle);
        RequireBuilderInput(R > ro, "R", R);
        RequireBuilderInput(ShapeParamA >= 0.0f, "Lm", ShapeParamA);
        RequireBuilderInput(ShapeParamB >= 0.0f, "Le", ShapeParamB);
    } else {
        RequireBuilderInput(s2 > 0.0f, "s2", s2);
        RequireBuilderInput(BendAngle > 0.0f && BendAngle < 360.0f, "angle", BendAngle);
        RequireBuilderInput(Ovality >= 0.0f && e < 1.0f, "ovality", Ovality);
        // The wall must be thinner than the smaller half axis, or inner points would cross the
        // pipe's centre. The next check keeps the rings clear of the axis the bend turns about.
        RequireBuilderInput(std::max(s1, s2) < (1.0f - e) * ro, "s", std::max(s1, s2));
        RequireBuilderInput(R > (1.0f + e) * ro, "R", R);
    }
    RequireBuilderInput(n >= 1, "n", n);
    RequireBuilderInput(f > 0.0f, "f", f);
    RequireBuilderInput(q > 1.0f, "q", q);

    FullLoading = 0;
    auto owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(Document));
    CGridModel& model = *owned;
    model.outputMode.KDSP = -1;
    const auto addCopy = [&](const CMaterialIso& source) {
        auto material = std::make_unique<CMaterialIso>();
        CMaterialIso* kept = material.get();
        model.AddMaterial(material.release());
        kept->Assign(source);
        return kept;
    };
    const auto addSection = [&] {
        auto section = std::make_unique<CGridSection>(CGridSection::kShell);
        section->data[CGridSection::THICK] = s;
        CGridSection* kept = section.get();
        model.AddSection(section.release());
        return kept;
    };
    // A section holds a single thickness, so a smooth elbow with unequal walls keeps the two-point
    // thickness even when sections are asked for.
    const bool sectioned = ShellSection != 0 && (mitre || s1 == s2);
    CMaterialIso* mat1 = addCopy(Material1);
    CGridSection* sec1 = sectioned ? addSection() : nullptr;
    CMaterialIso* mat2 = nullptr;
    CGridSection* sec2 = nullptr;
    if (StiffenedEnds == 1) {
        mat2 = addCopy(Material1);
        // Only this copy is stiffened and darkened; it serves the last tangent layer, and
        // Material1 stays as it was.
        mat2->properties[CMaterialIso::E] *= StiffeningFactor;
        mat2->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(mat2->colour), 25));
        if (sectioned)
            sec2 = addSection();
    }
    auto nodeType = std::make_unique<CNodeType>(nullptr);
    const std::int32_t digits[5] = {6, 2, 0, 0, 0};
    for (int d = 0; d < 5; ++d)
        nodeType->digits[d] = digits[d];
    CNodeType* type = nodeType.get();
    model.AddNodeType(nodeType.release());
    auto elementType = std::make_unique<CElementType>(8845, &model);
    elementType->SetOptions(3, 3, 0);
    elementType->KEYOPT = sectioned ? 0 : 1;
    CElementType* shellType = elementType.get();
    model.AddElementType(elementType.release());

    const float a = static_cast<float>(BendAngle * Pi / 180.0 * 0.5);
    const float sa = std::sin(a), ca = std::cos(a);
    const float four = static_cast<float>(4.0 * (0.5 * D));
    // The shear modulus from E and NU: 200000 and 0.3 give about 76923. Multiplied by J, the polar
    // moment of the round pipe's wall, it gives the torsional stiffness, which P588 scales to the
    // end value.
    const double Gm = Material1.properties[CMaterialIso::E] * 0.5 / (Material1.properties[CMaterialIso::NU] + 1.0);
    const double J = (std::pow(static_cast<double>(ro), 4) - std::pow(static_cast<double>(ro) - s, 4)) * Pi / 2.0;
    const float endValue = P588 * static_cast<float>(Gm) * static_cast<float>(J);
    const int kind = CalcOptions.kind;
    const bool localEnd = CalcOptions.optionD != 0 || kind == 5 || kind == 6 || kind == 7;

    TShellBend bend;
    bend.elbow = this;
    bend.model = &model;
    bend.nodeType = type;
    bend.elementType = shellType;
    bend.material1 = mat1;
    bend.section1 = sec1;
    bend.variant = variant;
    bend.n = n;
    bend.rows = 2 * n + 1;
    // Rows are half an element apart, from 0 to 180 degrees inclusive: n = 16 gives 33 rows 5.625
    // degrees apart.
    bend.step = static_cast<float>(Pi / (2 * n));
    bend.ro = ro;
    bend.s = s;
    bend.f = f;
    bend.q = q;
    const int rows = bend.rows;
    CNodeLine P, N, M;
    P.Resize(rows);
    N.Resize(rows);
    M.Resize(rows);
    float Ls = 0.0f, Qt = q;
    if (mitre) {
        MeshShellMitreArc(bend, P, Ls, Qt);
    } else {
        ComputedPoint.v[0] = R;
        ComputedPoint.v[1] = R * ca - four * sa;
        // The last two values are y and z of the pipe's centre line, four outer radii past the
        // bend end. With R = 300, D = 100 and a bend of 90 degrees they are about 70.7 and 353.6.
        ComputedPoint.v[2] = R * sa + four * ca;
        // The element size asked for follows the square root of radius times wall: ro = 50, s = 8
        // and f = 0.2 give 4.
        const TArcGrading arc = GradeHalfArc(R, a, f * std::sqrt(ro * s), q);
        Ls = arc.Ls;
        // A ratio not above 1 is not handed on to the tangent pipe; q, already checked to exceed
        // 1, takes its place.
        Qt = arc.Q > 1.0f ? arc.Q : q;
        // The ring at arc angle Z: oval and of varying wall at the mid-plane,
        // both fading by the cubic law to the round pipe at the bend end.
        const auto ring = [&](CNodeLine& into, float Z, bool mid, bool atMidPlane) {
            // The fading law runs from 0 at the mid-plane through -0.5 at half the angle to -1 at
            // the bend end, level at both ends. At -1 both half axes become ro and both walls
            // become s, so the ring fits the tangent pipe.
            const float g = 2.0f * std::pow(Z, 3.0f) / std::pow(a, 3.0f) - 3.0f * std::pow(Z, 2.0f) / std::pow(a, 2.0f);
            const float bL = (1.0f - e) * ro - e * ro * g;
            const float bM = (1.0f + e) * ro + e * ro * g;
            const float t1 = s1 + (s1 - s) * g, t2 = s2 + (s2 - s) * g;
            const float cz = std::cos(Z), sz = std::sin(Z);
            float phi = 0.0f;
            for (int i = 0; i < rows; ++i, phi += bend.step) {
                if (mid && i % 2 == 1)
                    continue;
                // The wall goes linearly from t1 at row 0, on the outside of the bend, to t2 at
                // the last row, on the inside; the middle row has their mean.
                const float T = t1 + static_cast<float>(i) * (t2 - t1) / static_cast<float>(2 * n);
                const float sp = std::sin(phi), cp = std::cos(phi);
                CVector3D Po(bM * sp, (R + bL * cp) * cz, (R + bL * cp) * sz);
                CVector3D Pin((bM - T) * sp, (R + (bL - T) * cp) * cz, (R + (bL - T) * cp) * sz);
                const bool plane = i == 0 || i == rows - 1;
                // The summed float angle does not reach 180 degrees exactly, so x is set to zero
                // to put these nodes truly on the symmetry plane.
                if (plane)
                    Po.x = Pin.x = 0.0f;
                if (atMidPlane)
                    Po.z = Pin.z = 0.0f;
                CGridNode* node = bend.AddNode(Pin, Po);
                into.At(i) = node;
                if (plane)
                    bend.symmetry.push_back(node);
                if (atMidPlane)
                    bend.midPlane.push_back(node);
            }
        };
        ring(P, 0.0f, false, true);
        // Layer widths grow over the first half of the arc and shrink over the second, the two
        // middle ones being equal. With c = 3 and a ratio of 1.2 they are 1, 1.2, 1.44, 1.44, 1.2
        // and 1 times the first. Dividing by R turns the length L1 into an angle.
        float Z = 0.0f, width = arc.L1 / R, ratio = arc.Q;
        const int c = arc.c;
        for (int k = 0; k < 2 * c; ++k) {
            ring(N, Z + width, false, false);
            // The mid ring is worked out at its own angle, not averaged from its neighbours, so it
            // follows the bend's curve.
            ring(M, Z + width / 2.0f, true, false);
            bend.AddShells(P, N, M, mat1, sec1, 1);
            P.Assign(N);
            Z += width;
            if (k == c - 1)
                continue;
            if (k == c)
                ratio = 1.0f / ratio;
            width *= ratio;
        }
    }

    // The tangent pipe from the bend-end ring.
    const TTangentGrading tangent = GradeTangentPipe(Ls, Qt, four, ro, s);
    // The arc's tangent direction at the bend end, along which the straight pipe continues.
    const CVector3D d(0.0f, -sa, ca);
    // Both points move by the same vector, so the section and its wall stay unchanged along the
    // pipe.
    const auto moved = [&](const CGridNode* node, float L) {
        CVector3D inner = node->coords + d * L, outer = node->secondPosition + d * L;
        return std::make_pair(inner, outer);
    };
    float L = Ls;
    // The bound is inclusive, so there are Nt + 1 layers, each qt times as long as the one before.
    for (int k = 0; k <= tangent.Nt; ++k) {
        for (int i = 0; i < rows; ++i) {
            auto [inner, outer] = moved(P.At(i), L);
            const bool plane = i == 0 || i == rows - 1;
            if (plane)
                inner.x = outer.x = 0.0f;
            N.At(i) = bend.AddNode(inner, outer);
            if (plane)
                bend.symmetry.push_back(N.At(i));
        }
        for (int i = 0; i < rows; i += 2) {
            const CGridNode* p = P.At(i);
            const CGridNode* r = N.At(i);
            // On a straight pipe the plain mean of the two rings is exact, for the inner and the
            // outer points alike.
            CVector3D inner = (p->coords + r->coords) * 0.5f, outer = (p->secondPosition + r->secondPosition) * 0.5f;
            const bool plane = i == 0 || i == rows - 1;
            if (plane)
                inner.x = outer.x = 0.0f;
            M.At(i) = bend.AddNode(inner, outer);
            if (plane)
                bend.symmetry.push_back(M.At(i));
        }
        const bool lastLayer = k == tangent.Nt;
        CMaterialIso* material = lastLayer && mat2 != nullptr ? mat2 : mat1;
        CGridSection* section = lastLayer && mat2 != nullptr ? sec2 : sec1;
        const std::vector<CBaseFE*> shells = bend.AddShells(P, N, M, material, section, k <= tangent.Nz ? 1 : 0);
        // The end records go on the last layer only; localEnd chooses between the flag and the
        // small third value.
        if (lastLayer && P584 == 2)
            for (CBaseFE* shell : shells) {
                CWinklerFace* face = AddFaceRecord(*shell, 4);
                face->values[0] = endValue;
                if (localEnd)
                    face->flag = 1;
                else
                    face->values[2] = -1e-6f;
            }
        P.Assign(N);
        L *= tangent.qt;
    }

    // This waits until all rings exist, because each tangent ring is made from the inner and outer
    // points of the one before; averaging earlier would shift the inner points of later rings.
    if (sectioned)
        for (CGridNode* node : model.nodes)
            if (node != nullptr)
                node->AverageCoords();
    if (variant != -1) {
        std::vector<CGridNode*> endRing;
        // P now holds the last ring made, the far end of the tangent pipe, with every row filled.
        for (int i = 0; i < rows; ++i)
            endRing.push_back(P.At(i));
        ApplyShellVariantLoads(*this, model, variant, bend.symmetry, bend.midPlane, endRing);
    }
    if (!model.LinkAndNumber())
        return nullptr; // the user stopped the numbering
    return owned.release();
}
