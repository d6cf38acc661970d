/*
 * Carries a calculation's requests to the pipeline document, the result globals and the
 * application shell. The steps that return a value run through RunOnUiThread and write into a
 * local captured by reference, so the dispatcher must finish the step before it returns.
 * Preparation can change the model: AddSoilSections gathers its edits in one undo record and marks
 * the results stale.
 */
#include "PipelineRunHost.h"

#include <memory>

#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "UndoRecord.h"

void TPipelineDocRunHost::RunOnUiThread(const std::function<void()>& step)
{
    if (UiDispatcher)
        UiDispatcher(step);
    else
        step();
}

std::string TPipelineDocRunHost::DataFilePath()
{
    std::string path;
    RunOnUiThread([&] { path = m_Document.GetFolder() + m_Document.GetName() + ".dat"; });
    return path;
}

std::string TPipelineDocRunHost::ListingPath()
{
    std::string path;
    RunOnUiThread([&] { path = m_Document.GetListingName(); });
    return path;
}

void TPipelineDocRunHost::ResetListing(const std::string& listingPath)
{
    ResetSolverListing(listingPath, &GetShellServices());
}

void TPipelineDocRunHost::SyncTeeSegments() { m_Document.SyncTeeRunSizes(); }

void TPipelineDocRunHost::AddSoilSections(const std::string& listingPath)
{
    if (m_Document.AutoGroundSections == 0 || !m_Document.HasBuriedRuns())
        return;
    auto record = std::make_unique<TUndoRecord>("Добавление доп. сечений");
    // release() gives the record to the document and leaves the pointer null, so keep may run only
    // once per call: before the rethrow or after a successful change.
    const auto keep = [&] {
        m_Document.AddUndoRecord(record.release());
        m_Document.SetModified(1);
        m_Document.SetStaleResults(ResultAll);
    };
    bool changed = false;
    try {
        // The record is only lent here; if nothing changed, the unique_ptr deletes it on return.
        changed = m_Document.TPipeline::AddExtraSections(listingPath.c_str(), record.get());
    } catch (...) {
        // The calculation stops on the error; a run changed before it can
        // still be undone.
        if (!record->IsEmpty())
            keep();
        throw;
    }
    if (changed)
        keep();
}

bool TPipelineDocRunHost::RunInputCheck(const std::string& listingPath, int kind)
{
    bool passed = false;
    RunOnUiThread([&] { passed = m_Document.RunInputCheck(listingPath.c_str(), kind); });
    return passed;
}

bool TPipelineDocRunHost::WriteDatFile(const std::string& path, int kind)
{
    bool written = false;
    RunOnUiThread([&] { written = m_Document.WriteDatFileByName(path.c_str(), kind); });
    return written;
}

int TPipelineDocRunHost::ModalFrictionOption()
{
    int option = 0;
    // Any nonzero setting is answered as 1.
    RunOnUiThread([&] { option = m_Document.uTrenOtrZaz != 0 ? 1 : 0; });
    return option;
}

bool TPipelineDocRunHost::UsesDirectMethod(int kind)
{
    // A kind other than the three below leaves this at 0, so the answer is false.
    int method = 0;
    RunOnUiThread([&] {
        if (kind == CalcSeismic)
            method = m_Document.MetSeism;
        else if (kind == CalcVibration)
            method = m_Document.MetVibr;
        else if (kind == CalcDynamic)
            method = m_Document.MetDyn;
    });
    return method != 0;
}

void TPipelineDocRunHost::DropModeResults()
{
    // The pointer is nulled because EnsureDynamicModel tests it by default; a repeated call then
    // deletes null, which does nothing.
    delete ModeResults;
    ModeResults = nullptr;
}

void TPipelineDocRunHost::ReloadModeResults() { m_Document.ReloadModeResults(); }

void TPipelineDocRunHost::FlashIfNotForeground()
{
    if (MonitorInForeground && !MonitorInForeground())
        GetShellServices().FlashMainWindow();
}

void TPipelineDocRunHost::AddMessage(const std::string& text)
{
    GetShellServices().AddMessage(text.c_str());
}
