#pragma once
// The project window: the main window's not-closable document window showing
// the project view of the one document.
#include <QMdiSubWindow>

#include "OpenGLView.h"
#include "ProjectView.h"

class TOpenGLWnd;

class TProjectWnd : public QMdiSubWindow {
public:
    // With a GL control the view draws into it; without (offscreen) a plain
    // widget stands in for the control and the view keeps its own host.
    TProjectWnd(TProjectView* view, bool withGLControl, QWidget* parent = nullptr);
    ~TProjectWnd() override;

    TProjectView* GetView() const { return View; }
    TOpenGLWnd* GetViewWindow() const { return ViewWindow; }
    // A window that is not closable greys the close command and ignores closing.
    void SetClosable(bool closable);
    bool IsClosable() const { return Closable; }
    // The pages of the edition (the mode's windows are built by their own windows).
    void SetMode(int mode) { Mode = mode; }
    int GetMode() const { return Mode; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TProjectView* View;
    TOpenGLWnd* ViewWindow = nullptr;
    bool Closable = true;
    int Mode = 0;
};
