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

namespace {
const TPipeline* PipelineOf(TOpenGLView& view)
{
    return dynamic_cast<const TPipeline*>(view.GetDocument());
}

CVector3D ColorOf(uint32_t rgb)
{
    return CVector3D((rgb & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, ((rgb >> 16) & 0xFF) / 255.0f);
}
} // namespace

CVector3D TProjectView::GetElementColor(const TElement*, int) const
{
    return ColorOf(Colors3D[0]);
}

void TProjectView::ComputeBounds()
{
    const TPipeline* pipeline = PipelineOf(*this);
    if (pipeline == nullptr || pipeline->GetRuns().GetCount() == 0) {
        TOpenGLView::ComputeBounds();
        return;
    }
    // The box in the view's axes, which the fit works in.
    ResetBounds();
    for (const TSuperElement* run : pipeline->GetRuns())
        for (int i = 0; i < run->GetSectionCount(); ++i)
            AddToBounds(RotateVectorToView(run->GetSection(i)->Coordinates));
}

void TProjectView::DrawScene()
{
    const TPipeline* pipeline = PipelineOf(*this);
    if (pipeline == nullptr)
        return;
    CGLAttribScope scope(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(3.0f);
    const CVector3D color = GetElementColor(nullptr, 0);
    glColor3f(color.x, color.y, color.z);
    for (const TSuperElement* run : pipeline->GetRuns()) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < run->GetSectionCount(); ++i) {
            const CVector3D& p = run->GetSection(i)->Coordinates;
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
    }
}

void TProjectView::OnDocumentUpdate(int hint, int argument)
{
    TOpenGLView::OnDocumentUpdate(hint, argument);
    if (TDocument::IsModelHint(hint))
        Fitted = false;
    Redraw();
}

bool TProjectView::ResizeView(int width, int height)
{
    const bool resized = TOpenGLView::ResizeView(width, height);
    if (!Fitted) {
        Fitted = true;
        // The plan from above, the whole model in the window.
        SetStandardView(0);
    }
    return resized;
}

TProjectWnd::TProjectWnd(TProjectView* view, bool withGLControl, QWidget* parent) : QMdiSubWindow(parent), View(view)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (withGLControl) {
        ViewWindow = new TOpenGLWnd(view, this);
        setWidget(ViewWindow);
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
