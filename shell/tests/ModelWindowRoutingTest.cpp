// The shared handlers of the model windows inside the main window's MDI area:
// a command runs on the active model window, a non-model child greys them,
// a window that is not closable stays, clones start as their source.
#include "MainCommands.h"
#include <utility>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "MainFormFixture.h"
#include "Document.h"
#include "EditionSettings.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "MainServices.h"
#include "OpenGLView.h"
#include "OpenGLWnd.h"
#include "PipelineDoc.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "SettingsStore.h"
#include "Toolbar98.h"
#include "VisualisationActions.h"

namespace {

// Starts the main window for each test, puts model windows into its MDI area and checks where
// their commands, menus and close requests end up. An action object belongs to one window, but a
// routed command acts on whichever window is active, so the tests activate a child, call UpdateAll
// to refresh the enabled states and then trigger. The counting view records one command instead of
// carrying it out, which tells the windows apart. Later tests cover the merged menu bar, the
// visualisation actions added to a main toolbar and the print commands passed on to the main
// window.
class TCountingView : public TOpenGLView {
public:
    void ViewZplusExecute() override { ++ZplusCalls; }
    int ZplusCalls = 0;
};

// The main window as the program starts it, shown.
class ModelWindowRoutingTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Start({});
        form->show();
    }
    // A model window in its own sub-window of the main window's area.
    TOpenGLWnd* AddModelWindow(TOpenGLView* view, bool closable)
    {
        auto* window = new TOpenGLWnd(view);
        // addSubWindow wraps the widget in a new QMdiSubWindow, which becomes its parent and owns
        // it, so the tests hold plain pointers and delete a window through its parent.
        QMdiSubWindow* sub = form->GetMdiArea()->addSubWindow(window);
        sub->show();
        // Set after the wrapping, because the closable state shows in the sub-window's flags and
        // system menu.
        window->SetClosable(closable);
        return window;
    }
    // Takes either a sub-window itself, such as the project window, or the widget inside one, so
    // both the search and the check compare both. A failed ASSERT here leaves only this helper;
    // the calling test goes on.
    void Activate(QWidget* window)
    {
        for (QMdiSubWindow* sub : form->GetMdiArea()->subWindowList())
            if (sub == window || sub->widget() == window)
                form->GetMdiArea()->setActiveSubWindow(sub);
        ASSERT_TRUE(GetActiveChildWindow() == window || GetActiveChildWindow()->widget() == window);
    }
    static TQtAction* Action(TOpenGLWnd* window, const char* name)
    {
        // The result is null when the list has no such name or holds an action of another class.
        // Many callers use it unchecked, so the names they pass must exist.
        return dynamic_cast<TQtAction*>(window->GetActions().FindAction(name));
    }
};

} // namespace

TEST_F(ModelWindowRoutingTest, TheCommandRunsOnTheActiveWindowAndShowsItsState)
{
    auto* firstView = new TCountingView;
    auto* secondView = new TCountingView;
    TOpenGLWnd* first = AddModelWindow(firstView, false);
    TOpenGLWnd* second = AddModelWindow(secondView, true);
    TQtAction* zplus = Action(first, "ViewZplusAction");
    TQtAction* undo = Action(first, "UndoViewAction");

    Activate(second);
    zplus->trigger(); // the button carries the first window's action
    EXPECT_EQ(0, firstView->ZplusCalls);
    EXPECT_EQ(1, secondView->ZplusCalls);
    // Only the second view gets a saved state. The undo action of the first window therefore shows
    // which view UpdateAll has asked.
    secondView->SaveViewState();
    first->GetActions().UpdateAll();
    EXPECT_TRUE(undo->isEnabled()); // the second view has a history

    Activate(first);
    // Activation changes which view answers, and the enabled state is refreshed here by hand
    // before it is read.
    first->GetActions().UpdateAll();
    EXPECT_FALSE(undo->isEnabled()); // the first has none
    zplus->trigger();
    EXPECT_EQ(1, firstView->ZplusCalls);
    EXPECT_EQ(1, secondView->ZplusCalls);
}

