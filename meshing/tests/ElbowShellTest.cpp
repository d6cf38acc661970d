// The elbow's whole-elbow shell models: the alternative model closed onto
// its two end nodes and the full model with the unit cases of the full
// loading; counts of the default elbow, the end closures, the rings' shape
// and wall, the graded stretches, the end loads and the refused inputs.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <tuple>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "BaseFE.h"
#include "BeamFE.h"
#include "ConstraintEq.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "OrvElbow.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

template <class T>
int CountOf(const CGridModel& model)
{
    int count = 0;
    for (const CBaseFE* e : model.elements)
        count += e != nullptr && typeid(*e) == typeid(T) ? 1 : 0;
    return count;
}

int CountFlags(const CGridModel& model, std::int32_t flags)
{
    int count = 0;
    for (const CBaseFE* e : model.elements)
        count += e != nullptr && e->IsShell() && e->GetNodeCount() == 8 && e->flags == flags ? 1 : 0;
    return count;
}

// The angle of a point about the bend axis in the bend plane.
float BendAngleOf(const CVector3D& p) { return std::atan2(p.z, p.y); }

// Every open shell edge lies in the plane of one of the given angles about
// the bend axis (the model's end sections).
void ExpectOpenEdgesOnlyIn(const CGridModel& model, const TMeshReport& r, std::initializer_list<float> angles)
{
    for (const auto& [a, b] : r.shellBoundary) {
        const float pa = BendAngleOf(model.GetNode(a)->coords), pb = BendAngleOf(model.GetNode(b)->coords);
        bool found = false;
        for (const float angle : angles)
            found = found || (std::fabs(pa - angle) < 1e-4f && std::fabs(pb - angle) < 1e-4f);
        EXPECT_TRUE(found) << "open edge " << a << " " << b;
    }
}
} // namespace

TEST(AlternativeShellElbow, DefaultElbowCountsTypesAndSpokes)
{
    TOrvElbow elbow;
    ASSERT_EQ(2, elbow.EndMode);
    std::unique_ptr<CGridModel> model(elbow.BuildAlternativeModel());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(1, elbow.FullLoading);
    EXPECT_EQ(2562, model->nodes.GetCount());
    EXPECT_EQ(832, CountOf<CSPFE_8_4>(*model));
    EXPECT_EQ(64, CountOf<CBeamFE>(*model));
    EXPECT_EQ(896, model->elements.GetCount());
    // Quadrants: n + 1 shells of a band take the first value of the half.
    EXPECT_EQ(13 * 17, CountFlags(*model, 1));
    EXPECT_EQ(13 * 15, CountFlags(*model, 2));
    EXPECT_EQ(13 * 17, CountFlags(*model, 4));
    EXPECT_EQ(13 * 15, CountFlags(*model, 3));

    // Wall, then the spokes' material 2 with a round bar tm / 2.
    ASSERT_EQ(2, model->materials.GetCount());
    const auto* spoke = static_cast<const CMaterialIso*>(model->GetMaterial(2));
    EXPECT_FLOAT_EQ(2000000.0f, spoke->properties[CMaterialIso::E]);
    EXPECT_EQ(0.0f, spoke->properties[CMaterialIso::RHO]);
    EXPECT_EQ(elbow.Material1.colour, spoke->colour);
    ASSERT_NE(nullptr, spoke->GetOwnSection());
    EXPECT_EQ(CGridSection::kSolid, spoke->GetOwnSection()->kind);
    EXPECT_FLOAT_EQ(0.0035f, spoke->GetOwnSection()->data[CGridSection::R]);
    for (const CBaseFE* e : model->elements)
        if (e->IsBeam()) {
            EXPECT_EQ(spoke, e->GetMaterial());
            EXPECT_EQ(0, e->flags);
        }
    ASSERT_EQ(2, model->elementTypes.GetCount());
    EXPECT_EQ(8845, model->elementTypes.GetAt(0)->code);
    EXPECT_EQ(1, model->elementTypes.GetAt(0)->KEYOPT);
    EXPECT_EQ(0, model->elementTypes.GetAt(0)->pointCount);
    EXPECT_EQ(2226, model->elementTypes.GetAt(1)->code);
    EXPECT_EQ(6, model->nodeTypes.GetAt(0)->digits[0]);

    // The end nodes at the bend ends' centres; gravity without a direction.
    const float h = static_cast<float>(Pi / 4);
    EXPECT_NEAR(0.4 * std::cos(h), model->GetNode(1)->coords.y, 1e-6);
    EXPECT_NEAR(0.4 * std::sin(h), model->GetNode(1)->coords.z, 1e-6);
    EXPECT_NEAR(-0.4 * std::sin(h), model->GetNode(2)->coords.z, 1e-6);
    ASSERT_EQ(2, model->externalNodes.GetCount());
    std::vector<int> external;
    for (const CExternalNode* record : model->externalNodes)
        external.push_back(record->nodeNumber);
    EXPECT_EQ((std::vector<int>{1, 2}), external);
    ASSERT_EQ(1, model->loadVariants.GetCount());
    EXPECT_EQ(2, model->loadVariants.GetAt(0)->weightKind);
    EXPECT_EQ(0.0f, model->loadVariants.GetAt(0)->acceleration.Length());
    EXPECT_EQ(-1, model->outputMode.KDSP);

    // A round uniform pipe: outer radius Ro, wall tm, symmetric about z = 0.
    std::set<std::tuple<long, long, long>> points;
    const auto key = [](const CVector3D& p) {
        return std::make_tuple(std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5));
    };
    for (const CGridNode* node : model->nodes)
        points.insert(key(node->coords));
    for (const CGridNode* node : model->nodes) {
        CVector3D mirror = node->coords;
        mirror.z = -mirror.z;
        EXPECT_TRUE(points.count(key(mirror)) > 0) << node->GetPosition();
        if (!node->hasSecondPosition)
            continue;
        const float phi = BendAngleOf(node->secondPosition);
        const CVector3D centre(0.0f, 0.4f * std::cos(phi), 0.4f * std::sin(phi));
        EXPECT_NEAR(0.1365, (node->secondPosition - centre).Length(), 2e-6);
        EXPECT_NEAR(0.007, (node->secondPosition - node->coords).Length(), 2e-6);
    }

    const TMeshReport r = CheckMesh(*model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.overSharedEdges);
    EXPECT_EQ(0, r.unused);
    // Only the two end rings are free: 32 shell sides each.
    EXPECT_EQ(64u, r.shellBoundary.size());
    ExpectOpenEdgesOnlyIn(*model, r, {h, -h});
}

