#pragma once
// Myrden's summary tables: the report job of the summary-tables window read
// whole, the project copy and its results loaded, the tables it knows made
// and the document written in the kind its output's extension names.
#include <string>
#include <vector>

// One table record of the job: its name and its option lines, each a key
// and its comma-separated fields.
struct TJobTable {
    std::string Name;
    std::vector<std::pair<std::string, std::vector<std::string>>> Options;
    // The fields of every line of the key, joined in order.
    std::vector<std::string> All(const char* key) const;
    // The first field of the key's first line; fallback when there is none.
    int Int(const char* key, int fallback) const;
};

struct TComposerJob {
    std::string KepName, OutName, PrjName, LogName;
    std::vector<std::pair<std::string, std::string>> Units; // quantity, unit name
    int EndlessHeight = 1;
    int PaperOrient = 0;
    int PaperSize = -1;
    std::string FontName;
    int FontSize = 10;
    std::vector<TJobTable> Tables;
};

// False when the file cannot be read.
bool ReadComposerJob(const std::string& path, TComposerJob& job);

// A produced table: a title, the column heads and rows of cells.
struct TOutCell {
    std::string Text;
    double Number = 0.0;
    bool IsNumber = false;
};
struct TOutTable {
    std::string Title;
    std::vector<std::string> Head;
    std::vector<std::vector<TOutCell>> Rows;
    std::string Note;
};

// The heading of a job's table by its record name, as the summary-tables
// window calls it; a name it does not know gets a plain "Сводная таблица".
std::string ReportTableTitle(const std::string& name);

// Writes the tables in the format of the path's extension (html, htm, xlsx,
// docx, odt, ods) with the job's page setup; false with the reason.
bool WriteReportDocument(const std::string& path, const TComposerJob& job, const std::vector<TOutTable>& tables,
                         std::string& error);

// The whole run: 0 clean, 1 when the log holds errors or warnings, 2 when
// the job cannot be read or names no output.
int RunSummaryTables(const std::string& jobPath);
