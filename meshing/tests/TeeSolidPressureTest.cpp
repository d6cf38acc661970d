// The long tee's solid model, built through the fitting in both element
// orders, solved under its unit bore pressure on the FE chain and under
// CalculiX: far from the junction and the ends the branch wall carries
// Lamé's hoop stress at every radius through the wall, the unloaded run end
// pieces none, and the two solvers move the wall alike.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CalculixRun.h"
#include "CalcOptions.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "MeshChecker.h"
#include "TeeParameterSets.h"

namespace {
using namespace chain;

constexpr double Rr = 0.1625, Rri = 0.1495, Rb = 0.1095, Rbi = 0.1025;

// Lamé's hoop stress of a thick pipe under a unit bore pressure.
double Lame(double ri, double ro, double r)
{
    return ri * ri / (ro * ro - ri * ri) * (1.0 + ro * ro / (r * r));
}

// The constant term of a least-squares fit round a ring in cos and sin of
// the angle and of twice the angle: what is left when the ring's shift and
// its ovalling are taken out.
double RingConstant(const std::vector<std::pair<double, double>>& samples)
{
    double A[5][6] = {};
    for (const auto& [a, value] : samples) {
        const double f[5] = {1.0, std::cos(a), std::sin(a), std::cos(2 * a), std::sin(2 * a)};
        for (int m = 0; m < 5; ++m) {
            for (int n = 0; n < 5; ++n)
                A[m][n] += f[m] * f[n];
            A[m][5] += f[m] * value;
        }
    }
    for (int c = 0; c < 5; ++c)
        for (int m = c + 1; m < 5; ++m) {
            const double q = A[m][c] / A[c][c];
            for (int n = c; n < 6; ++n)
                A[m][n] -= q * A[c][n];
        }
    double x[5] = {};
    for (int c = 4; c >= 0; --c) {
        double v = A[c][5];
        for (int n = c + 1; n < 5; ++n)
            v -= A[c][n] * x[n];
        x[c] = v / A[c][c];
    }
    return x[0];
}

class TeeSolidChain : public ChainTest {
protected:
    void Solve(int mode)
    {
        tee = LongTee();
        // The long tee's own coarse mesh keeps the solves short.
        tee->AutoMesh = 0;
        tee->CircumferentialDivisions = 8;
        tee->GrowthRatio = 1.4f;
        tee->ElementSizeFactor = 0.3f;
        tee->ModelForm = mode;
        tee->Document = &doc;
        tee->CalcOptions.kind = AnalysisMatrix;
        ASSERT_TRUE(tee->RebuildModels());
        ASSERT_EQ(1u, tee->GetModels().size());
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
        std::size_t at = 0;
        for (const CBaseFE* e : model->elements) {
            offsets.push_back(at);
            at += e->IsBeam() ? 2 : static_cast<std::size_t>(e->GetElementType()->pointCount);
        }
        ASSERT_EQ(values.size(), at * 9);
    }
    void TearDown() override
    {
        if (model != nullptr && tee != nullptr && !tee->GetModels().empty())
            doc.TakeOutModel(model);
        ChainTest::TearDown();
    }

    // Where the closed form holds: mid-way along the +z run piece (0), the
    // -z one (1) and the branch's straight zone (2).
    static int ZoneOf(const CVector3D& c)
    {
        if (std::fabs(c.z - 0.62f) < 0.05f && std::hypot(c.x, c.y) < 0.17f)
            return 0;
        if (std::fabs(c.z + 0.62f) < 0.05f && std::hypot(c.x, c.y) < 0.17f)
            return 1;
        if (std::fabs(c.y - 0.62f) < 0.05f && std::hypot(c.x, c.z) < 0.12f)
            return 2;
        return -1;
    }

