// The quarter solid models of a mitre joint of two equal pipes: one arm
// from the joint plane to its free end over half the circumference, an
// optional inner cladding, a zone graded from the joint plane to the end
// section and a uniform zone beyond. The seam model starts the graded zone
// at the weld toes and fills the weld between the joint plane and the toes
// last, its cap and root beads on circular arcs.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "FEMaterial.h"
#include "FittingVariantLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "JointQuarterSolid.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeRowArray.h"
#include "NumberFields.h"
#include "OrvJoint.h"

namespace {
// One builder serves both models: a null seam gives the plain arm, a filled one adds the weld. It
// makes the boundary sections first, then grades layers from the joint plane or the toes to the
// end section, carries on with equal layers, and fills the weld last. Node rows A and B bound the
// current layer and C lies between them; fill places the nodes through the wall, and elements
// turns the three into bricks. TakeAll passes a finished station on, so neighbouring zones share
// nodes. Fill also gathers the node lists for the loads, which are applied after numbering.
constexpr double Pi = 3.141592653589793;

// What the seam model adds to the plain one.
struct TJointSeam {
    // The width and the gap are full sizes across the joint plane; the builder uses half of each.
    float aw = 0.0f; // cap width
    float hc = 0.0f; // cap height
    float g = 0.0f;  // root gap
    float hr = 0.0f; // root height
    int layers = 0;  // weld layers of the half weld
};

// The caller owns the returned model; null means the numbering was stopped. Bad sizes are refused
// before the frame is started.
CGridModel* BuildJointQuarterSolid(TOrvJoint& joint, int variant, const TJointSeam* seam)
{
    const int m = joint.LayerCount;
    const bool evenM = IsEven(m);
    const int kind = joint.CalcOptions.kind;
    const int n = joint.AutoMesh != 0 ? 8 : joint.MeshRingCount;
    const float f = joint.AutoMesh != 0 ? 0.1f : joint.MeshSizeFactor;
    const float q = joint.AutoMesh != 0 ? 1.4f : joint.MeshGrowthRatio;
    const float D = joint.Diameter1, t = joint.Thickness1;
    const float R = 0.5f * D, r = R - t;
    const bool clad = joint.ZoneOn != 0;
    const float h = joint.ZoneSize;

    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(t > 0.0f && t < R, "t", t);
    RequireBuilderInput(joint.JointAngle > 0.0f && joint.JointAngle <= 180.0f, "angle", joint.JointAngle);
    RequireBuilderInput(n >= 1, "n", n);
    RequireBuilderInput(m >= 1, "m", m);
    RequireBuilderInput(f > 0.0f, "f", f);
    RequireBuilderInput(q > 1.0f, "q", q);
    // The cladding must leave some base wall, so its thickness stays below t; its own limits are
    // tested just when it is in use.
    if (clad) {
        RequireBuilderInput(joint.ZoneCount >= 1, "m2", joint.ZoneCount);
        RequireBuilderInput(h > 0.0f && h < t, "h", h);
    }

    const float a = static_cast<float>(joint.JointAngle * Pi / 180.0 * 0.5);
    const float s = std::sin(a), c = std::cos(a);
    const CVector3D d(0.0f, -c, s);
    const float sq = std::sqrt(R * t);
    const float Lc = R * c / s;
    const float L = Lc + 2.5f * sq;
    if (seam != nullptr) {
        RequireBuilderInput(seam->layers >= 1, "n_w", 2 * seam->layers);
        // The toes must lie before the end section on every generatrix.
        RequireBuilderInput(seam->aw > 0.0f && seam->aw * 0.5f / s < 2.5f * sq, "aw", seam->aw);
        // Half the gap divided by s is the toe's way along the pipe, and 2.5 * sq is the shortest
        // outer line. At 90 degrees, a gap of 4 takes 2 / 0.707 = 2.83 of it.
        RequireBuilderInput(seam->g > 0.0f && seam->g * 0.5f / s < 2.5f * sq, "g", seam->g);
        RequireBuilderInput(seam->hc >= 0.0f, "hc", seam->hc);
        // Keeps the inner radius of the weld's middle above zero.
        RequireBuilderInput(seam->hr >= 0.0f && seam->hr < r, "hr", seam->hr);
    }
    const float a0 = f * sq;
    // One less than the number of graded layers; the closing layer that lands on the end section
    // is the extra one.
    const int N = static_cast<int>(std::trunc(std::log(((1.0f - q) * (-2.5f * sq) + a0) / q / a0) / std::log(q)));
    RequireBuilderInput(N >= 0, "N", N);

    TBuilderFrame frame;
    frame.twenty = joint.ModelForm == 2;
    frame.thermal = kind == AnalysisThermal;
    const bool structural = !frame.thermal;
    // Positions per element through the wall: two with middle nodes, else one. Three base layers
    // and one cladding layer with w = 2 give m1 = 6, m2 = 2 and M = 8, so nine positions, 0 to 8.
    const int w = frame.twenty ? 2 : 1;
    const int m1 = m * w, m2 = clad ? joint.ZoneCount * w : 0, M = m1 + m2;
    const int rows = 2 * n + 1;
    {
        // The product is taken in 64 bits, as rows times positions may outgrow an int.
        const std::int64_t perStation = static_cast<std::int64_t>(rows) * (M + 1);
        const double U = 4.0 * R - L;
        const double layers = N + 3 + (seam != nullptr ? seam->layers : 0) + std::max(0.0, U / a0);
        RequireBuilderInput(perStation * 2 * layers <= MaxBuilderNodes, "nodes", perStation * 2 * layers);
    }

    joint.FullLoading = 0;
    StartBuilderFrame(frame, joint);
    CMaterialIso* base = AddBuilderMaterial(frame, joint.Material1);
    CMaterialIso* cladding = AddBuilderMaterial(frame, joint.Material3);
    CMaterialIso* weld = seam != nullptr ? AddBuilderMaterial(frame, joint.Material4) : nullptr;
    CMaterialIso* stiffBase = nullptr;
    CMaterialIso* stiffCladding = nullptr;
    if (joint.StiffenedEnds == 1) {
        stiffBase = AddStiffenedMaterial(frame, joint.Material1, joint.StiffeningFactor, false);
        stiffCladding = AddStiffenedMaterial(frame, joint.Material3, joint.StiffeningFactor, false);
    }
    AddSolidBuilderTypes(frame, false);
    joint.ComputedPoint.v[0] = 0.0f;
    joint.ComputedPoint.v[1] = -c * L;
    joint.ComputedPoint.v[2] = s * L;

    const float Top = joint.CurrentLoad.TempT;
    CNodeRowArray A, B, C, E, J, T;
    for (CNodeRowArray* array : {&A, &B, &C, &E, &J, &T}) {
        array->Resize(rows);
        array->ResizeRows(M + 1);
    }
    std::vector<CGridNode*> jointPlane, symmetry;
    std::vector<CBaseFE*> innerFaces;
    // Tells fill that the row it makes lies on the joint plane. It has to be cleared before any
    // other section is filled, or those nodes would take the joint plane's conditions.
    bool atJointPlane = false;

    // The nodes of row i from the inner point to the outer one, every inc-th
    // position; the cladding takes its share h of the wall.
    const auto fill = [&](CNodeRowArray& into, int i, const CVector3D& Pin, const CVector3D& Po, int inc) {
        CVector3D step, stepInner;
        if (m2 == 0) {
            step = stepInner = (Po - Pin) / static_cast<float>(M);
        } else {
            // The cladding gets a share of the wall, not a fixed depth, so it stays in proportion
            // where the wall is cut at a slant. With a wall of 10, h = 2, m2 = 2 and m1 = 4 the
            // nodes lie at 0, 1, 2, 4, 6, 8 and 10.
            const CVector3D Ph = Pin + (Po - Pin) * (h / t);
            stepInner = (Ph - Pin) / static_cast<float>(m2);
            step = (Po - Ph) / static_cast<float>(m1);
        }
        CVector3D point = Pin;
        for (int j = 0; j <= M; j += inc) {
            CGridNode* node = AddBuilderNode(frame, point);
            if (frame.thermal) {
                // A thermal model fixes the load's temperature on the innermost node of each row
                // and collects no lists for structural loads.
                if (j == 0)
                    node->GetOrAddConstraints()->SetValue(1, Top);
            } else {
                if (atJointPlane)
                    jointPlane.push_back(node);
                // The first and last rows lie in the plane that halves the pipe.
                if (i == 0 || i == rows - 1)
                    symmetry.push_back(node);
            }
            into.At(i, j) = node;
            // A step of two positions never straddles the border between cladding and base,
            // because m1 and m2 are both multiples of w.
            point += (j < m2 ? stepInner : step) * static_cast<float>(inc);
        }
    };
    // Odd rows of a model with middle nodes carry corners through the wall only, so they skip
    // every second position.
    const auto rowInc = [&](int i) { return frame.twenty && i % 2 == 1 ? 2 : 1; };
    // The mid-station of the even rows between the ends of A and B, or on
    // the given points.
    const auto midStation = [&]() {
        for (int i = 0; i < rows; i += 2)
            fill(C, i, (A.At(i, 0)->coords + B.At(i, 0)->coords) * 0.5f,
                 (A.At(i, M)->coords + B.At(i, M)->coords) * 0.5f, w);
    };
    // The middle element layer of the base wall, counted from the inside with the cladding
    // included. Two cladding layers under three base layers with w = 1 give (5 + 2) / 2 = 3, the
    // middle of layers 2, 3 and 4.
    const int E_mid = ((M + m2) / 2) / w;
    const float ke = static_cast<float>(0.001 * joint.Material1.properties[CMaterialIso::E] * Pi *
                                        (static_cast<double>(R) * R - static_cast<double>(r) * r) / (4.0 * R));
    enum class TZone { Graded, Uniform, Weld };
    // One layer of bricks between A and B.
    const auto elements = [&](TZone zone, bool last, bool inside) {
        for (int row = 0; row < rows - 1; row += 2)
            for (int p = 0; p < M; p += w) {
                std::unique_ptr<CBaseFE> element = MakeWallSolid(frame, A, B, C, row, p);
                const bool inner = p < m2;
                CMaterialIso* material = inner ? cladding : base;
                // The weld replaces the base metal but keeps the cladding on its inside. Both
                // stiffened materials are made together, so testing one covers the other.
                if (zone == TZone::Weld)
                    material = inner ? cladding : weld;
                else if (zone == TZone::Uniform && last && structural && stiffBase != nullptr)
                    material = inner ? stiffCladding : stiffBase;
                element->SetMaterial(material);
                // Graded and weld bricks carry flag 1, and so do uniform ones that are still
                // inside the near length.
                std::int32_t flags = zone == TZone::Uniform && !inside ? 0 : 1;
                if (zone != TZone::Weld) {
                    const int e = p / w;
                    // An odd count has one middle layer, marked 2. An even count has none, so the
                    // layers on either side of the middle are marked 4 inside and 8 outside.
                    if (!evenM && e == E_mid)
                        flags |= 2;
                    if (evenM && e == E_mid - 1)
                        flags |= 4;
                    if (evenM && e == E_mid)
                        flags |= 8;
                }
                element->flags = flags;
                // The model takes the element over here; the pointer that comes back is what the
                // face records and the list use.
                CBaseFE* added = AddBuilderElement(frame, std::move(element));
                if (frame.thermal) {
                    // The outermost brick carries the thermal face values. The structural steps
                    // below are then skipped.
                    if (p + w >= M) {
                        CWinklerFace* face = AddFaceRecord(*added, 2);
                        face->values[0] = joint.FaceParam1;
                        face->values[1] = joint.FaceParam2;
                    }
                    continue;
                }
                // Innermost bricks of all zones, the weld included, are kept for the variant
                // loads.
                if (variant != -1 && p == 0)
                    innerFaces.push_back(added);
                if (zone == TZone::Uniform && last) {
                    CWinklerFace* face = AddFaceRecord(*added, 4);
                    face->values[0] = face->values[1] = face->values[2] = ke;
                }
            }
    };

    // The sections: the joint plane (or the weld's middle and its toes) and
    // the end section.
    float phi = 0.0f;
    const float step = static_cast<float>(Pi / (2 * n));
    for (int i = 0; i < rows; ++i, phi += step) {
        const float sp = std::sin(phi), cp = std::cos(phi);
        atJointPlane = true;
        if (seam == nullptr) {
            fill(A, i, CVector3D(r * sp, r / s * cp, 0.0f), CVector3D(R * sp, R / s * cp, 0.0f), rowInc(i));
        } else {
            // Moving along the pipe by a height z shifts y by -z * c / s; these are the shifts of
            // the outer and inner toes.
            const float co = seam->aw * 0.5f * c / s, ci = seam->g * 0.5f * c / s;
            // The weld's middle is set straight out from its toes by the bead height, hc outside
            // and hr inside, and lies on z = 0. That makes those heights the rise of the arcs
            // drawn later.
            fill(J, i, CVector3D((r - seam->hr) * sp, (r / s - seam->hr) * cp - ci, 0.0f),
                 CVector3D((R + seam->hc) * sp, (R / s + seam->hc) * cp - co, 0.0f), rowInc(i));
            atJointPlane = false;
            fill(T, i, CVector3D(r * sp, r / s * cp - ci, seam->g * 0.5f),
                 CVector3D(R * sp, R / s * cp - co, seam->aw * 0.5f), rowInc(i));
        }
        atJointPlane = false;
        fill(E, i, CVector3D(r * sp, r * s * cp - c * L, r * c * cp + s * L),
             CVector3D(R * sp, R * s * cp - c * L, R * c * cp + s * L), rowInc(i));
    }
    if (seam != nullptr)
        A.TakeAll(T);

    // The graded zone: every generatrix in N + 1 layers.
    std::vector<float> qi(static_cast<std::size_t>(rows)), ei(static_cast<std::size_t>(rows), a0),
        lambda(static_cast<std::size_t>(rows), 1.0f);
    phi = 0.0f;
    for (int i = 0; i < rows; ++i, phi += step) {
        const auto k = static_cast<std::size_t>(i);
        float b = (1.0f + std::cos(phi)) * Lc + 2.5f * sq;
        if (seam != nullptr) {
            // The toes have moved the start of the lines, so their length is measured between
            // nodes. lambda scales the inner steps to the inner line: an inner length of 90 beside
            // an outer one of 100 gives 0.9, and both edges keep pace.
            b = (T.At(i, M)->coords - E.At(i, M)->coords).Length();
            lambda[k] = (T.At(i, 0)->coords - E.At(i, 0)->coords).Length() / b;
        }
        qi[k] = SolveGeometricRatio(N + 1, a0, b);
        RequireBuilderInput(qi[k] > 0.0f, "q_i", qi[k]);
    }
    for (int k = 1; k <= N + 1; ++k) {
        if (k <= N) {
            for (int i = 0; i < rows; ++i) {
                const auto x = static_cast<std::size_t>(i);
                fill(B, i, A.At(i, 0)->coords + d * (ei[x] * lambda[x]), A.At(i, M)->coords + d * ei[x], rowInc(i));
            }
        } else {
            // The closing layer takes the ready end section instead of stepping to it, so no
            // rounding is left at the border of the zones.
            B.TakeAll(E);
        }
        midStation();
        elements(TZone::Graded, false, true);
        // This runs after the closing layer too, so ei leaves the loop one growth step beyond the
        // last layer's size.
        for (int i = 0; i < rows; ++i)
            ei[static_cast<std::size_t>(i)] *= qi[static_cast<std::size_t>(i)];
        A.TakeAll(B);
    }

    // The uniform zone up to 4R; the seam model's layers are about twice as
    // long.
    const float U = 4.0f * R - Lc - 2.5f * sq;
    const float eSum = ei.front() + ei.back();
    // The mean of the two sizes for the plain model, their sum for the seam model: a length of 200
    // with sizes adding up to 40 gives 10 layers of 20 or 5 of 40.
    const int K = static_cast<int>(std::trunc(U / (seam != nullptr ? eSum : 0.5f * eSum)));
    if (K > 0) {
        const float hu = U / static_cast<float>(K);
        // Layers that fit within one outer diameter past the end section; R = 100 and hu = 30 give
        // 6.
        const int Z = static_cast<int>(std::trunc(2.0f * R / hu));
        for (int k = 1; k <= K; ++k) {
            for (int i = 0; i < rows; ++i)
                fill(B, i, A.At(i, 0)->coords + d * hu, A.At(i, M)->coords + d * hu, rowInc(i));
            midStation();
            elements(TZone::Uniform, k == K, k <= Z);
            A.TakeAll(B);
        }
    }

    // The end grid: the existing nodes of the last station's rows.
    CNodeGrid G(rows, M + 1);
    for (int i = 0; i < rows; ++i) {
        const int v = rowInc(i);
        // Slots are packed without gaps, so a row with every second position fills just the front
        // of its line in G. This must happen before the weld, which reuses A.
        for (int j = 0, slot = 0; j <= M; j += v, ++slot)
            G.At(i, slot) = A.At(i, j);
    }

    // The weld, from the joint plane to the toes along the beads' arcs.
    if (seam != nullptr) {
        // The weld is built outwards from its middle. T still holds the toe nodes that began the
        // graded zone.
        A.TakeAll(J);
        const int nw = seam->layers;
        const auto arcs = [&](CNodeRowArray& into, int i, float u, int inc) {
            fill(into, i, WeldCapArcPoint(J.At(i, 0)->coords, T.At(i, 0)->coords, u),
                 WeldCapArcPoint(J.At(i, M)->coords, T.At(i, M)->coords, u), inc);
        };
        for (int l = 1; l <= nw; ++l) {
            if (l < nw) {
                const float u = static_cast<float>(l) / static_cast<float>(nw);
                for (int i = 0; i < rows; ++i)
                    arcs(B, i, u, rowInc(i));
            } else {
                // Ending on the toe nodes themselves joins the weld to the pipe.
                B.TakeAll(T);
            }
            // Middle stations are placed on the arc, since halfway points of the chords would
            // flatten the beads. With two layers the stations are 0.25, 0.5, 0.75 and the toes at
            // 1.
            const float um = (static_cast<float>(l) - 0.5f) / static_cast<float>(nw);
            for (int i = 0; i < rows; i += 2)
                arcs(C, i, um, w);
            elements(TZone::Weld, l == nw, true);
            A.TakeAll(B);
        }
    }

    if (joint.HookFlag != 0)
        frame.model->EmptyHook(0);
    if (!frame.model->LinkAndNumber())
        return nullptr; // the user stopped the numbering
    // Thermal models have their conditions already; other variant numbers leave the model without
    // these loads.
    if (structural && variant >= 0 && variant <= 2)
        ApplySolidVariantLoads(joint, *frame.model, variant, symmetry, jointPlane, innerFaces, G, nullptr);
    frame.model->outputMode.KDSP = -1;
    return frame.model.release();
}
} // namespace

