// The welded solid quarter tee complete: the pad zone, the run's near,
// lower and end zones, their solids' flags and materials, the layer counts
// by the zones' formulas, and the last stage's holds, loads and thermal
// records, each model through the shared mesh checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "NumberFields.h"
#include "StacLoad.h"
#include "TeeParameterSets.h"
#include "TeeSolidModel.h"
#include "TeeSolidWeldModel.h"
#include "TextError.h"

namespace {
constexpr float Tol = 2e-5f;
constexpr double Pi = 3.141592653589793;

std::string TextOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const CTextError& e) {
        return e.Text();
    }
    return "";
}

void BuildStages(TTeeWeldBuilder& b, TOrvTroinik& tee)
{
    b.BuildBranchEnd();
    b.BuildWeld();
    b.BuildBranchZones();
    b.BuildOutline();
    if (tee.TeeType == 1) {
        b.BuildPadGrids();
        b.BuildPadZone();
    }
    b.BuildNearZone();
    b.BuildLowerZone();
    b.BuildEndZone();
}

bool Held(const CGridNode* node, int dof)
{
    return node->constraints != nullptr && node->constraints->values[dof - 1] != FLT_MAX;
}

// The 20-node solid's faces by their corner nodes (local numbers).
constexpr int Faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

// Free faces that lie on none of the surfaces the quarter may show: the
// bores and outer surfaces, the pad's surface, the planes x = 0 and z = 0,
// the branch and run end sections, and any face of a weld or pad solid.
int StrayFreeFaces(const CGridModel& m, const TOrvTroinik& tee, float He, float Zr, int weld, int pad)
{
    const bool clad = tee.HasExtraLayer != 0;
    const float Rr = 0.5f * tee.RunOuterDiameter, Rb = 0.5f * tee.BranchOuterDiameter;
    const float Rri = Rr - tee.RunWallThickness - (clad ? tee.RunLayerThickness : 0.0f);
    const float Rbi = Rb - tee.BranchWallThickness - (clad ? tee.BranchLayerThickness : 0.0f);
    const float Rp = Rr + tee.PadThickness;
    std::map<std::vector<int>, std::pair<int, int>> seen; // corners -> (count, element)
    for (int e = 1; e <= m.elements.GetCount(); ++e) {
        const CBaseFE* el = m.GetElement(e);
        for (const auto& f : Faces) {
            std::vector<int> key;
            for (int c : f)
                key.push_back(el->nodeNumbers[static_cast<std::size_t>(c)]);
            std::sort(key.begin(), key.end());
            auto& s = seen[key];
            ++s.first;
            s.second = e;
        }
    }
    const auto near = [](float a, float b) { return std::fabs(a - b) < 2e-4f; };
    int stray = 0;
    for (const auto& [key, s] : seen) {
        if (s.first != 1)
            continue;
        const std::int32_t material = m.GetElement(s.second)->materialNumber;
        if (material == weld || (pad != 0 && material == pad))
            continue;
        bool x0 = true, z0 = true, runIn = true, runOut = true, padTop = true, brIn = true, brOut = true,
             brEnd = true, runEnd = true;
        for (int id : key) {
            const CVector3D p = m.GetNode(id)->coords;
            const float rr = std::hypot(p.x, p.y), rb = std::hypot(p.x, p.z);
            x0 = x0 && near(p.x, 0.0f);
            z0 = z0 && near(p.z, 0.0f);
            runIn = runIn && near(rr, Rri);
            runOut = runOut && near(rr, Rr);
            padTop = padTop && near(rr, Rp);
            brIn = brIn && near(rb, Rbi) && p.y > 0.0f;
            brOut = brOut && near(rb, Rb) && p.y > 0.0f;
            brEnd = brEnd && near(p.y, He);
            runEnd = runEnd && near(p.z, Zr);
        }
        if (!(x0 || z0 || runIn || runOut || (pad != 0 && padTop) || brIn || brOut || brEnd || runEnd)) {
            ++stray;
        }
    }
    return stray;
}

struct TCase {
    const char* name;
    std::function<void(TOrvTroinik&)> set;
};

const std::vector<TCase>& Cases()
{
    static const std::vector<TCase> cases = {
        {"plain", [](TOrvTroinik&) {}},
        {"padded", [](TOrvTroinik& t) { t.TeeType = 1; }},
        {"padded and bonded", [](TOrvTroinik& t) { t.TeeType = 1, t.ReinforcementOption = 1; }},
        {"stamped", [](TOrvTroinik& t) { t.TeeType = 2; }},
        {"clad, even wall", [](TOrvTroinik& t) { t.HasExtraLayer = 1, t.TeeLayerCount2 = 2; }},
        {"short run", [](TOrvTroinik& t) { t.TeeExtraValue1 = 0.6f; }},
    };
    return cases;
}
} // namespace

