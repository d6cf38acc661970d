/*
 * Supplies the navigation boxes with text from the current document and turns a choice in them
 * into a selection there. The run, segment and section boxes form a chain: a chosen run decides
 * which segments are listed, and the current segment decides the sections. The load variant and
 * grid boxes stand apart and set the document's current index directly. Change handlers check the
 * choice first, then alter the document, and refresh the display where they need to. Nothing works
 * until ConnectNavigationBoxes has run with the main window in place.
 */
#include "NavigationBoxes.h"

#include <cstdio>

#include "Elbow.h"
#include "LoadVariant.h"
#include "MainForm.h"
#include "MainRefresh.h"
#include "MainServices.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "QtText.h"
#include "Razbivka.h"
#include "Section.h"
#include "SelectBox.h"
#include "SuperElement.h"

namespace {
// Names in the boxes are cut to this length.
constexpr int BoxNameLength = 80;
// The views' hint of a new selection.
constexpr int SelectionHint = 4096;
// The index that stands for no section point: the run as a whole.
constexpr std::int32_t WholeRun = 0x7FFFFFFF;

// Asked for on each call and not kept, so every handler has to cope with null while there is no
// main window.
TPipelineDoc* Doc()
{
    return MainForm ? &MainForm->GetDocument() : nullptr;
}

std::string Format(const char* format, int a, int b, int c)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The box a change came from: the box itself or, for keys, its list.
TSelectBox* BoxOf(QObject& sender)
{
    for (QObject* object = &sender; object != nullptr; object = object->parent())
        if (auto* box = dynamic_cast<TSelectBox*>(object))
            return box;
    return nullptr;
}

int ChosenItem(QObject& sender)
{
    const TSelectBox* box = BoxOf(sender);
    return box ? box->GetItemIndex() : -1;
}

void RefreshAfterSelection(TPipelineDoc& doc)
{
    UpdateInputPanel();
    UpdateDocumentScenes();
    doc.UpdateAllViews(SelectionHint, 0);
}

// Gives null for a run without segments as well as for one whose segments are all hidden.
TSegment* FirstVisibleSegment(const TSuperElement& run)
{
    for (TSegment* segment : run.GetSegments())
        if (segment->IsVisible())
            return segment;
    return nullptr;
}

// The view of the active window when it is a pipeline view in a selection mode.
bool ActiveViewSelects()
{
    auto* view = dynamic_cast<TPipelineView*>(GetShellServices().GetActiveProjectView());
    return view != nullptr && view->GetEditMode() == 2;
}
} // namespace

// Entry 0 stands for no run; higher indexes are looked up with FindRun. The text stays empty for a
// negative index, an unknown run or a missing document.
void SEBoxData(const TSelectBox&, int index, std::string& data)
{
    data.clear();
    if (index == 0) {
        data = "Участок не выбран";
        return;
    }
    TPipelineDoc* doc = Doc();
    const TSuperElement* run = doc && index > 0 ? doc->FindRun(index) : nullptr;
    if (run != nullptr)
        data = Format("Участок №%d (%d - %d)", run->GetNumber(), run->GetStartNode(), run->GetEndNode());
}

bool SEBoxDisableItem(const TSelectBox&, int index)
{
    if (index == 0)
        return false;
    TPipelineDoc* doc = Doc();
    const TSuperElement* run = doc && index > 0 ? doc->FindRun(index) : nullptr;
    // An index without a run is barred just like a hidden run, while entry 0 can always be chosen.
    return run == nullptr || !run->IsVisible();
}

void SEBoxChange(QObject& sender)
{
    TPipelineDoc* doc = Doc();
    const int item = ChosenItem(sender);
    if (doc == nullptr || item < 0)
        return;
    if (item == 0) {
        doc->ClearSelection();
        RefreshAfterSelection(*doc);
        return;
    }
    TSuperElement* run = doc->FindRun(item);
    if (run == nullptr)
        return;
    // A hidden run is refused even if the choice gets this far: the selection goes back to the
    // current run, or to 0 when there is none.
    if (!run->IsVisible()) {
        const TSuperElement* current = doc->GetCurrentRun();
        SelectSuperElement(current ? current->GetNumber() : 0);
        return;
    }
    TSegment* segment = FirstVisibleSegment(*run);
    // The run is selected as a whole when the active view is in its selection mode, or when the
    // run has no visible segment to start from. Otherwise the selection goes to the start of the
    // first visible segment.
    if (ActiveViewSelects() || segment == nullptr) {
        doc->SelectRunItem(run, WholeRun, 4);
        RefreshAfterSelection(*doc);
        UpdateSegmentBox();
        // No single segment is chosen now, so the box must not go on showing one.
        if (MainForm && MainForm->SegmentBox)
            MainForm->SegmentBox->SetItemIndex(-1);
        return;
    }
    doc->SelectAt(segment, segment->GetStartIndex(), 4);
    // Entry 0 of the section box is the segment's start index, the very point just selected.
    if (MainForm && MainForm->SectionBox)
        MainForm->SectionBox->SetItemIndex(0);
}

