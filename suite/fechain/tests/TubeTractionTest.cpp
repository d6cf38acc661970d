// A straight tube of 20-node hexahedra held at one end, its other end
// loaded through the end tractions of an axial force, a bending moment and
// a torque: away from the ends the stresses are F / A, M x / I and T r / J.
// What the chain leaves of such loads is refused by name.
#include <map>

#include "ChainFixture.h"
#include "FittingEndLoads.h"
#include "NodeGrid.h"
#include "OrvElbow.h"
#include "SPFE.h"

namespace {
using namespace chain;

constexpr double kOuter = 0.1, kWall = 0.02, kLength = 1.2;
constexpr int kRound = 16, kAxial = 12;
constexpr float kE = 2.0e11f, kNu = 0.3f;
constexpr float kForce = 1.0e6f, kMoment = 1.0e5f, kTorque = 2.0e5f;
constexpr double kPi = 3.14159265358979323846;

class TubeTraction : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        BuildTube();
    }
    void BuildTube()
    {
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(kE, kNu);
        auto* type = new CElementType(20840, model);
        type->SetOptions(333, 3, 0);
        model->AddElementType(type);
        for (int v = 0; v < 3; ++v) {
            auto* variant = new CGridLoadVariant;
            variant->loadKinds[1] = 3;
            model->loadVariants.Append(variant);
        }
        std::map<std::array<int, 3>, CGridNode*> nodes;
        for (int k = 0; k <= 2 * kAxial; ++k)
            for (int j = 0; j < 2 * kRound; ++j)
                for (int i = 0; i <= 2; ++i) {
                    if ((i % 2) + (j % 2) + (k % 2) > 1)
                        continue; // no serendipity node there
                    const double r = kOuter - kWall + kWall * i / 2.0;
                    const double t = 2.0 * kPi * j / (2.0 * kRound);
                    CGridNode* node = model->GetOrCreateNode(0);
                    node->SetCoords(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                                    static_cast<float>(kLength * k / (2.0 * kAxial)));
                    node->SetNodeType(three);
                    if (k == 0)
                        Fix(node, {0, 1, 2});
                    nodes[{i, j, k}] = node;
                }
        for (int j = 0; j < kRound; ++j)
            for (int k = 0; k < kAxial; ++k) {
                auto* e = new CIPFE_20_6;
                for (int n = 0; n < 20; ++n) {
                    const CVector3D p = e->GetNodeNatural(n);
                    const std::array<int, 3> at = {1 + static_cast<int>(p.x),
                                                   (2 * j + 1 + static_cast<int>(p.y)) % (2 * kRound),
                                                   2 * k + 1 + static_cast<int>(p.z)};
                    e->nodeNumbers[static_cast<std::size_t>(n)] = nodes.at(at)->GetPosition();
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
                middle.push_back(k >= kAxial / 3 && k < 2 * kAxial / 3);
            }
        ASSERT_TRUE(model->LinkAndNumber());
        // The end ring: rows round the tube closing on row 0, columns
        // through the wall; a 20-node face has no node inside its edges.
        CNodeGrid end(2 * kRound + 1, 3);
        for (int j = 0; j <= 2 * kRound; ++j)
            for (int i = 0; i <= 2; ++i)
                if ((i % 2) + (j % 2) <= 1)
                    end.At(j, i) = nodes.at({i, j % (2 * kRound), 2 * kAxial});
        TOrvElbow fitting;
        fitting.ModelForm = 2;
        ApplyEndForce(fitting, 1, end, 0.0f, 0.0f, kForce, 2, false, false);
        ApplyEndBendingMoment(fitting, 2, 0, end, kMoment, 2);
        ApplyEndTorque(fitting, 3, end, kTorque, 2);
    }

    // The worst error over the result points of the middle third, relative
    // to `scale`, of the stress `measure` against `expected`.
    template <class Measure, class Expected>
    double Worst(const std::vector<float>& values, int variant, Measure measure, Expected expected, double scale) const
    {
        const std::size_t block = middle.size() * 27 * 9;
        double worst = 0.0;
        for (std::size_t e = 0; e < middle.size(); ++e) {
            if (!middle[e])
                continue;
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(static_cast<int>(e) + 1));
            for (int p = 0; p < 27; ++p) {
                const float* r = &values[static_cast<std::size_t>(variant) * block + (e * 27 + static_cast<std::size_t>(p)) * 9];
                const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                worst = std::max(worst, std::fabs(measure(r, x) - expected(x)) / scale);
            }
        }
        return worst;
    }

    std::vector<bool> middle;
};

