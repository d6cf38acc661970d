/*
 * Replaces the program's side of a pipeline run with a recorder whose answers a test sets
 * beforehand. The host methods add their steps to one list in the order of the calls, and the
 * public switches decide whether the input check passes or throws, whether the data file gets
 * written and which options the run sees. Steps reported through Ui carry a suffix when they
 * arrive outside RunOnUiThread, so a wrong thread shows up as a differing string.
 */
#pragma once
// A pipeline run host for the tests of the thread and the monitor.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CalcThread.h"
#include "Cp1251.h"

// Records the steps; a step meant for the user interface thread notes
// whether it came through RunOnUiThread.
class TFakeHost : public TPipelineRunHost {
public:
    explicit TFakeHost(std::filesystem::path folder) : Folder(std::move(folder)) {}
    void RunOnUiThread(const std::function<void()>& step) override
    {
        // The step runs at once on the calling thread, and the flag is up just for its duration,
        // which is what Ui looks at.
        OnUi = true;
        step();
        OnUi = false;
    }
    // The program's paths are CP1251; the folder is the system's.
    std::string DataFilePath() override { return Utf8ToCp1251((Folder / "p.dat").string()); }
    std::string ListingPath() override { return Utf8ToCp1251((Folder / "p.outp").string()); }
    void ResetListing(const std::string& path) override
    {
        Ui("reset");
        // A locked listing is left on disk, yet the reset is still recorded.
        if (!ListingLocked)
            std::filesystem::remove(Cp1251ToUtf8(path));
    }
    void SyncTeeSegments() override { Ui("tees"); }
    void AddSoilSections(const std::string&) override { Ui("soil"); }
    bool RunInputCheck(const std::string&, int kind) override
    {
        Steps.push_back("check" + std::to_string(kind));
        // Throw wins over CheckPasses, and the step is already in the list by then.
        if (Throw)
            throw std::runtime_error("Нарушение диапазона");
        return CheckPasses;
    }
    bool WriteDatFile(const std::string& path, int) override
    {
        Steps.push_back("write");
        if (!WriteWorks)
            return false;
        // The run gets a real file with one line, but only if WriteWorks is set; a failed write is
        // recorded as well and creates nothing.
        std::ofstream(Cp1251ToUtf8(path)) << "data\n";
        return true;
    }
    int ModalFrictionOption() override { return Friction; }
    bool UsesDirectMethod(int) override { return Direct; }
    void DropModeResults() override { Ui("drop"); }
    void ReloadModeResults() override { Ui("reload"); }
    void FlashIfNotForeground() override { Ui("flash"); }
    void AddMessage(const std::string& text) override
    {
        Ui("message");
        Messages.push_back(text);
    }

    void Ui(const std::string& step) { Steps.push_back(OnUi ? step : step + "(off the UI thread)"); }

    std::filesystem::path Folder;
    std::vector<std::string> Steps;
    std::vector<std::string> Messages;
    bool OnUi = false;
    bool ListingLocked = false;
    bool CheckPasses = true;
    bool WriteWorks = true;
    bool Throw = false;
    bool Direct = false;
    int Friction = 0;
};