// Along each half arc the rings shrink from the middle to the bend end by
// one ratio: the largest s1 q^m at the middle, s1 at the end, the mid-side
// ring half-way, the last ring on the bend end; the second half mirrors the
// first.
TEST(AlternativeShellElbow, ArcRingsAreGradedFromTheMiddleToTheBendEnds)
{
    TOrvElbow elbow;
    std::unique_ptr<CGridModel> model(elbow.BuildAlternativeModel());
    ASSERT_NE(nullptr, model);
    const double R = 0.4, Ro = 0.1365, h = Pi / 4, r = 1.2;
    const double s1 = 0.2 * std::sqrt(Ro * 0.007), S = R * h;
    const int m = static_cast<int>(std::trunc(std::log((s1 - (1 - r) * S) / r / s1) / std::log(r)));
    ASSERT_EQ(12, m);
    double lo = 1.0 + 1e-9, hi = 2.0; // s1 (q^(m+1) - 1) / (q - 1) = S
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (s1 * (std::pow(mid, m + 1) - 1) / (mid - 1) > S ? hi : lo) = mid;
    }
    const double q = 0.5 * (lo + hi);
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        // The extrados line's outer points, corner and mid-side rings.
        std::vector<double> angles;
        for (const CGridNode* node : model->nodes) {
            const CVector3D p = node->secondPosition;
            if (node->hasSecondPosition && std::fabs(p.x) < 1e-6f && side * p.z >= 0.0f &&
                std::fabs(std::hypot(p.y, p.z) - (R + Ro)) < 2e-6)
                angles.push_back(side * std::atan2(static_cast<double>(p.z), static_cast<double>(p.y)));
        }
        std::sort(angles.begin(), angles.end());
        ASSERT_EQ(static_cast<std::size_t>(2 * (m + 1) + 1), angles.size());
        EXPECT_NEAR(h, angles.back(), 1e-5);
        EXPECT_NEAR(s1 * std::pow(q, m), R * (angles[2] - angles[0]), 1e-6);
        for (int k = 0; k <= m; ++k) {
            const double width = s1 * std::pow(q, m - k) / R;
            EXPECT_NEAR(width, angles[2 * k + 2] - angles[2 * k], 1e-5 * width + 1e-7) << k;
            EXPECT_NEAR(0.5 * width, angles[2 * k + 1] - angles[2 * k], 1e-5 * width + 1e-7) << k;
        }
    }
}