TEST(TeeWeldZones, CompleteQuarterIsSoundAndHeldOnItsPlanes)
{
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TTeePtr tee = WeldTee();
        c.set(*tee);
        TTeeWeldBuilder b(*tee, 0, nullptr);
        BuildStages(b, *tee);
        const float He = b.He(), Zr = b.Zr();
        const int weld = b.WeldMaterial->GetPosition();
        const int pad = tee->TeeType == 1 ? b.PadMaterial->GetPosition() : 0;
        const int N = b.N(), L = b.PadLayers();
        std::unique_ptr<CGridModel> m = b.Finish();
        const TMeshReport r = CheckMesh(*m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.overShared, 0);
        EXPECT_EQ(r.unused, 0);
        // An unbonded pad has its own bottom nodes over the run's outer ones
        // between the weld toe and the pad's edge; where it meets the run, at
        // the toe and at its edge, four free faces meet along each block.
        const bool loose = tee->TeeType == 1 && tee->ReinforcementOption == 0;
        EXPECT_EQ(r.openEdges, loose ? 2 * N : 0);
        EXPECT_EQ(r.coincident, loose ? (L - 1) * (2 * N + 1) + L * (N + 1) : 0);
        EXPECT_EQ(StrayFreeFaces(*m, *tee, He, Zr, weld, pad), 0);
        int offX = 0, offZ = 0, freeX = 0, freeZ = 0;
        for (int n = 1; n <= m->nodes.GetCount(); ++n) {
            const CGridNode* node = m->GetNode(n);
            offX += (node->meshCode & 0x10000) != 0 && std::fabs(node->coords.x) > Tol;
            offZ += (node->meshCode & 0x20000) != 0 && std::fabs(node->coords.z) > Tol;
            freeX += std::fabs(node->coords.x) < Tol && !Held(node, 1);
            freeZ += std::fabs(node->coords.z) < Tol && !Held(node, 3);
        }
        EXPECT_EQ(offX, 0);
        EXPECT_EQ(offZ, 0);
        EXPECT_EQ(freeX, 0);
        EXPECT_EQ(freeZ, 0);
    }
}

TEST(TeeWeldZones, RunEndInsideThePatchIsRefusedBeforeAnythingIsMade)
{
    TTeePtr tee = WeldTee();
    tee->TeeExtraValue1 = 0.4f; // half length 0.2, the patch reaches 0.2244
    tee->GenericResults = 7;
    EXPECT_EQ(TextOf([&] { delete BuildTeeSolidWeldModel(*tee, 0, nullptr); }),
              "Магистраль короче зоны сгущения сетки; половина длины: 0.2");
    EXPECT_EQ(tee->GenericResults, 7);
}

namespace {
float DevDistance(float R, const CGridNode* a, const CGridNode* b)
{
    const auto p = TTeeSolidBuilder::Develop(R, a->coords), q = TTeeSolidBuilder::Develop(R, b->coords);
    return std::hypot(q.z - p.z, q.u - p.u);
}

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }
} // namespace

