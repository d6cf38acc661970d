#include "FittingReports.h"

#include "ReportWnd.h"

void TFittingReportWindows::EditStrengthReportSettings()
{
    if (Settings != nullptr)
        ::EditStrengthReportSettings(*Settings, false);
}

bool TFittingReportWindows::WriteStrengthReportFile(const std::string& path)
{
    return WriteReportFile && WriteReportFile(path);
}

TReportWnd* TFittingReportWindows::NewWindow()
{
    auto* window = new TReportWnd(DocumentPath);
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
