/*
 * Runs the main window through start-up, menu states, runs, resizing and exit, with user.fil as
 * the thread between sessions. A test may write that file first, calls start(), and reads the
 * window, the menu arrays in frmMain and the status line; exit or close writes the file again for
 * a later start(). Resetting m_window ends one session, so that a second can begin in the same
 * test. Message boxes go to a PromptScript, whose answers must be queued before the handler that
 * brings them up is called.
 */
#include "shell/frm_main.h"

#include "common/ui/common_dialog.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/paths.h"
#include "common/ui/recent_files.h"
#include "common/state.h"
#include "common/ui/twips.h"
#include "project/ui/frm_project.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const char* const kReady = "Use the File Menu to select a project or file for processing.";

// pos() counts the window frame and size() does not. These are the values that move() and resize()
// take, so a placement read here can be compared with one that was set.
QRect Placement(const QWidget& w) {
    return QRect(w.pos(), w.size());
}

QStringList UserFileLines(const QString& path) {
    // Latin-1 turns each byte into one character, so no byte of the file is lost in decoding.
    QString text = QString::fromLatin1(ReadBytes(path));
    EXPECT_TRUE(text.endsWith("\r\n"));
    // Without this cut, split would add an empty string after the last line break: "a\r\nb\r\n"
    // has to give two lines, not three.
    text.chop(2);
    return text.split("\r\n");
}

// Shows the project window of a project that lists no file, its log off.
void ShowEmptyProject() {
    OpenedProject empty;
    empty.project.ProjectFile = QStringLiteral("Empty.txt");
    empty.settings.options.ProjectFile = QStringLiteral("Empty.txt");
    // The list holds one empty string and is not itself empty; the run counts that as no file
    // listed.
    empty.files = QStringList{QString()};
    (new frmProject(std::move(empty)))->Show();
}

TEST_F(MainWindowTest, FreshStartIsCentredWithNothingRecent) {
    frmMainWindow& w = start();
    EXPECT_EQ(Placement(w), DesignedPlacement());
    EXPECT_EQ(w.windowTitle(), "Lexicant");
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_EQ(StatusLine(), kReady);
    // Slots 6 to 13 are the eight recent files and 14 is the separator after them, which is hidden
    // too when there are none.
    for (int n = 6; n <= 14; ++n)
        EXPECT_FALSE(frmMain.mnufile[n]->isVisible()) << n;
    EXPECT_EQ(DesktopProject(), nullptr);
    EXPECT_EQ(AppHelpFile(), AppPath() + "/LEXICANT.HLP");
    EXPECT_EQ(Dialog1().HelpFile, AppPath() + "/lexicant.hlp");
    EXPECT_EQ(HelpContextID(&w), 1);
    for (const char* folder : {"LOG", "SETTINGS", "BACKUPS"})
        EXPECT_TRUE(QFileInfo(appFile(folder)).isDir()) << folder;
}

