/*
 * Drives the open command of the real main window with scripted answers in place of dialogs, and
 * checks what it leaves behind: the project window, the desktop's record of the file, the menu
 * entries, the caption, the status line and the recent list. Tests enter through the menu handlers
 * or call OpenVBProject directly, where an empty name brings up the Open dialog. The desktop state
 * is shared by all of these, so one test can open several files in a row and see what each leaves
 * for the next. A PromptScript must exist before the command that prompts.
 */
#include "common/ui/common_dialog.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/ui/recent_files.h"
#include "common/state.h"
#include "common/ui/twips.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "shell/frm_main.h"
#include "tests/project/qt_print.h"
#include "tests/support/prompt_script.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Shown after a project is closed and after a failed load, even when an earlier project is still
// open. A cancelled first dialog leaves the status line empty instead.
const QString kReady =
    QStringLiteral("Use the File Menu to select a project or file for processing.");
const QString kLoaded =
    QStringLiteral("Check the options for project or file, then press F5 to begin spell checking.");

// The open command with the real main window, in a fresh application folder.
class OpenTest : public AppFolderTest {
protected:
    // The base fixture prepares the application folder first, so that the window is built with it
    // in place. The window is really shown because isVisible is false for children of a window
    // that is not, and the size checks need a laid-out client area.
    void SetUp() override {
        AppFolderTest::SetUp();
        m_main = std::make_unique<frmMainWindow>();
        m_main->show();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the window goes while the base fixture is still in
        // place.
        m_main.reset();
        AppFolderTest::TearDown();
    }

    // A small project: two forms (one read-only) and a module in the folder "app".
    QString writeProject(const QString& sName = QStringLiteral("App.vbp")) {
        WriteBytes(workFile(QStringLiteral("app/b.frm")), "VERSION 4.00\r\nBegin VB.Form frmB\r\n");
        WriteBytes(workFile(QStringLiteral("app/A.FRM")), "VERSION 4.00\r\nBegin VB.Form frmA\r\n");
        // The read-only form is what makes the project window show its read-only label.
        QFile::setPermissions(workFile(QStringLiteral("app/A.FRM")), QFileDevice::ReadOwner);
        WriteBytes(workFile(QStringLiteral("app/util.bas")), "Attribute VB_Name = \"Util\"\r\n");
        const QString path = workFile(QStringLiteral("app/") + sName);
        // Neither sorted nor in one letter case on purpose: b.frm, A.FRM, util.bas lets a test
        // tell the project's order from the sorted one.
        WriteBytes(path, "Form=b.frm\r\nForm=A.FRM\r\nModule=Util; util.bas\r\n");
        return path;
    }

    // Null when no project window is open, which is how the tests recognise that state.
    frmProject* projectWindow() const {
        return qobject_cast<frmProject*>(FindChildWindow(QStringLiteral("frmProject")));
    }
    // True only when all five entries that need a project are enabled. It is not the opposite of
    // projectEntriesDisabled: with some entries on and some off both return false, so a
    // half-updated menu fails either check.
    bool projectEntriesEnabled() const {
        for (const auto& entry : {frmMain.mnufile[1], frmMain.mnufile[3], frmMain.mnuRun[0],
                                  frmMain.mnuRun[1], frmMain.mnuRun[3]})
            if (!entry->isEnabled())
                return false;
        return true;
    }
    bool projectEntriesDisabled() const {
        for (const auto& entry : {frmMain.mnufile[1], frmMain.mnufile[3], frmMain.mnuRun[0],
                                  frmMain.mnuRun[1], frmMain.mnuRun[3]})
            if (entry->isEnabled())
                return false;
        return true;
    }

    std::unique_ptr<frmMainWindow> m_main;
};

