/*
 * Carries the document's state over to the main window's selection boxes, element sheet, input
 * panel, fragment window and scenes, and reads the run and section boxes back. The functions are
 * free and find their targets through globals such as MainForm, InputPanel and ElementSheet, whose
 * null checks let calls come while parts of the window do not exist. Document indices and box
 * items differ, so SelectSection and GetSelectedSection translate between them and must stay in
 * step. ApplySelectionCommand changes the document first and then, for some commands, runs the
 * wider refresh itself: sheet, panel, scenes, views, boxes.
 */
#include "MainRefresh.h"
#include "NavigationBoxes.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QTabWidget>
#include <QToolBar>

#include "ActionImages.h"
#include "EditionSettings.h"
#include "Elbow.h"
#include "ElementSheet.h"
#include "ElementTemplates.h"
#include "FragmentWindow.h"
#include "GlobalScene.h"
#include "MainForm.h"
#include "PanelVvoda.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "PrpPage.h"
#include "Section.h"
#include "SelectBox.h"
#include "SuperElement.h"
#include "Toolbar98.h"

namespace {
TPipelineDoc* Doc()
{
    return MainForm ? &MainForm->GetDocument() : nullptr;
}

// The box when its toolbar exists.
TSelectBox* Box(TSelectBox* TMainForm::*box, const char* toolbar)
{
    // The member pointer is handed out only while its toolbar is found, so a non-null result also
    // proves that MainForm exists. Callers rely on this when they use Doc() without a check of
    // their own.
    if (MainForm == nullptr || MainForm->FindToolbar(toolbar) == nullptr)
        return nullptr;
    return MainForm->*box;
}

TSelectBox* RunBox()
{
    return Box(&TMainForm::SEBox, "NavigationToolbar");
}
TSelectBox* SegmentBox()
{
    return Box(&TMainForm::SegmentBox, "NavigationToolbar");
}
TSelectBox* SectionBox()
{
    return Box(&TMainForm::SectionBox, "NavigationToolbar");
}

// Searches the run by address. The result is -1 for a section without a run or one its run does
// not list; the section itself must not be null.
int SectionIndexInRun(const TSection* section)
{
    const TSuperElement* run = section->GetRun();
    if (run == nullptr)
        return -1;
    for (int i = 0; i < run->GetSectionCount(); ++i)
        if (run->GetSection(i) == section)
            return i;
    return -1;
}

void RefreshViews(int hint)
{
    if (TPipelineDoc* doc = Doc())
        doc->UpdateAllViews(hint, 0);
}

// The project view of the active child when the child is a project window.
TProjectView* ActiveProjectView()
{
    if (MainForm == nullptr)
        return nullptr;
    auto* window = dynamic_cast<TProjectWnd*>(MainForm->GetMdiArea()->activeSubWindow());
    // When the active child is no project window, or none is active, a single child window is
    // enough to fall back on the main project window. With several children the result stays null.
    if (window == nullptr && MainForm->GetMdiArea()->subWindowList().size() == 1)
        window = MainForm->GetMainProjectWindow();
    return window ? window->GetView() : nullptr;
}
} // namespace

void UpdateSuperElementBox()
{
    if (TSelectBox* box = RunBox())
        UpdateRunBoxCount(*box);
}

// Items of the run box are run numbers, not positions in a list. A missing box gives 0, the same
// item UpdateNavigationBoxes sets when no run is selected.
int GetSelectedSuperElement()
{
    TSelectBox* box = RunBox();
    return box ? box->GetItemIndex() : 0;
}

void SelectSuperElement(int number)
{
    if (TSelectBox* box = RunBox())
        box->SetItemIndex(number);
}

void UpdateSegmentBox()
{
    TSelectBox* box = SegmentBox();
    if (box == nullptr)
        return;
    // No check of Doc() is needed here, since the box was found through MainForm.
    TSuperElement* run = Doc()->GetCurrentRun();
    box->setEnabled(run != nullptr);
    box->SetCount(run ? static_cast<int>(run->GetSegments().size()) : 0);
}

void UpdateSectionBox()
{
    TSelectBox* box = SectionBox();
    if (box == nullptr)
        return;
    TSegment* segment = Doc()->GetCurrentSegment();
    box->setEnabled(segment != nullptr);
    box->SetCount(segment ? segment->GetPointCount() : 0);
}

// Takes a section index within the run, not within the segment; a negative index stands for the
// middle of an elbow.
void SelectSection(int index)
{
    TSelectBox* box = SectionBox();
    TSegment* segment = Doc() ? Doc()->GetCurrentSegment() : nullptr;
    if (box == nullptr || segment == nullptr)
        return;
    // An elbow has three items: start, middle, end. Starting at 4, it maps index 4 to item 0, a
    // negative index to item 1 and anything else to item 2. Other segments count from their start,
    // so index 6 becomes item 2.
    if (dynamic_cast<TElbow*>(segment) != nullptr)
        box->SetItemIndex(index < 0 ? 1 : index == segment->GetStartIndex() ? 0 : 2);
    else
        box->SetItemIndex(index - segment->GetStartIndex());
}