TEST_F(MainWindowTest, ExistingNamesKeepStartUpFromMakingFolders) {
    // Three kinds of obstacle: a plain file with the folder's exact name, a folder in other letter
    // case, and a plain file in other letter case. Start-up must take each name as in use.
    WriteBytes(appFile("LOG"), "not a folder");
    ASSERT_TRUE(QDir(m_appDir.path()).mkdir("Settings"));
    WriteBytes(appFile("backups"), "");
    start();
    EXPECT_TRUE(QFileInfo(appFile("LOG")).isFile());
    QStringList names = QDir(m_appDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort();
    // Sorting is by character code, so capitals come before small letters. A SETTINGS or BACKUPS
    // made beside the existing names would show up here as an extra entry.
    EXPECT_EQ(names, QStringList({"LOG", "Settings", "backups"}));
}

TEST_F(MainWindowTest, FolderThatCannotBeMadeIsPassedOver) {
    // Two levels are missing, so making a folder here would mean making its parents as well; the
    // last check shows that not even "gone" appears.
    SetAppPath(appFile("gone/deeper"));
    start();
    EXPECT_EQ(StatusLine(), kReady);
    EXPECT_FALSE(QFileInfo::exists(appFile("gone")));
}

TEST_F(MainWindowTest, MenusInTheirThreeStates) {
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool project; // enabled only while a project is loaded
        bool visible;
    };
    const Entry entries[] = {
        {"mnufile(0)", "&Open Project/Text File...", "Ctrl+O", false, true},
        {"mnufile(1)", "&Close", "", true, true},
        {"mnufile(3)", "&Print...", "Ctrl+P", true, true},
        {"mnufile(4)", "Print Set&up", "", false, true},
        {"mnufile(15)", "E&xit", "", false, true},
        {"mnuRun(0)", "&Start Check (All Files)...", "F5", true, true},
        {"mnuRun(1)", "&Check Highlighted File(s) Only...", "", true, true},
        {"mnuRun(3)", "&Options...", "", true, true},
        {"mnuHelp(0)", "&Contents", "", false, true},
        {"mnuHelp(1)", "&Search For Help On...", "", false, false},
        {"mnuHelp(3)", "&About", "", false, true},
    };
    frmMainWindow& w = start();
    const auto check = [&](bool projectLoaded, bool titlesEnabled) {
        for (const Entry& e : entries) {
            // The actions are found by object name, which carries the array index in brackets, as
            // in "mnufile(0)".
            const auto* action = w.findChild<QAction*>(e.name);
            ASSERT_NE(action, nullptr) << e.name;
            EXPECT_EQ(action->text(), e.caption) << e.name;
            EXPECT_EQ(action->shortcut().toString(), e.shortcut) << e.name;
            EXPECT_EQ(action->isVisible(), e.visible) << e.name;
            if (e.visible) { // a hidden entry counts as disabled
                // An entry that needs no project is enabled in both states; one that needs it
                // follows projectLoaded.
                EXPECT_EQ(action->isEnabled(), !e.project || projectLoaded) << e.name;
            }
        }
        // A menu's title is switched through its menuAction, apart from the entries inside, so the
        // two are checked separately.
        for (const char* title : {"mnuFileHead", "mnuRunHead", "mnuHelpHead"})
            EXPECT_EQ(w.findChild<QMenu*>(title)->menuAction()->isEnabled(), titlesEnabled)
                << title;
    };
    const QStringList titles = {frmMain.mnuFileHead->title(), frmMain.mnuRunHead->title(),
                                frmMain.mnuHelpHead->title()};
    EXPECT_EQ(titles, QStringList({"&File", "&Run", "&Help"}));
    for (QAction* separator :
         {frmMain.mnufile[2].data(), frmMain.mnufile[5].data(), frmMain.mnufile[14].data(),
          frmMain.mnuRun[2].data(), frmMain.mnuHelp[2].data()}) {
        EXPECT_TRUE(separator->isSeparator()) << separator->objectName().toStdString();
        EXPECT_EQ(separator->text(), "") << separator->objectName().toStdString();
    }

    check(false, true);
    EnableProjectEntries(true);
    check(true, true);
    EnableMenuTitles(false);
    // The entries keep their enabled state while the titles are off; a run shuts the menus by
    // their titles alone.
    check(true, false);
    {
        // A run in progress: the menus answer nothing (an About box here would be unscripted).
        PromptScript script;
        w.mnuAbout_Click();
        w.mnuStartCheck_Click();
        EXPECT_EQ(DesktopProject(), nullptr);
    }
    EnableMenuTitles(true);
    SetMainCaption("Lexicant - Inventory.vbp");
    // The titles were switched on again just before; the reset has to disable the project entries
    // and put back the plain caption.
    ResetMainWindow();
    check(false, true);
    EXPECT_EQ(w.windowTitle(), "Lexicant");
}

