/*
 * Runs one modal analysis from command line to exit status. FennickMain checks the options and
 * starts the PETSc and SLEPc sessions, then Run reads the method tables and the model, assembles
 * stiffness and mass, solves, and passes the modes to WriteResults. One protocol object goes
 * through all stages and carries progress, errors and the stop request. A stage that ends with a
 * code other than kRunDone ends the run, and RunStatus turns that code into the exit status.
 */
#include "FennickMain.h"

#include <slepcsys.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "FeSystem.h"
#include "GridModel.h"
#include "ModalFiles.h"
#include "ModalSolver.h"
#include "ModalTables.h"
#include "RunProtocol.h"
#include "SolverTables.h"
#include "StaticRun.h"

namespace {
// Used twice: FennickMain refuses any other -feature value, and WriteResults puts the same number
// into the step index.
constexpr int ModalFeature = 72;
// The solver's IsDirect lists the same three keys. A key added only here would pass the command
// line and then, without a frequency range, be solved by conjugate gradients.
const char* const DirectMethods[] = {"veltor", "mumps", "pardiso"};

// Passes the solver's callbacks on to the protocol, which it only refers to, so the protocol must
// outlive it.
class CProtocolWatch : public CModalWatch {
public:
    explicit CProtocolWatch(TRunProtocol& protocol) : m_Protocol(protocol) {}
    bool StopRequested() override { return m_Protocol.StopRequested(); }
    void Converged(int count) override { m_Protocol.StepDone(3, "Найдено форм: " + std::to_string(count)); }
    void Log(const std::string& line) override { m_Protocol.Log(line); }

private:
    TRunProtocol& m_Protocol;
};

// SLEPc on top of the PETSc session; ends before it.
class CSlepcSession {
public:
    CSlepcSession(int& argc, char**& argv) : m_Started(SlepcInitialize(&argc, &argv, nullptr, nullptr) == 0) {}
    ~CSlepcSession()
    {
        if (m_Started)
            SlepcFinalize();
    }
    bool Started() const { return m_Started; }

private:
    bool m_Started;
};

bool KnownMethod(const std::string& key)
{
    for (const char* direct : DirectMethods)
        if (key == direct)
            return true;
    return key == "cg";
}

TModalSettings SettingsOf(const CModalTables& t, const std::string& method)
{
    TModalSettings s;
    s.ModeCount = t.NITER;
    s.ExtraBasis = t.NBLOK;
    s.MaxIterations = t.NIL;
    s.Tolerance = t.EPS;
    s.Shift = t.Shift();
    // Without a range LowHz and HighHz both stay 0, TModalSettings::HasRange is false, and the
    // solver looks for ModeCount modes about the shift instead.
    if (t.HasRange()) {
        s.LowHz = t.FREQ1;
        s.HighHz = t.FREQ2;
        s.MaxInRange = t.NMAX;
    }
    s.Method = method;
    // Matters only for "cg" without a range; the direct solves never read it.
    s.Preconditioner = t.KPREC > 0 ? "icc" : "sor";
    s.Normalisation = t.KNORM;
    return s;
}

// "omega рад/с ( f Гц )" of an eigenvalue.
std::string FrequencyText(double lambda)
{
    char text[96];
    // Lambda 400 prints as 20 rad/s and 3.1831 Hz; a negative lambda prints as 0 for both.
    std::snprintf(text, sizeof text, "%.6G рад/с ( %.6G Гц )", TModalResult::CircularFrequencyOf(lambda),
                  TModalResult::FrequencyOf(lambda));
    return text;
}

// Gathering a shape is collective, so every rank runs the first loop, and only the master then
// opens files. The shapes are on the master alone; on the other ranks each gathered vector is
// empty.
unsigned WriteResults(TRunProtocol& protocol, const std::string& stem, const CModalTables& tables,
                      const CGridModel& model, const TDofMap& map, const std::vector<TModelPiece>& pieces,
                      const TModalResult& modes)
{
    // The document reads circular frequencies.
    std::vector<double> omega;
    std::vector<std::vector<double>> shapes;
    for (std::size_t m = 0; m < modes.Shapes.size(); ++m) {
        omega.push_back(TModalResult::CircularFrequencyOf(modes.Eigenvalues[m]));
        std::vector<double> values;
        if (!GatherModeShape(modes.Shapes[m], map, values))
            return kRunSolverFailed;
        shapes.push_back(std::move(values));
    }
    unsigned code = kRunDone;
    if (protocol.IsMaster()) {
        // A file per piece of the model (superelement, or member of an
        // assembly), its nodes in their own order.
        std::vector<std::string> shapeFiles;
        std::vector<std::vector<int>> serials;
        // With no pieces listed the loop still runs once and puts nodes 1 to GetCount() into a
        // single file, number 1.
        for (std::size_t p = 0; p < std::max<std::size_t>(pieces.size(), 1); ++p) {
            shapeFiles.push_back(ResultFileName(stem, "EIGFORM", static_cast<int>(p) + 1));
            // Removed even when no shapes will be written, so that a run with NVEC 0 does not
            // leave an earlier run's shapes beside the new frequencies.
            std::remove(shapeFiles.back().c_str());
            serials.emplace_back();
            const int first = pieces.empty() ? 1 : pieces[p].firstNode;
            const int last = pieces.empty() ? model.nodes.GetCount() : pieces[p].lastNode;
            for (int n = first; n <= last; ++n)
                if (const CGridNode* node = model.GetNode(n))
                    serials.back().push_back(node->serial);
        }
        // NVEC 0 asks for the frequencies alone.
        const bool withShapes = tables.NVEC != 0 && !shapes.empty();
        bool good = WriteFrequencyFile(stem + ".F13", omega);
        for (std::size_t p = 0; p < shapeFiles.size() && good && withShapes; ++p)
            good = WriteModeShapes(shapeFiles[p], map, shapes, &serials[p]);
        // The step index comes last and is written only if the other files succeeded. On a failure
        // the frequencies and all shape files go together, so no partial set of them remains.
        if (!good || !WriteStepIndex(stem + "_res.001", 1, ModalFeature)) {
            std::remove((stem + ".F13").c_str());
            for (const std::string& name : shapeFiles)
                std::remove(name.c_str());
            code = kRunWriteFailed;
        }
    }
    return AgreedCode(code);
}

// Returns early only while no matrix exists; from the assembly on, every outcome sets code and
// falls through to the MatDestroy calls at the end.
unsigned Run(TRunProtocol& protocol, const std::string& stem, const std::string& methodFile,
             const std::string& method)
{
    CModalTables tables;
    if (!tables.Read(methodFile))
        return protocol.Refuse(kRunBadInput, tables.Error);
    if (tables.CMS != 0)
        return protocol.Refuse(kRunNotComputed, "синтез форм (CMS) не выполняется");
    CGridModel model;
    TDofMap map;
    std::string error;
    std::vector<TModelPiece> pieces;
    if (!ReadSolverTables(stem + ".dat", model, error, {}, &pieces))
        return protocol.Refuse(kRunBadInput, error);
    if (!BuildDofMap(model, map, error))
        return protocol.Refuse(kRunNotComputed, error);
    protocol.StepDone(1, "Чтение данных");
    if (protocol.StopRequested())
        return kRunStopped;

    TFeSystem system(model, map);
    // Must start as null: the mass is not assembled when the stiffness fails, and MatDestroy
    // passes over a null matrix.
    Mat K = nullptr, M = nullptr;
    const bool formed = system.AssembleStiffness(MATAIJ, &K, error) && system.AssembleMass(MATAIJ, &M, error);
    unsigned code = kRunDone;
    if (!formed) {
        code = kRunBadInput;
        protocol.Fail(code, error);
    } else {
        protocol.Log("Уравнений: " + std::to_string(map.equationCount));
        protocol.StepDone(2, "Формирование матриц");
        CProtocolWatch watch(protocol);
        // Owns the shape vectors and releases them at the end of this block, before the matrices
        // and well before PETSc is finalised.
        TModalResult modes;
        const EModalEnd end = protocol.StopRequested() ? EModalEnd::Stopped
                                                       : SolveModes(K, M, SettingsOf(tables, method), watch, modes, error);
        if (end == EModalEnd::Stopped) {
            code = kRunStopped;
        } else if (end == EModalEnd::Failed) {
            code = kRunSolverFailed;
            protocol.Fail(code, error);
        } else {
            protocol.StepDone(3, "Найдено форм: " + std::to_string(modes.Shapes.size()));
            for (std::size_t m = 0; m < modes.Shapes.size(); ++m)
                protocol.Log("Форма " + std::to_string(m + 1) + ": " + FrequencyText(modes.Eigenvalues[m]));
            code = WriteResults(protocol, stem, tables, model, map, pieces, modes);
            if (code != kRunDone)
                protocol.Fail(code, "результаты не записаны");
        }
    }
    MatDestroy(&K);
    MatDestroy(&M);
    return code;
}
} // namespace

