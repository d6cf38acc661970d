// The expansion joint's two shell models through the mesh check: counts and
// extents of the default joint, the cut planes' exact zeros, the crown and
// root surfaces, the flank rows, the end rows' attributes, the unit loads
// and supports of every variant, a bellows of no convolutions and the
// joints that give no model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvFittings.h"
#include "ProgressCallback.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Distance from the y axis, which is the axis of the joint; summed in double so that float
// rounding stays below the 1e-5 tolerances used on it.
double Radius(const CVector3D& v) { return std::hypot(double(v.x), double(v.z)); }

// Open edges only on the two ends and, in a quarter, the planes x = 0 and
// z = 0.
void ExpectOpenOnlyAtEndsAndCuts(const CGridModel& model, const TMeshReport& r, double y0, double y1, bool quarter)
{
    // The boundary edges come as pairs of node numbers. A failed ASSERT leaves this helper but not
    // the test that called it, so the caller's later checks still run.
    for (const auto& [a, b] : r.shellBoundary) {
        const CVector3D p = model.GetNode(a)->coords, q = model.GetNode(b)->coords;
        // One predicate has to hold at both nodes of the edge. Testing the nodes separately would
        // let through an edge that runs from one plane to another across the interior.
        const auto both = [&](auto f) { return f(p) && f(q); };
        const bool end = both([&](const CVector3D& v) { return std::fabs(v.y - y0) < 1e-5; }) ||
                         both([&](const CVector3D& v) { return std::fabs(v.y - y1) < 1e-5; });
        // The cut planes are compared with exact zero, unlike the ends, because the builder has to
        // put those nodes on the plane itself and not merely near it.
        const bool cut = quarter && (both([](const CVector3D& v) { return v.x == 0.0f; }) ||
                                     both([](const CVector3D& v) { return v.z == 0.0f; }));
        ASSERT_TRUE(end || cut) << "open edge " << a << " " << b;
    }
}
} // namespace

