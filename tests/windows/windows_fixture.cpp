/*
 * Builds a running program for each window test and holds the table of windows those tests go
 * through. SetUp starts the main window and opens a copied project; a case's open function then
 * uses that state through frmMain and DesktopProject(), so it works only between SetUp and
 * TearDown. Dialogs built directly are handed to keep, which owns them, while windows the program
 * opens by its own calls are only looked up and returned. TearDown takes everything down in the
 * reverse order of ownership.
 */
#include "tests/windows/windows_fixture.h"

#include "common/clock.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "reports/ui/file_listing.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print.h"
#include "reports/ui/frm_print_progress.h"
#include "settings/ui/frm_add_string.h"
#include "settings/ui/frm_dictionary.h"
#include "settings/ui/frm_options.h"
#include "shell/frm_about.h"
#include "shell/help_viewer.h"
#include "spellrun/ui/frm_correct_word.h"
#include "spellrun/ui/frm_display_text.h"
#include "spellrun/ui/frm_project_words.h"
#include "spellrun/ui/frm_run_results.h"
#include "spellrun/ui/frm_word_not_found.h"
#include "spellrun/spell_engine.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

// A failed ASSERT returns from here at once and Google Test skips the test body but still runs
// TearDown, so TearDown must cope with a main window that was never made.
void WindowsTest::SetUp() {
    AppFolderTest::SetUp();
    // QFile::copy refuses to overwrite, so this also fails if the folder already holds a help
    // file.
    ASSERT_TRUE(QFile::copy(SourceDir() + "/data/LEXICANT.HLP", appFile("LEXICANT.HLP")));
    // A fixed time keeps text derived from the clock the same in every run.
    SetClock([] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); });
    m_main = std::make_unique<frmMainWindow>();
    m_main->show();
    QApplication::setActiveWindow(m_main.get());
    const QString to = workFile(QStringLiteral("vb4"));
    // QFile::copy does not create folders, so the target must exist before the loop.
    QDir().mkpath(to);
    // Takes only the files directly in the folder; subfolders are not entered.
    for (QDirIterator it(SourceDir() + "/examples/vb4", QDir::Files); it.hasNext();) {
        it.next();
        ASSERT_TRUE(QFile::copy(it.filePath(), to + "/" + it.fileName()));
    }
    OpenVBProject(to + QStringLiteral("/Inventory.vbp"));
    ASSERT_NE(ProjectWindow(), nullptr);
}

void WindowsTest::TearDown() {
    if (frmHelp* viewer = HelpViewerWindow())
        viewer->close();
    // Kept windows may be children of the main window, and a Qt parent deletes its children. They
    // must go first, or their unique_ptrs would delete them a second time.
    m_kept.clear();
    m_main.reset();
    // The global still points into the window just destroyed; clearing it keeps the next test from
    // following dead pointers.
    frmMain = MainWindowControls{};
    AppFolderTest::TearDown();
}

QWidget* WindowsTest::keep(std::unique_ptr<QWidget> window) {
    // Taken before the move, which leaves the parameter null. The pointer returned stays valid
    // until TearDown clears m_kept.
    QWidget* shown = window.get();
    m_kept.push_back(std::move(window));
    shown->show();
    return shown;
}

