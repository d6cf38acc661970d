// The main window's side of the text windows, apart from their sources: the
// analysis ports the main window includes name a class as the window's port does.
#include "MainForm.h"
#include "TextFiles.h"

QMdiArea* GetTextWindowArea()
{
    TMainForm* form = GetMainForm();
    return form != nullptr ? form->GetMdiArea() : nullptr;
}

void TMainAnalysisDialogs::ShowTextFileWindow(const std::string& path, const char* caption)
{
    OpenTextFile(path, caption);
}

void TMainAnalysisDialogs::CloseTextFileWindow(const std::string& path)
{
    CloseTextFile(path);
}
