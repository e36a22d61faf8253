#include "reports/ui/file_listing.h"

#include "common/ui/busy_scope.h"
#include "common/ui/do_events.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "common/ui/mouse_pointer.h"
#include "project/ui/frm_project.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print.h"
#include "reports/ui/frm_print_progress.h"
#include "reports/ui/report_frame.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>

namespace {

constexpr int kListingWidth = 11440;
constexpr int kListingHeight = 15540;

// Prints the file's lines until its end or a cancel; a file that cannot be opened or read gets
// one line saying so.
void PrintFileBody(const QString& sPath, frmPrintProgress& progress) {
    try {
        const std::unique_ptr<QFile> file = OpenForRead(sPath);
        LineReader reader(*file, DetectEncoding(*file));
        const DocDocument& doc = ReportDocument();
        while (!reader.atEnd() && !PrintCancelled) {
            PrintLine(reader.readLine());
            progress.PagesBuilt(doc.CurrentPage());
            DoEvents();
        }
        if (file->error() != QFileDevice::NoError)
            throw VbError(ErrPathFileAccess);
    } catch (const VbError&) {
        PrintLine(QStringLiteral("File could not be read."));
    }
}

} // namespace

void PrintFileListing(bool bEntireProject) {
    const BusyScope busyScope;
    PrintCancelled = false;
    frmPreviewWindow& preview = LoadPreview();
    preview.setWindowTitle(QStringLiteral("File Listing - ") + DesktopFile().ProjectFile);
    {
        const BusyPointer busy;
        FillReportInfo(QStringLiteral("FILE LISTING"), QStringLiteral("Courier New"));
        preview.docPrinter1->setDrawingArea(kListingWidth, kListingHeight);
        StartReport();

        const QWidget* project = FindChildWindow(QStringLiteral("frmProject"));
        const QPointer<QListWidget> list =
            project ? project->findChild<QListWidget*>(QStringLiteral("lstProject")) : nullptr;
        const int count = list ? list->count() : 0;
        int taken = 0;
        for (int row = 0; row < count; ++row)
            taken += bEntireProject || list->item(row)->isSelected() ? 1 : 0;
        frmPrintProgress progress(taken, QApplication::activeWindow());
        progress.show();
        int printed = 0;
        for (int row = 0; row < count; ++row) {
            // The project window may go while the listing yields; its lines are read anew.
            const QListWidgetItem* item = list ? list->item(row) : nullptr;
            if (!item)
                break;
            if (bEntireProject || item->isSelected()) {
                DoEvents();
                const QString path = ListedFilePath(*item);
                // Shown as the file is named on disk, letter case included.
                const QString shown = DisplayPath(ResolvePath(path));
                if (!path.isEmpty()) {
                    SetStatusLine(QStringLiteral("Printing: ") + shown +
                                  QStringLiteral("...  Press <Esc> To Cancel."));
                    progress.FileStarted(++printed, shown);
                    DoEvents();
                    // Each file from a page of its own; the last one is followed by none.
                    if (printed > 1)
                        ReportDocument().setAction(docNewPage);
                    PrintLine(QString());
                    PrintLine(shown);
                    PrintLine(QString());
                    PrintFileBody(path, progress);
                }
            }
            if (PrintCancelled)
                break;
        }
        EndReport();
        progress.hide();
    }
    SetStatusLine(QString());

    ShowReportInPreview(preview);
    // A listing stopped because the program closes is shown no notice.
    if (PrintCancelled && !BusyScope::Stopping()) {
        MsgBox(QStringLiteral("Printing was cancelled.  Listing is incomplete."), vbInformation,
               QStringLiteral("Print"));
        PrintCancelled = false;
    }
}