// The reverse of SelectSection. For an elbow from 4 to 6 the items 0, 1 and 2 give 4, -6 and 6:
// the negated end index marks the middle, and SelectSection turns it back into item 1.
int GetSelectedSection()
{
    TSelectBox* box = SectionBox();
    TSegment* segment = Doc() ? Doc()->GetCurrentSegment() : nullptr;
    if (box == nullptr || segment == nullptr)
        return -1;
    const int item = box->GetItemIndex();
    if (dynamic_cast<TElbow*>(segment) != nullptr) {
        switch (item) {
        case 0:
            return segment->GetStartIndex();
        case 1:
            return -segment->GetEndIndex();
        case 2:
            return segment->GetEndIndex();
        default:
            return -1;
        }
    }
    return item + segment->GetStartIndex();
}

void UpdateLoadVariantBox()
{
    TSelectBox* box = Box(&TMainForm::LoadVariantBox, "LoadVariantToolbar");
    if (box == nullptr)
        return;
    const int count = Doc()->LoadVariants.GetCount();
    // The count goes first so that the current variant is set against the new list; an empty list
    // gets no index.
    box->SetCount(count);
    if (count != 0)
        box->SetItemIndex(Doc()->CurrentVariant);
}

void UpdateRazbivkaBox()
{
    TSelectBox* box = Box(&TMainForm::RazbivkaBox, "RazbivkaBar");
    if (box == nullptr)
        return;
    const int count = Doc()->Razbivki.GetCount();
    box->SetCount(count);
    box->setEnabled(count > 0);
    if (count != 0)
        box->SetItemIndex(Doc()->CurrentGrid);
}

void SelectRazbivka(int index)
{
    if (TSelectBox* box = Box(&TMainForm::RazbivkaBox, "RazbivkaBar"))
        box->SetItemIndex(index);
}

void UpdateNavigationBoxes()
{
    TSelectBox* runBox = RunBox();
    if (runBox == nullptr)
        return;
    // These two hang on the same toolbar as the run box, so the check above covers them as long as
    // all three boxes are created together with it.
    TSelectBox* segmentBox = SegmentBox();
    TSelectBox* sectionBox = SectionBox();
    TSelectBox* variantBox = Box(&TMainForm::LoadVariantBox, "LoadVariantToolbar");
    TProjectView* view = ActiveProjectView();
    TPipelineDoc& doc = *Doc();
    // Without a project view, or in edit modes 5 and 6, the three boxes are reset and disabled;
    // the load variant box keeps its state.
    if (view == nullptr || view->GetEditMode() == 5 || view->GetEditMode() == 6) {
        runBox->SetItemIndex(0);
        segmentBox->SetItemIndex(-1);
        sectionBox->SetItemIndex(-1);
        runBox->setEnabled(false);
        segmentBox->setEnabled(false);
        sectionBox->setEnabled(false);
        return;
    }
    const bool hasRuns = doc.GetRuns().GetCount() > 0;
    runBox->setEnabled(hasRuns);
    if (variantBox)
        variantBox->setEnabled(hasRuns);
    const auto& runs = doc.GetSelectedRuns();
    // One selected run shows its number, none shows item 0, and several show -1: with runs 2 and 5
    // selected no single number would be right.
    runBox->SetItemIndex(runs.GetCount() == 1 ? runs.First()->GetNumber() : runs.GetCount() == 0 ? 0 : -1);

    UpdateSegmentBox();
    const auto& segments = doc.GetSelectedSegments();
    segmentBox->SetItemIndex(segments.GetCount() == 1 ? segments.First()->GetIndexInRun() : -1);
    // Has to follow UpdateSegmentBox, which enables the box by the current run; here the number of
    // selected runs decides.
    segmentBox->setEnabled(runs.GetCount() == 1);

    UpdateSectionBox();
    if (TSection* section = doc.GetCurrentSection())
        SelectSection(SectionIndexInRun(section));
}

