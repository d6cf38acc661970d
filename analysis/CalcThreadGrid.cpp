// The FE branch of the calculation thread: the static run of an FE model
// document with the table solver chain or the stress solver, the modal and
// dynamic runs, and the steps every FE and fitting run shares.
#include <cstdarg>
#include <cstdio>

#include "CalcThread.h"
#include "Cp1251.h"
#include "GridCommandLines.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "PreviousResults.h"
#include "RunTimes.h"
#include "SolverMonitor.h"
#include "SolverRunner.h"
#include "SolverWorkFiles.h"

using namespace grid_programs;

namespace {
constexpr char OpenFailed[] = "Ошибка: Не удалось открыть файл";

// Uses localtime_r, which fills the caller's struct: the run has a thread of its own and must not
// share localtime's static buffer with others.
std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}
} // namespace

// Lines longer than 1023 characters are cut by vsnprintf, not overrun. The format attribute in the
// class counts the hidden this as argument 1, hence its 2 and 3.
void TCalcThread::Log(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    m_Monitor.AddLogLine(line);
}

// The file name is appended to m_SolverFolder as it stands, so the folder must end with its
// separator. The first argument is the program's own name, as the builders of the argument lists
// put it.
unsigned TCalcThread::RunProgram(const char* fileName, const std::vector<std::string>& arguments)
{
    // The programs take their paths as the system names them.
    std::vector<std::string> converted;
    converted.reserve(arguments.size());
    for (const std::string& argument : arguments)
        converted.push_back(Cp1251ToUtf8(argument));
    m_LastExitCode = RunSolverProcess(m_Monitor, m_SolverFolder + fileName, converted);
    // Decided here, right after the program ends, because RunFailure clears KeepRunning for every
    // failure. Read later, the flag could no longer tell a user's stop from an ordinary error;
    // SettlePreviousResults relies on the value kept here.
    m_StoppedByUser = m_LastExitCode == SolverStoppedByUser && !m_Monitor.KeepRunning.load();
    return m_LastExitCode;
}

// Returns a temporary string; callers pass its c_str() to RunFailure within the same expression,
// for as long as the temporary lives.
std::string TCalcThread::TableFailure() const
{
    // A model the tables cannot hold says why; otherwise the file failed.
    return GridDoc->WriterError.empty() ? OpenFailed : "Ошибка: " + GridDoc->WriterError;
}

// The result is false on every path, so a step can end with "return RunFailure(...)". A null
// message adds no line, as when the exit code has been logged already. One failure may pass here
// twice, first in a solver step and then in its caller: the second call adds its line and a beep,
// while FinishRun only sets the same pending flag again as long as m_Previous is held.
bool TCalcThread::RunFailure(const char* message)
{
    if (message != nullptr)
        m_Monitor.AddLogLine(message);
    m_Monitor.Beep();
    DeleteVariantWorkFiles(GridDoc->PathStem);
    m_Monitor.KeepRunning = false;
    FinishRun();
    return false;
}

// Unlike RunFailure this deletes no work files; it serves the stage after the solvers have ended
// normally.
bool TCalcThread::ResultsFailure()
{
    m_Monitor.AddLogLine("Ошибка: Не удалось прочитать результаты расчёта");
    m_Monitor.Beep();
    m_Monitor.KeepRunning = false;
    FinishRun();
    return false;
}

// On false the failure is logged and the finish requested, so the caller has only to return. The
// end stamp is left to the caller, since a thermal step inside a static run must not write one.
bool TCalcThread::ReadResultsStep()
{
    m_Monitor.AddLogLine("Чтение результатов");
    if (!GridDoc->ReadResultSteps())
        return ResultsFailure();
    m_Monitor.AddLogLine("");
    m_Monitor.AddLogLine("РАСЧЕТ ЗАВЕРШЕН");
    return true;
}

// Must come before LogEndStamp or LogTotalTime, which measure from m_StartTime. The clock set
// through SetClock takes precedence over the system's.
void TCalcThread::LogStartStamp()
{
    m_StartTime = m_Clock ? m_Clock() : std::time(nullptr);
    m_Monitor.AddLogLine(FormatStartStamp(LocalTime(m_StartTime)).c_str());
    m_Monitor.AddLogLine("");
}

