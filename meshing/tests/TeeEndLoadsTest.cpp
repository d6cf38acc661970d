// The solid tee's end holds and load variants on a crafted quarter: plane
// nodes, a branch end and a run end grid (with the mid-side gaps of the
// quadratic form), the kind words and the nodal stresses against their
// formulas, and the temperatures of a preceding heat model.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"
#include "StacLoad.h"
#include "TeeEndLoads.h"

namespace {
constexpr double Pi = 3.141592653589793;

struct TQuarter {
    TGridDoc doc;
    std::unique_ptr<CGridModel> model;
    CNodeGrid branchEnd, runEnd;
    // The nodes on the plane x = 0 and on the plane z = 0.
    std::vector<CGridNode*> first, last;
    // Doubles as the number of the last node made. Form 2 gives 8 + 13 + 2 = 23 nodes, form 1
    // gives 9 + 15 + 2 = 26.
    int count = 0;

    // Numbers run from 1 without gaps, which the heat file test needs to match record i with node
    // i + 1.
    CGridNode* Node(float x, float y, float z)
    {
        CGridNode* node = model->GetOrCreateNode(++count);
        node->SetCoords(x, y, z);
        return node;
    }

    // Form 2 leaves the odd columns of odd rows empty.
    explicit TQuarter(int form)
    {
        model = std::make_unique<CGridModel>(&doc);
        branchEnd.SetSize(3, 3);
        runEnd.SetSize(5, 3);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) {
                if (form == 2 && i % 2 == 1 && k % 2 == 1)
                    continue;
                // The branch axis is y: rows at 0, 45 and 90 degrees go from the z axis to the x
                // axis. The expected stresses are taken from the node coordinates, so these radii
                // need not match the wall exactly.
                const double phi = Pi / 4.0 * i, rho = 0.102 + 0.0035 * k;
                branchEnd.At(i, k) = Node(static_cast<float>(rho * std::sin(phi)), 0.6f,
                                          static_cast<float>(rho * std::cos(phi)));
            }
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) {
                if (form == 2 && i % 2 == 1 && k % 2 == 1)
                    continue;
                // The run axis is z: the rows go from the top (y = rho) over the middle row 2 (y =
                // 0) to the bottom (y = -rho).
                const double theta = Pi / 2.0 - Pi / 4.0 * i, rho = 0.1495 + 0.0065 * k;
                runEnd.At(i, k) = Node(static_cast<float>(rho * std::cos(theta)),
                                       static_cast<float>(rho * std::sin(theta)), 0.76f);
            }
        // The run end's first node also lies on x = 0, so it is put in both sets and may collect
        // the holds of both.
        first = {Node(0.0f, 0.2f, 0.1f), runEnd.At(0, 0)};
        last = {Node(0.1f, 0.15f, 0.0f)};
    }
};

void Tee(TOrvTroinik& tee)
{
    tee.RunOuterDiameter = 0.325f;
    tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f;
    tee.BranchWallThickness = 0.007f;
    tee.ModelForm = 2;
    tee.HasExtraLayer = 0;
    tee.TeeExtraValue1 = 0.0f;
    tee.CalcOptions.kind = AnalysisElastic;
    tee.CalcOptions.WithThermal = 0;
    // The two temperatures differ by 130, the value expected on the nodes when no heat results are
    // used.
    tee.ModelLoad.TempTX = 20.0f;
    tee.ModelLoad.TempT = 150.0f;
}

// The fixed DOFs 1..6 of a node as a mask "UX UY UZ".
std::string Held(const CGridNode* node)
{
    // A node without constraints reads "000", the same as one whose first three values are not
    // zero.
    std::string mask;
    for (int i = 0; i < 3; ++i)
        mask += node->constraints != nullptr && node->constraints->values[i] == 0.0f ? '1' : '0';
    return mask;
}

template <class F>
void EachNode(const CNodeGrid& grid, F f)
{
    for (int i = 0; i < grid.GetRows(); ++i)
        for (int k = 0; k < grid.GetCols(); ++k)
            if (CGridNode* node = grid.At(i, k))
                f(*node);
}

int Filled(const CNodeGrid& grid)
{
    int n = 0;
    EachNode(grid, [&](CGridNode&) { ++n; });
    return n;
}

// The third (or first) value of a node's stress load of the variant, with
// its code and flag checked.
double Third(const CGridNode& node, int variant, int slot = 2)
{
    const CNodeInitialStress* s = node.FindStressLoad(variant);
    // NaN fails any EXPECT_NEAR, so a missing load shows up as a failure in the caller without a
    // null access here.
    if (s == nullptr)
        return std::nan("");
    EXPECT_EQ(3, s->codeIndex);
    EXPECT_EQ(1, s->signFlag);
    return s->values[slot];
}
} // namespace

