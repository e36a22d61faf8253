#pragma once

// The checkers that bench_check measures, each run as a CI job would run it over the same files,
// and what their rounds measured: wall and CPU time of every round, peak memory, the lines
// printed.

#include "bench_tools.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// The files that the other checkers read (every member that exists, binary forms left out),
// their size, and all of them joined in one file in the project's order, as `cat FILES` gives.
struct Files {
    QStringList paths;
    qint64 lines = 0;
    qint64 bytes = 0;
    int missing = 0;
    QString joined; // empty until JoinFiles wrote it
};
Files CheckedFiles(const std::vector<Member>& members);

// Writes every file of `files` one after the other to `path`, which becomes `files.joined`.
// Returns false with a message when a file cannot be read or the result cannot be written.
bool JoinFiles(Files& files, const QString& path, QString* error);

// One checker's command and the figures of its rounds.
struct ToolRow {
    QString name;    // "aspell, piped"
    QString command; // as the table shows it
    QString program;
    QStringList arguments;
    bool eachFile = false;         // one process a file, with the file on its standard input
    bool joined = false;           // one process, with every file joined on its standard input
    std::vector<int> exitCodes{0}; // the statuses of a run that checked everything
    QString package;               // the Debian packages that install it, for the message

    std::vector<double> seconds;
    std::vector<double> cpuSeconds; // user and system
    long peakKiB = 0;               // the largest of the rounds (and of the processes)
    qint64 reported = 0;            // lines printed in the last round
    QByteArray output;              // of the last round
    QString problem;                // why it did not run; no further round is tried
    bool skipped = false;           // left out on the command line

    bool ok() const { return !skipped && problem.isEmpty() && !seconds.empty(); }
    bool runnable() const { return !skipped && problem.isEmpty(); }
};

// The rows of a project: lexicant with `jobs` (0: its default, one a core) and `extra` options.
ToolRow LexicantRow(const QString& name, const QString& program, const QString& project, int jobs,
                    const QStringList& extra = {});
ToolRow AspellEachRow();
ToolRow AspellPipedRow();
ToolRow CodespellRow(const Files& files);
ToolRow HunspellRow();

// Sets `problem` when the row's program is not installed, naming it and its packages.
void FindTool(ToolRow& row);

// Runs the row once over `files` and adds the round's figures; a failure goes to `problem`.
void RunRound(ToolRow& row, const Files& files);

// `rounds` rounds in which the rows take turns, each round starting one row further on, so
// that a busy machine weighs on all alike; prints each round's wall times to standard output.
void RunInterleaved(std::vector<ToolRow*> rows, const Files& files, int rounds);

QString Thousands(qint64 n);
QString MiB(long kib);

} // namespace bench
