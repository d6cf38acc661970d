// The run commands: deleting, reversing and adding whole runs, each one
// undoable step.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Mat.h"
#include "Node.h"
#include "OpenGLView.h"
#include "Pipe.h"
#include "PipeCatalogueChooser.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {
// Takes null as "no node", so AddRun can pass the result of FindNode straight in. With several
// tees in the node's list, the earliest one is returned.
TTroinik* FirstTee(const TNode* node)
{
    if (node != nullptr)
        for (TElement* element : node->Elements)
            if (auto* tee = dynamic_cast<TTroinik*>(element))
                return tee;
    return nullptr;
}

// The run's direction continued out of the node where it starts or ends.
CVector3D DirectionOutOf(const TSuperElement* run, std::int32_t node)
{
    // A section's Increment is the vector that leads to it from the vertex before, so at the start
    // of the run it points into the run and is negated. With (500, 0, 0) at the first vertex after
    // section 0, the answer is (-500, 0, 0). A run that starts and ends at the same node is
    // treated as starting there.
    if (run->GetStartNode() == node) {
        const TSection* vertex = run->GetSection(run->FindVertexAfter(0));
        if (vertex == nullptr)
            ThrowText("Нарушение дипазона");
        return -vertex->Increment;
    }
    // At the other end the last Increment already points out of the run. The length is kept in
    // both cases, and AddRun makes use of it.
    const TSection* last = run->GetSection(run->GetSectionCount() - 1);
    if (last == nullptr)
        ThrowText("Нарушение дипазона");
    return last->Increment;
}
} // namespace

