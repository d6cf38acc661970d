/*
 * Runs one calculation on a worker thread and reports its progress and end to a TSolverMonitor.
 * Start launches Execute, which chooses the grid or the pipeline body and turns exceptions into
 * log lines. The pipeline body clears the old listing, checks the input, writes the data file,
 * runs the solver as a process and settles its result files. Work on the document that needs the
 * UI thread goes through the host's RunOnUiThread.
 */
#include "CalcThread.h"

#include <exception>
#include <unistd.h>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "PathNames.h"
#include "PreviousResults.h"
#include "ResultFiles.h"
#include "SolverMonitor.h"
#include "SolverRunner.h"

namespace {
struct TSolverEntry {
    int Kind;
    const char* FileName;
};
constexpr TSolverEntry kSolvers[] = {
    {CalcStatic, "Tesvik"}, {CalcModal, "Dorvik"}, {CalcSeismic, "Quillon"}, {CalcVibration, "Warbeck"}, {CalcDynamic, "Yelden"},
};

// The paths are CP1251, as everywhere in the program.
bool Exists(const std::string& path) { return access(Cp1251ToUtf8(path).c_str(), R_OK) == 0; }

// Read-only or not, the file of an earlier run goes.
void RemoveFile(const std::string& path) { DeleteFileForce(path.c_str()); }

// The host is asked only for the three kinds named here; static and modal runs answer false
// without a call.
bool DropsModeResults(int kind, TPipelineRunHost& host)
{
    return (kind == CalcSeismic || kind == CalcVibration || kind == CalcDynamic) && host.UsesDirectMethod(kind);
}
} // namespace

std::string SolverFileName(int kind)
{
    for (const TSolverEntry& entry : kSolvers)
        if (entry.Kind == kind)
            return entry.FileName;
    return {};
}

// The program name comes first, as in argv, then the data path. A modal run with friction option 2
// gives {"Dorvik", path, "1"}. An unknown kind gives an empty list, which Body takes as its sign
// not to start anything.
std::vector<std::string> SolverArguments(int kind, const std::string& dataPath, int frictionOption)
{
    const std::string name = SolverFileName(kind);
    if (name.empty())
        return {};
    // The path is one argument as it stands: the solvers read CP1251.
    std::vector<std::string> arguments{name, dataPath};
    if (kind == CalcStatic)
        arguments.emplace_back("0");
    else if (kind == CalcModal)
        arguments.push_back(frictionOption != 0 ? "1" : "0");
    return arguments;
}

TCalcThread::TCalcThread(TSolverMonitor& monitor, TPipelineRunHost& host, int kind, std::string solverFolder)
    : m_Monitor(monitor), m_Host(&host), m_Kind(kind), m_SolverFolder(std::move(solverFolder))
{
    if (m_SolverFolder.empty())
        m_SolverFolder = GetProgramFileFolder();
    // Set here and not on the worker, so a stop requested between construction and the solver's
    // start is not overwritten.
    m_Monitor.KeepRunning = true;
}

// There is no host in this form, so Execute must take GridBody: Body dereferences m_Host.
TCalcThread::TCalcThread(TSolverMonitor& monitor, TGridDoc& document, std::string solverFolder)
    : GridDoc(&document), m_Monitor(monitor), m_Host(nullptr), m_Kind(0), m_SolverFolder(std::move(solverFolder))
{
    if (m_SolverFolder.empty())
        m_SolverFolder = GetProgramFileFolder();
    m_Monitor.KeepRunning = true;
}

// Destroying a joinable std::thread terminates the program, so this waits for the run. The
// monitor, and the host or grid document, must outlive the object.
TCalcThread::~TCalcThread() { Join(); }

// While an earlier thread is unjoined a second call does nothing and its onDone is dropped. onDone
// runs on the worker, after failed runs too.
void TCalcThread::Start(std::function<void()> onDone)
{
    if (!m_Thread.joinable())
        m_Thread = std::thread([this, onDone = std::move(onDone)] {
            Execute();
            if (onDone)
                onDone();
        });
}

void TCalcThread::Join()
{
    // A thread cannot join itself, so a call from the worker returns at once.
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
        m_Thread.join();
}

