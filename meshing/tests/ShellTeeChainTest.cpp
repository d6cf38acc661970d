// The welded tee's quarter shell model of the symmetric variant solved on
// the FE chain under its unit pressure with the end caps' stresses: away
// from the junction the run carries the mean hoop stress p ri / T through
// its wall and the branch p ri / t; at the junction the chain meets
// CalculiX on the same shells.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "Cp1251.h"
#include "IPFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridSection.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeStressCheck.h"

namespace {
using namespace chain;

constexpr double Pi = 3.14159265358979323846;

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
        for (const CGridNode* node : model->nodes)
            if (node->forces != nullptr)
                for (std::size_t d = 0; d < 3; ++d)
                    forces[node->GetPosition()][d] += node->forces->values[d];
        out << "*CLOAD\n";
        for (const auto& [n, f] : forces)
            for (std::size_t d = 0; d < 3; ++d)
                if (f[d] != 0.0)
                    out << n << ", " << d + 1 << ", " << f[d] << "\n";
        out << "*EL PRINT, ELSET=EALL\nS\n*END STEP\n";
        return out.str();
    }

    // The stresses of CalculiX's expanded points by element (read counts
    // them); clean when CalculiX wrote no warning nor error for the deck.
    // With `places` also the points' global coordinates, when the deck
    // asked for them.
    std::map<int, std::array<std::array<float, 6>, 8>> ReadCalculix(
        const std::string& job, int& read, bool& clean,
        std::map<int, std::array<CVector3D, 8>>* places = nullptr) const
    {
        std::map<int, std::array<std::array<float, 6>, 8>> theirs;
        std::ifstream dat(folder / (job + ".dat"));
        std::string line;
        bool stresses = false, coordinates = false;
        read = 0;
        while (std::getline(dat, line)) {
            if (line.find("stresses") != std::string::npos || line.find("coordinates") != std::string::npos) {
                stresses = line.find("stresses") != std::string::npos;
                coordinates = !stresses;
                continue;
            }
            std::istringstream in(line);
            int e = 0, k = 0;
            std::array<float, 6> s{};
            if (coordinates && places != nullptr && (in >> e >> k >> s[0] >> s[1] >> s[2]) && k >= 1 && k <= 8)
                (*places)[e][static_cast<std::size_t>(k - 1)] = CVector3D(s[0], s[1], s[2]);
            if (stresses && (in >> e >> k >> s[0] >> s[1] >> s[2] >> s[3] >> s[4] >> s[5]) && k >= 1 && k <= 8) {
                theirs[e][static_cast<std::size_t>(k - 1)] = s;
                ++read;
            }
        }
        clean = true;
        for (const std::string& file : {job + ".dat", job + ".log"}) {
            std::ifstream text(folder / file);
            while (std::getline(text, line))
                if (line.find("*WARNING") != std::string::npos || line.find("*ERROR") != std::string::npos) {
                    ADD_FAILURE() << file << ": " << line;
                    clean = false;
                }
        }
        return theirs;
    }

    // The junction's largest equivalent stress of the chain and of CalculiX
    // over the points of the shells that touch the junction line, each point
    // taken at the same place in both (matched by the places CalculiX
    // writes), also per wall and face; the largest difference at one point;
    // the largest of the next row of shells; and the mean equivalent stress
    // of both in the run's bottom band away from the junction.
    struct TPeerFigures {
        double ours = 0.0, theirs = 0.0, pointWorst = 0.0, runOurs = 0.0, runTheirs = 0.0;
        double rowOurs = 0.0, rowTheirs = 0.0;
        double faceOurs[2][2] = {}, faceTheirs[2][2] = {};
        bool clean = false;
    };
    // The largest of the four wall-and-face gaps at the junction.
    static double LargestFaceGap(const TPeerFigures& f)
    {
        double gap = 0.0;
        for (int wall = 0; wall < 2; ++wall)
            for (int face = 0; face < 2; ++face)
                gap = std::max(gap, std::fabs(f.faceOurs[wall][face] - f.faceTheirs[wall][face]) / f.faceTheirs[wall][face]);
        return gap;
    }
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
        std::string deck = Deck(1);
        deck.insert(deck.rfind("*END STEP"), "*EL PRINT, ELSET=EALL\nCOORD\n");
        if (!RunCalculix(folder, "tee", deck))
            return f;
        int read = 0;
        std::map<int, std::array<CVector3D, 8>> places;
        const auto theirs = ReadCalculix("tee", read, f.clean, &places);
        EXPECT_EQ(static_cast<int>(8 * elements), read);
        // The junction line: nodes of both a run and a branch shell; the
        // junction's elements touch it, the next row shares a node with them.
        std::map<int, int> kinds;
        for (const CBaseFE* e : model->elements)
            for (int k = 0; k < 8; ++k)
                kinds[e->nodeNumbers[static_cast<std::size_t>(k)]] |= e->GetMaterial()->GetPosition() == 1 ? 1 : 2;
        const auto touches = [](const CBaseFE* e, const auto& test) {
            for (int k = 0; k < 8; ++k)
                if (test(e->nodeNumbers[static_cast<std::size_t>(k)]))
                    return true;
            return false;
        };
        std::set<int> nearJunction;
        for (const CBaseFE* e : model->elements)
            if (touches(e, [&](int n) { return kinds[n] == 3; }))
                for (int k = 0; k < 8; ++k)
                    nearJunction.insert(e->nodeNumbers[static_cast<std::size_t>(k)]);
        const double R = 0.5 * tee.RunOuterDiameter, T = tee.RunWallThickness, r = 0.5 * tee.BranchOuterDiameter;
        const double zoneLength = r + 2.5 * std::sqrt(R * T), halfRun = 4 * R + r, zMid = 0.5 * (zoneLength + halfRun);
        // The in-memory shells' points follow their nodes as the solver's
        // do (the builder moved the nodes to their mid-surfaces).
        for (CBaseFE* e : model->elements)
            e->Prepare();
        int band = 0;
        for (const CBaseFE* e : model->elements) {
            const bool junction = touches(e, [&](int n) { return kinds[n] == 3; });
            const bool row = !junction && touches(e, [&](int n) { return nearJunction.count(n) > 0; });
            const auto& shell = static_cast<const CIPFE&>(*e);
            const CVector3D c = shell.NaturalToGlobal(CVector3D(0, 0, 0));
            const bool run = c.y < -0.9 * R && std::fabs(c.z - zMid) < 0.1 * (halfRun - zoneLength);
            if (!junction && !row && !run)
                continue;
            const auto it = theirs.find(e->GetPosition());
            if (it == theirs.end()) {
                ADD_FAILURE() << "no CalculiX stress of element " << e->GetPosition();
                return f;
            }
            band += run;
            for (std::size_t k = 0; k < 8; ++k) {
                const float* v = &values[((static_cast<std::size_t>(e->GetPosition()) - 1) * 8 + k) * 9];
                // CalculiX's point at the same place.
                const CVector3D here = shell.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
                const auto& where = places[e->GetPosition()];
                std::size_t point = 0;
                for (std::size_t q = 1; q < 8; ++q)
                    if ((where[q] - here).Length() < (where[point] - here).Length())
                        point = q;
                EXPECT_LT((where[point] - here).Length(), 1e-5f) << "element " << e->GetPosition();
                const float* s = it->second[point].data();
                const double a = Equivalent(v + 3), b = Equivalent(s);
                if (run) {
                    // Equivalent stresses, whatever axes the components
                    // come in (CalculiX's of a sloping wall are not the
                    // global ones).
                    f.runOurs += a / 8.0, f.runTheirs += b / 8.0;
                    continue;
                }
                if (row) {
                    f.rowOurs = std::max(f.rowOurs, a);
                    f.rowTheirs = std::max(f.rowTheirs, b);
                    continue;
                }
                // Per wall (run, branch) and face (zeta below or above 0).
                const std::size_t wall = e->GetMaterial()->GetPosition() == 1 ? 0 : 1, face = v[2] > 0 ? 1 : 0;
                f.faceOurs[wall][face] = std::max(f.faceOurs[wall][face], a);
                f.faceTheirs[wall][face] = std::max(f.faceTheirs[wall][face], b);
                f.ours = std::max(f.ours, a);
                f.theirs = std::max(f.theirs, b);
                f.pointWorst = std::max(f.pointWorst, std::fabs(a - b));
            }
        }
        EXPECT_GT(band, 0);
        if (band > 0)
            f.runOurs /= band, f.runTheirs /= band;
        const auto gap = [](double a, double b) { return 100.0 * (a - b) / b; };
        std::printf("junction: chain %.6g, CalculiX %.6g (%+.2f %%), at one point up to %.3g apart; next row: chain "
                    "%.6g, CalculiX %.6g (%+.2f %%); run band: chain %.6g, CalculiX %.6g\n",
                    f.ours, f.theirs, gap(f.ours, f.theirs), f.pointWorst, f.rowOurs, f.rowTheirs,
                    gap(f.rowOurs, f.rowTheirs), f.runOurs, f.runTheirs);
        for (std::size_t wall = 0; wall < 2; ++wall)
            for (std::size_t face = 0; face < 2; ++face)
                std::printf("  %s wall, face %zu: chain %.6g, CalculiX %.6g (%+.2f %%)\n", wall == 0 ? "run" : "branch",
                            face, f.faceOurs[wall][face], f.faceTheirs[wall][face],
                            gap(f.faceOurs[wall][face], f.faceTheirs[wall][face]));
        return f;
    }
};
} // namespace

