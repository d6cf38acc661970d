// The selection and visibility commands: selecting at a section in the four
// modes, selecting runs, select-all and invert, hiding and showing segments.
#include <vector>

#include "AddStress.h"
#include "Dyn.h"
#include "DynLib.h"
#include "ElementIterators.h"
#include "Marker.h"
#include "Mass.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "Power.h"
#include "Rastag.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "Vessel.h"
#include "Vibr.h"

namespace {
// These values arrive as plain numbers from other methods: AddSegmentStep passes 1 to SelectAt and
// ReplaceSegment passes 4. A number outside the range changes no selection, but the current
// section is still set.
enum : int { ModeAdd = 1, ModeRemove = 2, ModeToggle = 3, ModeReplace = 4 };

// Elements that select-all and invert never take on the runs.
bool IsRunSelectable(const TElement* element)
{
    // Hidden elements are refused before their type is looked at. The test is applied to what
    // stands along the runs; SelectAll takes the elements of nodes by a rule of its own.
    if (!element->IsVisible())
        return false;
    return dynamic_cast<const TMarker*>(element) == nullptr && dynamic_cast<const TPower*>(element) == nullptr &&
           dynamic_cast<const TMass*>(element) == nullptr && dynamic_cast<const TRastag*>(element) == nullptr &&
           dynamic_cast<const TAddStress*>(element) == nullptr && dynamic_cast<const TDynLib*>(element) == nullptr &&
           dynamic_cast<const TVibr*>(element) == nullptr && dynamic_cast<const TDyn*>(element) == nullptr &&
           dynamic_cast<const TVessel*>(element) == nullptr;
}

// SelectAt asks this after deselecting a segment, to decide whether its run may stay selected.
bool AnySegmentSelected(const TSuperElement* run)
{
    for (const TSegment* segment : run->GetSegments())
        if (segment->IsSelected())
            return true;
    return false;
}

// Also false for a run without segments, so the hide commands deselect such a run too.
bool AnySegmentVisible(const TSuperElement* run)
{
    for (const TSegment* segment : run->GetSegments())
        if (segment->IsVisible())
            return true;
    return false;
}
} // namespace

void TPipelineDoc::RefreshAfterSelection()
{
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    UpdateAllViews(HintDisplayChanged, 0);
    shell.UpdateNavigationBoxes();
}

// Visibility counts as a change of the document, so the modified mark is set, while a mere
// selection does not set it. The calculated results are not marked stale.
void TPipelineDoc::RefreshAfterVisibility()
{
    RefreshAfterSelection();
    SetModified(1);
}

// Applies a click on a segment at a given section. In each of the four modes the selected elements
// are replaced by those found at that section, while the segments and runs follow the mode. The
// returned value is 0 on every path.
int TPipelineDoc::SelectAt(TSegment* segment, std::int32_t sectionIndex, int mode)
{
    if (segment == nullptr)
        return 0;
    TSuperElement* run = segment->GetRun();
    TSection* section = run != nullptr ? run->GetSection(sectionIndex) : nullptr;
    // Collected once, before the selection changes. Without a section the list stays empty, and
    // replaceElements then simply clears the element selection.
    std::vector<TElement*> attached;
    if (section != nullptr)
        CollectSectionElements(section, attached);
    const auto replaceElements = [&] {
        ClearElementSelection();
        for (TElement* element : attached)
            SelectElement(element);
    };
    const auto add = [&] {
        // A segment already selected is not selected twice, but its elements are still replaced,
        // so clicking another section of the same segment moves the element selection there.
        if (!segment->IsSelected()) {
            SelectRun(run);
            SelectSegment(segment);
        }
        replaceElements();
    };
    const auto remove = [&] {
        if (segment->IsSelected()) {
            // The segment must be deselected before the run is tested, or the test would still
            // find it. The run stays selected as long as another of its segments is.
            DeselectSegment(segment);
            if (run != nullptr && !AnySegmentSelected(run))
                DeselectRun(run);
        }
        replaceElements();
    };
    switch (mode) {
    case ModeAdd:
        add();
        break;
    case ModeRemove:
        remove();
        break;
    case ModeToggle:
        if (segment->IsSelected())
            remove();
        else
            add();
        break;
    case ModeReplace:
        ClearRunSelection();
        ClearElementSelection();
        ClearSegmentSelection();
        SelectRun(run);
        SelectSegment(segment);
        replaceElements();
        break;
    default:
        break;
    }
    // Set after the switch and for every mode, including removal, so the current section follows
    // the click and is null when the index gave no section.
    SetCurrentSection(section);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    UpdateAllViews(HintSelectionClicked, 0);
    shell.UpdateNavigationBoxes();
    return 0;
}

