/*
 * Runs toolbars whose buttons can be rearranged by dragging, and saves and restores where toolbars
 * and tool windows stand. Each control sits on its toolbar through a QWidgetAction holder, so the
 * order of the toolbar's actions is the order of its controls. Drags are started by the Execute
 * functions, which publish the dragged object in a file-level pointer that the receiving toolbar's
 * drop handler reads. ApplyState places a window and notes its row and place as pending;
 * ArrangeDocks must run afterwards to put the toolbars into their rows. The toolbar list, the
 * selected button and the visibility hook are shared by the whole process.
 */
#include "Toolbar98.h"

#include <QActionEvent>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
#include <QWidgetAction>
#include <algorithm>
#include <map>

#include "QtText.h"

const char* const kToolbarDragMime = "application/x-kestrune-action";

namespace {

// Null until the first toolbar registers and again after FreeToolbarList, so users of the list
// must check it.
std::vector<TToolbar98*>* gToolbars = nullptr;
TToolbarButton98* gSelected = nullptr;
TActionDragObject* gActionDrag = nullptr;
TToolbarDragObject* gToolbarDrag = nullptr;
std::function<void()> gVisibilityHook;

bool Horizontal(Qt::ToolBarArea area)
{
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

Qt::ToolBarArea ToolBarAreaOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return Qt::LeftToolBarArea;
    case Qt::RightDockWidgetArea:
        return Qt::RightToolBarArea;
    case Qt::TopDockWidgetArea:
        return Qt::TopToolBarArea;
    case Qt::BottomDockWidgetArea:
        return Qt::BottomToolBarArea;
    default:
        return Qt::NoToolBarArea;
    }
}

// The search starts at the parent and follows object parents, so a floating window is still traced
// to the form that owns it.
QMainWindow* MainWindowOf(const QWidget* widget)
{
    for (QObject* up = widget->parent(); up; up = up->parent()) {
        if (QMainWindow* window = qobject_cast<QMainWindow*>(up))
            return window;
    }
    return nullptr;
}

// A window that lies wholly outside every screen comes back onto the first one.
QPoint OnScreen(const QPoint& topLeft, const QSize& size)
{
    // Any overlap with a screen keeps the wanted place, so the size matters as well as the corner.
    const QRect wanted(topLeft, size);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(wanted))
            return topLeft;
    }
    QScreen* first = QGuiApplication::primaryScreen();
    return first ? first->availableGeometry().topLeft() : QPoint(0, 0);
}

// Null means the control is not held by this toolbar, as with a new button that has a parent but
// has not been inserted yet.
QWidgetAction* WidgetActionOf(const QToolBar* toolbar, const QWidget* control)
{
    for (QAction* action : toolbar->actions()) {
        QWidgetAction* holder = qobject_cast<QWidgetAction*>(action);
        if (holder && holder->defaultWidget() == control)
            return holder;
    }
    return nullptr;
}

// The row of a docked window among those of its area (counted from the
// window's edge outwards by their coordinate across the row) and its place
// along the row.
void DockPlace(const QMainWindow* form, const QWidget* window, Qt::ToolBarArea area, int32_t& row, int32_t& pos)
{
    const bool horizontal = Horizontal(area);
    const bool fromFar = area == Qt::BottomToolBarArea || area == Qt::RightToolBarArea;
    auto across = [&](const QWidget* w) { return horizontal ? w->y() : w->x(); };
    std::vector<int> rows;
    for (QToolBar* other : form->findChildren<QToolBar*>()) {
        // Floating and hidden toolbars take up no row and are left out of the count.
        if (!other->isWindow() && !other->isHidden() && form->toolBarArea(other) == area)
            rows.push_back(across(other));
    }
    // unique drops only neighbouring equals, so the sort has to come first. Toolbars at y 0, 0 and
    // 26 give the rows 0 and 26, and a window at 26 is in row 1.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // At the bottom and right the largest coordinate is nearest the window's edge, so the order is
    // turned round to make that one row 0.
    if (fromFar)
        std::reverse(rows.begin(), rows.end());
    const auto at = std::find(rows.begin(), rows.end(), across(window));
    // A window whose coordinate is not among the rows, such as a hidden one, falls back to row 0.
    row = at == rows.end() ? 0 : static_cast<int32_t>(at - rows.begin());
    pos = horizontal ? window->x() : window->y();
}

} // namespace

