#include "MainForm.h"
#include "MainCommands.h"
#include "NavigationBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "ActionImages.h"
#include "ActionUpdatePump.h"
#include "Cp1251.h"
#include "EditionSettings.h"
#include "NormTable.h"
#include "OpenGLWidget.h"
#include "OpenGLWnd.h"
#include "PageParams.h"
#include "PipelineDoc.h"
#include "ProgramSettings.h"
#include "Podval.h"
#include "PanelVvoda.h"
#include "ElementSheet.h"
#include "GridDoc.h"
#include "GridView.h"
#include "GridWnd.h"
#include "ReportWnd.h"
#include "FileCommandActions.h"
#include "MainRefresh.h"
#include "MashtabDlg.h"
#include "MenuMerge.h"
#include "MRUActions.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "SelectBox.h"
#include "SettingsStore.h"
#include "ReportsFolder.h"
#include "ResultDlgForm.h"
#include "TempFolder.h"
#include "TextError.h"
#include "TextFiles.h"
#include "Toolbar98.h"
#include "ToolbarsManager.h"
#include "TrayBalloon.h"
#include "ViewDialogs.h"

TMainForm* MainForm = nullptr;

const TToolbarEntry MainToolbars[] = {
    {"EditToolBar", "Редактор", Qt::TopToolBarArea},
    {"StandartToolbar", "Стандартная", Qt::TopToolBarArea},
    {"NavigationToolbar", "Навигация", Qt::TopToolBarArea},
    {"ToolbarShow", "Визуализация", Qt::TopToolBarArea},
    {"LoadVariantToolbar", "Нагрузки и воздействия", Qt::TopToolBarArea},
    {"CalcToolbar", "Расчёт", Qt::TopToolBarArea},
    {"ResultToolbar", "Результаты", Qt::TopToolBarArea},
    {"SelectToolbar", "Фрагментация / Выбор", Qt::TopToolBarArea},
    {"RazbivkaBar", "Координационные оси", Qt::TopToolBarArea},
    {"ConstructionBar", "Строительные конструкции", Qt::TopToolBarArea},
    {"ViewsToolbar", "Вид", Qt::LeftToolBarArea},
    {"StdViewsToolBar", "Стандартные виды", Qt::LeftToolBarArea},
    {"NumberToolbar", "Нумерация", Qt::LeftToolBarArea},
    {"WindowsToolbar", "Окна", Qt::LeftToolBarArea},
    {"PostToolbar", "Постпроцессор", Qt::RightToolBarArea},
    {"DetailsToolbar", "Детали", Qt::RightToolBarArea},
    {"SuportsToolbar", "Опорные конструкции", Qt::RightToolBarArea},
};
const int MainToolbarCount = static_cast<int>(sizeof MainToolbars / sizeof MainToolbars[0]);

