/*
 * Stands in for the shell, messages panel, text windows and fitting behind the document's ports.
 * Most calls append a short text to a list, so a test can compare what was called and in which
 * order, while public fields set the answers given back. The fakes hold no logic of their own: an
 * answer stays as the test set it, whatever calls came before.
 */
#pragma once
// Recording fakes of the FE document's shell port.
#include <cstdint>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "GridDoc.h"
#include "GridDocCommandPorts.h"
#include "GridDocPorts.h"
#include "FEViewOptions.h"

class RecordingShell : public TGridDocShell {
public:
    int ShowAppMessage(const char* text, const char*, std::uint32_t) override
    {
        // Only the text is kept; the caption and flags are dropped, and the same answer goes back
        // for each message.
        calls.push_back(std::string("message:") + text);
        return answer;
    }
    void ShowInfoDialog(const char* text, const char*, std::uint32_t) override { calls.push_back(text); }
    void AddToRecentFiles(const std::string& path) override { calls.push_back("recent:" + path); }
    void UpdateDocumentScenes() override { calls.push_back("scenes"); }
    // The hint goes into the entry, as in "views:3"; the pointer is ignored.
    void UpdateAllViews(std::int32_t hint, void*) override { calls.push_back("views:" + std::to_string(hint)); }
    void ResultsDeleted() override { calls.push_back("results deleted"); }
    void ShowProgressDialog(const char* text) override { calls.push_back(std::string("progress:") + text); }
    void CloseProgressDialog() override { calls.push_back("closed"); }
    void GetViewText(LOGFONTA& font, std::int32_t& color) override
    {
        font = viewFont;
        color = viewColor;
    }
    void SetViewText(const LOGFONTA& font, std::int32_t color) override
    {
        // Stored without a log entry, so a test checks the fields, and GetViewText hands the same
        // values back.
        viewFont = font;
        viewColor = color;
    }
    bool SaveAsDialog(const char* filter, std::string& path) override
    {
        calls.push_back(std::string("save as:") + filter);
        // An empty chosen plays a cancelled dialog: path is overwritten with the empty string and
        // the result is false.
        path = chosen;
        return !chosen.empty();
    }
    int answer = 6;
    std::string chosen;
    LOGFONTA viewFont;
    std::int32_t viewColor = 0x123456;
    std::vector<std::string> calls;
};

// The messages panel and the solver listing, the listing a file of the test.
class RecordingMessages : public TSolverMessages {
public:
    explicit RecordingMessages(std::string listing) : listing(std::move(listing)) {}
    void ResetSolverListing() override
    {
        calls.push_back("reset");
        // The result of remove is ignored, so resetting a listing that was never written is fine.
        std::remove(listing.c_str());
    }
    std::string GetSolverListingName() override { return listing; }
    void SetMessagesVisible(bool visible) override { calls.push_back(visible ? "visible" : "hidden"); }
    void AddMessageLine(const std::string& line) override { calls.push_back("line:" + line); }
    void ShowFileInMessages(const std::string& path) override { calls.push_back("show:" + path); }

    std::string listing;
    std::vector<std::string> calls;
};

class RecordingWindow : public TGridTextWindow {
public:
    // The markers share the list with the text, so a line added outside the update bracket shows
    // up by its position.
    void BeginUpdate() override { lines.push_back("<begin>"); }
    void AddLine(const char* line) override { lines.push_back(line); }
    void EndUpdate() override { lines.push_back("<end>"); }
    void SetModified(bool value) override { modified = value; }
    void Show() override { shown = true; }
    std::vector<std::string> lines;
    // Starts true so that a SetModified(false) leaves a visible trace.
    bool modified = true;
    bool shown = false;
};

// Keeps what each window and the monitor were opened with: the monitor the
// analysis kind and the stem of the document at that moment.
class RecordingWindows : public TGridCommandWindows {
public:
    TGridTextWindow* OpenTextEditWnd(const char* text, bool) override
    {
        // Only the last caption survives, while lines of successive openings pile up in the one
        // window.
        caption = text;
        // The window is a member of this fake, so the pointer lives as long as the fake and must
        // not be deleted.
        return &window;
    }
    void SetHourglassCursor(bool busy) override
    {
        // Builds a comma-separated history: busy then idle gives "busy,idle", which shows whether
        // the cursor was restored.
        cursor += cursor.empty() ? "" : ",";
        cursor += busy ? "busy" : "idle";
    }
    void ExecuteMonitor(TGridDoc& document) override
    {
        // Kind 7 with the stem "/work/fit" is logged as "7 /work/fit". Copying the values now
        // keeps them from later changes to the document.
        runs.push_back(std::to_string(document.CalcOptions.kind) + " " + document.PathStem);
    }
    void ExecuteGridListDlg(int mode) override { lists.push_back(mode); }
    std::string caption, cursor;
    RecordingWindow window;
    std::vector<std::string> runs;
    std::vector<int> lists;
};

class FakeFitting : public TGridFittingPort {
public:
    int GetKind() const override { return kind; }
    std::int32_t GetExpansionJointType() const override { return jointType; }
    bool GetWeldFlag() const override { return weld; }
    bool HasResults() override { return results; }
    // Derived from results, so the flags and HasResults cannot disagree.
    std::int32_t GetResultFlags() override { return results ? 1 : 0; }
    // Logs only: results stays as set, so HasResults still answers true after a deletion.
    void DeleteResults() override { calls.push_back("delete results"); }
    void DeleteSolverFiles() override { calls.push_back("delete solver files"); }
    bool ExportFile(const std::string& path) override
    {
        calls.push_back("export " + path);
        return true;
    }
    bool EditFittingParameters(std::uint8_t mode, bool run) override
    {
        // Mode 2 with run set gives "parameters 2 run". The entry is made even when accept is
        // false.
        calls.push_back("parameters " + std::to_string(mode) + (run ? " run" : ""));
        return accept;
    }
    // Records the release without destroying anything, so the test can still read calls
    // afterwards.
    void Release() override { calls.push_back("release"); }
    int kind = 1;
    std::int32_t jointType = 0;
    bool weld = false;
    bool results = false;
    bool accept = true;
    std::vector<std::string> calls;
};