// Docks -----------------------------------------------------------------

TDock98::TDock98(QMainWindow* owner, Qt::ToolBarArea area, const char* name, bool allowDrag)
    : QObject(owner), AllowDrag(allowDrag), m_Owner(owner), m_Area(area)
{
    setObjectName(QString::fromLatin1(name));
}

Qt::DockWidgetArea TDock98::DockArea() const
{
    switch (m_Area) {
    case Qt::LeftToolBarArea:
        return Qt::LeftDockWidgetArea;
    case Qt::RightToolBarArea:
        return Qt::RightDockWidgetArea;
    case Qt::TopToolBarArea:
        return Qt::TopDockWidgetArea;
    default:
        return Qt::BottomDockWidgetArea;
    }
}

TDock98* FindDockByName(QObject* owner, const std::string& name)
{
    // An empty name matches nothing, not even a dock without a name; callers pass saved names that
    // may be empty.
    if (!owner || name.empty())
        return nullptr;
    for (TDock98* dock : ChildrenOf<TDock98>(owner)) {
        if (FromQString(dock->objectName()) == name)
            return dock;
    }
    return nullptr;
}

TDock98* FindDockByArea(QObject* owner, Qt::ToolBarArea area)
{
    if (!owner)
        return nullptr;
    for (TDock98* dock : ChildrenOf<TDock98>(owner)) {
        if (dock->Area() == area)
            return dock;
    }
    return nullptr;
}

// Shared state ----------------------------------------------------------

std::vector<TToolbar98*>* ToolbarList()
{
    return gToolbars;
}

// Taking the toolbar out first prevents duplicates; registering it again moves it to the end.
void RegisterToolbar(TToolbar98* toolbar)
{
    if (!gToolbars)
        gToolbars = new std::vector<TToolbar98*>;
    UnregisterToolbar(toolbar);
    gToolbars->push_back(toolbar);
}

void UnregisterToolbar(TToolbar98* toolbar)
{
    if (gToolbars)
        gToolbars->erase(std::remove(gToolbars->begin(), gToolbars->end(), toolbar), gToolbars->end());
}

void FreeToolbarList()
{
    delete gToolbars;
    gToolbars = nullptr;
}

TToolbarButton98* SelectedCustomizeButton()
{
    return gSelected;
}

// With select false the selection is cleared whichever button is passed. Only the button selected
// before is repainted here, so the caller sees to the new one.
void SelectCustomizeButton(TToolbarButton98* button, bool select)
{
    TToolbarButton98* before = gSelected;
    gSelected = select ? button : nullptr;
    if (before)
        before->update();
}

void SetToolbarVisibilityHook(std::function<void()> hook)
{
    gVisibilityHook = std::move(hook);
}

TActionDragObject* CurrentActionDrag()
{
    return gActionDrag;
}

TToolbarDragObject* CurrentToolbarDrag()
{
    return gToolbarDrag;
}

