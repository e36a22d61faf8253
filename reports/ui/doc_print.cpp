// Printing the held pages of a document: on the printer chosen in print setup, or through the
// print dialog, which offers a PDF file when the machine has no printer.
#include "reports/ui/doc_document.h"

#include "common/ui/common_dialog.h"
#include "common/ui/do_events.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// True when the printer has somewhere to send pages without asking: a printer of the system,
// or a file already chosen.
bool HasDestination(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() && !QPrinterInfo::availablePrinters().isEmpty();
}

// Clears the printing flag however printing ends.
class PrintingScope {
public:
    explicit PrintingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PrintingScope() { m_flag = false; }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

void DocDocument::printHeldPages() {
    if (m_printing) {
        raiseError(docErrAlreadyPrinting);
        return;
    }
    QPrinter& printer = Printer();
    int first = 1;
    int last = PageCount();
    bool askDestination = PrintDialog || !HasDestination(printer);
    while (true) {
        if (askDestination) {
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setObjectName(QStringLiteral("PrintDialog"));
            SetHelpSection(&dialog, QStringLiteral("preview"));
            dialog.setMinMax(1, std::max(1, PageCount()));
            if (ShowModal(dialog) != QDialog::Accepted) {
                raiseError(docErrUserAborted);
                return;
            }
            if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
                first = std::max(1, printer.fromPage());
                last = std::min(PageCount(), printer.toPage() > 0 ? printer.toPage() : last);
            }
        }
        // A PDF file already there (an earlier report kept in the printer's settings) is
        // replaced only when the user says so; No offers the print dialog for another name.
        const QString pdf =
            printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        if (pdf.isEmpty() || !QFileInfo::exists(pdf) ||
            MsgBox(QStringLiteral("The file ") + pdf +
                       QStringLiteral(" already exists.  Replace it?"),
                   vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Print")) == vbYes)
            break;
        askDestination = true;
    }
    // A PDF file is written without a word from the printer: the status line says where it went.
    if (printPages(printer, first, last) && printer.outputFormat() == QPrinter::PdfFormat)
        SetStatusLine(QStringLiteral("The report was printed to the file ") +
                      printer.outputFileName() + QLatin1Char('.'));
}

bool DocDocument::printPages(QPrinter& printer, int first, int last) {
    if (m_printing) {
        raiseError(docErrAlreadyPrinting);
        return false;
    }
    const PrintingScope scope(m_printing);
    const bool fullPage = printer.fullPage();
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.setFullPage(fullPage);
        raiseError(printer.outputFormat() == QPrinter::PdfFormat ? docErrOpenFile
                                                                 : docErrPrinterAccess);
        return false;
    }
    bool ok = true;
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) {
            ok = false;
            break;
        }
        // Each page is scaled to fit the paper and kept at its top left corner.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const double scale = std::min(paper.width() / PageWidth, paper.height() / PageHeight);
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page);
        painter.restore();
        DoEvents();
    }
    painter.end();
    printer.setFullPage(fullPage);
    if (!ok) {
        raiseError(docErrStartJob);
        return false;
    }
    return true;
}
