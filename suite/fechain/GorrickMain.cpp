// Gorrick -prjname "stem" -datname "method file" -feature n -method key:
// assembles the tables Bramdel checked and solves every load variant; the
// node values go to the work file Juniver reads. For the modal runs
// (feature 72) it forms the stiffness and the mass and leaves the
// eigenproblem to Fennick. Named with the data file itself as "-datname"
// (the fitting's matrix run writes no method file), or with a method file
// whose last word is 1 (the FE document's matrix analysis), it condenses
// the stiffness onto the external nodes and writes the superelement's
// matrix file "%s_MSE.txt".
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "GridModel.h"
#include "SolverTables.h"
#include "StaticRun.h"
#include "SuperMatrix.h"
#ifdef KESTRUNE_GORRICK_CMS
#include "ModalSolver.h"
#else
// Without SLEPc the watch has nothing to hear.
class CModalWatch {
public:
    virtual ~CModalWatch() = default;
    virtual bool StopRequested() = 0;
    virtual void Converged(int count) = 0;
    virtual void Log(const std::string& line) = 0;
};
#endif

namespace {
// The method file's last word asks for the superelement matrix (the FE
// document's analysis kind 1); a file of fewer words asks for statics. The
// word before it is the matrix dump's format (0 none).
bool MethodFileAsksForMatrix(const std::string& path, int& format)
{
    format = 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;
    int direct = 0, preconditioned = 0, limit = 0, matrix = 0;
    double tolerance = 0.0;
    const int read = std::fscanf(file, "%d %d %lf %d %d %d", &direct, &preconditioned, &tolerance, &limit, &format,
                                 &matrix);
    std::fclose(file);
    if (read < 5)
        format = 0;
    return read == 6 && matrix == 1;
}

class TMatrixWatch : public CModalWatch {
public:
    explicit TMatrixWatch(TRunProtocol& protocol) : protocol(protocol) {}
    bool StopRequested() override { return protocol.StopRequested(); }
    void Converged(int count) override { protocol.Log("Найдено внутренних форм: " + std::to_string(count)); }
    void Log(const std::string& line) override { protocol.Log(line); }

private:
    TRunProtocol& protocol;
};

int RunMatrix(TRunProtocol& protocol, const std::string& stem, int feature)
{
    PetscMPIInt size = 1;
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    if (size > 1)
        return protocol.Fail(kRunNotComputed, "матрица суперэлемента формируется одним процессом");
    CGridModel model;
    std::string error;
    std::vector<TModelPiece> pieces;
    double shift = 0.0;
    if (!ReadSolverTables(stem + ".dat", model, error, TModelPart{}, &pieces, &shift))
        return protocol.Fail(kRunBadInput, error.empty() ? "ошибка в файле данных \"" + stem + ".dat\"" : error);
    if (pieces.size() != 1)
        return protocol.Fail(kRunNotComputed, "матрица формируется для одного суперэлемента без сборок");
    std::vector<int> kept;
    if (!TieExternalNodes(model, pieces[0].external, kept, error))
        return protocol.Fail(kRunBadInput, error);
    TDofMap map;
    bool badEquation = false;
    if (!BuildDofMap(model, map, error, &badEquation))
        return protocol.Fail(badEquation ? kRunBadInput : kRunNotComputed, error);
    protocol.StepDone(1, "Чтение данных");
#ifndef KESTRUNE_GORRICK_CMS
    if (shift > 0.0)
        return protocol.Fail(kRunNotComputed, "внутренние формы CMS не рассчитываются: программа собрана без SLEPc");
#endif
    if (protocol.StopRequested())
        return protocol.Fail(kRunStopped, "Расчет прерван");
    TFeSystem system(model, map);
    TSuperMatrix matrix;
    TMatrixWatch watch(protocol);
    bool stopped = false;
    // The matrix run puts the CMS shift into table 1 (0 without CMS).
    if (!CondenseOntoExternalNodes(system, kept, shift, &watch, matrix, error, &stopped))
        return stopped ? protocol.Fail(kRunStopped, "Расчет прерван") : protocol.Fail(kRunBadInput, error);
    protocol.Log("Матрица жёсткости суперэлемента: " + std::to_string(matrix.nodes.size()) + " узлов, " +
                 std::to_string(matrix.order) + " степеней свободы (из " + std::to_string(map.equationCount) +
                 " уравнений)");
    if (shift > 0.0)
        protocol.Log("Матрица масс и внутренние формы с закреплёнными внешними узлами: " +
                     std::to_string(matrix.modes) + " форм ниже сдвига");
    protocol.StepDone(2, "Конденсация");
    if (!WriteSuperMatrixFile(stem + "_MSE.txt", matrix))
        return protocol.Fail(kRunWriteFailed, "не записана матрица суперэлемента \"" + stem + "_MSE.txt\"");
    if (!WriteStepIndex(stem + "_res.001", 1, feature))
        return protocol.Fail(kRunWriteFailed, "не записан указатель шагов");
    protocol.StepDone(3, "Запись матрицы");
    return RunStatus(kRunDone);
}

int Run(TRunProtocol& protocol, const std::string& stem, const std::string& method, int feature)
{
    // Under MPI each rank keeps the elements of its own rows only.
    PetscMPIInt rank = 0, size = 1;
    MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    const double started = MPI_Wtime();
    CGridModel model;
    std::string error;
    int read = ReadSolverTables(stem + ".dat", model, error, TModelPart{rank, size}) ? 1 : 0;
    MPI_Allreduce(MPI_IN_PLACE, &read, 1, MPI_INT, MPI_MIN, PETSC_COMM_WORLD);
    if (read == 0)
        return protocol.Fail(kRunBadInput, error.empty() ? "ошибка в файле данных \"" + stem + ".dat\"" : error);
    TDofMap map;
    bool badEquation = false;
    if (!BuildDofMap(model, map, error, &badEquation))
        return protocol.Fail(badEquation ? kRunBadInput : kRunNotComputed, error);
    char took[64];
    std::snprintf(took, sizeof took, "Время: чтение данных %.2f с", MPI_Wtime() - started);
    protocol.Log(took);
    protocol.StepDone(1, "Чтение данных");
    if (feature == 72) {
        TFeSystem system(model, map);
        Mat K = nullptr, M = nullptr;
        const bool formed = system.AssembleStiffness(MATAIJ, &K, error) && system.AssembleMass(MATAIJ, &M, error);
        MatDestroy(&K);
        MatDestroy(&M);
        if (!formed)
            return protocol.Fail(kRunBadInput, error);
        protocol.Log("Матрицы жёсткости и масс сформированы: " + std::to_string(map.equationCount) + " уравнений");
        protocol.StepDone(3, "Формирование матриц");
        // A modal run without modes reads its results at once; Fennick,
        // when it runs, writes the index again.
        if (protocol.IsMaster() && !WriteStepIndex(stem + "_res.001", 1, feature))
            return protocol.Fail(kRunWriteFailed, "не записан указатель шагов");
        return RunStatus(kRunDone);
    }
    TNodeValues solution;
    // Only the map is needed past the solve: the displacements go out by it.
    const unsigned code = SolveStatic(protocol, model, map, method, solution, &model);
    if (code != kRunDone)
        return RunStatus(code);
    protocol.StepDone(2, "Решение");
    if (protocol.IsMaster() && !WriteNodeValuesWork(stem + "_displ.veltor", map, solution))
        return protocol.Fail(kRunWriteFailed, "не записаны перемещения");
    protocol.StepDone(3, "Запись перемещений");
    return RunStatus(kRunDone);
}
} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Gorrick");
    const std::string stem = CommandOption(argc, argv, "-prjname");
    const std::string methodFile = CommandOption(argc, argv, "-datname");
    const std::string method = CommandOption(argc, argv, "-method");
    const int feature = std::atoi(CommandOption(argc, argv, "-feature").c_str());
    if (stem.empty() || methodFile.empty())
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    struct stat info {};
    if (stat(methodFile.c_str(), &info) != 0)
        return protocol.Fail(kRunBadInput, "нет файла метода \"" + methodFile + "\"");
    int status = 0;
    {
        TPetscSession session(argc, argv, stem + "_STAC.petscrc");
        if (!session.Started())
            return protocol.Fail(kRunSolverFailed, "PETSc не запущен");
        // The fitting's matrix run names the data file itself; the FE
        // document's says so in its method file.
        int format = 0;
        const bool matrix = MethodFileAsksForMatrix(methodFile, format) || methodFile == stem + ".dat";
        protocol.Log(std::string(matrix ? "Gorrick: матрица суперэлемента" : "Gorrick: статический расчёт") +
                     " (признак " + std::to_string(feature) + ", метод " + method +
                     (session.UsedOptionsFile() ? ", параметры PETSc из файла)" : ")"));
        protocol.Steps(3);
        // The chain writes no matrix dumps: one asked for is said not made.
        if (format != 0)
            protocol.Log("Выгрузка матрицы жёсткости (формат " + std::to_string(format) + ") не выполняется");
        status = protocol.StopRequested() ? protocol.Fail(kRunStopped, "Расчет прерван")
                 : matrix                 ? RunMatrix(protocol, stem, feature)
                                          : Run(protocol, stem, method, feature);
    }
    return status;
}
