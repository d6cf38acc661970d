// The input panel's geometry tab and marker: the refresh of the values shown
// and the handlers that change the current segment or the section's marker.
#include <QLabel>
#include <QToolButton>
#include <cmath>
#include <string>

#include "ControlDialogs.h"
#include "Document.h"
#include "Elbow.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "Marker.h"
#include "Node.h"
#include "OpenGLView.h"
#include "PanelVvoda.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "PrpPage.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
// The interaction mode of distance measurement, where nothing is edited.
constexpr int MeasureMode = 5;
// The largest 32-bit value, which stands for no current section; FinishGeometryStep replaces it
// with a real index.
constexpr int NotGivenIndex = 0x7FFFFFFF;

TPipelineDoc* Document()
{
    return GetPageDocument();
}

bool HasActiveView()
{
    return GetShellServices().GetActiveProjectView() != nullptr;
}

// A view that is not a pipeline view gives 0, the same as no view at all, so GeometryEditable
// tests for an active view separately.
int ActiveViewMode()
{
    auto* port = dynamic_cast<TPipelineViewPort*>(GetShellServices().GetActiveProjectView());
    return port != nullptr ? port->GetEditMode() : 0;
}

std::int32_t CurrentSectionIndex(const TPipelineDoc& document)
{
    const TSection* section = document.GetCurrentSection();
    return section != nullptr ? section->GetIndex() : NotGivenIndex;
}

// The current section's node when it ends a run.
TNode* NodeAtSection(const TPipelineDoc& document, const TSection* section)
{
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (run == nullptr)
        return nullptr;
    // In a run of five sections index 0 asks for the start node, index 4 for the end node, and 1
    // to 3 give null. In a run of one section the start node wins.
    const std::int32_t i = section->GetIndex();
    if (i == 0)
        return document.FindNode(run->GetStartNode());
    if (i == run->GetSectionCount() - 1)
        return document.FindNode(run->GetEndNode());
    return nullptr;
}

// Decides by position alone, so it is also true at an end that has no node yet; MarkerEditReturn
// then creates the node.
bool IsRunEnd(const TSection* section)
{
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    return run != nullptr && (section->GetIndex() == 0 || section->GetIndex() == run->GetSectionCount() - 1);
}

// The marker of the section: its node's at a run end that has a node, else
// the section's own.
TMarker* MarkerAt(const TPipelineDoc& document, const TSection* section)
{
    if (section == nullptr)
        return nullptr;
    if (IsRunEnd(section) && NodeAtSection(document, section) != nullptr)
        return document.FindMarkerAt(section->GetRun(), section->GetIndex());
    return section->GetRun()->FindMarkerAtSection(section->GetIndex());
}

bool AtTeeFitting(const TPipelineDoc& document)
{
    const TNode* node = NodeAtSection(document, document.GetCurrentSection());
    if (node == nullptr)
        return false;
    // The first tee among the node's elements decides, whatever follows it.
    for (const TElement* element : node->Elements)
        if (const auto* tee = dynamic_cast<const TTroinik*>(element))
            return tee->Form == TeeFormDetail;
    return false;
}

// The refresh after a geometry step, as each handler orders it.
void FinishGeometryStep(TPipelineDoc& document, TSegment* segment, bool selectFirst, bool refreshPanel)
{
    TShellServices& shell = GetShellServices();
    // The lambda reads the indexes when it is called, so selecting before or after
    // ProcessRunsWithListing decides which numbering it sees.
    const auto select = [&] {
        if (segment == nullptr)
            return;
        const std::int32_t end = segment->GetEndIndex();
        // The current index is kept if it does not pass the segment's end: with an end index of 9,
        // index 6 stays, while 12 or no current section gives 9.
        std::int32_t index = CurrentSectionIndex(document);
        if (index == NotGivenIndex || index > end)
            index = end;
        document.SelectAt(segment, index, 4);
    };
    if (selectFirst)
        select();
    document.ProcessRunsWithListing();
    if (!selectFirst)
        select();
    // Scenes, views and panel are refreshed after the runs have been processed, so that they show
    // the new geometry.
    shell.UpdateDocumentScenes();
    document.UpdateAllViews(HintModelReplaced, 0);
    if (refreshPanel)
        shell.UpdateInputPanel();
    document.SetModified(1);
    document.SetStaleResults(ResultAll);
}