TEST(AlternativeShellElbow, EndClosures)
{
    struct TCase {
        int closure;
        int materials, types, plates, beams, nodes;
    } cases[] = {
        {0, 3, 3, 64, 64, 2562 + 64},
        {1, 2, 2, 64, 0, 2562 + 64},
        {2, 2, 2, 0, 64, 2562},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.closure);
        TOrvElbow elbow;
        elbow.EndMode = c.closure;
        std::unique_ptr<CGridModel> model(elbow.BuildAlternativeShellModel());
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.materials, model->materials.GetCount());
        EXPECT_EQ(c.types, model->elementTypes.GetCount());
        EXPECT_EQ(c.plates, CountOf<CSPFE_6_3>(*model));
        EXPECT_EQ(c.beams, CountOf<CBeamFE>(*model));
        EXPECT_EQ(c.nodes, model->nodes.GetCount());
        const TMeshReport r = CheckMesh(*model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(0, r.coincident);
        EXPECT_EQ(0, r.overSharedEdges);
        // A plate closes the end rings.
        EXPECT_EQ(c.plates > 0 ? 0u : 64u, r.shellBoundary.size());
        if (c.plates > 0) {
            const auto* plate = static_cast<const CMaterialIso*>(model->GetMaterial(2));
            EXPECT_FLOAT_EQ(2000000.0f, plate->properties[CMaterialIso::E]);
            EXPECT_EQ(0.0f, plate->properties[CMaterialIso::RHO]);
            ASSERT_NE(nullptr, plate->GetOwnSection());
            EXPECT_EQ(CGridSection::kShell, plate->GetOwnSection()->kind);
            EXPECT_FLOAT_EQ(0.007f, plate->GetOwnSection()->data[CGridSection::THICK]);
            EXPECT_EQ(6635, model->elementTypes.GetAt(1)->code);
            // The last triangle of an end closes on the first one's midpoint.
            const CBaseFE* first = nullptr;
            const CBaseFE* last = nullptr;
            for (const CBaseFE* e : model->elements)
                if (typeid(*e) == typeid(CSPFE_6_3)) {
                    if (first == nullptr)
                        first = e;
                    if (e->nodeNumbers[0] == first->nodeNumbers[0])
                        last = e;
                }
            ASSERT_NE(nullptr, last);
            EXPECT_EQ(first->nodeNumbers[1], last->nodeNumbers[2]);
            EXPECT_EQ(first->nodeNumbers[3], last->nodeNumbers[5]);
        }
        if (c.closure == 0) {
            EXPECT_EQ(2226, model->elementTypes.GetAt(2)->code);
        }
    }
}

// Whatever closes the ends, each end ring is tied to its end node as a
// rigid section: six equations a ring node, u = u_end + w x (p - x_end)
// with p the node's mid-surface point (where a shell node's DOFs act), so
// any rigid motion of the elbow meets every equation while the same motion
// taken at the inner-surface points does not.
TEST(AlternativeShellElbow, EndRingsMoveWithTheirEndNodesAsRigidSections)
{
    const auto mid = [](const CGridNode* node) {
        return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
    };
    for (const int closure : {0, 1, 2}) {
        SCOPED_TRACE(closure);
        TOrvElbow elbow;
        elbow.EndMode = closure;
        elbow.ElbowParam8 = 0.2f;
        std::unique_ptr<CGridModel> model(elbow.BuildAlternativeShellModel());
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(6 * 2 * 64, model->constraintEquations.GetCount());
        // Each ring node of an end, and only those, is tied: it lies in the
        // end's cross-section through its end node.
        std::map<int, std::set<int>> tied;
        for (const CConstraintEq* equation : model->constraintEquations) {
            ASSERT_GE(equation->GetTermCount(), 2);
            const CConstraintTerm* slave = equation->GetTerm(0);
            const CConstraintTerm* master = equation->GetTerm(1);
            EXPECT_EQ(1.0f, slave->coefficient);
            EXPECT_EQ(-1.0f, master->coefficient);
            EXPECT_EQ(slave->dof, master->dof);
            EXPECT_EQ(0.0f, equation->constant);
            ASSERT_TRUE(master->node == model->GetNode(1) || master->node == model->GetNode(2));
            EXPECT_TRUE(slave->node->hasSecondPosition);
            tied[master->node->GetPosition()].insert(slave->node->GetPosition());
        }
        for (const int end : {1, 2}) {
            EXPECT_EQ(64u, tied[end].size());
            const CVector3D x = model->GetNode(end)->coords;
            const float h = static_cast<float>(3.141592653589793 / 4.0);
            const CVector3D tangent(0.0f, -std::sin(h), end == 1 ? std::cos(h) : -std::cos(h));
            for (const int n : tied[end])
                EXPECT_NEAR(0.0f, DotProduct(mid(model->GetNode(n)) - x, tangent), 1e-5f) << n;
        }
        // Residuals of a rigid motion: the shift a and turn w about o, at
        // each node's mid-surface point or its inner-surface point.
        const CVector3D a(0.3f, -0.2f, 0.5f), w(0.7f, 0.4f, -0.6f), o(0.1f, 0.2f, -0.1f);
        const auto residual = [&](const CConstraintEq& equation, bool inner) {
            double sum = 0.0;
            for (const CConstraintTerm* term : equation.terms) {
                const CVector3D p = inner ? term->node->coords : mid(term->node);
                const CVector3D u = a + CrossProduct(w, p - o);
                sum += term->coefficient * (term->dof <= 3 ? u[term->dof - 1] : w[term->dof - 4]);
            }
            return sum;
        };
        double atMid = 0.0, atInner = 0.0;
        for (const CConstraintEq* equation : model->constraintEquations) {
            atMid = std::max(atMid, std::fabs(residual(*equation, false)));
            atInner = std::max(atInner, std::fabs(residual(*equation, true)));
        }
        EXPECT_LT(atMid, 1e-6);
        // Half the wall times the turn.
        EXPECT_GT(atInner, 0.5 * 0.0035 * 0.5);
    }
}

