/*
 * Composes text into pages of positioned items. setAction opens a document with its first page;
 * printText and printTable then measure text, append items to the last page and move the current
 * position, beginning another page when a line would pass the bottom margin. Each new page resets
 * the position and raises PageStartEvent, whose handler may itself print on that page. Printing
 * while no document is open only raises an error, and finished pages stay readable until the next
 * start.
 */
#include "reports/page_layout.h"

#include <algorithm>

namespace {

constexpr int kTabWidth = 8;

// Tabs become blanks up to the next stop of eight characters, as a listing shows them.
QString ExpandTabs(const QString& sText) {
    if (!sText.contains(QLatin1Char('\t')))
        return sText;
    QString out;
    out.reserve(sText.size() + kTabWidth);
    for (const QChar c : sText) {
        // The blanks depend on the length of out so far: after "ab" a tab adds 8 - 2 = 6, and
        // exactly at a stop it adds a full 8.
        if (c == QLatin1Char('\t'))
            out += QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

// pageItems returns a reference, so its empty answer must outlive the call.
const std::vector<DocItem> kNoItems;

} // namespace

PageLayout::PageLayout(TextMeasure& measure) : m_measure(measure) {}

void PageLayout::setAction(int action) {
    switch (action) {
    case docStartDoc:
        // Only the pages are dropped; m_fonts stays, so the font numbers known to the measure
        // remain valid in the next document.
        m_pages.clear();
        // Set before beginPage, because a page-start handler that prints would otherwise get the
        // start-job error.
        m_open = true;
        m_errorCode = 0;
        beginPage();
        break;
    case docNewPage:
        if (!m_open) {
            raiseError(docErrStartJob);
            return;
        }
        beginPage();
        break;
    case docEndDoc:
        m_open = false;
        break;
    case docPrintDoc:
        printHeldPages();
        break;
    default:
        break;
    }
}

void PageLayout::raiseError(int code) {
    m_errorCode = code;
    if (ErrorEvent)
        ErrorEvent();
}

void PageLayout::beginPage() {
    // The page exists before the event is raised, so the handler's text lands on it and
    // CurrentPage() already counts it.
    m_pages.emplace_back();
    CurrentX = MarginLeft;
    CurrentY = MarginTop;
    if (PageStartEvent)
        PageStartEvent();
}

std::uint16_t PageLayout::currentFont() {
    const ReportFont wanted{FontName, FontSize, FontBold, FontItalic};
    if (m_lastFont >= 0 && m_fonts[std::size_t(m_lastFont)].asked == wanted)
        return std::uint16_t(m_lastFont);
    // A font seen before keeps its number; AddFont is called only for a new one, which keeps the
    // indexes here in step with the measure's numbering.
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].asked == wanted) {
            m_lastFont = int(i);
            return std::uint16_t(i);
        }
    }
    const double height = m_measure.AddFont(wanted);
    m_fonts.push_back({wanted, height});
    m_lastFont = int(m_fonts.size() - 1);
    return std::uint16_t(m_lastFont);
}

double PageLayout::lineHeight() {
    return m_fonts[currentFont()].height;
}

void PageLayout::printSegment(const QString& sText, std::uint16_t font) {
    const double height = m_fonts[font].height;
    // A page that is still empty takes the line whatever its height, so paging always ends.
    if (CurrentY + height > PageHeight - MarginBottom && CurrentY > MarginTop)
        beginPage();
    // An empty text stores no item but still moves down a line. The font comes in as a number
    // because a page-start handler may have changed the current font in beginPage.
    if (!sText.isEmpty())
        m_pages.back().push_back({float(CurrentX), float(CurrentY), font, sText});
    CurrentY += height;
    CurrentX = MarginLeft;
}

