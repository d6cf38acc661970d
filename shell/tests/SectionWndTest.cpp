/*
 * Exercises the section stress window: its ordered actions and their bindings, the caption built
 * from the selected section, its menus and Esc key, and its lifetime. Each test calls
 * InitPipelineUnitGroups before it creates a view or window. Some tests then put a TSectionWnd
 * straight on a TSectionView, while others open one through ShowSectionWindow for a TPipelineView.
 * The latter share one global pointer, SectionWindow, so each of them ends with it null and the
 * next starts with nothing open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "Cp1251Assert.h"
#include "PipelineDoc.h"
#include "SuperElement.h"
#include "PipelineView.h"
#include "QtAction.h"
#include "QtText.h"
#include "SectionView.h"
#include "SectionWnd.h"
#include "UnitTables.h"

TEST(SectionWndTest, BindsTheBaseCommandsThenItsOwnFiveInOrder)
{
    InitPipelineUnitGroups(); // the program sets the units up at start
    auto* view = new TSectionView;
    TSectionWnd window(view);
    std::vector<std::string> names;
    for (TAction* action : window.GetActions().Actions())
        names.push_back(action->GetName());
    // The size check is fatal because names[OpenGLWndActionCount - 1] and names.end() - 5 below
    // would run out of range on a shorter list.
    ASSERT_EQ(size_t(OpenGLWndActionCount + 5), names.size());
    // Base actions fill indexes 0 to OpenGLWndActionCount - 1, so this one stands directly before
    // the window's own five.
    EXPECT_EQ("PageSetupAction", names[OpenGLWndActionCount - 1]);
    // The picture copy, left unbound by the base, is the section window's.
    EXPECT_NE(nullptr, window.GetActions().FindAction("CopyPictureAction")->GetBinding());
    const std::vector<std::string> own(names.end() - 5, names.end());
    const std::vector<std::string> expected = {"ShowStressAction", "ShowGridAction", "ShowDiagramAction",
                                               "OtnSigAction", "ShowMinMaxAction"};
    EXPECT_EQ(expected, own);
    auto* grid = dynamic_cast<TQtAction*>(window.GetActions().FindAction("ShowGridAction"));
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ("Показывать сетку", grid->GetCaption());
    grid->trigger();
    EXPECT_TRUE(view->FShowGrid);
    // UpdateAll brings the action's state in line with the view, so the check mark is compared
    // after it.
    window.GetActions().UpdateAll();
    EXPECT_TRUE(grid->isChecked());
    // The relative form is offered below code 10 only.
    auto* relative = dynamic_cast<TQtAction*>(window.GetActions().FindAction("OtnSigAction"));
    ASSERT_NE(nullptr, relative);
    window.GetActions().UpdateAll();
    EXPECT_TRUE(relative->isEnabled());
    // 10 is the first stage at which the action is refused. FOtnSig is switched on as well, to
    // show that the stage wins: the action must be unchecked although the flag is set.
    view->FStage = 10;
    view->FOtnSig = true;
    window.GetActions().UpdateAll();
    EXPECT_FALSE(relative->isEnabled());
    EXPECT_FALSE(relative->isChecked());
    // Without a picked section the caption says so.
    EXPECT_EQ(ToQString("Напряжение по толщине (сечение не выбрано)"), window.windowTitle());
}

TEST(SectionWndTest, OneWindowOpensForAPipelineViewAndCloses)
{
    InitPipelineUnitGroups();
    EXPECT_EQ(nullptr, ShowSectionWindow(nullptr));
    CloseSectionWindow(); // nothing open: harmless
    TPipelineView owner;
    owner.FResultChoice = {1, 2, -1, 0};
    TSectionWnd* first = ShowSectionWindow(&owner);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, GetSectionWindow());
    EXPECT_EQ(2, first->GetSectionView()->FResultChoice.Item);
    owner.FResultChoice.Item = 3;
    // With a window already open, the call returns that same window and carries the owner's choice
    // over again, so Item goes from 2 to 3 in the section view.
    EXPECT_EQ(first, ShowSectionWindow(&owner));
    EXPECT_EQ(3, first->GetSectionView()->FResultChoice.Item);
    RefreshSectionWindow();
    CloseSectionWindow();
    // The pointer must be null straight after CloseSectionWindow, with no event processing in
    // between, unlike the close() case below.
    EXPECT_EQ(nullptr, GetSectionWindow());
    RefreshSectionWindow(); // nothing open: harmless
    // Not closable for the user, yet closing it from the program frees it.
    TSectionWnd* second = ShowSectionWindow(&owner);
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(second->IsClosable());
    EXPECT_TRUE(second->close());
    // No event loop runs here, so the deferred deletion is delivered by hand; a null receiver
    // means it goes to all objects. After this line second must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, GetSectionWindow());
}

TEST(SectionWndTest, TheCaptionNamesTheFirstSelectedSection)
{
    InitPipelineUnitGroups();
    TPipelineDoc document;
    document.LoadFromFile(KESTRUNE_EXAMPLE_FILE);
    TSuperElement* run = document.GetRuns().First();
    ASSERT_NE(nullptr, run);
    // GetSection(2) below needs at least three sections.
    ASSERT_GT(run->GetSectionCount(), 2);
    EXPECT_TEXT_EQ("Напряжение по толщине (сечение не выбрано)", SectionWindowCaption(&document).c_str());
    EXPECT_TEXT_EQ("Напряжение по толщине (сечение не выбрано)", SectionWindowCaption(nullptr).c_str());
    // The caption shows the section's index as it is: GetSection(2) gives №2, with nothing added.
    document.SelectSection(run->GetSection(2));
    char expected[128];
    std::snprintf(expected, sizeof expected, "Напряжение по толщине. Сечение №2, участок №%d (%d - %d)",
                  run->GetNumber(), run->GetStartNode(), run->GetEndNode());
    EXPECT_TEXT_EQ(expected, SectionWindowCaption(&document).c_str());

    // The window shows it, and a new pick is followed by the refresh.
    auto* view = new TSectionView;
    // The document is set before the window is built, because the caption is checked right after
    // construction without a refresh.
    view->FDocument = &document;
    TSectionWnd window(view);
    EXPECT_EQ(ToQString(expected), window.windowTitle());
    document.ClearSelection();
    window.RefreshSection();
    EXPECT_EQ(ToQString("Напряжение по толщине (сечение не выбрано)"), window.windowTitle());
}

TEST(SectionWndTest, ItsOwnHandlersServeEveryActionAndItsMenusActOnTheSectionView)
{
    InitPipelineUnitGroups();
    auto* view = new TSectionView;
    TSectionWnd window(view);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    // Every menu entry is one of the window's own actions.
    std::vector<QAction*> entries;
    // findChildren searches recursively, so entries of nested menus are collected too.
    for (QMenu* menu : window.GetMainMenuSection()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            entries.push_back(action);
    for (QAction* action : window.GetPopupMenuSection()->actions())
        entries.push_back(action);
    std::vector<TAction*> own = window.GetActions().Actions();
    int commands = 0;
    for (QAction* entry : entries) {
        // Separators and submenu headings carry no command. The entries inside a submenu of the
        // main menu are already in the list on their own.
        if (entry->isSeparator() || entry->menu() != nullptr)
            continue;
        ++commands;
        auto* action = dynamic_cast<TQtAction*>(entry);
        ASSERT_NE(nullptr, action);
        EXPECT_NE(own.end(), std::find(own.begin(), own.end(), action)) << action->GetName();
        EXPECT_NE(nullptr, action->GetBinding()) << action->GetName();
    }
    // An action is counted once for each place it appears, so one found in both the main menu and
    // the popup adds two.
    EXPECT_EQ(2 + 7 + 7, commands);
    // An inherited action nothing binds stays enabled and does nothing.
    int unbound = 0;
    for (TAction* action : own) {
        auto* qt = dynamic_cast<TQtAction*>(action);
        if (qt->GetBinding() != nullptr)
            continue;
        ++unbound;
        // Enabled first, so that a disabled state afterwards could only come from OnUpdate.
        qt->setEnabled(true);
        window.OnUpdate(*qt);
        EXPECT_TRUE(qt->isEnabled()) << qt->GetName();
        EXPECT_EQ(entries.end(), std::find(entries.begin(), entries.end(), qt)) << qt->GetName();
    }
    // Without an unbound action the loop above would pass without checking anything.
    EXPECT_GT(unbound, 0);
    // A view command runs on the section view.
    auto* grid = dynamic_cast<TQtAction*>(window.GetActions().FindAction("ShowGridAction"));
    window.OnExecute(*grid);
    EXPECT_TRUE(view->FShowGrid);
    // Esc clears the marks and leaves the window open.
    window.show();
    // Two marks are put in first, since an empty list after Esc would otherwise prove nothing.
    view->FValueLabels = {CVector3D(10.0f, 0.0f, 5.0f), CVector3D(-10.0f, 0.0f, 7.0f)};
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(view->FValueLabels.empty());
    EXPECT_TRUE(window.isVisible());
}

TEST(SectionWndTest, TheWindowGoesWithTheViewThatOpenedIt)
{
    InitPipelineUnitGroups();
    TPipelineView owner;
    ASSERT_NE(nullptr, ShowSectionWindow(&owner));
    EXPECT_EQ(SectionWindow, GetSectionWindow());
    TPipelineView other;
    // The window is matched to the view that opened it, so a call for a different view must change
    // nothing.
    CloseSectionWindowOf(&other);
    EXPECT_NE(nullptr, SectionWindow) << "another view's going leaves it";
    CloseSectionWindowOf(&owner);
    EXPECT_EQ(nullptr, SectionWindow);
    // Destroyed any other way, the pointer is cleared too.
    TSectionWnd* window = ShowSectionWindow(&owner);
    // Deletion here bypasses the closing functions, so the pointer has to be cleared as part of
    // the window's destruction; otherwise it would dangle.
    delete window;
    EXPECT_EQ(nullptr, SectionWindow);
}