TEST_F(MainWindowTest, RunEntriesSetCheckAllFiles) {
    frmMainWindow& w = start();
    ShowEmptyProject();
    EnableProjectEntries(true);
    // Each starts a run; with no file listed and no log it ends with a notice that says why no
    // file was checked.
    PromptScript script;
    // One answer for each of the two runs below.
    script.answer(vbOK).answer(vbOK);
    // The two handlers expect opposite values of CheckAllFiles, so a flag that stays as it was
    // cannot pass both checks.
    w.mnuCheckHighlighted_Click();
    EXPECT_EQ(DesktopFile().CheckAllFiles, VbFalse);
    w.mnuStartCheck_Click();
    EXPECT_EQ(DesktopFile().CheckAllFiles, VbTrue);
    // Stops the test here if a notice is absent, since the lines below index both.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(
        script.messages()[0].prompt.startsWith("No file was checked: no file was highlighted."));
    EXPECT_TRUE(script.messages()[1].prompt.startsWith("No file was checked: no file is listed."));
    // The titles must be usable again even though the run ended early with nothing checked.
    EXPECT_TRUE(frmMain.mnuRunHead->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, StateTwoMaximizesWithTheFixedRestoredPlacement) {
    // The lines are top, left, height, width and window state, then eight recent files. State 2
    // sets the four numbers aside: 500, 700, 3000 and 4000 do not appear in the expected geometry.
    writeUserFile("500\r\n700\r\n3000\r\n4000\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    frmMainWindow& w = start(false);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.normalGeometry(), TwipsRect(0, 0, 10000, 7000));
}

TEST_F(MainWindowTest, StateZeroOrOneRestoresTheStoredPlacement) {
    for (const char* state : {"0", "1"}) {
        // Blanks around a number are accepted, and 5010.5 gives the same width as 5010. The file
        // has top before left and height before width, while TwipsRect takes left, top, width,
        // height, hence the changed order in the check.
        writeUserFile(QByteArray("  450 \r\n600\r\n3000\r\n5010.5\r\n") + state +
                      "\r\n&1 /VB/APP.VBP\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
        frmMainWindow& w = start(false);
        EXPECT_EQ(w.windowState(), Qt::WindowNoState) << state;
        EXPECT_EQ(Placement(w), TwipsRect(600, 450, 5010, 3000)) << state;
        EXPECT_EQ(frmMain.mnufile[6]->text(), "&1 /VB/APP.VBP");
        EXPECT_TRUE(frmMain.mnufile[6]->isVisible());
        EXPECT_TRUE(frmMain.mnufile[14]->isVisible());
        EXPECT_FALSE(frmMain.mnufile[7]->isVisible());
        // Destroys this window so that the next pass is a start of its own, reading the newly
        // written file.
        m_window.reset();
    }
}

// A user.fil that is short or holds no usable placement leaves the designed, centred window,
// and restores whatever recent-file entries it holds.
TEST_F(MainWindowTest, UnusableUserFileFallsBackToTheDesignedPlacement) {
    // entryOne tells whether the first recent file must show. It does for "zero height", where
    // only the placement is bad, but not for "words", whose "!" and bare "&2 " name no file. The
    // binary row gives its length of 10 because it contains zero bytes, at which a plain C string
    // would end.
    const struct {
        const char* what;
        QByteArray content;
        bool entryOne;
    } cases[] = {
        {"empty", "", false},
        {"three lines", "450\r\n600\r\n3000\r\n", false},
        {"zero height", "450\r\n600\r\n0\r\n5000\r\n0\r\n&1 /A.VBP\r\n", true},
        {"negative width", "450\r\n600\r\n3000\r\n-5000\r\n0\r\n", false},
        {"off every screen", "450\r\n9000000\r\n3000\r\n5000\r\n0\r\n", false},
        {"words", "top\r\nleft\r\nhigh\r\nwide\r\nnormal\r\n!\r\n&2 \r\n", false},
        {"binary", QByteArray("\0\x01\xfe\xff\r\x80\0\0\n\x7f", 10).repeated(5000), false},
    };
    for (const auto& c : cases) {
        writeUserFile(c.content);
        frmMainWindow& w = start();
        EXPECT_EQ(Placement(w), DesignedPlacement()) << c.what;
        EXPECT_EQ(frmMain.mnufile[6]->isVisible(), c.entryOne) << c.what;
        // The separator shows exactly when there is a recent file to set apart.
        EXPECT_EQ(frmMain.mnufile[14]->isVisible(), c.entryOne) << c.what;
        for (int n = 7; n <= 13; ++n)
            EXPECT_FALSE(frmMain.mnufile[n]->isVisible()) << c.what << " entry " << n;
        m_window.reset();
    }
}

TEST_F(MainWindowTest, HugeUserFileDoesNotStallStartUp) {
    // One line of 64 MB; then a recent-file line longer than any path.
    writeUserFile(QByteArray(64 << 20, '7'));
    start();
    // The 67,108,864 digits hold no line break, so there is no second line and no placement to
    // use.
    EXPECT_EQ(Placement(*m_window), DesignedPlacement());
    m_window.reset();

    writeUserFile("450\r\n600\r\n3000\r\n5000\r\n0\r\n&1 /" + QByteArray(5000, 'X') +
                  "\r\n&2 /B.VBP\r\n");
    start();
    // The overlong entry is dropped but its slot is not filled from below: the second entry stays
    // in slot 7 with its number 2.
    EXPECT_FALSE(frmMain.mnufile[6]->isVisible());
    EXPECT_EQ(frmMain.mnufile[7]->text(), "&2 /B.VBP");
    EXPECT_TRUE(frmMain.mnufile[7]->isVisible());
}

TEST_F(MainWindowTest, ExitResetsTheWindowAndWritesThirteenLines) {
    frmMainWindow& w = start();
    // These three calls change what exit has to deal with: a recent file to save, and enabled
    // entries and a caption to reset.
    AddNameToMenuList("/VB/INVENTORY.VBP");
    EnableProjectEntries(true);
    SetMainCaption("Lexicant - Inventory.vbp");
    PromptScript script;
    w.mnuExit_Click();

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(StatusLine(), "Exiting...");
    EXPECT_EQ(w.windowTitle(), "Lexicant");
    // The same five entries that the menu table above marks as needing a project.
    for (const auto& entry : {frmMain.mnufile[1], frmMain.mnufile[3], frmMain.mnuRun[0],
                              frmMain.mnuRun[1], frmMain.mnuRun[3]})
        EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();

    const QRect designed = DesignedPlacement();
    const QStringList lines = UserFileLines(appFile("user.fil"));
    ASSERT_EQ(lines.size(), 13);
    // Top, left, height, width, state. The sizes are in twips: 4815 by 8160 is 321 pixels high and
    // 544 wide at 15 twips to a pixel.
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({QString::number(PixelsToTwipsY(designed.y())),
                           QString::number(PixelsToTwipsX(designed.x())), "4815", "8160", "0"}));
    EXPECT_EQ(lines[5], "&1 /VB/INVENTORY.VBP");
    // Unused slots are still written, as number and blank, which keeps the file at thirteen lines:
    // n = 2 is lines[6] and n = 8 is lines[12].
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(lines[n + 4], QStringLiteral("&%1 ").arg(n));

    // The next start comes back where this one ended, with the same entry.
    m_window.reset();
    frmMainWindow& again = start();
    EXPECT_EQ(Placement(again), designed);
    EXPECT_EQ(frmMain.mnufile[6]->text(), "&1 /VB/INVENTORY.VBP");
    EXPECT_TRUE(frmMain.mnufile[6]->isVisible());
}

TEST_F(MainWindowTest, MovedWindowIsSavedAndRestoredWithoutCreeping) {
    frmMainWindow& w = start();
    // Multiples of 15 twips, which are whole pixels at 96 dpi (100 and 60 here), so the conversion
    // there and back loses nothing.
    w.move(TwipsToPixelsX(1500), TwipsToPixelsY(900));
    w.resize(TwipsToPixelsX(6000), TwipsToPixelsY(3600));
    // Read back and not computed, in case the window system adjusted what was asked for.
    const QRect moved = Placement(w);
    w.close();
    m_window.reset();
    // If saving counted the window frame and restoring did not, or the reverse, the window would
    // shift by the frame's width at each start.
    EXPECT_EQ(Placement(start()), moved);
}

TEST_F(MainWindowTest, UserFileThatCannotBeWrittenGivesNoMessage) {
    // A folder with the file's name cannot be opened for writing, which makes the save fail
    // whatever rights the user has.
    ASSERT_TRUE(QDir(m_appDir.path()).mkdir("user.fil"));
    frmMainWindow& w = start();
    PromptScript script; // any message box would fail the test
    w.mnuExit_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFileInfo(appFile("user.fil")).isDir());
}

} // namespace

