#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class PageLayout;
class VbError;

// What a report fills before it starts.
struct ReportInfoRec {
    QString Title;                // "FILE LISTING" or "ACTIVITY LOG"
    QString SubTitle;             // full path of the open file, as it is named on disk
    std::int16_t Destination = 0; // 1 = preview window
    QString BodyFont;
    std::int16_t BodyFontSize = 0;
};

// The report of the open file (sProjectFile, its full path) shown in the preview: its title, the
// file's path as it is named on disk, and 10-point body lines in the given font.
ReportInfoRec MakeReportInfo(const QString& sTitle, const QString& sProjectFile,
                             const QString& sBodyFont);

// A report being built on the pages of a layout: body lines, 63 to a page, each page in its
// frame. While it lives it draws the frame at the start of every page of the layout.
class ReportBuilder {
public:
    explicit ReportBuilder(PageLayout& layout);
    ~ReportBuilder();
    ReportBuilder(const ReportBuilder&) = delete;
    ReportBuilder& operator=(const ReportBuilder&) = delete;

    PageLayout& layout() { return m_layout; }
    const PageLayout& layout() const { return m_layout; }

    ReportInfoRec ReportInfo;
    // Told when a page's frame cannot be placed; the page goes on without it.
    std::function<void(const VbError&)> FrameFailed;

    // Starts a document in the body font of ReportInfo; the first page gets its frame.
    void StartReport();
    // Prints one body line; the 64th line of a page goes on a new page.
    void PrintLine(const QString& sLine);
    // Ends the document.
    void EndReport();

    // The page frame, drawn at the start of every page: the title and the file's path at the
    // top, the page number and the run date at the bottom. What it changes is put back.
    void ReportHeader();

    // Body lines on the current page so far.
    int LinesOnPage() const { return m_linesOnPage; }
    // True while the frame is being drawn.
    bool InHeader() const { return m_inHeader; }

private:
    PageLayout& m_layout;
    std::int16_t m_linesOnPage = 0;
    bool m_inHeader = false;
};

// The text of a print failure code: "Can't Open File" ... "Already Printing", empty for others.
QString ReportErrorText(int code);
