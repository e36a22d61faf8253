// Long lines: what a run, a listing and the pop-ups cost as one line grows.
//
//   bench_long_lines [memory|listing|popups]...      every part when none is named
//   bench_long_lines memory-child <one|many> <MB>   one measurement, in a process of its own
//
// memory: a run over a text file of one line of 12.5 to 100 MB, and over the same bytes in lines
//   of 1 KB, one word in it misspelled and changed, so that the file is rewritten; the peak
//   resident memory of a process that does only that (getrusage), above what it held before.
// listing: the file listing of a text file of one line of 10,000 to 160,000 characters.
// popups: a run of a text file of one line of 8 to 256 KB holding ten misspelled words, each
//   answered Ignore in the real pop-up, the line display shown.

#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "project/ui/frm_project.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/ui/open_vb_project.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/file_listing.h"
#include "reports/ui/report_frame.h"
#include "safety/activity_log.h"
#include "shell/frm_main.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/process_file.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kWords[] = {"the",   "file", "could", "not",  "be",    "opened", "please",
                              "check", "that", "disk",  "is",   "ready", "and",    "try",
                              "again", "save", "order", "date", "total", "amount", "record"};

// Prose of `size` bytes: whole words and blanks, no line end.
QByteArray Prose(qsizetype size, int seed) {
    QByteArray text;
    text.reserve(size + 16);
    for (int i = seed;; ++i) {
        const char* word = kWords[(i * 7) % std::size(kWords)];
        if (text.size() + qsizetype(std::strlen(word)) + 1 > size)
            break;
        text += word;
        text += ' ';
    }
    return text.leftJustified(size, ' ');
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Answers the run as a person would: "Helo" is changed, every other word ignored.
class ChangingPrompts : public RunPrompts {
public:
    int Ask(const QString&, int style, const QString& sTitle) override {
        return DefaultAnswer(MsgBoxCall{QString(), style, sTitle});
    }
    WordOutcome AskWord(const WordQuestion& q) override {
        if (q.word == QLatin1String("Helo"))
            return WordOutcome{WordOutcome::Kind::Change, QStringLiteral("Hello")};
        return WordOutcome{WordOutcome::Kind::Ignore, {}};
    }
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }
};