namespace {

void RunDrag(QWidget* source, const QString& name)
{
    QDrag* drag = new QDrag(source);
    QMimeData* data = new QMimeData;
    data->setData(QString::fromLatin1(kToolbarDragMime), name.toUtf8());
    drag->setMimeData(data);
    // exec returns when the drag is over; until then events, including the drop, are handled
    // inside this call.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

} // namespace

void ExecuteActionDrag(QWidget* source, QAction* action)
{
    // The object can live on the stack because RunDrag blocks until the drop is done. The pointer
    // is cleared before the object goes out of scope.
    TActionDragObject object{action};
    gActionDrag = &object;
    RunDrag(source, action ? action->objectName() : QString());
    gActionDrag = nullptr;
}

void ExecuteToolbarDrag(QWidget* source, QWidget* control)
{
    TToolbarDragObject object{control};
    gToolbarDrag = &object;
    const TToolbarButton98* button = dynamic_cast<TToolbarButton98*>(control);
    // A separator, or a button without an action, travels under the name "-".
    RunDrag(source, button && button->Action() ? button->Action()->objectName() : QStringLiteral("-"));
    gToolbarDrag = nullptr;
}

// Buttons and separators --------------------------------------------------

TToolbarButton98::TToolbarButton98(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
}

void TToolbarButton98::SetAction(QAction* action)
{
    m_Action = action;
    // Binding copies the action's text, icon and tip to the button, so the caption tip has to be
    // set after it.
    setDefaultAction(action);
    if (!action)
        return;
    if (action->icon().isNull()) {
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setFixedWidth(fontMetrics().horizontalAdvance(action->text()) + 4);
    } else {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        ShowCaptionAsTip();
    }
}

void TToolbarButton98::ShowCaptionAsTip()
{
    // An image alone says little: its tip names the command.
    if (m_Action == nullptr || toolButtonStyle() != Qt::ToolButtonIconOnly)
        return;
    QString caption = m_Action->text();
    // A doubled ampersand is parked as \x01 while the single mnemonic marks are removed: "Save &&
    // &Close" becomes "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    setToolTip(caption);
}

void TToolbarButton98::actionEvent(QActionEvent* event)
{
    // The base class copies the changed action's properties again, its tip included, so the
    // caption tip is put back afterwards. While customising, a change of the command does not show
    // or hide the button here.
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && event->action() == m_Action) {
        ShowCaptionAsTip();
        if (!InCustomizing())
            FollowActionVisibility();
    }
}

void TToolbarButton98::FollowActionVisibility()
{
    // A hidden command leaves no button behind; the toolbar shows its
    // controls through their holders.
    const bool shown = m_Action == nullptr || m_Action->isVisible();
    // Without a holder there is nothing to hide, which is why InsertControl calls this after
    // inserting the button.
    if (auto* bar = qobject_cast<QToolBar*>(parentWidget()))
        if (QWidgetAction* holder = WidgetActionOf(bar, this))
            holder->setVisible(shown);
}

// Must run before customising enables the button and unbinds its default action, or the forced
// state would be what is saved.
void TToolbarButton98::SaveActionState()
{
    m_SavedEnabled = isEnabled();
    m_SavedAction = m_Action;
}

void TToolbarButton98::RestoreActionState()
{
    m_Action = m_SavedAction;
    setDefaultAction(m_Action);
    // Binding the action sets the enabled state too, so this comes last. The button ends up
    // enabled only if it was so when saved and its action is enabled now.
    setEnabled(m_Action ? m_Action->isEnabled() && m_SavedEnabled : m_SavedEnabled);
}

bool TToolbarButton98::IsSelected() const
{
    return gSelected == this;
}

bool TToolbarButton98::InCustomizing() const
{
    const TToolbar98* toolbar = dynamic_cast<const TToolbar98*>(parentWidget());
    return toolbar && toolbar->IsCustomizing();
}

void TToolbarButton98::mousePressEvent(QMouseEvent* event)
{
    if (!InCustomizing()) {
        QToolButton::mousePressEvent(event);
        return;
    }
    // QToolButton's handler is bypassed so that the button neither goes down nor clicks.
    QWidget::mousePressEvent(event);
    // update only queues a repaint, so the button is painted after the next line has selected it
    // and gets its frame.
    update();
    SelectCustomizeButton(this, true);
    // The button is both the source and the object of the drag, and this call lasts until the
    // drop.
    ExecuteToolbarDrag(this, this);
}

void TToolbarButton98::mouseMoveEvent(QMouseEvent* event)
{
    if (!InCustomizing())
        QToolButton::mouseMoveEvent(event);
}

void TToolbarButton98::mouseReleaseEvent(QMouseEvent* event)
{
    if (InCustomizing())
        QWidget::mouseReleaseEvent(event);
    else
        QToolButton::mouseReleaseEvent(event);
}