TEST(ExpansionJointShellMesh, TheDefaultJointsCountsExtentsAndSurfaces)
{
    struct Case {
        bool quarter;
        int nodes, elements;
        double y0, y1;
    };
    // Quarter: 59 rows of 8 elements make 472; 60 rings of 17 nodes and 59 mid-rows of 9 make 1020
    // + 531 = 1551. Full: 102 rows of 32 make 3264; 103 rings of 64 and 102 mid-rows of 32 make
    // 6592 + 3264 = 9856. Along y the pipe adds 0.546 to the bellows' end, at 3 H = 0.201 in the
    // quarter and 6 H = 0.402 in the full model, with H = 0.067.
    const Case cases[] = {{true, 1551, 472, 0.0, 0.747}, {false, 9856, 3264, -0.546, 0.948}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarter ? "quarter" : "full");
        TOrvCompense joint;
        // FullLoading is set to the opposite of what the build should leave, so the check after
        // the build passes only if the builder itself writes the field: 0 for the quarter, 1 for
        // the full model.
        joint.FullLoading = c.quarter ? 1 : 0;
        std::unique_ptr<CGridModel> model(c.quarter ? joint.BuildExpansionJointSym(0) : joint.BuildExpansionJointFull());
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.quarter ? 0 : 1, joint.FullLoading);
        const TMeshReport r = CheckMesh(*model);
        EXPECT_EQ(c.nodes, r.nodes);
        EXPECT_EQ(c.elements, r.elements);
        EXPECT_EQ(0, r.unused);
        EXPECT_EQ(0, r.coincident);
        EXPECT_EQ(0, r.overSharedEdges);
        EXPECT_GT(r.minJacobian, 0.0);
        ExpectOpenOnlyAtEndsAndCuts(*model, r, c.y0, c.y1, c.quarter);
        // The radii of coords and secondPosition are tracked apart: at crown tops, root bottoms
        // and along the pipes coords is the inner point of the wall and secondPosition the outer
        // one.
        double yMin = 1e9, yMax = -1e9, innerMax = 0, outerMax = 0, innerMin = 1e9, outerMin = 1e9;
        for (const CGridNode* node : model->nodes) {
            yMin = std::min(yMin, double(node->coords.y));
            yMax = std::max(yMax, double(node->coords.y));
            innerMax = std::max(innerMax, Radius(node->coords));
            outerMax = std::max(outerMax, Radius(node->secondPosition));
            innerMin = std::min(innerMin, Radius(node->coords));
            outerMin = std::min(outerMin, Radius(node->secondPosition));
            // Bellows and pipes have the same wall here: every node's two
            // points lie a wall apart.
            ASSERT_NEAR(0.007, (node->secondPosition - node->coords).Length(), 2e-6) << node->GetPosition();
            if (c.quarter) {
                // The cut planes hold their nodes exactly, on both points.
                const bool onZ = node->coords.z == 0.0f, onX = node->coords.x == 0.0f;
                // A node is either exactly on a cut plane or clearly off it. The nearest one off
                // the plane is the first mid-side node, a sixteenth of the quarter ring away: at
                // 5.6 degrees on the smallest radius, 0.1295, it is about 0.0127 from the plane,
                // hence the limit of 0.01.
                ASSERT_TRUE(onZ || node->coords.z > 0.01f) << node->GetPosition();
                ASSERT_TRUE(onX || node->coords.x > 0.01f) << node->GetPosition();
                // Both points of a node lie on the plane or neither does; otherwise the wall would
                // lean out of the cut.
                ASSERT_EQ(onZ, node->secondPosition.z == 0.0f);
                ASSERT_EQ(onX, node->secondPosition.x == 0.0f);
            }
        }
        EXPECT_NEAR(c.y0, yMin, 1e-5);
        EXPECT_NEAR(c.y1, yMax, 1e-5);
        // Crown tops at r2 - s and r2, root bottoms at r1 - s and r1.
        EXPECT_NEAR(0.21 - 0.007, innerMax, 1e-5);
        EXPECT_NEAR(0.21, outerMax, 1e-5);
        EXPECT_NEAR(0.1365 - 0.007, innerMin, 1e-5);
        EXPECT_NEAR(0.1365, outerMin, 1e-5);
        // The bellows ends at y = 3 H in the quarter.
        if (c.quarter) {
            // Eight elements round the quarter give 2 * 8 + 1 = 17 nodes on a ring. Finding 17
            // here means that bellows and pipe share one ring instead of meeting with two.
            const auto ring = NodesWhere(*model, [](const CVector3D& v) { return std::fabs(v.y - 0.201) < 1e-6; });
            EXPECT_EQ(17u, ring.size());
        }
        const CElementType* type = model->GetElementType(1);
        EXPECT_EQ(8845, type->code);
        EXPECT_EQ(1, type->KEYOPT);
        EXPECT_EQ(2, model->materials.GetCount());
        // Material 1 belongs to the bellows and material 2 to the pipes. The elements are numbered
        // from 1 with the bellows first, so the last number falls in a pipe.
        EXPECT_EQ(1, model->GetElement(1)->materialNumber);
        EXPECT_EQ(1, model->GetElement(1)->flags);
        EXPECT_EQ(2, model->GetElement(r.elements)->materialNumber);
    }
}

