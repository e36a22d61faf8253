// Lines and words per second through ProcessLine over a generated program source, against the
// dictionary's own lookups of the same words.
//
//     line_check [lines [misspelled-lines]]   (default 200000 and a tenth of it; 0 skips)

#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/paths.h"
#include "common/state.h"
#include "settings/project_settings.h"
#include "safety/activity_log.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/ui/frm_display_text.h"
#include "spellrun/process_line.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <hunspell/hunspell.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Generate draws each entry with equal chance, so "field" and "report", which stand here twice,
// come up twice as often as a word listed once. The entries are plain lower-case ASCII, so
// fromLatin1 reads them unchanged and Hunspell gets the same bytes back. The source printed as
// "all correct" relies on the dictionary knowing each of them.
const char* const kVocabulary[] = {"the",          "file",
                                   "could",        "not",
                                   "be",           "opened",
                                   "please",       "check",
                                   "that",         "disk",
                                   "is",           "ready",
                                   "and",          "try",
                                   "again",        "save",
                                   "changes",      "to",
                                   "current",      "project",
                                   "before",       "closing",
                                   "enter",        "a",
                                   "name",         "for",
                                   "new",          "customer",
                                   "record",       "was",
                                   "deleted",      "printer",
                                   "error",        "occurred",
                                   "while",        "printing",
                                   "report",       "select",
                                   "one",          "or",
                                   "more",         "items",
                                   "from",         "list",
                                   "value",        "must",
                                   "number",       "between",
                                   "zero",         "hundred",
                                   "this",         "will",
                                   "remove",       "all",
                                   "selected",     "entries",
                                   "are",          "you",
                                   "sure",         "want",
                                   "continue",     "loading",
                                   "settings",     "default",
                                   "options",      "used",
                                   "instead",      "invoice",
                                   "total",        "amount",
                                   "due",          "date",
                                   "payment",      "received",
                                   "thank",        "your",
                                   "order",        "has",
                                   "been",         "shipped",
                                   "address",      "city",
                                   "state",        "phone",
                                   "missing",      "field",
                                   "required",     "cannot",
                                   "empty",        "database",
                                   "connection",   "lost",
                                   "reconnect",    "now",
                                   "later",        "cancel",
                                   "operation",    "complete",
                                   "successfully", "warning",
                                   "overwrite",    "existing",
                                   "backup",       "copy",
                                   "folder",       "found",
                                   "path",         "invalid",
                                   "characters",   "in",
                                   "user",         "password",
                                   "incorrect",    "access",
                                   "denied",       "contact",
                                   "system",       "administrator",
                                   "help",         "about",
                                   "version",      "program",
                                   "window",       "close",
                                   "open",         "edit",
                                   "view",         "tools",
                                   "search",       "replace",
                                   "next",         "previous",
                                   "first",        "last",
                                   "page",         "of",
                                   "print",        "preview",
                                   "setup",        "exit",
                                   "application",  "data",
                                   "message",      "information",
                                   "question",     "answer",
                                   "yes",          "no",
                                   "click",        "button",
                                   "when",         "done",
                                   "wait",         "processing",
                                   "records",      "update",
                                   "table",        "query",
                                   "field",        "index",
                                   "key",          "duplicate",
                                   "values",       "allowed",
                                   "format",       "time",
                                   "start",        "stop",
                                   "pause",        "read",
                                   "only",         "write",
                                   "mode",         "account",
                                   "balance",      "transfer",
                                   "funds",        "limit",
                                   "exceeded",     "month",
                                   "year",         "week",
                                   "day",          "hour",
                                   "minute",       "second",
                                   "morning",      "evening",
                                   "report",       "summary",
                                   "details",      "employee",
                                   "salary",       "department",
                                   "manager",      "office",
                                   "building"};

// Each %P becomes a phrase of 2 to 8 words, 5 on average. Seven of the 12 templates hold ten such
// marks between them, so a line carries about 10 * 5 / 12 = 4.2 words and 200000 lines about
// 833,000. The other five feed ProcessLine lines that add nothing to Source::words. Adding or
// removing a template shifts this mix, and figures from before and after can then no longer be
// compared.
const char* const kTemplates[] = {
    "    MsgBox \"%P\", vbInformation, \"%P\"",
    "    lblInfo.Caption = \"%P\"",
    "    ' %P",
    "    sText = rs!CustomerName & \"%P\"",
    "    Dim sName As String, nCount As Integer",
    "    If nCount > 0 Then sText = sText & \"%P\" ' %P",
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
    "    Case 1, 2, 3",
    "    Caption = \"&%P\"",
    "    Call WriteToLog(\"%P\" & sFilePath & \"%P\")",
    "End Sub",
    "    For i = 1 To nCount: Total = Total + Amount(i): Next i",
};

