// The long tee's shell model, built through the fitting, solved under its
// unit pressure on the FE chain and under CalculiX: away from the junction
// the run and the branch carry the hoop stress p ri / t of the pressure on
// their inner faces and swell outward, and the two solvers agree there;
// the padded tee's pad, tied by node groups, solves as well.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "CalculixRun.h"
#include "CalcOptions.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "TeeParameterSets.h"
#include "TeeStressCheck.h"
#include "TeeShellModel.h"

namespace {
using namespace chain;

constexpr double Rm = 0.156, T = 0.013, rm = 0.106, t = 0.007;

class TeePressureChain : public ChainTest {
protected:
    // Builds through the fitting, holds the three end centres and solves.
    void Solve(TTeePtr made)
    {
        tee = std::move(made);
        tee->Document = &doc;
        tee->CalcOptions.kind = AnalysisMatrix;
        ASSERT_TRUE(tee->RebuildModels());
        ASSERT_EQ(1u, tee->GetModels().size());
        // The document shares the fitting's model.
        CGridModel* empty = model;
        ASSERT_TRUE(doc.TakeOutModel(empty));
        delete empty;
        model = tee->GetModels().front();
        doc.AddModel(model);
        for (int n = 1; n <= 3; ++n)
            Fix(model->GetNode(n), {0, 1, 2, 3, 4, 5});
        WriteTables();
        ASSERT_TRUE(doc.WriterError.empty()) << doc.WriterError;
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        values = ReadStressFile();
        // Each element's records in order: a shell's points, a beam's two ends.
        std::size_t at = 0;
        for (const CBaseFE* e : model->elements) {
            offsets.push_back(at);
            at += e->IsBeam() ? 2 : static_cast<std::size_t>(e->GetElementType()->pointCount);
        }
        ASSERT_EQ(values.size(), at * 9);
        Locate();
    }
    void TearDown() override
    {
        if (model != nullptr && tee != nullptr && !tee->GetModels().empty())
            doc.TakeOutModel(model);
        ChainTest::TearDown();
    }