TEST(AlternativeShellElbow, NoElementsRoundTheCircumference)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 0;
    std::unique_ptr<CGridModel> model(elbow.BuildAlternativeShellModel());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(2, model->nodes.GetCount());
    EXPECT_EQ(0, model->elements.GetCount());
    EXPECT_EQ(1, model->loadVariants.GetCount());
}

TEST(AlternativeShellElbow, OvalUnevenWallStraightPipesAndGravity)
{
    TOrvElbow elbow;
    elbow.Ovality = 10.0f;
    elbow.WallThickness = 0.009f;
    elbow.WallThickness2 = 0.005f;
    elbow.ElbowParam8 = 0.3f;
    elbow.ElbowVector = {{0.0f, 0.0f, -2.0f}};
    std::unique_ptr<CGridModel> model(elbow.BuildAlternativeShellModel());
    ASSERT_NE(nullptr, model);
    EXPECT_NEAR(-9.81, model->loadVariants.GetAt(0)->acceleration.z, 1e-5);
    const float h = static_cast<float>(Pi / 4);
    const CVector3D end1 = model->GetNode(1)->coords;
    EXPECT_NEAR(0.4 * std::cos(h) - 0.3 * std::sin(h), end1.y, 1e-6);
    EXPECT_NEAR(0.4 * std::sin(h) + 0.3 * std::cos(h), end1.z, 1e-6);

    // The middle ring (nodes 3 to 66): an ellipse b0 in the bend plane, a0
    // across it; t1 at the extrados, t2 at the intrados, the mean at n.
    const auto wall = [&](int position) {
        const CGridNode* node = model->GetNode(3 + position);
        return (node->secondPosition - node->coords).Length();
    };
    EXPECT_NEAR(0.4 + 0.95 * 0.1365, model->GetNode(3)->secondPosition.y, 1e-6);
    EXPECT_NEAR(1.05 * 0.1365, model->GetNode(3 + 16)->secondPosition.x, 1e-6);
    EXPECT_NEAR(0.009, wall(0), 1e-6);
    EXPECT_NEAR(0.005, wall(32), 1e-6);
    EXPECT_NEAR(0.007, wall(16), 1e-6);
    EXPECT_NEAR(0.007, wall(48), 1e-6);
    EXPECT_NEAR(wall(5), wall(64 - 5), 1e-7);

    // Every node in the plane of its bend angle; those of the straight
    // pipe in a plane across the end's tangent. The last ring ends at the
    // end node's section.
    const CVector3D tangent(0.0f, -std::sin(h), std::cos(h));
    const CVector3D bendEnd(0.0f, 0.4f * std::cos(h), 0.4f * std::sin(h));
    int atEnd = 0;
    for (const CGridNode* node : model->nodes) {
        if (!node->hasSecondPosition)
            continue;
        // The second half mirrored onto the first.
        const CVector3D a(node->coords.x, node->coords.y, std::fabs(node->coords.z));
        const CVector3D b(node->secondPosition.x, node->secondPosition.y, std::fabs(node->secondPosition.z));
        const float along = DotProduct(a - bendEnd, tangent);
        if (along > 1e-5f) {
            EXPECT_NEAR(along, DotProduct(b - bendEnd, tangent), 1e-5);
            atEnd += std::fabs(DotProduct(a - end1, tangent)) < 1e-5f ? 1 : 0;
        } else if (std::fabs(a.z) > 1e-6f || std::fabs(a.y) > 1e-6f) {
            EXPECT_NEAR(BendAngleOf(a), BendAngleOf(b), 1e-5) << node->GetPosition();
        }
    }
    EXPECT_EQ(128, atEnd);
    const TMeshReport r = CheckMesh(*model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
}

TEST(AlternativeShellElbow, AStretchOfOneElementSpansIt)
{
    TOrvElbow elbow;
    elbow.ElbowParam8 = 0.008f; // below (1 + r) s1
    std::unique_ptr<CGridModel> model(elbow.BuildAlternativeShellModel());
    ASSERT_NE(nullptr, model);
    // One straight element a half.
    EXPECT_EQ(2562 + 2 * 96, model->nodes.GetCount());
    const float h = static_cast<float>(Pi / 4);
    const CVector3D tangent(0.0f, -std::sin(h), std::cos(h));
    const CVector3D end1 = model->GetNode(1)->coords;
    int atEnd = 0;
    for (const CGridNode* node : model->nodes)
        atEnd += node->hasSecondPosition && node->coords.z > 0.0f &&
                         std::fabs(DotProduct(node->coords - end1, tangent)) < 1e-6f ? 1 : 0;
    EXPECT_EQ(64, atEnd);
}

TEST(AlternativeShellElbow, InputsWithoutASoundMeshAreRefused)
{
    struct TCase {
        const char* name;
        void (*set)(TOrvElbow&);
    } cases[] = {
        {"r", [](TOrvElbow& e) { e.AutoMesh = 0; e.MeshGrowthRatio = 1.0f; }},
        {"f", [](TOrvElbow& e) { e.AutoMesh = 0; e.MeshSizeFactor = 0.0f; }},
        {"n", [](TOrvElbow& e) { e.AutoMesh = 0; e.MeshRingCount = -1; }},
        {"L", [](TOrvElbow& e) { e.ElbowParam8 = -0.1f; }},
        {"R", [](TOrvElbow& e) { e.BendRadius = 0.1f; }},
        {"t", [](TOrvElbow& e) { e.WallThickness = 0.2f; }},
        {"closure", [](TOrvElbow& e) { e.EndMode = 3; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvElbow elbow;
        c.set(elbow);
        try {
            delete elbow.BuildAlternativeShellModel();
            ADD_FAILURE() << "accepted";
        } catch (const CTextError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(std::string(c.name) + " = "))
                << error.what();
        }
        EXPECT_EQ(0, elbow.FullLoading);
    }
}

TEST(FullShellElbow, DefaultElbowCountsVariantsAndEndLoads)
{
    TOrvElbow elbow;
    ASSERT_EQ(2, elbow.P584);
    elbow.CurrentLoad.TempT = 150.0f;
    std::unique_ptr<CGridModel> model(elbow.BuildFullShellModel());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(1, elbow.FullLoading);
    EXPECT_EQ(6400, model->nodes.GetCount());
    EXPECT_EQ(2112, CountOf<CSPFE_8_4>(*model));
    EXPECT_EQ(2112, model->elements.GetCount());
    EXPECT_NEAR(-0.10324, elbow.ComputedPoint.v[1], 1e-5);
    EXPECT_NEAR(0.66892, elbow.ComputedPoint.v[2], 1e-5);
    ASSERT_EQ(6, model->loadVariants.GetCount());
    const int kinds[6][4] = {{2, 3, 0, 0}, {0, 0, 0, 2}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}};
    for (int v = 0; v < 6; ++v)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(kinds[v][k], model->loadVariants.GetAt(v)->loadKinds[k]) << v << " " << k;
    EXPECT_EQ(2, model->materials.GetCount());
    EXPECT_EQ(1, model->elementTypes.GetAt(0)->KEYOPT);
    EXPECT_EQ(8845, model->elementTypes.GetAt(0)->code);

    int faces4 = 0, faces5 = 0, pressed = 0, warmed = 0, zone = 0;
    const double ri = 0.1365 - 0.007, A = Pi * (0.1365 * 0.1365 - ri * ri);
    const float endValue = static_cast<float>(200000.0 * A / (Pi / 4 * 0.4 + 4 * 0.1365));
    for (const CBaseFE* e : model->elements) {
        const CFacePressure* p = e->FindFacePressure(1, 1);
        pressed += p != nullptr && p->value == 1.0f ? 1 : 0;
        const float* pair = e->FindTemperature(2);
        warmed += pair != nullptr && pair[0] == 150.0f && pair[1] == 149.0f ? 1 : 0;
        zone += e->flags == 1 ? 1 : 0;
        if (e->winklerList == nullptr)
            continue;
        for (const CAttachRecord* record : e->winklerList->records) {
            const auto* face = dynamic_cast<const CWinklerFace*>(record);
            ASSERT_NE(nullptr, face);
            (face->key == 4 ? faces4 : faces5) += 1;
            EXPECT_NEAR(endValue, face->values[2], endValue * 1e-5);
        }
    }
    EXPECT_EQ(2112, pressed);
    EXPECT_EQ(2112, warmed);
    EXPECT_EQ(32, faces4);
    EXPECT_EQ(32, faces5);
    // Arc layers and the first 7 tangent layers of each half.
    EXPECT_EQ(2 * 32 * (18 + 7), zone);

    int loaded[7] = {};
    for (const CGridNode* node : model->nodes)
        for (int v = 1; v <= 6; ++v)
            if (const CNodeInitialStress* s = node->FindStressLoad(v)) {
                ++loaded[v];
                EXPECT_EQ(node->coords.z > 0.0f ? 4 : 5, s->codeIndex);
            }
    const int want[7] = {0, 128, 0, 128, 128, 128, 128};
    for (int v = 1; v <= 6; ++v)
        EXPECT_EQ(want[v], loaded[v]) << v;

    const TMeshReport r = CheckMesh(*model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.overSharedEdges);
    EXPECT_EQ(64u, r.shellBoundary.size());
}

// The second half's shells are turned so that every shell's first natural
// normal points the same way through the wall.
TEST(FullShellElbow, BothHalvesFaceTheSameWay)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 4;
    std::unique_ptr<CGridModel> model(elbow.BuildFullShellModel());
    ASSERT_NE(nullptr, model);
    int outward = 0, inward = 0;
    for (const CBaseFE* e : model->elements) {
        const CVector3D p0 = model->GetNode(e->nodeNumbers[0])->coords;
        const CVector3D p1 = model->GetNode(e->nodeNumbers[1])->coords;
        const CVector3D p3 = model->GetNode(e->nodeNumbers[3])->coords;
        const CVector3D normal = CrossProduct(p1 - p0, p3 - p0);
        const CVector3D out = model->GetNode(e->nodeNumbers[0])->secondPosition - p0;
        (DotProduct(normal, out) > 0.0f ? outward : inward) += 1;
    }
    EXPECT_EQ(0, outward * inward) << outward << " " << inward;
    EXPECT_EQ(model->elements.GetCount(), outward + inward);
}

