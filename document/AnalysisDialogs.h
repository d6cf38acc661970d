#pragma once
// What the analysis and result commands ask of the windows: the parameter
// windows of the analyses, the detail program, the spring dialog, the
// summary tables and the text windows. The user interface implements it;
// tests install a recording fake. Without one (SetAnalysisDialogs(nullptr))
// every window is cancelled and nothing is shown.
#include <string>

class TPipelineDoc;

// The parameter windows, one per analysis.
enum class TCalcParamWindow { Stac, Form, Seism, Vibr, Dyn };

// "Ввод характеристик пружин": the two boxes as the document sets them
// before it is shown, and as the user left them.
struct TSetPrugAttrDlg {
    bool cbRigid = true;         // "Ввести подобранные жесткости"
    bool cbRigidEnabled = true;
    bool cbNagr = true;          // "Ввести рабочие нагрузки"
};

// A text window that the document fills line by line.
class TTextEditWnd {
public:
    virtual ~TTextEditWnd() = default;
    virtual void SetCaption(const char* caption) = 0;
    virtual void SetFontName(const char* name) = 0;
    virtual void BeginUpdate() = 0;
    virtual void AddLine(const char* line) = 0;
    virtual void EndUpdate() = 0;
};

class TAnalysisDialogs {
public:
    virtual ~TAnalysisDialogs() = default;
    // Modal; on OK the window has written its parameters into the document.
    virtual bool ExecuteCalcParamWindow(TCalcParamWindow window, TPipelineDoc& document)
    {
        (void)window;
        (void)document;
        return false;
    }
    // Sizes the selected details through the detail program; reports itself.
    virtual void RunDetailProgram(TPipelineDoc& document) { (void)document; }
    // True for mrOk, which the dialog gives only with a box checked.
    virtual bool ExecuteSetPrugAttrDlg(TSetPrugAttrDlg& dialog)
    {
        (void)dialog;
        return false;
    }
    // The summary tables of the kind (1 static ... 5 dynamics, 6 the
    // user's own), shown modally.
    virtual void ExecuteReportDlg(int kind) { (void)kind; }
    // A new text window owned by the main window and shown; null when none
    // can be made.
    virtual TTextEditWnd* CreateTextEditWnd() { return nullptr; }
    // The text window of the file (the one open for it, else a new one),
    // its text reloaded from the file, captioned and brought to the front.
    virtual void ShowTextFileWindow(const std::string& path, const char* caption)
    {
        (void)path;
        (void)caption;
    }
    // Closes the text window open for the file, if any.
    virtual void CloseTextFileWindow(const std::string& path) { (void)path; }
};

TAnalysisDialogs& GetAnalysisDialogs();
void SetAnalysisDialogs(TAnalysisDialogs* dialogs);
