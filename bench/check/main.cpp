// The speed and memory of `lexicant --check`, measured from outside beside aspell and codespell
// over the same files in one run: wall time (median of the rounds) and peak memory of each tool,
// and which of the misspellings injected into a generated project each tool reported.
//
//     bench_check generate FOLDER [files [lines [percent]]]
//     bench_check long-line [--lexicant PATH]
//     bench_check one-line [--lexicant PATH] [--before PATH] [--rounds N]
//     bench_check [PROJECT] [--rounds N] [--lexicant PATH] [--home DIR] [--keep FOLDER]
//                 [--no-aspell] [--no-codespell] [--memory | --no-memory]
//
// long-line checks text files of one line holding 1,000 to 50,000 misspellings (the largest
// about 2 MB), to show that the time grows with the findings of a line, not with their square.
// one-line checks a module of one line, as an editor's save hook would: CPU time and peak memory
// with the compiled dictionary built first (a cache folder emptied before each round) and mapped
// (built before), for lexicant and, with --before, another build of it.
// Without PROJECT it generates the project of 300 files x 1,000 lines (in a temporary folder, or
// in FOLDER with --keep) and also shows lexicant's peak memory over smaller and larger projects.

#include "bench_tools.h"
#include "generate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

using bench::Injected;
using bench::Measured;
using bench::Member;

struct Options {
    QString project;
    QString lexicant = QStringLiteral(LEXICANT_PROGRAM);
    QString home;
    QString keep;
    int rounds = 3;
    bool aspell = true;
    bool codespell = true;
    int memory = -1; // -1: only for the generated project
};

// The files that the tools read, and their size.
struct Files {
    QStringList paths;
    qint64 lines = 0;
    qint64 bytes = 0;
    int missing = 0;
};

Files CheckedFiles(const std::vector<Member>& members) {
    Files f;
    for (const Member& m : members) {
        QFile file(m.path);
        if (!m.exists || !file.open(QIODevice::ReadOnly)) {
            ++f.missing;
            continue;
        }
        const QByteArray bytes = file.readAll();
        if (bytes.left(8192).contains('\0'))
            continue; // a binary form, which no checker reads
        f.paths.append(m.path);
        f.bytes += bytes.size();
        f.lines += bench::DecodeLines(bytes).size();
    }
    return f;
}

struct ToolRow {
    ToolRow(const QString& n, const QString& c) : name(n), command(c) {}
    ToolRow() = default;

    QString name;
    QString command;
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    long peakKiB = 0;
    qint64 reported = 0;
    QString problem;
    QByteArray output; // of the last round
    bool skipped = false;

    bool ok() const { return !skipped && problem.isEmpty() && !seconds.empty(); }
};

QString LexicantProblem(const Measured& m) {
    if (!m.started)
        return m.error;
    if (m.exitCode != 0 && m.exitCode != 1)
        return QStringLiteral("exit status %1: %2")
            .arg(m.exitCode)
            .arg(QString::fromLocal8Bit(m.err).trimmed().section(QLatin1Char('\n'), 0, 0));
    return QString();
}

void RunLexicant(ToolRow& row, const QString& program, const QString& project, int jobs) {
    QStringList args{QStringLiteral("--check")};
    if (jobs > 0)
        args << QStringLiteral("--jobs") << QString::number(jobs);
    args << project;
    const Measured m = bench::RunMeasured(program, args);
    row.problem = LexicantProblem(m);
    if (!row.problem.isEmpty())
        return;
    row.seconds.push_back(m.seconds);
    row.cpuSeconds.push_back(m.cpuSeconds);
    row.peakKiB = std::max(row.peakKiB, m.peakKiB);
    row.reported = m.out.count('\n');
    row.output = m.out;
}