// Each zone's solids: its layer count by its own formula times its row
// blocks times the K / 2 (pad Kp / 2) solids across the wall.
TEST(TeeWeldZones, ZoneCountsFollowTheLayerFormulas)
{
    for (const int subKind : {0, 1, 2}) {
        SCOPED_TRACE(subKind);
        TTeePtr tee = WeldTee();
        tee->TeeType = subKind;
        TTeeWeldBuilder b(*tee, 0, nullptr);
        const int N = b.N(), K = b.K(), Kp = b.Kp();
        const float Rr = 0.1625f, tr = 0.013f, Rri = Rr - tr;
        const auto count = [&] { return b.Model().elements.GetCount(); };
        b.BuildBranchEnd();
        b.BuildWeld();
        b.BuildBranchZones();
        b.BuildOutline();
        ASSERT_EQ(N, 12);
        ASSERT_EQ(K, 6);
        if (subKind != 2) {
            EXPECT_EQ(b.Nnear(), 13);
        }
        EXPECT_EQ(count(), (tee->TeeLayerCount1 + b.Nnear() + b.Nfar()) * N * K / 2);

        float hOut = 0.1f * std::sqrt(Rr * tr), hIn = 0.1f * std::sqrt(tr * Rri);
        if (subKind == 1) {
            b.BuildPadGrids();
            const int before = count();
            b.BuildPadZone();
            const float width = tee->PadWidth;
            const int L = Trunc(std::log((0.1 * width + hOut) / (1.1 * hOut)) / std::log(1.1)) + 1;
            EXPECT_EQ(L, 6);
            EXPECT_EQ(count() - before, L * N * (K / 2 + Kp / 2));
            // The near zone starts with the row-0 width of the pad zone's
            // last-but-one layer.
            const float dOut = DevDistance(Rr, b.RunToeGrid.At(0, K), b.RunZoneStartGrid.At(0, K));
            const float dIn = DevDistance(Rri, b.RunToeGrid.At(0, 0), b.RunZoneStartGrid.At(0, 0));
            hOut *= std::pow(SolveGeometricRatio(L, hOut, dOut), float(L - 2));
            hIn *= std::pow(SolveGeometricRatio(L, hIn, dIn), float(L - 2));
        } else if (subKind == 2) {
            hIn = hOut = 0.02f * float(Pi) / 8.0f;
        }

        int before = count();
        b.BuildNearZone();
        const float D = DevDistance(Rr, b.RunZoneStartGrid.At(N, K), b.OutlineGrid.At(N, K));
        const float hEnd = 2.0f * b.Theta() * Rr / N;
        int L3 = Trunc(std::log(hEnd / hOut) / std::log((D - hOut) / (D - hEnd))) + 1;
        L3 = L3 < 1 ? 1 : L3;
        EXPECT_EQ(b.NearLayers(), L3);
        EXPECT_EQ(count() - before, L3 * N * K / 2);

        const float dIn = DevDistance(Rri, b.RunZoneStartGrid.At(N, 0), b.OutlineGrid.At(N, 0));
        const float lastInner = hIn * std::pow(SolveGeometricRatio(L3, hIn, dIn), float(L3 - 1));
        int Nd = std::max(2, Trunc((Pi - b.Theta()) * Rri / lastInner));
        Nd += Nd % 2;
        before = count();
        b.BuildLowerZone();
        EXPECT_EQ(b.LowerLayers(), Nd);
        EXPECT_EQ(count() - before, Nd * (N / 2) * K / 2);

        const int E = N + 2 * Nd;
        const double w0 = 2.0 * Pi * Rri / E, G = b.Zr() - b.Hz();
        ASSERT_GT(G, 2.0 * w0);
        const int L5 = std::max(1, Trunc(std::log(2.0) / std::log((G - w0) / (G - 2.0 * w0)) + 1.0));
        before = count();
        b.BuildEndZone();
        EXPECT_EQ(b.EndLayers(), L5);
        EXPECT_EQ(count() - before, L5 * (E / 2) * K / 2);
    }
}

// The run zones' solids block by block (K / 2 across the wall): the
// mid-surface bits by the wall count's parity, bit 13 on the bore, and in the
// end zone bit 0 only short of its last two layers and the stiffened
// material in its last one.
TEST(TeeWeldZones, FamilyFlagsAndEndLayerMaterials)
{
    for (const int wall : {3, 2}) {
        SCOPED_TRACE(wall);
        TTeePtr tee = WeldTee();
        tee->TeeLayerCount2 = wall;
        tee->StiffenedEnds = 1;
        tee->StiffeningFactor = 10.0f;
        TTeeWeldBuilder b(*tee, -1, nullptr);
        b.BuildBranchEnd();
        b.BuildWeld();
        b.BuildBranchZones();
        b.BuildOutline();
        const int first = b.Model().elements.GetCount() + 1;
        b.BuildNearZone();
        b.BuildLowerZone();
        const int endFirst = b.Model().elements.GetCount() + 1;
        b.BuildEndZone();
        const int last = b.Model().elements.GetCount();
        const int across = b.K() / 2, L5 = b.EndLayers(), E = b.N() + 2 * b.LowerLayers();
        ASSERT_EQ(across, wall);
        ASSERT_EQ((last - first + 1) % across, 0);
        const int run = b.RunMaterial->GetPosition(), stiff = b.RunStiffMaterial->GetPosition();
        for (int block = first; block <= last; block += across) {
            std::string bits;
            for (int c = 0; c < across; ++c) {
                const CBaseFE* e = b.Model().GetElement(block + c);
                const std::int32_t f = e->GetFlags();
                bits += (f & 2) ? '1' : (f & 4) ? '2' : (f & 8) ? '3' : '-';
                EXPECT_EQ((f & 0x2000) != 0, c == 0) << block + c;
                const int layer = block < endFirst ? 0 : (block - endFirst) / (across * E / 2) + 1;
                EXPECT_EQ((f & 1) != 0, layer == 0 || (layer >= 1 && layer <= L5 - 2)) << block + c;
                EXPECT_EQ(e->materialNumber, layer == L5 ? stiff : run) << block + c;
                EXPECT_EQ(e->FindWinklerFace(2), nullptr);
            }
            ASSERT_EQ(bits, wall == 3 ? "-1-" : "23") << block;
        }
        EXPECT_GE(L5, 3);
    }
}