    // The hoop stress of the zones' points through the wall: at each radius
    // of the points (a level) the ring's constant term, which leaves out the
    // wall's bending by the ring's shift and ovalling from the junction.
    // Answers per zone the levels as (radius, constant term).
    std::array<std::vector<std::pair<double, double>>, 3> HoopLevels() const
    {
        struct TPoint {
            double r, angle, hoop;
        };
        std::array<std::vector<TPoint>, 3> points;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto* element = dynamic_cast<const CIPFE*>(model->GetElement(e));
            if (element == nullptr)
                continue;
            const int zone = ZoneOf(element->NaturalToGlobal(CVector3D(0, 0, 0)));
            if (zone < 0)
                continue;
            const CVector3D axis = zone < 2 ? CVector3D(0, 0, 1) : CVector3D(0, 1, 0);
            const std::size_t count = static_cast<std::size_t>(element->GetElementType()->pointCount);
            for (std::size_t k = 0; k < count; ++k) {
                const float* v = &values[(offsets[static_cast<std::size_t>(e) - 1] + k) * 9];
                const CVector3D x = element->NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
                const CVector3D across = x - axis * DotProduct(x, axis);
                const CVector3D hoop = CrossProduct(axis, Normalize(across));
                // Stresses in the order xx, yy, zz, xy, xz, yz.
                const double S[3][3] = {{v[3], v[6], v[7]}, {v[6], v[4], v[8]}, {v[7], v[8], v[5]}};
                double h = 0.0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        h += hoop[i] * S[i][j] * hoop[j];
                const double angle = zone < 2 ? std::atan2(x.y, x.x) : std::atan2(x.z, x.x);
                points[static_cast<std::size_t>(zone)].push_back({across.Length(), angle, h});
            }
        }
        std::array<std::vector<std::pair<double, double>>, 3> levels;
        for (std::size_t z = 0; z < 3; ++z) {
            std::vector<TPoint>& p = points[z];
            std::sort(p.begin(), p.end(), [](const TPoint& a, const TPoint& b) { return a.r < b.r; });
            for (std::size_t from = 0; from < p.size();) {
                std::size_t to = from + 1;
                while (to < p.size() && p[to].r - p[to - 1].r < 2e-4)
                    ++to;
                std::vector<std::pair<double, double>> samples;
                double r = 0.0;
                for (std::size_t i = from; i < to; ++i) {
                    samples.push_back({p[i].angle, p[i].hoop});
                    r += p[i].r;
                }
                EXPECT_GT(to - from, 40u) << z;
                levels[z].push_back({r / static_cast<double>(to - from), RingConstant(samples)});
                from = to;
            }
        }
        return levels;
    }

    // Lamé at every level of the branch, whose bore is loaded out to its
    // end; the first and the last level lie in the first and the last solid
    // through the wall. The run's end pieces carry no pressure: far from
    // the loaded band round the junction their wall carries no hoop stress.
    void ExpectLame() const
    {
        const auto levels = HoopLevels();
        for (std::size_t z = 0; z < 3; ++z) {
            const double ri = z < 2 ? Rri : Rbi, ro = z < 2 ? Rr : Rb, t = ro - ri;
            ASSERT_GE(levels[z].size(), 6u) << z;
            EXPECT_LT(levels[z].front().first, ri + t / 3.0) << z;
            EXPECT_GT(levels[z].back().first, ro - t / 3.0) << z;
            for (const auto& [r, hoop] : levels[z]) {
                const double want = Lame(ri, ro, r);
                if (z == 2) {
                    EXPECT_NEAR(hoop, want, 0.02 * want) << z << " " << r;
                } else {
                    EXPECT_NEAR(hoop, 0.0, 0.02 * want) << z << " " << r;
                }
            }
        }
    }

    // The radial displacement of every wall node of the zones, or of their
    // bore nodes only.
    std::map<int, double> Radial(const std::map<int, std::array<double, 3>>& u, bool bore = false,
                                 int only = -1) const
    {
        std::map<int, double> radial;
        for (const auto& [n, d] : u) {
            // The peer adds the beams' middle nodes after ours.
            if (n < 1 || n > model->nodes.GetCount())
                continue;
            const CVector3D p = model->GetNode(n)->coords;
            const int zone = ZoneOf(p);
            if (zone < 0 || n <= 3 || (only >= 0 && zone != only))
                continue;
            const double r = zone < 2 ? std::hypot(p.x, p.y) : std::hypot(p.x, p.z);
            if (bore && std::fabs(r - (zone < 2 ? Rri : Rbi)) > 1e-4)
                continue;
            radial[n] = zone < 2 ? (d[0] * p.x + d[1] * p.y) / std::hypot(p.x, p.y)
                                 : (d[0] * p.x + d[2] * p.z) / std::hypot(p.x, p.z);
        }
        return radial;
    }
    std::map<int, std::array<double, 3>> Ours() const
    {
        std::map<int, std::array<double, 3>> u;
        const std::vector<TNodeRecord> records = ReadDisplacements(0);
        EXPECT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), records.size());
        for (std::size_t k = 0; k < records.size(); ++k)
            u[static_cast<int>(k) + 1] = {records[k].v[0], records[k].v[1], records[k].v[2]};
        return u;
    }

    TTeePtr tee;
    std::vector<float> values;
    std::vector<std::size_t> offsets;
};

