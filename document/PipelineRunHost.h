#pragma once
// The pipeline document as the calculation thread sees it: the project's
// data file and listing, the preparation of the model, the input check and
// the data file. Every step that reads or changes the document runs on the
// user interface thread through UiDispatcher, so no view repaints a model
// that is being changed and no window of the check is touched from the
// thread of the run.
#include <functional>
#include <string>

#include "CalcThread.h"

class TPipelineDoc;

class TPipelineDocRunHost : public TPipelineRunHost {
public:
    explicit TPipelineDocRunHost(TPipelineDoc& document) : m_Document(document) {}

    // Runs a step on the user interface thread and waits for it; unset, the
    // step runs on the calling thread.
    std::function<void(const std::function<void()>&)> UiDispatcher;
    // Whether the monitor is the foreground window; unset: it is.
    std::function<bool()> MonitorInForeground;

    void RunOnUiThread(const std::function<void()>& step) override;
    std::string DataFilePath() override;
    std::string ListingPath() override;
    void ResetListing(const std::string& listingPath) override;
    void SyncTeeSegments() override;
    void AddSoilSections(const std::string& listingPath) override;
    bool RunInputCheck(const std::string& listingPath, int kind) override;
    bool WriteDatFile(const std::string& path, int kind) override;
    int ModalFrictionOption() override;
    bool UsesDirectMethod(int kind) override;
    void DropModeResults() override;
    void ReloadModeResults() override;
    void FlashIfNotForeground() override;
    void AddMessage(const std::string& text) override;

private:
    TPipelineDoc& m_Document;
};