void TPipelineDoc::DeleteSelectedRuns()
{
    if (SelectedRuns.IsEmpty())
        return;
    char question[64];
    if (SelectedRuns.GetCount() == 1)
        std::snprintf(question, sizeof question, "Удалить участок №%d?", SelectedRuns.First()->GetNumber());
    else
        std::snprintf(question, sizeof question, "%s", "Удалить выбранные участки?");
    TShellServices& shell = GetShellServices();
    if (shell.ShowAppMessage(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // All selected runs go in one step, so a single undo brings them all back.
    RunEditStep("Удаление участка", ResultAll, [this](TUndoRecord& record) {
        // The loop ends when First() gives null, so each pass has to take its run out of the
        // selection before anything else.
        while (TSuperElement* run = SelectedRuns.First()) {
            DeselectRun(run);
            // The end numbers are copied now because they are needed again after the run has been
            // taken out of the document.
            const std::int32_t ends[2] = {run->GetStartNode(), run->GetEndNode()};
            for (std::int32_t number : ends) {
                TNode* node = FindNode(number);
                if (node == nullptr)
                    continue;
                // The tee and the vessel go from both end nodes even when other runs still meet
                // there; the node itself is dealt with further down.
                RemoveTeeOfNode(number, record);
                if (TVessel* vessel = node->TakeVessel())
                    record.AddObjectRemoved(vessel, UndoAllFlags);
            }
            if (TakeRun(run))
                record.AddObjectRemoved(run, UndoAllFlags);
            // Counting has to wait until the run is out, or its own ends would keep both nodes
            // alive. Deleting run 1-2 beside run 2-3 leaves no run end at node 1, which is
            // detached, and one at node 2, which stays.
            for (std::int32_t number : ends) {
                if (CountRunEnds(number) != 0)
                    continue;
                if (TNode* node = DetachNode(number))
                    record.AddObjectRemoved(node, UndoAllFlags);
            }
        }
    });
    RenumberRuns();
    ClearSelection();
    ProcessRunsWithListing();
    shell.UpdateSuperElementBox();
    SetModified(1);
    SetStaleResults(ResultAll);
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    shell.UpdateNavigationBoxes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::ReverseCurrentRun()
{
    TSuperElement* run = GetCurrentRun();
    TSegment* segment = GetCurrentSegment();
    if (run == nullptr || segment == nullptr)
        return;
    // The indices are read before the reversal, since afterwards the same sections carry mirrored
    // numbers.
    const TSection* current = GetCurrentSection();
    const std::int32_t s = current != nullptr ? current->GetIndex() : 0;
    const std::int32_t n = run->GetSectionCount();
    const TSection* segmentEnd = segment->GetEndSection();
    const std::int32_t e = segmentEnd != nullptr ? segmentEnd->GetIndex() : 0;
    if (!RunEditStep("Изменение направления участка", ResultAll,
                     [run](TUndoRecord& record) { run->Reverse(&record); }))
        return;
    ProcessRunsWithListing();
    TShellServices& shell = GetShellServices();
    shell.UpdateSuperElementBox();
    // Section i of n becomes section n - 1 - i, so the old end of the segment is its new start.
    // With n = 6, a segment from 1 to 3 and section 2 current, the segment now starts at 6 - 4 = 2
    // and the section is 6 - 2 - 1 = 3.
    const std::int32_t mirrored = n - (e + 1);
    if (mirrored >= 0 && mirrored < run->GetSectionCount() && run->GetSection(mirrored)->Segment != nullptr)
        SelectAt(run->GetSection(mirrored)->Segment, n - s - 1, 4);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    SetModified(1);
    SetStaleResults(ResultAll);
}

// Opens no undo step of its own: each reversal is written to the record the caller passes. If the
// results may not be discarded, it returns false before any run has been touched.
bool TPipelineDoc::ReverseSelectedRuns(TUndoRecord* undo)
{
    if (!DiscardResults(ResultAll, true))
        return false;
    for (TSuperElement* run : SelectedRuns)
        run->Reverse(undo);
    SetModified(1);
    StaleResults = ResultAll;
    return true;
}

TSuperElement* TPipelineDoc::AddRunDialog()
{
    TShellServices& shell = GetShellServices();
    TNewAreaDlgData dialog;
    const TSection* current = GetCurrentSection();
    dialog.Pipeline = this;
    dialog.BaseSection = current;
    const std::int32_t endNode = current != nullptr ? current->GetNodeNumber() : 0;
    // A current section that is a node becomes the start of the new run, and only the far end
    // needs a free number. A node number of 0 means there is none.
    if (current != nullptr && current->IsAtNode() && endNode != 0) {
        dialog.EditNAU = endNode;
        dialog.EditKOU = FirstFreeNodeNumber(1);
    } else {
        dialog.EditNAU = FirstFreeNodeNumber(1);
        // The second search begins one past the first number, because that number is not in use
        // yet and could be offered twice: after 7 the search starts at 8.
        dialog.EditKOU = FirstFreeNodeNumber(dialog.EditNAU + 1);
        // Where no node can be inserted at the current section the run cannot branch off there, so
        // the break is ticked and locked.
        if (current != nullptr && !CanInsertNodeAtCurrentSection()) {
            dialog.cbBreak = true;
            dialog.cbBreakEnabled = false;
        }
    }
    // Item 0 of the run box is "no run chosen": the new run then goes after the last one.
    const int chosen = shell.GetSelectedSuperElement();
    dialog.SEBox = chosen > 0 ? chosen : GetRuns().GetCount();
    if (!shell.ExecuteNewAreaDialog(dialog))
        return nullptr;
    // The dialog answers whether the run starts with a break; without a
    // base point it starts at the global point the vector gives.
    const bool withBreak = current != nullptr && dialog.cbBreak;
    return AddRun(dialog.EditNAU, dialog.EditKOU, dialog.SEBox, withBreak, dialog.EditX, dialog.EditY, dialog.EditZ);
}

TSuperElement* TPipelineDoc::AddRun(std::int32_t startNode, std::int32_t endNode, std::int32_t position,
                                    bool withBreak, float x, float y, float z)
{
    TShellServices& shell = GetShellServices();
    for (std::int32_t number : {startNode, endNode}) {
        // A number that has no node yet passes this test. The check stands before the edit step,
        // so a refusal leaves the document and the undo list as they were.
        const TTroinik* tee = FirstTee(FindNode(number));
        if (tee != nullptr && tee->Form == TeeFormDetail) {
            char text[128];
            std::snprintf(text, sizeof text, "Невозможно добавить новый участок,\nт.к. в узле %d задан тройник",
                          number);
            shell.ShowTrayBalloon(text, nullptr, BalloonError);
            return nullptr;
        }
    }
    // Both pointers are filled inside the step and read after it, for the selection and the return
    // value.
    TSuperElement* added = nullptr;
    TPipe* pipe = nullptr;
    const bool done = RunEditStep("Добавление участка", ResultAll, [&](TUndoRecord& record) {
        TSection* current = GetCurrentSection();
        // The cut gives the current section the number startNode, so it must come before the
        // FindNodeSection calls, which look that node up.
        if (!withBreak && CanInsertNodeAtCurrentSection())
            SplitRunAtSection(startNode, current, &record);
        // Direction and length of the new run.
        const TSection* startAt = FindNodeSection(startNode);
        const TSection* endAt = FindNodeSection(endNode);
        // This default of 1000 along x remains when the two nodes are not both present and no run
        // meets at the start node.
        CVector3D u(1000.0f, 0.0f, 0.0f);
        // With both nodes already in place the run simply spans the gap between them.
        if (startAt != nullptr && endAt != nullptr) {
            u = endAt->Coordinates - startAt->Coordinates;
        } else {
            std::vector<TSuperElement*> meeting;
            CollectRunsAtNode(startNode, meeting);
            // A single run at the start node is continued straight on, with the length of its last
            // stretch.
            if (meeting.size() == 1) {
                u = DirectionOutOf(meeting.front(), startNode);
            } else if (meeting.size() >= 2) {
                // When three or more runs meet, only the first and the last collected decide the
                // direction.
                CVector3D v = DirectionOutOf(meeting.front(), startNode);
                CVector3D w = DirectionOutOf(meeting.back(), startNode);
                const TSuperElement* currentRun = current != nullptr ? current->GetRun() : nullptr;
                float length = 1000.0f;
                // The lengths are measured before the vectors are normalised. If both runs are the
                // current one, the second length wins.
                if (meeting.front() == currentRun)
                    length = v.Length();
                if (meeting.back() == currentRun)
                    length = w.Length();
                v = Normalize(v);
                w = Normalize(w);
                // The new run follows the bisector: (1, 0, 0) and (0, 1, 0) give about (0.707,
                // 0.707, 0). Opposite vectors sum to zero and cannot be normalised, so for (1, 0,
                // 0) and (-1, 0, 0), where the dot product plus one is 0, the horizontal
                // perpendicular (0, 1, 0) is used. A vertical line has no such perpendicular,
                // hence the x axis.
                if (std::fabs(DotProduct(v, w) + 1.0f) >= 0.001f)
                    u = Normalize(v + w);
                else if (std::fabs(v.z) <= 0.999f)
                    u = CVector3D(-v.y, v.x, 0.0f);
                else
                    u = CVector3D(1.0f, 0.0f, 0.0f);
                u = u * length;
            }
        }

        auto* run = new TSuperElement(this);
        for (int i = 0; i < 2; ++i)
            run->AddSection(new TSection());
        if (startAt != nullptr)
            run->GetSection(0)->Coordinates = startAt->Coordinates;
        if (endAt != nullptr)
            run->GetSection(1)->Coordinates = endAt->Coordinates;
        pipe = new TPipe();
        NoteShapeChange();
        // The pipe hangs on section 0, its start; section 1 only closes it. This has to be set
        // before the segment list is rebuilt.
        run->GetSection(0)->Segment = pipe;
        for (int i = 0; i < 2; ++i)
            run->GetSection(i)->RelinkElements();
        run->RebuildSegmentList();
        run->SetStartNode(startNode);
        run->SetEndNode(endNode);
        // With a break the vector is an offset from the current section and replaces any start
        // coordinates set above. Without a current section or a known start node it is the start
        // point itself.
        if (withBreak && current != nullptr)
            run->GetSection(0)->Coordinates = current->Coordinates + CVector3D(x, y, z);
        else if (current == nullptr && startAt == nullptr)
            run->GetSection(0)->Coordinates = CVector3D(x, y, z);
        const std::int32_t count = GetRuns().GetCount();
        // The position is clamped to the list: with 3 runs, -1 becomes 0, 2 stays 2 and 7 becomes
        // 3.
        InsertRun(position <= 0 ? 0 : position < count ? position : count, run);
        record.AddObjectAdded(run, UndoAllFlags);
        added = run;
        RenumberRuns();

        // Zero, negative and INT_MAX values of cExtNode switch this block off. With a limit of 10,
        // a run from 8 to 12 gets a TMertvOpor at node 12 only.
        if (cExtNode > 0 && cExtNode != INT_MAX) {
            for (std::int32_t number : {startNode, endNode}) {
                if (number <= cExtNode)
                    continue;
                TNode* node = FindNode(number);
                if (node == nullptr) {
                    node = GetOrCreateNode(number);
                    record.AddObjectAdded(node, UndoAllFlags);
                }
                // An existing support must not be recorded as added, or undoing this step would
                // take it away.
                bool anchored = false;
                for (TElement* element : node->Elements)
                    anchored = anchored || dynamic_cast<TMertvOpor*>(element) != nullptr;
                if (!anchored)
                    record.AddObjectAdded(node->GetOrCreateMertvOpor(), UndoAllFlags);
            }
        }
        run->GetSection(1)->Increment = u;
        ProcessRunsWithListing();

        // The pipe's values: from the current pipe, else the catalogue; the
        // material from the current segment, else the material box.
        TSegment* currentSegment = current != nullptr ? GetCurrentSegment() : nullptr;
        if (const auto* currentPipe = dynamic_cast<const TPipe*>(currentSegment))
            pipe->AssignPipeAttrib(currentPipe);
        else
            ChoosePipeFromCatalogue(*pipe);
        if (currentSegment != nullptr) {
            pipe->Assign(*currentSegment);
        } else {
            const int index = shell.GetSelectedMaterialIndex();
            if (index >= 0 && index < Materials.GetCount()) {
                // MatDB counts from 1 while the list counts from 0, so index 2 is stored as 3.
                pipe->MatDB = index + 1;
                std::snprintf(pipe->MatName, sizeof pipe->MatName, "%s", Materials.At(index)->Name.c_str());
            }
        }
    });
    if (!done)
        return nullptr;
    shell.UpdateDocumentScenes();
    // The count already includes the new run, so 1 means the document had none before.
    UpdateAllViews(GetRuns().GetCount() == 1 ? HintFirstRunAdded : HintRunAdded, 0);
    shell.UpdateSuperElementBox();
    const auto* view = dynamic_cast<const TPipelineViewPort*>(static_cast<const TViewObject*>(shell.GetActiveProjectView()));
    if (view != nullptr && (view->GetEditMode() == 1 || view->GetEditMode() == 2))
        SelectAt(pipe, 1, 4);
    shell.SyncFragmentWindow(false);
    shell.UpdateNavigationBoxes();
    SetModified(1);
    SetStaleResults(ResultAll);
    return added;
}
