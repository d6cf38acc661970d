#include "GridDocShell.h"

#include "Document.h"
#include "ShellServices.h"

int TMainGridDocShell::ShowAppMessage(const char* text, const char* caption, std::uint32_t flags)
{
    return Services.ShowAppMessage(text, caption, static_cast<int>(flags));
}

void TMainGridDocShell::ShowInfoDialog(const char* text, const char* caption, std::uint32_t flags)
{
    Services.ShowAppMessage(text, caption, static_cast<int>(flags));
}

void TMainGridDocShell::AddToRecentFiles(const std::string& path)
{
    Services.AddToRecentFiles(path.c_str());
}

void TMainGridDocShell::UpdateDocumentScenes()
{
    Services.UpdateDocumentScenes();
}

void TMainGridDocShell::UpdateAllViews(std::int32_t hint, void*)
{
    Document.UpdateAllViews(hint, 0);
}

void TMainGridDocShell::ShowProgressDialog(const char* text)
{
    Services.ShowProgressDialog(text);
}

void TMainGridDocShell::CloseProgressDialog()
{
    Services.CloseProgressDialog();
}

void TMainGridDocShell::GetViewText(LOGFONTA&, std::int32_t&) {}

void TMainGridDocShell::SetViewText(const LOGFONTA&, std::int32_t) {}

bool TMainGridDocShell::SaveAsDialog(const char* filter, std::string& path)
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = filter != nullptr ? filter : "";
    descriptor.FileName = path;
    if (!Services.ExecuteSaveDialog(descriptor))
        return false;
    path = descriptor.FileName;
    return true;
}