// Away from the junction the run's equivalent stress under the unit
// pressure and the caps: the chain's that of the mean hoop stress p ri / T
// with the caps' axial p ri^2 / (ro^2 - ri^2), CalculiX's that of p rm / T,
// as it takes a shell's pressure on its mid-surface.
void ExpectRunBand(double ours, double theirs, double ro, double T)
{
    const double ri = ro - T, rm = ro - T / 2, axial = ri * ri / (ro * ro - ri * ri);
    const auto equivalent = [axial](double hoop) { return std::sqrt(hoop * hoop - hoop * axial + axial * axial); };
    EXPECT_NEAR(equivalent(ri / T), ours, 0.015 * ours);
    EXPECT_NEAR(equivalent(rm / T), theirs, 0.015 * theirs);
}

// Walls of one thickness: the junction's largest equivalent stress within 2
// % of CalculiX's at the same points and the next row of shells within 3 %.
// (The outer faces' largest, not the junction's, stand 9 to 10 % apart:
// see below.)
TEST_F(ShellTeePeer, EqualWallsJunctionMeetsCalculix)
{
    tee.BranchWallThickness = 0.013f;
    const TPeerFigures f = SolveBoth();
    EXPECT_TRUE(f.clean);
    ASSERT_GT(f.theirs, 0.0);
    EXPECT_LT(std::fabs(f.ours - f.theirs) / f.theirs, 0.02) << f.ours << " " << f.theirs;
    EXPECT_LT(std::fabs(f.rowOurs - f.rowTheirs) / f.rowTheirs, 0.03) << f.rowOurs << " " << f.rowTheirs;
    ExpectRunBand(f.runOurs, f.runTheirs, 0.5 * tee.RunOuterDiameter, tee.RunWallThickness);
}

