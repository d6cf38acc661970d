/*
 * Builds the FE window's commands from static tables: one set of tables creates the actions,
 * another pairs each action name with an execute and an update function. The name string is the
 * only link between actions, bindings and menu layouts, so a renamed action has to change in all
 * of them. The constructor creates the actions, then binds them, then lays out the menus, since
 * the later steps look up what the earlier ones made. Document commands ask the view for its
 * document on every call, while view commands go straight to the view. The finished menus replace
 * the base window's while GridMenuSelected is set.
 */
#include "GridWnd.h"

#include <QActionGroup>
#include <cstring>

#include "ForwardAction.h"
#include "GridDoc.h"
#include "GridView.h"
#include "OpenGLView.h"
#include "OpenGLWidget.h"
#include "QtText.h"
#include "TextError.h"

namespace {

// One action as text. A null Hint and an empty one differ: null repeats the caption, while ""
// (GridStrengthAction) really sets an empty hint. The pointers refer to string literals, so the
// tables own nothing.
struct TActionEntry {
    const char* Name;
    const char* Caption;
    const char* Hint; // null: the caption
    const char* Category;
};

// ActionListGrid, by category as the form lists it.
const TActionEntry GridActions[] = {
    {"GridParamAction", "Параметры КЭ модели...", nullptr, "Расчёт"},
    {"GridCalcAction", "Расчёт КЭ модели...", nullptr, "Расчёт"},
    {"GridCalcFormAction", "Расчёт собственных частот и форм...", nullptr, "Расчёт"},
    {"GridCalcDynAction", "Расчёт на динамические воздействия...", nullptr, "Расчёт"},
    {"GridCalcVibrAction", "Расчёт на вибрационные воздействия...", nullptr, "Расчёт"},
    {"GridCalcSeismAction", "Расчёт на сейсмические воздействия...", nullptr, "Расчёт"},
    {"GridSuperElementsAction", "Суперэлементы...", nullptr, "Данные"},
    {"GridETAction", "Типы КЭ...", nullptr, "Данные"},
    {"GridMaterialsAction", "Материалы...", nullptr, "Данные"},
    {"GridSectionsAction", "Сечения...", nullptr, "Данные"},
    {"GridLoadVariantAction", "Варианты нагрузок...", nullptr, "Данные"},
    {"GridPackNodesAction", "Упаковать нумерацию узлов...", nullptr, "Данные"},
    {"GridPackElementsAction", "Упаковать нумерацию элементов...", nullptr, "Данные"},
    {"GridPackMaterialsAction", "Упаковать нумерацию материалов...", nullptr, "Данные"},
    {"GridRCMAction", "Перенумерация узлов Катхила-Маки", nullptr, "Данные"},
    {"GridShuffleAction", "Перемешать нумерацию узлов", nullptr, "Данные"},
    {"GridIsoBoxAction", "Изокирпич...", nullptr, "Редактор"},
    {"GridPlateAction", "Плита...", nullptr, "Редактор"},
    {"GridBeamAction", "Стержень...", nullptr, "Редактор"},
    {"GridSelLoadVariantAction", "Варианты нагрузок...", nullptr, "Результаты"},
    {"GridSelLoadValueAction", "Значения нагрузок...", "Значения нагрузок", "Результаты"},
    {"GridSetLoadStepAction", "Шаг по нагрузке...", nullptr, "Результаты"},
    {"GridDeformedModelAction", "Деформированная схема", nullptr, "Результаты"},
    {"GridSourceModelAction", "Исходная модель", "Показывать исходную модель", "Результаты"},
    {"GridSetMashtabAction", "Масштаб перемещений", "Установить масштаб перемещений", "Результаты"},
    {"GridAutoMashtabAction", "Автомасштабирование", "Автомасштабирование перемещений", "Результаты"},
    {"GridIsomapDisplAction", "Изополя перемещений", nullptr, "Результаты"},
    {"GridCreateAviAction", "Запись AVI-файла...", nullptr, "Результаты"},
    {"GridSaveFramesAction", "Сохранить кадры...", "Сохранить кадры в bmp-файлах|Сохранить кадры в bmp-файлах",
     "Результаты"},
    {"GridIsomapStrainAction", "Изополя деформаций...", nullptr, "Результаты"},
    {"GridIsomapStressAction", "Изополя напряжений...", nullptr, "Результаты"},
    {"GridStrengthAction", "Оценка прочности...", "", "Результаты"},
    {"GridShowMaxValueAction", "Max / Min  в точках интегрирования", nullptr, "Результаты"},
    {"GridIsomapTempAction", "Температурное поле", nullptr, "Результаты"},
    {"GridPreprocAction", "Препроцессор", nullptr, "Результаты"},
    {"GridShowFormAction", "Показ форм колебаний", nullptr, "Результаты"},
    {"GridAnimateFormAction", "Анимация форм колебаний", nullptr, "Результаты"},
    {"GridMatAttribAction", "Свойства материала...", "Свойства материала для оценки прочности", "Результаты"},
    {"GridModelInfoAction", "Информация о модели...", nullptr, "Результаты"},
    {"GridDeleteResultAction", "Удалить файлы результатов", nullptr, "Результаты"},
    {"GridExportResultAction", "Экспорт результатов...", nullptr, "Результаты"},
    {"ShowGraphTESAction", "Максимальная главная деформация", nullptr, "Результаты"},
    {"ShowGraphWpAction", "Пластическая / полная работа", nullptr, "Результаты"},
    {"ShowGraphCpAction", "Пластическая / полная работа", nullptr, "Результаты"},
    {"ShowGraphDerAction", "Производная относительной пластической работы", nullptr, "Результаты"},
    {"ReportAction", "Отчёт", nullptr, "Результаты"},
    {"GridOptionsSetupAction", "Настройка изображения модели...", nullptr, "Вид"},
    {"GridNumberSetupAction", "Настройка нумерации...", nullptr, "Вид"},
    {"GridShowSourceAction", "Исходная модель", nullptr, "Вид"},
    {"GridShowWinklerAction", "Основание Винклера", nullptr, "Вид"},
    {"GridShowNagrAction", "Визуализация нагрузок", nullptr, "Вид"},
    {"GridEltMashtabAction", "Масштаб...", nullptr, "Вид"},
    {"GridQuickDrawFullAction", "Полная", "Полная перерисовка|Полная перерисовка", "Вид"},
    {"GridQuickDrawFrameAction", "Каркас", nullptr, "Вид"},
    {"GridQuickDrawGabaritAction", "Габариты", nullptr, "Вид"},
    {"GridQuickDrawNodesAction", "Узлы", nullptr, "Вид"},
    {"GridQuickDrawNotCoplanarAction", "Рёбра между некомпланарными гранями", nullptr, "Вид"},
    {"GridFragmentDlgAction", "Фрагменты", nullptr, "Вид"},
    {"GridFragmentHideAllAction", "Скрыть всё", nullptr, "Вид"},
    {"GridFragmentShowAllAction", "Показать всё", nullptr, "Вид"},
    {"GridFragmentInveAction", "Инвертировать фрагментацию", nullptr, "Вид"},
    {"GridFragmentFEAction", "Фрагментация по КЭ", nullptr, "Вид"},
    {"GridFragmentMatAction", "Фрагментация по материалам", nullptr, "Вид"},
    {"GridFragmentMiddleAction", "Показать срединный слой", nullptr, "Вид"},
    {"GridFragmentClipVolumeAction", "Фрагмент по объёму видимости", nullptr, "Вид"},
    {"GridFragmentCalcFragAction", "Показать только расчётный фрагмент", nullptr, "Вид"},
    {"GridCopyPictureAction", "Копировать изображение в буфер", nullptr, "Вид"},
};

// ActionListOrviaStd: the single-fitting element types.
const TActionEntry OrviaActions[] = {
    {"TroinikAction", "Тройник", nullptr, "Расчёт"},
    {"ElbowAction", "Отвод", nullptr, "Расчёт"},
    {"CompenseAction", "Компенсатор", nullptr, "Расчёт"},
    {"ReducerAction", "Переход", nullptr, "Расчёт"},
    {"PipeAction", "Прямая труба (давление)", nullptr, "Расчёт"},
    {"JointAction", "Косой стык (четверть)", nullptr, "Расчёт"},
    {"WeldAction", "Сварное соединение труб", nullptr, "Расчёт"},
    {"DeleteElementAction", "Удалить элемент", nullptr, "Расчёт"},
};

// The three actions the form adds to the base list.
const TActionEntry TopAxleActions[] = {
    {"TopAxleXAction", "Ось X", nullptr, "Вид"},
    {"TopAxleYAction", "Ось Y", "Ось Y вверх|Ось Y вверх", "Вид"},
    {"TopAxleZAction", "Ось Z", "Ось Z вверх|Ось Z вверх", "Вид"},
};

// The FE document's pairs, in the document's slot order. A null execute has
// no effect, a null update leaves the state alone.
struct TDocCommand {
    // Has to match the name of an action created earlier: BindFECommands looks it up and uses the
    // result without a null check.
    const char* Name;
    void (*Execute)(TGridDoc& doc);
    void (*Update)(const TGridDoc& doc, TActionBinding& binding);
};

// The lambdas capture nothing, so they convert to the plain function pointers of TDocCommand. The
// document's update methods used here are const, because the update side receives a const
// document.
#define DOC_RUN(call) [](TGridDoc& doc) { doc.call(); }
#define DOC_STATE(call) [](const TGridDoc& doc, TActionBinding& binding) { doc.call(binding); }
const auto NeverEnabled = [](const TGridDoc&, TActionBinding& binding) { binding.SetEnabled(false); };

// JointAction and WeldAction share kind 5 and differ only in the last argument, 0 or 1; the same
// pair goes to execute and update, so the two sides cannot drift apart. GridSuperElementsAction
// has a null update and keeps its enabled state while there is a document. GridMatAttribAction and
// GridExportResultAction are the reverse: the document only sets their state here, and running
// them through this table does nothing.
const TDocCommand DocCommands[] = {
    {"GridSuperElementsAction", DOC_RUN(ShowSuperElementList), nullptr},
    {"GridMaterialsAction", DOC_RUN(ShowMaterialList), DOC_STATE(UpdateModelAction)},
    {"GridSectionsAction", DOC_RUN(ShowSectionList), DOC_STATE(UpdateModelAction)},
    {"GridETAction", DOC_RUN(ShowElementTypeList), DOC_STATE(UpdateModelAction)},
    {"GridLoadVariantAction", DOC_RUN(ShowLoadVariantList), DOC_STATE(UpdateModelAction)},
    {"GridPackNodesAction", DOC_RUN(PackNodeNumbers), DOC_STATE(UpdateModelAction)},
    // Packing elements and materials is not built: disabled, not enabled to do nothing.
    {"GridPackElementsAction", DOC_RUN(PackElementNumbers), NeverEnabled},
    {"GridPackMaterialsAction", DOC_RUN(PackMaterialNumbers), NeverEnabled},
    {"GridRCMAction", DOC_RUN(RenumberNodesRCM), DOC_STATE(UpdateModelAction)},
    {"GridShuffleAction", DOC_RUN(ShuffleNodeNumbers), DOC_STATE(UpdateModelAction)},
    {"GridIsoBoxAction", DOC_RUN(GenerateIsoBox), DOC_STATE(UpdateGenerationAction)},
    {"GridPlateAction", DOC_RUN(GeneratePlate), DOC_STATE(UpdateGenerationAction)},
    {"GridBeamAction", DOC_RUN(GenerateBeam), DOC_STATE(UpdateGenerationAction)},
    {"GridMatAttribAction", nullptr, DOC_STATE(UpdateMatAttribAction)},
    {"GridModelInfoAction", DOC_RUN(ShowModelInfo), DOC_STATE(UpdateModelInfoAction)},
    {"GridParamAction", DOC_RUN(EditCalcParameters), DOC_STATE(UpdateCalcParametersAction)},
    {"GridCalcAction", DOC_RUN(RunStaticAnalysis), DOC_STATE(UpdateRunAction)},
    {"GridCalcFormAction", DOC_RUN(RunModalAnalysis), DOC_STATE(UpdateModelFormAction)},
    {"GridCalcDynAction", DOC_RUN(RunDynamicAnalysis), DOC_STATE(UpdateModelDynamicsAction)},
    {"GridCalcVibrAction", DOC_RUN(RunVibrationAnalysis), DOC_STATE(UpdateModelDynamicsAction)},
    {"GridCalcSeismAction", DOC_RUN(RunSeismicAnalysis), DOC_STATE(UpdateModelDynamicsAction)},
    {"GridDeleteResultAction", DOC_RUN(DeleteResultsCommand), DOC_STATE(UpdateDeleteResultsAction)},
    {"GridExportResultAction", nullptr, DOC_STATE(UpdateExportResultsAction)},
    {"ReportAction", DOC_RUN(ReportExecute), DOC_STATE(ReportUpdate)},
    {"DeleteElementAction", DOC_RUN(DeleteElementExecute), DOC_STATE(DeleteElementUpdate)},
#define FITTING_KIND(name, kind, joint)                                                                                \
    {name, [](TGridDoc& doc) { doc.FittingKindExecute(kind, joint); },                                                 \
     [](const TGridDoc& doc, TActionBinding& binding) { doc.FittingKindUpdate(binding, kind, joint); }}
    FITTING_KIND("PipeAction", 6, 0),
    FITTING_KIND("TroinikAction", 1, 0),
    FITTING_KIND("ElbowAction", 2, 0),
    FITTING_KIND("CompenseAction", 4, 0),
    FITTING_KIND("ReducerAction", 3, 0),
    FITTING_KIND("JointAction", 5, 0),
    FITTING_KIND("WeldAction", 5, 1),
#undef FITTING_KIND
#define LIMIT_LOAD_GRAPH(name, kind)                                                                                   \
    {name, [](TGridDoc& doc) { doc.LimitLoadGraphExecute(kind); },                                                      \
     [](const TGridDoc& doc, TActionBinding& binding) { doc.LimitLoadGraphUpdate(binding); }}
    LIMIT_LOAD_GRAPH("ShowGraphTESAction", 1),
    LIMIT_LOAD_GRAPH("ShowGraphWpAction", 2),
    LIMIT_LOAD_GRAPH("ShowGraphCpAction", 3),
    LIMIT_LOAD_GRAPH("ShowGraphDerAction", 4),
#undef LIMIT_LOAD_GRAPH
};

#undef DOC_RUN
#undef DOC_STATE

// The base view's pairs the FE view binds again.
const char* const FEViewBaseCommands[] = {"TopAxleXAction", "TopAxleYAction", "TopAxleZAction",
                                          "SetupColorTableAction"};

// Takes a half-open range, so a caller can pass a whole table with std::begin and std::end or a
// single entry as &entry, &entry + 1. Entries are added in table order, and an empty range adds
// nothing.
void AddEntries(TActionList& list, const TActionEntry* begin, const TActionEntry* end)
{
    for (const TActionEntry* entry = begin; entry != end; ++entry) {
        TQtAction* action = list.AddAction(entry->Name, entry->Caption);
        action->SetHint(entry->Hint != nullptr ? entry->Hint : entry->Caption);
        // The category travels as a dynamic Qt property, so code that wants it has to read it back
        // under exactly this key.
        action->setProperty("category", ToQString(entry->Category));
    }
}

// Linear search by text, first match wins, null when there is none. BindFECommands stores the
// result and dereferences it only when the action is run or updated, so a name in
// FEViewBaseCommands that the table lacks would not show up at binding time.
const TViewCommand* FindViewCommand(const char* name)
{
    // Rows without a name are passed over before strcmp, which must not be given a null pointer.
    for (const TViewCommand& command : ViewCommandTable)
        if (command.Name != nullptr && std::strcmp(command.Name, name) == 0)
            return &command;
    return nullptr;
}

} // namespace