void TToolbarButton98::paintEvent(QPaintEvent* event)
{
    if (!InCustomizing()) {
        QToolButton::paintEvent(event);
        return;
    }
    // Up whatever its state; the selected one framed 2 pixels wide.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Dropping these flags makes a checked or hovered button look the same as a plain one.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    option.state |= QStyle::State_Raised;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    if (IsSelected()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        // The pen reaches one pixel to each side of its line, so the inset keeps the frame inside:
        // on a button 24 wide the lines at 1 and 23 cover 0 to 2 and 22 to 24.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

TToolbarSep98::TToolbarSep98(QWidget* parent) : QWidget(parent) {}

QSize TToolbarSep98::sizeHint() const
{
    return QSize(6, 6);
}

void TToolbarSep98::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QToolBar* toolbar = qobject_cast<QToolBar*>(parentWidget());
    // The separator follows its toolbar's orientation; outside a toolbar it is drawn as on a
    // horizontal one.
    if (!toolbar || toolbar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
}

// Toolbars --------------------------------------------------------------

TToolbar98::TToolbar98(QWidget* parent) : QToolBar(parent)
{
    setAcceptDrops(true);
    RegisterToolbar(this);
    // The hook is looked up at each signal, so one set or replaced later also serves toolbars that
    // already exist.
    connect(this, &QToolBar::visibilityChanged, this, [] {
        if (gVisibilityHook)
            gVisibilityHook();
    });
}

TToolbar98::~TToolbar98()
{
    // The children still exist at this point, so the parent can be asked; clearing the selection
    // keeps it from pointing at a destroyed button.
    if (gSelected && gSelected->parentWidget() == this)
        gSelected = nullptr;
    UnregisterToolbar(this);
}

QMainWindow* TToolbar98::MainWindow() const
{
    return MainWindowOf(this);
}

// Calls must alternate: a second call with true would save the forced enabled state over the real
// one, and false without an earlier save would restore a null action.
void TToolbar98::SetCustomizing(bool on)
{
    m_Customizing = on;
    for (int i = 0; i < ControlCount(); ++i) {
        TToolbarButton98* button = dynamic_cast<TToolbarButton98*>(ControlAt(i));
        if (!button)
            continue;
        if (on) {
            button->SaveActionState();
            // Without a default action a click has nothing to trigger, while m_Action still
            // remembers the command for ItemNames and the drag.
            button->setDefaultAction(nullptr);
            // A disabled widget gets no mouse presses, so buttons of disabled commands could not
            // be dragged otherwise.
            button->setEnabled(true);
        } else {
            button->RestoreActionState();
            button->GroupIndex = i + 1;
        }
        button->update();
    }
}

void TToolbar98::NumberButtonGroups()
{
    for (int i = 0; i < ControlCount(); ++i) {
        if (TToolbarButton98* button = dynamic_cast<TToolbarButton98*>(ControlAt(i))) {
            // Each button gets its own group, its position counted from 1: button, separator,
            // button gives 1 and 3.
            button->GroupIndex = i + 1;
            button->setCheckable(button->Action() && button->Action()->isCheckable());
        }
    }
}

// Counts hidden controls too, because they keep their action on the toolbar.
int TToolbar98::ControlCount() const
{
    return static_cast<int>(actions().size());
}

QWidget* TToolbar98::ControlAt(int position) const
{
    const QList<QAction*> list = actions();
    if (position < 0 || position >= list.size())
        return nullptr;
    return widgetForAction(list[position]);
}

int TToolbar98::PositionOf(const QWidget* control) const
{
    for (int i = 0; i < ControlCount(); ++i) {
        if (ControlAt(i) == control)
            return i;
    }
    return -1;
}

// Moves a control that already sits on a toolbar of this family, or wraps a new one in a holder.
// The holder owns the control and the toolbar owns the holder, so after a move the control is
// destroyed with its new toolbar.
void TToolbar98::InsertControl(QWidget* control, int position)
{
    QWidgetAction* holder = nullptr;
    if (TToolbar98* old = dynamic_cast<TToolbar98*>(control->parentWidget())) {
        holder = WidgetActionOf(old, control);
        if (holder)
            old->removeAction(holder);
    }
    if (!holder) {
        holder = new QWidgetAction(this);
        holder->setDefaultWidget(control);
    }
    holder->setParent(this);
    // Read after the removal above, so for a move within one toolbar the position counts the
    // controls without the moved one.
    const QList<QAction*> list = actions();
    // On a toolbar of three controls, -1 becomes 0 and 99 becomes 3; at 3 insertAction gets null
    // and appends.
    position = std::clamp(position, 0, static_cast<int>(list.size()));
    insertAction(position < list.size() ? list[position] : nullptr, holder);
    control->show();
    // Comes after show, so that a button whose command is hidden does not stay visible.
    if (auto* button = dynamic_cast<TToolbarButton98*>(control))
        button->FollowActionVisibility();
}

void TToolbar98::DeleteControl(int position)
{
    const QList<QAction*> list = actions();
    if (position < 0 || position >= list.size())
        return;
    QAction* action = list[position];
    // The selection is dropped while the control still exists, since the delete below would leave
    // it dangling.
    if (gSelected && widgetForAction(action) == gSelected)
        gSelected = nullptr;
    removeAction(action);
    // Only holders are destroyed; a plain action is just taken off the toolbar, as it may be in
    // use elsewhere.
    if (qobject_cast<QWidgetAction*>(action))
        delete action; // with its control
}

TToolbarButton98* TToolbar98::AddButton(QAction* action, int position)
{
    TToolbarButton98* button = new TToolbarButton98(this);
    button->SetAction(action);
    InsertControl(button, position);
    return button;
}

// Separators and other widgets do not count as hits. A miss returns the control count, which is
// greater than any position; DropControl relies on that.
int TToolbar98::ButtonIndexAt(int x, int y) const
{
    for (int i = 0; i < ControlCount(); ++i) {
        const QWidget* control = ControlAt(i);
        if (dynamic_cast<const TToolbarButton98*>(control) && control->geometry().contains(x, y))
            return i;
    }
    return ControlCount();
}

int TToolbar98::InsertIndexAt(int x, int y) const
{
    if (ControlCount() == 0 || x < ControlAt(0)->geometry().left())
        return 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const QRect box = ControlAt(i)->geometry();
        // The left half of a control means before it, the right half after it: with control 2 at
        // 40 and 24 wide, x 51 gives 2 and x 52 gives 3.
        if (box.contains(x, y))
            return x < box.left() + box.width() / 2 ? i : i + 1;
    }
    return ControlCount();
}