// Builds quarters with three crown diameters, reads the flank's row lengths back from the node
// radii and compares them with the flank length F. With r1 = 0.1365, s = 0.007 and rho = 0.03, F
// is 0.0065, 0.03 and 0.1, or about 0.55, 2.5 and 8.5 times h: one row, two equal rows, and six
// graded ones.
TEST(ExpansionJointShellMesh, FlankRowsOneTwoEvenOrGradedAndMirrored)
{
    struct Case {
        float crownDiameter;
        int rows;
        bool equal;
    };
    // F = r2 - r1 - s - 2 rho against the arc's element h = 0.01178.
    const Case cases[] = {{0.42f, 1, true}, {0.467f, 2, true}, {0.607f, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crownDiameter);
        TOrvCompense joint;
        joint.WaveOuterDiameter = c.crownDiameter;
        joint.MeshRingCount = 2;
        std::unique_ptr<CGridModel> model(joint.BuildExpansionJointSym(0));
        ASSERT_NE(nullptr, model);
        const TMeshReport r = CheckMesh(*model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(0, r.overSharedEdges);
        // The first flank at theta = 0: its points share their radius and
        // lie s apart along the axis.
        const double H = 2 * 0.03 + 0.007;
        // Filled from the nodes at theta = 0, where x is the radius. The set sorts the radii, so
        // neighbours in it are neighbours along the flank.
        std::set<double> radii;
        for (const CGridNode* node : model->nodes) {
            const CVector3D p = node->coords, q = node->secondPosition;
            // Equal x of the two points picks out the flank, since on the arcs the wall is
            // inclined. The nodes where the arcs run into the flank pass as well, so the collected
            // radii span the whole of F, ends included.
            if (p.z != 0.0f || p.y < 0.0f || p.y > H || std::fabs(p.x - q.x) > 1e-7f)
                continue;
            EXPECT_NEAR(0.007, std::fabs(q.y - p.y), 1e-6);
            radii.insert(p.x);
        }
        // Corner and mid-side positions of each row.
        ASSERT_EQ(static_cast<std::size_t>(2 * c.rows + 1), radii.size());
        const std::vector<double> at(radii.begin(), radii.end());
        std::vector<double> lengths;
        // Even positions are row corners and odd ones mid-side nodes, so a step of two measures
        // whole rows. One row gives three radii and one length.
        for (std::size_t k = 2; k < at.size(); k += 2)
            lengths.push_back(at[k] - at[k - 2]);
        const double F = 0.5 * c.crownDiameter - 0.1365 - 0.007 - 0.06;
        EXPECT_NEAR(F, at.back() - at.front(), 1e-5);
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            EXPECT_NEAR(lengths[k], lengths[lengths.size() - 1 - k], 1e-5) << "mirrored " << k;
            if (c.equal) {
                EXPECT_NEAR(F / c.rows, lengths[k], 1e-5);
            }
        }
        // Six rows of h = 0.01178 would cover only 0.0707 of the 0.1, so the rows must grow
        // towards the middle. By symmetry the second and third together take 0.05 - 0.01178 =
        // 0.0382.
        if (!c.equal) {
            EXPECT_NEAR(0.03 * Pi / 8, lengths.front(), 1e-5) << "the arc's h next to the arc";
            EXPECT_GT(lengths[1], lengths[0]);
            EXPECT_GT(lengths[2], lengths[1]);
        }
    }
}

// With StiffenedEnds set the model gets a third material, the pipe's with E multiplied by the
// factor and a darker colour. The loop then derives row, material and flag of an element from its
// number alone, so it also fixes the numbering order of the mesh.
TEST(ExpansionJointShellMesh, EndRowsAttributesAndTheStiffenedCopy)
{
    TOrvCompense joint;
    joint.MeshRingCount = 2;
    joint.StiffenedEnds = 1;
    joint.StiffeningFactor = 4.0f;
    std::unique_ptr<CGridModel> model(joint.BuildExpansionJointFull());
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(3, model->materials.GetCount());
    const auto* stiff = dynamic_cast<const CMaterialIso*>(model->GetMaterial(3));
    ASSERT_NE(nullptr, stiff);
    EXPECT_FLOAT_EQ(4.0f * joint.Material2.properties[CMaterialIso::E], stiff->properties[CMaterialIso::E]);
    EXPECT_EQ(static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(joint.Material2.colour), 25)),
              stiff->colour);
    // Row by row (8 elements a row): 56 bellows rows, then 23 rows of each
    // pipe from the bellows outwards.
    const int perRow = 8, bellows = 56, pipe = 23;
    ASSERT_EQ(perRow * (bellows + 2 * pipe), model->elements.GetCount());
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const int row = (e - 1) / perRow;
        // 0 stands for the bellows; pipe rows count from 1 at the bellows to 23 at the free end,
        // and the remainder restarts the count for the second pipe. Element 449 is in row 56, pipe
        // row 1; element 632 in row 78, pipe row 23; element 633 in row 79, pipe row 1 again.
        const int pipeRow = row < bellows ? 0 : (row - bellows) % pipe + 1;
        const CBaseFE* element = model->GetElement(e);
        // Only the outermost row of a pipe takes the stiffened material.
        const int material = pipeRow == 0 ? 1 : pipeRow == pipe ? 3 : 2;
        ASSERT_EQ(material, element->materialNumber) << e;
        // The condition groups as (bellows or pipe row up to 20) ? 1 : 0, so the three outermost
        // rows of a pipe carry flag 0.
        ASSERT_EQ(pipeRow == 0 || pipeRow <= pipe - 3 ? 1 : 0, element->flags) << e;
    }
    // The second pipe's elements are turned: P[0], P[2], C[2], C[0], ...
    const CBaseFE* turned = model->GetElement(perRow * (bellows + pipe) + 1);
    // The first elements of the two pipes, 449 and 633. Rows are counted outwards from the
    // bellows, hence in opposite y directions, and one node order for both pipes would give them
    // opposite normals.
    const CBaseFE* straight = model->GetElement(perRow * bellows + 1);
    const CVector3D a = model->GetNode(turned->nodeNumbers[0])->coords;
    const CVector3D b = model->GetNode(turned->nodeNumbers[1])->coords;
    const CVector3D s0 = model->GetNode(straight->nodeNumbers[0])->coords;
    const CVector3D s1 = model->GetNode(straight->nodeNumbers[1])->coords;
    EXPECT_EQ(a.y, b.y) << "its first side runs round the ring";
    EXPECT_NE(s0.y, s1.y) << "the first pipe's first side runs along the axis";
}

