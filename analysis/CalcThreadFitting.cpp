// The fitting branch of the calculation thread: the static run over the
// loading variants with its optional heat-conduction step, the superelement
// matrix, the heat-conduction run of its own and the plastic runs.
#include <memory>
#include <cstdio>

#include "CalcThread.h"
#include "GridCommandLines.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "OrvJoint.h"
#include "PreviousResults.h"
#include "SolverMonitor.h"
#include "SolverRunner.h"
#include "SolverWorkFiles.h"
#include "TextError.h"

namespace {
struct TFittingCaptions {
    const char* Static;
    const char* Thermal;
    const char* Matrix; // null: no matrix of its own (feature 4)
};

constexpr TFittingCaptions kCaptions[] = {
    {"Расчет НДС тройника", "Решение стационарной задачи теплопроводности для тройника",
     "формирование матрицы суперэлемента для тройника"},
    {"Расчет НДС отвода", "Решение стационарной задачи теплопроводности для отвода",
     "формирование матрицы суперэлемента для отвода"},
    {"Расчет НДС перехода", "Решение стационарной задачи теплопроводности для перехода",
     "формирование матрицы суперэлемента для перехода"},
    {"Расчет НДС компенсатора", "Решение стационарной задачи теплопроводности для компенсатора",
     "формирование матрицы суперэлемента для компенсатора"},
    {"Расчет НДС косого стыка", "Решение стационарной задачи теплопроводности для косого стыка",
     "формирование матрицы суперэлемента для косого стыка"},
    {"Расчет НДС прямой трубы", nullptr, nullptr},
};
constexpr TFittingCaptions kPipeWeld = {"Расчет НДС сварного соединения прямых труб",
                                        "Решение стационарной задачи теплопроводности для сварного соединения прямых труб",
                                        "формирование матрицы суперэлемента для косого стыка"};
constexpr TFittingCaptions kNoCaptions = {nullptr, nullptr, nullptr};

const TFittingCaptions& CaptionsOf(const TOrvElement& fitting)
{
    const int kind = fitting.GetKind();
    if (kind == FittingJoint) {
        const auto* joint = dynamic_cast<const TOrvJoint*>(&fitting);
        if (joint != nullptr && joint->JointType != 0)
            return kPipeWeld;
    }
    return kind >= 1 && kind <= 6 ? kCaptions[kind - 1] : kNoCaptions;
}

// Restores the fitting's load value when the autofrettage run leaves early.
class TLoadValueGuard {
public:
    explicit TLoadValueGuard(TOrvElement& fitting) : m_Fitting(fitting), m_Kept(fitting.GetLoadValue()) {}
    TLoadValueGuard(const TLoadValueGuard&) = delete;
    TLoadValueGuard& operator=(const TLoadValueGuard&) = delete;
    ~TLoadValueGuard() { m_Fitting.SetLoadValue(m_Kept); }
    float Kept() const { return m_Kept; }

private:
    TOrvElement& m_Fitting;
    float m_Kept;
};

constexpr char NoMesh[] = "Ошибка: Для данных параметров не удалось сгенерировать сетку!";

// A model rebuilt for a phase takes the place of the fitting's models and
// reads its problem from the document.
// A phase's own model, the run's to keep: the document's models (the views
// draw them while the run goes on) stay as they are; the mesh is theirs,
// only the load value differs.
std::unique_ptr<CGridModel> BuildPhaseModel(TOrvElement& fitting, TGridDoc* document)
{
    std::unique_ptr<CGridModel> model(fitting.BuildModel(0));
    if (model != nullptr)
        model->document = document;
    return model;
}
} // namespace

bool TCalcThread::RunFittingAnalysis()
{
    // The FE window's modal, dynamic, vibration and seismic commands set the
    // document's own kind for their run. The fitting's static chain would
    // run on data written for that kind, which the solvers refuse. The modes
    // are those of a variant's model; the chain's dynamic runs take a text
    // model the fitting's variants do not make: say so and end.
    switch (GridDoc->CalcOptions.kind) {
    case AnalysisModal:
        return RunFittingModal();
    case AnalysisDynamics:
    case AnalysisVibration:
    case AnalysisSeismic:
        Log("Для модели детали расчёты на динамические воздействия не выполняются (вид расчёта %d)",
            GridDoc->CalcOptions.kind);
        m_Monitor.KeepRunning = false;
        FinishRun();
        return false;
    default:
        break;
    }
    const int kind = GridDoc->Fitting->CalcOptions.kind;
    switch (kind) {
    case AnalysisElastic:
        return RunFittingStatic();
    case AnalysisMatrix:
        return RunFittingMatrix();
    case AnalysisThermal:
        return RunFittingThermal(true);
    case AnalysisPlastic:
    case AnalysisAutofrettage:
    case AnalysisLimitLoad:
        return RunFittingPlastic();
    default:
        // Nothing runs for this kind; the monitor must not wait for a run.
        Log("Для вида расчёта %d расчёт фитинга не выполняется", kind);
        m_Monitor.KeepRunning = false;
        FinishRun();
        return false;
    }
}