// FEView comes from a dynamic_cast and is null when the view is not a TGridView. The window still
// gets its actions and menus then, but BindFECommands leaves them without the FE bindings.
TGridWnd::TGridWnd(TOpenGLView* view, QWidget* parent)
    : TPipelineWnd(view, parent), FEView(dynamic_cast<TGridView*>(view)), ActionListGrid(this),
      ActionListOrviaStd(this)
{
    setWindowTitle(QStringLiteral("GridWnd"));
    // The order is fixed: binding and the radio sets of the menus both dereference the actions
    // they look up by name, so the actions have to exist first.
    CreateActions();
    BindFECommands();
    CreateMenus();
}

// The bindings are freed in the destructor's body because both lists are members and still exist
// here; they are destroyed only after the body ends.
TGridWnd::~TGridWnd()
{
    FreeActionBindings(ActionListGrid.Actions());
    FreeActionBindings(ActionListOrviaStd.Actions());
}

// Chosen on each call, so a change of GridMenuSelected shows only when the caller asks for the
// menus again.
std::vector<TMenuGroup> TGridWnd::GetMenus() const
{
    return GridMenuSelected ? MainMenuGrid.GetItems() : TPipelineWnd::GetMenus();
}

// Counts binding records, not distinct actions: a name bound in two passes counts once for each.
// The last pass of BindFECommands, for example, adds four records to TBindTarget::View, one per
// name in FEViewBaseCommands.
int TGridWnd::CountBindings(TBindTarget target) const
{
    int count = 0;
    for (const TBindRecord& record : BindRecords)
        count += record.Target == target ? 1 : 0;
    return count;
}