// Filled once by Generate and only read afterwards: Run takes the lines and HunspellSeconds the
// words, so both timings cover the same text.
struct Source {
    QStringList lines;
    std::vector<std::string> words; // every word placed in checked text, as UTF-8
    // Counts the entries of words that came from Misspell, not the pop-ups a run shows for them.
    int misspelled = 0;
};

// A word the dictionary rejects: two inner letters swapped, or a letter doubled.
QString Misspell(const QString& word, Hunspell& hunspell, QRandomGenerator& random) {
    // A swap can leave the word as it was or make another real word, so up to 20 random places are
    // tried. For a word under four letters each attempt builds the same string, and the tries
    // change nothing.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString bad = word;
        if (bad.size() >= 4) {
            // The index runs from 1 to size - 2 and is swapped with the letter before it, so the
            // first letter can move but the last stays. For "file" it is 1 or 2, which gives
            // "ifle" or "flie".
            const int i = 1 + random.bounded(int(bad.size()) - 2);
            std::swap(bad[i], bad[i - 1]);
        } else {
            // A swap in so short a word would too often give a real one, so the last letter is
            // doubled and an x added: "the" becomes "theex".
            bad += bad.back();
            bad += QLatin1Char('x');
        }
        // The first test catches a swap of two equal letters, such as the nn of "cannot", which
        // gives the word back unchanged.
        if (bad != word && !hunspell.spell(bad.toStdString()))
            return bad;
    }
    // The last resort after 20 failed tries; this form is returned without asking the dictionary.
    return word + QStringLiteral("qx");
}

// Builds each line from a random template and records the words it places as it goes. The share is
// a chance per word, not per line: at 0.01, 20000 lines hold about 83,000 words and some 830
// misspelled ones.
Source Generate(int lineCount, double misspelledShare, Hunspell& hunspell) {
    // The seed is fixed, so equal arguments and an equal dictionary give the same source in every
    // process, and figures from separate runs can be compared. An added, dropped or reordered draw
    // changes the text from that point on.
    QRandomGenerator random(20261216);
    Source source;
    const int vocabulary = int(std::size(kVocabulary));
    for (int n = 0; n < lineCount; ++n) {
        const QString pattern =
            QString::fromLatin1(kTemplates[random.bounded(int(std::size(kTemplates)))]);
        QString line;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() &&
                pattern[i + 1] == QLatin1Char('P')) {
                // Steps over the P; the loop's own increment then moves past the mark. A % without
                // a P after it is copied like any other character.
                ++i;
                QStringList prose;
                for (int w = 2 + random.bounded(7); w > 0; --w) {
                    QString word = QString::fromLatin1(kVocabulary[random.bounded(vocabulary)]);
                    // generateDouble stays below 1 and is at least 0, so a share of 0 picks no
                    // word at all.
                    if (random.generateDouble() < misspelledShare) {
                        word = Misspell(word, hunspell, random);
                        ++source.misspelled;
                    }
                    // Recorded before the phrase gets its capital, so the direct lookups see "the"
                    // where the line may hold "The".
                    source.words.push_back(word.toStdString());
                    prose.append(word);
                }
                // At least two words are drawn for a phrase, so front() has a word to work on.
                prose.front()[0] = prose.front()[0].toUpper();
                line += prose.join(QLatin1Char(' '));
            } else {
                line += pattern[i];
            }
        }
        source.lines.append(line);
    }
    return source;
}

// The figures of one pass over a source. main keeps or drops a Result as a whole, so the numbers
// in a printed row come from the same pass.
struct Result {
    double seconds = 0;
    double popupLineSeconds = 0; // of the lines that showed a pop-up
    std::int32_t words = 0;
    int popups = 0;
    // Starts true and is cleared by the first line that comes back different; it is not set again.
    bool intact = true;
};