bool TCalcThread::RunFittingModal()
{
    TOrvElement& fitting = *GridDoc->Fitting;
    m_Monitor.SetCaption("Ход расчёта собственных чстот и форм");
    m_Monitor.KeepRunning = true;
    const std::string stem = GridDoc->PathStem;
    LogStartStamp();
    m_Monitor.AddLogLine("Расчёт собственных частот и форм");
    // The first variant's model, held as its static run holds it: the whole
    // model, or the quarter of the symmetric conditions on both planes,
    // whose modes are the whole fitting's of that symmetry. Written with the
    // other variants' models, as an FE model's run writes all its models,
    // the eigenproblem program finds the stiffness singular.
    m_Monitor.AddLogLine(fitting.GetVariantCaption(0));
    CGridModel* model = fitting.GetModel(0);
    if (model == nullptr)
        return RunFailure(NoMesh);
    m_Monitor.AddLogLine("Генерация КЭ-модели");
    const std::string dataPath = stem + ".dat";
    if (!GridDoc->WriteModelTables(dataPath, model))
        return RunFailure(TableFailure().c_str());
    return RunModalChain(stem, dataPath);
}

bool TCalcThread::RunFittingStatic()
{
    TOrvElement& fitting = *GridDoc->Fitting;
    LogStartStamp();
    m_Monitor.KeepRunning = true;
    const std::string stem = GridDoc->PathStem;
    const bool withThermal = fitting.CalcOptions.WithThermal != 0;
    if (withThermal) {
        if (!RunFittingThermal(false))
            return false;
        m_Monitor.AddLogLine("");
        GridDoc->CalcOptions.kind = AnalysisElastic;
    }
    m_Monitor.KeepRunning = true;
    if (const char* caption = CaptionsOf(fitting).Static)
        m_Monitor.AddLogLine(caption);
    const int feature = fitting.GetKind() + 60;
    for (int v = 0; v < fitting.GetVariantCount(); ++v) {
        m_Monitor.AddLogLine(fitting.GetVariantCaption(v));
        CGridModel* model = fitting.GetModel(v);
        if (model == nullptr)
            return RunFailure(NoMesh);
        if (v == 0 && withThermal) {
            const STAC_LOAD* load = fitting.GetCurrentLoad();
            // The node temperatures go to the variant's temperature case;
            // without them the variant would be solved for the wrong load.
            if (!model->ReadThermalDisplacements(load != nullptr ? load->TempTX : 0.0f))
                return RunFailure("Ошибка: Не удалось прочитать температуры");
        }
        m_Monitor.AddLogLine("Генерация данных для расчетного модуля");
        const std::string prefix = stem + fitting.GetVariantSuffix(v);
        if (!RunModelSolver(prefix, model, fitting.CalcOptions.outputForm, feature))
            return RunFailure("Ошибка: !");
        m_Monitor.AddLogLine("Удаление рабочих файлов");
        DeleteWorkFiles(prefix);
    }
    return EndGridRun(1);
}

bool TCalcThread::RunFittingThermal(bool ownRun)
{
    TOrvElement& fitting = *GridDoc->Fitting;
    GridDoc->CalcOptions.kind = AnalysisThermal;
    if (ownRun)
        LogStartStamp();
    m_Monitor.KeepRunning = true;
    if (const char* caption = CaptionsOf(fitting).Thermal)
        m_Monitor.AddLogLine(caption);
    m_Monitor.AddLogLine("Генерация данных для расчетного модуля");
    const std::string prefix = GridDoc->PathStem + "_therm";
    CGridModel* model = fitting.GetModel(-1);
    if (model == nullptr)
        return RunFailure(NoMesh);
    // The heat problem is solved from the text model alone: the table chain
    // computes statics.
    if (!RunModelSolver(prefix, model, 1, fitting.GetKind() + 60))
        return RunFailure("Ошибка: !");
    m_Monitor.AddLogLine("Удаление рабочих файлов");
    DeleteWorkFiles(prefix);
    if (!ReadResultsStep())
        return false;
    if (ownRun) {
        LogEndStamp(false);
        m_Monitor.KeepRunning = false;
        FinishRun();
    }
    GridDoc->SetChangeWord(32);
    return true;
}