// Checks for each quarter variant which degrees of freedom the three planes hold, where the end
// stresses sit and what their values are; then the heat-conduction model and the set made by
// RebuildModels.
TEST(ExpansionJointShellMesh, UnitLoadsAndSupportsOfEveryQuarterVariant)
{
    struct Case {
        int variant;
        int loadVariants;
        int xHeld[3], zHeld[3], yHeld[3]; // 0-based DOFs on x = 0, z = 0, y = 0
    };
    // DOFs 0 to 2 are displacements and 3 to 5 rotations. A symmetry plane holds the displacement
    // across it and the two rotations about axes in it, on x = 0 {0, 4, 5}; an antisymmetry plane
    // holds the other three, {1, 2, 3}. Variant 0 is symmetric about the three planes, variants 1
    // and 2 are antisymmetric about z = 0 and x = 0 for the two bending moments, and variant 3
    // about all three planes for the torque. Variant 7 has no load of its own and gets the
    // supports of variant 0.
    const Case cases[] = {
        {0, 3, {0, 4, 5}, {2, 3, 4}, {1, 3, 5}},
        {1, 1, {0, 4, 5}, {0, 1, 5}, {1, 3, 5}},
        {2, 1, {1, 2, 3}, {2, 3, 4}, {1, 3, 5}},
        {3, 1, {1, 2, 3}, {0, 1, 5}, {0, 2, 4}},
        {7, 0, {0, 4, 5}, {2, 3, 4}, {1, 3, 5}},
    };
    const double Dp = 0.273, tp = 0.007, ri = Dp / 2 - tp;
    // Area and section modulus of the pipe wall, A = 0.00585 and W = 0.000379. A unit force then
    // gives the stress 1 / A = 171, a unit moment 1 / W at the reference radius.
    const double A = Pi * tp * (Dp - tp), W = Pi / 32 * Dp * Dp * Dp * (1 - std::pow((Dp - 2 * tp) / Dp, 4));
    const double yEnd = 0.747;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        TOrvCompense joint;
        joint.MeshRingCount = 2;
        joint.CurrentLoad.TempT = 120.0f;
        std::unique_ptr<CGridModel> model(joint.BuildExpansionJointSym(c.variant));
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(c.loadVariants, model->loadVariants.GetCount());
        EXPECT_EQ(-1, model->outputMode.KDSP);
        for (const CGridNode* node : model->nodes) {
            const bool onX = node->coords.x == 0.0f, onZ = node->coords.z == 0.0f;
            const bool onY = node->coords.y == 0.0f;
            // A node where planes meet holds the union of their sets, hence the |=. In variant 0 a
            // node on both x = 0 and y = 0 holds {0, 4, 5} and {1, 3, 5}, leaving just DOF 2 free.
            bool want[6] = {};
            for (int k = 0; k < 3; ++k) {
                want[c.xHeld[k]] |= onX;
                want[c.zHeld[k]] |= onZ;
                want[c.yHeld[k]] |= onY;
            }
            // The one extra support against the rigid motion left free.
            if (c.variant == 1 && onY && onZ)
                want[2] = true;
            // In variant 1 the planes hold displacements 0 and 1 but never 2, so the joint could
            // slide along z; in variant 2 it is displacement 0 and a slide along x. Variants 0 and
            // 3 have all three displacements held by their planes and need nothing more.
            if (c.variant == 2 && onY && onX)
                want[0] = true;
            for (int d = 0; d < 6; ++d) {
                // A node without a constraints object holds nothing. Where there is one, a value
                // of exactly 0 marks a held DOF, so a free DOF must have some other value there.
                const bool held = node->constraints != nullptr && node->constraints->values[d] == 0.0f;
                ASSERT_EQ(want[d], held) << "node " << node->GetPosition() << " dof " << d;
            }
            // Only the last pipe ring carries end stresses.
            const bool loaded = std::fabs(node->coords.y - yEnd) < 1e-5;
            // For variant 7 this loop has no passes, which also keeps the index into the four-row
            // table want3 within range.
            for (int v = 1; v <= c.loadVariants; ++v) {
                const CNodeInitialStress* s = node->FindStressLoad(v);
                // The second load variant of variant 0 is the temperature case and puts no
                // stresses on the pipe's end.
                if (c.variant == 0 && v == 2) {
                    ASSERT_EQ(nullptr, s);
                    continue;
                }
                ASSERT_EQ(loaded, s != nullptr) << node->GetPosition();
                if (!loaded)
                    continue;
                EXPECT_EQ(4, s->codeIndex);
                EXPECT_EQ(c.variant == 3 ? 1 : 0, s->signFlag);
                // The bending stress is taken at the middle of the wall, halfway between the
                // node's two points. There xm / rm and zm / rm are the cosine and sine of the
                // node's angle, so the stress runs between -1 / W and 1 / W round the ring.
                const double xm = 0.5 * (node->coords.x + node->secondPosition.x);
                const double zm = 0.5 * (node->coords.z + node->secondPosition.z);
                const double rm = Dp / 2 - tp / 2;
                // Rows go by variant, columns by stress component. In row 0 load variant 1 has the
                // closed end's pressure stress, 0.1295^2 / (0.007 * 0.266) = 9.01 for unit
                // pressure, and load variant 3 the unit force's 1 / A. The torque is a shear of 1
                // / (2 W) in the first component, the one case with signFlag 1.
                const double want3[4][3] = {{0, v == 1 ? ri * ri / (tp * (Dp - tp)) : 1 / A, 0},
                                            {0, -zm / (W * rm), 0},
                                            {0, xm / (W * rm), 0},
                                            {-1 / (2 * W), 0, 0}};
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(want3[c.variant][k], s->values[k], 1e-4 * std::fabs(1 / A));
            }
        }
        if (c.variant == 0) {
            // One row for each load variant: pressure together with end stresses, temperatures
            // alone, end stresses alone.
            const int kinds[3][4] = {{2, 3, 0, 0}, {0, 0, 0, 2}, {0, 3, 0, 0}};
            for (int v = 0; v < 3; ++v)
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(kinds[v][k], model->GetLoadVariant(v + 1)->loadKinds[k]);
            for (const CBaseFE* e : model->elements) {
                ASSERT_NE(nullptr, e->FindFacePressure(1, 1));
                EXPECT_EQ(1.0f, e->FindFacePressure(1, 1)->value);
                // The temperatures belong to load variant 2: TempT and one degree less, so the
                // difference between the two values is one degree whatever TempT is.
                const float* pair = e->FindTemperature(2);
                ASSERT_NE(nullptr, pair);
                EXPECT_EQ(120.0f, pair[0]);
                EXPECT_EQ(119.0f, pair[1]);
            }
        }
    }
    // The heat-conduction model: no loads, free planes, KDSP as made.
    TOrvCompense heat;
    heat.MeshRingCount = 2;
    std::unique_ptr<CGridModel> model(heat.BuildExpansionJointSym(-1));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, model->loadVariants.GetCount());
    // Compared with a freshly constructed model, so the check keeps holding if the default
    // changes.
    EXPECT_EQ(CGridModel().outputMode.KDSP, model->outputMode.KDSP);
    for (const CGridNode* node : model->nodes)
        ASSERT_EQ(nullptr, node->constraints) << node->GetPosition();
    // The joint's rebuilding asks its builder for the four variants.
    TOrvCompense rebuilt;
    rebuilt.MeshRingCount = 2;
    // RebuildModels fills the list with variants 0 to 3 in order; their load counts of 3, 1, 1 and
    // 1 match the table above.
    ASSERT_TRUE(rebuilt.RebuildModels());
    ASSERT_EQ(4u, rebuilt.GetModels().size());
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(v == 0 ? 3 : 1, rebuilt.GetModel(v)->loadVariants.GetCount()) << v;
}

