/*
 * Finds where statements begin and end on one line of Visual Basic and recognises Case, Declare
 * and Rem there. The functions work on positions in the line and keep no state, so a position
 * found by one can be handed to another. Keywords match in any letter case, but only as whole
 * words.
 */
#include "spellrun/vb_statements.h"

#include <algorithm>

namespace {

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// True when the keyword stands at `at` as a whole word, and returns where its text ends.
bool KeywordAt(const QString& sLine, qsizetype at, QLatin1String keyword, qsizetype& end) {
    // Near the line's end mid() gives a shorter or empty view, so the comparison fails without
    // reading past the text.
    if (QStringView(sLine).mid(at, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
        return false;
    end = at + keyword.size();
    return end == sLine.size() || IsBlank(sLine[end]);
}

qsizetype SkipBlanks(const QString& sLine, qsizetype at) {
    while (at < sLine.size() && IsBlank(sLine[at]))
        ++at;
    return at;
}

} // namespace

// A doubled quote inside a string flips the flag twice and leaves it set; an unclosed string runs
// to the line's end. Scanning must start outside a string.
qsizetype StatementEnd(const QString& sLine, qsizetype from) {
    bool quoted = false;
    for (qsizetype i = from; i < sLine.size(); ++i) {
        const QChar c = sLine[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char(':') || c == QLatin1Char('\'')))
            return i;
    }
    return sLine.size();
}

qsizetype StatementStart(const QString& sLine) {
    return SkipBlanks(sLine, 0);
}

bool IsCaseStatement(const QString& sLine, qsizetype at) {
    qsizetype end = 0;
    if (!KeywordAt(sLine, at, QLatin1String("Case"), end))
        return false;
    const qsizetype expression = SkipBlanks(sLine, end);
    // "Case" alone, or followed by "=", is no Case statement.
    return expression < sLine.size() && sLine[expression] != QLatin1Char('=') &&
           sLine[expression] != QLatin1Char(':') && sLine[expression] != QLatin1Char('\'');
}

bool IsDeclareStatement(const QString& sLine, qsizetype at) {
    qsizetype end = 0;
    // Asked for every line: the keywords' lengths are known once.
    static const QLatin1String kScopes[] = {QLatin1String("Public"), QLatin1String("Private"),
                                            QLatin1String("Global")};
    // At most one scope word is passed over: in "Private Declare Sub" the position moves from 0 to
    // 8, where Declare is looked for.
    for (const QLatin1String scope : kScopes)
        if (KeywordAt(sLine, at, scope, end)) {
            at = SkipBlanks(sLine, end);
            break;
        }
    if (!KeywordAt(sLine, at, QLatin1String("Declare"), end))
        return false;
    at = SkipBlanks(sLine, end);
    return KeywordAt(sLine, at, QLatin1String("Function"), end) ||
           KeywordAt(sLine, at, QLatin1String("Sub"), end);
}

qsizetype RemStatementAt(const QString& sLine, qsizetype from, qsizetype to) {
    to = std::min(to, sLine.size());
    for (qsizetype i = from; i + 3 <= to; ++i) {
        qsizetype end = 0;
        if ((sLine[i] != QLatin1Char('R') && sLine[i] != QLatin1Char('r')) ||
            !KeywordAt(sLine, i, QLatin1String("Rem"), end))
            continue;
        // Looks back past `from` if need be, since only the line's start or a ":" makes this a
        // statement: in "x = 1: Rem note" the Rem at 7 is accepted for the ":" at 5.
        qsizetype before = i - 1;
        while (before >= 0 && IsBlank(sLine[before]))
            --before;
        if (before < 0 || sLine[before] == QLatin1Char(':'))
            return i;
    }
    return -1;
}
