/*
 * Turns the activity log of the open file into a report in the preview window. The log is checked
 * and read in full first, so a missing or unreadable one ends the call before the preview is
 * loaded or changed. The lines then go through the preview's own ReportBuilder onto the pages of
 * its document, and the finished pages are shown at the end.
 */
#include "reports/ui/display_log.h"

#include "project/ui/frm_project.h"
#include "common/ui/busy_scope.h"
#include "common/ui/do_events.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "common/ui/busy_scope.h"
#include "common/ui/main_window.h"
#include "common/ui/mouse_pointer.h"
#include "common/vb_error.h"
#include "reports/log_report.h"
#include "reports/report_builder.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/report_frame.h"
#include "safety/activity_log.h"

namespace {

constexpr int kLogWidth = 11440;
constexpr int kLogHeight = 15240;

} // namespace

bool DisplayLog(const std::function<void()>& beforeShow) {
    const ProjectStateRec file = DesktopFile();
    const QString path = LogFilePath(file);
    if (!FileExists(path)) {
        MsgBox(QStringLiteral("This project or file does not have a log file."), vbInformation,
               QStringLiteral("Display Log"));
        return false;
    }
    QStringList lines;
    try {
        lines = ReadLogLines(path);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The log file ") + path + QStringLiteral(" could not be read.") +
                   QStringLiteral("\r\n") + LoadStyleErrorText(e),
               vbExclamation, QStringLiteral("Display Log"));
        return false;
    }

    // Closing the program waits for the report: the preview it fills stays until it is done.
    const BusyScope busyScope;
    frmPreviewWindow& preview = LoadPreview();
    preview.setWindowTitle(QStringLiteral("Activities Log - ") + file.ProjectFile);
    {
        // The busy pointer ends with this block, before the preview is shown, while busyScope
        // lasts until the function returns.
        const BusyPointer busy;
        ReportBuilder& report = preview.report();
        // Filled before the report is built, since the page frame takes its title and path from
        // here.
        report.ReportInfo =
            MakeReportInfo(QStringLiteral("ACTIVITY LOG"), file.ProjectPath + file.ProjectFile,
                           QStringLiteral("Arial"));
        // The preview's Form_Resize carries this size, in twips, over to the scroll ranges.
        preview.docPrinter1->setDrawingArea(kLogWidth, kLogHeight);

        SetStatusLine(QStringLiteral("Printing: ") + path + QStringLiteral("..."));
        DoEvents();
        BuildLogReport(report, lines, [] { DoEvents(); });
        preview.ShowReportPages();
    }
    SetStatusLine(QString());

    ShowReportInPreview(preview, beforeShow);
    return true;
}
