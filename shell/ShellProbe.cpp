/*
 * Answers text requests about the running Qt interface with JSON, for tests that drive the program
 * from outside. StartShellProbe hands the network module a socket path and a handler; each request
 * goes to Answer, which picks a collector by the first word. Objects are known by ids made from
 * their addresses: the listing requests give them out, and later requests look them up among the
 * live objects. Trigger and close are only queued on the event loop, so their answer is built
 * before they take effect. Texts noted by ProbeNoteException gather in one list that the windows
 * and state requests report.
 */
#include "ShellProbe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QCryptographicHash>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <typeinfo>
#include <unistd.h>

#include "AttributeBox.h"
#include "DrawnLegend.h"
#include "NetworkModule.h"
#include "OpenGLView.h"
#include "OpenGLWidget.h"
#include "QtText.h"
#include "SelectBox.h"
#include "StdObject.h"

namespace {
// Nothing here empties the list, so a reader finds new entries by comparing with the list it got
// before.
QStringList Exceptions;

// The address in decimal, unique only among objects alive at the same moment: a new object may get
// the number of a deleted one, so ids should be asked for again after the interface changed. The
// address is that of the QObject part; the lookups come through here too and so get the same
// number.
QString IdOf(const QObject* object)
{
    return QString::number(reinterpret_cast<quintptr>(object));
}

QJsonObject RectOf(const QRect& rect)
{
    return {{QStringLiteral("x"), rect.x()}, {QStringLiteral("y"), rect.y()},
            {QStringLiteral("w"), rect.width()}, {QStringLiteral("h"), rect.height()}};
}

// A child's geometry() is relative to its parent, so the corner is mapped to the screen; the size
// is the widget's own, without a window frame.
QRect GlobalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// __cxa_demangle allocates its result with malloc, so the pointer must go back through free and
// not delete. When it fails, the mangled name is the answer, never an empty one.
QString Demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// The C++ class: many of our windows declare no meta-object of their own.
QString ClassOf(const QObject* object)
{
    // The dereference matters: typeid then looks at the object's dynamic type, while typeid of the
    // pointer would say QObject* for each object.
    return Demangled(typeid(*object));
}

QString DemangledType(const CStdObject* object)
{
    return Demangled(typeid(*object));
}

// Compares against the ids of live widgets instead of turning the text back into a pointer, so an
// id that is mistyped or belongs to a deleted widget gives null and is not dereferenced.
QWidget* WidgetById(const QString& id)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (IdOf(widget) == id)
            return widget;
    return nullptr;
}

QJsonObject WindowOf(QWidget* window)
{
    // For a top-level window geometry() is the client area in screen coordinates; the outline with
    // title bar and borders goes separately under "frame".
    QJsonObject entry = RectOf(window->geometry());
    entry[QStringLiteral("id")] = IdOf(window);
    // effectiveWinId() only reads the native id, where winId() would create a native window if
    // there was none.
    entry[QStringLiteral("xid")] = QString::number(window->effectiveWinId());
    entry[QStringLiteral("class")] = ClassOf(window);
    entry[QStringLiteral("name")] = window->objectName();
    entry[QStringLiteral("title")] = window->windowTitle();
    entry[QStringLiteral("frame")] = RectOf(window->frameGeometry());
    entry[QStringLiteral("modal")] = window->isModal();
    entry[QStringLiteral("active")] = window->isActiveWindow();
    // windowType() leaves the hint bits out of the flags, so a plain comparison is enough.
    entry[QStringLiteral("popup")] = window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip;
    return entry;
}

QJsonObject Windows()
{
    QJsonArray list;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            list.append(WindowOf(window));
    QJsonObject answer{{QStringLiteral("pid"), qint64(::getpid())}, {QStringLiteral("windows"), list}};
    // "modal" and "focus" are put in only when such a widget exists, so a reader must test for the
    // keys; the focus has a "text" only when it is a line edit.
    if (QWidget* modal = QApplication::activeModalWidget())
        answer[QStringLiteral("modal")] = IdOf(modal);
    if (QWidget* focus = QApplication::focusWidget()) {
        QJsonObject f{{QStringLiteral("class"), ClassOf(focus)}, {QStringLiteral("name"), focus->objectName()},
                      {QStringLiteral("window"), IdOf(focus->window())}};
        if (auto* edit = qobject_cast<QLineEdit*>(focus))
            f[QStringLiteral("text")] = edit->text();
        answer[QStringLiteral("focus")] = f;
    }
    answer[QStringLiteral("exceptions")] = QJsonArray::fromStringList(Exceptions);
    return answer;
}

