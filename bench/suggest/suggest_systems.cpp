/*
 * Measures suggesters by the processor time they use and collects one list a word, in the order of
 * the words. An in-process suggester is timed call by call. aspell runs twice as a child, first
 * over an empty file to learn its start-up cost and then over a file of all the words, and its
 * output is cut back into lists block by block. Both ways fill the same Measured, so their results
 * can stand in one table. The aspell functions report failure by an empty optional and a message
 * in the caller's `error`.
 */
#include "suggest_systems.h"

#include "check/bench_tools.h"

#include <QFile>
#include <QTemporaryFile>

#include <sys/resource.h>

namespace suggest {
namespace {

// Whole seconds and microseconds joined: 2 s and 500000 us give 2.5.
double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// User and system time together. With RUSAGE_CHILDREN the kernel counts a child once it has ended
// and been waited for, so a reading taken while it runs does not hold its time.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// aspell's arguments: American English, the suggestion mode, words read and written as UTF-8.
QStringList AspellArguments(const QString& mode) {
    return {QStringLiteral("-a"), QStringLiteral("-l"), QStringLiteral("en_US"),
            QStringLiteral("--encoding=utf-8"), QStringLiteral("--sug-mode=") + mode};
}

// One aspell run over the input file; its processor time as the children's time grew by it.
std::optional<std::pair<QByteArray, double>> RunAspell(const QString& mode,
                                                       const QString& inputPath, QString* error) {
    // The children's time is one running total for the process, so another child reaped between
    // the two readings would be charged to this run.
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    const bench::Measured run =
        bench::RunMeasured(QStringLiteral("aspell"), AspellArguments(mode), inputPath);
    const double seconds = CpuSeconds(RUSAGE_CHILDREN) - before;
    if (!run.started || run.exitCode != 0) {
        *error = QStringLiteral("aspell --sug-mode=%1: %2")
                     .arg(mode, run.started ? QStringLiteral("exit %1: %2")
                                                  .arg(run.exitCode)
                                                  .arg(QString::fromLocal8Bit(run.err).trimmed())
                                            : run.error);
        return std::nullopt;
    }
    return std::pair{run.out, seconds};
}

} // namespace

Measured MeasureInProcess(const std::function<QStringList(const QString&)>& suggest,
                          const QStringList& words,
                          const std::function<void(qsizetype)>& progress) {
    Measured m;
    m.lists.reserve(size_t(words.size()));
    for (const QString& word : words) {
        const double before = CpuSeconds(RUSAGE_SELF);
        QStringList list = suggest(word);
        // The lists are still empty during the first call, which sends its time to firstSeconds;
        // calls of 0.5, 0.1 and 0.1 s give 0.5 and 0.2. The list must therefore be stored after
        // the time is added.
        const double spent = CpuSeconds(RUSAGE_SELF) - before;
        (m.lists.empty() ? m.firstSeconds : m.restSeconds) += spent;
        m.lists.push_back(std::move(list));
        // Called after the second reading, so the cost of showing progress is not charged to a
        // word.
        if (progress)
            progress(qsizetype(m.lists.size()));
    }
    return m;
}

std::optional<Measured> ParseAspellAnswers(const QByteArray& out, qsizetype words, QString* error) {
    QList<QByteArray> lines = out.split('\n');
    if (lines.isEmpty() || !lines.first().startsWith("@(#)")) {
        *error = QStringLiteral("aspell's answer does not begin with its version line");
        return std::nullopt;
    }
    lines.removeFirst();
    // Output ending in "\n\n" splits into two empty pieces at the end: the first closes the last
    // block, the second would count as one block too many.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last block's empty line
    Measured m;
    std::optional<QStringList> list; // the block's list, once an "&" or "#" line gave it
    bool right = true;
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) {
            m.lists.push_back(list.value_or(QStringList()));
            m.accepted += right && !list;
            list.reset();
            right = true;
            continue;
        }
        if (list)
            continue; // a later word of the same line
        if (line.startsWith("& ")) {
            // "& word count offset: first, second, ..."
            const qsizetype colon = line.indexOf(": ");
            // The first ": " ends the header, so "& teh 2 5: the, tech" gives "the" and "tech".
            list = colon < 0 ? QStringList()
                             : QString::fromUtf8(line.mid(colon + 2)).split(QStringLiteral(", "));
        } else if (line.startsWith("# ")) {
            // An empty list is still a value, which keeps the word from being counted as accepted
            // when its block ends.
            list = QStringList();
        } else if (line != "*" && !line.startsWith("+ ") && line != "-") {
            *error =
                QStringLiteral("aspell answered a line it should not: ") + QString::fromUtf8(line);
            return std::nullopt;
        }
    }
    // Lists are matched to words by position alone, so a block too many or too few would shift the
    // answers after it.
    if (qsizetype(m.lists.size()) != words) {
        *error =
            QStringLiteral("aspell answered %1 lines for %2 words").arg(m.lists.size()).arg(words);
        return std::nullopt;
    }
    return m;
}

std::optional<Measured> MeasureAspell(const QString& mode, const QStringList& words,
                                      QString* error) {
    // Both files are deleted when these objects go, so they must live until the two runs are over.
    QTemporaryFile input, empty;
    if (!input.open() || !empty.open()) {
        *error = QStringLiteral("cannot create a temporary file");
        return std::nullopt;
    }
    QByteArray text;
    for (const QString& word : words)
        text += '^' + word.toUtf8() + '\n';
    // aspell reads the file by its name, so bytes still in this object's buffer would not reach
    // it.
    if (input.write(text) != text.size() || !input.flush()) {
        *error = input.fileName() + QStringLiteral(": ") + input.errorString();
        return std::nullopt;
    }
    const auto startUp = RunAspell(mode, empty.fileName(), error);
    if (!startUp)
        return std::nullopt;
    const auto run = RunAspell(mode, input.fileName(), error);
    if (!run)
        return std::nullopt;
    std::optional<Measured> m = ParseAspellAnswers(run->first, words.size(), error);
    if (m) {
        // The start-up is not subtracted from the whole run: runs of 0.2 s and 1.5 s are kept as
        // 0.2 and 1.5.
        m->firstSeconds = startUp->second;
        m->restSeconds = run->second;
    }
    return m;
}

} // namespace suggest
