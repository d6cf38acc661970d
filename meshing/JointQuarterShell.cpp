// The quarter shell model of a mitre joint of two equal pipes: one arm from
// the joint plane to its free end at two outer diameters over half the
// circumference, in 8-node shells whose nodes carry the inner surface and,
// as their second position, the outer one. The weld is not modelled.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "FittingVariantLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NodeGrid.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "OrvJoint.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
// Builds the arm row by row along its axis, from the slanted joint plane to the free end. The
// joint and end-section rows are made first; graded layers then fill the gap between them, and
// equal layers carry on to 4R where there is room. Rows A and B bound the current layer and C
// holds its middle nodes, so B must be handed to A before the next layer. Nodes keep both wall
// surfaces until the layers are complete, as the stepping needs them. Numbering comes next, and
// the loads last, on the node lists gathered along the way.
constexpr double Pi = 3.141592653589793;

CNodeLine NewRow(int count)
{
    CNodeLine row;
    row.Resize(count);
    return row;
}
} // namespace

// Returns a model the caller owns, or null when the numbering was stopped. A variant of -1 leaves
// out the variant loads, and 0 also puts a unit pressure on each shell.
CGridModel* TOrvJoint::BuildQuarterShellModel(int variant)
{
    const int n = AutoMesh != 0 ? 8 : MeshRingCount;
    const float f = AutoMesh != 0 ? 0.1f : MeshSizeFactor;
    const float q = AutoMesh != 0 ? 1.4f : MeshGrowthRatio;
    const float D = Diameter1, t = Thickness1;
    const float R = 0.5f * D, r = R - t;
    RequireBuilderInput(D > 0.0f, "D", D);
    RequireBuilderInput(t > 0.0f && t < R, "t", t);
    RequireBuilderInput(JointAngle > 0.0f && JointAngle <= 180.0f, "angle", JointAngle);
    // The upper limit also keeps 2 * n + 1 within an int before the node estimate below.
    RequireBuilderInput(n >= 1 && n <= 100000, "n", n);
    RequireBuilderInput(f > 0.0f, "f", f);
    RequireBuilderInput(q > 1.0f, "q", q);

    const float a = static_cast<float>(JointAngle * Pi / 180.0 * 0.5);
    const float s = std::sin(a), c = std::cos(a);
    // Direction of the arm's axis, leaning from the joint plane z = 0 by half the joint angle.
    const CVector3D d(0.0f, -c, s);
    const float sq = std::sqrt(R * t);
    // Lc is how far the slanted cut shifts the longest outer line along the axis; at a 90 degree
    // joint it equals R, at 180 degrees it practically vanishes.
    const float Lc = R * c / s;
    const float L = 2.5f * sq + Lc;
    const float a0 = f * sq;
    // Solves the sum of a geometric series for its number of terms, less one. With the automatic
    // values the argument is (0.4 * 2.5 + 0.1) / (1.4 * 0.1) = 7.86, and log 7.86 / log 1.4 = 6.1,
    // so N = 6 and the graded zone has 7 layers.
    const int N = static_cast<int>(std::trunc(std::log(((1.0f - q) * (-2.5f * sq) + a0) / q / a0) / std::log(q)));
    RequireBuilderInput(N >= 0, "N", N);
    {
        // A rough upper estimate, made before any node exists: the uniform zone is counted at the
        // first layer's size a0, and a layer as two full rows.
        const double layers = N + 2 + std::max(0.0, (4.0 * R - L) / a0);
        RequireBuilderInput(layers * 2 * (2 * n + 1) <= MaxBuilderNodes, "nodes", layers * 2 * (2 * n + 1));
    }

    FullLoading = 0;
    TBuilderFrame frame;
    StartBuilderFrame(frame, *this);
    CGridModel& model = *frame.model;
    model.outputMode.KDSP = -1;
    CMaterialIso* mat1 = AddBuilderMaterial(frame, Material1);
    CMaterialIso* mat2 = nullptr;
    if (StiffenedEnds == 1)
        mat2 = AddStiffenedMaterial(frame, Material1, StiffeningFactor, false);
    // With the constant-thickness flag each material's elements take the
    // wall from a section of the model's list.
    CGridSection* section1 = nullptr;
    CGridSection* section2 = nullptr;
    if (ShellSection != 0)
        for (CMaterialIso* material : {mat1, mat2}) {
            if (material == nullptr)
                continue;
            // The raw pointer is kept for the elements, while release hands the section to the
            // model's list.
            auto section = std::make_unique<CGridSection>(CGridSection::kShell);
            section->data[CGridSection::THICK] = t;
            (material == mat1 ? section1 : section2) = section.get();
            model.AddSection(section.release());
        }
    {
        auto type = std::make_unique<CNodeType>(nullptr);
        const std::int32_t digits[5] = {6, 2, 0, 0, 0};
        for (int k = 0; k < 5; ++k)
            type->digits[k] = digits[k];
        frame.nodeType = type.get();
        model.AddNodeType(type.release());
        auto element = std::make_unique<CElementType>(8845, &model);
        element->KEYOPT = ShellSection != 0 ? 0 : 1;
        element->SetOptions(3, 3, 0);
        frame.elementType = element.get();
        model.AddElementType(element.release());
    }
    ComputedPoint.v[0] = 0.0f;
    ComputedPoint.v[1] = -c * L;
    ComputedPoint.v[2] = s * L;

    // Odd rows are the edge middles round the pipe, even rows the element corners.
    const int rows = 2 * n + 1;
    CNodeLine J = NewRow(rows), A = NewRow(rows), B = NewRow(rows), C = NewRow(rows), E = NewRow(rows),
              F = NewRow(rows);
    std::vector<CGridNode*> jointPlane, symmetry;
    const auto node = [&](const CVector3D& inner, const CVector3D& outer) {
        CGridNode* made = AddBuilderNode(frame, inner);
        made->SetAltCoords(outer.x, outer.y, outer.z);
        return made;
    };
    std::vector<float> phi(static_cast<std::size_t>(rows), 0.0f);
    {
        const float step = static_cast<float>(Pi / (2 * n));
        for (int i = 1; i < rows; ++i)
            phi[static_cast<std::size_t>(i)] = phi[static_cast<std::size_t>(i - 1)] + step;
    }
    // A point of the circle at distance at along the axis. Row 0 lies on the longest line of the
    // arm and the last row on the shortest.
    const auto section = [&](float radius, float sp, float cp, float at) {
        return CVector3D(radius * sp, radius * cp * s - c * at, radius * cp * c + s * at);
    };
    for (int i = 0; i < rows; ++i) {
        const float sp = std::sin(phi[static_cast<std::size_t>(i)]), cp = std::cos(phi[static_cast<std::size_t>(i)]);
        // Dividing by s stretches the circle into the ellipse in which the joint plane cuts the
        // pipe.
        J.At(i) = node(CVector3D(r * sp, r / s * cp, 0.0f), CVector3D(R * sp, R / s * cp, 0.0f));
        E.At(i) = node(section(r, sp, cp, L), section(R, sp, cp, L));
    }
    for (int i = 0; i < rows; ++i)
        jointPlane.push_back(J.At(i));

    std::vector<float> qi(static_cast<std::size_t>(rows)), ei(static_cast<std::size_t>(rows), a0);
    for (int i = 0; i < rows; ++i) {
        // Length of the outer line from the joint plane to the end section: 2.5 * sq in the last
        // row, 2 * Lc more in row 0. The layer count is the same in each row, so the growth ratio
        // has to differ.
        const float b = (std::cos(phi[static_cast<std::size_t>(i)]) + 1.0f) * Lc + 2.5f * sq;
        qi[static_cast<std::size_t>(i)] = SolveGeometricRatio(N + 1, a0, b);
        RequireBuilderInput(qi[static_cast<std::size_t>(i)] > 0.0f, "q_i", qi[static_cast<std::size_t>(i)]);
    }
    // The joint's two end nodes are entered here because the layers enter just their C and B ends;
    // A's are already in the list.
    symmetry.push_back(J.At(0));
    symmetry.push_back(J.At(rows - 1));
    A.Assign(J);

    const auto midAndSymmetry = [&]() {
        // Corner rows alone have a node halfway along the layer.
        for (int i = 0; i < rows; i += 2) {
            CGridNode* made = AddBuilderNode(frame, (A.At(i)->coords + B.At(i)->coords) * 0.5f);
            const CVector3D outer = (A.At(i)->secondPosition + B.At(i)->secondPosition) * 0.5f;
            made->SetAltCoords(outer.x, outer.y, outer.z);
            C.At(i) = made;
        }
        for (CGridNode* on : {C.At(0), B.At(0), C.At(rows - 1), B.At(rows - 1)})
            symmetry.push_back(on);
    };
    const auto shells = [&](CMaterialIso* material, CGridSection* wall, std::int32_t flags, float ke, bool endFace) {
        for (int j = 0; j + 2 < rows; j += 2) {
            CBaseFE* element = AddBuilderElement(frame, std::make_unique<CSPFE_8_4>());
            element->SetMaterial(material);
            if (wall != nullptr)
                element->SetSection(wall);
            element->SetFlags(flags);
            // Four corners first, then the edge middles in the same turn. B and A supply their odd
            // rows, C its even ones.
            CGridNode* const nodes[8] = {A.At(j),     B.At(j), B.At(j + 2), A.At(j + 2),
                                         C.At(j),     B.At(j + 1), C.At(j + 2), A.At(j + 1)};
            for (int k = 0; k < 8; ++k) {
                if (nodes[k] == nullptr)
                    ThrowText("Нарушение дипазона");
                element->nodeNumbers[static_cast<std::size_t>(k)] = nodes[k]->GetPosition();
            }
            if (variant == 0)
                element->GetOrAddFacePressure(1, 1)->value = 1.0f;
            if (endFace) {
                CWinklerFace* face = AddFaceRecord(*element, 4);
                face->values[0] = face->values[1] = face->values[2] = ke;
            }
        }
    };

    // N stepped layers and a closing one. The closing layer takes the ready row E, which absorbs
    // rounding and the difference between the inner and outer line lengths.
    for (int k = 1; k <= N + 1; ++k) {
        if (k <= N)
            for (int i = 0; i < rows; ++i) {
                const float e = ei[static_cast<std::size_t>(i)];
                const CVector3D outer = A.At(i)->secondPosition + d * e;
                B.At(i) = node(A.At(i)->coords + d * e, outer);
            }
        else
            B.Assign(E);
        midAndSymmetry();
        shells(mat1, section1, 1, 0.0f, false);
        if (k <= N) {
            A.Assign(B);
            // Not done after the closing layer, so ei ends up as the size of that layer, from
            // which the uniform zone is sized.
            for (int i = 0; i < rows; ++i)
                ei[static_cast<std::size_t>(i)] *= qi[static_cast<std::size_t>(i)];
        }
    }

    // The uniform zone to the free end; without it the end section is the
    // end row and no free-end row is made.
    A.Assign(E);
    const float four = 4.0f * R;
    const float U = four - Lc - 2.5f * sq;
    // Whole layers close to the mean of the longest and shortest line's last size: a length of 10
    // with mean 3 gives K = 3 layers of 3.33. A short or negative length gives none.
    const int K = static_cast<int>(std::trunc(U / ((ei.front() + ei.back()) * 0.5f)));
    const CNodeLine* endRow = &E;
    if (K >= 1) {
        for (int i = 0; i < rows; ++i) {
            const float sp = std::sin(phi[static_cast<std::size_t>(i)]);
            const float cp = std::cos(phi[static_cast<std::size_t>(i)]);
            F.At(i) = node(section(r, sp, cp, four), section(R, sp, cp, four));
        }
        const float hu = U / static_cast<float>(K);
        const float area = static_cast<float>(Pi * (static_cast<double>(R) * R - static_cast<double>(r) * r));
        // A thousandth of E * area / (4R): R = 100 and t = 10 give an area of 5969 and ke = 0.0149
        // * E. It goes to the last layer's face records.
        const float ke = static_cast<float>(0.001 * mat1->properties[CMaterialIso::E] * area / (4.0 * R));
        for (int k = 1; k <= K; ++k) {
            if (k < K)
                for (int i = 0; i < rows; ++i) {
                    const CVector3D outer = A.At(i)->secondPosition + d * hu;
                    B.At(i) = node(A.At(i)->coords + d * hu, outer);
                }
            else
                B.Assign(F);
            midAndSymmetry();
            const bool last = k == K;
            // The stiffened material and its section go together and apply to the last layer
            // alone.
            shells(last && mat2 != nullptr ? mat2 : mat1, last && mat2 != nullptr ? section2 : section1, 0, ke,
                   last);
            if (k < K)
                A.Assign(B);
        }
        endRow = &F;
    }

    // On the mid-surface the section gives the wall: the outer point goes
    // to zero, and so does its mark, or every view would take the node
    // for the mean of its point and the origin.
    if (ShellSection != 0)
        for (CGridNode* each : model.nodes)
            if (each != nullptr) {
                // The average must be taken before the second position is cleared: radii 90 and
                // 100 give 95.
                each->coords = (each->coords + each->secondPosition) * 0.5f;
                each->secondPosition = CVector3D();
                each->hasSecondPosition = false;
            }
    // Numbering comes before the loads. When it is stopped, frame still owns the model.
    if (!model.LinkAndNumber())
        return nullptr; // the user stopped the numbering
    if (variant != -1) {
        std::vector<CGridNode*> end;
        for (int i = 0; i < rows; ++i)
            end.push_back(endRow->At(i));
        // The end row is F if a uniform zone was made and E otherwise.
        ApplyShellVariantLoads(*this, model, variant, symmetry, jointPlane, end);
    }
    return frame.model.release();
}
