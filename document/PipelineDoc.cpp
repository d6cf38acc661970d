#include "PipelineDoc.h"

#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

TPipelineDoc::~TPipelineDoc()
{
    if (CurrentDocument == this)
        SetCurrentDocument(nullptr);
}

void TPipelineDoc::ClearSelection()
{
    SelectedRuns.Clear();
    SelectedElements.Clear();
    SelectedSegments.Clear();
    SelectedSections.Clear();
}

void TPipelineDoc::SelectElement(TElement* element)
{
    if (!SelectedElements.Contains(element))
        SelectedElements.Append(element);
    element->SetSelectedFlag(true);
}

void TPipelineDoc::DeselectElement(TElement* element)
{
    SelectedElements.Remove(element);
}

void TPipelineDoc::SelectRun(TSuperElement* run, bool)
{
    if (!SelectedRuns.Contains(run))
        SelectedRuns.Append(run);
    run->SetSelectedFlag(true);
}

void TPipelineDoc::SelectSegment(TSegment* segment)
{
    if (!SelectedSegments.Contains(segment))
        SelectedSegments.Append(segment);
    segment->SetSelectedFlag(true);
}

void TPipelineDoc::DeselectSegment(TSegment* segment)
{
    SelectedSegments.Remove(segment);
    segment->SetSelectedFlag(false);
}

void SetCurrentDocument(TPipelineDoc* document)
{
    CurrentDocument = document;
    CurrentPipeline = document;
}
