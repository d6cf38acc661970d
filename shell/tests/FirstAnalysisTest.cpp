// The first analysis end to end under a real X server: the program starts on
// a copy of the example, F5's button on the calculation toolbar runs the
// static solver through the parameter window and the monitor, the results
// are shown in colour and captioned, and the project saved under a new name
// with its results opens again with both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ActionUpdatePump.h"
#include "CalcParamWnd.h"
#include "ControlDialogs.h"
#include "Kestrune.h"
#include "MonitorDialog.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "PipelineDoc.h"
#include "Podval.h"
#include "ProjectDoc.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "ResultDlgForm.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Toolbar98.h"

namespace {
namespace fs = std::filesystem;

// Yes to keeping the results with the saved project, No to anything else.
class TAnsweringDialogs : public TControlDialogs {
public:
    std::vector<std::string> Messages;
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return std::string(text) == "Сохранить результаты расчета?" ? idYes : idNo;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Messages.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

// Answers the modal windows as they come up: OK to the analysis parameters,
// OK to the monitor once its run has ended, OK to a result dialog on the line
// it opens at, the given name to a save dialog.
class TModalAnswers {
public:
    TModalAnswers()
    {
        Timer.setInterval(20);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
        Timer.start();
    }
    std::string SaveName;
    int ParameterWindows = 0;
    int SaveDialogs = 0;
    int MonitorsClosed = 0;
    std::vector<std::string> ResultDialogs;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* parameters = dynamic_cast<TCalcParamWnd*>(modal)) {
            ++ParameterWindows;
            parameters->CalcBtn->click();
        } else if (auto* monitor = dynamic_cast<TMonitorDlg*>(modal)) {
            if (monitor->IsFinished() && monitor->ThreadDone()) {
                ++MonitorsClosed;
                monitor->Button1->click();
            }
        } else if (auto* result = dynamic_cast<TResultDlgForm*>(modal)) {
            ResultDialogs.push_back(result->Record.ClassName);
            result->accept();
        } else if (auto* save = dynamic_cast<QFileDialog*>(modal); save != nullptr && !SaveName.empty()) {
            ++SaveDialogs;
            save->selectFile(QString::fromStdString(SaveName));
            QMetaObject::invokeMethod(save, "accept", Qt::DirectConnection);
        }
    }
    QTimer Timer;
};

QAction* ButtonAction(TToolbar98& toolbar, const char* name)
{
    for (int i = 0; i < toolbar.ControlCount(); ++i)
        if (auto* button = dynamic_cast<TToolbarButton98*>(toolbar.ControlAt(i)))
            if (button->defaultAction() != nullptr && button->defaultAction()->objectName() == QLatin1String(name))
                return button->defaultAction();
    return nullptr;
}

// Pixels of the view's area whose colour is far from grey: the colour bands
// of a result, which the source model's black lines never give.
int ColouredPixels(const QImage& shot, const QRect& area)
{
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            coloured += QColor(shot.pixel(x, y)).hsvSaturation() > 120;
    return coloured;
}
} // namespace

TEST(FirstAnalysisTest, F5RunsTheStaticAnalysisAndTheResultsSurviveSaveAs)
{
    char pattern[] = "/tmp/kestrune-analysis-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const fs::path project = folder / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    const fs::path saved = folder / "saved" / "copy.kep";
    fs::create_directories(saved.parent_path());

    TAnsweringDialogs dialogs;
    SetControlDialogs(&dialogs);
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        form->resize(1100, 750);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        TProjectWnd* window = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, window);
        auto* view = dynamic_cast<TProjectView*>(window->GetView());
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(nullptr, StaticResults);

        // The button of the calculation toolbar carries the project window's
        // F5 command; pressing it runs the analysis through the routing.
        TToolbar98* calc = form->FindToolbar("CalcToolbar");
        ASSERT_NE(nullptr, calc);
        QAction* stac = ButtonAction(*calc, "PipelineCalcStacAction");
        ASSERT_NE(nullptr, stac);
        EXPECT_EQ(QKeySequence(Qt::Key_F5), stac->shortcut());
        TModalAnswers answers;
        stac->trigger(); // returns when the monitor has been closed after the run
        QCoreApplication::processEvents();
        EXPECT_EQ(1, answers.ParameterWindows);
        EXPECT_EQ(1, answers.MonitorsClosed);
        // The run's listing and check report stand in the messages panel.
        ASSERT_NE(nullptr, MessagesPanel);
        const std::vector<std::string> lines = MessagesPanel->GetMessageLines();
        EXPECT_NE(lines.end(), std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find("ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ)") != std::string::npos;
                  }));
        ASSERT_NE(nullptr, StaticResults) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
        EXPECT_TRUE(fs::exists(folder / "example.kep"));

        QWidget* control = window->GetViewWindow()->GetViewControl();
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        const std::string sourceCaption = view->CaptionLines;
        const int sourceColoured = ColouredPixels(form->grab().toImage().convertToFormat(QImage::Format_RGB32), area);

        // The stresses of the static run from the result toolbar, the dialog
        // answered OK on its first line: the model takes the colours of its values.
        TToolbar98* results = form->FindToolbar("ResultToolbar");
        ASSERT_NE(nullptr, results);
        QAction* stresses = ButtonAction(*results, "StressViewAction");
        ASSERT_NE(nullptr, stresses);
        ASSERT_FALSE(StaticResults->StressStages.empty());
        EXPECT_NE(0, StaticResults->StressStages.front());
        EXPECT_TRUE(stresses->isEnabled());
        stresses->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{"TStressDlg"}, answers.ResultDialogs);
        EXPECT_FALSE(view->CaptionLines.empty());
        EXPECT_NE(sourceCaption, view->CaptionLines);

        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
        EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/static-results.png")));
        EXPECT_GT(ColouredPixels(shot, area), sourceColoured + 300);

        // Save as, keeping the results: they are copied beside the new name
        // and loaded from there.
        answers.SaveName = saved.string();
        QAction* saveAs = window->GetViewWindow()->FindWindowAction("SaveDocumentAsAction");
        ASSERT_NE(nullptr, saveAs);
        saveAs->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(1, answers.SaveDialogs);
        EXPECT_TRUE(fs::exists(saved));
        EXPECT_NE(std::find(dialogs.Messages.begin(), dialogs.Messages.end(), "Сохранить результаты расчета?"),
                  dialogs.Messages.end());
        EXPECT_NE(nullptr, StaticResults);
        EXPECT_TRUE(form->close());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    EXPECT_EQ(nullptr, StaticResults);

    // The saved project opens with its model and the results beside it.
    {
        TProjectDoc reopened;
        std::unique_ptr<TMainForm> form(StartMainWindow(reopened, {"kestrune", saved.string()}, true));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(3, reopened.GetRuns().GetCount());
        EXPECT_NE(nullptr, StaticResults);
        EXPECT_TRUE(form->close());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    SetControlDialogs(nullptr);
    fs::remove_all(folder);
}
