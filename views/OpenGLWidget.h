#pragma once
// The window control of a view: a QOpenGLWidget asking for a compatibility
// profile (depth 24, stencil 8, no multisampling). It routes the toolkit's
// events to the view's operations as the view expects them and shows the
// finished picture; everything else is the view's.
#include <QImage>
#include <QOpenGLWidget>
#include <QTimer>
#include <functional>

#include "ViewHost.h"
#include "ViewTransform.h"

class QMenu;
class TOpenGLView;

// The event translation, kept apart so it can be checked as a table.
uint32_t ViewKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// Client point (y from the top) to the view's point (y from the bottom).
TWindowPoint ViewPoint(int x, int y, int height);
// Runs an entry of the toolkit (an event, the timer, an action): a thrown
// text is shown in a message box, not passed on to the event loop.
void RunGuarded(const std::function<void()>& entry);
// Qt key to the virtual-key number the view compares (Shift 16, Ctrl 17,
// Esc 27, letters and digits as they are); 0 for keys the view does not know.
int ViewVirtualKey(int qtKey);

class TOpenGLWidget : public QOpenGLWidget, public TViewHost {
    Q_OBJECT
public:
    explicit TOpenGLWidget(QWidget* parent = nullptr);
    ~TOpenGLWidget() override;

    // The hosted view, not owned; set before the widget is first shown.
    void SetView(TOpenGLView* view);
    TOpenGLView* GetView() const { return View; }
    void SetPopupMenu(QMenu* menu) { Popup = menu; }
    QMenu* GetPopupMenu() const { return Popup; }
    const QImage& GetShownPicture() const { return Shown; }

    bool CreateContext() override;
    bool MakeCurrent() override;
    void ShowPicture(const uint32_t* pixels, int width, int height) override;
    void SetCursor(int resource) override;
    void SetFocus() override;
    bool HasFocus() const override;
    void SetCapture() override;
    void ReleaseCapture() override;
    void StartTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    bool ShowPopup(int x, int y) override;
    void ShowMessage(const char* text) override;
    bool AskYesNo(const char* text) override;
    void Beep() override;
    void ForgetView() override;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Guard(const std::function<void()>& entry) { RunGuarded(entry); }

    TOpenGLView* View = nullptr;
    QMenu* Popup = nullptr;
    QImage Shown;
    QTimer AnimationTimer;
    bool ContextInitialised = false;
};

// The cursor image of a camera tool (resources 101 to 104).
QCursor ViewCursor(int resource);
