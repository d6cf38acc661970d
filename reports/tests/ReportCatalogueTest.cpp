/*
 * Checks which report tables are offered for a result type and a set of model facts, and in what
 * order. The facts are filled by hand in the first test and collected from a pipeline in the last,
 * so the row rules and the collecting are tested apart. The tests between them cover the window
 * kinds and the standard paper sizes.
 */
#include "ReportCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pipeline.h"
#include "ReportItems.h"
#include "ReportModelFacts.h"

namespace {

// Reduces a catalogue to its kind codes so that a whole list compares in one line. On the way it
// checks that the Order of an item equals its position, counted from 0.
std::vector<int> Kinds(const std::vector<TReportItem*>& items)
{
    std::vector<int> kinds;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(static_cast<std::int32_t>(i), items[i]->Order);
        kinds.push_back(items[i]->Kind);
    }
    return kinds;
}

} // namespace

// Compares complete lists, so a missing, extra or misplaced row fails. The bare facts show the
// rows that need nothing from the model; the full facts switch on the optional ones.
TEST(ReportCatalogueTest, TheRowsFollowTheModelAndTheResultType)
{
    TReportModelFacts bare;
    TReportModelFacts full;
    full.HasCompense = full.HasCompenseStress = full.HasPrug = full.HasUpOpor = full.HasOpor = true;
    full.HasPodvesk = full.HasAmort = full.HasDamper = full.HasBasePrug = full.HasArmature = true;
    full.HasReducer = full.HasType2Prug = full.HasInsulation1 = full.HasInsulation2 = true;
    full.HasFlangeCheck2 = full.HasFlangeCheck8 = true;
    full.PipeSortaments = full.ElbowSortaments = full.TeeSortaments = true;
    full.SeismOutBySteps = full.SeismFullMethod = full.VibrFullMethod = full.DynFullMethod = true;
    full.VibrationKind = 2;
    // Each variant changes one field of the full facts, so a difference in rows comes from that
    // field. Norm 3 adds 16 and 15 before 35, and norm 8 adds 39 at the end, although the
    // insulation and flange flags are set in the full facts as well.
    TReportModelFacts norm3 = full;
    norm3.NormCode = 3;
    TReportModelFacts norm8 = full;
    norm8.NormCode = 8;
    TReportModelFacts vibr1 = full;
    vibr1.VibrationKind = 1;
    struct Case {
        const char* name;
        int type;
        const TReportModelFacts* facts;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"bare static", 1, &bare, {1, 10, 20, 13, 34, 17}},
        {"full static, norm 0", 1, &full, {1, 10, 20, 33, 11, 36, 12, 30, 13, 31, 34, 4, 5, 6, 7, 8, 9, 14, 17, 18, 35, 32}},
        {"insulation rows of norm 3", 1, &norm3,
         {1, 10, 20, 33, 11, 36, 12, 30, 13, 31, 34, 4, 5, 6, 7, 8, 9, 14, 17, 18, 16, 15, 35, 32}},
        {"flange strength of norm 8", 1, &norm8,
         {1, 10, 20, 33, 11, 36, 12, 30, 13, 31, 34, 4, 5, 6, 7, 8, 9, 14, 17, 18, 35, 32, 39}},
        {"modes", 2, &bare, {202, 201}},
        {"bare seismic", 3, &bare, {204, 10, 13, 203, 207, 205}},
        {"full seismic", 3, &full, {204, 10, 11, 36, 12, 30, 37, 38, 13, 4, 5, 6, 7, 8, 9, 203, 207, 208, 209, 205, 206}},
        {"vibration kind 1", 4, &vibr1, {10, 4, 5, 6, 7, 8, 9, 210}},
        {"vibration kind 2", 4, &full, {10, 11, 36, 12, 30, 37, 38, 13, 4, 5, 6, 7, 8, 9, 210}},
        {"dynamics never rows 3 to 6", 5, &full, {10, 37, 38, 13, 4, 5, 6, 7, 8, 9, 211}},
        {"bare user tables", 6, &bare, {301, 302}},
        {"full user tables", 6, &full, {301, 302, 303, 304, 305}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kinds, Kinds(FillReportCatalogue(c.type, *c.facts))) << c.name;
    // Only DynFullMethod differs from the full dynamics case above: row 38 goes and row 37 stays.
    TReportModelFacts dampersByModes = full;
    dampersByModes.DynFullMethod = false;
    EXPECT_EQ((std::vector<int>{10, 37, 13, 4, 5, 6, 7, 8, 9, 211}), Kinds(FillReportCatalogue(5, dampersByModes)));
    // A result type without a catalogue gives an empty list.
    EXPECT_TRUE(FillReportCatalogue(7, full).empty());

    // The seismic support loads are not the static ones.
    const std::vector<TReportItem*> statics = FillReportCatalogue(1, full);
    const std::vector<TReportItem*> seismic = FillReportCatalogue(3, full);
    // Positions 6 and 4 both hold kind 12. The pointers must differ, so a choice stored in one
    // window's item does not show up in the other's.
    EXPECT_NE(statics[6], seismic[4]);
    EXPECT_EQ(statics[6]->Kind, seismic[4]->Kind);
}

