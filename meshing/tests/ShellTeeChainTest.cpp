// The welded tee's quarter shell model of the symmetric variant solved on
// the FE chain under its unit pressure with the end caps' stresses: away
// from the junction the run carries the mean hoop stress p ri / T through
// its wall and the branch p ri / t; at the junction the chain meets
// CalculiX on the same shells.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "IPFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridSection.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeStressCheck.h"

namespace {
using namespace chain;

class ShellTeeChain : public ChainTest {
protected:
    TOrvTroinik tee;
};
} // namespace

TEST_F(ShellTeeChain, RunAndBranchCarryTheHoopStressOfThePressure)
{
    // Plain, and with the branch projecting 0.2 into the bore: wetted on both
    // sides, the projection carries next to no mean hoop stress below the
    // junction's reach.
    for (const float projection : {0.0f, 0.2f}) {
        SCOPED_TRACE(projection);
        tee.TeeType = 0;
        tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
        tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
        tee.AutoMesh = 1, tee.ShellSection = 1, tee.EndMode = 0;
        tee.BranchOptionFlag = projection > 0.0f ? 1 : 0;
        tee.BranchOptionLength = projection;
        tee.Document = &doc;
        Adopt(BuildShellTeeSymmetryModel(tee, 0, nullptr));
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<float> values = ReadStressFile();
        const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
        const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
        ASSERT_GT(values.size(), 0u);
        ASSERT_EQ(0u, values.size() % (variants * elements * 9));
        const std::size_t points = values.size() / (variants * elements * 9);

        const double R = 0.1625, T = 0.013, r = 0.1095, t = 0.007;
        const double zoneLength = r + 2.5 * std::sqrt(R * T), halfRun = 4 * R + r, Lb = 4 * r + R;
        const double zMid = 0.5 * (zoneLength + halfRun);
        const int projectionMaterial = projection > 0.0f ? model->materials.GetCount() : -1;
        double runWorst = 0.0, branchMean = 0.0, projectionMean = 0.0;
        int runSeen = 0, branchSeen = 0, projectionSeen = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
            const CVector3D c = element.NaturalToGlobal(CVector3D(0, 0, 0));
            const bool run = c.y < -0.9 * R && std::fabs(c.z - zMid) < 0.1 * (halfRun - zoneLength);
            const bool branch = c.y > 0.4 * Lb + 0.3 * R && c.y < 0.85 * Lb && std::hypot(c.x, c.z) < r + 1e-3;
            const bool inside = element.GetMaterial()->GetPosition() == projectionMaterial && c.y < -0.01;
            if (!run && !branch && !inside)
                continue;
            const double h = MeanHoopStress(element, &values[(static_cast<std::size_t>(e) - 1) * points * 9], points, run);
            if (run) {
                ++runSeen;
                runWorst = std::max(runWorst, std::fabs(h - (R - T) / T) / ((R - T) / T));
            } else if (branch) {
                ++branchSeen;
                branchMean += h;
            } else {
                ++projectionSeen;
                projectionMean += h;
            }
        }
        // The branch ovalises under the run's pull over its whole length; the
        // mean round the quarter is what the pressure alone sets.
        const double branchWorst = std::fabs(branchMean / branchSeen - (r - t) / t) / ((r - t) / t);
        EXPECT_GT(runSeen, 0);
        EXPECT_GT(branchSeen, 0);
        EXPECT_LT(runWorst, 0.02);
        EXPECT_LT(branchWorst, 0.02);
        if (projection > 0.0f) {
            ASSERT_GT(projectionSeen, 0);
            EXPECT_LT(std::fabs(projectionMean / projectionSeen), 0.05 * (r - t) / t);
        }
    }
}

