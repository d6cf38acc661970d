// The automatic extra sections of the runs and the main window caption.
#include <cstdio>
#include <string>

#include "NormTable.h"
#include "PipelineDoc.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// The views hear that the norm's captions changed.
constexpr int HintNormCaption = 128;
} // namespace

bool TPipelineDoc::AddExtraSections(const std::vector<TSuperElement*>& runs, const TExtraSectionSettings& settings)
{
    TShellServices& shell = GetShellServices();
    shell.ClearMessages();
    if (!DiscardResults(ResultAll, true))
        return false;
    shell.AddMessage("---------------------- ДОБАВЛЕНИЕ ДОПОЛНИТЕЛЬНЫХ СЕЧЕНИЙ ----------------------");
    shell.AddMessage("");
    auto* record = new TUndoRecord("Добавление доп. сечений");
    bool changed = false;
    std::vector<TSuperElement*> chosen = runs;
    if (settings.SelectedOnly == 0)
        chosen.assign(GetRuns().begin(), GetRuns().end());
    for (TSuperElement* run : chosen) {
        // The points of an earlier placement go into the record too, so
        // that Undo gives them back.
        if (run->RenewExtraSections(settings, record))
            changed = true;
        run->UpdateGeometry();
    }
    shell.AddMessage("");
    char line[96];
    std::snprintf(line, sizeof line, "---------------------- Ошибки %d  ----------------------", 0);
    shell.AddMessage(line);
    shell.ShowPanel();
    ClearSelection();
    if (!changed) {
        delete record;
        return true;
    }
    AddUndoRecord(record);
    SetModified(1);
    SetStaleResults(ResultAll);
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    return true;
}

void TPipelineDoc::UpdateMainCaption()
{
    TShellServices& shell = GetShellServices();
    if (shell.GetApplicationEdition() == 1)
        return;
    shell.SetMainWindowCaption(GetNormBranchTitle(NormCode).c_str());
    shell.PlaceElementSheet();
    UpdateAllViews(HintNormCaption, 0);
}