// Also pins how the dialog is set up when nothing has been opened before. Cancelling must leave no
// trace: no window, no status text and the project entries still disabled.
TEST_F(OpenTest, CancellingTheFirstDialogLeavesNoProject) {
    PromptScript script;
    script.cancelFileDialog();
    m_main->mnuOpen_Click();
    ASSERT_EQ(script.fileDialogs().size(), 1u);
    const CommonDialog& d = script.fileDialogs()[0];
    EXPECT_EQ(d.DialogTitle, QStringLiteral("Open a VB Project or Text File"));
    EXPECT_EQ(d.Flags, 0x180C);
    EXPECT_EQ(d.InitDir, QDir::homePath()); // with no file asked for yet
    EXPECT_EQ(d.Filter, QStringLiteral("VB 4.0/3.0 (*.vbp;*.mak)|*.vbp;*.mak|Text files "
                                       "(*.txt)|*.txt|All files (*.*)|*.*"));
    EXPECT_EQ(d.FilterIndex, 1);
    EXPECT_TRUE(d.CancelError);
    EXPECT_EQ(StatusLine(), QString());
    EXPECT_EQ(projectWindow(), nullptr);
    EXPECT_TRUE(projectEntriesDisabled());
}

// Follows one project from the dialog to its closing, with the desktop record, menus, caption and
// layout checked in between.
TEST_F(OpenTest, OpeningAProjectListsItsFiles) {
    const QString path = writeProject();
    PromptScript script;
    script.chooseFile(path);
    m_main->mnuOpen_Click();

    frmProject* window = projectWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Tag, QStringLiteral("OK"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->lblReadOnly->isVisible());
    EXPECT_EQ(window->lstProject->count(), 3);
    EXPECT_EQ(window->lstProject->currentRow(), 0);
    EXPECT_EQ(DesktopFile().ProjectFile, QStringLiteral("App.vbp"));
    // The path keeps its closing slash, so path and file name can be joined as they are.
    EXPECT_EQ(DesktopFile().ProjectPath, workFile(QStringLiteral("app/")));
    EXPECT_EQ(DesktopFile().IsVBProject, VbTrue);
    EXPECT_EQ(DesktopFile().OpenFilterIndex, 1);
    EXPECT_EQ(DesktopFile().QuotesOnly, VbTrue); // the project defaults are loaded
    EXPECT_EQ(MainCaption(), QStringLiteral("Lexicant - App.vbp"));
    EXPECT_EQ(StatusLine(), kLoaded);
    EXPECT_TRUE(projectEntriesEnabled());
    // Entry 6 of the File menu is the first recent file; its caption is "&1 ", then the full path.
    EXPECT_EQ(frmMain.mnufile[6]->text(), QStringLiteral("&1 ") + path);
    // Sorted by whole paths, character codes: upper case first.
    const QString folder = workFile(QStringLiteral("app/"));
    EXPECT_EQ(DesktopProject()->files,
              (QStringList{QString(), folder + QStringLiteral("A.FRM"),
                           folder + QStringLiteral("b.frm"), folder + QStringLiteral("util.bas")}));

    // Placed at the top left at its size, wide enough that a whole line shows (up to the
    // client area's width); the list follows the window's size.
    QWidget* sub = window->parentWidget();
    // The project form sits inside an MDI subwindow, its parent widget, and it is that one which
    // is placed and sized.
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    const QWidget* area = m_main->findChild<QMdiArea*>()->viewport();
    // Sizes are given in twips, 1440 to the inch. At 15 twips to a pixel 4305 is 287 pixels, cut
    // down when the client area is lower than that.
    EXPECT_EQ(sub->height(), std::min(TwipsToPixelsY(4305), area->height()));
    EXPECT_GE(sub->width(), TwipsToPixelsX(4080));
    const QListWidget* list = window->lstProject;
    EXPECT_GE(list->viewport()->width(),
              list->fontMetrics().horizontalAdvance(list->item(0)->text()));
    EXPECT_LE(sub->width(), area->width());
    // Resizing by hand shows that the list follows: it must take nearly the full width, and all
    // the height but at most 900 twips.
    sub->resize(600, 420);
    EXPECT_GT(list->width(), 550);
    EXPECT_GE(list->height(), 420 - TwipsToPixelsY(900));

    // Closing the project.
    m_main->mnuClose_Click();
    EXPECT_EQ(projectWindow(), nullptr);
    EXPECT_EQ(MainCaption(), QStringLiteral("Lexicant"));
    EXPECT_EQ(StatusLine(), kReady);
    EXPECT_TRUE(projectEntriesDisabled());
}

