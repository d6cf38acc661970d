// The FE window's commands: the parameter steps and runs of the analyses,
// the deletion of results, the list dialogs, renumbering, generation of
// test models, and the states of their actions.
#include <cstdio>

#include "ElementLibrary.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextTools.h"

namespace {
// View hints of the commands.
constexpr std::int32_t HintParametersChanged = 36865;
constexpr std::int32_t HintRenumbered = 4096;
constexpr std::int32_t HintRunEnded = 64;
// Every run, the static one's and the others', offers the FE project.
const char* const FEProjectFilter = "Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv";

// Steps 2 to 4 of a parameter step on an exchange record: false when the
// entry is not loaded or the window is cancelled; else the record's values
// are taken (when confirm allows a change) and changed says whether they
// differed.
template <class Record, class Differs, class Take>
bool RunParameterWindow(const TElementLibrarySlot& slot, std::int32_t code, Record& record, Differs differs, Take take,
                        bool& changed)
{
    if (slot.Execute == nullptr || slot.Execute(code, &record, 0, 0) == 0)
        return false;
    changed = differs();
    take();
    return true;
}
} // namespace

bool TGridDoc::EditCalcOptions(std::uint8_t mode, bool run)
{
    TCalcOptionsExchange record;
    record.calc.Assign(CalcOptions);
    record.calc.WithThermal = CalcOptions.WithThermal;
    record.form.Assign(FormOptions);
    record.resultFlags = GetResultFlags();
    record.mode = mode;
    bool changed = false;
    bool kept = true;
    const bool accepted = RunParameterWindow(
        ElementLibraryPrimary, 11, record,
        [&] {
            return CalcOptions.Differs(record.calc) || FormOptions.Differs(record.form) ||
                   CalcOptions.WithThermal != record.calc.WithThermal;
        },
        [&] {
            // Results are deleted only for a change the user confirms; a
            // run's parameter step leaves them to the run.
            if (changed && !run && record.resultFlags != 0 && !ConfirmDataChange(record.resultFlags)) {
                kept = false;
                return;
            }
            CalcOptions.Assign(record.calc);
            // The pre-run switch is no stored word; the window edits it too.
            CalcOptions.WithThermal = record.calc.WithThermal;
            FormOptions.Assign(record.form);
        },
        changed);
    if (!accepted || !kept)
        return false;
    if (changed)
        Modified = true;
    if (Shell != nullptr)
        Shell->UpdateAllViews(HintParametersChanged, nullptr);
    return true;
}

bool TGridDoc::EditFormOptions(std::uint8_t mode, bool run)
{
    CalcOptions.kind = AnalysisModal;
    return EditCalcOptions(mode, run);
}

namespace {
// The dynamic and seismic steps on their one record each.
template <class Options, class Exchange>
bool EditOneRecord(TGridDoc& doc, Options& options, Exchange& record, Options Exchange::*field, std::int32_t code,
                   bool run)
{
    record.*field = options;
    record.resultFlags = doc.GetResultFlags();
    bool changed = false;
    bool kept = true;
    const bool accepted = RunParameterWindow(
        ElementLibrarySecondary, code, record, [&] { return options.Differs(record.*field); },
        [&] {
            if (changed && !run && record.resultFlags != 0 && !doc.ConfirmDataChange(record.resultFlags)) {
                kept = false;
                return;
            }
            options.Assign(record.*field);
        },
        changed);
    if (!accepted || !kept)
        return false;
    if (changed)
        doc.Modified = true;
    if (doc.Shell != nullptr)
        doc.Shell->UpdateAllViews(HintParametersChanged, nullptr);
    return true;
}
} // namespace

bool TGridDoc::EditDynOptions(std::uint8_t mode, bool run)
{
    TDynOptionsExchange record;
    record.mode = mode;
    return EditOneRecord(*this, DynOptions, record, &TDynOptionsExchange::dyn, 41, run);
}

bool TGridDoc::EditSeismOptions(std::uint8_t mode, bool run)
{
    CalcOptions.kind = AnalysisSeismic;
    TSeismOptionsExchange record;
    record.mode = mode;
    return EditOneRecord(*this, SeismOptions, record, &TSeismOptionsExchange::seism, 42, run);
}

bool TGridDoc::EditCalcParameters()
{
    if (Fitting != nullptr)
        return FittingPort != nullptr && FittingPort->EditFittingParameters(0, false);
    return EditCalcOptions(0, false);
}