// The tee of walls 13 and 7 mm: the junction's largest stresses part by 4.8
// % (5.4 % with 24 divisions). That is no fault of the thinner wall's
// thickness, section or mid-surface, which both read alike (the strips
// below), but how the two join shells along the junction line (CalculiX
// in knots that may expand, the chain by the node's six DOFs): with walls
// of one thickness the same tee's outer faces at the junction already
// stand 9.7 % (run) and 8.8 % (branch) apart, and the unequal walls' gap
// stays inside that, as it does inside the 4.9 % of a flat strip's walls
// of 13 and 7 mm meeting at 135 degrees. The next row of shells meets
// within 5 %.
TEST_F(ShellTeePeer, UnequalWallsJunctionNearCalculix)
{
    tee.BranchWallThickness = 0.013f;
    const TPeerFigures equal = SolveBoth();
    if (HasFatalFailure())
        return;
    tee.BranchWallThickness = 0.007f;
    const TPeerFigures f = SolveBoth();
    EXPECT_TRUE(f.clean);
    ASSERT_GT(f.theirs, 0.0);
    const double gap = std::fabs(f.ours - f.theirs) / f.theirs;
    EXPECT_LT(gap, 0.06) << f.ours << " " << f.theirs;
    EXPECT_LT(gap, LargestFaceGap(equal));
    EXPECT_LT(LargestFaceGap(f), 0.14);
    EXPECT_LT(std::fabs(f.rowOurs - f.rowTheirs) / f.rowTheirs, 0.05) << f.rowOurs << " " << f.rowTheirs;
    ExpectRunBand(f.runOurs, f.runTheirs, 0.5 * tee.RunOuterDiameter, tee.RunWallThickness);
}

