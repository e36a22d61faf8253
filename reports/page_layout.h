#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Actions of the print component: setting one carries it out.
enum DocAction : int { docStartDoc = 3, docNewPage = 4, docEndDoc = 6, docPrintDoc = 11 };

// The failure codes that the component reports through its error event.
enum DocErrorCode : int {
    docErrOpenFile = 1,
    docErrLineTooLong = 2,
    docErrPrinterAccess = 3,
    docErrStartJob = 4,
    docErrUserAborted = 5,
    docErrAlreadyPrinting = 6,
};

// The paper every document is composed on: Letter, in twips, with half-inch margins. The page
// holds 63 body lines of a 10-point font between the margins and leaves room above and below for
// the report frame.
constexpr int kLetterWidth = 12240;
constexpr int kLetterHeight = 15840;
constexpr int kDefaultMargin = 720;

// A font as a document asks for it.
struct ReportFont {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;

    bool operator==(const ReportFont&) const = default;
};

// What composing needs to know of the fonts, in twips: how high a line is and how wide a text
// is. The fonts of a document are numbered from 0 in the order they are added.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Takes up the document's next font and returns the height of one of its lines.
    virtual double AddFont(const ReportFont& font) = 0;
    virtual double Width(std::uint16_t font, const QString& sText) const = 0;
};

// One piece of text on a page: its top-left corner in twips and its font's number.
struct DocItem {
    float x = 0;
    float y = 0;
    std::uint16_t font = 0;
    QString text;
};

// The pages of a document, composed line by line in twips: fonts, margins, a current position
// and paging. It raises the page-start event at the start of every page and the error event on a
// failure. Text is measured by the TextMeasure it is given, so the same pages come out wherever
// they are shown.
class PageLayout {
public:
    explicit PageLayout(TextMeasure& measure);
    virtual ~PageLayout() = default;
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Start a document (dropping any earlier one), begin a page, end the document, or print it.
    void setAction(int action);

    // Prints the text as one line at the current position and moves below it; an empty text is
    // an empty line. A line wider than the page wraps (at a blank where it can); a line past the
    // bottom margin goes on a new page.
    void printText(const QString& sText);
    // Prints table rows "W|>W;left|right;": columns of width W in twips, a leading ">" aligning
    // the column right ("^" centres it), then each row's cells separated by "|" and ended by ";".
    void printTable(const QString& sTable);

    // The font of the next output.
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;

    int MarginLeft = kDefaultMargin;
    int MarginRight = kDefaultMargin;
    int MarginTop = kDefaultMargin;
    int MarginBottom = kDefaultMargin;
    int PageWidth = kLetterWidth;
    int PageHeight = kLetterHeight;
    double CurrentX = kDefaultMargin;
    double CurrentY = kDefaultMargin;

    // The code of the last failure (0 while none).
    int ErrorCode() const { return m_errorCode; }
    // The page being produced; after the end of the document, the page count.
    int CurrentPage() const { return int(m_pages.size()); }
    int PageCount() const { return int(m_pages.size()); }
    bool IsOpen() const { return m_open; }

    // Raised at the start of every page, the first included, before anything is printed on it.
    std::function<void()> PageStartEvent;
    // Raised after a failure, with ErrorCode() telling which.
    std::function<void()> ErrorEvent;

    // The pieces of text of a page (1-based); empty for a page that does not exist.
    const std::vector<DocItem>& pageItems(int page) const;
    // The texts of a page in the order they were printed.
    QStringList pageTexts(int page) const;
    // The font of an item.
    const ReportFont& itemReportFont(const DocItem& item) const { return m_fonts[item.font].asked; }

    // The height of one line of the current font, in twips.
    double lineHeight();

protected:
    void raiseError(int code);
    // Printing the held pages, for a document that has somewhere to print them.
    virtual void printHeldPages() {}

private:
    struct FontEntry {
        ReportFont asked; // the font as a report asked for it
        double height;
    };

    std::uint16_t currentFont();
    void beginPage();
    void printSegment(const QString& sText, std::uint16_t font);

    TextMeasure& m_measure;
    std::vector<std::vector<DocItem>> m_pages;
    std::vector<FontEntry> m_fonts;
    int m_lastFont = -1;
    bool m_open = false;
    int m_errorCode = 0;
};
