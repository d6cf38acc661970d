// The document's side of the clipboard fragment: selection, messages, undo
// and the refresh after a paste.
#include <string>

#include "Document.h"
#include "PipelineDoc.h"
#include "PipelineFragment.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

// Fills block only on success. An empty selection returns false silently, while a current section
// away from a node gets a balloon, because the fragment needs that node as its base.
bool BuildDocumentFragment(TPipelineDoc& document, std::vector<char>& block)
{
    if (document.GetSelectedSegments().IsEmpty())
        return false;
    const TSection* current = document.GetCurrentSection();
    if (current == nullptr || !current->IsAtNode()) {
        GetShellServices().ShowTrayBalloon(FragmentNoBaseNodeText, nullptr, BalloonWarning);
        return false;
    }
    std::vector<TSuperElement*> runs(document.GetSelectedRuns().begin(), document.GetSelectedRuns().end());
    block = WritePipelineFragment(document, runs, current->GetNodeNumber());
    return true;
}

// Both outputs are reset first and node 0 means none. A document without runs accepts node 0; once
// there are runs, the current section must be at a node.
bool FindFragmentInsertion(const TPipelineDoc& document, CVector3D& point, std::int32_t& node)
{
    point = CVector3D();
    node = 0;
    if (const TSection* current = document.GetCurrentSection()) {
        point = current->Coordinates;
        node = current->IsAtNode() ? current->GetNodeNumber() : 0;
    }
    if (node == 0 && !document.GetRuns().IsEmpty()) {
        GetShellServices().ShowTrayBalloon(FragmentNoInsertionNodeText, nullptr, BalloonWarning);
        return false;
    }
    return true;
}

bool PasteDocumentFragment(TPipelineDoc& document, const void* data, std::size_t size,
                           const TFragmentPlacement& placement)
{
    TShellServices& shell = GetShellServices();
    TPipelineFragment fragment;
    std::string error;
    // The data is read completely before results are discarded or the model is touched, so an
    // unreadable fragment changes nothing.
    if (ReadPipelineFragment(data, size, document, fragment, error) != TFragmentRead::Read) {
        shell.ShowAppMessage(error.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!document.DiscardResults(ResultAll, true))
        return false;
    shell.SetBusyCursor(true);
    auto* record = new TUndoRecord();
    // Registered before the paste, so that Undo in the handler can take back an edit that stopped
    // half way.
    document.AddUndoRecord(record);
    try {
        PastePipelineFragment(document, fragment, placement, *record);
    } catch (const CTextError& failure) {
        // An edit that refuses the pasted values half way: back to the model of before.
        document.Undo();
        // Undo would otherwise leave the failed paste available for Redo.
        document.ClearRedoList();
        shell.SetBusyCursor(false);
        shell.ShowAppMessage(failure.what(), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    document.ProcessRunsWithListing();
    document.SetModified(1);
    shell.SetBusyCursor(false);
    // The selection is read before the box is refilled and set again afterwards.
    const int selected = shell.GetSelectedSuperElement();
    shell.UpdateSuperElementBox();
    shell.SelectSuperElement(selected);
    shell.UpdateDocumentScenes();
    document.UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(true);
    return true;
}
