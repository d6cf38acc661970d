/*
 * Runs the HTML viewer window on small pages written to a temporary folder and checks what it
 * shows, which file it reports and what its commands do. A test writes raw bytes under a name,
 * hands the matching path to Navigate, then reads the text browser, the title or the actions.
 * Paths and plain literals are in code page 1251, file system names in UTF-8 and widget texts in
 * Qt strings, so the helpers convert between them.
 */
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "../../controls/tests/RecordingDialogs.h"
#include "Cp1251Assert.h"
#include "HTMLViewWnd.h"
#include "HtmlCharset.h"
#include "ProgramRun.h"
#include "QtText.h"
#include "TextFindDlg.h"

namespace {

class HTMLViewWndTest : public testing::Test {
protected:
    std::string Path(const char* name) const
    {
        // The folder is converted but name is appended as it is, so it must already be in code
        // page 1251.
        return Utf8ToCp1251((Dir.path() + QLatin1Char('/')).toStdString()) + name;
    }
    std::filesystem::path OsPath(const char* name) const { return Cp1251ToUtf8(Path(name)); }
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the page is complete before Navigate reads it.
    void Write(const char* name, const std::string& bytes) const { std::ofstream(OsPath(name), std::ios::binary) << bytes; }

    // Members are destroyed in reverse order, so the window goes before the dialogs and the folder
    // with its files.
    QTemporaryDir Dir;
    TRecordingDialogs Dialogs;
    THTMLViewWnd Window;
};

TEST(HtmlCharsetTest, Utf8OnlyWhenTheFileSaysSo)
{
    // A byte order mark counts as a declaration, as does utf8 without the hyphen. The word charset
    // in the body, a value cut off after the equals sign and empty input do not.
    const struct {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"<html><head><meta charset=\"utf-8\"></head>", true},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">", true},
        {"<meta charset = 'utf8'>", true},
        {"\xEF\xBB\xBF<html>", true},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", false},
        {"<html><body>charset is a word</body></html>", false},
        {"<html>charset=", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(c.utf8, HtmlDeclaresUtf8(c.bytes));
    }
}

TEST_F(HTMLViewWndTest, DecodesCp1251OrDeclaredUtf8AndResetsTheTextSize)
{
    Write("отчёт.html", "<html><body><p>Напряжения в норме</p></body></html>");
    EXPECT_TRUE(Window.Navigate(Path("отчёт.html"), true));
    EXPECT_EQ(QStringLiteral("Напряжения в норме"), Window.CppWebBrowser1->toPlainText());
    EXPECT_TEXT_EQ(Path("отчёт.html"), FromQString(Window.windowTitle()));
    EXPECT_EQ(3, Window.GetTextSize());
    EXPECT_TRUE(Window.FileSizeActions[3]->isChecked());

    Window.FileSizeActions[0]->trigger();
    EXPECT_EQ(0, Window.GetTextSize());
    EXPECT_TRUE(Window.FileSizeActions[0]->isChecked());
    EXPECT_FALSE(Window.FileSizeActions[3]->isChecked());
    // Kept for the check after the next page, where the size returns from step 0 to 3 and the font
    // must be larger than this.
    const qreal smallest = Window.CppWebBrowser1->font().pointSizeF();

    Write("utf.html", Cp1251ToUtf8("<html><head><meta charset=\"utf-8\"></head><body>Сводка</body></html>"));
    // The URL form carries the path in UTF-8, unlike the plain path above. The false argument
    // leaves the title alone, so it still names the first page.
    EXPECT_TRUE(Window.Navigate("file://" + Cp1251ToUtf8(Path("utf.html")), false));
    EXPECT_EQ(QStringLiteral("Сводка"), Window.CppWebBrowser1->toPlainText());
    EXPECT_TEXT_EQ(Path("отчёт.html"), FromQString(Window.windowTitle()));
    EXPECT_EQ(3, Window.GetTextSize());
    EXPECT_TRUE(Window.FileSizeActions[3]->isChecked());
    EXPECT_GT(Window.CppWebBrowser1->font().pointSizeF(), smallest);
}

TEST_F(HTMLViewWndTest, NoNetworkAndNoMissingFile)
{
    Write("a.html", "<p>page</p>");
    ASSERT_TRUE(Window.Navigate(Path("a.html"), false));
    // Both calls ask for a title, yet a refused address must leave the page and the title as they
    // were.
    EXPECT_FALSE(Window.Navigate("http://example.com/report.html", true));
    EXPECT_FALSE(Window.Navigate(Path("missing.html"), true));
    EXPECT_EQ(QStringLiteral("page"), Window.CppWebBrowser1->toPlainText());
    EXPECT_TEXT_EQ("Просмотр HTML-файлов", FromQString(Window.windowTitle()));
}