    static CVector3D Mean(const CGridNode* node)
    {
        return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
    }
    // Where the closed forms hold: the element row nearest mid-length of
    // each run pipe part on the bottom line (0, 1), and of the branch's
    // far zone all round (2).
    void Locate()
    {
        const double hz = 0.1095 + 2.5 * std::sqrt(0.1625 * 0.013) + (tee->TeeType == 1 ? tee->PadWidth : 0.0);
        const double mids[3] = {0.5 * (hz + 1.0), -0.5 * (hz + 1.0), 0.5 * (0.2317 + 1.0)};
        for (int k = 0; k < 3; ++k)
            rows[k] = 1e9;
        for (const CBaseFE* e : model->elements) {
            const auto* element = dynamic_cast<const CIPFE*>(e);
            if (element == nullptr || !element->IsShell() || e->GetNodeCount() != 8)
                continue;
            const CVector3D c = element->NaturalToGlobal(CVector3D(0, 0, 0));
            const double at[3] = {c.z, c.z, c.y};
            for (int k = 0; k < 3; ++k) {
                const bool on = k < 2 ? c.y < -0.95 * Rm : std::hypot(c.x, c.z) < 0.12 && c.y > 0.3;
                if (on && std::fabs(at[k] - mids[k]) < std::fabs(rows[k] - mids[k]))
                    rows[k] = at[k];
            }
        }
    }
    int ZoneOf(const CVector3D& c) const
    {
        if (c.y < -0.95 * Rm && std::fabs(c.z - rows[0]) < 1e-3)
            return 0;
        if (c.y < -0.95 * Rm && std::fabs(c.z - rows[1]) < 1e-3)
            return 1;
        if (std::fabs(c.y - rows[2]) < 1e-3 && std::hypot(c.x, c.z) < 0.12)
            return 2;
        return -1;
    }
    // The mean hoop stress of every element of each zone.
    void HoopStresses(std::array<std::vector<double>, 3>& hoop) const
    {
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto* element = dynamic_cast<const CIPFE*>(model->GetElement(e));
            if (element == nullptr || !element->IsShell() || element->GetNodeCount() != 8)
                continue;
            const int zone = ZoneOf(element->NaturalToGlobal(CVector3D(0, 0, 0)));
            if (zone < 0)
                continue;
            const std::size_t points = static_cast<std::size_t>(element->GetElementType()->pointCount);
            hoop[static_cast<std::size_t>(zone)].push_back(
                MeanHoopStress(*element, &values[offsets[static_cast<std::size_t>(e) - 1] * 9], points, zone < 2));
        }
    }
    // Nodes of the rings at those mid-lengths, all round: the run bends
    // under the thrust of the open branch end, which the mean takes out.
    int RingOf(const CVector3D& p) const
    {
        const bool run = std::fabs(std::hypot(p.x, p.y) - Rm) < 1e-3;
        if (run && std::fabs(p.z - rows[0]) < 1e-3)
            return 0;
        if (run && std::fabs(p.z - rows[1]) < 1e-3)
            return 1;
        if (std::fabs(std::hypot(p.x, p.z) - rm) < 1e-3 && std::fabs(p.y - rows[2]) < 1e-3)
            return 2;
        return -1;
    }
    // The swell of each ring from a node's displacement: the constant term
    // of u_r = a + b cos + c sin fitted round the ring, which leaves out the
    // ring's shift and the Poisson share of the run's bending however the
    // nodes are spaced.
    template <class F>
    std::array<double, 3> RingMeans(F&& displacement) const
    {
        std::array<std::array<double, 12>, 3> sums{};
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CVector3D p = Mean(model->GetNode(n));
            const int ring = RingOf(p);
            if (ring < 0)
                continue;
            const std::array<double, 3> u = displacement(n);
            const double angle = ring < 2 ? std::atan2(p.y, p.x) : std::atan2(p.z, p.x);
            const double f[3] = {1.0, std::cos(angle), std::sin(angle)}, r = Radial(ring, p, u.data());
            std::array<double, 12>& m = sums[static_cast<std::size_t>(ring)];
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    m[static_cast<std::size_t>(3 * i + j)] += f[i] * f[j];
                m[static_cast<std::size_t>(9 + i)] += f[i] * r;
            }
        }
        std::array<double, 3> swell{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::array<double, 12>& m = sums[k];
            EXPECT_GT(m[0], 10.0) << k;
            // Cramer's rule for the constant term.
            auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
                return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
            };
            const double whole = det(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
            const double first = det(m[9], m[1], m[2], m[10], m[4], m[5], m[11], m[7], m[8]);
            swell[k] = whole != 0.0 ? first / whole : 0.0;
        }
        return swell;
    }
    std::array<double, 3> Ours() const
    {
        const std::vector<TNodeRecord> u = ReadDisplacements(0);
        EXPECT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
        return RingMeans([&](int n) {
            const float* v = u.at(static_cast<std::size_t>(n - 1)).v;
            return std::array<double, 3>{v[0], v[1], v[2]};
        });
    }
    // The radial displacement of a node of a zone, out of its own axis.
    static double Radial(int zone, const CVector3D& p, const double* u)
    {
        if (zone < 2)
            return (u[0] * p.x + u[1] * p.y) / std::hypot(p.x, p.y);
        return (u[0] * p.x + u[2] * p.z) / std::hypot(p.x, p.z);
    }

    TTeePtr tee;
    std::vector<float> values;
    std::vector<std::size_t> offsets;
    double rows[3] = {};
};
} // namespace

TEST_F(TeePressureChain, LongTeeCarriesTheHoopStressAwayFromTheJunction)
{
    Solve(LongTee());
    if (HasFatalFailure())
        return;
    std::array<std::vector<double>, 3> hoop;
    HoopStresses(hoop);
    // The chain loads the wall's inner face: equilibrium of half a ring
    // gives p ri / t through the wall.
    const double want[3] = {(Rm - 0.5 * T) / T, (Rm - 0.5 * T) / T, (rm - 0.5 * t) / t};
    for (std::size_t zone = 0; zone < 3; ++zone) {
        ASSERT_FALSE(hoop[zone].empty()) << zone;
        for (const double h : hoop[zone])
            EXPECT_NEAR(h, want[zone], 0.02 * want[zone]) << zone;
    }
    // Each ring swells by its hoop strain.
    const std::array<double, 3> swell = Ours();
    const double E = tee->WallMaterial.properties[CMaterialIso::E];
    const double radius[3] = {Rm, Rm, rm};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(swell[k], 0.0) << k;
        // Between the hoop strain alone (free ends) and its value less the
        // Poisson share of fully held ends, 1 - nu^2.
        EXPECT_LT(swell[k], 1.01 * want[k] * radius[k] / E) << k;
        EXPECT_GT(swell[k], 0.9 * want[k] * radius[k] / E) << k;
    }
}

using CalculixTeePressure = CalculixChain<TeePressureChain>;