// The record joins the undo list while still empty and the caller fills it through the returned
// pointer. A caller whose change is refused has to take it out again, as DropEmptyStep does.
TUndoRecord* NewPanelStep(TPipelineDoc& document)
{
    auto* record = new TUndoRecord(nullptr);
    document.AddUndoRecord(record);
    return record;
}

// A vector the neighbouring elbows cannot take changes nothing: no step
// stays behind, the panel shows the segment as it is, and the user is told
// why the typed value did not take.
void DropEmptyStep(TPipelineDoc& document, TUndoRecord* record)
{
    // The record is deleted only if it holds nothing and is still the last entry, so no other step
    // can go in its place. The caller must not use its pointer afterwards.
    if (record->IsEmpty() && document.GetUndoList().Last() == record)
        delete document.TakeLastUndo();
    GetShellServices().UpdateInputPanel();
    ShowTrayBalloon(ElbowsRefuseVectorText, "Панель ввода", 2);
}

// The angle is in radians, and callers convert it with 180 / pi. A segment without a start section
// or a run gives 0.
float RelativePlanAngle(const TSegment* segment)
{
    const TSection* start = segment != nullptr ? segment->GetStartSection() : nullptr;
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    return run != nullptr ? run->GetPlanAngle(segment) : 0.0f;
}
} // namespace

// True for a single current segment that is neither an elbow nor at a type 2 tee, outside
// measuring mode. An empty selection passes too, as long as there is a current segment.
bool TPanelVvoda::GeometryEditable() const
{
    const TPipelineDoc* document = Document();
    if (document == nullptr || !HasActiveView() || ActiveViewMode() == MeasureMode)
        return false;
    const TSegment* segment = document->GetCurrentSegment();
    return document->GetSelectedSegments().GetCount() <= 1 && segment != nullptr &&
           dynamic_cast<const TElbow*>(segment) == nullptr && !segment->IsAtType2Tee();
}

void TPanelVvoda::SetGeometryEnabled(bool flag)
{
    for (QWidget* control : std::initializer_list<QWidget*>{EditX, EditY, EditZ, EditLp, EditL, EditPhi1, EditPhi2,
                                                            EditPhi3, Phi2UpBtn, Phi2DownBtn, EditTheta, EditUklon,
                                                            ThetaUpBtn, ThetaDownBtn})
        control->setEnabled(flag);
}

// Reads the editors and not the segment, so a number just typed is already part of the result.
TPanelGeometry TPanelVvoda::ShownGeometry() const
{
    TPanelGeometry g;
    g.X = EditX->GetValue();
    g.Y = EditY->GetValue();
    g.Z = EditZ->GetValue();
    g.L = EditL->GetValue();
    g.Lp = EditLp->GetValue();
    g.Phi1 = EditPhi1->GetValue();
    g.Phi2 = EditPhi2->GetValue();
    g.Phi3 = EditPhi3->GetValue();
    g.Theta = EditTheta->GetValue();
    g.Uklon = EditUklon->GetValue();
    return g;
}

// Refreshes the ten values and the enabled state together. With several segments selected the
// numbers stay as they were and the controls are disabled.
void TPanelVvoda::UpdateGeometry()
{
    const TPipelineDoc* document = Document();
    const bool editable = GeometryEditable();
    SetGeometryEnabled(editable);
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (segment != nullptr && document->GetSelectedSegments().GetCount() <= 1) {
        CVector3D v;
        segment->GetIncrementVector(v);
        float relative = 0.0f;
        // An angle that cannot be computed must not stop the refresh; the panel then shows the
        // values for a relative angle of 0.
        try {
            relative = RelativePlanAngle(segment);
        } catch (const std::exception&) {
            relative = 0.0f;
        }
        const TPanelGeometry g = ComputePanelGeometry(v, relative);
        EditX->SetValue(g.X);
        EditY->SetValue(g.Y);
        EditZ->SetValue(g.Z);
        EditL->SetValue(g.L);
        EditLp->SetValue(g.Lp);
        EditPhi1->SetValue(g.Phi1);
        EditPhi2->SetValue(g.Phi2);
        EditPhi3->SetValue(g.Phi3);
        EditTheta->SetValue(g.Theta);
        EditUklon->SetValue(g.Uklon);
        // A vertical segment has X and Y of 0 and so no plan direction along which a plan length
        // could be set. The editors are read here, so this has to follow their SetValue calls.
        EditLp->setEnabled(editable && (EditX->GetValue() != 0.0f || EditY->GetValue() != 0.0f));
    }
    // Comes last because it overrules what was enabled above, including the plan length editor.
    if (document != nullptr && AtTeeFitting(*document))
        SetGeometryEnabled(false);
}