void TCalcThread::LogEndStamp(bool aligned)
{
    // The clock is read once, so that the end stamp and the total agree: a start at 1000 and an
    // end at 1090 give the stamp of 1090 and a total of 90 seconds.
    const std::time_t now = m_Clock ? m_Clock() : std::time(nullptr);
    m_Monitor.AddLogLine("");
    m_Monitor.AddLogLine(FormatEndStamp(LocalTime(now), aligned).c_str());
    m_Monitor.AddLogLine("");
    m_Monitor.AddLogLine(FormatTotalTime(static_cast<long long>(std::difftime(now, m_StartTime)), aligned).c_str());
}

// The total without an end stamp, the form in which the dynamic run reports its time.
void TCalcThread::LogTotalTime(bool aligned)
{
    const std::time_t now = m_Clock ? m_Clock() : std::time(nullptr);
    m_Monitor.AddLogLine("");
    m_Monitor.AddLogLine(FormatTotalTime(static_cast<long long>(std::difftime(now, m_StartTime)), aligned).c_str());
}

// Brackets the run between setting the old results aside and settling them. An exception from
// RunGridKind skips the settling and leaves m_Previous held, so it must then be settled by whoever
// catches it.
void TCalcThread::GridBody()
{
    // Every run writes over the results of the one before it, a fitting's
    // under each of its variants.
    const std::string stem = GridDoc->PathStem;
    // The plain stem comes first, and an empty suffix is skipped because it would name the stem
    // again. A document without a fitting has the stem alone.
    std::vector<std::string> prefixes{stem};
    if (GridDoc->Fitting != nullptr)
        for (const char* variant : VariantSuffixes)
            if (*variant != '\0')
                prefixes.push_back(stem + variant);
    // Has to be in place before RunGridKind: FinishRun postpones the monitor's finished state only
    // while this pointer is set.
    m_Previous = std::make_unique<TPreviousResults>(std::move(prefixes));
    m_FinishPending = false;
    m_StopSaid = false;
    const bool ended = RunGridKind();
    SettlePreviousResults(ended);
}

// A fitting goes its own way before the document's kind is looked at. The default takes in more
// than the elastic kind: thermal, matrix and plastic runs of an FE model also arrive at
// RunGridStatic, which picks the model form for them.
bool TCalcThread::RunGridKind()
{
    if (GridDoc->Fitting != nullptr)
        return RunFittingAnalysis();
    switch (GridDoc->CalcOptions.kind) {
    case AnalysisModal:
        return RunGridModal();
    case AnalysisDynamics:
    case AnalysisVibration:
    case AnalysisSeismic:
        return RunGridDynamics();
    default:
        return RunGridStatic();
    }
}

// Callable more than once in a run: while m_Previous is held, repeated requests merge into one
// flag, and SettlePreviousResults turns it into a single SetFinished.
void TCalcThread::FinishRun()
{
    if (m_Previous != nullptr)
        m_FinishPending = true;
    else
        m_Monitor.SetFinished();
}

// A second call finds m_Previous empty and does nothing but answer false. The answer is also false
// when no step had asked for the finish, which tells the caller that the monitor is still to be
// finished.
bool TCalcThread::SettlePreviousResults(bool ended)
{
    if (m_Previous == nullptr)
        return false;
    if (ended) {
        m_Previous->Keep();
    } else {
        const bool kept = m_Previous->Restore();
        // The lines before say what failed; a stop by the user is no fault,
        // and the user is told what is left.
        if (m_StoppedByUser) {
            if (!m_StopSaid)
                m_Monitor.AddLogLine("Расчёт остановлен пользователем");
            m_Monitor.AddLogLine(kept ? "Результаты предыдущего расчёта сохранены" : "Результаты расчёта не получены");
        }
    }
    // Released before SetFinished, so the files are settled and the last lines logged by the time
    // the monitor shows the run as over.
    m_Previous.reset();
    if (!m_FinishPending)
        return false;
    m_FinishPending = false;
    m_Monitor.SetFinished();
    return true;
}