namespace {

// The one-value scale dialogs of the views' commands ("Масштаб...",
// "Масштаб перемещений"); one a test put in their place stays.
void InstallScaleDialogs(QWidget* owner)
{
    TViewDialogs& dialogs = GetViewDialogs();
    const TViewDialogs kept = dialogs;
    InstallMashtabDlg(owner);
    if (kept.AskValue)
        dialogs.AskValue = kept.AskValue;
    if (kept.AskValueFrom)
        dialogs.AskValueFrom = kept.AskValueFrom;
    if (kept.AskAngle)
        dialogs.AskAngle = kept.AskAngle;
}

struct TFrameAction {
    const char* Name;
    const char* Caption;
};

const TFrameAction FrameActions[] = {
    {"NewTextAction", "Создание текстового документа"},
    {"ImportAction", "Импорт из файла..."},
    {"ExportAction", "Экспорт в файл..."},
    {"ImportGroupAction", "Импорт из группы файлов..."},
    {"OpenProjectAction", "Открыть проект..."},
    {"SaveAsVersionAction", "Сохранить проект в версии..."},
    {"SaveAction", "Сохранить"},
    {"SaveAsAction", "Сохранить как..."},
    {"InputPanelAction", "Панель ввода"},
    {"OutputWndAction", "Сообщения"},
    {"SysCalculatorAction", "Системный калькулятор..."},
    {"PrintSetupAction", "Настройка печати..."},
    {"PageSetupAction", "Параметры страницы..."},
    {"PrintPreviewAction", "Предварительный просмотр..."},
    {"PrintAction", "Печать..."},
    {"ExitAction", "Выход"},
    {"HelpAction", "Помощь"},
    {"OOAction", "Общее описание"},
    {"VeltorHelpAction", "Справка по ВЕЛТОР"},
    {"ErrorMailAction", "Сообщение об ошибке"},
    {"QuestMailAction", "Задать вопрос"},
    {"QueryUpdatesAction", "Проверка обновлений"},
    {"AboutAction", "О программе..."},
    {"CustomizeToolbarsAction", "Панели инструментов..."},
    {"CustomizeStyleAction", "Стили оформления..."},
};

// What the general-structures edition does not offer.
const char* const Mode1Actions[] = {"OpenProjectAction", "InputPanelAction", "OutputWndAction", "SaveAsVersionAction",
                                    "ImportAction",      "ExportAction",     "ImportGroupAction"};
const char* const Mode1Toolbars[] = {"ToolbarShow",     "SuportsToolbar",   "RazbivkaBar",     "ResultToolbar",
                                     "CalcToolbar",     "SelectToolbar",    "LoadVariantToolbar", "ConstructionBar",
                                     "NumberToolbar",   "DetailsToolbar",   "PostToolbar",     "EditToolBar",
                                     "NavigationToolbar"};

// The project window's buttons the general-structures edition leaves out:
// the pipeline's data check and drawing modes (it has no pipeline, and no
// messages panel for the check to report into).
const char* const Mode1Buttons[] = {"ControlDataAction", "Draw3DAction",      "DrawSectionsAction",
                                    "DrawAllSectionsAction", "DrawFractureAction", "DrawSizeAction",
                                    "DrawUklonAction",   "ShowRazbivkaAction"};

// The toolbars' buttons that are actions of the project window, in the
// order of the form; "-" a separator. The main window's own buttons of the
// standard toolbar are put there when it is made and take their places in
// its row here.
struct TToolbarButtons {
    const char* Toolbar;
    std::vector<const char*> Actions;
};
const TToolbarButtons WindowButtons[] = {
    {"EditToolBar",
     {"DelDetailAction", "AddSEAction", "DelSEAction", "AddPipeAction", "InsNodeAction", "RedoAction", "UndoAction",
      "-", "-", "AddOffsetAction", "InsElbowAction", "DeleteSectionAction", "InsTrnAction", "TileSegmentAction", "-",
      "CopyPropertyAction", "MoveSectionAction", "DelNodeAction", "InsNodeInCrossAction", "-", "NodeNumberAction",
      "-", "CrashSegmentAction", "ClearOffsetAction", "PasteAction", "CopyAction", "-", "InvertSEAction",
      "SetModelCoordAction", "RotateSEAction", "ReflectSEAction", "MoveSEAction", "SetSectionCoordAction", "-"}},
    {"StandartToolbar",
     {"SaveDocumentAction", "OpenDocumentAction", "NewDocumentAction", "OutputWndAction", "-", "InputPanelAction",
      "SysCalculatorAction", "-", "SaveDocumentAsAction", "OpenProjectAction", "OptionsAction", "CopyPictureAction",
      "SaveToAVIAction", "ControlDataAction"}},
    {"NavigationToolbar",
     {"-", "SelectSegmentAction", "GetSizeAction", "ShowNodeAction", "-", "SelectGroupAction", "SelectWeightAction",
      "EditElementAction", "SelectSectionAction", "SelectSEAction", "FindSEAction", "FindByMarkerAction", "-"}},
    {"ToolbarShow", {"ParametrViewAction", "ReportSourceAction"}},
    {"LoadVariantToolbar",
     {"LoadVariantsAction", "DynAffectsAction", "-", "VibrAffectsAction", "SeismAffectsAction",
      "LoadCombinationsAction"}},
    {"CalcToolbar",
     {"PipelineCalcTrnAction", "PipelineCalcDynAction", "PipelineCalcElbAction", "PipelineCalcCompenseAction",
      "PipelineCalcReducerAction", "PipelineCalcStacAction", "PodborDetalAction", "PipelineCalcFormAction",
      "PipelineCalcVibrAction", "PipelineCalcSeismAction", "PipelineCalcShovAction", "PipelineCalcJointAction"}},
    {"ResultToolbar",
     {"FormAnimateAction", "FormViewAction", "ReportStacAction", "ReportSeismAction", "ReportFormAction",
      "ForceViewAction", "DisplViewAction", "StressViewAction", "PrugResultAction", "NagrOporViewAction",
      "ReportDynAction", "ReportVibrAction", "AnimateFramesAction", "PrevMGSAction", "PrevDynAction",
      "PrevVibrAction", "PrevSeismAction", "PrevStacAction", "ReportUserAction", "ProtocolDynAction",
      "ProtocolVibrAction", "ProtocolSeismAction", "ProtocolFormAction", "ProtocolStacAction", "ShowDiagramAction",
      "ProtocolConvergenceAction", "StopAnimateAction", "SpeedAnimationAction", "VeloViewAction",
      "AccelViewAction"}},
    {"SelectToolbar",
     {"HideSelectElementAction", "ClearSelectionAction", "ShowSelectElementAction", "ShowAllElementAction",
      "InvertFragmentAction", "FragmentAction", "ComponentsAction", "SelInvertAction", "SelectAllAction"}},
    {"RazbivkaBar", {"RazbivkiAction", "-", "SetUrovenAction"}},
    {"ConstructionBar",
     {"InsHolePolygonAction", "InsRectAction", "InsCircleAction", "InsPolygonAction", "InsColumnAction",
      "InsHoleRectAction", "InsHoleCircleAction", "InsBeamAction"}},
    {"ViewsToolbar",
     {"DynamicRotateAction", "DynamicMoveAction", "DynamicScaleAction", "ViewAllAction", "DynamicZoomAction",
      "UndoViewAction", "DrawSectionsAction", "DrawSizeAction", "DrawAllSectionsAction", "Draw3DAction",
      "DrawFractureAction", "DrawUklonAction", "ShowRazbivkaAction"}},
    {"StdViewsToolBar",
     {"ViewZplusAction", "ViewNEIsoAction", "ViewXplusAction", "ViewNWIsoAction", "ViewSEIsoAction", "ViewSWIsoAction",
      "ViewZminusAction", "ViewYminusAction", "ViewYplusAction", "ViewXminusAction"}},
    {"NumberToolbar", {"NumberNodeAction", "NumberMarkerAction", "NumberSectionAction"}},
    {"WindowsToolbar", {"TileHorizontalAction", "CascadeAction", "TileVerticalAction", "NewWindowAction"}},
    {"PostToolbar",
     {"SetOtnValueAction", "MashtabAction", "SetColor2Action", "SetupColorTableAction", "SetColorCustomAction",
      "SetColor3Action", "-", "MinMaxViewAction", "-", "ViewAngleAction", "ViewSourceAction", "SelectAllValuesAction",
      "ResultLCSAction", "ClearValuesAction", "OtrivOtOporAction"}},
    {"DetailsToolbar",
     {"AddCompenseAction", "AddReducerAction", "AddPipeAction", "AddArmatureAction", "-", "InsArmatureAction",
      "ResizeSegmentAction", "InsReducerAction", "InsCompenseAction", "DelDetailAction", "-", "ClearInNodeAction",
      "InsCapAction", "InsVesselAction", "InsTrnOldAction", "InsTrnAction", "-", "AddRigidAction", "AddNkolcAction",
      "InsElbowAction", "InsVrezkAction"}},
    {"SuportsToolbar",
     {"AddMertvOporAction", "AddNepodvOporAction", "AddSlideOporAction", "AddNaprOporAction", "AddPodveskAction",
      "AddPrugAction", "AddUpOporAction", "AddCommonOporAction", "AddLinksOporAction", "AddAmortAction",
      "AddDamperAction", "DelSupportAction"}},
};

const char* const WindowPosFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

bool FileReadable(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

void BalloonToMainForm(const std::string& text, const std::string& title, int icon)
{
    if (MainForm)
        MainForm->ShowBalloon(text, title, icon);
}

} // namespace

TMainForm::TMainForm(TPipelineDoc& document, bool withGLControl, QWidget* owner) : TMainForm(document, owner)
{
    CompleteWindow(withGLControl);
}

TMainForm::TMainForm(TPipelineDoc& document, QWidget* owner)
    : QMainWindow(owner), ActionListFrame(this), Document(document)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ToQString("КЕСТРУН"));
    MdiArea = new QMdiArea(this);
    setCentralWidget(MdiArea);
    // Shown as the window is completed: a frame that shows no child yet is
    // mapped at once, where the first child shown sets up the desktop's
    // accessibility bridge before the frame is mapped.
    MdiArea->hide();
    // Without a kept placement the frame is to fill the free area; a client
    // area as large as the area itself put the title bar above the screen.
    LoadSettingsFile(EditionMode, [this](const TSettingsStore& store) {
        if (!ReadWindowPlacement(store))
            PlaceOnScreen();
    });
}