// Removes at most one leading separator, one trailing one and one of the first neighbouring pair,
// so it tidies up after a single change rather than clearing a whole run.
void TToolbar98::RemoveExtraSeparators()
{
    auto isSeparator = [this](int i) { return dynamic_cast<TToolbarSep98*>(ControlAt(i)) != nullptr; };
    if (ControlCount() > 0 && isSeparator(0))
        DeleteControl(0);
    if (ControlCount() > 0 && isSeparator(ControlCount() - 1))
        DeleteControl(ControlCount() - 1);
    for (int i = 1; i < ControlCount(); ++i) {
        if (isSeparator(i - 1) && isSeparator(i)) {
            DeleteControl(i);
            // The deletion shifts the positions behind it, so the loop stops here.
            break;
        }
    }
}

void TToolbar98::DropAction(const TActionDragObject& source, int x, int y)
{
    if (!source.Action)
        return;
    m_ButtonsCustomized = true;
    TToolbarButton98* button = AddButton(source.Action, std::max(InsertIndexAt(x, y), 0));
    SelectCustomizeButton(button, true);
    // SetCustomizing(false) restores from this copy, so it has to be taken while the button still
    // has its own enabled state.
    button->SaveActionState();
    button->setEnabled(true);
    if (m_Customizing)
        button->setDefaultAction(nullptr);
}

