#pragma once
// A report page of the fitting models as a QTextDocument: HTML tables,
// memos, the red rectangle, and charts drawn by the chart module into
// images of the document. The printer gets the page's paper, orientation
// and margins.
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "ReportModel.h"
#include "StrengthReport.h"

class QPrinter;
class QTextDocument;

class TReportRender {
public:
    // The document's text, images and page size from the page.
    void Render(const TReportPage& page, QTextDocument& document);
    // Prints the document on the paper, orientation and margins of the last
    // page rendered; an endless page is one page as tall as its document.
    void Print(QPrinter& printer, QTextDocument& document) const;
    // The HTML with the charts inside it, for a file of its own.
    QString GetStandaloneHtml() const;
    const QString& GetHtml() const { return Html; }

private:
    QString Html;
    std::vector<QImage> Charts;
    TReportPage Page;
};

// Text widths as the renderer sets them, for the composition's columns.
class TQtTextMeasure : public TReportTextMeasure {
public:
    double TextWidth(const std::string& text, const std::string& fontName, int fontSize) override;
};

// A chart of the page as an image of its size; a blank one, after the
// message, while the chart module is missing.
QImage RenderReportChart(const TReportChart& chart);
