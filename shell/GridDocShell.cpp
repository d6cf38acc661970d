/*
 * Carries the FE part's requests to the shell services and the document, mostly by one direct call
 * each. ResultsDeleted also picks the thread its refresh runs on, the view text pair works on the
 * global legend font record, and SaveAsDialog passes the path in and out through a dialog
 * descriptor.
 */
#include "GridDocShell.h"

#include <QCoreApplication>
#include <QThread>

#include "Document.h"
#include "EditionSettings.h"
#include "ProgramSettings.h"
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

void TMainGridDocShell::ResultsDeleted()
{
    // A fitting run deletes the old results from its worker thread; the
    // views belong to the window thread.
    if (QThread::currentThread() == qApp->thread()) {
        Document.ShowSourceModelInViews();
        return;
    }
    // The queued call returns at once, and the refresh runs when the window thread's event loop
    // reaches it. The lambda holds the document's pointer and not this object, so the document has
    // to be alive at that moment.
    TDocument* document = &Document;
    QMetaObject::invokeMethod(qApp, [document] { document->ShowSourceModelInViews(); }, Qt::QueuedConnection);
}

void TMainGridDocShell::ShowProgressDialog(const char* text)
{
    Services.ShowProgressDialog(text);
}

void TMainGridDocShell::CloseProgressDialog()
{
    Services.CloseProgressDialog();
}

void TMainGridDocShell::GetViewText(LOGFONTA& font, std::int32_t& color)
{
    font = LegendFontRecord.Data;
    color = static_cast<std::int32_t>(LegendFontRecord.Color);
}

void TMainGridDocShell::SetViewText(const LOGFONTA& font, std::int32_t color)
{
    LegendFontRecord.Data = font;
    LegendFontRecord.Color = static_cast<std::uint32_t>(color);
    // The general-structures edition stores the colour under its own key.
    OrviaLegendFontColor = LegendFontRecord.Color;
    SyncViewSettings();
}

bool TMainGridDocShell::SaveAsDialog(const char* filter, std::string& path)
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = filter != nullptr ? filter : "";
    descriptor.FileName = path;
    if (!Services.ExecuteSaveDialog(descriptor))
        return false;
    // The caller's path is the dialog's starting name and is overwritten only on acceptance; after
    // false it keeps its old value.
    path = descriptor.FileName;
    return true;
}