namespace {

// The sheet's kind buttons show the drawings of the main window's
// corresponding add buttons, without words: the panel has no room for them.
void GiveKindImages(TElementSheet& sheet)
{
    // The order must match KindActions, as each drawing is assigned by position.
    const char* const glyphs[6] = {"pipe", "reducer", "compens", "valve", "ring", "rigid"};
    for (int i = 0; i < 6; ++i)
        sheet.KindActions[i]->setIcon(ActionDrawing(QStringLiteral(":/images/%1.svg").arg(QLatin1String(glyphs[i]))));
    sheet.tbSegment->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

} // namespace

void PlaceElementSheet()
{
    if (EditionMode != 0 || MainForm == nullptr || InputPanel == nullptr)
        return;
    // Created once with the main window as a first parent; the code below moves it to its real
    // host.
    if (ElementSheet == nullptr) {
        ElementSheet = new TElementSheet(MainForm);
        GiveKindImages(*ElementSheet);
    }
    // Point elements are edited on the panel itself, except while the view
    // edits sections, sizes or the like (modes 1, 7 and 8): then the sheet
    // shows the segments on the panel's third page.
    const TProjectView* view = ActiveProjectView();
    const int mode = view ? view->GetEditMode() : 0;
    // Without a view the sheet also goes to the third page, whatever mode was assumed above.
    const bool onPanel = view != nullptr && mode != 1 && mode != 7 && mode != 8;
    QWidget* host = onPanel ? static_cast<QWidget*>(InputPanel) : InputPanel->PageControl->widget(2);
    if (ElementSheet->parentWidget() != host) {
        ElementSheet->setParent(host);
        if (host->layout() != nullptr)
            host->layout()->addWidget(ElementSheet);
        // Qt hides a widget when its parent changes, so it must be shown again.
        ElementSheet->show();
    }
    ElementSheet->BuildPages(onPanel);
}

void ShowElementPage()
{
    PlaceElementSheet();
    // The sheet may still be null here, because PlaceElementSheet creates it only in edition mode
    // 0.
    if (MainForm == nullptr || InputPanel == nullptr || ElementSheet == nullptr)
        return;
    if (TToolWindow98* tool = MainForm->FindToolWindow("ControlToolbar")) {
        tool->show();
        tool->raise();
    }
    // The tab is turned only when the sheet sits on it; a sheet on the panel itself needs no page
    // change.
    if (ElementSheet->parentWidget() == InputPanel->tbsDetal)
        InputPanel->PageControl->setCurrentWidget(InputPanel->tbsDetal);
    ElementSheet->show();
}

void ShowSupportPage()
{
    if (MainForm == nullptr || InputPanel == nullptr)
        return;
    if (TToolWindow98* tool = MainForm->FindToolWindow("ControlToolbar")) {
        tool->show();
        tool->raise();
    }
    InputPanel->PageControl->setCurrentWidget(InputPanel->tbsSection);
    TPrpPage* page = InputPanel->GetShownSupportPage();
    if (page == nullptr)
        return;
    // Scrolled to once the tab has been laid out.
    QPointer<TPrpPage> shown(page);
    // The call waits for the event loop. Qt drops it if the panel, its context object, is
    // destroyed first, and the QPointer turns null if only the page is.
    QTimer::singleShot(0, InputPanel, [shown] {
        if (shown == nullptr || InputPanel == nullptr)
            return;
        // The panel grows to the tab's pages first, then the scroller's range.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Starts above the panel and stops at the nearest scroll area, so outer ones do not move.
        for (QWidget* host = InputPanel->parentWidget(); host != nullptr; host = host->parentWidget())
            if (auto* scroller = qobject_cast<QScrollArea*>(host)) {
                scroller->ensureWidgetVisible(shown, 0, 0);
                break;
            }
    });
}

void UpdateInputPanel()
{
    PlaceElementSheet();
    if (InputPanel)
        InputPanel->Update();
}

void SyncFragmentWindow(bool refill)
{
    if (FragmentWindow)
        FragmentWindow->Refresh(refill);
}

void UpdateDocumentScenes()
{
    if (TPipelineDoc* doc = Doc())
        RebuildDocumentScenes(*doc, GlobalScene);
}

// Target 0 acts on visibility, any other on the selection. Commands 7 and 8 ignore the target, and
// unknown commands change nothing.
void ApplySelectionCommand(int command, int target)
{
    TPipelineDoc* doc = Doc();
    if (doc == nullptr)
        return;
    bool full = true;
    switch (command) {
    case 0:
    case 1:
    case 2:
    case 3:
        // The document refreshes after its own filter.
        if (target == 0)
            doc->FilterFragmentVisibility(FilterTemplates, command);
        else
            doc->FilterFragmentSelection(command);
        return;
    case 4:
        if (target == 0)
            doc->ShowAllSegments();
        else
            doc->SelectAll(1);
        break;
    case 5:
        if (target == 0)
            doc->HideAllSegments();
        // Runs for both targets: hiding everything drops the selection too.
        doc->ClearSelection();
        break;
    case 6:
        if (target == 0) {
            doc->InvertVisibility();
            doc->ClearSelection();
        } else {
            doc->InvertSelection(1);
            // Inverting the selection skips the refresh at the end of this function.
            full = false;
        }
        break;
    case 7:
        doc->HideSelected();
        return;
    case 8:
        doc->ShowOnlySelected();
        return;
    default:
        return;
    }
    if (full) {
        PlaceElementSheet();
        if (InputPanel)
            InputPanel->Update();
        // The scenes are rebuilt before the views are notified, so that views reacting to the hint
        // find the new ones.
        UpdateDocumentScenes();
        RefreshViews(HintModelReplaced);
        UpdateNavigationBoxes();
    }
}

void RefreshUnitDisplays()
{
    if (InputPanel) {
        InputPanel->ApplyUnits();
        for (TPrpPage* page : InputPanel->GetSupportPages())
            page->Update();
    }
    if (ElementSheet)
        ElementSheet->BuildPages(false);
}