void SegmentBoxData(const TSelectBox&, int index, std::string& data)
{
    data.clear();
    TPipelineDoc* doc = Doc();
    const TSuperElement* run = doc ? doc->GetCurrentRun() : nullptr;
    // A current run implies a document, so the second test may use doc without checking it again.
    if (run == nullptr || doc->GetCurrentSegment() == nullptr)
        return;
    const TSegment* segment = run->GetSegmentByOrdinal(index);
    if (segment == nullptr)
        return;
    const char* kind = segment->GetKindName();
    char text[96];
    // SegmentBoxChange reads the start index back out of this text, so the number and the dash
    // after it must keep their form.
    std::snprintf(text, sizeof text, "%d - %d (%s)", segment->GetStartIndex(), segment->GetEndIndex(),
                  kind ? kind : "");
    data = text;
}

bool SegmentBoxDisableItem(const TSelectBox&, int)
{
    // Hidden segments are not barred in the list; SegmentBoxChange turns them down after the
    // choice.
    return false;
}

void SegmentBoxChange(QObject& sender)
{
    TPipelineDoc* doc = Doc();
    const TSelectBox* box = BoxOf(sender);
    if (doc == nullptr || box == nullptr || box->GetItemIndex() < 0)
        return;
    int start = -1;
    // The second number is matched but not stored, so one converted value means success: "12 - 15
    // (...)" gives a start of 12. An empty entry converts nothing and is ignored.
    if (std::sscanf(box->GetEntryText(box->GetItemIndex()).c_str(), "%d - %*d", &start) != 1)
        return;
    // Happens before the segment is looked up, so the element selection is cleared even when the
    // choice is then refused.
    doc->ClearElementSelection();
    TSuperElement* run = doc->GetCurrentRun();
    TSegment* chosen = nullptr;
    if (run != nullptr)
        for (TSegment* segment : run->GetSegments())
            if (segment->GetStartIndex() == start)
                chosen = segment;
    if (chosen != nullptr && chosen->IsVisible()) {
        doc->SelectAt(chosen, start, 4);
        UpdateSectionBox();
        RefreshAfterSelection(*doc);
        return;
    }
    // The choice was refused, so the box returns to the current segment, or to no entry if there
    // is none.
    const TSegment* current = doc->GetCurrentSegment();
    if (MainForm && MainForm->SegmentBox)
        MainForm->SegmentBox->SetItemIndex(current ? current->GetIndexInRun() : -1);
}

void SectionBoxData(const TSelectBox&, int index, std::string& data)
{
    data.clear();
    TPipelineDoc* doc = Doc();
    const TSegment* segment = doc ? doc->GetCurrentSegment() : nullptr;
    if (segment == nullptr || index < 0)
        return;
    // A segment other than an elbow numbers its sections onward from its start: with a start of
    // 12, entry 3 reads 15. An elbow has three entries instead, its start, a fixed word and its
    // end.
    if (dynamic_cast<const TElbow*>(segment) == nullptr) {
        data = std::to_string(segment->GetStartIndex() + index);
        return;
    }
    switch (index) {
    case 0:
        data = std::to_string(segment->GetStartIndex());
        break;
    case 1:
        data = "отвод";
        break;
    case 2:
        data = std::to_string(segment->GetEndIndex());
        break;
    default:
        break;
    }
}

void SectionBoxChange(QObject&)
{
    TPipelineDoc* doc = Doc();
    TSegment* segment = doc ? doc->GetCurrentSegment() : nullptr;
    // The section comes from GetSelectedSection and not from the sender; -1 means that none is
    // chosen.
    const int section = GetSelectedSection();
    if (segment != nullptr && section != -1)
        doc->SelectAt(segment, section, 4);
}

