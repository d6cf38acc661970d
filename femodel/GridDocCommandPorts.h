#pragma once
// What the FE document's result reading, listings and analysis commands ask
// of the layers above it: the result presentations of an FE view, the text
// windows of the listings, the calculation monitor, the list dialog of the
// model data and the single-fitting model. Tests use recording fakes.
#include <cstdint>
#include <cstdio>
#include <string>

class TGridDoc;

// The presentation of one superelement in an FE view (CShowSE).
class TSuperElementShow {
public:
    virtual ~TSuperElementShow() = default;
    virtual void ResetDeformedShape() = 0;
    // One block of nodal results; false on a read error.
    virtual bool ReadDisplacementBlock(std::FILE* file, std::int32_t set, std::int32_t step) = 0;
    virtual void ComputeDeformedShape() = 0;
    virtual void SetElementMode(std::int32_t mode) = 0;
    virtual void ClearPointValues() = 0;
    // One block of element point results added with the factor; false on a
    // read error.
    virtual bool ReadStressBlock(std::FILE* file, std::int32_t set, std::int32_t step, float factor) = 0;
};

// An FE view (TGridView) as the result readers use it.
class TGridResultView {
public:
    virtual ~TGridResultView() = default;
    virtual std::int32_t GetDisplayMode() const = 0;
    virtual std::int32_t GetResultSet() const = 0;
    virtual std::int32_t GetLoadStep() const = 0;
    virtual int GetShowCount() const = 0;
    virtual TSuperElementShow& GetShow(int index) = 0;
};

// A read-only text window of the listings (TTextEditWnd).
class TGridTextWindow {
public:
    virtual ~TGridTextWindow() = default;
    virtual void BeginUpdate() = 0;
    virtual void AddLine(const char* line) = 0;
    virtual void EndUpdate() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void Show() = 0;
};

// The windows and dialogs the commands open.
class TGridCommandWindows {
public:
    virtual ~TGridCommandWindows() = default;
    // Opens (or finds) the text window of that caption; null when none.
    virtual TGridTextWindow* OpenTextEditWnd(const char* caption, bool forceNew) = 0;
    virtual void SetHourglassCursor(bool busy) = 0;
    // The calculation monitor of the document, shown modally (TMonitorDlg);
    // it runs the calculation thread and returns when the run has ended.
    virtual void ExecuteMonitor(TGridDoc& document) = 0;
    // The list dialog of the model data (TGridListDlg) in a mode: 0
    // superelements, 1 element types, 2 materials, 3 sections, 4 load variants.
    virtual void ExecuteGridListDlg(int mode) = 0;
};

// The single-fitting model (TOrvElement) as the FE commands use it.
class TGridFittingPort {
public:
    virtual ~TGridFittingPort() = default;
    // 1 tee, 2 elbow, 3 reducer, 4 expansion joint, 5 joint, 6 pipe.
    virtual int GetKind() const = 0;
    virtual std::int32_t GetExpansionJointType() const = 0;
    virtual bool GetWeldFlag() const = 0;
    virtual bool HasResults() = 0;
    // The result bit set: 1 static results, 32 the heat run's.
    virtual std::int32_t GetResultFlags() = 0;
    virtual void DeleteResults() = 0;
    virtual void DeleteSolverFiles() = 0;
    virtual bool ExportFile(const std::string& path) = 0;
    // The fitting's own parameter command; true when accepted.
    virtual bool EditFittingParameters(std::uint8_t mode, bool run) = 0;
    // Drops the fitting model from the document.
    virtual void Release() = 0;
    // The kind commands (1 tee ... 6 pipe; a joint also by its type: 0 skew
    // joint, else a weld): whether the fitting is of that kind, the change
    // to it through the new kind's parameter dialog, and the deletion.
    virtual bool IsFittingKind(int kind, std::int32_t jointType) const
    {
        (void)kind;
        (void)jointType;
        return false;
    }
    virtual void ChangeFittingKind(int kind, std::int32_t jointType)
    {
        (void)kind;
        (void)jointType;
    }
    virtual void DeleteFitting() {}
    // The fitting has a static load case or a seismic set to assess.
    virtual bool HasAssessedLoads() { return false; }
};

// The reports of a fitting document: the fitting's report settings and its
// strength result file, and the report window of the shell.
class TFittingReports {
public:
    virtual ~TFittingReports() = default;
    // The element library's settings dialog over the fitting's settings;
    // false when the library is missing or the user cancels.
    virtual bool EditStrengthReportSettings() = 0;
    // The strength result file of the fitting's assessment; false when it
    // cannot be written.
    virtual bool WriteStrengthReportFile(const std::string& path) = 0;
    // A new report window built from the file and shown.
    virtual void ShowStrengthReportWindow(const std::string& path) = 0;
    virtual void ShowLimitLoadReportWindow(const std::string& path) = 0;
    // A graph window of the limit-load file: kind 1 to 4, under the title.
    virtual void ShowLimitLoadGraph(int kind, const std::string& path, const std::string& title)
    {
        (void)kind, (void)path, (void)title;
    }
};

// The scene of the FE views (TGridScene): its items are cleared with the
// document's contents.
class TGridScenePort {
public:
    virtual ~TGridScenePort() = default;
    virtual void Clear() = 0;
};

// The exchange record of the generation window (element library code 3):
// 32 bytes, the library reads them in place.
struct TGenerationRecord {
    float sizes[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t counts[3] = {1, 1, 1};
    std::int32_t variant = 0;
    std::int32_t reserved = 0;
};
static_assert(sizeof(TGenerationRecord) == 32);

// The model a generation window is asked for, passed beside the record: the
// window shows the sizes and counts that model reads.
enum TGenerationKind : std::int32_t { kGenerateBox = 0, kGeneratePlate = 1, kGenerateBeam = 2 };