// A tee as it comes (from a pipeline's export): both run ends on their
// foundation, whose stiffness the tee was not given. The foundation is that
// of the run going on as far again, E / halfRun, so the model is held and
// its run carries the pressure's hoop stress.
TEST_F(ShellTeeChain, TheDefaultTeeRestsOnItsRunEndFoundationAndSolves)
{
    ASSERT_EQ(2, tee.EndMode);
    ASSERT_EQ(0.0f, tee.endSupportStiffness);
    tee.Document = &doc;
    Adopt(BuildShellTeeSymmetryModel(tee, 0, nullptr));
    const double R = 0.1625, T = 0.013, r = 0.1095;
    const double zoneLength = r + 2.5 * std::sqrt(R * T), halfRun = 4 * R + r;
    const double E = tee.WallMaterial.properties[CMaterialIso::E];
    int faces = 0;
    for (const CBaseFE* e : model->elements)
        if (const CWinklerFace* f = e->winklerList != nullptr ? e->FindWinklerFace(4) : nullptr) {
            ++faces;
            for (const float v : f->values)
                EXPECT_NEAR(E / halfRun, v, 1e-5 * E / halfRun);
        }
    EXPECT_GT(faces, 0);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
    const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
    ASSERT_GT(values.size(), 0u);
    ASSERT_EQ(0u, values.size() % (variants * elements * 9));
    const std::size_t points = values.size() / (variants * elements * 9);
    const double zMid = 0.5 * (zoneLength + halfRun);
    double worst = 0.0;
    int seen = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const CVector3D c = element.NaturalToGlobal(CVector3D(0, 0, 0));
        if (!(c.y < -0.9 * R && std::fabs(c.z - zMid) < 0.1 * (halfRun - zoneLength)))
            continue;
        ++seen;
        const double h = MeanHoopStress(element, &values[(static_cast<std::size_t>(e) - 1) * points * 9], points, true);
        worst = std::max(worst, std::fabs(h - (R - T) / T) / ((R - T) / T));
    }
    EXPECT_GT(seen, 0);
    EXPECT_LT(worst, 0.02);
}

namespace {
// Von Mises of the six components xx, yy, zz, xy, xz, yz.
double Equivalent(const float* s)
{
    const double a = s[0] - s[1], b = s[1] - s[2], c = s[2] - s[0];
    return std::sqrt(0.5 * (a * a + b * b + c * c) + 3.0 * (double(s[3]) * s[3] + double(s[4]) * s[4] + double(s[5]) * s[5]));
}

class ShellTeePeer : public CalculixChain<ChainTest> {
protected:
    TOrvTroinik tee;