// A whole ring has no cut planes, so the clamped end at y = -0.546 alone supports the model, and
// the loads act at the other end, y = 0.948. The force, the two moments and the torque that the
// quarter spreads over its variants are load variants 3 to 6 of this one model.
TEST(ExpansionJointShellMesh, TheFullModelsSixLoadsAndClampedEnd)
{
    TOrvCompense joint;
    joint.MeshRingCount = 2;
    std::unique_ptr<CGridModel> model(joint.BuildExpansionJointFull());
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(6, model->loadVariants.GetCount());
    EXPECT_EQ(-1, model->outputMode.KDSP);
    const double Dp = 0.273, tp = 0.007, rm = Dp / 2 - tp / 2;
    const double W = Pi / 32 * Dp * Dp * Dp * (1 - std::pow((Dp - 2 * tp) / Dp, 4));
    int loaded = 0, clamped = 0;
    for (const CGridNode* node : model->nodes) {
        const bool end = std::fabs(node->coords.y - 0.948) < 1e-5, held = std::fabs(node->coords.y + 0.546) < 1e-5;
        ASSERT_EQ(held, node->constraints != nullptr);
        if (held) {
            ++clamped;
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(0.0f, node->constraints->values[d]);
        }
        ASSERT_EQ(end, node->FindStressLoad(3) != nullptr);
        if (!end)
            continue;
        ++loaded;
        const double xm = 0.5 * (node->coords.x + node->secondPosition.x);
        const double zm = 0.5 * (node->coords.z + node->secondPosition.z);
        // The moment in z and the torque have the opposite sign to the quarter's: +zm / (W rm) and
        // +1 / (2 W) here, negative there. The moment in x has the same sign in both.
        EXPECT_NEAR(zm / (W * rm), node->FindStressLoad(4)->values[1], 1e-4 / W);
        EXPECT_NEAR(xm / (W * rm), node->FindStressLoad(5)->values[1], 1e-4 / W);
        EXPECT_NEAR(1 / (2 * W), node->FindStressLoad(6)->values[0], 1e-6 / W);
        EXPECT_EQ(1, node->FindStressLoad(6)->signFlag);
        EXPECT_EQ(0, node->FindStressLoad(4)->signFlag);
    }
    // Two elements a quarter make eight round the ring, and with corner and mid-side nodes 16 on
    // either end.
    EXPECT_EQ(16, loaded);
    EXPECT_EQ(16, clamped);
    // The variant asked for is not read.
    std::unique_ptr<CGridModel> other(joint.BuildModel(3));
    // The full build above has left FullLoading at 1 on this joint. BuildModel gives the full
    // model again with its six load variants, though it was asked for 3.
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(model->nodes.GetCount(), other->nodes.GetCount());
    EXPECT_EQ(6, other->loadVariants.GetCount());
}