namespace {
// A cantilever strip of 8-node shells, 0.4 m long and 0.04 m wide: the
// flat half x < 0 of wall t1 held at x = -0.2, the other half of wall t2
// going on from x = 0 at an angle (0: straight on, 90: upright), the
// mid-surfaces meeting on one line, the far end pushed across its own half
// by P per metre of width.
class ShellJunctionPeer : public ShellTeePeer {
protected:
    static constexpr int kAlong = 40, kAcross = 4;
    static constexpr double kLength = 0.4, kWidth = 0.04, kP = 1000.0, kPressure = 1.0e4;

    void Build(float t1, float t2, double degrees, bool pressed)
    {
        // Each case on a model of its own.
        Adopt(new CGridModel(&doc));
        auto* nodeType = new CNodeType(model);
        nodeType->digits[0] = 6;
        nodeType->digits[1] = 2;
        model->AddNodeType(nodeType);
        // A steel per wall, as the tables pair a section with each material.
        CMaterialIso* steels[2];
        CGridSection* walls[2];
        for (int k = 0; k < 2; ++k) {
            steels[k] = new CMaterialIso;
            steels[k]->properties[CMaterialIso::E] = 2.0e11f;
            steels[k]->properties[CMaterialIso::NU] = 0.3f;
            model->AddMaterial(steels[k]);
            walls[k] = new CGridSection(CGridSection::kShell);
            walls[k]->data[CGridSection::THICK] = k == 0 ? t1 : t2;
            model->AddSection(walls[k]);
        }
        auto* type = new CElementType(8845, model);
        type->SetOptions(3, 3, 0);
        type->KEYOPT = 0;
        model->AddElementType(type);
        model->loadVariants.Append(new CGridLoadVariant);
        if (pressed)
            model->GetLoadVariant(1)->loadKinds[0] = 1;
        const double a = degrees * Pi / 180.0;
        leg = CVector3D(static_cast<float>(std::cos(a)), 0.0f, static_cast<float>(std::sin(a)));
        cosine = std::cos(a), sine = std::sin(a);
        // Nodes on the half-step lattice (i, j), none where both are odd.
        std::map<std::pair<int, int>, CGridNode*> at;
        for (int i = 0; i <= 2 * kAlong; ++i)
            for (int j = 0; j <= 2 * kAcross; ++j) {
                if (i % 2 == 1 && j % 2 == 1)
                    continue;
                CGridNode* node = model->GetOrCreateNode(0);
                const float along = static_cast<float>(-kLength / 2 + i * kLength / (2 * kAlong));
                const CVector3D p = along > 0.0f ? leg * along : CVector3D(along, 0.0f, 0.0f);
                node->SetCoords(p.x, static_cast<float>(j * kWidth / (2 * kAcross)), p.z);
                node->SetNodeType(nodeType);
                at[{i, j}] = node;
                if (i == 0)
                    Fix(node, {0, 1, 2, 3, 4, 5});
            }
        for (int i = 0; i < kAlong; ++i)
            for (int j = 0; j < kAcross; ++j) {
                auto* e = new CSPFE_8_4;
                for (int k = 0; k < 8; ++k) {
                    const CVector3D p = e->GetNodeNatural(2 * k);
                    e->nodeNumbers[static_cast<std::size_t>(k)] =
                        at.at({2 * i + 1 + static_cast<int>(p.x), 2 * j + 1 + static_cast<int>(p.y)})->GetPosition();
                }
                e->SetMaterial(steels[i < kAlong / 2 ? 0 : 1]);
                e->SetSection(walls[i < kAlong / 2 ? 0 : 1]);
                model->AddElement(e);
                e->SetElementType(type);
                if (pressed)
                    e->GetOrAddFacePressure(1, 1)->value = static_cast<float>(kPressure);
            }
        // The tip's consistent forces, 1/6, 2/3, 1/6 of each edge's share,
        // across the far half: P (-sin a, 0, cos a).
        const double edge = kP * kWidth / kAcross;
        for (int j = 0; j < kAcross; ++j)
            for (const auto& [k, w] : {std::pair{2 * j, 1.0 / 6}, std::pair{2 * j + 1, 2.0 / 3}, std::pair{2 * j + 2, 1.0 / 6}}) {
                CNodeDofValues* f = at.at({2 * kAlong, k})->GetOrAddForces();
                if (pressed)
                    continue;
                f->values[0] += static_cast<float>(-sine * w * edge);
                f->values[2] += static_cast<float>(cosine * w * edge);
            }
        model->LinkAndNumber();
    }