void LoadVariantBoxData(const TSelectBox&, int index, std::string& data)
{
    data.clear();
    TPipelineDoc* doc = Doc();
    const TLoadVariant* variant = doc ? doc->LoadVariants.At(index) : nullptr;
    if (variant == nullptr)
        return;
    const char* name = variant->GetShortName(BoxNameLength);
    // Entry 0 shows its name alone; the others carry their index as the number, so entry 3 is
    // shown as №3.
    if (index == 0) {
        data = name;
        return;
    }
    char text[160];
    std::snprintf(text, sizeof text, "Вариант нагрузки №%d. %s", index, name);
    data = text;
}

void LoadVariantBoxChange(QObject& sender)
{
    TPipelineDoc* doc = Doc();
    TSelectBox* box = BoxOf(sender);
    const int item = box ? box->GetItemIndex() : -1;
    // Choosing the current variant again ends here, so it does not mark the document as modified.
    if (doc == nullptr || item < 0 || item == doc->CurrentVariant)
        return;
    box->setToolTip(ToQString(box->GetEntryText(item)));
    doc->SetModified(true);
    // Stored before the updates below, so that they already find the new variant.
    doc->CurrentVariant = item;
    SyncFragmentWindow(false);
    UpdateDocumentScenes();
    doc->UpdateAllViews(SelectionHint, 0);
    PlaceElementSheet();
    UpdateInputPanel();
}

void RazbivkaBoxData(const TSelectBox&, int index, std::string& data)
{
    data.clear();
    TPipelineDoc* doc = Doc();
    const TRazbivka* grid = doc ? doc->GetGrid(index) : nullptr;
    if (grid == nullptr)
        return;
    char text[160];
    // Grids are counted from 0 in the document but from 1 on screen: index 0 is shown as №1.
    std::snprintf(text, sizeof text, "Оси №%d. %s", index + 1, grid->GetShortName(BoxNameLength));
    data = text;
}

bool RazbivkaBoxDisableItem(const TSelectBox&, int index)
{
    TPipelineDoc* doc = Doc();
    const TRazbivka* grid = doc && index >= 0 ? doc->GetGrid(index) : nullptr;
    return grid == nullptr || !grid->IsVisible();
}

void RazbivkaBoxChange(QObject& sender)
{
    TPipelineDoc* doc = Doc();
    const int item = ChosenItem(sender);
    if (doc != nullptr && item >= 0 && item != doc->CurrentGrid)
        doc->CurrentGrid = item;
}

void UpdateRunBoxCount(TSelectBox& box)
{
    TPipelineDoc* doc = Doc();
    const int runs = doc ? doc->GetRuns().GetCount() : 0;
    // Three runs give four entries, 0 to 3, because of the entry for no run. Without runs that
    // entry goes too.
    box.SetCount(runs > 0 ? runs + 1 : 0);
    box.setEnabled(runs > 0);
}

void ConnectNavigationBoxes()
{
    if (MainForm == nullptr)
        return;
    if (TSelectBox* box = MainForm->SEBox) {
        box->OnData = SEBoxData;
        box->OnDisableItem = SEBoxDisableItem;
        // Switched on for the run and grid boxes, whose handlers can refuse an entry; the segment
        // box's handler never does.
        box->SetDisableItem(true);
        box->OnChange = SEBoxChange;
    }
    if (TSelectBox* box = MainForm->SegmentBox) {
        box->OnData = SegmentBoxData;
        box->OnDisableItem = SegmentBoxDisableItem;
        box->OnChange = SegmentBoxChange;
    }
    if (TSelectBox* box = MainForm->SectionBox) {
        box->OnData = SectionBoxData;
        box->OnChange = SectionBoxChange;
    }
    if (TSelectBox* box = MainForm->LoadVariantBox) {
        box->OnData = LoadVariantBoxData;
        box->OnChange = LoadVariantBoxChange;
    }
    if (TSelectBox* box = MainForm->RazbivkaBox) {
        box->OnData = RazbivkaBoxData;
        box->OnDisableItem = RazbivkaBoxDisableItem;
        box->SetDisableItem(true);
        box->OnChange = RazbivkaBoxChange;
    }
}