TEST_F(OpenTest, RecentEntryReopensExactlyTheFileChosen) {
    // A name that upper-casing changes, and two names that differ only in letter case.
    const QString strasse = workFile(QString::fromUtf8("Stra\u00dfe/Karte.txt"));
    const QString lower = workFile(QStringLiteral("case/notes.txt"));
    const QString upper = workFile(QStringLiteral("case/NOTES.txt"));
    // Opened in this order, the newest ends up on top: NOTES.txt is &1, notes.txt &2 and the
    // Straße file &3. Comparing names without regard to case would merge the first two.
    for (const QString& path : {strasse, lower, upper}) {
        WriteBytes(path, "Hello\r\n");
        PromptScript script;
        script.chooseFile(path);
        m_main->mnuOpen_Click();
    }
    const QStringList recent = RecentCaptions();
    EXPECT_EQ(recent.mid(0, 3), QStringList({"&1 " + upper, "&2 " + lower, "&3 " + strasse}));
    // From the last entry to the first. Menu entry 8 is recent[2], and mid(3) drops the "&3 " in
    // front of the path. Reopening a listed file does not move it up, or entry 7 would no longer
    // be recent[1].
    for (const int entry : {8, 7, 6}) {
        PromptScript script;
        m_main->mnuRecentFile_Click(entry);
        ASSERT_NE(projectWindow(), nullptr);
        EXPECT_EQ(DesktopFile().ProjectPath + DesktopFile().ProjectFile, recent[entry - 6].mid(3));
        EXPECT_EQ(DesktopProject()->files.value(1), recent[entry - 6].mid(3));
    }
    EXPECT_EQ(RecentCaptions(), recent);
    // Each open replaced the project window of the one before.
    EXPECT_EQ(m_main->findChildren<frmProject*>().size(), 1);

    // An entry that an earlier version upper-cased still opens its file, named as on disk.
    const QString project = writeProject();
    // The new name goes to the top of the list and is therefore entry 6.
    AddNameToMenuList(project.toUpper());
    PromptScript script;
    m_main->mnuRecentFile_Click(6);
    ASSERT_NE(projectWindow(), nullptr);
    EXPECT_EQ(DesktopFile().ProjectFile, QStringLiteral("App.vbp"));
    EXPECT_EQ(MainCaption(), QStringLiteral("Lexicant - App.vbp"));
}

// The file is deleted after it joined the recent list, but its folder stays. The dialog must start
// in that folder as it is spelled on disk, although the entry is in upper case, and the entry
// itself stays in the list.
TEST_F(OpenTest, MissingRecentFileAsksAgainInItsFolder) {
    const QString path = workFile(QStringLiteral("gone/Old.vbp"));
    WriteBytes(path, "Form=x.frm\r\n");
    AddNameToMenuList(path.toUpper());
    QFile::remove(path);
    PromptScript script;
    script.answer(vbOK).cancelFileDialog();
    m_main->mnuRecentFile_Click(6);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt,
              QStringLiteral("Can't find the selected file.  This file may have been moved or "
                             "deleted."));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Open"));
    EXPECT_EQ(script.messages()[0].style, vbInformation | vbOKOnly);
    ASSERT_EQ(script.fileDialogs().size(), 1u);
    EXPECT_EQ(script.fileDialogs()[0].InitDir, workFile(QStringLiteral("gone/")));
    EXPECT_EQ(frmMain.mnufile[6]->text(), QStringLiteral("&1 ") + path.toUpper());
    EXPECT_EQ(StatusLine(), QString());
}

// A file whose name is not UTF-8 opens by the text the Open dialog or a command line makes of
// its name (U+FFFD for the byte), and the program then holds its exact name.
TEST_F(OpenTest, AFileNamedInBytesThatAreNotUtf8Opens) {
    // The slash is added here because workFile gives the work folder without one when the name is
    // empty.
    const QByteArray raw = QFile::encodeName(workFile(QString())) + "/caf\xE9.txt";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "Some text.\r\n", 12), 12);
    ::close(fd);
    PromptScript script;
    // The name passed in no longer holds the byte E9, so the file can only be found by matching
    // against what is in the folder.
    OpenVBProject(workFile(QString::fromUtf8("caf\ufffd.txt")));
    ::unlink(raw.constData()); // Qt cannot name it for the temporary folder's removal
    ASSERT_NE(projectWindow(), nullptr);
    // Converted back to bytes, the stored path must give the name on disk, while the window title
    // below still shows the replacement character.
    EXPECT_EQ(NativePath(DesktopFile().ProjectPath + DesktopFile().ProjectFile), raw);
    EXPECT_EQ(projectWindow()->windowTitle(), QString::fromUtf8("caf\ufffd.txt"));
    ASSERT_EQ(DesktopProject()->files.size(), 2);
    EXPECT_EQ(NativePath(DesktopProject()->files[1]), raw);
    EXPECT_TRUE(script.messages().empty());
}

