// The model data dialogs and the weight options as the main window shows them.
#include <QGuiApplication>
#include <QPointer>
#include <map>
#include <memory>

#include "DetailSelection.h"
#include "GridDoc.h"
#include "GridDocCommandPorts.h"
#include "GridListDlg.h"
#include "ProjectDoc.h"
#include "TextEditForm.h"
#include "HTMLViewWnd.h"
#include "IndWeightDlg.h"
#include "MainForm.h"
#include "MainServices.h"
#include "MainWindows.h"
#include "ModelDataDialogs.h"
#include "MonitorDialog.h"
#include "PodborDlg.h"

bool TMainShellServices::ExecuteIndWeightDialog(TIndWeightDlgData& dialog)
{
    return ExecuteIndWeightDlg(dialog, &Form);
}

namespace {
// The detail program's windows: the options dialog and the report viewer;
// the programs lie in the solvers' folder when one is set.
class TMainDetailSelectionPorts : public TDetailSelectionPorts {
public:
    explicit TMainDetailSelectionPorts(QWidget* owner) : Owner(owner) {}
    bool ExecutePodborDialog(TPipelineDoc& document) override { return ExecutePodborDlg(document, Owner); }
    void ShowHtmlFile(const std::string& path) override { OpenHTMLViewWnd(path); }
    std::string GetProgramFolder() override
    {
        if (auto* services = dynamic_cast<TMainShellServices*>(&GetShellServices());
            services != nullptr && !services->SolverFolder.empty())
            return services->SolverFolder;
        return TDetailSelectionPorts::GetProgramFolder();
    }

private:
    QWidget* Owner;
};
} // namespace

void TMainAnalysisDialogs::RunDetailProgram(TPipelineDoc& document)
{
    TMainDetailSelectionPorts ports(m_Owner);
    RunDetailSelectionCommand(document, ports);
}

namespace {
// A listing window of the FE part: the shell's text window of that caption.
class TFormTextWindow : public TGridTextWindow {
public:
    explicit TFormTextWindow(TTextEditForm* form) : Form(form) {}
    void BeginUpdate() override
    {
        if (Form)
            Form->BeginUpdate();
    }
    void AddLine(const char* line) override
    {
        if (Form)
            Form->AddLine(line != nullptr ? line : "");
    }
    void EndUpdate() override
    {
        if (Form)
            Form->EndUpdate();
    }
    void SetModified(bool modified) override
    {
        if (Form)
            Form->SetModified(modified);
    }
    void Show() override
    {
        if (Form)
            Form->Show();
    }

private:
    QPointer<TTextEditForm> Form;
};

// The windows of the FE part's commands; the run goes through the
// calculation monitor on the solvers of the program's folder (or the set one).
class TMainGridCommandWindows : public TGridCommandWindows {
public:
    TGridTextWindow* OpenTextEditWnd(const char* caption, bool forceNew) override
    {
        TTextEditForm* form = ::OpenTextEditWnd(caption != nullptr ? caption : "", forceNew);
        if (form == nullptr)
            return nullptr;
        form->SetCaption(caption != nullptr ? caption : "");
        std::unique_ptr<TFormTextWindow>& window = Windows[form];
        window = std::make_unique<TFormTextWindow>(form);
        return window.get();
    }
    void SetHourglassCursor(bool busy) override
    {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
    void ExecuteMonitor(TGridDoc& document) override
    {
        std::string folder;
        if (auto* services = dynamic_cast<TMainShellServices*>(&GetShellServices()))
            folder = services->SolverFolder;
        unsigned code = 0;
        ExecuteGridMonitor(document, code, GetMainForm(), folder);
    }
    void ExecuteGridListDlg(int mode) override
    {
        if (TGridDoc* document = Document)
            ::ExecuteGridListDlg(*document, mode, GetMainForm());
    }
    TGridDoc* Document = nullptr;

private:
    std::map<TTextEditForm*, std::unique_ptr<TFormTextWindow>> Windows;
};
} // namespace

void InstallGridCommandWindows(TPipelineDoc& document)
{
    // One port per FE part, so that each document's lists show its own models.
    static std::map<TGridDoc*, std::unique_ptr<TMainGridCommandWindows>> ports;
    auto* project = dynamic_cast<TProjectDoc*>(&document);
    if (project == nullptr)
        return;
    std::unique_ptr<TMainGridCommandWindows>& port = ports[&project->GridPart()];
    if (!port)
        port = std::make_unique<TMainGridCommandWindows>();
    port->Document = &project->GridPart();
    project->GridPart().Windows = port.get();
}
