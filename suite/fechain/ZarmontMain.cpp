// Zarmont -datname "model file" [-form f] -prjname "stem" -feature n
// -mtxformat key [-solver petsc|mumps|pardiso, KSP keys]: the whole static
// run from the text model file. The KSP keys reach PETSc as they stand.
#include <cstdio>
#include <cstdlib>

#include "GridModel.h"
#include "HeatRun.h"
#include "PlasticRun.h"
#include "StaticRun.h"
#include "TextModelLoads.h"
#include "TextModelRecords.h"
#include "TextError.h"

namespace {
// Takes one model from file to results and returns the process status. The order matters: loads
// and records look up nodes and elements, the records need a linked model, and the DOF map is
// built once the equations are in. Each failure ends the run at once.
int Run(TRunProtocol& protocol, const std::string& stem, const std::string& modelPath, const std::string& method,
        int feature, const TPlasticOptions& plastic)
{
    CGridModel model;
    try {
        if (!model.ReadTextFile(modelPath, stem + "_newres.txt"))
            return protocol.Fail(kRunBadInput, "нет текстовой модели \"" + modelPath + "\"");
        // A false answer is reported as a stopped run, not as bad input; errors in the data come
        // as exceptions and give their own text below.
        if (!model.LinkAndNumber())
            return protocol.Fail(kRunStopped, "Расчет прерван");
    } catch (const std::exception& e) {
        return protocol.Fail(kRunBadInput, e.what());
    }
    // Heat problems leave here, before the load reader, which as called below accepts only ELASTIC
    // and PLASTIC.
    if (IsHeatProblem(modelPath))
        return RunStatus(RunHeat(protocol, model, modelPath, stem, method, feature));
    std::string error;
    if (!ReadTextModelLoads(modelPath, model, error))
        return protocol.Fail(kRunNotComputed, error);
    if (!ReadTextModelRecords(modelPath, model, error))
        return protocol.Fail(kRunBadInput, error);
    TDofMap map;
    // Separates a faulty equation, which is bad input, from a model the program does not compute.
    bool badEquation = false;
    if (!BuildDofMap(model, map, error, &badEquation))
        return protocol.Fail(badEquation ? kRunBadInput : kRunNotComputed, error);
    protocol.StepDone(1, "Чтение модели");
    if (plastic.Nonlinear()) {
        const unsigned code = RunPlastic(protocol, model, map, method, stem, feature, plastic, 2);
        // The last stage must match the total that main announced: 5 plastic load steps give 6, a
        // nonlinear run without plasticity gives 2.
        if (code == kRunDone)
            protocol.StepDone(plastic.plastic ? plastic.steps + 1 : 2, "Запись результатов");
        return RunStatus(code);
    }
    TNodeValues solution;
    unsigned code = SolveStatic(protocol, model, map, method, solution);
    if (code != kRunDone)
        return RunStatus(code);
    protocol.StepDone(2, "Решение");
    code = WriteResultFiles(protocol, model, map, stem, solution, feature);
    if (code != kRunDone)
        return RunStatus(code);
    protocol.StepDone(3, "Запись результатов");
    return RunStatus(kRunDone);
}
} // namespace

int main(int argc, char** argv)
{
    // Unbuffered, so that progress reaches a reading process at once; setvbuf has to come before
    // any output to the stream.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Zarmont");
    const std::string stem = CommandOption(argc, argv, "-prjname");
    const std::string modelPath = CommandOption(argc, argv, "-datname");
    const std::string solver = CommandOption(argc, argv, "-solver");
    // A missing or non-numeric value gives 0.
    const int feature = std::atoi(CommandOption(argc, argv, "-feature").c_str());
    if (stem.empty() || modelPath.empty())
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    // Stays in force for an empty or unknown -solver as well; "petsc" takes the -ksp_type key, or
    // "cg" without one.
    std::string method = "veltor";
    if (solver == "mumps" || solver == "pardiso")
        method = solver;
    else if (solver == "petsc")
        method = CommandOption(argc, argv, "-ksp_type").empty() ? "cg" : CommandOption(argc, argv, "-ksp_type");
    // Declared outside the block so that the session ends before main returns the status. The
    // model is local to Run and is gone by then too.
    int status = 0;
    {
        TPetscSession session(argc, argv, {});
        if (!session.Started())
            return protocol.Fail(kRunSolverFailed, "PETSc не запущен");
        protocol.Log("Zarmont: статический расчёт (признак " + std::to_string(feature) + ", метод " + method + ")");
        // The chain writes no matrix dumps: one asked for is said not made.
        if (const std::string format = CommandOption(argc, argv, "-mtxformat"); !format.empty() && format != "none")
            protocol.Log("Выгрузка матрицы жёсткости в формате " + format + " не выполняется");
        TPlasticOptions plastic;
        std::string error;
        // Read ahead of the model because the number of stages, announced before Run starts,
        // depends on the load steps.
        if (!ReadPlasticRecords(modelPath, plastic, error))
            return protocol.Fail(kRunBadInput, error);
        // A plastic run reports each load step.
        protocol.Steps(!plastic.Nonlinear() ? 3 : plastic.plastic ? plastic.steps + 1 : 2);
        // A stop requested during the start is honoured before the model is read.
        status = protocol.StopRequested() ? protocol.Fail(kRunStopped, "Расчет прерван")
                                          : Run(protocol, stem, modelPath, method, feature, plastic);
    }
    return status;
}