    // The shells for CalculiX: a set per material and section with that
    // material's constants and that section's wall; S8R, whose expanded
    // 20-node solids take the 2 x 2 x 2 points of the chain's shells (S8's
    // full rule locks the walls' bending). The held DOFs; under load variant
    // v the face pressures, and on each edge whose three nodes carry an
    // end-frame stress its consistent nodal forces along the edge's outward
    // normal in the wall (CalculiX's edge pressures of a shell do not act
    // across its wall).
    std::string Deck(int v) const
    {
        std::ostringstream out;
        out.precision(10);
        out << "*NODE, NSET=NALL\n";
        for (const CGridNode* node : model->nodes)
            out << node->GetPosition() << ", " << node->coords.x << ", " << node->coords.y << ", " << node->coords.z << "\n";
        std::map<std::pair<int, int>, std::vector<int>> sets;
        for (const CBaseFE* e : model->elements)
            sets[{e->GetMaterial()->GetPosition(), e->GetSection()->GetPosition()}].push_back(e->GetPosition());
        const auto name = [](const std::pair<int, int>& key) {
            return "M" + std::to_string(key.first) + "S" + std::to_string(key.second);
        };
        for (const auto& [key, list] : sets) {
            out << "*ELEMENT, TYPE=S8R, ELSET=" << name(key) << "\n";
            for (const int number : list) {
                out << number;
                for (int k = 0; k < 8; ++k)
                    out << ", " << model->GetElement(number)->nodeNumbers[static_cast<std::size_t>(k)];
                out << "\n";
            }
        }
        out << "*ELSET, ELSET=EALL\n";
        for (auto it = sets.begin(); it != sets.end(); ++it)
            out << (it == sets.begin() ? "" : ", ") << name(it->first);
        out << "\n*BOUNDARY\n";
        for (const CGridNode* node : model->nodes)
            if (node->constraints != nullptr)
                for (int d = 0; d < 6; ++d)
                    if (node->constraints->values[d] != FLT_MAX)
                        out << node->GetPosition() << ", " << d + 1 << ", " << d + 1 << ", "
                            << node->constraints->values[d] << "\n";
        for (const auto& [key, list] : sets) {
            const auto* m = static_cast<const CMaterialIso*>(model->materials.GetAt(key.first - 1));
            out << "*MATERIAL, NAME=" << name(key) << "\n*ELASTIC\n"
                << m->properties[CMaterialIso::E] << ", " << m->properties[CMaterialIso::NU] << "\n"
                << "*SHELL SECTION, ELSET=" << name(key) << ", MATERIAL=" << name(key) << "\n"
                << model->sections.GetAt(key.second - 1)->data[CGridSection::THICK] << "\n";
        }
        out << "*STEP\n*STATIC\n*DLOAD\n";
        // The quadratic edge's mass matrix over its length (ends, then middle).
        const double M[3][3] = {{4.0 / 30, -1.0 / 30, 2.0 / 30}, {-1.0 / 30, 4.0 / 30, 2.0 / 30}, {2.0 / 30, 2.0 / 30, 16.0 / 30}};
        std::map<int, std::array<double, 3>> forces;
        for (const CBaseFE* e : model->elements) {
            const auto node = [&](int k) { return model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)]); };
            // Our face 1 is CalculiX's bottom: its pressure pushes along the
            // shell's normal.
            if (const CFacePressure* p = e->FindFacePressure(v, 1))
                out << e->GetPosition() << ", P, " << p->value << "\n";
            for (int k = 0; k < 4; ++k) {
                const CGridNode* ends[3] = {node(k), node((k + 1) % 4), node(4 + k)};
                if (!ends[0]->FindStressLoad(v) || !ends[1]->FindStressLoad(v) || !ends[2]->FindStressLoad(v))
                    continue;
                // From the middle of the opposite side, on one line of the
                // wall in the straight end layers.
                CVector3D tangent = ends[1]->coords - ends[0]->coords;
                tangent = tangent * (1.0f / tangent.Length());
                CVector3D normal = ends[2]->coords - node(4 + (k + 2) % 4)->coords;
                normal = normal - tangent * DotProduct(normal, tangent);
                normal = normal * (1.0f / normal.Length());
                const double wall = e->GetSection()->data[CGridSection::THICK];
                const double length =
                    (ends[2]->coords - ends[0]->coords).Length() + (ends[1]->coords - ends[2]->coords).Length();
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const double f = M[i][j] * wall * length * ends[j]->FindStressLoad(v)->values[2];
                        auto& sum = forces[ends[i]->GetPosition()];
                        sum[0] += f * normal.x, sum[1] += f * normal.y, sum[2] += f * normal.z;
                    }
            }
        }
        out << "*CLOAD\n";
        for (const auto& [n, f] : forces)
            for (std::size_t d = 0; d < 3; ++d)
                if (f[d] != 0.0)
                    out << n << ", " << d + 1 << ", " << f[d] << "\n";
        out << "*EL PRINT, ELSET=EALL\nS\n*END STEP\n";
        return out.str();
    }

    // The junction's largest equivalent stress of the chain and of CalculiX
    // over the points of the shells that touch the junction line, each point
    // taken at the same place in both (CalculiX's expanded points run xi
    // first, then eta, then across the wall, as the shells' natural axes);
    // the largest difference at one point comes back too. Also the mean
    // hoop stress of both in the run's bottom band away from the junction.
    struct TPeerFigures {
        double ours = 0.0, theirs = 0.0, pointWorst = 0.0, runOurs = 0.0, runTheirs = 0.0;
        bool clean = false;
    };
    TPeerFigures SolveBoth()
    {
        TPeerFigures f;
        tee.TeeType = 0;
        tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
        tee.BranchOuterDiameter = 0.219f;
        tee.AutoMesh = 1, tee.ShellSection = 1, tee.EndMode = 0;
        tee.Document = &doc;
        Adopt(BuildShellTeeSymmetryModel(tee, 0, nullptr));
        WriteTables();
        EXPECT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<float> values = ReadStressFile();
        const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
        const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
        if (values.empty() || values.size() != variants * elements * 8 * 9) {
            ADD_FAILURE() << "stress file of " << values.size() << " values";
            return f;
        }
        if (!RunCalculix(folder, "tee", Deck(1)))
            return f;
        std::map<int, std::array<std::array<float, 6>, 8>> theirs;
        std::ifstream dat(folder / "tee.dat");
        std::string line;
        bool stresses = false;
        int read = 0;
        while (std::getline(dat, line)) {
            if (line.find("stresses") != std::string::npos) {
                stresses = true;
                continue;
            }
            std::istringstream in(line);
            int e = 0, k = 0;
            std::array<float, 6> s{};
            if (stresses && (in >> e >> k >> s[0] >> s[1] >> s[2] >> s[3] >> s[4] >> s[5]) && k >= 1 && k <= 8) {
                theirs[e][static_cast<std::size_t>(k - 1)] = s;
                ++read;
            }
        }
        EXPECT_EQ(static_cast<int>(8 * elements), read);
        // CalculiX writes no warning nor error for the deck.
        f.clean = true;
        for (const char* file : {"tee.dat", "tee.log"}) {
            std::ifstream text(folder / file);
            while (std::getline(text, line))
                if (line.find("*WARNING") != std::string::npos || line.find("*ERROR") != std::string::npos) {
                    ADD_FAILURE() << file << ": " << line;
                    f.clean = false;
                }
        }
        // The junction line: nodes of both a run and a branch shell.
        std::map<int, int> kinds;
        for (const CBaseFE* e : model->elements)
            for (int k = 0; k < 8; ++k)
                kinds[e->nodeNumbers[static_cast<std::size_t>(k)]] |= e->GetMaterial()->GetPosition() == 1 ? 1 : 2;
        const double R = 0.5 * tee.RunOuterDiameter, T = tee.RunWallThickness, r = 0.5 * tee.BranchOuterDiameter;
        const double zoneLength = r + 2.5 * std::sqrt(R * T), halfRun = 4 * R + r, zMid = 0.5 * (zoneLength + halfRun);
        int band = 0;
        for (const CBaseFE* e : model->elements) {
            bool junction = false;
            for (int k = 0; k < 4; ++k)
                junction = junction || kinds[e->nodeNumbers[static_cast<std::size_t>(k)]] == 3;
            const CVector3D c = static_cast<const CIPFE&>(*e).NaturalToGlobal(CVector3D(0, 0, 0));
            const bool run = c.y < -0.9 * R && std::fabs(c.z - zMid) < 0.1 * (halfRun - zoneLength);
            if (!junction && !run)
                continue;
            const auto it = theirs.find(e->GetPosition());
            if (it == theirs.end()) {
                ADD_FAILURE() << "no CalculiX stress of element " << e->GetPosition();
                return f;
            }
            band += run;
            for (std::size_t k = 0; k < 8; ++k) {
                const float* v = &values[((static_cast<std::size_t>(e->GetPosition()) - 1) * 8 + k) * 9];
                const std::size_t point = (v[0] > 0 ? 1 : 0) + (v[1] > 0 ? 2 : 0) + (v[2] > 0 ? 4 : 0);
                const float* s = it->second[point].data();
                if (run) {
                    // Hoop along x at the bottom line: the xx component.
                    f.runOurs += v[3] / 8.0, f.runTheirs += s[0] / 8.0;
                    continue;
                }
                const double a = Equivalent(v + 3), b = Equivalent(s);
                f.ours = std::max(f.ours, a);
                f.theirs = std::max(f.theirs, b);
                f.pointWorst = std::max(f.pointWorst, std::fabs(a - b));
            }
        }
        EXPECT_GT(band, 0);
        if (band > 0)
            f.runOurs /= band, f.runTheirs /= band;
        return f;
    }
};
} // namespace

