#pragma once

#include <QString>

class DocDocument;
class frmPreviewWindow;

// The report being produced: the print component of the report preview, which is loaded when
// it is not.
DocDocument& ReportDocument();

// Starts a document in the body font of ReportInfo; the first page gets its frame.
void StartReport();

// Shows a finished report: the print dialog closes and the preview comes up, scrollable over the
// whole page.
void ShowReportInPreview(frmPreviewWindow& preview);

// Fills ReportInfo for a report of the open file shown in the preview: its title, the file's
// full path in lower case, and 10-point body lines in the given font.
void FillReportInfo(const QString& sTitle, const QString& sBodyFont);
// Prints one body line; the 64th line of a page goes on a new page.
void PrintLine(const QString& sLine);
// Ends the document and sets the preview's page scroll bar and page boxes to page 1 of it.
void EndReport();

// The page frame, drawn at the start of every page: the title and the file's path at the top,
// the page number and the run date at the bottom. What it changes is put back. Reports its own
// failures in a "ReportHeader" message box.
void ReportHeader();
// Reports the print component's last failure in a "ReportError" message box.
void ReportError();
// The text of a failure code: "Can't Open File" ... "Already Printing", empty for others.
QString ReportErrorText(int code);
