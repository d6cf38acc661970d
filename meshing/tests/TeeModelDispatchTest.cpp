// The tee's choice of builder for every analysis kind, construction, element
// form, loading mode and weld-seam flag, and the models it hands back: each
// the model its builder makes, under the load case the choice names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "BaseFE.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "ForgedTeeModel.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "ShellTeeSymmetryModel.h"
#include "SolidTeeModel.h"
#include "TeeModelDispatch.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"

namespace {
using B = TTeeBuilder;
using L = TTeeBuilderLoad;

// One row of a choice table: six settings for the tee, the variant v handed to the call, and the
// expected answer. Rows are filled by position and the first seven members are all int, so
// reordering or inserting a member shifts the meaning of every row without a compile error.
struct TDispatchCase {
    int kind, source, full, form, sub, weld, v;
    B builder;
    // The variant the builder should receive, which can differ from v: the first row passes v 3
    // and expects 0.
    int variant;
    L load;
};

// Writes only the settings the choice is tested on. Neither v nor the expected answer goes into
// the tee, so a caller passes v itself, and all other fields keep the values they had.
void Configure(TOrvTroinik& tee, const TDispatchCase& c)
{
    tee.CalcOptions.kind = c.kind;
    // The factor source is part of the tee's load case, so it also travels with ModelLoad wherever
    // that case is handed to a builder directly.
    tee.ModelLoad.FactorSource = c.source;
    tee.FullLoading = static_cast<std::uint8_t>(c.full);
    tee.ModelForm = c.form;
    tee.TeeType = c.sub;
    tee.HasWeldSeams = static_cast<std::uint8_t>(c.weld);
}
} // namespace

TEST(TeeModelDispatch, EveryRowOfTheChoice)
{
    // Rows also pin where a setting must make no difference. The seam flag turns Solid into
    // WeldedSolid for sub 0 and 1, yet {5, 1, 0, 0, 2, 1, 1} stays Solid and {0, 2, 0, 2, 3, 1, 1}
    // stays Forged. Likewise sub 9 under kind 6 gives None with full 0, but ShellFull or FullSolid
    // with full 1, depending on the form.
    const TDispatchCase cases[] = {
        // Plastic and limit load with unit factors: the quarter under the
        // tee's pressure alone, at variant 0, whatever the loading mode.
        {5, 1, 0, 2, 0, 0, 3, B::Solid, 0, L::PressureOnly},
        {7, 1, 1, 1, 1, 1, 2, B::WeldedSolid, 0, L::PressureOnly},
        {5, 1, 0, 0, 2, 1, 1, B::Solid, 0, L::PressureOnly},
        {7, 1, 0, 2, 3, 0, 3, B::Forged, 0, L::PressureOnly},
        {5, 1, 0, 2, 4, 0, 3, B::FullSolid, 0, L::Own},
        {7, 1, 0, 2, -1, 0, 3, B::FullSolid, 0, L::Own},
        // ... with other factors the whole solid under the tee's case.
        {5, 2, 0, 2, 0, 1, 3, B::FullSolid, 0, L::Own},
        {7, 3, 0, 0, 3, 0, 1, B::FullSolid, 0, L::Own},
        // Autofrettage: the quarter under the tee's own case.
        {6, 1, 0, 2, 0, 0, 2, B::Solid, 0, L::Own},
        {6, 2, 1, 0, 1, 1, 2, B::WeldedSolid, 0, L::Own},
        {6, 2, 0, 1, 2, 0, 2, B::Solid, 0, L::Own},
        {6, 2, 0, 0, 3, 0, 2, B::Forged, 0, L::Own},
        // ... another construction as the kinds below, at variant 0.
        {6, 2, 0, 2, 9, 0, 2, B::None, 0, L::None},
        {6, 2, 1, 0, 9, 0, 2, B::ShellFull, 0, L::None},
        {6, 2, 1, 2, -3, 0, 2, B::FullSolid, 0, L::None},
        // The full model: shells or the whole solid, any construction.
        {0, 2, 1, 0, 0, 1, 0, B::ShellFull, 0, L::None},
        {1, 1, 1, 0, 3, 0, 0, B::ShellFull, 0, L::None},
        {2, 2, 1, 2, 2, 0, -1, B::FullSolid, 0, L::None},
        {4, 2, 1, 1, 7, 1, 0, B::FullSolid, 0, L::None},
        // The symmetry variants, v passed on.
        {0, 2, 0, 0, 0, 1, 2, B::ShellSymmetry, 2, L::None},
        {0, 1, 0, 0, 1, 0, 3, B::ShellSymmetry, 3, L::None},
        {2, 2, 0, 0, 2, 0, -1, B::ShellSymmetry, -1, L::None},
        {0, 2, 0, 2, 0, 0, 1, B::Solid, 1, L::None},
        {3, 2, 0, 1, 1, 1, 1, B::WeldedSolid, 1, L::None},
        {2, 2, 0, 2, 2, 1, -1, B::Solid, -1, L::None},
        {0, 2, 0, 0, 3, 0, 2, B::Forged, 2, L::None},
        {0, 2, 0, 2, 3, 1, 1, B::Forged, 1, L::None},
        {0, 2, 0, 0, 4, 0, 1, B::None, 0, L::None},
        {0, 2, 0, 2, -1, 0, 1, B::None, 0, L::None},
    };
    for (const TDispatchCase& c : cases) {
        // A new tee for each row, so no setting carries over from the row before.
        TOrvTroinik tee;
        Configure(tee, c);
        const TTeeBuilderChoice choice = ChooseTeeModelBuilder(tee, c.v);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " source " << c.source << " full " << c.full << " form "
                                        << c.form << " sub " << c.sub << " weld " << c.weld << " v " << c.v);
        // EXPECT rather than ASSERT, so one wrong row doesn't hide the ones after it; the trace
        // above tells which row failed.
        EXPECT_EQ(c.builder, choice.builder);
        EXPECT_EQ(c.load, choice.load);
        // Without a builder nothing receives the variant, so the 0 in those rows is only a filler:
        // {0, 2, 0, 0, 4, 0, 1} passes v 1 and its variant isn't compared.
        if (c.builder != B::None) {
            EXPECT_EQ(c.variant, choice.variant);
        }
    }
}

