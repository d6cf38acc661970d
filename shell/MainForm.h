#pragma once
// The main window: the frame of the document windows with its docks,
// toolbars, tool windows, menus, navigation boxes, recent-file lists, status
// bar and tray icon. It adapts to the edition mode, keeps its layout in the
// settings file of the edition and closes through the document's save prompt.
#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnsysExchange.h"
#include "FittingReports.h"
#include "GridDocMessages.h"
#include "GridDocShell.h"
#include "MRUList.h"
#include "MainServices.h"
#include "MainWindows.h"
#include "ProcessMonitor.h"
#include "CommandWindows.h"
#include "ResultCheckWindows.h"
#include "QtAction.h"
#include "VisualisationActions.h"

class QKeyEvent;
class QMdiArea;
class QMenu;
class QSystemTrayIcon;
class TActionUpdatePump;
class TMRUActions;
class TOpenGLWnd;
class TPipelineDoc;
class TPodval;
class TProjectWnd;
class TSelectBox;
class TSettingsStore;
class TToolbar98;
class TToolWindow98;
class TToolsbarManager;

// The toolbars in the order of their docks, with their captions.
struct TToolbarEntry {
    const char* Name;
    const char* Caption;
    Qt::ToolBarArea Area;
};
extern const TToolbarEntry MainToolbars[];
extern const int MainToolbarCount;

class TMainForm : public QMainWindow {
public:
    // Without a GL control the project view gets a plain widget (offscreen tests).
    TMainForm(TPipelineDoc& document, bool withGLControl, QWidget* owner = nullptr);
    // The frame alone, placed as the settings keep it, to be shown before
    // CompleteWindow builds the rest: the start shows it at once.
    explicit TMainForm(TPipelineDoc& document, QWidget* owner = nullptr);
    ~TMainForm() override;

    // Menus, toolbars, tool windows and the project window; once.
    void CompleteWindow(bool withGLControl);
    bool IsComplete() const { return Complete; }
    // Parts built after the frame showed wait for a show of their own; those
    // hidden on purpose stay hidden.
    void ShowBuiltParts();

    void InitMainWindow(const std::vector<std::string>& arguments);
    void ApplyEdition(int mode);
    void RestoreWindowSettings();
    // False when the settings file could not be written (the previous one stays).
    bool SaveWindowSettings();

    TProjectWnd* GetMainProjectWindow() const { return ProjectWindow; }
    QMdiArea* GetMdiArea() const { return MdiArea; }
    TPipelineDoc& GetDocument() const { return Document; }
    TToolbar98* FindToolbar(const std::string& name) const;
    TToolWindow98* FindToolWindow(const std::string& name) const;
    TQtAction* FindFrameAction(const std::string& name) const;
    QMenu* FindMenu(const std::string& name) const;
    TMRUList& CurrentRecentFiles() { return EditionModeOfWindow() == 1 ? MRUListOrv : MRUListKep; }
    // The tray balloon; without a system tray the status bar shows the notice.
    void ShowBalloon(const std::string& text, const std::string& title, int icon);
    // Removes a balloon (or the status bar's notice) still shown.
    void HideBalloon();
    bool HasTrayIcon() const { return TrayIcon != nullptr; }
    QSystemTrayIcon* GetTrayIcon() const { return TrayIcon; }
    // Panels 1 and 2 of the status bar: the cursor coordinates and the
    // measuring notice of the pipeline views.
    void SetStatusPanel(int panel, const std::string& text);
    // The auto-save timer takes the settings' interval and state.
    void ApplyAutoSaveSettings();
    QTimer& GetAutoSaveTimer() { return AutoSaveTimer; }

    TActionList ActionListFrame;
    // The pictures of the visualisation buttons.
    TImageList ImageList1;
    TActionUpdatePump* GetUpdatePump() const { return UpdatePump; }
    // The main menus with the active document window's, by group; redone
    // when the active child or its mode changes.
    void MergeChildMenus();
    void MergeProjectFileItems(TOpenGLWnd* window);
    TSelectBox* SEBox = nullptr;
    TSelectBox* SegmentBox = nullptr;
    TSelectBox* SectionBox = nullptr;
    TSelectBox* LoadVariantBox = nullptr;
    TSelectBox* RazbivkaBox = nullptr;
    TMRUList MRUListKep;
    TMRUList MRUListOrv;
    // The lists' items in the file menu; they go before their lists.
    std::unique_ptr<TMRUActions> RecentKepItems;
    std::unique_ptr<TMRUActions> RecentOrvItems;

