// Element result evaluation: scalars of every kind on shells and solids,
// the mapping modes, both averaging types, shell surfaces and layers, and
// the load-case combinations.
#include <gtest/gtest.h>

#include <cmath>

#include "ElementType.h"
#include "IPFE.h"
#include "SPFE.h"
#include "ShowFixtures.h"

namespace {
// Fills the tensor in the order XX, YY, ZZ, XY, XZ, YZ. The copy has no bounds check, so a list
// must not be longer than the tensor; the callers here pass six values.
CShowNode Record(std::initializer_list<float> t)
{
    CShowNode n;
    std::copy(t.begin(), t.end(), n.tensor);
    return n;
}

// Sets one scalar and the first tensor component. The other five components keep what they held,
// so a test that needs them copies them in after this call.
void SetPoint(CPointResult& p, CVector3D at, float scalar, float xx = 0.0f)
{
    p.position[0] = at.x;
    p.position[1] = at.y;
    p.position[2] = at.z;
    p.accumulated = scalar;
    p.tensor[0] = xx;
}

// A row of nx unit cubes along x, with neighbours sharing the four nodes of a face. The shows are
// built on the document, so it must outlive them.
struct HexDoc {
    explicit HexDoc(int nx) { doc.BuildHexahedronBox(static_cast<float>(nx), 1.0f, 1.0f, nx, 1, 1); }
    TGridDoc doc;
};
} // namespace

