/*
 * Sets up the checkers' command lines, runs them in rounds and keeps their figures. CheckedFiles
 * picks the files, and JoinFiles must have succeeded before a row with `joined` runs. The row
 * functions only describe a command; RunInterleaved hands the rows to RunRound, which starts the
 * processes and adds to the row. A row's `problem` steers all this: once it is set, by a missing
 * program or a failed run, later rounds pass the row by and ok() stays false.
 */
#include "tool_rows.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace bench {

Files CheckedFiles(const std::vector<Member>& members) {
    Files f;
    for (const Member& m : members) {
        QFile file(m.path);
        if (!m.exists || !file.open(QIODevice::ReadOnly)) {
            // Counts members that do not exist as well as those that cannot be opened; binary
            // files below are left out without being counted as missing.
            ++f.missing;
            continue;
        }
        const QByteArray bytes = file.readAll();
        // A NUL byte among the first 8192 bytes marks a file as binary; a later one does not.
        if (bytes.left(8192).contains('\0'))
            continue; // a binary form, which no checker reads
        f.paths.append(m.path);
        f.bytes += bytes.size();
        f.lines += DecodeLines(bytes).size();
    }
    return f;
}

// Nothing is put between the files, so a last line without a line end runs on into the next file.
// `error` is written without a check and must not be null.
bool JoinFiles(Files& files, const QString& path, QString* error) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    for (const QString& p : files.paths) {
        QFile in(p);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = p + QStringLiteral(": ") + in.errorString();
            return false;
        }
        const QByteArray bytes = in.readAll();
        if (out.write(bytes) != bytes.size()) {
            *error = path + QStringLiteral(": ") + out.errorString();
            return false;
        }
    }
    // Writes are buffered, so a full disk may show only here. `joined` is set after this point, so
    // a failure leaves it as it was.
    if (!out.flush()) {
        *error = path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    files.joined = path;
    return true;
}

ToolRow LexicantRow(const QString& name, const QString& program, const QString& project, int jobs,
                    const QStringList& extra) {
    ToolRow row;
    row.name = name;
    row.program = program;
    row.arguments = QStringList{QStringLiteral("--check")} + extra;
    if (jobs > 0)
        row.arguments << QStringLiteral("--jobs") << QString::number(jobs);
    // The command for the table is built before the project's path is added, so it shows the word
    // PROJECT instead: with 4 jobs and no extras, "lexicant --check --jobs 4 PROJECT".
    row.command = QStringLiteral("lexicant %1 PROJECT").arg(row.arguments.join(QLatin1Char(' ')));
    row.arguments << project;
    row.exitCodes = {0, 1};
    // No package is set for this row, so FindTool passes it by and the search for the program
    // happens here.
    if (FindProgram(program).isEmpty())
        row.problem = program + QStringLiteral(" not found (build it, or give --lexicant PATH)");
    return row;
}

ToolRow AspellEachRow() {
    ToolRow row;
    row.name = QStringLiteral("aspell, one per file");
    row.command = QStringLiteral("aspell -l en --mode=ccpp list < FILE, for each file");
    row.program = QStringLiteral("aspell");
    row.arguments = QStringList{QStringLiteral("-l"), QStringLiteral("en"),
                                QStringLiteral("--mode=ccpp"), QStringLiteral("list")};
    row.eachFile = true;
    row.package = QStringLiteral("aspell aspell-en");
    return row;
}

ToolRow AspellPipedRow() {
    ToolRow row = AspellEachRow();
    row.name = QStringLiteral("aspell, piped");
    row.command = QStringLiteral("cat FILES | aspell -l en --mode=ccpp list");
    // Must be cleared in the copy, because RunRound tests eachFile before joined.
    row.eachFile = false;
    row.joined = true;
    return row;
}

ToolRow CodespellRow(const Files& files) {
    ToolRow row;
    row.name = QStringLiteral("codespell");
    row.command = QStringLiteral("codespell FILES");
    row.program = QStringLiteral("codespell");
    // The paths are copied as arguments, so `files` must be filled before the row is made. With
    // neither eachFile nor joined set, the row gets no input file.
    row.arguments = files.paths;
    row.exitCodes = {0, 65}; // 65: it found a misspelling
    row.package = QStringLiteral("codespell");
    return row;
}

