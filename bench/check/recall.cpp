/*
 * Measures how many injected misspellings the checkers reported, by turning the injected list and
 * the findings of each tool into the same text keys and looking the first up in the second.
 * ShowRecall takes the tools whose rows are ok(): lexicant and codespell are parsed from the
 * output their rows kept, while aspell and hunspell are run again by helpers that recover the line
 * numbers. Hits, and misses counted by context, then become one table row per tool. The keys hold
 * bare file names without directories, so the injected list must name its files the same way.
 */
#include "recall.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace bench {

namespace {

// The lines of a file without their line ends, as the checkers count them.
QList<QByteArray> RawLines(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // A final line end leaves an empty last element, which is not a line: "a\n\n" splits into "a",
    // "" and "", and two lines remain. An empty file gives no lines at all.
    QList<QByteArray> lines = in.readAll().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

QString Place(const QString& file, qint64 line, const QString& word) {
    return file + QLatin1Char('\t') + QString::number(line) + QLatin1Char('\t') + word;
}

// Where aspell finds its words (file name, tab, line, tab, word): each file once through
// `aspell -a`, the same filter and dictionary as `aspell list`, which answers line by line.
std::set<QString> AspellPlaces(const Files& files) {
    std::set<QString> places;
    QTemporaryDir work;
    for (const QString& path : files.paths) {
        // "^" before each line keeps a line from being read as a command of aspell's pipe mode.
        QByteArray piped;
        for (const QByteArray& line : RawLines(path))
            piped += '^' + line + '\n';
        // The same temporary file serves every path in turn, which is why it is opened with
        // Truncate; a path whose copy cannot be written adds no places.
        const QString input = work.filePath(QStringLiteral("piped.txt"));
        QFile out(input);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(piped) != piped.size())
            continue;
        // Closing writes out what QFile still buffers, so that aspell reads the whole text.
        out.close();
        const Measured m =
            RunMeasured(QStringLiteral("aspell"),
                        {QStringLiteral("-a"), QStringLiteral("-l"), QStringLiteral("en"),
                         QStringLiteral("--mode=ccpp"), QStringLiteral("--sug-mode=ultra")},
                        input);
        const QString file = QFileInfo(path).fileName();
        qint64 line = 1;
        const QList<QByteArray> answers = m.out.split('\n');
        for (qsizetype i = 1; i < answers.size(); ++i) { // the first line is aspell's banner
            const QByteArray& a = answers[i];
            if (a.isEmpty())
                ++line; // each line's answers end with an empty line
            else if (a.startsWith('&') || a.startsWith('#'))
                places.insert(Place(file, line, QString::fromUtf8(a.split(' ').value(1))));
        }
    }
    return places;
}

// Where hunspell finds its words: every line of every file, numbered, through `hunspell -L`,
// which prints the lines holding a word it does not know; a line's words are those of
// `hunspell -l`'s output (`listed`) that stand on it.
std::set<QString> HunspellPlaces(const Files& files, const QByteArray& listed) {
    std::set<QString> places;
    QTemporaryDir work;
    std::vector<std::pair<QString, qint64>> origin; // the file and line of each number
    QByteArray numbered;
    for (const QString& path : files.paths) {
        const QString file = QFileInfo(path).fileName();
        const QList<QByteArray> lines = RawLines(path);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            numbered += QByteArray::number(qint64(origin.size())) + ' ' + lines[i] + '\n';
            origin.emplace_back(file, i + 1);
        }
    }
    const QString input = work.filePath(QStringLiteral("numbered.txt"));
    QFile out(input);
    if (!out.open(QIODevice::WriteOnly) || out.write(numbered) != numbered.size())
        return places;
    // Hunspell opens the file by name, so the buffered end must be on disk first.
    out.close();
    const Measured m =
        RunMeasured(QStringLiteral("hunspell"),
                    {QStringLiteral("-L"), QStringLiteral("-d"), QStringLiteral("en_US")}, input);
    std::set<QByteArray> words;
    for (const QByteArray& w : listed.split('\n'))
        if (!w.isEmpty())
            words.insert(w);
    // Digits are left out of the pattern.
    static const QRegularExpression wordRe(QStringLiteral("[A-Za-z']+"));
    for (const QByteArray& line : m.out.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        bool number = false;
        const qint64 n = line.left(space).toLongLong(&number);
        // Skips whatever does not start with a number this function handed out, such as the empty
        // piece after the last line end, and so keeps the index into origin in range.
        if (space < 0 || !number || n < 0 || n >= qint64(origin.size()))
            continue;
        const QString text = QString::fromUtf8(line.mid(space + 1));
        for (auto it = wordRe.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured();
            // A printed line also holds correct words; only those that the -l run listed count,
            // compared with their case.
            if (words.count(w.toUtf8()))
                places.insert(Place(origin[size_t(n)].first, origin[size_t(n)].second, w));
        }
    }
    return places;
}