TEST(FullShellElbow, EndSupportKindZeroHoldsTheSecondEnd)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 4;
    elbow.P584 = 0;
    elbow.StiffenedEnds = 1;
    std::unique_ptr<CGridModel> model(elbow.BuildFullShellModel());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(4, model->materials.GetCount());
    int held = 0, firstEnd = 0, secondEnd = 0, stiff = 0;
    for (const CGridNode* node : model->nodes) {
        if (node->constraints != nullptr) {
            ++held;
            EXPECT_LT(node->coords.z, 0.0f);
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(d < 3 ? 0.0f : FLT_MAX, node->constraints->values[d]);
        }
        if (node->FindStressLoad(4) != nullptr)
            ++(node->coords.z > 0.0f ? firstEnd : secondEnd);
    }
    EXPECT_EQ(16, held);
    EXPECT_EQ(16, firstEnd);
    EXPECT_EQ(0, secondEnd);
    for (const CBaseFE* e : model->elements) {
        EXPECT_EQ(nullptr, e->winklerList);
        stiff += e->GetMaterial() == model->GetMaterial(3) ? 1 : 0;
        // Both halves keep the temperature pair.
        EXPECT_NE(nullptr, e->FindTemperature(2));
    }
    EXPECT_EQ(2 * 8, stiff);
}

