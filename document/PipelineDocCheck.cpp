// The input data check before an analysis: every finding is one line of the
// listing, "[Ошибка]" or "[Предупреждение]", counted in the two globals, and
// the check ends with the totals.
#include <cstdarg>

#include "Cp1251.h"
#include "Damper.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "FileUtilities.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "Node.h"
#include "NormTable.h"
#include "PathNames.h"
#include "PipelineDoc.h"
#include "ProgressCallback.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "Vibr.h"

namespace {
constexpr int DamperKind = 225;
// Marks an integer setting that was left empty; CheckIntegrationStep then falls back to the last
// mode found.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// The attribute lets the compiler check the arguments against the format, which is the second
// parameter, with its values from the third on.
void Error(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Warning(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes one finding and counts it. The verdict of CheckInputData rests on this counter, so an
// error written past this function would let the check succeed. The text must bring its own line
// break.
void Error(std::FILE* file, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    ++CheckErrorCount;
}

// The counterpart for findings that don't stop the analysis: its counter shows in the totals but
// not in the verdict.
void Warning(std::FILE* file, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    ++CheckWarningCount;
}

// Printing a null pointer with %s is undefined, so a missing norm name becomes an empty text.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Shared by the modal, seismic, vibration and dynamic checks. It takes several lines of the
// listing but counts as one warning.
void DamperWarning(std::FILE* file)
{
    Warning(file, "[Предупреждение] Расчёт с учётом демпферов методом разложения по собственным формам не "
                  "реализован.\n                 Для учёта демпферов необходимо произвести расчёт методом прямого "
                  "интегрирования уравнений движения.\n");
}

// The loaded modal results when they offer modes; a set without modes
// offers no frequency to compare with.
const TResFreq* ModesWithFrequencies()
{
    // A null answer tells the callers to skip their frequency checks. A non-null one guarantees at
    // least one mode, so asking for frequency 0 is within range.
    return ModeResults != nullptr && ModeResults->GetModeCount() > 0 ? ModeResults : nullptr;
}

// The step of a time integration against a sixth of the period of the mode
// the analysis goes up to.
void CheckIntegrationStep(std::FILE* file, const TResFreq& modes, std::int32_t modeSetting, float step)
{
    const std::int32_t found = modes.GetModeCount();
    // The setting counts from 1 and is used only if such a mode was found. With 10 modes a setting
    // of 4 stays 4, while 0, 12 or an empty one gives 10; the index below is then one less.
    const std::int32_t m = modeSetting != NotGiven && modeSetting >= 1 && modeSetting <= found ? modeSetting : found;
    const double f = modes.GetFrequency(m - 1);
    const double period = 1.0 / f;
    // At 25 Hz the period is 0.04 s and the limit about 0.0067 s, so a step of 0.01 is reported
    // and one of 0.005 isn't.
    if (step > period / 6.0) {
        // The only line with reals: written whatever the user's locale.
        FilePrintf(file,
                   "[Предупреждение] Шаг интегрирования %G сек больше 1/6 минимального периода %G сек (частота "
                   "%.3f Гц)\n",
                   static_cast<double>(step), period, f);
        // Counted by hand, because this line doesn't go through Warning.
        ++CheckWarningCount;
    }
}

// Gives the first element of the wanted type in the node's own order, or null. Further ones of the
// same type on the node aren't looked at.
template <class T>
T* FirstOnNode(const TNode& node)
{
    for (TElement* element : node.Elements)
        if (auto* typed = dynamic_cast<T*>(element))
            return typed;
    return nullptr;
}

// Writes the run's line about an action number that names no action.
void RunActionError(std::FILE* file, const TSuperElement& run, int cursor, std::int32_t action, const char* what)
{
    // A negative cursor stands for an elbow and holds its number with all bits flipped: -1 means
    // elbow 0 and -3 means elbow 2. Other cursors are printed as they are.
    if (cursor < 0)
        Error(file, "[Ошибка] Участок №%d(%d отвод). %s %d не найдено.\n", run.GetNumber(), ~cursor, what, action);
    else
        Error(file, "[Ошибка] Участок №%d(%d). %s %d не найдено.\n", run.GetNumber(), cursor, what, action);
}
} // namespace

namespace {
const char RunDataWhereText[] =
    "    Значения участков задаются в панели ввода (Вид -> Панель ввода), вкладка \"Детали\": выберите деталь\n"
    "    участка (в строке \"Участок №N(k)\" N - номер участка, k - сечение) и заполните на её странице группы\n"
    "    \"Сечение\", \"Материал\", \"Циклика\", \"Нагрузка\"; свойства материала можно взять из БД по материалам\n"
    "    (Файл -> Базы данных).\n";
} // namespace

// Opens the listing for appending, so its earlier text stays, and runs the check into it. False
// means that the file couldn't be opened, that errors were found or that the check was cancelled;
// the caller can't tell these apart from the result.
bool TPipelineDoc::RunInputCheck(const char* listingPath, int kind)
{
    std::FILE* file = std::fopen(Cp1251ToUtf8(listingPath != nullptr ? listingPath : "").c_str(), "a");
    if (file == nullptr)
        return false;
    std::fputs("---------------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ---------------------\n\n", file);
    const bool passed = CheckInputData(file, kind);
    std::fclose(file);
    return passed;
}

// Goes from the common data through runs, nodes and matrix elements to the data of the chosen
// analysis. A finding doesn't end the check, so one pass lists them all; only a cancel from the
// progress callback leaves early.
bool TPipelineDoc::CheckInputData(std::FILE* file, int kind)
{
    // Both counters are global and start anew here, so the totals and the verdict cover this check
    // alone.
    CheckErrorCount = 0;
    CheckWarningCount = 0;

    // Temperature histories are asked for in the static check only, and only under these norm
    // codes.
    if (kind == 1 && (NormCode == 3 || NormCode == 4 || NormCode == 402 || NormCode == 403 || NormCode == 404) &&
        THistories.IsEmpty())
        Warning(file, "[Предупреждение] Общие данные: Температурные истории не заданы\n");

    int number = 0;
    for (const TMat* material : Materials) {
        // Materials are numbered from 1 in list order; the same number goes to IsMaterialUsed and
        // into the messages.
        ++number;
        const bool used = IsMaterialUsed(number);
        // An empty material that nothing uses is passed over in silence.
        if (material->IsEmpty() && used)
            Error(file, "[Ошибка] Общие данные: Отсутствуют свойства материала №%d '%s'\n", number,
                  material->Name.c_str());
        // The same mismatch weighs differently: a used material for other norms is an error and
        // blocks the run, an unused one is only a warning.
        if (NormsDiffer(material->NormCode, NormCode)) {
            const char* document = OrEmpty(GetNormDocumentName(material->NormCode));
            const char* branch = OrEmpty(GetNormBranchName(material->NormCode));
            if (used)
                Error(file, "[Ошибка] Общие данные: Используемый материал №%d '%s' предназначен для норм %s (%s)\n",
                      number, material->Name.c_str(), document, branch);
            else
                Warning(file, "[Предупреждение] Общие данные: Материал №%d '%s' предназначен для норм %s (%s)\n",
                        number, material->Name.c_str(), document, branch);
        }
    }

    if (HasSoilElements(1) && GroundPropsList.IsEmpty())
        Error(file, "[Ошибка] Общие данные: не заданы свойства грунтов\n");

    number = 0;
    for (const TLoadCombination* combination : LoadCombinations) {
        ++number;
        if (combination->AllFactorsZero())
            Error(file, "[Ошибка] Общие данные: комбинация нагрузок №%d с нулевыми коэффициентами\n", number);
    }

    // A blocked spring support without friction holds nothing the test
    // stage's friction would move.
    if (TypTre > 0 && uTrenIsp > 0 && HasSpringSupportWithFriction())
        Error(file, "[Ошибка] Общие данные: Расчёт с учётом трения на этапе испытаний при заклиненных пружинных "
                    "опорах не реализован\n");

    // Applies when the model has springs but none whose characteristics are to be selected. The
    // text names the selection run that was asked for; for other run kinds it stays null and no
    // warning is written.
    if (HasSpring(0) && !HasSpringForSelection()) {
        const char* first = IsNRSta1or10()   ? "Расчёт с определением рабочих нагрузок и жёсткостей пружин"
                            : IsNRSta8or12() ? "Расчёт с определением только рабочих нагрузок пружин"
                                             : nullptr;
        if (first != nullptr)
            Warning(file,
                    "[Предупреждение] Общие данные: Изменён вид расчёта \"%s\"\n    на \"Расчёт с заданными "
                    "жёсткостями и рабочими нагрузками пружин\",\n    так как в модели отсутствуют пружины с "
                    "подбираемыми характеристиками.\n",
                    first);
    }

    const std::int32_t runCount = GetRuns().GetCount();
    // Kept so that the hint on where to enter run data appears only if the runs themselves added
    // errors, not for errors found earlier.
    const int beforeRuns = CheckErrorCount;
    for (TSuperElement* run : GetRuns()) {
        // The callback is optional. When it returns 0 the check stops at once with false, and the
        // listing then gets no totals.
        if (ProgressCallback != nullptr && ProgressCallback(nullptr, "Проверка участков", runCount, run->GetNumber()) == 0)
            return false;
        run->CheckModel(file, kind);
    }
    // The runs' lines name a value and its group; a new user needs to be
    // told where those are typed in.
    if (CheckErrorCount > beforeRuns)
        std::fputs(RunDataWhereText, file);
    // The nodes come after the hint was decided, so their errors don't bring it up.
    for (TNode* node : GetNodes())
        node->CheckModel(file, kind);

    number = 0;
    for (const TMSE* mse : UMSEList) {
        ++number;
        if (mse->Nodes.empty())
            Error(file, "[Ошибка] Учёт матричных СЭ: МСЭ №%d не содержит стыковочных узлов\n", number);
        // Each missing node gets its own line, so one element can add several errors.
        for (const TMSENode& node : mse->Nodes)
            if (!NodeHasRuns(node.Number))
                Error(file, "[Ошибка] Учёт матричных СЭ: Узел №%d отсутствует в модели для МСЭ №%d\n", node.Number,
                      number);
    }
    number = 0;
    for (const TMSE* mse : FMSEList) {
        ++number;
        // Inactive elements are skipped only after the number was raised, so the numbers in the
        // messages still match the places in the list.
        if (!mse->Active)
            continue;
        const char* path = mse->GetMatrixFileName();
        char folder[4096] = "";
        if (path != nullptr)
            CopyFolderPart(path, folder);
        // The null test must come first: without a path the folder was never filled, and the
        // message then shows it empty.
        if (path == nullptr || !IsDirectory(folder))
            Error(file, "[Ошибка] Формирование матричных СЭ: Директория \"%s\" для МСЭ №%d не существует\n", folder,
                  number);
        if (mse->Nodes.empty())
            Error(file, "[Ошибка] Формирование матричных СЭ: МСЭ №%d не содержит стыковочных узлов\n", number);
        for (const TMSENode& node : mse->Nodes)
            if (!NodeHasRuns(node.Number))
                Error(file, "[Ошибка] Формирование матричных СЭ: Узел №%d отсутствует в модели для МСЭ №%d\n",
                      node.Number, number);
    }

    // Looked up once and handed to the checks, which warn of dampers where the modes are used.
    // Kind 2 computes the modes themselves, so there dampers always bring the warning.
    const bool hasDampers = HasElementOfKind(DamperKind);
    switch (kind) {
    case 2:
        if (hasDampers)
            DamperWarning(file);
        break;
    case 3:
        CheckSeismicData(file, hasDampers);
        break;
    case 4:
        // Vibration data are checked only in this one mode; otherwise kind 4 adds nothing of its
        // own.
        if (NRVib == 2)
            CheckVibrationData(file, hasDampers);
        break;
    case 5:
        CheckDynamicData(file, hasDampers);
        break;
    default:
        break;
    }

    std::fputs(" \n", file);
    std::fprintf(file, "--------------------  Ошибки %d, Предупреждения %d --------------------\n\n", CheckErrorCount,
                 CheckWarningCount);
    // Warnings alone still pass: 0 errors and 5 warnings give true.
    return CheckErrorCount == 0;
}

// Checks each design action against the list of actions it refers to, then the time step and the
// dampers.
void TPipelineDoc::CheckSeismicData(std::FILE* file, bool hasDampers)
{
    if (SeismParamsList.IsEmpty()) {
        Error(file, "[Ошибка] Сейсмовоздействия: не задано ни одного воздействия\n");
        // Without any design action the rest is skipped, so the step and damper warnings don't
        // appear either.
        return;
    }
    // Copied into a vector so that an action can be reached directly by its number, which counts
    // from 1: number 3 is index 2.
    const std::vector<const TSeismAffect*> actions(SeismAffects.begin(), SeismAffects.end());
    const TResFreq* modes = ModesWithFrequencies();
    bool timeHistory = false;
    for (const TSeismParams* design : SeismParamsList) {
        const std::int32_t k = design->ActionNumber;
        if (k < 1 || k > static_cast<std::int32_t>(actions.size())) {
            Error(file, "[Ошибка] Расчётное сейсмовоздействие №%d : воздействие не найдено\n", k);
            continue;
        }
        const TSeismAffect& action = *actions[static_cast<std::size_t>(k - 1)];
        // Noted before the test for points, so an accelerogram without points still leads to the
        // check of the time step.
        if (action.IsAccelerogram())
            timeHistory = true;
        if (action.Points.empty()) {
            Error(file, "[Ошибка] Расчётное сейсмовоздействие №%d: не задано ни одной точки\n", k);
            continue;
        }
        // Made only when the analysis uses modes and a set of them is loaded; otherwise there is
        // no first frequency to compare with.
        if (MetSeism == 0 && action.IsSpectrum() && modes != nullptr) {
            double first = action.Points.front().X;
            if (action.FrequencyUnit != 1)
                first *= 6.283185307179586;
            if (first > modes->GetFrequency(0))
                Error(file,
                      "[Ошибка] Расчётное сейсмовоздействие №%d: Первая собственная частота меньше первой частоты "
                      "спектра ответов\n",
                      k);
        }
    }
    if (timeHistory && MetSeism == 0 && modes != nullptr)
        CheckIntegrationStep(file, *modes, cFormSei, DelTimeSeiStep);
    // This case adds two warnings to the count, the common one and the line that the dampers are
    // left out.
    if (MetSeism == 0 && hasDampers) {
        DamperWarning(file);
        Warning(file, "[Предупреждение] Демпферы учтены не будут.\n");
    }
}

void TPipelineDoc::CheckVibrationData(std::FILE* file, bool hasDampers)
{
    const std::int32_t actions = VibrAffects.GetCount();
    bool collected = false;
    for (const TSuperElement* run : GetRuns()) {
        // The start value asks for the first vibration of the run. NextVibr moves the cursor along
        // with each find and returns null at the end; its last position names the place in the
        // error line.
        int cursor = 0x7FFFFFFF;
        while (const TVibr* vibr = run->NextVibr(&cursor)) {
            // Set before the number is checked, so an action with a bad number is reported once as
            // not found and not also as missing altogether.
            collected = true;
            if (vibr->ActionNumber < 1 || vibr->ActionNumber > actions)
                RunActionError(file, *run, cursor, vibr->ActionNumber, "Вибровоздействие");
        }
    }
    for (const TNode* node : GetNodes()) {
        const TVibr* vibr = FirstOnNode<TVibr>(*node);
        if (vibr == nullptr)
            continue;
        collected = true;
        if (vibr->ActionNumber > actions)
            Error(file, "[Ошибка] Узел №%d. Вибровоздействие %d не найдено.\n", node->GetNumber(), vibr->ActionNumber);
    }
    if (!collected)
        Error(file, "[Ошибка]. Вибровоздействия: не задано ни одного полигармонического воздействия\n");
    if (MetVibr == 0 && hasDampers)
        DamperWarning(file);
}

// Follows the pattern of the vibration check, first the runs and then the nodes, and adds limits
// on what kind of action a node may take.
void TPipelineDoc::CheckDynamicData(std::FILE* file, bool hasDampers)
{
    const std::vector<const TDynAffect*> actions(DynAffects.begin(), DynAffects.end());
    const std::int32_t count = static_cast<std::int32_t>(actions.size());
    bool collected = false;
    for (const TSuperElement* run : GetRuns()) {
        int cursor = 0x7FFFFFFF;
        while (const TDyn* dyn = run->NextDyn(&cursor)) {
            collected = true;
            if (dyn->ActionNumber < 1 || dyn->ActionNumber > count)
                RunActionError(file, *run, cursor, dyn->ActionNumber, "Динамическое воздействие");
        }
    }
    for (const TNode* node : GetNodes()) {
        const TDyn* dyn = FirstOnNode<TDyn>(*node);
        if (dyn == nullptr)
            continue;
        collected = true;
        const std::int32_t k = dyn->ActionNumber;
        if (k < 1 || k > count) {
            Error(file, "[Ошибка] Узел №%d. Динамическое воздействие %d не найдено.\n", node->GetNumber(), k);
            // The number is outside the list, so looking up its kind below would read past the
            // vector.
            continue;
        }
        // Two kinds are refused at a node although the action exists: 11, reported as a pressure,
        // and 21, reported as a force modulus. The run loop above has no such limit.
        const std::int32_t actionKind = actions[static_cast<std::size_t>(k - 1)]->Kind;
        if (actionKind == 11)
            Error(file, "[Ошибка] Узел №%d. Динамическое воздействие %d: невозможно задать давление в узле.\n",
                  node->GetNumber(), k);
        else if (actionKind == 21)
            Error(file, "[Ошибка] Узел №%d. Динамическое воздействие %d: невозможно задать модуль силы в узле.\n",
                  node->GetNumber(), k);
    }
    if (!collected)
        Error(file, "[Ошибка] Динамические воздействия: не заданы воздействия!\n");
    // The step is compared only when the analysis uses modes and they are loaded. With no modes
    // there is no shortest period, and the check is left out without a message.
    if (MetDyn == 0)
        if (const TResFreq* modes = ModesWithFrequencies())
            CheckIntegrationStep(file, *modes, cFormDyn, DelTimeDyn);
    if (MetDyn == 0 && hasDampers)
        DamperWarning(file);
}
