/*
 * Keeps the single floating section window, which follows the pipeline view that opened it.
 * ShowSectionWindow makes the window on first use and later hands it new results; the constructor
 * binds named actions to the section view, and the menus then look them up by those names. The
 * global SectionWindow is the shared state: it is set on creation and cleared by the destructor or
 * by CloseSectionWindow, so other code must fetch it anew rather than keep a copy.
 */
#include "SectionWnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "ActionBinding.h"
#include "ChartModule.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "QtText.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "SectionView.h"
#include "ShowStressDlg.h"
#include "StageTables.h"
#include "SuperElement.h"

TSectionWnd* SectionWindow = nullptr;

namespace {

// One row per command: the action's name and caption, and the view's methods that run it and
// refresh its state. A new command needs a row here, and an entry in CreateMenus to be seen in a
// menu.
struct TSectionCommand {
    const char* Name;
    const char* Caption;
    void (TSectionView::*Execute)();
    void (TSectionView::*Update)(TActionBinding& binding);
};

const TSectionCommand SectionCommands[] = {
    {"ShowStressAction", "Визуализация напряжений...", &TSectionView::ShowStressExecute,
     &TSectionView::ShowStressUpdate},
    {"ShowGridAction", "Показывать сетку", &TSectionView::ShowGridExecute, &TSectionView::ShowGridUpdate},
    {"ShowDiagramAction", "График напряжений...", &TSectionView::ShowDiagramExecute,
     &TSectionView::ShowDiagramUpdate},
    {"OtnSigAction", "Относительные напряжения/факторы", &TSectionView::OtnSigExecute, &TSectionView::OtnSigUpdate},
    {"ShowMinMaxAction", "Min/Max", &TSectionView::ShowMinMaxExecute, &TSectionView::ShowMinMaxUpdate},
};

// Sections are compared by address and counted from 0, so the third section of a run gives 2. The
// result is -1 when the section has no run or is not in it.
int SectionIndexInRun(const TSection& section)
{
    const TSuperElement* run = section.GetRun();
    if (run == nullptr)
        return -1;
    for (int i = 0; i < run->GetSectionCount(); ++i)
        if (run->GetSection(i) == &section)
            return i;
    return -1;
}

} // namespace

std::string SectionWindowCaption(const TPipelineDoc* document)
{
    // Each step passes a null on, so no document, no selection and a section without a run all end
    // in the same "not selected" caption.
    const TSection* section = document ? document->GetSelectedSections().First() : nullptr;
    const TSuperElement* run = section ? section->GetRun() : nullptr;
    if (run == nullptr)
        return "Напряжение по толщине (сечение не выбрано)";
    // In UTF-8 the fixed text takes 86 bytes and four ints take at most 11 each, 130 in all, so
    // the buffer holds any caption.
    char text[160];
    std::snprintf(text, sizeof text, "Напряжение по толщине. Сечение №%d, участок №%d (%d - %d)",
                  SectionIndexInRun(*section), run->GetNumber(), run->GetStartNode(), run->GetEndNode());
    return text;
}

TSectionWnd::TSectionWnd(TSectionView* view, TOpenGLView* owner, QWidget* parent)
    : TOpenGLWnd(view, parent), Owner(owner)
{
    // A tool window stays above its parent, and with the hints given explicitly and no close hint
    // among them it gets no close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setObjectName(QStringLiteral("SectionWnd"));
    for (const TSectionCommand& command : SectionCommands) {
        TQtAction* action = GetActions().AddAction(command.Name, command.Caption);
        action->SetHint(command.Caption);
        // The table row is captured by value and the view by pointer, so the view must live as
        // long as these bindings.
        NewActionBinding(
            *action, [view, command] { (view->*command.Execute)(); },
            [view, command](TActionBinding& binding) { (view->*command.Update)(binding); });
    }
    // The picture copy and the colour table are the section view's own.
    BindAction(
        GetActions(), "CopyPictureAction", [view] { view->CopyPictureExecute(); },
        [view](TActionBinding& binding) { view->CopyPictureUpdate(binding); });
    BindAction(
        GetActions(), "SetupColorTableAction", [view] { view->SetupColorTableExecute(); },
        [view](TActionBinding& binding) { view->SetupColorTableUpdate(binding); });
    // Its own handlers serve every action, the inherited ones too: nothing
    // here looks for the main window's active child.
    for (TAction* action : GetActions().Actions())
        if (auto* qt = dynamic_cast<TQtAction*>(action)) {
            // This has to come after the actions are added above: one added later would keep the
            // handlers it came with.
            qt->OnExecute = [this](TQtAction& sender) { OnExecute(sender); };
            qt->OnUpdate = [this](TQtAction& sender) { OnUpdate(sender); };
        }
    // The menus find their actions by name, so they are built once the actions exist.
    CreateMenus();
    view->GraphFactory = GraphWndFactory();
    SetShowStressDialog([](std::int32_t& code) {
        // Without static results the dialog gets an empty list of stages. The code is written back
        // only when the dialog is accepted.
        TShowStressDlg dialog(code, StaticResults != nullptr ? StaticResults->StressStages : std::vector<std::int32_t>{});
        if (dialog.exec() != QDialog::Accepted)
            return false;
        code = dialog.GetCode();
        return true;
    });
    // Reads the document through the view, so the view must have it before this constructor runs.
    RefreshCaption();
}

