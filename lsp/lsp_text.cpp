/*
 * Converts columns between the client's encoding and the UTF-16 units of a QString, and holds a
 * document as two parallel lists, one of line texts and one of line ends. The lists keep the same
 * length and have at least one entry, as splitting even an empty text gives one empty line. A
 * change turns both client positions into UTF-16 offsets, splices the touched lines as one string,
 * splits that again and puts the pieces back in both lists.
 */
#include "lsp/lsp_text.h"

#include <algorithm>

namespace {

// The units of one character in the client's encoding: `c` the UTF-16 unit it starts with, a
// surrogate pair taking two units of UTF-16.
qsizetype UnitsOf(QChar c, bool pair, PositionEncoding encoding) {
    switch (encoding) {
    case PositionEncoding::Utf16:
        return pair ? 2 : 1;
    case PositionEncoding::Utf32:
        return 1;
    case PositionEncoding::Utf8:
        break;
    }
    if (pair)
        return 4;
    // A surrogate without its partner is at or above 0x800, so it counts three units here.
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// Needs `i` inside the line; a high surrogate at the very end is no pair.
bool PairAt(const QString& sLine, qsizetype i) {
    return sLine[i].isHighSurrogate() && i + 1 < sLine.size() && sLine[i + 1].isLowSurrogate();
}

// Splits text into lines and their ends; the last line has none.
void Split(const QString& sText, QStringList& lines, QStringList& ends) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar c = sText[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << sText.mid(start, i - start);
        // "\r\n" is taken as one end and its "\n" skipped, or it would add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < sText.size() && sText[i + 1] == QLatin1Char('\n')) {
            ends << QStringLiteral("\r\n");
            ++i;
        } else {
            ends << QString(c);
        }
        start = i + 1;
    }
    lines << sText.mid(start);
    ends << QString();
}

} // namespace

QString EncodingName(PositionEncoding encoding) {
    switch (encoding) {
    case PositionEncoding::Utf8:
        return QStringLiteral("utf-8");
    case PositionEncoding::Utf32:
        return QStringLiteral("utf-32");
    case PositionEncoding::Utf16:
        break;
    }
    return QStringLiteral("utf-16");
}

qsizetype FromClientColumn(const QString& sLine, qsizetype column, PositionEncoding encoding) {
    if (encoding == PositionEncoding::Utf16)
        return std::clamp<qsizetype>(column, 0, sLine.size());
    qsizetype counted = 0;
    qsizetype i = 0;
    while (i < sLine.size()) {
        const bool pair = PairAt(sLine, i);
        const qsizetype units = UnitsOf(sLine[i], pair, encoding);
        // Stops before a character that would pass the column: in UTF-8, column 1 in "é" gives 0,
        // as 0 + 2 > 1. A negative column gives 0 as well.
        if (counted + units > column)
            break;
        counted += units;
        i += pair ? 2 : 1;
    }
    return i;
}

qsizetype ToClientColumn(const QString& sLine, qsizetype units, PositionEncoding encoding) {
    const qsizetype end = std::clamp<qsizetype>(units, 0, sLine.size());
    if (encoding == PositionEncoding::Utf16)
        return end;
    qsizetype column = 0;
    for (qsizetype i = 0; i < end;) {
        const bool pair = PairAt(sLine, i);
        column += UnitsOf(sLine[i], pair, encoding);
        i += pair ? 2 : 1;
    }
    return column;
}

TextLines::TextLines(const QString& sText) {
    Split(sText, m_lines, m_ends);
}

TextLines::Replaced TextLines::Replace(qsizetype startLine, qsizetype startColumn,
                                       qsizetype endLine, qsizetype endColumn, const QString& sText,
                                       PositionEncoding encoding) {
    const qsizetype last = m_lines.size() - 1;
    // A position past the last line is the end of the text.
    const auto clamp = [&](qsizetype& line, qsizetype& column) {
        if (line < 0) {
            line = 0;
            column = 0;
        } else if (line > last) {
            line = last;
            column = m_lines[last].size();
        } else {
            column = FromClientColumn(m_lines[line], std::max<qsizetype>(column, 0), encoding);
        }
    };
    clamp(startLine, startColumn);
    clamp(endLine, endColumn);
    // Compared only after both positions are clamped to UTF-16 columns. An end before the start
    // makes the change a plain insertion at the start.
    if (endLine < startLine || (endLine == startLine && endColumn < startColumn)) {
        endLine = startLine;
        endColumn = startColumn;
    }
    // The lines touched, with their ends, become one text to splice and split again.
    QString segment;
    qsizetype endOffset = 0;
    for (qsizetype i = startLine; i <= endLine; ++i) {
        if (i == endLine)
            endOffset = segment.size() + endColumn;
        segment += m_lines[i] + m_ends[i];
    }
    // The segment begins with the start line, so the start column is already an offset into it.
    // Splitting after the splice lets ends merge: "\r" inserted just before a "\n" gives one
    // "\r\n".
    const QString changed = segment.left(startColumn) + sText + segment.mid(endOffset);
    QStringList lines, ends;
    Split(changed, lines, ends);
    // Unless the last line was touched, the segment ends with a line end: its empty last piece
    // is the start of the next line, not a line of its own.
    if (endLine < last && lines.size() > 1 && lines.back().isEmpty() && ends.back().isEmpty()) {
        lines.removeLast();
        ends.removeLast();
    }
    // The end line counts too, so a change within one line removes 1; inserting "x\ny" there adds
    // 2.
    const qsizetype removed = endLine - startLine + 1;
    m_lines.remove(startLine, removed);
    m_ends.remove(startLine, removed);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        m_lines.insert(startLine + i, lines[i]);
        m_ends.insert(startLine + i, ends[i]);
    }
    return Replaced{startLine, removed, lines.size()};
}

QString TextLines::Text() const {
    QString text;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        text += m_lines[i] + m_ends[i];
    return text;
}

// A lone "\r" counts with "\n", the last line's empty end is not counted, and a tie or a text of
// one line gives "\n".
QString TextLines::UsualEnd() const {
    qsizetype crlf = 0, lf = 0;
    for (const QString& end : m_ends) {
        if (end == QLatin1String("\r\n"))
            ++crlf;
        else if (!end.isEmpty())
            ++lf;
    }
    return crlf > lf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}