namespace {
std::vector<int> SortedCorners(const CBaseFE* e, const int (&face)[4])
{
    std::vector<int> key;
    for (int c : face)
        key.push_back(e->nodeNumbers[static_cast<std::size_t>(c)]);
    std::sort(key.begin(), key.end());
    return key;
}
} // namespace

// The thermal variant of a padded tee bonded to its run: the bores' nodes at
// the inner temperature and nothing else; film on exactly the solids whose
// outer face is free on the run, the branch or the pad, never under the pad;
// no holds, loads or pressures whatever the variant asks.
TEST(TeeWeldZones, ThermalVariantFixesTheBoresAndFilmsTheExposedFaces)
{
    TTeePtr tee = WeldTee();
    tee->TeeType = 1;
    tee->ReinforcementOption = 1;
    tee->CalcOptions.kind = AnalysisThermal;
    tee->WinklerValue1 = 640.0f;
    tee->WinklerValue2 = 35.0f;
    tee->ModelLoad.TempT = 120.0f;
    // The end loads' case holds another temperature: the bores keep the tee's own.
    STAC_LOAD3 load;
    load.TempT = 65.0f;
    TTeeWeldBuilder b(*tee, 0, &load);
    BuildStages(b, *tee);
    const int pad = b.PadMaterial->GetPosition(), weld = b.WeldMaterial->GetPosition();
    std::unique_ptr<CGridModel> m = b.Finish();
    EXPECT_EQ(m->loadVariants.GetCount(), 0);
    std::map<int, bool> onlyWeld;
    for (int e = 1; e <= m->elements.GetCount(); ++e)
        for (const std::int32_t id : m->GetElement(e)->nodeNumbers) {
            const bool inWeld = m->GetElement(e)->materialNumber == weld;
            auto it = onlyWeld.find(id);
            onlyWeld[id] = it == onlyWeld.end() ? inWeld : it->second && inWeld;
        }
    std::set<int> weldOnly;
    for (const auto& [id, only] : onlyWeld)
        if (only)
            weldOnly.insert(id);
    const float Rr = 0.1625f, Rri = Rr - 0.013f, Rb = 0.1095f, Rbi = Rb - 0.007f, Rp = Rr + 0.007f;
    int fixed = 0, stray = 0;
    for (int n = 1; n <= m->nodes.GetCount(); ++n) {
        const CGridNode* node = m->GetNode(n);
        const CVector3D p = node->coords;
        const bool bore = std::fabs(std::hypot(p.x, p.y) - Rri) < 2e-4f ||
                          (std::fabs(std::hypot(p.x, p.z) - Rbi) < 2e-4f && p.y > 0.0f);
        if (node->constraints != nullptr) {
            ++fixed;
            EXPECT_FLOAT_EQ(node->constraints->values[0], 120.0f);
            for (int d = 1; d < 6; ++d)
                EXPECT_EQ(node->constraints->values[d], FLT_MAX);
        }
        // The weld's root face is wetted too.
        const bool root = weldOnly.count(n) != 0 && (node->meshCode & 0x8000) != 0;
        stray += (bore || root) != (node->constraints != nullptr);
    }
    EXPECT_GT(fixed, 0);
    EXPECT_EQ(stray, 0);

    std::map<std::vector<int>, int> uses;
    for (int e = 1; e <= m->elements.GetCount(); ++e)
        for (const auto& f : Faces)
            ++uses[SortedCorners(m->GetElement(e), f)];
    int filmed = 0, wrong = 0, padFilms = 0;
    for (int e = 1; e <= m->elements.GetCount(); ++e) {
        const CBaseFE* el = m->GetElement(e);
        bool outer = uses[SortedCorners(el, Faces[1])] == 1;
        for (int c = 4; c < 8; ++c) {
            const CVector3D p = m->GetNode(el->nodeNumbers[static_cast<std::size_t>(c)])->coords;
            const float rr = std::hypot(p.x, p.y), rb = std::hypot(p.x, p.z);
            outer = outer && (std::fabs(rr - Rr) < 2e-4f || std::fabs(rr - Rp) < 2e-4f ||
                              (std::fabs(rb - Rb) < 2e-4f && p.y > 0.0f));
        }
        const CWinklerFace* film = el->FindWinklerFace(2);
        if (film != nullptr) {
            ++filmed;
            padFilms += el->materialNumber == pad;
            EXPECT_FLOAT_EQ(film->values[0], 640.0f);
            EXPECT_FLOAT_EQ(film->values[1], 35.0f);
        }
        EXPECT_EQ(el->FindFacePressure(1, 1), nullptr);
        // The weld's face is filmed by its outer-column bit.
        if (el->materialNumber == weld)
            outer = (el->GetFlags() & 0x1000) != 0;
        wrong += outer != (film != nullptr);
    }
    EXPECT_GT(padFilms, 0);
    EXPECT_GT(filmed, padFilms);
    EXPECT_EQ(wrong, 0);
}