TEST(ShowEvaluation, EveryRowOfTheKindTableOnShellsAndSolids)
{
    CIPFE_8_6 solid;
    CSPFE_4_4 shell;
    // (1, 2, 3, 4, 5, 6) tells the components apart; (3, 1, 2, 2, 0, 0) has
    // closed-form principal values: half shears 2 +- sqrt 2 and 2, full
    // shears 2 +- sqrt 5 and 2, the shell's in-plane pair 2 +- sqrt 5.
    const CShowNode plain = Record({1, 2, 3, 4, 5, 6});
    const CShowNode tensor = Record({3, 1, 2, 2, 0, 0});
    const float r2 = std::sqrt(2.0f), r5 = std::sqrt(5.0f);
    // For the record (3, 1, 2, 2, 0, 0) the squared normal differences give 4 + 1 + 1 = 6 and the
    // half shear adds 6 * 1 * 1 = 6, so the root is that of 12. Kind 77 uses the full shear: 6 / 2
    // + 3 * 2 * 2 = 15.
    const float strainSum = std::sqrt(12.0f);
    // Groups the kinds that must give one result. Solid and shell have separate columns because
    // kinds 32, 33 and 74 differ between them: the shell takes the in-plane pair, while the solid
    // sorts three principal values.
    struct Row {
        std::vector<int> kinds;
        const CShowNode* record;
        float solid, shell;
    } rows[] = {
        {{26, 39, 52, 67, 100}, &plain, 1, 1},
        {{27, 40, 53, 68, 101}, &plain, 2, 2},
        {{28, 41, 54, 69, 102}, &plain, 3, 3},
        {{29, 42, 55, 70, 103}, &plain, 4, 4},
        {{30, 43, 56, 71, 104}, &plain, 5, 5},
        {{31, 44, 57, 72, 105}, &plain, 6, 6},
        {{32, 45, 58}, &tensor, 2 + r2, 2 + r5},
        {{33, 46, 59}, &tensor, 2, 2 - r5},
        {{34, 47, 60}, &tensor, 2 - r2, 2 - r2},
        {{35, 48, 61}, &tensor, 2 * r2, 2 * r2},
        {{36, 62}, &tensor, 0.47140452079103173f * strainSum, 0.47140452079103173f * strainSum},
        {{49}, &tensor, 0.47140452079103173f * strainSum, 0.47140452079103173f * strainSum},
        {{73}, &tensor, 2 + r5, 2 + r5},
        {{74}, &tensor, 2, 2 - r5},
        {{75}, &tensor, 2 - r5, 2 - r5},
        {{76}, &tensor, 2 * r5, 2 * r5},
        {{77}, &tensor, std::sqrt(15.0f), std::sqrt(15.0f)},
        {{37, 38, 50, 51, 63, 64, 65, 66, 78, 90, 99, 25, 106, 200}, &tensor, 0, 0},
    };
    for (const Row& row : rows)
        for (const int kind : row.kinds) {
            CShowNode s = *row.record, h = *row.record;
            // Starting from 99 shows that kinds without a formula write a zero and do not merely
            // leave the old value.
            s.value = h.value = 99.0f;
            ComputeScalarOfKind(s, kind, &solid);
            ComputeScalarOfKind(h, kind, &shell);
            EXPECT_NEAR(s.value, row.solid, 1e-4f) << "solid, kind " << kind;
            EXPECT_NEAR(h.value, row.shell, 1e-4f) << "shell, kind " << kind;
        }
    // A component kind gives at the display nodes what it gives at the
    // points, so that the least-squares mapping shows the same component as
    // the other mappings.
    for (const int kind : {26, 27, 28, 29, 30, 31, 39, 43, 44, 56, 57, 67, 70, 71, 72, 100, 103, 104, 105}) {
        CShowNode node = plain;
        ComputeScalarOfKind(node, kind, &solid);
        CPointResult point;
        std::copy(plain.tensor, plain.tensor + 6, point.tensor);
        // AddQuantity adds to what is there, so the sum has to start at zero to be comparable with
        // the node's value.
        point.accumulated = 0.0f;
        point.AddQuantity(kind, &solid);
        EXPECT_EQ(node.value, point.accumulated) << "kind " << kind;
    }
    // Kind 49 takes the Poisson's ratio of an isotropic material.
    CMaterialIso steel;
    // The factor is 1.5 / (1 + NU), here 1.5 / 1.3, so the result rises from about 1.633 to 1.884.
    // The table above ran without a material and matches a ratio of 0.5, for which the factor is
    // 1.
    steel.properties[CMaterialIso::NU] = 0.3f;
    solid.SetMaterial(&steel);
    CShowNode s = tensor;
    ComputeScalarOfKind(s, 49, &solid);
    EXPECT_NEAR(s.value, (1.5 / 1.3) * 1.4142135623730951 / 3.0 * std::sqrt(12.0), 1e-4);
    // The material is declared after the element and so is destroyed first; detaching it leaves no
    // pointer to a dead object.
    solid.SetMaterial(nullptr);
    // The small cases: one axial component, a pure in-plane shear, zeros.
    CShowNode axial = Record({1, 0, 0, 0, 0, 0});
    ComputeScalarOfKind(axial, 36, &solid);
    EXPECT_NEAR(axial.value, 0.6667f, 1e-4f);
    ComputeScalarOfKind(axial, 77, &solid);
    EXPECT_FLOAT_EQ(axial.value, 1.0f);
    // The same shear of 1 gives 1 on the shell, which takes it in full, and 0.5 on the solid,
    // which halves it.
    CShowNode shear = Record({0, 0, 0, 1, 0, 0});
    ComputeScalarOfKind(shear, 32, &shell);
    EXPECT_FLOAT_EQ(shear.value, 1.0f);
    ComputeScalarOfKind(shear, 32, &solid);
    EXPECT_NEAR(shear.value, 0.5f, 1e-6f);
    CShowNode zero = Record({0, 0, 0, 0, 0, 0});
    zero.value = 5.0f;
    ComputeScalarOfKind(zero, 75, &solid);
    EXPECT_EQ(zero.value, 0.0f);
}

// A beam's two points hold its section forces Qx', Qy', Nz', Mx', My', Mz'
// on its own axes at its two ends: no axes pass turns them, each kind of
// 100 to 105 reads its own force, and each end shows its own point.
TEST(ShowEvaluation, BeamSectionForcesStayOnTheBeamAndAtTheirEnds)
{
    BeamChain chain(1);
    CShow show;
    CShowSE& se = *show.AddModel(&chain.model);
    CShowFE& fe = *se.elements[0];
    ASSERT_EQ(2, fe.pointCount);
    // The twelve values are distinct, so a swapped end, a swapped component or a lost sign would
    // show.
    const float forces[2][6] = {{1, 2, 3, 4, 5, 6}, {-10, -20, -30, -40, -50, -60}};
    for (int p = 0; p < 2; ++p) {
        fe.points[p].position[0] = p == 0 ? -1.0f : 1.0f;
        std::copy_n(forces[p], 6, fe.points[p].tensor);
    }
    se.TransformToLocalAxes(false);
    se.TransformToPointAxes(false);
    se.TransformToThirdAxes(false);
    se.TransformToElementAxesAll(false);
    for (int p = 0; p < 2; ++p)
        for (int c = 0; c < 6; ++c)
            EXPECT_FLOAT_EQ(forces[p][c], fe.points[p].tensor[c]) << p << " " << c;
    for (int c = 0; c < 6; ++c) {
        const int kind = 100 + c;
        // The points are not cleared between kinds, so the expected single force also shows that
        // the call starts its sum afresh.
        se.ComputePointResults(kind, 0);
        EXPECT_FLOAT_EQ(forces[0][c], fe.points[0].accumulated) << kind;
        EXPECT_FLOAT_EQ(forces[1][c], fe.points[1].accumulated) << kind;
        for (int mode : {0, 2}) {
            // Mode 0 adds to the node values, so without this the second kind would be mapped on
            // top of the first.
            se.ClearNodeValues();
            se.MapPointsToNodes(mode);
            EXPECT_FLOAT_EQ(forces[0][c], fe.nodes[0].value) << kind << " mode " << mode;
            EXPECT_FLOAT_EQ(forces[1][c], fe.nodes[1].value) << kind << " mode " << mode;
        }
    }
}

