// A simply supported square steel plate, 1 m wide and 10 mm thick, of
// 8-node shells (8 x 8) or 4-node shells (16 x 16): its first frequencies
// against Kirchhoff's
// f_mn = pi/2 (m^2 + n^2) / a^2 sqrt(D / (rho h)), D = E h^3 / (12 (1 - nu^2)):
// f11 within 1 %, the pair f12 = f21 within 2 % (the shells carry shear,
// which lowers a mode the more the shorter its waves). The thin 4-node
// plate is the one that locks when its transverse shear is not assumed.
#include <numbers>

#include "GridSection.h"
#include "ModalRunFixture.h"
#include "SPFE.h"

namespace {
using namespace modal;

constexpr float Side = 1.0f, Thickness = 0.01f;

struct TPlateMesh {
    const char* name;
    bool eightNode;
    int cells;
};

double KirchhoffHz(int m, int n)
{
    const double D = SteelE * std::pow(Thickness, 3) / (12.0 * (1.0 - SteelNu * SteelNu));
    const double k = std::numbers::pi * std::numbers::pi * (m * m + n * n) / (Side * Side);
    return k * std::sqrt(D / (SteelRho * Thickness)) / (2.0 * std::numbers::pi);
}

class PlateModes : public ModalRunTest, public testing::WithParamInterface<TPlateMesh> {
protected:
    void SetUp() override
    {
        ModalRunTest::SetUp();
        const bool eightNode = GetParam().eightNode;
        const int Cells = GetParam().cells;
        const int step = eightNode ? 2 : 1;
        CNodeType* six = AddNodeType(6);
        CMaterialIso* steel = AddSteel();
        auto* section = new CGridSection(CGridSection::kShell);
        section->data[CGridSection::kThickWord] = Thickness;
        const int sectionNumber = model->AddSection(section);
        auto* type = new CElementType(eightNode ? 8845 : 4440, model);
        type->SetOptions(1, 2, 0);
        model->AddElementType(type);
        std::map<std::pair<int, int>, int> numbers;
        for (int i = 0; i < Cells; ++i)
            for (int j = 0; j < Cells; ++j) {
                // The element keeps the slots of its image's nodes; the
                // shell's own come first.
                CIPFE* e = eightNode ? static_cast<CIPFE*>(new CSPFE_8_4) : new CSPFE_4_4;
                for (int v = 0; v < e->GetNodeCount(); ++v) {
                    // Shell node v stands for the image's pair 2v, 2v + 1.
                    const CVector3D p = e->GetNodeNatural(2 * v);
                    const std::pair<int, int> at = {step * i + step * (1 + static_cast<int>(p.x)) / 2,
                                                    step * j + step * (1 + static_cast<int>(p.y)) / 2};
                    auto found = numbers.find(at);
                    if (found == numbers.end()) {
                        CGridNode* node = model->GetOrCreateNode(0);
                        node->SetCoords(Side * at.first / static_cast<float>(step * Cells),
                                        Side * at.second / static_cast<float>(step * Cells), 0.0f);
                        node->SetNodeType(six);
                        // The edges held across and in their plane; the rotations free.
                        if (at.first == 0 || at.second == 0 || at.first == step * Cells || at.second == step * Cells)
                            Fix(node, {0, 1, 2});
                        found = numbers.emplace(at, node->GetPosition()).first;
                    }
                    e->nodeNumbers[static_cast<std::size_t>(v)] = found->second;
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                e->sectionNumber = sectionNumber;
                model->AddElement(e);
            }
        doc.FormOptions.cProVec = 3;
        WriteInputs();
    }
};
} // namespace

TEST_P(PlateModes, TheFirstFrequenciesMeetKirchhoff)
{
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> f = FrequenciesHz();
    ASSERT_EQ(3u, f.size()) << Log();
    EXPECT_NEAR(KirchhoffHz(1, 1), f[0], 0.01 * KirchhoffHz(1, 1));
    // Modes (1, 2) and (2, 1) share a frequency.
    EXPECT_NEAR(f[1], f[2], 1e-3 * f[1]);
    EXPECT_NEAR(KirchhoffHz(1, 2), f[1], 0.02 * KirchhoffHz(1, 2));

    // The first mode is a single bulge: every node on the side of the
    // centre, which moves most.
    const std::vector<TNodeRecord> shape = Shape(0);
    ASSERT_FALSE(shape.empty());
    float centre = 0.0f, largest = 0.0f, up = 0.0f, down = 0.0f;
    for (CGridNode* node : model->nodes) {
        if (node == nullptr)
            continue;
        const TNodeRecord& r = shape[static_cast<std::size_t>(node->serial)];
        EXPECT_EQ(6, r.code);
        largest = std::max(largest, std::fabs(r.v[2]));
        up = std::max(up, r.v[2]);
        down = std::min(down, r.v[2]);
        if (std::fabs(node->coords.x - Side / 2) < 1e-4f && std::fabs(node->coords.y - Side / 2) < 1e-4f)
            centre = r.v[2];
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_EQ(largest, std::fabs(centre));
    EXPECT_EQ(0.0f, centre > 0.0f ? down : up);
}

INSTANTIATE_TEST_SUITE_P(BothShells, PlateModes,
                         testing::Values(TPlateMesh{"EightNode8x8", true, 8}, TPlateMesh{"FourNode16x16", false, 16}),
                         [](const testing::TestParamInfo<TPlateMesh>& info) { return std::string(info.param.name); });
