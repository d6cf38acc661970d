#pragma once
// The project window: the main window's not-closable document window showing
// the project view of the one document.
#include <QMdiSubWindow>

#include "OpenGLView.h"
#include "PipelineViewPort.h"

class TOpenGLWnd;

// The project view draws the runs of its document's pipeline as polylines
// through their sections.
class TProjectView : public TOpenGLView, public TPipelineViewPort {
public:
    explicit TProjectView(TViewHost* host = nullptr) : TOpenGLView(host) {}
    CVector3D GetElementColor(const TElement* element, int index) const override;
    void SetEditMode(int mode) override { EditMode = mode; }
    int GetEditMode() const override { return EditMode; }
    void ComputeBounds() override;
    void DrawScene() override;
    void OnDocumentUpdate(int hint, int argument) override;
    // The first size after a new model shows the whole model.
    bool ResizeView(int width, int height) override;

private:
    int EditMode = 0;
    bool Fitted = false;
};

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