// The bending tractions grow with the lever about the end's bending axis:
// +1 at the extrados, -1 at the intrados, 0 across, for every angle.
TEST(FullShellElbow, BendingTractionsFollowTheLeverAtEveryAngle)
{
    for (const float angle : {90.0f, 180.0f}) {
        SCOPED_TRACE(angle);
        TOrvElbow elbow;
        elbow.AutoMesh = 0;
        elbow.MeshRingCount = 4;
        elbow.BendAngle = angle;
        std::unique_ptr<CGridModel> model(elbow.BuildFullShellModel());
        ASSERT_NE(nullptr, model);
        const float a = static_cast<float>(angle * Pi / 360.0);
        const double ri = 0.1365 - 0.007;
        const double W = Pi / 32 * std::pow(0.273, 3) * (1 - std::pow(ri / 0.1365, 4));
        const CVector3D C(0.0f, elbow.ComputedPoint.v[1], elbow.ComputedPoint.v[2]);
        const CVector3D radial(0.0f, std::cos(a), std::sin(a));
        double largest = 0.0;
        int seen = 0;
        for (const CGridNode* node : model->nodes) {
            const CNodeInitialStress* s = node->FindStressLoad(4);
            if (s == nullptr || node->coords.z < 0.0f)
                continue;
            ++seen;
            // The node's lever over the extrados node's, whose inner point
            // lies ro - t off the centre.
            const double lever = DotProduct(node->coords - C, radial) / (0.1365 - 0.007);
            const double f = lever / W;
            EXPECT_NEAR(-f * std::sin(a), s->values[1], 1e-3 * (1 / W));
            EXPECT_NEAR(f * std::cos(a), s->values[2], 1e-3 * (1 / W));
            largest = std::max(largest, std::fabs(s->values[1]) + std::fabs(s->values[2]));
        }
        EXPECT_EQ(16, seen);
        EXPECT_GT(largest, 0.5 / W);
        // The unit force's variant 3 is variant 4 times the lever R - yc,
        // plus the uniform 1/A along z at the first end and -1/A at the
        // second.
        const double A = Pi * (0.1365 * 0.1365 - ri * ri), lever = 0.4 - elbow.ComputedPoint.v[1];
        int both = 0;
        for (const CGridNode* node : model->nodes) {
            const CNodeInitialStress* four = node->FindStressLoad(4);
            const CNodeInitialStress* three = node->FindStressLoad(3);
            ASSERT_EQ(four != nullptr, three != nullptr) << node->GetPosition();
            if (four == nullptr)
                continue;
            ++both;
            const double sigma = node->coords.z > 0.0f ? 1 / A : -1 / A;
            EXPECT_EQ(0.0, three->values[0]);
            EXPECT_NEAR(lever * four->values[1], three->values[1], 1e-3 * (1 / W));
            EXPECT_NEAR(lever * four->values[2] + sigma, three->values[2], 1e-3 * (1 / W));
        }
        EXPECT_EQ(32, both);
        // The torque about the end's axis (variant 5) and the moment about
        // the in-plane axis (variant 6): the shear rho / J along the ring,
        // J = 2 W ro, its sense turned at the second end, and the bending
        // stress x / (ro W) across the bend plane, in the face's own axes.
        const double J = 2 * W * 0.1365;
        int turned = 0;
        for (const CGridNode* node : model->nodes) {
            const CNodeInitialStress* five = node->FindStressLoad(5);
            const CNodeInitialStress* six = node->FindStressLoad(6);
            ASSERT_EQ(five != nullptr, six != nullptr) << node->GetPosition();
            if (five == nullptr)
                continue;
            ++turned;
            const bool first = node->coords.z > 0.0f;
            const double sign = first ? 1.0 : -1.0;
            const CVector3D centre(0.0f, C.y, first ? C.z : -C.z);
            const double rho = (node->coords - centre).Length(), x = node->coords.x;
            const double tolerance = 1e-4 * (1 / W);
            EXPECT_NEAR(sign * rho * std::sin(a) / J, five->values[0], tolerance);
            EXPECT_EQ(0.0, five->values[1]);
            EXPECT_NEAR(-x / (0.1365 * W) * std::cos(a), five->values[2], tolerance);
            EXPECT_EQ(1, five->signFlag);
            EXPECT_EQ(first ? 4 : 5, five->codeIndex);
            EXPECT_NEAR(-rho * std::cos(a) / J, six->values[0], tolerance);
            EXPECT_EQ(0.0, six->values[1]);
            EXPECT_NEAR(-sign * x / (0.1365 * W) * std::sin(a), six->values[2], tolerance);
            EXPECT_EQ(1, six->signFlag);
        }
        EXPECT_EQ(32, turned);
    }
}

