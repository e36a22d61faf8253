/*
 * Gives the report code its way to the current report and its document, both reached through the
 * preview window, which is loaded on demand; it also ends a report, brings it up on screen and
 * tells the user of print errors.
 */
#include "reports/ui/report_frame.h"

#include "project/ui/frm_project.h"
#include "common/clock.h"
#include "common/file_system.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "reports/report_builder.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/frm_preview.h"

ReportBuilder& CurrentReport() {
    return LoadPreview().report();
}

DocDocument& ReportDocument() {
    return LoadPreview().docPrinter1->document();
}

void EndReport() {
    frmPreviewWindow& preview = LoadPreview();
    ReportBuilder& report = preview.report();
    report.EndReport();
    // Tested after the report has ended, since the page controls are set from a finished report; 1
    // means the preview.
    if (report.ReportInfo.Destination == 1)
        preview.ShowReportPages();
}

void ShowReportInPreview(frmPreviewWindow& preview, const std::function<void()>& beforeShow) {
    // An empty function is allowed here; calling one would throw std::bad_function_call.
    if (beforeShow)
        beforeShow();
    ShowPreview();
    preview.docViewPort1->setScrollHeight(preview.docPrinter1->Height());
    preview.docViewPort1->setScrollWidth(preview.docPrinter1->Width());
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
