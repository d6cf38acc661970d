// The first analysis end to end under a real X server: the program starts on
// a copy of the example, F5's button on the calculation toolbar runs the
// static solver through the parameter window and the monitor, the results
// are shown in colour and captioned, and the project saved under a new name
// with its results opens again with both. Then each of the five analyses,
// F5 to F9, runs from its button on the example, with the solvers the
// program finds in its own folder; F9 before F6 says why it cannot run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ActionUpdatePump.h"
#include "CalcParamWnd.h"
#include "ControlDialogs.h"
#include "Kestrune.h"
#include "MonitorDialog.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Podval.h"
#include "ProjectDoc.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "BaseResultDialog.h"
#include "MlnListBox.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "ScreenPixels.h"
#include "Section.h"
#include "SolverRunner.h"
#include "SuperElement.h"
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
    // The analysis (1 static to 5 dynamics) whose last line (its maximum,
    // where it has one) a result dialog is answered on; 0: the line it
    // opens at.
    int ResultKind = 0;
    int ParameterWindows = 0;
    int SaveDialogs = 0;
    int MonitorsClosed = 0;
    unsigned ExitCode = 0;
    std::string MonitorLog;
    std::vector<std::string> ResultDialogs;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* parameters = dynamic_cast<TCalcParamWnd*>(modal)) {
            // A window that refuses its settings stays open: give up on it
            // rather than pressing its button for ever.
            if (parameters != LastParameters.data()) {
                LastParameters = parameters;
                ++ParameterWindows;
                Refusals = 0;
            }
            if (++Refusals > 50) {
                static_cast<QDialog*>(parameters)->reject();
                return;
            }
            parameters->CalcBtn->click();
        } else if (auto* monitor = dynamic_cast<TMonitorDlg*>(modal)) {
            if (monitor->IsFinished() && monitor->ThreadDone()) {
                ++MonitorsClosed;
                ExitCode = monitor->ExitCode();
                MonitorLog = monitor->Memo1->toPlainText().toStdString();
                monitor->Button1->click();
            }
        } else if (auto* result = dynamic_cast<TResultListForm*>(modal)) {
            ResultDialogs.push_back(result->Record.ClassName);
            if (ResultKind != 0)
                ChooseLast(*result);
            result->OkBtn->click();
        } else if (auto* save = dynamic_cast<QFileDialog*>(modal); save != nullptr && !SaveName.empty()) {
            ++SaveDialogs;
            save->selectFile(QString::fromStdString(SaveName));
            // selectFile leaves the name field alone once it has the focus,
            // which the window manager gives it at its own pace.
            if (auto* name = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(QString::fromStdString(SaveName)).fileName());
            QMetaObject::invokeMethod(save, "accept", Qt::DirectConnection);
        }
    }
    // The analysis in the type list (with the maximum over the seismic
    // actions), then its maximum or its last line.
    void ChooseLast(TResultListForm& result)
    {
        auto* types = result.findChild<QComboBox*>(QStringLiteral("cbTypeResult"));
        if (types != nullptr && types->isVisibleTo(&result)) {
            const int line = types->findData(ResultKind);
            if (line >= 0 && line != types->currentIndex()) {
                types->setCurrentIndex(line);
                emit types->activated(line);
            }
        }
        auto* actions = result.findChild<QComboBox*>(QStringLiteral("cbVozde"));
        if (ResultKind == 3 && actions != nullptr && actions->isVisibleTo(&result) && actions->count() > 0 &&
            actions->currentIndex() != actions->count() - 1) {
            actions->setCurrentIndex(actions->count() - 1);
            emit actions->activated(actions->count() - 1);
        }
        auto* maximum = result.findChild<QCheckBox*>(QStringLiteral("MaximumBox"));
        if (maximum != nullptr && maximum->isVisibleTo(&result)) {
            if (!maximum->isChecked())
                maximum->click();
        } else if (result.ListBox->isVisibleTo(&result) && result.ListBox->count() > 0 &&
                   result.ListBox->selectionMode() == QAbstractItemView::SingleSelection) {
            result.ListBox->setCurrentRow(result.ListBox->count() - 1);
        }
    }
    QTimer Timer;
    QPointer<QWidget> LastParameters;
    int Refusals = 0;
};

// The longest straight pipe of the project and where the view shows its middle.
std::pair<TPipe*, QPoint> LongestPipeAt(TPipelineDoc& document, const TOpenGLView& view)
{
    std::pair<TPipe*, QPoint> found{nullptr, QPoint()};
    float longest = 0.0f;
    for (TSuperElement* run : document.GetRuns())
        for (std::int32_t i = 0; i + 1 < run->GetSectionCount(); ++i)
            if (auto* pipe = dynamic_cast<TPipe*>(run->GetSection(i)->GetSegment());
                pipe != nullptr && pipe->GetKindCode() == 101) {
                const CVector3D a = run->GetSection(i)->Coordinates, b = run->GetSection(i + 1)->Coordinates;
                if ((b - a).Length() > longest) {
                    longest = (b - a).Length();
                    const TWindowPoint w = view.Camera.ToWindow((a + b) * 0.5f, false);
                    found = {pipe, QPoint(WindowPointX(w), WindowPointY(w))};
                }
            }
    return found;
}

