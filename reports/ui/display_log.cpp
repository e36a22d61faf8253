#include "reports/ui/display_log.h"

#include "project/ui/frm_project.h"
#include "common/ui/busy_scope.h"
#include "common/ui/do_events.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "common/ui/mouse_pointer.h"
#include "reports/ui/doc_printer.h"
#include "safety/activity_log.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print.h"
#include "reports/ui/report_frame.h"

#include <QFile>

namespace {

constexpr int kLogWidth = 11440;
constexpr int kLogHeight = 15240;

// Every line of the log, read before the preview is touched, so that a log that cannot be read
// leaves no half-built report behind.
QStringList ReadLog(const QString& sPath) {
    const std::unique_ptr<QFile> file = OpenForRead(sPath);
    LineReader reader(*file, DetectEncoding(*file));
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    if (file->error() != QFileDevice::NoError)
        throw VbError(ErrPathFileAccess);
    return lines;
}

} // namespace

void DisplayLog() {
    const QString path = LogFilePath(DesktopFile());
    if (!FileExists(path)) {
        MsgBox(QStringLiteral("This project or file does not have a log file."), vbInformation,
               QStringLiteral("Display Log"));
        return;
    }
    QStringList lines;
    try {
        lines = ReadLog(path);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The log file ") + path + QStringLiteral(" could not be read.") +
                   QStringLiteral("\r\n") + LoadStyleErrorText(e),
               vbExclamation, QStringLiteral("Display Log"));
        return;
    }

    // Closing the program waits for the report: the preview it fills stays until it is done.
    const BusyScope busyScope;
    frmPreviewWindow& preview = LoadPreview();
    preview.setWindowTitle(QStringLiteral("Activities Log - ") + DesktopFile().ProjectFile);
    {
        const BusyPointer busy;
        FillReportInfo(QStringLiteral("ACTIVITY LOG"), QStringLiteral("Arial"));
        preview.docPrinter1->setDrawingArea(kLogWidth, kLogHeight);

        SetStatusLine(QStringLiteral("Printing: ") + path + QStringLiteral("..."));
        DoEvents();
        StartReport();
        PrintLine(QString());
        for (const QString& line : lines) {
            PrintLine(line);
            DoEvents();
        }
        EndReport();
    }
    SetStatusLine(QString());

    ShowReportInPreview(preview);
}