TEST(ExpansionJointShellMesh, NoConvolutionsLeavesThePipes)
{
    TOrvCompense joint;
    joint.WaveCount = 0;
    joint.MeshRingCount = 2;
    // 30 quarter pipe rows, 23 rows in each full pipe.
    std::unique_ptr<CGridModel> quarter(joint.BuildExpansionJointSym(0));
    ASSERT_NE(nullptr, quarter);
    // 31 rings of 2 * 2 + 1 = 5 nodes and 30 mid-rows of 3: 155 + 90 = 245.
    EXPECT_EQ(31 * 5 + 30 * 3, quarter->nodes.GetCount());
    EXPECT_EQ(30 * 2, quarter->elements.GetCount());
    EXPECT_EQ(5u, NodesWhere(*quarter, [](const CVector3D& v) { return v.y == 0.0f; }).size());
    std::unique_ptr<CGridModel> full(joint.BuildExpansionJointFull());
    ASSERT_NE(nullptr, full);
    // 46 rows have 47 rings of 16 nodes and 46 mid-rows of 8: 752 + 368 = 1120. A count of 47 and
    // not 48 means that the pipes share the ring at y = 0, where the bellows would have been.
    EXPECT_EQ(47 * 16 + 46 * 8, full->nodes.GetCount());
    const TMeshReport r = CheckMesh(*full);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.overSharedEdges);
    EXPECT_GT(r.minJacobian, 0.0);
    ExpectOpenOnlyAtEndsAndCuts(*full, r, -0.546, 0.546, false);
}