// The counterpart of SelectAt for a whole run: the mode is applied to the run and to its visible
// segments, while hidden ones keep their state. It sends no refresh itself.
void TPipelineDoc::SelectRunItem(TSuperElement* run, std::int32_t sectionIndex, int mode)
{
    TSection* section = run != nullptr ? run->GetSection(sectionIndex) : nullptr;
    const auto eachVisible = [run](auto&& action) {
        if (run != nullptr)
            for (TSegment* segment : run->GetSegments())
                if (segment->IsVisible())
                    action(segment);
    };
    switch (mode) {
    case ModeAdd:
        if (run != nullptr) {
            SelectedRuns.Remove(run);
            SelectRun(run);
        }
        eachVisible([this](TSegment* s) { SelectSegment(s); });
        break;
    case ModeRemove:
        DeselectRun(run);
        eachVisible([this](TSegment* s) { DeselectSegment(s); });
        break;
    case ModeToggle:
        if (run != nullptr && SelectedRuns.Contains(run)) {
            // The last selected run is not deselected, so toggling it leaves a run selected. Its
            // segments are inverted below all the same.
            if (SelectedRuns.GetCount() > 1)
                DeselectRun(run);
            ClearSectionSelection();
        } else {
            SelectRun(run);
        }
        // Each visible segment flips by its own state, not by that of the run: with the first
        // selected and the second not, only the second is selected afterwards.
        eachVisible([this](TSegment* s) {
            if (s->IsSelected())
                DeselectSegment(s);
            else
                SelectSegment(s);
        });
        break;
    case ModeReplace:
        // With no run given, only the run selection is cleared; segments and elements stay
        // selected, because their clearing is inside the condition.
        ClearRunSelection();
        if (run != nullptr) {
            SelectRun(run);
            ClearSegmentSelection();
            ClearElementSelection();
            eachVisible([this](TSegment* s) { SelectSegment(s); });
        }
        break;
    default:
        break;
    }
    SetCurrentSection(section);
}

// Only ModeToggle can deselect here; with any other mode an item already selected stays as it is.
void TPipelineDoc::ToggleItemSelection(TElement* element, int mode)
{
    if (element == nullptr)
        return;
    if (auto* segment = dynamic_cast<TSegment*>(element)) {
        if (!SelectedSegments.Contains(segment))
            SelectSegment(segment);
        else if (mode == ModeToggle)
            DeselectSegment(segment);
        // The tees at both ends of a segment go along with it, but each is judged by its own
        // state. Toggling a selected segment whose tee is not selected therefore deselects the
        // segment and selects the tee.
        for (bool atEnd : {false, true}) {
            auto* tee = dynamic_cast<TTroinik*>(segment->FindTeeAtEnd(atEnd));
            if (tee == nullptr)
                continue;
            if (!tee->IsSelected())
                SelectElement(tee);
            else if (mode == ModeToggle)
                DeselectElement(tee);
        }
        return;
    }
    if (!SelectedElements.Contains(element))
        SelectElement(element);
    else if (mode == ModeToggle)
        DeselectElement(element);
}

// The parameter has three effects: 0 leaves the run selection alone, 1 replaces it by the runs
// with a visible segment, and any other value only clears it.
void TPipelineDoc::SelectAllSegments(int clearRuns)
{
    if (clearRuns != 0)
        ClearRunSelection();
    for (TSuperElement* run : GetRuns()) {
        bool any = false;
        for (TSegment* segment : run->GetSegments()) {
            if (segment->IsVisible()) {
                SelectSegment(segment);
                any = true;
            }
        }
        if (clearRuns == 1 && any)
            SelectRun(run);
    }
    RefreshAfterSelection();
}

// Reports two things. The return value says whether a segment of this run became selected; changed
// is only ever set to true, so one variable can gather the answer over many runs.
bool TPipelineDoc::InvertVisibleSegments(TSuperElement* run, bool& changed)
{
    bool newlySelected = false;
    for (TSegment* segment : run->GetSegments()) {
        if (!segment->IsVisible())
            continue;
        changed = true;
        if (segment->IsSelected()) {
            DeselectSegment(segment);
        } else {
            SelectSegment(segment);
            newlySelected = true;
        }
    }
    return newlySelected;
}

void TPipelineDoc::InvertSegmentSelection(int deselectRuns)
{
    bool changed = false;
    for (TSuperElement* run : GetRuns()) {
        const bool newlySelected = InvertVisibleSegments(run, changed);
        // A run is dropped when its inversion selected nothing, for example when all its visible
        // segments had been selected. If even one was newly selected, the run keeps its state.
        if (!newlySelected && deselectRuns != 0)
            DeselectRun(run);
    }
    if (changed)
        RefreshAfterSelection();
}