// Within one toolbar a drop moves the control, puts a separator before it or removes the one
// before it, depending on where it lands. From elsewhere the control moves over and the toolbar it
// left is tidied as well.
void TToolbar98::DropControl(const TToolbarDragObject& source, int x, int y)
{
    QWidget* control = source.Control;
    if (!control)
        return;
    m_ButtonsCustomized = true;
    int p = InsertIndexAt(x, y);
    const int c = PositionOf(control);
    if (c >= 0) {
        // InsertControl takes the control off first, which shifts the later positions by one:
        // control 1 dropped on the right half of control 3 gives p 4, then 3.
        if (c < p)
            --p;
        if (p == c) {
            const bool afterSeparator = c > 0 && dynamic_cast<TToolbarSep98*>(ControlAt(c - 1));
            // The position is unchanged, but the drop point lies beyond the control, for example
            // on the left half of the next button. That nudge to the right sets a separator in
            // front, unless the control is first or already has one there.
            if (c > 0 && c < ButtonIndexAt(x, y) && !afterSeparator)
                InsertControl(new TToolbarSep98(this), c);
        } else if (dynamic_cast<TToolbarSep98*>(ControlAt(p)) && c == p + 1) {
            // Dropping a control on the left half of the separator just before it removes that
            // separator: in button, separator, button, c is 2 and p is 1.
            DeleteControl(p);
        } else {
            InsertControl(control, p);
        }
        if (TToolbarButton98* button = dynamic_cast<TToolbarButton98*>(control))
            SelectCustomizeButton(button, true);
        RemoveExtraSeparators();
    } else {
        // Has to be read before InsertControl, which gives the control a new parent.
        TToolbar98* from = dynamic_cast<TToolbar98*>(control->parentWidget());
        InsertControl(control, p);
        TToolbarButton98* button = dynamic_cast<TToolbarButton98*>(control);
        if (button)
            SelectCustomizeButton(button, true);
        if (from)
            from->RemoveExtraSeparators();
        // The button stays enabled and unbound on its new toolbar; the action state saved earlier
        // travels with it for the later restore.
        if (button) {
            button->setEnabled(true);
            button->setDefaultAction(nullptr);
        }
    }
    RemoveExtraSeparators();
}

void TToolbar98::dragEnterEvent(QDragEnterEvent* event)
{
    // The mime type alone is not enough: the drop works through the pointers of this process, so a
    // drag from another process is refused.
    if ((gActionDrag || gToolbarDrag) && event->mimeData()->hasFormat(QString::fromLatin1(kToolbarDragMime)))
        event->acceptProposedAction();
}

void TToolbar98::dragMoveEvent(QDragMoveEvent* event)
{
    if (gActionDrag || gToolbarDrag)
        event->acceptProposedAction();
}

void TToolbar98::dropEvent(QDropEvent* event)
{
    // The point is in the toolbar's own coordinates, the same as the controls' geometry that it is
    // compared with.
    const QPoint at = event->position().toPoint();
    if (gActionDrag)
        DropAction(*gActionDrag, at.x(), at.y());
    else if (gToolbarDrag)
        DropControl(*gToolbarDrag, at.x(), at.y());
    else
        return;
    event->acceptProposedAction();
}

std::string TToolbar98::Name() const
{
    return FromQString(objectName());
}

std::string TToolbar98::Caption() const
{
    return FromQString(windowTitle());
}

void TToolbar98::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

// Gives one entry per control so that places in the list match positions; a button without an
// action and any other widget give an empty string.
std::vector<std::string> TToolbar98::ItemNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < ControlCount(); ++i) {
        const QWidget* control = ControlAt(i);
        if (const TToolbarButton98* button = dynamic_cast<const TToolbarButton98*>(control))
            names.push_back(button->Action() ? FromQString(button->Action()->objectName()) : std::string());
        else if (dynamic_cast<const TToolbarSep98*>(control))
            names.push_back("-");
        else
            names.emplace_back();
    }
    return names;
}

void TToolbar98::SetItems(const std::vector<TToolbarItemEntry>& entries)
{
    m_ButtonsCustomized = true;
    // Goes backwards so that a deletion does not shift the positions still to be visited. Widgets
    // that are neither buttons nor separators stay.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        QWidget* control = ControlAt(i);
        if (dynamic_cast<TToolbarButton98*>(control) || dynamic_cast<TToolbarSep98*>(control))
            DeleteControl(i);
    }
    QMainWindow* form = MainWindow();
    for (const TToolbarItemEntry& entry : entries) {
        if (entry.Name == "-") {
            InsertControl(new TToolbarSep98(this), entry.Number - 1);
            continue;
        }
        QAction* action = FindToolbarAction(form ? static_cast<QObject*>(form) : parent(), entry.Name);
        // An entry without a matching action is skipped and later ones close the gap: on an empty
        // toolbar, if number 2 is missing, number 3 asks for position 2 and is clamped to 1.
        if (!action)
            continue;
        TToolbarButton98* button = AddButton(action, entry.Number - 1);
        button->GroupIndex = entry.Number;
    }
}

