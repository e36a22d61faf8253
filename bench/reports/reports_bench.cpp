// Times the file listing of large projects (build and show), printing it to PDF, and turning
// pages in the preview. Run: QT_QPA_PLATFORM=offscreen build/bench/reports/reports_bench
#include "common/ui/common_dialog.h"
#include "common/ui/main_window.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/file_listing.h"
#include "reports/ui/frm_preview.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// With 50, 100 and 200 files this gives listings of 50,000, 100,000 and 200,000 source lines.
constexpr int kLinesPerFile = 1000;

// Takes the number out of the VmRSS line of Linux's process status: "VmRSS:   123456 kB" loses its
// six-character label, is trimmed to "123456 kB" and cut at the blank, giving 123456. Without the
// file or the line the result is 0.
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// A project folder of `files` source files of 1,000 lines each, listed in the project window.
void MakeProject(const QString& dir, int files, QListWidget& list) {
    // Each size starts from an empty list, while the files of the previous size are overwritten
    // under the same names, Mod0000.bas onwards.
    list.clear();
    for (int f = 0; f < files; ++f) {
        const QString name = QStringLiteral("Mod%1.bas").arg(f, 4, 10, QLatin1Char('0'));
        QFile file(dir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray text;
        for (int i = 0; i < kLinesPerFile; ++i)
            text += "    MsgBox \"Line " + QByteArray::number(i) +
                    " of the module, with a message to check\", vbInformation\r\n";
        file.write(text);
        // A row is 45 characters with the file name in columns 2 to 13. "Mod0007.bas" has 11
        // characters, so it is padded to 12 to keep the row's length.
        QString line(45, QLatin1Char(' '));
        line.replace(2, 12, name.leftJustified(12));
        list.addItem(ProjectListItem(line, dir + QLatin1Char('/') + name));
    }
}

// Processor time of the process, in milliseconds: the machine is shared, so wall time mostly
// measures the neighbours.
double CpuMs() {
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment. This has to come before
    // QApplication, which reads the variable as it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SetAppPath(dir.path());

    QMainWindow main;
    auto* central = new QWidget(&main);
    auto* layout = new QVBoxLayout(central);
    auto* area = new QMdiArea(central);
    auto* status = new QLabel(central);
    layout->addWidget(area, 1);
    layout->addWidget(status);
    main.setCentralWidget(central);
    main.resize(1100, 800);
    main.show();
    frmMain.window = &main;
    frmMain.mdiArea = area;
    frmMain.lblInfo = status;

    OpenedProject opened;
    opened.settings.options.ProjectFile = QStringLiteral("Bench.vbp");
    opened.settings.options.ProjectPath = dir.path() + QLatin1Char('/');
    auto* project = new frmProject(std::move(opened));
    project->Show();
    QListWidget* list = project->lstProject;

    std::printf("%6s %6s %12s %10s %12s %10s %12s %10s\n", "files", "pages", "listing ms",
                "us/page", "pdf ms", "us/page", "turn ms", "RSS MB");
    for (const int files : {50, 100, 200}) {
        MakeProject(dir.path(), files, *list);
        // Drops the preview of the previous size outside the timed span, so that its teardown
        // isn't charged to the next listing.
        UnloadPreview();

        double cpu = CpuMs();
        PrintFileListing(true);
        const double listingMs = CpuMs() - cpu;
        frmPreviewWindow* preview = LoadedPreview();
        DocDocument& doc = preview->docPrinter1->document();
        const int pages = doc.PageCount();
        // Memory is read before the page turns and the PDF, so neither adds to this row's figure.
        const long after = ResidentKb();

        // Turning pages: each page is painted from the document when it is shown.
        std::mt19937 random(7);
        // Both ends are included, so every page can come up. The fixed seed repeats the same
        // sequence for the same page count.
        std::uniform_int_distribution<int> pick(1, pages);
        constexpr int kTurns = 200;
        cpu = CpuMs();
        for (int i = 0; i < kTurns; ++i) {
            preview->hsbPage->setValue(pick(random));
            // No event loop runs here, and repaint() paints at once, so each turn's painting falls
            // inside the timed span.
            preview->docPrinter1->repaint();
        }
        const double turnMs = (CpuMs() - cpu) / kTurns;

        QPrinter& printer = Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + QStringLiteral("/listing.pdf"));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        cpu = CpuMs();
        doc.printPages(printer, 1, pages);
        const double pdfMs = CpuMs() - cpu;

        // Milliseconds times 1000 over pages gives microseconds per page: 500 ms for 1,000 pages
        // is 500 us/page.
        std::printf("%6d %6d %12.0f %10.1f %12.0f %10.1f %12.2f %10.1f\n", files, pages, listingMs,
                    listingMs * 1000 / pages, pdfMs, pdfMs * 1000 / pages, turnMs,
                    double(after) / 1024);
        // Shows each row when its size is done, even with the output going to a pipe.
        std::fflush(stdout);
    }
    UnloadPreview();
    return 0;
}