QWidget* Frame(QWidget* window) {
    // A dialog parented to the main window fails this cast and is returned itself, as is a window
    // without a parent, since qobject_cast accepts null.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

namespace {

WordQuestion Question(const QString& sWord, const QString& sText, bool repeated) {
    WordQuestion q;
    q.word = sWord;
    q.text = sText;
    // For a repeated word the search starts one past the first match: in "jumps over the the lazy
    // dog" the first "the" is at 11, so searching from 12 finds the second at 15. Otherwise it
    // starts at 0.
    q.wordPos = sText.indexOf(sWord, repeated ? sText.indexOf(sWord) + 1 : 0);
    q.canAdd = true;
    q.canAddToWordList = true;
    q.canIgnoreInProject = true;
    q.suggestNow = true;
    // The same six suggestions come back whatever the word, so these windows do not depend on a
    // dictionary.
    q.suggest = [] { return QStringList{"The", "Then", "Ten", "Tea", "Tech", "Tee"}; };
    q.repeated = repeated;
    return q;
}

const QString kLongText = QStringLiteral(
    "This text holds a mispeled word in the middle of a caption that is much longer than the "
    "window is wide, so that it must wrap over more than one line to be read whole; nothing of "
    "it may be cut off at the window's edge.");

} // namespace

// Google Test finds this overload by argument type and shows the name in its messages in place of
// the raw bytes of the struct.
void PrintTo(const WindowCase& window, std::ostream* os) {
    *os << window.name;
}

// The table is built on the first call, so it does not depend on the order in which globals are
// initialised. No window is made until a case's open is called.
const std::vector<WindowCase>& ProgramWindows() {
    static const std::vector<WindowCase> windows = {
        {"frmMain",
         [](WindowsTest&) -> QWidget* {
             // The main window itself, no child window active.
             frmMain.mdiArea->setActiveSubWindow(nullptr);
             frmMain.window->setFocus();
             return frmMain.window;
         },
         "", "topic-1"},
        {"frmProject", [](WindowsTest&) -> QWidget* { return ProjectWindow(); }, "",
         "project-window"},
        {"frmOptions",
         [](WindowsTest& t) {
             return t.keep(
                 std::make_unique<frmOptions>(DesktopProject()->settings, frmMain.window));
         },
         "cmdOK", "spelling-tab"},
        {"frmAddString",
         [](WindowsTest& t) {
             auto editor = std::make_unique<frmAddString>(frmMain.window);
             // The label is filled in before keep shows the window.
             editor->lblInfo->setText(kAddStringMode);
             return t.keep(std::move(editor));
         },
         "cmdOK", "prefixes"},
        {"frmDictionary",
         [](WindowsTest& t) {
             const QStringList ignored{"VBX", "frmItem"};
             return t.keep(std::make_unique<frmDictionary>(QStringList{"Lexicant", "twips"},
                                                           &ignored, frmMain.window));
         },
         "cmdOK", "custom-dictionary"},
        {"frmAbout",
         [](WindowsTest& t) { return t.keep(std::make_unique<frmAbout>(frmMain.window)); }, "cmdOK",
         "about"},
        {"frmPrint",
         [](WindowsTest& t) { return t.keep(std::make_unique<frmPrintDialog>(frmMain.window)); },
         "cmdOK", "print-dialog"},
        {"frmPrintProgress",
         [](WindowsTest& t) {
             auto progress = std::make_unique<frmPrintProgress>(12, frmMain.window);
             const QString first = DesktopProject()->files.value(1);
             // Joins the path to itself to get a long one: "A.frm" becomes "A.frm/../A.frm", 14
             // characters from 5.
             progress->FileStarted(3, first + QStringLiteral("/../") + first);
             progress->PagesBuilt(41);
             return t.keep(std::move(progress));
         },
         "cmdCancel", "print-dialog"},
        {"frmPreview",
         [](WindowsTest&) -> QWidget* {
             PrintFileListing(true);
             return LoadedPreview();
         },
         "", "preview"},
        {"frmWordNotFound",
         [](WindowsTest& t) {
             return t.keep(std::make_unique<frmWordNotFound>(
                 Question("Teh", "Teh quick brown fox jumps over the lazy dog", false),
                 frmMain.window));
         },
         "cmdIgnore", "correcting"},
        {"frmWordNotFound (repeated word)",
         [](WindowsTest& t) {
             return t.keep(std::make_unique<frmWordNotFound>(
                 Question("the", "jumps over the the lazy dog", true), frmMain.window));
         },
         "cmdDelete", "repeated-words"},
        {"frmProjectWords",
         [](WindowsTest& t) {
             ProjectWord own;
             own.word = QStringLiteral("Zorblax");
             own.spellings = QStringList{QStringLiteral("Zorblax"), QStringLiteral("ZORBLAX")};
             own.files = 3;
             own.occurrences = 12;
             own.firstPath = QStringLiteral("Forms/frmMain.frm");
             own.firstLine = 40;
             ProjectWordsReview review;
             review.canIgnoreInProject = true;
             review.whyNoWordList = QStringLiteral("The project has no word list.");
             // The same word is passed twice, so the window gets two entries with equal contents.
             return t.keep(std::make_unique<frmProjectWords>(std::vector<ProjectWord>{own, own},
                                                             review, frmMain.window));
         },
         "cmdKeep", "projectwords"},
        {"frmCorrectWord",
         [](WindowsTest& t) {
             auto form = std::make_unique<frmCorrectWord>(frmMain.window);
             form->txtCorrect->setPlainText(kLongText);
             // The position, 18 here, counts into the text set on the line above, so the text has
             // to be in place first.
             form->ShowWord(QStringLiteral("mispeled"), kLongText.indexOf("mispeled"));
             return t.keep(std::move(form));
         },
         "cmdUpdate", "manual-correction"},
        {"frmCorrectWord (accelerator)",
         [](WindowsTest& t) {
             auto form = std::make_unique<frmCorrectWord>(frmMain.window);
             form->PrepareAcceleratorWindow(QLatin1Char('x'));
             form->txtCorrect->setPlainText(QStringLiteral("Exit"));
             return t.keep(std::move(form));
         },
         "cmdUpdate", "accelerators"},
        {"frmDisplayText",
         [](WindowsTest&) -> QWidget* {
             ShowDisplayTextDocked();
             DisplayLine(kLongText);
             frmDisplayText* display = DisplayTextWindow();
             // The MDI area activates frames, not the widgets inside them, hence Frame. If the
             // display were not in a frame, the cast would give null and no child window would be
             // active.
             frmMain.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Frame(display)));
             display->txtText->setFocus();
             return display;
         },
         "", "cancel"},
        {"frmRunResults",
         [](WindowsTest&) -> QWidget* {
             // A run over the example project: a change, a word of each kind, a file not saved.
             const QString file = DesktopProject()->files.value(1);
             RunRecord record;
             record.NotePiece(file, 3, QStringLiteral("Teh quik fox"),
                              QStringLiteral("The quick fox"));
             record.NoteWord(KeptAs::IgnoredAll, QStringLiteral("frmItem"), file, 4);
             record.NoteWord(KeptAs::AddedToWordList, QStringLiteral("Retrun"), file, 5);
             record.NoteNotSaved(DesktopProject()->files.value(2),
                                 QStringLiteral("changed by another program during the check; "
                                                "corrected text kept in ") +
                                     DesktopProject()->files.value(2) +
                                     QStringLiteral(".corrected"));
             // The record has to be stored before the window is opened, as ShowRunResults is given
             // no data of its own.
             SetLastRunRecord(record);
             ShowRunResults();
             return RunResultsWindow();
         },
         "", "run-results"},
        {"frmHelp",
         [](WindowsTest&) -> QWidget* {
             // This window never reaches m_kept, which is why TearDown closes the viewer
             // separately.
             ShowHelpContents();
             return HelpViewerWindow();
         },
         "", "help-viewer"},
    };
    return windows;
}
