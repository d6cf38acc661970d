// What a user meets in the started main window: Qt's own windows in
// Russian, the commands that must do their work (the table of input data,
// the section points of the view menu, the calculator), the toolbar lists
// chosen with the mouse, and a selection that does not grow the window.
#include "MainFormFixture.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTreeView>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>

#include "DynLibDlg.h"
#include "FileDialogTypes.h"
#include "GModelWnd.h"
#include "GridModel.h"
#include "MainRefresh.h"
#include "OptionsDlg.h"
#include "Pipe.h"
#include "PanelVvoda.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "SelectBox.h"
#include "SettingsStore.h"
#include "Cp1251.h"
#include "HTMLViewWnd.h"
#include "ReportDlg.h"
#include "ReportsFolder.h"
#include "SuperElement.h"
#include "Toolbar98.h"
#include "UnitTables.h"
#include "WindowTitleFit.h"

namespace {
// Looks at each modal window as it comes up until the loop that shows it ends.
class TModalWatch {
public:
    explicit TModalWatch(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        m_Timer.start(20);
    }

private:
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QAction* MenuItem(QWidget& root, const char* menu, const char* item)
{
    for (QMenu* each : root.findChildren<QMenu*>())
        if (each->title() == ToQString(menu))
            for (QAction* action : each->actions())
                if (action->text() == ToQString(item))
                    return action;
    return nullptr;
}
} // namespace

TEST_F(MainFormTest, QtsOwnWindowsSpeakRussianAfterTheStart)
{
    Start({});
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QMessageBox question(QMessageBox::Question, ToQString("Вопрос"), ToQString("Продолжить?"),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ToQString("Да"), Plain(question.button(QMessageBox::Yes)->text()));
    EXPECT_EQ(ToQString("Нет"), Plain(question.button(QMessageBox::No)->text()));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(ToQString("Отмена"), Plain(buttons.button(QDialogButtonBox::Cancel)->text()));
    // The file dialog is Qt's own, its labels translated.
    QFileDialog files(form.get());
    files.setAcceptMode(QFileDialog::AcceptSave);
    const auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const auto* fileName = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(nullptr, lookIn);
    ASSERT_NE(nullptr, fileName);
    EXPECT_NE(QStringLiteral("Look in:"), lookIn->text());
    EXPECT_NE(QStringLiteral("File &name:"), fileName->text());
    EXPECT_TRUE(fileName->text().contains(ToQString("мя"))) << fileName->text().toStdString();
}

// The table of input data is the report program's input-data report, shown
// in the program's HTML window: the project's runs with their sections.
TEST_F(MainFormTest, TheSourceTableCommandShowsTheInputDataReportOfTheProject)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TQtAction* command = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction("ReportSourceAction");
    ASSERT_NE(nullptr, command);
    command->OnUpdate(*command);
    ASSERT_TRUE(command->isEnabled()) << "a project with runs in the pipeline view";
    const TSuperElement* first = document->GetRuns().First();
    ASSERT_NE(nullptr, first);
    struct TRestore {
        std::string Folder = GetReportsFolder();
        ~TRestore()
        {
            SetReportsFolder(Folder);
            TReportDlg::ProgramFolder.clear();
        }
    } restore;
    SetReportsFolder((root / "Reports").string() + "/");
    TReportDlg::ProgramFolder = KESTRUNE_TESVIK_FOLDER "/";
    command->trigger();
    const THTMLViewWnd* shown = nullptr;
    QWidgetList windows = form->findChildren<QWidget*>();
    windows += QApplication::topLevelWidgets();
    for (QWidget* widget : windows)
        if (auto* html = dynamic_cast<THTMLViewWnd*>(widget))
            shown = html;
    ASSERT_NE(nullptr, shown) << "the report is shown";
    const std::string folder = GetReportsFolder();
    EXPECT_EQ(shown->GetFileName().rfind(folder + "ST_", 0), 0u) << shown->GetFileName();
    std::ifstream job(Cp1251ToUtf8(folder + "report.cfg"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(job)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("TABLE,INITIAL_DATA\r\nEND\r\n")) << text;
    std::ifstream html(Cp1251ToUtf8(shown->GetFileName()), std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(html)), std::istreambuf_iterator<char>());
    const std::string row = "<tr><td>1</td><td>" + std::to_string(first->GetNumber()) + "</td>";
    EXPECT_NE(std::string::npos, page.find("<h2>Участки</h2>")) << page;
    EXPECT_NE(std::string::npos, page.find(row)) << page;
}