void TPanelVvoda::UpdateMarker()
{
    const TPipelineDoc* document = Document();
    const TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    MarkerEdit->setEnabled(HasActiveView() && section != nullptr);
    // An absent marker and one without a name both show as empty text.
    const TMarker* marker = document != nullptr ? MarkerAt(*document, section) : nullptr;
    const char* name = marker != nullptr ? marker->GetName() : nullptr;
    MarkerEdit->setText(ToQString(name != nullptr ? name : ""));
}

// Turns one edited number into a new increment vector for the current segment. An unchanged value,
// or one that yields no vector, ends the call before results are discarded or an undo step is
// added.
void TPanelVvoda::VectorEditReturn(TGeometryEdit edit, TFloatEdit* source)
{
    TPipelineDoc* document = Document();
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (segment == nullptr)
        return;
    CVector3D v;
    segment->GetIncrementVector(v);
    const TPanelGeometry shown = ShownGeometry();
    // The value the model gives for this field; it serves to detect a change and to restore the
    // editor if the results are kept.
    const float current = CurrentGeometryValue(edit, v, shown);
    const float entered = source->GetValue();
    if (!GeometryValueChanged(edit, current, entered))
        return;
    CVector3D next;
    if (!GeometryEditVector(edit, v, shown, entered, next))
        return;
    // Asked before the undo step is created, so a refusal leaves nothing to take back.
    if (!document->DiscardResults(ResultAll, true)) {
        source->SetValue(current);
        return;
    }
    TUndoRecord* record = NewPanelStep(*document);
    if (!segment->SetIncrementVector(next, record)) {
        DropEmptyStep(*document, record);
        return;
    }
    // An edit of Theta selects the section before the runs are processed and refreshes the panel;
    // the other fields do neither.
    const bool theta = edit == TGeometryEdit::Theta;
    FinishGeometryStep(*document, segment, theta, theta);
}

// Turns the given segment through RotateSegmentsInPlan, recording the change as one undo step.
// Callers must have checked document and segment and settled the results already. The angle comes
// in degrees and is passed on in radians: 90 becomes about 1.5708.
void TPanelVvoda::TurnRunTail(TSegment* segment, double degrees, bool refreshPanel)
{
    TPipelineDoc* document = Document();
    TUndoRecord* record = NewPanelStep(*document);
    document->RotateSegmentsInPlan(segment, static_cast<float>(degrees * M_PI / 180.0), record);
    TShellServices& shell = GetShellServices();
    document->ProcessRunsWithListing();
    if (refreshPanel)
        shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    document->UpdateAllViews(HintModelReplaced, 0);
    document->SetModified(1);
    document->SetStaleResults(ResultAll);
}

void TPanelVvoda::EditPhi2Return()
{
    TPipelineDoc* document = Document();
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (segment == nullptr)
        return;
    const float current = static_cast<float>(RelativePlanAngle(segment) * 180.0 / M_PI);
    const float entered = EditPhi2->GetValue();
    if (!RelativePlanAngleChanged(current, entered))
        return;
    if (!document->DiscardResults(ResultAll, true)) {
        EditPhi2->SetValue(current);
        return;
    }
    // The rotation is the difference from the present angle: 45 typed over 30 turns by 15 degrees.
    TurnRunTail(segment, static_cast<double>(entered) - current, false);
}

void TPanelVvoda::EditPhi3Return()
{
    TPipelineDoc* document = Document();
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (segment == nullptr)
        return;
    // Only Phi3 is taken from the result, so a default vector stands in for the segment's
    // increment.
    const float current = ComputePanelGeometry(CVector3D(), RelativePlanAngle(segment)).Phi3;
    const float entered = EditPhi3->GetValue();
    if (!PlanAngleChanged(current, entered))
        return;
    // Thrown before any step is added: the model stays as it was.
    const double turn = AdditionalAngleTurn(*segment, entered);
    if (!document->DiscardResults(ResultAll, true)) {
        EditPhi3->SetValue(current);
        return;
    }
    TurnRunTail(segment, turn, true);
}