// The owner must be a QMenu or a QMenuBar: when the first cast gives null, the second pointer is
// used without a test. Widgets calls this for those two classes only.
QJsonArray ActionRects(QWidget* owner)
{
    QJsonArray items;
    auto* menu = qobject_cast<QMenu*>(owner);
    auto* bar = qobject_cast<QMenuBar*>(owner);
    for (QAction* action : owner->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect local = menu != nullptr ? menu->actionGeometry(action) : bar->actionGeometry(action);
        // An action with an empty rectangle has no place on the screen to click, so it is left
        // out.
        if (local.isEmpty())
            continue;
        QJsonObject item = RectOf(QRect(owner->mapToGlobal(local.topLeft()), local.size()));
        item[QStringLiteral("text")] = action->text();
        item[QStringLiteral("action")] = action->objectName();
        item[QStringLiteral("enabled")] = action->isEnabled();
        item[QStringLiteral("submenu")] = action->menu() != nullptr;
        items.append(item);
    }
    return items;
}

// Every widget a user reads or clicks, with its place on the screen.
QJsonArray Widgets(QWidget* root)
{
    QJsonArray list;
    // findChildren walks the whole subtree but leaves out the root itself, which is therefore put
    // in front. Dialogs that have the root as their parent belong to that subtree too, so their
    // visible widgets are listed with it.
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* widget : all) {
        if (!widget->isVisible())
            continue;
        QJsonObject entry = RectOf(GlobalRect(widget));
        entry[QStringLiteral("id")] = IdOf(widget);
        entry[QStringLiteral("class")] = ClassOf(widget);
        entry[QStringLiteral("name")] = widget->objectName();
        entry[QStringLiteral("enabled")] = widget->isEnabled();
        QString kind;
        // The first cast that fits decides the kind, so the order of the branches counts. The root
        // test stands near the end: a root that is a menu, say, stays a "menu", and only one that
        // fits nothing else becomes "window". Other widgets that fit nothing, such as plain
        // containers, are dropped by the last branch, though their children are still visited. The
        // line edit inside a spin box or an editable combo box gets an entry of its own beside its
        // owner's.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            kind = QStringLiteral("label");
            entry[QStringLiteral("text")] = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            kind = QStringLiteral("button");
            entry[QStringLiteral("text")] = button->text();
            entry[QStringLiteral("checked")] = button->isChecked();
            // A tool button is a QAbstractButton and so lands in this branch; its action's object
            // name lets a test match it with the entries of the commands request.
            if (auto* tool = qobject_cast<QToolButton*>(widget); tool != nullptr && tool->defaultAction() != nullptr)
                entry[QStringLiteral("action")] = tool->defaultAction()->objectName();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            kind = QStringLiteral("edit");
            entry[QStringLiteral("text")] = edit->text();
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            kind = QStringLiteral("edit");
            entry[QStringLiteral("text")] = spin->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            kind = QStringLiteral("combo");
            entry[QStringLiteral("text")] = combo->currentText();
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            entry[QStringLiteral("items")] = QJsonArray::fromStringList(items);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            kind = QStringLiteral("group");
            entry[QStringLiteral("text")] = group->title();
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            kind = QStringLiteral("tabs");
            QJsonArray items;
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect r = tabs->tabRect(i);
                // tabRect() is relative to the tab bar, and a click needs a place on the screen.
                QJsonObject tab = RectOf(QRect(tabs->mapToGlobal(r.topLeft()), r.size()));
                tab[QStringLiteral("text")] = tabs->tabText(i);
                items.append(tab);
            }
            entry[QStringLiteral("items")] = items;
            entry[QStringLiteral("current")] = tabs->currentIndex();
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            kind = QStringLiteral("list");
            QJsonArray items;
            const QAbstractItemModel* model = view->model();
            // The limits bound the answer: at most 500 * 20 = 10000 items for one view. Only
            // top-level rows are read, since the index is made without a parent; the children of a
            // tree's rows do not appear.
            const int rows = model != nullptr ? std::min(model->rowCount(), 500) : 0;
            const int columns = model != nullptr ? std::min(model->columnCount(), 20) : 0;
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QRect r = view->visualRect(index);
                    // visualRect() is in viewport coordinates, so the mapping goes through the
                    // viewport; the view's own corner would be off by its frame and headers. Rows
                    // scrolled out of sight are listed as well, so an item's place should be
                    // compared with the view's rectangle before a click.
                    QJsonObject item = RectOf(QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size()));
                    item[QStringLiteral("text")] = model->data(index).toString();
                    item[QStringLiteral("row")] = row;
                    item[QStringLiteral("column")] = column;
                    // An attribute box paints its values: the row's value as it holds it.
                    if (auto* box = dynamic_cast<TAttributeBox*>(view); box != nullptr && column == 0)
                        if (const CItem* line = box->ItemOfLine(row); line != nullptr && line->GetText() != nullptr)
                            item[QStringLiteral("value")] = ToQString(line->GetText());
                    items.append(item);
                }
            entry[QStringLiteral("items")] = items;
            // Only the row of the current index is told, with -1 for none.
            entry[QStringLiteral("current")] = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            kind = QStringLiteral("text");
            // Text beyond 20000 characters is cut, so a change further down shows neither here nor
            // in the digests State makes from these entries.
            entry[QStringLiteral("text")] = text->toPlainText().left(20000);
        } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
            kind = QStringLiteral("text");
            entry[QStringLiteral("text")] = rich->toPlainText().left(20000);
        } else if (widget->inherits("QPrintPreviewWidget")) {
            kind = QStringLiteral("text");
            entry[QStringLiteral("text")] = widget->accessibleDescription().left(20000);
        } else if (qobject_cast<QMenu*>(widget) != nullptr || qobject_cast<QMenuBar*>(widget) != nullptr) {
            kind = QStringLiteral("menu");
            entry[QStringLiteral("items")] = ActionRects(widget);
        } else if (auto* select = dynamic_cast<TSelectBox*>(widget)) {
            kind = QStringLiteral("combo");
            entry[QStringLiteral("text")] = ToQString(select->GetText());
            QStringList items;
            for (const std::string& item : select->GetItems())
                items << ToQString(item);
            entry[QStringLiteral("items")] = QJsonArray::fromStringList(items);
        } else if (auto* status = qobject_cast<QStatusBar*>(widget)) {
            // The notices shown there in place of a tray balloon.
            kind = QStringLiteral("status");
            entry[QStringLiteral("text")] = status->currentMessage();
        } else if (qobject_cast<TOpenGLWidget*>(widget) != nullptr) {
            kind = QStringLiteral("view");
        } else if (widget == root) {
            kind = QStringLiteral("window");
            entry[QStringLiteral("text")] = widget->windowTitle();
        } else {
            continue;
        }
        entry[QStringLiteral("kind")] = kind;
        list.append(entry);
    }
    return list;
}