TEST_F(MainFormTest, ShowSectionsOfTheViewMenuTurnsTheSectionPointsOffAndOn)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->MergeChildMenus();
    auto* item = dynamic_cast<TQtAction*>(MenuItem(*form, "Параметры отображения", "Показывать сечения"));
    ASSERT_NE(nullptr, item) << "an item bound to a command";
    EXPECT_EQ("DrawSectionsAction", item->GetName());
    item->OnUpdate(*item);
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(item->isVisible());
    TProjectView* view = form->GetMainProjectWindow()->GetView();
    const bool before = view->FDrawSections;
    item->trigger();
    EXPECT_EQ(!before, view->FDrawSections);
    item->trigger();
    EXPECT_EQ(before, view->FDrawSections);
}

TEST_F(MainFormTest, TheCalculatorCommandSaysSoWhenNoCalculatorIsInstalled)
{
    Start({});
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", root.c_str(), 1); // a folder without any calculator
    form->FindFrameAction("SysCalculatorAction")->trigger();
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ(0u, dialogs.Messages[0].rfind("Системный калькулятор не найден.", 0)) << dialogs.Messages[0];
}

TEST_F(MainFormTest, AToolbarListShowsItsEntriesWholeAndAClickChoosesOne)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TSelectBox& box = *form->SEBox;
    ASSERT_GT(box.GetCount(), 2);
    QTest::mouseClick(&box, Qt::LeftButton);
    TSelectList& list = box.GetList();
    ASSERT_TRUE(list.isVisible());
    const QFontMetrics metrics(list.font());
    for (int i = 0; i < box.GetCount(); ++i) {
        const QString text = ToQString(box.GetEntryText(i));
        EXPECT_GE(list.viewport()->width(), metrics.horizontalAdvance(text)) << text.toStdString();
    }
    EXPECT_TRUE(box.screen()->geometry().contains(list.geometry()));
    const QRect cell = list.visualRect(list.model()->index(2, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(2, box.GetItemIndex());
    ASSERT_NE(nullptr, document->GetCurrentRun());
    EXPECT_EQ(box.GetEntryText(2), box.GetText());
}

TEST_F(MainFormTest, SelectingAnElementDoesNotGrowTheWindowPastALaptopScreen)
{
    StartProject({Example()});
    form->FindToolWindow("ControlToolbar")->show();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    const QSize least = form->minimumSizeHint();
    EXPECT_LE(least.height(), 700);
    TSuperElement* run = document->GetRuns().First();
    TSegment* elbow = nullptr;
    for (TSegment* segment : run->GetSegments())
        if (segment->GetPointCount() == 3)
            elbow = segment;
    ASSERT_NE(nullptr, elbow);
    form->GetMainProjectWindow()->GetView()->SetEditMode(1);
    document->SelectRun(run);
    document->SelectSegment(elbow);
    UpdateNavigationBoxes();
    UpdateInputPanel();
    QTest::qWait(50);
    EXPECT_EQ(least.height(), form->minimumSizeHint().height()) << "the panel's pages grew the window";
    // Every tab of the panel shows its caption whole.
    auto* tabs = InputPanel->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    ASSERT_NE(nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabBar()->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
            << tabs->tabText(i).toStdString();
    EXPECT_LE(tabs->tabBar()->tabRect(tabs->count() - 1).right(), tabs->width());
}

// The folder the project dialogs used last is kept beside the layout, and
// the layout's rewrite at the close keeps it too.
TEST_F(MainFormTest, TheProjectDialogsLastFolderOutlivesTheSavedLayout)
{
    Start({});
    {
        TSettingsStore store(SettingsFileOfRoot(EditionRoot(0)));
        ASSERT_TRUE(store.WriteString("Settings", "OpenProjectFolder", root.string()));
    }
    ASSERT_TRUE(form->SaveWindowSettings());
    const TSettingsStore saved(SettingsFileOfRoot(EditionRoot(0)));
    EXPECT_TRUE(saved.ValueExists("Settings", "WindowPos"));
    EXPECT_EQ(root.string(), saved.ReadString("Settings", "OpenProjectFolder", ""));
}

// A dialog narrower than its title (which the window manager ends with the
// program's name) grows to show it whole; a wide one keeps its width.
TEST_F(MainFormTest, ADialogShowsItsTitleWhole)
{
    Start({});
    QDialog narrow(form.get());
    narrow.setWindowTitle(ToQString("Список отводов"));
    narrow.resize(120, 100);
    narrow.show();
    const int wanted = TitleWidth(narrow.windowTitle(), QGuiApplication::applicationDisplayName(),
                                  QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(wanted, 120);
    EXPECT_GE(narrow.width(), wanted);
    EXPECT_TRUE(narrow.screen()->availableGeometry().contains(narrow.geometry()));
    QDialog wide(form.get());
    wide.setWindowTitle(ToQString("Список"));
    wide.resize(600, 100);
    wide.show();
    EXPECT_EQ(600, wide.width());
    // A dialog whose layout fixes its size to its boxes: wide enough for its
    // title, and still fixed.
    TDynLibDlg fixed(form.get());
    fixed.show();
    const int title = TitleWidth(fixed.windowTitle(), QGuiApplication::applicationDisplayName(),
                                 QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GE(fixed.width(), title);
    EXPECT_EQ(fixed.minimumSize(), fixed.maximumSize());
    EXPECT_GE(fixed.height(), fixed.sizeHint().height());
}

// The file dialogs of the started program name a file's type in Russian by
// its extension, the project files too, which the system calls "unknown".
TEST_F(MainFormTest, TheFileDialogsNameTypesInRussian)
{
    Start({});
    const fs::path folder = root / "types";
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "a.kep") << "x";
    std::ofstream(folder / "README") << "x";
    QFileDialog dialog(form.get(), QString(), QString::fromStdString(folder.string()));
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(nullptr, model);
    const auto typeOf = [&](const char* name) {
        const QModelIndex index = model->index(QString::fromStdString((folder / name).string()), 2);
        return FromQString(model->data(index).toString());
    };
    for (int i = 0; i < 200 && typeOf("a.kep").empty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ("Файл \"KEP\"", typeOf("a.kep"));
    EXPECT_EQ("Файл", typeOf("README"));
    EXPECT_EQ("Папка", typeOf("sub"));
    // Sizes in Russian units, in the detail view the user switches to.
    std::ofstream(folder / "b.dat") << std::string(3000, 'x');
    const QTreeView* details = nullptr;
    for (const QTreeView* view : dialog.findChildren<QTreeView*>())
        if (view->model() == model)
            details = view;
    ASSERT_NE(nullptr, details);
    const auto* sizes = dynamic_cast<const TFileSizeDelegate*>(details->itemDelegateForColumn(1));
    ASSERT_NE(nullptr, sizes);
    const auto sizeOf = [&](const char* name) {
        return FromQString(sizes->SizeText(model->index(QString::fromStdString((folder / name).string()), 1)));
    };
    for (int i = 0; i < 200 && sizeOf("b.dat") != "2.9 КБ"; ++i)
        QTest::qWait(10);
    EXPECT_EQ("2.9 КБ", sizeOf("b.dat"));
    EXPECT_EQ("1 байт", sizeOf("a.kep"));
    EXPECT_EQ("", sizeOf("sub"));
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, "0 байт"}, {1023, "1023 байт"}, {1024, "1.0 КБ"}, {10 * 1024, "10 КБ"},
                 {5 * 1024 * 1024 + 512 * 1024, "5.5 МБ"}, {3LL << 30, "3.0 ГБ"}, {2048LL << 40, "2048 ТБ"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FromQString(RussianDataSize(c.bytes))) << c.bytes;
}

// The unit of the coordinates' precision stands beside its edit, not over
// the first row of the page.
TEST_F(MainFormTest, TheOptionsUnitStandsBesideItsEdit)
{
    Start({});
    TOptionsDlg dialog(form.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QWidget* page = dialog.EditEps->parentWidget();
    const QLabel* unit = nullptr;
    const QLabel* count = nullptr;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text() == ToQString("мм") && label->isVisible())
            unit = label;
        if (label->text() == ToQString("Длина списка файлов"))
            count = label;
    }
    ASSERT_NE(nullptr, unit);
    ASSERT_NE(nullptr, count);
    const QRect edit = dialog.EditEps->geometry();
    EXPECT_GE(unit->geometry().center().y(), edit.top());
    EXPECT_LE(unit->geometry().center().y(), edit.bottom());
    EXPECT_GE(unit->geometry().left(), edit.right());
    EXPECT_FALSE(unit->geometry().intersects(count->geometry()));
}

// The search by marker opens a window with its title and Russian buttons.
TEST_F(MainFormTest, TheMarkerSearchHasItsTitleAndRussianButtons)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TQtAction* command = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction("FindByMarkerAction");
    ASSERT_NE(nullptr, command);
    command->OnUpdate(*command);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    auto* search = form->findChild<QDialog*>(QStringLiteral("FindDialog1"));
    ASSERT_NE(nullptr, search);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(ToQString("Поиск по маркеру"), search->windowTitle());
    QStringList texts;
    for (const QPushButton* button : search->findChildren<QPushButton*>())
        texts << Plain(button->text());
    EXPECT_EQ((QStringList{ToQString("Найти далее"), ToQString("Отмена")}), texts);
    search->close();
}

// The project's file dialogs start in the folder used last and keep the
// one they chose, which the project dialog then starts in.
TEST_F(MainFormTest, TheFileDialogsStartInTheLastFolderAndKeepTheChosenOne)
{
    Start({});
    const fs::path first = root / "first", second = root / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    {
        TSettingsStore store(SettingsFileOfRoot(EditionRoot(0)));
        ASSERT_TRUE(store.WriteString("Settings", "OpenProjectFolder", first.string()));
    }
    QString started;
    int looks = 0;
    TModalWatch watch([&](QWidget* modal) {
        auto* files = dynamic_cast<QFileDialog*>(modal);
        if (files == nullptr) {
            // Anything else in the way fails the test rather than hanging it.
            ADD_FAILURE() << "an unexpected window: " << modal->metaObject()->className();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (looks == 0)
            started = files->directory().absolutePath();
        // The answer again every half second until the dialog closes (it
        // takes a while after one it took); ten seconds without closing fail.
        if (looks++ % 25 != 0)
            return;
        if (looks > 500) {
            ADD_FAILURE() << "the file dialog does not take its answer";
            QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            return;
        }
        // Typed as a user types it: selectFile leaves the name field alone
        // while that field has the focus, as it has once the dialog shows.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            return;
        }
        name->setText(QString::fromStdString((second / "line.kep").string()));
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    });
    FileDialogDescriptor request;
    request.Filter = "Проекты (*.kep)|*.kep";
    request.DefaultExtension = "kep";
    ASSERT_TRUE(GetShellServices().ExecuteSaveDialog(request));
    EXPECT_EQ(QString::fromStdString(first.string()), started);
    EXPECT_EQ((second / "line.kep").string(), request.FileName);
    const TSettingsStore kept(SettingsFileOfRoot(EditionRoot(0)));
    EXPECT_EQ(second.string(), kept.ReadString("Settings", "OpenProjectFolder", ""));
}

// "Импорт из группы файлов..." of the FE edition: each chosen text model
// file becomes one superelement of the FE document, in the order chosen.
TEST_F(MainFormTest, TheFEGroupImportMakesASuperelementOfEachFile)
{
    TProjectDoc& project = StartProject({"-veltor"});
    const fs::path models = root / "models";
    fs::create_directory(models);
    std::ofstream(models / "a.vlt", std::ios::binary) << "NBLOCK,2,2\n1 0 0 0\n2 1 0 0\n";
    std::ofstream(models / "b.vlt", std::ios::binary) << "NBLOCK,3,3\n1 0 0 0\n2 1 0 0\n3 2 0 0\n";
    // The dialog starts in the folder the file dialogs used last.
    {
        TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
        store.WriteString("Settings", "OpenProjectFolder", models.string());
    }
    QString started;
    int looks = 0;
    TModalWatch watch([&](QWidget* modal) {
        auto* files = dynamic_cast<QFileDialog*>(modal);
        if (files == nullptr) {
            ADD_FAILURE() << "an unexpected window: " << modal->metaObject()->className();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (looks++ % 25 != 0)
            return;
        if (looks > 500) {
            ADD_FAILURE() << "the file dialog does not take its answer";
            QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            return;
        }
        EXPECT_EQ(ToQString("Импорт из группы файлов"), files->windowTitle());
        started = files->directory().absolutePath();
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            return;
        }
        name->setText(QStringLiteral("\"a.vlt\" \"b.vlt\""));
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    });
    TQtAction* action = form->FindFrameAction("ImportGroupAction");
    ASSERT_NE(nullptr, action);
    action->OnUpdate(*action);
    ASSERT_TRUE(action->isEnabled() && action->isVisible());
    action->trigger();
    EXPECT_EQ(QString::fromStdString(models.string()), started);
    TGridDoc& grid = project.GridPart();
    ASSERT_EQ(2, grid.GetModelCount());
    EXPECT_EQ(2, grid.GetModel(0)->nodes.GetCount());
    EXPECT_EQ(3, grid.GetModel(1)->nodes.GetCount());
    EXPECT_EQ(grid.GetModel(0), grid.GetActiveModel());
    EXPECT_TRUE(grid.IsModified());
    // With no run, the FE models alone make something to export.
    ASSERT_EQ(0, project.GetRuns().GetCount());
    TQtAction* exporting = form->FindFrameAction("ExportAction");
    ASSERT_NE(nullptr, exporting);
    exporting->OnUpdate(*exporting);
    EXPECT_TRUE(exporting->isEnabled());
}