TEST(TeeEndLoads, HoldsVariantsAndUnitStressesByCase)
{
    struct TCase {
        const char* name;
        int variant;
        bool heatKind, withLoad, layer;
        float runLength;
        int form;
        const char* firstHeld;
        const char* lastHeld;
        // These holds stop the rigid motion the planes leave free. In "ss" that is a shift along
        // y, so UY on the middle row is enough. In "sa" it is a shift along z and a turn about x,
        // so UZ is held on rows of different y. In "aa" it is a turn about y, stopped by UX on the
        // middle row.
        const char* endHeld; // the run end's middle row / other rows
        const char* otherEndHeld;
        int variants;
    };
    // The first letter of a name stands for the plane x = 0, the second for z = 0. A symmetric
    // plane holds the displacement normal to it, an antisymmetric one the two within it: "100"
    // against "011" for x = 0.
    const TCase cases[] = {
        {"heat -1", -1, true, false, false, 0.0f, 2, "000", "000", "000", "000", 0},
        {"stress -1", -1, false, false, false, 0.0f, 2, "100", "001", "000", "000", 0},
        {"ss", 0, false, false, false, 0.0f, 2, "100", "001", "010", "000", 5},
        {"ss form 1 layer run 2", 0, false, false, true, 2.0f, 1, "100", "001", "010", "000", 5},
        {"sa", 1, false, false, false, 0.0f, 2, "100", "110", "001", "001", 1},
        {"as", 2, false, false, false, 0.0f, 1, "011", "001", "100", "100", 2},
        {"aa", 3, false, false, false, 0.0f, 2, "011", "110", "100", "000", 2},
        {"load case", 0, false, true, false, 0.0f, 2, "100", "001", "010", "000", 1},
        {"outside", 4, false, false, false, 0.0f, 2, "100", "001", "000", "000", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        Tee(tee);
        // The form must be the one the quarter is built with, or the gaps in the grids would not
        // fit the tee.
        tee.ModelForm = c.form;
        if (c.heatKind)
            tee.CalcOptions.kind = AnalysisThermal;
        tee.HasExtraLayer = c.layer ? 1 : 0;
        // Set in every case, so the cases without a layer also show that the thicknesses are then
        // ignored.
        tee.RunLayerThickness = 0.002f;
        tee.BranchLayerThickness = 0.001f;
        tee.TeeExtraValue1 = c.runLength;
        TQuarter q(c.form);
        STAC_LOAD3 load;
        load.Pressure = 2.5f;
        ApplyTeeEndLoads(tee, *q.model, c.variant, q.branchEnd, q.runEnd, q.first, q.last,
                         c.withLoad ? &load : nullptr);

        // Stops the test on a wrong count, because the checks below dereference the variants by
        // number.
        ASSERT_EQ(c.variants, q.model->loadVariants.GetCount());
        for (const CGridNode* node : q.first)
            if (node != q.runEnd.At(0, 0)) {
                EXPECT_EQ(c.firstHeld, Held(node));
            }
        for (const CGridNode* node : q.last)
            EXPECT_EQ(c.lastHeld, Held(node));
        // Row 0 is left out because it contains the node shared with the plane x = 0.
        for (int i = 1; i < 5; ++i)
            for (int k = 0; k < 3; ++k)
                if (const CGridNode* node = q.runEnd.At(i, k)) {
                    EXPECT_EQ(i == 2 ? c.endHeld : c.otherEndHeld, Held(node)) << i << " " << k;
                }
        if (c.variants == 0)
            continue;

        const float D = 0.325f, d = 0.219f;
        // The layer thickens the wall inwards, with the outer diameter unchanged: the run's inner
        // radius goes from 0.1495 to 0.1625 - 0.015 = 0.1475.
        const float T = 0.013f + (c.layer ? 0.002f : 0.0f), t = 0.007f + (c.layer ? 0.001f : 0.0f);
        const double R = D / 2.0, r = d / 2.0, Ri = R - T, ri = r - t;
        // Pi * T * (D - T) is exactly the ring area Pi * (R * R - Ri * Ri).
        const double Arun = Pi * T * (D - T), Abr = Pi * t * (d - t);
        // Section modulus of a tube. A unit moment gives the stress y / (W * R), which is 1 / W at
        // the outer surface.
        const double Wrun = Pi / 32.0 * D * D * D * (1.0 - std::pow(Ri / R, 4.0));
        const double Wbr = Pi / 32.0 * d * d * d * (1.0 - std::pow(ri / r, 4.0));
        // Half the run length. A zero length falls back to 4 * 0.1625 + 0.1095 = 0.7595, while the
        // case with length 2 gives 1.
        const double Lh = c.runLength != 0.0f ? c.runLength / 2.0 : 4.0 * R + r;
        auto kinds = [&](int v) {
            const std::int32_t* w = q.model->GetLoadVariant(v)->loadKinds;
            return std::to_string(w[0]) + std::to_string(w[1]) + std::to_string(w[2]) + std::to_string(w[3]);
        };
        // The relative part covers float coordinates and sizes, the absolute part the entries
        // where the expected stress is about zero, as at y = 0.
        auto near = [](double expected, double actual) {
            EXPECT_NEAR(expected, actual, 1e-5 * std::fabs(expected) + 1e-9);
        };
        // Every entry of both grids is loaded, the gaps of form 2 skipped.
        int loaded = 0;
        EachNode(q.runEnd, [&](CGridNode& n) { loaded += n.FindStressLoad(1) != nullptr ? 1 : 0; });
        // Variant 1 loads the run end just in the "ss" cases: 13 nodes in form 2, 15 in form 1.
        // "as" and "aa" load it in variant 2, and "sa" not at all.
        EXPECT_EQ(c.variant == 0 ? Filled(q.runEnd) : 0, loaded);

        if (c.withLoad) {
            EXPECT_EQ("2300", kinds(1));
            // Pressure on the closed bore, carried by the metal ring: 0.1025 squared / (0.007 *
            // 0.212) is about 7.08, times 2.5 about 17.7.
            EachNode(q.branchEnd, [&](CGridNode& n) { near(2.5 * Pi * ri * ri / Abr, Third(n, 1)); });
            EachNode(q.runEnd, [&](CGridNode& n) { near(2.5 * Pi * Ri * Ri / Arun, Third(n, 1)); });
            continue;
        }
        switch (c.variant) {
        case 0:
            EXPECT_EQ("2300", kinds(1));
            EXPECT_EQ("0006", kinds(2));
            EXPECT_EQ("0300", kinds(3));
            EXPECT_EQ("0300", kinds(4));
            EXPECT_EQ("0300", kinds(5));
            EachNode(q.branchEnd, [&](CGridNode& n) {
                near(Pi * ri * ri / Abr, Third(n, 1));
                near(1.0 / Abr, Third(n, 3));
            });
            EachNode(q.runEnd, [&](CGridNode& n) {
                near(Pi * Ri * Ri / Arun, Third(n, 1));
                // The unit force on the branch is shared by two run ends, so each gets half of it
                // over the arm Lh: a moment of 0.5 * 0.7595 = 0.37975 for the default length. The
                // stress changes sign at y = 0.
                near(n.coords.y * (-0.5 * Lh / Wrun) / R, Third(n, 3));
                near(1.0 / Arun, Third(n, 4));
                near(n.coords.y / (Wrun * R), Third(n, 5));
            });
            // The temperature goes onto the plane nodes too, not just onto the end grids.
            for (const CGridNode* node : q.model->nodes)
                EXPECT_DOUBLE_EQ(130.0, node->FindTemperature(2)->value);
            break;
        case 1:
            EXPECT_EQ("0300", kinds(1));
            // The stress is odd in z and vanishes on the antisymmetric plane z = 0. In "as" the
            // same holds for x.
            EachNode(q.branchEnd, [&](CGridNode& n) { near(-n.coords.z / (Wbr * r), Third(n, 1)); });
            break;
        case 2:
            EachNode(q.branchEnd, [&](CGridNode& n) { near(-n.coords.x / (Wbr * r), Third(n, 1)); });
            EachNode(q.runEnd, [&](CGridNode& n) { near(n.coords.x / (Wrun * R), Third(n, 2)); });
            break;
        // Reached by "aa" alone, since the cases without variants have already left the loop.
        // Torsion gives shear, checked in the first value. The polar modulus is twice the bending
        // one, hence 2 * W, and the radius is measured from the branch axis y or the run axis z.
        default:
            EachNode(q.branchEnd, [&](CGridNode& n) {
                near(-std::hypot(n.coords.x, n.coords.z) / (2.0 * Wbr * r), Third(n, 1, 0));
            });
            EachNode(q.runEnd, [&](CGridNode& n) {
                near(-std::hypot(n.coords.x, n.coords.y) / (2.0 * Wrun * R), Third(n, 2, 0));
            });
            break;
        }
    }
}

TEST(TeeEndLoads, TemperatureVariantFromTheHeatModelOrTheLoadCase)
{
    // Equal temperatures: the variant stays, empty, with KTM 0.
    {
        TOrvTroinik tee;
        Tee(tee);
        tee.ModelLoad.TempT = tee.ModelLoad.TempTX;
        TQuarter q(2);
        ApplyTeeEndLoads(tee, *q.model, 0, q.branchEnd, q.runEnd, q.first, q.last, nullptr);
        ASSERT_EQ(5, q.model->loadVariants.GetCount());
        // Keeping the empty variant keeps the numbers of the later ones, so the run's axial force
        // is still variant 4.
        EXPECT_EQ(0, q.model->GetLoadVariant(2)->loadKinds[3]);
        for (const CGridNode* node : q.model->nodes)
            EXPECT_EQ(nullptr, node->FindTemperature(2));
        EXPECT_NE(nullptr, q.runEnd.At(0, 0)->FindStressLoad(4));
    }
    // The process id keeps test runs going on at the same time out of each other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kestrune-teeends-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // No file, a file one record short, a whole one.
    for (const int records : {-1, 1, 0}) {
        SCOPED_TRACE(records);
        // The loop value is the number of records missing from the file, with -1 for no file at
        // all.
        const bool present = records == 0;
        TOrvTroinik tee;
        Tee(tee);
        tee.CalcOptions.WithThermal = 1;
        TQuarter q(2);
        q.doc.PathStem = (folder / "job").string();
        std::filesystem::remove(folder / "job_therm_displ.001");
        if (records >= 0) {
            // Block 0: a word and six floats per node, the temperature first.
            std::FILE* file = std::fopen((folder / "job_therm_displ.001").c_str(), "wb");
            for (int i = 0; i < q.count - records; ++i) {
                // 28 bytes: the 4-byte word and six 4-byte floats, with the temperature at offset
                // 4 and the rest zero.
                unsigned char record[28] = {};
                const float value = 100.0f + static_cast<float>(i);
                std::memcpy(record + 4, &value, 4);
                std::fwrite(record, 1, sizeof record, file);
            }
            std::fclose(file);
        }
        ApplyTeeEndLoads(tee, *q.model, 0, q.branchEnd, q.runEnd, q.first, q.last, nullptr);
        ASSERT_EQ(5, q.model->loadVariants.GetCount());
        // The kind word is set even when the heat results cannot be used.
        EXPECT_EQ(6, q.model->GetLoadVariant(2)->loadKinds[3]);
        for (int i = 1; i <= q.count; ++i) {
            const CNodeTemperature* t = q.model->GetNode(i)->FindTemperature(2);
            if (present) {
                ASSERT_NE(nullptr, t);
                // Record i holds 100 + i, less the reference 20, so node 1 gets 80 and node 23
                // gets 102.
                EXPECT_DOUBLE_EQ(80.0 + (i - 1), t->value);
            } else {
                // A short file gives no temperatures at all, not even for the nodes it covers, and
                // the load case's difference of 130 does not step in.
                EXPECT_EQ(nullptr, t);
            }
        }
    }
    std::filesystem::remove_all(folder);
}

// The heat and the stress model of one tee hold the same nodes in the same
// slots, so the heat results go onto the stress model node by node.
TEST(TeeEndLoads, HeatAndStressModelsShareTheirNodeOrder)
{
    TOrvTroinik stress, heat;
    for (TOrvTroinik* tee : {&stress, &heat}) {
        Tee(*tee);
        tee->TeeType = 0;
        tee->AutoMesh = 1;
        tee->TeeLayerCount2 = 2;
        tee->TeeLayerCount4 = 2;
        tee->StiffenedEnds = 0;
    }
    // The analysis kind is the one setting that differs between the two tees, besides the variant
    // passed to the builder.
    heat.CalcOptions.kind = AnalysisThermal;
    std::unique_ptr<CGridModel> a(BuildSolidTeeModel(stress, 0, nullptr));
    std::unique_ptr<CGridModel> b(BuildSolidTeeModel(heat, -1, nullptr));
    // Equal counts come first, because the loop looks up the nodes of b by the numbers of a.
    ASSERT_EQ(a->nodes.GetCount(), b->nodes.GetCount());
    for (int i = 1; i <= a->nodes.GetCount(); ++i)
        ASSERT_LT((a->GetNode(i)->coords - b->GetNode(i)->coords).Length(), 1e-7f) << i;
    // The loads differ although the meshes agree: the "ss" stress model has its five variants, the
    // heat model none.
    EXPECT_EQ(5, a->loadVariants.GetCount());
    EXPECT_EQ(0, b->loadVariants.GetCount());
}
