// The model data dialogs and the weight options as the main window shows them.
#include "DetailSelection.h"
#include "HTMLViewWnd.h"
#include "IndWeightDlg.h"
#include "MainForm.h"
#include "MainServices.h"
#include "MainWindows.h"
#include "ModelDataDialogs.h"
#include "PodborDlg.h"
#include "RazbivkaDlg.h"

bool TMainShellServices::ExecuteModelDataDialog(TModelDataDialog dialog)
{
    switch (dialog) {
    case TModelDataDialog::Razbivki: return ExecuteRazbivkaDlg(Form.GetDocument(), &Form);
    default: return false;
    }
}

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