void TSectionWnd::CreateMenus()
{
    auto add = [this](QMenu* menu, const char* name) {
        // A null name in the lists below stands for a separator.
        if (name == nullptr) {
            menu->addSeparator();
            return;
        }
        // A name with no action, or with one of another class, is passed over without a menu item,
        // so a misspelt name shows only as a missing entry.
        if (auto* action = dynamic_cast<TQtAction*>(GetActions().FindAction(name)))
            menu->addAction(action);
    };
    MainMenuSection = new QMenuBar(this);
    MainMenuSection->setObjectName(QStringLiteral("MainMenuSection"));
    QMenu* results = MainMenuSection->addMenu(ToQString("Результаты"));
    results->setObjectName(QStringLiteral("ResultItem"));
    for (const char* name : {"ShowStressAction", "ShowDiagramAction"})
        add(results, name);
    QMenu* view = MainMenuSection->addMenu(ToQString("Вид"));
    view->setObjectName(QStringLiteral("MenuView"));
    // The cast gives all items of the braced list one type; a bare nullptr among strings would
    // leave the loop with no type to deduce.
    for (const char* name : {"UndoViewAction", "ViewAllAction", static_cast<const char*>(nullptr), "CopyPictureAction",
                             static_cast<const char*>(nullptr), "SetupColorTableAction", "ShowGridAction",
                             "OtnSigAction", "ShowMinMaxAction"})
        add(view, name);
    if (layout() != nullptr)
        layout()->setMenuBar(MainMenuSection);

    PopupMenuSection = new QMenu(this);
    PopupMenuSection->setObjectName(QStringLiteral("PopupMenuSection"));
    for (const char* name : {"ViewAllAction", "UndoViewAction", static_cast<const char*>(nullptr), "DynamicMoveAction",
                             "DynamicScaleAction", "DynamicZoomAction", static_cast<const char*>(nullptr),
                             "SetupColorTableAction", "CopyPictureAction"})
        add(PopupMenuSection, name);
    // Captions, checks and enabled states are refreshed just before a menu appears, so it shows
    // the present state of the view.
    for (QMenu* menu : {results, view, PopupMenuSection})
        connect(menu, &QMenu::aboutToShow, this, [this] { GetActions().UpdateAll(); });
    GetViewControl()->SetPopupMenu(PopupMenuSection);
}

TSectionWnd::~TSectionWnd()
{
    // The comparison keeps the global intact if it already points to another window, and does
    // nothing after CloseSectionWindow has cleared it.
    if (SectionWindow == this)
        SectionWindow = nullptr;
}

TSectionView* TSectionWnd::GetSectionView() const
{
    // The constructor accepts nothing but a section view, which is what this unchecked cast relies
    // on.
    return static_cast<TSectionView*>(GetView());
}

void TSectionWnd::SetStressResult(const TResultChoice& choice)
{
    RefreshCaption();
    GetSectionView()->SetResult(choice);
}

void TSectionWnd::RefreshSection()
{
    RefreshCaption();
    GetSectionView()->RefreshStage();
}

void TSectionWnd::RefreshCaption()
{
    setWindowTitle(ToQString(SectionWindowCaption(GetSectionView()->FDocument)));
}

void TSectionWnd::OnExecute(TQtAction& sender)
{
    ExecuteSectionWindowAction(sender);
}

void TSectionWnd::OnUpdate(TQtAction& sender)
{
    UpdateSectionWindowAction(sender);
}

void TSectionWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape clears the value labels and goes no further, so the base window does not see the
        // key.
        GetSectionView()->ClearValueLabels();
        return;
    }
    TOpenGLWnd::keyPressEvent(event);
}

void TSectionWnd::FormClose(QCloseEvent* event)
{
    // Accepting lets the close go through; the delete-on-close attribute set in ShowSectionWindow
    // then frees the window.
    event->accept();
}

TSectionWnd* GetSectionWindow()
{
    return SectionWindow;
}

TSectionWnd* ShowSectionWindow(TOpenGLView* owner)
{
    auto* pipelineView = dynamic_cast<TPipelineView*>(owner);
    // For any other kind of view nothing is made or changed; the existing window, or null, is
    // returned.
    if (pipelineView == nullptr)
        return SectionWindow;
    if (SectionWindow == nullptr) {
        auto* view = new TSectionView();
        // Set before the window is made, because its constructor already reads the document for
        // the caption.
        view->FDocument = dynamic_cast<TPipelineDoc*>(pipelineView->GetPipeline());
        // Floating above the main window, not one of its document windows.
        SectionWindow = new TSectionWnd(view, owner, MainForm);
        SectionWindow->setAttribute(Qt::WA_DeleteOnClose);
        SectionWindow->FormCreate();
    }
    // An existing window keeps its first owner and document; a call from another pipeline view
    // changes only the result shown.
    SectionWindow->SetStressResult(pipelineView->FResultChoice);
    SectionWindow->show();
    return SectionWindow;
}

void CloseSectionWindow()
{
    if (TSectionWnd* window = SectionWindow) {
        // Cleared before the delete, so that code running during destruction finds no window
        // instead of a half-destroyed one.
        SectionWindow = nullptr;
        delete window;
    }
}

void CloseSectionWindowOf(const TOpenGLView* owner)
{
    // The closing of any other view leaves the window alone, and a window made without an owner is
    // not closed this way.
    if (SectionWindow != nullptr && owner != nullptr && SectionWindow->GetOwnerView() == owner)
        CloseSectionWindow();
}

void RefreshSectionWindow()
{
    // Can be called at any time; while no window exists it does nothing.
    if (TSectionWnd* window = SectionWindow)
        window->RefreshSection();
}