TEST(ShowEvaluation, MappingModes)
{
    HexDoc hex(1);
    CShow show(&hex.doc);
    CShowSE& se = *show.GetAt(0);
    CShowFE& fe = *se.GetElement(0);
    ASSERT_EQ(fe.pointCount, 8);
    // One over the root of three, the place of the points in a two-by-two-by-two Gauss rule.
    const float g = 0.57735026f;
    int corners[64];
    ASSERT_EQ(fe.element->GetCornerPointIndices(corners), 8);
    // The values -5 and 5 tie for the greatest magnitude and 0.5 and -0.5 for the smallest, which
    // makes modes 1 and 100 show how they settle a tie.
    const float scalars[8] = {1.0f, -5.0f, 3.0f, 5.0f, 0.5f, -0.5f, 2.0f, 4.0f};
    const auto poly = [](const CVector3D& q) { return 1 + 2 * q.x + 3 * q.y + 4 * q.z + 5 * q.x * q.y * q.z; };
    for (int p = 0; p < 8; ++p) {
        // The three low bits of p choose the signs of x, y and z: p = 5 is binary 101 and gives
        // (g, -g, g).
        const CVector3D at((p & 1) ? g : -g, (p & 2) ? g : -g, (p & 4) ? g : -g);
        SetPoint(fe.points[p], at, scalars[p], poly(at));
    }
    // Mode 0 at a node standing on a point gives that point's value.
    const CVector3D node0 = fe.DisplayNodeCoords(0);
    // Moves point 0 onto the node. The tensor component falls back to 0 here, which the check of
    // mode 2 relies on.
    SetPoint(fe.points[0], node0, 1.0f);
    se.ClearNodeValues();
    se.MapPointsToNodes(0);
    EXPECT_NEAR(fe.nodes[0].value, 1.0f, 1e-5f);
    // The values at a face centre are weighted means of the points, so they stay strictly between
    // the extremes -5 and 5.
    for (const CShowNode& n : fe.faceCentres) {
        EXPECT_GT(n.value, -5.0f);
        EXPECT_LT(n.value, 5.0f);
    }
    // The mapped value is added.
    se.MapPointsToNodes(0);
    EXPECT_NEAR(fe.nodes[0].value, 2.0f, 1e-5f);

    // No clearing is needed: this mode replaces the value, so the sum left by the two earlier
    // passes does not matter.
    se.MapPointsToNodes(1);
    EXPECT_EQ(fe.nodes[6].value, -5.0f); // first of equal magnitudes
    EXPECT_EQ(fe.faceCentres[2].value, -5.0f);
    se.MapPointsToNodes(100);
    EXPECT_EQ(fe.nodes[6].value, 0.5f);
    // An unknown mode leaves the nodes as the previous mapping left them.
    se.MapPointsToNodes(7);
    EXPECT_EQ(fe.nodes[6].value, 0.5f);

    // The nearest point is copied as a whole, scalar and tensor alike; for node 0 that is the
    // point moved onto it.
    se.MapPointsToNodes(2);
    EXPECT_EQ(fe.nodes[0].value, 1.0f);
    EXPECT_EQ(fe.nodes[0].tensor[0], 0.0f);

    // Least squares through the eight corner points reproduces a trilinear
    // field everywhere.
    SetPoint(fe.points[0], CVector3D(-g, -g, -g), 1.0f, poly(CVector3D(-g, -g, -g)));
    se.MapPointsToNodes(3);
    for (int k = 0; k < fe.GetNodeCount(); ++k)
        EXPECT_NEAR(fe.nodes[static_cast<std::size_t>(k)].tensor[0], poly(fe.DisplayNodeCoords(k)), 1e-3f) << k;
    for (int j = 0; j < fe.GetFaceCentreCount(); ++j)
        EXPECT_NEAR(fe.faceCentres[static_cast<std::size_t>(j)].tensor[0], poly(fe.FaceCentreCoords(j)), 1e-3f);
    // The fit fills the tensors; the scalar that is shown has to be computed from them in this
    // separate step.
    se.ComputeNodeScalars(26);
    EXPECT_NEAR(fe.nodes[0].value, poly(fe.DisplayNodeCoords(0)), 1e-3f);

    // A shell has no eight corner points: least squares takes each display
    // node's nearest point instead of leaving it at zero.
    TGridDoc plate;
    ASSERT_TRUE(plate.BuildQuadPlate(1.0f, 1.0f, 1, 1, 0.1f, 0));
    CShow shellShow(&plate);
    CShowSE& ss = *shellShow.GetAt(0);
    CShowFE& shell = *ss.GetElement(0);
    ASSERT_LT(shell.element->GetCornerPointIndices(corners), 8);
    shell.pointCount = 4;
    for (int p = 0; p < shell.pointCount; ++p) {
        const CVector3D at((p & 1) ? g : -g, (p & 2) ? g : -g, 0.0f);
        // The tensor value names its point, so 12 at a node can only have come from point 2.
        SetPoint(shell.points[p], at, 0.0f, 10.0f + static_cast<float>(p));
    }
    ss.ClearNodeValues();
    ss.MapPointsToNodes(3);
    for (int k = 0; k < shell.GetNodeCount(); ++k) {
        const CVector3D at = shell.DisplayNodeCoords(k);
        const auto squared = [&at](const float* q) {
            return (at.x - q[0]) * (at.x - q[0]) + (at.y - q[1]) * (at.y - q[1]) + (at.z - q[2]) * (at.z - q[2]);
        };
        // Works out the nearest point independently. The strict comparison gives a tie to the
        // lower index.
        int nearest = 0;
        for (int p = 1; p < shell.pointCount; ++p)
            if (squared(shell.points[p].position) < squared(shell.points[nearest].position))
                nearest = p;
        EXPECT_EQ(shell.nodes[static_cast<std::size_t>(k)].tensor[0], 10.0f + static_cast<float>(nearest)) << k;
    }
}