namespace {
// A tee small enough to mesh quickly in every form.
void SmallTee(TOrvTroinik& tee)
{
    tee.AutoMesh = 1;
    tee.TeeLayerCount2 = 1;
    tee.TeeLayerCount4 = 1;
    tee.ShellSection = 1;
    tee.EndMode = 0;
    // The tests look for this 3.5 again in the built models and in the pressure-only case they set
    // up by hand, so it must change in all those places together.
    tee.ModelLoad.Pressure = 3.5f;
    tee.ModelLoad.TempT = 120.0f;
    // Seams for the rows that model them (the others never read them): 4 and
    // 8 mm above the run, reaching 7 mm onto it; a pad for the padded ones.
    tee.Seams[0] = CTrnShov(0.0f, 0.004f, 0.0f);
    tee.Seams[1] = CTrnShov(0.007f, 0.008f, 0.0f);
    tee.TeeLayerCount1 = 1, tee.TeeLayerCount3 = 1;
    tee.PadWidth = 0.04f, tee.PadThickness = 0.007f, tee.WeldAngle1 = 45.0f;
    // End forces the pressure-only case must not carry.
    for (int end = 0; end < 3; ++end)
        for (int c = 0; c < 6; ++c)
            tee.ModelLoad.Components[6 * end + c] = 10.0f * static_cast<float>(end + 1) + static_cast<float>(c);
}

// A digest for comparing two models without walking them node by node. It holds counts, the first
// element type's code, the title and one pressure; node coordinates take no part.
struct TSignature {
    int nodes = 0, elements = 0, code = 0, variants = 0, materials = 0, full = 0;
    std::string title;
    float pressure = 0.0f;

