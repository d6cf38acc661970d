// The model data dialogs and the weight options as the main window shows them.
#include "IndWeightDlg.h"
#include "MainForm.h"
#include "MainServices.h"
#include "ModelDataDialogs.h"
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