TEST_F(CalculixTeePressure, CalculixSwellsTheLongTeeAsTheChainDoes)
{
    Solve(LongTee());
    if (HasFatalFailure())
        return;
    const CMaterialIso& wall = tee->WallMaterial;
    std::string deck = WriteCalculixMesh(*model, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
    // The mid-surface nodes take the wall of their elements' sections (the
    // thicker where run and branch meet).
    std::map<int, float> walls;
    for (const CBaseFE* e : model->elements)
        if (e->IsShell() && e->GetSection() != nullptr)
            for (int k = 0; k < e->GetNodeCount(); ++k) {
                float& w = walls[e->nodeNumbers[static_cast<std::size_t>(k)]];
                w = std::max(w, e->GetSection()->data[CGridSection::THICK]);
            }
    const std::size_t from = deck.find("*NODAL THICKNESS\n"), to = deck.find("*SHELL SECTION");
    ASSERT_NE(std::string::npos, from);
    ASSERT_NE(std::string::npos, to);
    std::ostringstream thickness;
    thickness << "*NODAL THICKNESS\n";
    for (const auto& [n, w] : walls)
        thickness << n << ", " << w << "\n";
    deck.replace(from, to - from, thickness.str());
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        if (const CFacePressure* p = model->GetElement(e)->FindFacePressure(1, 1))
            deck += std::to_string(e) + ", P, " + std::to_string(p->value) + "\n";
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "peer", deck));
    const std::map<int, std::array<double, 3>> theirs = ReadCalculixDisplacements(folder / "peer.dat");
    const std::array<double, 3> ours = Ours();
    const std::array<double, 3> peer = RingMeans([&](int n) {
        const auto it = theirs.find(n);
        EXPECT_NE(theirs.end(), it) << n;
        return it == theirs.end() ? std::array<double, 3>{} : it->second;
    });
    // The branch's far zone swells alike; the run's rings differ by the
    // Poisson share of their axial stress, which the ends' spokes set: the
    // peer's deck gives every spoke the first spoke's section and the wall's
    // modulus, so its run ends hold less (the run swells 2 % more there).
    const double within[3] = {0.025, 0.025, 0.01};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(peer[k], 0.0) << k;
        EXPECT_NEAR(ours[k], peer[k], within[k] * std::fabs(peer[k])) << k;
    }
}

TEST_F(TeePressureChain, PaddedTeeSolvesWithItsPadTiedByNodeGroups)
{
    TTeePtr made = LongTee();
    made->TeeType = 1;
    Solve(std::move(made));
    if (HasFatalFailure())
        return;
    ASSERT_GT(model->renumberGroups.GetCount(), 0);
    std::array<std::vector<double>, 3> hoop;
    HoopStresses(hoop);
    const double want[3] = {(Rm - 0.5 * T) / T, (Rm - 0.5 * T) / T, (rm - 0.5 * t) / t};
    for (std::size_t zone = 0; zone < 3; ++zone) {
        ASSERT_FALSE(hoop[zone].empty()) << zone;
        for (const double h : hoop[zone])
            EXPECT_NEAR(h, want[zone], 0.02 * want[zone]) << zone;
    }
    // A pad node moves with the wall node it is grouped with.
    const std::vector<TNodeRecord> u = ReadDisplacements(0);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    for (const CRenumberGroup* g : model->renumberGroups) {
        const float* a = u[static_cast<std::size_t>(g->key - 1)].v;
        const float* b = u[static_cast<std::size_t>(*g->numbers.GetFirst() - 1)].v;
        for (int d = 0; d < 6; ++d)
            ASSERT_NEAR(a[d], b[d], 1e-6f * (std::fabs(a[d]) + 1e-9f) + 1e-12f) << g->key << " " << d;
    }
    EXPECT_GT(Ours()[0], 0.0);
}

// The shells whose thickness comes from their two surface points have no
// section of their own, the stamped tee's and a welded one's without
// sections alike; their materials keep empty section slots beside the caps'
// and beams' sections, so the tables are written and the walls carry the
// hoop stress.
struct TWallCase {
    const char* name;
    int teeType;
    std::uint8_t sections;
};
class TeeWithoutShellSections : public TeePressureChain, public testing::WithParamInterface<TWallCase> {};

TEST_P(TeeWithoutShellSections, IsWrittenAndCarriesTheHoopStress)
{
    TTeePtr made = LongTee();
    made->TeeType = GetParam().teeType;
    made->NeckRadius = 0.02f;
    made->ShellSection = GetParam().sections;
    Solve(std::move(made));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(model->materials.GetCount(), model->sections.GetCount());
    std::array<std::vector<double>, 3> hoop;
    HoopStresses(hoop);
    const double want[3] = {(Rm - 0.5 * T) / T, (Rm - 0.5 * T) / T, (rm - 0.5 * t) / t};
    for (std::size_t zone = 0; zone < 3; ++zone) {
        ASSERT_FALSE(hoop[zone].empty()) << zone;
        for (const double h : hoop[zone])
            EXPECT_NEAR(h, want[zone], 0.02 * want[zone]) << zone;
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, TeeWithoutShellSections,
                         testing::Values(TWallCase{"Stamped", 2, 1}, TWallCase{"WeldedTwoSurfaces", 0, 0}),
                         [](const testing::TestParamInfo<TWallCase>& info) { return std::string(info.param.name); });
