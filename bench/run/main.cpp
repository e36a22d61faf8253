// The spell-check run end to end, as F5 starts it: the main window opens a project or text file
// and StartSpellCheck runs over it (log, backups, every listed file, statistics), every reported
// word answered with Ignore All. Against it, the same files through `hunspell -l` and through a
// plain line-by-line copy.
//
//     bench_run generate <folder> [files [lines [misspelled-percent]]]
//     bench_run <project-or-text-file> [--show-line off|on|both] [--no-suggest] [--no-hunspell]
//               [--rounds n]
//
// generate writes a project of forms and modules (default 200 files of 1,000 lines, 1 % of the
// words misspelled) and its Bench.vbp. A run rewrites the listed files in place; since every
// word is ignored they come back as they were.

#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "project/ui/frm_project.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/file_system.h"
#include "project/ui/open_vb_project.h"
#include "shell/frm_main.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <hunspell/hunspell.hxx>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Generate draws from these words with equal chance. Misspellings uses only those of four letters
// or more.
const char* const kVocabulary[] = {
    "the",      "file",      "could",    "not",      "be",       "opened",    "please",
    "check",    "that",      "disk",     "is",       "ready",    "and",       "try",
    "again",    "save",      "changes",  "to",       "current",  "project",   "before",
    "closing",  "enter",     "a",        "name",     "for",      "new",       "customer",
    "record",   "was",       "deleted",  "printer",  "error",    "occurred",  "while",
    "printing", "report",    "select",   "one",      "or",       "more",      "items",
    "from",     "list",      "value",    "must",     "number",   "between",   "zero",
    "hundred",  "this",      "will",     "remove",   "all",      "selected",  "entries",
    "are",      "you",       "sure",     "want",     "continue", "loading",   "settings",
    "default",  "options",   "used",     "instead",  "invoice",  "total",     "amount",
    "due",      "date",      "payment",  "received", "thank",    "your",      "order",
    "has",      "been",      "shipped",  "address",  "city",     "state",     "phone",
    "missing",  "field",     "required", "cannot",   "empty",    "database",  "connection",
    "lost",     "reconnect", "now",      "later",    "cancel",   "operation", "complete",
    "warning",  "overwrite", "existing", "backup",   "copy",     "folder",    "found",
    "path",     "invalid",   "user",     "password", "access",   "denied",    "contact",
    "system",   "help",      "about",    "version",  "program",  "window",    "close"};

// Lines of a form's code and of a module; %P is prose of two to eight words.
const char* const kTemplates[] = {
    "    MsgBox \"%P\", vbInformation, \"%P\"",
    "    lblInfo.Caption = \"%P\"",
    "    ' %P",
    "    sText = rs!CustomerName & \"%P\"",
    "    Dim sName As String, nCount As Integer",
    "    If nCount > 0 Then sText = sText & \"%P\" ' %P",
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
    "    Case 1, 2, 3",
    "      Caption         =   \"&%P\"",
    "    Call WriteToLog(\"%P\" & sFilePath & \"%P\")",
    "End Sub",
    "    For i = 1 To nCount: Total = Total + Amount(i): Next i",
};

// A fixed set of misspellings, so that Ignore All meets each one once per run.
QStringList Misspellings(Hunspell& hunspell) {
    QStringList bad;
    // The seed is fixed, so the same vocabulary and dictionary give the same 25 misspellings in
    // the same order.
    QRandomGenerator random(20261216);
    while (bad.size() < 25) {
        QString word =
            QString::fromLatin1(kVocabulary[random.bounded(int(std::size(kVocabulary)))]);
        if (word.size() < 4)
            continue;
        // The index runs from 1 to size - 2, so two neighbouring letters trade places and the last
        // letter never moves. For "file" it is 1 or 2; with 2 the result is "flie".
        const int i = 1 + random.bounded(int(word.size()) - 2);
        std::swap(word[i], word[i - 1]);
        // A swap can give another real word, as "from" turns into "form", or change nothing, as
        // with the two n's of "cannot". The dictionary accepts such results, so they are dropped,
        // as are repeats.
        if (!hunspell.spell(word.toStdString()) && !bad.contains(word))
            bad.append(word);
    }
    return bad;
}