TEST_F(ModelWindowRoutingTest, ANonModelChildGreysEveryRoutedCommand)
{
    auto* view = new TCountingView;
    TOpenGLWnd* window = AddModelWindow(view, true);
    QMdiSubWindow* text = form->GetMdiArea()->addSubWindow(new QLabel(QStringLiteral("text")));
    text->show();
    Activate(text);
    window->GetActions().UpdateAll();
    int routed = 0;
    for (const TOpenGLWndAction& row : OpenGLWndActions) {
        TQtAction* action = Action(window, row.Name);
        if (row.Kind == 1)
            continue; // the window commands are the window's own
        ++routed;
        EXPECT_FALSE(action->isEnabled()) << row.Name;
    }
    // The exact count keeps the loop from passing with nothing checked. A new table row of a kind
    // other than 1 changes this number.
    EXPECT_EQ(34, routed);
    // A disabled QAction ignores trigger(), so the counter has to stay at zero.
    Action(window, "ViewZplusAction")->trigger();
    EXPECT_EQ(0, view->ZplusCalls);
    // Back on the model window its commands come back.
    Activate(window);
    window->GetActions().UpdateAll();
    EXPECT_TRUE(Action(window, "ViewZplusAction")->isEnabled());
    EXPECT_FALSE(Action(window, "CopyPictureAction")->isEnabled()); // no window here binds it
}

TEST_F(ModelWindowRoutingTest, AWindowThatIsNotClosableStaysOpen)
{
    TOpenGLWnd* window = AddModelWindow(new TCountingView, false);
    auto* sub = dynamic_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(nullptr, sub);
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    bool closeFound = false;
    // The close entry is found by its shortcut, which does not depend on the menu's text. The flag
    // catches a menu that has no such entry, where the check inside the loop would never run.
    for (QAction* action : sub->systemMenu()->actions())
        if (action->shortcut() == QKeySequence(QKeySequence::Close)) {
            closeFound = true;
            EXPECT_FALSE(action->isEnabled());
        }
    EXPECT_TRUE(closeFound);
    // close() returns false when the close event is refused. Both ways in are tried, through the
    // sub-window and through the widget inside it.
    EXPECT_FALSE(sub->close());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(form->GetMdiArea()->subWindowList().contains(sub));
    // The state can change while the window is open: the button comes back and the same sub-window
    // now closes.
    window->SetClosable(true);
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(sub->close());
}

TEST_F(ModelWindowRoutingTest, ANewWindowStartsAsItsSourceAndOutlivesIt)
{
    auto* view = new TCountingView;
    TOpenGLWnd* source = AddModelWindow(view, true);
    source->setWindowTitle(QStringLiteral("Проект"));
    // The standard view and the zoom move the camera away from its defaults. Without that, two
    // untouched cameras would compare equal and prove no copying; the comparison with a fresh
    // TOpenGLView below confirms the difference.
    view->SetStandardView(4);
    view->Camera.Zoom(2.5f);
    Activate(source);
    Action(source, "NewWindowAction")->trigger();
    // The three are the project window, the source and its clone. The list is in creation order by
    // default, so the clone is the last.
    ASSERT_EQ(3, form->GetMdiArea()->subWindowList().size());
    QMdiSubWindow* sub = form->GetMdiArea()->subWindowList().back();
    auto* clone = dynamic_cast<TOpenGLWnd*>(sub->widget());
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->IsClosable());
    EXPECT_EQ(source->windowTitle(), clone->windowTitle());
    EXPECT_TRUE(view->Camera == clone->GetView()->Camera);
    EXPECT_FALSE(TOpenGLView().Camera == clone->GetView()->Camera);

    // The source goes; the clone's commands keep working.
    delete source->parentWidget();
    Activate(clone);
    clone->GetActions().UpdateAll();
    TQtAction* zplus = Action(clone, "ViewZplusAction");
    EXPECT_TRUE(zplus->isEnabled());
    // A copy is needed here, since a reference would change together with the camera. The clone's
    // view really turns the camera, unlike the counting view of the source.
    const TViewTransform before = clone->GetView()->Camera;
    zplus->trigger();
    EXPECT_FALSE(before == clone->GetView()->Camera);
}