int FennickMain(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    TRunProtocol protocol("Fennick");
    const std::string stem = CommandOption(argc, argv, "-prjname");
    const std::string methodFile = CommandOption(argc, argv, "-datname");
    const std::string method = CommandOption(argc, argv, "-method");
    const std::string cmsMethod = CommandOption(argc, argv, "-method_cms");
    // Text that is not a number gives 0, which the check below refuses like any other wrong
    // feature.
    const int feature = std::atoi(CommandOption(argc, argv, "-feature").c_str());
    if (stem.empty() || methodFile.empty() || !KnownMethod(method) || feature != ModalFeature)
        return protocol.Fail(kRunBadCommandLine, "неверная командная строка");
    TPetscSession session(argc, argv, stem + "_FORM.petscrc");
    // Declared after the PETSc session and so destroyed before it. SLEPc finds PETSc already
    // running and leaves its finalisation to that session.
    CSlepcSession slepc(argc, argv);
    if (!session.Started() || !slepc.Started())
        return protocol.Fail(kRunSolverFailed, "не запускается SLEPc");
    protocol.Log("Метод " + method + ", CMS " + cmsMethod);
    protocol.Steps(4);
    unsigned code = protocol.StopRequested() ? kRunStopped : Run(protocol, stem, methodFile, method);
    if (code == kRunDone) {
        protocol.StepDone(4, "Запись результатов");
        protocol.Steps(0);
    } else if (code == kRunStopped) {
        // Run returns a stop without a message, while its failures were already reported where
        // they arose.
        protocol.Log("Расчёт прерван");
    }
    return RunStatus(code);
}