// Everything here waits until the frame is on the screen: the user sees a
// window at once, and its contents the moment after.
void TMainForm::CompleteWindow(bool withGLControl)
{
    if (Complete)
        return;
    Complete = true;
    MdiArea->show();
    SetShellServices(&Services);
    SetChildWaitPort(&ChildWaits);
    // A runner a test installed stays.
    if (InstalledModalDialogs == nullptr)
        SetModalDialogs(&ModalWindows);
    SetAnalysisDialogs(&AnalysisWindows);
    SetPipelineWindowDialogs(&PipelineWindows);
    InstallTextEditWindows(true);
    SetDocumentDialogs(&DocumentWindows);
    SetCommandDialogs(&CommandWindows);
    SetResultCheckDialogs(&ResultCheckWindows);
    InstallResultDlgForms(this);
    InstallScaleDialogs(this);
    EmptyReportsFolder();
    EmptyTempFolder();
    qApp->installEventFilter(this);
    FittingReports.PlaceWindow = [this](TReportWnd* window) { MdiArea->addSubWindow(window)->show(); };
    if (TGridDoc* grid = TGridView::GridPartOf ? TGridView::GridPartOf(&Document) : nullptr) {
        grid->Reports = &FittingReports;
        FittingReports.CurrentFitting = [grid] { return grid->Fitting; };
        FittingReports.CurrentDocumentPath = [grid] { return grid->GetPathName(); };
        FittingReports.ActivePresentation = [this]() -> const CShow* {
            QMdiSubWindow* active = MdiArea->activeSubWindow();
            auto* window = active != nullptr ? dynamic_cast<TGridWnd*>(TOpenGLWnd::OfSubWindow(active)) : nullptr;
            return window != nullptr && window->GetFEView() != nullptr ? &window->GetFEView()->FShow : nullptr;
        };
        FittingReports.SetModified = [this] { Document.SetModified(true); };
        if (grid->Ansys == nullptr)
            grid->Ansys = &AnsysExchange;
        if (grid->Messages == nullptr) {
            GridMessages = std::make_unique<TMainSolverMessages>(Services, *grid);
            grid->Messages = GridMessages.get();
        }
        // The FE part's questions and progress go through the shell.
        if (grid->Shell == nullptr) {
            GridShell = std::make_unique<TMainGridDocShell>(Services, Document);
            grid->Shell = GridShell.get();
        }
    }
    ToolsbarManager1 = new TToolsbarManager(this);

    CreateActions();
    CreateMenus();
    UpdatePump = new TActionUpdatePump(this);
    for (const auto& [name, menu] : Menus)
        UpdatePump->WatchMenu(menu);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] {
        MergeChildMenus();
        UpdatePump->RequestPump();
    });
    CreateDocks(withGLControl);
    CreateNavigationBoxes();

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon = new QSystemTrayIcon(windowIcon(), this);
        auto* trayMenu = new QMenu(this);
        trayMenu->setObjectName(QStringLiteral("TrayMenu"));
        trayMenu->addAction(FindFrameAction("ExitAction"));
        TrayIcon->setContextMenu(trayMenu);
        TrayIcon->show();
    }
    SetTrayBalloonSink(BalloonToMainForm);
    CreateMainCommands(*this);

    // Drawing switches start off whatever the settings held.
    ExtendedGL = false;
    NewDraw = false;
    ApplyDefaultFonts();
    RemoveEditionObjects(EditionMode);

    if (EditionMode != 1) {
        // The panel's pages grow with what is selected; in a scrolled box
        // they never grow the window past the screen.
        auto* scroller = new QScrollArea(FindToolWindow("ControlToolbar"));
        scroller->setObjectName(QStringLiteral("ControlScroller"));
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* input = new TPanelVvoda(scroller);
        scroller->setWidget(input);
        FindToolWindow("ControlToolbar")->setWidget(scroller);
        InputPanel = input;
        input->ShowPanel();
        scroller->setMinimumWidth(input->minimumSizeHint().width() +
                                  scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        auto* panel = new TPodval(FindToolWindow("OutputToolWnd"));
        FindToolWindow("OutputToolWnd")->setWidget(panel);
        MessagesPanel = panel;
        panel->ShowPanel();
    }
    MRUListKep.MaxItems = RecentFilesCount;
    MRUListOrv.MaxItems = RecentFilesCount;
    connect(&AutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveTimerTimer(Document, AutoSaveTimer); });
    // The panel actions are checked while their tool window shows.
    for (const auto& [action, window] : {std::pair{"InputPanelAction", "ControlToolbar"}, std::pair{"OutputWndAction", "OutputToolWnd"}}) {
        TQtAction* toggle = FindFrameAction(action);
        TToolWindow98* tool = FindToolWindow(window);
        if (toggle == nullptr || tool == nullptr)
            continue;
        toggle->setCheckable(true);
        toggle->setChecked(tool->isVisible());
        connect(tool, &QDockWidget::visibilityChanged, toggle, &QAction::setChecked);
    }
    RefreshUnitDisplays();
    ApplyAutoSaveSettings();
    UpdateSuperElementBox();
    UpdateSegmentBox();
    UpdateSectionBox();
    UpdateLoadVariantBox();
    UpdateRazbivkaBox();
    UpdateInputPanel();
    SyncFragmentWindow(true);
    UpdateNavigationBoxes();
    Document.SetUntitled();
    if (InputPanel)
        InputPanel->ApplyUnits();
    for (TToolbar98* toolbar : *ToolbarList())
        if (toolbar->window() == this)
            toolbar->NumberButtonGroups();
    ShowBuiltParts();
}

TMainForm::~TMainForm()
{
    // The area's children go after the form's members: no menu merge then.
    MdiArea->disconnect(this);
    qApp->removeEventFilter(this);
    SetTrayBalloonSink(nullptr);
    if (GetChildWaitPort() == &ChildWaits)
        SetChildWaitPort(nullptr);
    SetShellServices(nullptr);
    if (InstalledModalDialogs == &ModalWindows)
        SetModalDialogs(nullptr);
    InstallTextEditWindows(false);
    if (TGridDoc* grid = TGridView::GridPartOf ? TGridView::GridPartOf(&Document) : nullptr) {
        if (grid->Reports == &FittingReports)
            grid->Reports = nullptr;
        if (grid->Ansys == &AnsysExchange)
            grid->Ansys = nullptr;
        if (GridMessages != nullptr && grid->Messages == GridMessages.get())
            grid->Messages = nullptr;
        if (GridShell != nullptr && grid->Shell == GridShell.get())
            grid->Shell = nullptr;
    }
    if (&GetAnalysisDialogs() == &AnalysisWindows)
        SetAnalysisDialogs(nullptr);
    if (&GetPipelineWindowDialogs() == &PipelineWindows)
        SetPipelineWindowDialogs(nullptr);
    if (&GetDocumentDialogs() == &DocumentWindows)
        SetDocumentDialogs(nullptr);
    if (&GetCommandDialogs() == &CommandWindows)
        SetCommandDialogs(nullptr);
    if (&GetResultCheckDialogs() == &ResultCheckWindows)
        SetResultCheckDialogs(nullptr);
    RemoveResultDlgForms(this);
    if (MessagesPanel && MessagesPanel->window() == this)
        MessagesPanel = nullptr;
    if (InputPanel && InputPanel->window() == this)
        InputPanel = nullptr;
    if (ElementSheet && ElementSheet->window() == this)
        ElementSheet = nullptr;
    if (MainForm == this)
        MainForm = nullptr;
}

