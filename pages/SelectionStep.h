#pragma once
// Changes to the selected elements as one undo step: the results are asked
// about once, at the first change, and the step goes to the list (with the
// document marked and the views refreshed) only when something changed.
#include <memory>

#include "PipelineDoc.h"
#include "ShellServices.h"
#include "UndoRecord.h"

class TSelectionStep {
public:
    TSelectionStep(TPipelineDoc& document, const char* caption, int mask = 63)
        : Document(document), Caption(caption), Mask(mask)
    {
    }
    TSelectionStep(const TSelectionStep&) = delete;
    TSelectionStep& operator=(const TSelectionStep&) = delete;
    ~TSelectionStep()
    {
        if (!Record || Record->IsEmpty())
            return;
        Document.AddUndoRecord(Record.release());
        Document.SetModified(1);
        Document.SetStaleResults(Mask);
        TShellServices& shell = GetShellServices();
        shell.UpdateDocumentScenes();
        Document.UpdateAllViews(4096, 0);
        shell.UpdateInputPanel();
    }
    // False when the results were kept: nothing may change then.
    bool Write(float& target, float value)
    {
        if (target == value)
            return !Refused;
        if (!Begin())
            return false;
        Record->AddSnapshot(&target, sizeof target, UndoAllFlags);
        target = value;
        return true;
    }
    // The step itself, after the results question; null after a refusal.
    TUndoRecord* Begin()
    {
        if (Refused)
            return nullptr;
        if (!Record) {
            if (!Document.DiscardResults(Mask, true)) {
                Refused = true;
                return nullptr;
            }
            Record = std::make_unique<TUndoRecord>(Caption);
        }
        return Record.get();
    }
    bool Changed() const { return Record != nullptr && !Record->IsEmpty(); }
    bool WasRefused() const { return Refused; }

private:
    TPipelineDoc& Document;
    const char* Caption;
    int Mask;
    std::unique_ptr<TUndoRecord> Record;
    bool Refused = false;
};
