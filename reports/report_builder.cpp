/*
 * Prints a report's lines through a PageLayout and puts a frame of title and footer on every page.
 * The constructor hooks ReportHeader to the layout's page-start event, so the frame appears
 * whether PrintLine, the layout's own paging or another caller begins the page. ReportInfo must be
 * filled before StartReport, which prints the first frame at once. m_linesOnPage is shared between
 * PrintLine and ReportHeader.
 */
#include "reports/report_builder.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/vb_error.h"
#include "reports/page_layout.h"

#include <cmath>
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
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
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

void Restore(PageLayout& doc, const SavedPlace& saved) {
    doc.CurrentX = saved.x;
    doc.CurrentY = saved.y;
    doc.FontName = saved.fontName;
    doc.FontSize = saved.fontSize;
    doc.FontBold = saved.bold;
    doc.MarginTop = saved.marginTop;
    doc.MarginBottom = saved.marginBottom;
}

} // namespace

ReportInfoRec MakeReportInfo(const QString& sTitle, const QString& sProjectFile,
                             const QString& sBodyFont) {
    ReportInfoRec info;
    info.Title = sTitle;
    info.SubTitle = DisplayPath(ResolvePath(sProjectFile));
    info.Destination = 1;
    info.BodyFont = sBodyFont;
    info.BodyFontSize = 10;
    return info;
}

ReportBuilder::ReportBuilder(PageLayout& layout) : m_layout(layout) {
    m_layout.PageStartEvent = [this] { ReportHeader(); };
}

ReportBuilder::~ReportBuilder() {
    // The handler holds this builder's address, so it must not outlive the builder; the layout
    // must still exist here.
    m_layout.PageStartEvent = nullptr;
}

void ReportBuilder::StartReport() {
    m_linesOnPage = 0;
    // The first page's frame is printed inside this call and then puts back the earlier font, so
    // the body font is set only afterwards.
    m_layout.setAction(docStartDoc);
    m_layout.FontName = ReportInfo.BodyFont;
    m_layout.FontSize = ReportInfo.BodyFontSize;
    m_layout.FontBold = false;
    m_layout.FontItalic = false;
}

void ReportBuilder::PrintLine(const QString& sLine) {
    if (m_linesOnPage > kLinesPerPage - 1) {
        m_layout.setAction(docNewPage);
        m_linesOnPage = 0;
    }
    // Counts calls, not wrapped lines. If long lines fill the page sooner, the layout begins a new
    // one here, ReportHeader resets the count to 0, and this line becomes the first.
    m_layout.printText(sLine);
    ++m_linesOnPage;
}

void ReportBuilder::EndReport() {
    m_layout.setAction(docEndDoc);
}

void ReportBuilder::ReportHeader() {
    // Frame output that itself begins a page raises the event again; this stops the recursion.
    if (m_inHeader)
        return;
    m_inHeader = true;
    PageLayout& doc = m_layout;
    const SavedPlace saved{
        doc.CurrentX, doc.CurrentY,  doc.FontName,    std::nearbyint(doc.FontSize),
        doc.FontBold, doc.MarginTop, doc.MarginBottom};
    try {
        doc.FontName = QStringLiteral("Arial");
        doc.FontSize = 12;
        doc.FontBold = true;
        // Sets both the footer's place and the page limit: on Letter the footer starts at 15840 -
        // 100 - 500 = 15240, below the body's end at 15120 and above the limit of 15740.
        doc.MarginBottom = 100;

        // With default margins this is (12240 - 720 - 720) / 2 = 5400, giving two equal columns,
        // the second aligned right.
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
        m_inHeader = false;
        // Restored before FrameFailed is called, so its handler already finds the body's settings.
        Restore(doc, saved);
        if (FrameFailed)
            FrameFailed(e);
        return;
    }
    m_inHeader = false;
    Restore(doc, saved);
    m_linesOnPage = 0;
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