// Writes the project from fixed seeds, so the same arguments and dictionary give the same files
// byte for byte. Returns 0 when done and 1 when the folder or a file can't be written; files
// finished before a failure stay on disk.
int Generate(const QString& sFolder, int files, int lines, double percent) {
    if (!QDir().mkpath(sFolder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(sFolder));
        return 1;
    }
    Hunspell hunspell("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    const QStringList bad = Misspellings(hunspell);
    QRandomGenerator random(1);
    QStringList project;
    qint64 words = 0, misspelled = 0;
    for (int f = 1; f <= files; ++f) {
        // Odd numbers become forms and even ones modules: 1 gives frmBench001.frm and 2 gives
        // Bench002.bas, listed as "Module=Bench2; Bench002.bas".
        const bool form = f % 2 == 1;
        const QString name = QStringLiteral("%1%2.%3")
                                 .arg(form ? QStringLiteral("frmBench") : QStringLiteral("Bench"))
                                 .arg(f, 3, 10, QLatin1Char('0'))
                                 .arg(form ? QStringLiteral("frm") : QStringLiteral("bas"));
        project.append(form ? QStringLiteral("Form=") + name
                            : QStringLiteral("Module=Bench%1; ").arg(f) + name);
        QByteArray text;
        text += form ? "VERSION 4.00\r\nBegin VB.Form frmBench" + QByteArray::number(f) + "\r\n"
                     : "Attribute VB_Name = \"Bench" + QByteArray::number(f) + "\"\r\n";
        // Counting starts at the header lines already written, two for a form and one for a
        // module, so the file comes to exactly `lines` lines: 2 + 998 or 1 + 999 for 1,000.
        for (int n = form ? 2 : 1; n < lines; ++n) {
            const QString pattern =
                QString::fromLatin1(kTemplates[random.bounded(int(std::size(kTemplates)))]);
            QString line;
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                if (pattern[i] != QLatin1Char('%')) {
                    line += pattern[i];
                    continue;
                }
                // Steps over the letter after the percent sign without looking at it. A template
                // can therefore use % only as %P, and a literal percent sign would be taken for
                // prose.
                ++i;
                QStringList prose;
                // bounded(7) yields 0 to 6, which makes two to eight words.
                for (int w = 2 + random.bounded(7); w > 0; --w) {
                    ++words;
                    // generateDouble() stays below 1, so 0 percent never picks a misspelling and
                    // 100 always does. The share is a chance for each word, so the count printed
                    // at the end comes close to the percentage without having to match it.
                    if (random.generateDouble() * 100 < percent) {
                        ++misspelled;
                        prose.append(bad[random.bounded(int(bad.size()))]);
                    } else {
                        prose.append(QString::fromLatin1(
                            kVocabulary[random.bounded(int(std::size(kVocabulary)))]));
                    }
                }
                // A misspelling at the front is capitalised too, so "flie" can also appear as
                // "Flie". The 25 distinct misspellings printed below don't count such forms
                // separately.
                prose.front()[0] = prose.front()[0].toUpper();
                line += prose.join(QLatin1Char(' '));
            }
            text += line.toLatin1() + "\r\n";
        }
        QFile out(sFolder + QLatin1Char('/') + name);
        // A short write counts as a failure as well, so a full disk doesn't leave a cut-off file
        // in a project reported as complete.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
            return 1;
    }
    QFile vbp(sFolder + QStringLiteral("/Bench.vbp"));
    if (!vbp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // The entries are bare file names, so the generated folder can be moved as a whole.
    vbp.write(project.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    std::printf("%s/Bench.vbp: %d files of %d lines, %lld words in prose, %lld misspelled "
                "(%d distinct misspellings)\n",
                qPrintable(sFolder), files, lines, words, misspelled, int(bad.size()));
    return 0;
}

// Adds user and system time over all threads of this process. RUSAGE_SELF leaves out child
// processes, so the separate hunspell program never enters the figure. Only the difference between
// two calls is used.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Linux gives this value in KiB. It is a high-water mark that never falls, so a later round shows
// at least the peak of the rounds before it and can't be read as that round's own use.
long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct FileInfo {
    QString path;
    qint64 lines = 0;
    qint64 words = 0; // runs of letters, as a spell checker of every word counts them
};

// The files that a run of all files checks, with their lines and words.
std::vector<FileInfo> CheckedFiles() {
    std::vector<FileInfo> files;
    // Dereferenced without a test: Bench makes sure that a project is open before it calls this.
    const OpenedProject& project = *DesktopProject();
    // Entry 0 of the list is not a file, so it is skipped here and in TimedRun.
    for (const QString& path : project.files.mid(1)) {
        // These conditions have to match what the run itself passes over. The line and word totals
        // are divided by the run's time, so a file counted here but not checked would inflate the
        // rates.
        if (!FileExists(path) || LooksBinary(path) ||
            (project.settings.options.ReadOnlyAction == 1 && IsReadOnly(path)))
            continue;
        FileInfo info{path, 0, 0};
        const auto in = OpenForRead(path);
        LineReader reader(*in, DetectEncoding(*in));
        while (!reader.atEnd()) {
            const QString line = reader.readLine();
            ++info.lines;
            // Starting anew on each line keeps a word at the end of one line from joining the
            // first of the next. Anything but a letter ends a word: "rs!CustomerName" counts as
            // two, and "don't" also as two.
            bool inWord = false;
            for (const QChar c : line) {
                const bool letter = c.isLetter();
                if (letter && !inWord)
                    ++info.words;
                inWord = letter;
            }
        }
        files.push_back(info);
    }
    return files;
}

struct Reported {
    QString file;
    qint64 line;
    QString word;
};

// The result of one TimedRun. Bench keeps the whole record of the fastest round for each ShowLine
// setting, so the times and the reported words in the final table belong to the same run.
struct RunFigures {
    double seconds = 0;
    double cpuSeconds = 0; // what the run spent computing; the rest of `seconds` is waiting
    qint64 wordsExamined = 0;
    std::vector<Reported> reported;
    // Message boxes and dialogs that TimedRun had no planned answer for. An entry means the run
    // may have taken another path than the one to be measured.
    QStringList unexpected;
};

// The desktop's answers, with every reported word noted where the run stands.
class NotingPrompts : public DesktopRunPrompts {
public:
    // Keeps a reference to the caller's vector, which has to outlive this object. In TimedRun the
    // figures are declared first and so are destroyed last.
    explicit NotingPrompts(std::vector<Reported>& reported) : m_reported(reported) {}
    // Notes the word first, then leaves the answer to the desktop version. Its dialog still opens
    // and is answered by the modal hook, so its cost stays part of the measured time.
    WordOutcome AskWord(const WordQuestion& q) override {
        m_reported.push_back({q.filePath, q.line, q.word});
        return DesktopRunPrompts::AskWord(q);
    }

private:
    std::vector<Reported>& m_reported;
};

// Runs the spell check once over the open project with nobody at the screen. Two hooks answer
// whatever comes up: one for message boxes, one for modal dialogs. Both hold references to the
// local figures, so they have to be taken out again before the function returns.
RunFigures TimedRun(bool showLine, bool suggest) {
    RunFigures figures;
    SetMsgBoxResponder([&](const MsgBoxCall& call) {
        if (call.title == QLatin1String("Spell Check") && call.buttons() == vbYesNoCancel)
            return int(vbYes); // the confirmations of unusual options
        if (call.prompt.contains(QLatin1String("View log of activities?")))
            return int(vbNo);
        // Anything not foreseen above is recorded and still answered, with No to a yes/no question
        // and OK otherwise, so that the run goes on.
        figures.unexpected.append(call.title + QStringLiteral(": ") + call.prompt);
        return call.buttons() == vbYesNo ? int(vbNo) : int(vbOK);
    });
    SetModalHook([&](QDialog& dialog) {
        // Any other dialog is noted and rejected, since nobody is there to close it and the run
        // would wait forever.
        if (dialog.objectName() != QLatin1String("frmWordNotFound")) {
            figures.unexpected.append(QStringLiteral("dialog ") + dialog.objectName());
            dialog.reject();
            return;
        }
        // The button is found by its object name, so renaming it in the dialog means changing it
        // here too.
        dialog.findChild<QPushButton*>(QStringLiteral("cmdIgnoreAll"))->click();
    });
    OpenedProject& project = *DesktopProject();
    // A reference into the open project, so these settings stay changed after the run. Each run
    // sets all three again and doesn't depend on the one before.
    ProjectStateRec& options = project.settings.options;
    options.ShowLine = ToFlag(showLine);
    options.AlwaysSuggest = ToFlag(suggest);
    options.CheckAllFiles = VbTrue;
    QElapsedTimer timer;
    const double cpuBefore = CpuSeconds();
    timer.start();
    NotingPrompts prompts(figures.reported);
    // Built while the timer runs, so whatever its construction costs is part of the measured time.
    // With a new engine for each run, WordsExamined() is read for this run alone.
    SpellEngine engine;
    const QStringList files = project.files.mid(1);
    StartSpellCheck(prompts, engine, project.settings, files, files, false);
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    // Processor time well below the elapsed time means that the run was mostly waiting, for the
    // disk for example.
    figures.cpuSeconds = CpuSeconds() - cpuBefore;
    figures.wordsExamined = engine.WordsExamined();
    SetMsgBoxResponder({});
    SetModalHook({});
    return figures;
}

// Runs the hunspell program once over all the files. The time includes starting the process and
// loading its dictionary. A failure returns -1, which Bench shows as "-" in the table, and leaves
// reportedWords as it was.
double TimeHunspell(const std::vector<FileInfo>& files, qint64& reportedWords) {
    QStringList args{QStringLiteral("-l"), QStringLiteral("-d"),
                     QStringLiteral("/usr/share/hunspell/en_US")};
    for (const FileInfo& f : files)
        args.append(ResolvePath(f.path));
    QProcess hunspell;
    QElapsedTimer timer;
    timer.start();
    hunspell.start(QStringLiteral("hunspell"), args);
    // -1 waits without a limit, where the default would give up after 30 seconds. The call also
    // returns false when the program couldn't be started.
    if (!hunspell.waitForFinished(-1) || hunspell.exitCode() != 0) {
        std::fprintf(stderr, "hunspell -l failed: %s\n", qPrintable(hunspell.errorString()));
        return -1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // With -l hunspell prints one misspelled word to a line, so the line breaks give the count.
    // Repeated words count each time, unlike in the run, where Ignore All silences them.
    reportedWords = hunspell.readAllStandardOutput().count('\n');
    return seconds;
}

// Each file read line by line and written to a copy with its own line ends, as a run does.
double TimePlainCopy(const std::vector<FileInfo>& files) {
    QTemporaryDir target;
    QElapsedTimer timer;
    timer.start();
    int n = 0;
    for (const FileInfo& f : files) {
        const auto in = OpenForRead(f.path);
        const TextEncoding encoding = DetectEncoding(*in);
        // Numbered names keep files of the same name from different folders apart.
        const auto out = OpenForWrite(target.filePath(QString::number(++n)));
        LineReader reader(*in, encoding);
        LineWriter writer(*out, encoding);
        while (!reader.atEnd()) {
            const QString line = reader.readLine();
            // A last line without a line end is written with CR LF, so the copy of such a file is
            // longer than its source.
            writer.writeLine(line,
                             reader.lastEnd() == LineEnd::None ? LineEnd::CrLf : reader.lastEnd());
        }
        // Pushes buffered output into the file while the timer still runs. The copies are deleted
        // only after the elapsed time has been taken.
        out->flush();
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// Opens the project in a real main window, counts its files, times every chosen mode in each
// round, then times the two comparisons and prints a table of the best results. Returns 1 when the
// project lists no file.
int Bench(const QString& sPath, const QString& sShowLine, bool suggest, int rounds, bool compare) {
    QTemporaryDir appDir;
    // The application folder is a temporary one and is set before the main window is created, so
    // the window already finds it in place.
    SetAppPath(appDir.path());
    QFile::copy(QStringLiteral(LEXICANT_SOURCE_DIR "/data/LEXICANT.HLP"),
                appDir.filePath(QStringLiteral("LEXICANT.HLP")));
    frmMainWindow window;
    window.show();
    // The answers are in place before the project opens: a missing file is reported as it loads.
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(call.title), qPrintable(call.prompt));
        return call.buttons() == vbYesNo ? int(vbNo) : int(vbOK);
    });
    OpenVBProject(QFileInfo(sPath).absoluteFilePath());
    // This responder served only the opening; TimedRun puts in its own.
    SetMsgBoxResponder({});
    // Entry 0 is not a file, so a project with one file has a list of two.
    if (!DesktopProject() || DesktopProject()->files.size() < 2) {
        std::fprintf(stderr, "%s lists no file\n", qPrintable(sPath));
        return 1;
    }
    // Counted once, before any timing. The totals hold for all rounds because a run leaves the
    // text as it was.
    const std::vector<FileInfo> files = CheckedFiles();
    qint64 lines = 0, words = 0;
    for (const FileInfo& f : files) {
        lines += f.lines;
        words += f.words;
    }
    std::printf("%s: %zu files, %lld lines, %lld words (runs of letters), log %s, backups %s, "
                "suggestions %s\n",
                qPrintable(sPath), files.size(), lines, words,
                DesktopFile().LogActivities ? "on" : "off",
                DesktopFile().AlwaysBackup ? "on" : "off", suggest ? "on" : "off");

    // Any value other than "on" or "off" measures both settings, off first.
    std::vector<bool> modes;
    if (sShowLine != QLatin1String("on"))
        modes.push_back(false);
    if (sShowLine != QLatin1String("off"))
        modes.push_back(true);
    std::map<bool, RunFigures> best;
    for (int round = 0; round < rounds; ++round)
        for (const bool showLine : modes) {
            RunFigures figures = TimedRun(showLine, suggest);
            std::printf("  round %d, ShowLine %-3s: %.3f s (cpu %.3f s), %zu reported, peak memory "
                        "%ld KiB\n",
                        round + 1, showLine ? "on" : "off", figures.seconds, figures.cpuSeconds,
                        figures.reported.size(), PeakMemoryKiB());
            for (const QString& u : figures.unexpected)
                std::printf("    unexpected prompt: %s\n", qPrintable(u));
            // The test with count() has to come first: best[showLine] would otherwise create an
            // entry of 0 seconds that no run could beat. The figures are moved away here, so
            // everything to be printed from them comes before.
            if (!best.count(showLine) || figures.seconds < best[showLine].seconds)
                best[showLine] = std::move(figures);
        }

    qint64 hunspellWords = 0;
    // Hunspell is timed once whatever the number of rounds, while the copy, like the run, is given
    // as the best of all rounds.
    const double hunspellSeconds = compare ? TimeHunspell(files, hunspellWords) : -1;
    double copySeconds = TimePlainCopy(files);
    for (int round = 1; round < rounds; ++round)
        copySeconds = std::min(copySeconds, TimePlainCopy(files));

    std::printf(
        "\n| ShowLine | seconds | cpu seconds | lines/s | words/s | words examined | reported | "
        "x faster than hunspell -l | x plain copy |\n|---|---|---|---|---|---|---|---|---|\n");
    // The two ratios run in opposite directions. With a run of 2 s, hunspell at 6 s and a copy at
    // 0.5 s, the row shows 3.0 times faster than hunspell and 4.0 times the copy.
    for (const auto& [showLine, f] : best)
        std::printf("| %s | %.3f | %.3f | %.0f | %.0f | %lld | %zu | %s | %.1f |\n",
                    showLine ? "on" : "off", f.seconds, f.cpuSeconds, double(lines) / f.seconds,
                    double(words) / f.seconds, f.wordsExamined, f.reported.size(),
                    hunspellSeconds < 0
                        ? "-"
                        : qPrintable(QString::number(hunspellSeconds / f.seconds, 'f', 1)),
                    f.seconds / copySeconds);
    // Needs both settings measured: 2.2 s with the line shown against 2.0 s without prints +10.0
    // %.
    if (best.size() == 2)
        std::printf("\nShowLine on costs %+.1f %% against off\n",
                    (best[true].seconds / best[false].seconds - 1) * 100);
    std::printf("hunspell -l: %.3f s, %lld words reported; plain line-by-line copy: %.3f s\n",
                hunspellSeconds, hunspellWords, copySeconds);
    std::printf("peak memory: %ld KiB\n", PeakMemoryKiB());

    std::printf("\nreported words (file, line, word):\n");
    // The map sorts false before true, so these are the words of the run with ShowLine off, or of
    // the only setting measured.
    for (const Reported& r : best.begin()->second.reported)
        std::printf("%s\t%lld\t%s\n", qPrintable(r.file), r.line, qPrintable(r.word));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must come before QApplication, which picks its platform when constructed. A platform chosen
    // by the user is kept, so the run can also be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Read after QApplication has taken out Qt's own options, such as -platform; mid(1) drops the
    // program name.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // value() falls back to its default for an argument that wasn't given, so the counts can be
    // left off from the right.
    if (args.size() >= 2 && args[0] == QLatin1String("generate"))
        return Generate(args[1], args.value(2, QStringLiteral("200")).toInt(),
                        args.value(3, QStringLiteral("1000")).toInt(),
                        args.value(4, QStringLiteral("1")).toDouble());
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: bench_run generate <folder> [files [lines [percent]]]\n"
                             "       bench_run <project-or-text-file> [--show-line off|on|both] "
                             "[--no-suggest] [--no-hunspell] [--rounds n]\n");
        return 2;
    }
    QString showLine = QStringLiteral("both");
    bool suggest = true;
    bool compare = true;
    int rounds = 1;
    // An option with a value takes the next argument by advancing i, and the bounds test keeps
    // that read inside the list. --rounds is held to at least 1, so 0 or text that isn't a number
    // still gives one round, which the final table needs.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--show-line") && i + 1 < args.size())
            showLine = args[++i];
        else if (args[i] == QLatin1String("--no-suggest"))
            suggest = false;
        else if (args[i] == QLatin1String("--no-hunspell"))
            compare = false; // for profiling the run alone
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
    }
    return Bench(args[0], showLine, suggest, rounds, compare);
}