    // The defaulted comparison takes in any field added later, but the printer below has to be
    // extended by hand to show it. The pressure is compared exactly, not within a tolerance.
    bool operator==(const TSignature&) const = default;
};
// GoogleTest prints both signatures through this when they differ. It has to stay in the namespace
// of TSignature to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const TSignature& s)
{
    return out << s.nodes << " nodes, " << s.elements << " elements, code " << s.code << ", " << s.variants
               << " variants, " << s.materials << " materials, full " << s.full << ", '" << s.title << "', p "
               << s.pressure;
}

// Takes the tee as well as the model because the full-loading flag is read from the tee, where a
// build can change it. Call it after the build.
TSignature Sign(const CGridModel& model, const TOrvTroinik& tee)
{
    TSignature s;
    s.nodes = model.nodes.GetCount();
    s.elements = model.elements.GetCount();
    s.code = model.elementTypes.GetCount() > 0 ? model.elementTypes.GetAt(0)->code : 0;
    s.variants = model.loadVariants.GetCount();
    s.materials = model.materials.GetCount();
    s.full = tee.FullLoading;
    // A std::string must not be made from a null pointer, so a model without a title signs as an
    // empty one.
    s.title = model.GetTitle() != nullptr ? model.GetTitle() : "";
    // Takes the first matching face pressure in element order and stops; a model with none keeps
    // 0.
    for (const CBaseFE* e : model.elements)
        if (const CFacePressure* p = e->FindFacePressure(1, 1)) {
            s.pressure = p->value;
            break;
        }
    return s;
}
} // namespace

// Builds each row twice on equally configured tees, once through BuildModel and once by calling
// the expected builder directly, and compares the signatures.
TEST(TeeModelDispatch, EachChoiceBuildsItsBuildersModel)
{
    struct TCase {
        TDispatchCase c;
        // The second argument is the peer tee's own load case. Only the L::Own rows use it; the
        // others pass null or the pressure-only case.
        std::function<CGridModel*(TOrvTroinik&, const STAC_LOAD3*)> direct;
    };
    // The [&] lambdas below hold this by reference, so it must outlive the loop that calls them.
    // Only the pressure is set; the rest keeps its defaults.
    STAC_LOAD3 pressureOnly;
    pressureOnly.Pressure = 3.5f;
    const TCase cases[] = {
        {{0, 2, 0, 0, 0, 0, 2, B::ShellSymmetry, 2, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildShellTeeSymmetryModel(t, 2, nullptr); }},
        {{0, 2, 1, 0, 1, 0, 0, B::ShellFull, 0, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildShellTeeFullModel(t, 0); }},
        {{0, 2, 0, 2, 2, 0, 1, B::Solid, 1, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildSolidTeeModel(t, 1, nullptr); }},
        {{2, 2, 0, 2, 0, 0, -1, B::Solid, -1, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildSolidTeeModel(t, -1, nullptr); }},
        {{0, 2, 1, 2, 0, 0, 0, B::FullSolid, 0, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return t.BuildSolidModel(nullptr); }},
        {{5, 1, 0, 2, 0, 0, 3, B::Solid, 0, L::PressureOnly},
         [&](TOrvTroinik& t, const STAC_LOAD3*) { return BuildSolidTeeModel(t, 0, &pressureOnly); }},
        {{6, 2, 0, 2, 1, 0, 2, B::Solid, 0, L::Own},
         [](TOrvTroinik& t, const STAC_LOAD3* own) { return BuildSolidTeeModel(t, 0, own); }},
        {{7, 2, 0, 2, 0, 0, 2, B::FullSolid, 0, L::Own},
         [](TOrvTroinik& t, const STAC_LOAD3* own) { return t.BuildSolidModel(own); }},
        {{0, 2, 0, 0, 3, 0, 1, B::Forged, 1, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildForgedTeeModel(t, 1, nullptr); }},
        {{6, 2, 0, 2, 3, 0, 0, B::Forged, 0, L::Own},
         [](TOrvTroinik& t, const STAC_LOAD3* own) { return BuildForgedTeeModel(t, 0, own); }},
        {{7, 1, 0, 1, 3, 0, 3, B::Forged, 0, L::PressureOnly},
         [&](TOrvTroinik& t, const STAC_LOAD3*) { return BuildForgedTeeModel(t, 0, &pressureOnly); }},
        {{0, 2, 0, 2, 0, 1, 0, B::WeldedSolid, 0, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildWeldedSolidTeeModel(t, 0, nullptr); }},
        {{0, 2, 0, 1, 1, 1, 3, B::WeldedSolid, 3, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildWeldedSolidTeeModel(t, 3, nullptr); }},
        {{2, 2, 0, 2, 0, 1, -1, B::WeldedSolid, -1, L::None},
         [](TOrvTroinik& t, const STAC_LOAD3*) { return BuildWeldedSolidTeeModel(t, -1, nullptr); }},
        {{5, 1, 0, 2, 1, 1, 0, B::WeldedSolid, 0, L::PressureOnly},
         [&](TOrvTroinik& t, const STAC_LOAD3*) { return BuildWeldedSolidTeeModel(t, 0, &pressureOnly); }},
        {{6, 2, 0, 2, 0, 1, 0, B::WeldedSolid, 0, L::Own},
         [](TOrvTroinik& t, const STAC_LOAD3* own) { return BuildWeldedSolidTeeModel(t, 0, own); }},
    };
    for (const TCase& k : cases) {
        const TDispatchCase& c = k.c;
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " full " << c.full << " form " << c.form << " sub "
                                        << c.sub << " v " << c.v);
        // Two tees, because a build can change the tee it works on: the second path must not start
        // from settings the first one left behind.
        TOrvTroinik tee, peer;
        for (TOrvTroinik* t : {&tee, &peer}) {
            SmallTee(*t);
            Configure(*t, c);
        }
        std::unique_ptr<CGridModel> model(tee.BuildModel(c.v));
        std::unique_ptr<CGridModel> expected(k.direct(peer, &peer.ModelLoad));
        // ASSERT, since both models are dereferenced below.
        ASSERT_NE(nullptr, model);
        ASSERT_NE(nullptr, expected);
        const TSignature got = Sign(*model, tee);
        EXPECT_EQ(Sign(*expected, peer), got);
        // Two empty models would also have equal signatures; this rules that out.
        EXPECT_GT(got.elements, 0);
        // Rows without a load case only have to match the direct builder's pressure; the others
        // must also show the tee's 3.5.
        if (c.load != L::None) {
            EXPECT_FLOAT_EQ(3.5f, got.pressure);
        }
    }
}

