/*
 * Runs the natural frequency calculation of one data file from the command line and reports its
 * progress as protocol lines. DorvikMain reads the arguments, makes a pipeline current for the run
 * and turns exceptions into messages and an exit code. Run does the work in four steps: reading,
 * preparing the model, solving for modes and writing files. A stop request is looked for between
 * steps, the last time before writing starts.
 */
#include "DorvikMain.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "DocumentGlobals.h"
#include "FrameModes.h"
#include "FrameSolver.h"
#include "ModalFiles.h"
#include "ModalModel.h"
#include "Pipeline.h"
#include "SolverProtocol.h"

namespace {
constexpr int ExitNormal = 1000;
constexpr int ExitStopped = 999;
constexpr int ExitFailed = 2;
// Announced at the start of the run, so it has to agree with the numbers passed to Step in Run.
constexpr int Steps = 4;

const char* const DofNames[] = {"X", "Y", "Z", "RX", "RY", "RZ"};

void Step(std::FILE* out, int step, const char* caption)
{
    std::fprintf(out, " <PPB> %d %s\r\n", step, caption);
    // Flushed at once, because output to a pipe is otherwise held in a buffer and the reader would
    // see the steps late.
    std::fflush(out);
}

std::string MechanismText(const TModalModel& model, const EFrameMechanism& e)
{
    // An index outside 0 to 5 falls back to the first name instead of reading past the array.
    return "Ошибка: система геометрически изменяема (" + model.Frame.DescribeNode(e.Node) + ", " +
           DofNames[e.Dof >= 0 && e.Dof < 6 ? e.Dof : 0] + ")";
}

// Runs the steps; answers the exit code.
int Run(TPipeline& pipeline, const std::string& path, int modes, int friction, CExitWatch& watch, std::FILE* out)
{
    ProtocolLine(out, "Чтение исходных данных");
    std::fprintf(out, " <SMPB> %d\r\n", Steps);
    Step(out, 1, "Чтение исходных данных");
    std::vector<std::string> warnings;
    if (!pipeline.ReadDatFile(path.c_str(), &warnings)) {
        ProtocolLine(out, "Ошибка чтения файла \"" + path + "\"");
        return ExitFailed;
    }
    // Warnings are reported and do not stop the run.
    for (const std::string& w : warnings)
        ProtocolLine(out, w);
    // A negative value means the command line gave no option, so the data file decides; a 0 given
    // there is kept and overrides the file.
    if (friction < 0)
        friction = pipeline.uTrenOtrZaz;
    const TModeRequest request = ModeRequestOf(pipeline, modes);
    if (watch.Requested())
        return ExitStopped;

    Step(out, 2, "Динамическая модель");
    // Declared outside the try block because the handlers use the model to describe the failing
    // node, and the writing step needs it later.
    TModalModel model(pipeline);
    TFrameModes found;
    std::size_t free = 0;
    try {
        model.Prepare(friction != 0);
        const std::vector<double> mass = model.SolverMass();
        // The degrees of freedom with positive mass bound the number of modes the lumped model can
        // have; the count is kept to explain a short result below.
        free = static_cast<std::size_t>(std::count_if(mass.begin(), mass.end(), [](double m) { return m > 0.0; }));
        ProtocolLine(out, "Динамических степеней свободы: " + std::to_string(model.Dofs.size()) +
                              ", из них незакреплённых с массой: " + std::to_string(free));
        if (watch.Requested())
            return ExitStopped;
        Step(out, 3, "Собственные частоты");
        found = SolveFrameModes(model.Stiffness(), mass, request);
    } catch (const EFrameMechanism& e) {
        ProtocolLine(out, MechanismText(model, e));
        return ExitFailed;
    } catch (const EFrameNotConverged& e) {
        // The error names either a support or a soil entry; a negative Support means that Soil
        // holds the index.
        const int node = e.Support >= 0 ? model.Frame.Model.Supports[static_cast<std::size_t>(e.Support)].Node
                                        : model.Frame.Model.Soil[static_cast<std::size_t>(e.Soil)].Node;
        ProtocolLine(out, "Итерации по опорам не сошлись: " + model.Frame.DescribeNode(node));
        return ExitFailed;
    }
    if (watch.Requested())
        return ExitStopped;
    // The mode file holds at most N - 1 modes; what it holds is what is found.
    const std::size_t fit = model.Dofs.size() > 0 ? model.Dofs.size() - 1 : 0;
    if (found.Omega2.size() > fit) {
        found.Omega2.resize(fit);
        found.Shapes.resize(fit);
    }
    ProtocolLine(out, "Найдено частот: " + std::to_string(found.Omega2.size()));
    // The lumped model has as many modes as it has free massed DOF: a short
    // count is said with its reason, not left to be taken for a failure.
    const bool range = request.Lowest >= 0.0 || request.Highest >= 0.0;
    if (!range && request.Count > 0 && found.Omega2.size() < static_cast<std::size_t>(request.Count)) {
        // With 20 asked and 6 free, finding 6 gives the first message. With 18 degrees of freedom,
        // all free, 18 found are cut to 17 and the second applies. Any other shortfall gets
        // neither.
        if (found.Omega2.size() == free)
            ProtocolLine(out, "Задано частот: " + std::to_string(request.Count) + "; у модели только " +
                                  std::to_string(free) +
                                  " незакреплённых динамических степеней свободы с массой (опоры держат остальные); "
                                  "больше частот дают динамические степени свободы в сечениях участков");
        else if (found.Omega2.size() == fit)
            ProtocolLine(out, "Задано частот: " + std::to_string(request.Count) + "; файл форм вмещает не более " +
                                  std::to_string(fit) + " (число динамических степеней свободы без одной)");
    }

    Step(out, 4, "Запись результатов");
    if (!WriteModalFiles(DataFileBase(path), model, found)) {
        ProtocolLine(out, "Ошибка записи файлов результатов");
        return ExitFailed;
    }
    std::fprintf(out, " <SMPB> %d\r\n", 0);
    ProtocolLine(out, "Расчёт завершён");
    return ExitNormal;
}
} // namespace

int DorvikMain(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    CExitWatch watch(in);
    if (argc < 2) {
        ProtocolLine(out, "Не задан dat-файл");
        return ExitFailed;
    }
    const std::string path = argv[1];
    // Two numbers: the modes, then the option; one: the option alone.
    const int modes = argc >= 4 ? std::atoi(argv[2]) : 0;
    // "file 12 0" gives 12 modes and option 0, "file 1" gives option 1 with modes left at 0, and
    // the file alone gives -1, which Run replaces by the file's setting.
    const int friction = argc >= 4 ? std::atoi(argv[3]) : argc == 3 ? std::atoi(argv[2]) : -1;
    TPipeline pipeline;
    // The global points at a local object during the run, so the old value must be put back before
    // this function returns.
    TPipeline* saved = CurrentPipeline;
    CurrentPipeline = &pipeline;
    // Stays at failed unless Run returns, so a caught exception ends with this code. The handlers
    // are tried in order, the general one last.
    int code = ExitFailed;
    try {
        code = Run(pipeline, path, modes, friction, watch, out);
        if (code == ExitStopped)
            ProtocolLine(out, "Расчёт прерван");
    } catch (const ETesvikModel& e) {
        ProtocolLine(out, std::string("Ошибка: ") + e.what());
    } catch (const EModalFailure& e) {
        ProtocolLine(out, std::string("Ошибка: ") + e.what());
    } catch (const std::exception& e) {
        ProtocolLine(out, std::string("Ошибка в исходных данных: ") + e.what());
    }
    CurrentPipeline = saved;
    return code;
}
