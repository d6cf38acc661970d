/*
 * Checks the output panel: collecting and counting messages, searching them, the state of its
 * actions, the command tab, and the jump from a listing line to the model. Tests fill the panel,
 * place the caret through the helpers and call the handlers directly. The listing tags, the
 * warnings switch and the edition are globals shared with the panel, so they are put back around
 * the tests that change them.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <fstream>

#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "EditionSettings.h"
#include "FindTextDialog.h"
#include "PipelineView.h"
#include "Podval.h"
#include "QtText.h"

namespace {

class PodvalTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The switch and the tags outlive a panel, so they are reset both before and after each
        // test; one test here toggles the switch and loads tags.
        ShowListingWarnings = true;
        ListingTags.clear();
        panel = std::make_unique<TPodval>();
    }
    void TearDown() override
    {
        panel.reset();
        ListingTags.clear();
        ShowListingWarnings = true;
        DocumentTest::TearDown();
    }
    void Fill(const std::vector<std::string>& lines)
    {
        panel->ClearMessages();
        for (const std::string& line : lines)
            panel->AddMessage(line.c_str());
    }
    // Without an anchor the caret is simply placed. With one, the anchor is set first and the
    // caret then dragged to the position: PutCaret(4, 0) selects the first four characters.
    void PutCaret(int position, int anchor = -1)
    {
        QTextCursor cursor = panel->OutputMemo->textCursor();
        cursor.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0)
            cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the moved cursor has to be handed back to take effect.
        panel->OutputMemo->setTextCursor(cursor);
    }
    // Lines count from 0, as block numbers do.
    void PutCaretOnLine(int line)
    {
        PutCaret(panel->OutputMemo->document()->findBlockByNumber(line).position());
    }
    std::string Selected() const { return FromQString(panel->OutputMemo->textCursor().selectedText()); }
    // This is the lower end of the selection, whichever way it was made.
    int SelectionStart() const { return panel->OutputMemo->textCursor().selectionStart(); }

    std::unique_ptr<TPodval> panel;
};

} // namespace

TEST_F(PodvalTest, LinesOfAnUpdateAppearTogetherAndAreCounted)
{
    panel->BeginUpdate();
    panel->AddMessage("[Ошибка] Участок №1.");
    panel->AddMessage("текст");
    // Updates nest: the inner end must not show anything, and the line added after it still
    // belongs to the outer update.
    panel->BeginUpdate();
    panel->AddMessage("[Ошибка] [Предупреждение] оба");
    panel->EndUpdate();
    // Nothing is laid out before the outer end.
    EXPECT_TRUE(panel->OutputMemo->document()->isEmpty());
    panel->AddMessage("[Предупреждение] x");
    panel->EndUpdate();
    ASSERT_EQ(4, panel->OutputMemo->document()->blockCount());
    EXPECT_TEXT_EQ("текст", FromQString(panel->OutputMemo->document()->findBlockByNumber(1).text()));
    int errors = 0;
    int warnings = 0;
    EXPECT_TRUE(panel->CountMessages(errors, warnings));
    // A line with both marks counts in both totals: errors are the first and third lines, warnings
    // the third and fourth.
    EXPECT_EQ(2, errors);
    EXPECT_EQ(2, warnings);
    panel->ClearMessages();
    // The variables still hold 2 and 2, so the zero sum below proves that the count overwrites
    // them even when it returns false.
    EXPECT_FALSE(panel->CountMessages(errors, warnings));
    EXPECT_EQ(0, errors + warnings);
    EXPECT_TRUE(panel->OutputMemo->document()->isEmpty());
}

TEST_F(PodvalTest, AFileReplacesTheLines)
{
    Fill({"старое"});
    // Mixed line ends, a blank line in the middle and no end after the last line: four entries,
    // with no carriage return left in them.
    Write("msg.txt", "первая\r\nвторая\n\nчетвёртая");
    panel->LoadMessagesFromFile(Folder + "msg.txt");
    EXPECT_EQ((std::vector<std::string>{"первая", "вторая", "", "четвёртая"}), panel->GetMessageLines());
    EXPECT_EQ(4, panel->OutputMemo->document()->blockCount());
    // A file that does not exist still clears the lines loaded before.
    panel->LoadMessagesFromFile(Folder + "missing.txt");
    EXPECT_TRUE(panel->GetMessageLines().empty());
}

TEST_F(PodvalTest, FindSearchesExactlyDownAfterAndUpFromTheStart)
{
    // "ab" at 0, 6 and 12; "AB" does not count.
    Fill({"ab AB", "ab ..", "ab x"});
    // Each of the first two lines has five characters plus the line break, which gives the starts
    // 0, 6 and 12; position 16 is the end of the text. The upward search lands on 0 and not on the
    // nearer 12, because it looks from the start of the text.
    panel->FindDialog1->SetFindText("ab");
    panel->FindDialog1->SetDown(false);
    PutCaret(16);
    ASSERT_TRUE(panel->Find());
    EXPECT_EQ(0, SelectionStart());
    // Nothing before the start of the selection.
    EXPECT_FALSE(panel->Find());
    EXPECT_EQ((std::vector<std::string>{"Текст ab не найден."}), shell.Balloons);
    EXPECT_EQ(0, SelectionStart());

    // Down with one character steps on through every occurrence.
    panel->FindDialog1->SetDown(true);
    panel->FindDialog1->SetFindText("a");
    PutCaret(0);
    std::vector<int> starts;
    // Each hit becomes the selection and the next search begins after it, so the loop ends when
    // nothing follows position 12.
    while (panel->Find())
        starts.push_back(SelectionStart());
    EXPECT_EQ((std::vector<int>{0, 6, 12}), starts);
    panel->FindDialog1->SetFindText("AB");
    PutCaret(0);
    ASSERT_TRUE(panel->Find());
    // The lower-case "ab" at 0 is passed over, so the search down respects case too.
    EXPECT_EQ(3, SelectionStart());
    EXPECT_TEXT_EQ("AB", Selected());
}

TEST_F(PodvalTest, FindActionsTakeTheSelectionAndFindNextRepeats)
{
    Fill({"Узел №3 Узел №3"});
    PutCaret(4, 0);
    panel->OutputFindActionExecute();
    EXPECT_TEXT_EQ("Узел", panel->FindDialog1->GetFindText());
    EXPECT_TRUE(panel->FindDialog1->isVisible());
    // Hidden so that the check below can tell whether "find next" opened the dialog again.
    panel->FindDialog1->hide();
    panel->OutputFindNextActionExecute();
    // The first word is still selected, so the search goes on behind it: "Узел №3 " takes eight
    // characters, and the second occurrence starts at 8.
    EXPECT_EQ(8, SelectionStart());
    EXPECT_FALSE(panel->FindDialog1->isVisible());
    // With an empty find text "find next" opens the dialog.
    panel->FindDialog1->SetFindText("");
    PutCaret(0);
    panel->OutputFindNextActionExecute();
    EXPECT_TRUE(panel->FindDialog1->isVisible());
}

TEST_F(PodvalTest, CtrlWithTheKeyOfFOpensFindInEitherLayout)
{
    Fill({"x"});
    // 0x410 and 0x430 are the Cyrillic capital and small A, which share a key with the Latin F in
    // the Russian layout.
    for (const int key : {int(Qt::Key_F), 0x410, 0x430}) {
        panel->FindDialog1->hide();
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(panel->OutputMemo, &press);
        EXPECT_TRUE(panel->FindDialog1->isVisible()) << key;
    }
    panel->FindDialog1->hide();
    // The same letter without Ctrl, and Ctrl with another letter, must both leave the dialog
    // closed.
    QKeyEvent plain(QEvent::KeyPress, 0x410, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->OutputMemo, &plain);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::sendEvent(panel->OutputMemo, &other);
    EXPECT_FALSE(panel->FindDialog1->isVisible());
}

TEST_F(PodvalTest, ActionsFollowTheReadOnlyMemo)
{
    Fill({"строка"});
    EXPECT_FALSE(panel->OutputCopyAction->isEnabled());
    PutCaret(3, 0);
    // Nothing is refreshed by hand here; making the selection is enough to enable copying. Cutting
    // and deleting stay off despite the selection.
    EXPECT_TRUE(panel->OutputCopyAction->isEnabled());
    EXPECT_FALSE(panel->OutputCutAction->isEnabled());
    EXPECT_FALSE(panel->OutputPasteAction->isEnabled());
    EXPECT_FALSE(panel->OutputDelAction->isEnabled());
    EXPECT_TRUE(panel->OutputFindAction->isEnabled());
    panel->ClearMessages();
    EXPECT_FALSE(panel->OutputFindAction->isEnabled());
    EXPECT_FALSE(panel->OutputFindNextAction->isEnabled());
    // The pop-up menu: the eight actions and two separators.
    EXPECT_EQ(10, panel->OutputMemo->actions().size());
    EXPECT_TRUE(panel->OutputMemo->actions()[1]->isSeparator());
    EXPECT_TRUE(panel->OutputMemo->actions()[7]->isSeparator());
}

TEST_F(PodvalTest, TheCommandTabBelongsToTheCombinedEdition)
{
    // A panel reads the edition when it is constructed, so each one is built under its own value.
    // The old value is restored before the checks on the second panel, which keeps its command tab
    // regardless.
    const int32_t edition = EditionMode;
    EditionMode = 0;
    TPodval plain;
    // isHidden() is asked instead of isVisible(), since children of a panel that was never shown
    // are not visible in either edition.
    EXPECT_TRUE(plain.TabSet->isHidden());
    EXPECT_TRUE(plain.CmdPanel->isHidden());
    EditionMode = 2;
    TPodval combined;
    EditionMode = edition;
    EXPECT_FALSE(combined.TabSet->isHidden());
    EXPECT_TEXT_EQ("Команды", FromQString(combined.TabSet->tabText(1)));
    combined.TabSetChange(1);
    EXPECT_TRUE(combined.OutputMemo->isHidden());
    EXPECT_FALSE(combined.CmdMemo->isHidden());
    EXPECT_FALSE(combined.CmdEdit->isHidden());
    // A command the language refuses stays out of the history.
    combined.CmdEdit->setText(QStringLiteral("nosuchcommand 1"));
    // The input line is emptied even when the command is refused.
    combined.CmdEditKeyDown(Qt::Key_Return);
    EXPECT_TRUE(combined.CmdEdit->text().isEmpty());
    EXPECT_TRUE(combined.CmdMemo->document()->isEmpty());
    combined.CmdMemo->appendPlainText(QStringLiteral("NLIST"));
    // The double click copies the history line at the caret back into the input for editing or
    // repeating.
    combined.CmdMemoDblClick();
    EXPECT_EQ(QStringLiteral("NLIST"), combined.CmdEdit->text());
    combined.TabSetChange(0);
    EXPECT_FALSE(combined.OutputMemo->isHidden());
    EXPECT_TRUE(combined.CmdMemo->isHidden());
}

// The listing as the solvers' readers write it, read by the listing reader:
// the tags come off the lines and a double click follows them, also after
// the warnings switch has shown the listing again.
TEST_F(PodvalTest, ADoubleClickFollowsTheTagsOfTheReadListing)
{
    AddRun(1, 1, 2, 2);
    AddRun(2, 2, 3, 2);
    document.ProcessRuns(nullptr);
    TPipelineView view;
    view.SetDocument(&document);
    // The double click finds the view through the shell's active view, so it has to be set before
    // the first click.
    shell.ActiveView = &view;
    const std::string listing = document.GetListingName();
    std::ofstream(listing, std::ios::binary) << "Результаты\n"
                                                "[Предупреждение] Участок №1(0). Труба: x\n"
                                                "[СТАЦ] Участок №2(1). Превышение допускаемого напряжения. Ст (STRESS2)\n"
                                                "[СТАЦ] Узел №3. Превышение нагрузки (LOAD4)\n";
    ReadSolverListing(listing, *panel);
    ASSERT_EQ(4u, panel->GetMessageLines().size());
    EXPECT_TEXT_EQ("[СТАЦ] Узел №3. Превышение нагрузки", panel->GetMessageLines()[3]);
    // The line tagged STRESS2 names run 2; the number in the tag becomes the chosen result item.
    PutCaretOnLine(2);
    panel->OutputMemoDblClick();
    EXPECT_EQ(2, document.GetCurrentRun()->GetNumber());
    EXPECT_EQ(1, view.FResultChoice.Kind);
    EXPECT_EQ(2, view.FResultChoice.Item);

    // Without the warning the loads line moves up, and so does its tag.
    panel->OutputWarningActionExecute();
    EXPECT_FALSE(ShowListingWarnings);
    EXPECT_TRUE(panel->OutputWarningAction->isChecked());
    ASSERT_EQ(3u, panel->GetMessageLines().size());
    PutCaretOnLine(2);
    panel->OutputMemoDblClick();
    EXPECT_EQ(4, view.FResultChoice.Item);
    EXPECT_EQ(2, document.GetCurrentRun()->GetNumber());
    // The loads line names only node 3. It is the end of run 2, so that run stays current and its
    // section 2 is selected.
    EXPECT_EQ(document.GetCurrentRun()->GetSection(2), document.GetCurrentSection());

    // A check line brings the source back in selection mode.
    panel->OutputWarningActionExecute();
    PutCaretOnLine(1);
    panel->OutputMemoDblClick();
    EXPECT_EQ(1, document.GetCurrentRun()->GetNumber());
    EXPECT_EQ(1, view.GetEditMode());

    // An empty panel or a plain line does nothing.
    PutCaretOnLine(0);
    // Cleared first, so that a run selected by the click would show up in the check.
    document.ClearSelection();
    panel->OutputMemoDblClick();
    EXPECT_EQ(nullptr, document.GetCurrentRun());
    panel->ClearMessages();
    panel->OutputMemoDblClick();
    EXPECT_EQ(nullptr, document.GetCurrentRun());
}
