// Every solid class, and a mirrored one, as one element: its stiffness is
// symmetric and takes rigid motions without force, its mass adds up to the
// element's, and a uniform strain gives a uniform stress at every result
// point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ElementMatrices.h"
#include "FeSystem.h"
#include "FEElementFactory.h"
#include "SPFE.h"
#include "SolidTestModels.h"

#include <functional>

namespace {

// One test parameter: a solid's description, referred to and not owned, and whether its nodes are
// reflected in x before anything is computed.
struct TElementCase {
    const SolidMember* member;
    bool mirrored;
};

// Builds a fresh one-element steel model for each case. The tests call the element routines
// directly with the DOF map made here, so no system is assembled or solved. No support is applied,
// which is why rigid motions remain possible and every node DOF is expected to have an equation.
class ElementMatrices : public testing::TestWithParam<TElementCase> {
protected:
    void SetUp() override
    {
        const TElementCase& c = GetParam();
        // Solids whose type code gives the product integration rule take the first option as 333,
        // the others as 3, so the option has to follow the rule of the class under test.
        solid = std::make_unique<SolidModel>(*c.member, CVector3D(2.0f, 1.5f, 1.0f),
                                             IntegrationRuleOfCode(c.member->typeCode) == TIntegrationRule::Product
                                                 ? 333
                                                 : 3,
                                             3);
        // The fixture keeps this pointer after handing the material to the model, because the
        // tests change the density between two calls on the same element.
        steel = new CMaterialIso;
        steel->properties[CMaterialIso::E] = 2.0e11f;
        steel->properties[CMaterialIso::NU] = 0.3f;
        steel->properties[CMaterialIso::RHO] = 7800.0f;
        solid->model.AddMaterial(steel);
        solid->element->SetMaterial(steel);
        // Negating x while keeping the node order reverses the element's handedness, so the
        // Jacobian determinant changes sign. Lengths and volume stay the same, and so every
        // expected value below holds for both variants. The coordinates are changed before the
        // model is linked and the DOF map built.
        if (c.mirrored)
            for (CGridNode* node : solid->model.nodes)
                node->coords.x = -node->coords.x;
        ASSERT_TRUE(solid->model.LinkAndNumber());
        std::string error;
        ASSERT_TRUE(BuildDofMap(solid->model, map, error)) << error;
    }
    std::unique_ptr<SolidModel> solid;
    CMaterialIso* steel = nullptr;
    TDofMap map;
};

// Checks the matrix entry by entry against its transpose, then multiplies it by six rigid
// displacement fields and expects no nodal force. Tolerances are relative to the largest entry,
// since the entries scale with the modulus and the element's size.
TEST_P(ElementMatrices, StiffnessIsSymmetricAndFreeOfRigidMotions)
{
    TElementMatrix K;
    std::string error;
    ASSERT_TRUE(ElementStiffness(*solid->element, map, K, error)) << error;
    const std::size_t n = K.dofs.size();
    // Three DOFs a node: the loops below index the element vector as 3 * node + axis and the
    // matrix by rows, i * n + j.
    ASSERT_EQ(3u * static_cast<std::size_t>(solid->element->GetNodeCount()), n);
    double largest = 0.0;
    for (double v : K.values)
        largest = std::max(largest, std::fabs(v));
    // An all-zero matrix would pass the symmetry and the rigid motion checks alike, so it is ruled
    // out first.
    ASSERT_GT(largest, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            EXPECT_NEAR(K.values[i * n + j], K.values[j * n + i], 1e-9 * largest);
    // Three translations and three small rotations about the origin.
    for (int mode = 0; mode < 6; ++mode) {
        std::vector<double> u(n);
        for (int k = 0; k < solid->element->GetNodeCount(); ++k) {
            const CVector3D& p = solid->element->GetNode(k)->coords;
            double d[3] = {0, 0, 0};
            if (mode < 3) {
                d[mode] = 1.0;
            } else {
                // A unit rotation vector about axis mode - 3. The displacement is w x p, the
                // linearized turn, whose gradient is antisymmetric and so strains nothing. In mode
                // 5 a node at (2, 1.5, 1) moves by (-1.5, 2, 0).
                const double w[3] = {mode == 3 ? 1.0 : 0.0, mode == 4 ? 1.0 : 0.0, mode == 5 ? 1.0 : 0.0};
                d[0] = w[1] * p.z - w[2] * p.y;
                d[1] = w[2] * p.x - w[0] * p.z;
                d[2] = w[0] * p.y - w[1] * p.x;
            }
            for (int a = 0; a < 3; ++a)
                u[static_cast<std::size_t>(3 * k + a)] = d[a];
        }
        // Each row must cancel by itself. Checking only the total force would let equal and
        // opposite nodal errors through.
        for (std::size_t i = 0; i < n; ++i) {
            double f = 0.0;
            for (std::size_t j = 0; j < n; ++j)
                f += K.values[i * n + j] * u[j];
            EXPECT_NEAR(0.0, f, 1e-6 * largest) << "mode " << mode << " row " << i;
        }
    }
}

// Takes the total mass from the mass matrix at two densities, then imposes a uniform stretch along
// x and compares the stress at each integration point with Hooke's law for a fully confined
// strain.
TEST_P(ElementMatrices, MassAddsUpToTheElementsMassAndAUniformStrainIsUniform)
{
    TElementMatrix M;
    std::string error;
    ASSERT_TRUE(ElementMass(*solid->element, map, M, error)) << error;
    const std::size_t n = M.dofs.size();
    // A unit translation's kinetic mass: the sum of the x-x block.
    double mass = 0.0;
    // Steps of 3 pick the x DOF of each node. Off-diagonal terms count too: the shape functions
    // sum to one, so the whole block, not its diagonal alone, adds up to density times volume.
    for (std::size_t i = 0; i < n; i += 3)
        for (std::size_t j = 0; j < n; j += 3)
            mass += M.values[i * n + j];
    // The element's volume by its own quadrature of 1.
    TElementMatrix unitRho;
    // With unit density the mass is numerically the volume. Both sums use the same quadrature, so
    // the comparison below tests proportionality to density; the volume itself is compared with a
    // surface integral in the faces test.
    steel->properties[CMaterialIso::RHO] = 1.0f;
    ASSERT_TRUE(ElementMass(*solid->element, map, unitRho, error));
    double volume = 0.0;
    for (std::size_t i = 0; i < n; i += 3)
        for (std::size_t j = 0; j < n; j += 3)
            volume += unitRho.values[i * n + j];
    EXPECT_GT(volume, 0.0);
    EXPECT_NEAR(7800.0 * volume, mass, 1e-9 * mass);

    // u = (e x, 0, 0): sxx = E (1 - nu) / ((1 + nu)(1 - 2 nu)) e everywhere.
    const double e = 1.0e-4;
    // This vector is indexed by node DOF through map.Dof, not by equation number. The y and z
    // entries stay zero, which confines the strain to x. In the mirrored case x and u change sign
    // together, so the strain is still +e.
    std::vector<double> values(static_cast<std::size_t>(map.nodeDofCount), 0.0);
    for (const CGridNode* node : solid->model.nodes)
        values[static_cast<std::size_t>(map.Dof(node->serial, 0))] = e * node->coords.x;
    const int points = solid->element->GetIntegrationPointCount();
    std::vector<float> records;
    ASSERT_TRUE(ElementResults(*solid->element, map, values, 1, points, records, error)) << error;
    // Nine floats per point. The checks read offsets 3 and 4 for the two normal stresses and
    // offset 6 for a component this strain leaves at zero.
    ASSERT_EQ(static_cast<std::size_t>(9 * points), records.size());
    // With nu = 0.3 the factors are 0.7 / 0.52 = 1.346 and 0.3 / 0.52 = 0.577, giving about 2.69e7
    // and 1.15e7. The zero component has no scale of its own, so all three tolerances use sxx.
    const double sxx = 2.0e11 * 0.7 / (1.3 * 0.4) * e, syy = 2.0e11 * 0.3 / (1.3 * 0.4) * e;
    for (int p = 0; p < points; ++p) {
        EXPECT_NEAR(sxx, records[static_cast<std::size_t>(9 * p + 3)], 1e-4 * sxx) << p;
        EXPECT_NEAR(syy, records[static_cast<std::size_t>(9 * p + 4)], 1e-4 * sxx) << p;
        EXPECT_NEAR(0.0, records[static_cast<std::size_t>(9 * p + 6)], 1e-4 * sxx) << p;
    }
}

// The faces' outward area vectors close the surface, and by the divergence
// theorem a third of the integral of x . n over them is the element's
// volume; a uniform pressure on one face pushes it with p times its area
// vector, and on every face cancels.
TEST_P(ElementMatrices, FacesCloseTheElementAndPointOutward)
{
    const CIPFE& element = *solid->element;
    if (element.GetTopology()->geometry == TSolidGeometry::Pyramid)
        GTEST_SKIP() << "a pyramid's side faces take no loads";
    std::string error;
    TElementMatrix unitRho;
    steel->properties[CMaterialIso::RHO] = 1.0f;
    ASSERT_TRUE(ElementMass(element, map, unitRho, error)) << error;
    const std::size_t n = unitRho.dofs.size();
    double volume = 0.0;
    for (std::size_t i = 0; i < n; i += 3)
        for (std::size_t j = 0; j < n; j += 3)
            volume += unitRho.values[i * n + j];
    // With zero density, nothing proportional to mass can enter the load vectors below; only the
    // face pressure is left.
    steel->properties[CMaterialIso::RHO] = 0.0f;
    // The mean of the nodes serves as an interior point. It only decides which side of a face is
    // outward, so it need not be the exact centroid.
    double centre[3] = {0.0, 0.0, 0.0};
    for (const CGridNode* node : solid->model.nodes)
        for (int k = 0; k < 3; ++k)
            centre[k] += node->coords[k] / solid->model.nodes.GetCount();
    ASSERT_EQ(element.GetFaceCount(), ElementBoundaryCount(element));
    double closure[3] = {0.0, 0.0, 0.0}, flux = 0.0, area = 0.0;
    std::vector<TBoundaryPoint> points;
    const double p = 1.0e6;
    for (int b = 0; b < ElementBoundaryCount(element); ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(ElementBoundaryPoints(element, b, points, error)) << error;
        double face[3] = {0.0, 0.0, 0.0}, middle[3] = {0.0, 0.0, 0.0}, size = 0.0;
        for (const TBoundaryPoint& q : points) {
            // The length of a point's area vector is its share of the face area. It weights the
            // points, so middle / size below is the face's centroid.
            const double a = std::sqrt(q.area[0] * q.area[0] + q.area[1] * q.area[1] + q.area[2] * q.area[2]);
            for (int k = 0; k < 3; ++k) {
                face[k] += q.area[k];
                middle[k] += q.x[k] * a;
                flux += q.x[k] * q.area[k];
            }
            size += a;
        }
        ASSERT_GT(size, 0.0);
        double out = 0.0;
        for (int k = 0; k < 3; ++k) {
            closure[k] += face[k];
            out += face[k] * (middle[k] / size - centre[k]);
        }
        // The face's area vector must point away from the interior point. Mirroring would turn it
        // inward if the sign of the Jacobian were ignored.
        EXPECT_GT(out, 0.0);
        area += size;
        // The face pressure of the same face.
        CBaseFE& loaded = *solid->element;
        // Boundaries count from 0 here, while face pressures are numbered from 1. The first
        // argument matches load.variant below.
        loaded.GetOrAddFacePressure(1, b + 1)->value = static_cast<float>(p);
        TElementLoad load;
        load.variant = 1;
        std::vector<double> f;
        ASSERT_TRUE(ElementLoadVector(loaded, map, load, f, error)) << error;
        for (int k = 0; k < 3; ++k) {
            double sum = 0.0;
            for (std::size_t i = static_cast<std::size_t>(k); i < f.size(); i += 3)
                sum += f[i];
            // Positive pressure pushes against the outward normal, hence the minus: an area vector
            // of (1.5, 0, 0) gives a total x force of -1.5e6. The tolerance uses the face's size
            // because single components of its area vector may be zero.
            EXPECT_NEAR(-p * face[k], sum, 1e-5 * p * size) << k;
        }
        // The same element is loaded face after face, so this pressure is cleared or the next sum
        // would contain it as well.
        loaded.GetOrAddFacePressure(1, b + 1)->value = 0.0f;
    }
    for (double c : closure)
        EXPECT_NEAR(0.0, c, 1e-5 * area);
    // The divergence of x is 3, so the flux is three times the volume. Normals that all pointed
    // inward would still close the surface but give a negative value here.
    EXPECT_NEAR(volume, flux / 3.0, 1e-5 * volume);
}

// The linear level of the two-level multigrid: a field linear in the
// coordinates, taken at the coarse equations, comes back exactly at every
// free equation; an element with no mid-side node has no linear level.
TEST_P(ElementMatrices, TheLinearLevelCarriesALinearFieldToEveryNode)
{
    // The slopes depend on the component k, so a row that borrows another component's column shows
    // up. At (2, 1.5, 1) the three components take the values 2.5, 5 and 7.5.
    const auto field = [](const CVector3D& p, int k) { return (1.0 + k) * p.x - 2.0 * p.y + 0.5 * (k + 1) * p.z + 3.0; };
    const CSolidTopology& topology = *solid->element->GetTopology();
    bool midSide = false;
    // A mid index of 0 marks an edge without a mid-side node.
    for (int e = 0; e < topology.edgeCount; ++e)
        midSide = midSide || topology.edges[e].mid != 0;
    TLinearLevel level;
    ASSERT_EQ(midSide, LinearInterpolation(solid->model, map, level));
    if (!midSide)
        return;
    ASSERT_EQ(static_cast<std::size_t>(map.equationCount), level.terms.size());
    // Every row, the value the field takes there; the coarse ones seed the
    // coarse vector.
    std::vector<double> exact(level.terms.size(), 0.0), coarse(static_cast<std::size_t>(level.coarseCount), 0.0);
    std::vector<char> seeded(coarse.size(), 0);
    int interpolated = 0;
    for (int i = 0; i < solid->element->GetNodeCount(); ++i) {
        const CGridNode* node = solid->element->GetNode(i);
        for (int k = 0; k < 3; ++k) {
            // Rows of the interpolation are equation numbers, so the node DOF is translated first.
            // A negative number would mean a DOF without an equation, which this unsupported model
            // must not have.
            const PetscInt row = map.equation[static_cast<std::size_t>(map.Dof(node->serial, k))];
            ASSERT_GE(row, 0);
            exact[static_cast<std::size_t>(row)] = field(node->coords, k);
            const auto& terms = level.terms[static_cast<std::size_t>(row)];
            ASSERT_FALSE(terms.empty()) << "node " << i;
            // A single term of weight exactly 1 marks a fine equation that is itself a coarse one.
            // Its field value seeds that coarse entry; all other rows count as interpolated.
            if (terms.size() == 1 && terms[0].second == 1.0) {
                coarse[static_cast<std::size_t>(terms[0].first)] = exact[static_cast<std::size_t>(row)];
                seeded[static_cast<std::size_t>(terms[0].first)] = 1;
            } else {
                ++interpolated;
            }
        }
    }
    // Every coarse entry must have been seeded. One left at zero would spoil the interpolated rows
    // and hide the cause.
    EXPECT_EQ(static_cast<int>(coarse.size()), std::count(seeded.begin(), seeded.end(), 1));
    EXPECT_GT(interpolated, 0);
    for (std::size_t row = 0; row < exact.size(); ++row) {
        double value = 0.0;
        for (const auto& [column, weight] : level.terms[row])
            value += weight * coarse[static_cast<std::size_t>(column)];
        EXPECT_NEAR(exact[row], value, 1e-5 * (1.0 + std::fabs(exact[row]))) << "row " << row;
    }
}

// Lists each solid twice, as built and mirrored. The cases hold addresses of the entries
// AllSolids() gives, so those entries must outlive the tests.
std::vector<TElementCase> AllCases()
{
    std::vector<TElementCase> cases;
    for (const SolidMember& m : AllSolids())
        for (bool mirrored : {false, true})
            cases.push_back({&m, mirrored});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySolid, ElementMatrices, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<TElementCase>& info) {
                             // The suffix keeps the two variants of a solid apart, as GoogleTest
                             // requires unique names within a suite.
                             return "S" + info.param.member->name + (info.param.mirrored ? "_mirrored" : "");
                         });
} // namespace

