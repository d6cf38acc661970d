/*
 * Drives a solver that works on previously computed modes through five reported steps, with the
 * solver itself supplied by the caller through virtual calls. Run fixes their order: Start,
 * LoadModes, Respond, Combine, Write, with the unit responses solved just before Respond.
 * DynamicSolverMain sets up the pipeline around it and turns exceptions into messages and exit
 * codes.
 */
#include "DynamicSolverMain.h"

#include <exception>
#include <vector>

#include "DocumentGlobals.h"
#include "FrameModes.h"
#include "FrameSolver.h"
#include "ModalResponses.h"
#include "Pipeline.h"
#include "SolverProtocol.h"

namespace {
constexpr int ExitNormal = 1000;
constexpr int ExitStopped = 999;
constexpr int ExitFailed = 2;
// Must agree with the step numbers Run passes to Step.
constexpr int Steps = 5;

void Step(std::FILE* out, int step, const char* caption)
{
    std::fprintf(out, " <PPB> %d %s\r\n", step, caption);
    std::fflush(out);
}

int Run(TPipeline& pipeline, const std::string& path, CExitWatch& watch, std::FILE* out, TDynamicSolverRun& solver)
{
    ProtocolLine(out, "Чтение исходных данных");
    std::fprintf(out, " <SMPB> %d\r\n", Steps);
    Step(out, 1, "Чтение исходных данных");
    std::vector<std::string> warnings;
    if (!pipeline.ReadDatFile(path.c_str(), &warnings)) {
        ProtocolLine(out, "Ошибка чтения файла \"" + path + "\"");
        return ExitFailed;
    }
    for (const std::string& w : warnings)
        ProtocolLine(out, w);
    // Called after the data file is read, so the solver sees a filled pipeline. The reference is
    // borrowed and used for the rest of the run. A refusal thrown here passes to
    // DynamicSolverMain.
    TModalResponses& analysis = solver.Start(pipeline);
    if (watch.Requested())
        return ExitStopped;
    Step(out, 2, "Собственные формы");
    try {
        solver.LoadModes(DataFileBase(path));
        // The mode count is read after LoadModes, which runs first for that reason.
        ProtocolLine(out, "Учитываемых форм: " + std::to_string(analysis.ModeCount));
        if (watch.Requested())
            return ExitStopped;
        Step(out, 3, solver.ResponseCaption());
        analysis.SolveUnitResponses();
        solver.Respond();
    } catch (const EFrameMechanism& e) {
        // Caught here and not in the caller, because naming the node needs the model behind
        // analysis.
        ProtocolLine(out, "Ошибка: система геометрически изменяема (" + analysis.Model.Frame.DescribeNode(e.Node) + ")");
        return ExitFailed;
    }
    if (watch.Requested())
        return ExitStopped;
    Step(out, 4, solver.CombinationCaption());
    solver.Combine();
    // The last look for a stop request: a run stopped by now never calls Write, and once writing
    // starts it is carried through.
    if (watch.Requested())
        return ExitStopped;
    Step(out, 5, "Запись результатов");
    if (!solver.Write(DataFileBase(path))) {
        ProtocolLine(out, "Ошибка записи файлов результатов");
        return ExitFailed;
    }
    std::fprintf(out, " <SMPB> %d\r\n", 0);
    ProtocolLine(out, "Расчёт завершён");
    return ExitNormal;
}
} // namespace

int DynamicSolverMain(int argc, char** argv, std::FILE* in, std::FILE* out, TDynamicSolverRun& solver)
{
    CExitWatch watch(in);
    if (argc < 2) {
        ProtocolLine(out, "Не задан dat-файл");
        return ExitFailed;
    }
    const std::string path = argv[1];
    // This pipeline ends with the function while the solver belongs to the caller, so nothing in
    // the solver that refers to it may be used after the return.
    TPipeline pipeline;
    TPipeline* saved = CurrentPipeline;
    CurrentPipeline = &pipeline;
    // Remains the answer when an exception is caught below.
    int code = ExitFailed;
    try {
        code = Run(pipeline, path, watch, out, solver);
        if (code == ExitStopped)
            ProtocolLine(out, "Расчёт прерван");
    } catch (const ETesvikModel& e) {
        ProtocolLine(out, std::string("Ошибка: ") + e.what());
    } catch (const EModalFailure& e) {
        ProtocolLine(out, std::string("Ошибка в файлах собственных форм: ") + e.what());
    } catch (const std::exception& e) {
        ProtocolLine(out, std::string("Ошибка в исходных данных: ") + e.what());
    }
    CurrentPipeline = saved;
    return code;
}