TEST_F(ModelWindowRoutingTest, CloseAllLeavesTheProjectWindowMaximisedOnTheSourcePipeline)
{
    TProjectWnd* project = form->GetMainProjectWindow();
    ASSERT_FALSE(project->IsClosable());
    // Moved to 1000 first, so that reading 1594 at the end shows that closing all windows set it.
    project->GetView()->SetDisplayQuantity(1000, false);
    TOpenGLWnd* window = AddModelWindow(new TCountingView, true);
    AddModelWindow(new TCountingView, true);
    Activate(window);
    Action(window, "CloseAllWindowAction")->trigger();
    // Deletions asked for with deleteLater are not handled by a plain processEvents call in a test
    // body. They are sent explicitly so that closed windows are gone before the list is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(1, form->GetMdiArea()->subWindowList().size());
    EXPECT_EQ(project, GetActiveChildWindow());
    EXPECT_TRUE(project->isMaximized());
    EXPECT_EQ(1594, project->GetView()->GetDisplayQuantity());
}

// The maximised project window shows no close button beside the menu bar,
// only its minimise and restore buttons; a closable window shows all three,
// and its close button closes it.
TEST_F(ModelWindowRoutingTest, TheProjectWindowShowsNoCloseButtonThatWouldDoNothing)
{
    TProjectWnd* project = form->GetMainProjectWindow();
    ASSERT_TRUE(project->isMaximized());
    Activate(project);
    // The window controls reach the menu bar's corner while events are handled, so the corner
    // widget is read only afterwards.
    QCoreApplication::processEvents();
    QWidget* controls = form->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(nullptr, controls);
    const int without = controls->sizeHint().width();
    TOpenGLWnd* closable = AddModelWindow(new TCountingView, true);
    Activate(closable);
    QMdiSubWindow* sub = form->GetMdiArea()->activeSubWindow();
    sub->showMaximized();
    QCoreApplication::processEvents();
    // Fetched again, because the controls in the corner now belong to the other maximised window.
    controls = form->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(nullptr, controls);
    const int with = controls->sizeHint().width();
    // One button more, about as wide as each of the other two.
    EXPECT_NEAR(with, without * 3 / 2, without / 4) << without << " " << with;
    // The system close (the title bar's button) closes only the closable one.
    const qsizetype before = form->GetMdiArea()->subWindowList().size();
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(before - 1, form->GetMdiArea()->subWindowList().size());
    Activate(project);
    // The refused close leaves the project window on screen. isVisible also needs the main window
    // shown, which SetUp has done.
    project->close();
    EXPECT_TRUE(project->isVisible());
}

namespace {

// A model window with menus of its own.
class TMenuWindow : public TOpenGLWnd {
public:
    TMenuWindow() : TOpenGLWnd(new TOpenGLView)
    {
        Data.setTitle(QStringLiteral("Data"));
        Results.setTitle(QStringLiteral("Results"));
    }
    std::vector<TMenuGroup> GetMenus() const override
    {
        // The method is const while TMenuGroup holds plain QMenu pointers, hence the casts. The
        // menus are members, so the pointers are good only as long as this window lives.
        return {{const_cast<QMenu*>(&Data), MenuGroupData}, {const_cast<QMenu*>(&Results), MenuGroupResults}};
    }
    QMenu Data;
    QMenu Results;
};

std::vector<std::string> BarTitles(TMainForm& form)
{
    std::vector<std::string> titles;
    for (QAction* action : form.menuBar()->actions())
        titles.push_back(FromQString(action->text()));
    return titles;
}

} // namespace