QAction* ButtonAction(TToolbar98& toolbar, const char* name)
{
    for (int i = 0; i < toolbar.ControlCount(); ++i)
        if (auto* button = dynamic_cast<TToolbarButton98*>(toolbar.ControlAt(i)))
            if (button->defaultAction() != nullptr && button->defaultAction()->objectName() == QLatin1String(name))
                return button->defaultAction();
    return nullptr;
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
        QWidget* control = window->GetViewWindow()->GetViewControl();
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        const std::string sourceCaption = view->CaptionLines;
        const int sourceColoured = ColouredPixels(form->grab().toImage().convertToFormat(QImage::Format_RGB32), area);
        TModalAnswers answers;
        stac->trigger(); // returns when the monitor has been closed after the run
        QCoreApplication::processEvents();
        EXPECT_EQ(1, answers.ParameterWindows);
        EXPECT_EQ(1, answers.MonitorsClosed);
        // The run's listing and check report stand in the messages panel.
        ASSERT_NE(nullptr, MessagesPanel);
        const std::vector<std::string> lines = MessagesPanel->GetMessageLines();
        const auto has = [&lines](const char* text) {
            return std::any_of(lines.begin(), lines.end(),
                               [text](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(has("ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ)"));
        // The static solver computes no allowables: the panel says in words
        // that nothing was checked, and no zero count reads as a pass.
        EXPECT_TRUE(has("[СТАЦ] Допускаемые напряжения не вычислены (все равны 0): напряжения не проверялись."));
        EXPECT_TRUE(has("Превышения 0, напряжения не проверены: критерии не вычислены"));
        EXPECT_FALSE(has("Превышения 0  ---"));
        ASSERT_NE(nullptr, StaticResults) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
        EXPECT_TRUE(fs::exists(folder / "example.kep"));

        // The run ends with the model still shown: its results wait to be picked.
        EXPECT_EQ(0u, view->CaptionLines.rfind("Исходный", 0)) << view->CaptionLines;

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

        // "Исходный трубопровод" on the visualisation toolbar: the source
        // pipeline again, and a click on a pipe selects it.
        TToolbar98* show = form->FindToolbar("ToolbarShow");
        ASSERT_NE(nullptr, show);
        QAction* source = ButtonAction(*show, "ShowSourceAction");
        ASSERT_NE(nullptr, source);
        source->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(0, view->FResultChoice.Kind);
        EXPECT_EQ(sourceCaption, view->CaptionLines);
        TPipelineDoc& pipeline = document;
        const auto [pipe, at] = LongestPipeAt(pipeline, *view);
        ASSERT_NE(nullptr, pipe);
        ASSERT_TRUE(control->rect().contains(at));
        QWindow* handle = control->window()->windowHandle();
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(control->mapToGlobal(at)));
        QCoreApplication::processEvents();
        EXPECT_EQ(pipe, pipeline.GetCurrentSegment());
        pipeline.ClearSelection();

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

// The five analyses in the order a user takes them, the modes before the
// analyses that stand on them: each from its button, its monitor ending with
// success, its results loaded and a display of them drawn in colour.
TEST(FirstAnalysisTest, F5ToF9EachRunOnTheExampleAndShowTheirResults)
{
    struct TCase {
        const char* Command;
        Qt::Key Key;
        int Kind; // of the result dialogs' lines
        const char* Display;
        const char* Dialog;
        const char* Caption; // the display's first caption line begins so
        const char* Unchecked; // the panel's line that no criteria were computed
    };
    const TCase cases[] = {
        {"PipelineCalcStacAction", Qt::Key_F5, 1, "StressViewAction", "TStressDlg", "ПОСТ-СТАЦ",
         "[СТАЦ] Допускаемые напряжения не вычислены"},
        {"PipelineCalcFormAction", Qt::Key_F6, 2, "FormViewAction", "TDisplDlg", "ПОСТ-ФОРМ", nullptr},
        {"PipelineCalcSeismAction", Qt::Key_F7, 3, "DisplViewAction", "TDisplDlg", "ПОСТ-СЕЙСМ",
         "[СЕЙСМ] Допускаемые напряжения не вычислены"},
        {"PipelineCalcVibrAction", Qt::Key_F8, 4, "DisplViewAction", "TDisplDlg", "ПОСТ-ВИБР",
         "[ВИБР] Допускаемые амплитуды не вычислены"},
        {"PipelineCalcDynAction", Qt::Key_F9, 5, "DisplViewAction", "TDisplDlg", "ПОСТ-ДИН",
         "[ДИН] Допускаемые напряжения не вычислены"},
    };
    const auto loaded = [](int kind) {
        switch (kind) {
        case 1: return StaticResults != nullptr;
        case 2: return ModeResults != nullptr;
        case 3: return SeismicResults != nullptr;
        case 4: return VibrationResults != nullptr;
        default: return DynamicResults != nullptr;
        }
    };

    char pattern[] = "/tmp/kestrune-analyses-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const fs::path project = folder / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);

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
        TToolbar98* calc = form->FindToolbar("CalcToolbar");
        TToolbar98* results = form->FindToolbar("ResultToolbar");
        ASSERT_NE(nullptr, calc);
        ASSERT_NE(nullptr, results);
        QWidget* control = window->GetViewWindow()->GetViewControl();
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        const int sourceColoured = ColouredPixels(form->grab().toImage().convertToFormat(QImage::Format_RGB32), area);
        TModalAnswers answers;

        // F9 before the modes: after its parameters a box says why nothing
        // runs, and no monitor opens.
        {
            QAction* dynamics = ButtonAction(*calc, "PipelineCalcDynAction");
            ASSERT_NE(nullptr, dynamics);
            dialogs.Messages.clear();
            dynamics->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(1, answers.ParameterWindows);
            EXPECT_EQ(0, answers.MonitorsClosed);
            EXPECT_EQ(std::vector<std::string>{"Не найдены результаты расчета \nчастот и форм собственных колебаний"},
                      dialogs.Messages);
            EXPECT_EQ(nullptr, DynamicResults);
        }

        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Command);
            QAction* run = ButtonAction(*calc, c.Command);
            ASSERT_NE(nullptr, run);
            EXPECT_EQ(QKeySequence(c.Key), run->shortcut());
            const int windows = answers.ParameterWindows, monitors = answers.MonitorsClosed;
            answers.ExitCode = 0;
            dialogs.Messages.clear();
            run->trigger(); // returns when the monitor has been closed after the run
            QCoreApplication::processEvents();
            EXPECT_EQ(windows + 1, answers.ParameterWindows);
            ASSERT_EQ(monitors + 1, answers.MonitorsClosed) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
            EXPECT_EQ(SolverNormalEnd, answers.ExitCode) << answers.MonitorLog;
            ASSERT_TRUE(loaded(c.Kind)) << answers.MonitorLog
                                        << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
            // Each run's exceedance section says that its criteria were not
            // computed, and its count line does not read as a pass.
            if (c.Unchecked != nullptr) {
                ASSERT_NE(nullptr, MessagesPanel);
                const std::vector<std::string> lines = MessagesPanel->GetMessageLines();
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
                    return line.find(c.Unchecked) != std::string::npos;
                }));
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                    return line.find("не проверены: критерии не вычислены") != std::string::npos;
                }));
                EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
                    return line.find("Превышения 0  ---") != std::string::npos;
                }));
            }
            // The run ends with the model still shown.
            EXPECT_EQ(0u, view->CaptionLines.rfind("Исходный", 0)) << view->CaptionLines;
            fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
            form->grab().save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/run-") + QString::number(c.Kind) +
                              QStringLiteral(".png"));

            // The display of the results takes the colours of their values.
            QAction* display = ButtonAction(*results, c.Display);
            ASSERT_NE(nullptr, display);
            if (TActionUpdatePump* pump = TActionUpdatePump::Current())
                pump->Pump(); // the buttons follow the loaded results
            ASSERT_TRUE(display->isEnabled());
            answers.ResultKind = c.Kind;
            answers.ResultDialogs.clear();
            display->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(std::vector<std::string>{c.Dialog}, answers.ResultDialogs);
            EXPECT_EQ(0u, view->CaptionLines.rfind(c.Caption, 0)) << view->CaptionLines;
            const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
            fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
            shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/results-") + QString::number(c.Kind) +
                      QStringLiteral(".png"));
            EXPECT_GT(ColouredPixels(shot, area), sourceColoured + 300);
            // The run's own result: its caption over a legend of its range
            // whose labels all differ.
            EXPECT_EQ(c.Kind, view->FResultChoice.Kind);
            EXPECT_GT(view->ValueMax, view->ValueMin);
            EXPECT_TRUE(view->ColorBands.Shown);
            const std::vector<std::string> labels = view->BandLegendLabels();
            EXPECT_EQ(labels.size(), std::set<std::string>(labels.begin(), labels.end()).size());
        }
        // The modes stay loaded through the analyses that stand on them.
        EXPECT_NE(nullptr, StaticResults);
        EXPECT_NE(nullptr, ModeResults);
        EXPECT_NE(nullptr, SeismicResults);
        EXPECT_NE(nullptr, VibrationResults);
        EXPECT_NE(nullptr, DynamicResults);
        answers.ResultKind = 0;
        EXPECT_TRUE(form->close());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    SetControlDialogs(nullptr);
    fs::remove_all(folder);
}