// This window's two lists come first, then the base window's in their own order. The vector is a
// fresh copy, but the lists it points to are members, so the pointers must not outlive the window.
std::vector<TActionList*> TGridWnd::WindowLists()
{
    std::vector<TActionList*> lists{&ActionListGrid, &ActionListOrviaStd};
    for (TActionList* list : TPipelineWnd::WindowLists())
        lists.push_back(list);
    return lists;
}

// Fills the two lists of this window and completes the base list, then sets the check states that
// do not wait for a document. The finds further down are dereferenced at once, so they have to
// stay below the AddEntries calls that create those actions.
void TGridWnd::CreateActions()
{
    AddEntries(ActionListGrid, std::begin(GridActions), std::end(GridActions));
    AddEntries(ActionListOrviaStd, std::begin(OrviaActions), std::end(OrviaActions));
    // An axis action already in the base list is not added a second time; only its hint changes,
    // and its caption and category stay. TopAxleYAction gets its own hint text, while
    // TopAxleXAction has a null one and so gets its caption "Ось X".
    for (const TActionEntry& entry : TopAxleActions)
        if (GetActions().FindAction(entry.Name) == nullptr)
            AddEntries(GetActions(), &entry, &entry + 1);
        else
            GetActions().FindAction(entry.Name)->SetHint(entry.Hint != nullptr ? entry.Hint : entry.Caption);
    FindWindowAction("GridSuperElementsAction")->setCheckable(true);
    TQtAction* joint = FindWindowAction("JointAction");
    // Checkable has to come before checked, since Qt ignores setChecked on an action that is not
    // checkable.
    joint->setCheckable(true);
    joint->setChecked(true);
    // The downcast holds because AddEntries fills both lists through AddAction, which gives
    // TQtAction objects. The base list is not walked here; the four base actions that get FE
    // bindings have UseSharedHandlers called in BindFECommands.
    for (TActionList* list : {&ActionListGrid, &ActionListOrviaStd})
        for (TAction* action : list->Actions())
            UseSharedHandlers(*static_cast<TQtAction*>(action));
}

