#include "Kestrune.h"
#include "MainCommands.h"

#include <QDBusConnection>
#include <QIcon>
#include <QLibraryInfo>
#include <QSessionManager>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <thread>

#include "ActionImages.h"
#include "ByteBuffer.h"
#include "ChildProcess.h"
#include "ControlDialogs.h"
#include "Cp1251.h"
#include "DetailSortForm.h"
#include "PathNames.h"
#include "SpringDBForms.h"
#include "DocumentDialogs.h"
#include "EditionSettings.h"
#include "DocumentGlobals.h"
#include "ElementLibrary.h"
#include "GridView.h"
#include "HelpViewer.h"
#include "InstanceHandOver.h"
#include "MainArrival.h"
#include "SessionEnd.h"
#include "MainForm.h"
#include "MainServices.h"
#include "OrvElement.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"
#include "QtText.h"
#include "ResultComparison.h"
#include "ShellProbe.h"
#include "TempFolder.h"
#include "TextError.h"
#include "TrayBalloon.h"
#include "UnitTables.h"
#include "UpdateCheck.h"
#include "FileDialogTypes.h"
#include "WindowTitleFit.h"

namespace {
constexpr int TitleYear = 2025;
constexpr int ProjectNotLoaded = 888;

// The 17 model units as 32-bit integers behind the buffer's capacity word.
void CallWithModelUnits(TElementExecute execute)
{
    CByteBuffer buffer(ModelUnitsBlockSize);
    WriteModelUnitsBlock(buffer);
    execute(8, buffer.GetData(), 0, 0);
}
} // namespace

extern "C" void ElementLibraryBalloon(const char* text, const char* title, int icon)
{
    ShowTrayBalloon(text, title, icon);
}

TEditionChoice ChooseEdition(const std::vector<std::string>& arguments, const std::string& programFolder)
{
    TEditionChoice choice;
    if (arguments.size() > 1) {
        const std::string& first = arguments[1];
        if (first == "-orviastd")
            choice.Mode = 1;
        else if (first == "-veltor")
            choice.Mode = 2;
        else if (LowerDotExtension(first) == ".orv")
            choice.Mode = 1;
    }
    static const char* const Titles[] = {"КЕСТРУН'", "ОРВИЯ-ВЕЛТОР'", "ВЕЛТОР'"};
    static const char* const HelpFiles[] = {"Kestrune.chm", "OrviaStd.chm", "Kestrune.chm"};
    static const int Icons[] = {0, 101, 102};
    choice.Title = Titles[choice.Mode] + std::to_string(TitleYear);
    choice.HelpFile = programFolder + HelpFiles[choice.Mode];
    choice.Icon = Icons[choice.Mode];
    return choice;
}

bool IsBatchCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return false;
    for (const char* name : {"-stac", "-form", "-seism", "-vibr", "-dyn", "-cmpstac"})
        if (arguments[1] == name)
            return true;
    return false;
}

int ExitCodeOf(int code)
{
    return code & 0xFF;
}

int RunBatch(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 3)
        return ProjectNotLoaded;
    LoadDatabaseFolderSetting();
    const std::string& command = arguments[1];
    const std::string path = Utf8ToCp1251(arguments[2]);
    TPipelineDoc document;
    SetCurrentDocument(&document);
    int result = 0;
    try {
        if (command == "-stac") {
            document.TPipeline::LoadFromFile(path.c_str());
            document.ProcessRunsWithListing();
            document.SetPathName(path.c_str());
            const std::string data = document.GetFolder() + document.GetName() + ".dat";
            document.WriteDatFileByName(data.c_str(), 1);
        } else if (command == "-cmpstac") {
            // The comparison loads the model itself and reads argument 9
            // only when it is there; the file names in the model's coding.
            std::vector<std::string> texts;
            for (const std::string& argument : arguments)
                texts.push_back(Utf8ToCp1251(argument));
            std::vector<const char*> argv;
            for (const std::string& text : texts)
                argv.push_back(text.c_str());
            argv.push_back(nullptr);
            result = RunCompareStaticBatch(static_cast<int>(texts.size()), argv.data());
        } else {
            const int kind = command == "-form" ? 2 : command == "-seism" ? 3 : command == "-vibr" ? 4 : 5;
            document.TPipeline::LoadFromFile(path.c_str());
            document.ProcessRuns(nullptr);
            document.WriteDatFileByName((PathWithoutExtension(path) + ".dat").c_str(), kind);
        }
    } catch (const CTextError&) {
        result = ProjectNotLoaded;
    }
    SetCurrentDocument(nullptr);
    return result;
}

