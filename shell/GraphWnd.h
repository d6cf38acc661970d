#pragma once
// The graph window: a chart of line series with a title, a foot and a
// titled bottom axis. The editors show it modally through their port; a
// caller may also put it among the main window's children. It is the chart
// module's, which the program opens on the first graph (ChartModule.h).
#include <QDialog>
#include <QIcon>
#include <string>
#include <vector>

#include "ChartModule.h"

class QAction;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QMenu;
class QMenuBar;
class QPaintDevice;
class QToolBar;
class QToolButton;

class TGraphWnd : public QDialog, public TChartWindow {
public:
    explicit TGraphWnd(QWidget* parent = nullptr);
    ~TGraphWnd() override;

    void SetBottomAxisTitle(const std::string& text) override;
    void SetTitleLines(const std::string& text) override;
    void SetFootLines(const std::string& text) override;
    void AddSeries(const TGraphSeries& series) override;
    void ShowModal() override { exec(); }
    // Through the program's placement (SetGraphChildPlacement); a window of
    // its own, freed on close, while there is none.
    void ShowAsMDIChild() override;
    QWidget* GetWidget() override { return this; }

    void ViewAllBtnClick();
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    void MoveLeftBtnClick();
    void MoveRightBtnClick();
    void MoveUpBtnClick();
    void MoveDownBtnClick();
    void PrintBtnClick();
    void CloseBtnClick();
    void CopyActionExecute();
    void ViewPointsActionExecute();
    void ViewValuesActionExecute();
    void SaveActionExecute();
    void SetupActionExecute() {}
    // Checks and visibility of the actions from the two switches.
    void UpdateActions();

    // The series switched on in the legend, in chart order: the title line,
    // then "%12g %12g" per point. False when the file cannot be made.
    bool SaveSeriesText(const QString& path) const;
    // The chart drawn over the whole device (the printer's page or a picture).
    void PaintChart(QPaintDevice& device);
    // The legend marker's click: the series is switched on or off.
    void ToggleSeries(QLineSeries* series);

    QChart* Chart1 = nullptr;
    QChartView* ChartView = nullptr;
    QLabel* Foot = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ParamBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CopyAction = nullptr;
    QAction* ViewPointsAction = nullptr;
    QAction* ViewValuesAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* SetupAction = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Zoom(double factor);
    // Both axes of the orientation shifted by their span divided by `parts`.
    void MoveAxes(Qt::Orientation orientation, double parts);
    void RefreshLegendMarker(QLineSeries* series);

    std::string m_BottomTitle;
    std::vector<std::string> m_Title;
    std::vector<std::string> m_Foot;
    bool m_ShowPoints = false;
    bool m_ShowValues = false;
    // The axes follow the series until the user zooms or moves.
    bool m_Automatic = true;
    QPoint m_DragFrom;
    bool m_Dragging = false;
};

// The drawings of the buttons, from the program that opened the module;
// none until then.
void SetGraphDrawings(QIcon (*drawing)(const QString& path));
// How the program puts a graph window among its document windows; none
// until the module is opened.
void SetGraphChildPlacement(void (*place)(QWidget* window));