namespace {

// A screen reader meets only the recent files there are: the empty slots of the File menu are not
// among its items.
TEST_F(MainWindowTest, EmptyRecentSlotsAreNoMenuItems) {
    frmMainWindow& w = start();
    AddNameToMenuList(QStringLiteral("/VB/APP.VBP"));
    QAccessibleInterface* menu =
        QAccessible::queryAccessibleInterface(w.findChild<QMenu*>(QStringLiteral("mnuFileHead")));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (int i = 0; i < menu->childCount(); ++i)
        if (QAccessibleInterface* item = menu->child(i))
            items << item->text(QAccessible::Name);
    // The ampersand that marks the access key is not part of the accessible name, so "&1
    // /VB/APP.VBP" is read as "1 /VB/APP.VBP".
    EXPECT_TRUE(items.contains(QStringLiteral("1 /VB/APP.VBP"))) << items.join('|').toStdString();
    // An empty slot would be read as a bare number with blanks, such as "2 ", which is what the
    // pattern matches.
    for (const QString& item : items)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\d+ *$")).match(item).hasMatch())
            << item.toStdString();
    // The entries that show stand in their places: the recent files between the print entries'
    // separator and their own, then Exit.
    AddNameToMenuList(QStringLiteral("/VB/TWO.VBP"));
    const QList<QAction*> entries = w.findChild<QMenu*>(QStringLiteral("mnuFileHead"))->actions();
    // actions() also returns hidden actions, so slots 8 to 13 must be out of the menu altogether
    // and not just invisible.
    QList<QAction*> expected;
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 14, 15})
        expected << frmMain.mnufile[std::size_t(n)].data();
    EXPECT_EQ(entries, expected);
}

} // namespace

