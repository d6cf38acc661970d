// The chart module's export: its windows and the reports' charts behind the
// plain interface of ChartModule.h.
#include "ChartModule.h"
#include "GraphView.h"
#include "GraphWnd.h"
#include "ReportChart.h"

namespace {

class TCharts final : public TChartModule {
public:
    std::unique_ptr<TChartWindow> NewGraphWindow() override { return std::make_unique<TGraphWnd>(); }
    std::unique_ptr<TLimitLoadGraph> NewLimitLoadGraph() override { return std::make_unique<TGraphView>(); }
    QImage RenderReportChart(const TReportChart& chart) override { return DrawReportChart(chart); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) TChartModule* KestruneChartModule(const TChartHost* host)
{
    static TCharts charts;
    SetGraphDrawings(host != nullptr ? host->Drawing : nullptr);
    SetGraphChildPlacement(host != nullptr ? host->PlaceGraphChild : nullptr);
    return &charts;
}
