/*
 * Hosts a view in a Qt widget: it gives the view a GL context on an off-screen surface, keeps a
 * copy of the picture the view hands over, and passes input on in the view's key codes and
 * bottom-up coordinates. The first paint with a view attached creates the context through
 * InitializeView; after that, size changes go to ResizeView, and painting only copies the stored
 * picture. SetView links the two objects both ways, and either may go first: the destructor calls
 * DetachHost, while ForgetView clears the widget's pointer. Event handlers call the view inside
 * Guard and check that it is still there. The constructor also fills in those shared view dialogs
 * that nobody has set yet.
 */
#include "OpenGLWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <exception>

#include "AnimateDlg.h"
#include "ControlDialogs.h"
#include "ImageResoDlg.h"
#include "IntEdit.h"
#include "MlnListBox.h"
#include "SmallDialogs.h"
#include "ViewDialogs.h"
#include "OpenGLView.h"
#include "QtText.h"
#include "TextError.h"

static void InitCursorResources()
{
    Q_INIT_RESOURCE(cursors);
}

// Combines buttons and modifiers into one mask. Qt reports the buttons as they are after the
// event, so on a release the bit of the released button is already missing.
uint32_t ViewKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= KeyLeftButton;
    if (buttons & Qt::RightButton)
        flags |= KeyRightButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= KeyShift;
    if (modifiers & Qt::ControlModifier)
        flags |= KeyCtrl;
    if (buttons & Qt::MiddleButton)
        flags |= KeyMiddleButton;
    return flags;
}

// Qt counts y down from the top, the view up from the bottom: in a height of 600, y = 0 becomes
// 600 and y = 599 becomes 1.
TWindowPoint ViewPoint(int x, int y, int height)
{
    return MakeWindowPoint(x, height - y);
}

int ViewVirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return VirtualKeyShift;
    case Qt::Key_Control:
        return VirtualKeyCtrl;
    case Qt::Key_Escape:
        return VirtualKeyEscape;
    case Qt::Key_Cancel:
    case Qt::Key_Pause:
        return VirtualKeyCancel;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        // Qt's codes for digits and capital letters are their ASCII codes, Key_A being 65, and
        // pass unchanged. Any key not listed gives 0.
        if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
            return qtKey;
        return 0;
    }
}

QCursor ViewCursor(int resource)
{
    if (resource == CursorWait)
        return QCursor(Qt::WaitCursor);
    // Registers the compiled-in images, so that the path below can be found.
    InitCursorResources();
    const QPixmap image(QStringLiteral(":/cursors/%1").arg(resource));
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // All image cursors share the hot spot (7, 7). A missing image has already fallen back to the
    // arrow.
    return QCursor(image, 7, 7);
}

// The save dialog of the view commands, unless the window layer put its own.
static void InstallSaveFileDialog()
{
    if (GetViewDialogs().SaveFileName)
        return;
    // The name is written only when the user accepts; on cancel it keeps its old value and the
    // result is false.
    GetViewDialogs().SaveFileName = [](const char* title, const char* filter, const char* extension,
                                       std::string& name) {
        QFileDialog dialog(QApplication::activeWindow(), ToQString(title));
        dialog.setNameFilters(NameFiltersOf(filter != nullptr ? filter : ""));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added by the dialog when the typed name has no extension.
        dialog.setDefaultSuffix(ToQString(extension));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        name = FromQString(dialog.selectedFiles().first());
        return true;
    };
}