// Bramdel takes the data file, Gorrick the method file, Juniver table 5; each starts only after
// the one before it returned SolverNormalEnd. Both input tables must exist on entry, as
// RunModelSolver writes them. Work files are left to the caller on success, because the chain
// cannot know whether another pass follows.
bool TCalcThread::RunTableSolverChain(const std::string& stem, const std::string& dataPath,
                                      const std::string& table5Path, int feature)
{
    unsigned code = RunProgram(Bramdel, BramdelArguments(stem, dataPath, feature));
    if (code != SolverNormalEnd) {
        Log("Ошибка при вводе данных (%u)", code);
        return RunFailure(nullptr);
    }
    const CCalcOptions& options = GridDoc->CalcOptions;
    // The solver must not start on a missing or stale options file.
    if (IsIterativeSolverMethod(options.solver) && !GridDoc->WritePetscOptions(stem + "_STAC.petscrc"))
        return RunFailure(OpenFailed);
    const std::string methodPath = stem + ".met";
    if (!GridDoc->WriteMethodFile(methodPath))
        return RunFailure(OpenFailed);
    // A matrix left by an earlier run must not pass for this one's.
    if (options.kind == AnalysisMatrix)
        DeleteSolverFile(stem + "_MSE.txt");
    code = RunProgram(Gorrick, GorrickArguments(stem, methodPath, feature, SolverMethodName(options.solver)));
    if (code != SolverNormalEnd) {
        Log("Ошибка при расчёте (%u)", code);
        return RunFailure(nullptr);
    }
    // The matrix analysis leaves the superelement's matrix file and no node
    // values: there is nothing for the results program to write.
    if (options.kind == AnalysisMatrix) {
        // A normal exit code is not enough here. The file was deleted before Gorrick started, so
        // being able to open it shows that this run wrote it.
        if (std::FILE* matrix = OpenSolverFile(stem + "_MSE.txt", "r")) {
            std::fclose(matrix);
            return true;
        }
        return RunFailure("Ошибка: Матрица суперэлемента не сформирована");
    }
    code = RunProgram(Juniver, {"Juniver.exe", stem, table5Path, std::to_string(feature)});
    if (code != SolverNormalEnd)
        return RunFailure(nullptr);
    return true;
}

// Shared by RunStressSolver and the fitting's plastic run, so a change here reaches both.
std::vector<std::string> TCalcThread::BuildStressSolverArgs(const std::string& stem, const std::string& modelPath,
                                                            int feature) const
{
    const CCalcOptions& options = GridDoc->CalcOptions;
    // The stress solver is given its options alone; its name leads them as
    // for any program.
    std::vector<std::string> args{Zarmont, "-datname", modelPath};
    // Form 0 adds no -form option. The value comes from the document's options, not from the form
    // RunModelSolver was called with: a plastic run with outputForm 0 is sent through the text
    // model and still gets no -form.
    if (options.outputForm == 2)
        args.insert(args.end(), {"-form", "binary"});
    else if (options.outputForm == 1)
        args.insert(args.end(), {"-form", "text"});
    args.insert(args.end(), {"-prjname", stem, "-feature", std::to_string(feature), "-mtxformat",
                             GetMatrixFormatName(options.matrixFormat)});
    const std::string method = SolverMethodName(options.solver);
    // A code above 99 means petsc whatever its name; up to 99 the name decides, and one outside
    // the three also goes to petsc, as its -ksp_type. For veltor no branch applies and no -solver
    // option is passed.
    if (options.solver > 99 || (method != "veltor" && method != "mumps" && method != "pardiso")) {
        char tolerance[32];
        // %G keeps six significant digits, which hides the noise of widening a float: 1e-5f is
        // passed as 1E-05 and 0.001f as 0.001.
        std::snprintf(tolerance, sizeof tolerance, "%G", static_cast<double>(options.tolerance));
        args.insert(args.end(), {"-solver", "petsc", "-ksp_type", method, "-pc_type",
                                 GetPreconditionerName(options.preconditioner), "-ksp_max_it",
                                 std::to_string(options.iterationLimit), "-ksp_rtol", tolerance});
    } else if (method == "pardiso") {
        args.insert(args.end(), {"-solver", "pardiso"});
    } else if (method == "mumps") {
        args.insert(args.end(), {"-solver", "mumps"});
    }
    return args;
}

// A stop by the user takes the failure path too; RunProgram has recorded it by then, so the
// settling can still tell it apart.
bool TCalcThread::RunStressSolver(const std::string& stem, const std::string& modelPath, int feature)
{
    const unsigned code = RunProgram(Zarmont, BuildStressSolverArgs(stem, modelPath, feature));
    if (code != SolverNormalEnd) {
        Log("Ошибка при вводе данных (%u)", code);
        return RunFailure(nullptr);
    }
    return true;
}