// A model under the pressure-only case: the bore carries the tee's pressure,
// the end sections only its end caps, none of the tee's end forces; the
// tee's own case is left as it was.
TEST(TeeModelDispatch, ThePressureOnlyCaseCarriesThePressureAlone)
{
    for (const int kind : {5, 7}) {
        TOrvTroinik tee;
        SmallTee(tee);
        // Configure ignores the last four values here; the variant is passed to BuildModel below.
        Configure(tee, {kind, 1, 0, 2, 0, 0, 2, B::Solid, 0, L::PressureOnly});
        const STAC_LOAD3 before = tee.ModelLoad;
        std::unique_ptr<CGridModel> model(tee.BuildModel(2));
        ASSERT_NE(nullptr, model);
        EXPECT_TRUE(before.Equals(tee.ModelLoad));
        // Configure set this flag to 0, so the 1 comes from the build and stays on the tee
        // afterwards, unlike the load case, which must be unchanged.
        EXPECT_EQ(1, tee.FullLoading);
        ASSERT_EQ(1, model->loadVariants.GetCount());
        // Both end sections take their cap's axial stress as the third value.
        const double R = 0.1625, T = 0.013, Ri = R - T, r = 0.1095, t = 0.007, ri = r - t;
        // Pressure on the bore's area carried by the wall's ring: p * Ri^2 / (R^2 - Ri^2), with
        // R^2 - Ri^2 written as T * (2R - T). For the run 3.5 * 0.02235 / 0.004056 is about 19.29,
        // for the branch 3.5 * 0.010506 / 0.001484 about 24.78. The sizes repeat the default
        // tee's, which SmallTee leaves alone.
        const double runCap = 3.5 * Ri * Ri / (T * (2.0 * R - T)), branchCap = 3.5 * ri * ri / (t * (2.0 * r - t));
        int ends = 0;
        for (const CGridNode* node : model->nodes) {
            const CNodeInitialStress* s = node->FindStressLoad(1);
            if (s == nullptr)
                continue;
            ++ends;
            // Run end nodes reach at most y = 0.1625, the run's outer radius, so a loaded node
            // above 0.1725 belongs to the branch end.
            const double cap = node->coords.y > R + 0.01 ? branchCap : runCap;
            // SmallTee gives the end force components values from 10 to 35, so one that got
            // through would not pass as zero.
            EXPECT_EQ(0.0, s->values[0]);
            EXPECT_EQ(0.0, s->values[1]);
            EXPECT_NEAR(cap, s->values[2], 1e-4 * cap);
        }
        // Without this count the test would pass on a model with no loaded end nodes, as the loop
        // would check nothing.
        EXPECT_GT(ends, 0);
        int pressed = 0;
        for (const CBaseFE* e : model->elements)
            if (const CFacePressure* p = e->FindFacePressure(1, 1)) {
                ++pressed;
                EXPECT_FLOAT_EQ(3.5f, p->value);
            }
        EXPECT_GT(pressed, 0);
    }
}