void PageLayout::printText(const QString& sText) {
    if (!m_open) {
        raiseError(docErrStartJob);
        return;
    }
    const std::uint16_t font = currentFont();
    const QString text = ExpandTabs(sText);
    const double available = PageWidth - MarginRight - CurrentX;
    const auto fits = [&](qsizetype from, qsizetype length) {
        return m_measure.Width(font, text.sliced(from, length)) <= available;
    };
    qsizetype from = 0;
    while (true) {
        const qsizetype rest = text.size() - from;
        // The longest start of the rest that fits: a window doubled until it no longer fits (or
        // holds the rest), then halved, so that only about one printed line is measured at a time
        // and a long line costs in proportion to its length. At least one character.
        qsizetype fit = 0, tooLong = 0;
        // Afterwards fit characters are known to fit and tooLong are known not to. If 100 of 200
        // characters fit, the windows 64 and 128 leave fit = 64 and tooLong = 128, and the halving
        // below ends at 100 and 101.
        for (qsizetype window = 64;; window *= 2) {
            if (window >= rest) {
                if (fits(from, rest))
                    fit = rest;
                else
                    tooLong = rest;
                break;
            }
            if (!fits(from, window)) {
                tooLong = window;
                break;
            }
            fit = window;
        }
        // The test for an empty rest lets an empty text print its one empty line even when no
        // width is available.
        if (rest == 0 || fit == rest) {
            printSegment(text.sliced(from), font);
            return;
        }
        // Even a character wider than the line is taken, so from advances in each round and the
        // loop ends.
        fit = std::max<qsizetype>(fit, 1);
        while (tooLong - fit > 1) {
            const qsizetype mid = (fit + tooLong) / 2;
            if (fits(from, mid))
                fit = mid;
            else
                tooLong = mid;
        }
        // The search starts at the character just after the fitting part, so a word that fits
        // exactly stays whole: "alpha beta" with fit = 5 finds the blank at 5, prints "alpha" and
        // goes on at "beta". A blank at position 0 is not used, as it would print an empty line.
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from + fit) - from;
        if (blank > 0) {
            printSegment(text.sliced(from, blank), font);
            from += blank + 1;
        } else {
            printSegment(text.sliced(from, fit), font);
            from += fit;
        }
        // A break at a final blank leaves nothing over, and no extra empty line is printed.
        if (from >= text.size())
            return;
    }
}

void PageLayout::printTable(const QString& sTable) {
    if (!m_open) {
        raiseError(docErrStartJob);
        return;
    }
    // "5400|>5400;A|B;" splits into the columns, the row "A|B" and an empty last part.
    QStringList parts = sTable.split(QLatin1Char(';'));
    if (parts.size() < 2)
        return;
    struct Column {
        double width;
        QChar align;
    };
    std::vector<Column> columns;
    for (const QString& column : parts.takeFirst().split(QLatin1Char('|'))) {
        QString w = column.trimmed();
        QChar align = QLatin1Char('<');
        if (!w.isEmpty() && !w[0].isDigit()) {
            align = w[0];
            w = w.mid(1);
        }
        columns.push_back({w.toDouble(), align});
    }
    // The text after the last ";" is not a row.
    parts.removeLast();
    const std::uint16_t font = currentFont();
    const double height = m_fonts[font].height;
    for (const QString& row : parts) {
        if (CurrentY + height > PageHeight - MarginBottom && CurrentY > MarginTop)
            beginPage();
        const QStringList cells = row.split(QLatin1Char('|'));
        double left = CurrentX;
        // Cells beyond the last column are dropped, and missing cells leave their columns blank.
        for (std::size_t c = 0; c < columns.size() && c < std::size_t(cells.size()); ++c) {
            const QString text = ExpandTabs(cells[qsizetype(c)]);
            const double width = m_measure.Width(font, text);
            double x = left;
            // With left = 720, a column of 5400 and a text 1000 wide, ">" gives x = 5120 and "^"
            // gives 2920. Cells are not wrapped or clipped.
            if (columns[c].align == QLatin1Char('>'))
                x = left + columns[c].width - width;
            else if (columns[c].align == QLatin1Char('^'))
                x = left + (columns[c].width - width) / 2;
            if (!text.isEmpty())
                m_pages.back().push_back({float(x), float(CurrentY), font, text});
            left += columns[c].width;
        }
        CurrentY += height;
        CurrentX = MarginLeft;
    }
}

const std::vector<DocItem>& PageLayout::pageItems(int page) const {
    if (page < 1 || page > PageCount())
        return kNoItems;
    return m_pages[std::size_t(page - 1)];
}

QStringList PageLayout::pageTexts(int page) const {
    QStringList texts;
    for (const DocItem& item : pageItems(page))
        texts << item.text;
    return texts;
}