// The loading variants: -1 neither loads nor holds; 0 the bore pressure on
// exactly the bit-13 solids (the load case's value, else 1.0); 1 to 3 the
// holds of their planes and no pressure; the output mode's KDSP -1.
TEST(TeeWeldZones, LoadingVariantsHoldThePlanesAndPressTheBore)
{
    STAC_LOAD3 load;
    load.Pressure = 2.5f;
    const struct {
        int variant;
        bool record;
    } cases[] = {{-1, false}, {0, false}, {0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        SCOPED_TRACE(c.record);
        TTeePtr tee = WeldTee();
        tee->GenericResults = 5;
        std::unique_ptr<CGridModel> m(BuildTeeSolidWeldModel(*tee, c.variant, c.record ? &load : nullptr));
        EXPECT_EQ(tee->GenericResults, c.record ? 1 : 0);
        EXPECT_EQ(m->outputMode.KDSP, -1);
        int pressed = 0, inner = 0;
        for (int e = 1; e <= m->elements.GetCount(); ++e) {
            const CBaseFE* el = m->GetElement(e);
            const CFacePressure* p = el->FindFacePressure(1, 1);
            inner += (el->GetFlags() & 0x2000) != 0;
            if (p == nullptr)
                continue;
            ++pressed;
            EXPECT_NE(el->GetFlags() & 0x2000, 0) << e;
            EXPECT_FLOAT_EQ(p->value, c.record ? 2.5f : 1.0f);
        }
        EXPECT_GT(inner, 0);
        EXPECT_EQ(pressed, c.variant == 0 ? inner : 0);
        EXPECT_EQ(m->loadVariants.GetCount() > 0, c.variant != -1);
        const bool antiX = c.variant == 2 || c.variant == 3, antiZ = c.variant == 1 || c.variant == 3;
        int held = 0, unheld = 0, extra = 0;
        for (int n = 1; n <= m->nodes.GetCount(); ++n) {
            const CGridNode* node = m->GetNode(n);
            const bool x0 = std::fabs(node->coords.x) < Tol, z0 = std::fabs(node->coords.z) < Tol;
            held += node->constraints != nullptr;
            if (c.variant == -1)
                continue;
            if (x0)
                unheld += antiX ? !(Held(node, 2) && Held(node, 3)) : !Held(node, 1);
            if (z0)
                unheld += antiZ ? !(Held(node, 1) && Held(node, 2)) : !Held(node, 3);
            // Off the other plane and off the run end a plane holds no more.
            if (x0 && !z0 && std::fabs(node->coords.z - 0.7595f) > Tol)
                extra += antiX ? Held(node, 1) : Held(node, 2) || Held(node, 3);
        }
        EXPECT_EQ(unheld, 0);
        EXPECT_EQ(extra, 0);
        EXPECT_EQ(held > 0, c.variant != -1);
    }
}

// The band round to the bottom: Nd even and at least 2, the bottom line in
// x = 0 (and in its list), the half ring at Hz alternating mid and layer rows
// down to the bottom line's first row.
TEST(TeeWeldZones, LowerBandEndsOnTheBottomLine)
{
    for (const float f : {0.1f, 4.0f}) {
        SCOPED_TRACE(f);
        TTeePtr tee = WeldTee();
        tee->AutoMesh = 0;
        tee->CircumferentialDivisions = 12;
        tee->ElementSizeFactor = f;
        TTeeWeldBuilder b(*tee, -1, nullptr);
        b.BuildBranchEnd();
        b.BuildWeld();
        b.BuildBranchZones();
        b.BuildOutline();
        b.BuildNearZone();
        // A first width beyond the corner's distance: one layer.
        if (f == 4.0f) {
            EXPECT_EQ(b.NearLayers(), 1);
        } else {
            EXPECT_GT(b.NearLayers(), 1);
        }
        const std::size_t listed = [&] {
            std::size_t count = 0;
            b.LongitudinalPlaneNodes.ForEach([&](CGridNode*) { ++count; });
            return count;
        }();
        b.BuildLowerZone();
        const int N = b.N(), K = b.K(), Nd = b.LowerLayers();
        EXPECT_GE(Nd, 2);
        EXPECT_EQ(Nd % 2, 0);
        std::set<CGridNode*> plane;
        b.LongitudinalPlaneNodes.ForEach([&](CGridNode* node) { plane.insert(node); });
        int bottom = 0;
        for (int i = 0; i <= N; ++i)
            for (int j = 0; j <= K; ++j)
                if (CGridNode* node = b.BottomLineGrid.At(i, j)) {
                    ++bottom;
                    EXPECT_NEAR(node->coords.x, 0.0f, Tol);
                    EXPECT_LT(node->coords.y, 0.0f);
                    EXPECT_EQ(plane.count(node), 1u);
                }
        EXPECT_EQ(bottom, (N / 2 + 1) * (K + 1) + (N / 2) * (K / 2 + 1));
        EXPECT_EQ(plane.size(), listed + bottom);
        const int E = N + 2 * Nd;
        ASSERT_EQ(b.PatchRing.GetRows(), E + 1);
        for (int i = 0; i <= E; ++i) {
            const CGridNode* inner = b.PatchRing.At(i, 0);
            ASSERT_NE(inner, nullptr) << i;
            EXPECT_NEAR(inner->coords.z, b.Hz(), 1e-4f) << i;
            // Odd rows are mid rows: their odd columns stay empty.
            EXPECT_EQ(b.PatchRing.At(i, 1) == nullptr, i % 2 != 0) << i;
            if (i > 0) {
                const float before = std::atan2(b.PatchRing.At(i - 1, 0)->coords.y, b.PatchRing.At(i - 1, 0)->coords.x);
                EXPECT_LT(std::atan2(inner->coords.y, inner->coords.x), before) << i;
            }
        }
        EXPECT_EQ(b.PatchRing.At(E, 0), b.BottomLineGrid.At(0, 0));
        EXPECT_EQ(b.PatchRing.At(N, K), b.OutlineGrid.At(N, K));
    }
}

TEST(TeeWeldZones, GmshReadsTheCompleteModel)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-weld-zones-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A loose pad's bottom nodes sit on the run's by design; gmsh takes
    // them for duplicates, so the pad here is bonded.
    for (const int subKind : {0, 1, 2}) {
        SCOPED_TRACE(subKind);
        TTeePtr tee = WeldTee();
        tee->TeeType = subKind;
        tee->ReinforcementOption = 1;
        std::unique_ptr<CGridModel> m(BuildTeeSolidWeldModel(*tee, 0, nullptr));
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*m), minJ, log)) << log;
        EXPECT_NE(std::string::npos, log.find(std::to_string(m->elements.GetCount()) + " elements")) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    std::filesystem::remove_all(dir);
}

