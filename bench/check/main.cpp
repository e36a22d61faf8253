// The CPU time, wall time and peak memory of `lexicant --check`, measured from outside beside the
// checkers a CI job would otherwise run over the same files: aspell one process a file and with
// every file piped into one process, codespell and `hunspell -l`; and which of the misspellings
// injected into a generated project each of them reported.
//
//     bench_check generate FOLDER [files [lines [percent]]]
//     bench_check long-line [--lexicant PATH]
//     bench_check one-line [--lexicant PATH] [--before PATH] [--rounds N]
//     bench_check [PROJECT...] [--generated] [--scale N] [--rounds N] [--lexicant PATH]
//                 [--home DIR] [--keep FOLDER] [--no-aspell] [--no-aspell-each] [--no-codespell]
//                 [--no-hunspell]
//                 [--no-extra] [--memory | --no-memory]
//
// Without PROJECT (or with --generated) it generates a project of 300 x N files of 1,000 lines
// (N from --scale, default 1), and beside it checks a one-line file (lexicant against aspell),
// the project with --suggest against the plain check (unless --no-extra), and lexicant's peak
// memory over smaller and larger projects. Every PROJECT given is measured the same way.
// one-line checks a module of one line, as an editor's save hook would: CPU time and peak memory
// with the compiled dictionary built first (a cache folder emptied before each round) and mapped
// (built before), for lexicant and, with --before, another build of it.
// long-line checks text files of one line holding 1,000 to 50,000 misspellings (the largest
// about 2 MB), to show that the time grows with the findings of a line, not with their square.

#include "bench_tools.h"
#include "generate.h"
#include "recall.h"
#include "tool_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::Files;
using bench::Injected;
using bench::Member;
using bench::MiB;
using bench::Thousands;
using bench::ToolRow;

// The defaults are those of a run without arguments; main's option loop overwrites them, and the
// functions below take the struct as const. LEXICANT_PROGRAM is a macro set by the build.
struct Options {
    // Filled from the arguments that are neither options nor their values, in the order given.
    // When it stays empty, main turns generated on.
    QStringList projects;
    QString lexicant = QStringLiteral(LEXICANT_PROGRAM);
    // Empty means a temporary folder that main creates; a given folder is used as it stands, so
    // options saved in it can change the results.
    QString home;
    // Empty means the generated project goes into a temporary folder and is gone after the run.
    QString keep;
    // Main raises a given value to at least 1, so that the medians and the fastest time have a
    // sample to work on. Text that is not a number parses as 0 and so also gives 1.
    int rounds = 5;
    int scale = 1;
    bool generated = false;
    // Covers OneLineCase and SuggestCase, which run only beside the generated project; the memory
    // table has its own switch.
    bool extra = true;
    // Off, this drops both aspell rows and the aspell row of OneLineCase, whatever aspellEach
    // says.
    bool aspell = true;
    bool aspellEach = true;
    bool codespell = true;
    bool hunspell = true;
    // 0 leaves the memory table out and 1 asks for it even when only named projects are measured.
    int memory = -1; // -1: only for the generated project
};

// What the summary shows of one project's run.
struct CaseFigures {
    QString title;
    qint64 files = 0;
    qint64 lines = 0;
    qint64 bytes = 0;
    // Either empty, when the project listed no file, or holding all kRows rows, so it can be
    // indexed by Row.
    std::vector<ToolRow> rows; // lexicant 1 job, all cores, aspell each, piped, codespell, hunspell
};

// Indexes into CaseFigures::rows. The order must match that of the push_back calls in RunCase, or
// switches and ratios would land on the wrong tool. kRows is the count, by which ShowSummary
// recognises a complete case.
enum Row { kOneJob, kAllCores, kAspellEach, kAspellPiped, kCodespell, kHunspell, kRows };

// 0 stands for "did not run": Ratio turns it into "-", so callers can pass the result on without
// testing the row again.
double MedianCpu(const ToolRow& r) {
    return r.ok() ? bench::Median(r.cpuSeconds) : 0;
}
// Gives 0 on a failed row, as MedianCpu does. Code that divides by the result directly has to test
// ok() first.
double MedianWall(const ToolRow& r) {
    return r.ok() ? bench::Median(r.seconds) : 0;
}