TEST(ShowEvaluation, AveragingOverSharedNodes)
{
    HexDoc hex(2);
    CShow show(&hex.doc);
    CShowSE& se = *show.GetAt(0);
    CShowFE& a = *se.GetElement(0);
    CShowFE& b = *se.GetElement(1);
    const auto fill = [](CShowFE& fe, float v) {
        for (CShowNode& n : fe.nodes)
            n.value = v;
    };
    // Compares global node numbers, because the local index of a shared node differs from one
    // element to the next.
    const auto shared = [&](int i) {
        const std::int32_t n = a.element->nodeNumbers[static_cast<std::size_t>(i)];
        return b.element->FindLocalNode(n) >= 0;
    };
    struct Case {
        int type;
        float va, vb, bFlag;
        float sharedValue, aOwn, bOwn;
    } cases[] = {
        {1, 1.0f, 3.0f, 1, 2.0f, 1.0f, 3.0f},
        {2, 1.0f, -3.0f, 1, -3.0f, 1.0f, -3.0f},
        {1, 1.0f, 3.0f, 0, 1.0f, 1.0f, 0.0f},  // b does not take part, but gets the result
        {7, 1.0f, 3.0f, 1, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Averaging overwrites the node values, so both elements are filled again for each case.
        fill(a, c.va);
        fill(b, c.vb);
        a.averaged = 1;
        b.averaged = static_cast<std::int32_t>(c.bFlag);
        se.AverageNodeValues(c.type);
        int sharedCount = 0;
        for (int i = 0; i < 8; ++i) {
            const float expected = shared(i) ? c.sharedValue : c.aOwn;
            sharedCount += shared(i) ? 1 : 0;
            EXPECT_FLOAT_EQ(a.nodes[static_cast<std::size_t>(i)].value, expected) << "type " << c.type << " node " << i;
        }
        EXPECT_EQ(sharedCount, 4);
        // Finds the first node of b that a does not have, where no neighbour can influence the
        // result.
        const int bOnly = [&] {
            for (int i = 0; i < 8; ++i)
                if (a.element->FindLocalNode(b.element->nodeNumbers[static_cast<std::size_t>(i)]) < 0)
                    return i;
            return -1;
        }();
        EXPECT_FLOAT_EQ(b.nodes[static_cast<std::size_t>(bOnly)].value, c.bOwn) << "type " << c.type;
    }

    // Shells average each surface on its own.
    TGridDoc plate;
    ASSERT_TRUE(plate.BuildQuadPlate(2.0f, 1.0f, 2, 1, 0.1f, 0));
    CShow shellShow(&plate);
    CShowSE& ss = *shellShow.GetAt(0);
    CShowFE& s0 = *ss.GetElement(0);
    CShowFE& s1 = *ss.GetElement(1);
    // Display nodes come in pairs per element node, 2i on one surface and 2i + 1 on the other.
    // Separate means give 2 and 20; mixing the surfaces would give 11.
    for (int i = 0; i < 4; ++i) {
        s0.nodes[static_cast<std::size_t>(2 * i)].value = 1.0f;
        s0.nodes[static_cast<std::size_t>(2 * i + 1)].value = 10.0f;
        s1.nodes[static_cast<std::size_t>(2 * i)].value = 3.0f;
        s1.nodes[static_cast<std::size_t>(2 * i + 1)].value = 30.0f;
    }
    ss.SetAllElementsMode(1);
    ss.AverageNodeValues(1);
    int pairs = 0;
    for (int i = 0; i < 4; ++i)
        if (s1.element->FindLocalNode(s0.element->nodeNumbers[static_cast<std::size_t>(i)]) >= 0) {
            ++pairs;
            EXPECT_FLOAT_EQ(s0.nodes[static_cast<std::size_t>(2 * i)].value, 2.0f);
            EXPECT_FLOAT_EQ(s0.nodes[static_cast<std::size_t>(2 * i + 1)].value, 20.0f);
        }
    // The plates share one edge, hence two nodes. The count also guards against a loop that
    // checked nothing.
    EXPECT_EQ(pairs, 2);
}

TEST(ShowEvaluation, ShellSurfacesAndLayers)
{
    TGridDoc plate;
    ASSERT_TRUE(plate.BuildQuadPlate(1.0f, 1.0f, 1, 1, 0.1f, 0));
    // A reference into the document's model: the changes of code and IN1 below reach the element
    // through it, without building the show again.
    CElementType& type = *plate.GetFirstModel()->GetElementType(1);
    CShow show(&plate);
    CShowFE& fe = *show.GetAt(0)->GetElement(0);
    const auto setPair = [&fe](int i, float za, float zb, float a, float b) {
        SetPoint(fe.points[2 * i], CVector3D(0, 0, za), 0.0f, a);
        SetPoint(fe.points[2 * i + 1], CVector3D(0, 0, zb), 0.0f, b);
    };
    fe.pointCount = 4;
    // The first pair lies on both sides of the mid-surface; the second has one point at height 0,
    // which is the special case tested further down.
    setPair(0, -0.5f, 0.5f, 1.0f, 3.0f);
    setPair(1, 0.0f, 0.5f, 1.0f, 3.0f);
    // Not a layered type: nothing moves.
    type.code = 4445;
    type.IN1 = 2;
    fe.ExtrapolateShellSurfaces();
    EXPECT_EQ(fe.points[0].tensor[0], 1.0f);
    type.code = 16840;
    fe.ExtrapolateShellSurfaces();
    // The line through (-0.5, 1) and (0.5, 3) carried to the surfaces.
    EXPECT_FLOAT_EQ(fe.points[0].tensor[0], 4.0f);
    EXPECT_FLOAT_EQ(fe.points[1].tensor[0], 0.0f);
    EXPECT_EQ(fe.points[0].position[2], 1.0f);
    EXPECT_EQ(fe.points[1].position[2], -1.0f);
    // A pair with a point on the mid-surface is left as it was.
    EXPECT_EQ(fe.points[2].tensor[0], 1.0f);
    EXPECT_EQ(fe.points[3].tensor[0], 3.0f);
    EXPECT_EQ(fe.points[2].position[2], 0.0f);
    EXPECT_TRUE(std::isfinite(fe.points[2].tensor[0]));

    // Layers of three points: middle, first and last of each group.
    type.IN1 = 3;
    // Six points in groups of three make two layers, and point p holds p + 1, so the scalar tells
    // where it came from.
    fe.pointCount = 6;
    for (int p = 0; p < 6; ++p)
        SetPoint(fe.points[p], CVector3D(), 0.0f, static_cast<float>(p + 1));
    struct Case {
        std::int32_t flags;
        std::vector<float> scalars;
    } cases[] = {
        {2, {2, 2, 2, 5, 5, 5}},
        {4, {1, 0, 0, 4, 0, 0}},
        {8, {0, 0, 3, 0, 0, 6}},
    };
    for (const Case& c : cases) {
        for (CPointResult& p : fe.points)
            p.accumulated = 0.0f;
        fe.element->SetFlags(c.flags);
        // Reversed limits, so that the first scalar met replaces both.
        float min = 100.0f, max = -100.0f;
        show.GetAt(0)->ComputeLayerScalars(26, min, max);
        for (int p = 0; p < 6; ++p)
            EXPECT_FLOAT_EQ(fe.points[p].accumulated, c.scalars[static_cast<std::size_t>(p)]) << c.flags << " " << p;
        EXPECT_FLOAT_EQ(max, *std::max_element(c.scalars.begin(), c.scalars.end()));
    }
}

TEST(ShowEvaluation, CombinationsOfLoadCases)
{
    HexDoc hex(1);
    // The three shows share one mesh but hold separate results, so points can be paired by
    // position in the lists.
    CShow own(&hex.doc), first(&hex.doc), second(&hex.doc);
    CPointResult& p = own.GetAt(0)->GetElement(0)->points[0];
    CPointResult& f = first.GetAt(0)->GetElement(0)->points[0];
    CPointResult& s = second.GetAt(0)->GetElement(0)->points[0];
    const float fv[6] = {1, -2, 3, 0, 0, 0}, sv[6] = {4, 4, -4, 1, 0, 0};
    std::copy_n(fv, 6, f.tensor);
    std::copy_n(sv, 6, s.tensor);

    own.SetLinearCombination(first, second, 2.0f, 0.5f);
    // Component by component: 2 * 1 + 0.5 * 4 = 4, 2 * -2 + 0.5 * 4 = -2, 2 * 3 - 0.5 * 4 = 4, and
    // 0.5 * 1 = 0.5.
    EXPECT_EQ(std::vector<float>(p.tensor, p.tensor + 6), (std::vector<float>{4, -2, 4, 0.5f, 0, 0}));
    own.CopyPointValues(first);
    own.AddSquares(second);
    // Only the added case is squared; the values already there are taken as they are: 1 + 16 = 17,
    // -2 + 16 = 14, 3 + 16 = 19.
    EXPECT_EQ(std::vector<float>(p.tensor, p.tensor + 6), (std::vector<float>{17, 14, 19, 1, 0, 0}));
    // A negative value has no real root and must pass through unchanged instead of turning into
    // NaN.
    p.tensor[1] = -9.0f;
    own.TakeSquareRoots();
    EXPECT_FLOAT_EQ(p.tensor[0], std::sqrt(17.0f));
    EXPECT_EQ(p.tensor[1], -9.0f);

    // The maximum starts at the lowest float, so the first case wins even with a negative scalar.
    own.ResetEnvelope();
    EXPECT_EQ(p.maximum, -FLT_MAX);
    f.accumulated = 3.0f;
    own.UpdateEnvelope(first);
    EXPECT_EQ(p.maximum, 3.0f);
    // The signs are those of the tensor that gave the maximum, (1, -2, 3, 0, 0, 0); zero counts as
    // plus.
    EXPECT_EQ(std::string(p.signs, 6), "+-++++");
    s.accumulated = 2.0f;
    own.UpdateEnvelope(second); // smaller: kept
    EXPECT_EQ(std::string(p.signs, 6), "+-++++");
    const float pv[6] = {-1, -2, -3, 4, -5, 6};
    std::copy_n(pv, 6, p.tensor);
    // A stored sign replaces the sign of a component and does not multiply it: -1 under plus
    // becomes 1, and -2 under minus stays -2. The pattern call below follows the same rule.
    own.ApplyEnvelopeSigns();
    EXPECT_EQ(std::vector<float>(p.tensor, p.tensor + 6), (std::vector<float>{1, -2, 3, 4, 5, 6}));
    own.ApplySignPattern("--+-++");
    EXPECT_EQ(std::vector<float>(p.tensor, p.tensor + 6), (std::vector<float>{-1, -2, 3, -4, 5, 6}));
    // The six factors go to the six components in order, so the first doubles and the last becomes
    // zero.
    own.ScalePointValues(2, 1, 1, 1, 1, 0);
    EXPECT_EQ(p.tensor[0], -2.0f);
    EXPECT_EQ(p.tensor[5], 0.0f);
    p.accumulated = 1.0f;
    own.MaxPointValue(first);
    EXPECT_EQ(p.accumulated, 3.0f);

    // Elements of different point counts are not paired.
    first.GetAt(0)->GetElement(0)->pointCount = 4;
    own.CopyPointValues(first);
    EXPECT_EQ(p.tensor[0], -2.0f);
    own.ClearPointValues();
    EXPECT_EQ(p.tensor[0], 0.0f);
    EXPECT_EQ(p.accumulated, 0.0f);
}

TEST(ShowEvaluation, CombiningLoadCasesAndSurfaceValues)
{
    // A solid whose results stand in global axes (IN1 not positive): the
    // factors a (normal), b (XY), c (XZ), e (YZ) scale what is added. The
    // former's rule with the sign: its type still gives eight points.
    HexDoc hex(1);
    hex.doc.GetFirstModel()->GetElementType(1)->IN1 = -222;
    CShow own(&hex.doc), other(&hex.doc);
    CShowFE& fe = *own.GetAt(0)->GetElement(0);
    CShowFE& from = *other.GetAt(0)->GetElement(0);
    const float c[6] = {1, 2, 3, 4, 5, 6};
    for (int p = 0; p < from.pointCount; ++p) {
        SetPoint(from.points[p], CVector3D(0.1f, 0.2f, 0.3f), 0.0f);
        std::copy_n(c, 6, from.points[p].tensor);
    }
    // A starting value other than zero shows that the results are added and not replaced.
    fe.points[0].tensor[0] = 10.0f;
    // The three normal components take the factor 2, giving 10 + 2 * 1 = 12, 4 and 6. The shears
    // take 3, 4 and 5 in turn: 3 * 4 = 12, 4 * 5 = 20 and 5 * 6 = 30.
    own.GetAt(0)->CombineResults(*other.GetAt(0), 2.0f, 3.0f, 4.0f, 5.0f, false, false);
    EXPECT_EQ(std::vector<float>(fe.points[0].tensor, fe.points[0].tensor + 6),
              (std::vector<float>{12, 4, 6, 12, 20, 30}));
    EXPECT_EQ(fe.points[0].position[2], 0.3f);
    // A hidden element is left out.
    fe.SetShown(false, false);
    own.GetAt(0)->CombineResults(*other.GetAt(0), 1, 1, 1, 1, false, false);
    // With factors of 1 a shown element would have reached 13.
    EXPECT_EQ(fe.points[0].tensor[0], 12.0f);

    // Shells with averaging: both points of a pair end alike.
    TGridDoc plate;
    ASSERT_TRUE(plate.BuildQuadPlate(1.0f, 1.0f, 1, 1, 0.1f, 0));
    CShow shells(&plate), loads(&plate);
    CShowFE& s = *shells.GetAt(0)->GetElement(0);
    CShowFE& l = *loads.GetAt(0)->GetElement(0);
    l.pointCount = 2;
    SetPoint(l.points[0], CVector3D(0, 0, -0.5f), 0.0f, 2.0f);
    SetPoint(l.points[1], CVector3D(0, 0, 0.5f), 0.0f, 4.0f);
    // The pair's mean is (2 + 4) / 2 = 3. Turning it into the element axes may spread it over the
    // components but keeps the sum of the normal ones, which is why the sum is checked.
    s.CombineWith(l, 1, 1, 1, 1, true, false);
    EXPECT_EQ(s.pointCount, 2);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(s.points[0].tensor[k], s.points[1].tensor[k]) << k;
    // Averaging makes the tensors equal but leaves the two points at their own heights.
    EXPECT_EQ(s.points[1].position[2], 0.5f);
    float sum = 0.0f; // the mean membrane state, turned into the element axes
    for (int k = 0; k < 3; ++k)
        sum += s.points[0].tensor[k];
    EXPECT_NEAR(sum, 3.0f, 1e-5f);

    // A wall in the x-z plane: the global tensor's in-plane stresses XX and
    // ZZ both stay, turned into the element axes, with nothing across the
    // wall; with or without the pair's averaging.
    {
        TGridDoc wall;
        ASSERT_TRUE(wall.BuildQuadPlate(1.0f, 1.0f, 1, 1, 0.1f, 0));
        // Puts the plate's y into z, which stands it upright. The node list may have empty places,
        // as may the element list.
        for (CGridNode* node : wall.GetFirstModel()->nodes)
            if (node != nullptr)
                node->coords = CVector3D(node->coords.x, 0.0f, node->coords.y);
        for (CBaseFE* element : wall.GetFirstModel()->elements)
            if (element != nullptr)
                element->Prepare();
        for (const bool average : {true, false}) {
            SCOPED_TRACE(average);
            // Fresh shows for each pass, because combining adds to what the previous pass would
            // have left.
            CShow own(&wall), unit(&wall);
            CShowFE& to = *own.GetAt(0)->GetElement(0);
            CShowFE& from = *unit.GetAt(0)->GetElement(0);
            from.pointCount = 2;
            for (int p = 0; p < 2; ++p) {
                SetPoint(from.points[p], CVector3D(0, 0, p == 0 ? -0.5f : 0.5f), 0.0f);
                const float global[6] = {10.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f};
                std::copy_n(global, 6, from.points[p].tensor);
            }
            to.CombineWith(from, 1, 1, 1, 1, average, false);
            for (int p = 0; p < 2; ++p) {
                const float* t = to.points[p].tensor;
                // The sum 10 + 4 = 14 and the greater value 10 hold whichever element axis comes
                // first, so the test does not depend on the direction of the axes.
                EXPECT_NEAR(14.0f, t[0] + t[1], 1e-4f) << p;
                EXPECT_NEAR(10.0f, std::max(t[0], t[1]), 1e-4f) << p;
                EXPECT_NEAR(0.0f, t[2], 1e-6f) << p;
                EXPECT_NEAR(0.0f, t[3], 1e-4f) << p;
            }
        }
    }

    // Surface values of a shell's display-node pairs and first two faces.
    s.SetSurfaceValues(1, 1.0f, 2.0f, {});
    EXPECT_EQ(s.nodes[6].value, 1.0f);
    EXPECT_EQ(s.nodes[7].value, 2.0f);
    EXPECT_EQ(s.faceCentres[1].value, 2.0f);
    // The element has no node 99, so nothing changes.
    s.SetSurfaceValues(2, 5.0f, 6.0f, {99});
    EXPECT_EQ(s.nodes[0].value, 1.0f);
    // Mode 3 with one listed node changes that node's pair, display nodes 2 and 3, and both faces
    // with it.
    s.SetSurfaceValues(3, 5.0f, 6.0f, {s.element->nodeNumbers[1]});
    EXPECT_EQ(s.nodes[2].value, 5.0f);
    EXPECT_EQ(s.nodes[0].value, 1.0f);
    EXPECT_EQ(s.faceCentres[0].value, 5.0f);
    EXPECT_EQ(s.faceCentres[1].value, 6.0f);
    // Each face takes the mean of its four display nodes: (1 + 5 + 1 + 1) / 4 = 2 and (2 + 6 + 2 +
    // 2) / 4 = 3.
    s.AverageSurfaceValues();
    EXPECT_FLOAT_EQ(s.faceCentres[0].value, 2.0f);
    EXPECT_FLOAT_EQ(s.faceCentres[1].value, 3.0f);
    shells.GetAt(0)->ScaleSurfaceValues(2.0f);
    EXPECT_FLOAT_EQ(s.nodes[2].value, 10.0f);
    EXPECT_FLOAT_EQ(s.faceCentres[1].value, 6.0f);
    // At the place of a display node the interpolation must return that node's own value, the
    // doubled 10.
    EXPECT_FLOAT_EQ(s.InterpolateNodeValue(s.DisplayNodeCoords(2)), 10.0f);
}
