#pragma once
// What the result exports and the local checks on results ask of the
// windows: the folder dialog, the reports folder, the stability dialog, the
// flange page in its frame dialog, the flange strength report and the text
// window that is refreshed without coming to the front. The user interface
// implements it; tests install a recording fake. Without one
// (SetResultCheckDialogs(nullptr)) every dialog is cancelled and there is no
// reports folder.
#include <string>

class TFlanc;

// "Проверка продольной устойчивости": the fields as the document sets them
// before it is shown and as the user left them.
struct TCalcStabilityDlg {
    float EditPsi = 0.5f; // "Коэффициент свободной длины"
    float EditMu = 0.3f;  // "Коэффициент трения в опорах"
    bool PsiVisible = true; // EditPsi and LabelPsi
};

// The flange joint page in the frame dialog: the working joint it loads and,
// on OK, writes back, with the values computed from the results and the
// segments and the analysis flag.
struct TFlangePageRequest {
    TFlanc* Joint = nullptr;
    float Mb = 0.0f;
    float Mt = 0.0f;
    float P = 0.0f;
    float T = 0.0f;
    float TX = 0.0f;
    int AnalysisFlag = 1;
};

class TResultCheckDialogs {
public:
    virtual ~TResultCheckDialogs() = default;
    // The folder dialog starting at folder; true and the chosen folder
    // (without a trailing separator) in folder when one was chosen.
    virtual bool BrowseForFolder(const char* title, const char* root, std::string& folder)
    {
        (void)title;
        (void)root;
        (void)folder;
        return false;
    }
    // The reports folder with its trailing separator; false when there is none.
    virtual bool GetReportsFolder(std::string& folder)
    {
        (void)folder;
        return false;
    }
    // Modal; true for OK (modal result 1).
    virtual bool ExecuteCalcStabilityDlg(TCalcStabilityDlg& dialog)
    {
        (void)dialog;
        return false;
    }
    // Modal; on OK the page has written its values into the request's joint.
    virtual bool ExecuteFlangePage(TFlangePageRequest& request)
    {
        (void)request;
        return false;
    }
    // The flange strength table of the joint through the report program,
    // its result shown; reports its own failures.
    virtual void RunFlangeJointReport(const TFlanc& joint) { (void)joint; }
    // The text window of the file (the one open for it, else a new one),
    // reloaded and captioned, left where it is among the windows.
    virtual void RefreshTextFileWindow(const std::string& path, const char* caption)
    {
        (void)path;
        (void)caption;
    }
};

TResultCheckDialogs& GetResultCheckDialogs();
void SetResultCheckDialogs(TResultCheckDialogs* dialogs);