// A run end zone shorter than two end-ring element widths: even layers of
// two thirds of that width, and at least one layer, so that the end ring is
// always joined; with one or two layers no solid of the zone keeps bit 0.
TEST(TeeWeldZones, ShortRunEndZoneKeepsAtLeastOneEvenLayer)
{
    for (const float beyond : {0.004f, 0.05f}) {
        SCOPED_TRACE(beyond);
        TTeePtr tee = WeldTee();
        TTeeWeldBuilder probe(*tee, -1, nullptr);
        tee->TeeExtraValue1 = 2.0f * (probe.Hz() + beyond);
        TTeeWeldBuilder b(*tee, 0, nullptr);
        b.BuildBranchEnd();
        b.BuildWeld();
        b.BuildBranchZones();
        b.BuildOutline();
        b.BuildNearZone();
        b.BuildLowerZone();
        const int first = b.Model().elements.GetCount() + 1;
        b.BuildEndZone();
        const int E = b.N() + 2 * b.LowerLayers();
        const double w = 2.0 * Pi * (0.1625 - 0.013) / E / 1.5, G = b.Zr() - b.Hz();
        ASSERT_LT(G, 3.0 * w);
        EXPECT_EQ(b.EndLayers(), std::max(1, Trunc(G / w)));
        EXPECT_LE(b.EndLayers(), 2);
        EXPECT_EQ(b.Model().elements.GetCount() - first + 1, b.EndLayers() * (E / 2) * b.K() / 2);
        for (int e = first; e <= b.Model().elements.GetCount(); ++e)
            EXPECT_EQ(b.Model().GetElement(e)->GetFlags() & 1, 0) << e;
        std::unique_ptr<CGridModel> m = b.Finish();
        const TMeshReport r = CheckMesh(*m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.unused, 0);
        EXPECT_EQ(r.openEdges, 0);
    }
}

