#include "ResultDialogs.h"

namespace {
TResultDlgRunner* InstalledRunner = nullptr;
}

void SetResultDlgRunner(TResultDlgRunner* runner)
{
    InstalledRunner = runner;
}

TResultDlgRunner* GetResultDlgRunner()
{
    return InstalledRunner;
}

bool TResultDlg::ShowModal()
{
    return InstalledRunner != nullptr && InstalledRunner->RunModal(*this);
}

void TResultDlg::ShowNonModal(std::unique_ptr<TResultDlg> dialog, std::function<void(TResultDlg&)> apply)
{
    dialog->OnApply = std::move(apply);
    // Without a runner nobody can press its buttons: it closes at once.
    if (InstalledRunner != nullptr)
        InstalledRunner->ShowNonModal(std::move(dialog));
}