namespace {
enum class TBuilt { None, Alternative, FullShell, QuarterShell, FullSolid, QuarterSolid };

// What a model is, by its elements and its extent: a full model reaches
// round to x < 0, a quarter keeps to x >= 0.
TBuilt KindOf(const CGridModel* model)
{
    if (model == nullptr)
        return TBuilt::None;
    bool shells = false, whole = false;
    for (const CBaseFE* e : model->elements)
        shells = shells || e->IsShell();
    for (const CGridNode* node : model->nodes)
        whole = whole || node->coords.x < -1e-4f;
    if (model->externalNodes.GetCount() == 2)
        return TBuilt::Alternative;
    if (shells)
        return whole ? TBuilt::FullShell : TBuilt::QuarterShell;
    return whole ? TBuilt::FullSolid : TBuilt::QuarterSolid;
}

void SmallMesh(TOrvElbow& elbow)
{
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 2;
    elbow.LayerCount = 1;
}
} // namespace

TEST(ElbowModelDispatch, TheTableOfModesKindsFormsAndLoadModes)
{
    struct TCase {
        int mode, kind, full, form, loadMode;
        TBuilt want;
    } cases[] = {
        {1, 5, 0, 0, 2, TBuilt::QuarterSolid},
        {1, 6, 0, 0, 2, TBuilt::QuarterSolid},
        {1, 7, 0, 2, 2, TBuilt::QuarterSolid},
        {1, 7, 0, 0, 2, TBuilt::QuarterShell},
        {1, 0, 1, 0, 2, TBuilt::QuarterShell},
        {0, 5, 0, 0, 1, TBuilt::QuarterSolid},
        {0, 5, 0, 0, 2, TBuilt::FullSolid},
        {0, 7, 0, 2, 2, TBuilt::FullSolid},
        {0, 7, 0, 2, 1, TBuilt::QuarterSolid},
        {0, 6, 0, 0, 2, TBuilt::QuarterSolid},
        {0, 6, 1, 0, 1, TBuilt::QuarterSolid},
        {0, 0, 1, 0, 2, TBuilt::FullShell},
        {0, 3, 1, 0, 2, TBuilt::FullShell},
        {0, 0, 1, 2, 2, TBuilt::FullSolid},
        {0, 0, 0, 0, 2, TBuilt::QuarterShell},
        {0, 0, 0, 1, 2, TBuilt::QuarterSolid},
        {2, 0, 0, 0, 2, TBuilt::None},
        {2, 5, 0, 2, 2, TBuilt::None},
        {2, 6, 1, 0, 1, TBuilt::None},
        {-1, 7, 0, 2, 2, TBuilt::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.kind << " " << c.full << " " << c.form << " "
                                        << c.loadMode);
        TOrvElbow elbow;
        SmallMesh(elbow);
        elbow.ElbowShape = c.mode;
        elbow.CalcOptions.kind = c.kind;
        elbow.FullLoading = static_cast<std::uint8_t>(c.full);
        elbow.ModelForm = c.form;
        elbow.CurrentLoad.FactorSource = c.loadMode;
        std::unique_ptr<CGridModel> model(elbow.BuildModel(0));
        EXPECT_EQ(c.want, KindOf(model.get()));
        // Only the plastic kinds hand the record on: its actual loads go
        // into one variant, else the unit variants are made.
        const bool record = (c.mode == 1 && (c.kind == 5 || c.kind == 6)) ||
                            (c.mode == 0 && (c.kind == 5 || c.kind == 6 || c.kind == 7));
        if (c.want == TBuilt::QuarterSolid)
            EXPECT_EQ(record ? 1 : 4, model->loadVariants.GetCount());
        if (c.want == TBuilt::FullSolid)
            EXPECT_EQ(record ? 1 : 6, model->loadVariants.GetCount());
    }
    // The alternative model only of the shell form.
    for (const int form : {0, 1, 2}) {
        TOrvElbow elbow;
        SmallMesh(elbow);
        elbow.ModelForm = form;
        elbow.CalcOptions.kind = 1;
        std::unique_ptr<CGridModel> model(elbow.BuildAlternativeModel());
        EXPECT_EQ(form == 0 ? TBuilt::Alternative : TBuilt::None, KindOf(model.get())) << form;
    }
}

