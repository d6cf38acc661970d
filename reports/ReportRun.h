#pragma once
// Running the report program Myrden on a report job: the project copy
// beside the job, the start from the program folder with an argument list,
// and the fixed reports of the input data and of one flange.
#include <functional>
#include <string>

class TElement;
class TPipelineDoc;
struct TReportJobContext;

enum class TReportRunOutcome { Finished, NotStarted, Stopped };

struct TReportRunResult {
    TReportRunOutcome Outcome = TReportRunOutcome::NotStarted;
    int ExitCode = -1;
};

// Starts folder + "Myrden" on the job with the folder as current folder and
// waits, calling poll about every 50 ms; a poll that answers true kills it.
// A missing or failed program is told by a message naming its path.
TReportRunResult RunReportProgram(const std::string& programFolder, const std::string& jobPath,
                                  const std::function<bool()>& poll);

// The reports folder, made when missing; "Не удалось создать каталог %s"
// and false when it cannot be.
bool EnsureReportsFolder(std::string& folder);
// Saves the document to folder + "report.kep" (the old copy removed) and
// fills the job's paths; false, with a message, for a path that cannot
// stand in the job.
bool PrepareReportJob(TPipelineDoc& document, const std::string& folder, const std::string& output,
                      TReportJobContext& job);
// What the records ask of the model: load variants and combinations,
// materials, special springs, the selected section and the seismic actions.
void FillJobModelFacts(TReportJobContext& job, const TPipelineDoc& document);
// The face name and point size of the report font record.
void SetJobFont(TReportJobContext& job, int pixelsPerInch);

class TReportRunPorts {
public:
    virtual ~TReportRunPorts() = default;
    virtual void OpenHtml(const std::string& path) = 0;
    // Where Myrden lies, with its separator.
    virtual std::string GetProgramFolder() { return DefaultProgramFolder(); }
    // The running program's folder.
    static std::string DefaultProgramFolder();
    // Called while Myrden runs; true stops it.
    virtual bool Poll() { return false; }
    // The screen's vertical pixels per inch, by which the report font's
    // height was stored.
    virtual int GetPixelsPerInch() { return 96; }
};

// True when the output appeared and was opened.
bool RunInitialDataReport(TPipelineDoc& document, TReportRunPorts& ports);
bool RunFlangeReport(TPipelineDoc& document, const TElement& element, TReportRunPorts& ports);