// The menu bar's commands by their path and the visible toolbars' buttons.
void CollectMenu(QMenu* menu, const QStringList& path, QJsonArray& list)
{
    // The menu is not opened for this, so one that fills itself just before it is shown is listed
    // with whatever actions it holds now. Hidden actions stay in, marked by "visible", unlike in
    // ActionRects.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QStringList here = path + QStringList{action->text()};
        // A submenu gives no entry of its own, only its commands do: Export holding Image under
        // File gives the single path File, Export, Image. The texts are as set on the actions,
        // mnemonic ampersands included.
        if (action->menu() != nullptr) {
            CollectMenu(action->menu(), here, list);
            continue;
        }
        list.append(QJsonObject{{QStringLiteral("path"), QJsonArray::fromStringList(here)},
                                {QStringLiteral("action"), action->objectName()},
                                {QStringLiteral("id"), IdOf(action)},
                                {QStringLiteral("enabled"), action->isEnabled()},
                                {QStringLiteral("visible"), action->isVisible()}});
    }
}

QJsonObject Commands(QWidget* window)
{
    QJsonArray menus, tools;
    // A window without a menu bar is no error; its "menus" list is then empty. Top entries that
    // open no menu are left out.
    if (auto* bar = window->findChild<QMenuBar*>()) {
        for (QAction* top : bar->actions())
            if (top->menu() != nullptr && top->isVisible())
                CollectMenu(top->menu(), {top->text()}, menus);
    }
    // The toolbars hold their buttons as widgets; a button's command is its default action.
    for (QToolBar* toolbar : window->findChildren<QToolBar*>()) {
        if (!toolbar->isVisible())
            continue;
        for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
            QAction* action = button->defaultAction();
            // A button without a default action has no command to name, so it is left out.
            if (action == nullptr || action->isSeparator() || !button->isVisible())
                continue;
            QJsonObject item = RectOf(GlobalRect(button));
            item[QStringLiteral("toolbar")] = toolbar->windowTitle();
            item[QStringLiteral("text")] = action->text();
            item[QStringLiteral("action")] = action->objectName();
            // The id of the action, not of the button, since the trigger request looks its
            // argument up among actions.
            item[QStringLiteral("id")] = IdOf(action);
            item[QStringLiteral("enabled")] = action->isEnabled();
            tools.append(item);
        }
    }
    return {{QStringLiteral("menus"), menus}, {QStringLiteral("tools"), tools}};
}