// The full solid bend sets the full loading: the next elastic build of the
// solid form takes it again.
TEST(ElbowModelDispatch, TheFullSolidBendBuiltOnceIsBuiltAgain)
{
    TOrvElbow elbow;
    SmallMesh(elbow);
    elbow.ModelForm = 2;
    elbow.CalcOptions.kind = 5;
    std::unique_ptr<CGridModel> first(elbow.BuildModel(0));
    EXPECT_EQ(TBuilt::FullSolid, KindOf(first.get()));
    EXPECT_EQ(1, elbow.FullLoading);
    elbow.CalcOptions.kind = 0;
    std::unique_ptr<CGridModel> second(elbow.BuildModel(0));
    EXPECT_EQ(TBuilt::FullSolid, KindOf(second.get()));
    EXPECT_EQ(1, elbow.FullLoading);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first->nodes.GetCount(), second->nodes.GetCount());
}

// Gmsh reads both whole-elbow models: quad8 walls, tri6 plates and the
// spokes as lines.
TEST(ElbowShellModels, GmshReadsTheWholeElbowModels)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-elbow-shells-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TOrvElbow alternative;
    alternative.EndMode = 0;
    TOrvElbow full;
    full.Ovality = 8.0f;
    full.WallThickness = 0.009f;
    std::unique_ptr<CGridModel> models[2] = {std::unique_ptr<CGridModel>(alternative.BuildAlternativeShellModel()),
                                             std::unique_ptr<CGridModel>(full.BuildFullShellModel())};
    for (const auto& model : models) {
        ASSERT_NE(nullptr, model);
        // Each shell node's two points lie a wall between s2 and s1 apart.
        for (const CGridNode* node : model->nodes)
            if (node->hasSecondPosition) {
                const float wall = (node->secondPosition - node->coords).Length();
                EXPECT_GE(wall, 0.007f - 1e-6f);
                EXPECT_LE(wall, 0.009f + 1e-6f);
            }
        const std::string msh = WriteGmsh(*model);
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, msh, minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    std::filesystem::remove_all(dir);
}