// Adds to the present selection without clearing it first. Runs are marked only when the parameter
// is exactly 1, and only those with a visible segment.
void TPipelineDoc::SelectAll(int markRuns)
{
    for (TSuperElement* run : GetRuns()) {
        bool any = false;
        for (TSegment* segment : run->GetSegments()) {
            if (segment->IsVisible()) {
                SelectSegment(segment);
                any = true;
            }
        }
        if (markRuns == 1 && any)
            SelectRun(run);
        // The cursor has to be reset for each run, because NextElement moves it on through the
        // pointer until it returns null.
        int cursor = RestartIteration;
        while (TElement* element = run->NextElement(&cursor))
            if (IsRunSelectable(element) && !element->IsSelected())
                SelectElement(element);
    }
    // Only the first element of a node is considered, and the exclusions used along the runs are
    // not applied to it.
    for (TNode* node : GetNodes()) {
        TElement* first = node->Elements.First();
        if (first != nullptr && first->IsVisible() && !first->IsSelected())
            SelectElement(first);
    }
    RefreshAfterSelection();
}

// With the parameter at 1 a run is selected when one of its segments became selected. No run is
// deselected here, and the elements on nodes are not visited.
void TPipelineDoc::InvertSelection(int markRuns)
{
    bool changed = false;
    for (TSuperElement* run : GetRuns()) {
        const bool newlySelected = InvertVisibleSegments(run, changed);
        if (markRuns == 1 && newlySelected)
            SelectRun(run);
        int cursor = RestartIteration;
        while (TElement* element = run->NextElement(&cursor)) {
            if (!IsRunSelectable(element))
                continue;
            // Set for an element flipped either way, so the refresh also comes when a run has no
            // visible segment but a selectable element.
            changed = true;
            if (element->IsSelected())
                DeselectElement(element);
            else
                SelectElement(element);
        }
    }
    if (changed)
        RefreshAfterSelection();
}

void TPipelineDoc::SelectAllSections()
{
    for (TSuperElement* run : GetRuns()) {
        // The walk starts from the not-given value, which stands for no section visited yet, and
        // must be set anew for each run.
        std::int32_t cursor = RunValueNotGiven;
        while (TSection* section = run->NextSection(&cursor))
            if (section->IsVisible())
                SelectSection(section);
    }
    GetShellServices().PlaceElementSheet();
    UpdateAllViews(HintDisplayChanged, 0);
}

void TPipelineDoc::InvertSectionSelection()
{
    bool changed = false;
    for (TSuperElement* run : GetRuns()) {
        std::int32_t cursor = RunValueNotGiven;
        while (TSection* section = run->NextSection(&cursor)) {
            if (!section->IsVisible())
                continue;
            changed = true;
            if (section->IsSelected())
                DeselectSection(section);
            else
                SelectSection(section);
        }
    }
    // Without a visible section nothing was inverted, so the views and the element sheet are left
    // as they are.
    if (!changed)
        return;
    UpdateAllViews(HintDisplayChanged, 0);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.PlaceElementSheet();
}

void TPipelineDoc::ShowAll()
{
    if (ShowAllSegments())
        RefreshAfterVisibility();
}

// Shows what adjoins the selected segments but does not select it. Running the command again with
// the same selection therefore reveals nothing further; to go on outwards the new segments have to
// be selected first.
void TPipelineDoc::ShowNeighbours()
{
    bool changed = false;
    std::vector<TSegment*> neighbours;
    for (TSegment* segment : SelectedSegments) {
        // The vector is reused for all segments, so it is emptied before each collection;
        // otherwise earlier neighbours would be gone through again.
        neighbours.clear();
        segment->CollectNeighbours(neighbours);
        for (TSegment* other : neighbours) {
            if (!other->IsVisible()) {
                other->SetVisible(true);
                changed = true;
            }
        }
    }
    if (changed)
        RefreshAfterVisibility();
}

void TPipelineDoc::HideSelected()
{
    if (SelectedSegments.IsEmpty())
        return;
    bool changed = false;
    // Walks the segments of the runs rather than SelectedSegments, because DeselectSegment changes
    // that list while the loop is under way.
    for (TSuperElement* run : GetRuns()) {
        for (TSegment* segment : run->GetSegments()) {
            if (segment->IsVisible() && segment->IsSelected()) {
                DeselectSegment(segment);
                segment->SetVisible(false);
                changed = true;
            }
        }
        if (!AnySegmentVisible(run))
            DeselectRun(run);
    }
    ClearSelection();
    if (changed)
        RefreshAfterVisibility();
}

// Only hides, never shows: a selected segment that is already hidden stays hidden. A run left
// without a visible segment is deselected, while the segment selection is kept.
void TPipelineDoc::ShowOnlySelected()
{
    bool changed = false;
    for (TSuperElement* run : GetRuns()) {
        for (TSegment* segment : run->GetSegments()) {
            if (segment->IsVisible() && !segment->IsSelected()) {
                segment->SetVisible(false);
                changed = true;
            }
        }
        if (!AnySegmentVisible(run))
            DeselectRun(run);
    }
    if (changed)
        RefreshAfterVisibility();
}
