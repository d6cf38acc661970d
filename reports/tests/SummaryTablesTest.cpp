/*
 * Checks how table sets, the report font and the report settings are written to a settings file
 * and read back, what loading does with missing or damaged values, and how font heights become
 * points. Saving and loading work on the globals TableSets, ReportFont and ReportSettings, so the
 * fixture resets them before and after a test and gives it a temporary folder of its own. A test
 * writes through a store in an inner block and then opens the same file again, so loading works
 * from the file and not from the writing object.
 */
#include "SummaryTables.h"

#include "MulDiv.h"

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
        // mkdtemp replaces the X characters in place, so pattern has to be a writable array and
        // holds the real path afterwards.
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
    // The second set is empty on purpose: a set without items must keep its name and its place.
    TableSets = {{"Напряжения", {101, 205, 7}}, {"Пустая", {}}};
    ReportFont.assign(ReportFontSize, 0);
    // Bytes falling from 255 show a shifted or shortened record, which equal bytes would hide.
    for (std::size_t i = 0; i < ReportFontSize; ++i)
        ReportFont[i] = static_cast<uint8_t>(255 - i);
    ReportSettings = {true, 2, 9, 1};
    {
        TSettingsStore store(File());
        SaveTableSets(store, "Job");
        SaveReportSettings(store, "Job\\Report");
    }
    // Copies are taken before the reset, because loading writes into the same globals and would
    // otherwise be compared with itself.
    const std::vector<TTableSet> tables = TableSets;
    const std::vector<uint8_t> font = ReportFont;
    ResetReportSettings();
    const TSettingsStore store(File());
    EXPECT_EQ(2, store.ReadInteger("Job\\Tables for Stac", "Count", 0));
    // Keys count from 1: the second item of the first set, 205, lies in "Tables 1" under "Table
    // 2".
    EXPECT_EQ(205, store.ReadInteger("Job\\Tables for Stac\\Tables 1", "Table 2", 0));
    LoadTableSets(store, "Job");
    LoadReportSettings(store, "Job\\Report");
    ASSERT_EQ(tables.size(), TableSets.size());
    for (std::size_t n = 0; n < tables.size(); ++n) {
        EXPECT_EQ(tables[n].Name, TableSets[n].Name);
        EXPECT_EQ(tables[n].Items, TableSets[n].Items);
    }
    EXPECT_EQ(font, ReportFont);
    EXPECT_TRUE(ReportSettings.ReportSplitPage);
    EXPECT_EQ(2, ReportSettings.ReportViewer);
    EXPECT_EQ(9, ReportSettings.ReportPaperIndex);
    EXPECT_EQ(1, ReportSettings.ReportOrientation);
}

// Missing values keep what was there; counts past what is stored end the
// lists; a font record of the wrong size is not taken.
TEST_F(SummaryTablesTest, AMissingOrDamagedValueKeepsWhatWasThere)
{
    TableSets = {{"Прежняя", {1}}};
    ReportSettings.ReportViewer = 3;
    {
        TSettingsStore store(File());
        store.WriteInteger("Report", "Orient", 1);
        // Twelve bytes are not ReportFontSize, so the font stays at the zeros left by the reset.
        store.WriteBinary("Report", "Font", std::vector<uint8_t>(12, 7));
    }
    const TSettingsStore store(File());
    LoadTableSets(store, std::string());
    LoadReportSettings(store, "Report");
    ASSERT_EQ(1u, TableSets.size()) << "no count stored: the list stays";
    EXPECT_EQ("Прежняя", TableSets[0].Name);
    EXPECT_EQ(std::vector<uint8_t>(ReportFontSize, 0), ReportFont);
    // The viewer was not stored and keeps 3, while the orientation was stored and is taken: values
    // are handled one by one.
    EXPECT_EQ(3, ReportSettings.ReportViewer);
    EXPECT_EQ(1, ReportSettings.ReportOrientation);

    {
        TSettingsStore damaged(File());
        damaged.WriteInteger("Tables for Stac", "Count", 2000000000);
        damaged.WriteString("Tables for Stac\\Tables 1", "Name", "Одна");
        damaged.WriteInteger("Tables for Stac\\Tables 1", "Items count", 1000000000);
        damaged.WriteInteger("Tables for Stac\\Tables 1", "Table 1", 42);
        // Lies within the stored count of 1000000000 but must not be loaded: the set ends up with
        // 42 alone, so reading stops before this key.
        damaged.WriteInteger("Tables for Stac\\Tables 1", "Table 1001", 43);
    }
    // Huge counts are cut at the bound; sets without keys load empty.
    LoadTableSets(TSettingsStore(File()), std::string());
    ASSERT_EQ(static_cast<std::size_t>(MaxTableSets), TableSets.size());
    EXPECT_EQ("Одна", TableSets[0].Name);
    EXPECT_EQ(std::vector<int32_t>{42}, TableSets[0].Items);
    EXPECT_EQ("", TableSets[1].Name);
    EXPECT_TRUE(TableSets[1].Items.empty());
}

// A set stored with three codes of which the second is missing loads two.
TEST_F(SummaryTablesTest, AMissingKindCodeIsSkipped)
{
    {
        TSettingsStore store(File());
        store.WriteInteger("Tables for Stac", "Count", 2);
        store.WriteString("Tables for Stac\\Tables 1", "Name", "Нагрузки");
        // Three items are announced and "Table 2" is missing. The gap does not end the list, so 30
        // from "Table 3" still follows 12.
        store.WriteInteger("Tables for Stac\\Tables 1", "Items count", 3);
        store.WriteInteger("Tables for Stac\\Tables 1", "Table 1", 12);
        store.WriteInteger("Tables for Stac\\Tables 1", "Table 3", 30);
        // A negative count gives an empty set, which still counts as one of the two.
        store.WriteInteger("Tables for Stac\\Tables 2", "Items count", -4);
    }
    LoadTableSets(TSettingsStore(File()), std::string());
    ASSERT_EQ(2u, TableSets.size());
    EXPECT_EQ((std::vector<int32_t>{12, 30}), TableSets[0].Items);
    EXPECT_EQ("", TableSets[1].Name);
    EXPECT_TRUE(TableSets[1].Items.empty());
}

// Points are height x 72 / 96 with the sign dropped: 13 gives 9.75 and so 10, 17 gives 12.75 and
// so 13, 11 gives 8.25 and so 8.
TEST(FontHeightTest, PointsOfALogFontHeightAt96Dpi)
{
    struct Case {
        int32_t height;
        int points;
    };
    for (const Case c : {Case{-13, 10}, Case{-17, 13}, Case{-16, 12}, Case{-11, 8}, Case{0, 0}})
        EXPECT_EQ(c.points, FontHeightToPoints(c.height, 96)) << c.height;
    // Halves round away from zero, as the platform's MulDiv does.
    EXPECT_EQ(-13, MulDiv(-17, 72, 96));
    EXPECT_EQ(2, MulDiv(3, 1, 2));
    EXPECT_EQ(-2, MulDiv(-3, 1, 2));
    // MulDiv answers -1 for a zero divisor and also for a result beyond 32 bits, such as the
    // 8000000000 of the next line.
    EXPECT_EQ(-1, MulDiv(5, 5, 0));
    EXPECT_EQ(-1, MulDiv(2000000000, 4, 1));
}
