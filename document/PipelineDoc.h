#pragma once
// The pipeline document: the pipeline model with the document base and the
// selection lists. Editing, analysis and results commands grow here.
#include <cstdint>

#include "Document.h"
#include "DocumentGlobals.h"
#include "ElementList.h"
#include "ModelDocument.h"
#include "Pipeline.h"

class TElement;
class TSegment;
class TSection;
class TSuperElement;

class TPipelineDoc : public TPipeline, public virtual TDocument, public TModelDocument {
public:
    TPipelineDoc() = default;
    ~TPipelineDoc() override;

    void SetModified(bool value) override { TDocument::SetModified(value); }

    // Empties the four selection lists.
    void ClearSelection();
    // A point element: listed once and marked selected.
    void SelectElement(TElement* element);
    void DeselectElement(TElement* element);
    // The flag is the caller's; the run is listed once and marked selected.
    void SelectRun(TSuperElement* run, bool flag);
    void SelectSegment(TSegment* segment);
    // Unlists the segment and clears its mark.
    void DeselectSegment(TSegment* segment);

    const TElementList<TSuperElement>& GetSelectedRuns() const { return SelectedRuns; }
    const TElementList<TElement>& GetSelectedElements() const { return SelectedElements; }
    const TElementList<TSegment>& GetSelectedSegments() const { return SelectedSegments; }
    const TElementList<TSection>& GetSelectedSections() const { return SelectedSections; }
    std::int32_t GetSelectedElementCount() const { return SelectedElements.GetCount(); }

    // Segments shown or hidden by the filter set (visibility mode); answers
    // whether anything changed, and then clears the selection and marks the
    // document modified.
    bool ShowByFilter(const class TElementTemplates& filterSet, int mode);
    // Visible segments, runs and elements selected or deselected by the
    // filter; whether anything changed.
    bool SelectByFilter(int mode);

private:
    // The lists point into the model and own nothing.
    TElementList<TSuperElement> SelectedRuns;
    TElementList<TElement> SelectedElements;
    TElementList<TSegment> SelectedSegments;
    TElementList<TSection> SelectedSections;
};

// Makes the document the one current document and its pipeline the current
// pipeline (null clears both). Called by whoever creates the document, after
// static set-up: see DocumentGlobals.h.
void SetCurrentDocument(TPipelineDoc* document);