// A command in a cell of a Markdown table, its pipes escaped.
QString Cell(const QString& command) {
    // A bare pipe ends a table cell even between backticks. The argument is copied first because
    // replace() changes the string in place: cat x | aspell becomes cat x \| aspell.
    return QLatin1Char('`') + QString(command).replace(QLatin1Char('|'), QLatin1String("\\|")) +
           QLatin1Char('`');
}

// "0.52", or "-" when either side did not run.
QString Ratio(double a, double b) {
    // The test keeps a missing figure, passed as 0, from being divided by or shown as a real
    // ratio: 0.26 and 0.5 give "0.52", 0.26 and 0 give "-".
    return a > 0 && b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("-");
}

// Runs every checker over one project in interleaved rounds and prints its table; the outputs
// of the last round are kept for the recall and the comparison of the two lexicant runs.
CaseFigures RunCase(const Options& o, const QString& title, const QString& project,
                    const std::vector<Injected>& injected, bool large) {
    // On an early return only the title is set and rows stays empty, which ShowSummary takes as a
    // sign to leave the project out.
    CaseFigures figures;
    figures.title = title;
    QString error;
    const std::vector<Member> members = bench::ProjectMembers(project, &error);
    // An empty list covers two cases: the project could not be read, and then error has the text,
    // or it was read and names no file, and then the message is made here.
    if (members.empty()) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(error.isEmpty() ? project + QStringLiteral(": lists no file") : error));
        return figures;
    }
    Files files = bench::CheckedFiles(members);
    figures.files = files.paths.size();
    figures.lines = files.lines;
    figures.bytes = files.bytes;
    // The strings behind qPrintable are temporaries that live until the end of this full
    // expression, the one inside the conditional included, so the pointers are still valid while
    // printf reads them.
    std::printf("\n## %s\n\n%s files, %s lines, %.1f MB%s; %d cores; %d rounds\n",
                qPrintable(title), qPrintable(Thousands(files.paths.size())),
                qPrintable(Thousands(files.lines)), double(files.bytes) / 1e6,
                files.missing ? qPrintable(QStringLiteral(" (%1 missing)").arg(files.missing)) : "",
                QThread::idealThreadCount(), o.rounds);
    // The rounds can take long, so the heading is pushed out before they start; it also stays
    // ahead of what is written to stderr meanwhile.
    std::fflush(stdout);

    // Holds joined.txt and is deleted when the function returns, so it has to outlive the rounds.
    QTemporaryDir work;
    // A reference into figures, so the measurements are already in place on return. The rows are
    // added in the order of enum Row.
    std::vector<ToolRow>& rows = figures.rows;
    // The last argument is the number of jobs: 1 here, and 0 in the next row for all cores.
    rows.push_back(bench::LexicantRow(QStringLiteral("lexicant, 1 job"), o.lexicant, project, 1));
    rows.push_back(
        bench::LexicantRow(QStringLiteral("lexicant, all cores"), o.lexicant, project, 0));
    rows.push_back(bench::AspellEachRow());
    rows.push_back(bench::AspellPipedRow());
    rows.push_back(bench::CodespellRow(files));
    rows.push_back(bench::HunspellRow());
    // Set only after the last push_back, since the indexes need all the rows to be there. The
    // per-file aspell row needs both switches on, the piped one only the general switch.
    rows[kAspellEach].skipped = !o.aspell || !o.aspellEach;
    rows[kAspellPiped].skipped = !o.aspell;
    rows[kCodespell].skipped = !o.codespell;
    rows[kHunspell].skipped = !o.hunspell;
    for (ToolRow& r : rows)
        bench::FindTool(r);
    // A failed join puts its message into these two rows alone, replacing any they had; the other
    // checkers are still measured.
    if (!bench::JoinFiles(files, work.filePath(QStringLiteral("joined.txt")), &error))
        rows[kAspellPiped].problem = rows[kHunspell].problem = error;

    // Pointers into rows stay valid only because nothing is added to the vector from here on.
    std::vector<ToolRow*> order;
    for (ToolRow& r : rows)
        order.push_back(&r);
    // Alternating the tools spreads a slow spell of the machine over them, where finishing one
    // tool before the next would charge it to a single row.
    bench::RunInterleaved(order, files, o.rounds);

    // Both are 0 when their run failed, which shows as "-" in the last column.
    const double oneCpu = MedianCpu(rows[kOneJob]);
    const double allCpu = MedianCpu(rows[kAllCores]);
    std::printf("\n| tool | command | median s | fastest s | median CPU s | peak memory MiB | "
                "reported | lexicant's CPU / its CPU (1 job, all cores) |\n"
                "|---|---|--:|--:|--:|--:|--:|--:|\n");
    // A skipped tool gets no line. A failed one gets its message where the median time would be,
    // followed by five empty cells that keep the table at eight columns.
    for (const ToolRow& r : rows) {
        if (r.skipped)
            continue;
        if (!r.ok()) {
            std::printf("| %s | %s | %s | | | | | |\n", qPrintable(r.name),
                        qPrintable(Cell(r.command)), qPrintable(r.problem));
            continue;
        }
        // The last column is below 1 where lexicant needed less CPU. With 2.0 s for one job, 2.4 s
        // for all cores and 5.0 s for the tool of this line, it reads "0.40, 0.48". Taking the
        // minimum needs at least one sample in seconds.
        const double cpu = MedianCpu(r);
        std::printf("| %s | %s | %.3f | %.3f | %.3f | %s | %s | %s, %s |\n", qPrintable(r.name),
                    qPrintable(Cell(r.command)), MedianWall(r),
                    *std::min_element(r.seconds.begin(), r.seconds.end()), cpu,
                    qPrintable(MiB(r.peakKiB)), qPrintable(Thousands(r.reported)),
                    qPrintable(Ratio(oneCpu, cpu)), qPrintable(Ratio(allCpu, cpu)));
    }
    // Both runs must have succeeded, because the medians are divided here without Ratio's guard.
    // 0.9 s on all cores against 1.8 s for one job gives 0.50, which meets the goal; the verdict
    // is printed only for a project the caller calls large.
    if (rows[kOneJob].ok() && rows[kAllCores].ok()) {
        const double wall = MedianWall(rows[kAllCores]) / MedianWall(rows[kOneJob]);
        std::printf("wall time, all cores / 1 job: %.2f", wall);
        if (large)
            std::printf(" (goal: at most 0.60): %s", wall <= 0.6 ? "met" : "missed");
        // The outputs are compared whole, so the same findings in another order count as
        // different.
        std::printf("\n--jobs 1 and all cores print %s\n",
                    rows[kOneJob].output == rows[kAllCores].output ? "the same lines"
                                                                   : "DIFFERENT lines");
    }
    std::fflush(stdout);

    // Recall needs a list of known misspellings, so it is left out for a project without one. It
    // reads the tools' output and must come before the loop that clears it.
    if (!injected.empty()) {
        // The per-file run is preferred; the piped one stands in when that was switched off or
        // failed. The lexicant row is chosen the same way, all cores first.
        const ToolRow& aspell = rows[kAspellEach].ok() ? rows[kAspellEach] : rows[kAspellPiped];
        bench::ShowRecall(injected, files, rows[kAllCores].ok() ? rows[kAllCores] : rows[kOneJob],
                          aspell, rows[kCodespell], rows[kHunspell]);
    }
    for (ToolRow& r : rows) // the summary needs the figures only
        r.output.clear();
    return figures;
}

