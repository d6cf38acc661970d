#include "ResultCheckWindows.h"

#include <QFileDialog>

#include "PipelineDocResult.h"
#include "QtText.h"
#include "ReportsFolder.h"

bool TMainResultCheckDialogs::BrowseForFolder(const char* title, const char* root, std::string& folder)
{
    // The root only bounds the shell's tree; the start folder is what shows.
    (void)root;
    const QString chosen = QFileDialog::getExistingDirectory(m_Owner, ToQString(title), ToQString(folder),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    folder = FromQString(chosen);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return true;
}

bool TMainResultCheckDialogs::GetReportsFolder(std::string& folder)
{
    folder = ::GetReportsFolder();
    return !folder.empty();
}

bool TMainResultCheckDialogs::ExecuteCalcStabilityDlg(TCalcStabilityDlg& dialog)
{
    return ExecuteCalcStabilityForm(dialog, m_Owner);
}
