/*
 * Lets tests run result commands on known numbers without real windows. The fixture registers the
 * fake for the time of one test, and the document's commands then ask it for folders, pages and
 * answers. For static results a test sizes and fills the arrays, calls WriteStatic to save and
 * load them, and only then runs the command under test.
 */
#pragma once
// The windows of the result exports and checks as a recording fake, and
// static results written for the fixture's run of three pipe legs (four
// result points, three elements, no tees).
#include <string>
#include <vector>

#include "AnalysisTestDialogs.h"
#include "Flanc.h"
#include "ResStac.h"
#include "ResultCheckDialogs.h"
#include "ResultFileWriter.h"

class TRecordingResultDialogs : public TResultCheckDialogs {
public:
    struct TBrowse {
        std::string Title;
        std::string Root;
        std::string Start;
    };
    bool BrowseForFolder(const char* title, const char* root, std::string& folder) override
    {
        // The start folder has to be logged before the answer overwrites it. An empty ChosenFolder
        // acts as Cancel and leaves the caller's string as it was.
        Browsed.push_back({title, root, folder});
        if (ChosenFolder.empty())
            return false;
        folder = ChosenFolder;
        return true;
    }
    bool GetReportsFolder(std::string& folder) override
    {
        // The string is assigned even when the answer is false, so the caller's folder ends up
        // empty in that case.
        folder = ReportsFolder;
        return !ReportsFolder.empty();
    }
    bool ExecuteCalcStabilityDlg(TCalcStabilityDlg& dialog) override
    {
        Stability.push_back(dialog);
        if (!StabilityOk)
            return false;
        // With PsiAnswer at 0 or below, the value the command put into the dialog stands.
        if (PsiAnswer > 0.0f)
            dialog.EditPsi = PsiAnswer;
        return true;
    }
    bool ExecuteFlangePage(TFlangePageRequest& request) override
    {
        Pages.push_back(request);
        // The request logged in Pages still points to the live joint, so its state is kept here
        // before PageEdit changes it.
        PageJoint.Assign(*request.Joint);
        // Runs even when PageOk is false, which lets a test show that Cancel drops edits already
        // made.
        if (PageEdit)
            PageEdit(*request.Joint);
        return PageOk;
    }
    // Keeps addresses, not copies: tests compare identity, and the joint has to outlive any use of
    // its contents.
    void RunFlangeJointReport(const TFlanc& joint) override { Reported.push_back(&joint); }
    void RefreshTextFileWindow(const std::string& path, const char* caption) override
    {
        Refreshed.push_back({path, caption});
    }

    std::string ChosenFolder;
    std::string ReportsFolder;
    bool StabilityOk = true;
    float PsiAnswer = 0.0f;
    bool PageOk = true;
    std::function<void(TFlanc&)> PageEdit;
    std::vector<TBrowse> Browsed;
    std::vector<TCalcStabilityDlg> Stability;
    std::vector<TFlangePageRequest> Pages;
    // The working joint as the page was given it.
    TFlanc PageJoint;
    std::vector<const TFlanc*> Reported;
    std::vector<TRecordingAnalysisDialogs::TShown> Refreshed;
};

class ResultCheckFixture : public AnalysisCommandFixture {
protected:
    static constexpr int P = 4;
    static constexpr int E = 3;

    void SetUp() override
    {
        AnalysisCommandFixture::SetUp();
        SetResultCheckDialogs(&checks);
    }
    void TearDown() override
    {
        // Unregistered before the base is torn down, because the fake is a member of this fixture
        // and a pointer left behind would dangle.
        SetResultCheckDialogs(nullptr);
        AnalysisCommandFixture::TearDown();
    }
    // The static results of the given stage codes, every value 0 unless set
    // through the arrays below before the call; loaded into the document.
    void WriteStatic(const std::vector<std::int32_t>& d, const std::vector<std::int32_t>& f,
                     const std::vector<std::int32_t>& s)
    {
        // resize keeps what a test has set and fills the rest with zeros, but cuts off values
        // beyond the stage count. It may also move the data, so pointers taken earlier from the
        // accessors must not be used afterwards.
        displacements.resize(d.size() * P * 6);
        forces.resize(f.size() * E * 12);
        stresses.resize(s.size() * E * 4);
        TResultFileWriter writer;
        // Three counts come first, then the codes, then the float blocks, all in the order d, f,
        // s. For {1}, {1, 3}, {1} the blocks hold 24, 72 and 12 floats.
        writer.Head(202505, {static_cast<std::int32_t>(d.size()), static_cast<std::int32_t>(f.size()),
                             static_cast<std::int32_t>(s.size())});
        for (const auto* codes : {&d, &f, &s})
            for (const std::int32_t code : *codes)
                writer.Int32(code);
        writer.Floats(displacements.data(), displacements.size());
        writer.Floats(forces.data(), forces.size());
        writer.Floats(stresses.data(), stresses.size());
        // A failed ASSERT leaves this function but not the test that called it.
        ASSERT_TRUE(writer.Save(Folder + "proj.rsta"));
        // Its companions without items, written after it.
        Write("proj.lsta", ResultWords({202505, 0}));
        Write("proj.apu", ResultWords({202505, 0}));
        document.LoadResults(0);
        ASSERT_NE(nullptr, StaticResults);
    }
    // The stage is a position in the code list, not a code, and the array must be sized before the
    // call. Displacement(0, 2) starts at float 12, Force(1, 1) at (1 * 3 + 1) * 12 = 48.
    float* Displacement(int stage, int point) { return &displacements[static_cast<std::size_t>(stage * P + point) * 6]; }
    float* Force(int stage, int element) { return &forces[static_cast<std::size_t>(stage * E + element) * 12]; }
    float* Stress(int stage, int element) { return &stresses[static_cast<std::size_t>(stage * E + element) * 4]; }

    std::vector<std::string> Lines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::string text = Read(path), line;
        std::size_t from = 0;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
            lines.push_back(text.substr(from, at - from));
            from = at + 1;
        }
        // Keeps a last line that has no line break. A text that ends with one adds no empty line,
        // so "a\nb" and "a\nb\n" both give two lines.
        if (from < text.size())
            lines.push_back(text.substr(from));
        return lines;
    }

    TRecordingResultDialogs checks;
    std::vector<float> displacements;
    std::vector<float> forces;
    std::vector<float> stresses;
};