// NOTES.VBP.TXT counts as a project although .TXT comes last. letter.doc consists of zero bytes,
// so the user is asked first and vbYes opens it as text. Every other file that is neither a
// project nor .txt gets the third filter.
TEST_F(OpenTest, KindsOfFileAndTheNextDialogsFilter) {
    struct {
        const char* name;
        QByteArray bytes;
        int answer; // to the binary question, 0 when none is asked
        VbFlag isProject;
        // Counted from 1 in the dialog's filter list: projects, text files, all files.
        int filterIndex;
    } const cases[] = {
        {"NOTES.VBP.TXT", "Form=x.frm\r\n", 0, VbTrue, 1},
        {"notes.txt", "Some text.\r\n", 0, VbFalse, 2},
        {"READ.ME", "Some text.\r\n", 0, VbFalse, 3},
        {"letter.doc", QByteArray(300, '\0'), vbYes, VbFalse, 3},
    };
    for (const auto& c : cases) {
        const QString path = workFile(QLatin1String(c.name));
        WriteBytes(path, c.bytes);
        PromptScript script;
        if (c.answer)
            script.answer(c.answer);
        if (c.isProject)
            script.answer(vbOK); // x.frm is not there
        OpenVBProject(path);
        EXPECT_EQ(DesktopFile().IsVBProject, c.isProject) << c.name;
        EXPECT_EQ(DesktopFile().OpenFilterIndex, c.filterIndex) << c.name;
        ASSERT_NE(projectWindow(), nullptr) << c.name;
        // Queued only now, for the second open. Its empty name brings up the dialog, which must
        // start with the filter and the folder of the file just opened.
        script.cancelFileDialog();
        OpenVBProject(QString());
        ASSERT_EQ(script.fileDialogs().size(), 1u);
        EXPECT_EQ(script.fileDialogs()[0].FilterIndex, c.filterIndex) << c.name;
        EXPECT_EQ(script.fileDialogs()[0].InitDir, workFile(QString()) + QStringLiteral("/"));
    }
}

TEST_F(OpenTest, BinaryFilesAreRefusedAndTheDialogComesBack) {
    const QString project = writeProject();
    const QString binary = workFile(QStringLiteral("Damaged.vbp"));
    WriteBytes(binary, QByteArray(300, '\x01'));
    const QString doc = workFile(QStringLiteral("letter.doc"));
    WriteBytes(doc, QByteArray(300, '\0'));
    PromptScript script;
    // In the order the prompts come up: the damaged project is refused with a message, the dialog
    // offers letter.doc, the question about it is answered No, and the next dialog picks the good
    // project. The two titles below tell the plain refusal of a project from the question about
    // another file.
    script.answer(vbOK).chooseFile(doc).answer(vbNo).chooseFile(project);
    OpenVBProject(binary);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Open Project"));
    EXPECT_EQ(script.messages()[1].title, QStringLiteral("Open File"));
    EXPECT_EQ(script.fileDialogs().size(), 2u);
    EXPECT_EQ(DesktopFile().ProjectFile, QStringLiteral("App.vbp"));
    ASSERT_NE(projectWindow(), nullptr);
    // Refused files do not join the recent list.
    EXPECT_EQ(RecentCaptions().join(QLatin1Char('|')).count(QStringLiteral("/")),
              project.count(QLatin1Char('/')));
}

