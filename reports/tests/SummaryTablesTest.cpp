#include "SummaryTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "ReportsFolder.h"
#include "SettingsStore.h"

namespace {
namespace fs = std::filesystem;

class SummaryTablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-reports-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        ResetReportSettings();
    }
    void TearDown() override
    {
        ResetReportSettings();
        SetReportsFolder(std::string());
        fs::remove_all(root);
    }
    std::string File() const { return (root / "Kestrune.ini").string(); }
    fs::path root;
};
} // namespace

// Everything written reads back as it was, under the root given.
TEST_F(SummaryTablesTest, WhatIsSavedLoadsBackExactly)
{
    SummaryTables = {{"Напряжения", {101, 205, 7}}, {"Пустая", {}}};
    ReportFontRecord.assign(ReportFontRecordSize, 0);
    for (std::size_t i = 0; i < ReportFontRecordSize; ++i)
        ReportFontRecord[i] = static_cast<uint8_t>(255 - i);
    ReportSettings = {true, 2, 9, 1};
    {
        TSettingsStore store(File());
        SaveSummaryTables(store, "Job");
        SaveReportSettings(store, "Job\\Report");
    }
    const std::vector<TSummaryTable> tables = SummaryTables;
    const std::vector<uint8_t> font = ReportFontRecord;
    ResetReportSettings();
    const TSettingsStore store(File());
    EXPECT_EQ(2, store.ReadInteger("Job\\Tables for Stac", "Count", 0));
    EXPECT_EQ(205, store.ReadInteger("Job\\Tables for Stac\\Tables 1", "Table 2", 0));
    LoadSummaryTables(store, "Job");
    LoadReportSettings(store, "Job\\Report");
    ASSERT_EQ(tables.size(), SummaryTables.size());
    for (std::size_t n = 0; n < tables.size(); ++n) {
        EXPECT_EQ(tables[n].Name, SummaryTables[n].Name);
        EXPECT_EQ(tables[n].Items, SummaryTables[n].Items);
    }
    EXPECT_EQ(font, ReportFontRecord);
    EXPECT_TRUE(ReportSettings.bSplitPage);
    EXPECT_EQ(2, ReportSettings.Viewer);
    EXPECT_EQ(9, ReportSettings.PaperName);
    EXPECT_EQ(1, ReportSettings.Orient);
}

// Missing values keep what was there; counts past what is stored end the
// lists; a font record of the wrong size is not taken.
TEST_F(SummaryTablesTest, AMissingOrDamagedValueKeepsWhatWasThere)
{
    SummaryTables = {{"Прежняя", {1}}};
    ReportSettings.Viewer = 3;
    {
        TSettingsStore store(File());
        store.WriteInteger("Report", "Orient", 1);
        store.WriteBinary("Report", "Font", std::vector<uint8_t>(12, 7));
    }
    const TSettingsStore store(File());
    LoadSummaryTables(store, std::string());
    LoadReportSettings(store, "Report");
    ASSERT_EQ(1u, SummaryTables.size()) << "no count stored: the list stays";
    EXPECT_EQ("Прежняя", SummaryTables[0].Name);
    EXPECT_EQ(std::vector<uint8_t>(ReportFontRecordSize, 0), ReportFontRecord);
    EXPECT_EQ(3, ReportSettings.Viewer);
    EXPECT_EQ(1, ReportSettings.Orient);

    {
        TSettingsStore damaged(File());
        damaged.WriteInteger("Tables for Stac", "Count", 2000000000);
        damaged.WriteString("Tables for Stac\\Tables 1", "Name", "Одна");
        damaged.WriteInteger("Tables for Stac\\Tables 1", "Items count", 1000000000);
        damaged.WriteInteger("Tables for Stac\\Tables 1", "Table 1", 42);
    }
    LoadSummaryTables(TSettingsStore(File()), std::string());
    ASSERT_EQ(1u, SummaryTables.size());
    EXPECT_EQ("Одна", SummaryTables[0].Name);
    EXPECT_EQ(std::vector<int32_t>{42}, SummaryTables[0].Items);
}

TEST_F(SummaryTablesTest, EmptyingTheReportsFolderRemovesItsFilesOnly)
{
    EXPECT_FALSE(EmptyReportsFolder()) << "no folder yet";
    fs::create_directory(root / "Reports");
    fs::create_directory(root / "Reports" / "kept");
    const fs::path file = root / "Reports" / "table.htm";
    std::fclose(std::fopen(file.c_str(), "w"));
    fs::permissions(file, fs::perms::owner_read);
    SetReportsFolder((root / "Reports").string());
    EXPECT_EQ((root / "Reports").string() + "/", GetReportsFolder());
    EXPECT_TRUE(EmptyReportsFolder());
    EXPECT_FALSE(fs::exists(file)) << "a read-only file goes too";
    EXPECT_TRUE(fs::is_directory(root / "Reports" / "kept"));
    EXPECT_TRUE(EmptyReportsFolder()) << "an empty folder stays as it is";
}