// A .bas of one line: what a check costs when loading its dictionaries is nearly all of it.
void OneLineCase(const Options& o) {
    std::printf("\n## one line\n\n");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("One.bas"));
    QFile file(path);
    // One remark with one misspelling, "recieve", so a checker that works has something to report.
    const QByteArray line = "' Open the file and recieve the report\r\n";
    // A short write counts as a failure too, since the checkers would then be timed on other text
    // than intended.
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size()) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
        return;
    }
    // Closing flushes Qt's buffer; without it the checkers, being separate processes, could find
    // the file still empty.
    file.close();
    Files files;
    // Filled by hand, as there is no project whose members could be listed.
    files.paths = QStringList{path};
    files.lines = 1;
    files.bytes = line.size();
    ToolRow lexicant = bench::LexicantRow(QStringLiteral("lexicant"), o.lexicant, path, 0);
    // The table prints this field, so the path in the temporary folder is replaced by the bare
    // file name, here and for aspell.
    lexicant.command = QStringLiteral("lexicant --check One.bas");
    ToolRow aspell = bench::AspellEachRow();
    aspell.name = QStringLiteral("aspell");
    aspell.command = QStringLiteral("aspell -l en --mode=ccpp list < One.bas");
    // Only --no-aspell counts here; --no-aspell-each has no effect on this row although it is
    // built by AspellEachRow.
    aspell.skipped = !o.aspell;
    bench::FindTool(aspell);
    bench::RunInterleaved({&lexicant, &aspell}, files, o.rounds);
    std::printf("\n| tool | command | median CPU ms | median ms | peak memory MiB | reported |\n"
                "|---|---|--:|--:|--:|--:|\n");
    // Looping over pointers avoids copying the rows together with their output.
    for (const ToolRow* r : {&lexicant, &aspell}) {
        if (r->skipped)
            continue;
        if (!r->ok())
            std::printf("| %s | %s | %s | | | |\n", qPrintable(r->name),
                        qPrintable(Cell(r->command)), qPrintable(r->problem));
        else
            std::printf("| %s | %s | %.1f | %.1f | %s | %lld |\n", qPrintable(r->name),
                        qPrintable(Cell(r->command)), MedianCpu(*r) * 1000, MedianWall(*r) * 1000,
                        qPrintable(MiB(r->peakKiB)), r->reported);
    }
    // Both limits have to hold: 12.4 ms with 15,000 KiB, about 14.6 after the division, is "met",
    // while 12.4 ms with 21,000 KiB is "missed". The verdict does not depend on aspell having run.
    if (lexicant.ok()) {
        const double ms = MedianCpu(lexicant) * 1000;
        const double mib = double(lexicant.peakKiB) / 1024;
        std::printf("lexicant's CPU / aspell's: %s; goal under 20 ms of CPU and 20 MB: %s\n",
                    qPrintable(Ratio(MedianCpu(lexicant), MedianCpu(aspell))),
                    ms < 20 && mib < 20 ? "met" : "missed");
    }
    std::fflush(stdout);
}