// An exception leaving a thread function would end the program, so everything is caught here. A
// normal return skips the failure handling, as the body has reported its own end.
void TCalcThread::Execute()
{
    const char* failure = nullptr;
    try {
        if (GridDoc != nullptr)
            GridBody();
        else
            Body();
        return;
    } catch (const std::exception& error) {
        m_Monitor.AddLogLine(error.what());
    } catch (const char* text) {
        m_Monitor.AddLogLine(text);
    } catch (...) {
        failure = "Неизвестная ошибка";
    }
    if (failure != nullptr)
        m_Monitor.AddLogLine(failure);
    // The FE runs tell their end by the log alone.
    if (GridDoc == nullptr)
        m_Monitor.SetExitCode(SolverStartFailed);
    m_Monitor.KeepRunning = false;
    if (!SettlePreviousResults(false))
        m_Monitor.SetFinished();
}

void TCalcThread::Body()
{
    const std::string dataPath = m_Host->DataFilePath();
    const std::string listingPath = m_Host->ListingPath();
    m_Host->RunOnUiThread([&] {
        m_Host->ResetListing(listingPath);
        m_Host->SyncTeeSegments();
    });
    // Tested after the reset, so a listing still readable here is an old one that could not be
    // cleared. This relies on RunOnUiThread returning only after its work is done, as do the
    // lambdas that capture locals by reference.
    if (Exists(listingPath)) {
        m_Monitor.AddLogLine(("Ошибка доступа к файлу \"" + listingPath + "\"").c_str());
        m_Monitor.SetFinished();
        m_Monitor.Beep();
        return;
    }
    // Comes before the input check and the data file, so both work on the model with its soil
    // sections.
    if (m_Kind == CalcStatic)
        m_Host->RunOnUiThread([&] { m_Host->AddSoilSections(listingPath); });

    m_Monitor.AddLogLine("Проверка исходных данных");
    if (!m_Host->RunInputCheck(listingPath, m_Kind)) {
        RemoveFile(dataPath);
        m_Monitor.SetExitCode(SolverStartFailed);
        m_Monitor.AddLogLine("Ошибки при проверке исходных данных");
        m_Monitor.AddLogLine("Подробнее в окне \"Сообщения\"");
        m_Monitor.SetFinished();
        m_Monitor.Beep();
        return;
    }
    m_Monitor.AddLogLine("Создание dat-файла");
    if (!m_Host->WriteDatFile(dataPath, m_Kind)) {
        // The solver must not run on the input of an earlier run.
        RemoveFile(dataPath);
        m_Monitor.AddLogLine(("Ошибка записи файла \"" + dataPath + "\"").c_str());
        m_Monitor.SetExitCode(SolverStartFailed);
        m_Monitor.SetFinished();
        m_Monitor.Beep();
        return;
    }
    m_Monitor.AddLogLine("Запуск расчёта");
    // The name is appended directly, so the folder must end with a separator.
    const std::string program = m_SolverFolder + SolverFileName(m_Kind);
    const std::vector<std::string> arguments =
        SolverArguments(m_Kind, dataPath, m_Kind == CalcModal ? m_Host->ModalFrictionOption() : 0);
    // Asked once and kept, so that the dropping before the run and the reloading after it always
    // go together.
    const bool dropsModes = DropsModeResults(m_Kind, *m_Host);
    if (dropsModes)
        m_Host->RunOnUiThread([&] { m_Host->DropModeResults(); });

    // An unknown kind keeps this code, so it ends as a failed start.
    unsigned code = SolverStartFailed;
    if (arguments.empty())
        m_Monitor.AddLogLine(("Неизвестный вид расчета " + std::to_string(m_Kind)).c_str());
    else if (!m_Monitor.KeepRunning)
        code = SolverStoppedByUser; // the monitor was closed before the start
    else
        code = RunSolverProcess(m_Monitor, program, arguments);
    // However the solver ended, no half-published set nor a temporary of it
    // stays beside the project.
    SettleResultFiles(m_Kind, PathWithoutExtension(dataPath));
    m_Monitor.SetExitCode(code);

    // Runs after the result files are settled, so the mode results are reloaded from the final
    // set.
    m_Host->RunOnUiThread([&] {
        // The runner has logged a crash or an odd code; the panel keeps it
        // after the monitor has gone. Nothing is loaded for such a run.
        if (IsAbnormalSolverEnd(code))
            m_Host->AddMessage(AbnormalSolverEndText(code));
        if (dropsModes)
            m_Host->ReloadModeResults();
        m_Host->FlashIfNotForeground();
    });
    // Comes last, so the end is announced only after the exit code is set and the UI work has been
    // handed over.
    m_Monitor.SetFinished();
}