std::string TGridDoc::RunRefusal() const
{
    const std::int32_t kind = CalcOptions.kind;
    if (Fitting != nullptr || kind == AnalysisModal)
        return {};
    const CGridModel* model = GetFirstModel();
    if (model == nullptr)
        return "Нет КЭ-модели";
    if (kind == AnalysisDynamics || kind == AnalysisVibration || kind == AnalysisSeismic) {
        // The responses on the modes take neither node dampers nor a
        // prescribed motion of the supports.
        std::string text;
        for (const CGridNode* node : model->nodes) {
            if (node == nullptr)
                continue;
            for (int d = 0; d < 6; ++d) {
                if (node->dampers != nullptr && node->dampers->HasValue(d)) {
                    FormatToString(text, "Демпферы в узлах в динамическом расчёте не учитываются: узел %d",
                                   node->GetPosition());
                    return text;
                }
                if (node->constraints != nullptr && node->constraints->HasValue(d)) {
                    FormatToString(text,
                                   "Ненулевые заданные перемещения в динамическом расчёте не учитываются: узел %d",
                                   node->GetPosition());
                    return text;
                }
            }
        }
        return {};
    }
    if (model->superElementRefs.GetCount() > 0)
        return "Суперэлементы, заданные матрицами, в расчёт не входят: модель не рассчитывается";
    if (kind == AnalysisMatrix) {
        if (model->externalNodes.GetCount() == 0)
            return "Матрица суперэлемента не формируется: у модели нет внешних узлов";
        return {};
    }
    const bool plastic = kind == AnalysisPlastic || kind == AnalysisAutofrettage || kind == AnalysisLimitLoad;
    if (!plastic)
        return {};
    if (model->constraintEquations.GetCount() > 0)
        return "Упругопластический расчёт не учитывает кинематические уравнения: модель не рассчитывается";
    if (model->loadVariants.GetCount() > 1)
        return "Упругопластический расчёт ведётся по одному варианту нагрузки: модель не рассчитывается";
    for (const CBaseFE* element : model->elements)
        if (element != nullptr && !element->IsSolid()) {
            std::string text;
            FormatToString(text, "Упругопластический расчёт ведётся только для объёмных элементов: элемент %d",
                           element->GetPosition());
            return text;
        }
    return {};
}

void TGridDoc::RunWithKind(std::int32_t kind, const char* filter)
{
    if (PathName.empty() && !SaveAsDialog(filter))
        return;
    const std::int32_t kept = CalcOptions.kind;
    if (kind >= 0)
        CalcOptions.kind = kind;
    // A model the run would not solve as it stands is said so, and no run
    // starts.
    if (const std::string refusal = RunRefusal(); !refusal.empty()) {
        CalcOptions.kind = kept;
        if (Shell != nullptr)
            Shell->ShowAppMessage(refusal.c_str(), nullptr, 0x10);
        return;
    }
    if (Windows != nullptr)
        Windows->ExecuteMonitor(*this);
    CalcOptions.kind = kept;
    if (Shell != nullptr)
        Shell->UpdateAllViews(HintRunEnded, nullptr);
}

void TGridDoc::RunAfterStep(bool (TGridDoc::*step)(std::uint8_t, bool), std::int32_t kind)
{
    // A fitting takes its own parameter command in place of the step.
    const bool accepted = Fitting != nullptr ? FittingPort != nullptr && FittingPort->EditFittingParameters(0, true)
                                             : (this->*step)(0, true);
    if (accepted)
        RunWithKind(kind, FEProjectFilter);
}

void TGridDoc::RunStaticAnalysis()
{
    RunAfterStep(&TGridDoc::EditCalcOptions, -1);
}

void TGridDoc::RunModalAnalysis()
{
    RunAfterStep(&TGridDoc::EditFormOptions, AnalysisModal);
}

void TGridDoc::RunDynamicAnalysis()
{
    RunAfterStep(&TGridDoc::EditDynOptions, AnalysisDynamics);
}

void TGridDoc::RunSeismicAnalysis()
{
    RunAfterStep(&TGridDoc::EditSeismOptions, AnalysisSeismic);
}

void TGridDoc::RunVibrationAnalysis()
{
    // The run takes the first model's polyharmonic loads and no other
    // parameters: without them there is nothing to compute, and the user
    // is told so rather than shown a failing run.
    const CGridModel* model = GetFirstModel();
    const int loads = model != nullptr ? model->polyharmonicLoads.GetCount() : 0;
    if (loads == 0) {
        if (Shell != nullptr)
            Shell->ShowAppMessage("Расчёт на вибрационные воздействия\n\nВ модели нет полигармонических нагрузок "
                                  "(VIBR): рассчитывать нечего.",
                                  nullptr, 0x30); // warning icon, OK
        return;
    }
    if (Shell != nullptr)
        Shell->ShowAppMessage("Расчёт на вибрационные воздействия", nullptr, 0); // OK
    RunWithKind(AnalysisVibration, FEProjectFilter);
}

void TGridDoc::DeleteResultsCommand()
{
    if (!HasResults() || !AskToDeleteResults("Проект \"%s\"\n\nРезультаты расчёта будут удалены. Продолжить?\n"))
        return;
    if (Shell != nullptr)
        Shell->UpdateAllViews(HintParametersChanged, nullptr);
}

void TGridDoc::ShowList(int mode)
{
    if (Windows != nullptr)
        Windows->ExecuteGridListDlg(mode);
}

void TGridDoc::PackNodeNumbers()
{
    if (ActiveModel == nullptr)
        return;
    ActiveModel->CompactNodes();
    ActiveModel->LinkAndNumber();
    if (Shell != nullptr) {
        Shell->UpdateDocumentScenes();
        Shell->UpdateAllViews(HintRenumbered, nullptr);
    }
}

