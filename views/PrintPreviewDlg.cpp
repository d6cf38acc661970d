/*
 * Previews one printed page, fitted to a scroll area at zoom level 0, 1 or 2, and notes whether
 * the user chose to print. The zoom actions, clicks on the panel and resizes end in LayoutPanel,
 * which sizes the panel and asks for a repaint. The panel's paint callback draws PageImage and
 * renders it again through PaintPage only when the panel's size or pixel ratio has changed. The
 * owner window stays hidden from the constructor until done, which hands the dialog's window state
 * back to it.
 */
#include "PrintPreviewDlg.h"

#include <QAction>
#include <QBitmap>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "MyListBox.h"
#include "QtText.h"

namespace {

// Any id other than 101 gives the zoom-out picture; the hot spot is pixel (12, 12).
QCursor PreviewCursor(int id)
{
    return QCursor(QPixmap(id == 101 ? QStringLiteral(":/preview/ZOOMIN") : QStringLiteral(":/preview/ZOOMOUT")), 12,
                   12);
}

} // namespace

TPrintPreviewDlg::TPrintPreviewDlg(QWidget* owner, TOpenGLView* view, const TPageMetrics& metrics)
    : THelpForm(owner), View(view), Metrics(metrics), Owner(owner)
{
    setWindowTitle(ToQString("Предварительный просмотр"));
    HelpContext = 100340;
    PrintBtn = new QPushButton(ToQString("Печать"), this);
    CloseBtn = new QPushButton(ToQString("Закрыть"), this);
    ZoomInAction = new QAction(ToQString("Увеличить"), this);
    ZoomOutAction = new QAction(ToQString("Уменьшить"), this);
    ZoomInBtn = new QToolButton(this);
    ZoomInBtn->setDefaultAction(ZoomInAction);
    ZoomOutBtn = new QToolButton(this);
    ZoomOutBtn->setDefaultAction(ZoomOutAction);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setBackgroundRole(QPalette::Shadow);
    // LayoutPanel sizes the holder itself, so the scroll area must leave that size alone.
    ScrollBox->setWidgetResizable(false);
    auto* holder = new QWidget;
    DrawPanel = new TMyPanel(holder);
    DrawPanel->OnPaint = [this](TMyPanel&, QPainter& painter) { PaintPanel(painter); };
    DrawPanel->installEventFilter(this);
    // The holder was made without a parent; the scroll area takes ownership of it here.
    ScrollBox->setWidget(holder);
    // The viewport gets its size after the dialog's own resize (at the show
    // above all): the page is laid out again then.
    ScrollBox->viewport()->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->addWidget(PrintBtn);
    top->addWidget(CloseBtn);
    top->addWidget(ZoomInBtn);
    top->addWidget(ZoomOutBtn);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ScrollBox, 1);
    connect(PrintBtn, &QPushButton::clicked, this, &TPrintPreviewDlg::PrintBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ZoomInAction, &QAction::triggered, this, &TPrintPreviewDlg::ZoomIn);
    connect(ZoomOutAction, &QAction::triggered, this, &TPrintPreviewDlg::ZoomOut);
    if (Owner != nullptr) {
        if (Owner->windowState() != Qt::WindowNoState)
            setWindowState(Owner->windowState());
        else
            setGeometry(Owner->geometry());
        Owner->hide();
    }
    UpdateZoom();
}

void TPrintPreviewDlg::PrintBtnClick()
{
    PrintFlag = true;
    accept();
}

// Both accept and reject of QDialog end here, so the owner comes back whichever way the dialog
// closes. Its geometry is copied only from a normal window, so that a maximised size does not
// become its normal one.
void TPrintPreviewDlg::done(int result)
{
    if (Owner != nullptr) {
        Owner->setWindowState(windowState());
        if (windowState() == Qt::WindowNoState)
            Owner->setGeometry(geometry());
        Owner->show();
        // A second call must not move or show the owner again.
        Owner = nullptr;
    }
    THelpForm::done(result);
}

void TPrintPreviewDlg::UpdateZoom()
{
    ZoomInAction->setEnabled(ZoomLevel < 2);
    ZoomOutAction->setEnabled(ZoomLevel > 0);
    DrawPanel->setCursor(PreviewCursor(PanelCursor));
    LayoutPanel();
}

void TPrintPreviewDlg::ZoomIn()
{
    if (ZoomLevel >= 2)
        return;
    // The cursor turns only at the end levels, so at level 1 a click goes on in the same
    // direction: repeated clicks from 0 give 1, 2, 1, 0.
    if (++ZoomLevel == 2)
        PanelCursor = 102;
    UpdateZoom();
}

void TPrintPreviewDlg::ZoomOut()
{
    if (ZoomLevel <= 0)
        return;
    if (--ZoomLevel == 0)
        PanelCursor = 101;
    UpdateZoom();
}