// The check with --suggest against the plain check, one job each, in interleaved rounds.
void SuggestCase(const Options& o, const QString& project, const Files& files) {
    std::printf("\n## --suggest\n\n");
    // The two rows differ in the option alone. One job each keeps the scheduling of threads out of
    // the comparison.
    ToolRow plain = bench::LexicantRow(QStringLiteral("plain check"), o.lexicant, project, 1);
    ToolRow suggest = bench::LexicantRow(QStringLiteral("with --suggest"), o.lexicant, project, 1,
                                         {QStringLiteral("--suggest")});
    bench::RunInterleaved({&plain, &suggest}, files, o.rounds);
    std::printf("\n| run | command | median CPU s | median s | peak memory MiB | reported |\n"
                "|---|---|--:|--:|--:|--:|\n");
    for (const ToolRow* r : {&plain, &suggest}) {
        if (!r->ok())
            std::printf("| %s | %s | %s | | | |\n", qPrintable(r->name),
                        qPrintable(Cell(r->command)), qPrintable(r->problem));
        else
            std::printf("| %s | %s | %.3f | %.3f | %s | %s |\n", qPrintable(r->name),
                        qPrintable(Cell(r->command)), MedianCpu(*r), MedianWall(*r),
                        qPrintable(MiB(r->peakKiB)), qPrintable(Thousands(r->reported)));
    }
    // The ratio is taken without Ratio's guard, so both rows must have figures. 3.0 s against 2.4
    // s gives 1.25, within the goal.
    if (plain.ok() && suggest.ok()) {
        const double ratio = MedianCpu(suggest) / MedianCpu(plain);
        std::printf("CPU with --suggest / plain: %.2f (goal: at most 1.50): %s\n", ratio,
                    ratio <= 1.5 ? "met" : "missed");
    }
    std::fflush(stdout);
}