// Returns the point at share u of the arc from A on the plane z = 0 to the toe B. The circle also
// passes through B's mirror image, so the bead crosses that plane square to it and its two halves
// meet smoothly.
CVector3D WeldCapArcPoint(const CVector3D& A, const CVector3D& B, float u)
{
    const CVector3D mirror(B.x, B.y, -B.z);
    const CVector3D F = (B + mirror) * 0.5f;
    const float h = (F - A).Length();
    const float v = (B - mirror).Length() * 0.5f;
    // A bead without height is a straight line, and the radius below would divide by zero.
    if (h == 0.0f)
        return F + (B - F) * u;
    // Radius from the rise h and the half chord v: a rise of 2 over a half width of 10 gives (4 +
    // 100) * 0.5 / 2 = 26.
    const float rho = (h * h + v * v) * 0.5f / h;
    const CVector3D C = A + Normalize(F - A) * rho;
    const CVector3D e1 = Normalize(A - C), e2 = Normalize(B - C);
    const float theta = SafeAcos(DotProduct(e1, e2));
    const CVector3D nv = Normalize(CrossProduct(e1, e2));
    // Perpendicular to e1 and turned towards e2, so u runs from A at 0 to B at 1.
    const CVector3D e2p = Normalize(CrossProduct(nv, e1));
    return C + e1 * (rho * std::cos(u * theta)) + e2p * (rho * std::sin(u * theta));
}

CGridModel* TOrvJoint::BuildQuarterSolidModel(int variant)
{
    return BuildJointQuarterSolid(*this, variant, nullptr);
}

CGridModel* TOrvJoint::BuildQuarterSolidSeamModel(int variant)
{
    // The count covers the whole weld while the model holds half of it, so at least two are
    // needed; an odd count loses one, 5 giving 2 layers.
    RequireBuilderInput(MeshExtraCount >= 2, "n_w", MeshExtraCount);
    TJointSeam seam;
    seam.aw = SeamSizeB;
    seam.hc = SeamSizeD;
    seam.g = SeamSizeA;
    seam.hr = SeamSizeC;
    seam.layers = MeshExtraCount / 2;
    return BuildJointQuarterSolid(*this, variant, &seam);
}