TEST_F(HTMLViewWndTest, ImagesResolveAgainstTheFilesFolder)
{
    std::filesystem::create_directory(OsPath("img"));
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(OsPath("img").string() + "/red.png")));
    Write("pic.html", "<html><body><img src=\"img/red.png\"></body></html>");
    ASSERT_TRUE(Window.Navigate(Path("pic.html"), false));
    Window.resize(200, 150);
    const QImage shot = Window.CppWebBrowser1->viewport()->grab().toImage();
    int reds = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            reds += shot.pixelColor(x, y) == QColor(Qt::red);
    // Of the picture's 24 x 24 = 576 pixels at least 288 must show as pure red.
    EXPECT_GE(reds, 24 * 24 / 2);
}

TEST_F(HTMLViewWndTest, LinksFollowOnlyLocalFiles)
{
    Write("one.html", "<a href=\"two.html\">next</a> <a href=\"http://example.com/\">web</a>");
    Write("two.html", "<p>second</p>");
    ASSERT_TRUE(Window.Navigate(Path("one.html"), false));
    // Emitting the signal takes the place of a mouse click; the web address and the missing file
    // must leave the current page open.
    emit Window.CppWebBrowser1->anchorClicked(QUrl(QStringLiteral("http://example.com/")));
    EXPECT_EQ(Path("one.html"), Window.GetFileName());
    emit Window.CppWebBrowser1->anchorClicked(QUrl(QStringLiteral("missing.html")));
    EXPECT_EQ(Path("one.html"), Window.GetFileName());
    emit Window.CppWebBrowser1->anchorClicked(QUrl(QStringLiteral("two.html")));
    EXPECT_EQ(Path("two.html"), Window.GetFileName());
    EXPECT_EQ(QStringLiteral("second"), Window.CppWebBrowser1->toPlainText());
}

TEST_F(HTMLViewWndTest, FindWaitsForADocumentAndMatchesCase)
{
    Window.Find1Click();
    EXPECT_EQ(nullptr, Window.FindDialog1);
    Write("f.html", "<p>Итог: итог и ИТОГ, итог</p>");
    ASSERT_TRUE(Window.Navigate(Path("f.html"), false));
    Window.Find1Click();
    ASSERT_NE(nullptr, Window.FindDialog1);
    Window.FindDialog1->SetFindText("итог");
    Window.FindDialog1->FindButton->click();
    // Counting from 0, the capitalised word starts at 0, the lower-case ones at 6 and 19, the
    // upper-case one at 13. Matching case therefore gives 6 and then 19.
    EXPECT_EQ(6, Window.CppWebBrowser1->textCursor().selectionStart());
    Window.FindDialog1->FindButton->click();
    EXPECT_EQ(19, Window.CppWebBrowser1->textCursor().selectionStart());
}

TEST_F(HTMLViewWndTest, SaveAsCopiesTheFileAndPrintPaintsIt)
{
    const std::string bytes = "<html><body><h1>Отчёт о прочности</h1></body></html>";
    Write("r.html", bytes);
    ASSERT_TRUE(Window.Navigate(Path("r.html"), false));
    Window.ExecuteSaveDialog = [&](std::string& path) {
        path = Path("копия.html");
        return true;
    };
    QAction forwarded;
    // This action is not one of the window's own; its object name is what picks the command.
    forwarded.setObjectName(QStringLiteral("SaveAsAction"));
    Window.ForwardActionExecute(forwarded);
    EXPECT_EQ(bytes, ReadWholeFile(OsPath("копия.html")));

    const std::string pdf = OsPath("preview.pdf").string();
    // The callback runs the paint routine on a PDF printer, so the output can be checked as a
    // file.
    Window.ExecutePrintPreview = [&](const std::function<void(QPrinter*)>& paint) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        paint(&printer);
    };
    Window.PrintPreviewAction->trigger();
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);

    QAction print;
    print.setObjectName(QStringLiteral("PrintAction"));
    // Starts disabled and without text, so both must come from the update.
    print.setEnabled(false);
    Window.ForwardActionUpdate(print);
    EXPECT_TRUE(print.isEnabled());
    EXPECT_TEXT_EQ("Печать", FromQString(print.text()));
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(HTMLViewWndTest, OpensAViewerOnlyForAFileItCanShow)
{
    EXPECT_EQ(nullptr, OpenHTMLViewWnd(Path("missing.html")));
    Write("s.html", "<p>Сводная таблица</p>");
    QPointer<THTMLViewWnd> viewer = OpenHTMLViewWnd(Path("s.html"));
    ASSERT_NE(nullptr, viewer.data());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TEXT_EQ(Path("s.html"), FromQString(viewer->windowTitle()));
    EXPECT_EQ(QStringLiteral("Сводная таблица"), viewer->CppWebBrowser1->toPlainText());
    viewer->close();
    // Closing only queues the deletion, so the queued event is delivered by hand before the
    // pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

} // namespace