// Binds in three passes: document commands, FE view commands, then the base view commands repeated
// for this view. Each pass records its target in BindRecords, which CountBindings reads.
void TGridWnd::BindFECommands()
{
    if (FEView == nullptr)
        return;
    // The lambdas capture this local pointer and not the window, so they depend on the view
    // staying alive for as long as an action can be run or updated. The command is captured by
    // value, which copies just three pointers.
    TGridView* fe = FEView;
    for (const TDocCommand& command : DocCommands) {
        TQtAction* action = FindWindowAction(command.Name);
        NewActionBinding(
            *action,
            [fe, command] {
                // The document is fetched at each run and not captured, so the binding follows the
                // view when its document changes. With no document, or with a null Execute, the
                // command does nothing.
                if (TGridDoc* doc = fe->GetGridDocument(); doc != nullptr && command.Execute != nullptr)
                    command.Execute(*doc);
            },
            [fe, command](TActionBinding& binding) {
                // Three outcomes: no document disables the action, a document with an Update
                // function lets that function decide, and a document with a null Update leaves the
                // binding untouched.
                const TGridDoc* doc = fe->GetGridDocument();
                if (doc == nullptr)
                    binding.SetEnabled(false);
                else if (command.Update != nullptr)
                    command.Update(*doc, binding);
            });
        BindRecords.push_back({command.Name, TBindTarget::FEDocument});
    }
    // Rows without a name are skipped. In a named row both member pointers have to be set, because
    // unlike the document pairs they are called without a null check.
    for (const TGridCommand& command : GridCommandTable) {
        if (command.Name == nullptr)
            continue;
        NewActionBinding(
            *FindWindowAction(command.Name), [fe, command] { (fe->*command.Execute)(); },
            [fe, command](TActionBinding& binding) { (fe->*command.Update)(binding); });
        BindRecords.push_back({command.Name, TBindTarget::FEView});
    }
    // The base table is used through a TOpenGLView pointer to the same object. In
    // view->*command->Execute the -> binds tighter than ->*, so the member pointer is read from
    // the row first and then applied to the view.
    TOpenGLView* view = fe;
    for (const char* name : FEViewBaseCommands) {
        const TViewCommand* command = FindViewCommand(name);
        TQtAction* action = FindWindowAction(name);
        // These lambdas keep a pointer to the row in ViewCommandTable, not a copy as in the passes
        // above, so the table has to outlive the bindings.
        NewActionBinding(
            *action, [view, command] { (view->*command->Execute)(); },
            [view, command](TActionBinding& binding) { (view->*command->Update)(binding); });
        // Needed here because these four actions are in neither of the two lists that
        // CreateActions walks when it sets the shared handlers.
        UseSharedHandlers(*action);
        BindRecords.push_back({name, TBindTarget::View});
    }
}