void InitElementLibraries(void* windowHandle)
{
    void* balloon = reinterpret_cast<void*>(&ElementLibraryBalloon);
    if (TElementExecute packed = ElementLibraryPacked.Execute) {
        CallWithModelUnits(packed);
        packed(9, balloon, 0, 0);
    }
    if (TElementExecute primary = ElementLibraryPrimary.Execute) {
        primary(9, balloon, 0, 0);
        primary(2, windowHandle, 0, 0);
        primary(8, ModelUnitGroups, 0, 0);
    }
    if (TElementExecute secondary = ElementLibrarySecondary.Execute) {
        secondary(2, windowHandle, 0, 0);
        CallWithModelUnits(secondary);
    }
}

void TellLibraryEditionMode(int mode)
{
    if (ElementLibraryPrimary.Execute == nullptr || (mode != 0 && mode != 1))
        return;
    ElementLibraryPrimary.Execute(mode == 0 ? 34 : 35, nullptr, 0, 0);
}

TKestruneApplication::TKestruneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKestruneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ProbeNoteException(error.what());
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
    } catch (...) {
        ProbeNoteException("...");
        ShowAppMessage("Неизвестная ошибка", nullptr, mbOk | mbIconError);
    }
    return false;
}

void InstallGridViewHooks()
{
    TGridView::GridPartOf = [](TDocument* document) -> TGridDoc* {
        auto* project = dynamic_cast<TProjectDoc*>(document);
        return project != nullptr ? &project->GridPart() : nullptr;
    };
    TGridView::ProgramDocument = []() -> TGridDoc* {
        auto* project = dynamic_cast<TProjectDoc*>(CurrentDocument);
        return project != nullptr ? &project->GridPart() : nullptr;
    };
}

// A saved fitting file keeps which elements the active FE view shows.
void InstallFittingDisplayBlock(TPipelineDoc& document)
{
    auto* project = dynamic_cast<TProjectDoc*>(&document);
    if (project == nullptr)
        return;
    project->ModelFile.DisplayShow = []() -> const CShow* {
        auto* view = dynamic_cast<TGridView*>(GetShellServices().GetActiveProjectView());
        return view != nullptr ? &view->FShow : nullptr;
    };
    project->ModelFile.EditionMode = [] { return static_cast<int>(EditionMode); };
}

