#pragma once

#include <QString>
#include <QStringList>

// How the client counts the characters of a line in its positions.
enum class PositionEncoding { Utf16, Utf8, Utf32 };

// The name of the encoding in the protocol: "utf-16", "utf-8", "utf-32".
QString EncodingName(PositionEncoding encoding);

// A column of the client's (in units of its encoding) as UTF-16 units of the line, and back. A
// column past the end of the line is its end; one inside a character is that character's start.
qsizetype FromClientColumn(const QString& sLine, qsizetype column, PositionEncoding encoding);
qsizetype ToClientColumn(const QString& sLine, qsizetype units, PositionEncoding encoding);

// The text of an open document as lines, each without its line end; the line ends are kept, so
// that the text comes back as the client holds it. "\n", "\r\n" and "\r" end a line.
class TextLines {
public:
    explicit TextLines(const QString& sText = {});

    // Which lines one change replaced: from `first`, `removed` lines gave way to `added` ones.
    struct Replaced {
        qsizetype first = 0;
        qsizetype removed = 0;
        qsizetype added = 0;
    };
    // Replaces the text between two positions of the client (line, column) with sText. A line
    // past the last is the end of the text; a start after the end is taken as the end.
    Replaced Replace(qsizetype startLine, qsizetype startColumn, qsizetype endLine,
                     qsizetype endColumn, const QString& sText, PositionEncoding encoding);

    const QStringList& Lines() const { return m_lines; }
    qsizetype Count() const { return m_lines.size(); }
    QString Text() const;
    // The line end of a line ("" for the last one), and the one the text uses most.
    const QString& EndOf(qsizetype line) const { return m_ends[line]; }
    QString UsualEnd() const;

private:
    QStringList m_lines;
    QStringList m_ends;
};