QJsonObject ViewEntry(TOpenGLWidget* widget)
{
    QJsonObject entry = RectOf(GlobalRect(widget));
    entry[QStringLiteral("id")] = IdOf(widget);
    entry[QStringLiteral("window")] = IdOf(widget->window());
    entry[QStringLiteral("focus")] = widget->hasFocus();
    TOpenGLView* view = widget->GetView();
    // Without a view the entry ends here with place, id, window and focus, so a reader must not
    // count on the keys below.
    if (view == nullptr)
        return entry;
    QStringList legend;
    if (auto drawn = DrawnLegends().find(view); drawn != DrawnLegends().end())
        for (const std::string& label : drawn->second)
            legend << ToQString(label);
    entry[QStringLiteral("caption")] = ToQString(view->CaptionLines);
    entry[QStringLiteral("titleLine")] = ToQString(view->TitleLine);
    entry[QStringLiteral("legendTitle")] = ToQString(view->LegendTitle);
    entry[QStringLiteral("legend")] = QJsonArray::fromStringList(legend);
    entry[QStringLiteral("bands")] = view->ColorBands.Shown != 0;
    // Colours as 0xBBGGRR words, bounds from the lowest band up, in stored units.
    QJsonArray colors, bounds;
    // The count is brought into range before it serves as an index. There is one bound more than
    // there are bands, hence <= in the second loop: 3 bands give 3 colours and 4 bounds, and 0
    // bands still give one bound. Bounds must therefore have at least MaxColorBands + 1 places.
    const int count = std::clamp(view->ColorBands.Count, 0, MaxColorBands);
    for (int k = 0; k < count; ++k)
        colors.append(qint64(view->ColorBands.Colors[k]));
    for (int k = 0; k <= count; ++k)
        bounds.append(double(view->ColorBands.Bounds[k]));
    entry[QStringLiteral("bandColors")] = colors;
    entry[QStringLiteral("bandBounds")] = bounds;
    entry[QStringLiteral("divisor")] = double(view->ValueDivisor);
    entry[QStringLiteral("valueMin")] = double(view->ValueMin);
    entry[QStringLiteral("valueMax")] = double(view->ValueMax);
    entry[QStringLiteral("editMode")] = view->EditMode;
    entry[QStringLiteral("mouseMode")] = view->GetMouseMode();
    return entry;
}

QJsonArray Views()
{
    QJsonArray list;
    // A view on a tab page that is not in front counts as not visible and is left out, though the
    // hits request accepts its id if it is known.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            for (TOpenGLWidget* widget : window->findChildren<TOpenGLWidget*>())
                if (widget->isVisible())
                    list.append(ViewEntry(widget));
    return list;
}

