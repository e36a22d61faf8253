/*
 * Gives report tests a shown main window published through frmMain, a fixed clock and the shared
 * printer redirected to a PDF. A test then fills a project list with openProject or builds a
 * report with showReport, and can read printed output back as text through PdfPages. The window
 * owns the widgets whose raw pointers frmMain receives, so SetUp has to run before a report window
 * opens, and TearDown unloads the preview before it destroys the main window.
 */
#include "tests/reports/report_fixture.h"

#include "common/clock.h"
#include "common/ui/common_dialog.h"
#include "common/ui/main_window.h"
#include "project/ui/frm_project.h"
#include "reports/report_builder.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/report_frame.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QVBoxLayout>

// GoogleTest finds these overloads by argument-dependent lookup, so they have to stay in the
// global namespace beside Qt's string types.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << "{";
    for (const QString& text : texts)
        *os << "\n  \"" << text.toStdString() << '"';
    *os << " }";
}

QString ListLine(const QString& sFileName, const QString& sName, bool readOnly) {
    // Indices count from 0, so column 3 is index 2. Each replace puts in as many characters as it
    // takes out, which keeps the line at 45: "frmOptions.frm" becomes "frmOptions.f" and the name
    // still starts at index 17.
    QString line(45, QLatin1Char(' '));
    if (readOnly)
        line[1] = QLatin1Char('*');
    line.replace(2, 12, sFileName.left(12).leftJustified(12));
    line.replace(17, 25, sName.left(25).leftJustified(25));
    return line;
}

QStringList PdfPages(const QString& sPdf) {
    QProcess process;
    // The last "-" sends the text to standard output, and -raw keeps the order of the PDF's
    // content stream.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), sPdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void ReportTest::SetUp() {
    AppFolderTest::SetUp();
    SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(10, 30)); });
    m_main = std::make_unique<QMainWindow>();
    auto* central = new QWidget(m_main.get());
    auto* layout = new QVBoxLayout(central);
    auto* area = new QMdiArea(central);
    auto* status = new QLabel(central);
    layout->addWidget(area, 1);
    layout->addWidget(status);
    m_main->setCentralWidget(central);
    m_main->resize(1100, 800);
    m_main->show();
    frmMain.window = m_main.get();
    frmMain.mdiArea = area;
    frmMain.lblInfo = status;

    // The printer outlives a single test, so every setting the tests rely on is made again here.
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile());
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPrintRange(QPrinter::AllPages);
}

void ReportTest::TearDown() {
    UnloadPreview();
    m_main.reset();
    QApplication::processEvents();
    Printer().setOutputFileName(QString());
    AppFolderTest::TearDown();
}

void AddLines(QListWidget& list, const std::vector<ListedLine>& lines) {
    for (const ListedLine& listed : lines)
        list.addItem(ProjectListItem(listed.line, listed.path));
}

QListWidget* ReportTest::openProject(const ProjectStateRec& file,
                                     const std::vector<ListedLine>& lines) {
    OpenedProject opened;
    opened.project.ProjectFile = file.ProjectFile;
    opened.project.ProjectPath = file.ProjectPath;
    opened.project.IsVBProject = file.IsVBProject;
    opened.settings.options = file;
    // The file list starts with an empty entry, so the first line's path sits at index 1 and three
    // lines give four entries.
    opened.files = QStringList{QString()};
    for (const ListedLine& line : lines)
        opened.files << line.path;
    auto* form = new frmProject(std::move(opened));
    QListWidget* list = form->lstProject;
    // Whatever the window listed by itself is replaced by the caller's exact lines.
    list->clear();
    AddLines(*list, lines);
    list->clearSelection();
    form->Show();
    return list;
}

frmPreviewWindow& ReportTest::showReport(int lines) {
    frmPreviewWindow& preview = LoadPreview();
    ReportBuilder& report = preview.report();
    report.ReportInfo.Title = QStringLiteral("FILE LISTING");
    report.ReportInfo.SubTitle = QStringLiteral("/work/sample.vbp");
    report.ReportInfo.Destination = 1;
    report.ReportInfo.BodyFont = QStringLiteral("Courier New");
    report.ReportInfo.BodyFontSize = 10;
    // The drawing area is set before the report starts, and its size later gives the viewport its
    // scroll extent.
    preview.docPrinter1->setDrawingArea(11440, 15540);
    report.StartReport();
    for (int i = 1; i <= lines; ++i)
        report.PrintLine(QStringLiteral("Line %1").arg(i));
    EndReport();
    ShowPreview();
    preview.docViewPort1->setScrollHeight(preview.docPrinter1->Height());
    preview.docViewPort1->setScrollWidth(preview.docPrinter1->Width());
    QApplication::processEvents();
    return preview;
}
