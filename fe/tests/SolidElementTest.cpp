/*
 * Checks the solid elements listed by AllSolids() against values worked out independently: shape
 * functions, derivatives, face normals, integration rules, strain matrices, mirrored and turned
 * node orders, results at integration points and triangle data. Many tests pick an element by its
 * index in that list, so inserting a member there changes which element they run on. SolidModel
 * builds a grid with one element, sets its type and calls Prepare, after which nodePoints and
 * faceCentres can be read. Face numbers count from zero here except in GetFaceAxes, which counts
 * from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "GridNode.h"
#include "GridSection.h"
#include "IntegrationRules.h"
#include "SPFE.h"
#include "SolidTestModels.h"
#include "TextError.h"

namespace {
// Interior points of every natural space (inside tetrahedra, wedges and cubes).
const CVector3D kInterior[] = {{0.2f, 0.3f, 0.1f}, {0.1f, 0.15f, 0.6f}, {0.45f, 0.05f, 0.3f}};

// Sums one term per edge of the closed polygon, wrapping from the last node to the first. The
// result points to the side from which the nodes run counterclockwise, and for a flat face its
// length is twice the area: the square (0,0), (1,0), (1,1), (0,1) gives z = 2. It uses only the
// face table and nodePoints, so it can judge FaceNormal independently.
CVector3D Newell(const CIPFE& e, int face)
{
    const int n = e.GetFaceNodeCount(face);
    const int* row = e.GetFaceNodes(face);
    CVector3D normal;
    for (int k = 0; k < n; ++k) {
        const CVector3D a = e.nodePoints[static_cast<std::size_t>(row[k])];
        const CVector3D b = e.nodePoints[static_cast<std::size_t>(row[(k + 1) % n])];
        normal += CVector3D((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal;
}

// Plain mean of the listed nodes, mid-side nodes included: a point inside a convex element, though
// not always its centre of mass. The division requires n above zero.
CVector3D Centroid(const CIPFE& e, const int* ids, int n)
{
    CVector3D sum;
    for (int k = 0; k < n; ++k)
        sum += e.nodePoints[static_cast<std::size_t>(ids[k])];
    return sum / static_cast<float>(n);
}

// Returns the local indices 0 to n - 1, so that Centroid can average a whole element the way it
// averages a face row.
std::vector<int> AllNodes(const CIPFE& e)
{
    std::vector<int> ids(static_cast<std::size_t>(e.GetNodeCount()));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}
} // namespace

TEST(SolidElement, ShapeFunctionsAreKroneckerAtNodesAndSumToOne)
{
    for (const SolidMember& member : AllSolids()) {
        SCOPED_TRACE(member.name);
        std::unique_ptr<CIPFE> e(member.make());
        const int n = e->GetNodeCount();
        // The largest member, 20_6, has twenty nodes; the other arrays of 20 in these tests rest
        // on the same limit.
        float values[20];
        for (int i = 0; i < n; ++i) {
            // Evaluating at node i must give 1 for function i and 0 for the others, which is what
            // makes nodal values interpolate exactly.
            ASSERT_EQ(e->ShapeFunctions(values, e->GetNodeNatural(i)), n);
            for (int j = 0; j < n; ++j)
                EXPECT_NEAR(values[j], i == j ? 1.0f : 0.0f, 1e-6f) << "node " << i + 1 << " function " << j + 1;
        }
        for (const CVector3D& p : kInterior) {
            e->ShapeFunctions(values, p);
            EXPECT_NEAR(std::accumulate(values, values + n, 0.0f), 1.0f, 1e-5f);
        }
    }
}

TEST(SolidElement, DerivativesAgreeWithCentralDifferences)
{
    // A central difference is exact for a function at most quadratic in the stepped coordinate.
    // The step is large enough that float rounding, about 1e-7 divided by 2h, stays far below the
    // tolerance, and small enough that the kInterior point with y = 0.05 remains inside.
    constexpr float h = 1e-2f;
    for (const SolidMember& member : AllSolids()) {
        SCOPED_TRACE(member.name);
        std::unique_ptr<CIPFE> e(member.make());
        const int n = e->GetNodeCount();
        for (const CVector3D& p : kInterior) {
            float d[3][20] = {};
            ASSERT_EQ(e->ShapeDerivatives(d[0], d[1], d[2], p), n);
            for (int axis = 0; axis < 3; ++axis) {
                CVector3D plus = p, minus = p;
                plus[axis] += h;
                minus[axis] -= h;
                float up[20], down[20];
                e->ShapeFunctions(up, plus);
                e->ShapeFunctions(down, minus);
                for (int i = 0; i < n; ++i)
                    EXPECT_NEAR(d[axis][i], (up[i] - down[i]) / (2.0f * h), 2e-3f) << "axis " << axis << " node " << i + 1;
            }
        }
    }
}

TEST(SolidElement, FaceRowsAndNormalsPointOutOfAnUnmirroredElement)
{
    for (const SolidMember& member : AllSolids()) {
        SCOPED_TRACE(member.name);
        // Unequal factors make a normal or centre computed without the Jacobian differ from the
        // right one on slanted faces.
        SolidModel m(member, CVector3D(2.0f, 1.0f, 3.0f));
        const CIPFE& e = *m.element;
        const std::vector<int> all = AllNodes(e);
        // For a convex element the vector from this point to a face's centroid leaves through that
        // face, which gives a sign reference that needs no table.
        const CVector3D inside = Centroid(e, all.data(), e.GetNodeCount());
        for (int f = 0; f < e.GetFaceCount(); ++f) {
            SCOPED_TRACE("face " + std::to_string(f));
            const CVector3D outward = Centroid(e, e.GetFaceNodes(f), e.GetFaceNodeCount(f)) - inside;
            const CVector3D newell = Newell(e, f);
            // A positive product means that the row's nodes run counterclockwise seen from
            // outside.
            EXPECT_GT(DotProduct(newell, outward), 0.0f);
            const CVector3D natural = e.GetFaceCentreNatural(f);
            const CVector3D normal = e.FaceNormal(f, natural, false);
            EXPECT_NEAR(normal.Length(), 1.0f, 1e-5f);
            // Only rough agreement is asked for: 0.7 allows an angle of a little over 45 degrees.
            EXPECT_GT(DotProduct(normal, Normalize(newell)), 0.7f);
            // The stored face centre is the image of the natural one.
            const CVector3D centre = e.faceCentres[static_cast<std::size_t>(f)];
            EXPECT_LT((centre - e.NaturalToGlobal(natural)).Length(), 1e-5f);
            // Orienting keeps an outward normal; the outline keeps the class's order.
            EXPECT_EQ(e.FaceNormal(f, natural, true), normal);
            CVector3D faceCentre, faceNormal;
            e.GetFaceCentreAndNormal(f, faceCentre, faceNormal);
            EXPECT_EQ(faceCentre, e.NaturalToGlobal(natural));
            EXPECT_EQ(faceNormal, normal);
            // Eight nodes is the fullest face, found on 20_6. Passing null leaves out the outputs
            // that are not wanted.
            int ids[8];
            ASSERT_EQ(e.GetFaceOutline(f, ids, nullptr, nullptr), e.GetFaceNodeCount(f));
            EXPECT_EQ(ids[0], e.GetFaceNodes(f)[0]);
            EXPECT_EQ(ids[1], e.GetFaceNodes(f)[1]);
        }
    }
}

// Each point is given in natural coordinates and each normal in global ones. The pyramid's side
// face at xi = -1 runs from x = -1 at z = -1 to x = 0 at z = 1, so its plane is x = -(1 - z) / 2
// and its outward normal is (-1, 0, 1/2), which has the unit form (-0.8944, 0, 0.4472).
TEST(SolidElement, NormalsAtTheNaturalPositionsOfTheTables)
{
    struct Case {
        int member;
        int face;
        CVector3D point;
        CVector3D normal;
    };
    const Case cases[] = {
        {12, 3, {-1, 0, 0}, {-1, 0, 0}},                    // 20_6
        {3, 3, {-1, 0, 0}, {-1, 0, 0}},                     // 8_6
        {2, 2, {0.5f, 0.5f, 0}, {0.7071f, 0.7071f, 0}},     // 6_5
        {10, 2, {0.5f, 0.5f, 0}, {0.7071f, 0.7071f, 0}},    // 15_5
        {1, 2, {-1, 0, 0}, {-0.8944f, 0, 0.4472f}},         // 5_5
        {8, 2, {-1, 0, 0}, {-0.8944f, 0, 0.4472f}},         // 13_5
        {0, 0, {0.25f, 0.25f, 0.25f}, {0.5774f, 0.5774f, 0.5774f}}, // 4_4
        {4, 0, {0.25f, 0.25f, 0.25f}, {0.5774f, 0.5774f, 0.5774f}}, // 10_4
    };
    for (const Case& c : cases) {
        SolidModel m(AllSolids()[static_cast<std::size_t>(c.member)]);
        SCOPED_TRACE(AllSolids()[static_cast<std::size_t>(c.member)].name);
        // Passing false asks for the direction that the face table gives, without turning it
        // outward first.
        const CVector3D n = m.element->FaceNormal(c.face, c.point, false);
        EXPECT_NEAR(n.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(n.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(n.z, c.normal.z, 1e-4f);
    }
}

// The natural volumes are 1 for a wedge (area 1/2 by height 2), 8 for a cube and 8/3 for a pyramid
// (base 4, height 2); times six they give 6, 48 and 16. A tetrahedron has 1/6, which would give 1,
// but its entry is 6 because the weights leave the 1/6 out.
TEST(SolidElement, RulesIntegrateTheVolumeOfEveryMember)
{
    // The tetrahedron rule's weights sum to 1: its callers carry the 1/6.
    const std::vector<double> volumes = {6, 16, 6, 48, 6, 48, 6, 48, 16, 48, 6, 48, 48};
    for (std::size_t k = 0; k < AllSolids().size(); ++k) {
        SCOPED_TRACE(AllSolids()[k].name);
        // Stretched by 1 x 2 x 3, so every volume is six times the natural one.
        SolidModel m(AllSolids()[k], CVector3D(1.0f, 2.0f, 3.0f), 333, 3);
        // Room for the largest product rule, four points on each of three axes; the wedge rules
        // stay below that with at most 7 by 4.
        float xi[64], eta[64], zeta[64], w[64];
        const int n = m.element->GetIntegrationPoints(xi, eta, zeta, w);
        ASSERT_EQ(n, m.element->GetIntegrationPointCount());
        ASSERT_GT(n, 0);
        double volume = 0.0;
        for (int p = 0; p < n; ++p) {
            float d[3][20], J[9], inverse[9], det = 0.0f;
            m.element->ShapeDerivatives(d[0], d[1], d[2], CVector3D(xi[p], eta[p], zeta[p]));
            m.element->ComputeJacobian(d[0], d[1], d[2], J, inverse, det);
            // The determinant keeps its sign, so a mirrored element would produce a negative
            // volume and fail here.
            volume += w[p] * det;
        }
        EXPECT_NEAR(volume, volumes[k], 1e-3);
    }
}

TEST(SolidElement, StrainMatrixReproducesAnAffineDisplacementField)
{
    // u = G x: strains (G00, G11, G22, G01 + G10, G02 + G20, G12 + G21).
    const float G[3][3] = {{0.1f, 0.02f, -0.03f}, {0.05f, -0.2f, 0.04f}, {0.01f, 0.07f, 0.3f}};
    // The normal strains come first, then the sums of the off-diagonal pairs without a factor of
    // one half: 0.02 + 0.05 = 0.07, -0.03 + 0.01 = -0.02 and 0.04 + 0.07 = 0.11.
    const float expected[6] = {0.1f, -0.2f, 0.3f, 0.07f, -0.02f, 0.11f};
    for (const SolidMember& member : AllSolids()) {
        SCOPED_TRACE(member.name);
        SolidModel m(member, CVector3D(2.0f, 1.0f, 3.0f));
        const int n = m.element->GetNodeCount();
        // Three displacements per node, stored node by node, which must match the column order of
        // the strain matrix: component r of node i is column 3i + r.
        std::vector<float> u(3 * static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            for (int r = 0; r < 3; ++r) {
                const CVector3D x = m.element->nodePoints[static_cast<std::size_t>(i)];
                u[3 * static_cast<std::size_t>(i) + r] = G[r][0] * x.x + G[r][1] * x.y + G[r][2] * x.z;
            }
        // The field is linear, so its strain is the same at each point; a value that varies from
        // point to point means an error in the derivatives or the inverse Jacobian.
        for (const CVector3D& p : kInterior) {
            // Sixty columns are three per node for twenty nodes. A smaller element is read only up
            // to column 3n.
            float B[6][60];
            m.element->ComputeStrainMatrix(p, B);
            for (int r = 0; r < 6; ++r) {
                float strain = 0.0f;
                for (int c = 0; c < 3 * n; ++c)
                    strain += B[r][c] * u[static_cast<std::size_t>(c)];
                EXPECT_NEAR(strain, expected[r], 1e-4f) << "row " << r;
            }
        }
    }
}

TEST(SolidElement, InvertTwiceRestoresTheNodesAndFlipsTheInversionTest)
{
    for (const SolidMember& member : AllSolids()) {
        SCOPED_TRACE(member.name);
        SolidModel m(member, CVector3D(2.0f, 1.0f, 3.0f));
        CIPFE& e = *m.element;
        // A copy, because Invert reorders nodeNumbers in place.
        const std::vector<std::int32_t> before = e.nodeNumbers;
        EXPECT_FALSE(e.IsInverted());
        // Prepare is not called after this, so the inversion test, the outlines and the normals
        // have to reflect the new order straight away.
        e.Invert();
        EXPECT_NE(e.nodeNumbers, before);
        EXPECT_TRUE(e.IsInverted());
        // A mirrored element still turns its face outlines outward.
        const std::vector<int> all = AllNodes(e);
        CVector3D points[8];
        const int count = e.GetFaceOutline(0, nullptr, points, nullptr);
        CVector3D newell;
        for (int k = 0; k < count; ++k) {
            const CVector3D a = points[k], b = points[(k + 1) % count];
            // The same sum as in Newell, repeated over the outline's points because Newell walks
            // the face table, whose order is not turned for a mirrored element.
            newell += CVector3D((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        const CVector3D out = e.faceCentres[0] - Centroid(e, all.data(), e.GetNodeCount());
        EXPECT_GT(DotProduct(newell, out), 0.0f);
        // The table's normal now points in; orienting turns it out.
        const CVector3D natural = e.GetFaceCentreNatural(0);
        EXPECT_LT(DotProduct(e.FaceNormal(0, natural, false), out), 0.0f);
        EXPECT_GT(DotProduct(e.FaceNormal(0, natural, true), out), 0.0f);
        e.Invert();
        EXPECT_EQ(e.nodeNumbers, before);
        EXPECT_FALSE(e.IsInverted());
        // Exchanging x and y of every point mirrors the element too.
        for (CVector3D& p : e.nodePoints)
            std::swap(p.x, p.y);
        EXPECT_TRUE(e.IsInverted());
    }
}

// RotateNodes(axis, turns) renumbers the nodes by quarter turns about axis 1, 2 or 3. The checks
// are that four turns restore the start, that two or three turns in one call equal as many single
// ones, and that a turn does not mirror the element.
TEST(SolidElement, TwentyNodeRotationsAreTurnsOfTheElement)
{
    SolidModel m(AllSolids()[12]);
    // The cast is valid only because member 12 creates a CIPFE_20_6; RotateNodes is called through
    // that class.
    auto& e = static_cast<CIPFE_20_6&>(*m.element);
    const std::vector<std::int32_t> start = e.nodeNumbers;
    for (int axis = 1; axis <= 3; ++axis) {
        SCOPED_TRACE(axis);
        for (int k = 0; k < 4; ++k)
            e.RotateNodes(axis, 1);
        EXPECT_EQ(e.nodeNumbers, start);
        for (int turns = 2; turns <= 3; ++turns) {
            e.RotateNodes(axis, turns);
            const std::vector<std::int32_t> once = e.nodeNumbers;
            // Both ways have to begin from the same numbering, so it is put back before the single
            // turns and again after the comparison.
            e.nodeNumbers = start;
            for (int k = 0; k < turns; ++k)
                e.RotateNodes(axis, 1);
            EXPECT_EQ(e.nodeNumbers, once);
            e.nodeNumbers = start;
        }
        // A turn is not a mirror, and keeps each natural position on a node.
        e.RotateNodes(axis, 1);
        // RotateNodes has changed nodeNumbers, and nodePoints must be brought into line before any
        // geometry is read.
        e.Prepare();
        EXPECT_FALSE(e.IsInverted());
        // In the unstretched cube a corner lies sqrt(3) from the centre and a mid-side node
        // sqrt(2). Equal lengths therefore show that corners went to corners and mid-side nodes to
        // mid-side nodes.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(e.nodePoints[static_cast<std::size_t>(i)].Length(), e.GetNodeNatural(i).Length());
        e.nodeNumbers = start;
    }
    // An axis outside 1 to 3 and a count of zero turns both leave the numbering alone.
    e.RotateNodes(4, 1);
    e.RotateNodes(1, 0);
    EXPECT_EQ(e.nodeNumbers, start);
    // One mirror and one half turn about axis 3. A turn keeps the orientation, so the single
    // mirror decides the outcome and the element ends up inverted.
    CNodeTransform recipe;
    recipe.mirror = 1;
    recipe.count = 1;
    recipe.axes[0] = 3;
    recipe.steps[0] = 2;
    e.ApplyNodeTransform(recipe);
    e.Prepare();
    EXPECT_TRUE(e.IsInverted());
}

// For hexahedra the digits of the code are the point counts along xi, eta and zeta, so 234 gives 2
// x 3 x 4 = 24 points. For wedges the tens digit picks the triangle rule and the units digit the
// points through the thickness, so 23 gives 3 x 3 = 9. A code without a rule yields no points
// rather than an error.
TEST(SolidElement, IntegrationCodesAndTheirPoints)
{
    struct Case {
        std::int32_t in1;
        std::int32_t in2;
        int member;
        int points;
        // The sum of the weights: the natural volume for cubes (8) and wedges (1), 1 for
        // tetrahedra, and 0 where no rule exists.
        float weights;
        // The code that the type holds afterwards. Short hexahedron codes are written back in
        // full, 2 as 222 and -3 as -332, while wedge and tetrahedron codes stay as given.
        std::int32_t storedIn1;
    };
    const Case cases[] = {
        {2, 3, 12, 8, 8.0f, 222},     // short code replaced in the type
        {-3, 3, 3, 18, 8.0f, -332},   // sign kept
        {234, 3, 12, 24, 8.0f, 234},
        {252, 3, 12, 0, 0.0f, 252},   // no 5-point Gauss rule
        {90, 3, 3, 0, 0.0f, 90},      // below 100
        {23, 3, 2, 9, 1.0f, 23},      // wedge: 3 triangle points by 3
        {54, 3, 10, 28, 1.0f, 54},    // degree-5 triangle by 4
        {3, 3, 2, 14, 1.0f, 3},       // in-plane order 3, two points through the thickness
        {1, 3, 2, 2, 1.0f, 1},        // one triangle point
        {5, 3, 2, 14, 1.0f, 5},       // from order 5 on the degree-5 triangle
        {0, 3, 2, 0, 0.0f, 0},        // no triangle rule
        {15, 3, 2, 0, 0.0f, 15},      // no 5-point Gauss rule
        {7, 3, 0, 5, 1.0f, 7},        // tetrahedra: always five
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in1) + " member " + AllSolids()[static_cast<std::size_t>(c.member)].name);
        SolidModel m(AllSolids()[static_cast<std::size_t>(c.member)], CVector3D(1, 1, 1), c.in1, c.in2);
        float xi[64], eta[64], zeta[64], w[64];
        EXPECT_EQ(m.element->GetIntegrationPointCount(), c.points);
        // Asserted, since the sum below reads c.points weights.
        ASSERT_EQ(m.element->GetIntegrationPoints(xi, eta, zeta, w), c.points);
        EXPECT_NEAR(std::accumulate(w, w + c.points, 0.0f), c.weights, 1e-5f);
        EXPECT_EQ(m.type->IN1, c.storedIn1);
    }
    // xi outermost, then eta, then zeta.
    float xi[64], eta[64], zeta[64], w[64];
    // Point (i, j, k) has index 6i + 2j + k here, and each axis runs from its positive end to its
    // negative one. So eta[2] is the middle of three points, zeta[1] the second of two, and xi[6]
    // the first point of the middle xi layer.
    ASSERT_EQ(GetProductRulePoints(-332, xi, eta, zeta, w), 18);
    EXPECT_FLOAT_EQ(xi[0], 0.774596691f);
    EXPECT_FLOAT_EQ(eta[2], 0.0f);
    EXPECT_FLOAT_EQ(zeta[1], -0.577350318f);
    EXPECT_FLOAT_EQ(xi[6], 0.0f);
    // The magnitude of INT32_MIN does not fit in 32 bits, so dropping the sign by plain negation
    // would overflow; the answer has to be no points.
    EXPECT_EQ(GetWedgeRuleCount(INT32_MIN), 0);
    EXPECT_EQ(GetProductRuleCount(INT32_MIN), 0);
}

// Monomials over the unit triangle have the closed form a! b! / (a + b + 2)!;
// each rule must be exact up to its degree, and a product rule of order n
// integrates x^(2n-1) and x^(2n-2) on [-1, 1] exactly.
TEST(SolidElement, RulesAreExactUpToTheirDegree)
{
    // Gives 1 for both 0 and 1, which the closed form needs for constant and linear terms.
    const auto factorial = [](int n) {
        double f = 1.0;
        for (int i = 2; i <= n; ++i)
            f *= i;
        return f;
    };
    struct Case {
        std::int32_t code;
        int degree;
    };
    // Tens digit 1: one point (degree 1); 2: three (2); 3: seven (3); 4 and 5x: seven (5).
    for (const Case c : {Case{11, 1}, Case{21, 2}, Case{31, 3}, Case{41, 5}, Case{51, 5}}) {
        float r[64], s[64], z[64], w[64];
        const int n = GetWedgeRulePoints(c.code, r, s, z, w);
        ASSERT_GT(n, 0) << c.code;
        // Runs through every monomial up to the rule's degree. With a = 1 and b = 0 the exact
        // value is 2 * 1 * 1 / 3! = 1/3.
        for (int a = 0; a <= c.degree; ++a)
            for (int b = 0; a + b <= c.degree; ++b) {
                double sum = 0.0;
                for (int p = 0; p < n; ++p)
                    sum += w[p] * std::pow(r[p], a) * std::pow(s[p], b);
                // One Gauss point through the thickness: weight 2.
                const double exact = 2.0 * factorial(a) * factorial(b) / factorial(a + b + 2);
                EXPECT_NEAR(sum, exact, 2e-6) << "code " << c.code << " r^" << a << " s^" << b;
            }
    }
    for (int order = 1; order <= 4; ++order) {
        const std::int32_t code = 100 * order + 11;
        float x[64], y[64], z[64], w[64];
        const int n = GetProductRulePoints(code, x, y, z, w);
        ASSERT_EQ(n, order);
        // Order 2 is tested up to x^3. For x^2 its two points at +-0.577 each carry 1 x 2 x 2 = 4,
        // and 2 * 4 * (1/3) = 8/3 equals 4 * 2 / 3; odd powers cancel by symmetry.
        for (int k = 0; k <= 2 * order - 1; ++k) {
            double sum = 0.0;
            for (int p = 0; p < n; ++p)
                sum += w[p] * std::pow(x[p], k);
            // One point along eta and zeta, weight 2 each.
            const double exact = k % 2 == 0 ? 4.0 * 2.0 / (k + 1) : 0.0;
            EXPECT_NEAR(sum, exact, 4e-6) << "order " << order << " x^" << k;
        }
    }
    // The tetrahedron rule: its weights sum to 1 and it gives the mean of a
    // quadratic over the unit tetrahedron, 6 times the integral (x^2: 1/60, xy: 1/120).
    float x[64], y[64], z[64], w[64];
    ASSERT_EQ(GetTetraRulePoints(x, y, z, w), 5);
    double xx = 0.0, xy = 0.0, linear = 0.0;
    for (int p = 0; p < 5; ++p) {
        xx += w[p] * x[p] * x[p];
        xy += w[p] * x[p] * y[p];
        // Different factors on the three coordinates keep an exchange of x, y and z from going
        // unnoticed.
        linear += w[p] * (x[p] + 2.0 * y[p] - z[p]);
    }
    EXPECT_NEAR(xx, 6.0 / 60.0, 2e-6);
    EXPECT_NEAR(xy, 6.0 / 120.0, 2e-6);
    EXPECT_NEAR(linear, 6.0 * (1.0 + 2.0 - 1.0) / 24.0, 2e-6);
}

// A failed InitPointResults must leave the element without records and with hasPointResults at 0.
// Code 252 has no rule, so the eight points that the type asks for cannot be supplied.
TEST(SolidElement, PointResultsOfAnElementWithoutARuleAreRefused)
{
    SolidModel m(AllSolids()[12], CVector3D(1, 1, 1), 252);
    m.type->pointCount = 8;
    EXPECT_THROW(m.element->InitPointResults(CVector3D(0, 0, 1)), std::exception);
    EXPECT_EQ(m.element->GetPointResultCount(), 0);
    // Claiming records it does not hold would make the element unsavable.
    EXPECT_EQ(m.element->hasPointResults, 0);
    // A type asking more points than the rule has keeps the element as it was.
    SolidModel big(AllSolids()[12], CVector3D(1, 1, 1), 222);
    big.type->pointCount = 1 << 30;
    // The message is compared as well, so that another exception, such as one from a huge
    // allocation, does not pass for the range check.
    EXPECT_THROW_TEXT(big.element->InitPointResults(CVector3D(0, 0, 1)), "Нарушение дипазона");
    EXPECT_EQ(big.element->GetPointResultCount(), 0);
    EXPECT_EQ(big.element->hasPointResults, 0);
}

TEST(SolidElement, PointResultsKeepNaturalPointsAndCylindricalAxes)
{
    SolidModel m(AllSolids()[3], CVector3D(1, 1, 1), 222);
    m.type->pointCount = 8;
    // The points and the nodes are moved together so that the two stay consistent. The cylinder
    // axis passes through the origin, and the shift places the whole element to one side of it.
    for (CVector3D& p : m.element->nodePoints)
        p += CVector3D(5.0f, 0.0f, 0.0f);
    for (int i = 1; i <= 8; ++i)
        m.model.GetNode(i)->coords += CVector3D(5.0f, 0.0f, 0.0f);
    m.element->InitPointResults(CVector3D(0, 0, 2));
    ASSERT_EQ(m.element->GetPointResultCount(), 8);
    // A reference into pointResults: it shows the changes that the mirror and scale calls make in
    // place, and would dangle if the records were rebuilt.
    const CPointResult& first = m.element->pointResults[0];
    // The stored position is the natural one; the global x of this point is 5.577.
    EXPECT_FLOAT_EQ(first.position[0], 0.577350318f);
    // Radial axis along the point's x, y; axial the given axis made unit.
    const CVector3D x(5.577350318f, 0.577350318f, 0.0f);
    // The axes form a 3 x 3 matrix stored by rows, with the radial, tangential and axial vectors
    // as its columns. The tangential one is axial x radial = (-r.y, r.x, 0), hence -r.y in
    // axes[1].
    const CVector3D r = Normalize(x);
    EXPECT_NEAR(first.axes[0], r.x, 1e-5f);
    EXPECT_NEAR(first.axes[3], r.y, 1e-5f);
    EXPECT_NEAR(first.axes[8], 1.0f, 1e-6f);
    EXPECT_NEAR(first.axes[1], -r.y, 1e-5f);
    m.element->MirrorPointAxes('Y');
    EXPECT_NEAR(first.axes[3], -r.y, 1e-5f);
    // A lower-case letter works like the capital, so this second mirror undoes the first; an
    // unknown letter changes nothing.
    m.element->MirrorPointAxes('y');
    m.element->MirrorPointAxes('q');
    EXPECT_NEAR(first.axes[3], r.y, 1e-5f);
    // The scaled vectors are not made unit again: the axial component goes from 1 to 3.
    m.element->ScalePointAxes(2.0f, 1.0f, 3.0f);
    EXPECT_NEAR(first.axes[0], 2.0f * r.x, 1e-5f);
    EXPECT_NEAR(first.axes[8], 3.0f, 1e-5f);
}

// In a 3 x 3 x 3 rule, point (i, j, k) has index 9i + 3j + k, so the corners are 0, 2, 6, 8, 18,
// 20, 24 and 26. When 20_6 uses 222, only eight points exist and the list is cut to the indices
// below 8, which leaves 0, 2 and 6. 8_6 has its own list for 222 and none for 332.
TEST(SolidElement, CornerPointsStayWithinTheRule)
{
    struct Case {
        int member;
        std::int32_t in1;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {12, 333, {0, 2, 6, 8, 18, 20, 24, 26}},
        {12, 222, {0, 2, 6}},
        {8, 333, {0, 2, 6, 8, 18, 20, 24, 26}},
        {3, 222, {0, 1, 2, 3, 4, 5, 6, 7}},
        {3, 333, {0, 2, 6, 8, 18, 20, 24, 26}},
        {3, 332, {}},
        {15 - 4, 222, {}},
    };
    for (const Case& c : cases) {
        SolidModel m(AllSolids()[static_cast<std::size_t>(c.member)], CVector3D(1, 1, 1), c.in1);
        int out[8];
        const int n = m.element->GetCornerPointIndices(out);
        EXPECT_EQ(std::vector<int>(out, out + n), c.expected) << c.member << " " << c.in1;
    }
}

TEST(SolidElement, LinearOutlinesAndTriangles)
{
    SolidModel m(AllSolids()[3]);
    int ids[4];
    ASSERT_EQ(m.element->GetFaceOutline(0, ids, nullptr, nullptr), 4);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{0, 6, 4, 2}));
    EXPECT_EQ(m.element->GetTriangleCount(), 12);
    // The temporary model lives until the end of the full expression, so its element is still
    // there for the call.
    EXPECT_EQ(SolidModel(AllSolids()[0]).element->GetTriangleCount(), 4);
    EXPECT_EQ(SolidModel(AllSolids()[2]).element->GetTriangleCount(), 8);
    // Eight triangles for each of the six eight-node faces, against two for a four-node face.
    EXPECT_EQ(SolidModel(AllSolids()[12]).element->GetTriangleCount(), 48);
    // Three vertices for each of the 12 triangles. The buffer must be large enough beforehand, as
    // FillTriangles receives only the cursor, which it moves past what it wrote.
    std::vector<CSceneVertex> buffer(36);
    CSceneVertex* cursor = buffer.data();
    m.element->FillTriangles(cursor);
    EXPECT_EQ(cursor - buffer.data(), 36);
    EXPECT_EQ(m.element->vertexCount, 36);
    EXPECT_EQ(buffer[0].position, m.element->nodePoints[0]);
    EXPECT_EQ(buffer[0].colour, CVector3D(0.5f, 0.5f, 0.5f));
    EXPECT_GT(DotProduct(buffer[0].normal, CVector3D(0, 0, -1)), 0.0f);
}

TEST(SolidElement, ShellLayersLieHalfTheThicknessAlongTheNormal)
{
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "thickness not given" : "thickness 10");
        CGridModel model;
        // Counterclockwise seen from above, so the shell normal is +z.
        const CVector3D corners[4] = {{2, 1, 0}, {0, 1, 0}, {0, 0, 0}, {2, 0, 0}};
        auto* shell = new CSPFE_4_4;
        for (int k = 0; k < 4; ++k) {
            CGridNode* node = model.GetOrCreateNode(0);
            node->SetCoords(corners[k].x, corners[k].y, corners[k].z);
            node->SetAltCoords(7.0f, 7.0f, 7.0f); // not taken while the section gives a thickness
            shell->nodeNumbers[static_cast<std::size_t>(k)] = node->GetPosition();
        }
        auto* section = new CGridSection(CGridSection::kShell);
        float thickness = 10.0f;
        if (marker) {
            // With all exponent and fraction bits set this float is a NaN, which compares unequal
            // even to itself, so it can be recognised only by its bits or a NaN test. Copying the
            // bytes sets exactly this pattern.
            const std::uint32_t bits = 0x7FFFFFFF;
            std::memcpy(&thickness, &bits, sizeof thickness);
        }
        section->data[CGridSection::kThickWord] = thickness;
        model.AddSection(section);
        model.AddElement(shell);
        // The section has to be in place before Prepare, since the layer points checked below
        // depend on its thickness.
        shell->SetSection(section);
        shell->Prepare();
        // Half of the thickness 10. Without a thickness both layers fall on the corners
        // themselves. Even entries of nodePoints are the lower layer, odd ones the upper.
        const float h = marker ? 0.0f : 5.0f;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shell->nodePoints[static_cast<std::size_t>(2 * k)], corners[k] - CVector3D(0, 0, h));
            EXPECT_EQ(shell->nodePoints[static_cast<std::size_t>(2 * k + 1)], corners[k] + CVector3D(0, 0, h));
        }
    }
}

TEST(SolidElement, FaceAxesTurnTheirThirdAxisOutOfTheFace)
{
    // The six-faced members of the list.
    for (const int member : {3, 5, 7, 9, 11, 12}) {
        SCOPED_TRACE(AllSolids()[static_cast<std::size_t>(member)].name);
        SolidModel m(AllSolids()[static_cast<std::size_t>(member)], CVector3D(2.0f, 1.0f, 3.0f));
        for (int f = 1; f <= 6; ++f) {
            const CVector3D natural = m.element->GetFaceCentreNatural(f - 1);
            CVector3D e1, e2, e3;
            m.element->GetFaceAxes(f, natural, e1, e2, e3);
            const CVector3D n = m.element->FaceNormal(f - 1, natural, false);
            EXPECT_NEAR(DotProduct(e3, n), 1.0f, 1e-5f) << f;
            EXPECT_NEAR(DotProduct(e1, e2), 0.0f, 1e-5f) << f;
        }
        CVector3D e1, e2, e3;
        // Face 7 does not exist, and its third axis comes out as the zero vector.
        m.element->GetFaceAxes(7, CVector3D(), e1, e2, e3);
        EXPECT_EQ(e3, CVector3D());
    }
}

TEST(SolidElement, LocalAxesTakeGlobalXWhereTheNormalRunsAlongY)
{
    SolidModel m(AllSolids()[3]);
    // (xi, eta, zeta) -> (xi, -zeta, eta): the surface normal is -Y.
    for (CVector3D& p : m.element->nodePoints)
        p = CVector3D(p.x, -p.z, p.y);
    CVector3D e1, e2, e3;
    // The tangents along xi and eta are now X and Z, and X x Z = -Y. Global Y has no part within
    // such a surface, so the second axis takes global X instead, and the first is e2 x e3 = (0, 0,
    // -1).
    m.element->GetLocalAxes(CVector3D(), e1, e2, e3);
    EXPECT_EQ(e3, CVector3D(0, -1, 0));
    EXPECT_EQ(e1, CVector3D(0, 0, -1));
    EXPECT_EQ(e2, CVector3D(1, 0, 0));
    CVector3D frame[3];
    m.element->GetSurfaceFrame(CVector3D(), frame);
    EXPECT_EQ(frame[0], e1);
    // Any other normal takes global Y.
    SolidModel plain(AllSolids()[3]);
    plain.element->GetLocalAxes(CVector3D(), e1, e2, e3);
    EXPECT_EQ(e1, CVector3D(1, 0, 0));
    EXPECT_EQ(e2, CVector3D(0, 1, 0));
}
