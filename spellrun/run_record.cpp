/*
 * Keeps what a run changed, which words it let stand and which files it did not save, and turns
 * that into report lines. A corrected piece is cut into tokens before and after, the two lists are
 * compared, and each stretch that differs becomes one change with its file and line. Whether a
 * change was saved is not stored with it but looked up among the unsaved files when the lines are
 * made. The last function reads the lines around a place in a file.
 */
#include "spellrun/run_record.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/text_lines.h"

#include <QFile>

#include <algorithm>

namespace {

// Offsets into the text, the end exclusive.
struct Token {
    qsizetype start = 0;
    qsizetype end = 0;
    bool word = false;
};

// The accelerator counts as part of the word, so "&Fiel" corrected to "&File" is one replaced
// token rather than a piece of one.
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'\'' || c == u'&' || c == u'_';
}

// Words (with their apostrophes, accelerator "&" and underscores) and single other characters.
std::vector<Token> Tokens(const QString& sText) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < sText.size();) {
        qsizetype end = i + 1;
        const bool word = IsWordChar(sText[i]);
        if (word)
            while (end < sText.size() && IsWordChar(sText[end]))
                ++end;
        tokens.push_back({i, end, word});
        i = end;
    }
    return tokens;
}

// A view into the text, which must outlive it.
QStringView TextOf(const QString& sText, const Token& t) {
    return QStringView(sText).mid(t.start, t.end - t.start);
}

// Pieces longer than this are compared by their common start and end only.
constexpr qsizetype kMaxCells = 4000000;

// A stretch of tokens that differ: [b0, b1) of the text before, [a0, a1) of the text after.
struct Stretch {
    qsizetype b0, b1, a0, a1;
};

// Strips the common start and end, then compares the middle by a longest-common-subsequence table.
// The stretches come back in text order, with token indexes into the full lists.
std::vector<Stretch> Differing(const QString& sBefore, const std::vector<Token>& b,
                               const QString& sAfter, const std::vector<Token>& a) {
    const qsizetype n = qsizetype(b.size()), m = qsizetype(a.size());
    const auto same = [&](qsizetype i, qsizetype j) {
        return TextOf(sBefore, b[size_t(i)]) == TextOf(sAfter, a[size_t(j)]);
    };
    qsizetype head = 0;
    while (head < n && head < m && same(head, head))
        ++head;
    // The tail may not reach into the head. For "the the" against "the", the only token after is
    // already in the head, so the tail stays 0 and one blank and one "the" are left as deleted.
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail))
        ++tail;
    const qsizetype bn = n - head - tail, am = m - head - tail;
    if (bn == 0 && am == 0)
        return {};
    // With one side empty the whole middle is a plain insertion or deletion and needs no table.
    // The size limit bounds memory and time: 2000 by 2000 tokens still fit, 2001 by 2000 give one
    // single stretch.
    if (bn * am > kMaxCells || bn == 0 || am == 0)
        return {{head, n - tail, head, m - tail}};
    // The longest common run of tokens between head and tail, from each pair of places on.
    std::vector<int> lcs(size_t((bn + 1) * (am + 1)), 0);
    // Cell (i, j) holds the longest match of what remains from i and j on. The extra row and
    // column stay 0, so the fill below can look one place ahead at the edges.
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return lcs[size_t(i * (am + 1) + j)]; };
    // Runs backwards because each cell is computed from the cells after it.
    for (qsizetype i = bn - 1; i >= 0; --i)
        for (qsizetype j = am - 1; j >= 0; --j)
            at(i, j) = same(head + i, head + j) ? at(i + 1, j + 1) + 1
                                                : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<Stretch> stretches;
    qsizetype i = 0, j = 0;
    while (i < bn || j < am) {
        if (i < bn && j < am && same(head + i, head + j)) {
            ++i;
            ++j;
            continue;
        }
        Stretch s{head + i, 0, head + j, 0};
        // Gathers unmatched tokens until the two sides agree again, each time dropping the one
        // whose loss keeps the longer match; on a tie the text before moves first. Once one side
        // is used up, only the other advances.
        while ((i < bn || j < am) && !(i < bn && j < am && same(head + i, head + j))) {
            if (j >= am || (i < bn && at(i + 1, j) >= at(i, j + 1)))
                ++i;
            else
                ++j;
        }
        s.b1 = head + i;
        s.a1 = head + j;
        stretches.push_back(s);
    }
    return stretches;
}

// An empty range, or one of blanks only, gives an empty string, which the caller takes as nothing
// there.
QString Span(const QString& sText, const std::vector<Token>& tokens, qsizetype from, qsizetype to) {
    if (from >= to)
        return {};
    return sText
        .mid(tokens[size_t(from)].start, tokens[size_t(to - 1)].end - tokens[size_t(from)].start)
        .trimmed();
}

// A path as the disk names it, for the text of the record.
QString Shown(const QString& sFile) {
    return DisplayPath(ResolvePath(sFile));
}

} // namespace

