#pragma once
// The window control of a view: a plain widget that shows the view's finished
// picture and routes the toolkit's events to the view's operations as the
// view expects them. The view draws off screen, so the widget's GL context
// (compatibility profile, depth 24, stencil 8, no multisampling) sits on an
// offscreen surface and is made when the widget first paints: the window it
// lives in maps as a plain window, without waiting for GL.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "ViewHost.h"
#include "ViewTransform.h"

class QMenu;
class QOffscreenSurface;
class QOpenGLContext;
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

class TOpenGLWidget : public QWidget, public TViewHost {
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
    // The window's content as it shows now.
    QImage grabFramebuffer();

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
    bool ClientToScreen(int& x, int& y) const override;
    void ForgetView() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Guard(const std::function<void()>& entry) { RunGuarded(entry); }
    // Makes the view's context and its first picture, once.
    void InitializeView();

    TOpenGLView* View = nullptr;
    QMenu* Popup = nullptr;
    QImage Shown;
    QTimer AnimationTimer;
    std::unique_ptr<QOffscreenSurface> Surface;
    std::unique_ptr<QOpenGLContext> Context;
    bool ContextInitialised = false;
};

// The cursor image of a camera tool (resources 101 to 104).
QCursor ViewCursor(int resource);
