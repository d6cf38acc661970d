/*
 * Drives the text window as a user and the rest of the program would: loading, saving, finding,
 * closing, page setup and printing. Modal steps are replaced, either by the recording dialogs,
 * which keep each message and give a preset answer, or by the window's Execute...Dialog callbacks.
 * Windows opened through the open functions register in the shared list OpenTextEditWindows, and
 * searches share TextSearchPosition, so tests must clear the first and set the second. Paths and
 * texts passed to the window are CP1251, while Qt and the file system get Unicode.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "../../controls/tests/RecordingDialogs.h"
#include "Cp1251Assert.h"
#include "ModelPage.h"
#include "ProgramRun.h"
#include "QtText.h"
#include "TextEditForm.h"
#include "TextEditWindows.h"
#include "TextError.h"
#include "TextFindDlg.h"
#include "TextFiles.h"
#include "TextFindDlg.h"

namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns what the command wrote to standard output, read in blocks until the end. A command that
// cannot be started gives an empty string and the exit status is dropped, so callers notice a
// failure only by the text they search for.
std::string RunCommand(const std::string& line)
{
    std::string output;
    if (std::FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

class TextEditFormTest : public testing::Test {
protected:
    // The loop ends because a window takes itself off the list when deleted. gtest calls this
    // before the fixture's members are destroyed, so Dir and Dialogs are still there while the
    // windows go.
    void TearDown() override
    {
        // Close without prompts: what a test left open goes away.
        while (!OpenTextEditWindows.empty())
            delete OpenTextEditWindows.back();
    }
    // Only the directory is converted; name is appended as it stands and must therefore be CP1251
    // already. OsPath turns the whole path back into UTF-8 for streams and std::filesystem.
    std::string Path(const char* name) const { return Utf8ToCp1251((Dir.path() + QLatin1Char('/')).toStdString()) + name; }
    std::filesystem::path OsPath(const char* name) const { return Cp1251ToUtf8(Path(name)); }

    QTemporaryDir Dir;
    TRecordingDialogs Dialogs;
};

TEST_F(TextEditFormTest, FileBytesRoundTripAsCp1251)
{
    const std::string stored = "Расчёт №5\r\n  нет: Ошибка\r\n\r\nконец\r\n";
    WriteBytes(OsPath("протокол.txt"), stored);
    std::unique_ptr<TTextEditForm> window(OpenTextEditWnd(Path("протокол.txt"), false));
    window->Reload();
    EXPECT_EQ(QStringLiteral("Расчёт №5\n  нет: Ошибка\n\nконец"), window->Memo->toPlainText());
    EXPECT_FALSE(window->IsModified());
    // The memo shows neither the CRLF pairs nor the final line end, so saving has to restore both
    // for the bytes to match.
    window->SaveToFile(Path("копия.txt"));
    EXPECT_EQ(stored, ReadWholeFile(OsPath("копия.txt")));

    // A text of the program's own, written with plain line ends.
    TTextEditForm fresh;
    // An empty line added to an empty text still counts as a line: the saved file begins with a
    // line end.
    fresh.AddLine("");
    fresh.AddLine("первая");
    fresh.AddFormattedLine("%d: %s", 7, "вторая");
    fresh.SaveToFile(Path("new.txt"));
    EXPECT_EQ(std::string("\nпервая\n7: вторая\n"), ReadWholeFile(OsPath("new.txt")));

    // The failed load leaves its path with the window, which is why the Reload below names the
    // missing file in its message.
    EXPECT_THROW(window->LoadFile(Path("нет.txt")), CTextError);
    window->Reload();  // the missing file is reported, not thrown
    ASSERT_EQ(1u, Dialogs.Messages.size());
    EXPECT_NE(std::string::npos, Dialogs.Messages[0].text.find(Path("нет.txt")));
}

TEST_F(TextEditFormTest, OneWindowPerFileUnlessForced)
{
    WriteBytes(OsPath("a.lst"), "one\n");
    OpenTextFile(Path("a.lst"), "Листинг");
    ASSERT_EQ(1u, OpenTextEditWindows.size());
    TTextEditForm* first = OpenTextEditWindows[0];
    // New content between the two calls shows that opening a file again rereads it into the window
    // already there.
    WriteBytes(OsPath("a.lst"), "two\n");
    OpenTextFile(Path("a.lst"), "Листинг");
    ASSERT_EQ(1u, OpenTextEditWindows.size());
    EXPECT_EQ(QStringLiteral("two"), first->Memo->toPlainText());
    EXPECT_TEXT_EQ("Листинг", first->GetCaption());

    // The views' port: the same window for the file, a second one when forced.
    TMainTextEditWindows port;
    TTextFileWnd* firstPort = port.OpenTextEditWnd(Path("a.lst"), false);
    EXPECT_EQ(firstPort, port.OpenTextEditWnd(Path("a.lst"), false));
    firstPort->SetCaption("Через порт");
    EXPECT_TEXT_EQ("Через порт", first->GetCaption());
    TTextFileWnd* secondPort = port.OpenTextEditWnd(Path("a.lst"), true);
    EXPECT_NE(firstPort, secondPort);
    ASSERT_EQ(2u, OpenTextEditWindows.size());
    TTextEditForm* second = OpenTextEditWindows[1];
    secondPort->Reload();
    EXPECT_EQ(QStringLiteral("two"), second->Memo->toPlainText());
    // The order of these three calls matters. With false the search starts afresh and finds the
    // first window; with true it goes on after the last one found, giving the second window and
    // then null, although the arguments are the same.
    EXPECT_EQ(first, FindOpenTextEditWnd(Path("a.lst"), false));
    EXPECT_EQ(second, FindOpenTextEditWnd(Path("a.lst"), true));
    EXPECT_EQ(nullptr, FindOpenTextEditWnd(Path("a.lst"), true));

    InstallTextEditWindows(true);
    ASSERT_NE(nullptr, GetTextEditWindows());
    EXPECT_EQ(firstPort, GetTextEditWindows()->OpenTextEditWnd(Path("a.lst"), false));
    InstallTextEditWindows(false);
    EXPECT_EQ(nullptr, GetTextEditWindows());

    // A window that goes leaves the list.
    delete first;
    EXPECT_EQ(second, FindOpenTextEditWnd(Path("a.lst"), false));
    CloseTextFile(Path("a.lst"));
    // CloseTextFile leaves the deletion to a posted event. No event loop runs here, so the event
    // is delivered by hand before the list is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenTextEditWindows.empty());
}

TEST_F(TextEditFormTest, ClosingAModifiedTextAsks)
{
    TTextEditForm* window = OpenTextEditWnd("", true);
    window->SetCaption("Новый");
    window->SetReadOnly(false);
    window->AddLine("текст");
    window->SetModified(true);
    int dialogs = 0;
    std::string chosen;
    // Stands in for the file dialog: an empty chosen means the user cancelled, otherwise that path
    // is returned.
    window->ExecuteSaveDialog = [&](std::string& path) {
        ++dialogs;
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    };

    Dialogs.Answer = idYes;
    EXPECT_FALSE(window->close());  // the dialog is cancelled: the window stays
    EXPECT_EQ(1, dialogs);
    ASSERT_EQ(1u, Dialogs.Messages.size());
    EXPECT_TEXT_EQ("Сохранить изменения в файле Новый?", Dialogs.Messages[0].text);
    EXPECT_EQ(0x23, Dialogs.Messages[0].flags);
    EXPECT_TRUE(window->IsModified());

    Dialogs.Answer = idCancel;
    // Cancel at the question ends the closing at once: the count of save dialogs stays at 1.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(1, dialogs);

    Dialogs.Answer = idYes;
    chosen = Path("saved.txt");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(std::string("текст\n"), ReadWholeFile(OsPath("saved.txt")));
    // The closed window can still be read because its deletion is only posted. This check must
    // stay before the events are sent, which free it.
    EXPECT_EQ(chosen, window->GetFileName());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenTextEditWindows.empty());

    TTextEditForm* other = OpenTextEditWnd(Path("saved.txt"), false);
    other->Reload();
    other->SetModified(true);
    Dialogs.Answer = idNo;
    EXPECT_TRUE(other->close());
    EXPECT_EQ(std::string("текст\n"), ReadWholeFile(OsPath("saved.txt")));
}

TEST_F(TextEditFormTest, FindIsExactFromTheSharedPosition)
{
    TTextEditForm window;
    window.AddLine("Abc abc");
    window.AddLine("xx abc");
    // The position is 1-based and outlives a window, so it is set before searching. The text is
    // "Abc abc", a line end, "xx abc": the exact matches lie at offsets 4 and 11. The first hit
    // covers 4 to 7 and leaves position 8, the character after it.
    TextSearchPosition = 1;
    auto selected = [&] {
        const QTextCursor cursor = window.Memo->textCursor();
        return std::make_pair(cursor.selectionStart(), cursor.selectionEnd());
    };
    window.FindText("abc");
    EXPECT_EQ(std::make_pair(4, 7), selected());  // "Abc" differs in case
    EXPECT_EQ(8, TextSearchPosition);
    window.FindText("abc");
    EXPECT_EQ(std::make_pair(11, 14), selected());
    // No match is left after offset 14, so the selection stays and the position becomes 3, the
    // length of "abc". The next search then starts at offset 2 and reaches the match at 4 again.
    window.FindText("abc");
    EXPECT_EQ(std::make_pair(11, 14), selected());  // nothing found, nothing new selected
    EXPECT_EQ(3, TextSearchPosition);
    // The next search starts at the search text's length, near the beginning.
    window.FindText("abc");
    EXPECT_EQ(std::make_pair(4, 7), selected());
    // The dialog offers no direction: "Вверх" chosen still goes on forward.
    window.FindActionExecute();
    ASSERT_NE(nullptr, window.FindDialog1);
    EXPECT_TRUE(window.FindDialog1->Direction->isHidden());
    window.FindDialog1->UpButton->setChecked(true);
    window.FindDialog1->SetFindText("abc");
    window.FindNextActionExecute();
    EXPECT_EQ(std::make_pair(11, 14), selected());
    window.FindDialog1->hide();
}

TEST_F(TextEditFormTest, CtrlFInEitherLayoutOpensFindWithTheSelection)
{
    // The key as Qt reports it in the Latin and in the Russian layout.
    const std::pair<Qt::Key, QChar> keys[] = {{Qt::Key_F, QLatin1Char('f')}, {Qt::Key(0x0410), QChar(0x0430)}};
    for (const auto& [key, character] : keys) {
        SCOPED_TRACE(key);
        TTextEditForm window;
        window.AddLine("первая строка");
        window.show();
        window.activateWindow();
        // Focus and visibility depend on the window system, so the test waits for activation
        // before it sends the key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Memo->setFocus();
        QTextCursor cursor = window.Memo->textCursor();
        // "первая" takes offsets 0 to 5 and the space 6, so 7 to 13 selects "строка". The search
        // at the end finds the same word at 7.
        cursor.setPosition(7);
        cursor.setPosition(13, QTextCursor::KeepAnchor);
        window.Memo->setTextCursor(cursor);
        QTest::sendKeyEvent(QTest::Click, window.Memo, key, QString(character), Qt::ControlModifier);
        ASSERT_NE(nullptr, window.FindDialog1);
        EXPECT_TRUE(window.FindDialog1->isVisible());
        EXPECT_TEXT_EQ("строка", window.FindDialog1->GetFindText());
        // "Найти далее" searches with the dialog's text.
        TextSearchPosition = 1;
        QTest::mouseClick(window.FindDialog1->FindButton, Qt::LeftButton);
        EXPECT_EQ(7, window.Memo->textCursor().selectionStart());
    }
}

TEST_F(TextEditFormTest, ActionsForwardedFromTheMainWindow)
{
    TTextEditForm window;
    window.AddLine("x");
    window.SetModified(false);
    // The two actions are tied by object name: the main window's SaveAction takes its caption and
    // enabled state from the text window's action of that name.
    QAction save(QStringLiteral("main save"));
    save.setObjectName(QStringLiteral("SaveAction"));
    window.ForwardActionUpdate(save);
    EXPECT_FALSE(save.isEnabled());
    EXPECT_TEXT_EQ("Сохранить", FromQString(save.text()));
    window.SetModified(true);
    window.ForwardActionUpdate(save);
    EXPECT_TRUE(save.isEnabled());

    int dialogs = 0;
    window.ExecuteSaveDialog = [&](std::string&) { return ++dialogs, false; };
    QAction saveAs;
    saveAs.setObjectName(QStringLiteral("SaveAsAction"));
    window.ForwardActionExecute(saveAs);
    EXPECT_EQ(1, dialogs);
    EXPECT_TRUE(window.IsModified());  // cancelled: unchanged

    // A name the window does not know must leave the action as it was and do nothing on execution,
    // so caption and disabled state are preset to values that would show a change.
    QAction unknown(QStringLiteral("keep"));
    unknown.setObjectName(QStringLiteral("NoSuchAction"));
    unknown.setEnabled(false);
    window.ForwardActionUpdate(unknown);
    window.ForwardActionExecute(unknown);
    EXPECT_EQ(QStringLiteral("keep"), unknown.text());
    EXPECT_FALSE(unknown.isEnabled());
}

TEST_F(TextEditFormTest, PageSetupCopiesMarginsAndCutsTexts)
{
    TTextEditForm window;
    // The dialog edits a copy of the settings. Accepting copies the margins over and cuts the
    // header from 300 characters to 255.
    window.ExecutePageDialog = [](TPageSettings& settings) {
        EXPECT_EQ(0, settings.Numbers[0]);
        settings.Numbers = {20, 1, 2, 3};
        settings.Header = std::string(300, 'h');
        settings.Footer = "Лист %d";
        return true;
    };
    window.PageSetupActionExecute();
    // The inner parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ((std::array<float, 4>{20, 1, 2, 3}), window.Margins);
    EXPECT_EQ(std::string(255, 'h'), window.PageHeader);
    EXPECT_TEXT_EQ("Лист %d", window.PageFooter);

    // This dialog changes its copy and then cancels, so the earlier header must survive.
    window.ExecutePageDialog = [](TPageSettings& settings) {
        settings.Header.clear();
        return false;
    };
    window.PageSetupActionExecute();
    EXPECT_EQ(std::string(255, 'h'), window.PageHeader);
}

TEST_F(TextEditFormTest, PrintsTheChosenPagesWithNumberedHeaderAndFooter)
{
    TTextEditForm window;
    window.SetCaption("Отчёт");
    window.BeginUpdate();
    for (int i = 1; i <= 150; ++i)
        window.AddFormattedLine("строка %03d", i);
    window.EndUpdate();
    window.PageHeader = "Страница %d";
    window.PageFooter = "%s итог %d";
    window.Margins = {10, 0, 15, 15};
    const std::string pdf = OsPath("print.pdf").string();
    int offered = 0;
    // Runs in place of the print dialog: it notes the page count offered and sends only page 2 to
    // a PDF file, whose text can then be read back.
    window.ExecutePrintDialog = [&](QPrinter& printer, int pages) {
        offered = pages;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    };
    window.PrintActionExecute();
    const TTextPrintLayout& layout = window.LastPrint;
    ASSERT_GT(layout.LinesPerPage, 0);
    // Rounds up: with 60 lines a page, 150 lines would give (150 + 59) / 60 = 3 pages.
    EXPECT_EQ((150 + layout.LinesPerPage - 1) / layout.LinesPerPage, offered);
    ASSERT_GE(offered, 2);
    EXPECT_NE(std::string::npos, RunCommand("pdfinfo '" + pdf + "'").find("Pages:           1\n"));
    const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8("Страница 2")));
    EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8("%s итог 2")));
    char firstOfPage[32];
    std::snprintf(firstOfPage, sizeof firstOfPage, "строка %03d", layout.LinesPerPage + 1);
    EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8(firstOfPage))) << text;
    EXPECT_EQ(std::string::npos, text.find(Cp1251ToUtf8("строка 001")));
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(TextEditFormTest, NoBodyLineOnThePageStopsWithAMessage)
{
    TTextEditForm window;
    window.AddLine("x");
    window.PageHeader = "h";
    window.Margins = {0, 0, 200, 200};
    bool asked = false;
    // The assignment both records the call and accepts the dialog. asked staying false means the
    // layout was rejected before the user was offered anything.
    window.ExecutePrintDialog = [&](QPrinter&, int) { return asked = true; };
    window.PrintActionExecute();
    EXPECT_FALSE(asked);
    ASSERT_EQ(1u, Dialogs.Messages.size());
    EXPECT_EQ(0x30, Dialogs.Messages[0].flags);
}

} // namespace