bool InstallQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed != nullptr)
        return true;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto* translator = new QTranslator(qApp);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the widgets' texts; the "qt" meta file would pull in
    // modules the program does not use.
    if (!translator->load(QStringLiteral("qtbase_ru"), folder) &&
        !translator->load(QStringLiteral("qt_ru"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

TMainForm* StartMainWindow(TPipelineDoc& document, const std::vector<std::string>& arguments, bool withGLControl)
{
    TMainForm* form = OpenMainWindow(document, arguments);
    FinishMainWindow(*form, arguments, withGLControl);
    return form;
}

TMainForm* OpenMainWindow(TPipelineDoc& document, const std::vector<std::string>& arguments)
{
    InstallQtTranslations();
    InstallWindowTitleFit();
    InstallFileDialogTypes();
    const TEditionChoice choice = ChooseEdition(arguments, GetProgramFileFolder());
    EditionMode = choice.Mode;
    ApplicationHelpFile = choice.HelpFile;
    QApplication::setApplicationDisplayName(ToQString(choice.Title));
    // The main window and the tray take the application's icon.
    QApplication::setWindowIcon(EditionIcon(choice.Icon));
    InitPipelineUnitGroups();
    InitModelUnitGroups();
    ResetEditionSettings();
    SetCurrentDocument(&document);
    InstallGridViewHooks();
    InstallFittingDisplayBlock(document);
    InstallGridCommandWindows(document);
    InstallCatalogueWindows();
    InstallSpringCatalogueWindows();
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        InstallHelpKey(*application);
    // The stored style of the settings, when the toolkit has one of that name.
    ActivateVisualStyle = [](const std::string& name) {
        if (QStyle* style = QStyleFactory::create(QString::fromLatin1(name.c_str())))
            QApplication::setStyle(style);
    };
    LoadSettingsFile(EditionMode, nullptr);
    auto* form = new TMainForm(document);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form;
}

void FinishMainWindow(TMainForm& form, const std::vector<std::string>& arguments, bool withGLControl)
{
    form.CompleteWindow(withGLControl);
    InitElementLibraries(&form);
    TellLibraryEditionMode(EditionMode);
    form.InitMainWindow(arguments);
    form.ShowBuiltParts();
}

int KestruneMain(int argc, char** argv)
{
    // The FE programs factorize with CHOLMOD, whose four OpenMP threads spin
    // at every barrier by default: beside other busy programs a 5 s run took
    // minutes. The programs started from here wait asleep instead.
    setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
    // Their MPI start asks hwloc about the machine, and its GL plugin opens
    // the X display: a display that goes away meanwhile takes the run down.
    setenv("HWLOC_COMPONENTS", "-gl", 0);
    std::vector<std::string> arguments(argv, argv + argc);
    if (IsBatchCommandLine(arguments))
        return ExitCodeOf(RunBatch(arguments));

    MakeInstanceFolders();
    TKestruneApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Before any window, so that even the first message speaks Russian.
    InstallQtTranslations();
    StartShellProbe();
    if (HandOverToRunningInstance(arguments)) {
        RemoveInstanceFolders();
        return 0;
    }
    // The desktop's accessibility bridge connects to the session bus as the
    // first child widget shows, and the start waits for it (2 ms where no
    // bus answers). Connected on a thread of its own, the bus is ready by
    // then. After the hand-over, which shows no window.
    std::jthread sessionBus([] { QDBusConnection::sessionBus(); });
    TMainDialogs dialogs;
    SetControlDialogs(&dialogs);
    try {
        // Once, before the main window exists; a start that hands over
        // shows no window and needs none.
        LoadElementLibraries();
        TProjectDoc& document = ProjectDoc();
        // The frame shows first; the rest is built as soon as it is up.
        std::unique_ptr<TMainForm> form(OpenMainWindow(document, arguments));
        form->show();
        QThread* updates = nullptr;
        QTimer::singleShot(0, form.get(), [&] {
            if (!form->isVisible()) {
                QCoreApplication::quit();
                return;
            }
            try {
                FinishMainWindow(*form, arguments, true);
            } catch (const std::exception& error) {
                // As a start that failed before the window showed: said, and over.
                ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
                QCoreApplication::exit(0);
                return;
            }
            QObject::connect(&application, &QGuiApplication::commitDataRequest, form.get(),
                             [&form](QSessionManager&) { form->SaveWindowSettings(); });
            // Without a session manager the session ends with SIGTERM or
            // SIGHUP: the layout is written first all the same.
            new TSessionEnd([&form] { form->SaveWindowSettings(); },
                            [](int signal) {
                                RemoveInstanceFolders();
                                std::_Exit(128 + signal);
                            },
                            form.get());
            auto* arrival = new TMainFileArrival(*form);
            arrival->ListenForInstances(InstanceChannelName());
            updates = StartAutomaticUpdateCheck();
        });
        application.exec();
        StopUpdateCheck(updates);
        form.reset();
        SetCurrentDocument(nullptr);
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
    }
    SetControlDialogs(nullptr);
    RemoveInstanceFolders();
    return 0;
}