namespace {
// The distances along a developed segment of the nodes of a run surface
// that lie on it, sorted.
std::vector<float> OnDevelopedSegment(const CGridModel& m, float R, const CGridNode* from, const CGridNode* to)
{
    const auto a = TTeeSolidBuilder::Develop(R, from->coords), o = TTeeSolidBuilder::Develop(R, to->coords);
    const float length = std::hypot(o.z - a.z, o.u - a.u);
    const float dz = (o.z - a.z) / length, du = (o.u - a.u) / length;
    std::vector<float> at;
    for (const CGridNode* node : m.nodes) {
        if (node == nullptr || std::fabs(std::hypot(node->coords.x, node->coords.y) - R) > 1e-5f)
            continue;
        const auto p = TTeeSolidBuilder::Develop(R, node->coords);
        const float along = (p.z - a.z) * dz + (p.u - a.u) * du, across = (p.u - a.u) * dz - (p.z - a.z) * du;
        if (std::fabs(across) < 2e-5f && along > -2e-5f && along < length + 2e-5f)
            at.push_back(along);
    }
    std::sort(at.begin(), at.end());
    return at;
}

// The layer corners of a row of positions that holds mid layers: every
// second one, the mids half-way between.
std::vector<float> LayerCorners(const std::vector<float>& at)
{
    std::vector<float> corners;
    for (std::size_t k = 0; k < at.size(); k += 2)
        corners.push_back(at[k]);
    for (std::size_t k = 1; k + 1 < at.size(); k += 2)
        EXPECT_NEAR(at[k], 0.5f * (at[k - 1] + at[k + 1]), Tol) << "mid " << k;
    return corners;
}
} // namespace

// Where the run zones put their nodes: the near zone's rows straight from
// the toe to the outline, graded from the run's first width outside and
// the inside stepping in proportion; the lower band in equal arcs to the
// bottom line; the end ring evenly round the half run; the end zone's
// layers from two ring steps at the patch to the run end.
TEST(TeeWeldZones, RunZoneNodesWhereTheirLayersPutThem)
{
    TTeePtr tee = WeldTee();
    TTeeWeldBuilder b(*tee, -1, nullptr);
    BuildStages(b, *tee);
    const CGridModel& m = b.Model();
    const int N = b.N(), K = b.K(), L3 = b.NearLayers(), Nd = b.LowerLayers(), L5 = b.EndLayers();
    const float Rr = 0.1625f, Rri = Rr - 0.013f, hOut = 0.1f * std::sqrt(Rr * 0.013f);
    ASSERT_GT(L3, 2);
    for (const int k : {0, 3, N - 1, N, N + 1, 2 * N}) {
        SCOPED_TRACE(k);
        const std::vector<float> outer =
            OnDevelopedSegment(m, Rr, b.RunZoneStartGrid.At(k, K), b.OutlineGrid.At(k, K));
        const std::vector<float> inner =
            OnDevelopedSegment(m, Rri, b.RunZoneStartGrid.At(k, 0), b.OutlineGrid.At(k, 0));
        const bool even = k % 2 == 0;
        ASSERT_EQ(static_cast<int>(outer.size()), even ? 2 * L3 + 1 : L3 + 1);
        ASSERT_EQ(inner.size(), outer.size());
        const std::vector<float> out = even ? LayerCorners(outer) : outer;
        const std::vector<float> in = even ? LayerCorners(inner) : inner;
        EXPECT_NEAR(out[1] - out[0], hOut, Tol);
        const float q = (out[2] - out[1]) / (out[1] - out[0]);
        for (int j = 1; j < L3; ++j) {
            EXPECT_NEAR((out[j + 1] - out[j]) / (out[j] - out[j - 1]), q, 2e-3f) << j;
            EXPECT_NEAR((in[j] - in[j - 1]) / in.back(), (out[j] - out[j - 1]) / out.back(), 2e-5f) << j;
        }
    }

    // The lower band: PatchRing past the corner row in half-layer arcs.
    const double Lambda = (Pi - b.Theta()) * Rri, half = 0.5 * Lambda / Nd;
    const int E = N + 2 * Nd;
    for (int i = N; i <= E; ++i) {
        const double a = Pi / 2 - b.Theta() - (i - N) * half / Rri;
        const CGridNode *in = b.PatchRing.At(i, 0), *out = b.PatchRing.At(i, K);
        EXPECT_NEAR(in->coords.x, Rri * std::cos(a), Tol) << i;
        EXPECT_NEAR(in->coords.y, Rri * std::sin(a), Tol) << i;
        EXPECT_NEAR(out->coords.x, Rr * std::cos(a), Tol) << i;
        EXPECT_NEAR(out->coords.y, Rr * std::sin(a), Tol) << i;
        EXPECT_NEAR(out->coords.z, b.Hz(), Tol) << i;
    }
    // The end ring evenly from the top of the run to its bottom.
    for (int i = 0; i <= E; ++i) {
        const double a = Pi / 2 - i * Pi / E;
        for (const int j : {0, K}) {
            const CGridNode* node = b.RunEndGrid.At(i, j);
            const float R = j == 0 ? Rri : Rr;
            EXPECT_NEAR(node->coords.x, R * std::cos(a), Tol) << i;
            EXPECT_NEAR(node->coords.y, R * std::sin(a), Tol) << i;
            EXPECT_NEAR(node->coords.z, b.Zr(), Tol) << i;
        }
    }
    // Along the top line from the patch ring to the end ring.
    std::vector<float> top;
    for (const CGridNode* node : m.nodes)
        if (node != nullptr && std::fabs(node->coords.x) < 1e-5f && std::fabs(node->coords.y - Rri) < 1e-5f &&
            node->coords.z > b.Hz() - 1e-5f)
            top.push_back(node->coords.z);
    std::sort(top.begin(), top.end());
    ASSERT_EQ(static_cast<int>(top.size()), 2 * L5 + 1);
    const std::vector<float> z = LayerCorners(top);
    EXPECT_NEAR(z.front(), b.Hz(), Tol);
    EXPECT_NEAR(z.back(), b.Zr(), Tol);
    const float w0 = static_cast<float>(2.0 * Pi * Rri / E);
    ASSERT_GE(L5, 3);
    EXPECT_NEAR(z[1] - z[0], w0, Tol);
    const float g = (z[2] - z[1]) / (z[1] - z[0]);
    for (int j = 2; j < L5; ++j)
        EXPECT_NEAR((z[j + 1] - z[j]) / (z[j] - z[j - 1]), g, 2e-3f) << j;
}