TEST_F(TeeSolidChain, BothOrdersCarryLamesHoopStressAwayFromTheJunction)
{
    double swell[2] = {0.0, 0.0};
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        Solve(mode);
        if (HasFatalFailure())
            return;
        ExpectLame();
        // The swell of the branch's bore in its straight zone.
        std::vector<std::pair<double, double>> samples;
        for (const auto& [n, r] : Radial(Ours(), true, 2)) {
            const CVector3D p = model->GetNode(n)->coords;
            samples.push_back({std::atan2(p.z, p.x), r});
        }
        ASSERT_GT(samples.size(), 100u);
        swell[mode == 2 ? 0 : 1] = RingConstant(samples);
        if (mode == 1)
            break;
        // The tee keeps its model; the next solve starts from an empty one.
        doc.TakeOutModel(model);
        model = doc.AddModel();
        values.clear();
        offsets.clear();
    }
    // Linear through the wall or quadratic, the orders swell the bore alike.
    EXPECT_GT(swell[0], 0.0);
    EXPECT_NEAR(swell[1], swell[0], 0.02 * swell[0]);
}

using CalculixTeeSolid = CalculixChain<TeeSolidChain>;

TEST_F(CalculixTeeSolid, CalculixSwellsTheQuadraticModelAsTheChainDoes)
{
    Solve(2);
    if (HasFatalFailure())
        return;
    const CMaterialIso& wall = tee->WallMaterial;
    std::string deck = WriteCalculixMesh(*model, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
    // The fans take the stiffened material of the model's beams.
    const CMaterial* spoke = nullptr;
    for (const CBaseFE* e : model->elements)
        if (e->IsBeam())
            spoke = e->GetMaterial();
    ASSERT_NE(spoke, nullptr);
    const std::string from = "*BEAM SECTION, ELSET=EBEAM, MATERIAL=WALL";
    const std::size_t at = deck.find(from);
    ASSERT_NE(std::string::npos, at);
    std::ostringstream stiff;
    stiff << "*MATERIAL, NAME=SPOKE\n*ELASTIC\n"
          << static_cast<const CMaterialIso*>(spoke)->properties[CMaterialIso::E] << ", "
          << wall.properties[CMaterialIso::NU] << "\n*BEAM SECTION, ELSET=EBEAM, MATERIAL=SPOKE";
    deck.replace(at, from.size(), stiff.str());
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    int loaded = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        if (const CFacePressure* p = model->GetElement(e)->FindFacePressure(1, 1)) {
            deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(*model, e, 1)) + ", " +
                    std::to_string(p->value) + "\n";
            ++loaded;
        }
    EXPECT_GT(loaded, 500);
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "peer", deck));
    std::ifstream dat(folder / "peer.dat");
    std::map<int, std::array<double, 3>> theirs;
    for (std::string line; std::getline(dat, line);) {
        std::istringstream in(line);
        int n = 0;
        std::array<double, 3> v{};
        if (in >> n >> v[0] >> v[1] >> v[2])
            theirs[n] = v;
    }
    // The swell of the branch's bore in its straight zone, loaded by the
    // pressure alone: the run's end pieces follow how the fans hold the run
    // ends, and the peer's deck gives every spoke the first (the branch's)
    // section.
    auto swell = [&](const std::map<int, double>& radial) {
        std::vector<std::pair<double, double>> samples;
        for (const auto& [n, r] : radial) {
            const CVector3D p = model->GetNode(n)->coords;
            samples.push_back({std::atan2(p.z, p.x), r});
        }
        EXPECT_GT(samples.size(), 100u);
        return RingConstant(samples);
    };
    const double ours = swell(Radial(Ours(), true, 2)), peer = swell(Radial(theirs, true, 2));
    EXPECT_GT(ours, 0.0);
    EXPECT_NEAR(ours, peer, 0.01 * peer);
}
} // namespace