int TMainForm::EditionModeOfWindow() const
{
    return EditionMode;
}

void TMainForm::CreateActions()
{
    for (const TFrameAction& entry : FrameActions) {
        TQtAction* action = ActionListFrame.AddAction(entry.Name, entry.Caption);
        action->setEnabled(false);
    }
    auto bind = [this](const char* name, std::function<void()> run) {
        TQtAction* action = FindFrameAction(name);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [run] { run(); });
    };
    bind("ExitAction", [this] { close(); });
    bind("OutputWndAction", [this] {
        if (TToolWindow98* window = FindToolWindow("OutputToolWnd"))
            window->setVisible(!window->isVisible());
    });
    bind("InputPanelAction", [this] {
        if (TToolWindow98* window = FindToolWindow("ControlToolbar"))
            window->setVisible(!window->isVisible());
    });
    bind("SysCalculatorAction", [] { RunSystemCalculator(); });
    bind("CustomizeToolbarsAction", [this] { ToolsbarManager1->ShowCustomizeDialog(); });
    FindFrameAction("InputPanelAction")->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    FindFrameAction("CustomizeStyleAction")->setVisible(false);
    BindFileCommands(*this);
}

void TMainForm::CreateMenus()
{
    auto addMenu = [this](const char* name, const char* caption, int helpContext) {
        QMenu* menu = menuBar()->addMenu(ToQString(caption));
        menu->setObjectName(QString::fromLatin1(name));
        // F1 over an open menu shows its topic.
        menu->setProperty("HelpContext", helpContext);
        Menus[name] = menu;
        return menu;
    };
    QMenu* file = addMenu("MenuFile", "Файл", 100110);
    for (const char* name : {"OpenProjectAction", "SaveAction", "SaveAsAction", "SaveAsVersionAction"})
        file->addAction(FindFrameAction(name));
    file->addSeparator();
    for (const char* name : {"ImportAction", "ImportGroupAction", "ExportAction"})
        file->addAction(FindFrameAction(name));
    file->addSeparator();
    QMenu* databases = file->addMenu(ToQString("Базы данных"));
    databases->setObjectName(QStringLiteral("DataBasesItem"));
    Menus["DataBasesItem"] = databases;
    file->addAction(FindFrameAction("SysCalculatorAction"));
    file->addSeparator();
    for (const char* name : {"PrintSetupAction", "PageSetupAction", "PrintPreviewAction", "PrintAction"})
        file->addAction(FindFrameAction(name));
    // The recent projects of each kind follow their separator; an empty
    // list leaves two separators in a row, which the menu shows as one.
    QAction* kepPlace = file->addSeparator();
    kepPlace->setObjectName(QStringLiteral("RecentFileItemKep"));
    RecentKepItems = std::make_unique<TMRUActions>(MRUListKep, kepPlace);
    QAction* orvPlace = file->addSeparator();
    orvPlace->setObjectName(QStringLiteral("RecentFileItemOrv"));
    RecentOrvItems = std::make_unique<TMRUActions>(MRUListOrv, orvPlace);
    file->addSeparator();
    file->addAction(FindFrameAction("ExitAction"));
    QMenu* view = addMenu("MenuView", "Вид", 102620);
    for (const char* name : {"InputPanelAction", "OutputWndAction", "CustomizeToolbarsAction", "CustomizeStyleAction"})
        view->addAction(FindFrameAction(name));
    // Shown while a window without a window menu of its own (a text, HTML
    // or report window) is active: the open windows, to go back to one.
    QMenu* windows = addMenu("MenuWindow", "Окно", 103160);
    QObject::connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        windows->clear();
        for (QMdiSubWindow* child : MdiArea->subWindowList()) {
            QAction* entry = windows->addAction(child->windowTitle());
            entry->setCheckable(true);
            entry->setChecked(child == MdiArea->activeSubWindow());
            QPointer<QMdiSubWindow> target(child);
            QObject::connect(entry, &QAction::triggered, this, [this, target] {
                if (target != nullptr)
                    MdiArea->setActiveSubWindow(target);
            });
        }
    });
    QMenu* help = addMenu("MenuHelp", "?", 103170);
    for (const char* name : {"HelpAction", "OOAction", "VeltorHelpAction"})
        help->addAction(FindFrameAction(name));
    QMenu* mail = help->addMenu(ToQString("Письмо авторам"));
    mail->addAction(FindFrameAction("QuestMailAction"));
    mail->addAction(FindFrameAction("ErrorMailAction"));
    help->addAction(FindFrameAction("QueryUpdatesAction"));
    help->addSeparator();
    help->addAction(FindFrameAction("AboutAction"));
}

void TMainForm::CreateDocks(bool withGLControl)
{
    for (int i = 0; i < MainToolbarCount; ++i) {
        const TToolbarEntry& entry = MainToolbars[i];
        auto* toolbar = new TToolbar98(this);
        toolbar->setObjectName(QString::fromLatin1(entry.Name));
        toolbar->SetCaption(entry.Caption);
        addToolBar(entry.Area, toolbar);
        Toolbars[entry.Name] = toolbar;
    }
    GiveActionImages(&ActionListFrame, ImageList1);
    FindToolbar("StandartToolbar")->AddButton(FindFrameAction("OutputWndAction"), 0);
    FindToolbar("StandartToolbar")->AddButton(FindFrameAction("InputPanelAction"), 1);
    FindToolbar("StandartToolbar")->AddButton(FindFrameAction("SysCalculatorAction"), 2);
    FindToolbar("StandartToolbar")->AddButton(FindFrameAction("OpenProjectAction"), 3);

    struct TToolWindowEntry {
        const char* Name;
        const char* Caption;
        Qt::DockWidgetArea Area;
        bool Visible;
    };
    const TToolWindowEntry windows[] = {
        {"ControlToolbar", "Панель ввода", Qt::LeftDockWidgetArea, false},
        {"FragmentToolbar", "Фрагментация / Выбор...", Qt::RightDockWidgetArea, false},
        {"OutputToolWnd", "Сообщения", Qt::BottomDockWidgetArea, true},
    };
    for (const TToolWindowEntry& entry : windows) {
        auto* window = new TToolWindow98(this);
        window->setObjectName(QString::fromLatin1(entry.Name));
        window->setWindowTitle(ToQString(entry.Caption));
        addDockWidget(entry.Area, window);
        window->setVisible(entry.Visible);
        ToolWindows[entry.Name] = window;
    }

    auto* view = new TProjectView();
    ProjectWindow = new TProjectWnd(view, withGLControl);
    ProjectWindow->setObjectName(QStringLiteral("ProjectWnd"));
    ProjectWindow->OnMenuChanged = [this](TProjectWnd&) { MergeChildMenus(); };
    MdiArea->addSubWindow(ProjectWindow);
    view->SetDocument(&Document);
}

