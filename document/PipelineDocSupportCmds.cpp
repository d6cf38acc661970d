// Supports placed and re-edited kind by kind: the property page of a kind
// over a template merged from the selected supports, the placement with
// default values, the command pairs of the eleven kinds and the support
// counters of the model.
#include <memory>
#include <vector>

#include "ActionBinding.h"
#include "Amort.h"
#include "CommandDialogs.h"
#include "CommonOpor.h"
#include "Damper.h"
#include "LinksOpor.h"
#include "MertvOpor.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "OpenGLView.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Podvesk.h"
#include "Prug.h"
#include "Section.h"
#include "ShellServices.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "UndoRecord.h"
#include "UpOpor.h"

namespace {
// Kind codes of the support classes, in the order of the pages.
constexpr int SupportKindCodes[] = {202, 203, 204, 205, 206, 208, 207, 220, 209, 221, 225};

// The page's numeric value is the index into the table, so a new page needs its code at the same
// position. The codes are not in ascending order: value 5 gives 208 and value 6 gives 207.
int KindCodeOf(TSupportPage page)
{
    return SupportKindCodes[static_cast<int>(page)];
}

// The cast also guards the callers' downcast to TSupport; null is simply not of the kind.
bool IsOfKind(const TElement* element, TSupportPage page)
{
    return dynamic_cast<const TSupport*>(element) != nullptr && element->GetKindCode() == KindCodeOf(page);
}

// A support of the kind with default values, attached nowhere.
TSupport* NewSupport(TSupportPage page)
{
    // The caller owns the new object. A page added to the enumeration needs a case here as well,
    // or the function returns null and its callers dereference it.
    switch (page) {
    case TSupportPage::MertvOpor:
        return new TMertvOpor();
    case TSupportPage::NepodvOpor:
        return new TNepodvOpor();
    case TSupportPage::SlideOpor:
        return new TSlideOpor();
    case TSupportPage::NaprOpor:
        return new TNaprOpor();
    case TSupportPage::CommonOpor:
        return new TCommonOpor();
    case TSupportPage::Podvesk:
        return new TPodvesk();
    case TSupportPage::Prug:
        return new TPrug();
    case TSupportPage::UpOpor:
        return new TUpOpor();
    case TSupportPage::Amort:
        return new TAmort();
    case TSupportPage::LinksOpor:
        return new TLinksOpor();
    case TSupportPage::Damper:
        return new TDamper();
    }
    return nullptr;
}

// False also when there is no active view or it is not a pipeline view port.
bool IsEditModeWithSheet()
{
    const auto* view = dynamic_cast<const TPipelineViewPort*>(GetShellServices().GetActiveProjectView());
    return view != nullptr && (view->GetEditMode() == 4 || view->GetEditMode() == 6);
}

} // namespace

// The page works on a template: default values when no support of the kind is selected, otherwise
// a copy of the first one, in which MarkDifferences notes where the others depart from it.
void TPipelineDoc::EditSelectedSupports(TSupportPage page)
{
    std::unique_ptr<TSupport> templ(NewSupport(page));
    bool first = true;
    for (const TElement* element : SelectedElements) {
        if (!IsOfKind(element, page))
            continue;
        if (first) {
            std::unique_ptr<TElement> copy(element->Clone());
            // The static cast relies on the IsOfKind test above, which has proved the element to
            // be a TSupport.
            templ.reset(static_cast<TSupport*>(copy.release()));
            first = false;
        } else {
            templ->MarkDifferences(element);
        }
    }
    TCommandDialogs& dialogs = GetCommandDialogs();
    // The dialog comes first, so cancelling it costs no results. Refusing to discard them ends the
    // command before any support is touched.
    if (!dialogs.ExecuteSupportPage(page, *templ) || !DiscardResults(ResultAll, true))
        return;
    // The page's input has to reach the template before PlaceSupports copies from it.
    dialogs.ApplySupportPage(page, *templ);
    PlaceSupports(page, templ.get());
    dialogs.ShowSupportPage(*templ);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    if (IsEditModeWithSheet())
        shell.PlaceElementSheet();
    shell.SyncFragmentWindow(true);
    SetModified(1);
    SetStaleResults(ResultAll);
}

// Puts a new support of the kind at each place and takes off the old one. A null template means
// that the old support's values are carried over, or the defaults kept where there was none. False
// means that the user kept the results and nothing was changed.
bool TPipelineDoc::PlaceSupports(TSupportPage page, const TSupport* templ)
{
    if (!DiscardResults(ResultAll, true))
        return false;
    auto* record = new TUndoRecord("");
    AddUndoRecord(record);
    // The places are gathered in a separate vector because DeselectElement in the loop below
    // shortens the element list. Selected sections take precedence; only without them do the
    // selected supports name the places.
    std::vector<TSection*> places(SelectedSections.begin(), SelectedSections.end());
    if (places.empty())
        for (TElement* element : SelectedElements)
            if (dynamic_cast<TSupport*>(element) != nullptr && element->GetSection() != nullptr)
                places.push_back(element->GetSection());
    for (TSection* place : places) {
        // Places beyond the external node limit are skipped silently, while the others are still
        // handled.
        if (!place->IsWithinExtNodeLimit())
            continue;
        // The run takes the old support off by the section's index where that
        // index names this very section.
        TSuperElement* run = place->GetRun();
        const std::int32_t index = place->GetIndex();
        std::unique_ptr<TElement> old;
        if (run != nullptr && run->GetSection(index) == place) {
            old.reset(run->TakeSupportAtSection(index));
            if (old != nullptr) {
                // The old support leaves the selection here because it no longer stands in the
                // model, although the undo record keeps it alive.
                DeselectElement(old.get());
                record->AddObjectRemoved(old.get(), UndoAllFlags);
            }
        } else {
            old.reset(TakePlacedElement(*place, 0, *record));
        }
        TSupport* support = NewSupport(page);
        AttachPlacedElement(*place, support, *record);
        if (templ != nullptr)
            support->AssignGiven(templ);
        else if (old != nullptr)
            support->AssignGiven(old.get());
        // The record owns what it took off.
        (void)old.release();
    }
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(true);
    shell.UpdateInputPanel();
    return true;
}

// One selected section within the limit is enough to enable the command, matching PlaceSupports,
// which skips the others.
void TPipelineDoc::EditSupportUpdate(TSupportPage page, TActionBinding& binding) const
{
    bool enabled = false;
    if (IsEditingAllowed())
        for (const TSection* section : SelectedSections)
            if (section->IsWithinExtNodeLimit()) {
                enabled = true;
                break;
            }
    binding.SetEnabled(enabled);
    bool anySupport = false;
    bool allOfKind = true;
    // Elements that are not supports do not count. The mark needs at least one support and all of
    // them of this kind, so a mixed choice of two kinds shows none.
    for (const TElement* element : SelectedElements)
        if (dynamic_cast<const TSupport*>(element) != nullptr) {
            anySupport = true;
            allOfKind = allOfKind && IsOfKind(element, page);
        }
    binding.SetChecked(anySupport && allOfKind);
}

// This counter and the two below keep no number of their own: visibleOnly is passed on as it came
// and the answer is returned unchanged.
int TPipelineDoc::CountOpors(bool visibleOnly) const
{
    return CountOpor(visibleOnly);
}

int TPipelineDoc::CountUpOpors(bool visibleOnly) const
{
    return CountUpOpor(visibleOnly);
}

int TPipelineDoc::CountLinksOpors(bool visibleOnly) const
{
    return CountLinksOpor(visibleOnly);
}
