#pragma once
// The printed page of a view, previewed with three zoom levels; the page is
// rendered once for each size of the panel.
#include <QImage>

#include "HelpFrm.h"

#include "OpenGLView.h"

class QAction;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;
class TMyPanel;

class TPrintPreviewDlg : public THelpForm {
public:
    TPrintPreviewDlg(QWidget* owner, TOpenGLView* view, const TPageMetrics& metrics);
    void PrintBtnClick();
    void ZoomIn();
    void ZoomOut();
    // A press on the panel: in while its cursor is the zoom-in one, else out.
    void PanelPressed();
    void LayoutPanel();
    // Paints the page into a painter of the panel's size.
    void PaintPage(QPainter& painter);

    QPushButton* PrintBtn;
    QPushButton* CloseBtn;
    QToolButton* ZoomInBtn;
    QToolButton* ZoomOutBtn;
    QAction* ZoomInAction;
    QAction* ZoomOutAction;
    QScrollArea* ScrollBox;
    TMyPanel* DrawPanel;
    bool PrintFlag = false;
    int ZoomLevel = 0;
    int PanelCursor = 101;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void UpdateZoom();
    void PaintPanel(QPainter& painter);
    QImage PageImage;
    TOpenGLView* View;
    TPageMetrics Metrics;
    QWidget* Owner;
};