// The layouts are local vectors of names, used up before the function returns. An entry with a
// nested list gives a submenu's caption followed by its content; the other entries hold just a
// text. An action missing from the layouts still exists and is bound, it only has no place in
// these menus.
void TGridWnd::CreateMenus()
{
    const std::vector<TMenuEntry> data = {
        {"GridSuperElementsAction"}, {"-"}, {"GridETAction"}, {"GridMaterialsAction"}, {"GridSectionsAction"},
        {"GridLoadVariantAction"}, {"-"},
        {"Перенумерация",
         {{"GridPackNodesAction"}, {"GridPackElementsAction"}, {"GridPackMaterialsAction"}, {"-"}, {"GridRCMAction"},
          {"GridShuffleAction"}}},
    };
    const std::vector<TMenuEntry> edit = {{"GridIsoBoxAction"}, {"GridPlateAction"}, {"GridBeamAction"}};
    const std::vector<TMenuEntry> calc = {
        {"GridParamAction"}, {"GridCalcAction"}, {"GridCalcFormAction"}, {"GridCalcDynAction"},
        {"GridCalcVibrAction"}, {"GridCalcSeismAction"}, {"-"},
        {"Тип элемента",
         {{"TroinikAction"}, {"ElbowAction"}, {"CompenseAction"}, {"ReducerAction"}, {"JointAction"}, {"-"},
          {"WeldAction"}, {"PipeAction"}, {"-"}, {"DeleteElementAction"}}},
    };
    const std::vector<TMenuEntry> results = {
        {"GridSelLoadVariantAction"}, {"GridSelLoadValueAction"}, {"GridSetLoadStepAction"}, {"-"},
        {"GridMatAttribAction"}, {"GridModelInfoAction"}, {"-"}, {"GridDeformedModelAction"},
        {"GridSourceModelAction"}, {"GridSetMashtabAction"}, {"GridAutoMashtabAction"}, {"GridIsomapDisplAction"},
        {"-"}, {"GridIsomapStrainAction"}, {"GridIsomapStressAction"}, {"GridShowMaxValueAction"}, {"-"},
        {"GridIsomapTempAction"}, {"-"}, {"GridStrengthAction"}, {"-"}, {"GridPreprocAction"},
        {"GridDeleteResultAction"}, {"-"}, {"GridShowFormAction"}, {"GridAnimateFormAction"},
        {"GridExportResultAction"},
        {"Графики (от параметра нагрузки) ",
         {{"ShowGraphTESAction"}, {"-"}, {"ShowGraphWpAction"}, {"ShowGraphCpAction"}, {"ShowGraphDerAction"}}},
        {"-"}, {"GridCreateAviAction"}, {"GridSaveFramesAction"}, {"-"}, {"ReportAction"},
    };
    // Mixes this window's actions with names its tables do not create, such as ViewAllAction and
    // DynamicRotateAction, which is why FillMenu is handed the base window's lists too.
    const std::vector<TMenuEntry> view = {
        {"UndoViewAction"}, {"-"}, {"SetupColorTableAction"}, {"GridOptionsSetupAction"}, {"GridNumberSetupAction"},
        {"Визуализация",
         {{"GridShowSourceAction"}, {"GridShowWinklerAction"}, {"GridShowNagrAction"}, {"-"},
          {"GridEltMashtabAction"}}},
        {"-"}, {"ViewAllAction"},
        {"Виды",
         {{"ViewXplusAction"}, {"ViewXminusAction"}, {"-"}, {"ViewYplusAction"}, {"ViewYminusAction"}, {"-"},
          {"ViewZplusAction"}, {"ViewZminusAction"}, {"-"}, {"ViewSWIsoAction"}, {"ViewSEIsoAction"},
          {"ViewNEIsoAction"}, {"ViewNWIsoAction"}, {"-"}, {"DynamicRotateAction"}, {"DynamicMoveAction"},
          {"DynamicScaleAction"}, {"DynamicZoomAction"}}},
        {"Ось вверх", {{"TopAxleXAction"}, {"TopAxleYAction"}, {"TopAxleZAction"}}},
        {"Быстрая перерисовка",
         {{"GridQuickDrawFullAction"}, {"GridQuickDrawFrameAction"}, {"GridQuickDrawGabaritAction"},
          {"GridQuickDrawNodesAction"}, {"GridQuickDrawNotCoplanarAction"}}},
        {"Перерисовать"}, {"CopyPictureAction"}, {"-"}, {"GridFragmentDlgAction"},
        {"GridFragmentClipVolumeAction"}, {"GridFragmentFEAction"}, {"GridFragmentMatAction"},
        {"GridFragmentShowAllAction"}, {"GridFragmentHideAllAction"}, {"GridFragmentInveAction"},
        {"GridFragmentMiddleAction"}, {"GridFragmentCalcFragAction"},
    };
    struct TMenuDef {
        const char* Name;
        const char* Caption;
        int Group;
        // Points to one of the local vectors above, and the address also tells the view menu from
        // the others below.
        const std::vector<TMenuEntry>* Layout;
    };
    const TMenuDef menus[] = {
        {"GridDataMenu", "Данные", 100, &data},      {"GridEditMenu", "Редактор", 100, &edit},
        {"GridCalcMenu", "Расчёт", 100, &calc},      {"GridResultMenu", "Результаты", 100, &results},
        {"GridViewMenu", "&Вид", 200, &view},
    };
    const std::vector<TActionList*> lists = WindowLists();
    // The two radio sets of the view menu.
    const std::vector<std::vector<const char*>> radios = {
        {"TopAxleXAction", "TopAxleYAction", "TopAxleZAction"},
        {"GridQuickDrawFullAction", "GridQuickDrawFrameAction", "GridQuickDrawGabaritAction",
         "GridQuickDrawNodesAction", "GridQuickDrawNotCoplanarAction"},
    };
    // A QActionGroup is exclusive by default, so checking one action unchecks the rest of its set.
    // The three axis actions and the five redraw modes get separate groups; in a single one,
    // choosing an axis would clear the redraw mode.
    for (const std::vector<const char*>& names : radios) {
        // The window is the group's parent, so Qt deletes the group with the window and no pointer
        // has to be kept.
        auto* group = new QActionGroup(this);
        for (const char* name : names) {
            TQtAction* action = FindWindowAction(name);
            // Only checkable actions take part in the group's exclusive choice, so a name added to
            // a radio set needs no other preparation.
            action->setCheckable(true);
            group->addAction(action);
        }
    }
    for (const TMenuDef& def : menus) {
        // The menu is a child of the window and is deleted with it. Its caption goes through
        // ToQString because it holds Cyrillic text, while the object name is plain ASCII and fits
        // fromLatin1.
        auto* menu = new QMenu(ToQString(def.Caption), this);
        menu->setObjectName(QString::fromLatin1(def.Name));
        FillMenu(*menu, *def.Layout, lists);
        // Compares addresses, not contents, so only the GridViewMenu row passes. The call comes
        // after FillMenu, when the layout's own items are already in the menu.
        if (def.Layout == &view)
            AddMainViewItems(*menu, true);
        // Menus are added in table order with their group number, 100 for the first four and 200
        // for the view menu; GetMenus later hands them out from here.
        MainMenuGrid.Add(menu, def.Group);
    }
}
