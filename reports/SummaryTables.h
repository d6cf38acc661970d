#pragma once
// The user's summary tables of the static results and the report settings,
// kept in the settings store. A load takes each value only when it is
// stored; a save writes back what a load found.
#include <cstdint>
#include <string>
#include <vector>

class TSettingsStore;

// A summary table: its name and the codes of its result items, in order.
struct TSummaryTable {
    std::string Name;
    std::vector<int32_t> Items;
};

// The user summary tables and the report font, a 60-byte LOGFONT record
// kept as it was stored (all zero: the default font).
extern std::vector<TSummaryTable> SummaryTables;
inline constexpr std::size_t ReportFontRecordSize = 60;
extern std::vector<uint8_t> ReportFontRecord;

// The report dialog's choices.
struct TReportSettings {
    bool bSplitPage = false;
    int32_t Viewer = 0;
    int32_t PaperName = 0;
    int32_t Orient = 0;
};
extern TReportSettings ReportSettings;

// The key path is below the store's root ("" the root itself); keys are
// joined with '\'.
void SaveSummaryTables(TSettingsStore& store, const std::string& root);
void LoadSummaryTables(const TSettingsStore& store, const std::string& root);
void SaveReportSettings(TSettingsStore& store, const std::string& key);
void LoadReportSettings(const TSettingsStore& store, const std::string& key);
// The defaults: no tables, the zero font record, the dialog's defaults.
void ResetReportSettings();
