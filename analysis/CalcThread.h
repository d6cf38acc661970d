#pragma once
// The worker of one pipeline analysis run: it checks the input, writes the
// solvers' data file and runs the solver of the analysis, reporting to the
// monitor. Steps that change the model, the undo list, the modal results or
// the messages panel, or that look at the windows, run on the user interface
// thread through the host, which posts them there and waits.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class TGridDoc;
class TPreviousResults;
class TSolverMonitor;

// Pipeline analysis kinds.
enum : int { CalcStatic = 1, CalcModal = 2, CalcSeismic = 3, CalcVibration = 4, CalcDynamic = 5 };

// What a run needs of the pipeline document and the program around it.
class TPipelineRunHost {
public:
    virtual ~TPipelineRunHost() = default;
    // Runs the step on the user interface thread and returns when it is done.
    virtual void RunOnUiThread(const std::function<void()>& step) = 0;

    // "%s%s.dat" and the listing, from the project's folder and name.
    virtual std::string DataFilePath() = 0;
    virtual std::string ListingPath() = 0;
    // The steps marked UI run through RunOnUiThread.
    virtual void ResetListing(const std::string& listingPath) = 0;        // UI
    virtual void SyncTeeSegments() = 0;                                   // UI
    // Static runs: the extra sections for soil modelling when the settings
    // ask for them and buried runs exist, as one undo step.
    virtual void AddSoilSections(const std::string& listingPath) = 0;     // UI
    virtual bool RunInputCheck(const std::string& listingPath, int kind) = 0;
    virtual bool WriteDatFile(const std::string& path, int kind) = 0;
    // uTrenOtrZaz of the modal analysis (1 or 0).
    virtual int ModalFrictionOption() = 0;
    // The analysis's method is not the expansion in mode shapes.
    virtual bool UsesDirectMethod(int kind) = 0;
    virtual void DropModeResults() = 0;                                   // UI
    virtual void ReloadModeResults() = 0;                                 // UI
    virtual void FlashIfNotForeground() = 0;                              // UI
    // A line for the messages panel.
    virtual void AddMessage(const std::string& text) = 0;                 // UI
};

// The solver file name and the arguments of a kind, its file name first (as
// its command line "Tesvik \"%s\" %d" has them); empty for another kind.
std::string SolverFileName(int kind);
std::vector<std::string> SolverArguments(int kind, const std::string& dataPath, int frictionOption);

class TCalcThread {
public:
    // solverFolder holds the solvers, with its separator; empty: the folder
    // of the running program. Sets KeepRunning.
    TCalcThread(TSolverMonitor& monitor, TPipelineRunHost& host, int kind, std::string solverFolder = {});
    // A run of an FE or fitting document: CalcKind 0, the document in GridDoc.
    TCalcThread(TSolverMonitor& monitor, TGridDoc& document, std::string solverFolder = {});
    TCalcThread(const TCalcThread&) = delete;
    TCalcThread& operator=(const TCalcThread&) = delete;
    ~TCalcThread();

    // Runs Execute on a thread of its own; onDone is called on that thread
    // after the body.
    void Start(std::function<void()> onDone = {});
    // Waits for the body; harmless when it never started or has ended.
    void Join();
    // The body; also callable directly. Never throws: an exception is
    // logged and ends the run with 888.
    void Execute();

    int CalcKind() const { return m_Kind; }

    // --- the FE and fitting runs (CalcThreadGrid.cpp, CalcThreadFitting.cpp);
    // each answers true on success, and has finished the monitor on every
    // path but a raised error ---
    bool RunGridStatic();
    bool RunGridModal();
    // Bramdel, Gorrick and Fennick on the modal data file of stem, then the
    // results read; on failure the monitor has been finished.
    bool RunModalChain(const std::string& stem, const std::string& dataPath);
    bool RunGridDynamics();
    bool RunFittingAnalysis();
    bool RunFittingStatic();
    // ownRun: called by the dispatch, not as the static run's first step.
    bool RunFittingThermal(bool ownRun);
    bool RunFittingMatrix();
    // The natural modes of the first loading variant's model.
    bool RunFittingModal();
    bool RunFittingPlastic();
    // Bramdel, Gorrick and Juniver on the files of stem; on failure the
    // monitor has been finished.
    bool RunTableSolverChain(const std::string& stem, const std::string& dataPath, const std::string& table5Path,
                             int feature);
    bool RunStressSolver(const std::string& stem, const std::string& modelPath, int feature);
    std::vector<std::string> BuildStressSolverArgs(const std::string& stem, const std::string& modelPath,
                                                   int feature) const;

    TGridDoc* GridDoc = nullptr; // not owned

    // The clock of the time stamps; the system's by default.
    void SetClock(std::function<std::time_t()> clock) { m_Clock = std::move(clock); }

private:
    void Body();
    void GridBody();
    // The FE and fitting runs by the document's kind; true when one ended.
    bool RunGridKind();
    // The monitor's finished state; while a run's previous results are held
    // it waits until they are kept or put back, so that the user meets
    // neither a mix of old and new files nor an unfinished log.
    void FinishRun();
    // The end of an FE run: a run that ended keeps its results; any other
    // puts the previous ones back and, when the user stopped it, says so
    // and what is left. Answers whether it finished the monitor.
    bool SettlePreviousResults(bool ended);
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The arguments after the program's name, CP1251; they reach it in the
    // system's names.
    unsigned RunProgram(const char* fileName, const std::vector<std::string>& arguments);
    // The common ending of a failed step: the message, a beep, the variant
    // work files of the document's stem deleted, the monitor finished.
    bool RunFailure(const char* message);
    std::string TableFailure() const;
    // The monitor finished after a result read that failed.
    bool ResultsFailure();
    // "Чтение результатов", the read, and the lines of a completed run; false
    // (the monitor finished) when the read fails.
    bool ReadResultsStep();
    // Reads the results, stamps the end, finishes the monitor and sets the
    // document's change word; false when the results could not be read.
    bool EndGridRun(int changeWord);
    void LogStartStamp();
    // aligned: the forms of the plastic runs.
    void LogEndStamp(bool aligned);
    void LogTotalTime(bool aligned);
    // The solver step of a static or thermal variant: the data file and
    // table 5 with the table solver chain, or the text model file with Zarmont.
    bool RunModelSolver(const std::string& prefix, class CGridModel* model, int modelForm, int feature);

    TSolverMonitor& m_Monitor;
    TPipelineRunHost* m_Host;
    int m_Kind;
    std::string m_SolverFolder;
    std::thread m_Thread;
    std::function<std::time_t()> m_Clock;
    std::time_t m_StartTime = 0;
    // The exit code of the program started last, and whether the user had
    // stopped the run when it ended.
    unsigned m_LastExitCode = 0;
    bool m_StoppedByUser = false;
    // The log has said already that the run was stopped at the user's
    // request.
    bool m_StopSaid = false;
    // The previous results of the FE run under way, and whether it asked to
    // finish the monitor meanwhile.
    std::unique_ptr<TPreviousResults> m_Previous;
    bool m_FinishPending = false;
};
