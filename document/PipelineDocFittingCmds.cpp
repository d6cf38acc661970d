// Fittings put into runs at the selected sections: the fittings of the same
// kind that the model already holds and that fit the pipe there are offered
// first; the first line, or no such fitting, leads to the fitting's page.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "ActionBinding.h"
#include "Armature.h"
#include "Compense.h"
#include "DocumentDialogs.h"
#include "Elbow.h"
#include "Flanc.h"
#include "NumberFields.h"
#include "OpenGLView.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Reducer.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuitableFittingLines.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// Commands here collect the pipe data at the selected place, fill a fitting template from a picked
// line or from a page, and only then change the model, so Cancel in a list or page leaves it
// untouched. Elbows go from BuildElbowTemplate to PlaceElbows and may land at many selected
// sections in one undo record. Reducers, valves and expansion joints work at the current section
// and pass through CutInOrWarn, while flanges end in PlaceSupportTemplate. The commands share one
// numbering of answers: negative for Cancel, 0 for a new fitting, and k for element k - 1 of the
// suitable ones.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

// Builds the marker for a number nobody supplied. As an IEEE single the pattern is a NaN, which
// compares unequal even to itself, so test for it with IsGiven and not with ==.
float NotGivenFloat()
{
    float value;
    std::memcpy(&value, &NotGivenBits, sizeof value);
    return value;
}

bool IsGiven(float value)
{
    // The comparison is made on the bits, because a float comparison with a NaN is false whatever
    // the other side holds. Another NaN pattern would therefore count as given.
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != NotGivenBits;
}

const TPipelineViewPort* ActivePipelineView()
{
    // The cast yields null both when no view is active and when the active view is of another
    // type, so callers need just one test.
    const TViewObject* view = GetShellServices().GetActiveProjectView();
    return dynamic_cast<const TPipelineViewPort*>(view);
}

void Warn(const char* text)
{
    GetShellServices().ShowTrayBalloon(text, nullptr, BalloonWarning);
}

// Radians to degrees rounded to 0.1.
float RoundedDegrees(float radians)
{
    return RoundFloat(static_cast<float>(radians * 57.29577951308232), 1);
}

// Line 0 for a new fitting, then the lines of the suitable ones: the line
// chosen, -1 for Cancel.
int ChooseLine(const char* title, const char* newLine, const std::vector<std::string>& fittings)
{
    std::vector<std::string> lines;
    lines.reserve(fittings.size() + 1);
    lines.emplace_back(newLine);
    lines.insert(lines.end(), fittings.begin(), fittings.end());
    return GetDocumentDialogs().ExecuteListDialog(title, lines, 0);
}

// Used for lengths and radii in the list lines as well as for Dh and S, so their unit label must
// also be that of DiameterUnits.
float D(float value)
{
    return InDisplayUnits(value, DiameterUnits);
}

// The two pipes at an elbow place: at a node the two end segments there; at
// a bend the nearest pipe before it and the one starting at it.
bool CollectElbowPipes(const TPipeline& pipeline, const TSection& section, TPipe*& first, TPipe*& second)
{
    // Both results are cleared first, so an early return at a node that does not join exactly two
    // segments leaves no stale pointers behind.
    first = second = nullptr;
    if (section.IsAtNode()) {
        std::vector<TSegment*> segments;
        if (pipeline.CollectSegmentsAtNode(section.GetNodeNumber(), segments) != 2)
            return false;
        first = dynamic_cast<TPipe*>(segments[0]);
        second = dynamic_cast<TPipe*>(segments[1]);
    } else {
        const TSection* before = section.StepBack(false);
        // Sections along a pipe may carry no segment of their own, so the walk goes back to the
        // nearest one that does. With segments at sections 0 and 3 and a bend at 3, it passes 2
        // and 1 and takes the segment of section 0.
        while (before != nullptr && before->Segment == nullptr)
            before = before->StepBack(false);
        first = before != nullptr ? dynamic_cast<TPipe*>(before->Segment) : nullptr;
        second = dynamic_cast<TPipe*>(section.Segment);
    }
    // A segment that is not a pipe was turned into null by the cast, so one such neighbour is
    // enough to fail the place.
    return first != nullptr && second != nullptr;
}
} // namespace