// Form 0 selects the tables and the three-program chain; any other value selects the text model
// and Zarmont. The table branch uses the model without a null check, so callers must rule null out
// first. Failures have already been through RunFailure when this returns false.
bool TCalcThread::RunModelSolver(const std::string& prefix, CGridModel* model, int modelForm, int feature)
{
    // A file that cannot be written ends the run before any program starts.
    if (modelForm == 0) {
        const std::string dataPath = prefix + ".dat";
        const std::string table5Path = prefix + ".tbl5";
        if (!GridDoc->WriteModelTables(dataPath, model))
            return RunFailure(TableFailure().c_str());
        if (!model->WriteTable5(table5Path, 0))
            return RunFailure(OpenFailed);
        return RunTableSolverChain(prefix, dataPath, table5Path, feature);
    }
    const std::string modelPath = prefix + ".vlt";
    if (model == nullptr || !model->WriteTextModel(modelPath))
        return RunFailure(OpenFailed);
    return RunStressSolver(prefix, modelPath, feature);
}

bool TCalcThread::RunGridStatic()
{
    LogStartStamp();
    m_Monitor.KeepRunning = true;
    const std::string stem = GridDoc->PathStem;
    m_Monitor.AddLogLine("Статический расчёт");
    m_Monitor.AddLogLine("Генерация данных для расчетного модуля");
    CGridModel* model = GridDoc->GetFirstModel();
    if (model == nullptr)
        return RunFailure("Ошибка: Нет КЭ-модели");
    // A model the run would not solve as it stands is not started.
    if (const std::string refusal = GridDoc->RunRefusal(); !refusal.empty())
        return RunFailure(("Ошибка: " + refusal).c_str());
    // The solver tables carry no stress-strain diagrams and the table chain
    // computes no heat: the plastic and thermal kinds go through the text
    // model whatever the form; only Gorrick forms the superelement matrix,
    // from the tables.
    const int kind = GridDoc->CalcOptions.kind;
    const bool plastic = kind == AnalysisPlastic || kind == AnalysisAutofrettage || kind == AnalysisLimitLoad;
    const bool autofrettage = kind == AnalysisAutofrettage;
    // Thermal with outputForm 0 gives 1, matrix with outputForm 2 gives 0, and elastic with
    // outputForm 2 keeps 2, which RunModelSolver treats like 1.
    const int form = plastic || kind == AnalysisThermal ? 1 : kind == AnalysisMatrix ? 0 : GridDoc->CalcOptions.outputForm;
    // An autofrettage takes two passes: the plastic one, then an elastic one
    // from the plastic strains the first left in "%s_pstrain.001".
    if (autofrettage)
        GridDoc->AutofrettageStage = 1;
    if (!RunModelSolver(stem, model, form, 65))
        return RunFailure("Ошибка: !");
    if (autofrettage) {
        // The second pass writes the same stem.vlt over the first one's model. Work files are
        // deleted only after both passes, since this one starts from what the first left.
        GridDoc->AutofrettageStage = 3;
        m_Monitor.AddLogLine("Генерация данных для расчетного модуля");
        if (!RunModelSolver(stem, model, 1, 65))
            return RunFailure("Ошибка: !");
    }
    m_Monitor.AddLogLine("Удаление рабочих файлов");
    DeleteWorkFiles(stem);
    return EndGridRun(1);
}

// Writes the tables of all the document's models, then shares RunModalChain with the fitting's
// modal run, which writes one variant's model only.
bool TCalcThread::RunGridModal()
{
    m_Monitor.SetCaption("Ход расчёта собственных чстот и форм");
    m_Monitor.KeepRunning = true;
    const std::string stem = GridDoc->PathStem;
    LogStartStamp();
    m_Monitor.AddLogLine("Расчёт собственных частот и форм");
    m_Monitor.AddLogLine("Генерация КЭ-модели");
    const std::string dataPath = stem + ".dat";
    std::FILE* data = OpenSolverFile(dataPath, "w");
    if (data == nullptr)
        return RunFailure(OpenFailed);
    const bool written = GridDoc->WriteAllTables(data);
    // fclose stands first so that the file is closed even when writing failed; its own result
    // counts because buffered data may reach the disk only then.
    if (std::fclose(data) != 0 || !written)
        return RunFailure(TableFailure().c_str());
    return RunModalChain(stem, dataPath);
}