// Walls of one thickness: the junction's largest equivalent stress within 2
// % of CalculiX's at the same points, and the run's hoop stress alike.
TEST_F(ShellTeePeer, EqualWallsJunctionMeetsCalculix)
{
    tee.BranchWallThickness = 0.013f;
    const TPeerFigures f = SolveBoth();
    EXPECT_TRUE(f.clean);
    ASSERT_GT(f.theirs, 0.0);
    EXPECT_LT(std::fabs(f.ours - f.theirs) / f.theirs, 0.02) << f.ours << " " << f.theirs;
    EXPECT_LT(std::fabs(f.runOurs - f.runTheirs) / f.runTheirs, 0.02) << f.runOurs << " " << f.runTheirs;
}

// The tee of walls 13 and 7 mm: where the walls meet the two part by some 5
// % at the junction, with 12 divisions as with 24, while the run away from
// it agrees within 2 %.
TEST_F(ShellTeePeer, UnequalWallsJunctionNearCalculix)
{
    tee.BranchWallThickness = 0.007f;
    const TPeerFigures f = SolveBoth();
    EXPECT_TRUE(f.clean);
    ASSERT_GT(f.theirs, 0.0);
    EXPECT_LT(std::fabs(f.ours - f.theirs) / f.theirs, 0.06) << f.ours << " " << f.theirs;
    EXPECT_LT(std::fabs(f.runOurs - f.runTheirs) / f.runTheirs, 0.02) << f.runOurs << " " << f.runTheirs;
}