// One measurement in this process: the file is written in pieces, the engine loaded, and the
// peak of the run itself printed in MB, with the memory held before it.
int MemoryChild(bool oneLine, int megabytes) {
    QTemporaryDir dir;
    SetAppPath(dir.path());
    const QString path = dir.filePath(QStringLiteral("Long.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            Fail("cannot write the file");
        const qsizetype total = qsizetype(megabytes) * 1024 * 1024;
        file.write("Helo ");
        for (qsizetype written = 5; written < total;) {
            QByteArray piece = oneLine ? Prose(1 << 20, int(written % 97))
                                       : Prose(1022, int(written % 97)) + "\r\n";
            if (!oneLine)
                while (piece.size() < (1 << 20))
                    piece += Prose(1022, int(piece.size() % 89)) + "\r\n";
            piece.truncate(std::min<qsizetype>(piece.size(), total - written));
            file.write(piece);
            written += piece.size();
        }
    }
    ProjectStateRec options;
    options.ProjectFile = QStringLiteral("Long.txt");
    options.ProjectPath = dir.path() + QLatin1Char('/');
    options.IsVBProject = VbFalse;
    options.ReadOnlyAction = 1;
    options.CheckAllFiles = VbTrue;
    SpellEngine engine;
    ChangingPrompts prompts;
    SetUpEngine(engine, options, prompts, false);
    engine.IsKnownWord(QStringLiteral("the")); // the dictionary is loaded before the baseline
    ActivityLog log;
    RunContext run(options, {}, engine, prompts, log, prompts.Cancel());
    const double before = PeakMB();
    QElapsedTimer timer;
    timer.start();
    ProcessFile(run, path);
    ReleaseProcessFileLock();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile result(path);
    result.open(QIODevice::ReadOnly);
    if (!result.read(5).startsWith("Hello") || run.counters.FilesProcessed != 1)
        Fail("the file was not checked and rewritten");
    std::printf("%.1f %.1f %.2f\n", before, PeakMB(), seconds);
    return 0;
}

void Memory(const char* program) {
    std::printf("\nMemory of a run that rewrites one file (peak above the engine's, MB)\n");
    std::printf("%8s %14s %10s %14s %10s %10s\n", "MB", "one line", "x size", "1 KB lines",
                "x size", "s (one)");
    for (const int mb : {12, 25, 50, 100}) {
        double peak[2] = {0, 0};
        double seconds = 0;
        for (const bool one : {true, false}) {
            QProcess child;
            child.start(QString::fromLocal8Bit(program),
                        {QStringLiteral("memory-child"),
                         one ? QStringLiteral("one") : QStringLiteral("many"),
                         QString::number(mb)});
            if (!child.waitForFinished(-1) || child.exitCode() != 0)
                Fail(child.readAllStandardError().constData());
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            peak[one ? 0 : 1] = figures.value(1).toDouble() - figures.value(0).toDouble();
            if (one)
                seconds = figures.value(2).toDouble();
        }
        std::printf("%8d %14.1f %10.2f %14.1f %10.2f %10.2f\n", mb, peak[0], peak[0] / mb, peak[1],
                    peak[1] / mb, seconds);
    }
}

// Opens a text file of one line through the open command.
void OpenOneLine(const QTemporaryDir& dir, const QByteArray& line) {
    const QString path = dir.filePath(QStringLiteral("Line.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size())
        Fail("cannot write the file");
    file.close();
    OpenVBProject(path);
    if (!DesktopProject() || DesktopProject()->files.size() != 2)
        Fail("the file did not open");
}

void Listing(const QTemporaryDir& dir) {
    std::printf("\nListing of a file of one line\n");
    std::printf("%10s %10s %8s %14s\n", "chars", "ms", "pages", "us per 1000");
    for (int chars = 10000; chars <= 160000; chars *= 2) {
        OpenOneLine(dir, Prose(chars, 1));
        std::vector<double> times;
        int pages = 0;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer timer;
            timer.start();
            PrintFileListing(true);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            pages = ReportDocument().PageCount();
        }
        const double best = *std::min_element(times.begin(), times.end());
        std::printf("%10d %10.1f %8d %14.1f\n", chars, best, pages, best * 1000.0 / chars);
    }
}

void Popups(const QTemporaryDir& dir) {
    std::printf("\nA run of one line with ten misspelled words, each answered in the pop-up\n");
    std::printf("%10s %10s %14s\n", "KB", "ms", "ms per pop-up");
    int popups = 0;
    SetModalHook([&popups](QDialog& dialog) {
        ++popups;
        // Laid out and painted, as the person answering it sees it.
        dialog.repaint();
        QCoreApplication::processEvents();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdIgnore"))->click();
    });
    SetMsgBoxResponder([](const MsgBoxCall& call) { return DefaultAnswer(call); });
    for (int kb = 8; kb <= 256; kb *= 2) {
        QByteArray line;
        for (int i = 0; i < 10; ++i)
            line += Prose(kb * 1024 / 10, i) + " Zqxw" + QByteArray(1, char('a' + i)) + ' ';
        OpenOneLine(dir, line);
        ProjectSettings& project = DesktopProject()->settings;
        ProjectStateRec& options = project.options;
        options.QuotesOnly = VbFalse;
        options.ShowLine = VbTrue;
        options.AlwaysSuggest = VbFalse;
        options.AlwaysBackup = VbFalse;
        options.LogActivities = VbFalse;
        options.CheckAllFiles = VbTrue;
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            popups = 0;
            DesktopRunPrompts prompts;
            QElapsedTimer timer;
            timer.start();
            SpellEngine engine;
            const QStringList files = DesktopProject()->files.mid(1);
            StartSpellCheck(prompts, engine, project, files, files, false);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (popups != 10) {
                std::fprintf(stderr, "%d pop-ups\n", popups);
                Fail("not ten pop-ups");
            }
        }
        const double best = *std::min_element(times.begin(), times.end());
        std::printf("%10d %10.1f %14.1f\n", kb, best, best / 10);
    }
    SetModalHook({});
    SetMsgBoxResponder({});
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "memory-child") {
        QCoreApplication app(argc, argv);
        return MemoryChild(QByteArray(argv[2]) == "one", std::atoi(argv[3]));
    }
    QApplication app(argc, argv);
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    if (parts.isEmpty())
        parts = {QStringLiteral("memory"), QStringLiteral("listing"), QStringLiteral("popups")};
    if (parts.contains(QStringLiteral("memory")))
        Memory(argv[0]);
    QTemporaryDir appDir;
    QTemporaryDir workDir;
    SetAppPath(appDir.path());
    frmMainWindow window;
    window.show();
    if (parts.contains(QStringLiteral("listing")))
        Listing(workDir);
    if (parts.contains(QStringLiteral("popups")))
        Popups(workDir);
    return 0;
}