// Each case spoils one property of an otherwise default joint, and both builders must answer with
// null. The cases on growth ratio, size factor and arc divisions also clear AutoMesh.
TEST(ExpansionJointShellMesh, JointsThatGiveNoModel)
{
    struct Case {
        const char* name;
        void (*change)(TOrvCompense&);
    };
    // A crown diameter of 0.4 makes the flank length 0.2 - 0.1365 - 0.007 - 0.06 = -0.0035. A size
    // factor of 0.5 makes the finest element 0.5 * sqrt(0.21 * 0.007) = 0.0192, longer than the
    // 0.01178 of the flank test's arc element. The huge counts still fit a 32-bit field
    // themselves, but the node totals that follow from them do not.
    const Case cases[] = {
        {"ratio 1", [](TOrvCompense& j) { j.AutoMesh = 0, j.MeshGrowthRatio = 1.0f; }},
        {"ratio 0", [](TOrvCompense& j) { j.AutoMesh = 0, j.MeshGrowthRatio = 0.0f; }},
        {"factor 0", [](TOrvCompense& j) { j.AutoMesh = 0, j.MeshSizeFactor = 0.0f; }},
        {"factor < 0", [](TOrvCompense& j) { j.AutoMesh = 0, j.MeshSizeFactor = -0.1f; }},
        {"finest element beyond the arc's", [](TOrvCompense& j) { j.AutoMesh = 0, j.MeshSizeFactor = 0.5f; }},
        {"overlapping crowns and roots", [](TOrvCompense& j) { j.WaveOuterDiameter = 0.4f; }},
        {"no divisions", [](TOrvCompense& j) { j.MeshRingCount = 0; }},
        {"no wall", [](TOrvCompense& j) { j.WaveThickness = 0.0f; }},
        // Counts past the 32-bit node numbering, as a damaged file could give.
        {"convolutions", [](TOrvCompense& j) { j.WaveCount = 2000000000; }},
        {"ring divisions", [](TOrvCompense& j) { j.MeshRingCount = 1000000000; }},
        {"arc divisions", [](TOrvCompense& j) { j.AutoMesh = 0, j.WaveElementCount = 2000000000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvCompense joint;
        c.change(joint);
        // The builders hand over ownership, so the temporary unique_ptr frees a model that is
        // returned against expectation.
        EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(joint.BuildExpansionJointSym(0)));
        EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(joint.BuildExpansionJointFull()));
    }
    // A callback that returns 0 stops the build. It is global state, so the destructor resets it
    // on every way out of the test; left in place it would stop the builds of later tests too.
    struct Stop {
        Stop() { ProgressCallback = [](const char*, const char*, std::int32_t, std::int32_t) { return 0; }; }
        ~Stop() { ProgressCallback = nullptr; }
    };
    const Stop stop;
    TOrvCompense joint;
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(joint.BuildExpansionJointSym(0)));
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(joint.BuildExpansionJointFull()));
    EXPECT_FALSE(joint.RebuildModels());
}