// What a click would pick, on a grid over the view: per object its kind,
// name and the screen point nearest the middle of the points that hit it.
QJsonArray Hits(TOpenGLWidget* widget, int step)
{
    QJsonArray list;
    TOpenGLView* view = widget->GetView();
    if (view == nullptr)
        return list;
    struct THit {
        int Count = 0;
        long SumX = 0, SumY = 0;
        std::vector<QPoint> Points;
    };
    std::map<CStdObject*, THit> hits;
    std::vector<CStdObject*> order;
    // Rebuilt once before the first pick and not for each point, as the grid may hold thousands of
    // them.
    view->RebuildPickTable();
    const int height = widget->height();
    // Starting half a step in puts each sample in the middle of its cell: a width of 100 with step
    // 6 gives x = 3, 9, up to 99, which is 17 points. An object smaller than the step can fall
    // between samples and be missed. The step must be above zero or the loops would not end;
    // Answer passes at least 2.
    for (int y = step / 2; y < height; y += step)
        for (int x = step / 2; x < widget->width(); x += step) {
            CStdObject* object = view->PickNearest(ViewPoint(x, y, height));
            if (object == nullptr)
                continue;
            THit& hit = hits[object];
            // The map is sorted by address, which differs from run to run; this list keeps the
            // objects in the order the scan first met them, from the top row down.
            if (hit.Count++ == 0)
                order.push_back(object);
            hit.SumX += x;
            hit.SumY += y;
            hit.Points.emplace_back(x, y);
        }
    for (CStdObject* object : order) {
        const THit& hit = hits[object];
        // The average may lie outside a bent or ring-shaped object, so the answer is the sampled
        // point nearest to it, which did hit. Hits at x = 3, 9 and 63 in one row average 75 / 3 =
        // 25, and 9 wins with a distance of 16 against 22 and 38. On a tie the earlier point
        // stays. An object enters the map only with a hit, so Count is at least 1 and Points is
        // not empty.
        const QPoint middle(int(hit.SumX / hit.Count), int(hit.SumY / hit.Count));
        QPoint best = hit.Points.front();
        for (const QPoint& p : hit.Points)
            if ((p - middle).manhattanLength() < (best - middle).manhattanLength())
                best = p;
        const QPoint global = widget->mapToGlobal(best);
        list.append(QJsonObject{{QStringLiteral("type"), DemangledType(object)},
                                {QStringLiteral("name"), ToQString(object->GetName())},
                                {QStringLiteral("number"), object->GetNumber()},
                                {QStringLiteral("selected"), object->IsSelected()},
                                {QStringLiteral("count"), hit.Count},
                                {QStringLiteral("x"), global.x()},
                                {QStringLiteral("y"), global.y()}});
    }
    return list;
}

// What a command may change without opening a window, each part as a digest:
// a test compares them before and after a command and names the parts changed.
QString Digest(const QByteArray& data)
{
    // Half of MD5's 32 hex digits, enough to tell whether two contents are equal; the content
    // cannot be read back from it.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().left(16));
}

