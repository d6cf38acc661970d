// The printer: the program's one printer object, its print dialog, and a job.
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <QApplication>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "PrintPreviewDlg.h"
#include "OpenGLView.h"
#include "ViewDialogs.h"
#include "ViewHost.h"

// The print dialog, the preview and the job share this object, so settings chosen in one hold for
// the next.
QPrinter& ProgramPrinter()
{
    // Never destroyed: the application object is gone before the statics.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

// Sizes and offsets are in millimetres, and the offsets are the strips at the left and top that
// cannot be printed. Pixel counts are cut to whole numbers.
TPageMetrics PageMetricsOf(const QPrinter& printer)
{
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    const QRectF pixels = printer.pageRect(QPrinter::DevicePixel);
    return {paper.width(),  paper.height(),        page.left() - paper.left(), page.top() - paper.top(),
            page.width(),   page.height(),         int(pixels.width()),         int(pixels.height())};
}

bool TOpenGLView::PrintJob(QPrinter& printer)
{
    printer.setDocName(QString::fromUtf8(Cp1251ToUtf8("КЕСТРУН")));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (Host != nullptr)
            Host->ShowMessage("Не удалось начать печать");
        return false;
    }
    const TPageMetrics metrics = PageMetricsOf(printer);
    std::string error;
    const bool printed = PrintPage(&painter, metrics.PixelsX, metrics.PixelsY, metrics, &error);
    // Aborted before the painter ends, because ending it would finish the job with an incomplete
    // page.
    if (!printed)
        printer.abort();
    painter.end();
    // PrintPage was given a string, so it has shown nothing itself; the message waits until the
    // painter is finished.
    if (!printed && Host != nullptr && !error.empty())
        Host->ShowMessage(error.c_str());
    Redraw();
    return printed;
}

void TOpenGLView::Print()
{
    QPrinter& printer = ProgramPrinter();
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer's own file name only marks the choice of a file. The name used is the one
    // SaveFileName returns, and the view writes that file itself; if the dialog is absent or
    // cancelled, nothing is written.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        std::string name;
        const TViewDialogs& dialogs = GetViewDialogs();
        if (dialogs.SaveFileName &&
            dialogs.SaveFileName("Печать в файл",
                                 "Файл Adobe PDF (*.pdf)|*.pdf|Расширенные метафайлы Windows (*.emf)|*.emf", "pdf",
                                 name))
            PrintToFile(name);
        return;
    }
    PrintJob(printer);
}

void TOpenGLView::PrintPreviewExecute()
{
    // A preview needs a page, not a printer: without one the page is a PDF
    // file's, and printing from the preview offers the file.
    if (QPrinterInfo::availablePrinters().isEmpty() && ProgramPrinter().outputFormat() != QPrinter::PdfFormat)
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    bool print = false;
    {
        // The flag is copied out so that the preview is destroyed before Print opens its own
        // dialog.
        TPrintPreviewDlg dialog(QApplication::activeWindow(), this, PageMetricsOf(ProgramPrinter()));
        dialog.exec();
        print = dialog.PrintFlag;
    }
    if (print)
        Print();
    else
        Redraw();
}
