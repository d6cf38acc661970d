// The local checks on static results: the flange joint's loads from the
// results and the segments, the stability check's dialog and report files,
// and the section report in the listing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "ActionBinding.h"
#include "ModelPlacing.h"
#include "ResultCheckFixture.h"
#include "SegmentLoad.h"
#include "TextError.h"

namespace {

// Puts a flange joint at section 1, between two legs with different loads, and leaves that section
// selected, so a test has just the results to add before it runs the check.
class ResultChecksTest : public ResultCheckFixture {
protected:
    void SetUp() override
    {
        ResultCheckFixture::SetUp();
        document.NormCode = 8;
        joint = PutElement<TFlanc>(run->GetSection(1));
        // Pressures and temperatures of the legs before and after the joint.
        const float values[2][3] = {{-2.5f, 150.0f, 10.0f}, {1.0f, -160.0f, -5.0f}};
        // The larger magnitudes are spread over both legs: pressure -2.5 and Tx 10 in the first,
        // Tr -160 in the second. A check that took all its loads from one leg would fail.
        for (int i = 0; i < 2; ++i) {
            TSegment* leg = run->GetSection(i)->Segment;
            leg->Loads.Resize(1);
            leg->Loads[0].P = values[i][0];
            leg->Loads[0].Tr = values[i][1];
            leg->Loads[0].Tx = values[i][2];
        }
        document.SelectSection(run->GetSection(1));
    }
    // Static results of the force stage codes. Code 2: element 0 ends with
    // the moments (1, 3, 4), element 1 starts with (-2, 0, 1); code 7: (0, 6,
    // 8) and (3, 0, 0); other codes none. Element 0 starts with (5, 5, 5)
    // under code 2, which no record of section 1 holds.
    void WriteForceStages(const std::vector<std::int32_t>& codes)
    {
        // assign clears the values of an earlier call, which the resize in WriteStatic would keep;
        // one test calls this several times with different codes.
        forces.assign(codes.size() * E * 12, 0.0f);
        for (std::size_t stage = 0; stage < codes.size(); ++stage) {
            const int i = static_cast<int>(stage);
            // Row 0 goes to the end of element 0 and row 1 to the start of element 1, the two
            // sides of section 1. For other codes the pointer is null and the stage stays zero.
            const float(*m)[3] = codes[stage] == 2 ? Code2 : codes[stage] == 7 ? Code7 : nullptr;
            for (int k = 0; m != nullptr && k < 3; ++k) {
                // Of the 12 floats of an element the first six belong to its start and the last
                // six to its end, with the moments in the upper half of each six: 3 to 5 and 9 to
                // 11.
                Force(i, 0)[9 + k] = m[0][k];
                Force(i, 1)[3 + k] = m[1][k];
                if (codes[stage] == 2)
                    Force(i, 0)[3 + k] = 5.0f;
            }
        }
        WriteStatic({}, codes, {});
    }
    static constexpr float Code2[2][3] = {{1, 3, 4}, {-2, 0, 1}};
    static constexpr float Code7[2][3] = {{0, 6, 8}, {3, 0, 0}};
    bool Enabled(void (TPipelineDoc::*update)(TActionBinding&))
    {
        // A new binding for each query, so no state is carried over from the one before.
        TActionBinding binding;
        (document.*update)(binding);
        return binding.GetEnabled();
    }
    TFlanc* joint = nullptr;
};

TEST_F(ResultChecksTest, TheFlangeJointTakesTheLargerMomentsOfItsStageAndTheLargerLoadsOfItsLegs)
{
    struct TCase {
        std::int32_t TypeTemp;
        std::vector<std::int32_t> Codes;
        float Mb, Mt;
    };
    // Bending sqrt(My'^2 + Mx'^2) and torque |Mz'| about the pipe axis, the
    // global X of the run.
    const TCase cases[] = {
        {0, {7, 2}, 5.0f, 2.0f},
        {1, {2, 7}, 10.0f, 3.0f},
        {1, {2}, 0.0f, 0.0f},
    };
    // Code 2 gives bending sqrt(3^2 + 4^2) = 5 on one side and 1 on the other, and torques 1 and
    // 2, so the two maxima come from different sides. Code 7 gives sqrt(6^2 + 8^2) = 10 and 3.
    // TypeTemp 0 picks code 2 and 1 picks code 7, wherever they stand in the list; the last case
    // lacks code 7 and ends with zeros.
    for (const TCase& c : cases) {
        document.DestroyAllResults();
        document.TypeTemp = c.TypeTemp;
        WriteForceStages(c.Codes);
        // Cleared so that index 0 is this round's page. Reported is left to grow and is counted
        // after the loop.
        checks.Pages.clear();
        document.CheckFlangeJoint();
        ASSERT_EQ(1u, checks.Pages.size());
        const TFlangePageRequest& page = checks.Pages[0];
        EXPECT_FLOAT_EQ(c.Mb, page.Mb);
        EXPECT_FLOAT_EQ(c.Mt, page.Mt);
        // The larger magnitude keeps its sign.
        EXPECT_FLOAT_EQ(-2.5f, page.P);
        // -160 wins over 150 by magnitude, although it is the smaller number.
        EXPECT_FLOAT_EQ(-160.0f, page.T);
        EXPECT_FLOAT_EQ(10.0f, page.TX);
        EXPECT_EQ(1, page.AnalysisFlag);
        // Load mode 0: the working joint shown with them; the joint took them on OK.
        EXPECT_FLOAT_EQ(c.Mb, checks.PageJoint.Loads.V.Real(2));
        EXPECT_FLOAT_EQ(c.Mb, joint->Loads.V.Real(2));
        EXPECT_FLOAT_EQ(c.Mt, joint->Loads.V.Real(3));
        EXPECT_FLOAT_EQ(-2.5f, joint->Loads.V.Real(1));
        EXPECT_FLOAT_EQ(-160.0f, joint->Connection.Real(6));
        EXPECT_FLOAT_EQ(10.0f, joint->Connection.Real(7));
    }
    EXPECT_EQ(3u, checks.Reported.size());
    EXPECT_EQ(joint, checks.Reported.back());

    // At the run's end node one record comes back: no moments.
    TFlanc* atEnd = PutElement<TFlanc>(run->GetSection(0));
    document.ClearSectionSelection();
    document.SelectSection(run->GetSection(0));
    document.TypeTemp = 0;
    WriteForceStages({2});
    document.CheckFlangeJoint();
    // Element 0 starts here with (5, 5, 5), so reading that record would give about 7.07 for
    // bending and 5 for torque instead of zeros.
    EXPECT_FLOAT_EQ(0.0f, checks.Pages.back().Mb);
    EXPECT_FLOAT_EQ(0.0f, checks.Pages.back().Mt);
    EXPECT_EQ(atEnd, checks.Reported.back());
}

TEST_F(ResultChecksTest, AJointOnManualLoadsKeepsThemAndChangesOnlyByThePage)
{
    WriteForceStages({2});
    // Integer 4 of Connection holds the load mode, and 1 keeps the joint's own loads. If the legs
    // were still read, the 7 set below would turn into -2.5.
    joint->Connection.SetInt(4, 1);
    joint->Loads.V.SetReal(1, 7.0f);
    // Setting up the joint must not count, so the flag is reset just before the command. OK on an
    // unedited page then makes a report but leaves the document unmodified.
    document.SetModified(false);
    document.CheckFlangeJoint();
    EXPECT_FLOAT_EQ(7.0f, checks.PageJoint.Loads.V.Real(1));
    EXPECT_FLOAT_EQ(7.0f, joint->Loads.V.Real(1));
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(1u, checks.Reported.size());

    // What the page changes reaches the joint after OK, with the flag.
    checks.PageEdit = [](TFlanc& work) { work.Loads.V.SetReal(4, 3.5f); };
    // The second run differs from the first just by the page's edit, so the modified flag can come
    // from nothing else.
    document.CheckFlangeJoint();
    EXPECT_FLOAT_EQ(3.5f, joint->Loads.V.Real(4));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(2u, checks.Reported.size());

    // Cancel: nothing changes and no report.
    document.SetModified(false);
    // The fake applies this edit before it answers Cancel. The joint still holds 3.5 afterwards,
    // which shows that the page works on a copy.
    checks.PageEdit = [](TFlanc& work) { work.Loads.V.SetReal(4, 9.0f); };
    checks.PageOk = false;
    document.CheckFlangeJoint();
    EXPECT_FLOAT_EQ(3.5f, joint->Loads.V.Real(4));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(2u, checks.Reported.size());
}

TEST_F(ResultChecksTest, ALegWithoutLoadRecordsIsARangeError)
{
    WriteForceStages({2});
    // Empties the leg before the joint while the leg after it keeps its record: one missing record
    // is enough. The throw comes before the page opens and before the joint is changed.
    run->GetSection(0)->Segment->Loads.Resize(0);
    EXPECT_THROW(document.CheckFlangeJoint(), CTextError);
    EXPECT_TRUE(checks.Pages.empty());
    EXPECT_FLOAT_EQ(0.0f, joint->Loads.V.Real(1));
}

TEST_F(ResultChecksTest, TheFlangeCheckNeedsItsNormResultsAndAJointAtTheSection)
{
    // No results are loaded yet, while norm, section and joint are already right. The steps below
    // likewise take away one condition at a time: the norm, the joint at the section, then the
    // section itself.
    EXPECT_FALSE(Enabled(&TPipelineDoc::CheckFlangeJointUpdate));
    WriteForceStages({2});
    EXPECT_TRUE(Enabled(&TPipelineDoc::CheckFlangeJointUpdate));
    document.NormCode = 3;
    EXPECT_FALSE(Enabled(&TPipelineDoc::CheckFlangeJointUpdate));
    document.NormCode = 8;
    document.SelectSection(run->GetSection(2));
    EXPECT_FALSE(Enabled(&TPipelineDoc::CheckFlangeJointUpdate));
    document.ClearSectionSelection();
    EXPECT_FALSE(Enabled(&TPipelineDoc::CheckFlangeJointUpdate));

    for (const int norm : {1, 3, 8, 202, 302})
        for (const bool loaded : {false, true}) {
            document.NormCode = norm;
            // Loading again works because WriteForceStages left its files in the test folder, so
            // both states can alternate without writing anything anew.
            if (!loaded)
                document.DestroyAllResults();
            else
                document.LoadResults(0);
            // Results alone are not enough: norms 1 and 8 stay disabled even when loaded, though 8
            // is the norm that the flange check accepts.
            EXPECT_EQ(loaded && (norm == 3 || norm == 202 || norm == 302),
                      Enabled(&TPipelineDoc::CheckLongitudinalStabilityUpdate))
                << norm;
        }
}

TEST_F(ResultChecksTest, StabilityReportsGetFreshNumbersInTheReportsFolder)
{
    WriteForceStages({2});
    // Under this norm the command is enabled, but no segment is selected yet, so it ends with a
    // balloon before any dialog opens.
    document.NormCode = 3;
    document.CheckLongitudinalStability();
    EXPECT_EQ((std::vector<std::string>{"Необходимо выбрать фрагмент трубопровода!"}), monitor.Balloons);
    EXPECT_TRUE(checks.Stability.empty());

    // Two legs that do not touch: the check refuses the fragment in its report.
    document.SelectSegment(run->GetSection(0)->Segment);
    document.SelectSegment(run->GetSection(2)->Segment);
    // Nothing here creates "reports" or "deep", so the command has to make both levels.
    checks.ReportsFolder = Folder + "reports/deep/";
    document.CheckLongitudinalStability();
    // The second run finds CheckStability_1.txt in place and has to move on to number 2 rather
    // than overwrite it.
    document.CheckLongitudinalStability();
    ASSERT_EQ(2u, checks.Stability.size());
    EXPECT_FALSE(checks.Stability[0].PsiVisible);
    EXPECT_FLOAT_EQ(0.5f, checks.Stability[0].EditPsi);
    EXPECT_FLOAT_EQ(0.3f, checks.Stability[0].EditMu);
    ASSERT_EQ(2u, dialogs.Shown.size());
    // File numbers start at 1 and the log at 0, hence n - 1 for the index.
    for (int n = 1; n <= 2; ++n) {
        const std::string path = checks.ReportsFolder + "CheckStability_" + std::to_string(n) + ".txt";
        EXPECT_EQ(path, dialogs.Shown[static_cast<std::size_t>(n - 1)].Path);
        EXPECT_EQ("Результаты проверки продольной устойчивости", dialogs.Shown[static_cast<std::size_t>(n - 1)].Caption);
        const std::vector<std::string> lines = Lines(path);
        // ASSERT rather than EXPECT, because lines[3] is read next and must exist.
        ASSERT_EQ(4u, lines.size());
        EXPECT_EQ("Проверка устойчивости", lines[0]);
        EXPECT_EQ("Фрагмент трубопровода не связан или разветвлён!", lines[3]);
    }

    // Another norm shows the free-length coefficient; Cancel writes nothing.
    document.NormCode = 202;
    // The fake logs the dialog before it refuses, so its fields can be checked although the
    // command was cancelled.
    checks.StabilityOk = false;
    document.CheckLongitudinalStability();
    EXPECT_TRUE(checks.Stability.back().PsiVisible);
    EXPECT_FALSE(std::filesystem::exists(checks.ReportsFolder + "CheckStability_3.txt"));

    // A file in the way of the folder.
    checks.StabilityOk = true;
    // A regular file named "blocked" makes it impossible to create a folder below it. The failure
    // is expected in Questions, and the number of shown reports stays at 2.
    Write("blocked", "x");
    checks.ReportsFolder = Folder + "blocked/reports/";
    document.CheckLongitudinalStability();
    EXPECT_EQ((std::vector<std::string>{"Не удалось создать каталог " + checks.ReportsFolder}), monitor.Questions);
    EXPECT_EQ(2u, dialogs.Shown.size());
}

TEST_F(ResultChecksTest, TheSectionReportReplacesTheListingAndRefreshesItsWindow)
{
    // Sized before Displacement is called, since the array starts out empty and the pointer would
    // lead outside it.
    displacements.resize(P * 6);
    Displacement(0, 1)[0] = 1.5f;
    WriteStatic({1}, {2}, {});
    const std::string listing = document.GetListingName();
    Write(std::filesystem::path(listing).filename().string(), "old listing\n");
    // The report needs a selected run besides the section that SetUp selected.
    document.SelectRun(run);
    document.ShowSectionResults();
    const std::vector<std::string> lines = Lines(listing);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ("                  РЕЗУЛЬТАТЫ ДЛЯ ВЫБРАННОГО СЕЧЕНИЯ                  ", lines[0]);
    EXPECT_EQ("|               Участок № 1 (1 - 2), cечение 1                |", lines[3]);
    EXPECT_EQ("|ГСК|     1.50     0.00     0.00 |  0.00000  0.00000  0.00000 |", lines[9]);
    ASSERT_EQ(1u, checks.Refreshed.size());
    EXPECT_EQ(listing, checks.Refreshed[0].Path);
    EXPECT_EQ("Результаты для сечения", checks.Refreshed[0].Caption);
    // The listing goes through the refresh call of the result dialogs, not through the text window
    // that the stability reports use.
    EXPECT_TRUE(dialogs.Shown.empty());

    TActionBinding binding;
    // Starts as checked, so the 0 expected below must have been set by the handler.
    binding.SetChecked(1);
    document.ShowSectionResultsUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_EQ(0, binding.GetChecked());
    document.ClearSectionSelection();
    EXPECT_FALSE(Enabled(&TPipelineDoc::ShowSectionResultsUpdate));
    // The section is back and the run is dropped, so the two checks together show that neither
    // selection is enough without the other.
    document.SelectSection(run->GetSection(2));
    document.ClearRunSelection();
    EXPECT_FALSE(Enabled(&TPipelineDoc::ShowSectionResultsUpdate));
}

} // namespace
