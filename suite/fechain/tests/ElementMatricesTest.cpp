// Every solid class, and a mirrored one, as one element: its stiffness is
// symmetric and takes rigid motions without force, its mass adds up to the
// element's, and a uniform strain gives a uniform stress at every result
// point.
#include <gtest/gtest.h>

#include <cmath>

#include "ElementMatrices.h"
#include "FEElementFactory.h"
#include "SPFE.h"
#include "SolidTestModels.h"

#include <functional>

namespace {

struct TElementCase {
    const SolidMember* member;
    bool mirrored;
};

class ElementMatrices : public testing::TestWithParam<TElementCase> {
protected:
    void SetUp() override
    {
        const TElementCase& c = GetParam();
        solid = std::make_unique<SolidModel>(*c.member, CVector3D(2.0f, 1.5f, 1.0f),
                                             IntegrationRuleOfCode(c.member->typeCode) == TIntegrationRule::Product
                                                 ? 333
                                                 : 3,
                                             3);
        steel = new CMaterialIso;
        steel->properties[CMaterialIso::E] = 2.0e11f;
        steel->properties[CMaterialIso::NU] = 0.3f;
        steel->properties[CMaterialIso::RHO] = 7800.0f;
        solid->model.AddMaterial(steel);
        solid->element->SetMaterial(steel);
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

TEST_P(ElementMatrices, StiffnessIsSymmetricAndFreeOfRigidMotions)
{
    TElementMatrix K;
    std::string error;
    ASSERT_TRUE(ElementStiffness(*solid->element, map, K, error)) << error;
    const std::size_t n = K.dofs.size();
    ASSERT_EQ(3u * static_cast<std::size_t>(solid->element->GetNodeCount()), n);
    double largest = 0.0;
    for (double v : K.values)
        largest = std::max(largest, std::fabs(v));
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
                const double w[3] = {mode == 3 ? 1.0 : 0.0, mode == 4 ? 1.0 : 0.0, mode == 5 ? 1.0 : 0.0};
                d[0] = w[1] * p.z - w[2] * p.y;
                d[1] = w[2] * p.x - w[0] * p.z;
                d[2] = w[0] * p.y - w[1] * p.x;
            }
            for (int a = 0; a < 3; ++a)
                u[static_cast<std::size_t>(3 * k + a)] = d[a];
        }
        for (std::size_t i = 0; i < n; ++i) {
            double f = 0.0;
            for (std::size_t j = 0; j < n; ++j)
                f += K.values[i * n + j] * u[j];
            EXPECT_NEAR(0.0, f, 1e-6 * largest) << "mode " << mode << " row " << i;
        }
    }
}

TEST_P(ElementMatrices, MassAddsUpToTheElementsMassAndAUniformStrainIsUniform)
{
    TElementMatrix M;
    std::string error;
    ASSERT_TRUE(ElementMass(*solid->element, map, M, error)) << error;
    const std::size_t n = M.dofs.size();
    // A unit translation's kinetic mass: the sum of the x-x block.
    double mass = 0.0;
    for (std::size_t i = 0; i < n; i += 3)
        for (std::size_t j = 0; j < n; j += 3)
            mass += M.values[i * n + j];
    // The element's volume by its own quadrature of 1.
    TElementMatrix unitRho;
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
    std::vector<double> values(static_cast<std::size_t>(map.nodeDofCount), 0.0);
    for (const CGridNode* node : solid->model.nodes)
        values[static_cast<std::size_t>(map.Dof(node->serial, 0))] = e * node->coords.x;
    const int points = solid->element->GetIntegrationPointCount();
    std::vector<float> records;
    ASSERT_TRUE(ElementResults(*solid->element, map, values, 1, points, records, error)) << error;
    ASSERT_EQ(static_cast<std::size_t>(9 * points), records.size());
    const double sxx = 2.0e11 * 0.7 / (1.3 * 0.4) * e, syy = 2.0e11 * 0.3 / (1.3 * 0.4) * e;
    for (int p = 0; p < points; ++p) {
        EXPECT_NEAR(sxx, records[static_cast<std::size_t>(9 * p + 3)], 1e-4 * sxx) << p;
        EXPECT_NEAR(syy, records[static_cast<std::size_t>(9 * p + 4)], 1e-4 * sxx) << p;
        EXPECT_NEAR(0.0, records[static_cast<std::size_t>(9 * p + 6)], 1e-4 * sxx) << p;
    }
}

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
                             return "S" + info.param.member->name + (info.param.mirrored ? "_mirrored" : "");
                         });
} // namespace

namespace {
// A flat shell of each polygon, its nodes where its image's lower layer
// puts them, with six DOFs a node: stiffness free of the six rigid motions.
struct TShellCase {
    const char* name;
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

INSTANTIATE_TEST_SUITE_P(EveryShell, ShellMatrices,
                         testing::Values(TShellCase{"S3_3", [] { return new CSPFE_3_3; }, 3330},
                                         TShellCase{"S4_4", [] { return new CSPFE_4_4; }, 4440},
                                         TShellCase{"S6_3", [] { return new CSPFE_6_3; }, 6630},
                                         TShellCase{"S8_4", [] { return new CSPFE_8_4; }, 8840}),
                         [](const testing::TestParamInfo<TShellCase>& info) { return std::string(info.param.name); });
} // namespace
