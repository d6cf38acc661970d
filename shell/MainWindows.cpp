/*
 * Answers the documents' requests for windows. A typical call builds its dialog on the stack, runs
 * it modally and turns the outcome into the flag, index or result code the caller expects, so the
 * dialog is gone when the call returns. Results travel back through the reference the caller
 * passed in. The fragment window is the exception: it is placed in a tool window looked up by name
 * and outlives the call.
 */
#include "MainWindows.h"

#include "CalcDyn.h"
#include "CalcForm.h"
#include "CalcSeism.h"
#include "CalcStac.h"
#include "CalcVibr.h"
#include "CommonDataDlg.h"
#include "CopyFlagDlg.h"
#include "ShowTypeDlg.h"
#include "DisplayList.h"
#include "DynAffectDialog.h"
#include "PrpPage.h"
#include "VibrAffectDialog.h"
#include "EditionSettings.h"
#include "FragmentForm.h"
#include "Toolbar98.h"
#include "HTMLViewWnd.h"
#include "MlnListBox.h"
#include "ModelDataDialogs.h"
#include "MainForm.h"
#include "MainServices.h"
#include "MashtabDlg.h"
#include "OpenProjectDlg.h"
#include "ParamAutoMass.h"
#include "PipelineDocCalc.h"
#include "PipelineDoc.h"
#include "QtFont.h"
#include "QtText.h"
#include "ReportDlg.h"
#include "SettingsStore.h"
#include "SmallDialogs.h"
#include "SummaryTables.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>

bool TMainAnalysisDialogs::ExecuteCalcParamWindow(TCalcParamWindow window, TPipelineDoc& document)
{
    // The temporary dialog lives until the end of the full return expression, so it is still whole
    // while exec runs. Taking it by reference to QDialog also keeps the derived window from being
    // sliced.
    auto accepted = [](QDialog&& dialog) { return dialog.exec() == QDialog::Accepted; };
    switch (window) {
    case TCalcParamWindow::Stac:
        return accepted(TCalcStacWnd(document, m_Owner));
    case TCalcParamWindow::Form:
        return accepted(TCalcFormWnd(document, m_Owner));
    case TCalcParamWindow::Seism:
        return accepted(TCalcSeismWnd(document, m_Owner));
    case TCalcParamWindow::Dyn:
        return accepted(TCalcDynWnd(document, m_Owner));
    case TCalcParamWindow::Vibr: {
        // Declared outside the call because the window gets only a pointer to it; the vector has
        // to last until exec returns. A null pointer tells the window that no frequencies were
        // loaded.
        std::vector<float> frequencies;
        const bool loaded = document.GetLoadedFrequencies(frequencies);
        return accepted(TCalcVibrWnd(document, loaded ? &frequencies : nullptr, m_Owner));
    }
    }
    // Reached only by a value outside the cases above, which counts as a cancelled window.
    return false;
}

bool TMainAnalysisDialogs::ExecuteSetPrugAttrDlg(TSetPrugAttrDlg& dialog)
{
    // Centred on the screen, owned by the application.
    return ExecuteSetPrugAttrForm(dialog, nullptr);
}

namespace {
int ScreenPixelsPerInch(const QWidget* owner)
{
    // The owner's own screen comes first, since screens may differ in density. Adding 0.5 before
    // the cast rounds to the nearest whole number: 95.6 becomes 96.1 and then 96. With no screen
    // at all the answer is 96.
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
}
} // namespace

void TMainAnalysisDialogs::ExecuteReportDlg(int kind)
{
    // The report font crosses as its record; a record of another size is
    // the default font.
    LOGFONTA record{};
    if (ReportFont.size() == sizeof record)
        std::memcpy(&record, ReportFont.data(), sizeof record);
    QFont font = FontOfRecord(record);
    // Qt accepts only point sizes above zero, so for any other result the font keeps the size it
    // came with.
    if (const int points = FontHeightToPoints(record.lfHeight, ScreenPixelsPerInch(m_Owner)); points > 0)
        font.setPointSize(points);
    TReportDlg dialog(kind, CurrentPipeline, font, m_Owner);
    // Stays null when there is no current pipeline or it is not a pipeline document.
    dialog.Document = dynamic_cast<TPipelineDoc*>(CurrentPipeline);
    // The viewer is shared by all report dialogs and set only if nobody has set one yet. It has to
    // be in place before exec.
    if (!TReportDlg::HtmlViewer)
        TReportDlg::HtmlViewer = [](const std::string& path) { OpenHTMLViewWnd(path); };
    dialog.exec();
}