TEST_F(ModelWindowRoutingTest, TheActiveWindowsMenusMergeByGroup)
{
    auto* window = new TMenuWindow;
    QMdiSubWindow* sub = form->GetMdiArea()->addSubWindow(window);
    sub->show();
    Activate(window);
    // Results takes the place of the main window's view menu, as both are of one group, while Data
    // has no counterpart and is inserted before it. Activating the project window brings the view
    // menu back.
    EXPECT_EQ((std::vector<std::string>{"Файл", "Data", "Results", "Окно", "?"}), BarTitles(*form));
    Activate(form->GetMainProjectWindow());
    EXPECT_EQ((std::vector<std::string>{"Файл", "Вид", "Окно", "?"}), BarTitles(*form));
}

TEST_F(ModelWindowRoutingTest, TheVisualisationActionsAreBuiltOnceOnTheMainToolbar)
{
    TActionList first;
    TActionList second;
    TToolbar98* toolbar = form->FindToolbar("ToolbarShow");
    ASSERT_NE(nullptr, toolbar);
    // Later counts are relative to this one, so the toolbar's own controls do not matter.
    const int before = toolbar->ControlCount();
    ASSERT_TRUE(CreateVisualisationActionsOnce(first));
    EXPECT_EQ(178u, first.Actions().size());
    EXPECT_EQ(before + 13 + 3, toolbar->ControlCount());
    // A second call reports false and leaves both its own list and the toolbar untouched.
    EXPECT_FALSE(CreateVisualisationActionsOnce(second));
    EXPECT_TRUE(second.Actions().empty());
    EXPECT_EQ(before + 16, toolbar->ControlCount());
    // They colour the active project view; here the project window is active.
    Activate(form->GetMainProjectWindow());
    first.UpdateAll();
    auto* material = dynamic_cast<TQtAction*>(first.FindAction("ShowMatDBAction"));
    ASSERT_NE(nullptr, material);
    EXPECT_FALSE(material->isEnabled()); // an empty project has no runs
    // The action is disabled, so the trigger has no effect and the quantity stays at 1594.
    material->trigger();
    TProjectView* view = form->GetMainProjectWindow()->GetView();
    EXPECT_EQ(1594, view->GetDisplayQuantity());
    document->TPipeline::LoadFromFile(KESTRUNE_EXAMPLE_FILE);
    // The model was loaded by the base class's loader, called by its qualified name, so the view
    // is told of the replaced model by hand before the states are refreshed.
    view->OnDocumentUpdate(HintModelReplaced, 0);
    first.UpdateAll();
    ASSERT_TRUE(material->isEnabled());
    material->trigger();
    EXPECT_EQ(1000, view->GetDisplayQuantity());
}

TEST_F(ModelWindowRoutingTest, PrintAndPageSetupOfAWindowAreTheMainWindows)
{
    TOpenGLWnd* window = AddModelWindow(new TCountingView, true);
    Activate(window);
    // The real printer dialog would block the test waiting for a user. The global function is
    // swapped for an empty one and put back at the end.
    const auto printerSetup = std::exchange(PrinterSetupDialog, [](QWidget*) {});
    for (const char* name : {"PrintSetupAction", "PageSetupAction"}) {
        TQtAction* frame = form->FindFrameAction(name);
        ASSERT_NE(nullptr, frame);
        int runs = 0;
        QObject::connect(frame, &QAction::triggered, [&runs] { ++runs; });
        TQtAction* own = Action(window, name);
        // The main window's action is switched both ways, which shows that the window's own action
        // follows it and has no fixed state.
        frame->setEnabled(false);
        window->GetActions().UpdateAll();
        EXPECT_FALSE(own->isEnabled()) << name;
        frame->setEnabled(true);
        window->GetActions().UpdateAll();
        ASSERT_TRUE(own->isEnabled()) << name;
        // Triggering the window's action must run the main window's action exactly once, and the
        // counter is connected to that one.
        own->trigger();
        EXPECT_EQ(1, runs) << name;
    }
    PrinterSetupDialog = printerSetup;
}