// The dialogs of the FE view's commands, unless the window layer put its own.
static void InstallCommandDialogs()
{
    TViewDialogs& dialogs = GetViewDialogs();
    if (!dialogs.ChooseLine)
        dialogs.ChooseLine = [](const char* title, const std::vector<std::string>& lines, int selected) {
            TListDlg dialog(QApplication::activeWindow());
            dialog.setWindowTitle(ToQString(title));
            for (const std::string& line : lines)
                dialog.ListBox->addItem(ToQString(line.c_str()));
            dialog.SelectItem(selected);
            // The result is an index into lines, or -1 on cancel, so callers must test it before
            // using it.
            return dialog.exec() == QDialog::Accepted ? dialog.GetItemIndex() : -1;
        };
    if (!dialogs.AskYesNo)
        dialogs.AskYesNo = [](const char* text) { return ShowAppMessage(text, nullptr, mbYesNo | mbIconQuestion) == idYes; };
    if (!dialogs.ShowInfo)
        dialogs.ShowInfo = [](const char* text) { ShowInfoDialog(text, nullptr); };
    if (!dialogs.TrayMessage)
        dialogs.TrayMessage = [](const char* text) { ShowTrayBalloon(text, nullptr, 1); };
    if (!dialogs.SetBusy)
        dialogs.SetBusy = [](bool busy) {
            // Qt keeps override cursors on a stack, so each call with true needs one with false,
            // or the wait cursor stays.
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        };
    if (!dialogs.AskImageScale)
        dialogs.AskImageScale = [](int width, int height, float& factor) {
            TImageResoDlg dialog(QApplication::activeWindow());
            dialog.SetResolution(width, height);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // Read after the dialog is accepted; on cancel the caller's factor is left alone.
            factor = TImageResoDlg::ScaleFactor();
            return true;
        };
    if (!dialogs.AskAnimation)
        dialogs.AskAnimation = [](TAnimationChoice& choice) {
            TAnimateDlg dialog(QApplication::activeWindow());
            dialog.EditK->SetValue(choice.Count);
            dialog.EditN2->SetValue(choice.Last);
            dialog.EditN1->SetValue(choice.First);
            dialog.cbMinMax->setChecked(choice.RangeOverSteps);
            dialog.cbAutomashtab->setChecked(choice.ScaleOverSteps);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            // The caller's choice is changed only from here on, so a cancelled dialog leaves it
            // whole.
            choice.First = dialog.EditN1->GetValue();
            choice.Last = dialog.EditN2->GetValue();
            choice.Step = dialog.EditH->GetValue();
            choice.Delay = dialog.EditT->GetValue();
            choice.RangeOverSteps = dialog.cbMinMax->isChecked();
            choice.ScaleOverSteps = dialog.cbAutomashtab->isChecked();
            return true;
        };
}

TOpenGLWidget::TOpenGLWidget(QWidget* parent) : QWidget(parent)
{
    InstallSaveFileDialog();
    InstallCommandDialogs();
    // The picture covers the whole client: nothing to erase before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are wanted without a pressed button too; by default Qt reports them only during a
    // drag.
    setMouseTracking(true);
    // Qt's default coarse timer may be off by some percent, which would make the frame rate
    // uneven.
    AnimationTimer.setTimerType(Qt::PreciseTimer);
    connect(&AnimationTimer, &QTimer::timeout, this, [this] {
        Guard([this] {
            // The view may have gone through ForgetView since the timer was set.
            if (View != nullptr)
                View->AnimationTick();
        });
    });
}

TOpenGLWidget::~TOpenGLWidget()
{
    // The order matters: no tick may reach a view being detached, the view frees its GL objects
    // while the context is current, and the context goes before the surface it was current on.
    AnimationTimer.stop();
    // The view's picture and buffers live in this widget's context: freed while it is current.
    const bool current = Context != nullptr && Context->makeCurrent(Surface.get());
    if (View != nullptr)
        View->DetachHost();
    if (current)
        Context->doneCurrent();
    Context.reset();
    Surface.reset();
}

// Does not create the context. InitializeView does that at the next paint, and until a view is set
// it does nothing and tries again.
void TOpenGLWidget::SetView(TOpenGLView* view)
{
    View = view;
    if (View != nullptr)
        View->Host = this;
}

// Shows an exception as an error message and returns normally, because Qt does not support
// exceptions passing through its event loop. Types not derived from the two caught here still get
// out.
void RunGuarded(const std::function<void()>& entry)
{
    try {
        entry();
    } catch (const CTextError& error) {
        ShowAppMessage(error.what(), nullptr, mbIconError);
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbIconError);
    }
}