TEST_F(TubeTraction, EndTractionsGiveTheBeamStressesAwayFromTheEnds)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    ASSERT_EQ(3 * middle.size() * 27 * 9, values.size());
    const double inner = kOuter - kWall;
    const double area = kPi * (kOuter * kOuter - inner * inner);
    const double inertia = kPi / 4.0 * (std::pow(kOuter, 4) - std::pow(inner, 4));
    const auto zz = [](const float* r, const CVector3D&) { return static_cast<double>(r[5]); };
    EXPECT_LT(Worst(values, 0, zz, [&](const CVector3D&) { return kForce / area; }, kForce / area), 0.01);
    EXPECT_LT(Worst(values, 1, zz, [&](const CVector3D& x) { return kMoment * x.x / inertia; },
                    kMoment * kOuter / inertia),
              0.01);
    const auto hoopShear = [](const float* r, const CVector3D& x) {
        const double rho = std::hypot(x.x, x.y);
        return (-r[7] * x.y + r[8] * x.x) / rho;
    };
    const double polar = 2.0 * inertia;
    EXPECT_LT(Worst(values, 2, hoopShear, [&](const CVector3D& x) { return kTorque * std::hypot(x.x, x.y) / polar; },
                    kTorque * kOuter / polar),
              0.01);

    // The text model through Zarmont moves the nodes alike.
    const std::vector<TNodeRecord> tables = ReadDisplacements(2);
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                       "\" -feature 65 -mtxformat none"))
        << Log();
    const std::vector<TNodeRecord> text = ReadDisplacements(2);
    ASSERT_EQ(tables.size(), text.size());
    float largest = 0.0f;
    for (const TNodeRecord& r : tables)
        largest = std::max(largest, std::hypot(r.v[0], r.v[1]));
    ASSERT_GT(largest, 0.0f);
    for (std::size_t n = 0; n < text.size(); ++n)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(tables[n].v[c], text[n].v[c], 1e-4f * largest) << n << " " << c;
}

TEST_F(TubeTraction, TheEndFrameFormIsRefusedByName)
{
    for (const CGridNode* node : model->nodes)
        if (node != nullptr)
            if (CNodeInitialStress* s = node->FindStressLoad(1)) {
                s->signFlag = 1;
                break;
            }
    WriteTables();
    EXPECT_NE(1000, RunTableChain("veltor"));
    EXPECT_NE(std::string::npos, Log().find("STRESS")) << Log();
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    fs::remove(folder / "run.log");
    EXPECT_NE(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                       "\" -feature 65 -mtxformat none"));
    EXPECT_NE(std::string::npos, Log().find("STRESS")) << Log();
}

TEST_F(ChainTest, AShellsTemperatureGradientIsRefusedByName)
{
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(kE, kNu);
    steel->AttachShellSection(0.01f);
    auto* type = new CElementType(4440, model);
    model->AddElementType(type);
    auto* variant = new CGridLoadVariant;
    variant->loadKinds[3] = 1;
    model->loadVariants.Append(variant);
    auto* shell = new CSPFE_4_4;
    for (int j = 0; j < 4; ++j) {
        const CVector3D p = shell->GetNodeNatural(2 * j);
        CGridNode* node = model->GetOrCreateNode(0);
        node->SetCoords(p.x, p.y, 0.0f);
        node->SetNodeType(six);
        Fix(node, {0, 1, 2});
        shell->nodeNumbers[static_cast<std::size_t>(j)] = node->GetPosition();
    }
    shell->SetElementType(type);
    shell->SetMaterial(steel);
    model->AddElement(shell);
    float* pair = shell->GetOrAddTemperature(1);
    pair[0] = 20.0f;
    pair[1] = 10.0f;
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    EXPECT_NE(1000, RunTableChain("veltor"));
    EXPECT_NE(std::string::npos, Log().find("пара температур оболочки")) << Log();
}

} // namespace
