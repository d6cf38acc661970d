/*
 * Checks how a pipeline window ties its actions, menus and keys to a document and a view. The
 * fixture gives a fresh view its document and then builds the window on that view; the tests reach
 * actions by name through the window. Enabled states are read only after an action's update
 * handler has run. The Escape tests swap in pairs that merely record their names, so they measure
 * which action gets the key and not what it does.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QShortcut>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "PipelineView.h"
#include "PipelineWnd.h"
#include "PipelineWndCommands.h"
#include "QtText.h"

namespace {

class PipelineWndTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The view has its document before the window is constructed on it. The pointer stays raw
        // because the test never deletes the view itself.
        view = new TPipelineView;
        view->SetDocument(&document);
        window = std::make_unique<TPipelineWnd>(view);
    }
    void TearDown() override
    {
        // The window goes first, while the document its view points to is still set up.
        window.reset();
        DocumentTest::TearDown();
    }
    // The test's own pair in place of the window's.
    void Rebind(const char* name, TActionBinding::TExecuteOperation execute, TActionBinding::TUpdateOperation update)
    {
        // The constructor has already bound a pair to this action, so that one is freed before the
        // new one is attached.
        FreeActionBindings({&Action(name)});
        NewActionBinding(Action(name), std::move(execute), std::move(update));
    }
    TQtAction& Action(const char* name)
    {
        TQtAction* action = window->FindWindowAction(name);
        EXPECT_NE(nullptr, action) << name;
        return *action;
    }
    // Runs the update handler by hand, because the enabled flag otherwise still shows the state of
    // the last update.
    bool EnabledAfterUpdate(const char* name)
    {
        TQtAction& action = Action(name);
        action.OnUpdate(action);
        return action.isEnabled();
    }

    TPipelineView* view = nullptr;
    std::unique_ptr<TPipelineWnd> window;
};

} // namespace

TEST_F(PipelineWndTest, TheConstructorBindsEachTargetsPairs)
{
    // The targets below add up to 134 + 77 + 4 = 215 names, more than the 209 actions in this
    // list, so the lookup by name must also reach actions outside it, such as inherited ones.
    EXPECT_EQ(209u, window->GetPipelineActions().Actions().size());
    std::map<TPipelineWnd::TBindingTarget, int> counts;
    for (const auto& [name, target] : window->GetBindingTargets()) {
        ++counts[target];
        EXPECT_NE(nullptr, Action(name.c_str()).GetBinding()) << name;
    }
    EXPECT_EQ(134, counts[TPipelineWnd::TBindingTarget::Document]);
    EXPECT_EQ(77, counts[TPipelineWnd::TBindingTarget::PipelineView]);
    EXPECT_EQ(4, counts[TPipelineWnd::TBindingTarget::View]);
    // Every document pair found its action, each name once.
    EXPECT_EQ(134u, PipelineDocCommands().size());
    // With equal counts on both sides, finding each command under the Document target proves that
    // the two sets match. A missing name makes at() throw, which fails the test.
    for (const TPipelineDocCommand& command : PipelineDocCommands())
        EXPECT_EQ(TPipelineWnd::TBindingTarget::Document, window->GetBindingTargets().at(command.Name))
            << command.Name;

    // The unbound one always shows disabled; the inherited save-as takes the project's caption.
    EXPECT_EQ(nullptr, Action("DelSelElementsAction").GetBinding());
    EXPECT_FALSE(EnabledAfterUpdate("DelSelElementsAction"));
    EXPECT_TEXT_EQ("Сохранить проект как...", Action("SaveDocumentAsAction").GetCaption());
    EXPECT_EQ(1, Action("PipelineCalcShovAction").property("Tag").toInt());
    EXPECT_EQ(QKeySequence(Qt::Key_F5), Action("PipelineCalcStacAction").shortcut());
    EXPECT_TEXT_EQ("Mасса трубопровода по направлениям ", Action("SumMassAction").GetCaption());
}

TEST_F(PipelineWndTest, DocumentActionsFollowTheDocumentsState)
{
    // Analyses and the search need runs.
    EXPECT_FALSE(EnabledAfterUpdate("PipelineCalcStacAction"));
    EXPECT_FALSE(EnabledAfterUpdate("FindByMarkerAction"));
    AddRun(1, 1, 2);
    EXPECT_TRUE(EnabledAfterUpdate("PipelineCalcStacAction"));
    EXPECT_TRUE(EnabledAfterUpdate("PodborDetalAction"));
    // The search also wants a pipeline view in the active project window.
    EXPECT_FALSE(EnabledAfterUpdate("FindByMarkerAction"));
    // The run alone was not enough; setting the shell's active view meets the second condition.
    shell.ActiveView = view;
    EXPECT_TRUE(EnabledAfterUpdate("FindByMarkerAction"));
    // Without a document the pairs report nothing and run nothing.
    SetCurrentDocument(nullptr);
    EXPECT_FALSE(EnabledAfterUpdate("FindByMarkerAction"));
    // The last update of this action above left it enabled, so the trigger is not stopped by a
    // disabled state. The execute handler itself has to cope with the absent document, and it must
    // do so without asking a question.
    Action("PipelineCalcStacAction").trigger();
    EXPECT_TRUE(shell.Questions.empty());
}

TEST_F(PipelineWndTest, MenusShowTheirActionsInGroups)
{
    std::vector<std::pair<std::string, int>> groups;
    for (QAction* top : window->GetMainMenu()->actions()) {
        QMenu* menu = top->menu();
        groups.emplace_back(menu->objectName().toStdString(), menu->property("GroupIndex").toInt());
    }
    const std::vector<std::pair<std::string, int>> expected = {{"PipelineMenuData", 100},
        {"PipelineMenuEdit", 100}, {"PipelineMenuCalc", 100}, {"PipelineMenuResult", 200}, {"PipelineMenuView", 200}};
    // Comparing whole vectors checks the order as well as the contents: the three menus of group
    // 100 come before the two of group 200.
    EXPECT_EQ(expected, groups);
    QMenu* calc = window->GetMainMenu()->findChild<QMenu*>(QStringLiteral("PipelineMenuCalc"));
    ASSERT_NE(nullptr, calc);
    EXPECT_EQ(101950, calc->property("HelpContext").toInt());
    const QList<QAction*> items = calc->actions();
    // Asserted rather than expected, since the checks below index up to item 8.
    ASSERT_EQ(9, items.size());
    // Addresses are compared, so the menu has to hold the window's own action object and not
    // another one with the same caption.
    EXPECT_EQ(&Action("PodborDetalAction"), items[0]);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(&Action("PipelineCalcDynAction"), items[6]);
    QMenu* fem = items[8]->menu();
    ASSERT_NE(nullptr, fem);
    EXPECT_TEXT_EQ("Уточненный расчет тройников", FromQString(items[8]->statusTip()));
    EXPECT_EQ(6, fem->actions().size());
    EXPECT_EQ(&Action("PipelineCalcShovAction"), fem->actions().back());
}

TEST_F(PipelineWndTest, SharedKeyRunsTheFirstEnabledActionInListOrder)
{
    std::vector<std::string> ran;
    // The update lambdas hold this map by reference, so changing a flag between key presses takes
    // effect without binding again. The name is captured by value because it changes with the
    // loop.
    std::map<std::string, bool> enabled{{"ClearSelectionAction", true}, {"ClearValuesAction", true}};
    for (const char* name : {"ClearSelectionAction", "ClearValuesAction"})
        Rebind(
            name, [&ran, name] { ran.push_back(name); },
            [&enabled, name](TActionBinding& b) { b.SetEnabled(enabled[name]); });
    const QKeySequence esc(Qt::Key_Escape);
    ASSERT_EQ(esc, Action("ClearSelectionAction").shortcut());
    ASSERT_EQ(esc, Action("ClearValuesAction").shortcut());

    // The test never calls the updates itself, so ExecuteShortcut has to refresh the states before
    // choosing. Both enabled runs ClearSelectionAction; with that off the key falls to
    // ClearValuesAction; with both off nothing runs and the result is false. That leaves two
    // entries in the record.
    EXPECT_TRUE(window->ExecuteShortcut(esc));
    enabled["ClearSelectionAction"] = false;
    EXPECT_TRUE(window->ExecuteShortcut(esc));
    enabled["ClearValuesAction"] = false;
    EXPECT_FALSE(window->ExecuteShortcut(esc));
    EXPECT_EQ((std::vector<std::string>{"ClearSelectionAction", "ClearValuesAction"}), ran);
}

TEST_F(PipelineWndTest, MarkerSearchKeepsTheListingAndItsTags)
{
    AddRun(1, 1, 2);
    AddRun(2, 2, 3);
    document.SetNodeMarker(2, "Задвижка З-12");
    document.SetNodeMarker(3, "Насос");
    const std::string listing = document.GetListingName();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // search starts.
    std::ofstream(listing) << "STRESS line\n";
    ListingTags = {{"STRESS7", 0}};

    window->FindDialog1Find("Задвижка", false, false);
    std::vector<std::string> found;
    for (const std::string& line : shell.Messages)
        if (line.find("[Найдено]") != std::string::npos)
            found.push_back(line);
    ASSERT_FALSE(found.empty());
    // Only node 2 carries the searched word; a line for node 3 with its other marker would fail
    // here.
    for (const std::string& line : found)
        EXPECT_NE(std::string::npos, line.find("Задвижка З-12")) << line;
    EXPECT_NE(std::string::npos, shell.Messages.front().find("ПОИСК ПО МАРКЕРУ"));
    // The range covers just the last shell call: showing the panel has to come after everything
    // else the search asks of the shell.
    EXPECT_EQ(std::vector<std::string>{"ShowPanel"},
              std::vector<std::string>(shell.Calls.end() - 1, shell.Calls.end()));

    // The analysis listing and its tags are untouched.
    EXPECT_EQ("STRESS line\n", Read(listing));
    ASSERT_EQ(1u, ListingTags.size());
    EXPECT_EQ("STRESS7", ListingTags[0].Text);

    // A search that finds nothing: a fresh report with the count 0.
    window->FindDialog1Find("Клапан", true, true);
    bool zero = false;
    // No line of the first search may remain, so the second one must have replaced the messages
    // and not added to them.
    for (const std::string& line : shell.Messages) {
        EXPECT_EQ(std::string::npos, line.find("[Найдено]")) << line;
        zero = zero || line.find("Найдено 0") != std::string::npos;
    }
    EXPECT_TRUE(zero);
    // The report has a file of its own, which is how the listing keeps its text.
    EXPECT_TRUE(std::filesystem::exists(Folder + MarkerSearchFileName));
    EXPECT_EQ("STRESS line\n", Read(listing));
    // The tags are a global and would otherwise outlive this test.
    ListingTags.clear();
}

TEST_F(PipelineWndTest, EscOfTheWindowReachesTheFirstEnabledAction)
{
    std::vector<std::string> ran;
    for (const char* name : {"ClearSelectionAction", "ClearValuesAction"}) {
        // The first action in the list is disabled and the second enabled, so the key has to pass
        // over the first.
        Rebind(
            name, [&ran, name] { ran.push_back(name); },
            [name](TActionBinding& b) { b.SetEnabled(std::string(name) == "ClearValuesAction"); });
        // Left to themselves the two would make Qt run neither.
        EXPECT_EQ(Qt::WidgetShortcut, Action(name).shortcutContext()) << name;
    }
    // An action outside the shared pair keeps the ordinary window-wide context and is still served
    // by Qt directly.
    EXPECT_EQ(Qt::WindowShortcut, Action("UndoAction").shortcutContext());
    QShortcut* esc = nullptr;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_Escape))
            esc = shortcut;
    ASSERT_NE(nullptr, esc);
    EXPECT_EQ(Qt::WidgetWithChildrenShortcut, esc->context());
    // Emitting the signal directly spares the test a shown and focused window, which real key
    // delivery would need.
    emit esc->activated();
    EXPECT_EQ(std::vector<std::string>{"ClearValuesAction"}, ran);
}

TEST_F(PipelineWndTest, EscWithAResultShownAndNothingToClearReturnsToTheSourcePipeline)
{
    std::vector<std::string> ran;
    for (const char* name : {"ClearSelectionAction", "ClearValuesAction"})
        Rebind(
            name, [&ran, name] { ran.push_back(name); }, [](TActionBinding& b) { b.SetEnabled(true); });
    const QKeySequence esc(Qt::Key_Escape);
    // As a stress display leaves it.
    view->FResultChoice.Kind = 1;
    view->FQuantity = 1646;
    // This press is used up by the return to Kind 0: both pairs report enabled, yet neither runs.
    EXPECT_TRUE(window->ExecuteShortcut(esc));
    EXPECT_EQ(0, view->FResultChoice.Kind);
    EXPECT_EQ(1594, view->GetDisplayQuantity());
    EXPECT_TRUE(ran.empty());
    // With the source pipeline shown the key goes to the first enabled action.
    EXPECT_TRUE(window->ExecuteShortcut(esc));
    EXPECT_EQ(std::vector<std::string>{"ClearSelectionAction"}, ran);
}

TEST_F(PipelineWndTest, ANewWindowBindsItsOwnView)
{
    auto* second = new TPipelineView;
    second->SetDocument(&document);
    TPipelineWnd other(second);
    EXPECT_EQ(209u, other.GetPipelineActions().Actions().size());
    EXPECT_EQ(window->GetBindingTargets(), other.GetBindingTargets());
    // Both views start with the same value, so after the trigger the second must differ from it
    // while the first still equals it.
    const bool before = view->FDrawSize;
    TQtAction* drawSize = other.FindWindowAction("DrawSizeAction");
    ASSERT_NE(nullptr, drawSize);
    drawSize->trigger();
    EXPECT_NE(before, second->FDrawSize);
    EXPECT_EQ(before, view->FDrawSize);
}