QJsonObject State()
{
    QJsonObject parts;
    QByteArray windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A tooltip comes and goes with the pointer and would show as a change that no command
        // made.
        if (!window->isVisible() || window->windowType() == Qt::ToolTip)
            continue;
        const QRect r = window->geometry();
        // Class and object name form the key instead of the id, so that it still matches when a
        // window is closed and made again. Windows of one class need different object names to
        // have parts of their own.
        const QString key = ClassOf(window) + QLatin1Char(':') + window->objectName();
        windows += (key + QLatin1Char('|') + window->windowTitle() + QStringLiteral("|%1,%2,%3,%4\n")
                                                                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()))
                       .toUtf8();
        // The texts, checks and choices of its widgets, the views apart.
        QJsonArray widgets = Widgets(window);
        // Runs backwards so that removeAt() does not shift entries still to be visited. Views get
        // their own parts below, and a window's title is already in the "windows" part.
        for (int i = widgets.size() - 1; i >= 0; --i) {
            QJsonObject w = widgets[i].toObject();
            if (w[QStringLiteral("kind")] == QStringLiteral("view") || w[QStringLiteral("kind")] == QStringLiteral("window")) {
                widgets.removeAt(i);
                continue;
            }
            // An id is an address and would differ for a widget that was made anew with the same
            // content. The screen places stay in, so moving a window changes its widgets' part
            // too. The object is a copy, hence the write back into the array.
            w.remove(QStringLiteral("id"));
            widgets[i] = w;
        }
        parts[QStringLiteral("widgets:") + key] = Digest(QJsonDocument(widgets).toJson(QJsonDocument::Compact));
        QByteArray actions;
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->isSeparator())
                continue;
            // One line for each action, with checked and visible as 1 or 0: an unchecked, visible
            // action named Save with the text Store gives "Save|Store|01". The enabled state is
            // not in it, so greying out an action does not change this part.
            actions += (action->objectName() + QLatin1Char('|') + action->text() + QLatin1Char('|') +
                        QString::number(action->isChecked()) + QString::number(action->isVisible()) + QLatin1Char('\n'))
                           .toUtf8();
        }
        parts[QStringLiteral("actions:") + key] = Digest(actions);
        // findChild() also reaches into dialogs the window owns; the comparison makes sure that
        // the bar is this window's own.
        if (auto* bar = window->findChild<QStatusBar*>(); bar != nullptr && bar->window() == window)
            parts[QStringLiteral("status:") + key] = Digest(bar->currentMessage().toUtf8());
        for (TOpenGLWidget* widget : window->findChildren<TOpenGLWidget*>()) {
            if (!widget->isVisible())
                continue;
            const QString name = QStringLiteral("view:") + key + QLatin1Char(':') + widget->objectName();
            QJsonObject entry = ViewEntry(widget);
            // These can change while the view shows the same. Width and height stay in, so a
            // resize counts as a change.
            for (const char* place : {"id", "window", "x", "y", "focus"})
                entry.remove(QLatin1String(place));
            parts[name] = Digest(QJsonDocument(entry).toJson(QJsonDocument::Compact));
            const QImage& picture = widget->GetShownPicture();
            // fromRawData() wraps the picture's memory without a copy, so the picture must stay as
            // it is until the digest is made, which happens within this statement.
            parts[name + QStringLiteral(":picture")] =
                Digest(QByteArray::fromRawData(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        }
    }
    parts[QStringLiteral("windows")] = Digest(windows);
    // With no focus the key is missing, so a comparison has to take an added or missing part as a
    // change as well; the same goes for the clipboard part below.
    if (QWidget* focus = QApplication::focusWidget())
        parts[QStringLiteral("focus")] = Digest((ClassOf(focus) + focus->objectName()).toUtf8());
    if (const QMimeData* data = QApplication::clipboard()->mimeData(); data != nullptr) {
        // Its formats, text and picture; a picture by its key, not encoded at each look.
        QByteArray all = data->formats().join(QLatin1Char(',')).toUtf8() + data->text().toUtf8();
        if (data->hasImage())
            all += QByteArray::number(qvariant_cast<QImage>(data->imageData()).cacheKey());
        parts[QStringLiteral("clipboard")] = Digest(all);
    }
    return {{QStringLiteral("parts"), parts}, {QStringLiteral("exceptions"), QJsonArray::fromStringList(Exceptions)}};
}

QAction* ActionById(const QString& id)
{
    // The first pass finds actions added to some widget, menus and toolbars included; the second
    // finds those that a window merely owns and no widget lists.
    for (QWidget* widget : QApplication::allWidgets())
        for (QAction* action : widget->actions())
            if (IdOf(action) == id)
                return action;
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QAction* action : window->findChildren<QAction*>())
            if (IdOf(action) == id)
                return action;
    return nullptr;
}

