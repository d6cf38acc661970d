#pragma once
// The graph window: a chart of line series with a title, a foot and a
// titled bottom axis, shown modally by the editors that draw their tables.
#include <QDialog>
#include <string>
#include <vector>

#include "GraphPort.h"

class QChart;
class QChartView;
class QLabel;

class TGraphWnd : public QDialog, public TGraphWindow {
public:
    explicit TGraphWnd(QWidget* parent = nullptr);
    ~TGraphWnd() override;

    void SetBottomAxisTitle(const std::string& text) override;
    void SetTitleLines(const std::string& text) override;
    void SetFootLines(const std::string& text) override;
    void AddSeries(const TGraphSeries& series) override;
    void ShowModal() override { exec(); }

    QChart* Chart1 = nullptr;
    QChartView* ChartView = nullptr;
    QLabel* Foot = nullptr;

private:
    void RebuildAxes();

    std::string m_BottomTitle;
    std::vector<std::string> m_Title;
    std::vector<std::string> m_Foot;
};

// The factory of the editors' graph windows.
TGraphWindowFactory GraphWndFactory();