// The run wall under a bonded pad: each row's layers straight from the run
// toe to the wall under the pad's edge, graded from the run's first width
// outside, the inside stepping in proportion.
TEST(TeeWeldZones, PadZoneLayersGradedFromTheToeToThePadEdge)
{
    TTeePtr tee = WeldTee();
    tee->TeeType = 1;
    tee->ReinforcementOption = 1;
    TTeeWeldBuilder b(*tee, -1, nullptr);
    b.BuildBranchEnd();
    b.BuildWeld();
    b.BuildBranchZones();
    b.BuildOutline();
    b.BuildPadGrids();
    b.BuildPadZone();
    const CGridModel& m = b.Model();
    const int N = b.N(), K = b.K();
    const float Rr = 0.1625f, Rri = Rr - 0.013f;
    const float hOut = 0.1f * std::sqrt(Rr * 0.013f);
    const int L = Trunc(std::log((0.1 * tee->PadWidth + hOut) / (1.1 * hOut)) / std::log(1.1)) + 1;
    ASSERT_GT(L, 2);
    for (const int k : {0, 1, N, 2 * N - 1, 2 * N}) {
        SCOPED_TRACE(k);
        const std::vector<float> outer = OnDevelopedSegment(m, Rr, b.RunToeGrid.At(k, K), b.RunZoneStartGrid.At(k, K));
        const std::vector<float> inner = OnDevelopedSegment(m, Rri, b.RunToeGrid.At(k, 0), b.RunZoneStartGrid.At(k, 0));
        const bool even = k % 2 == 0;
        ASSERT_EQ(static_cast<int>(outer.size()), even ? 2 * L + 1 : L + 1);
        ASSERT_EQ(inner.size(), outer.size());
        const std::vector<float> out = even ? LayerCorners(outer) : outer;
        const std::vector<float> in = even ? LayerCorners(inner) : inner;
        EXPECT_NEAR(out[1] - out[0], hOut, Tol);
        const float q = (out[2] - out[1]) / (out[1] - out[0]);
        for (int j = 1; j < L; ++j) {
            EXPECT_NEAR((out[j + 1] - out[j]) / (out[j] - out[j - 1]), q, 2e-3f) << j;
            EXPECT_NEAR((in[j] - in[j - 1]) / in.back(), (out[j] - out[j - 1]) / out.back(), 2e-5f) << j;
        }
    }
}
