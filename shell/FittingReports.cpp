/*
 * Carries out a fitting document's report commands: edits the settings, has the strength file
 * written and opens a new window for each report. Settings links the steps: the edit points it at
 * the current fitting's settings, and the strength window is later built from the same pointer.
 * The surroundings are reached through optional callbacks, each tested before it is called.
 */
#include "FittingReports.h"

#include <QApplication>
#include <QCursor>

#include "ChartModule.h"
#include "OrvElement.h"
#include "ProcessMonitor.h"
#include "ReportWnd.h"
#include "Show.h"
#include "TextError.h"
#include "ControlDialogs.h"

bool TFittingReportWindows::EditStrengthReportSettings()
{
    TOrvElement* fitting = CurrentFitting ? CurrentFitting() : nullptr;
    // The pointer stays set after the call, so it must not be used once that fitting is gone.
    // Without a current fitting the one set earlier is edited.
    if (fitting != nullptr)
        Settings = &fitting->ReportSettings;
    if (Settings == nullptr)
        return false;
    const TStrengthReportSettings before = *Settings;
    const bool hasStatic = fitting == nullptr || fitting->HasStaticLoads();
    const bool hasSeismic = fitting == nullptr || fitting->HasSeismicLoads();
    // The leading :: picks the free function; the method's own name would hide it. The settings
    // are edited in place, hence the copy taken before.
    if (!::EditStrengthReportSettings(*Settings, false, hasStatic, hasSeismic))
        return false;
    if (*Settings != before && SetModified)
        SetModified();
    return true;
}

bool TFittingReportWindows::WriteStrengthReportFile(const std::string& path)
{
    TOrvElement* fitting = CurrentFitting ? CurrentFitting() : nullptr;
    if (fitting == nullptr)
        return WriteReportFile && WriteReportFile(path);
    const CShow* view = ActivePresentation ? ActivePresentation() : nullptr;
    const TStrengthReportSettings& settings = fitting->ReportSettings;
    // A report limited to the fragment needs a view that shows something, which is settled before
    // the progress dialog opens. The null test must come first, as NothingShown is called through
    // that pointer.
    if (settings.FragmentOnly != 0 && (view == nullptr || view->NothingShown(settings.EndZonesExcluded != 0))) {
        ShowTrayBalloon("Отсутствуют элементы для оценки прочности", nullptr, 2);
        return false;
    }
    ShowProgressDialog("Выполняется");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool made = false;
    try {
        made = fitting->MakeReport(path, view);
    } catch (const CTextError& error) {
        CloseProgressDialog();
        QApplication::restoreOverrideCursor();
        ShowTrayBalloon(error.Text().c_str(), nullptr, 3);
        return false;
    }
    CloseProgressDialog();
    QApplication::restoreOverrideCursor();
    return made;
}

TReportWnd* TFittingReportWindows::NewWindow()
{
    auto* window = new TReportWnd(CurrentDocumentPath ? CurrentDocumentPath() : DocumentPath);
    // The window deletes itself on closing, so no owner is kept here.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SetModified = SetModified;
    return window;
}

void TFittingReportWindows::Show(TReportWnd* window)
{
    if (PlaceWindow)
        PlaceWindow(window);
    window->show();
}

void TFittingReportWindows::ShowStrengthReportWindow(const std::string& path)
{
    TReportWnd* window = NewWindow();
    window->BuildStrengthReport(path.c_str(), Settings);
    Show(window);
}

void TFittingReportWindows::ShowLimitLoadReportWindow(const std::string& path)
{
    TReportWnd* window = NewWindow();
    window->BuildLimitLoadReport(path.c_str());
    Show(window);
}

void TFittingReportWindows::ShowLimitLoadGraph(int kind, const std::string& path, const std::string& title)
{
    TChartModule* module = GetChartModule();
    if (module == nullptr)
        return;
    TLimitLoadGraph* window = module->NewLimitLoadGraph().release();
    // The title goes first because ShowGraph builds the window caption from it.
    window->SetTitle(title);
    window->ShowGraph(kind, path);
    if (PlaceGraph)
        PlaceGraph(window);
    else
        ShowGraphAsMDIChild(window->GetWidget());
}
