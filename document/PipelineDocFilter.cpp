// Showing and selecting by the fragment filter: the model decides what
// matches, the document keeps the selection lists and tells its views.
#include "PipelineDoc.h"
#include "ElementTemplates.h"
#include "PipelineQuantityFilter.h"
#include "ShellServices.h"

namespace {
// The hint that tells every view to redraw the model.
constexpr int ModelChangedHint = 4096;

class TDocumentFilterTarget : public TFilterDocument {
public:
    explicit TDocumentFilterTarget(TPipelineDoc& document) : Doc(document) {}

    bool HasSelectedElements() const override { return Doc.GetSelectedElementCount() > 0; }
    void ClearSelection() override { Doc.ClearSelection(); }
    void SelectSegment(TSegment* segment) override { Doc.SelectSegment(segment); }
    void DeselectSegment(TSegment* segment) override { Doc.DeselectSegment(segment); }
    void SelectRun(TSuperElement* run) override { Doc.SelectRun(run); }
    void SelectElement(TElement* element) override { Doc.SelectElement(element); }
    void DeselectElement(TElement* element) override { Doc.DeselectElement(element); }
    void SetModified() override { Doc.SetModified(true); }
    void RefreshAfterFilter() override
    {
        TShellServices& shell = GetShellServices();
        shell.UpdateInputPanel();
        shell.PlaceElementSheet();
        shell.UpdateDocumentScenes();
        Doc.UpdateAllViews(ModelChangedHint, 0);
        shell.UpdateNavigationBoxes();
    }

private:
    TPipelineDoc& Doc;
};
} // namespace

bool TPipelineDoc::ShowByFilter(const TElementTemplates& filterSet, int mode)
{
    TDocumentFilterTarget target(*this);
    return ::ShowByFilter(*this, filterSet, mode, target);
}

bool TPipelineDoc::SelectByFilter(int mode)
{
    TDocumentFilterTarget target(*this);
    return ::SelectByFilter(*this, mode, target);
}
