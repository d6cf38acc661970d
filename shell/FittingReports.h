#pragma once
// The shell's side of a fitting document's reports: the fitting's settings
// offered to the element library, its strength file written by the
// assessment, and a new report window a report.
#include <functional>
#include <string>

#include "GridDocCommandPorts.h"
#include "StrengthReportSettings.h"

class CShow;
class TOrvElement;
class TLimitLoadGraph;
class TReportWnd;

class TFittingReportWindows : public TFittingReports {
public:
    bool EditStrengthReportSettings() override;
    bool WriteStrengthReportFile(const std::string& path) override;
    void ShowStrengthReportWindow(const std::string& path) override;
    void ShowLimitLoadReportWindow(const std::string& path) override;
    void ShowLimitLoadGraph(int kind, const std::string& path, const std::string& title) override;
    // Puts a built graph window where it shows; on its own without it.
    std::function<void(TLimitLoadGraph* window)> PlaceGraph;

    TStrengthReportSettings* Settings = nullptr; // the fitting's; not owned
    std::string DocumentPath;
    // The document's path when the window is made (its name titles the
    // window); DocumentPath without it.
    std::function<std::string()> CurrentDocumentPath;
    // The fitting's assessment writing its strength file.
    std::function<bool(const std::string& path)> WriteReportFile;
    // Puts a built window where it shows (the main window's MDI area); the
    // window is shown on its own without it.
    std::function<void(TReportWnd* window)> PlaceWindow;
    std::function<void()> SetModified;
    // The document's fitting and the active FE view's presentation (either
    // may answer null). With a fitting, its settings are the ones edited and
    // its assessment writes the file.
    std::function<TOrvElement*()> CurrentFitting;
    std::function<const CShow*()> ActivePresentation;

private:
    TReportWnd* NewWindow();
    void Show(TReportWnd* window);
};