bool TCalcThread::RunModalChain(const std::string& stem, const std::string& dataPath)
{
    unsigned code = RunProgram(Bramdel, BramdelArguments(stem, dataPath, 72));
    if (code != SolverNormalEnd) {
        Log("Ошибка при вводе данных (%u)", code);
        return RunFailure(nullptr);
    }
    CFormOptions& form = GridDoc->FormOptions;
    const std::string solverKey = SolverMethodName(form.Solver);
    // Gorrick is told the real method only for veltor; any other name becomes "none" here and goes
    // to Fennick as -method instead.
    const char* gorrickMethod = solverKey == "veltor" ? "veltor" : "none";
    // Overwrites the document's static solver choice with the modal one, and the value stays after
    // the run.
    GridDoc->CalcOptions.solver = form.Solver;
    const std::string methodPath = stem + ".met";
    if (!GridDoc->WriteMethodFile(methodPath))
        return RunFailure(OpenFailed);
    code = RunProgram(Gorrick, GorrickArguments(stem, methodPath, 72, gorrickMethod));
    if (code != SolverNormalEnd) {
        Log("Ошибка при расчёте (%u)", code);
        return RunFailure(nullptr);
    }
    // With both values at 0 Fennick is skipped and the results are read straight after Gorrick.
    if (form.cProVec > 0 || form.cmsMET > 0) {
        if (form.Solver == 2)
            GridDoc->WriteFormPetscOptions(stem + "_FORM.petscrc");
        GridDoc->WriteCmsPetscOptions(stem + "_CMS.petscrc");
        // Writes to the path Gorrick has just read as its method file, so it must stay between the
        // end of Gorrick and the start of Fennick.
        if (!GridDoc->WriteModalTables(methodPath))
            return RunFailure(OpenFailed);
        code = RunProgram(Fennick, {"Fennick.exe", "-prjname", stem, "-datname", methodPath, "-feature", "72",
                                    "-method", solverKey, "-method_cms", SolverMethodName(form.cmsMET)});
        if (code != SolverNormalEnd) {
            Log("Ошибка при расчёте (%u)", code);
            return RunFailure(nullptr);
        }
    }
    m_Monitor.AddLogLine("Удаление рабочих файлов");
    DeleteWorkFiles(stem);
    if (!ReadResultsStep())
        return false;
    m_Monitor.KeepRunning = false;
    LogEndStamp(false);
    FinishRun();
    return true;
}

// A single program, Hollin, does the whole run from the text model. Its failure ends through
// FinishRun directly, without the beep and the deletion of work files that RunFailure brings.
bool TCalcThread::RunGridDynamics()
{
    LogStartStamp();
    m_Monitor.AddLogLine("Динамический расчёт");
    if (const std::string refusal = GridDoc->RunRefusal(); !refusal.empty())
        return RunFailure(("Ошибка: " + refusal).c_str());
    const std::string stem = GridDoc->PathStem;
    const std::string modelPath = stem + ".vlt";
    if (!GridDoc->WriteTextModel(modelPath))
        return RunFailure(OpenFailed);
    const unsigned code =
        RunProgram(Hollin, {"Hollin.exe", "-prjname", stem, "-datname", modelPath, "-feature", "8"});
    if (code != SolverNormalEnd) {
        if (code == SolverStoppedByUser) {
            m_Monitor.AddLogLine("Прервано по требованию пользователя");
            // Keeps SettlePreviousResults from logging the stop a second time; it then adds only
            // what became of the earlier results.
            m_StopSaid = true;
        }
        else
            Log("Прервано из-за ошибок (%u)", code);
        FinishRun();
        return false;
    }
    m_Monitor.AddLogLine("Удаление рабочих файлов");
    DeleteWorkFiles(stem);
    m_Monitor.AddLogLine("Чтение результатов");
    // Reads without ReadResultsStep because the total time is logged here before the completion
    // lines, not after them.
    if (!GridDoc->ReadResultSteps())
        return ResultsFailure();
    LogTotalTime(false);
    m_Monitor.AddLogLine("");
    m_Monitor.AddLogLine("РАСЧЕТ ЗАВЕРШЕН");
    m_Monitor.KeepRunning = false;
    FinishRun();
    return true;
}

// In a run started by GridBody, FinishRun only leaves a request, so the change word is set before
// the monitor is really finished. A failed read leaves the change word untouched.
bool TCalcThread::EndGridRun(int changeWord)
{
    if (!ReadResultsStep())
        return false;
    LogEndStamp(false);
    m_Monitor.KeepRunning = false;
    FinishRun();
    GridDoc->SetChangeWord(changeWord);
    return true;
}