void TPanelVvoda::Phi2ButtonClick(int tag)
{
    TPipelineDoc* document = Document();
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (segment == nullptr)
        return;
    const float shown = EditPhi2->GetValue();
    // Nothing to do if the editor already shows the angle this button leads to; at 90 the button
    // with tag -1 still works.
    if ((shown == 90.0f && tag == 1) || (shown == -90.0f && tag == -1))
        return;
    if (!document->DiscardResults(ResultAll, true))
        return;
    const float target = tag > 0 ? 90.0f : -90.0f;
    // Set only after the results question, so a refusal leaves the editor unchanged.
    EditPhi2->SetValue(target);
    // The turn is measured from the model's angle and not from the editor, which already holds the
    // target: from -90 to 90 it is 180 degrees.
    const double current = RelativePlanAngle(segment) * 180.0 / M_PI;
    TurnRunTail(segment, target - current, true);
}

void TPanelVvoda::ThetaButtonClick(int tag)
{
    TPipelineDoc* document = Document();
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (segment == nullptr)
        return;
    const float shown = EditTheta->GetValue();
    if ((shown == 90.0f && tag == 1) || (shown == -90.0f && tag == -1))
        return;
    if (!document->DiscardResults(ResultAll, true)) {
        EditTheta->SetValue(shown);
        return;
    }
    const float target = tag > 0 ? 90.0f : -90.0f;
    // Has to precede ShownGeometry below, which reads this editor and should see the target angle.
    EditTheta->SetValue(target);
    CVector3D v;
    segment->GetIncrementVector(v);
    CVector3D next;
    GeometryEditVector(TGeometryEdit::Theta, v, ShownGeometry(), target, next);
    TUndoRecord* record = NewPanelStep(*document);
    // If the vector is refused, DropEmptyStep refreshes the panel, which replaces the target angle
    // just shown with the segment's own.
    if (!segment->SetIncrementVector(next, record)) {
        DropEmptyStep(*document, record);
        return;
    }
    FinishGeometryStep(*document, segment, true, false);
}

// A rename is a removal and an addition in one undo step: the old marker is taken out, then a
// marker with the new name is put in. An empty text only removes.
void TPanelVvoda::MarkerEditReturn()
{
    TPipelineDoc* document = Document();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    if (section == nullptr || section->GetRun() == nullptr)
        return;
    std::string text = FromQString(MarkerEdit->text().trimmed());
    TMarker* old = MarkerAt(*document, section);
    // Unchanged text ends here, before the selection or the undo list is touched; blanks around
    // the text do not count.
    if ((old == nullptr && text.empty()) || (old != nullptr && old->HasName(text.c_str())))
        return;
    TSuperElement* run = section->GetRun();
    const std::int32_t index = section->GetIndex();
    const bool runEnd = IsRunEnd(section);
    // Deselected while it is still in the model, before it is taken out.
    if (old != nullptr)
        document->DeselectElement(old);
    TUndoRecord* record = NewPanelStep(*document);
    if (old != nullptr) {
        TNode* node = runEnd ? NodeAtSection(*document, section) : nullptr;
        // Taken from the place where MarkerAt found it: the node at a run end that has one,
        // otherwise the run itself.
        TMarker* taken = node != nullptr ? node->TakeMarker() : run->TakeMarkerAtSection(index);
        if (taken != nullptr)
            record->AddObjectRemoved(taken, UndoAllFlags);
    }
    if (!text.empty()) {
        TMarker* marker = nullptr;
        if (runEnd) {
            // A marker at a run end goes to the node, which is created if missing, even when the
            // old marker was kept by the run.
            TNode* node = document->GetOrCreateNode(index == 0 ? run->GetStartNode() : run->GetEndNode());
            marker = node->GetOrCreateMarker();
        } else {
            marker = run->FindMarkerAtSection(index);
            if (marker == nullptr) {
                marker = new TMarker();
                // If the run does not accept the marker, it is still owned here and is deleted;
                // the step then holds at most the removal.
                if (!run->AddMarkerAtSection(index, marker)) {
                    delete marker;
                    marker = nullptr;
                }
            }
        }
        if (marker != nullptr) {
            marker->SetName(text.c_str());
            record->AddObjectAdded(marker, 0);
            document->SelectElement(marker);
        }
    }
    // Unlike the geometry steps, a marker change neither discards results nor marks them stale.
    document->SetModified(1);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    document->UpdateAllViews(HintModelReplaced, 0);
}
