#pragma once
// The frame of a fitting's runs through the calculation thread on the
// chain's programs: the fitting's models shared with the document, the
// thread run, its log searched and the raw floats of a result file read.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CalcThread.h"
#include "ChainFixture.h"
#include "RecordingMonitor.h"

template <class Fitting>
class FittingRun : public chain::ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        fitting.Document = &doc;
        doc.Fitting = &fitting;
    }
    // The document owns the models it shares with the fitting.
    void TearDown() override
    {
        if (shared)
            fitting.DetachModels();
        doc.Fitting = nullptr;
        ChainTest::TearDown();
    }
    // The fitting's models in the document's list in place of the fixture's
    // empty one; `model` is the one at `first`.
    void ShareModels(std::size_t first = 0)
    {
        CGridModel* empty = model;
        ASSERT_TRUE(doc.TakeOutModel(empty));
        delete empty;
        for (CGridModel* built : fitting.GetModels())
            doc.AddModel(built);
        shared = true;
        ASSERT_LT(first, fitting.GetModels().size());
        model = fitting.GetModels()[first];
    }
    // The calculation thread's run of the document, its log lines.
    std::vector<std::string> RunThread()
    {
        TRecordingMonitor monitor;
        monitor.KeepRunning = true;
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
        thread.Execute();
        return monitor.Logs();
    }
    static bool Has(const std::vector<std::string>& logs, const char* line)
    {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    static std::vector<float> ReadFloats(const std::string& path)
    {
        std::vector<float> values;
        std::ifstream in(path, std::ios::binary);
        for (float v; in.read(reinterpret_cast<char*>(&v), 4);)
            values.push_back(v);
        return values;
    }
    Fitting fitting;
    bool shared = false;
};
