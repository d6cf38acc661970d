// The menu merge by group, the update pump and the one-key rule of the
// action lists.
#include "MenuMerge.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

#include "ActionUpdatePump.h"
#include "QtAction.h"

namespace {

// Checks that a child's menus are merged into the main window's by group number, that the update
// pump runs OnUpdate for a visible toolbar and for a menu about to show, and that a key shared by
// two actions runs the first enabled one in list order. Merge results are compared as plain title
// strings. The pump test passes control by hand through Pump, RequestPump and an emitted
// aboutToShow, and reads per-action counters. The key test sends real key presses and then a
// hand-built shortcut event.
std::vector<std::string> Titles(const std::vector<QMenu*>& menus)
{
    std::vector<std::string> titles;
    for (QMenu* menu : menus)
        titles.push_back(menu->title().toStdString());
    return titles;
}

} // namespace

TEST(MenuMergeTest, AChildReplacesItsGroupOrIsInsertedInGroupOrder)
{
    QMenu file(QStringLiteral("File")), view(QStringLiteral("View")), window(QStringLiteral("Window")),
        help(QStringLiteral("Help"));
    // The numbers are sort keys with gaps between them: a child's group 210 lands after View at
    // 200 and before Window at 900.
    const std::vector<TMenuGroup> main = {{&file, 0}, {&view, 200}, {&window, 900}, {&help, 1000}};
    QMenu data(QStringLiteral("Data")), edit(QStringLiteral("Edit")), results(QStringLiteral("Results")),
        ownView(QStringLiteral("OwnView")), section(QStringLiteral("Section"));
    struct TCase {
        std::vector<TMenuGroup> Child;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {{}, {"File", "View", "Window", "Help"}},
        // Two menus of a group the main window lacks, then two that replace its view.
        {{{&data, 100}, {&edit, 100}, {&results, 200}, {&ownView, 200}},
         {"File", "Data", "Edit", "Results", "OwnView", "Window", "Help"}},
        // A group between: inserted, the main view stays.
        {{{&section, 210}}, {"File", "View", "Section", "Window", "Help"}},
        // Given out of order, still placed by group.
        {{{&section, 210}, {&data, 100}}, {"File", "Data", "View", "Section", "Window", "Help"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Expected, Titles(MergedMenus(main, c.Child)));

    // Merging again with another child drops the first child's menus.
    QMenuBar bar;
    // This merge puts Data before the view's place and Results in it. The next one starts from the
    // same main list, so View has to come back as well.
    MergeMenuBar(bar, main, {{&data, 100}, {&results, 200}});
    MergeMenuBar(bar, main, {{&section, 210}});
    std::vector<std::string> shown;
    for (QAction* action : bar.actions())
        shown.push_back(action->menu()->title().toStdString());
    EXPECT_EQ((std::vector<std::string>{"File", "View", "Section", "Window", "Help"}), shown);
}

TEST(ActionUpdatePumpTest, UpdatesTheActionsOfVisibleToolbarsAndOfAMenuAboutToShow)
{
    QMainWindow frame;
    TActionList list(&frame);
    int updates[3] = {};
    std::vector<TQtAction*> actions;
    for (int i = 0; i < 3; ++i) {
        TQtAction* action = list.AddAction(("A" + std::to_string(i)).c_str(), "a");
        // The index is captured by value because the loop variable is gone when the pump calls
        // this. Disabling the sender leaves a trace that can be checked apart from the counter.
        action->OnUpdate = [&updates, i](TQtAction& sender) {
            ++updates[i];
            sender.setEnabled(false);
        };
        actions.push_back(action);
    }
    auto* shown = frame.addToolBar(QStringLiteral("shown"));
    shown->addAction(actions[0]);
    auto* hidden = frame.addToolBar(QStringLiteral("hidden"));
    hidden->addAction(actions[1]);
    frame.show();
    // Hiding the toolbar leaves its action in the list and enabled, so only visibility sets
    // actions[1] apart from actions[0].
    hidden->hide();
    TActionUpdatePump pump(&frame, 0);
    EXPECT_GT(pump.GetTimer().interval(), 0); // never a spinning timer
    EXPECT_EQ(TActionUpdatePump::Current(), &pump);
    // Updates that ran while the window was shown or the pump was built must not count in the
    // exact figures below.
    updates[0] = updates[1] = updates[2] = 0;
    // Only actions[0] is on a visible toolbar: actions[1] is on the hidden one and actions[2] is
    // nowhere yet.
    EXPECT_EQ(1, pump.Pump());
    EXPECT_EQ(1, updates[0]);
    EXPECT_EQ(0, updates[1]);
    EXPECT_FALSE(actions[0]->isEnabled());

    // A requested pass runs once, however often it is asked for.
    pump.GetTimer().stop();
    // The timer is stopped first, since a tick inside processEvents would add to the count. Two
    // requests take updates[0] from 1 to 2, not to 3.
    pump.RequestPump();
    pump.RequestPump();
    QCoreApplication::processEvents();
    EXPECT_EQ(2, updates[0]);

    QMenu menu;
    QMenu* sub = menu.addMenu(QStringLiteral("sub"));
    sub->addAction(actions[2]);
    pump.WatchMenu(&menu);
    // Only the top menu is watched, yet the action sits in its submenu, so the update has to reach
    // down a level.
    emit menu.aboutToShow();
    EXPECT_EQ(1, updates[2]);
}

TEST(ActionListTest, OneKeyOnTwoActionsRunsTheFirstEnabledInListOrder)
{
    QWidget host;
    TActionList list;
    int runs[2] = {};
    TQtAction* selection = list.AddAction("ClearSelectionAction", "a");
    TQtAction* values = list.AddAction("ClearValuesAction", "b");
    for (int i = 0; i < 2; ++i) {
        TQtAction* action = i == 0 ? selection : values;
        action->setShortcut(QKeySequence(Qt::Key_Escape));
        action->OnExecute = [&runs, i](TQtAction&) { ++runs[i]; };
        host.addAction(action);
    }
    host.show();
    // Qt matches shortcuts against the active window, so the key presses need a host that is
    // really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    QTest::keyClick(&host, Qt::Key_Escape);
    EXPECT_EQ(1, runs[0]);
    EXPECT_EQ(0, runs[1]);
    selection->setEnabled(false);
    QTest::keyClick(&host, Qt::Key_Escape);
    EXPECT_EQ(1, runs[0]);
    EXPECT_EQ(1, runs[1]);
    // Whichever of the two the toolkit asks, the list decides.
    selection->setEnabled(true);
    // The third argument marks the event as ambiguous, on which a plain QAction does not trigger.
    // It is sent to the second action, yet the first one's count goes from 1 to 2.
    QShortcutEvent ambiguous(QKeySequence(Qt::Key_Escape), 0, true);
    QCoreApplication::sendEvent(values, &ambiguous);
    EXPECT_EQ(2, runs[0]);
    EXPECT_EQ(1, runs[1]);
    values->setEnabled(false);
    selection->setEnabled(false);
    // With both disabled the answer is null, not a disabled action.
    EXPECT_EQ(nullptr, list.FirstEnabledForKey(QKeySequence(Qt::Key_Escape)));
}
