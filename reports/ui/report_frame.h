#pragma once

#include <functional>

class DocDocument;
class ReportBuilder;
class frmPreviewWindow;

// The report being built: the one of the report preview, which is loaded when it is not.
ReportBuilder& CurrentReport();
// Its document: the print component of the preview.
DocDocument& ReportDocument();

// Ends the report being built and, for a report shown in the preview, sets the preview's page
// scroll bar and page boxes to page 1 of it.
void EndReport();

// Shows a finished report: `beforeShow` runs first (the window that asked for the report closes),
// then the preview comes up, scrollable over the whole page.
void ShowReportInPreview(frmPreviewWindow& preview, const std::function<void()>& beforeShow);

// Reports the print component's last failure in a "ReportError" message box.
void ReportError();
