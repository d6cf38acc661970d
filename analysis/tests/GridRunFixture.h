#pragma once
// The frame of the FE and fitting run tests: a folder for the document's
// files, the FE chain's stand-ins as the solver folder, a recording monitor,
// a scripted clock and the record of every program start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CalcThread.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"
#include "PreviousResults.h"
#include "RecordingMonitor.h"
#include "SolverWorkFiles.h"

namespace fs = std::filesystem;

// A document whose result read is counted and may be made to fail.
class TTestGridDoc : public TGridDoc {
public:
    bool ReadResultSteps() override
    {
        ++Reads;
        return !FailRead && TGridDoc::ReadResultSteps();
    }
    int Reads = 0;
    bool FailRead = false;
};

class GridRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-gridrun-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        stem = (folder / "m").string();
        doc.PathStem = stem;
        setenv("TZ", "UTC", 1);
        tzset();
        setenv("KESTRUNE_STANDIN_LOG", (folder / "starts.log").c_str(), 1);
        unsetenv("KESTRUNE_STANDIN_FAIL");
        unsetenv("KESTRUNE_STANDIN_WAIT");
    }
    void TearDown() override
    {
        unsetenv("KESTRUNE_STANDIN_LOG");
        unsetenv("KESTRUNE_STANDIN_FAIL");
        unsetenv("KESTRUNE_STANDIN_WAIT");
        fs::remove_all(folder);
    }

    static CGridModel* NewModel(TGridDoc* document, int elements)
    {
        auto* model = new CGridModel(document);
        for (int i = 0; i < elements; ++i)
            model->AddElement(new CIPFE_8_6);
        return model;
    }

    // Runs the thread body on this thread; the clock answers the times in
    // turn and then stays at the last.
    void Run(std::vector<std::time_t> times = {3600, 3725})
    {
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FE_STANDINS) + "/");
        EXPECT_EQ(0, thread.CalcKind());
        EXPECT_EQ(&doc, thread.GridDoc);
        std::size_t next = 0;
        thread.SetClock([times, next]() mutable { return times[std::min(next++, times.size() - 1)]; });
        thread.Execute();
    }

    // Each start as "Name|arg|arg..."; the stem is written as "@".
    std::vector<std::string> Starts() const
    {
        std::vector<std::string> lines;
        std::ifstream in(folder / "starts.log");
        for (std::string line; std::getline(in, line);) {
            for (std::size_t at; (at = line.find(stem)) != std::string::npos;)
                line.replace(at, stem.size(), "@");
            lines.push_back(line);
        }
        return lines;
    }

    void ResetMonitor()
    {
        monitor.Events.clear();
        monitor.ExitCode = 0;
        monitor.OnLog = nullptr;
    }

    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> logs = monitor.Logs();
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(monitor.Events.begin(), monitor.Events.end(), event));
    }
    bool Exists(const std::string& suffix) const { return fs::exists(stem + suffix); }
    // Any of the variant work files of the stem.
    bool AnyWorkFileLeft() const
    {
        for (const char* variant : VariantSuffixes)
            for (const char* suffix : VariantWorkFileSuffixes)
                if (fs::exists(stem + variant + suffix))
                    return true;
        return false;
    }

    // The user stops the run as the program starts for the nth time; that
    // start of it waits for the stop, the ones before run through.
    void StopAt(const std::string& program, int nth = 1)
    {
        if (nth == 1)
            setenv("KESTRUNE_STANDIN_WAIT", program.c_str(), 1);
        monitor.OnLog = [this, program, nth, seen = 0](const char* line) mutable {
            if (std::string(line).rfind(program + " ", 0) != 0)
                return;
            if (++seen == nth)
                monitor.KeepRunning = false;
            else if (seen == nth - 1)
                setenv("KESTRUNE_STANDIN_WAIT", program.c_str(), 1);
        };
    }

    // Result files of an earlier run under the stem, each holding its name.
    void WriteEarlier(const std::vector<std::string>& suffixes) const
    {
        for (const std::string& suffix : suffixes)
            std::ofstream(stem + suffix, std::ios::binary) << "earlier" << suffix;
    }
    // After a run that did not end: the earlier files byte for byte, no
    // other result file of the document's prefixes, nothing left aside.
    void ExpectOnlyEarlier(const std::vector<std::string>& suffixes) const
    {
        for (const std::string& suffix : suffixes) {
            std::ifstream in(stem + suffix, std::ios::binary);
            EXPECT_EQ("earlier" + suffix,
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
                << suffix;
        }
        const std::string name = fs::path(stem).filename().string();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            EXPECT_EQ(std::string::npos, file.find(".previous")) << file;
            if (file.rfind(name, 0) != 0)
                continue;
            std::string tail = file.substr(name.size());
            for (const char* variant : VariantSuffixes)
                if (*variant != '\0' && tail.rfind(variant, 0) == 0)
                    tail = tail.substr(std::string(variant).size());
            if (TPreviousResults::IsResultTail(tail))
                EXPECT_NE(suffixes.end(), std::find(suffixes.begin(), suffixes.end(), file.substr(name.size())))
                    << "left by the run: " << file;
        }
    }

    fs::path folder;
    std::string stem;
    TTestGridDoc doc;
    TRecordingMonitor monitor;
};
