// A steel cantilever of 20 beam elements, 2 m long, a round bar of 40 mm:
// its bending frequencies against Euler-Bernoulli, each a pair in the two
// planes of the round section, within 1 % (the beams' lumped masses and
// their shear stay well inside that at a slenderness of 50).
#include <numbers>

#include "BeamFE.h"
#include "GridSection.h"
#include "ModalRunFixture.h"
#include "SuperElementAssembly.h"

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

// The same cantilever as two superelements of ten beams joined at the
// middle node by an assembly: the same frequencies, and a shape file per
// superelement whose shared node moves alike in both.
TEST_F(BeamModes, TwoJoinedSuperelementsSwingAsTheWholeCantilever)
{
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> whole = Frequencies();
    ASSERT_EQ(4u, whole.size()) << Log();

    TGridDoc split;
    split.PathStem = stem;
    auto* assembly = new CSuperElementAssembly(&split);
    for (int h = 0; h < 2; ++h) {
        CGridModel* half = split.AddModel();
        auto* six = new CNodeType(half);
        six->digits[0] = 6;
        half->AddNodeType(six);
        auto* steel = modal::AddSteel(*half);
        auto* section = new CGridSection(CGridSection::kSolid);
        section->data[CGridSection::R] = static_cast<float>(Radius);
        const int sectionNumber = half->AddSection(section);
        auto* type = new CElementType(2220, half);
        type->SetOptions(2, 2, 0);
        half->AddElementType(type);
        for (int i = 0; i <= Cells / 2; ++i) {
            CGridNode* node = half->GetOrCreateNode(0);
            node->SetCoords(static_cast<float>(Length * (i + h * Cells / 2) / Cells), 0.0f, 0.0f);
            node->SetNodeType(six);
            if (i == 0 && h == 0)
                Fix(node, {0, 1, 2, 3, 4, 5});
        }
        for (int i = 1; i <= Cells / 2; ++i) {
            auto* e = new CBeamFE;
            e->nodeNumbers = {i, i + 1};
            e->SetElementType(type);
            e->SetMaterial(steel);
            e->sectionNumber = sectionNumber;
            half->AddElement(e);
        }
        auto* external = new CExternalNode;
        external->nodeNumber = h == 0 ? Cells / 2 + 1 : 1;
        half->externalNodes.Append(external);
        ASSERT_TRUE(half->LinkAndNumber());
        auto* member = new CAssemblyMember;
        member->modelNumber = h + 1;
        member->connections = {1};
        assembly->members.Append(member);
    }
    split.Assemblies.Append(assembly);
    std::FILE* data = std::fopen((stem + ".dat").c_str(), "w");
    ASSERT_NE(nullptr, data);
    ASSERT_TRUE(split.WriteAllTables(data));
    ASSERT_EQ(0, std::fclose(data));
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> joined = Frequencies();
    ASSERT_EQ(whole.size(), joined.size());
    for (std::size_t m = 0; m < whole.size(); ++m)
        EXPECT_NEAR(whole[m], joined[m], 1e-5 * whole[m]) << m;
    const auto shape = [&](int number) {
        std::vector<TNodeRecord> records;
        std::ifstream in(split.GetResultFileName("EIGFORM", number), std::ios::binary);
        TNodeRecord r;
        while (in.read(reinterpret_cast<char*>(&r.code), 4) && in.read(reinterpret_cast<char*>(r.v), 24))
            records.push_back(r);
        return records;
    };
    const std::vector<TNodeRecord> root = shape(1), tip = shape(2);
    // Four modes of eleven nodes each.
    ASSERT_EQ(static_cast<std::size_t>(4 * (Cells / 2 + 1)), root.size());
    ASSERT_EQ(root.size(), tip.size());
    for (int m = 0; m < 4; ++m) {
        const std::size_t shared = static_cast<std::size_t>(m * (Cells / 2 + 1));
        for (int d = 0; d < 6; ++d)
            EXPECT_FLOAT_EQ(root[shared + Cells / 2].v[d], tip[shared].v[d]) << m << " " << d;
        EXPECT_FLOAT_EQ(0.0f, root[shared].v[1]);
        EXPECT_GT(std::hypot(tip[shared + Cells / 2].v[1], tip[shared + Cells / 2].v[2]), 0.0f);
    }
}
