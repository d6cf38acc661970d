/*
 * Holds the user's table sets, the report font and the report settings as globals, and moves them
 * to and from the settings store. Sets are stored under numbered keys counted from 1, with a count
 * beside them that tells a load where to stop. Loading replaces a global only when its stored
 * value is present or has the expected size.
 */
#include "SummaryTables.h"

#include <algorithm>

#include "MulDiv.h"
#include "SettingsStore.h"

std::vector<TTableSet> TableSets;
std::vector<uint8_t> ReportFont(ReportFontSize, 0);
TReportSettings ReportSettings;

namespace {
// Joins two key parts; an empty root adds no leading separator.
std::string Below(const std::string& root, const std::string& key)
{
    return root.empty() ? key : root + "\\" + key;
}

std::string Numbered(const char* prefix, std::size_t n)
{
    return prefix + std::to_string(n);
}
} // namespace

void SaveTableSets(TSettingsStore& store, const std::string& root)
{
    const std::string tables = Below(root, "Tables for Stac");
    store.WriteInteger(tables, "Count", static_cast<int32_t>(TableSets.size()));
    // With two sets the keys are "Tables 1" and "Tables 2". Nothing is deleted here, so the counts
    // are what bounds a later load.
    for (std::size_t n = 1; n <= TableSets.size(); ++n) {
        const TTableSet& table = TableSets[n - 1];
        const std::string key = Below(tables, Numbered("Tables ", n));
        store.WriteString(key, "Name", table.Name);
        store.WriteInteger(key, "Items count", static_cast<int32_t>(table.Items.size()));
        for (std::size_t i = 1; i <= table.Items.size(); ++i)
            store.WriteInteger(key, Numbered("Table ", i), table.Items[i - 1]);
    }
    store.WriteBinary(Below(root, "Report"), "Font", ReportFont);
}

void LoadTableSets(const TSettingsStore& store, const std::string& root)
{
    const std::string tables = Below(root, "Tables for Stac");
    // Without a stored count the current sets stay; a stored 0 or a negative count empties them.
    if (store.ValueExists(tables, "Count")) {
        // Users edit the settings file: the counts are bounded, and what
        // lies beyond the bound is ignored.
        const int32_t count = std::min(store.ReadInteger(tables, "Count", 0), MaxTableSets);
        std::vector<TTableSet> loaded;
        for (int32_t n = 1; n <= count; ++n) {
            const std::string key = Below(tables, Numbered("Tables ", static_cast<std::size_t>(n)));
            TTableSet table;
            table.Name = store.ReadString(key, "Name", std::string());
            const int32_t items = std::min(store.ReadInteger(key, "Items count", 0), MaxTableSetItems);
            // A missing value is skipped: the set holds the values read.
            for (int32_t i = 1; i <= items; ++i) {
                const std::string name = Numbered("Table ", static_cast<std::size_t>(i));
                if (store.ValueExists(key, name))
                    table.Items.push_back(store.ReadInteger(key, name, 0));
            }
            loaded.push_back(std::move(table));
        }
        // The sets are replaced in one step, after the whole list has been read.
        TableSets = std::move(loaded);
    }
    const std::vector<uint8_t> font = store.ReadBinary(Below(root, "Report"), "Font");
    // A record of another size is ignored and the current font stays, which keeps ReportFont at
    // its fixed size.
    if (font.size() == ReportFontSize)
        ReportFont = font;
}

int FontHeightToPoints(int32_t height, int32_t pixelsPerInch)
{
    // A height of -16 at 96 pixels per inch scales to -12, and 0.5 + 12 truncates to 12 points.
    return static_cast<int>(0.5 - MulDiv(height, 72, pixelsPerInch));
}

void SaveReportSettings(TSettingsStore& store, const std::string& key)
{
    store.WriteBool(key, "bSplitPage", ReportSettings.ReportSplitPage);
    store.WriteInteger(key, "Viewer", ReportSettings.ReportViewer);
    store.WriteInteger(key, "PaperName", ReportSettings.ReportPaperIndex);
    store.WriteInteger(key, "Orient", ReportSettings.ReportOrientation);
}

void LoadReportSettings(const TSettingsStore& store, const std::string& key)
{
    // The current value serves as the default, so a missing entry changes nothing.
    ReportSettings.ReportSplitPage = store.ReadBool(key, "bSplitPage", ReportSettings.ReportSplitPage);
    ReportSettings.ReportViewer = store.ReadInteger(key, "Viewer", ReportSettings.ReportViewer);
    ReportSettings.ReportPaperIndex = store.ReadInteger(key, "PaperName", ReportSettings.ReportPaperIndex);
    ReportSettings.ReportOrientation = store.ReadInteger(key, "Orient", ReportSettings.ReportOrientation);
}

void ResetReportSettings()
{
    TableSets.clear();
    ReportFont.assign(ReportFontSize, 0);
    ReportSettings = TReportSettings();
}
