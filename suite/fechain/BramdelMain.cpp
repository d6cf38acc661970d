// Bramdel "stem" "data file" feature: reads and checks the solver tables of
// the run, so that Gorrick finds a model it can compute.
#include <cstdio>
#include <cstdlib>

#include "ElementMatrices.h"
#include "GridModel.h"
#include "RunProtocol.h"
#include "SolverTables.h"

// Acts as a gate before the solver: it reads the tables, builds the DOF map and computes the
// stiffness of each element just to see that it can be had. The first failure ends the run with
// its own status.
int main(int argc, char** argv)
{
    // Unbuffered, so that a process reading the output through a pipe gets each message at once.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Bramdel");
    // argc counts the program name, so three arguments are needed.
    if (argc < 4)
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    const std::string stem = argv[1];
    const std::string dataPath = argv[2];
    // atoi gives 0 for text that is not a number; the value is just logged.
    const int feature = std::atoi(argv[3]);
    protocol.Log("Bramdel: подготовка данных (признак " + std::to_string(feature) + ")");
    protocol.Steps(2);
    if (protocol.StopRequested())
        return protocol.Fail(kRunStopped, "Расчет прерван");
    CGridModel model;
    std::string error;
    if (!ReadSolverTables(dataPath, model, error))
        return protocol.Fail(kRunBadInput, error);
    TDofMap map;
    bool badEquation = false;
    // The flag separates a bad constraint equation, reported as bad input, from other failures of
    // the map.
    if (!BuildDofMap(model, map, error, &badEquation))
        return protocol.Fail(badEquation ? kRunBadInput : kRunNotComputed, error);
    protocol.StepDone(1, "Чтение данных");
    // Every element must give a stiffness before the solver starts.
    TElementMatrix matrix;
    int elements = 0;
    for (const CBaseFE* element : model.elements) {
        if (element == nullptr)
            continue;
        if (!ElementStiffness(*element, map, matrix, error))
            return protocol.Fail(kRunNotComputed, error);
        // Asks for a stop after every 1000 elements computed; null entries are not counted.
        if (++elements % 1000 == 0 && protocol.StopRequested())
            return protocol.Fail(kRunStopped, "Расчет прерван");
    }
    protocol.Log("Узлов " + std::to_string(map.dofCount.size()) + ", элементов " + std::to_string(elements) +
                 ", уравнений " + std::to_string(map.equationCount) + ", вариантов нагрузки " +
                 std::to_string(std::max(1, model.loadVariants.GetCount())));
    // Written after the element loop, so a model that fails the check leaves no new summary.
    if (std::FILE* summary = std::fopen((stem + "_SBramdel.001").c_str(), "w")) {
        std::fprintf(summary, "%d %d %ld\n", static_cast<int>(map.dofCount.size()), elements,
                     static_cast<long>(map.equationCount));
        std::fclose(summary);
    } else {
        return protocol.Fail(kRunWriteFailed, "не записан файл \"" + stem + "_SBramdel.001\"");
    }
    protocol.StepDone(2, "Проверка данных");
    return RunStatus(kRunDone);
}