// Spot checks of the window table. The types run from 1 to 6, and the numbers just outside, 0 and
// 7, give a null pointer.
TEST(ReportCatalogueTest, TheWindowKindsCarryTheirCaptionsAndHelp)
{
    ASSERT_NE(nullptr, FindReportWindowKind(1));
    EXPECT_EQ(std::string("Сводные таблицы (СТАЦ)"), FindReportWindowKind(1)->Caption);
    EXPECT_EQ(102460, FindReportWindowKind(4)->HelpContext);
    EXPECT_TRUE(FindReportWindowKind(2)->HideSetGroup);
    EXPECT_FALSE(FindReportWindowKind(2)->BuildsSortaments);
    EXPECT_TRUE(FindReportWindowKind(6)->HideSelectBtn);
    EXPECT_EQ(std::string("Сводные таблицы пользователя (ЖДН)"), FindReportWindowKind(6)->Caption);
    EXPECT_EQ(nullptr, FindReportWindowKind(0));
    EXPECT_EQ(nullptr, FindReportWindowKind(7));
}

// Covers the three starting states: neither size present, A4 alone, and both. Missing sizes are
// appended, so the printer's own entries keep their places.
TEST(ReportCatalogueTest, A3AndA4AreAddedInThatOrderWhereMissing)
{
    std::vector<TPaperEntry> none;
    AddStandardPapers(none);
    ASSERT_EQ(2u, none.size());
    EXPECT_EQ("A3 (297 x 420 мм)", none[0].Text);
    EXPECT_EQ(8, none[0].Info.Code);
    EXPECT_EQ(4200, none[0].Info.Height);
    EXPECT_EQ("A4 (210 x 297 мм)", none[1].Text);
    EXPECT_EQ(9, none[1].Info.Code);

    std::vector<TPaperEntry> withA4{MakePaperEntry("Letter", {2159, 2794, 1}), MakePaperEntry("A4", {2100, 2970, 9})};
    // Sizes are held in tenths of a millimetre: 2159 prints as 215.9, and a whole value such as
    // 4200 prints as 420 without a decimal.
    EXPECT_EQ("Letter (215.9 x 279.4 мм)", withA4[0].Text);
    AddStandardPapers(withA4);
    ASSERT_EQ(3u, withA4.size());
    EXPECT_EQ(8, withA4[2].Info.Code);

    std::vector<TPaperEntry> both{MakePaperEntry("A3", {2970, 4200, 8}), MakePaperEntry("A4", {2100, 2970, 9})};
    AddStandardPapers(both);
    EXPECT_EQ(2u, both.size());
}

// Checks that the analysis settings of a pipeline reach the matching facts. Over the three cases
// each method flag and the step output take both values.
TEST(ReportCatalogueTest, TheAnalysisSettingsOfThePipelineDecideTheirRows)
{
    struct Case {
        std::int32_t nrVib, metSeism, metVibr, metDyn, outSteps;
    };
    for (const Case c : {Case{1, 0, 0, 0, 0}, Case{2, 1, 0, 1, 1}, Case{2, 0, 1, 0, 0}}) {
        TPipeline pipeline;
        pipeline.NRVib = c.nrVib;
        pipeline.MetSeism = c.metSeism;
        pipeline.MetVibr = c.metVibr;
        pipeline.MetDyn = c.metDyn;
        pipeline.OutIntPtSei = c.outSteps;
        TReportSortaments unused;
        // The pipeline holds nothing but the settings above, so the facts about springs and
        // flanges have to come out false.
        const TReportModelFacts facts = CollectReportModelFacts(pipeline, false, unused);
        EXPECT_EQ(c.nrVib, facts.VibrationKind);
        EXPECT_EQ(c.metSeism == 1, facts.SeismFullMethod);
        EXPECT_EQ(c.metVibr == 1, facts.VibrFullMethod);
        EXPECT_EQ(c.metDyn == 1, facts.DynFullMethod);
        EXPECT_EQ(c.outSteps != 0, facts.SeismOutBySteps);
        EXPECT_FALSE(facts.HasType2Prug);
        EXPECT_FALSE(facts.HasFlangeCheck2);
        EXPECT_FALSE(facts.HasFlangeCheck8);
        // The vibration window's polyharmonic kind offers more rows than the other.
        if (c.nrVib == 2) {
            // A copy that differs in the vibration kind alone, so the longer list can come from
            // nothing else.
            TReportModelFacts kind1 = facts;
            kind1.VibrationKind = 1;
            EXPECT_GT(FillReportCatalogue(4, facts).size(), FillReportCatalogue(4, kind1).size());
        }
    }
}
