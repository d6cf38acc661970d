// The node commands: a new number for one end of a run, renumbering a node,
// making an external node internal, inserting a numbered node and deleting
// the nodes where two runs meet by joining them.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ActionBinding.h"
#include "DocumentDialogs.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// The largest 32-bit signed integer, used in cExtNode to say that no last internal number is set.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// Closing the box in any way other than with Yes counts as a refusal.
bool AnsweredYes(const char* question, int icon)
{
    return GetShellServices().ShowAppMessage(question, nullptr, MB_YESNO | icon) == IDYES;
}

// The number dialog with the document's check, preset with the number.
bool AskNodeNumber(const TPipeline& pipeline, std::int32_t preset, int helpContext, std::int32_t& number)
{
    // The number is written to the caller's variable only after the dialog is accepted, so a
    // cancelled dialog leaves it untouched.
    TNumberDlgData dialog;
    dialog.Document = &pipeline;
    dialog.HelpContext = helpContext;
    dialog.EditN = preset;
    if (!GetDocumentDialogs().ExecuteNumberDialog(dialog))
        return false;
    number = dialog.EditN;
    return true;
}
} // namespace

// Numbers up to cExtNode are internal, larger ones external, and the user is asked only when the
// change crosses that limit. With a limit of 50, going from 40 to 60 or from 60 to 40 asks, while
// 40 to 45 passes silently. False means the user refused and the caller must stop.
bool TPipelineDoc::ConfirmNodeLimit(std::int32_t from, std::int32_t to) const
{
    const std::int32_t limit = cExtNode;
    if (limit == NotGiven)
        return true;
    if (from <= limit && to > limit && !AnsweredYes("Узел будет внешним! Продолжить?", MB_ICONQUESTION))
        return false;
    if (from > limit && to <= limit && !AnsweredYes("Узел будет внутренним! Продолжить?", MB_ICONQUESTION))
        return false;
    return true;
}

bool TPipelineDoc::CanDeleteNode(std::int32_t node) const
{
    return node != 0 && IsPlainJoint(node);
}

// Removes the newest undo step if it recorded nothing and returns true in that case. Callers use
// it right after RunEditStep to learn that the model refused the change. A later call could meet
// another step, since it looks only at the end of the list.
bool TPipelineDoc::DropUnchangedStep()
{
    const TUndoRecord* last = UndoList.IsEmpty() ? nullptr : UndoList.Last();
    if (last == nullptr || !last->IsEmpty())
        return false;
    // TakeLastUndo hands the record over, so it has to be deleted here.
    delete TakeLastUndo();
    return true;
}

// Common ending of RenumberNode and MakeNodeInternal, called only once a step has really changed
// something. The runs are processed before the scenes and views are refreshed, so that these draw
// the new state.
void TPipelineDoc::FinishNodeNumbering()
{
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateNavigationBoxes();
    shell.UpdateInputPanel();
    ProcessRunsWithListing();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::DetachRunEnd()
{
    TSuperElement* run = GetCurrentRun();
    const TSection* section = GetCurrentSection();
    if (GetNodeAtCurrentRunEnd() == 0 || SelectedRuns.GetCount() != 1 || run == nullptr || section == nullptr)
        return;
    // The current section tells which end is meant: index 0 is the start, and any other is taken
    // as the end, which the check for a node at the current run end has already confirmed.
    const std::int32_t from = section->GetIndex() == 0 ? run->GetStartNode() : run->GetEndNode();
    std::int32_t to = 0;
    if (!AskNodeNumber(*this, from, 0, to) || !ConfirmNodeLimit(from, to))
        return;
    if (!RunEditStep("Оторвать участок", ResultAll, [&](TUndoRecord& record) {
            std::int32_t* end = from == run->GetStartNode() ? run->StartNodeAddress() : run->EndNodeAddress();
            // The snapshot must come before the assignment, because it has to hold the old number.
            // It covers just the one node number, at its address inside the run, and undo can then
            // restore that end alone.
            record.AddSnapshot(end, sizeof *end, UndoAllFlags);
            *end = to;
        }))
        return;
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateSuperElementBox();
    shell.SelectSuperElement(run->GetNumber());
    ProcessRunsWithListing();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::DetachRunEndUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && GetNodeAtCurrentRunEnd() != 0 && SelectedRuns.GetCount() == 1);
}

void TPipelineDoc::InsertNumberedNode()
{
    // The warning appears when the first free number lies above the last internal one. With
    // cExtNode at 20 and numbers 1 to 20 taken, 21 is proposed and the user is asked; if 15 is
    // free, there is no question.
    const std::int32_t proposed = FirstFreeNodeNumber(1);
    if (cExtNode != NotGiven && cExtNode < proposed &&
        !AnsweredYes("При вставке узла будет изменён\nномер последнего внутреннего узла!\n\nПродолжить?",
                     MB_ICONWARNING))
        return;
    std::int32_t number = 0;
    // The user may change the proposed number in the dialog, so the node is added with the answer
    // and not with the proposal.
    if (AskNodeNumber(*this, proposed, 101160, number))
        AddNode(number);
}