void TPrintPreviewDlg::PanelPressed()
{
    if (PanelCursor == 101)
        ZoomIn();
    else
        ZoomOut();
}

void TPrintPreviewDlg::resizeEvent(QResizeEvent* event)
{
    THelpForm::resizeEvent(event);
    LayoutPanel();
}

// The press on the panel is consumed; a resize of the viewport only triggers the layout and is
// passed on.
bool TPrintPreviewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DrawPanel && event->type() == QEvent::MouseButtonPress) {
        PanelPressed();
        return true;
    }
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize)
        LayoutPanel();
    return THelpForm::eventFilter(watched, event);
}

void TPrintPreviewDlg::LayoutPanel()
{
    const int w = ScrollBox->viewport()->width(), h = ScrollBox->viewport()->height();
    if (w <= 0 || h <= 0 || Metrics.PaperWidth <= 0 || Metrics.PaperHeight <= 0)
        return;
    const double ax = DrawPanel->logicalDpiX(), ay = DrawPanel->logicalDpiY();
    // Paper sizes are in millimetres, 25.4 to the inch. At 96 dpi a 210 by 297 page gives f =
    // 793.7, g = 1122.5 and r = 0.707.
    const double f = ax * Metrics.PaperWidth / 25.4, g = ay * Metrics.PaperHeight / 25.4, r = f / g;
    double pw, ph;
    // The side that fills more of the viewport decides, less 10 pixels. In an 800 by 600 viewport
    // 1122.5 / 600 exceeds 793.7 / 800, so ph = 590 and pw = 417.
    if (g / h > f / w) {
        ph = h - 10;
        pw = r * ph;
    } else {
        pw = w - 10;
        ph = pw / r;
    }
    if (ZoomLevel > 0) {
        // Level 2 enlarges by 1.33 squared, about 1.77: the height of 590 becomes 1043.
        pw *= std::pow(1.33, ZoomLevel);
        ph *= std::pow(1.33, ZoomLevel);
    }
    // A page larger than the viewport starts at 0, since a negative position could not be scrolled
    // to.
    const int left = std::max(0, w / 2 - int(pw) / 2), top = std::max(0, h / 2 - int(ph) / 2);
    DrawPanel->setGeometry(left, top, int(pw), int(ph));
    ScrollBox->widget()->resize(std::max(w, left + int(pw)), std::max(h, top + int(ph)));
    DrawPanel->update();
}

// The page is rendered once for the panel's size and painted from that
// picture: exposes and scrolling do not draw the scene again.
void TPrintPreviewDlg::PaintPanel(QPainter& painter)
{
    const qreal ratio = DrawPanel->devicePixelRatioF();
    if (PageImage.isNull() || PageImage.deviceIndependentSize() != QSizeF(DrawPanel->size()) ||
        PageImage.devicePixelRatio() != ratio) {
        // The image has device pixels, while the ratio set on it keeps the drawing below in the
        // panel's logical units.
        PageImage = QImage(DrawPanel->size() * ratio, QImage::Format_RGB32);
        PageImage.setDevicePixelRatio(ratio);
        PageImage.fill(Qt::white);
        QPainter page(&PageImage);
        page.setPen(Qt::black);
        // An outline one pixel wide reaches one past the rectangle's width and height, hence the
        // shrinking by 1.
        page.drawRect(DrawPanel->rect().adjusted(0, 0, -1, -1));
        PaintPage(page);
    }
    painter.drawImage(0, 0, PageImage);
}

void TPrintPreviewDlg::PaintPage(QPainter& painter)
{
    // Pixels per unit of paper, down and across; the offsets and the printable area are scaled by
    // them.
    const double a = DrawPanel->height() / Metrics.PaperHeight, b = DrawPanel->width() / Metrics.PaperWidth;
    const int ox = int(Metrics.OffsetX * b), oy = int(Metrics.OffsetY * a);
    const int pageWidth = int(Metrics.PrintableWidth * b), pageHeight = int(Metrics.PrintableHeight * a);
    painter.save();
    painter.translate(ox, oy);
    // The panel's device is the screen: its resolution decides the tiles, as
    // for a printer, so the view is drawn as one tile however small the page.
    TPageMetrics panel = Metrics;
    const QScreen* screen = DrawPanel->screen();
    panel.PixelsX = screen != nullptr ? screen->geometry().width() : pageWidth;
    panel.PixelsY = screen != nullptr ? screen->geometry().height() : pageHeight;
    // Without a view the page still shows the dashed border of its printable area.
    if (View != nullptr)
        View->PrintPage(&painter, pageWidth, pageHeight, panel);
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QPoint outline[] = {{0, 0}, {0, pageHeight}, {pageWidth, pageHeight}, {pageWidth, 0}, {0, 0}};
    painter.drawPolyline(outline, 5);
    painter.restore();
}