    // Per solver the largest ratio of a point's equivalent stress to shell
    // theory's |N| / t + 6 |M| |zeta| / t^2 at its place, over the elements
    // that touch the junction line and over those 3 to 5 elements off it;
    // and the largest difference of the two ratios at one point next to it.
    struct TRatios {
        double oursNext = 0.0, theirsNext = 0.0, oursOff = 0.0, theirsOff = 0.0, pointWorst = 0.0;
    };
    TRatios Solve(float t1, float t2, double degrees, bool pressed)
    {
        TRatios r;
        Build(t1, t2, degrees, pressed);
        WriteTables();
        if (HasFatalFailure()) {
            ADD_FAILURE() << Cp1251ToUtf8(doc.WriterError);
            return r;
        }
        EXPECT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<float> values = ReadStressFile();
        const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
        if (values.size() < elements * 8 * 9) {
            ADD_FAILURE() << "stress file of " << values.size() << " values";
            return r;
        }
        // The points' places too: each point is matched by its place.
        std::string deck = Deck(1);
        deck.insert(deck.rfind("*END STEP"), "*EL PRINT, ELSET=EALL\nCOORD\n");
        if (!RunCalculix(folder, "strip", deck))
            return r;
        int read = 0;
        bool clean = false;
        std::map<int, std::array<CVector3D, 8>> places;
        const auto theirs = ReadCalculix("strip", read, clean, &places);
        EXPECT_TRUE(clean);
        EXPECT_EQ(static_cast<int>(8 * elements), read);
        const double h = kLength / kAlong;
        for (const CBaseFE* e : model->elements) {
            const auto& shell = static_cast<const CIPFE&>(*e);
            const bool far = e->GetSection()->GetPosition() == 2;
            const CVector3D centre = shell.NaturalToGlobal(CVector3D(0, 0, 0));
            const double off = (far ? DotProduct(centre, leg) : -centre.x) / h;
            const bool next = off < 1.0, clear = off > 2.5 && off < 5.0;
            if (!next && !clear)
                continue;
            const double t = e->GetSection()->data[CGridSection::THICK];
            const auto it = theirs.find(e->GetPosition());
            if (it == theirs.end()) {
                ADD_FAILURE() << "no CalculiX stress of element " << e->GetPosition();
                return r;
            }
            for (std::size_t k = 0; k < 8; ++k) {
                const float* v = &values[((static_cast<std::size_t>(e->GetPosition()) - 1) * 8 + k) * 9];
                const CVector3D here = shell.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
                const auto& where = places[e->GetPosition()];
                std::size_t point = 0;
                for (std::size_t q = 1; q < 8; ++q)
                    if ((where[q] - here).Length() < (where[point] - here).Length())
                        point = q;
                EXPECT_LT((where[point] - here).Length(), 1e-5f) << "element " << e->GetPosition();
                // The far half bends by P (L/2 - s), s along it; the held
                // half by P (L/2 - x cos a) and is pulled by P sin a.
                const double M = kP * (kLength / 2 - (far ? DotProduct(here, leg) : here.x * cosine));
                const double N = far ? 0.0 : kP * sine;
                // Under the pressure the ratios are to the tip load's.
                const double theory = std::fabs(N) / t + 6.0 * std::fabs(M) * std::fabs(v[2]) / (t * t);
                // Equivalent stresses: CalculiX's components of the
                // sloping wall do not come in the global axes.
                const double ours = Equivalent(v + 3) / theory;
                const double peer = Equivalent(it->second[point].data()) / theory;
                (next ? r.oursNext : r.oursOff) = std::max(next ? r.oursNext : r.oursOff, ours);
                (next ? r.theirsNext : r.theirsOff) = std::max(next ? r.theirsNext : r.theirsOff, peer);
                if (next)
                    r.pointWorst = std::max(r.pointWorst, std::fabs(ours - peer));
            }
        }
        std::printf("%s, walls %g/%g at %g degrees: at the junction chain %.4f, CalculiX %.4f (%+.2f %%, at one point up "
                    "to %.3f apart); clear of it chain %.4f, CalculiX %.4f\n",
                    pressed ? "pressure" : "tip force", t1, t2, degrees, r.oursNext, r.theirsNext, 100.0 * (r.oursNext - r.theirsNext) / r.theirsNext,
                    r.pointWorst, r.oursOff, r.theirsOff);
        return r;
    }