// Constructions no builder serves give no model; the tee is left as it was.
TEST(TeeModelDispatch, RowsWithoutABuilderGiveNoModel)
{
    const TDispatchCase cases[] = {
        {0, 2, 0, 0, 5, 0, 0, B::None, 0, L::None},
        {0, 2, 0, 2, -2, 0, 0, B::None, 0, L::None},
    };
    for (const TDispatchCase& c : cases) {
        TOrvTroinik tee;
        Configure(tee, c);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " form " << c.form << " sub " << c.sub << " weld "
                                        << c.weld);
        // Settles the choice first: if a builder were chosen after all, the null check below would
        // fail without showing why.
        ASSERT_EQ(c.builder, ChooseTeeModelBuilder(tee, c.v).builder);
        std::unique_ptr<CGridModel> model(tee.BuildModel(c.v));
        EXPECT_EQ(nullptr, model);
        // With no builder run, the flag keeps the row's value, in contrast to the pressure-only
        // build above.
        EXPECT_EQ(c.full, tee.FullLoading);
    }
}

// A builder that refuses the tee throws through the dispatch with its text;
// no model is left behind, the pressure-only case included.
TEST(TeeModelDispatch, ABuilderThatThrowsLeavesNoModel)
{
    // The expected builder and load aren't compared in this test; they record which path each row
    // is meant to send the bad tee down.
    const TDispatchCase cases[] = {
        {0, 2, 0, 0, 0, 0, 0, B::ShellSymmetry, 0, L::None},
        {0, 2, 1, 0, 0, 0, 0, B::ShellFull, 0, L::None},
        {5, 1, 0, 2, 0, 0, 0, B::Solid, 0, L::PressureOnly},
        {5, 2, 0, 2, 0, 0, 0, B::FullSolid, 0, L::Own},
        {0, 2, 0, 2, 1, 1, 1, B::WeldedSolid, 1, L::None},
        {7, 1, 0, 2, 0, 1, 0, B::WeldedSolid, 0, L::PressureOnly},
    };
    for (const TDispatchCase& c : cases) {
        TOrvTroinik tee;
        SmallTee(tee);
        Configure(tee, c);
        // The negative wall is what each builder must refuse; the rest of the tee is the one the
        // other tests build from.
        tee.RunWallThickness = -0.01f;
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " full " << c.full << " form " << c.form);
        CGridModel* model = nullptr;
        // The assignment happens only if BuildModel returns, so after a throw the pointer is still
        // null.
        EXPECT_THROW(model = tee.BuildModel(c.v), CTextError);
        EXPECT_EQ(nullptr, model);
    }
}
