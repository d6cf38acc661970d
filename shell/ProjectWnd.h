#pragma once
// The project window: the main window's document window showing the project
// view of the one document, with the pipeline or the FE menu by its mode and,
// in the combined edition, a tab bar for that choice.
#include <QMdiSubWindow>
#include <functional>

#include "GModelWnd.h"
#include "OpenGLView.h"
#include "ProjectView.h"

class QTabBar;

class TProjectWnd : public QMdiSubWindow {
public:
    // With a GL control the view draws into it; without (offscreen) a plain
    // widget stands in for the control and the view keeps its own host.
    TProjectWnd(TProjectView* view, bool withGLControl, QWidget* parent = nullptr);
    ~TProjectWnd() override;

    TProjectView* GetView() const { return View; }
    TGModelWnd* GetViewWindow() const { return ViewWindow; }
    // A window that is not closable greys the close command and ignores closing.
    void SetClosable(bool closable);
    bool IsClosable() const { return Closable; }
    // 0 the pipeline menu, 1 the FE menu without its data, editor and
    // geometry menus, 2 with them; any other value as 0 with the segment
    // selection. The mode goes to the document and the menus are merged.
    void SetMode(int mode, bool selectTab = false);
    int GetMode() const { return Mode; }
    // The tab bar's change: tab 1 or 2 the FE menu, any other the pipeline's.
    void TabSetChange(int index);
    QTabBar* GetTabSet() const { return TabSet; }
    // The form's current menu: the FE menu, or null for the pipeline menu
    // (which the pipeline window's form holds).
    TFormMenu* GetFormMenu() const;
    // A second project window on the same document: same caption and camera,
    // closable, in the same MDI area; it receives the focus.
    TProjectWnd* CloneWindow();
    // Called after each mode change, so the main window merges the menu.
    std::function<void(TProjectWnd&)> OnMenuChanged;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyMode(int mode);
    void SelectFEMenu(bool withData);

    TProjectView* View;
    TGModelWnd* ViewWindow = nullptr;
    QTabBar* TabSet = nullptr;
    bool Closable = true;
    bool GridMenuSelected = false;
    int Mode = 0;
};