std::vector<std::pair<QString, QString>> ChangedStretches(const QString& sBefore,
                                                          const QString& sAfter) {
    const std::vector<Token> b = Tokens(sBefore), a = Tokens(sAfter);
    std::vector<std::pair<QString, QString>> changed;
    // Taken by value, because the stretch may be widened below.
    for (Stretch s : Differing(sBefore, b, sAfter, a)) {
        QString before = Span(sBefore, b, s.b0, s.b1);
        QString after = Span(sAfter, a, s.a0, s.a1);
        // Only blanks differ, such as a double space made single; that is not listed as a change.
        if (before.isEmpty() && after.isEmpty())
            continue;
        if (before.isEmpty() || after.isEmpty()) {
            // A word deleted (or put in) reads best with the word beside it that both keep: the
            // one it repeats when it repeats the word after it, else the one before, else the one
            // after.
            const QString& gone = before.isEmpty() ? after : before;
            // Looks for the nearest word on each side of the stretch. Tokens beside a stretch are
            // the same in both texts, so the two indexes move together. For "the the cat"
            // corrected to "the cat", the lost "the" is widened to the left and the change reads
            // "the the" to "the".
            qsizetype pb = s.b0, pa = s.a0;
            while (pb > 0 && pa > 0 && !b[size_t(pb - 1)].word) {
                --pb;
                --pa;
            }
            qsizetype nb = s.b1, na = s.a1;
            while (nb < qsizetype(b.size()) && na < qsizetype(a.size()) && !b[size_t(nb)].word) {
                ++nb;
                ++na;
            }
            const bool hasNext = nb < qsizetype(b.size()) && na < qsizetype(a.size());
            // Letter case is ignored, so in "The the cat" the lost "The" is shown with the "the"
            // after it.
            const bool repeatsNext =
                hasNext && TextOf(sBefore, b[size_t(nb)]).compare(gone, Qt::CaseInsensitive) == 0;
            if (pb > 0 && pa > 0 && !repeatsNext) {
                s.b0 = pb - 1;
                s.a0 = pa - 1;
            } else if (hasNext) {
                s.b1 = nb + 1;
                s.a1 = na + 1;
            }
            before = Span(sBefore, b, s.b0, s.b1);
            after = Span(sAfter, a, s.a0, s.a1);
        }
        changed.emplace_back(before, after);
    }
    return changed;
}

// Adds one entry for each changed stretch, so two words corrected in a piece can give two, and an
// unchanged piece gives none.
void RunRecord::NotePiece(const QString& sFile, qint64 line, const QString& sBefore,
                          const QString& sAfter) {
    for (auto& [before, after] : ChangedStretches(sBefore, sAfter))
        m_changes.push_back({sFile, line, std::move(before), std::move(after)});
}

// A word is listed once for each way it was kept, with the place where it was first noted. The
// comparison minds letter case, so "Foo" and "foo" are two entries.
void RunRecord::NoteWord(KeptAs how, const QString& sWord, const QString& sFile, qint64 line) {
    if (std::any_of(m_words.cbegin(), m_words.cend(),
                    [&](const RunWord& w) { return w.how == how && w.word == sWord; }))
        return;
    m_words.push_back({how, sWord, sFile, line});
}

void RunRecord::NoteNotSaved(const QString& sFile, const QString& sReason) {
    m_notSaved.push_back({sFile, sReason});
}

// Compares the names as plain strings, so a file must be noted under the same spelling here as in
// its changes.
bool RunRecord::IsNotSaved(const QString& sFile) const {
    return std::any_of(m_notSaved.cbegin(), m_notSaved.cend(),
                       [&](const RunFileNote& note) { return note.file == sFile; });
}

QString KeptAsText(KeptAs how) {
    switch (how) {
    case KeptAs::IgnoredAll:
        return QStringLiteral("Ignored for this run");
    case KeptAs::IgnoredInProject:
        return QStringLiteral("Ignored in the project");
    case KeptAs::Added:
        return QStringLiteral("Added to the custom dictionary");
    case KeptAs::AddedToWordList:
        return QStringLiteral("Added to the project's word list");
    }
    return {};
}

// The unsaved files are looked up now, so a file noted as not saved after its changes were
// recorded still has them marked.
QStringList RunRecord::Lines() const {
    QStringList lines{QStringLiteral("Run Results: ")};
    for (const RunChange& c : m_changes)
        lines << (IsNotSaved(c.file) ? QStringLiteral("Changed (not saved): ")
                                     : QStringLiteral("Changed: ")) +
                     Shown(c.file) + QStringLiteral(", line ") + QString::number(c.line) +
                     QStringLiteral(": ") + c.before + QStringLiteral("  to: ") + c.after;
    for (const RunWord& w : m_words)
        lines << KeptAsText(w.how) + QStringLiteral(": ") + w.word;
    for (const RunFileNote& note : m_notSaved)
        lines << QStringLiteral("Not saved: ") + Shown(note.file) + QStringLiteral(" (") +
                     note.reason + QLatin1Char(')');
    return lines;
}

FileLines LinesAround(const QString& sFile, qint64 line, int radius, const QString& sCodePage) {
    const auto file = OpenForRead(sFile);
    LineReader reader(*file, SourceEncoding(*file, sCodePage));
    FileLines around;
    around.first = std::max<qint64>(1, line - radius);
    for (qint64 n = 1; n <= line + radius && !reader.atEnd(); ++n) {
        // Lines before the window are read and dropped just to move the reader on.
        if (n < around.first)
            reader.readRawLine();
        else
            around.lines << reader.readLine();
    }
    return around;
}
