#pragma once
// The windows of the analysis and result commands as a recording fake: the
// parameter windows answer as the test says, the spring dialog leaves the
// boxes the test sets, text windows keep their lines and the files shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisDialogs.h"
#include "DocumentFixture.h"
#include "ModelPlacing.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "SeismParams.h"

class TRecordingTextWnd : public TTextEditWnd {
public:
    void SetCaption(const char* caption) override { Caption = caption; }
    void SetFontName(const char* name) override { Font = name; }
    void BeginUpdate() override { ++Updating; }
    void AddLine(const char* line) override { Lines.emplace_back(line); }
    void EndUpdate() override { --Updating; }
    std::string Caption;
    std::string Font;
    int Updating = 0;
    std::vector<std::string> Lines;
};

class TRecordingAnalysisDialogs : public TAnalysisDialogs {
public:
    struct TShown {
        std::string Path;
        std::string Caption;
    };
    bool ExecuteCalcParamWindow(TCalcParamWindow window, TPipelineDoc&) override
    {
        Windows.push_back(window);
        return WindowOk;
    }
    void RunDetailProgram(TPipelineDoc&) override { ++DetailRuns; }
    bool ExecuteSetPrugAttrDlg(TSetPrugAttrDlg& dialog) override
    {
        SpringDialogs.push_back(dialog);
        if (!SpringOk)
            return false;
        dialog.cbRigid = SpringRigid && dialog.cbRigidEnabled;
        dialog.cbNagr = SpringNagr;
        // "Да" gives mrOk only with a box checked.
        return dialog.cbRigid || dialog.cbNagr;
    }
    void ExecuteReportDlg(int kind) override { Reports.push_back(kind); }
    TTextEditWnd* CreateTextEditWnd() override
    {
        TextWindows.push_back(std::make_unique<TRecordingTextWnd>());
        return TextWindows.back().get();
    }
    void ShowTextFileWindow(const std::string& path, const char* caption) override
    {
        Shown.push_back({path, caption});
    }
    void CloseTextFileWindow(const std::string& path) override { Closed.push_back(path); }

    bool WindowOk = true;
    bool SpringOk = true;
    bool SpringRigid = true;
    bool SpringNagr = true;
    std::vector<TCalcParamWindow> Windows;
    int DetailRuns = 0;
    std::vector<TSetPrugAttrDlg> SpringDialogs;
    std::vector<int> Reports;
    std::vector<std::unique_ptr<TRecordingTextWnd>> TextWindows;
    std::vector<TShown> Shown;
    std::vector<std::string> Closed;
};

// The monitor as a fake: records the kind, lets the "solver" write its
// files, and ends with the exit code the test sets.
class TMonitorShell : public TRecordingShell {
public:
    bool ExecuteMonitorDialog(int kind, TPipelineRunHost&, unsigned& exitCode) override
    {
        MonitorKinds.push_back(kind);
        if (Solver)
            Solver();
        exitCode = ExitCode;
        return exitCode == 999 || exitCode == 1000;
    }
    std::vector<int> MonitorKinds;
    std::function<void()> Solver;
    unsigned ExitCode = 1000;
};

// A project "proj" with one run of three pipe legs (sections 0..3), the
// monitor fake and the recording windows installed.
class AnalysisCommandFixture : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        monitor.TempFolder = Folder;
        SetShellServices(&monitor);
        SetAnalysisDialogs(&dialogs);
        document.SetPathName((Folder + "proj.kep").c_str());
        run = AddRun(1, 1, 2, 3);
    }
    void TearDown() override
    {
        SetAnalysisDialogs(nullptr);
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    // Whole sets without items: each loads without reading anything.
    void WriteResultFiles(int analyses)
    {
        for (int kind = 1; kind <= 5; ++kind)
            if ((analyses & (1 << (kind - 1))) != 0)
                for (const auto& [extension, content] : SoundResultSet(kind))
                    Write("proj" + extension, content);
    }
    void LoadAll()
    {
        WriteResultFiles(ResultAll);
        document.LoadResults(0);
    }
    int Loaded() const
    {
        return (StaticResults != nullptr ? 1 : 0) | (ModeResults != nullptr ? 2 : 0) |
               (SeismicResults != nullptr ? 4 : 0) | (VibrationResults != nullptr ? 8 : 0) |
               (DynamicResults != nullptr ? 16 : 0);
    }
    template <class T>
    T* PutSpring(std::int32_t section, std::int32_t sort, bool select)
    {
        T* spring = PutElement<T>(run->GetSection(section));
        spring->SpringType = sort;
        spring->SelectionFlag = select ? 1 : 0;
        return spring;
    }

    // One seismic load on a response spectrum, referred to or not.
    void SetSpectrumAction(bool referred)
    {
        if (document.SeismParamsList.GetCount() == 0) {
            auto* action = new TSeismAffect();
            action->Kind = SeismSpectrumProjections;
            document.SeismAffects.Append(action);
            document.SeismParamsList.Append(new TSeismParams());
        }
        document.SeismParamsList.At(0)->ActionNumber = referred ? 1 : 0;
        ASSERT_EQ(referred, document.UsesSpectrumAction());
    }

    TMonitorShell monitor;
    TRecordingAnalysisDialogs dialogs;
    TSuperElement* run = nullptr;
};