namespace {

// Made larger, the main window takes the project window with it: it keeps its share of the area
// instead of staying a small box in the corner; made smaller again, it comes back.
TEST_F(MainWindowTest, TheProjectWindowGrowsWithTheMainWindow) {
    frmMainWindow& w = start();
    ShowEmptyProject();
    QApplication::processEvents();
    QWidget* project = FindChildWindow(QStringLiteral("frmProject"));
    ASSERT_NE(project, nullptr);
    // The parent is the MDI frame around the form; its geometry is what the workspace lays out.
    QWidget* frame = project->parentWidget();
    const QSize area = frmMain.mdiArea->viewport()->size();
    const QRect before = frame->geometry();
    // Adding the size of the area to the window makes the area about twice as large each way.
    w.resize(w.size() + area);
    QApplication::processEvents();
    const QSize larger = frmMain.mdiArea->viewport()->size();
    // Without real growth the shares below would agree trivially.
    ASSERT_GT(larger.width(), area.width());
    EXPECT_NEAR(double(frame->width()) / larger.width(), double(before.width()) / area.width(),
                0.02);
    EXPECT_NEAR(double(frame->height()) / larger.height(), double(before.height()) / area.height(),
                0.02);
    w.resize(w.size() - area);
    QApplication::processEvents();
    // Two pixels allow for rounding on the way up and down.
    EXPECT_NEAR(frame->width(), before.width(), 2);
    EXPECT_NEAR(frame->height(), before.height(), 2);
}

} // namespace
