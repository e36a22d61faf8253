/*
 * Builds a listing of the project list's rows in the preview, one file after another, while a
 * progress window shows how far it has come. DoEvents lets events run between steps, so during the
 * run the user can cancel, the program can begin to close and the project window can disappear.
 * The three sources of a stop meet in one function, which is handed to the listing and asked again
 * after a row. A stopped report is ended and shown like a complete one.
 */
#include "reports/ui/file_listing.h"

#include "common/ui/busy_scope.h"
#include "common/ui/do_events.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/ui/busy_scope.h"
#include "common/ui/main_window.h"
#include "common/ui/mouse_pointer.h"
#include "project/ui/frm_project.h"
#include "reports/file_listing.h"
#include "reports/report_builder.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print_progress.h"
#include "reports/ui/report_frame.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>

namespace {

constexpr int kListingWidth = 11440;
constexpr int kListingHeight = 15540;

} // namespace

void PrintFileListing(bool bEntireProject, const ListingCaller& caller) {
    // Closing the program stops the listing as a cancel does.
    bool closing = false;
    // The callback writes to closing, which is declared first so that it outlives the scope.
    const BusyScope busyScope([&closing] { closing = true; });
    bool cancelled = false;
    frmPreviewWindow& preview = LoadPreview();
    const ProjectStateRec file = DesktopFile();
    preview.setWindowTitle(QStringLiteral("File Listing - ") + file.ProjectFile);
    {
        const BusyPointer busy;
        ReportBuilder& report = preview.report();
        report.ReportInfo =
            MakeReportInfo(QStringLiteral("FILE LISTING"), file.ProjectPath + file.ProjectFile,
                           QStringLiteral("Courier New"));
        preview.docPrinter1->setDrawingArea(kListingWidth, kListingHeight);
        // ReportInfo must be filled by now: the first page gets its frame and body font from it.
        report.StartReport();

        const QWidget* project = FindChildWindow(QStringLiteral("frmProject"));
        const QPointer<QListWidget> list =
            project ? project->findChild<QListWidget*>(QStringLiteral("lstProject")) : nullptr;
        // Without a project window the list is null, the count is 0 and the report gets no files.
        const int count = list ? list->count() : 0;
        int taken = 0;
        // With five rows, two of them selected, the total is 2, or 5 for the entire project.
        for (int row = 0; row < count; ++row)
            taken += bEntireProject || list->item(row)->isSelected() ? 1 : 0;
        frmPrintProgress progress(taken, QApplication::activeWindow());
        progress.show();
        const auto stop = [&] {
            return closing || progress.Cancelled() ||
                   (caller.stopRequested && caller.stopRequested());
        };
        const DocDocument& doc = preview.docPrinter1->document();
        FileListing listing(report, stop, [&] {
            progress.PagesBuilt(doc.CurrentPage());
            DoEvents();
        });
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
                    // The number is one past the files already added, so after two files the next
                    // is announced as 3.
                    progress.FileStarted(listing.FilesAdded() + 1, shown);
                    DoEvents();
                    listing.AddFile(shown, path);
                }
            }
            if (stop())
                break;
        }
        // Taken while progress still exists, since stop reads it and the end of the block destroys
        // it.
        cancelled = stop();
        EndReport();
        progress.hide();
    }
    SetStatusLine(QString());

    ShowReportInPreview(preview, caller.beforeShow);
    // A listing stopped because the program closes is shown no notice.
    if (cancelled && !BusyScope::Stopping())
        MsgBox(QStringLiteral("Printing was cancelled.  Listing is incomplete."), vbInformation,
               QStringLiteral("Print"));
}
