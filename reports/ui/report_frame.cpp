#include "reports/ui/report_frame.h"

#include "project/ui/frm_project.h"
#include "common/clock.h"
#include "common/file_system.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print.h"

#include <QLabel>
#include <QScrollBar>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kLinesPerPage = 63;
constexpr int ErrOverflow = 6;

// Positions of the frame are 16-bit twips: a page too large for them is an overflow.
std::int16_t Twips16(double value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        throw VbError(ErrOverflow, QStringLiteral("Overflow"));
    return std::int16_t(value);
}

// Rounds halves to the even neighbour.
std::int16_t RoundEven(double value) {
    return Twips16(std::nearbyint(value));
}

struct SavedPlace {
    double x;
    double y;
    QString fontName;
    double fontSize;
    bool bold;
    int marginTop;
    int marginBottom;
};

void Restore(DocDocument& doc, const SavedPlace& saved) {
    doc.CurrentX = saved.x;
    doc.CurrentY = saved.y;
    doc.FontName = saved.fontName;
    doc.FontSize = saved.fontSize;
    doc.FontBold = saved.bold;
    doc.MarginTop = saved.marginTop;
    doc.MarginBottom = saved.marginBottom;
}

} // namespace

DocDocument& ReportDocument() {
    return LoadPreview().docPrinter1->document();
}

void FillReportInfo(const QString& sTitle, const QString& sBodyFont) {
    ReportInfo.Title = sTitle;
    const ProjectStateRec file = DesktopFile();
    ReportInfo.SubTitle = DisplayPath(ResolvePath(file.ProjectPath + file.ProjectFile));
    ReportInfo.Destination = 1;
    ReportInfo.BodyFont = sBodyFont;
    ReportInfo.BodyFontSize = 10;
}

void ShowReportInPreview(frmPreviewWindow& preview) {
    UnloadPrintDialog();
    ShowPreview();
    preview.docViewPort1->setScrollHeight(preview.docPrinter1->Height());
    preview.docViewPort1->setScrollWidth(preview.docPrinter1->Width());
}

void StartReport() {
    DocDocument& doc = ReportDocument();
    doc.setAction(docStartDoc);
    doc.FontName = ReportInfo.BodyFont;
    doc.FontSize = ReportInfo.BodyFontSize;
    doc.FontBold = false;
    doc.FontItalic = false;
}

void PrintLine(const QString& sLine) {
    DocDocument& doc = ReportDocument();
    if (LinesOnPage > kLinesPerPage - 1) {
        doc.setAction(docNewPage);
        LinesOnPage = 0;
    }
    doc.printText(sLine);
    ++LinesOnPage;
}

void EndReport() {
    frmPreviewWindow& preview = LoadPreview();
    DocDocument& doc = preview.docPrinter1->document();
    doc.setAction(docEndDoc);
    if (ReportInfo.Destination == 1) {
        const int pages = doc.CurrentPage();
        preview.HScroll1->setMinimum(1);
        preview.HScroll1->setMaximum(pages);
        preview.showFirstPage();
        preview.Label2[0]->setText(QStringLiteral("1"));
        preview.Label2[1]->setText(QString::number(pages));
    }
}

void ReportHeader() {
    if (InHeader)
        return;
    InHeader = true;
    DocDocument& doc = ReportDocument();
    const SavedPlace saved{
        doc.CurrentX, doc.CurrentY,  doc.FontName,    std::nearbyint(doc.FontSize),
        doc.FontBold, doc.MarginTop, doc.MarginBottom};
    try {
        doc.FontName = QStringLiteral("Arial");
        doc.FontSize = 12;
        doc.FontBold = true;
        doc.MarginBottom = 100;

        const std::int16_t width =
            RoundEven(double(Twips16(doc.PageWidth - doc.MarginLeft - doc.MarginRight)) / 2);
        const QString format = QStringLiteral("%1|>%1;").arg(width);

        doc.FontSize = 12;
        doc.CurrentY = Twips16(doc.MarginTop - 360);
        doc.printTable(format + ReportInfo.Title + QLatin1Char('|') + ReportInfo.SubTitle +
                       QLatin1Char(';'));

        doc.FontSize = 8;
        doc.FontBold = true;
        doc.CurrentY = Twips16(doc.PageHeight - doc.MarginBottom - 500);
        doc.printTable(format + QStringLiteral("Page: ") + QString::number(doc.CurrentPage()) +
                       QLatin1Char('|') + QStringLiteral("Run Date: ") +
                       Now().date().toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(';'));
    } catch (const VbError& e) {
        // The page goes on in the body's font and margins, and later pages get their frames.
        InHeader = false;
        Restore(doc, saved);
        MsgBox(LoadStyleErrorText(e), vbExclamation, QStringLiteral("ReportHeader"));
        return;
    }
    InHeader = false;
    Restore(doc, saved);
    LinesOnPage = 0;
}

QString ReportErrorText(int code) {
    switch (code) {
    case docErrOpenFile:
        return QStringLiteral("Can't Open File");
    case docErrLineTooLong:
        return QStringLiteral("Line To Long");
    case docErrPrinterAccess:
        return QStringLiteral("Can't Access Printer");
    case docErrStartJob:
        return QStringLiteral("Can't Start Job");
    case docErrUserAborted:
        return QStringLiteral("User Aborted");
    case docErrAlreadyPrinting:
        return QStringLiteral("Already Printing");
    default:
        return QString();
    }
}

void ReportError() {
    try {
        const int code = ReportDocument().ErrorCode();
        MsgBox(QStringLiteral("Printer Error: ") + ReportErrorText(code), vbExclamation,
               QStringLiteral("ReportError"));
    } catch (const VbError& e) {
        MsgBox(LoadStyleErrorText(e), vbExclamation, QStringLiteral("ReportError"));
    }
}