ToolRow HunspellRow() {
    ToolRow row;
    row.name = QStringLiteral("hunspell -l");
    row.command = QStringLiteral("cat FILES | hunspell -l -d en_US");
    row.program = QStringLiteral("hunspell");
    row.arguments =
        QStringList{QStringLiteral("-l"), QStringLiteral("-d"), QStringLiteral("en_US")};
    row.joined = true;
    row.package = QStringLiteral("hunspell hunspell-en-us");
    return row;
}

void FindTool(ToolRow& row) {
    // A skipped row or one that already has a problem is left alone, so an earlier message is not
    // overwritten.
    if (row.runnable() && !row.package.isEmpty() && FindProgram(row.program).isEmpty())
        row.problem = QStringLiteral("not installed (apt-get install -y %1)").arg(row.package);
}

namespace {

// Every checker is started through it, so that its peak memory is its own.
const QString kSpawner = QStringLiteral(BENCH_SPAWN_PROGRAM);

// The run's problem, or an empty string when it checked everything.
QString Problem(const ToolRow& row, const Measured& m) {
    if (!m.started)
        return m.error;
    // Each row has its own accepted statuses: 65 is fine for codespell but a problem for aspell,
    // which accepts only 0. The message keeps just the first line of the error output.
    if (std::find(row.exitCodes.begin(), row.exitCodes.end(), m.exitCode) == row.exitCodes.end())
        return QStringLiteral("exit status %1: %2")
            .arg(m.exitCode)
            .arg(QString::fromLocal8Bit(m.err).trimmed().section(QLatin1Char('\n'), 0, 0));
    return QString();
}

} // namespace

void RunRound(ToolRow& row, const Files& files) {
    if (!row.runnable())
        return;
    // The sums stay local until the whole round has succeeded, so a process failing halfway adds
    // no partial time to the row.
    double seconds = 0, cpu = 0;
    QByteArray output;
    qint64 reported = 0;
    if (row.eachFile) {
        for (const QString& path : files.paths) {
            const Measured m = RunMeasured(row.program, row.arguments, path, kSpawner);
            row.problem = Problem(row, m);
            if (!row.problem.isEmpty())
                return;
            seconds += m.seconds;
            cpu += m.cpuSeconds;
            // The processes of a round run one after another, so their peaks are compared and not
            // added: 9000 and 12000 KiB give 12000.
            row.peakKiB = std::max(row.peakKiB, m.peakKiB);
            // Counted from the tool's own output, so the block headers added below do not raise
            // the figure.
            reported += m.out.count('\n');
            // One block a file, so that the words can be counted per file.
            output += "\x01" + QFileInfo(path).fileName().toUtf8() + '\n' + m.out;
        }
    } else {
        if (row.joined && files.joined.isEmpty()) {
            row.problem = QStringLiteral("the files were not joined");
            return;
        }
        const Measured m = RunMeasured(row.program, row.arguments,
                                       row.joined ? files.joined : QString(), kSpawner);
        row.problem = Problem(row, m);
        if (!row.problem.isEmpty())
            return;
        seconds = m.seconds;
        cpu = m.cpuSeconds;
        row.peakKiB = std::max(row.peakKiB, m.peakKiB);
        reported = m.out.count('\n');
        output = m.out;
    }
    // Both lists grow together, so one index means the same round in each; the two fields after
    // them keep only the latest round.
    row.seconds.push_back(seconds);
    row.cpuSeconds.push_back(cpu);
    row.reported = reported;
    row.output = output;
}

void RunInterleaved(std::vector<ToolRow*> rows, const Files& files, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        std::printf("  round %d:", round + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            // With three rows, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0. An empty list never
            // reaches the modulo.
            ToolRow& row = *rows[(i + size_t(round)) % rows.size()];
            RunRound(row, files);
            if (row.ok())
                std::printf(" %s %.3f s (CPU %.3f);", qPrintable(row.name), row.seconds.back(),
                            row.cpuSeconds.back());
            std::fflush(stdout);
        }
        std::printf("\n");
    }
}

QString Thousands(qint64 n) {
    QString digits = QString::number(n);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. The bound of 1 for negative numbers keeps -123 from
    // becoming -,123.
    for (qsizetype i = digits.size() - 3; i > (n < 0 ? 1 : 0); i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

QString MiB(long kib) {
    // One decimal: 1536 KiB gives "1.5".
    return QString::number(double(kib) / 1024.0, 'f', 1);
}

} // namespace bench