namespace {
// A flat shell of each polygon, its nodes where its image's lower layer
// puts them, with six DOFs a node: stiffness free of the six rigid motions.
struct TShellCase {
    const char* name;
    // Returns a newly allocated element on each call, so each test puts its own instance into its
    // own model.
    std::function<CBaseFE*()> make;
    std::int32_t code;
};

class ShellMatrices : public testing::TestWithParam<TShellCase> {};

TEST_P(ShellMatrices, StiffnessIsFreeOfRigidMotions)
{
    CGridModel model;
    auto* six = new CNodeType(&model);
    model.AddNodeType(six);
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = 2.0e11f;
    steel->properties[CMaterialIso::NU] = 0.3f;
    steel->AttachShellSection(0.05f);
    model.AddMaterial(steel);
    auto* type = new CElementType(GetParam().code, &model);
    model.AddElementType(type);
    auto* shell = dynamic_cast<CIPFE*>(GetParam().make());
    ASSERT_NE(nullptr, shell);
    for (int j = 0; j < shell->GetNodeCount(); ++j) {
        // Only the in-plane natural coordinates are used. Even indices pick the lower layer's
        // nodes, one for each shell node.
        const CVector3D p = shell->GetNodeNatural(2 * j);
        CGridNode* node = model.GetOrCreateNode(0);
        // A tilted plane, so no axis is special.
        node->SetCoords(2.0f * p.x + 0.3f * p.y, 1.5f * p.y, 0.4f * p.x + 0.2f * p.y);
        node->SetNodeType(six);
        shell->nodeNumbers[static_cast<std::size_t>(j)] = node->GetPosition();
    }
    shell->SetElementType(type);
    shell->SetMaterial(steel);
    model.AddElement(shell);
    ASSERT_TRUE(model.LinkAndNumber());
    TDofMap map;
    std::string error;
    ASSERT_TRUE(BuildDofMap(model, map, error)) << error;
    TElementMatrix K;
    ASSERT_TRUE(ElementStiffness(*shell, map, K, error)) << error;
    const std::size_t n = K.dofs.size();
    // Confirms that the node type gives six DOFs a node, which the offsets 6 * k and 3 + a below
    // rely on.
    ASSERT_EQ(6u * static_cast<std::size_t>(shell->GetNodeCount()), n);
    double largest = 0.0;
    for (double v : K.values)
        largest = std::max(largest, std::fabs(v));
    for (int mode = 0; mode < 6; ++mode) {
        std::vector<double> u(n, 0.0);
        const double w[3] = {mode == 3 ? 1.0 : 0.0, mode == 4 ? 1.0 : 0.0, mode == 5 ? 1.0 : 0.0};
        for (int k = 0; k < shell->GetNodeCount(); ++k) {
            const CVector3D& p = shell->GetNode(k)->coords;
            double* d = &u[static_cast<std::size_t>(6 * k)];
            if (mode < 3) {
                d[mode] = 1.0;
                continue;
            }
            d[0] = w[1] * p.z - w[2] * p.y;
            d[1] = w[2] * p.x - w[0] * p.z;
            d[2] = w[0] * p.y - w[1] * p.x;
            // In a rigid turn the nodal rotations equal w. Left at zero, the surface would tilt
            // while its normals stood still, and the shell would answer with shear forces.
            for (int a = 0; a < 3; ++a)
                d[3 + a] = w[a];
        }
        for (std::size_t i = 0; i < n; ++i) {
            double f = 0.0;
            for (std::size_t j = 0; j < n; ++j)
                f += K.values[i * n + j] * u[j];
            EXPECT_NEAR(0.0, f, 1e-6 * largest) << "mode " << mode << " row " << i;
        }
    }
}

// A shell's edges, across its thickness: each in the shell's plane,
// outward, its length times the thickness; together closed.
TEST_P(ShellMatrices, EdgesSpanTheThicknessOutwardInThePlane)
{
    CGridModel model;
    auto* six = new CNodeType(&model);
    model.AddNodeType(six);
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = 2.0e11f;
    steel->properties[CMaterialIso::NU] = 0.3f;
    // Kept in double precision, as the expected area of each side is computed from it.
    const double thickness = 0.05;
    steel->AttachShellSection(static_cast<float>(thickness));
    model.AddMaterial(steel);
    auto* type = new CElementType(GetParam().code, &model);
    model.AddElementType(type);
    auto* shell = dynamic_cast<CIPFE*>(GetParam().make());
    ASSERT_NE(nullptr, shell);
    for (int j = 0; j < shell->GetNodeCount(); ++j) {
        const CVector3D p = shell->GetNodeNatural(2 * j);
        CGridNode* node = model.GetOrCreateNode(0);
        node->SetCoords(2.0f * p.x + 0.3f * p.y, 1.5f * p.y, 0.4f * p.x + 0.2f * p.y);
        node->SetNodeType(six);
        shell->nodeNumbers[static_cast<std::size_t>(j)] = node->GetPosition();
    }
    shell->SetElementType(type);
    shell->SetMaterial(steel);
    model.AddElement(shell);
    ASSERT_TRUE(model.LinkAndNumber());
    // The plane's normal and the shell's centre.
    const double normal[3] = {0.0 * 0.2 - 0.4 * 1.5, 0.4 * 0.3 - 2.0 * 0.2, 2.0 * 1.5 - 0.0 * 0.3};
    double centre[3] = {0.0, 0.0, 0.0};
    for (int j = 0; j < shell->GetNodeCount(); ++j)
        for (int k = 0; k < 3; ++k)
            centre[k] += shell->GetNode(j)->coords[k] / shell->GetNodeCount();
    // Triangles here have a node count divisible by 3, quadrilaterals do not: 6 gives three sides,
    // 8 gives four.
    const int sides = shell->GetNodeCount() % 3 == 0 ? 3 : 4;
    ASSERT_EQ(sides, ElementBoundaryCount(*shell));
    double closure[3] = {0.0, 0.0, 0.0};
    std::vector<TBoundaryPoint> points;
    std::vector<int> nodes;
    std::string error;
    for (int b = 0; b < sides; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(ElementBoundaryNodes(*shell, b, nodes));
        ASSERT_EQ(static_cast<std::size_t>(shell->GetNodeCount() > sides ? 3 : 2), nodes.size());
        // The nodes are an affine image of the natural ones, so a side stays straight and its
        // largest node distance is its corner-to-corner length, with or without a middle node.
        double length = 0.0;
        for (int i : nodes)
            for (int j : nodes)
                length = std::max(length, static_cast<double>((shell->GetNode(i)->coords - shell->GetNode(j)->coords).Length()));
        ASSERT_TRUE(ElementBoundaryPoints(*shell, b, points, error)) << error;
        double face[3] = {0.0, 0.0, 0.0}, size = 0.0, middle[3] = {0.0, 0.0, 0.0};
        for (const TBoundaryPoint& q : points) {
            const double a = std::sqrt(q.area[0] * q.area[0] + q.area[1] * q.area[1] + q.area[2] * q.area[2]);
            for (int k = 0; k < 3; ++k) {
                face[k] += q.area[k];
                middle[k] += q.x[k] * a;
            }
            size += a;
        }
        EXPECT_NEAR(length * thickness, size, 1e-5 * length * thickness);
        double along = 0.0, out = 0.0;
        for (int k = 0; k < 3; ++k) {
            // The normal is the cross product of the plane's two directions, (2, 0, 0.4) and (0.3,
            // 1.5, 0.2), which is (-0.6, -0.28, 3). It is not of unit length, so the tolerance
            // below is multiplied by its length, about 3.07.
            along += face[k] * normal[k];
            out += face[k] * (middle[k] / size - centre[k]);
            closure[k] += face[k];
        }
        EXPECT_NEAR(0.0, along, 1e-5 * size * std::hypot(normal[0], normal[1], normal[2]));
        EXPECT_GT(out, 0.0);
    }
    for (double c : closure)
        EXPECT_NEAR(0.0, c, 1e-5);
}

// Both shell tests run for each entry. The number goes to the element type, and the name becomes
// the test's suffix.
INSTANTIATE_TEST_SUITE_P(EveryShell, ShellMatrices,
                         testing::Values(TShellCase{"S3_3", [] { return new CSPFE_3_3; }, 3330},
                                         TShellCase{"S4_4", [] { return new CSPFE_4_4; }, 4440},
                                         TShellCase{"S6_3", [] { return new CSPFE_6_3; }, 6630},
                                         TShellCase{"S8_4", [] { return new CSPFE_8_4; }, 8840}),
                         [](const testing::TestParamInfo<TShellCase>& info) { return std::string(info.param.name); });
} // namespace
