#include "reports/ui/doc_document.h"

#include <QFontMetricsF>
#include <QPainter>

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
        if (c == QLatin1Char('\t'))
            out += QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

const std::vector<DocItem> kNoItems;

} // namespace

QFont TwipsFont(const QString& sName, double points, bool bold, bool italic) {
    QFont font(sName);
    font.setPixelSize(std::max(1, int(points * 20 + 0.5)));
    font.setBold(bold);
    font.setItalic(italic);
    // Unhinted outlines keep widths proportional at every scale, so the preview, the printer
    // and the page layout agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

DocDocument::DocDocument() = default;

void DocDocument::setAction(int action) {
    switch (action) {
    case docStartDoc:
        m_pages.clear();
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

void DocDocument::raiseError(int code) {
    m_errorCode = code;
    if (ErrorEvent)
        ErrorEvent();
}

void DocDocument::beginPage() {
    m_pages.emplace_back();
    CurrentX = MarginLeft;
    CurrentY = MarginTop;
    if (PageStartEvent)
        PageStartEvent();
}

std::uint16_t DocDocument::currentFont() {
    const auto same = [this](const FontEntry& f) {
        return f.size == FontSize && f.bold == FontBold && f.italic == FontItalic &&
               f.name == FontName;
    };
    if (m_lastFont >= 0 && same(m_fonts[m_lastFont]))
        return std::uint16_t(m_lastFont);
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (same(m_fonts[i])) {
            m_lastFont = int(i);
            return std::uint16_t(i);
        }
    }
    FontEntry entry{FontName,
                    FontSize,
                    FontBold,
                    FontItalic,
                    TwipsFont(FontName, FontSize, FontBold, FontItalic),
                    0,
                    0};
    const QFontMetricsF metrics(entry.font);
    entry.ascent = metrics.ascent();
    entry.height = metrics.ascent() + metrics.descent();
    m_fonts.push_back(std::move(entry));
    m_lastFont = int(m_fonts.size() - 1);
    return std::uint16_t(m_lastFont);
}

double DocDocument::lineHeight() {
    return m_fonts[currentFont()].height;
}

void DocDocument::printSegment(const QString& sText, std::uint16_t font) {
    const double height = m_fonts[font].height;
    // A page that is still empty takes the line whatever its height, so paging always ends.
    if (CurrentY + height > PageHeight - MarginBottom && CurrentY > MarginTop)
        beginPage();
    if (!sText.isEmpty())
        m_pages.back().push_back({float(CurrentX), float(CurrentY), font, sText});
    CurrentY += height;
    CurrentX = MarginLeft;
}

void DocDocument::printText(const QString& sText) {
    if (!m_open) {
        raiseError(docErrStartJob);
        return;
    }
    const std::uint16_t font = currentFont();
    const QString text = ExpandTabs(sText);
    const QFontMetricsF metrics(m_fonts[font].font);
    const double available = PageWidth - MarginRight - CurrentX;
    const auto fits = [&](qsizetype from, qsizetype length) {
        return metrics.horizontalAdvance(text.sliced(from, length)) <= available;
    };
    qsizetype from = 0;
    while (true) {
        const qsizetype rest = text.size() - from;
        // The longest start of the rest that fits: a window doubled until it no longer fits (or
        // holds the rest), then halved, so that only about one printed line is measured at a time
        // and a long line costs in proportion to its length. At least one character.
        qsizetype fit = 0, tooLong = 0;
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
        if (rest == 0 || fit == rest) {
            printSegment(text.sliced(from), font);
            return;
        }
        fit = std::max<qsizetype>(fit, 1);
        while (tooLong - fit > 1) {
            const qsizetype mid = (fit + tooLong) / 2;
            if (fits(from, mid))
                fit = mid;
            else
                tooLong = mid;
        }
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from + fit) - from;
        if (blank > 0) {
            printSegment(text.sliced(from, blank), font);
            from += blank + 1;
        } else {
            printSegment(text.sliced(from, fit), font);
            from += fit;
        }
        if (from >= text.size())
            return;
    }
}

void DocDocument::printTable(const QString& sTable) {
    if (!m_open) {
        raiseError(docErrStartJob);
        return;
    }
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
    const FontEntry& entry = m_fonts[font];
    const QFontMetricsF metrics(entry.font);
    for (const QString& row : parts) {
        if (CurrentY + entry.height > PageHeight - MarginBottom && CurrentY > MarginTop)
            beginPage();
        const QStringList cells = row.split(QLatin1Char('|'));
        double left = CurrentX;
        for (std::size_t c = 0; c < columns.size() && c < std::size_t(cells.size()); ++c) {
            const QString text = ExpandTabs(cells[qsizetype(c)]);
            const double width = metrics.horizontalAdvance(text);
            double x = left;
            if (columns[c].align == QLatin1Char('>'))
                x = left + columns[c].width - width;
            else if (columns[c].align == QLatin1Char('^'))
                x = left + (columns[c].width - width) / 2;
            if (!text.isEmpty())
                m_pages.back().push_back({float(x), float(CurrentY), font, text});
            left += columns[c].width;
        }
        CurrentY += entry.height;
        CurrentX = MarginLeft;
    }
}

const std::vector<DocItem>& DocDocument::pageItems(int page) const {
    if (page < 1 || page > PageCount())
        return kNoItems;
    return m_pages[std::size_t(page - 1)];
}

QStringList DocDocument::pageTexts(int page) const {
    QStringList texts;
    for (const DocItem& item : pageItems(page))
        texts << item.text;
    return texts;
}

void DocDocument::paintPage(QPainter& painter, int page) const {
    int shownFont = -1;
    painter.setPen(Qt::black);
    for (const DocItem& item : pageItems(page)) {
        if (item.font != shownFont) {
            shownFont = item.font;
            painter.setFont(m_fonts[item.font].font);
        }
        painter.drawText(QPointF(item.x, item.y + m_fonts[item.font].ascent), item.text);
    }
}