void TGridDoc::RenumberNodesRCM()
{
    if (ActiveModel == nullptr)
        return;
    ActiveModel->EmptyHook(0);
    Modified = true;
    if (Shell != nullptr) {
        Shell->UpdateDocumentScenes();
        Shell->UpdateAllViews(HintRenumbered, nullptr);
    }
}

void TGridDoc::ShuffleNodeNumbers()
{
    if (ActiveModel == nullptr)
        return;
    ActiveModel->ShuffleNodeNumbers(Message);
    ActiveModel->LinkAndNumber();
    Modified = true;
    if (Shell != nullptr) {
        Shell->UpdateDocumentScenes();
        Shell->UpdateAllViews(HintRenumbered, nullptr);
    }
}

namespace {
// Steps 1 and 2 of the generation commands: the window, then the question
// about results; false when either is declined.
bool AskGeneration(TGridDoc& doc, TGenerationRecord& record, TGenerationKind kind)
{
    // A fitting's models are built from its parameters and shared with it.
    if (doc.Fitting != nullptr)
        return false;
    if (ElementLibraryPrimary.Execute == nullptr || ElementLibraryPrimary.Execute(3, &record, kind, 0) == 0)
        return false;
    return doc.ConfirmDataChange(doc.GetResultFlags());
}
} // namespace

void TGridDoc::GenerateIsoBox()
{
    TGenerationRecord record;
    if (!AskGeneration(*this, record, kGenerateBox))
        return;
    const float* l = record.sizes;
    const std::int32_t* n = record.counts;
    switch (record.variant) {
    case 0:
        BuildHexahedronBox(l[0], l[1], l[2], n[0], n[1], n[2]);
        break;
    case 1:
        BuildWedgeBox(l[0], l[1], l[2], n[0], n[1], n[2]);
        break;
    case 2:
        BuildTetrahedronBox(l[0], l[1], l[2], n[0], n[1], n[2]);
        break;
    default:
        break;
    }
}

void TGridDoc::GeneratePlate()
{
    TGenerationRecord record;
    if (!AskGeneration(*this, record, kGeneratePlate))
        return;
    const float* l = record.sizes;
    const std::int32_t* n = record.counts;
    if (record.variant == 0)
        BuildQuadPlate(l[0], l[1], n[0], n[1], l[2], 0);
    else if (record.variant == 1)
        BuildTrianglePlate(l[0], l[1], n[0], n[1], l[2], 1);
}

void TGridDoc::GenerateBeam()
{
    // A command named for a beam makes beams, not the plate.
    TGenerationRecord record;
    if (!AskGeneration(*this, record, kGenerateBeam))
        return;
    BuildBeamLine(record.sizes[0], record.counts[0], record.sizes[1], record.sizes[2]);
}

void TGridDoc::UpdateFittingAction(TActionBinding& binding, const char* plain, const char* const fitting[7],
                                   const char* tail) const
{
    binding.SetEnabled(!Models.empty());
    if (Fitting == nullptr || FittingPort == nullptr) {
        binding.SetCaption(plain);
        return;
    }
    // Captions in the order tee, elbow, pipe, reducer, expansion joint,
    // pipe weld, mitre joint.
    const char* caption = nullptr;
    switch (FittingPort->GetKind()) {
    case 1:
        caption = fitting[0];
        break;
    case 2:
        caption = fitting[1];
        break;
    case 6:
        caption = fitting[2];
        break;
    case 3:
        caption = fitting[3];
        break;
    case 4:
        caption = fitting[4];
        {
            const std::int32_t type = FittingPort->GetExpansionJointType();
            if (type >= 5 && type <= 7)
                binding.SetEnabled(false);
        }
        break;
    case 5:
        caption = FittingPort->GetWeldFlag() ? fitting[5] : fitting[6];
        break;
    default:
        break;
    }
    binding.SetCaption(caption == nullptr ? plain : std::string(caption) + tail);
}

void TGridDoc::UpdateCalcParametersAction(TActionBinding& binding) const
{
    static const char* const captions[7] = {
        "Параметры модели тройника",     "Параметры модели отвода",
        "Параметры модели трубы",        "Параметры модели перехода",
        "Параметры модели компенсатора", "Параметры модели сварного соединения труб",
        "Параметры модели косого стыка"};
    UpdateFittingAction(binding, "Параметры расчёта", captions, "...");
}

void TGridDoc::UpdateRunAction(TActionBinding& binding) const
{
    static const char* const captions[7] = {
        "Расчёт модели тройника",     "Расчёт модели отвода",
        "Расчёт модели трубы",        "Расчёт модели перехода",
        "Расчёт модели компенсатора", "Расчёт модели сварного соединения труб",
        "Расчёт модели косого стыка"};
    UpdateFittingAction(binding, "Расчёт КЭ модели", captions, "...");
}

void TGridDoc::UpdateExportResultsAction(TActionBinding& binding) const
{
    binding.SetEnabled(HasResults());
    binding.SetVisible(false);
}