// A project that fails to load never takes the place of the one that is open; with none open,
// the record names the failed file, where the next open dialog starts.
TEST_F(OpenTest, FailedLoadKeepsTheOpenProjectOrLeavesNone) {
    const QString project = writeProject();
    // Both kinds of failure, a project without files and a faulty Module line, run once with a
    // project open and once with none. b.frm exists on disk, so Broken.vbp gives no extra message
    // about a missing file.
    struct {
        const char* name;
        const char* bytes;
        const char* firstTitle;
        bool projectOpen;
    } const cases[] = {
        {"Empty.vbp", "Type=Exe\r\n", "Load", true},
        {"Broken.vbp", "Form=b.frm\r\nModule=Tools\r\n", "FillListBox", true},
        {"Empty.vbp", "Type=Exe\r\n", "Load", false},
        {"Broken.vbp", "Form=b.frm\r\nModule=Tools\r\n", "FillListBox", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.projectOpen);
        if (c.projectOpen) {
            PromptScript script;
            OpenVBProject(project);
            ASSERT_NE(projectWindow(), nullptr);
        } else {
            // Needed because the project from the cases before is still open; its survival is just
            // what those cases check.
            UnloadProjectWindow();
        }
        const QString path = workFile(QStringLiteral("app/") + QLatin1String(c.name));
        WriteBytes(path, c.bytes);
        PromptScript script;
        // Two messages per failure: the loader's own, which names the cause, and then the general
        // one of the open command.
        script.answer(vbOK).answer(vbOK);
        OpenVBProject(path);
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_EQ(script.messages()[0].title.toStdString(), c.firstTitle);
        EXPECT_EQ(script.messages()[1].prompt, QStringLiteral("Unable to load project/file."));
        EXPECT_EQ(script.messages()[1].title, QStringLiteral("Open"));
        EXPECT_EQ(script.messages()[1].style, vbExclamation | vbOKOnly);
        EXPECT_EQ(StatusLine(), kReady);
        // The file stays among the recent files, loaded or not.
        EXPECT_TRUE(RecentCaptions().join(QLatin1Char('|')).contains(path));
        if (c.projectOpen) {
            ASSERT_NE(projectWindow(), nullptr);
            EXPECT_TRUE(projectEntriesEnabled());
            EXPECT_EQ(MainCaption(), QStringLiteral("Lexicant - App.vbp"));
            EXPECT_EQ(DesktopFile().ProjectFile, QStringLiteral("App.vbp"));
            // The file list still belongs to App.vbp: three files after the blank entry at 0.
            EXPECT_EQ((DesktopProject()->files.size() - 1), 3);
        } else {
            EXPECT_EQ(projectWindow(), nullptr);
            EXPECT_TRUE(projectEntriesDisabled());
            EXPECT_EQ(MainCaption(), QStringLiteral("Lexicant"));
            // The next open dialog starts from the file that failed.
            script.cancelFileDialog();
            OpenVBProject(QString());
            // One dialog in all, so the failed load itself did not ask for another file.
            ASSERT_EQ(script.fileDialogs().size(), 1u);
            EXPECT_EQ(script.fileDialogs()[0].InitDir, workFile(QStringLiteral("app/")));
        }
    }
}

TEST_F(OpenTest, RejectedFileDoesNotReplaceTheLoadedProject) {
    const QString project = writeProject();
    {
        // A script in its own block, finished before the next one starts, so that the second holds
        // only the prompts of the rejected file.
        PromptScript script;
        OpenVBProject(project);
    }
    PromptScript script;
    script.answer(vbOK).cancelFileDialog();
    OpenVBProject(workFile(QStringLiteral("elsewhere/Missing.vbp")));
    // The folder "elsewhere" is not created by the test, yet the dialog is pointed at it.
    // Cancelling there must leave the record on App.vbp, path and project flag included.
    EXPECT_EQ(script.fileDialogs()[0].InitDir, workFile(QStringLiteral("elsewhere/")));
    ASSERT_NE(projectWindow(), nullptr);
    EXPECT_TRUE(projectEntriesEnabled());
    EXPECT_EQ(DesktopFile().ProjectFile, QStringLiteral("App.vbp"));
    EXPECT_EQ(DesktopFile().ProjectPath, workFile(QStringLiteral("app/")));
    EXPECT_EQ(DesktopFile().IsVBProject, VbTrue);
}

} // namespace