bool TMainPipelineWindowDialogs::ExecuteMassSizeDlg(TMassSizeDlg& dialog)
{
    return ExecuteMashtabMassSize(dialog);
}

bool TMainShellServices::ExecuteParamAutoMassDialog(TParamAutoMassData& dialog)
{
    return ExecuteParamAutoMassDlg(&Form, dialog);
}

bool TMainShellServices::ExecuteCommonDataDialog(TPipeline& pipeline)
{
    // Only the pipeline document carries the results the form asks about.
    auto* document = dynamic_cast<TPipelineDoc*>(&pipeline);
    // A pipeline of another type gives false without showing a form.
    return document != nullptr && ExecuteCommonDataDlg(*document, &Form);
}

// Returns the index of the chosen line, or -1 when the dialog is cancelled. The lines go in before
// the selection, so that the starting index has an entry to refer to.
int TMainDocumentDialogs::ExecuteListDialog(const char* title, const std::vector<std::string>& lines, int first)
{
    TListDlg dialog(m_Owner);
    dialog.setWindowTitle(ToQString(title != nullptr ? title : ""));
    for (const std::string& line : lines)
        dialog.ListBox->addItem(ToQString(line));
    dialog.SelectItem(first);
    dialog.FitToList(true, true);
    return dialog.exec() == QDialog::Accepted ? dialog.GetItemIndex() : -1;
}

bool TMainOpenProjectPort::ChooseProject(std::string& path)
{
    // Declared before the dialog that uses it, so it is destroyed after the dialog.
    TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
    TOpenProjectDlg dialog(store, "Settings", m_Owner);
    // The caller's path stays untouched on a cancel and also when the dialog is accepted without a
    // file name.
    if (dialog.exec() != QDialog::Accepted || dialog.ProjectFileName.empty())
        return false;
    path = dialog.ProjectFileName;
    return true;
}

int TMainModalDialogs::RunVibrAffectDlg(TVibrAffect& action)
{
    TVibrAffectDlg dialog(m_Owner, &action, GetPageDocument());
    return dialog.exec() == QDialog::Accepted ? ModalResultOk : ModalResultCancel;
}

int TMainModalDialogs::RunDynAffectDlg(TDynAffect& action)
{
    TDynAffectDlg dialog(m_Owner, action, GetPageDocument());
    return dialog.exec() == QDialog::Accepted ? ModalResultOk : ModalResultCancel;
}

bool TMainDocumentDialogs::ExecuteCopyFlagDialog(TCopyFlagDlgData& dialog)
{
    // The window takes the pipeline by reference, so a missing one has to be turned away before
    // the window is built.
    if (CurrentPipeline == nullptr)
        return false;
    TCopyFlagDlg window(dialog.Source, *CurrentPipeline, m_Owner);
    return window.exec() == QDialog::Accepted;
}

bool TMainPipelineWindowDialogs::ExecuteShowTypeDlg(TShowTypeDlgData& dialog)
{
    // This class keeps no owner widget, so the active window becomes the parent. The caller's
    // quantity changes only after an accepted choice.
    TShowTypeDlg window(dialog.Quantity, CurrentPipeline, DisplayListIds(), QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted)
        return false;
    dialog.Quantity = window.GetSelectedId();
    return true;
}

namespace {
TToolWindow98* FragmentToolbar()
{
    // Looked up anew on each call, so callers get null while the main window does not exist and
    // must check for it.
    return MainForm != nullptr ? MainForm->FindToolWindow("FragmentToolbar") : nullptr;
}
} // namespace

TFragmentWnd* TMainPipelineWindowDialogs::CreateFragmentWnd()
{
    TToolWindow98* panel = FragmentToolbar();
    if (panel == nullptr)
        return nullptr;
    auto* window = new TFragmentForm(panel);
    panel->setWidget(window);
    return window;
}

bool TMainPipelineWindowDialogs::IsFragmentToolbarVisible()
{
    TToolWindow98* panel = FragmentToolbar();
    // Asks for the panel's own hidden state: a panel that is not hidden itself still counts as
    // visible while its parent is not shown.
    return panel != nullptr && !panel->isHidden();
}

void TMainPipelineWindowDialogs::SetFragmentToolbarVisible(bool visible)
{
    if (TToolWindow98* panel = FragmentToolbar())
        panel->setVisible(visible);
}
