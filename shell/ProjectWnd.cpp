#include "ProjectWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>

#include "Document.h"
#include "EditionSettings.h"
#include "OpenGLWnd.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "ViewGL.h"

TProjectWnd::TProjectWnd(TProjectView* view, bool withGLControl, QWidget* parent) : QMdiSubWindow(parent), View(view)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (withGLControl) {
        ViewWindow = new TOpenGLWnd(view, this);
        setWidget(ViewWindow);
        ViewWindow->SetClosable(Closable);
        ViewWindow->FormCreate();
    } else {
        setWidget(new QLabel(this));
    }
}

TProjectWnd::~TProjectWnd()
{
    if (ViewWindow == nullptr)
        delete View;
}

void TProjectWnd::SetClosable(bool closable)
{
    Closable = closable;
    if (ViewWindow != nullptr)
        ViewWindow->SetClosable(closable);
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Close) || action->text().contains(QStringLiteral("Close")))
                action->setEnabled(closable);
    setWindowFlag(Qt::WindowCloseButtonHint, closable);
}

void TProjectWnd::closeEvent(QCloseEvent* event)
{
    if (!Closable) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