// The options of the project the bench checks: a project's defaults.
ProjectStateRec BenchOptions() {
    ProjectStateRec options;
    options.ProjectFile = QStringLiteral("Bench.vbp");
    options.IsVBProject = VbTrue;
    SetDefaultOptions(options);
    return options;
}

// Checks the whole source once with an engine, options and prompts of its own, so no pass inherits
// state from the one before through these objects. Only the loop over the lines is timed; setting
// up and closing the line display stay outside.
Result Run(const Source& source, bool showLine) {
    SpellEngine engine;
    // Set up as a run sets it up from the project's options.
    engine.SetForgetRunLists(true);
    // Run reads WordsExamined as its word total at the end, so the count has to start from zero.
    engine.SetWordsExamined(0);
    engine.SetWordsChanged(0);
    ProjectStateRec options = BenchOptions();
    engine.SetSuggestAlways(options.AlwaysSuggest != VbFalse);
    engine.SetSkipAllUppercase(options.IgnoreUppercase != VbFalse);
    engine.SetSkipWordsWithNumbers(options.IgnoreNumbers != VbFalse);
    // Comes after BenchOptions, so the caller's choice replaces whatever the defaults hold for
    // ShowLine.
    options.ShowLine = ToFlag(showLine);
    DesktopRunPrompts prompts;
    prompts.Cancel().Clear();
    ActivityLog noLog;
    RunContext run(options, {}, engine, prompts, noLog, prompts.Cancel());
    if (showLine)
        ShowDisplayTextDocked();

    Result result;
    // Answers a pop-up by pressing its Ignore button, which lets the run go on unattended and
    // keeps the words as they are. The count goes up first, so that the loop can tell that the
    // line it is on showed a pop-up.
    SetModalHook([&result](QDialog& d) {
        ++result.popups;
        if (auto* ignore = d.findChild<QPushButton*>(QStringLiteral("cmdIgnore")))
            ignore->click();
    });
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer lineTimer;
    for (const QString& original : source.lines) {
        // Remembered before the line is processed; if the count differs afterwards, the whole time
        // of this line goes to popupLineSeconds, however many pop-ups it showed.
        const int popups = result.popups;
        lineTimer.start();
        // ProcessLine works on a copy, because the original is needed for the comparison below and
        // for the later passes over the same source.
        QString line = original;
        ++run.lineNumber;
        ProcessLine(run, line);
        if (result.popups != popups)
            result.popupLineSeconds += lineTimer.nsecsElapsed() / 1e9;
        // With each pop-up answered Ignore, a line should come back as it went in; a difference
        // shows up as LINES CHANGED in the table. The comparison falls inside the total time but
        // outside the time of the line.
        result.intact = result.intact && line == original;
    }
    result.seconds = timer.nsecsElapsed() / 1e9;
    // The hook holds a reference to the local result, so it has to be removed before this function
    // returns.
    SetModalHook({});
    result.words = engine.WordsExamined();
    // Closes the line display, so that a following pass with ShowLine off does not run with the
    // window still open.
    UnloadChildWindow(QStringLiteral("frmDisplayText"));
    return result;
}

// Times the bare lookups, which are the yardstick for the ratio column. The words are already
// split and in UTF-8, so neither finding them in a line nor converting them is part of this time.
double HunspellSeconds(const Source& source, Hunspell& hunspell) {
    QElapsedTimer timer;
    timer.start();
    std::size_t known = 0;
    // spell gives a bool, so each word adds 0 or 1 and the sum cannot pass the number of words.
    // The test after the timer therefore does not fire; it gives the sum a use, so that the
    // lookups are not work without a result.
    for (const std::string& word : source.words)
        known += hunspell.spell(word);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (known > source.words.size())
        std::abort();
    return seconds;
}

