/*
 * Turns a report page into HTML laid out by a QTextDocument, then prints it or exports it as one
 * self-contained text. Render must come first: it keeps the page, the HTML and the chart images
 * that Print and GetStandaloneHtml read later. Print expects the same document that Render filled.
 * Charts are tied to the HTML by name, as document resources when laid out and as embedded PNG
 * data when exported.
 */
#include "ReportRender.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "QtText.h"

namespace {

// A memo's text: its line breaks, the bullet the code page lacks and the
// runs of blanks that HTML would fold.
QString MemoHtml(const std::string& text)
{
    // Only a carriage return followed by a line feed is dropped; a lone one stays in the text.
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines += text[i];
    }
    QString html;
    const QString plain = ToQString(lines);
    // In a run of blanks the last stays an ordinary one, so the line can still wrap there: three
    // blanks become two &nbsp; and one blank.
    for (int i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == QChar(char16_t(ReportBulletMarker)))
            html += QChar(0x25CF);
        else if (c == u'\n')
            html += QStringLiteral("<br>");
        else if (c == u' ' && i + 1 < plain.size() && plain[i + 1] == u' ')
            html += QStringLiteral("&nbsp;");
        else
            html += c;
    }
    return html;
}

// An empty font name or a size of 0 in the item means the page's own value.
QString FontStyle(const TReportPage& page, const TReportBandItem& item)
{
    const std::string& name = item.FontName.empty() ? page.FontName : item.FontName;
    const int size = item.FontSize == 0 ? page.FontSize : item.FontSize;
    QString style = QStringLiteral("font-family:'%1'; font-size:%2pt;").arg(ToQString(name)).arg(size);
    if (item.Bold)
        style += QStringLiteral(" font-weight:bold;");
    if (item.Centered)
        style += QStringLiteral(" text-align:center;");
    return style;
}

// Gives the #rrggbb form HTML needs from a value with red in the low byte: 0x0000FF becomes
// #ff0000.
QString ColorName(std::uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)).name();
}

// Walks the grid row by row and writes each cell that no spanning neighbour covers; the spans then
// fill the skipped places, so emitting covered cells would push the row sideways.
QString TableHtml(const TReportPage& page, const TReportBandItem& item)
{
    const TReportTable& table = item.Grid;
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"%1 border-collapse:collapse\">")
                       .arg(FontStyle(page, item));
    for (int r = 0; r < table.GetRowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            const TReportCell& cell = table.Cell(c, r);
            if (cell.Covered)
                continue;
            std::string text = cell.Text;
            html += QStringLiteral("<td align=\"center\" valign=\"middle\"");
            // The exceedance mark: the star goes, the cell turns red.
            if (page.MarkExceedances && text.size() >= 2 && text[0] == '*') {
                // "*1.25" prints as 1.25 on red, while a lone "*" is left as text because of the
                // length check.
                text.erase(0, 1);
                html += QStringLiteral(" bgcolor=\"#ff0000\"");
            }
            if (cell.ColSpan > 1)
                html += QStringLiteral(" colspan=\"%1\"").arg(cell.ColSpan);
            if (cell.RowSpan > 1)
                html += QStringLiteral(" rowspan=\"%1\"").arg(cell.RowSpan);
            // A spanning cell gets no width, since the column's own width would be too small for
            // it; a width of 0 leaves the column to the layout.
            const double width = table.Widths[static_cast<std::size_t>(c)];
            if (cell.ColSpan == 1 && width > 0)
                html += QStringLiteral(" width=\"%1\"").arg(int(width));
            if (!cell.WordWrap)
                html += QStringLiteral(" style=\"white-space:nowrap\"");
            html += QStringLiteral(">") + MemoHtml(text) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Numbers start at 1. Render and GetStandaloneHtml must both take names from here, or the export
// would not find its images.
QString ChartName(std::size_t index)
{
    return QStringLiteral("chart%1").arg(index + 1);
}

} // namespace

// The text passes through a document first, so markup such as tags is not measured, only the
// characters shown.
double TQtTextMeasure::TextWidth(const std::string& text, const std::string& fontName, int fontSize)
{
    QTextDocument plain;
    plain.setHtml(ToQString(text));
    QFont font(ToQString(fontName));
    font.setPointSizeF(fontSize);
    // Screen units are pixels at 96 dots an inch; the cell's gaps come on top.
    QImage device(1, 1, QImage::Format_ARGB32);
    // 3780 dots per metre is 96 per inch (3780 × 0.0254 ≈ 96), so point sizes turn into pixels the
    // same way on any screen.
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return QFontMetricsF(font, &device).horizontalAdvance(plain.toPlainText()) + 6;
}

