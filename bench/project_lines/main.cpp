// Long lines of a project file: the time and the peak memory of reading the members of a .vbp
// whose one long line is of 12.5 to 50 MB, in four shapes, each measured in a process of its own.
//
//   bench_project_lines [largest MB=50] [smallest MB=12.5] [shape...]
//   bench_project_lines child <file> <shape> <MB>     one measurement

#include "common/paths.h"
#include "common/state.h"
#include "project/project_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The peak resident memory of this process (VmHWM, which, unlike getrusage, starts anew at
// exec rather than carrying the parent's peak).
double PeakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The long line of `size` bytes in one of the shapes.
QByteArray LongLine(const QByteArray& shape, qsizetype size) {
    if (shape == "plain") // no key, no file kind: a line that names nothing
        return QByteArray(size, 'x');
    if (shape == "folders") // a form in a folder of many levels
        return "Form=" + QByteArray("ab\\").repeated(size / 3) + "Main.frm";
    if (shape == "module") // a module of an enormous name
        return "Module=Tools; " + QByteArray(size, 'm') + ".bas";
    // prose of words, one of which looks like a file name
    QByteArray text = QByteArray("some words of text ").repeated(size / 19 / 2);
    return text + "notes.bas " + text;
}

// Writes the project of one long line in the shape.
bool WriteProject(const QString& sPath, const QByteArray& shape, double megabytes) {
    QFile file(sPath);
    const QByteArray bytes =
        "Type=Exe\r\n" + LongLine(shape, qsizetype(megabytes * 1e6)) + "\r\nModule=M; M.bas\r\n";
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads the project's members; the time and the peak memory above what the process held.
int Child(const QString& sPath, const QByteArray& shape, double megabytes) {
    const double before = PeakMb();
    Project project = ProjectAt(sPath);
    QElapsedTimer timer;
    timer.start();
    ReadProjectMembers(project);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%-8s %6.1f MB %8.2f s %9.1f MB %6.1f x  (%zu members)\n", shape.constData(),
                megabytes, seconds, PeakMb() - before, (PeakMb() - before) / megabytes,
                project.members.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "child") == 0)
        return Child(QString::fromLocal8Bit(argv[2]), argv[3], std::atof(argv[4]));
    const double largest = argc > 1 ? std::atof(argv[1]) : 50;
    std::printf("%-8s %9s %10s %12s %8s\n", "shape", "line", "time", "peak above", "x line");
    std::fflush(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.vbp"));
    const double smallest = argc > 2 ? std::atof(argv[2]) : 12.5;
    QList<QByteArray> shapes;
    for (int i = 3; i < argc; ++i)
        shapes << argv[i];
    if (shapes.isEmpty())
        shapes = {"plain", "folders", "module", "prose"};
    for (const QByteArray& shape : shapes)
        for (double mb = smallest; mb <= largest; mb *= 2) {
            if (!WriteProject(path, shape, mb))
                return 1;
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("child"), path, QString::fromLatin1(shape), QString::number(mb)});
            child.waitForFinished(-1);
        }
    return 0;
}