// aspell list reads one document on its input: one run for each file, as a script would do it.
void RunAspell(ToolRow& row, const Files& files) {
    double seconds = 0, cpu = 0;
    QByteArray output;
    for (const QString& path : files.paths) {
        const Measured m =
            bench::RunMeasured(QStringLiteral("aspell"),
                               {QStringLiteral("-l"), QStringLiteral("en"),
                                QStringLiteral("--mode=ccpp"), QStringLiteral("list")},
                               path);
        if (!m.started || m.exitCode != 0) {
            row.problem = m.started ? QString::fromLocal8Bit(m.err).trimmed() : m.error;
            return;
        }
        seconds += m.seconds;
        cpu += m.cpuSeconds;
        row.peakKiB = std::max(row.peakKiB, m.peakKiB);
        // One block a file, so that the words can be counted per file.
        output += "\x01" + QFileInfo(path).fileName().toUtf8() + '\n' + m.out;
    }
    row.seconds.push_back(seconds);
    row.cpuSeconds.push_back(cpu);
    row.output = output;
    row.reported = output.count('\n') - files.paths.size();
}

void RunCodespell(ToolRow& row, const Files& files) {
    const Measured m = bench::RunMeasured(QStringLiteral("codespell"), files.paths);
    if (!m.started || (m.exitCode != 0 && m.exitCode != 65)) {
        row.problem = m.started ? QString::fromLocal8Bit(m.err).trimmed() : m.error;
        return;
    }
    row.seconds.push_back(m.seconds);
    row.cpuSeconds.push_back(m.cpuSeconds);
    row.peakKiB = std::max(row.peakKiB, m.peakKiB);
    row.reported = m.out.count('\n');
    row.output = m.out;
}

QString Thousands(qint64 n) {
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

QString MiB(long kib) {
    return QString::number(double(kib) / 1024.0, 'f', 1);
}

std::vector<Injected> ReadInjected(const QString& path) {
    std::vector<Injected> list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 6 && !line.startsWith(QLatin1Char('#')))
            list.push_back({f[0], f[1].toLongLong(), f[2].toLongLong(), f[3], f[4], f[5]});
    }
    return list;
}

// Where aspell finds its words (file name, tab, line, tab, word): `aspell list` prints no
// places, so for the recall (not timed) each file goes once more through `aspell -a`, the same
// filter and dictionary, which answers line by line.
std::set<QString> AspellPlaces(const Files& files) {
    std::set<QString> places;
    QTemporaryDir work;
    for (const QString& path : files.paths) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        // "^" before each line keeps a line from being read as a command of aspell's pipe mode.
        QByteArray piped;
        const QByteArray bytes = in.readAll();
        for (const QByteArray& line : bytes.split('\n'))
            piped += '^' + (line.endsWith('\r') ? line.chopped(1) : line) + '\n';
        const QString input = work.filePath(QStringLiteral("piped.txt"));
        QFile out(input);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(piped) != piped.size())
            continue;
        out.close();
        const Measured m =
            bench::RunMeasured(QStringLiteral("aspell"),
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
                places.insert(file + QLatin1Char('\t') + QString::number(line) + QLatin1Char('\t') +
                              QString::fromUtf8(a.split(' ').value(1)));
        }
    }
    return places;
}

