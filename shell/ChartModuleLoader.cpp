// The program's side of the chart module: opened by path on first use, and
// said to be missing in a message box rather than failing later.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "ActionImages.h"
#include "ChartModule.h"
#include "ControlDialogs.h"
#include "MainForm.h"
#include "MainServices.h"
#include "ReportRender.h"
#include "SharedLibrary.h"
#include "TextTools.h"

namespace {

// The function-local static is built on first use, so a call made while other globals are still
// being constructed finds a valid string. The returned reference serves both reading and setting.
std::string& Folder()
{
    static std::string folder;
    return folder;
}

TChartModule*& Opened()
{
    static TChartModule* module = nullptr;
    return module;
}

// The null result lets a caller report the failure and return it in one statement.
TChartModule* Missing(const std::string& path)
{
    std::string text;
    FormatToString(text, "Не найден модуль графиков %s: графики и диаграммы отчётов не построить.", path.c_str());
    ShowAppMessage(text.c_str(), nullptr, mbOk | mbIconError);
    return nullptr;
}

} // namespace

// Has an effect only before the first successful GetChartModule, which keeps its module from then
// on. The file name is appended directly, so the folder must end with a separator.
void SetChartModuleFolder(const std::string& folder)
{
    Folder() = folder;
}

TChartModule* OpenChartModule(const std::string& folder)
{
    const std::string path = folder + SharedLibraryFileName(ChartModuleName);
    void* handle = folder.empty() ? nullptr : OpenSharedLibrary(path);
    if (handle == nullptr)
        return Missing(path);
    auto entry = reinterpret_cast<TChartModuleEntry>(FindSharedLibrarySymbol(handle, ChartModuleEntryName));
    static const TChartHost host{&ActionDrawing, &PlaceResultGraph};
    TChartModule* module = entry != nullptr ? entry(&host) : nullptr;
    // A library without the entry symbol and an entry that answers null end alike: the handle is
    // closed before the message.
    if (module == nullptr) {
        CloseSharedLibrary(handle);
        return Missing(path);
    }
    // Left open: its windows and their code live on to the end.
    return module;
}

// Only success is remembered. After a failure the pointer stays null, so the next call tries again
// and shows the message again.
TChartModule* GetChartModule()
{
    if (Opened() == nullptr)
        Opened() = OpenChartModule(Folder().empty() ? ProgramFolder() : Folder());
    return Opened();
}

// A widget that never had the property set gives an invalid QVariant, which reads as false.
bool IsGraphWindow(const QWidget* widget)
{
    return widget != nullptr && widget->property(GraphWindowProperty).toBool();
}

void ShowGraphAsMDIChild(QWidget* window)
{
    TMainForm* form = GetMainForm();
    if (form == nullptr) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    // addSubWindow wraps the widget, so the delete-on-close attribute goes on the wrapper, which
    // takes the widget with it.
    QMdiSubWindow* child = form->GetMdiArea()->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
}

void PlaceResultGraph(QWidget* window)
{
    TMainForm* form = GetMainForm();
    if (form == nullptr) {
        ShowGraphAsMDIChild(window);
        return;
    }
    QMdiArea* area = form->GetMdiArea();
    QMdiSubWindow* child = area->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    if (form->isMaximized()) {
        child->showMaximized();
    } else if (form->isMinimized()) {
        child->showMinimized();
    } else {
        // The main window's own frame would hang past the document area, its
        // close button out of reach.
        const QSize room = area->viewport()->size();
        // Each dimension is limited separately: a 1200x800 form over a 1180x650 viewport gives
        // 1180x650.
        child->setGeometry(QRect(QPoint(0, 0), form->size().boundedTo(room)));
        child->show();
    }
    area->setActiveSubWindow(child);
}

// The module is looked up when the factory is called, not when it is made; the result is null if
// it cannot be opened.
TGraphWindowFactory GraphWndFactory()
{
    return []() -> std::unique_ptr<TGraphWindow> {
        TChartModule* module = GetChartModule();
        return module != nullptr ? module->NewGraphWindow() : nullptr;
    };
}

QImage RenderReportChart(const TReportChart& chart)
{
    if (TChartModule* module = GetChartModule())
        return module->RenderReportChart(chart);
    // Without the module the report still gets a picture of the requested size. The fill is needed
    // because a new QImage holds uninitialised pixels.
    QImage blank(int(chart.Width), int(chart.Height), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    return blank;
}