TEST(ExpansionJointShellMesh, GmshReadsBothModels)
{
    // Gmsh is an optional tool: the shell's lookup returns nonzero when it is not on the path, and
    // the test is then skipped, not failed.
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    // The process number in the name keeps test processes running at the same time out of each
    // other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-joint-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const bool quarter : {true, false}) {
        SCOPED_TRACE(quarter);
        TOrvCompense joint;
        joint.MeshRingCount = 2;
        std::unique_ptr<CGridModel> model(quarter ? joint.BuildExpansionJointSym(0) : joint.BuildExpansionJointFull());
        ASSERT_NE(nullptr, model);
        double minJ = 0.0;
        std::string log;
        // Acceptance alone could hide dropped elements, so the log must also name the model's full
        // element count.
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_NE(std::string::npos, log.find(std::to_string(model->elements.GetCount()) + " elements")) << log;
    }
    std::filesystem::remove_all(dir);
}

// The graded arc ends with the finest element a = 0.1 sqrt(r2 s) on radius
// rho: at the pipe in the quarter (a root arc, its outer surface on rho), at
// the middle of the bellows in the full model (a crown arc, its inner
// surface on rho).
TEST(ExpansionJointShellMesh, TheGradedArcEndsWithTheFinestElement)
{
    // a = 0.1 * sqrt(0.21 * 0.007) = 0.00383, which on radius 0.03 is an angle of 0.128 radians or
    // 7.3 degrees.
    const double rho = 0.03, s = 0.007, H = 2 * rho + s, a = 0.1 * std::sqrt(0.21 * s);
    // Distances of the arc centres from the joint's axis: 0.173 for a crown, 0.1665 for a root.
    const double Rc = 0.21 - s - rho, Rr = 0.1365 + rho;
    for (const bool quarter : {true, false}) {
        SCOPED_TRACE(quarter ? "quarter" : "full");
        TOrvCompense joint;
        joint.MeshRingCount = 2;
        std::unique_ptr<CGridModel> model(quarter ? joint.BuildExpansionJointSym(0) : joint.BuildExpansionJointFull());
        ASSERT_NE(nullptr, model);
        // Centre of the arc in the plane theta = 0. The height 3 H = 0.201 is the bellows' end in
        // the quarter and its middle in the full model, whose bellows runs from 0 to 0.402.
        const double cx = quarter ? Rr : Rc, cy = 3 * H;
        // The angles (from the arc's start) of the nodes at theta = 0 on
        // that arc, below its end.
        std::vector<double> angles;
        for (const CGridNode* node : model->nodes) {
            const CVector3D p = quarter ? node->secondPosition : node->coords;
            if (node->coords.z != 0.0f || node->coords.x < 0.0f || p.y > cy + 1e-6 || p.y < cy - rho)
                continue;
            // Mid-row nodes have to lie on the circle too: on the chord of the last row they would
            // be about 6e-5 off it, would be dropped here, and the angles below would no longer
            // alternate between ring and mid-row.
            if (std::fabs(std::hypot(p.x - cx, p.y - cy) - rho) > 1e-6)
                continue;
            // The angle is 0 straight below the centre, where the flank joins the arc, and 90
            // degrees level with the centre, where the arc ends.
            angles.push_back(std::atan2(std::fabs(p.x - cx), cy - p.y));
        }
        // Sorting through reverse iterators puts the largest angle first, so index 0 is the arc's
        // end, 1 the mid-row node and 2 the ring before it.
        std::sort(angles.rbegin(), angles.rend());
        // Ring, mid-row node, ring: the last row's two rings.
        ASSERT_GE(angles.size(), 3u);
        EXPECT_NEAR(3.141592653589793 / 2, angles[0], 1e-5);
        EXPECT_NEAR(a, rho * (angles[0] - angles[2]), 2e-3 * a);
        EXPECT_NEAR(0.5 * a, rho * (angles[0] - angles[1]), 2e-3 * a);
    }
}
