// The analysis commands' text windows, through the main window's ports.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "MainWindows.h"
#include "TextEditForm.h"

namespace {

TEST(TextReportWindowTest, AnalysisWindowsFillAndShowTextFiles)
{
    TMainAnalysisDialogs dialogs(nullptr);
    // The port returns only an interface; the form behind it is taken from the shared list, so
    // that what was set through one can be read from the other.
    TTextEditWnd* report = dialogs.CreateTextEditWnd();
    ASSERT_NE(nullptr, report);
    ASSERT_EQ(1u, OpenTextEditWindows.size());
    TTextEditForm* form = OpenTextEditWindows[0];
    report->SetCaption("Подбор пружин");
    report->SetFontName("Courier");
    report->BeginUpdate();
    report->AddLine("Опора 12");
    report->AddLine("Опора 14");
    report->EndUpdate();
    EXPECT_TEXT_EQ("Подбор пружин", form->GetCaption());
    EXPECT_TEXT_EQ("Опора 12\nОпора 14", form->GetText());
    EXPECT_EQ(QStringLiteral("Courier"), form->Memo->font().family());
    EXPECT_TRUE(form->GetFileName().empty());
    // The filled report is not an edit of the user's: nothing to save, and
    // an edit after it is one.
    EXPECT_FALSE(form->IsModified());
    form->Memo->appendPlainText(QStringLiteral("x"));
    EXPECT_TRUE(form->IsModified());
    // Takes the report off the shared list, so that the count of 1 further down refers to the file
    // window alone.
    delete form;

    QTemporaryDir dir;
    const std::string path = Utf8ToCp1251(dir.path().toStdString()) + "/отчёт.txt";
    std::ofstream(Cp1251ToUtf8(path), std::ios::binary) << "строка\n";
    dialogs.ShowTextFileWindow(path, "Превышения");
    // The repeated call must reuse the window already showing this path, not open a second one.
    dialogs.ShowTextFileWindow(path, "Превышения");
    ASSERT_EQ(1u, OpenTextEditWindows.size());
    EXPECT_TEXT_EQ("строка", OpenTextEditWindows[0]->GetText());
    EXPECT_TEXT_EQ("Превышения", OpenTextEditWindows[0]->GetCaption());
    dialogs.CloseTextFileWindow(path);
    // Closing only posts the deletion, and the window leaves the list when it is destroyed, so the
    // event is delivered before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenTextEditWindows.empty());
}

} // namespace
