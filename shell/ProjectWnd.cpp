/*
 * Builds a document window around one project view and switches its menus between pipeline and FE
 * work. SetMode, called by code, and TabSetChange, called by the tab bar, both decide which menu
 * is selected and end in ApplyMode. ApplyMode stores the mode, hands it to the document, calls
 * OnMenuChanged and redraws. Clones share the document but each has its own view, tab bar and mode
 * field.
 */
#include "ProjectWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "Document.h"
#include "EditionSettings.h"
#include "GModelWnd.h"
#include "OpenGLWidget.h"
#include "QtText.h"

namespace {

// FE menus that mode 2 shows and mode 1 hides. GridGeomMenu is the object name the constructor
// gives the geometry menu.
const char* const GridMenusOfData[] = {"GridDataMenu", "GridEditMenu", "GridGeomMenu"};

} // namespace

TProjectWnd::TProjectWnd(TProjectView* view, bool withGLControl, QWidget* parent) : QMdiSubWindow(parent), View(view)
{
    // Closing hides the window without destroying it, so pointers to it stay valid until its owner
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TabSet = new QTabBar(client);
    for (const char* caption : {"КЕСТРУН", "ОРВИЯ-ВЕЛТОР", "ВЕЛТОР"})
        TabSet->addTab(ToQString(caption));
    TabSet->setCurrentIndex(0);
    TabSet->hide();
    layout->addWidget(TabSet);
    if (withGLControl) {
        ViewWindow = new TGModelWnd(view, client);
        ViewWindow->OnCloneWindow = [this] { CloneWindow(); };
        layout->addWidget(ViewWindow);
        TFormMenu& menu = ViewWindow->GetGridMenu();
        auto* geometry = new QMenu(ToQString("Геометрия"), ViewWindow);
        geometry->setObjectName(QStringLiteral("GridGeomMenu"));
        FillMenu(*geometry,
                 {{"InsRectAction"}, {"InsCircleAction"}, {"InsPolygonAction"}, {"-"}, {"InsHoleRectAction"},
                  {"InsHoleCircleAction"}, {"InsHolePolygonAction"}, {"-"}, {"InsBeamAction"}, {"InsColumnAction"}},
                 {&ViewWindow->GetGModelActions()});
        menu.Add(geometry, 200);
        for (const char* name : {"GridDataMenu", "GridEditMenu", "GridCalcMenu", "GridResultMenu"})
            menu.SetGroup(name, 200);
        ViewWindow->FormCreate();
    } else {
        layout->addWidget(new QLabel(client));
    }
    setWidget(client);
    // Connected only after the tabs exist, because adding the first tab already emits
    // currentChanged.
    connect(TabSet, &QTabBar::currentChanged, this, [this](int index) { TabSetChange(index); });
    // OnMenuChanged is still empty here, so this first mode reaches no main window; whoever
    // creates the window merges the menu for it.
    SetMode(EditionMode, true);
    TabSet->setVisible(EditionMode == 2);
}

// A view that was handed to TGModelWnd is not deleted here; without that control the window owns
// the view itself.
TProjectWnd::~TProjectWnd()
{
    if (ViewWindow == nullptr)
        delete View;
}

TFormMenu* TProjectWnd::GetFormMenu() const
{
    return GridMenuSelected && ViewWindow != nullptr ? &ViewWindow->GetGridMenu() : nullptr;
}

void TProjectWnd::SelectFEMenu(bool withData)
{
    // Set before the early return, so the choice is recorded without a GL control too, although
    // GetFormMenu then still returns null.
    GridMenuSelected = true;
    if (ViewWindow == nullptr)
        return;
    for (const char* name : GridMenusOfData)
        if (QMenu* menu = ViewWindow->GetGridMenu().Find(name))
            menu->menuAction()->setVisible(withData);
    ViewWindow->GetViewControl()->setCursor(Qt::ArrowCursor);
}

void TProjectWnd::SetMode(int mode, bool selectTab)
{
    // Without the blocker setCurrentIndex would call TabSetChange and the mode would be applied
    // twice.
    const QSignalBlocker blocker(TabSet);
    if (mode == 1 || mode == 2) {
        SelectFEMenu(mode == 2);
        if (selectTab)
            TabSet->setCurrentIndex(mode);
    } else {
        GridMenuSelected = false;
        if (selectTab)
            TabSet->setCurrentIndex(0);
        // A mode such as 5 shows the pipeline menu on tab 0, starts segment selection and is still
        // stored, so GetMode returns 5.
        if (mode != 0)
            View->SelectSegmentExecute();
    }
    ApplyMode(mode);
}

void TProjectWnd::TabSetChange(int index)
{
    // An index of 0, or -1 for no tab, gives mode 0; unlike SetMode this path never starts segment
    // selection.
    int mode = 0;
    if (index == 1 || index == 2) {
        SelectFEMenu(index == 2);
        mode = index;
    } else {
        GridMenuSelected = false;
    }
    ApplyMode(mode);
}

void TProjectWnd::ApplyMode(int mode)
{
    Mode = mode;
    if (ViewWindow != nullptr)
        ViewWindow->SetGridMenuSelected(GridMenuSelected);
    TDocument* document = View->GetDocument();
    if (document != nullptr)
        document->SetViewMode(mode);
    if (OnMenuChanged)
        OnMenuChanged(*this);
    // The redraw comes last, once the document has the new mode and the menus are merged.
    if (document != nullptr) {
        View->UpdateResultCaption();
        View->Redraw();
    }
}

TProjectWnd* TProjectWnd::CloneWindow()
{
    auto* view = new TProjectView();
    view->SetDocument(View->GetDocument());
    // The clone starts in EditionMode, not in this window's current mode.
    auto* clone = new TProjectWnd(view, ViewWindow != nullptr);
    clone->setWindowTitle(windowTitle());
    // Assigned after construction, so the mode set in the clone's constructor does not trigger the
    // callback.
    clone->OnMenuChanged = OnMenuChanged;
    QMdiArea* area = mdiArea();
    if (area != nullptr)
        area->addSubWindow(clone);
    clone->SetClosable(true);
    view->CopyViewFrom(*View);
    clone->show();
    if (area != nullptr)
        area->setActiveSubWindow(clone);
    clone->setFocus();
    return clone;
}

void TProjectWnd::SetClosable(bool closable)
{
    Closable = closable;
    if (ViewWindow != nullptr)
        ViewWindow->SetClosable(closable);
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            // The caption as Qt's translation gives it, Russian at run time.
            if (action->shortcut() == QKeySequence(QKeySequence::Close) ||
                action->text() == QCoreApplication::translate("QMdiSubWindow", "&Close"))
                action->setEnabled(closable);
    // Qt draws no greyed close button: without the system menu a window
    // that may not close shows none at all, rather than one that does nothing.
    setWindowFlag(Qt::WindowCloseButtonHint, closable);
    setWindowFlag(Qt::WindowSystemMenuHint, closable);
}

void TProjectWnd::closeEvent(QCloseEvent* event)
{
    // Ignoring the event also stops closing by code, such as close() or the area's
    // closeAllSubWindows().
    if (!Closable) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
