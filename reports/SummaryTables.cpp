#include "SummaryTables.h"

#include "SettingsStore.h"

std::vector<TSummaryTable> SummaryTables;
std::vector<uint8_t> ReportFontRecord(ReportFontRecordSize, 0);
TReportSettings ReportSettings;

namespace {
std::string Below(const std::string& root, const std::string& key)
{
    return root.empty() ? key : root + "\\" + key;
}

std::string Numbered(const char* prefix, std::size_t n)
{
    return prefix + std::to_string(n);
}
} // namespace

void SaveSummaryTables(TSettingsStore& store, const std::string& root)
{
    const std::string tables = Below(root, "Tables for Stac");
    store.WriteInteger(tables, "Count", static_cast<int32_t>(SummaryTables.size()));
    for (std::size_t n = 1; n <= SummaryTables.size(); ++n) {
        const TSummaryTable& table = SummaryTables[n - 1];
        const std::string key = Below(tables, Numbered("Tables ", n));
        store.WriteString(key, "Name", table.Name);
        store.WriteInteger(key, "Items count", static_cast<int32_t>(table.Items.size()));
        for (std::size_t i = 1; i <= table.Items.size(); ++i)
            store.WriteInteger(key, Numbered("Table ", i), table.Items[i - 1]);
    }
    store.WriteBinary(Below(root, "Report"), "Font", ReportFontRecord);
}

void LoadSummaryTables(const TSettingsStore& store, const std::string& root)
{
    const std::string tables = Below(root, "Tables for Stac");
    if (store.ValueExists(tables, "Count")) {
        // The counts come from the file: a table or an item that is not
        // there ends its list, so a large count allocates nothing.
        const int32_t count = store.ReadInteger(tables, "Count", 0);
        std::vector<TSummaryTable> loaded;
        for (int32_t n = 1; n <= count; ++n) {
            const std::string key = Below(tables, Numbered("Tables ", static_cast<std::size_t>(n)));
            if (!store.ValueExists(key, "Name") && !store.ValueExists(key, "Items count"))
                break;
            TSummaryTable table;
            table.Name = store.ReadString(key, "Name", std::string());
            const int32_t items = store.ReadInteger(key, "Items count", 0);
            for (int32_t i = 1; i <= items; ++i) {
                const std::string name = Numbered("Table ", static_cast<std::size_t>(i));
                if (!store.ValueExists(key, name))
                    break;
                table.Items.push_back(store.ReadInteger(key, name, 0));
            }
            loaded.push_back(std::move(table));
        }
        SummaryTables = std::move(loaded);
    }
    const std::vector<uint8_t> font = store.ReadBinary(Below(root, "Report"), "Font");
    if (font.size() == ReportFontRecordSize)
        ReportFontRecord = font;
}

void SaveReportSettings(TSettingsStore& store, const std::string& key)
{
    store.WriteBool(key, "bSplitPage", ReportSettings.bSplitPage);
    store.WriteInteger(key, "Viewer", ReportSettings.Viewer);
    store.WriteInteger(key, "PaperName", ReportSettings.PaperName);
    store.WriteInteger(key, "Orient", ReportSettings.Orient);
}

void LoadReportSettings(const TSettingsStore& store, const std::string& key)
{
    ReportSettings.bSplitPage = store.ReadBool(key, "bSplitPage", ReportSettings.bSplitPage);
    ReportSettings.Viewer = store.ReadInteger(key, "Viewer", ReportSettings.Viewer);
    ReportSettings.PaperName = store.ReadInteger(key, "PaperName", ReportSettings.PaperName);
    ReportSettings.Orient = store.ReadInteger(key, "Orient", ReportSettings.Orient);
}

void ResetReportSettings()
{
    SummaryTables.clear();
    ReportFontRecord.assign(ReportFontRecordSize, 0);
    ReportSettings = TReportSettings();
}