// May be called again: an existing context is kept and only checked. The new surface and context
// are held in local variables and stored when both are good, so a failed attempt leaves Context
// null and the next call starts afresh.
bool TOpenGLWidget::CreateContext()
{
    if (Context == nullptr) {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        format.setSamples(0);
        auto surface = std::make_unique<QOffscreenSurface>(screen());
        // The format has to be set before create, which reads it.
        surface->setFormat(format);
        surface->create();
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(format);
        if (!surface->isValid() || !context->create())
            return false;
        Surface = std::move(surface);
        Context = std::move(context);
    }
    // The format is only a request and the driver may give something else, so the context actually
    // received is examined.
    if (!Context->isValid() || Context->isOpenGLES())
        return false;
    // A core profile would refuse the fixed-function calls.
    return Context->format().profile() != QSurfaceFormat::CoreProfile;
}

bool TOpenGLWidget::MakeCurrent()
{
    // The surface is the off-screen one, so GL never draws into the window itself.
    return Context != nullptr && Context->makeCurrent(Surface.get());
}

QImage TOpenGLWidget::grabFramebuffer()
{
    return grab().toImage();
}

void TOpenGLWidget::ShowPicture(const uint32_t* pixels, int width, int height)
{
    // A QImage built on foreign memory does not own it. The deep copy lets the view reuse or free
    // its buffer while Shown waits to be painted, since update only schedules the paint.
    Shown = QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32).copy();
    update();
}

void TOpenGLWidget::SetCursor(int resource)
{
    setCursor(ViewCursor(resource));
}

void TOpenGLWidget::SetFocus()
{
    setFocus(Qt::MouseFocusReason);
}

bool TOpenGLWidget::HasFocus() const
{
    return hasFocus();
}

void TOpenGLWidget::SetCapture()
{
    grabMouse();
}

void TOpenGLWidget::ReleaseCapture()
{
    // Another widget may hold the mouse by now; its grab is left alone.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

// Only timer 1, the animation's, exists here; other numbers are ignored. Starting it while it runs
// restarts it with the new interval.
void TOpenGLWidget::StartTimer(int id, int milliseconds)
{
    if (id == 1)
        AnimationTimer.start(milliseconds);
}

void TOpenGLWidget::KillTimer(int id)
{
    if (id == 1)
        AnimationTimer.stop();
}

// Takes widget coordinates with y from the top, not the view's. It returns at once, before the
// user has chosen, and gives false if there is no menu.
bool TOpenGLWidget::ShowPopup(int x, int y)
{
    if (Popup == nullptr)
        return false;
    Popup->popup(mapToGlobal(QPoint(x, y)));
    return true;
}

bool TOpenGLWidget::ClientToScreen(int& x, int& y) const
{
    const QPoint point = mapToGlobal(QPoint(x, y));
    x = point.x();
    y = point.y();
    return true;
}

void TOpenGLWidget::ShowMessage(const char* text)
{
    ShowAppMessage(text, nullptr, mbIconError);
}

bool TOpenGLWidget::AskYesNo(const char* text)
{
    // Anything but an explicit yes, closing the box included, counts as no.
    return ShowAppMessage(text, "", mbYesNo | mbIconQuestion) == idYes;
}

void TOpenGLWidget::Beep()
{
    GetControlDialogs().Beep();
}

// For a view that goes before its widget: the timer stops, and the handlers then find a null
// pointer.
void TOpenGLWidget::ForgetView()
{
    AnimationTimer.stop();
    View = nullptr;
}

// The view's context is made once, when the widget first paints: the window
// is on the screen by then and has not waited for GL to show.
void TOpenGLWidget::InitializeView()
{
    if (ContextInitialised || View == nullptr)
        return;
    // Set before the work starts. InitContext can show a message, and the paint events handled
    // meanwhile must not enter here again; a failed start is not repeated either.
    ContextInitialised = true;
    Guard([this] {
        // InitContext makes its picture from these sizes, so they come first. ResizeView then sets
        // the depth from the scene and draws.
        View->Width = width();
        View->Height = height();
        View->InitContext();
        View->ResizeView(width(), height());
    });
}

void TOpenGLWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the first paint there is no context to resize; InitializeView reads the size current
    // at that time.
    if (!ContextInitialised)
        return;
    Guard([this] {
        if (View != nullptr)
            View->ResizeView(width(), height());
    });
}

