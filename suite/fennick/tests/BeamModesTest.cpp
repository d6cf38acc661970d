// A steel cantilever of 20 beam elements, 2 m long, a round bar of 40 mm:
// its bending frequencies against Euler-Bernoulli, each a pair in the two
// planes of the round section, within 1 % (the beams' lumped masses and
// their shear stay well inside that at a slenderness of 50).
#include <numbers>

#include "BeamFE.h"
#include "GridSection.h"
#include "ModalRunFixture.h"

namespace {
using namespace modal;

constexpr double Length = 2.0, Radius = 0.02;
constexpr int Cells = 20;

// The circular frequency, rad/s, as the frequency file holds it.
double EulerBernoulliOmega(double betaL)
{
    // I / A of a round bar is r^2 / 4.
    const double EIperRhoA = SteelE * Radius * Radius / (4.0 * SteelRho);
    return betaL * betaL / (Length * Length) * std::sqrt(EIperRhoA);
}

class BeamModes : public ModalRunTest {
protected:
    void SetUp() override
    {
        ModalRunTest::SetUp();
        CNodeType* six = AddNodeType(6);
        CMaterialIso* steel = AddSteel();
        auto* section = new CGridSection(CGridSection::kSolid);
        section->data[CGridSection::R] = static_cast<float>(Radius);
        const int sectionNumber = model->AddSection(section);
        auto* type = new CElementType(2220, model);
        type->SetOptions(2, 2, 0);
        model->AddElementType(type);
        for (int i = 0; i <= Cells; ++i) {
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(static_cast<float>(Length * i / Cells), 0.0f, 0.0f);
            node->SetNodeType(six);
            if (i == 0)
                Fix(node, {0, 1, 2, 3, 4, 5});
        }
        for (int i = 1; i <= Cells; ++i) {
            auto* e = new CBeamFE;
            e->nodeNumbers = {i, i + 1};
            e->SetElementType(type);
            e->SetMaterial(steel);
            e->sectionNumber = sectionNumber;
            model->AddElement(e);
        }
        doc.FormOptions.cProVec = 4;
        WriteInputs();
    }
};
} // namespace

TEST_F(BeamModes, TheBendingPairsMeetEulerBernoulli)
{
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> f = Frequencies();
    ASSERT_EQ(4u, f.size()) << Log();
    const double f1 = EulerBernoulliOmega(1.8751040687), f2 = EulerBernoulliOmega(4.6940911330);
    EXPECT_NEAR(f1, f[0], 0.01 * f1);
    EXPECT_NEAR(f1, f[1], 0.01 * f1);
    EXPECT_NEAR(f2, f[2], 0.01 * f2);
    EXPECT_NEAR(f2, f[3], 0.01 * f2);
    const std::vector<TNodeRecord> shape = Shape(0);
    ASSERT_EQ(static_cast<std::size_t>(Cells + 1), shape.size());
    EXPECT_EQ(6, shape.back().code);
    // The free end swings across the bar, not along it.
    EXPECT_GT(std::hypot(shape.back().v[1], shape.back().v[2]), 1e3 * std::fabs(shape.back().v[0]));
}