    CVector3D leg;
    double cosine = 1.0, sine = 0.0;
};
} // namespace

// Strips where walls of 13 and 13 or 7 mm meet straight on (a wall step)
// and at 45, 90 and 135 degrees, under a force across the far end and
// under a pressure on every shell: clear of the junction the two solvers
// agree (under the force on shell theory's stress within 3 %). At the
// junction the chain's shells share the node's six DOFs, each wall's fibre
// rigid, while CalculiX joins the expanded layers of a node whose walls
// differ in normal or thickness in a knot, a rigid body that may expand
// uniformly (a seventh DOF). Where it forms none, one wall straight on, the
// two agree point by point; where it does, they part by up to a quarter of
// the stress at single points, while their largest stresses next to the
// junction stay within 2.5 % with one wall (-0.3 to +2.0 %) and within 5.5
// % with two (-2.8 to +4.9 %, the most at 135 degrees under the pressure).
TEST_F(ShellJunctionPeer, WallsMeetingStraightOrAtAnAngleStandAsUnderCalculix)
{
    for (const bool pressed : {false, true})
        for (const float t2 : {0.013f, 0.007f})
            for (const double degrees : {0.0, 45.0, 90.0, 135.0}) {
                SCOPED_TRACE(testing::Message() << (pressed ? "pressure" : "tip force") << ", t2 " << t2 << ", "
                                                << degrees << " degrees");
                const TRatios r = Solve(0.013f, t2, degrees, pressed);
                if (HasFatalFailure())
                    return;
                ASSERT_GT(r.theirsNext, 0.0);
                EXPECT_LT(std::fabs(r.oursNext - r.theirsNext) / r.theirsNext, t2 == 0.013f ? 0.025 : 0.055);
                if (t2 == 0.013f && degrees == 0.0) {
                    EXPECT_LT(r.pointWorst, 0.005);
                }
                if (pressed) {
                    EXPECT_NEAR(r.theirsOff, r.oursOff, 0.01 * r.theirsOff);
                } else {
                    EXPECT_NEAR(1.0, r.oursOff, 0.03);
                    EXPECT_NEAR(1.0, r.theirsOff, 0.03);
                }
            }
}
