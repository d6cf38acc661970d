#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "ActionBinding.h"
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
    ASSERT_EQ(size_t(OpenGLWndActionCount + 5), names.size());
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
    window.GetActions().UpdateAll();
    EXPECT_TRUE(grid->isChecked());
    // The relative form is offered below code 10 only.
    auto* relative = dynamic_cast<TQtAction*>(window.GetActions().FindAction("OtnSigAction"));
    ASSERT_NE(nullptr, relative);
    window.GetActions().UpdateAll();
    EXPECT_TRUE(relative->isEnabled());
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
    EXPECT_EQ(first, ShowSectionWindow(&owner));
    EXPECT_EQ(3, first->GetSectionView()->FResultChoice.Item);
    RefreshSectionWindow();
    CloseSectionWindow();
    EXPECT_EQ(nullptr, GetSectionWindow());
    RefreshSectionWindow(); // nothing open: harmless
    // Not closable for the user, yet closing it from the program frees it.
    TSectionWnd* second = ShowSectionWindow(&owner);
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(second->IsClosable());
    EXPECT_TRUE(second->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, GetSectionWindow());
}