// --- elbows ---

bool TPipelineDoc::CanTakeElbow(const TSection& section, const TElbow* templ) const
{
    // With a null templ the question is asked without a particular elbow. BuildElbowTemplate asks
    // it that way, PlaceElbows asks again with the finished elbow, so a place may pass the first
    // test and fail the second.
    if (section.IsAtNode())
        return CanPlaceElbowAtNode(section.GetNodeNumber(), templ);
    const TSuperElement* run = section.GetRun();
    return run != nullptr && run->CanInsertElbowAt(section.GetIndex(), templ);
}

float TPipelineDoc::GetElbowPlaceAngle(const TSection& section) const
{
    // At a node the angle is taken from 180 to give the turn: 2.0944 radians rounds to 120.0
    // degrees and yields 60.0. At a bend the angle is used as it comes. That branch needs a
    // section with a run, which CanTakeElbow has checked before BuildElbowTemplate calls here.
    if (section.IsAtNode())
        return 180.0f - RoundedDegrees(GetAngleAtNode(section.GetNodeNumber()));
    return RoundedDegrees(section.GetRun()->GetBendAngle(section.GetIndex()));
}

// Condenses the pipes at all usable selected places into one template and returns their common
// angle, or the not-given marker when there is none. The first pipe is copied whole as the
// starting point and the others are merged into it.
float TPipelineDoc::BuildElbowTemplate(TPipe& templ) const
{
    float angle = 0.0f;
    bool first = true;
    for (const TSection* section : SelectedSections) {
        // The marker in angle also serves as the stop signal: after a place without two pipes, or
        // with a different angle, no further places are read.
        if (!IsGiven(angle))
            break;
        if (!CanTakeElbow(*section, nullptr))
            continue;
        const float placeAngle = GetElbowPlaceAngle(*section);
        TPipe* pipes[2];
        if (!CollectElbowPipes(*this, *section, pipes[0], pipes[1])) {
            // An undefined template tells InsertElbows to skip the search for suitable elbows and
            // to open the page without pipe data.
            templ.SetUndefined();
            angle = NotGivenFloat();
            continue;
        }
        for (const TPipe* pipe : pipes) {
            if (first) {
                templ.AssignPipeAttrib(pipe);
                templ.TSegment::AssignGiven(pipe);
                angle = placeAngle;
                first = false;
            } else {
                templ.MergePipeAttrib(pipe);
            }
        }
        // Both angles were rounded to 0.1 degree, so tiny differences in geometry do not count as
        // a mismatch. Places of 90.0 and 90.0 keep 90.0; places of 90.0 and 45.0 give no common
        // angle. The first place always matches, having just set the value.
        if (placeAngle != angle)
            angle = NotGivenFloat();
    }
    return angle;
}