// Which injected misspellings each tool reported: lexicant at their line and column, codespell
// and aspell at their line.
void ShowRecall(const std::vector<Injected>& injected, const Files& files, const ToolRow& lexicant,
                const ToolRow& aspell, const ToolRow& codespell) {
    std::printf("\nrecall: %zu misspellings were injected into strings and remarks\n\n",
                injected.size());
    std::printf(
        "| tool | reported | of | recall | missed, by the kind of line |\n|---|--:|--:|--:|---|\n");
    auto show = [&](const char* name, qint64 found, const std::map<QString, int>& missed) {
        QStringList parts;
        for (const auto& [context, n] : missed)
            parts.append(QStringLiteral("%1 %2").arg(context).arg(n));
        std::printf("| %s | %s | %s | %.1f %% | %s |\n", name, qPrintable(Thousands(found)),
                    qPrintable(Thousands(qint64(injected.size()))),
                    injected.empty() ? 0.0 : 100.0 * double(found) / double(injected.size()),
                    parts.isEmpty() ? "-" : qPrintable(parts.join(QStringLiteral(", "))));
    };

    if (lexicant.ok()) {
        static const QRegularExpression re(QStringLiteral("^(.*):(\\d+):(\\d+): (.*)$"));
        std::set<QString> exact, atLine;
        std::map<QString, qint64> other;
        std::set<QString> misspelled;
        for (const QString& m : bench::Misspellings())
            misspelled.insert(m);
        for (const QString& line :
             QString::fromUtf8(lexicant.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = re.match(line);
            if (!m.hasMatch())
                continue;
            const QString file = QFileInfo(m.captured(1)).fileName();
            exact.insert(file + QLatin1Char('\t') + m.captured(2) + QLatin1Char('\t') +
                         m.captured(3) + QLatin1Char('\t') + m.captured(4));
            atLine.insert(file + QLatin1Char('\t') + m.captured(2) + QLatin1Char('\t') +
                          m.captured(4));
            if (!misspelled.count(m.captured(4).toLower()))
                ++other[m.captured(4)];
        }
        qint64 found = 0, elsewhere = 0;
        std::map<QString, int> missed;
        for (const Injected& i : injected) {
            const QString key =
                i.file + QLatin1Char('\t') + QString::number(i.line) + QLatin1Char('\t');
            if (exact.count(key + QString::number(i.column) + QLatin1Char('\t') + i.word))
                ++found;
            else if (atLine.count(key + i.word))
                ++found, ++elsewhere;
            else
                ++missed[i.context];
        }
        show("lexicant", found, missed);
        if (elsewhere)
            std::printf("  (%lld of them at another column than injected)\n", elsewhere);
        if (!other.empty()) {
            std::vector<std::pair<qint64, QString>> top;
            qint64 total = 0;
            for (const auto& [word, n] : other) {
                top.emplace_back(n, word);
                total += n;
            }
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
        static const QRegularExpression re(QStringLiteral("^(.*):(\\d+): (\\S+) ==>"));
        std::set<QString> atLine;
        for (const QString& line :
             QString::fromUtf8(codespell.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = re.match(line);
            if (m.hasMatch())
                atLine.insert(QFileInfo(m.captured(1)).fileName() + QLatin1Char('\t') +
                              m.captured(2) + QLatin1Char('\t') + m.captured(3).toLower());
        }
        qint64 found = 0;
        std::map<QString, int> missed;
        for (const Injected& i : injected)
            if (atLine.count(i.file + QLatin1Char('\t') + QString::number(i.line) +
                             QLatin1Char('\t') + i.word.toLower()))
                ++found;
            else
                ++missed[i.context];
        show("codespell", found, missed);
    }
    if (aspell.ok()) {
        const std::set<QString> atLine = AspellPlaces(files);
        qint64 found = 0;
        std::map<QString, int> missed;
        for (const Injected& i : injected)
            if (atLine.count(i.file + QLatin1Char('\t') + QString::number(i.line) +
                             QLatin1Char('\t') + i.word))
                ++found;
            else
                ++missed[i.context];
        show("aspell", found, missed);
    }
}

// Peak memory of the check over projects of a few files, many files and one large file.
void ShowMemory(const Options& o, const QString& mainProject, const Files& mainFiles) {
    struct Size {
        int files;
        int lines;
    };
    const Size sizes[] = {{10, 1000}, {300, 1000}, {1200, 250}, {1, 300000}};
    std::printf(
        "\npeak memory of lexicant --check by the size of the project\n\n"
        "| project | files | lines | MB | peak MiB, --jobs 1 | peak MiB, all cores | seconds, "
        "--jobs 1 | seconds, all cores |\n|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Size& s : sizes) {
        QTemporaryDir folder;
        QString project = mainProject;
        Files files = mainFiles;
        if (!(s.files == 300 && s.lines == 1000 && !mainProject.isEmpty())) {
            bench::Generated g;
            QString error;
            if (!bench::GenerateProject(folder.path(), s.files, s.lines, 2.0, g, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return;
            }
            project = g.project;
            files = Files{{}, g.lines, g.bytes, 0};
        }
        ToolRow one, all;
        RunLexicant(one, o.lexicant, project, 1);
        RunLexicant(all, o.lexicant, project, 0);
        std::printf("| %s x %s | %d | %s | %.1f | %s | %s | %.3f | %.3f |\n",
                    qPrintable(Thousands(s.files)), qPrintable(Thousands(s.lines)), s.files,
                    qPrintable(Thousands(files.lines)), double(files.bytes) / 1e6,
                    one.ok() ? qPrintable(MiB(one.peakKiB)) : qPrintable(one.problem),
                    all.ok() ? qPrintable(MiB(all.peakKiB)) : qPrintable(all.problem),
                    one.ok() ? one.seconds.back() : 0.0, all.ok() ? all.seconds.back() : 0.0);
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_check generate FOLDER [files [lines [percent]]]\n"
                 "       bench_check long-line [--lexicant PATH]\n"
                 "       bench_check one-line [--lexicant PATH] [--before PATH] [--rounds N]\n"
                 "       bench_check [PROJECT] [--rounds N] [--lexicant PATH] [--home DIR] "
                 "[--keep FOLDER]\n"
                 "                   [--no-aspell] [--no-codespell] [--memory | --no-memory]\n");
    return 2;
}

int Generate(const QStringList& args) {
    bench::Generated g;
    QString error;
    if (!bench::GenerateProject(args.value(1), args.value(2, QStringLiteral("300")).toInt(),
                                args.value(3, QStringLiteral("1000")).toInt(),
                                args.value(4, QStringLiteral("2")).toDouble(), g, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf("%s: %d files, %s lines, %.1f MB, %s words in strings and remarks, %s of them "
                "misspelled (listed in injected.tsv)\n",
                qPrintable(g.project), g.files, qPrintable(Thousands(g.lines)),
                double(g.bytes) / 1e6, qPrintable(Thousands(g.proseWords)),
                qPrintable(Thousands(qint64(g.injected.size()))));
    return 0;
}

// One line of `findings` misspelled words among correct ones, about 40 bytes each.
QByteArray LongLine(int findings) {
    QByteArray line;
    line.reserve(qsizetype(findings) * 41 + 2);
    for (int i = 0; i < findings; ++i)
        line += "Helo, the cat sat on the mat and purred. ";
    return line + "\r\n";
}

int LongLines(const QStringList& args) {
    QString program = QStringLiteral(LEXICANT_PROGRAM);
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lexicant") && i + 1 < args.size())
            program = args[++i];
        else
            return Usage();
    }
    QTemporaryDir folder;
    QTemporaryDir home;
    qputenv("LEXICANT_HOME", QFile::encodeName(home.path()));
    std::printf("| findings on the line | line MB | seconds (median of 3) | CPU seconds | seconds "
                "per 1,000 findings | reported | peak memory MiB |\n"
                "|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const int findings : {1000, 2000, 4000, 8000, 16000, 50000}) {
        const QString path = folder.filePath(QStringLiteral("line%1.txt").arg(findings));
        QFile file(path);
        const QByteArray line = LongLine(findings);
        if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
            return 2;
        }
        file.close();
        std::vector<double> seconds, cpu;
        Measured m;
        for (int round = 0; round < 3; ++round) {
            m = bench::RunMeasured(program, {QStringLiteral("--check"), path});
            if (!LexicantProblem(m).isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(LexicantProblem(m)));
                return 2;
            }
            seconds.push_back(m.seconds);
            cpu.push_back(m.cpuSeconds);
        }
        const double median = bench::Median(seconds);
        std::printf("| %s | %.2f | %.3f | %.3f | %.4f | %s | %s |\n",
                    qPrintable(Thousands(findings)), double(line.size()) / 1e6, median,
                    bench::Median(cpu), median * 1000 / findings,
                    qPrintable(Thousands(m.out.count('\n'))), qPrintable(MiB(m.peakKiB)));
    }
    return 0;
}

int OneLine(const QStringList& args) {
    QStringList programs{QStringLiteral(LEXICANT_PROGRAM)};
    int rounds = 5;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lexicant") && i + 1 < args.size())
            programs[0] = args[++i];
        else if (args[i] == QLatin1String("--before") && i + 1 < args.size())
            programs.prepend(args[++i]);
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else
            return Usage();
    }
    QTemporaryDir folder;
    QTemporaryDir home;
    qputenv("LEXICANT_HOME", QFile::encodeName(home.path()));
    const QString path = folder.filePath(QStringLiteral("One.bas"));
    QFile file(path);
    const QByteArray text = "Attribute VB_Name = \"One\"\r\n' Check the speling of this line\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
        return 2;
    }
    file.close();
    std::printf("| lexicant | compiled dictionary | CPU ms (median of %d) | seconds | peak memory "
                "MiB |\n|---|---|--:|--:|--:|\n",
                rounds);
    for (const QString& program : programs) {
        for (const bool cold : {true, false}) {
            const QString cache = folder.filePath(QStringLiteral("cache"));
            qputenv("LEXICANT_CACHE_DIR", QFile::encodeName(cache));
            std::vector<double> seconds, cpu, peak;
            if (!cold)
                bench::RunMeasured(program, {QStringLiteral("--check"), path});
            for (int round = 0; round < rounds; ++round) {
                if (cold)
                    QDir(cache).removeRecursively();
                const Measured m = bench::RunMeasured(program, {QStringLiteral("--check"), path});
                if (!LexicantProblem(m).isEmpty()) {
                    std::fprintf(stderr, "%s\n", qPrintable(LexicantProblem(m)));
                    return 2;
                }
                seconds.push_back(m.seconds);
                cpu.push_back(m.cpuSeconds);
                peak.push_back(double(m.peakKiB));
            }
            std::printf("| %s | %s | %.1f | %.3f | %s |\n", qPrintable(program),
                        cold ? "built in the run" : "mapped", bench::Median(cpu) * 1000,
                        bench::Median(seconds), qPrintable(MiB(long(bench::Median(peak)))));
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("generate"))
        return args.size() >= 2 ? Generate(args) : Usage();
    if (!args.isEmpty() && args[0] == QLatin1String("long-line"))
        return LongLines(args);
    if (!args.isEmpty() && args[0] == QLatin1String("one-line"))
        return OneLine(args);

    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--rounds") && hasValue)
            o.rounds = std::max(1, args[++i].toInt());
        else if (a == QLatin1String("--lexicant") && hasValue)
            o.lexicant = args[++i];
        else if (a == QLatin1String("--home") && hasValue)
            o.home = args[++i];
        else if (a == QLatin1String("--keep") && hasValue)
            o.keep = args[++i];
        else if (a == QLatin1String("--no-aspell"))
            o.aspell = false;
        else if (a == QLatin1String("--no-codespell"))
            o.codespell = false;
        else if (a == QLatin1String("--memory"))
            o.memory = 1;
        else if (a == QLatin1String("--no-memory"))
            o.memory = 0;
        else if (a.startsWith(QLatin1Char('-')) || !o.project.isEmpty())
            return Usage();
        else
            o.project = a;
    }

    // A fresh application folder holds no saved options: every project is checked with defaults.
    QTemporaryDir home;
    qputenv("LEXICANT_HOME", QFile::encodeName(o.home.isEmpty() ? home.path() : o.home));

    QTemporaryDir generatedFolder;
    std::vector<Injected> injected;
    const bool generated = o.project.isEmpty();
    if (generated) {
        bench::Generated g;
        QString error;
        const QString folder = o.keep.isEmpty() ? generatedFolder.path() : o.keep;
        if (!bench::GenerateProject(folder, 300, 1000, 2.0, g, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        o.project = g.project;
        injected = g.injected;
        std::printf("generated %s: %s words in strings and remarks, %s of them misspelled\n",
                    qPrintable(g.project), qPrintable(Thousands(g.proseWords)),
                    qPrintable(Thousands(qint64(injected.size()))));
    } else {
        injected = ReadInjected(
            QFileInfo(o.project).absoluteDir().filePath(QStringLiteral("injected.tsv")));
    }
    o.project = QFileInfo(o.project).absoluteFilePath();

    QString error;
    const std::vector<Member> members = bench::ProjectMembers(o.project, &error);
    if (members.empty()) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(error.isEmpty() ? o.project + QStringLiteral(": lists no file") : error));
        return 2;
    }
    const Files files = CheckedFiles(members);
    const int cores = QThread::idealThreadCount();
    std::printf("%s: %lld files, %s lines, %.1f MB%s; %d cores; median of %d rounds\n",
                qPrintable(o.project), qint64(files.paths.size()),
                qPrintable(Thousands(files.lines)), double(files.bytes) / 1e6,
                files.missing ? qPrintable(QStringLiteral(" (%1 missing)").arg(files.missing)) : "",
                cores, o.rounds);

    ToolRow one{QStringLiteral("lexicant, 1 job"),
                QStringLiteral("lexicant --check --jobs 1 PROJECT")};
    ToolRow all{QStringLiteral("lexicant, all cores"), QStringLiteral("lexicant --check PROJECT")};
    ToolRow aspell{QStringLiteral("aspell"),
                   QStringLiteral("aspell -l en --mode=ccpp list < FILE, once per file")};
    ToolRow codespell{QStringLiteral("codespell"), QStringLiteral("codespell FILE...")};
    if (bench::FindProgram(o.lexicant).isEmpty()) {
        one.problem = all.problem =
            o.lexicant + QStringLiteral(" not found (build it, or give --lexicant PATH)");
    }
    for (auto [row, wanted, package] : {std::tuple{&aspell, o.aspell, "aspell aspell-en"},
                                        std::tuple{&codespell, o.codespell, "codespell"}}) {
        if (!wanted)
            row->skipped = true;
        else if (bench::FindProgram(row->name).isEmpty())
            row->problem =
                QStringLiteral("not installed (apt-get install -y %1)").arg(QLatin1String(package));
    }

    for (int round = 1; round <= o.rounds; ++round) {
        if (one.problem.isEmpty())
            RunLexicant(one, o.lexicant, o.project, 1);
        if (all.problem.isEmpty())
            RunLexicant(all, o.lexicant, o.project, 0);
        if (!aspell.skipped && aspell.problem.isEmpty())
            RunAspell(aspell, files);
        if (!codespell.skipped && codespell.problem.isEmpty())
            RunCodespell(codespell, files);
        std::printf("  round %d:", round);
        for (const ToolRow* r : {&one, &all, &aspell, &codespell})
            if (r->ok())
                std::printf(" %s %.3f s;", qPrintable(r->name), r->seconds.back());
        std::printf("\n");
    }

    const double reference = all.ok() ? bench::Median(all.seconds) : 0;
    std::printf(
        "\n| tool | command | median s | fastest s | median cpu s | lines/s | peak memory MiB | "
        "reported | time / lexicant's (all cores) |\n|---|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const ToolRow* r : {&one, &all, &aspell, &codespell}) {
        if (r->skipped)
            continue;
        if (!r->ok()) {
            std::printf("| %s | %s | %s | | | | | | |\n", qPrintable(r->name),
                        qPrintable(r->command), qPrintable(r->problem));
            continue;
        }
        const double median = bench::Median(r->seconds);
        std::printf("| %s | `%s` | %.3f | %.3f | %.3f | %s | %s | %s | %s |\n", qPrintable(r->name),
                    qPrintable(r->command), median,
                    *std::min_element(r->seconds.begin(), r->seconds.end()),
                    bench::Median(r->cpuSeconds),
                    qPrintable(Thousands(qint64(double(files.lines) / median))),
                    qPrintable(MiB(r->peakKiB)), qPrintable(Thousands(r->reported)),
                    reference > 0 ? qPrintable(QString::number(median / reference, 'f', 2)) : "-");
    }
    if (reference > 0) {
        for (auto [row, goal] : {std::pair{&aspell, 2.0}, std::pair{&codespell, 3.0}})
            if (row->ok()) {
                const double ratio = bench::Median(row->seconds) / reference;
                std::printf(
                    "lexicant --check (all cores) is %.1f times as fast as %s (goal: at least "
                    "%.0f): %s\n",
                    ratio, qPrintable(row->name), goal, ratio >= goal ? "met" : "missed");
            }
        if (one.ok())
            std::printf("--jobs 1 and all cores print %s\n",
                        one.output == all.output ? "the same lines" : "DIFFERENT lines");
    }

    if (!injected.empty())
        ShowRecall(injected, files, all.ok() ? all : one, aspell, codespell);

    if (o.memory == 1 || (o.memory == -1 && generated)) {
        if (!all.ok())
            std::printf("\nno memory figures: %s\n", qPrintable(all.problem));
        else
            ShowMemory(o, generated ? o.project : QString(), files);
    }
    return 0;
}