// Counts the injected misspellings found at their line in `atLine` (a Place each).
void CountAtLine(const std::vector<Injected>& injected, const std::set<QString>& atLine,
                 bool ignoreCase, qint64& found, std::map<QString, int>& missed) {
    // With ignoreCase only the injected word is lowered, so the caller must have put lower-case
    // words into atLine. A word injected twice on one line counts twice, since both look up the
    // same key.
    for (const Injected& i : injected)
        if (atLine.count(Place(i.file, i.line, ignoreCase ? i.word.toLower() : i.word)))
            ++found;
        else
            ++missed[i.context];
}

} // namespace

std::vector<Injected> ReadInjected(const QString& path) {
    std::vector<Injected> list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // Only rows of exactly six tab-separated fields count, which also drops the empty piece
        // after the last line end. A line or column that is not a number becomes 0.
        if (f.size() == 6 && !line.startsWith(QLatin1Char('#')))
            list.push_back({f[0], f[1].toLongLong(), f[2].toLongLong(), f[3], f[4], f[5]});
    }
    return list;
}

void ShowRecall(const std::vector<Injected>& injected, const Files& files, const ToolRow& lexicant,
                const ToolRow& aspell, const ToolRow& codespell, const ToolRow& hunspell) {
    std::printf("\nrecall: %zu misspellings were injected into strings and remarks\n\n",
                injected.size());
    std::printf(
        "| tool | reported | of | recall | missed, by the kind of line |\n|---|--:|--:|--:|---|\n");
    // Prints one table row. The misses come out in the map's order, sorted by context, and the
    // division is guarded for an empty list: 45 found of 60 gives 75.0 %.
    auto show = [&](const char* name, qint64 found, const std::map<QString, int>& missed) {
        QStringList parts;
        for (const auto& [context, n] : missed)
            parts.append(QStringLiteral("%1 %2").arg(context).arg(n));
        std::printf("| %s | %s | %s | %.1f %% | %s |\n", name, qPrintable(Thousands(found)),
                    qPrintable(Thousands(qint64(injected.size()))),
                    injected.empty() ? 0.0 : 100.0 * double(found) / double(injected.size()),
                    parts.isEmpty() ? "-" : qPrintable(parts.join(QStringLiteral(", "))));
        std::fflush(stdout);
    };

    if (lexicant.ok()) {
        static const QRegularExpression re(QStringLiteral("^(.*):(\\d+):(\\d+): (.*)$"));
        static const QString repeatedMark = QStringLiteral(" (repeated word)");
        std::set<QString> exact, atLine;
        std::map<QString, qint64> other;
        qint64 repeated = 0;
        std::set<QString> misspelled;
        for (const QString& m : Misspellings())
            misspelled.insert(m);
        for (const QString& line :
             QString::fromUtf8(lexicant.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = re.match(line);
            if (!m.hasMatch())
                continue;
            // Repeated words are counted apart and must leave before the sets are filled, or they
            // would show up among the words that were not injected.
            if (m.captured(4).endsWith(repeatedMark)) {
                ++repeated;
                continue;
            }
            const QString file = QFileInfo(m.captured(1)).fileName();
            // The column travels in the word part of the key: file, line, column, word. The lookup
            // below has to join them in the same order.
            exact.insert(Place(file, m.captured(2).toLongLong(),
                               m.captured(3) + QLatin1Char('\t') + m.captured(4)));
            atLine.insert(Place(file, m.captured(2).toLongLong(), m.captured(4)));
            // This asks whether the word is on the list of misspellings, not whether it was
            // injected at this place, so a listed misspelling reported elsewhere is not counted
            // here.
            if (!misspelled.count(m.captured(4).toLower()))
                ++other[m.captured(4)];
        }
        qint64 found = 0, elsewhere = 0;
        std::map<QString, int> missed;
        for (const Injected& i : injected) {
            // The exact place is tried first and the line alone second. A hit at another column
            // still counts as found, so elsewhere is a part of found and not an addition to it.
            if (exact.count(
                    Place(i.file, i.line, QString::number(i.column) + QLatin1Char('\t') + i.word)))
                ++found;
            else if (atLine.count(Place(i.file, i.line, i.word)))
                ++found, ++elsewhere;
            else
                ++missed[i.context];
        }
        show("lexicant", found, missed);
        if (elsewhere)
            std::printf("  (%lld of them at another column than injected)\n", elsewhere);
        if (repeated)
            std::printf("  lexicant also reported %lld repeated words (\"the the\" where the "
                        "generator's prose repeats a word)\n",
                        repeated);
        if (!other.empty()) {
            std::vector<std::pair<qint64, QString>> top;
            qint64 total = 0;
            for (const auto& [word, n] : other) {
                top.emplace_back(n, word);
                total += n;
            }
            // Sorting through reverse iterators puts the largest count first; equal counts fall
            // back on the word, in descending order. At most 12 are shown, while the total covers
            // all of them.
            std::sort(top.rbegin(), top.rend());
            QStringList shown;
            for (size_t i = 0; i < std::min<size_t>(top.size(), 12); ++i)
                shown.append(QStringLiteral("%1 (%2)").arg(top[i].second).arg(top[i].first));
            std::printf("  lexicant also reported %lld occurrences of %zu words that were not "
                        "injected: %s\n",
                        total, other.size(), qPrintable(shown.join(QStringLiteral(", "))));
        }
    }
    if (codespell.ok()) {
        // Reads lines such as "src/a.cpp:12: Teh ==> The", which carry no column. The word is
        // lowered to suit the ignoreCase lookup below.
        static const QRegularExpression re(QStringLiteral("^(.*):(\\d+): (\\S+) ==>"));
        std::set<QString> atLine;
        for (const QString& line :
             QString::fromUtf8(codespell.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = re.match(line);
            if (m.hasMatch())
                atLine.insert(Place(QFileInfo(m.captured(1)).fileName(), m.captured(2).toLongLong(),
                                    m.captured(3).toLower()));
        }
        qint64 found = 0;
        std::map<QString, int> missed;
        CountAtLine(injected, atLine, true, found, missed);
        show("codespell", found, missed);
    }
    if (aspell.ok()) {
        qint64 found = 0;
        std::map<QString, int> missed;
        // The row's own output is not used, since it holds words without lines; ok() only tells
        // that aspell could be run on these files.
        CountAtLine(injected, AspellPlaces(files), false, found, missed);
        show("aspell (either setting)", found, missed);
    }
    if (hunspell.ok()) {
        qint64 found = 0;
        std::map<QString, int> missed;
        // Here the output of the timed run is needed: it is the list of unknown words that
        // HunspellPlaces looks for on the lines.
        CountAtLine(injected, HunspellPlaces(files, hunspell.output), false, found, missed);
        show("hunspell -l", found, missed);
    }
}

} // namespace bench