// Peak memory of the check over projects of a few files, many files and one large file.
void ShowMemory(const Options& o, const QString& mainProject, const Files& mainFiles) {
    struct Size {
        int files;
        int lines;
    };
    // The last three sizes all come to 300,000 lines, split over 300 files, 1,200 files and one,
    // so a difference between them comes from the shape of the project and not from its amount of
    // text.
    const Size sizes[] = {{10, 1000}, {300, 1000}, {1200, 250}, {1, 300000}};
    std::printf(
        "\n## peak memory of lexicant --check by the size of the project\n\n"
        "| project | files | lines | MB | peak MiB, --jobs 1 | peak MiB, all cores | seconds, "
        "--jobs 1 | seconds, all cores |\n|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Size& s : sizes) {
        // Declared inside the loop, so a generated project is deleted before the next one is
        // written; both runs have to finish within the same pass.
        QTemporaryDir folder;
        // Copies, because a size that needs its own project replaces them without touching what
        // the caller passed.
        QString project = mainProject;
        Files files = mainFiles;
        // The caller's project is reused only for the size it is assumed to have, 300 files of
        // 1,000 lines. An empty mainProject means there is none to reuse, and all four sizes are
        // generated.
        if (!(s.files == 300 && s.lines == 1000 && !mainProject.isEmpty())) {
            bench::Generated g;
            QString error;
            // The share of 2 percent is the one main uses, so the reused project and those made
            // here are comparable. A failure ends the table, with the lines printed so far left
            // standing.
            if (!bench::GenerateProject(folder.path(), s.files, s.lines, 2.0, g, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return;
            }
            project = g.project;
            // No paths are given: only lexicant runs here, and it gets the project itself. The
            // line and byte counts are for the table.
            files = Files{{}, g.lines, g.bytes, 0, {}};
        }
        ToolRow one = bench::LexicantRow(QStringLiteral("1 job"), o.lexicant, project, 1);
        ToolRow all = bench::LexicantRow(QStringLiteral("all cores"), o.lexicant, project, 0);
        // A single round each, so seconds.back() below is the one measurement and not a median.
        bench::RunRound(one, files);
        bench::RunRound(all, files);
        // A failed run shows its message in the memory column and 0.000 as its time.
        std::printf("| %s x %s | %d | %s | %.1f | %s | %s | %.3f | %.3f |\n",
                    qPrintable(Thousands(s.files)), qPrintable(Thousands(s.lines)), s.files,
                    qPrintable(Thousands(files.lines)), double(files.bytes) / 1e6,
                    one.ok() ? qPrintable(MiB(one.peakKiB)) : qPrintable(one.problem),
                    all.ok() ? qPrintable(MiB(all.peakKiB)) : qPrintable(all.problem),
                    one.ok() ? one.seconds.back() : 0.0, all.ok() ? all.seconds.back() : 0.0);
        std::fflush(stdout);
    }
}

// One line a project: every checker's median CPU, lexicant's CPU against each, and the gain in
// wall time of all cores over one job.
void ShowSummary(const std::vector<CaseFigures>& cases) {
    std::printf("\n## summary (medians)\n\n"
                "| project | MB | CPU s: lexicant 1 job / all cores | aspell one per file | "
                "aspell piped | codespell | hunspell -l | lexicant's CPU / aspell piped's | "
                "/ codespell's | / hunspell's | wall s: 1 job / all cores | peak MiB: lexicant "
                "1 job / all cores / aspell piped |\n"
                "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    auto cpu = [](const ToolRow& r) {
        return r.ok() ? QString::number(MedianCpu(r), 'f', 3) : QStringLiteral("-");
    };
    // One cell with two ratios, one job first: CPU times of 2.0 and 2.4 s against 5.0 s give "0.40
    // / 0.48". A checker that did not run is passed as 0 and gives "- / -".
    auto both = [](const std::vector<ToolRow>& rows, double other) {
        return Ratio(MedianCpu(rows[kOneJob]), other) + QStringLiteral(" / ") +
               Ratio(MedianCpu(rows[kAllCores]), other);
    };
    for (const CaseFigures& c : cases) {
        // RunCase returns no rows for a project without files, and indexing them below would read
        // past the end.
        if (c.rows.size() != kRows)
            continue;
        const std::vector<ToolRow>& r = c.rows;
        std::printf(
            "| %s | %.1f | %s / %s | %s | %s | %s | %s | %s | %s | %s | %.3f / %.3f | %s / %s / "
            "%s |\n",
            qPrintable(c.title), double(c.bytes) / 1e6, qPrintable(cpu(r[kOneJob])),
            qPrintable(cpu(r[kAllCores])), qPrintable(cpu(r[kAspellEach])),
            qPrintable(cpu(r[kAspellPiped])), qPrintable(cpu(r[kCodespell])),
            qPrintable(cpu(r[kHunspell])), qPrintable(both(r, MedianCpu(r[kAspellPiped]))),
            qPrintable(both(r, MedianCpu(r[kCodespell]))),
            qPrintable(both(r, MedianCpu(r[kHunspell]))), MedianWall(r[kOneJob]),
            MedianWall(r[kAllCores]), qPrintable(MiB(r[kOneJob].peakKiB)),
            qPrintable(MiB(r[kAllCores].peakKiB)), qPrintable(MiB(r[kAspellPiped].peakKiB)));
    }
    // The goals are only stated here; the reader compares them with the ratios above.
    std::printf("goals of lexicant's CPU: at most 0.50 of aspell piped's, at most 0.25 of "
                "codespell's\n");
}

// Returns the exit status, so a caller can end with "return Usage()". A project or test file that
// cannot be written also ends the program with 2.
int Usage() {
    std::fprintf(stderr, "usage: bench_check generate FOLDER [files [lines [percent]]]\n"
                         "       bench_check long-line [--lexicant PATH]\n"
                         "       bench_check one-line [--lexicant PATH] [--before PATH] "
                         "[--rounds N]\n"
                         "       bench_check [PROJECT...] [--generated] [--scale N] [--rounds N] "
                         "[--lexicant PATH]\n"
                         "                   [--home DIR] [--keep FOLDER] [--no-aspell] "
                         "[--no-aspell-each]\n"
                         "                   [--no-codespell] [--no-hunspell] "
                         "[--no-extra] [--memory | --no-memory]\n");
    return 2;
}

// args[0] is the word "generate" and args[1] the folder, which main has made sure is there.
// value() falls back on its second argument past the end of the list, so "generate out 50" writes
// 50 files of 1,000 lines with 2 percent misspelled.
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
    // The sentence is 41 bytes with its closing space, and the 2 are for the line end: 50,000
    // findings make 2,050,002 bytes, reserved at once instead of by repeated growth. "Helo" is the
    // misspelled word in it.
    line.reserve(qsizetype(findings) * 41 + 2);
    for (int i = 0; i < findings; ++i)
        line += "Helo, the cat sat on the mat and purred. ";
    return line + "\r\n";
}

