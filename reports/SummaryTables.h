#pragma once
// The user's summary tables of the static results and the report settings,
// kept in the settings store. A load takes each value only when it is
// stored; a save writes back what a load found.
#include <cstdint>
#include <string>
#include <vector>

class TSettingsStore;

// A table set: its name and the kind codes of its report items, in order.
struct TTableSet {
    std::string Name;
    std::vector<int32_t> Items;
};

// The user table sets and the report font, a 60-byte LOGFONT record
// kept as it was stored (all zero: the default font).
extern std::vector<TTableSet> TableSets;
inline constexpr std::size_t ReportFontSize = 60;
extern std::vector<uint8_t> ReportFont;

// The report dialog's choices.
struct TReportSettings {
    bool ReportSplitPage = false;
    int32_t ReportViewer = 0;
    int32_t ReportPaperIndex = 0;
    int32_t ReportOrientation = 0;
};
extern TReportSettings ReportSettings;

// The key path is below the store's root ("" the root itself); keys are
// joined with '\'.
void SaveTableSets(TSettingsStore& store, const std::string& root);
void LoadTableSets(const TSettingsStore& store, const std::string& root);
// At most so many sets and kind codes a set are read.
inline constexpr int32_t MaxTableSets = 1000;
inline constexpr int32_t MaxTableSetItems = 1000;
// The point size of a LOGFONT height on a screen of the resolution.
int FontHeightToPoints(int32_t height, int32_t pixelsPerInch);
void SaveReportSettings(TSettingsStore& store, const std::string& key);
void LoadReportSettings(const TSettingsStore& store, const std::string& key);
// The defaults: no tables, the zero font record, the dialog's defaults.
void ResetReportSettings();