void TPipelineDoc::InsertElbows()
{
    TPipe templPipe;
    const float angle = BuildElbowTemplate(templPipe);
    TElbow templ;
    std::vector<TElbow*> suitable;
    // Stays 0 when no list is shown, so having no suitable elbow and choosing the new line both
    // lead to the page.
    int chosen = 0;
    if (!templPipe.IsUndefined() && CollectSuitableElbows(templPipe, suitable) > 0) {
        std::vector<std::string> lines;
        for (const TElbow* elbow : suitable)
            lines.push_back(FormatLine("%G x %G x %G %s", D(elbow->Dh), D(elbow->S), D(elbow->R),
                                       GetDisplayUnitName(DiameterUnits)));
        chosen = ChooseLine("Подходящие отводы D x S x R", "Новый", lines);
        if (chosen < 0)
            return;
    }
    if (chosen > 0) {
        const TElbow& picked = *suitable[static_cast<std::size_t>(chosen - 1)];
        // The elbow's own data and its segment part are copied by separate calls; the qualified
        // call picks the base class version.
        templ.AssignElbowData(picked);
        templ.TSegment::Assign(picked);
    } else {
        if (!templPipe.IsUndefined())
            templ.TPipe::AssignGiven(&templPipe);
        TTemplatePageRequest page;
        page.Page = TTemplatePage::Elbow;
        page.Template = &templ;
        page.BendAngle = angle;
        // TemplateAngle is left at its default when the places do not share an angle, so that the
        // marker does not end up in the elbow. The page still receives the marker in BendAngle.
        if (IsGiven(angle))
            templ.TemplateAngle = angle;
        if (!GetDocumentDialogs().ExecuteTemplatePage(page))
            return;
    }
    PlaceElbows(templ);
}