void TOpenGLWidget::paintEvent(QPaintEvent*)
{
    // Comes before the painter is opened, so that a picture shown during the start is painted in
    // this same event.
    InitializeView();
    // The picture is only copied, never redrawn here.
    QPainter painter(this);
    // White until the view has shown its first picture, because an opaque widget must paint its
    // whole area.
    if (Shown.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, Shown);
}

void TOpenGLWidget::mousePressEvent(QMouseEvent* event)
{
    Guard([this, event] {
        if (View == nullptr)
            return;
        const uint32_t flags = ViewKeyFlags(event->buttons(), event->modifiers());
        // The position is fractional in Qt and is cut to whole pixels before y is turned over.
        const TWindowPoint point = ViewPoint(int(event->position().x()), int(event->position().y()), height());
        switch (event->button()) {
        case Qt::LeftButton:
            View->LeftButtonDown(flags, point);
            break;
        case Qt::RightButton:
            View->RightButtonDown(flags, point);
            break;
        case Qt::MiddleButton:
            View->MiddleButtonDown(flags, point);
            break;
        default:
            break;
        }
    });
}

// The second press of a double click: the view hears it as one, and a view
// that does not take it as an ordinary press.
void TOpenGLWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so for the other buttons it is passed on
    // as a press; otherwise every second quick click would be lost.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    Guard([this, event] {
        if (View == nullptr)
            return;
        const uint32_t flags = ViewKeyFlags(event->buttons(), event->modifiers());
        const TWindowPoint point = ViewPoint(int(event->position().x()), int(event->position().y()), height());
        if (!View->LeftButtonDblClick(flags, point))
            View->LeftButtonDown(flags, point);
    });
}

void TOpenGLWidget::mouseMoveEvent(QMouseEvent* event)
{
    Guard([this, event] {
        if (View != nullptr)
            View->MouseMoveTo(ViewKeyFlags(event->buttons(), event->modifiers()),
                              ViewPoint(int(event->position().x()), int(event->position().y()), height()));
    });
}

void TOpenGLWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Guard([this, event] {
        if (View == nullptr)
            return;
        const uint32_t flags = ViewKeyFlags(event->buttons(), event->modifiers());
        const int x = int(event->position().x()), y = int(event->position().y());
        const TWindowPoint point = ViewPoint(x, y, height());
        // Stays true for buttons the view does not know, so that they never open the menu.
        bool handled = true;
        switch (event->button()) {
        case Qt::LeftButton:
            handled = View->LeftButtonUp(flags, point);
            break;
        case Qt::RightButton:
            handled = View->RightButtonUp(flags, point);
            break;
        case Qt::MiddleButton:
            handled = View->MiddleButtonUp(flags, point);
            break;
        default:
            break;
        }
        // The view returns false when it made no use of the release, and then the menu opens. It
        // gets the Qt coordinates, not the turned point.
        if (!handled)
            ShowPopup(x, y);
    });
}

void TOpenGLWidget::wheelEvent(QWheelEvent* event)
{
    Guard([this, event] {
        // angleDelta counts eighths of a degree, so one notch of a usual wheel is 120; the sign
        // gives the direction. Only vertical turning is passed on.
        if (View != nullptr)
            View->WheelTurned(ViewKeyFlags(event->buttons(), event->modifiers()), event->angleDelta().y(),
                              ViewPoint(int(event->position().x()), int(event->position().y()), height()));
    });
}

void TOpenGLWidget::keyPressEvent(QKeyEvent* event)
{
    Guard([this, event] {
        // A key event carries no mouse buttons, so the mask holds just the modifiers. Keys without
        // a code reach the view as 0.
        if (View != nullptr)
            View->KeyPressed(ViewVirtualKey(event->key()), ViewKeyFlags(Qt::NoButton, event->modifiers()));
    });
}
