// The fitting commands of the started program's FE window: a kind change
// that the user confirms and then cancels in the new kind's dialog keeps
// the old fitting, and a cancelled report settings dialog makes no report.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ElementLibrary.h"
#include "GModelWnd.h"
#include "MainFormFixture.h"
#include "OrvJoint.h"
#include "ProjectWnd.h"
#include "QtAction.h"

namespace {

std::vector<std::int32_t> Codes;
bool AcceptDialogs = true;

std::int32_t ScriptedLibrary(std::int32_t code, void*, std::int32_t, std::int32_t)
{
    Codes.push_back(code);
    return AcceptDialogs ? 1 : 0;
}

bool Asked(const std::vector<std::string>& messages, const std::string& text)
{
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

TEST_F(MainFormTest, TheWeldCommandCancelledInItsDialogKeepsTheSkewJoint)
{
    TProjectDoc& project = StartProject({"-orviastd"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    TProjectWnd* window = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, window);
    TGModelWnd* fe = window->GetViewWindow();
    ASSERT_NE(nullptr, fe);
    TQtAction* joint = fe->FindWindowAction("JointAction");
    TQtAction* weld = fe->FindWindowAction("WeldAction");
    ASSERT_NE(nullptr, joint);
    ASSERT_NE(nullptr, weld);
    const TElementExecute saved = ElementLibraryPrimary.Execute;
    ElementLibraryPrimary.Execute = &ScriptedLibrary;
    Codes.clear();

    AcceptDialogs = true;
    fe->GetOrviaActions().UpdateAll();
    ASSERT_TRUE(joint->isEnabled());
    joint->trigger();
    auto* skew = dynamic_cast<TOrvJoint*>(project.GridPart().Fitting);
    ASSERT_NE(nullptr, skew);
    EXPECT_EQ(0, skew->JointType);
    EXPECT_EQ(std::vector<std::int32_t>{17}, Codes);

    // Asked, confirmed, then the weld's dialog is cancelled.
    dialogs.Answer = idYes;
    AcceptDialogs = false;
    dialogs.Messages.clear();
    fe->GetOrviaActions().UpdateAll();
    ASSERT_TRUE(weld->isEnabled());
    weld->trigger();
    EXPECT_TRUE(Asked(dialogs.Messages, "Вы уверены, что хотите изменить тип элемента?"));
    EXPECT_EQ((std::vector<std::int32_t>{17, 17}), Codes);
    EXPECT_EQ(skew, project.GridPart().Fitting);
    EXPECT_EQ(0, skew->JointType);
    fe->GetOrviaActions().UpdateAll();
    EXPECT_TRUE(joint->isChecked());
    EXPECT_FALSE(weld->isChecked());

    // Not confirmed: no dialog at all.
    dialogs.Answer = idNo;
    weld->trigger();
    EXPECT_EQ((std::vector<std::int32_t>{17, 17}), Codes);
    EXPECT_EQ(skew, project.GridPart().Fitting);

    // The report's settings dialog cancelled: nothing is written.
    Codes.clear();
    project.GridPart().PathStem = (root / "joint").string();
    EXPECT_FALSE(project.GridPart().ShowStrengthReport());
    EXPECT_EQ(std::vector<std::int32_t>{32}, Codes);
    EXPECT_FALSE(fs::exists(root / "joint.report"));

    ElementLibraryPrimary.Execute = saved;
    project.GridPart().DeleteContents();
}

} // namespace

namespace {
// The dynamic, vibration and seismic runs are off for a fitting, whose
// models the chain does not solve for them, and on for an FE model; the
// modal run is on for both (each needs a model, see GridWndTest).
TEST_F(MainFormTest, TheDynamicRunsAreOffForAFittingAndOnForAnFEModel)
{
    TProjectDoc& project = StartProject({"-orviastd"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    TProjectWnd* window = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, window);
    TGModelWnd* fe = window->GetViewWindow();
    ASSERT_NE(nullptr, fe);
    const char* const runs[] = {"GridCalcFormAction", "GridCalcDynAction", "GridCalcVibrAction",
                                "GridCalcSeismAction"};
    const TElementExecute saved = ElementLibraryPrimary.Execute;
    ElementLibraryPrimary.Execute = &ScriptedLibrary;
    AcceptDialogs = true;
    project.GridPart().SetActiveModel(project.GridPart().AddModel());
    for (const bool fitting : {false, true}) {
        if (fitting) {
            project.GridPart().FittingKindExecute(FittingElbow, 0);
            ASSERT_NE(nullptr, project.GridPart().Fitting);
        }
        for (const char* name : runs) {
            TQtAction* action = fe->FindWindowAction(name);
            ASSERT_NE(nullptr, action) << name;
            action->OnUpdate(*action);
            const bool modal = std::string(name) == "GridCalcFormAction";
            EXPECT_EQ(!fitting || modal, action->isEnabled()) << name;
        }
    }
    ElementLibraryPrimary.Execute = saved;
}
} // namespace
