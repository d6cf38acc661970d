/*
 * Copies a run to the real Qt clipboard and pastes it back through the view's commands, checking
 * the model, the undo list and the messages shown. The insertion dialog is replaced by a scripted
 * answer, so no window waits for input. Each test starts with one run of two legs and an empty
 * clipboard. What a command may do depends on the current section, which the tests move between
 * run end, bend and none.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ActionBinding.h"
#include "Cp1251Assert.h"
#include "InsDlg.h"
#include "InteractionFixture.h"
#include "ModalDialogs.h"
#include "PipelineFragment.h"
#include "../../views/tests/TestApplication.h"

namespace {

// Answers the insertion dialog as scripted and counts its calls.
class TScriptedInsDlg : public TModalDialogs {
public:
    int RunInsDlg(TInsDlgData& dialog) override
    {
        ++Shown;
        // A cancelled call still counts as shown, and leaves the caller's data untouched.
        if (!Ok)
            return ModalResultCancel;
        dialog = Answer;
        return ModalResultOk;
    }
    bool Ok = true;
    TInsDlgData Answer;
    int Shown = 0;
};

class FragmentCommandsTest : public InteractionTest {
protected:
    void SetUp() override
    {
        // The application must exist before the clipboard is used further down.
        TestApplication();
        InteractionTest::SetUp();
        SetModalDialogs(&insertion);
        // The clipboard outlives a test; a fragment left by an earlier one would enable Paste
        // here.
        QGuiApplication::clipboard()->clear();
        run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
    }
    void TearDown() override
    {
        // The dialogs pointer refers to a member of this fixture, so it is reset before the
        // fixture is destroyed.
        SetModalDialogs(nullptr);
        InteractionTest::TearDown();
    }
    // The run selected with its end section as the current one.
    void SelectRunAtEnd()
    {
        document.SelectRun(run);
        document.SelectSegment(run->GetSegments()[0]);
        // Set last, so the end section is current whatever the two selections above chose.
        document.SetCurrentSection(run->GetSection(run->GetSectionCount() - 1));
    }
    bool Enabled(void (TPipelineView::*update)(TActionBinding&))
    {
        TActionBinding binding;
        (hosted.*update)(binding);
        return binding.GetEnabled();
    }
    std::string Image()
    {
        // The whole project as one string: comparing two of them shows a change in any part that
        // is written.
        return ProjectImage(document);
    }

    TScriptedInsDlg insertion;
    TSuperElement* run = nullptr;
};

TEST_F(FragmentCommandsTest, CopiedRunsArePastedAtTheCurrentNodeThroughTheClipboard)
{
    EXPECT_FALSE(Enabled(&TPipelineView::CopyFragmentUpdate));
    EXPECT_FALSE(Enabled(&TPipelineView::PasteFragmentUpdate));
    SelectRunAtEnd();
    EXPECT_TRUE(Enabled(&TPipelineView::CopyFragmentUpdate));
    hosted.CopyFragment();
    ASSERT_TRUE(Enabled(&TPipelineView::PasteFragmentUpdate));

    // Based at node 2 and pasted there: the copy lies on its source, its
    // start renumbered past the highest run end.
    hosted.PasteFragment();
    EXPECT_EQ(1, insertion.Shown);
    ASSERT_EQ(2, document.GetRuns().GetCount());
    const TSuperElement* pasted = document.FindRun(2);
    EXPECT_EQ(3, pasted->GetStartNode());
    EXPECT_EQ(2, pasted->GetEndNode());
    // The end lies at (1000, 1000); going back over both legs gives the start (0, 0).
    const CVector3D start = pasted->GetSection(0)->Coordinates;
    EXPECT_FLOAT_EQ(0.0f, start.x);
    EXPECT_FLOAT_EQ(0.0f, start.y);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
}

TEST_F(FragmentCommandsTest, PasteChangesNothingWhenItCannotGoIn)
{
    SelectRunAtEnd();
    hosted.CopyFragment();
    // Taken after the copy, so the comparisons below measure the pastes alone.
    const std::string before = Image();

    insertion.Ok = false;
    hosted.PasteFragment();
    EXPECT_EQ(before, Image());

    // No current node in a model with runs.
    insertion.Ok = true;
    document.ClearSectionSelection();
    hosted.PasteFragment();
    // Still 1, from the cancelled paste: without a node the command stops before the dialog.
    EXPECT_EQ(1, insertion.Shown);
    ASSERT_FALSE(shell.Balloons.empty());
    EXPECT_TEXT_EQ("Не выбран узел вставки!", shell.Balloons.back());

    // Another program's bytes under our format are refused with a message.
    document.SetCurrentSection(run->GetSection(0));
    // The clipboard takes ownership of this object, so the test does not delete it.
    auto* foreign = new QMimeData();
    // The length is given because the data holds a zero byte, where a plain C string would end: 4
    // bytes and 7 letters make 11.
    foreign->setData(QStringLiteral("application/x-kestrune-project"), QByteArray("\x39\x17\x03\x00garbage", 11));
    QGuiApplication::clipboard()->setMimeData(foreign);
    hosted.PasteFragment();
    ASSERT_FALSE(shell.Questions.empty());
    EXPECT_EQ(FragmentDamagedText, shell.Questions.back());
    EXPECT_EQ(before, Image());

    // Text alone on the clipboard is no fragment.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(Enabled(&TPipelineView::PasteFragmentUpdate));
}

TEST_F(FragmentCommandsTest, CopyWithoutABaseNodeWarnsAndLeavesTheClipboard)
{
    document.SelectRun(run);
    document.SelectSegment(run->GetSegments()[0]);
    // Section 1 is the bend between the legs, not a run end, so it gives no base node.
    document.SetCurrentSection(run->GetSection(1));
    hosted.CopyFragment();
    EXPECT_FALSE(Enabled(&TPipelineView::PasteFragmentUpdate));
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_TEXT_EQ("Не выбран базовый узел!", shell.Balloons[0]);
}

} // namespace