    // A focused edit keeps Delete, Space and Ctrl+A, Z, C, V from every
    // action shortcut; true when the key is the edit's.
    static bool FilterEditKeys(const QKeyEvent& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int EditionModeOfWindow() const;
    void CreateActions();
    void CreateMenus();
    void CreateDocks(bool withGLControl);
    void CreateNavigationBoxes();
    void RemoveEditionObjects(int mode);
    void FillToolbarsFromProjectWindow();
    void WriteWindowValues(TSettingsStore& store);
    void ReadWindowValues(const TSettingsStore& store);
    // The kept size and place, or the screen's free area; true when kept.
    bool ReadWindowPlacement(const TSettingsStore& store);
    // The general-structures edition without a kept placement of its own is
    // a second instance started from the pipe edition: it stands shifted
    // from the place the first one kept, so that both stay in sight. False
    // when the first kept none.
    bool PlaceBesideFirstInstance();
    bool Complete = false;
    // The first placement, when none was kept: the screen's free area, the
    // toolbars above and below in as many rows as its width takes.
    void PlaceOnScreen();
    void WrapToolbarRows(Qt::ToolBarArea area, int room);
    // The frame the window manager puts around the client area: the real
    // one once it is known, before that a guessed title bar and border.
    QMargins FrameMargins() const;
    // Larger than the frames of the common window managers, so that the
    // first frame lies within the screen whatever its real size.
    static constexpr QMargins GuessedFrame{4, 32, 4, 8};
    bool FrameKnown() const;
    void WatchForFrame();
    static constexpr int FrameWatchMs = 20;
    // Placed before the frame was known: the window fills the free area
    // once it is.
    bool FillWhenFrameKnown = false;
    QRect PlacedClient;
    // Moves and shrinks the window so that its frame lies within the
    // screen's free area; false when it already did (or is maximised).
    bool FitFrameToScreen();
    bool FitAfterShow = false;
    bool FitQueued = false;
    static constexpr int FitAfterShowMs = 2000;
    // Set by the first placement: the rows are laid out once the window is
    // shown, when the toolbars show only the buttons of the edition.
    bool PlaceWhenShown = false;
    bool FormCloseQuery();
    void FormClose();

    TPipelineDoc& Document;
    // The documents reach the shell through these while the window lives.
    TMainShellServices Services{*this};
    // The program's waits for the suite's programs keep the windows live.
    TQtChildWaitPort ChildWaits;
    TMainAnalysisDialogs AnalysisWindows{this};
    TMainPipelineWindowDialogs PipelineWindows;
    TMainModalDialogs ModalWindows{this};
    // The report windows of the project's fitting models, in the MDI area,
    // and the CDB exchange of its FE part.
    TFittingReportWindows FittingReports;
    CAnsysExchange AnsysExchange;
    // The FE part's solver listing and its failures in the messages panel.
    std::unique_ptr<TMainSolverMessages> GridMessages;
    std::unique_ptr<TMainGridDocShell> GridShell;
    TMainDocumentDialogs DocumentWindows{this};
    TMainCommandDialogs CommandWindows{this};
    TMainResultCheckDialogs ResultCheckWindows{this};
public:
    // Given to the action-list windows for their import.
    TMainOpenProjectPort ProjectChooser{this};
private:
    QMdiArea* MdiArea = nullptr;
    TProjectWnd* ProjectWindow = nullptr;
    TToolsbarManager* ToolsbarManager1 = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    class QLabel* StatusPanels[2] = {};
    QTimer AutoSaveTimer;
    TActionUpdatePump* UpdatePump = nullptr;
    std::map<std::string, TToolbar98*> Toolbars;
    std::map<std::string, TToolWindow98*> ToolWindows;
    std::map<std::string, QMenu*> Menus;
    std::set<std::string> RemovedActions;
    bool Closed = false;
    bool WindowButtonsFilled = false;
};

// The one main window; null before it exists and after it is gone.
extern TMainForm* MainForm;
