/*
 * Checks which report a TGridDoc offers by plugging a recorder into its Reports port and comparing
 * the logged calls as exact sequences. The document builds file names from PathStem and chooses
 * between the two reports by CalcOptions.kind. The recorder's switches let a test refuse one step
 * and see that the later steps are not reached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "GridDoc.h"

namespace {

class CRecordingReports : public TFittingReports {
public:
    bool EditStrengthReportSettings() override
    {
        // Logged before the answer is returned, so a refused step still shows in Calls.
        Calls.push_back("edit");
        return Edits;
    }
    bool WriteStrengthReportFile(const std::string& path) override
    {
        Calls.push_back("write " + path);
        return Writes;
    }
    void ShowStrengthReportWindow(const std::string& path) override { Calls.push_back("strength " + path); }
    void ShowLimitLoadReportWindow(const std::string& path) override { Calls.push_back("limit " + path); }
    std::vector<std::string> Calls;
    bool Writes = true;
    bool Edits = true;
};

} // namespace

TEST(FittingReports, StrengthReportOffersTheSettingsWritesTheFileAndShowsIt)
{
    TGridDoc doc;
    // No port is attached yet, so the report is refused.
    EXPECT_FALSE(doc.ShowStrengthReport());
    CRecordingReports reports;
    doc.Reports = &reports;
    doc.PathStem = "/work/fit";
    EXPECT_TRUE(doc.ShowStrengthReport());
    EXPECT_EQ((std::vector<std::string>{"edit", "write /work/fit.report", "strength /work/fit.report"}), reports.Calls);
    // A file that cannot be written opens no window.
    reports.Calls.clear();
    reports.Writes = false;
    EXPECT_FALSE(doc.ShowStrengthReport());
    // The two entries are the edit and the failed write; a third would be the window.
    EXPECT_EQ(2u, reports.Calls.size());
    // A cancelled settings dialog makes no report.
    reports.Calls.clear();
    reports.Writes = true;
    reports.Edits = false;
    EXPECT_FALSE(doc.ShowStrengthReport());
    EXPECT_EQ((std::vector<std::string>{"edit"}), reports.Calls);
    reports.Edits = true;
    // The limit-load run has its own report.
    reports.Calls.clear();
    // Kind 7 is turned away before the settings dialog, hence the empty log below.
    doc.CalcOptions.kind = 7;
    EXPECT_FALSE(doc.ShowStrengthReport());
    EXPECT_TRUE(reports.Calls.empty());
}

TEST(FittingReports, LimitLoadReportOnlyForKindSevenWithItsFile)
{
    // The process id keeps parallel runs apart in the shared temporary directory.
    const std::filesystem::path stem = std::filesystem::temp_directory_path() / ("kestrune_limit_" + std::to_string(::getpid()));
    TGridDoc doc;
    CRecordingReports reports;
    doc.Reports = &reports;
    doc.PathStem = stem.string();
    doc.CalcOptions.kind = 7;
    // The kind fits, but the file does not exist yet.
    EXPECT_FALSE(doc.ShowLimitLoadReport());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next call.
    std::ofstream(stem.string() + "_limitload.txt") << "0\n";
    doc.CalcOptions.kind = 1;
    EXPECT_FALSE(doc.ShowLimitLoadReport());
    doc.CalcOptions.kind = 7;
    EXPECT_TRUE(doc.ShowLimitLoadReport());
    // Calls was never cleared, so the single entry also proves that both refused attempts opened
    // nothing.
    EXPECT_EQ((std::vector<std::string>{"limit " + stem.string() + "_limitload.txt"}), reports.Calls);
    std::filesystem::remove(stem.string() + "_limitload.txt");
}

TEST(FittingReports, TheReportCommandShowsTheReportOfTheAnalysisKind)
{
    TGridDoc doc;
    CRecordingReports reports;
    TActionBinding binding;
    doc.ReportUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled()); // no port, no fitting
    doc.Reports = &reports;
    doc.ReportUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled()); // no fitting model loaded
    doc.PathStem = "/work/fit";
    // ReportExecute runs the whole strength sequence by itself, with no ReportUpdate needed after
    // the stem is set.
    doc.ReportExecute();
    EXPECT_EQ((std::vector<std::string>{"edit", "write /work/fit.report", "strength /work/fit.report"}), reports.Calls);
    // Kind 7 without its file: the limit-load report, which has nothing to show.
    reports.Calls.clear();
    doc.CalcOptions.kind = 7;
    doc.ReportExecute();
    EXPECT_TRUE(reports.Calls.empty());
}
