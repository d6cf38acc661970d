#include "SectionWnd.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ActionBinding.h"
#include "GraphWnd.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "QtText.h"
#include "SectionView.h"
#include "ShowStressDlg.h"
#include "StageTables.h"

namespace {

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

TSectionWnd*& TheWindow()
{
    static TSectionWnd* window = nullptr;
    return window;
}

} // namespace

TSectionWnd::TSectionWnd(TSectionView* view, QWidget* parent) : TOpenGLWnd(view, parent)
{
    for (const TSectionCommand& command : SectionCommands) {
        TQtAction* action = GetActions().AddAction(command.Name, command.Caption);
        NewActionBinding(
            *action, [view, command] { (view->*command.Execute)(); },
            [view, command](TActionBinding& binding) { (view->*command.Update)(binding); });
        action->OnExecute = [](TQtAction& sender) { ExecuteSectionWindowAction(sender); };
        action->OnUpdate = [](TQtAction& sender) { UpdateSectionWindowAction(sender); };
    }
    // The picture copy is the window's own; the base leaves it to its windows.
    BindAction(
        GetActions(), "CopyPictureAction", [view] { view->CopyPictureExecute(); },
        [view](TActionBinding& binding) { view->CopyPictureUpdate(binding); });
    view->GraphFactory = GraphWndFactory();
    SetShowStressDialog([](std::int32_t& code) {
        TShowStressDlg dialog(code, FindStressStageTable(7));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        code = dialog.GetCode();
        return true;
    });
    RefreshCaption();
}

TSectionView* TSectionWnd::GetSectionView() const
{
    return static_cast<TSectionView*>(GetView());
}

void TSectionWnd::RefreshCaption()
{
    setWindowTitle(ToQString(GetSectionView()->WindowCaption()));
}

void TSectionWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        GetSectionView()->ClearValueLabels();
        return;
    }
    TOpenGLWnd::keyPressEvent(event);
}

void TSectionWnd::FormClose(QCloseEvent* event)
{
    event->accept();
}

TSectionWnd* GetSectionWindow()
{
    return TheWindow();
}

TSectionWnd* ShowSectionWindow(TOpenGLView* owner)
{
    auto* pipelineView = dynamic_cast<TPipelineView*>(owner);
    if (pipelineView == nullptr)
        return TheWindow();
    TSectionWnd*& window = TheWindow();
    if (window == nullptr) {
        auto* view = new TSectionView();
        view->FDocument = dynamic_cast<TPipelineDoc*>(pipelineView->GetPipeline());
        window = new TSectionWnd(view);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, [] { TheWindow() = nullptr; });
        window->FormCreate();
    }
    window->GetSectionView()->SetResult(pipelineView->FResultChoice);
    window->RefreshCaption();
    window->show();
    return window;
}

void CloseSectionWindow()
{
    if (TSectionWnd* window = TheWindow()) {
        TheWindow() = nullptr;
        delete window;
    }
}

void RefreshSectionWindow()
{
    if (TSectionWnd* window = TheWindow()) {
        window->GetSectionView()->RefreshStage();
        window->RefreshCaption();
    }
}