TDockWindowState TToolbar98::GetState() const
{
    TDockWindowState state;
    // isHidden tells whether the toolbar itself was hidden, so one in a main window that is not on
    // screen yet still counts as visible.
    state.Visible = !isHidden();
    state.LastDock = m_LastDock;
    state.FloatLeft = m_FloatLeft;
    state.FloatTop = m_FloatTop;
    state.FloatRightX = m_FloatLeft + width();
    QMainWindow* form = MainWindow();
    // A floating toolbar reports its present place; a docked one reports where it last floated.
    if (isWindow()) {
        state.DockedTo = kDockedToFloating;
        state.FloatLeft = x();
        state.FloatTop = y();
        state.FloatRightX = x() + width();
        return state;
    }
    if (!form)
        return state;
    const Qt::ToolBarArea area = form->toolBarArea(const_cast<TToolbar98*>(this));
    const TDock98* dock = FindDockByArea(form, area);
    // A window on a dock without a name is saved as not docked.
    if (dock && dock->AllowDrag && !dock->objectName().isEmpty())
        state.DockedTo = FromQString(dock->objectName());
    DockPlace(form, this, area, state.DockRow, state.DockPos);
    return state;
}

void TToolbar98::Float(const QPoint& topLeft)
{
    if (QMainWindow* form = MainWindow()) {
        if (!isWindow())
            form->removeToolBar(this);
        // The form remains the parent, so MainWindow still finds it. Changing the window flags
        // hides the toolbar, so the caller has to show it again, as ApplyState does at its end.
        setParent(form, Qt::Tool | Qt::FramelessWindowHint);
    } else {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    }
    move(OnScreen(topLeft, size()));
    // Records the place after OnScreen may have corrected it.
    m_FloatLeft = x();
    m_FloatTop = y();
}

void TToolbar98::ApplyState(const TDockWindowState& state)
{
    QMainWindow* form = MainWindow();
    if (state.DockedTo == kDockedToFloating) {
        Float(QPoint(state.FloatLeft, state.FloatTop));
        // The last dock is taken over only if the form still has a dock of that name.
        if (state.ApplyLastDock && FindDockByName(form, state.LastDock))
            m_LastDock = state.LastDock;
    } else if (!state.DockedTo.empty()) {
        TDock98* dock = FindDockByName(form, state.DockedTo);
        // If the dock is unknown or does not allow dragging, the toolbar stays where it is and
        // just its visibility is applied.
        if (dock && dock->AllowDrag && form) {
            // A toolbar already on the right area is not added again; its row and place are left
            // to ArrangeDocks.
            if (isWindow() || form->toolBarArea(this) != dock->Area())
                form->addToolBar(dock->Area(), this);
            PendingRow = state.DockRow;
            PendingPos = state.DockPos;
            m_LastDock = state.DockedTo;
        }
    } else if (form && !isWindow()) {
        // Docked where it is: it stays on its dock, in the row and place it
        // was saved in, or every such toolbar comes back in one row.
        PendingRow = state.DockRow;
        PendingPos = state.DockPos;
    }
    setVisible(state.Visible);
}