int LongLines(const QStringList& args) {
    QString program = QStringLiteral(LEXICANT_PROGRAM);
    // Starts at 1 to pass over the subcommand. An option whose value is missing ends in the usage
    // text, like an unknown one.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lexicant") && i + 1 < args.size())
            program = args[++i];
        else
            return Usage();
    }
    QTemporaryDir folder;
    QTemporaryDir home;
    // Child processes inherit the environment, so this has to be set before the first run. The
    // empty folder keeps the user's saved options out of the figures.
    qputenv("LEXICANT_HOME", QFile::encodeName(home.path()));
    std::printf("| findings on the line | line MB | seconds (median of 3) | CPU seconds | seconds "
                "per 1,000 findings | reported | peak memory MiB |\n"
                "|--:|--:|--:|--:|--:|--:|--:|\n");
    // If time grows with the findings, the column per 1,000 stays level: 0.4 s for 8,000 and 0.8 s
    // for 16,000 both give 0.0500. With growth by the square it would double at each doubling of
    // the count.
    for (const int findings : {1000, 2000, 4000, 8000, 16000, 50000}) {
        const QString path = folder.filePath(QStringLiteral("line%1.txt").arg(findings));
        QFile file(path);
        const QByteArray line = LongLine(findings);
        if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
            return 2;
        }
        // The text must be on disk before another process reads it.
        file.close();
        // A new row for each length, so the samples of different lengths do not mix in one median.
        ToolRow row = bench::LexicantRow(QStringLiteral("lexicant"), program, path, 0);
        for (int round = 0; round < 3; ++round) {
            bench::RunRound(row, Files{});
            // Checked after each round, so the median below is taken only when all three
            // succeeded.
            if (!row.problem.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(row.problem));
                return 2;
            }
        }
        const double median = MedianWall(row);
        std::printf("| %s | %.2f | %.3f | %.3f | %.4f | %s | %s |\n",
                    qPrintable(Thousands(findings)), double(line.size()) / 1e6, median,
                    MedianCpu(row), median * 1000 / findings, qPrintable(Thousands(row.reported)),
                    qPrintable(MiB(row.peakKiB)));
    }
    return 0;
}