void TPipelineDoc::InsertNumberedNodeUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && CanInsertNodeAtCurrentSection());
}

void TPipelineDoc::InsertNodes()
{
    AddNodes();
}

void TPipelineDoc::InsertNodesUpdate(TActionBinding& binding)
{
    binding.SetEnabled(false);
    binding.SetVisible(false);
}

void TPipelineDoc::DeleteSelectedNodes()
{
    // Node numbers are collected before the selection is cleared, since they come from the
    // selected sections. Several sections can lie at one node, so duplicates are dropped and each
    // node is joined once.
    std::vector<std::int32_t> nodes;
    for (const TSection* section : SelectedSections) {
        const std::int32_t node = section->GetNodeNumber();
        if (CanDeleteNode(node) && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    }
    ClearSelection();
    if (!nodes.empty())
        RunEditStep(nullptr, ResultAll, [&](TUndoRecord& record) {
            std::vector<TSuperElement*> runs;
            for (const std::int32_t node : nodes) {
                runs.clear();
                // The runs are looked up again for each node, because an earlier join may have
                // replaced one of them. With runs 1-2, 2-3 and 3-4, removing node 2 changes what
                // meets at node 3. A node that no longer has exactly two runs is passed over.
                if (CollectRunsAtNode(node, runs) != 2)
                    continue;
                if (!JoinRunsAtNode(node, runs[0], runs[1], &record)) {
                    char text[128];
                    std::snprintf(text, sizeof text, "Ошибки в геометрии после удаления узла %d\nОбратитесь к разработчикам!",
                                  node);
                    GetShellServices().ShowTrayBalloon(text, nullptr, BalloonError);
                    // The first failure ends the loop: the remaining nodes stay, and joins already
                    // made are not taken back here.
                    break;
                }
            }
        });
    SetModified(1);
    SetStaleResults(ResultAll);
    // Joining leaves fewer runs, so they are renumbered before the run box and the other views are
    // refreshed.
    RenumberRuns();
    TShellServices& shell = GetShellServices();
    shell.UpdateSuperElementBox();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(true);
    shell.UpdateNavigationBoxes();
}

void TPipelineDoc::DeleteSelectedNodesUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && CanDeleteNodeAtSelectedSections());
}

void TPipelineDoc::RenumberNode()
{
    const TSection* section = GetCurrentSection();
    if (section == nullptr || !section->IsAtNode())
        return;
    const std::int32_t from = section->GetNodeNumber();
    std::int32_t to = 0;
    if (!AskNodeNumber(*this, from, 0, to) || !ConfirmNodeLimit(from, to))
        return;
    const CVector3D point = section->Coordinates;
    // The coordinates go along with the number, so that the model can tell this node from another
    // place that already uses the new number. The base class name in the call below is needed
    // because the command of the same name hides the inherited method.
    const float place[3] = {point.x, point.y, point.z};
    // A number that another place holds is refused by the model: no step
    // and no change are reported then.
    if (!RunEditStep(nullptr, ResultAll, [&](TUndoRecord& record) { TPipeline::RenumberNode(from, to, place, &record); }) ||
        DropUnchangedStep())
        return;
    FinishNodeNumbering();
}

void TPipelineDoc::RenumberNodeUpdate(TActionBinding& binding)
{
    const TSection* section = GetCurrentSection();
    binding.SetEnabled(IsPipelineViewActive() && section != nullptr && section->IsAtNode());
}

void TPipelineDoc::MakeNodeInternal()
{
    const TSuperElement* run = GetCurrentRun();
    const TSection* section = GetCurrentSection();
    if (run == nullptr)
        return;
    // The start node is taken only when the current section is the first one. Otherwise, and also
    // when there is no current section, the end node is used.
    const std::int32_t node =
        section != nullptr && section->GetIndex() == 0 ? run->GetStartNode() : run->GetEndNode();
    if (!RunEditStep(nullptr, ResultAll, [&](TUndoRecord& record) { MakeNodeExternal(node, &record); }) ||
        DropUnchangedStep())
        return;
    FinishNodeNumbering();
}

void TPipelineDoc::MakeNodeInternalUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && GetNodeAtCurrentRunEnd() != 0 && !IsCurrentNodeWithinExtNodes());
}

void TPipelineDoc::CutInNode()
{
    InsertNodeAtCrossing(true);
}

void TPipelineDoc::CutInNodeUpdate(TActionBinding& binding)
{
    // The command and its availability test share InsertNodeAtCrossing, so the conditions for
    // cutting in a node are kept in one place; the argument is true only for the command itself.
    binding.SetEnabled(IsEditingAllowed() && InsertNodeAtCrossing(false));
}
