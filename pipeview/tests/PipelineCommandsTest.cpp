/*
 * Checks the pipeline window's commands from the table to their effect: names, captions and
 * shortcuts of the rows, the state an update gives an action, and what executing a row does to the
 * view, the document and the shell. Row finds a table row by name, and the fixture's Update and
 * Execute call that row's member function pointers on a view that counts redraws instead of
 * drawing. Dialogs the commands open go to a scripted object that records what it was shown and
 * answers with preset values. The fixture registers that object before a test and unregisters it
 * afterwards, so the commands reach it through a global setting. Several tests also change globals
 * such as StaticResults, AutoMass or DrawThick and put them back themselves.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "FakeAction.h"
#include "Cp1251Assert.h"
#include "EditionSettings.h"
#include "InteractionFixture.h"
#include "Marker.h"
#include "PipelineWindowDialogs.h"
#include "Prug.h"
#include "UndoRecord.h"

namespace {

// The window's dialogs answered by script.
class TScriptedWindowDialogs : public TPipelineWindowDialogs {
public:
    // Records the incoming quantity before overwriting it, so a test can check both what the
    // dialog was opened with and what the command did with the answer.
    bool ExecuteShowTypeDlg(TShowTypeDlgData& dialog) override
    {
        ShownQuantity.push_back(dialog.Quantity);
        if (Ok)
            dialog.Quantity = Quantity;
        return Ok;
    }
    // Stores a copy of the whole dialog data first; the copy therefore holds the captions and
    // coordinates the command filled in, not the scripted Point.
    bool ExecuteCoordDlg(TCoordDlgData& dialog) override
    {
        Coord.push_back(dialog);
        if (Ok) {
            dialog.EditX = Point.x;
            dialog.EditY = Point.y;
            dialog.EditZ = Point.z;
        }
        return Ok;
    }
    // As with the coordinates, the copy in Mass keeps the size offered by the command, while the
    // caller gets MassValue and MassAuto back on OK.
    bool ExecuteMassSizeDlg(TMassSizeDlg& dialog) override
    {
        Mass.push_back(dialog);
        if (Ok) {
            dialog.Value = MassValue;
            dialog.Auto = MassAuto;
        }
        return Ok;
    }
    // Hands out the address of a member, so the window belongs to this object and must not be
    // deleted by whoever receives it. Created shows whether a second command asked for another
    // window.
    TFragmentWnd* CreateFragmentWnd() override
    {
        ++Created;
        return &Window;
    }
    bool IsFragmentToolbarVisible() override { return ToolbarVisible; }
    void SetFragmentToolbarVisible(bool visible) override { ToolbarVisible = visible; }

    // Gives the fragment window an empty Refresh, so that commands can call it without a real
    // window behind it.
    struct TWindow : TFragmentWnd {
        void Refresh(bool) override {}
    } Window;
    // False by default: a test that does not set it sees the three Execute dialogs above
    // cancelled, with their data left untouched.
    bool Ok = false;
    int Quantity = 0;
    CVector3D Point;
    float MassValue = 0.0f;
    bool MassAuto = false;
    bool ToolbarVisible = false;
    int Created = 0;
    std::vector<int> ShownQuantity;
    std::vector<TCoordDlgData> Coord;
    std::vector<TMassSizeDlg> Mass;
};

// Counts the redraws the commands ask for instead of drawing.
class TCommandView : public TPickView {
public:
    using TPickView::TPickView;
    // Replaces drawing by a count, which lets a test tell a command that changed something visible
    // from one that found nothing to do.
    void Redraw() override { ++Redraws; }
    int Redraws = 0;
};

// A window holding one action per row of the table.
class TFakeWindow : public TActionWindow {
public:
    // Takes the action names from the command table itself, so binding finds an action for each
    // row and a new row needs no change here.
    TFakeWindow()
    {
        for (const TPipelineCommand& row : PipelineCommandTable)
            Actions.push_back(std::make_unique<TFakeAction>(row.Name));
    }
    // The bindings are released while the actions still exist: the destructor's body runs before
    // the member Actions is destroyed. Turning this round would pass dangling pointers to
    // FreeActionBindings.
    ~TFakeWindow() override
    {
        std::vector<TAction*> list;
        for (auto& action : Actions)
            list.push_back(action.get());
        FreeActionBindings(list);
    }
    // Compares names one by one and returns the first match, or null for an unknown name. The
    // window keeps ownership of the action.
    TAction* FindAction(const std::string& name) override
    {
        for (auto& action : Actions)
            if (action->Name == name)
                return action.get();
        return nullptr;
    }
    std::vector<std::unique_ptr<TFakeAction>> Actions;
};

// Finds a row by its name. An unknown name records a test failure and still returns row 0, because
// a reference must refer to something; results that follow such a failure belong to the wrong
// command.
const TPipelineCommand& Row(const char* name)
{
    for (const TPipelineCommand& row : PipelineCommandTable)
        if (std::string(row.Name) == name)
            return row;
    ADD_FAILURE() << "no row " << name;
    return PipelineCommandTable[0];
}

// The three properties an update may change. The defaults are an enabled, visible, unchecked
// action, so a case with no start state of its own begins there.
struct TState {
    bool Enabled = true, Visible = true;
    int Checked = 0;
};

// Adds the scripted dialogs, the counting view and a small run to the interaction fixture. The
// name view in these tests means the counting view declared here, since a member of a derived
// class hides one of the same name in its base.
class PipelineCommandsTest : public InteractionTest {
protected:
    void SetUp() override
    {
        InteractionTest::SetUp();
        // Has to come before any command that opens a dialog; the commands find the scripted
        // dialogs through this registration.
        SetPipelineWindowDialogs(&windowDialogs);
        view.SetPipeline(&document);
        view.Document = &document;
        // One run from node 1 to node 2 with two segments at a right angle. Section 1 is the
        // corner at (1000, 0, 0) and the last section is the end at (1000, 1000, 0); many tests
        // below rely on these positions.
        run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
        document.ProcessRuns(nullptr);
    }
    // Both globals point into this fixture: the dialogs are a member of it and the fragment window
    // is a member of the dialogs. They are cleared before the fixture is destroyed, so the next
    // test does not inherit dead pointers.
    void TearDown() override
    {
        SetPipelineWindowDialogs(nullptr);
        FragmentWindow = nullptr;
        InteractionTest::TearDown();
    }
    // The state an update leaves in a binding that starts as given.
    TState Update(const char* name, TState start = {})
    {
        // The start state is copied into a fresh binding, the row's update works on it and the
        // result is read back. A property the update does not touch comes back as it was given,
        // which is how the cases with a checked start show that a disabled action keeps its check.
        const TPipelineCommand& row = Row(name);
        TActionBinding binding;
        binding.SetEnabled(start.Enabled);
        binding.SetVisible(start.Visible);
        binding.SetChecked(start.Checked);
        if (row.Update != nullptr)
            (view.*row.Update)(binding);
        return {binding.GetEnabled(), binding.GetVisible(), binding.GetChecked()};
    }
    // Calls the row's operation on the counting view. A fatal assertion leaves just this helper,
    // so a row without an operation fails the test but the lines after the call still run.
    void Execute(const char* name)
    {
        const TPipelineCommand& row = Row(name);
        ASSERT_NE(row.Execute, nullptr) << name;
        (view.*row.Execute)();
    }

    TScriptedWindowDialogs windowDialogs;
    // The view is held by value and the reference below gives it the name the tests use. The type
    // has to be the concrete one for Redraws to be reachable.
    TCommandView view2{&host};
    TCommandView& view = view2;
    TSuperElement* run = nullptr;
};

}  // namespace

// Pins the table row by row, because position matters as well as content: names[i] and captions[i]
// are compared with row i. Inserting a command means adding to both lists at the same index.
TEST(PipelineCommandTable, NamesTheWindowsActionsInBindingOrder)
{
    const char* const names[] = {
        "GetSizeAction", "ParametrViewAction", "SelectSegmentAction", "SelectSEAction", "SelectSectionAction",
        "EditElementAction", "SelectGroupAction", "SelectAllAction", "SelInvertAction", "ClearSelectionAction",
        "FragmentAction", "ShowAllElementAction", "InvertFragmentAction", "HideSelectElementAction",
        "ShowSelectElementAction", "SelectKernAction", "ShowAdjElementAction", "CopyPropertyAction", "CopyAction",
        "PasteAction", "DelMarkerAction", "SetSectionCoordAction", "MoveSecByUzelAction", "InsSegByUzelAction",
        "AutoElbAction", "SetUrovenAction", "DisplViewAction", "VeloViewAction", "AccelViewAction",
        "FormViewAction", "FormAnimateAction", "ForceViewAction", "StressViewAction", "MGSCriterionAction",
        "NagrOporViewAction", "PrugResultAction", "ShowTextResultAction", "ShowSectionResultAction",
        "ShowDiagramAction", "ViewSourceAction", "OtrivOtOporAction", "ViewAngleAction", "ResultLCSAction",
        "EpureSizeAction", "MashtabAction", "MinMaxViewAction", "SumMassAction", "SizeMassAction",
        "RenderAxleAction", "RenderFrameAction", "RenderMonotoneAction", "RenderFlatAction", "RenderGuroAction",
        "Draw3DAction", "CopyPictureAction", "SaveToBmpAction", "AnimateFramesAction", "SaveToAVIAction",
        "ShowNodeAction", "ShowCrossAxlesAction", "ShowThickAction", "SelectAllValuesAction", "ClearValuesAction",
        "AnimateMassAction", "SpeedAnimationAction", "StopAnimateAction", "IsoViewNoneAction",
        "IsoViewSolidAction", "IsoViewTransparenceAction", "DrawSectionsAction", "DrawAllSectionsAction",
        "DrawFractureAction", "ScaleElementsAction", "NumberNodeAction", "NumberSectionAction",
        "NumberMarkerAction", "DrawSizeAction", "DrawUklonAction", "AutoMashtabAction", "ShowSelectSEAction",
        "ShowRazbivkaAction",
    };
    // The expected captions are taken literally, including the space at the end of some and the
    // number of dots at the end of others. Tidying a string here without changing the table makes
    // the test fail.
    const char* const captions[] = {
        "Измерение расстояния",
        "Визуализация исходных данных...",
        "Выбор деталей",
        "Выбор участков",
        "Выбор сечений",
        "Редактирование элементов",
        "Расширенный выбор",
        "Выбрать всё",
        "Инвертировать выбранное",
        "Отменить выбор",
        "Фрагментация / Выбор...",
        "Показать все элементы",
        "Инвертировать фрагментацию",
        "Скрыть выбранные элементы",
        "Показать только выбранные элементы",
        "Отметить связанные участки",
        "Показать соседние элементы",
        "Копировать свойства",
        "Копировать фрагмент",
        "Вставить фрагмент",
        "Удалить маркеры",
        "Задать координаты сечения",
        "Переместить сечение по сетке ",
        "Добавить отрезок используя сетке",
        "Автоматическая вставка отводов",
        "Уровень координационных  осей",
        "Визуализация перемещений...",
        "Визуализация скоростей...",
        "Визуализация ускорений...",
        "Визуализация собственных форм колебаний...",
        "Анимация собственных форм колебаний...",
        "Визуализация усилий...",
        "Визуализация напряжений...",
        "Визуализация параметров сейсмостойкости (МГС)...",
        "Визуализация нагрузок на опоры / оборудование...",
        "Визуализация результатов по пружинам (СТАЦ)...",
        "Текст результатов",
        "Все результаты для сечения",
        "Графики результатов",
        "Показывать исходный трубопровод",
        "Отрыв от опор",
        "Показывать угловые компоненты",
        "Результаты в ЛСК",
        "Размер эпюр...",
        "Масштаб....",
        "Показ min/max",
        "Mасса трубопровода по направлениям ",
        "Размер масс...",
        "Осевая",
        "Каркас",
        "Монотонная закраска",
        "Плоская закраска",
        "Закраска Гуро",
        "3D модель",
        "Копировать изображение в буфер",
        "Запись в BMP-файл",
        "Анимировать",
        "Запись в AVI-файл...",
        "Показать узел",
        "Показать пересечение осей...",
        "Показывать толщину стенки ",
        "Показать все значения",
        "Очистка значений",
        "Анимация с массами",
        "Скорость анимации...",
        "Остановить анимацию",
        "Изображение изоляции - нет",
        "Изображение изоляции - сплошная",
        "Изображение изоляции - прозрачная",
        "Показывать сечения",
        "Показывать промежуточные сечения",
        "Показывать точку излома",
        "Масштабировать элементы",
        "Узлы",
        "Узлы и сечения",
        "Маркеры",
        "Отображать размеры",
        "Отображать уклон",
        "Автомасштабирование перемещений",
        "Выделять выбранные участки",
        "Отображать координационные  оси",
    };
    // Compares the list lengths at compile time, so a row added to the table without a name and a
    // caption here stops the build, and the loop below cannot read past either list.
    static_assert(std::size(names) == PipelineCommandCount);
    static_assert(std::size(captions) == PipelineCommandCount);
    for (int i = 0; i < PipelineCommandCount; ++i) {
        EXPECT_STREQ(PipelineCommandTable[i].Name, names[i]) << i;
        EXPECT_TEXT_EQ(captions[i], std::string(PipelineCommandTable[i].Caption)) << names[i];
        // A row binds both operations or neither.
        EXPECT_EQ(PipelineCommandTable[i].Execute == nullptr, PipelineCommandTable[i].Update == nullptr) << names[i];
    }
    // The hint differs from the caption of the same row: the caption ends in three dots, the hint
    // does not.
    EXPECT_TEXT_EQ("Визуализация исходных данных", std::string(Row("ParametrViewAction").Hint));
    // Esc stands on two rows, clearing the selection and clearing the values, so a key does not
    // identify a single command.
    const std::pair<const char*, const char*> shortcuts[] = {
        {"SelectSegmentAction", "Space"}, {"SelectAllAction", "Ctrl+A"},       {"ClearSelectionAction", "Esc"},
        {"ClearValuesAction", "Esc"},     {"InvertFragmentAction", "Ctrl+I"}, {"HideSelectElementAction", "Ctrl+H"},
        {"CopyAction", "Ctrl+C"},         {"PasteAction", "Ctrl+V"},
    };
    // Counts the rows that have a shortcut and compares the total with the list. Together with the
    // lookup below this also catches a shortcut added to a row that the list does not mention; the
    // lookup alone would miss it.
    int withShortcut = 0;
    for (const TPipelineCommand& row : PipelineCommandTable)
        withShortcut += row.Shortcut != nullptr ? 1 : 0;
    EXPECT_EQ(withShortcut, static_cast<int>(std::size(shortcuts)));
    for (const auto& [name, key] : shortcuts)
        EXPECT_STREQ(Row(name).Shortcut, key) << name;
    // The fragment pair is the clipboard's.
    EXPECT_EQ(Row("CopyAction").Execute, &TPipelineView::CopyFragment);
    EXPECT_EQ(Row("PasteAction").Update, &TPipelineView::PasteFragmentUpdate);
    // The picture and animation rows bind the base view's operations.
    EXPECT_NE(Row("CopyPictureAction").Execute, nullptr);
    EXPECT_NE(Row("SaveToAVIAction").Update, nullptr);
}

// Drives the update operations through one table of cases. Each case starts from the state the
// loop restores, applies its setup and compares enabled, visible and checked with the expected
// values.
TEST_F(PipelineCommandsTest, UpdateRulesFollowTheViewAndDocumentState)
{
    TSection* vertex = run->GetSection(1);
    // An elbow's start is no vertex section for the grid tools.
    TSection* end = ElbowRun()->GetSection(1);
    TSegment* first = run->GetSegments()[0];
    auto* tee = new TTroinik();
    // The tee is entered in the node's list and also told its node; both directions of the link
    // are set by hand here, as they are for the marker on section 1 below.
    document.FindNode(2)->Elements.Append(tee);
    tee->AttachToNode(document.FindNode(2));
    auto* other = new TMarker();
    vertex->Elements.Append(other);
    other->AttachToSection(vertex);
    // A pipeline without runs, for the cases where a tool has nothing to work on. The loop points
    // the view back at the document before the next case.
    TPipeline empty;

    // Sets all three fields at once. The defaults matter: mode(7) also puts the mouse mode to 0
    // and turns group selection off, so nothing of an earlier case remains in them.
    const auto mode = [&](int m, int mouse = 0, bool group = false) {
        view.EditMode = m;
        view.MouseMode = mouse;
        view.GroupSelection = group;
    };
    // Clears the selection before choosing the section, so the case tests the current section
    // alone and not segments or runs picked earlier.
    const auto section = [&](TSection* s) {
        document.ClearSelection();
        document.SetCurrentSection(s);
    };
    // Start comes last and has a default, so most rows can leave it out. Rows that give it check
    // that an update leaves a property alone.
    struct TCase {
        const char* Name;
        std::function<void()> Setup;
        TState Expected;
        TState Start = {};
    };
    // The loop resets a limited set of fields. Others, such as FNumbering, FShowSrc, FShowMinMax
    // and FIsoView, are not among them and may keep the value of an earlier row, so a row that
    // depends on one sets it in its own setup. Keep this in mind when adding or moving rows.
    const TCase cases[] = {
        {"GetSizeAction", [&] { mode(5, 5); }, {true, true, 1}},
        {"GetSizeAction", [&] { view.SetPipeline(&empty); }, {false, true, 0}},
        {"ParametrViewAction", [&] { mode(5, 5); }, {false, true, 0}},
        {"ParametrViewAction", [&] { mode(1, 5); }, {true, true, 0}},
        {"SelectSegmentAction", [&] { mode(1, 6, true); }, {true, true, 1}},
        {"SelectSegmentAction", [&] { mode(1, 0); }, {true, true, 0}},
        // Disabled, it leaves the check as the action had it.
        {"SelectSegmentAction", [&] { view.SetPipeline(&empty); }, {false, true, 1}, {true, true, 1}},
        {"SelectSEAction", [&] { mode(2, 5); }, {true, true, 1}},
        {"SelectSectionAction", [&] { mode(6, 5); }, {true, true, 1}},
        {"EditElementAction", [&] { mode(4, 5); }, {true, true, 1}},
        {"SelectGroupAction", [&] { mode(0); }, {false, true, 0}},
        {"SelectGroupAction", [&] { mode(5, 5, true); }, {false, true, 1}},
        {"SelectGroupAction", [&] { mode(1, 6, true); }, {true, true, 1}},
        {"SelectGroupAction", [&] { view.SetPipeline(&empty); }, {false, true, 1}, {true, true, 1}},
        {"SelInvertAction", [&] { mode(6, 5); section(vertex); }, {true, true, 0}},
        {"SelInvertAction", [&] { mode(1, 5); section(vertex); }, {false, true, 0}},
        {"SelInvertAction", [&] { mode(1, 5); document.SelectSegment(first); }, {true, true, 0}},
        {"ClearSelectionAction", [&] { mode(5, 5); document.SelectSegment(first); }, {false, true, 0}},
        {"ClearSelectionAction", [&] { mode(1, 5); document.SelectRun(run); }, {true, true, 0}},
        {"ClearSelectionAction", [&] { mode(1, 5); }, {false, true, 0}},
        {"FragmentAction", [&] { windowDialogs.ToolbarVisible = true; }, {true, true, 1}},
        {"HideSelectElementAction", [&] { document.SelectSegment(first); }, {true, true, 0}},
        {"ShowSelectElementAction", [&] {}, {false, true, 0}},
        {"ShowAdjElementAction", [&] { document.SelectSegment(first); }, {true, true, 0}},
        {"SelectKernAction", [&] { document.SelectRun(run); }, {true, true, 0}},
        {"SelectKernAction", [&] {}, {false, true, 0}},
        // Property copying: a tee and a segment, but not another element and a segment.
        {"CopyPropertyAction", [&] { mode(4, 5); document.SelectElement(tee); document.SelectSegment(first); },
         {true, true, 0}},
        {"CopyPropertyAction", [&] { mode(4, 5); document.SelectElement(other); document.SelectSegment(first); },
         {false, true, 0}},
        {"CopyPropertyAction", [&] { mode(4, 5); document.SelectSegment(first); }, {true, true, 0}},
        {"CopyPropertyAction", [&] { mode(3, 5); document.SelectElement(other); }, {true, true, 1}},
        {"CopyPropertyAction",
         [&] {
             // The same mode and selection as the enabled row two above, with a result kind added.
             // Kind is the one difference, so this row shows that property copying is off while
             // results are chosen.
             mode(4, 5);
             document.SelectSegment(first);
             view.FResultChoice.Kind = 1;
         },
         {false, true, 0}},
        {"DelMarkerAction", [&] { section(vertex); }, {true, true, 0}},
        {"DelMarkerAction", [&] { mode(5, 5); section(vertex); }, {false, true, 0}},
        {"DelMarkerAction", [&] { section(end); }, {false, true, 0}},
        {"SetSectionCoordAction", [&] { section(vertex); }, {true, true, 0}},
        {"SetSectionCoordAction", [&] { section(end); }, {false, true, 0}},
        {"SetSectionCoordAction", [&] { mode(5, 5); section(vertex); }, {false, true, 0}},
        {"MoveSecByUzelAction", [&] { mode(7); section(vertex); }, {true, true, 1}},
        {"InsSegByUzelAction", [&] { mode(8); section(end); }, {false, true, 1}},
        {"AutoElbAction", [&] { section(vertex); }, {true, true, 1}},
        {"SetUrovenAction", [&] { AddGrid(CVector3D()); }, {false, true, 0}},
        {"SetUrovenAction",
         [&] {
             // The row before has a single grid and expects a disabled action. Here a second grid
             // at height 500 and mode 9 give an action that is both enabled and checked.
             AddGrid(CVector3D());
             AddGrid(CVector3D(0, 0, 500));
             mode(9);
         },
         {true, true, 1}},
        {"ViewSourceAction", [&] { view.FShowSrc = true; }, {false, true, 0}},
        {"ViewSourceAction", [&] { view.FResultChoice.Kind = 1; view.FShowSrc = true; }, {true, true, 1}},
        {"OtrivOtOporAction", [&] { view.FResultChoice.Kind = 1; }, {false, true, 0}},
        {"ViewAngleAction", [&] { view.FResultChoice.Kind = 2; }, {false, true, 0}},
        {"ViewAngleAction", [&] { view.FResultChoice.Kind = 3; }, {true, true, 1}},
        {"ResultLCSAction", [&] { view.FResultChoice.Kind = 4; view.FResultLCS = true; }, {true, true, 1}},
        {"EpureSizeAction", [&] { view.FResultChoice.Kind = 5; }, {true, true, 0}},
        {"MashtabAction", [&] {}, {false, true, 0}},
        {"MinMaxViewAction", [&] { view.FQuantity = PipelineQuantity::Forces; }, {false, true, 0}},
        {"MinMaxViewAction",
         [&] {
             // The preceding row has the same quantity but sets no force parameter and expects a
             // disabled action. With FForceParam at 2 the action is enabled, and its check then
             // follows FShowMinMax.
             view.FQuantity = PipelineQuantity::Forces;
             view.FForceParam = 2;
             view.FShowMinMax = true;
         },
         {true, true, 1}},
        {"MinMaxViewAction",
         [&] {
             // Displacements without isolines have no minimum and maximum to show, so the action
             // is off and unchecked, although FShowMinMax was set by the row before.
             view.FQuantity = PipelineQuantity::Displacements;
             view.FIsolineResult = false;
         },
         {false, true, 0}},
        {"SizeMassAction", [&] { view.FQuantity = PipelineQuantity::ModeShape; }, {true, true, 0}},
        {"SizeMassAction", [&] {}, {false, true, 0}},
        {"RenderFrameAction", [&] { view.RenderStyle = 1; }, {true, true, 1}},
        {"RenderGuroAction", [&] { view.RenderStyle = 1; }, {true, true, 0}},
        {"Draw3DAction", [&] { view.RenderStyle = 0; }, {true, true, 0}},
        {"Draw3DAction", [&] { document.SetDocumentKind(1); }, {true, false, 1}},
        {"ShowCrossAxlesAction", [&] {}, {false, true, 0}},
        {"ShowCrossAxlesAction", [&] { AddGrid(CVector3D()); }, {true, true, 0}},
        {"SelectAllValuesAction", [&] { view.FQuantity = 1602; }, {true, true, 0}},
        {"ClearValuesAction", [&] {}, {false, true, 0}},
        {"IsoViewSolidAction", [&] { view.FIsoView = 1; }, {true, false, 1}},
        {"NumberNodeAction", [&] { view.FNumbering = 2 | 4; }, {true, true, 1}},
        {"NumberNodeAction", [&] { view.FNumbering = 3; }, {true, true, 0}},
        {"NumberSectionAction", [&] { view.FNumbering = 3; }, {true, true, 1}},
        {"NumberMarkerAction", [&] { view.FNumbering = 4; }, {true, true, 1}},
        {"DrawSizeAction", [&] { view.FDrawSize = true; document.SetDocumentKind(2); }, {true, false, 1}},
        {"ShowRazbivkaAction", [&] { document.SetDocumentKind(2); view.FShowRazbivka = true; }, {true, true, 1}},
        {"ShowRazbivkaAction", [&] { document.SetDocumentKind(1); }, {true, false, 0}},
    };
    for (const TCase& c : cases) {
        // Many rows share a command name, so the trace adds the index of the case, found as the
        // distance of c from the start of the array.
        SCOPED_TRACE(testing::Message() << c.Name << " case " << (&c - cases));
        view.SetPipeline(&document);
        mode(0);
        document.ClearSelection();
        document.SetDocumentKind(0);
        // Grids added by a setup would otherwise count for later rows: ShowCrossAxlesAction
        // expects to be disabled without a grid and comes after rows that add some.
        document.Razbivki.DeleteAll();
        document.CurrentGrid = 0;
        view.FResultChoice = TResultChoice();
        view.FQuantity = PipelineQuantity::Source;
        view.RenderStyle = 2;
        view.FShowRazbivka = false;
        windowDialogs.ToolbarVisible = false;
        // Runs after all resets. Moved above them, it would have its mode, selection or result
        // choice wiped before the update sees it.
        c.Setup();
        const TState got = Update(c.Name, c.Start);
        EXPECT_EQ(got.Enabled, c.Expected.Enabled);
        EXPECT_EQ(got.Visible, c.Expected.Visible);
        EXPECT_EQ(got.Checked, c.Expected.Checked);
    }
    document.ClearSelection();
}

// Goes through real actions instead of calling the row's pointers: binding gives an action its
// hint and its pair of operations, and the window functions then run that pair.
TEST_F(PipelineCommandsTest, TheWindowsActionsRunThePairsAndTakeTheirStates)
{
    TFakeWindow window;
    BindPipelineCommands(view, window);
    TAction& getSize = *window.FindAction("GetSizeAction");
    ASSERT_NE(getSize.GetBinding(), nullptr);
    EXPECT_TEXT_EQ("Измерение расстояния", getSize.GetHint());
    EXPECT_TEXT_EQ("Визуализация исходных данных", window.FindAction("ParametrViewAction")->GetHint());
    // Executing changes the view's mode; the action's check is compared after the separate update
    // call below, which carries the view's state over to the action.
    ExecuteModelWindowAction(getSize, &window, &window);
    EXPECT_EQ(view.GetEditMode(), 5);
    UpdateModelWindowAction(getSize, &window, &window);
    EXPECT_TRUE(getSize.GetChecked());
    EXPECT_TRUE(getSize.GetEnabled());
    // Copying needs selected runs.
    TAction& copy = *window.FindAction("CopyAction");
    ASSERT_NE(copy.GetBinding(), nullptr);
    UpdateModelWindowAction(copy, &window, &window);
    EXPECT_FALSE(copy.GetEnabled());
}

// Needs two conditions together: static results must be present, and the pipeline must hold a
// support. The test adds them one after the other.
TEST_F(PipelineCommandsTest, OtrivOtOporNeedsStaticResultsAndASupport)
{
    // The path leads to no file. The test needs an existing results object for StaticResults to
    // point at, not any values in it.
    TResStac statics("/nonexistent/none", &document);
    StaticResults = &statics;
    // A scope guard: its deleter frees nothing but sets StaticResults to null when the test ends.
    // It is declared after statics and so runs before statics is destroyed, which keeps the global
    // from pointing at a dead object even on an early return.
    const std::unique_ptr<TResStac*, void (*)(TResStac**)> restore(&StaticResults, [](TResStac** p) { *p = nullptr; });
    view.FResultChoice.Kind = 1;
    EXPECT_FALSE(Update("OtrivOtOporAction").Enabled);
    // The results are already there and the action was just found disabled, so the spring placed
    // on the corner section is what enables it.
    Put<TPrug>(run->GetSection(1));
    const TState state = Update("OtrivOtOporAction");
    EXPECT_TRUE(state.Enabled);
    EXPECT_EQ(state.Checked, 1);
}

// Executes toggles from a known state and checks two things: the field they flip and the number of
// redraws they ask for.
TEST_F(PipelineCommandsTest, TogglingCommandsFlipTheirStateAndRedrawWhereTheyMust)
{
    struct TCase {
        const char* Name;
        std::function<void()> Before;
        std::function<bool()> After;
        // Not the same for similar commands. Choosing Guro at style 2 or monotone at style 4,
        // styles already set, expects 0 redraws, while the frame command at style 1 expects 1.
        // OtrivOtOporAction redraws for support loads but not for stresses.
        int Redraws;
    };
    // FNumbering combines a choice in the two low bits with a marker bit of 4. 2 shows nodes, 3
    // nodes and sections. From 3 | 4 = 7 the node command gives 2 | 4 = 6, since it changes the
    // choice and keeps the markers; from 2 it gives 0. The section command turns 7 into 4, and the
    // marker command turns 3 into 7.
    const TCase cases[] = {
        {"NumberNodeAction", [&] { view.FNumbering = 3 | 4; }, [&] { return view.FNumbering == (2u | 4u); }, 1},
        {"NumberNodeAction", [&] { view.FNumbering = 2; }, [&] { return view.FNumbering == 0u; }, 1},
        {"NumberNodeAction", [&] { view.FNumbering = 1; }, [&] { return view.FNumbering == 2u; }, 1},
        {"NumberSectionAction", [&] { view.FNumbering = 2; }, [&] { return view.FNumbering == 3u; }, 1},
        {"NumberSectionAction", [&] { view.FNumbering = 3 | 4; }, [&] { return view.FNumbering == 4u; }, 1},
        {"NumberMarkerAction", [&] { view.FNumbering = 3; }, [&] { return view.FNumbering == 7u; }, 1},
        {"DrawSizeAction", [&] { view.FDrawUklon = true; }, [&] { return view.FDrawSize && !view.FDrawUklon; }, 1},
        {"DrawSizeAction", [&] { view.FDrawSize = true; }, [&] { return !view.FDrawSize && !view.FDrawUklon; }, 1},
        {"DrawUklonAction", [&] { view.FDrawSize = true; }, [&] { return view.FDrawUklon && !view.FDrawSize; }, 1},
        {"RenderFrameAction", [&] { view.RenderStyle = 1; }, [&] { return view.RenderStyle == 1; }, 1},
        {"RenderGuroAction", [&] { view.RenderStyle = 2; }, [&] { return view.RenderStyle == 2; }, 0},
        {"RenderFlatAction", [&] { view.RenderStyle = 2; }, [&] { return view.RenderStyle == 3; }, 1},
        {"RenderMonotoneAction", [&] { view.RenderStyle = 4; }, [&] { return view.RenderStyle == 4; }, 0},
        {"RenderAxleAction", [&] { view.RenderStyle = 3; }, [&] { return view.RenderStyle == 0; }, 1},
        {"Draw3DAction", [&] { view.RenderStyle = 1; }, [&] { return view.RenderStyle == 0; }, 1},
        {"Draw3DAction", [&] { view.RenderStyle = 0; }, [&] { return view.RenderStyle == 2; }, 1},
        {"AutoElbAction", [&] { view.FAutoElb = true; }, [&] { return !view.FAutoElb; }, 0},
        {"AutoMashtabAction", [&] { view.FAutoMashtab = false; }, [&] { return view.FAutoMashtab; }, 0},
        {"OtrivOtOporAction", [&] { view.FQuantity = PipelineQuantity::Stresses; },
         [&] { return !view.FOtrivOtOpor; }, 0},
        {"OtrivOtOporAction", [&] { view.FQuantity = PipelineQuantity::SupportLoads; },
         [&] { return !view.FOtrivOtOpor; }, 1},
        {"IsoViewTransparenceAction", [&] {}, [&] { return view.FIsoView == 2; }, 1},
        {"ShowThickAction", [&] { view.FShowThick = false; DrawThick = false; },
         [&] { return view.FShowThick && DrawThick; }, 1},
        {"ShowRazbivkaAction", [&] { view.FShowRazbivka = true; DrawRazbivka = true; },
         [&] { return !view.FShowRazbivka && !DrawRazbivka; }, 1},
        {"ViewSourceAction", [&] { view.FShowSrc = false; }, [&] { return view.FShowSrc; }, 1},
    };
    // Some cases write these globals, which outlive the fixture, so their values are kept and put
    // back after the loop.
    const bool thick = DrawThick, razbivka = DrawRazbivka;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " case " << (&c - cases));
        // These fields are set before c.Before(), so a case may override them. FOtrivOtOpor starts
        // true because its cases expect the command to turn it off.
        view.FNumbering = 0;
        view.FDrawSize = view.FDrawUklon = false;
        view.FOtrivOtOpor = true;
        c.Before();
        // Zeroed after the preparation, so the count covers the command alone.
        view.Redraws = 0;
        Execute(c.Name);
        EXPECT_TRUE(c.After());
        EXPECT_EQ(view.Redraws, c.Redraws);
    }
    DrawThick = thick;
    DrawRazbivka = razbivka;
}

// A tool's command enters its mode and, given again, leaves it. The mode it leaves to depends on
// the tool.
TEST_F(PipelineCommandsTest, ToolModesToggleBackToTheirOwnMode)
{
    dialogs.CopyOk = true;
    // The corner between the two segments is a vertex section, the kind for which the update rules
    // enable moving by the grid.
    document.SetCurrentSection(run->GetSection(1));
    struct TCase {
        const char* Name;
        int From, To;
    };
    // Leaving goes to 0 for modes 1, 2, 4, 5 and 6, but to 1 for the grid tools 7, 8 and 9.
    // Property copying switches between 3 and 4 and does not reach 0 or 1 by its own command.
    const TCase cases[] = {
        {"GetSizeAction", 0, 5},        {"GetSizeAction", 5, 0},         {"SelectSegmentAction", 1, 0},
        {"SelectSegmentAction", 2, 1},  {"SelectSEAction", 2, 0},        {"SelectSectionAction", 6, 0},
        {"SelectSectionAction", 1, 6},  {"EditElementAction", 4, 0},     {"EditElementAction", 1, 4},
        {"CopyPropertyAction", 3, 4},   {"CopyPropertyAction", 4, 3},    {"MoveSecByUzelAction", 7, 1},
        {"MoveSecByUzelAction", 1, 7},  {"InsSegByUzelAction", 8, 1},    {"SetUrovenAction", 9, 1},
        {"SetUrovenAction", 1, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " from " << c.From);
        // The mode is written directly, so a case does not depend on how the view would have
        // entered it.
        view.EditMode = c.From;
        Execute(c.Name);
        EXPECT_EQ(view.GetEditMode(), c.To);
    }
    // The group flag switches the mouse between single and group picks.
    view.GroupSelection = false;
    Execute("SelectGroupAction");
    EXPECT_TRUE(view.GroupSelection);
    EXPECT_EQ(view.GetMouseMode(), 6);
    Execute("SelectGroupAction");
    EXPECT_EQ(view.GetMouseMode(), 5);
}

TEST_F(PipelineCommandsTest, ClearSelectionLeavesPointToolsAndPropertyCopying)
{
    struct TCase {
        int Mode, Previous, After;
    };
    // Modes 10 and 12 return to the remembered mode, 4 and 6 here. Property copying goes from 3 to
    // 4 although 1 was remembered, and mode 1 stays at 1 although 0 was remembered. The previous
    // values are chosen to differ from the result in the last two cases, so a wrong use of
    // PrevEditMode shows.
    const TCase cases[] = {{10, 4, 4}, {12, 6, 6}, {3, 1, 4}, {1, 0, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        view.EditMode = c.Mode;
        view.PrevEditMode = c.Previous;
        document.SelectSegment(run->GetSegments()[0]);
        // Cleared after the selection is made, so that the panel update found below comes from the
        // command.
        shell.Calls.clear();
        Execute("ClearSelectionAction");
        EXPECT_EQ(view.GetEditMode(), c.After);
        EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
        EXPECT_NE(std::find(shell.Calls.begin(), shell.Calls.end(), "UpdateInputPanel"), shell.Calls.end());
    }
}

TEST_F(PipelineCommandsTest, SectionCoordinatesMoveTheVertexAsOneUndoableModifiedStep)
{
    TSection* vertex = run->GetSection(1);
    // Makes section 1 current by way of its segment; the assertion after it guards the rest of the
    // test, which reads and moves that very section.
    document.SelectAt(run->GetSegments()[0], 1, 4);
    ASSERT_EQ(document.GetCurrentSection(), vertex);
    document.SetModified(false);

    // Cancel: nothing changes.
    Execute("SetSectionCoordAction");
    ASSERT_EQ(windowDialogs.Coord.size(), 1u);
    // Refers to an element of a vector that grows with each dialog. The next Execute may move the
    // elements, so shown is read just up to that point.
    const TCoordDlgData& shown = windowDialogs.Coord[0];
    EXPECT_TRUE(shown.SectionMode);
    EXPECT_TEXT_EQ("Координаты сечения в ГСК", shown.Caption);
    EXPECT_TEXT_EQ("Значения координат", shown.GroupCaption);
    // The dialog opens with the section's present x, 1000, which also shows that the recorded copy
    // was made before the scripted answer.
    EXPECT_FLOAT_EQ(shown.EditX, 1000.0f);
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);
    EXPECT_FALSE(document.IsModified());

    windowDialogs.Ok = true;
    // Moves the corner by 500 in y alone, so the undo below has one plain difference to take back.
    windowDialogs.Point = CVector3D(1000, 500, 0);
    Execute("SetSectionCoordAction");
    ExpectNear(CVector3D(1000, 500, 0), vertex->Coordinates);
    ASSERT_EQ(document.GetUndoList().GetCount(), 1);
    EXPECT_TEXT_EQ("Изменение координат сечения", std::string(document.GetUndoList().Last()->GetName()));
    EXPECT_TRUE(document.IsModified());
    // Undo must bring back the old coordinates and takes the step off the list, which the count of
    // 0 at the end of the test relies on.
    document.Undo();
    ExpectNear(CVector3D(1000, 0, 0), vertex->Coordinates);

    // OK on the coordinates as they stand: nothing to do, nothing said.
    shell.Balloons.clear();
    document.SetModified(false);
    // The same point the section has again after the undo. OK is still answered, so this tests an
    // unchanged value and not a cancelled dialog.
    windowDialogs.Point = CVector3D(1000, 0, 0);
    Execute("SetSectionCoordAction");
    EXPECT_TRUE(shell.Balloons.empty());
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);
    EXPECT_FALSE(document.IsModified());
}

// At a node every run end moves: one that cannot leaves the node whole, is
// told, and leaves no step.
TEST_F(PipelineCommandsTest, SectionCoordinatesThatARunEndCannotFollowAreRefused)
{
    // Starts at node 2, where the first run ends, so the shared node has two run ends to move
    // together.
    TSuperElement* next = AddRun(2, 3, CVector3D(1000, 1000, 0), {CVector3D(0, 0, 1000)});
    document.ProcessRuns(nullptr);
    TSection* end = run->GetSection(run->GetSectionCount() - 1);
    document.SelectAt(run->GetSegments().back(), run->GetSectionCount() - 1, 4);
    ASSERT_EQ(document.GetCurrentSection(), end);
    // Confirms that the tool accepts this section. Without it, a refusal below could come from an
    // unsuitable choice and not from the failed move.
    ASSERT_TRUE(view.IsVertexSectionChosen());
    // Prepares the neighbour's end before the move: next begins at the same node as end, so it has
    // to follow the section or the whole move is refused.
    next->GetSection(0)->Distance = 1000.0f;
    document.SetModified(false);
    windowDialogs.Ok = true;
    windowDialogs.Point = CVector3D(1500, 1000, 0);
    Execute("SetSectionCoordAction");
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_TEXT_EQ(shell.Balloons[0], "Не удалось переместить сечение");
    ExpectNear(CVector3D(1000, 1000, 0), end->Coordinates);
    // Both ends are compared, since a refusal after one of them had already moved would pull the
    // node apart.
    ExpectNear(CVector3D(1000, 1000, 0), next->GetSection(0)->Coordinates);
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(PipelineCommandsTest, SectionCoordinatesAskBeforeDroppingResultsAndKeepAllOnNo)
{
    TResStac statics("/nonexistent/none", &document);
    StaticResults = &statics;
    const std::unique_ptr<TResStac*, void (*)(TResStac**)> restore(&StaticResults, [](TResStac** p) { *p = nullptr; });
    document.SelectAt(run->GetSegments()[0], 1, 4);
    document.SetModified(false);
    windowDialogs.Ok = true;
    windowDialogs.Point = CVector3D(1000, 500, 0);
    // Queues the answer "no" before the command asks. The scripted dialog itself is answered with
    // OK and a new point, so it is this answer that stops the move.
    shell.Answers.push_back(IDNO);
    Execute("SetSectionCoordAction");
    EXPECT_EQ(shell.Questions.size(), 1u);
    ExpectNear(CVector3D(1000, 0, 0), run->GetSection(1)->Coordinates);
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);
    EXPECT_FALSE(document.IsModified());
    // Answering no must keep the results as well as the coordinates; the global still points at
    // the same object.
    EXPECT_EQ(StaticResults, &statics);
}

// 1602-1604 ask to save an unnamed project first; a cancelled save keeps the
// display, a saved or already named project takes the quantity.
TEST_F(PipelineCommandsTest, SourceQuantityOfTheMassProgramsNeedsANamedProject)
{
    windowDialogs.Ok = true;
    view.FQuantity = PipelineQuantity::Source;
    ASSERT_TRUE(document.GetName().empty());
    // The one save that succeeds writes to this path in the test folder; the file is removed at
    // the end.
    const std::string saved = testing::TempDir() + "mass.kep";
    // The cases build on each other and cannot be reordered. Two cancelled saves bring the dialog
    // count to 1 and 2, quantity 1601 asks for none and leaves it at 2, and 1603 saves and makes
    // it 3. The project then has a name, so 1604 is taken with the count still at 3.
    const struct {
        int Quantity;
        const char* SaveName;
        std::size_t Dialogs; // save dialogs shown so far
        int Shown;           // the quantity displayed after the command
    } cases[] = {
        {1602, "", 1, PipelineQuantity::Source},
        {1604, "", 2, PipelineQuantity::Source},
        {1601, "", 2, 1601},
        {1603, saved.c_str(), 3, 1603},
        {1604, "", 3, 1604}, // named now: no save asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Quantity);
        // Back to the source display before each command, so a cancelled save is recognised by the
        // quantity staying there and not by a value left from the case before.
        view.FQuantity = PipelineQuantity::Source;
        windowDialogs.Quantity = c.Quantity;
        shell.SaveName = c.SaveName;
        Execute("ParametrViewAction");
        EXPECT_EQ(windowDialogs.ShownQuantity.back(), PipelineQuantity::Source);
        EXPECT_EQ(shell.Dialogs.size(), c.Dialogs);
        EXPECT_EQ(view.FQuantity, c.Shown);
    }
    EXPECT_FALSE(document.GetName().empty()) << "the save named the project";
    // Cancel in the dialog changes nothing either.
    view.FQuantity = PipelineQuantity::Source;
    windowDialogs.Ok = false;
    Execute("ParametrViewAction");
    EXPECT_EQ(view.FQuantity, PipelineQuantity::Source);
    std::remove(saved.c_str());
}

TEST_F(PipelineCommandsTest, FragmentWindowIsMadeOnceAndItsToolbarToggles)
{
    // Starts without a window so the first command has to create one. The second finds the pointer
    // set and just hides the toolbar, hence a creation count of 1.
    FragmentWindow = nullptr;
    Execute("FragmentAction");
    EXPECT_EQ(FragmentWindow, &windowDialogs.Window);
    EXPECT_TRUE(windowDialogs.ToolbarVisible);
    Execute("FragmentAction");
    EXPECT_FALSE(windowDialogs.ToolbarVisible);
    EXPECT_EQ(windowDialogs.Created, 1);
}

TEST_F(PipelineCommandsTest, MassSizeTakesTheValueOrTheAutomaticSize)
{
    // The command writes this global setting when the automatic box changes, so its value is kept
    // for the end of the test.
    const bool saved = AutoMass;
    view.FMassSize = 100.0f;
    view.FAutoMass = false;
    windowDialogs.Ok = true;
    windowDialogs.MassValue = 40.0f;
    Execute("SizeMassAction");
    ASSERT_EQ(windowDialogs.Mass.size(), 1u);
    EXPECT_TRUE(windowDialogs.Mass[0].AutoVisible);
    EXPECT_TEXT_EQ("Размер масс", windowDialogs.Mass[0].Caption);
    // The size offered is the view's old one, 100, while the view ends at the scripted 40 in the
    // next check.
    EXPECT_FLOAT_EQ(windowDialogs.Mass[0].Value, 100.0f);
    EXPECT_FLOAT_EQ(view.FMassSize, 40.0f);
    EXPECT_EQ(view.Redraws, 1);
    // The same size again: no redraw.
    Execute("SizeMassAction");
    EXPECT_EQ(view.Redraws, 1);
    // Automatic: the view's own size, and the setting follows the box.
    windowDialogs.MassAuto = true;
    // MassValue is still 40 here, yet the view must take its own computed size: with the automatic
    // box set, the typed value does not count.
    Execute("SizeMassAction");
    EXPECT_TRUE(view.FAutoMass);
    EXPECT_TRUE(AutoMass);
    EXPECT_FLOAT_EQ(view.FMassSize, view.ComputeAutoMassSize());
    AutoMass = saved;
}

TEST_F(PipelineCommandsTest, ValueLabelsAndEscapeSetOrClearEveryMark)
{
    // Without marks nothing happens.
    Execute("SelectAllValuesAction");
    // The marks have not been sized yet, so there is nothing to set and no redraw is asked for.
    EXPECT_EQ(view.Redraws, 0);
    // Makes room for a mark per point of the runs. The assertion after it keeps the index checks
    // below from reading an empty set.
    view.ResizePointMarks();
    ASSERT_GT(view.PointMarkRuns(), 0);
    Execute("SelectAllValuesAction");
    EXPECT_TRUE(view.IsPointMarked(0, 0));
    // Checks the last point as well as the first, so that marking which stops short of the end is
    // noticed.
    EXPECT_TRUE(view.IsPointMarked(0, view.PointMarksOf(0).Count() - 1));
    EXPECT_EQ(view.Redraws, 1);
    EXPECT_TRUE(view.KeyPressed(27, 0));
    EXPECT_FALSE(view.IsPointMarked(0, 0));
    // One redraw for setting the marks and one for clearing them with Esc.
    EXPECT_EQ(view.Redraws, 2);
    // Esc that the base handler takes (ending a camera tool) leaves the marks.
    view.SetAllPointMarks();
    // Puts a camera tool in progress. The same key then ends the tool in the base handler and must
    // not go on to clear the marks set just before.
    view.MouseMode = 2;
    EXPECT_TRUE(view.KeyPressed(27, 0));
    EXPECT_TRUE(view.IsPointMarked(0, 0));
}

TEST_F(PipelineCommandsTest, SceneItemsFollowTheShownFlagOfTheirObject)
{
    TSceneItem withObject(nullptr), without(nullptr);
    TSegment* segment = run->GetSegments()[0];
    withObject.SetObject(segment);
    segment->SetVisible(false);
    EXPECT_FALSE(view.FilterSceneItem(&withObject));
    // The filter stores its answer in the item besides returning it, so both are checked.
    EXPECT_FALSE(withObject.Shown);
    segment->SetVisible(true);
    EXPECT_TRUE(view.FilterSceneItem(&withObject));
    // An item without an object has nothing that could hide it. Starting from false shows that the
    // filter sets the flag anew and does not just pass the old value on.
    without.SetShown(false);
    EXPECT_TRUE(view.FilterSceneItem(&without));
    EXPECT_TRUE(without.Shown);
}

TEST_F(PipelineCommandsTest, SelectAllAndInvertWorkOnTheListsOfTheMode)
{
    const std::int32_t sections = run->GetSectionCount();
    struct TCase {
        const char* Name;
        int Mode;
        std::int32_t Sections, Segments, Runs;
    };
    // The mode decides which list is filled: sections in mode 6, segments and their run in modes 1
    // and 4. Inversion starts from an empty selection and so picks everything the mode works on:
    // all sections in mode 6, both segments in mode 2.
    const TCase cases[] = {
        {"SelectAllAction", 6, sections, 0, 0},
        {"SelectAllAction", 4, 0, 2, 1},
        {"SelectAllAction", 1, 0, 2, 1},
        {"SelInvertAction", 6, sections, 0, 0},
        {"SelInvertAction", 2, 0, 2, 0},  // the inversion marks no run
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " in mode " << c.Mode);
        // Needed for the inversion cases above all: what an earlier case left selected would be
        // turned off by the inversion.
        document.ClearSelection();
        view.EditMode = c.Mode;
        Execute(c.Name);
        // Selecting a section also lists what is attached there, so only the
        // three lists the modes differ in are compared.
        EXPECT_EQ(document.GetSelectedSections().GetCount(), c.Sections);
        EXPECT_EQ(document.GetSelectedSegments().GetCount(), c.Segments);
        EXPECT_EQ(document.GetSelectedRuns().GetCount(), c.Runs);
    }
    document.ClearSelection();
}

TEST_F(PipelineCommandsTest, FragmentInversionAndElementEditingRefreshTheShellInOrder)
{
    TSegment* first = run->GetSegments()[0];
    TSegment* second = run->GetSegments()[1];
    // With one segment shown and one hidden, inversion has to change both, which tells it from a
    // plain show or hide.
    second->SetVisible(false);
    document.SelectSegment(first);
    shell.Calls.clear();
    Execute("InvertFragmentAction");
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    // Gives the index of a call's first entry in the log, or the size of the log if it is not
    // there. A missing call thus counts as later than all others.
    const auto position = [&](const char* call) {
        return std::find(shell.Calls.begin(), shell.Calls.end(), call) - shell.Calls.begin();
    };
    const auto calls = static_cast<std::ptrdiff_t>(shell.Calls.size());
    ASSERT_LT(position("UpdateDocumentScenes"), calls);
    // This comparison would also hold if the second call were missing, which is why the next line
    // checks that it is in the log.
    EXPECT_LT(position("UpdateDocumentScenes"), position("UpdateInputPanel"));
    EXPECT_LT(position("UpdateInputPanel"), calls);

    document.SelectSegment(second);
    shell.Calls.clear();
    Execute("EditElementAction");
    EXPECT_EQ(view.GetEditMode(), 4);
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    EXPECT_LT(position("UpdateInputPanel"), position("PlaceElementSheet"));
    // Uses the present size of the log. The value in calls belongs to the first command, before
    // the log was cleared.
    EXPECT_LT(position("PlaceElementSheet"), static_cast<std::ptrdiff_t>(shell.Calls.size()));
}

// Showing every element tells the panel and the boxes, as hiding does, so
// the hidden pieces come back on the screen at once.
TEST_F(PipelineCommandsTest, ShowingEveryElementRefreshesTheShellAndMarksTheProject)
{
    TSegment* second = run->GetSegments()[1];
    second->SetVisible(false);
    // Cleared after the segment is hidden, so the modified flag checked below comes from the
    // command.
    document.SetModified(0);
    shell.Calls.clear();
    Execute("ShowAllElementAction");
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(document.IsModified());
    const auto seen = [&](const char* call) {
        return std::find(shell.Calls.begin(), shell.Calls.end(), call) != shell.Calls.end();
    };
    EXPECT_TRUE(seen("UpdateInputPanel"));
    EXPECT_TRUE(seen("UpdateNavigationBoxes"));

    // Nothing hidden: nothing to tell.
    document.SetModified(0);
    shell.Calls.clear();
    Execute("ShowAllElementAction");
    EXPECT_FALSE(document.IsModified());
    // With nothing hidden the command must change nothing, so neither a modified flag nor a single
    // shell call is allowed.
    EXPECT_TRUE(shell.Calls.empty());
}

TEST_F(PipelineCommandsTest, MarkersGoFromTheSelectedSectionsAndConnectedRunsAreMarked)
{
    auto* marker = Put<TMarker>(run->GetSection(1));
    (void)marker;
    TSuperElement* next = AddRun(2, 3, CVector3D(1000, 1000, 0), {CVector3D(0, 0, 1000)});
    // Shares no node with the other two runs, so a search along nodes cannot reach it; it is the
    // counterexample for the check below.
    TSuperElement* apart = AddRun(7, 8, CVector3D(5000, 0, 0), {CVector3D(1000, 0, 0)});
    document.ProcessRuns(nullptr);
    document.SetCurrentSection(run->GetSection(1));
    view.EditMode = 6;
    shell.Calls.clear();
    Execute("DelMarkerAction");
    EXPECT_EQ(run->GetSection(1)->FindElementOfKind(201), nullptr);
    EXPECT_NE(std::find(shell.Calls.begin(), shell.Calls.end(), "PlaceElementSheet"), shell.Calls.end());
    // Removing the markers must be undoable as a single step.
    ASSERT_EQ(document.GetUndoList().GetCount(), 1);

    // Runs joined through node 2 are marked from the current run's start node.
    document.ClearSelection();
    view.EditMode = 0;
    // The selected run is where the search for connected runs starts. next is reached through node
    // 2, which both runs share.
    document.SelectRun(run);
    Execute("SelectKernAction");
    EXPECT_TRUE(document.IsRunSelected(next));
    EXPECT_FALSE(document.IsRunSelected(apart));
}

TEST_F(PipelineCommandsTest, RestoringTheDisplayReturnsToTheSourcePipeline)
{
    // Sets the collision display and a result kind directly, so that both fields differ from the
    // state the restore has to reach.
    view.FQuantity = PipelineQuantity::Collisions;
    view.FResultChoice.Kind = 1;
    view.RestoreDisplay();
    EXPECT_EQ(view.FQuantity, PipelineQuantity::Source);
    EXPECT_EQ(view.FResultChoice.Kind, 0);
}