void TMainForm::CreateNavigationBoxes()
{
    struct TBoxEntry {
        TSelectBox** Box;
        const char* Name;
        const char* Toolbar;
    };
    const TBoxEntry boxes[] = {
        {&SEBox, "SEBox", "NavigationToolbar"},
        {&SegmentBox, "SegmentBox", "NavigationToolbar"},
        {&SectionBox, "SectionBox", "NavigationToolbar"},
        {&LoadVariantBox, "LoadVariantBox", "LoadVariantToolbar"},
        {&RazbivkaBox, "RazbivkaBox", "RazbivkaBar"},
    };
    for (const TBoxEntry& entry : boxes) {
        TToolbar98* toolbar = FindToolbar(entry.Toolbar);
        auto* box = new TSelectBox(toolbar);
        box->setObjectName(QString::fromLatin1(entry.Name));
        box->setMinimumWidth(120);
        // Where the toolbar has the room, an entry such as a run's number
        // and end nodes shows whole in the box.
        const int sample = box->fontMetrics().horizontalAdvance(ToQString("Участок №999 (9999 - 9999)"));
        box->SetPreferredWidth(sample + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
        box->SetVirtual(true);
        // A crowded toolbar row squeezes its boxes to their minimum; the
        // navigation boxes' short entries then show whole, whatever the room.
        if (std::strcmp(entry.Toolbar, "NavigationToolbar") == 0)
            box->SetFitEntries(true);
        toolbar->InsertControl(box, toolbar->ControlCount());
        *entry.Box = box;
    }
    ConnectNavigationBoxes();
}

void TMainForm::RemoveEditionObjects(int mode)
{
    auto removeToolbar = [this](const char* name) {
        auto it = Toolbars.find(name);
        if (it == Toolbars.end())
            return;
        removeToolBar(it->second);
        delete it->second;
        Toolbars.erase(it);
    };
    if (mode == 0)
        removeToolbar("ConstructionBar");
    if (mode != 1)
        return;
    // The action list keeps its entries: a removed action leaves every menu
    // and toolbar and is not found any more. The catalogues go too.
    std::vector<const char*> removed(std::begin(Mode1Actions), std::end(Mode1Actions));
    for (const TCatalogueAction& entry : CatalogueActions)
        removed.push_back(entry.Name);
    for (const char* name : removed) {
        TQtAction* action = FindFrameAction(name);
        for (QObject* user : action->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(user))
                widget->removeAction(action);
        // A toolbar's own button of the action would stay, enabled and dead.
        for (const auto& [toolbarName, toolbar] : Toolbars)
            for (int i = toolbar->ControlCount() - 1; i >= 0; --i)
                if (auto* button = dynamic_cast<TToolbarButton98*>(toolbar->ControlAt(i));
                    button != nullptr && button->Action() == action)
                    toolbar->DeleteControl(i);
        action->setVisible(false);
        action->setEnabled(false);
        RemovedActions.insert(name);
    }
    for (const char* name : Mode1Toolbars)
        removeToolbar(name);
    SEBox = SegmentBox = SectionBox = LoadVariantBox = RazbivkaBox = nullptr;
    for (const char* name : {"OutputToolWnd", "FragmentToolbar"}) {
        auto it = ToolWindows.find(name);
        delete it->second;
        ToolWindows.erase(it);
    }
}

void TMainForm::FillToolbarsFromProjectWindow()
{
    TGModelWnd* window = ProjectWindow ? ProjectWindow->GetViewWindow() : nullptr;
    // Once: an edition switch keeps the buttons the toolbars have.
    if (window == nullptr || WindowButtonsFilled)
        return;
    WindowButtonsFilled = true;
    for (TActionList* list : window->WindowLists())
        GiveActionImages(list, ImageList1);
    for (const TToolbarButtons& entry : WindowButtons) {
        TToolbar98* toolbar = FindToolbar(entry.Toolbar);
        if (toolbar == nullptr)
            continue;
        // The main window's own button of the name on this toolbar, if any.
        const auto ownButton = [this, toolbar](const char* name) -> QWidget* {
            QAction* own = FindFrameAction(name);
            for (int i = 0; own != nullptr && i < toolbar->ControlCount(); ++i)
                if (auto* button = dynamic_cast<TToolbarButton98*>(toolbar->ControlAt(i)))
                    if (button->Action() == own)
                        return button;
            return nullptr;
        };
        // A row that places the main window's buttons orders the whole
        // toolbar; the others follow what it holds.
        int at = toolbar->ControlCount();
        if (std::any_of(entry.Actions.begin(), entry.Actions.end(), [&](const char* name) { return ownButton(name); }))
            at = 0;
        for (const char* name : entry.Actions) {
            if (EditionMode == 1 && std::any_of(std::begin(Mode1Buttons), std::end(Mode1Buttons),
                                                [name](const char* left) { return std::strcmp(name, left) == 0; }))
                continue;
            if (std::strcmp(name, "-") == 0)
                toolbar->InsertControl(new TToolbarSep98(toolbar), at++);
            else if (QWidget* own = ownButton(name))
                toolbar->InsertControl(own, at++);
            else if (QAction* action = window->FindWindowAction(name))
                toolbar->AddButton(action, at++);
        }
    }
    if (InputPanel != nullptr && InputPanel->window() == this) {
        InputPanel->BindGeometryActions([window](const char* name) { return window->FindWindowAction(name); });
        InputPanel->BindPageActions([window](const char* name) { return window->FindWindowAction(name); });
    }
}

void TMainForm::MergeChildMenus()
{
    // The main menus' groups: the file menu before the documents' data menus,
    // the view menu in the group the documents' view menus replace.
    std::vector<TMenuGroup> main;
    for (const auto& [name, group] : {std::pair{"MenuFile", 0}, std::pair{"MenuView", MenuGroupResults},
                                      std::pair{"MenuWindow", 900}, std::pair{"MenuHelp", 1000}})
        if (QMenu* menu = FindMenu(name))
            main.push_back({menu, group});
    std::vector<TMenuGroup> child;
    TOpenGLWnd* model = nullptr;
    if (QMdiSubWindow* active = MdiArea->activeSubWindow()) {
        if (TOpenGLWnd* window = TOpenGLWnd::OfSubWindow(active)) {
            child = window->GetMenus();
            model = window;
        }
        else if (active->widget() != nullptr)
            // Text, HTML and report windows: their own menus with a group.
            for (QMenu* menu : active->widget()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
                if (menu->property("GroupIndex").isValid())
                    child.push_back({menu, menu->property("GroupIndex").toInt()});
    }
    for (const TMenuGroup& entry : child)
        if (!entry.Menu->property("Watched").toBool()) {
            entry.Menu->setProperty("Watched", true);
            UpdatePump->WatchMenu(entry.Menu);
        }
    MergeMenuBar(*menuBar(), main, child);
    MergeProjectFileItems(model);
}

void TMainForm::MergeProjectFileItems(TOpenGLWnd* window)
{
    // The project window's "Новый" and "Открыть..." head the file menu and
    // its "Настройки..." stands before the databases; its save pair is
    // reached through "Сохранить" and "Сохранить как...".
    QMenu* file = FindMenu("MenuFile");
    if (file == nullptr)
        return;
    for (QAction* item : file->actions())
        if (item->property("ProjectFileItem").toBool())
            file->removeAction(item);
    if (window == nullptr)
        return;
    // "Новый" and "Открыть..." lead the menu, before "Открыть проект..."
    // where the edition has it (not in the structures edition).
    QAction* head = FindFrameAction("OpenProjectAction");
    if (head == nullptr || !file->actions().contains(head))
        head = file->actions().value(0);
    const std::pair<const char*, bool> places[] = {
        {"NewDocumentAction", true}, {"OpenDocumentAction", true}, {"OptionsAction", false}};
    for (const auto& [name, leads] : places) {
        auto* item = dynamic_cast<QAction*>(window->GetActions().FindAction(name));
        if (item == nullptr)
            continue;
        QAction* next = nullptr;
        if (leads)
            next = head;
        else if (QMenu* databases = FindMenu("DataBasesItem"))
            next = databases->menuAction();
        item->setProperty("ProjectFileItem", true);
        file->insertAction(next, item);
    }
}

TToolbar98* TMainForm::FindToolbar(const std::string& name) const
{
    auto it = Toolbars.find(name);
    return it == Toolbars.end() ? nullptr : it->second;
}

TToolWindow98* TMainForm::FindToolWindow(const std::string& name) const
{
    auto it = ToolWindows.find(name);
    return it == ToolWindows.end() ? nullptr : it->second;
}

TQtAction* TMainForm::FindFrameAction(const std::string& name) const
{
    if (RemovedActions.count(name) != 0)
        return nullptr;
    for (TAction* action : const_cast<TActionList&>(ActionListFrame).Actions())
        if (action->GetName() == name)
            return static_cast<TQtAction*>(action);
    return nullptr;
}

QMenu* TMainForm::FindMenu(const std::string& name) const
{
    auto it = Menus.find(name);
    return it == Menus.end() ? nullptr : it->second;
}

void TMainForm::InitMainWindow(const std::vector<std::string>& arguments)
{
    ProjectWindow->showMaximized();
    ProjectWindow->SetClosable(false);
    ApplyEdition(EditionMode);
    RestoreWindowSettings();
    if (TToolWindow98* fragments = FindToolWindow("FragmentToolbar"))
        fragments->hide();
    if (MessagesPanel)
        MessagesPanel->ApplyTextFont();
    if (arguments.size() > 1 && FileReadable(arguments[1])) {
        // As the open command takes it: an FE project opens as one.
        if (Document.Open(Utf8ToCp1251(arguments[1]).c_str()))
            AddToRecentFiles(Utf8ToCp1251(arguments[1]).c_str());
        ProjectWindow->GetView()->OnDocumentUpdate(HintModelReplaced, 0);
    }
    // The structures edition keeps its own caption: the pipeline's norm
    // names no branch of a fitting or FE model.
    if (EditionMode != 1)
        setWindowTitle(ToQString(GetNormBranchTitle(Document.NormCode)));
}

void TMainForm::ApplyEdition(int mode)
{
    if (GetMainProjectWindow() == nullptr)
        throw CTextError("Фигня какая-то!");
    static const char* const Titles[] = {"КЕСТРУН", "ОРВИЯ-ВЕЛТОР", "ВЕЛТОР"};
    setWindowTitle(ToQString(Titles[mode >= 0 && mode <= 2 ? mode : 0]));
    // The catalogue holds this edition's lists alone: emptied first, since the
    // edition may be applied again.
    ToolsbarManager1->SetActionListCollection({});
    if (TGModelWnd* window = ProjectWindow->GetViewWindow()) {
        std::vector<TActionList*> lists;
        if (mode == 1)
            lists = {&window->GetActions(), &window->GetOrviaActions()};
        else if (mode == 2)
            lists = {&ActionListFrame,           &window->GetActions(),     &window->GetOrviaActions(),
                     &window->GetPipelineActions(), &window->GetGridActions(), &window->GetGModelActions()};
        else
            lists = {&ActionListFrame, &window->GetActions(), &window->GetPipelineActions()};
        for (TActionList* list : lists)
            ToolsbarManager1->AddActionList(list);
    } else if (mode != 1) {
        ToolsbarManager1->AddActionList(&ActionListFrame);
    }
    if (QMenu* databases = FindMenu("DataBasesItem"))
        databases->menuAction()->setVisible(mode == 0);
    if (TQtAction* veltor = FindFrameAction("VeltorHelpAction"))
        veltor->setVisible(mode == 2);
    for (const char* name : {"InputPanelAction", "OutputWndAction"})
        if (TQtAction* action = FindFrameAction(name))
            action->setVisible(mode == 0);
    FillToolbarsFromProjectWindow();
    // Every project window, the new ones too, from the last to the first.
    const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto* project = dynamic_cast<TProjectWnd*>(*child))
            project->SetMode(mode);
    // The document mode follows the window's: it picks the open filter and
    // the options command of the project document.
    Document.SetDocumentKind(mode);
}

void TMainForm::RestoreWindowSettings()
{
    LoadSettingsFile(EditionMode, [this](const TSettingsStore& store) { ReadWindowValues(store); });
}

void TMainForm::ReadWindowValues(const TSettingsStore& store)
{
    if (!ReadWindowPlacement(store) && !(EditionMode == 1 && PlaceBesideFirstInstance()))
        PlaceOnScreen();
    CurrentRecentFiles().LoadFromRegistry(store, "MRUList");
    // The count the options dialog shows is the one the list keeps; else an
    // OK there would cut a longer kept list to the default.
    RecentFilesCount = CurrentRecentFiles().MaxItems;
    MRUListKep.MaxItems = MRUListOrv.MaxItems = RecentFilesCount;
    ToolsbarManager1->LoadFromRegistry(store, "Toolbars");
    if (InputPanel && store.ValueExists("Toolbars", "SpliterOporHeight")) {
        const int height = store.ReadInteger("Toolbars", "SpliterOporHeight", 0);
        if (height >= 0)
            InputPanel->SetSupportGroupHeight(height);
    }
    // The printed views' page layout, under the edition's root.
    GetPageParams().Load(store, std::string());
}

void TMainForm::ShowBuiltParts()
{
    if (!isVisible())
        return;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
}

bool TMainForm::ReadWindowPlacement(const TSettingsStore& store)
{
    const std::string placement = store.ReadString("Settings", "WindowPos", "");
    unsigned flags = 0, show = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0, left = 0, top = 0, right = 0, bottom = 0;
    if (placement.empty() || std::sscanf(placement.c_str(), WindowPosFormat, &flags, &show, &minX, &minY, &maxX, &maxY,
                                         &left, &top, &right, &bottom) != 10 ||
        right <= left || bottom <= top)
        return false;
    setGeometry(left, top, right - left, bottom - top);
    if (show == 3)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

bool TMainForm::PlaceBesideFirstInstance()
{
    const TSettingsStore first(SettingsFileOfRoot(PipeEditionRoot));
    const std::string placement = first.ReadString("Settings", "WindowPos", "");
    unsigned flags = 0, show = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0, left = 0, top = 0, right = 0, bottom = 0;
    // A maximised first window may keep no normal rectangle at all.
    if (placement.empty() || std::sscanf(placement.c_str(), WindowPosFormat, &flags, &show, &minX, &minY, &maxX, &maxY,
                                         &left, &top, &right, &bottom) != 10 ||
        (show != 3 && (right <= left || bottom <= top)))
        return false;
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    const QRect room = screen->availableGeometry();
    // A maximised first window covers the free area, whatever rectangle
    // it keeps for its normal state.
    QRect below = show == 3 ? room : QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(room);
    if (below.isEmpty())
        below = room;
    constexpr int Shift = 48;
    QRect placed = below.translated(Shift, Shift).intersected(room);
    // Too little left below and to the right: shift up and left instead.
    if (placed.width() < below.width() / 2 || placed.height() < below.height() / 2)
        placed = below.translated(-Shift, -Shift).intersected(room);
    if (placed.width() < 200 || placed.height() < 150)
        return false;
    WrapToolbarRows(Qt::TopToolBarArea, placed.width());
    WrapToolbarRows(Qt::BottomToolBarArea, placed.width());
    if (layout() != nullptr) {
        layout()->invalidate();
        layout()->activate();
    }
    setGeometry(placed);
    // Should the least size not fit there, the shown window takes the
    // whole free area after all.
    PlaceWhenShown = !isVisible();
    return true;
}

void TMainForm::PlaceOnScreen()
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    // The side toolbars stay in one column each: a new column would only widen
    // the window, and a long one shows its overflow button.
    WrapToolbarRows(Qt::TopToolBarArea, room.width());
    WrapToolbarRows(Qt::BottomToolBarArea, room.width());
    // The least size the layout gave the window goes with the rows.
    if (layout() != nullptr) {
        layout()->invalidate();
        layout()->activate();
    }
    // The frame, with the title bar and borders of the window manager, fills
    // the room: the client area is the room less the frame.
    const QMargins frame = FrameMargins();
    const QRect client = room.marginsRemoved(frame);
    if (FrameKnown()) {
        FillWhenFrameKnown = false;
        resize(client.size());
        // A move places the frame, not the client area.
        move(room.topLeft());
    } else {
        // Until the window manager has framed the window a move would place
        // the client area, and the frame around it could reach past the
        // screen: the client stands within a frame larger than most, and
        // takes the whole room once the real frame is known.
        setGeometry(client);
        PlacedClient = geometry();
        FillWhenFrameKnown = true;
    }
    PlaceWhenShown = !isVisible();
}

bool TMainForm::FrameKnown() const
{
    return isVisible() && frameGeometry() != geometry();
}

void TMainForm::WatchForFrame()
{
    // The window manager gives its frame without moving the client area, so
    // no move or resize tells of it: it is looked for while the window is new.
    if (!FitAfterShow)
        return;
    // A size or place given since (the user's) stands.
    if (geometry() != PlacedClient)
        FillWhenFrameKnown = false;
    if (!FrameKnown()) {
        QTimer::singleShot(FrameWatchMs, this, [this] { WatchForFrame(); });
        return;
    }
    if (FillWhenFrameKnown)
        PlaceOnScreen();
    else
        FitFrameToScreen();
}

QMargins TMainForm::FrameMargins() const
{
    if (!FrameKnown())
        return GuessedFrame;
    const QRect outer = frameGeometry(), inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool TMainForm::FitFrameToScreen()
{
    if (isMaximized() || isFullScreen() || isMinimized() || !isVisible())
        return false;
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return false;
    const QRect room = screen->availableGeometry();
    const QRect outer = frameGeometry();
    if (room.contains(outer))
        return false;
    const QMargins frame = FrameMargins();
    const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    const QSize fitted = size().boundedTo(most).expandedTo(minimumSize());
    const int outerWidth = fitted.width() + frame.left() + frame.right();
    const int outerHeight = fitted.height() + frame.top() + frame.bottom();
    const int left = std::clamp(outer.left(), room.left(), std::max(room.left(), room.right() + 1 - outerWidth));
    const int top = std::clamp(outer.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outerHeight));
    resize(fitted);
    move(left, top);
    return true;
}

bool TMainForm::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // The window manager tells its frame only after the show, by moving the
    // window into it: the first moves after the show keep the frame on the screen.
    // The type first: the members' own constructors send their parent events
    // before the flags below are set.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && FitAfterShow && !FitQueued) {
        FitQueued = true;
        QTimer::singleShot(0, this, [this] {
            FitQueued = false;
            FitFrameToScreen();
        });
    }
    return handled;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FitAfterShow = true;
    QTimer::singleShot(0, this, [this] { FitFrameToScreen(); });
    QTimer::singleShot(FrameWatchMs, this, [this] { WatchForFrame(); });
    QTimer::singleShot(FitAfterShowMs, this, [this] {
        // A window manager that draws no frame: the client takes the room.
        if (FillWhenFrameKnown && !FrameKnown() && geometry() == PlacedClient) {
            FillWhenFrameKnown = false;
            setGeometry(this->screen() != nullptr ? this->screen()->availableGeometry() : geometry());
        }
        FitFrameToScreen();
        FitAfterShow = false;
    });
    // A size given between the placement and the show stands while it fits;
    // the rows made before the show do not hold the window's least size yet.
    const QScreen* screen = this->screen();
    const bool fits = screen != nullptr && screen->availableGeometry().contains(frameGeometry());
    if (!PlaceWhenShown || fits) {
        PlaceWhenShown = false;
        return;
    }
    PlaceWhenShown = false;
    QTimer::singleShot(0, this, [this] { PlaceOnScreen(); });
}