// Inserts the template at each selected section that accepts it, collecting the changes in one
// record, so a single Undo covers them all. Places that refuse it are skipped and reported by one
// warning after the loop.
void TPipelineDoc::PlaceElbows(TElbow& templ)
{
    const float notGiven = NotGivenFloat();
    // The template describes a shape and not a position, so its middle point is marked as not
    // given before any insertion.
    templ.GetMiddleSection()->Coordinates = CVector3D(notGiven, notGiven, notGiven);
    TShellServices& shell = GetShellServices();
    auto* record = new TUndoRecord(nullptr);
    bool failed = false;
    bool asked = false;
    TElbow* last = nullptr;
    // The loop runs over a copy of the list, so a change to the selection during an insertion
    // cannot upset the iteration.
    const std::vector<TSection*> places(SelectedSections.begin(), SelectedSections.end());
    for (TSection* section : places) {
        if (!CanTakeElbow(*section, &templ)) {
            failed = true;
            continue;
        }
        // Agreeing drops every result, so only the first place asks.
        if (!asked) {
            // The question comes after the fit test, so a selection where no place accepts the
            // elbow never asks the user to give up results. A refusal comes before the first
            // insertion, when the record is still empty and can simply be deleted.
            asked = true;
            if (!DiscardResults(ResultAll, true)) {
                delete record;
                return;
            }
        }
        const bool atNode = section->IsAtNode();
        TElbow* elbow = InsertElbowAtSection(section, &templ, record);
        if (elbow == nullptr && atNode) {
            AddUndoRecord(record);
            shell.UpdateDocumentScenes();
            UpdateAllViews(HintModelReplaced, 0);
            return;
        }
        if (elbow != nullptr)
            last = elbow;
    }
    if (failed)
        Warn(places.size() < 2 ? "В выбранное сечение не удалось вставить отвод с заданными параметрами!"
                               : "В некоторые выбранные сечения не удалось вставить отвод с заданными параметрами!");
    // An empty record means that no insertion was recorded: it is deleted, and the document is not
    // marked modified. Otherwise AddUndoRecord receives it and it must not be deleted here.
    if (record->IsEmpty()) {
        delete record;
        return;
    }
    AddUndoRecord(record);
    shell.UpdateSuperElementBox();
    ProcessRunsWithListing();
    // Without an active pipeline view the selection is left alone. In edit mode 6 it is cleared,
    // otherwise the last inserted elbow is selected. Its start index is passed as a bitwise
    // complement: index 5 goes in as -6, and index 0 as -1, which keeps it distinct from a plain
    // 0.
    if (const TPipelineViewPort* view = ActivePipelineView()) {
        if (view->GetEditMode() == 6)
            ClearSectionSelection();
        else if (last != nullptr && last->GetStartSection() != nullptr)
            SelectAt(last, ~last->GetStartSection()->GetIndex(), 4);
    }
    SetModified(1);
    SetStaleResults(ResultAll);
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::InsertElbowsUpdate(TActionBinding& binding)
{
    // No elbow is known yet, so the command can be enabled and PlaceElbows may still warn that the
    // chosen elbow does not fit.
    binding.SetEnabled(IsEditingAllowed() && CanInsertElbowAtSelection(nullptr));
}

// --- reducers, valves, expansion joints ---

void TPipelineDoc::CutInOrWarn(TSegment& templ, float length, const char* warning)
{
    // The length is tested before the template's type is looked at, so a fitting that is too long
    // changes nothing. A template that is none of the three types below passes without effect.
    if (!CanInsertAtSelectedSection(length)) {
        Warn(warning);
        return;
    }
    if (auto* reducer = dynamic_cast<TReducer*>(&templ))
        CutInReducer(*reducer);
    else if (auto* valve = dynamic_cast<TArmature*>(&templ))
        CutInValve(*valve);
    else if (auto* joint = dynamic_cast<TCompense*>(&templ))
        CutInCompensator(*joint);
}

// Returns 0 both when nothing suits and when the user wants a new reducer; templ is filled only
// for a positive answer. Callers must treat a negative answer as Cancel.
int TPipelineDoc::ChooseReducer(const TPipe& first, const TPipe& second, TReducer& templ)
{
    std::vector<TReducer*> suitable;
    if (CollectSuitableReducers(first, second, suitable) == 0)
        return 0;
    const char* unit = GetDisplayUnitName(DiameterUnits);
    std::vector<std::string> lines;
    for (const TReducer* reducer : suitable)
        lines.push_back(FormatLine("%G x %G, %G x %G %s, L = %G %s", D(reducer->Dh1), D(reducer->S1), D(reducer->Dh2),
                                   D(reducer->S2), unit, D(reducer->GetLength()), unit));
    const int chosen = ChooseLine("Подходящие переходы", "Новый", lines);
    if (chosen > 0) {
        const TReducer& picked = *suitable[static_cast<std::size_t>(chosen - 1)];
        templ.AssignReducerData(&picked);
        // Length is set explicitly because the callers pass templ.Length to CutInOrWarn, which
        // tests the room with it.
        templ.Length = picked.GetLength();
    }
    return chosen;
}

// A suitable reducer picked from the list is cut in at once. If either neighbour is missing or is
// no pipe, or if the answer is 0, the work is left to AddReducer.
void TPipelineDoc::AddReducerCommand()
{
    const TSection* section = GetCurrentSection();
    const TSegment* current = GetCurrentSegment();
    if (section == nullptr || current == nullptr)
        return;
    std::vector<TSegment*> adjacent;
    // The previous segment first: the reducer's side 1 meets it.
    if (section->CollectTouchingSegments(adjacent) == 2)
        std::swap(adjacent[0], adjacent[1]);
    const TPipe* p1 = adjacent.size() > 0 ? dynamic_cast<const TPipe*>(adjacent[0]) : nullptr;
    const TPipe* p2 = adjacent.size() > 1 ? dynamic_cast<const TPipe*>(adjacent[1]) : nullptr;
    TReducer templ;
    templ.TSegment::Assign(*current);
    if (p1 != nullptr && p2 != nullptr) {
        templ.Dh1 = p1->Dh;
        templ.S1 = p1->S;
        templ.Dh2 = p2->Dh;
        templ.S2 = p2->S;
        const int chosen = ChooseReducer(*p1, *p2, templ);
        if (chosen < 0)
            return;
        if (chosen > 0) {
            // Turned to the direction of the pipes.
            if ((p1->Dh < p2->Dh && templ.Dh2 < templ.Dh1) || (p1->Dh > p2->Dh && templ.Dh1 < templ.Dh2)) {
                // Both pairs are swapped together so that each S stays with its Dh. With p1->Dh =
                // 219, p2->Dh = 159 and a picked reducer of 159 to 219, the template becomes 219
                // to 159. Pipes with equal Dh cause no turn.
                std::swap(templ.Dh1, templ.Dh2);
                std::swap(templ.S1, templ.S2);
            }
            CutInOrWarn(templ, templ.Length, "Не удалось вставить переход заданной длины!");
            return;
        }
    }
    AddReducer();
}

void TPipelineDoc::CutInReducerCommand()
{
    const TSection* section = GetCurrentSection();
    const TSegment* current = GetCurrentSegment();
    if (section == nullptr || current == nullptr)
        return;
    TPipe first;
    TPipe second;
    section->GetPipeDataBothSides(first, second);
    TReducer templ;
    templ.TSegment::Assign(*current);
    int chosen = 0;
    // A zero Dh means that side has no usable pipe data, so there is nothing to match against and
    // the page opens directly.
    if (first.Dh != 0.0f && second.Dh != 0.0f) {
        chosen = ChooseReducer(first, second, templ);
        if (chosen < 0)
            return;
    }
    if (chosen == 0) {
        TTemplatePageRequest page;
        page.Page = TTemplatePage::Reducer;
        page.Template = &templ;
        page.Dh1 = first.Dh;
        page.S1 = first.S;
        page.Dh2 = second.Dh;
        page.S2 = second.S;
        if (!GetDocumentDialogs().ExecuteTemplatePage(page))
            return;
    }
    // The length as the list or the page gave it.
    CutInOrWarn(templ, templ.Length, "Не удалось вставить переход заданной длины!");
}

void TPipelineDoc::CutInValveCommand()
{
    const TSection* section = GetCurrentSection();
    const TSegment* current = GetCurrentSegment();
    if (section == nullptr || current == nullptr)
        return;
    TPipe pipe;
    // Marking the pipe undefined keeps the default values of a fresh TPipe from being matched
    // against the valves in the model.
    if (!section->GetPipeData(pipe))
        pipe.SetUndefined();
    TArmature templ;
    templ.TSegment::Assign(*current);
    std::vector<TArmature*> suitable;
    int chosen = 0;
    if (!pipe.IsUndefined() && CollectSuitableValves(pipe, suitable) > 0) {
        std::vector<std::string> lines;
        for (const TArmature* valve : suitable)
            lines.push_back(FormatLine("%G %s %G %s", D(valve->GetLength()), GetDisplayUnitName(DiameterUnits),
                                       InDisplayUnits(valve->Wmat, ForceUnits), GetDisplayUnitName(ForceUnits)));
        chosen = ChooseLine("Подходящие арматуры", "Новая", lines);
        if (chosen < 0)
            return;
    }
    if (chosen > 0) {
        const TArmature& picked = *suitable[static_cast<std::size_t>(chosen - 1)];
        templ.AssignArmatureData(&picked);
        // The template has the current segment's data from the earlier Assign, so the picked
        // valve's length is set here for the room test.
        templ.Length = picked.GetLength();
    } else {
        TTemplatePageRequest page;
        page.Page = TTemplatePage::Armature;
        page.Template = &templ;
        page.PipeDiameter = pipe.Dh;
        if (!GetDocumentDialogs().ExecuteTemplatePage(page))
            return;
    }
    CutInOrWarn(templ, templ.Length, "Не удалось вставить арматуру заданной длины!");
}

void TPipelineDoc::CutInExpansionJointCommand()
{
    const TSection* section = GetCurrentSection();
    const TSegment* current = GetCurrentSegment();
    if (section == nullptr || current == nullptr)
        return;
    // Nothing given until a pipe gives it: a fresh pipe's zeros would clear
    // every size the vertex's pipe brings.
    TPipe pipe;
    pipe.SetUndefined();
    if (const auto* own = dynamic_cast<const TPipe*>(section->Segment))
        pipe.AssignPipeAttrib(own);
    const TSection* vertex = section;
    // Goes back to the nearest section whose Distance is zero, which may be the starting section
    // itself. If the run out of sections comes first, vertex is null and only the section's own
    // pipe counts.
    while (vertex != nullptr && vertex->Distance != 0.0f)
        vertex = vertex->StepBack(false);
    if (vertex != nullptr)
        if (const auto* before = dynamic_cast<const TPipe*>(vertex->Segment)) {
            // Merging makes sense only when the section had a pipe of its own. Otherwise pipe is
            // still undefined, and the vertex's pipe is taken whole.
            if (IsGiven(pipe.Dh))
                pipe.MergePipeAttrib(before);
            else
                pipe.AssignPipeAttrib(before);
        }
    TCompense templ;
    templ.TSegment::Assign(*current);
    TTemplatePageRequest page;
    page.Page = TTemplatePage::Compense;
    page.Template = &templ;
    // The catalogue searches by both sizes of the pipe cut into; a size no
    // pipe gives is no key.
    page.PipeDiameter = IsGiven(pipe.Dh) ? pipe.Dh : 0.0f;
    page.S1 = IsGiven(pipe.S) ? pipe.S : 0.0f;
    if (!GetDocumentDialogs().ExecuteTemplatePage(page))
        return;
    CutInOrWarn(templ, templ.Length, "Не удалось вставить компенсатор заданной длины!");
}

void TPipelineDoc::AddFittingUpdate(TActionBinding& binding) const
{
    const TSection* section = GetCurrentSection();
    const TSegment* segment = GetCurrentSegment();
    // The tests run from left to right, so the section is known to exist before its index is read.
    // Away from a node the tee test is not reached; at a node the segment must not be at a type 2
    // tee.
    binding.SetEnabled(IsEditingAllowed() && SelectedSegments.GetCount() == 1 && section != nullptr &&
                       section->GetIndex() >= 0 && (!section->IsAtNode() || !segment->IsAtType2Tee()));
}

void TPipelineDoc::CutInFittingUpdate(TActionBinding& binding) const
{
    // Length 0 asks just whether the place can be cut at all, since the fitting is not chosen yet.
    // CutInOrWarn repeats the test with the real length.
    binding.SetEnabled(IsPipelineViewActive() && CanInsertAtSelectedSection(0.0f));
}

// --- flanges ---

void TPipelineDoc::InsertFlanges()
{
    // The command checks the permission itself as well, so it does nothing if reached while its
    // button state is out of date.
    if (!IsFlangeInsertAllowed())
        return;
    const TSection* section = GetCurrentSection();
    TPipe pipe;
    if (section == nullptr || !section->GetPipeData(pipe))
        pipe.SetUndefined();
    TFlanc templ;
    std::vector<TFlanc*> suitable;
    int chosen = 0;
    if (!pipe.IsUndefined() && CollectSuitableFlangeJoints(pipe, suitable) > 0) {
        std::vector<std::string> lines;
        for (const TFlanc* flange : suitable)
            lines.push_back(FormatLine("DBG = %G %s DHG = %G %s PF= %G %s", D(flange->FlancDBG),
                                       GetDisplayUnitName(DiameterUnits), D(flange->FlancDHG),
                                       GetDisplayUnitName(DiameterUnits),
                                       InDisplayUnits(flange->FlancPF, PressureUnits),
                                       GetDisplayUnitName(PressureUnits)));
        chosen = ChooseLine("Подходящие фланцы", "Новая", lines);
        if (chosen < 0)
            return;
    }
    if (chosen > 0) {
        // A picked flange is copied as a whole, unlike the reducer and valve, which keep the
        // current segment's data as their base.
        templ.Assign(*suitable[static_cast<std::size_t>(chosen - 1)]);
    } else {
        TTemplatePageRequest page;
        page.Page = TTemplatePage::Flange;
        page.Template = &templ;
        if (!GetDocumentDialogs().ExecuteTemplatePage(page))
            return;
    }
    PlaceSupportTemplate(templ);
}

void TPipelineDoc::InsertFlangesUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsPipelineViewActive() && IsFlangeInsertAllowed());
}