QJsonObject Answer(const QString& request)
{
    // Words are parted by spaces, so an object name containing one cannot be given as an argument.
    // value() answers an empty text for a missing word, which spares checks of the length;
    // failures come back as an object with the single key "error".
    const QStringList words = request.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    const QString argument = words.value(1);
    auto error = [](const QString& text) { return QJsonObject{{QStringLiteral("error"), text}}; };
    if (command == QStringLiteral("windows"))
        return Windows();
    if (command == QStringLiteral("views"))
        return {{QStringLiteral("views"), Views()}};
    if (command == QStringLiteral("state"))
        return State();
    if (command == QStringLiteral("widgets") || command == QStringLiteral("commands")) {
        // An id finds hidden widgets too, while the search by name takes only a visible one.
        QWidget* root = WidgetById(argument);
        if (root == nullptr) // by object name, e.g. the input panel's dock
            for (QWidget* widget : QApplication::allWidgets())
                if (widget->objectName() == argument && widget->isVisible()) {
                    root = widget;
                    break;
                }
        if (root == nullptr)
            return error(QStringLiteral("no widget ") + argument);
        if (command == QStringLiteral("commands"))
            return Commands(root);
        return {{QStringLiteral("widgets"), Widgets(root)}};
    }
    if (command == QStringLiteral("hits")) {
        // dynamic_cast of null is null, so an unknown id and the id of some other widget end in
        // the same error.
        auto* widget = dynamic_cast<TOpenGLWidget*>(WidgetById(argument));
        if (widget == nullptr)
            return error(QStringLiteral("no view ") + argument);
        // The third word is the grid step, 6 when missing. Text that is no number becomes 0 and is
        // raised to 2, as is a step of 1. Halving the step makes about four times as many picks.
        return {{QStringLiteral("hits"), Hits(widget, std::max(2, words.value(2, QStringLiteral("6")).toInt()))}};
    }
    if (command == QStringLiteral("trigger")) {
        QAction* action = ActionById(argument);
        if (action == nullptr)
            return error(QStringLiteral("no action ") + argument);
        // From the loop, so that a modal window it opens does not hold the answer.
        QTimer::singleShot(0, action, [action] { action->trigger(); });
        return {{QStringLiteral("triggered"), action->text()}, {QStringLiteral("enabled"), action->isEnabled()}};
    }
    if (command == QStringLiteral("clipboard")) {
        // What a paste elsewhere gets: the formats and the picture's size.
        QJsonObject answer{{QStringLiteral("formats"), QJsonArray()}};
        if (const QMimeData* data = QApplication::clipboard()->mimeData(); data != nullptr) {
            answer[QStringLiteral("formats")] = QJsonArray::fromStringList(data->formats());
            if (data->hasImage()) {
                const QImage image = qvariant_cast<QImage>(data->imageData());
                // Width and height are present only when the clipboard holds a picture.
                answer[QStringLiteral("width")] = image.width();
                answer[QStringLiteral("height")] = image.height();
            }
        }
        return answer;
    }
    if (command == QStringLiteral("close")) {
        QWidget* window = WidgetById(argument);
        if (window == nullptr)
            return error(QStringLiteral("no window ") + argument);
        // A dialog is rejected, so it ends with the same result as a cancel. Another window may
        // refuse its close event, so "closed" in the answer means that closing was asked for, not
        // that it happened.
        QTimer::singleShot(0, window, [window] {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        });
        return {{QStringLiteral("closed"), argument}};
    }
    return error(QStringLiteral("unknown request ") + command);
}
} // namespace

// Keeps nothing while the variable is unset or empty. The limit of 500 characters holds for each
// text, not for their number.
void ProbeNoteException(const std::string& text)
{
    if (!qEnvironmentVariableIsEmpty("KESTRUNE_PROBE"))
        Exceptions << ToQString(text).left(500);
}

// Does nothing unless the variable names an existing folder. The process id in the file name lets
// several running programs share that folder: process 4321 with the folder /tmp/probe gets
// /tmp/probe/4321.sock.
void StartShellProbe()
{
    const QString folder = qEnvironmentVariable("KESTRUNE_PROBE");
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QString name = folder + QStringLiteral("/") + QString::number(::getpid()) + QStringLiteral(".sock");
    // Without a network module the probe stays off and no error is told.
    if (TNetworkModule* network = GetNetworkModule())
        network->ServeLines(name, [](const QString& request) {
            // Compact JSON has no line breaks of its own and escapes those within texts, so an
            // answer stays on one line.
            return QJsonDocument(Answer(request)).toJson(QJsonDocument::Compact);
        }, qApp);
}
