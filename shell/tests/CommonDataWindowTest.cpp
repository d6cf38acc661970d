// "Общие данные..." of the started program: the real form, and a new last
// internal node number landing as one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "CommonDataDlg.h"
#include "MainFormFixture.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "UndoRecord.h"

namespace {

// Drives one command from start to undo: the action is looked up in the project's view window and
// triggered, and a timer fills in its modal form, since trigger() returns after the form has
// closed. The model and the undo list are read before and after, so the test sees one step added
// and then taken back.
TEST_F(MainFormTest, TheCommonDataCommandOpensTheFormAndANewLastNodeIsOneUndoStep)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    TProjectWnd* project = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, project);
    ASSERT_NE(nullptr, project->GetViewWindow());
    TQtAction* action = project->GetViewWindow()->FindWindowAction("CommonDataAction");
    ASSERT_NE(nullptr, action);
    action->OnUpdate(*action);
    ASSERT_TRUE(action->isEnabled());
    const std::int32_t before = document->cExtNode;
    const int undoBefore = document->GetUndoList().GetCount();
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    // Polls until the form is the active modal window; earlier ticks return and try again.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TCommonDataDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Stopped before the simulated input, so a later timeout cannot run this step on the form
        // again.
        timer.stop();
        seen = true;
        EXPECT_EQ(ToQString("Общие данные расчетной схемы"), dialog->windowTitle());
        EXPECT_EQ(std::to_string(document->GetRuns().GetCount()), dialog->EditZU->GetText());
        // Emptied first because keyClicks adds to the text already there.
        dialog->EditZUZ->clear();
        QTest::keyClicks(dialog->EditZUZ, QStringLiteral("3"));
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    timer.start();
    action->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(3, document->cExtNode);
    ASSERT_EQ(undoBefore + 1, document->GetUndoList().GetCount());
    EXPECT_STREQ("Изменеие номера последнего внутр. узла", document->GetUndoList().Last()->GetName());
    document->Undo();
    EXPECT_EQ(before, document->cExtNode);
}

} // namespace
