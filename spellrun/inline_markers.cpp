/*
 * Collects the words that markers in a file's own text declare as intended, and tests words
 * against them. MarkerWordsOf first searches the raw bytes for a marker and decodes lines only
 * when it finds one; MarkerWords then takes each line apart with a regular expression. The words
 * end up in one set for the whole file, so a marker also counts for the lines above it.
 * MarkedKnown answers from that set.
 */
#include "spellrun/inline_markers.h"

#include "common/file_system.h"
#include "common/vb_error.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Group 1 is the marker word in its own letter case, group 2 the rest of the line. As group 2 runs
// to the end, a second marker on the line is read as more words of the first. "ignored" does not
// match, because of the word boundary.
const QRegularExpression& MarkerPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\b(lexicant):[ \\t]*ignore\\b(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A word of a marker without the punctuation around it ("Saev," gives "Saev").
QString Trimmed(const QString& sItem) {
    // Only the ends are trimmed: "(don't)," gives "don't", and an item of punctuation alone, such
    // as "--", gives an empty string, which MarkerWords drops.
    qsizetype start = 0;
    qsizetype end = sItem.size();
    while (start < end && !sItem[start].isLetterOrNumber())
        ++start;
    while (end > start && !sItem[end - 1].isLetterOrNumber())
        --end;
    return sItem.mid(start, end - start);
}

} // namespace

QStringList MarkerWords(const QString& sLine) {
    if (!sLine.contains(QLatin1String("lexicant:"), Qt::CaseInsensitive))
        return {};
    QStringList words;
    QRegularExpressionMatchIterator it = MarkerPattern().globalMatch(sLine);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        words << match.captured(1);
        static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
        for (const QString& item : match.captured(2).split(separators, Qt::SkipEmptyParts)) {
            const QString word = Trimmed(item);
            if (!word.isEmpty())
                words << word;
        }
    }
    return words;
}

QSet<QString> FileMarkerWords(const QString& sPath, TextEncoding encoding) {
    try {
        return MarkerWordsOf(OpenForRead(sPath)->readAll(), encoding);
    } catch (const VbError&) {
        // A file that cannot be read again marks nothing; its check reports its own failure.
        return {};
    }
}

QSet<QString> MarkerWordsOf(QByteArray bytes, TextEncoding encoding) {
    QSet<QString> marked;
    // Most files have no marker: their bytes (the code pages all write "lexicant:" in ASCII)
    // tell so without decoding a line. Each colon is looked behind.
    constexpr std::string_view kMark = "lexicant";
    bool found = false;
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    // The search starts eight bytes in, so looking back never goes before the buffer. In "'
    // remark: LEXICANT: ignore" the colon at 8 has "' remark" before it and fails; the one at 18
    // has the marker word. Setting bit 0x20 turns capitals into small letters for the comparison.
    for (const char* colon = begin + kMark.size(); !found && colon < end; ++colon) {
        colon = static_cast<const char*>(std::memchr(colon, ':', std::size_t(end - colon)));
        if (!colon)
            break;
        found = std::equal(kMark.begin(), kMark.end(), colon - kMark.size(),
                           [](char m, char c) { return (c | 0x20) == m; });
    }
    // A hit is only a hint: "lexicant: note" gets past here too, and the pattern in MarkerWords
    // then finds nothing in it.
    if (!found)
        return marked;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, encoding);
    while (!reader.atEnd())
        for (const QString& word : MarkerWords(reader.readLine()))
            marked.insert(word);
    return marked;
}

bool MarkedKnown(const QSet<QString>& marked, const QString& sWord) {
    if (marked.isEmpty())
        return false;
    if (marked.contains(sWord))
        return true;
    const QString lower = sWord.toLower();
    // An empty word leaves here as well, as it equals its own lower case; the indexing of the
    // first letter below relies on that.
    if (lower == sWord || !marked.contains(lower))
        return false;
    QString capitalised = lower;
    capitalised[0] = capitalised[0].toUpper();
    // With "saev" marked, "Saev" and "SAEV" are known but "sAev" is not. With "Saev" marked,
    // "SAEV" is not known, as the set lacks "saev".
    return sWord == capitalised || sWord == sWord.toUpper();
}
