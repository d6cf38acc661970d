// The pipeline document tells its views of every change.
#include "OpenGLView.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "ShellServices.h"

void TPipelineDoc::UpdateAllViews(int hint, int argument)
{
    TShellServices& shell = GetShellServices();
    // Every pipeline view of every pipeline window hears it, whichever
    // document it shows.
    for (int i = shell.GetChildWindowCount() - 1; i >= 0; --i) {
        TOpenGLView* view = shell.GetPipelineWindowView(i);
        if (view != nullptr && dynamic_cast<TPipelineViewPort*>(static_cast<TViewObject*>(view)) != nullptr)
            view->OnDocumentUpdate(hint, argument);
    }
}
