#pragma once
// The graph windows and the reports' charts live in a module of the program
// folder that the program opens on the first graph or report, so that Qt
// Charts, and the OpenGL widgets it pulls in, stay out of the start. The
// program and the module see each other only through this header.
#include <QImage>
#include <memory>
#include <string>

#include "GraphPort.h"

class QIcon;
class QString;
class QWidget;
struct TReportChart;

// A graph window of the module; the program holds it as a widget.
class TChartWindow : public TGraphWindow {
public:
    virtual QWidget* GetWidget() = 0;
};

// The limit-load graph of a fitting model, one kind a window.
class TLimitLoadGraph {
public:
    virtual ~TLimitLoadGraph() = default;
    virtual QWidget* GetWidget() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    // Kind 1..4 from the run's "%s_limitload.txt"; see TGraphView.
    virtual void ShowGraph(int kind, const std::string& path) = 0;
    virtual const std::string& GetFileName() const = 0;
};

// What the module takes from the program: the drawings of its buttons, and
// the placement of a graph window among the main window's children.
struct TChartHost {
    QIcon (*Drawing)(const QString& path) = nullptr;
    void (*PlaceGraphChild)(QWidget* window) = nullptr;
};

class TChartModule {
public:
    virtual std::unique_ptr<TChartWindow> NewGraphWindow() = 0;
    virtual std::unique_ptr<TLimitLoadGraph> NewLimitLoadGraph() = 0;
    // A chart of a report page as an image of its size.
    virtual QImage RenderReportChart(const TReportChart& chart) = 0;

protected:
    ~TChartModule() = default;
};

// The module's one export, called once the module is opened.
extern "C" {
using TChartModuleEntry = TChartModule* (*)(const TChartHost* host);
}
inline constexpr const char* ChartModuleEntryName = "KestruneChartModule";
// By its Windows name, as the element libraries are named.
inline constexpr const char* ChartModuleName = "kestrune_charts.dll";
// Set on every graph window, which the program cannot cast to.
inline constexpr const char* GraphWindowProperty = "kestruneGraphWindow";

// The program's side.

// The folder the module is opened from, ending with '/'; empty: the
// program's own.
void SetChartModuleFolder(const std::string& folder);
// The module of the folder, or null after a message box that says it is
// missing.
TChartModule* OpenChartModule(const std::string& folder);
// The module, opened on the first call; null (and the message) while it is
// missing.
TChartModule* GetChartModule();
bool IsGraphWindow(const QWidget* widget);
// A child of the main window's document area, freed when it closes; a
// window of its own while there is no main window.
void ShowGraphAsMDIChild(QWidget* window);
// A result graph among the main window's children: maximised or minimised
// with the main window, otherwise as large as the document area lets it be
// up to the main window's size.
void PlaceResultGraph(QWidget* window);
// The factory of the editors' graph windows; its window is null while the
// module is missing.
TGraphWindowFactory GraphWndFactory();