int OneLine(const QStringList& args) {
    QStringList programs{QStringLiteral(LEXICANT_PROGRAM)};
    // A given value is raised to at least 1, since the medians need a sample.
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
    // The second line is a remark with one misspelling, "speling", so the check has a finding to
    // report.
    const QByteArray text = "Attribute VB_Name = \"One\"\r\n' Check the speling of this line\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
        return 2;
    }
    file.close();
    const QString spawner = QStringLiteral(BENCH_SPAWN_PROGRAM);
    std::printf("| lexicant | compiled dictionary | CPU ms (median of %d) | seconds | peak memory "
                "MiB |\n|---|---|--:|--:|--:|\n",
                rounds);
    for (const QString& program : programs) {
        // Emptying the cache comes first. It also means that a second program starts without the
        // dictionary its predecessor left in the shared cache folder.
        for (const bool cold : {true, false}) {
            const QString cache = folder.filePath(QStringLiteral("cache"));
            qputenv("LEXICANT_CACHE_DIR", QFile::encodeName(cache));
            std::vector<double> seconds, cpu, peak;
            // A run whose figures are thrown away: it makes sure the compiled dictionary is there,
            // so that the first measured round is no different from the rest.
            if (!cold)
                bench::RunMeasured(program, {QStringLiteral("--check"), path}, {}, spawner);
            for (int round = 0; round < rounds; ++round) {
                // Has to happen before each round, not once, because the round itself leaves a
                // built dictionary behind. It is outside the measured call, so deleting costs the
                // figures nothing.
                if (cold)
                    QDir(cache).removeRecursively();
                const bench::Measured m =
                    bench::RunMeasured(program, {QStringLiteral("--check"), path}, {}, spawner);
                // Exit codes 0 and 1 both count as a finished check; with any other code the
                // figures would describe a failed run, so the whole comparison stops.
                if (!m.started || (m.exitCode != 0 && m.exitCode != 1)) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                                 m.error.isEmpty() ? m.err.constData() : qPrintable(m.error));
                    return 2;
                }
                seconds.push_back(m.seconds);
                cpu.push_back(m.cpuSeconds);
                // Stored as double so that the same Median serves all three lists; the result is
                // cast back for MiB.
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
    // Drops the program's own name, so that args[0] is the first real argument.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // A subcommand is recognised only in first place; anywhere else the word is taken for a
    // project.
    if (!args.isEmpty() && args[0] == QLatin1String("generate"))
        return args.size() >= 2 ? Generate(args) : Usage();
    if (!args.isEmpty() && args[0] == QLatin1String("long-line"))
        return LongLines(args);
    if (!args.isEmpty() && args[0] == QLatin1String("one-line"))
        return OneLine(args);

    Options o;
    // An option that needs a value but stands last fails its hasValue test, falls through to the
    // test for a leading dash and prints the usage. Otherwise the next argument is taken as the
    // value whatever it looks like.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--rounds") && hasValue)
            o.rounds = std::max(1, args[++i].toInt());
        else if (a == QLatin1String("--scale") && hasValue)
            o.scale = std::max(1, args[++i].toInt());
        else if (a == QLatin1String("--lexicant") && hasValue)
            o.lexicant = args[++i];
        else if (a == QLatin1String("--home") && hasValue)
            o.home = args[++i];
        else if (a == QLatin1String("--keep") && hasValue)
            o.keep = args[++i];
        else if (a == QLatin1String("--generated"))
            o.generated = true;
        else if (a == QLatin1String("--no-extra"))
            o.extra = false;
        else if (a == QLatin1String("--no-aspell"))
            o.aspell = false;
        else if (a == QLatin1String("--no-aspell-each"))
            o.aspellEach = false;
        else if (a == QLatin1String("--no-codespell"))
            o.codespell = false;
        else if (a == QLatin1String("--no-hunspell"))
            o.hunspell = false;
        else if (a == QLatin1String("--memory"))
            o.memory = 1;
        else if (a == QLatin1String("--no-memory"))
            o.memory = 0;
        else if (a.startsWith(QLatin1Char('-')))
            return Usage();
        else
            o.projects.append(a);
    }
    if (o.projects.isEmpty())
        o.generated = true;

    // A fresh application folder holds no saved options: every project is checked with defaults.
    QTemporaryDir home;
    // Set before anything is run, because the checks inherit it. The temporary folder belongs to
    // main's scope and so lasts through all of them.
    qputenv("LEXICANT_HOME", QFile::encodeName(o.home.isEmpty() ? home.path() : o.home));

    std::vector<CaseFigures> cases;
    QTemporaryDir generatedFolder;
    if (o.generated) {
        bench::Generated g;
        QString error;
        // A folder given with --keep is not owned by a QTemporaryDir, so the project and its
        // injected.tsv are still there afterwards and can be passed as PROJECT in a later run.
        const QString folder = o.keep.isEmpty() ? generatedFolder.path() : o.keep;
        if (!bench::GenerateProject(folder, 300 * o.scale, 1000, 2.0, g, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        std::printf("generated %s: %s words in strings and remarks, %s of them misspelled\n",
                    qPrintable(g.project), qPrintable(Thousands(g.proseWords)),
                    qPrintable(Thousands(qint64(g.injected.size()))));
        const QString title =
            QStringLiteral("generated, %1 files x 1,000 lines").arg(Thousands(300 * o.scale));
        // The wall time goal is judged from a scale of 16 on, that is 4,800 files and 4.8 million
        // lines.
        cases.push_back(RunCase(o, title, g.project, g.injected, o.scale >= 16));
        // Counts without paths, which is enough for the cases below that run lexicant alone on the
        // project.
        const Files files{{}, g.lines, g.bytes, 0, {}};
        if (o.extra) {
            OneLineCase(o);
            SuggestCase(o, g.project, files);
        }
        // Both -1 and 1 pass. The project is handed over only at scale 1, where it has exactly the
        // 300 files of 1,000 lines that ShowMemory would otherwise generate.
        if (o.memory != 0)
            ShowMemory(o, o.scale == 1 ? g.project : QString(), files);
    }
    // A list of misspellings beside the project, as GenerateProject leaves one, brings in the
    // recall table. The title keeps the path as typed, while the checkers get the absolute one.
    for (const QString& project : o.projects) {
        const std::vector<Injected> injected = bench::ReadInjected(
            QFileInfo(project).absoluteDir().filePath(QStringLiteral("injected.tsv")));
        cases.push_back(
            RunCase(o, project, QFileInfo(project).absoluteFilePath(), injected, false));
    }
    // With named projects only, the table appears on request and is made wholly from generated
    // projects; the named ones do not enter it.
    if (o.memory == 1 && !o.generated && !cases.empty())
        ShowMemory(o, QString(), Files{});
    // A checker that failed or a project without files does not change the exit status: the first
    // shows in the tables, the second on stderr.
    ShowSummary(cases);
    return 0;
}