// The offscreen platform notes every dialog it shows; the figures are what matter here.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Drops debug messages and the size hint notes; the rest goes to stderr, away from the table
    // on stdout.
    if (type != QtDebugMsg && !message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when it is built. The last
    // argument 0 leaves a value already in the environment alone, so the bench can still be run on
    // a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and a count of 0 or less skips that source. With
    // only the first argument given, 50 lines mean 5 misspelled ones, and 9 lines mean none.
    const int lineCount = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int misspelledLineCount = argc > 2 ? std::atoi(argv[2]) : lineCount / 10;

    QTemporaryDir appDir;
    SetAppPath(appDir.path());

    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.resize(1024, 768);
    window.show();
    // Code that shows child windows reaches the main window through this global. It points at
    // objects on the stack of main, so it is cleared again before they go.
    frmMain.window = &window;
    frmMain.mdiArea = area;

    const QString dictionary = SpellEngine::DefaultMainDictionary();
    // The dictionary name comes without an extension, and Hunspell wants the affix file first and
    // the word list second. The temporary byte arrays last until the constructor has returned.
    Hunspell hunspell((dictionary + QStringLiteral(".aff")).toLocal8Bit().constData(),
                      (dictionary + QStringLiteral(".dic")).toLocal8Bit().constData());

    std::printf("line_check: generated program source, quotes mode, the project defaults "
                "(suggestions at once)\n\n");
    std::printf("%-14s %7s %8s %8s %10s %8s %10s %9s %6s\n", "source", "lines", "ShowLine",
                "seconds", "lines/s", "words", "words/s", "hunspell", "ratio");
    // Every pop-up makes its suggestions, which cost the dictionary tens of milliseconds, so the
    // source with misspelled words is a tenth as long.
    for (const double share : {0.0, 0.01}) {
        const int lines = share > 0 ? misspelledLineCount : lineCount;
        if (lines <= 0)
            continue;
        const Source source = Generate(lines, share, hunspell);
        // Off and on take turns, and each keeps its best round, so that a busy machine weighs
        // on both alike; the dictionary's lookups are timed in the same rounds.
        const int rounds = share > 0 ? 1 : 5;
        // Indexed by showLine: 0 is off, 1 is on.
        Result best[2];
        // Taken once here for round 0 and once more in each later round, so the least of as many
        // timings as there are rounds is kept.
        double lookups = HunspellSeconds(source, hunspell);
        for (int round = 0; round < rounds; ++round) {
            if (round > 0)
                lookups = std::min(lookups, HunspellSeconds(source, hunspell));
            for (const bool showLine : {false, true}) {
                const Result r = Run(source, showLine);
                // The first round is taken as it is, because an untouched Result holds 0 seconds
                // and no real time would beat that.
                if (round == 0 || r.seconds < best[showLine].seconds)
                    best[showLine] = r;
            }
        }
        double offSeconds = 0;
        for (const bool showLine : {false, true}) {
            const Result& r = best[showLine];
            // Off stands first in the list, so offSeconds is set by the time the row for on
            // divides by it.
            if (!showLine)
                offSeconds = r.seconds;
            // The ratio divides the full time, pop-ups included, by the lookups: 2.0 s against 0.5
            // s prints 4.00.
            std::printf("%-14s %7d %8s %8.3f %10.0f %8d %10.0f %9.3f %6.2f%s\n",
                        share > 0 ? "1% misspelled" : "all correct", lines, showLine ? "on" : "off",
                        r.seconds, lines / r.seconds, r.words, r.words / r.seconds, lookups,
                        r.seconds / lookups, r.intact ? "" : "  LINES CHANGED");
            // Takes the lines with pop-ups out again, so the second ratio shows the plain checking
            // cost. It still divides by the lookups of all the words, those on the pop-up lines
            // too.
            if (r.popups > 0)
                std::printf("%15s %d pop-ups answered Ignore, %.1f ms a line with one; the other "
                            "lines %.3f s, ratio %.2f\n",
                            "", r.popups, 1000.0 * r.popupLineSeconds / r.popups,
                            r.seconds - r.popupLineSeconds,
                            (r.seconds - r.popupLineSeconds) / lookups);
            // 1.10 s with the display against 1.00 s without prints +10.0%; a minus sign means
            // that the pass with it was the faster one.
            if (showLine)
                std::printf("%15s ShowLine on costs %+.1f%% over off\n", "",
                            100.0 * (r.seconds / offSeconds - 1));
        }
        std::printf("%15s %zu words in checked text, %d of them misspelled\n\n", "",
                    source.words.size(), source.misspelled);
    }
    std::printf("hunspell = the dictionary's own lookups of the same words, one call a word\n"
                "ratio    = time through ProcessLine / hunspell\n");
    // Clears the global's pointers while window and area still exist, so nothing that runs during
    // their destruction finds them through it.
    frmMain = MainWindowControls{};
    return 0;
}