// Qt keeps the toolbars of one row side by side however long the row grows,
// and the window's least size with them; a break starts a new row before the
// toolbar that would pass the room.
void TMainForm::WrapToolbarRows(Qt::ToolBarArea area, int room)
{
    const bool across = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    std::vector<QToolBar*> row;
    for (QToolBar* toolbar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (toolBarArea(toolbar) == area && !toolbar->isHidden() && !toolbar->isFloating())
            row.push_back(toolbar);
    // In the order they stand, row by row.
    std::stable_sort(row.begin(), row.end(), [across](const QToolBar* a, const QToolBar* b) {
        const QPoint p = a->pos(), q = b->pos();
        return across ? std::pair(p.y(), p.x()) < std::pair(q.y(), q.x()) : std::pair(p.x(), p.y()) < std::pair(q.x(), q.y());
    });
    int used = 0;
    for (QToolBar* toolbar : row) {
        // One longer than the room shows what fits and the rest behind its
        // overflow button: it takes the least it can.
        const QSize hint = toolbar->sizeHint();
        const QSize least = toolbar->minimumSizeHint();
        int length = across ? hint.width() : hint.height();
        if (length > room)
            length = across ? least.width() : least.height();
        if (toolBarBreak(toolbar))
            used = 0;
        if (used > 0 && used + length > room) {
            insertToolBarBreak(toolbar);
            used = 0;
        }
        used += length;
    }
}

bool TMainForm::SaveWindowSettings()
{
    return SaveSettingsFile(EditionMode, [this](TSettingsStore& store) { WriteWindowValues(store); });
}

void TMainForm::WriteWindowValues(TSettingsStore& store)
{
    const bool maximised = isMaximized();
    const QRect normal = maximised || isMinimized() ? normalGeometry() : geometry();
    const unsigned show = maximised ? 3 : isMinimized() ? 2 : 1;
    char text[160];
    std::snprintf(text, sizeof text, WindowPosFormat, maximised ? 2u : 0u, show, -1, -1, -1, -1, normal.left(),
                  normal.top(), normal.left() + normal.width(), normal.top() + normal.height());
    store.WriteString("Settings", "WindowPos", text);
    // The folder the project dialogs used last outlives the rewrite of the
    // settings: the file on disk still holds it.
    const TSettingsStore kept(store.Path());
    const std::string folder = kept.ReadString("Settings", "OpenProjectFolder", "");
    if (!folder.empty())
        store.WriteString("Settings", "OpenProjectFolder", folder);
    CurrentRecentFiles().SaveToRegistry(store, "MRUList");
    ToolsbarManager1->SaveToRegistry(store, "Toolbars");
    // After the toolbars, which rewrite their key.
    store.WriteInteger("Toolbars", "SpliterOporHeight", InputPanel ? InputPanel->GetSupportGroupHeight() : 0);
    GetPageParams().Save(store, std::string());
}

void TMainForm::ShowBalloon(const std::string& text, const std::string& title, int icon)
{
    if (TrayIcon != nullptr) {
        static const QSystemTrayIcon::MessageIcon Icons[] = {QSystemTrayIcon::NoIcon, QSystemTrayIcon::Information,
                                                             QSystemTrayIcon::Warning, QSystemTrayIcon::Critical};
        TrayIcon->showMessage(ToQString(title), ToQString(text), Icons[icon >= 0 && icon <= 3 ? icon : 0]);
        return;
    }
    // No tray (offscreen, a bare X server): the status bar, without blocking.
    statusBar()->showMessage(ToQString(title.empty() ? text : title + ": " + text));
}

void TMainForm::SetStatusPanel(int panel, const std::string& text)
{
    if (panel < 1 || panel > 2)
        return;
    QLabel*& label = StatusPanels[panel - 1];
    if (label == nullptr) {
        for (QLabel*& each : StatusPanels) {
            each = new QLabel(this);
            each->setMinimumWidth(260);
            statusBar()->addPermanentWidget(each);
        }
    }
    label->setText(ToQString(text));
}

void TMainForm::HideBalloon()
{
    if (TrayIcon != nullptr)
        TrayIcon->showMessage(QString(), QString());
    else
        statusBar()->clearMessage();
}

void TMainForm::ApplyAutoSaveSettings()
{
    const int minutes = SaveInterval >= 1 && SaveInterval <= 1440 ? SaveInterval : 30;
    AutoSaveTimer.setInterval(minutes * 60000);
    if (AutoSaveIsOn())
        AutoSaveTimer.start();
    else
        AutoSaveTimer.stop();
}

bool TMainForm::FormCloseQuery()
{
    return Document.CanClose(true);
}

void TMainForm::FormClose()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->setEnabled(false);
    CloseAllChildWindows();
    Document.DeleteContents();
    Document.SetModified(false);
    ProjectWindow->GetView()->SetDocument(&Document);
    SaveWindowSettings();
    Document.FreeSiblingLibraries();
    if (InputPanel)
        InputPanel->FreeSupportPages();
    Closed = true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A frame closed before it was built has nothing to ask or keep.
    if (Closed || !Complete) {
        event->accept();
        return;
    }
    bool mayClose = false;
    RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    RunGuarded([&] { FormClose(); });
    event->accept();
}

bool TMainForm::FilterEditKeys(const QKeyEvent& key)
{
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
        return key.key() == Qt::Key_Delete || key.key() == Qt::Key_Space;
    if (modifiers == Qt::ControlModifier)
        return key.key() == Qt::Key_A || key.key() == Qt::Key_Z || key.key() == Qt::Key_C || key.key() == Qt::Key_V;
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Accepting the override hands the key to the edit before any shortcut.
    if (event->type() == QEvent::ShortcutOverride && FilterEditKeys(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