// Builds the HTML in the order of bands and items. Each call starts afresh, so chart names begin
// again at chart1.
void TReportRender::Render(const TReportPage& page, QTextDocument& document)
{
    Page = page;
    Charts.clear();
    Html = QStringLiteral("<html><body>");
    for (const TReportBand& band : page.Bands) {
        const auto& items = band.Items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TReportBandItem& item = items[i];
            switch (item.Kind) {
            case TReportBandItem::Memo:
                Html += QStringLiteral("<p style=\"%1\">%2</p>").arg(FontStyle(page, item), MemoHtml(item.Text));
                break;
            case TReportBandItem::Table:
                Html += TableHtml(page, item);
                break;
            case TReportBandItem::Rectangle: {
                // The rectangle and the memo beside it share one line.
                Html += QStringLiteral("<table cellspacing=\"5\"><tr><td width=\"%1\" height=\"%2\" bgcolor=\"%3\">&nbsp;</td>")
                            .arg(int(item.Width))
                            .arg(int(item.Height))
                            .arg(ColorName(item.Color));
                // A memo directly after the rectangle joins its row when it starts above the
                // rectangle's lower edge: with top 10 and height 20, a memo at 25 joins and one at
                // 30 does not. The extra step of i keeps it from being written twice.
                if (i + 1 < items.size() && items[i + 1].Kind == TReportBandItem::Memo && items[i + 1].Top < item.Top + item.Height) {
                    ++i;
                    Html += QStringLiteral("<td style=\"%1\">%2</td>").arg(FontStyle(page, items[i]), MemoHtml(items[i].Text));
                }
                Html += QStringLiteral("</tr></table>");
                break;
            }
            case TReportBandItem::Chart: {
                // The name is taken before the image is stored, so the first chart, at index 0, is
                // chart1.
                const QString name = ChartName(Charts.size());
                Charts.push_back(RenderReportChart(item.Plot));
                // Registered before setHtml, so the name can be resolved when the layout asks for
                // the image.
                document.addResource(QTextDocument::ImageResource, QUrl(name), Charts.back());
                Html += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                            .arg(name)
                            .arg(int(item.Plot.Width))
                            .arg(int(item.Plot.Height));
                break;
            }
            }
        }
    }
    Html += QStringLiteral("</body></html>");
    // The paper margins are taken off the page size below and given to the printer in Print, so
    // the document adds none of its own.
    document.setDocumentMargin(0);
    const double width = (page.GetPaperWidthMm() - page.LeftMargin - page.RightMargin) * ReportUnitsPerMm;
    // An endless page gets a practically unlimited height, so the text never breaks into pages.
    const double height = page.Endless ? std::numeric_limits<int>::max()
                                       : (page.GetPaperHeightMm() - page.TopMargin - page.BottomMargin) * ReportUnitsPerMm;
    document.setPageSize(QSizeF(width, height));
    document.setHtml(Html);
}

// Sets the printer's paper from the page last rendered, prints, and gives the document its former
// page size back.
void TReportRender::Print(QPrinter& printer, QTextDocument& document) const
{
    double widthMm = Page.GetPaperWidthMm();
    double heightMm = Page.GetPaperHeightMm();
    const QSizeF pageSize = document.pageSize();
    if (Page.Endless) {
        // One page that holds the whole text.
        const double height = document.size().height() + 1;
        document.setPageSize(QSizeF(pageSize.width(), height));
        // The paper height follows from the text: its height in report units turned into
        // millimetres, plus both margins.
        heightMm = height / ReportUnitsPerMm + Page.TopMargin + Page.BottomMargin;
    }
    // The size is given upright, short side first, and the orientation turns it: 297 by 210 mm
    // becomes 210 by 297 in landscape.
    const QPageSize size(QSizeF(std::min(widthMm, heightMm), std::max(widthMm, heightMm)), QPageSize::Millimeter);
    const bool landscape = widthMm > heightMm;
    printer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(Page.LeftMargin, Page.TopMargin, Page.RightMargin, Page.BottomMargin),
                                      QPageLayout::Millimeter));
    document.print(&printer);
    // Undoes the height fitted to an endless page, so the document can be shown or printed again
    // as Render left it.
    document.setPageSize(pageSize);
}

// Works on a copy of the HTML, so the stored text keeps its chart names and later calls give the
// same result.
QString TReportRender::GetStandaloneHtml() const
{
    QString html = Html;
    for (std::size_t i = 0; i < Charts.size(); ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Charts[i].save(&buffer, "PNG");
        // The closing quote belongs to the search text, so chart1 does not also match the start of
        // chart10.
        html.replace(QStringLiteral("src=\"%1\"").arg(ChartName(i)),
                     QStringLiteral("src=\"data:image/png;base64,%1\"").arg(QString::fromLatin1(png.toBase64())));
    }
    return html;
}
