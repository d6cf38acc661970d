/*
 * Checks the answers the fitting base derives from a few settings: the variants from FullLoading,
 * the model for a variant from the analysis kind and the thermal option, and the load value from
 * the current load. A bare fitting without overrides of these functions shows the base's
 * behaviour, and an expansion joint shows the variant texts. The last test covers how a result
 * item composes its caption.
 */
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "GridModel.h"
#include "OrvJoint.h"

namespace {
// The base's own answers.
struct TBareFitting : TOrvElement {
    bool AcceptsAnalysisKind(int) const override { return true; }
};
} // namespace

namespace {
TEST(OrvElementVariants, FullLoadingOrFourSymmetricVariants)
{
    TOrvCompense compense;
    EXPECT_EQ(FittingExpansionJoint, compense.GetKind());
    EXPECT_EQ(0, compense.FullLoading) << "a new fitting has four variants";
    compense.FullLoading = 1;
    EXPECT_EQ(1, compense.GetVariantCount());
    EXPECT_TEXT_EQ("<< ПОЛНОЕ НАГРУЖЕНИЕ >>", compense.GetVariantCaption(0));
    // With full loading the suffix is empty even for variant 3, which has "_aa" in the
    // four-variant mode.
    EXPECT_STREQ("", compense.GetVariantSuffix(3));
    compense.FullLoading = false;
    EXPECT_EQ(4, compense.GetVariantCount());
    const char* const suffixes[] = {"_ss", "_sa", "_as", "_aa"};
    for (int v = 0; v < 4; ++v)
        EXPECT_STREQ(suffixes[v], compense.GetVariantSuffix(v));
    EXPECT_TEXT_EQ("<< СИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", compense.GetVariantCaption(1));
    EXPECT_STREQ("", compense.GetVariantSuffix(4));
    EXPECT_STREQ("", compense.GetVariantCaption(-1));
}

// Without a thermal model the variant is the index into the list. With one, the list starts with
// the thermal model, so variant v stands at v + 1: -1 gives models[0] and 1 gives models[2].
TEST(OrvElementVariants, TheModelOfAVariantFollowsTheKindAndTheThermalModel)
{
    TBareFitting fitting;
    CGridModel* models[3] = {new CGridModel, new CGridModel, new CGridModel};
    for (CGridModel* model : models)
        fitting.AddModel(model);
    // A null model is not stored, so the indices of the three real ones stay as they were.
    fitting.AddModel(nullptr);
    ASSERT_EQ(3u, fitting.GetModels().size());
    EXPECT_EQ(models[1], fitting.GetModel(1));
    EXPECT_EQ(nullptr, fitting.GetModel(-1));
    EXPECT_EQ(nullptr, fitting.GetModel(3));
    fitting.CalcOptions.WithThermal = 1;
    EXPECT_EQ(models[0], fitting.GetModel(-1));
    EXPECT_EQ(models[2], fitting.GetModel(1));
    // WithThermal is still 1 here, yet variant 2 gives the first model: for these kinds neither
    // the variant nor the thermal shift counts.
    for (int kind : {AnalysisMatrix, AnalysisThermal, AnalysisPlastic, AnalysisAutofrettage, AnalysisLimitLoad}) {
        fitting.CalcOptions.kind = kind;
        EXPECT_EQ(models[0], fitting.GetModel(2)) << kind;
    }
    fitting.ClearModels();
    EXPECT_EQ(nullptr, fitting.GetModel(0));
}

// A fitting without a current load answers 1 and ignores the setter. A new load answers 1 as well,
// so the value 4 is what shows that the setter reaches Load.Pressure.
TEST(OrvElementLoad, TheLoadValueIsThePressureOfTheStaticLoad)
{
    class TLoaded : public TBareFitting {
    public:
        STAC_LOAD* GetCurrentLoad() override { return &Load; }
        STAC_LOAD Load;
    } loaded;
    TBareFitting plain;
    EXPECT_EQ(nullptr, plain.GetCurrentLoad());
    EXPECT_FLOAT_EQ(1.0f, plain.GetLoadValue());
    plain.SetLoadValue(4.0f); // nothing to set
    EXPECT_FLOAT_EQ(1.0f, plain.GetLoadValue());
    EXPECT_FLOAT_EQ(1.0f, loaded.GetLoadValue());
    loaded.SetLoadValue(4.0f);
    EXPECT_FLOAT_EQ(4.0f, loaded.Load.Pressure);
}

TEST(ResultItem, TheCaptionTakesAnOptionalBracketText)
{
    TResultItem item;
    EXPECT_EQ(0, item.Kind);
    EXPECT_FLOAT_EQ(0.0f, item.PipeStress);
    item.SetCaption("Этап 1", "Вариант 2");
    EXPECT_TEXT_EQ("Этап 1 (Вариант 2)", item.GetCaption());
    item.SetCaption("Этап 1");
    EXPECT_TEXT_EQ("Этап 1", item.GetCaption());
    item.SetCaption(nullptr);
    EXPECT_EQ("", item.GetCaption());
}
} // namespace