void ArrangeDocks(QMainWindow* owner)
{
    if (!owner)
        return;
    for (const Qt::ToolBarArea area :
         {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        std::vector<TToolbar98*> docked;
        for (TToolbar98* toolbar : ChildrenOf<TToolbar98>(owner)) {
            if (!toolbar->isWindow() && owner->toolBarArea(toolbar) == area)
                docked.push_back(toolbar);
        }
        // Orders by row, then by place: (1, 0), (0, 90), (0, 5) becomes (0, 5), (0, 90), (1, 0).
        // Equal pairs keep their creation order.
        std::stable_sort(docked.begin(), docked.end(), [](const TToolbar98* a, const TToolbar98* b) {
            return a->PendingRow != b->PendingRow ? a->PendingRow < b->PendingRow : a->PendingPos < b->PendingPos;
        });
        std::vector<bool> shown;
        for (TToolbar98* toolbar : docked) {
            // removeToolBar hides the toolbar, so its visibility is noted first and put back after
            // it is added again.
            shown.push_back(!toolbar->isHidden());
            owner->removeToolBar(toolbar);
        }
        for (size_t i = 0; i < docked.size(); ++i) {
            // A break goes in wherever the row number changes, so rows 0 and 3 end up next to each
            // other without empty rows between.
            if (i > 0 && docked[i]->PendingRow != docked[i - 1]->PendingRow)
                owner->addToolBarBreak(area);
            owner->addToolBar(area, docked[i]);
            docked[i]->setVisible(shown[i]);
        }
    }
}

// Tool windows ------------------------------------------------------------

TToolWindow98::TToolWindow98(QWidget* parent) : QDockWidget(parent)
{
    // Qt's own dock resizing stands in for the band drag; never below 20 pixels.
    setMinimumSize(20, 20);
}

QMainWindow* TToolWindow98::MainWindow() const
{
    return MainWindowOf(this);
}

std::string TToolWindow98::Name() const
{
    return FromQString(objectName());
}

TDockWindowState TToolWindow98::GetState() const
{
    TDockWindowState state;
    state.Visible = !isHidden();
    state.LastDock = m_LastDock;
    // The size is that of the content, without the title bar; a window without content reports its
    // own size.
    const QSize client = widget() ? widget()->size() : size();
    state.ClientWidth = client.width();
    state.ClientHeight = client.height();
    state.FloatLeft = x();
    state.FloatTop = y();
    QMainWindow* form = MainWindow();
    if (isFloating()) {
        state.DockedTo = kDockedToFloating;
        return state;
    }
    if (!form)
        return state;
    // Docks are stored by toolbar area, so the dock widget area is translated before the lookup.
    const Qt::ToolBarArea area = ToolBarAreaOf(form->dockWidgetArea(const_cast<TToolWindow98*>(this)));
    const TDock98* dock = FindDockByArea(form, area);
    if (dock && dock->AllowDrag && !dock->objectName().isEmpty())
        state.DockedTo = FromQString(dock->objectName());
    state.DockPos = Horizontal(area) ? x() : y();
    return state;
}

void TToolWindow98::ApplyState(const TDockWindowState& state)
{
    QMainWindow* form = MainWindow();
    if (state.DockedTo == kDockedToFloating) {
        // Floating comes first, because the move below is meant in screen coordinates.
        setFloating(true);
        move(OnScreen(QPoint(state.FloatLeft, state.FloatTop), size()));
        if (state.ApplyLastDock && FindDockByName(form, state.LastDock))
            m_LastDock = state.LastDock;
    } else if (!state.DockedTo.empty()) {
        TDock98* dock = FindDockByName(form, state.DockedTo);
        if (dock && dock->AllowDrag && form) {
            setFloating(false);
            form->addDockWidget(dock->DockArea(), this);
            PendingRow = state.DockRow;
            PendingPos = state.DockPos;
            m_LastDock = state.DockedTo;
        }
    }
    // Runs after the placement, since where the window now stands decides how its size is applied.
    if (state.ApplyClientSize) {
        // Keeps to the minimum set in the constructor: a saved 5 by 300 becomes 20 by 300.
        const QSize client(std::max(state.ClientWidth, 20), std::max(state.ClientHeight, 20));
        if (widget())
            widget()->resize(client);
        if (isFloating()) {
            resize(client);
        } else if (form) {
            const Qt::DockWidgetArea area = form->dockWidgetArea(this);
            // A docked window can be sized only across its area: 200 by 300 sets the width 200 at
            // the left or right, the height 300 at the top or bottom.
            const bool across = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
            form->resizeDocks({this}, {across ? client.width() : client.height()},
                              across ? Qt::Horizontal : Qt::Vertical);
        }
    }
    setVisible(state.Visible);
}