bool TCalcThread::RunFittingMatrix()
{
    const TOrvElement& fitting = *GridDoc->Fitting;
    m_Monitor.KeepRunning = true;
    const std::string stem = GridDoc->PathStem;
    const char* caption = CaptionsOf(fitting).Matrix;
    const int feature = caption != nullptr ? fitting.GetKind() + 60 : 4;
    if (caption != nullptr)
        m_Monitor.AddLogLine(caption);
    m_Monitor.AddLogLine("Генерация КЭ-модели");
    const std::string dataPath = stem + ".dat";
    std::FILE* data = OpenSolverFile(dataPath, "w");
    if (data == nullptr) {
        m_Monitor.AddLogLine("Ошибка: Не удалось открыть файл");
        m_Monitor.Beep();
        DeleteVariantWorkFiles(stem);
        FinishRun();
        return false;
    }
    CCalcOptions& options = GridDoc->CalcOptions;
    if (GridDoc->FormOptions.MCMS != 0) {
        options.shiftFlag = 1;
        options.SHIFT = std::string(SolverMethodName(options.solver)) == "veltor" ? GridDoc->FormOptions.SHIFT
                                                                                          : 0.0f;
    } else {
        options.shiftFlag = 0;
        options.SHIFT = 0.0f;
    }
    const bool written = GridDoc->WriteAllTables(data);
    if (std::fclose(data) != 0 || !written)
        return RunFailure(TableFailure().c_str());
    unsigned code = RunProgram(grid_programs::Bramdel, grid_programs::BramdelArguments(stem, dataPath, feature));
    if (code != SolverNormalEnd) {
        Log("Ошибка при вводе данных (%u)", code);
        return RunFailure(nullptr);
    }
    code = RunProgram(grid_programs::Gorrick,
                      grid_programs::GorrickArguments(stem, dataPath, feature, SolverMethodName(options.solver)));
    if (code != SolverNormalEnd) {
        Log("Ошибка при расчёте (%u)", code);
        return RunFailure(nullptr);
    }
    m_Monitor.AddLogLine("Удаление рабочих файлов");
    DeleteWorkFiles(stem);
    if (!ReadResultsStep())
        return false;
    m_Monitor.KeepRunning = false;
    FinishRun();
    return true;
}

bool TCalcThread::RunFittingPlastic()
{
    TOrvElement& fitting = *GridDoc->Fitting;
    const int kind = fitting.CalcOptions.kind;
    const bool autofrettage = kind == AnalysisAutofrettage;
    LogStartStamp();
    m_Monitor.KeepRunning = true;
    const std::string stem = GridDoc->PathStem;
    if (fitting.GetKind() == FittingPipe)
        m_Monitor.AddLogLine("Расчет НДС трубы");
    else if (const char* caption = CaptionsOf(fitting).Static)
        m_Monitor.AddLogLine(caption);

    // The load value is the fitting's own again on every way out.
    TLoadValueGuard loadValue(fitting);
    std::unique_ptr<CGridModel> phaseModel;
    const CGridModel* model = nullptr;
    if (autofrettage) {
        // Without a raised pressure the first pass would flow nowhere and
        // the run would report residual stresses it never made.
        // The fitting's autofrettage pressure: the pipe's, or as edited.
        if (!(fitting.Pa > 0.0f))
            return RunFailure("Ошибка: Не задано давление автофретирования");
        m_Monitor.AddLogLine("Генерация КЭ-сетки и нагрузок");
        GridDoc->AutofrettageStage = 1;
        fitting.SetLoadValue(fitting.Pa);
        phaseModel = BuildPhaseModel(fitting, GridDoc);
        model = phaseModel.get();
        if (model == nullptr)
            return RunFailure(NoMesh);
    } else if (!fitting.GetModels().empty()) {
        model = fitting.GetModels().front();
    }
    m_Monitor.AddLogLine("Генерация данных для расчетного модуля");
    const std::string modelPath = stem + ".vlt";
    GridDoc->DeleteResults(63);
    // Set aside already, they come back only if the run does not end.
    if (m_Previous != nullptr)
        m_Previous->Cleared();
    const int feature = fitting.GetKind() + 60;
    const auto solve = [&](const CGridModel* phaseModel) -> bool {
        if (phaseModel == nullptr || !phaseModel->WriteTextModel(modelPath))
            return RunFailure("Ошибка: Не удалось открыть файл");
        const unsigned code = RunProgram(grid_programs::Zarmont, BuildStressSolverArgs(stem, modelPath, feature));
        GridDoc->DeleteSolverFiles();
        if (code == SolverStoppedByUser) {
            m_StopSaid = true;
            ThrowText("Прервано по требованию пользователя");
        }
        if (code != SolverNormalEnd) {
            char text[64];
            std::snprintf(text, sizeof text, "Прервано из-за ошибок (%u)", code);
            ThrowText(text);
        }
        return true;
    };
    if (!solve(model))
        return false;
    if (autofrettage) {
        const std::string strainPath = stem + "_pstrain.001";
        fitting.SetLoadValue(loadValue.Kept());
        GridDoc->AutofrettageStage = 3;
        m_Monitor.AddLogLine("Генерация КЭ-сетки и нагрузок");
        phaseModel = BuildPhaseModel(fitting, GridDoc);
        if (phaseModel == nullptr)
            return RunFailure(NoMesh);
        phaseModel->InitialStrainFile = strainPath;
        if (!solve(phaseModel.get()))
            return false;
    }
    if (!ReadResultsStep())
        return false;
    LogEndStamp(true);
    m_Monitor.KeepRunning = false;
    FinishRun();
    return true;
}
