#pragma once

// What the check and quality benchmarks share: the members a Visual Basic project lists, a
// member's text as lines, the strings and remarks of a line, and other programs run and measured
// from outside (wall time and peak memory of each child). Qt Core only: the benchmarks look at
// lexicant as a user's script would, through its command line.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// One file of a project: "Form", "Module", "Class", "UserControl", "PropertyPage",
// "UserDocument", "Designer", "File" (a line of a .mak) or "Text" (a text file given alone).
struct Member {
    QString key;
    QString path; // resolved as a file system that ignores letter case would
    bool exists = false;
};

// Every member that Visual Basic itself would load from a .vbp or .mak, in the project's order;
// any other path is one text file. A project that cannot be read gives an empty list and a
// message in `error`.
std::vector<Member> ProjectMembers(const QString& projectPath, QString* error);

// `path` as a file system that ignores letter case resolves it: the exact name when it exists,
// otherwise, folder by folder, the first entry (in byte order) whose name matches ignoring case.
QString ResolvePath(const QString& path);

// The lines of a file's bytes, split at CR LF, LF or CR, decoded as UTF-8 when the bytes are valid
// UTF-8 with at least one multi-byte sequence, else as Windows-1252 (every byte one character).
QStringList DecodeLines(const QByteArray& bytes, bool* utf8 = nullptr);

// A piece of a line that a spell checker of program text reads: the text between a pair of double
// quotes, or a remark (after an apostrophe outside quotes, or after a leading Rem).
struct Piece {
    qsizetype column; // 1-based, in characters of the line
    QString text;
    bool remark;
};
std::vector<Piece> StringsAndRemarks(const QString& line);

// The line with its code dropped: each string kept in its quotes and a remark written as a C++
// `//` comment, so that a checker of C++ strings and comments reads exactly the prose.
QString ProseLine(const QString& line);

// A program run to its end with wait4(), so that its peak memory is its own.
struct Measured {
    bool started = false;
    int exitCode = -1;
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of the child and the children it waited for
    long peakKiB = 0;
    QByteArray out;
    QByteArray err;
    QString error; // why it did not start or ended on a signal
};
// Runs `program` (found on PATH when it has no slash) with `arguments`; stdin is `stdinPath` or
// /dev/null. Output is collected in temporary files, so the child never waits on a pipe.
// Linux counts this process's own peak memory in the peak of a child it starts; given a
// `spawner` (bench_spawn), the child is started through it, which counts the child's alone.
Measured RunMeasured(const QString& program, const QStringList& arguments,
                     const QString& stdinPath = QString(), const QString& spawner = QString());

// The full path of an executable on PATH, or an empty string.
QString FindProgram(const QString& name);

double Median(std::vector<double> values);

} // namespace bench
