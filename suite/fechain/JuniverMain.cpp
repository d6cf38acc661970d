// Juniver "stem" "table 5 file" feature: turns Gorrick's node values into
// the result files the FE document reads.
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "GridModel.h"
#include "SolverTables.h"
#include "StaticRun.h"

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Juniver");
    // The program's name and three arguments.
    if (argc < 4)
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    const std::string stem = argv[1];
    const std::string table5 = argv[2];
    const int feature = std::atoi(argv[3]);
    protocol.Log("Juniver: вывод результатов (признак " + std::to_string(feature) + ")");
    protocol.Steps(2);
    if (protocol.StopRequested())
        return protocol.Fail(kRunStopped, "Расчет прерван");
    struct stat info {};
    // Table 5 is only tested for existence; the node values themselves are read from the stem's
    // "_displ.veltor" file.
    if (stat(table5.c_str(), &info) != 0)
        return protocol.Fail(kRunBadInput, "нет таблицы 5 \"" + table5 + "\"");
    CGridModel model;
    std::string error;
    TDofMap map;
    TNodeValues solution;
    std::vector<TModelPiece> pieces;
    // The order is needed: the DOF map is built from the model just read, and the node values are
    // placed by that map. The first failure skips the rest and leaves its reason in error.
    if (!ReadSolverTables(stem + ".dat", model, error, {}, &pieces) || !BuildDofMap(model, map, error) ||
        !ReadNodeValuesWork(stem + "_displ.veltor", map, solution, error))
        return protocol.Fail(kRunBadInput, error);
    protocol.StepDone(1, "Чтение перемещений");
    // The pieces read with the tables are handed on, so the results follow the same division of
    // the model.
    const unsigned code = WriteResultFiles(protocol, model, map, stem, solution, feature, pieces);
    if (code != kRunDone)
        return RunStatus(code);
    protocol.StepDone(2, "Запись результатов");
    return RunStatus(kRunDone);
}
