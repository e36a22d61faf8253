/*
 * Runs the program's checks, listings and restores on project files written for each case, and
 * compares the bytes left on disk, the log and the message boxes with what is expected. A test
 * writes a project, opens it, queues the answers to the coming dialogs in a PromptScript and then
 * starts the run, which uses them up in order; the queue must be filled first, because the run
 * itself opens the dialogs. Tests that make flushing fail share the globals read by SyncThatFails
 * and must reset them and the sync hook, or later saves would fail as well.
 */
#include "common/ui/do_events.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/file_listing.h"
#include "reports/ui/report_frame.h"
#include "safety/last_run.h"
#include "tests/e2e/run_fixture.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/msgbox_prompts.h"
#include "tests/support/prompt_script.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What tells whether a file was replaced or touched: its inode and modification time.
std::pair<ino_t, qint64> IdentityOf(const QString& sPath) {
    struct stat st {};
    ::stat(QFile::encodeName(sPath).constData(), &st);
    // Nanoseconds are kept so that two writes within the same second still differ. A file replaced
    // by a new one shows in the inode, one written in place in the time.
    return {st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// A file's bytes, or none when it is not there.
std::optional<QByteArray> BytesOf(const QString& sPath) {
    // A missing file and an empty one must stay apart: the first gives nullopt, the second an
    // empty array.
    if (!QFile::exists(sPath))
        return std::nullopt;
    return ReadBytes(sPath);
}

// A project written for the test, opened as File > Open does.
class IntegrityTest : public RunTest {
protected:
    // Writes the files (name, bytes) and the project file listing them; returns its folder.
    QString writeProject(const QString& sFolder, const QByteArray& project,
                         const std::vector<std::pair<QString, QByteArray>>& files) {
        // The folder ends in a slash, so callers simply append a name to it.
        const QString dir = workFile(sFolder + "/");
        // Nothing is removed here: files from an earlier call with the same folder stay unless
        // they are written again, so tests that reuse a folder clear what would disturb them.
        for (const auto& [name, bytes] : files)
            WriteBytes(dir + name, bytes);
        WriteBytes(dir + "Test.vbp", project);
        return dir;
    }
    // Valid only while a project is open, since projectWindow() is null otherwise.
    QListWidget& list() const { return *projectWindow()->lstProject; }
    // Highlights only the line whose tooltip, the file's full path, is sPath: two lines that
    // read alike are told apart so.
    void highlightOnly(const QString& sPath) {
        // A line still selected from before would be checked along with the wanted one.
        list().clearSelection();
        int found = 0;
        for (int row = 0; row < list().count(); ++row)
            if (list().item(row)->toolTip() == sPath) {
                list().item(row)->setSelected(true);
                ++found;
            }
        // Exactly one line must match: none would leave nothing to check, two would mean that the
        // path does not identify a line. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(found, 1) << sPath.toStdString();
    }
    // The click returns when the run it started is over, so the caller can look at the files right
    // after it.
    void pressCheckSelected() { projectWindow()->cmdCheckSelected->click(); }
};

TEST_F(IntegrityTest, EachLineChecksListsAndMarksItsOwnFile) {
    // Names that share their first 12 characters, one name in two folders, and a name of exactly
    // 12 characters beside a longer one that begins with it.
    const std::vector<std::pair<QString, QByteArray>> files = {
        {"LongModuleName1.bas", "s = \"zqxone\"\r\n"},
        {"LongModuleName2.bas", "s = \"zqxtwo\"\r\n"},
        {"a/Utils.bas", "s = \"zqxthree\"\r\n"},
        {"b/Utils.bas", "s = \"zqxfour\"\r\n"},
        {"Twelve12.bas", "s = \"zqxfive\"\r\n"},
        {"Twelve12.basic", "s = \"zqxsix\"\r\n"}};
    // Both Utils entries carry the same module name and the same file name; only the folder tells
    // them apart.
    const QString dir = writeProject("map",
                                     "Module=L1; LongModuleName1.bas\r\n"
                                     "Module=L2; LongModuleName2.bas\r\n"
                                     "Module=Utils; a\\Utils.bas\r\n"
                                     "Module=Utils; b\\Utils.bas\r\n"
                                     "Module=T1; Twelve12.bas\r\n"
                                     "Module=T2; Twelve12.basic\r\n",
                                     files);
    open(dir + "Test.vbp");
    // Without a log there is none to offer for viewing, so the closing message below is answered
    // with OK instead of No.
    DesktopProject()->settings.options.LogActivities = VbFalse;
    DesktopProject()->settings.options.AlwaysBackup = VbFalse;
    QStringList tooltips;
    for (int row = 0; row < list().count(); ++row)
        tooltips << list().item(row)->toolTip();
    // Both lists are sorted because the window need not show the files in the order of the project
    // file.
    tooltips.sort();
    QStringList paths;
    for (const auto& [name, bytes] : files)
        paths << dir + name;
    paths.sort();
    EXPECT_EQ(tooltips, paths);

    // The second of each pair is the one highlighted: it alone is checked, rewritten, marked
    // during the run and printed.
    const struct {
        const char* file;
        const char* word;
    } cases[] = {{"LongModuleName2.bas", "zqxtwo"},
                 {"b/Utils.bas", "zqxfour"},
                 {"Twelve12.bas", "zqxfive"},
                 {"Twelve12.basic", "zqxsix"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir + c.file;
        // The case before has corrected one of the files, so all are put back to their first
        // contents.
        for (const auto& [name, bytes] : files)
            WriteBytes(dir + name, bytes);
        highlightOnly(path);
        PromptScript script;
        script
            .onDialog("frmWordNotFound",
                      [&](QDialog& d) {
                          // The line of the file under check is the current one.
                          EXPECT_EQ(list().currentItem()->toolTip(), path);
                          // PopupChange returns a handler; calling it at once on the open dialog
                          // lets the test look at the list first and then answer.
                          PopupChange(c.word, "fixed")(d);
                      })
            .answer(vbOK);
        pressCheckSelected();
        // The other files must equal what was written, above all the one whose name is nearly the
        // same.
        for (const auto& [name, bytes] : files) {
            QByteArray expected = bytes;
            if (name == QLatin1String(c.file))
                expected.replace(c.word, "fixed");
            EXPECT_EQ(ReadBytes(dir + name), expected) << name.toStdString();
        }

        // With false, the listing covers the highlighted file alone.
        PrintFileListing(false);
        const DocDocument& listing = ReportDocument();
        QStringList printed;
        for (int n = 1; n <= listing.PageCount(); ++n)
            printed << listing.pageTexts(n);
        // The listing names the project in each page's heading, and each file printed.
        QStringList files = printed.filter(dir);
        // The project's own path stands in the headings; once it is gone, the path of the one
        // printed file must be all that is left. In this block, files hides the outer list of
        // names and bytes.
        files.removeAll(ResolvePath(dir + "Test.vbp"));
        EXPECT_EQ(files, QStringList({path}));
        // The listing shows the corrected word, so it reads the file as the run left it, not as it
        // was when the project was opened.
        EXPECT_TRUE(printed.contains(QStringLiteral("s = \"fixed\"")));
    }
}

TEST_F(IntegrityTest, FilesOutsideTheProjectAreMarkedAndAskedAboutOnce) {
    // Outside the folder, past the root, absolute, and through a link; a device and a pipe.
    const QString outside = workFile("out/");
    WriteBytes(outside + "Up.bas", "s = \"Helo up\"\r\n");
    WriteBytes(outside + "Root.bas", "s = \"Helo root\"\r\n");
    WriteBytes(outside + "Abs.bas", "s = \"Helo abs\"\r\n");
    WriteBytes(outside + "Target.bas", "s = \"Helo target\"\r\n");
    // Thirty steps up lead past the root from any usual work folder, and the parent of the root is
    // the root itself. The rest of the path therefore starts there, which is why mid(1) drops its
    // leading slash.
    QString pastRoot = QString("..\\").repeated(30) + outside.mid(1) + "Root.bas";
    QString absolute = outside + "Abs.bas";
    // The paths are written into the project file with backslashes, as such files have them.
    pastRoot.replace('/', '\\');
    absolute.replace('/', '\\');
    const QString dir = writeProject("out/proj",
                                     "Module=Inside; Inside.bas\r\n"
                                     "Module=Up; ..\\Up.bas\r\n"
                                     "Module=Root; " +
                                         pastRoot.toUtf8() +
                                         "\r\n"
                                         "Module=Abs; " +
                                         absolute.toUtf8() +
                                         "\r\n"
                                         "Module=Link; Link.bas\r\n"
                                         "Module=Zero; \\dev\\zero\r\n"
                                         "Module=Pipe; Pipe.bas\r\n",
                                     {{"Inside.bas", "s = \"Helo inside\"\r\n"}});
    // The link itself lies in the project folder; it counts as outside because of its target.
    ASSERT_TRUE(QFile::link(outside + "Target.bas", dir + "Link.bas"));
    // Opening a pipe that has no writer would block, and reading /dev/zero would not end. Both
    // must be turned away before anything tries to read them.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "Pipe.bas").constData(), 0644), 0);
    const QString target = outside + "Target.bas";
    ::chmod(QFile::encodeName(target).constData(), 0640);
    // Giving a file to another owner needs root rights. Where that is refused, the owner and group
    // are not compared at the end.
    const bool owned = ::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0;
    // The linked file is known by the path of the link, not by that of its target.
    const QStringList outsideFiles = {outside + "Abs.bas", outside + "Root.bas", outside + "Up.bas",
                                      dir + "Link.bas"};

    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        // chopped(4) drops ".bas", so Up.bas holds "Helo up" again at the start of the round.
        for (const char* name : {"Up.bas", "Root.bas", "Abs.bas", "Target.bas"})
            WriteBytes(outside + name,
                       "s = \"Helo " + QByteArray(name).chopped(4).toLower() + "\"\r\n");
        // Inside.bas is corrected whatever the answer, so the second round would otherwise find no
        // misspelled word in it.
        WriteBytes(dir + "Inside.bas", "s = \"Helo inside\"\r\n");
        {
            PromptScript load;
            load.answer(vbOK); // two files not found: the device and the pipe
            open(dir + "Test.vbp");
            // One message covers both files that were not found.
            ASSERT_EQ(load.messages().size(), 1u);
            EXPECT_TRUE(load.messages()[0].prompt.startsWith("There were 2 error(s)"));
        }
        // Maps a path to the text of its line. A tooltip can hold more than the path, so only its
        // first line is taken as the key.
        std::map<QString, QString> lines;
        for (int row = 0; row < list().count(); ++row)
            lines[list().item(row)->toolTip().section('\n', 0, 0)] = list().item(row)->text();
        // The first character of a line is the mark: an exclamation mark for a file outside the
        // project, a blank for one inside.
        for (const QString& file : outsideFiles)
            EXPECT_EQ(lines[file].left(1), "!") << file.toStdString();
        EXPECT_EQ(lines[dir + "Inside.bas"].left(1), " ");
        EXPECT_TRUE(lines["/dev/zero"].contains("Error: File not found!"));
        EXPECT_TRUE(lines[dir + "Pipe.bas"].contains("Error: File not found!"));

        // An empty folder makes the numbers in the backup names start at 1 again and leaves no
        // copies of the round before to be counted.
        QDir(DesktopProject()->settings.options.BackupDir).removeRecursively();
        QDir().mkpath(DesktopProject()->settings.options.BackupDir);
        PromptScript script;
        script.answer(answer);
        // Five files hold the word: Inside.bas and the four outside. After No only Inside.bas is
        // checked, which makes one pop-up.
        const int popups = answer == vbYes ? 5 : 1;
        for (int i = 0; i < popups; ++i)
            script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"));
        script.answer(vbNo);
        pressF5();

        // Stops the test before the messages are indexed, should the question not have come at
        // all.
        ASSERT_GE(script.messages().size(), 2u);
        const MsgBoxCall& question = script.messages()[0];
        EXPECT_EQ(question.title, QStringLiteral("Files Outside the Project"));
        // The second button, No, is the default, so pressing Enter leaves the outside files alone.
        EXPECT_EQ(question.style, vbYesNo | vbQuestion | vbDefaultButton2);
        for (const QString& file : outsideFiles)
            EXPECT_TRUE(question.prompt.contains(file)) << question.prompt.toStdString();
        EXPECT_FALSE(question.prompt.contains(dir + "Inside.bas"));
        EXPECT_EQ(script.messages().size(), 2u); // asked once, then the end of the run

        EXPECT_EQ(ReadBytes(dir + "Inside.bas"), "s = \"Hello inside\"\r\n");
        // Target.bas is looked at directly, though the project names only the link: after Yes the
        // correction must have reached it through Link.bas.
        for (const char* name : {"Up.bas", "Root.bas", "Abs.bas", "Target.bas"})
            EXPECT_EQ(ReadBytes(outside + name),
                      "s = \"" + QByteArray(answer == vbYes ? "Hello " : "Helo ") +
                          QByteArray(name).chopped(4).toLower() + "\"\r\n")
                << name;
        const QString text = QString::fromUtf8(log());
        EXPECT_TRUE(text.contains("/dev/zero not found.")) << text.toStdString();
        EXPECT_TRUE(text.contains(dir + "Pipe.bas not found."));
        for (const QString& file : outsideFiles)
            EXPECT_EQ(text.contains(file + " is outside the project.  Skipping."), answer == vbNo)
                << file.toStdString();
        // Files left out are not even copied into the backup folder.
        QStringList backups =
            QDir(DesktopProject()->settings.options.BackupDir).entryList(QDir::Files);
        // The backup of the linked file is named after the link, Link.ba1, not after Target.bas.
        // The last letter of the extension gives way to the number.
        backups.sort();
        EXPECT_EQ(backups, answer == vbYes ? QStringList({"Abs.ba1", "Inside.ba1", "Link.ba1",
                                                          "Root.ba1", "Up.ba1"})
                                           : QStringList({"Inside.ba1"}))
            << backups.join(' ').toStdString();
        // Written through the link, which stays a link; the target keeps owner, group and mode.
        EXPECT_TRUE(QFileInfo(dir + "Link.bas").isSymLink());
        struct stat st {};
        ::stat(QFile::encodeName(target).constData(), &st);
        // stat follows links, so this is the target's own mode; the mask takes away the bits that
        // tell the file type.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (owned) {
            EXPECT_EQ(st.st_uid, 65534u);
            EXPECT_EQ(st.st_gid, 65534u);
        }
        // The next round opens the project anew and must find no window of this one.
        UnloadChildWindow("frmProject");
    }
}

// Closing the main window while a run waits in a pop-up: the run stops as Esc stops it, asks
// whether to save its file, logs its cancel and ends; then the window closes.
TEST_F(IntegrityTest, ClosingTheMainWindowStopsARunFirst) {
    // A run can be started for the whole project or for the highlighted lines, and both must stop
    // in the same way.
    for (const bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted);
        const QString dir = copyExample("vb4");
        open(dir + "Inventory.vbp");
        if (highlighted)
            for (int row = 0; row < list().count(); ++row)
                list().item(row)->setSelected(true);
        PromptScript script;
        // The first change gives the run something unsaved, so that it has a reason to ask about
        // saving when it is stopped.
        script.onDialog("frmWordNotFound", PopupChange("inventroy", "inventory"))
            .onDialog("frmWordNotFound",
                      [&](QDialog& d) {
                          // The close request comes while the run waits in the dialog. The answer
                          // that follows it is no longer applied: "stok" is not among the
                          // corrections expected in the file below.
                          m_window->close();
                          EXPECT_TRUE(m_window->isVisible()); // not while the run goes on
                          PopupChange("stok", "stock")(d);
                      })
            .answer(vbYes); // Save Changes? for CItem.cls
        if (highlighted)
            pressCheckSelected();
        else
            pressF5();
        // The window closes only after the run has ended, and that may need another turn of the
        // event loop.
        QCoreApplication::processEvents();

        EXPECT_FALSE(m_window->isVisible());
        // The question about saving is the only message: a stopped run shows no closing one.
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].title, QStringLiteral("Save Changes?"));
        EXPECT_EQ(ReadBytes(dir + "CItem.cls"),
                  Corrected(ReadBytes(SourceDir() + "/examples/vb4/CItem.cls"),
                            {{"the inventroy:", "the inventory:"}}));
        // The run must not have gone on to change the next file.
        EXPECT_EQ(ReadBytes(dir + "Inventory.bas"),
                  ReadBytes(SourceDir() + "/examples/vb4/Inventory.bas"));
        const QString text = QString::fromLatin1(log());
        EXPECT_TRUE(text.contains("Spell check was cancelled.\r\n"));
        EXPECT_FALSE(text.contains("Spell check completed."));
        EXPECT_TRUE(text.contains("Files processed: 1\r\n"));
        EXPECT_TRUE(QFile::exists(appFile("user.fil"))); // the window's own closing ran
        // The next round uses the same window.
        m_window->show();
    }
}

TEST_F(IntegrityTest, ClosingTheMainWindowStopsAnOpenOrAListingFirst) {
    const QString dir = copyExample("vb4");
    // While a project is read: nothing is loaded.
    ResetDoEvents();
    // A timer of zero fires the next time events are handled, which here is while the project is
    // being read. The window as its context drops the timer if the window goes first.
    QTimer::singleShot(0, m_window.get(), [this] { m_window->close(); });
    {
        PromptScript script;
        OpenVBProject(dir + "Inventory.vbp");
        // An open that is stopped this way ends silently.
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_EQ(projectWindow(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->isVisible());

    // While the listing prints: it stops, shows what it printed, and tells nothing more.
    m_window->show();
    open(dir + "Inventory.vbp");
    DocDocument& doc = ReportDocument();
    // The handler is kept so that the replacement can still call it for each page and the test can
    // put it back.
    const auto frame = doc.PageStartEvent;
    doc.PageStartEvent = [&doc, frame, this] {
        frame();
        // Asks for the close at the start of page 2, so at least one page has been printed by
        // then.
        if (doc.CurrentPage() == 2)
            m_window->close();
    };
    {
        PromptScript script;
        PrintFileListing(true);
        EXPECT_TRUE(script.messages().empty());
        // The listing has returned, but the close still waits for the event loop.
        EXPECT_TRUE(m_window->isVisible());
    }
    // The listing may go on a little before it notices the request, hence a limit instead of an
    // exact number of pages.
    EXPECT_LT(ReportDocument().PageCount(), 5);
    // The replacement refers to locals of this test, so it must not stay in the document after the
    // test ends.
    doc.PageStartEvent = frame;
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(IntegrityTest, ARunThatChecksNothingSaysWhy) {
    // Gone.bas is named in the project but not written, which makes it the missing file. The
    // binary form is given with its length because its bytes contain NULs.
    const struct {
        const char* name;
        QByteArray project;
        std::vector<std::pair<QString, QByteArray>> files;
        const char* outcome;
    } cases[] = {
        {"only binary files",
         "Form=Bin.frm\r\n",
         {{"Bin.frm", QByteArray("\xfc\x03\x00\x01frmBin\x00", 11)}},
         "No file was checked: 1 not a text file."},
        {"missing and read-only",
         "Module=Gone; Gone.bas\r\nModule=Locked; Locked.bas\r\n",
         {{"Locked.bas", "s = \"Helo\"\r\n"}},
         "No file was checked: 1 not found, 1 read-only."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = writeProject(QStringLiteral("nothing"), c.project, c.files);
        // Does nothing in the first case, which has no Locked.bas.
        QFile::setPermissions(dir + "Locked.bas", QFileDevice::ReadOwner);
        {
            PromptScript load;
            // Only the project with a missing file brings up a message while it loads; the binary
            // form is found and passes.
            if (QByteArray(c.name).startsWith("missing"))
                load.answer(vbOK);
            open(dir + "Test.vbp");
        }
        PromptScript script;
        script.answer(vbNo);
        pressF5();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_TRUE(script.messages()[0].prompt.startsWith(QLatin1String(c.outcome)))
            << script.messages()[0].prompt.toStdString();
        // The log must hold the same sentence as the message, and as the end of a line.
        const QString text = QString::fromLatin1(log());
        EXPECT_TRUE(text.contains(QLatin1String(c.outcome) + QStringLiteral("\r\n")));
        EXPECT_FALSE(text.contains("Spell check completed."));
        UnloadChildWindow("frmProject");
        // Both cases use the same folder, so one must not leave its files to the other.
        QDir(dir).removeRecursively();
    }
}

// Flushing to disk fails once the fault is on: for every file, or for the files whose path
// holds g_syncFailsFor.
bool g_syncFails = false;
// Empty turns the test by name off. Either this or g_syncFails is enough to make a flush fail.
QString g_syncFailsFor;
int SyncThatFails(int fd) {
    // The hook gets only a descriptor; on Linux the link under /proc/self/fd leads back to the
    // path of the open file.
    const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (!g_syncFails && (g_syncFailsFor.isEmpty() || !path.contains(g_syncFailsFor)))
        return ::fsync(fd);
    // The error is set as a failing fsync would set it, so callers take it for a real disk error.
    errno = EIO;
    return -1;
}

// Turns a UTF-8 literal into the bytes of another code page, which must be one that the Qt build
// can encode. The conversion to QByteArray is done in the return, while the encoder still exists.
QByteArray In(const char* encoding, const char* utf8) {
    QStringEncoder encoder(encoding);
    return encoder(QString::fromUtf8(utf8));
}

// Change All made in one file is carried into files of other code pages only where they can
// hold it; each such file is told once, and only what was written counts.
TEST_F(IntegrityTest, ACorrectionIsWrittenOnlyWhereTheFilesCodePageHoldsIt) {
    // A.bas is plain ASCII. The other two files hold the misspelled word twice, beside text that
    // shows their code page.
    const QByteArray western = "s = \"wrold\"\r\n";
    const QByteArray japanese = In("Shift_JIS", "s = \"wrold\" ' ファイルを開く\r\n"
                                                "t = \"wrold\" ' 保存しますか\r\n");
    const QByteArray cyrillic =
        In("windows-1251", "s = \"wrold\" ' Открыть файл\r\nt = \"Сохранить wrold\"\r\n");
    const QString dir =
        writeProject("codepages", "Module=A; A.bas\r\nModule=J; J.bas\r\nModule=C; C.bas\r\n",
                     {{"A.bas", western}, {"J.bas", japanese}, {"C.bas", cyrillic}});
    open(dir + "Test.vbp");
    const auto japaneseBefore = IdentityOf(dir + "J.bas");
    PromptScript script;
    // One pop-up is enough for three files, because Change All also answers for the later places.
    script.onDialog("frmWordNotFound", PopupChangeAll("wrold", QString::fromUtf8("w\xc3\xb6rld")))
        .answer(vbYes) // not in the dictionary either: use it anyway
        .answer(vbOK)  // C.bas: left
        .answer(vbOK)  // J.bas: left
        .answer(vbNo);
    pressF5();

    // A.bas can take the letter: in Windows-1252 it is the single byte F6.
    EXPECT_EQ(ReadBytes(dir + "A.bas"), "s = \"w\xf6rld\"\r\n");
    EXPECT_EQ(ReadBytes(dir + "J.bas"), japanese);
    EXPECT_EQ(ReadBytes(dir + "C.bas"), cyrillic);
    // Equal bytes alone would not show that the file was written again with the same contents.
    EXPECT_EQ(IdentityOf(dir + "J.bas"), japaneseBefore); // not rewritten at all
    // The question about the dictionary, one message for each of the two files left, and the
    // closing one.
    ASSERT_EQ(script.messages().size(), 4u);
    // The local variable below is also called log and hides the method, hence this->. Its text
    // holds a letter beyond ASCII, so the encoding is detected before decoding.
    const QByteArray logBytes = this->log();
    const QString log = DecodeText(logBytes, DetectEncoding(logBytes));
    const struct {
        const char* file;
        const char* codePage;
    } left[] = {{"C.bas", "1251"}, {"J.bas", "932"}}; // in the order of the project window
    for (int i = 0; i < 2; ++i) {
        // The first message is the question about the dictionary, so file 0, C.bas, is found at
        // index 1.
        const MsgBoxCall& told = script.messages()[std::size_t(i) + 1];
        EXPECT_EQ(told.title, QStringLiteral("Code Page"));
        EXPECT_EQ(told.icon(), vbExclamation);
        EXPECT_TRUE(told.prompt.startsWith("Some corrections could not be written into " + dir +
                                           left[i].file + ": its code page, " + left[i].codePage))
            << told.prompt.toStdString();
        // Once, however often the word stands in the file.
        EXPECT_EQ(told.prompt.count(QString::fromUtf8("wrold -> w\xc3\xb6rld")), 1);
        EXPECT_TRUE(log.contains(told.prompt)) << log.toStdString();
    }
    // Only the place in A.bas counts; the four in the other two files were not written.
    EXPECT_TRUE(script.messages()[3].prompt.contains("Words changed: 1\r\n"))
        << script.messages()[3].prompt.toStdString();
}

// What a run does to its files when writing, backing up or the files themselves go wrong.
TEST_F(IntegrityTest, FileSafetyOfARun) {
    const QByteArray helo = "s = \"Helo\"\r\n";
    const QByteArray hello = "s = \"Hello\"\r\n";
    // The extra comment line tells b's contents from a's, so a backup taken from the wrong file of
    // the same name would show.
    const QByteArray heloB = "s = \"Helo\"\r\n' b\r\n";
    const QByteArray helloB = "s = \"Hello\"\r\n' b\r\n";
    const QByteArray clean = "s = \"Hello\"\r\nx = 1"; // no last line end
    // One row is one kind of trouble. If flushing fails, the first save ends the run, so b brings
    // no pop-up and only Clean.bas counts as processed. If a folder already stands where the
    // backup Utils.ba1 should go, neither Utils file can be backed up, and both are skipped
    // without a pop-up.
    const struct Case {
        const char* name;
        std::function<void(const QString& dir)> before; // before the run
        // Runs before that pop-up is answered, so the trouble is there when a/Utils.bas comes to
        // be saved.
        std::function<void(const QString& dir)> during; // while the first pop-up is open
        int popups;
        std::vector<int> answers;             // message boxes after the pop-ups
        // nullopt means that the file must not exist. The corrected copy is expected only where
        // another program changed or removed a/Utils.bas during the check.
        std::optional<QByteArray> a, b, kept; // a/Utils.bas, b/Utils.bas, a's corrected copy
        // In these texts %1 stands for the project folder. An entry with BACKUPS/ is the place of
        // a backup and is looked for as the end of a "to:" line.
        std::vector<QString> logged;
        std::vector<QString> told; // in the closing message
        // Counts in the closing message. With a/Utils.bas changed elsewhere they are 2 and 1:
        // Clean.bas and b were processed, and the one word is b's.
        int files, words;
    } cases[] = {
        {"two same-named files, one without corrections",
         {},
         {},
         2,
         {vbNo},
         hello,
         helloB,
         std::nullopt,
         {"BACKUPS/Utils.ba1", "BACKUPS/Utils.ba2", "No changes to: %1Clean.bas."},
         {"Spell check completed."},
         3,
         2},
        {"flush to disk fails",
         {},
         [](const QString&) { g_syncFails = true; },
         1,
         {vbOK, vbNo},
         helo,
         heloB,
         std::nullopt,
         {"Error:75,  Path/File access error occurred in routine: ProcessFile."},
         {"Spell check was cancelled."},
         1,
         0},
        {"backup fails",
         [this](const QString&) { QDir(appFile("BACKUPS")).mkdir("Utils.ba1"); },
         {},
         0,
         {vbNo},
         helo,
         heloB,
         std::nullopt,
         {"Unable to backup: %1a/Utils.bas  Error:75,  Path/File access error",
          "%1a/Utils.bas could not be backed up.  Skipping.",
          "%1b/Utils.bas could not be backed up.  Skipping."},
         {"%1a/Utils.bas could not be backed up.  Skipping.",
          "%1b/Utils.bas could not be backed up.  Skipping."},
         1,
         0},
        {"changed by another program",
         {},
         [](const QString& dir) { WriteBytes(dir + "a/Utils.bas", "edited elsewhere\r\n"); },
         2,
         {vbNo},
         QByteArray("edited elsewhere\r\n"),
         helloB,
         hello,
         {"%1a/Utils.bas was changed by another program during the check.  Not saved.",
          "Corrected text kept in: %1a/Utils.bas.corrected"},
         {"%1a/Utils.bas was changed by another program during the check.  Not saved."},
         2,
         1},
        {"deleted by another program",
         {},
         [](const QString& dir) { QFile::remove(dir + "a/Utils.bas"); },
         2,
         {vbNo},
         std::nullopt,
         helloB,
         hello,
         {"%1a/Utils.bas was changed by another program during the check.  Not saved."},
         {"Corrected text kept in: %1a/Utils.bas.corrected"},
         2,
         1},
    };
    // Stays in place for all cases; while both switches are off it passes the call on to the real
    // fsync.
    SetSyncCall(SyncThatFails);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_syncFails = false;
        // Besides old backups, this removes the folder named Utils.ba1 that one case puts in the
        // way.
        QDir(appFile("BACKUPS")).removeRecursively();
        QDir(m_appDir.path()).mkdir("BACKUPS");
        const QString dir =
            writeProject(QStringLiteral("safety"),
                         "Module=Clean; Clean.bas\r\n"
                         "Module=Utils; a\\Utils.bas\r\n"
                         "Module=Utils; b\\Utils.bas\r\n",
                         {{"Clean.bas", clean}, {"a/Utils.bas", helo}, {"b/Utils.bas", heloB}});
        // Two cases leave this copy behind, and it would be taken for the result of the next one.
        QFile::remove(dir + "a/Utils.bas.corrected");
        open(dir + "Test.vbp");
        if (c.before)
            c.before(dir);
        // Taken after the project was written and before the run, so any difference later is the
        // run's doing.
        const auto cleanBefore = IdentityOf(dir + "Clean.bas");
        PromptScript script;
        for (int i = 0; i < c.popups; ++i)
            script.onDialog("frmWordNotFound", [&, i](QDialog& d) {
                // The trouble comes first and the answer second; the other way round, the file
                // might already be saved. The number i is captured by value because the loop has
                // moved on when the pop-up opens.
                if (i == 0 && c.during)
                    c.during(dir);
                PopupChange("Helo", "Hello")(d);
            });
        for (const int answer : c.answers)
            script.answer(answer);
        pressF5();
        // The next case writes its files and starts its run with flushing in order.
        g_syncFails = false;

        EXPECT_EQ(BytesOf(dir + "a/Utils.bas"), c.a);
        EXPECT_EQ(BytesOf(dir + "b/Utils.bas"), c.b);
        EXPECT_EQ(BytesOf(dir + "a/Utils.bas.corrected"), c.kept);
        EXPECT_EQ(ReadBytes(dir + "Clean.bas"), clean);
        // A file without corrections must not be touched at all, not even written back with the
        // same bytes.
        EXPECT_EQ(IdentityOf(dir + "Clean.bas"), cleanBefore);
        const auto in = [&dir](const QString& entry) {
            // The folder is filled in only where the text has a place for it, since QString::arg
            // warns when there is none.
            return entry.contains("%1") ? entry.arg(dir) : entry;
        };
        const QString text = QString::fromUtf8(log());
        for (const QString& entry : c.logged) {
            const QString expected = entry.contains("BACKUPS/") ? "  to: " + appFile(entry) + "\r\n"
                                                                : in(entry) + "\r\n";
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin\n"
                                                 << text.toStdString();
        }
        // The closing message comes last, after any error message. Without any message the text is
        // empty, so the checks below fail instead of crashing.
        const QString last =
            script.messages().empty() ? QString() : script.messages().back().prompt;
        for (const QString& note : c.told)
            EXPECT_TRUE(last.contains(in(note))) << last.toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("Files processed: %1\r\n").arg(c.files)))
            << last.toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("Words changed: %1\r\n").arg(c.words)))
            << last.toStdString();
        // Each file's backup holds that very file as it was.
        if (QFileInfo(appFile("BACKUPS/Utils.ba2")).isFile()) {
            // Both backups hold the misspelled text, and in the case of another program's edit the
            // first still holds what stood there before it.
            EXPECT_EQ(ReadBytes(appFile("BACKUPS/Utils.ba1")), helo);
            EXPECT_EQ(ReadBytes(appFile("BACKUPS/Utils.ba2")), heloB);
        }
        UnloadChildWindow("frmProject");
    }
    // Takes the failing hook out for the tests that follow.
    SetSyncCall(nullptr);
}

// Restore Backups of Last Run after what can happen to a run's files and backups: it puts back
// only a file that is still as the run saved it, from a backup still as the run made it.
TEST_F(IntegrityTest, RestorePutsBackOnlyWhatIsAsTheRunLeftIt) {
    const QByteArray helo = "s = \"Helo\"\r\n";
    const QByteArray hello = "s = \"Hello\"\r\n";
    const QByteArray heloB = "s = \"Helo\"\r\n' b\r\n";
    const QByteArray helloB = "s = \"Hello\"\r\n' b\r\n";
    const QByteArray edited = "edited elsewhere\r\n";
    // What differs between the rows is what happens to the files and backups between their being
    // saved and the restore.
    const struct Case {
        const char* name;
        // while b's pop-up is open, after a's was saved; after the run
        std::function<void(const QString&dir)> during, after;
        // The first letter is the folder of the refused file, and the reason starts at the fourth
        // character.
        std::vector<const char*> refused; // why each file left is refused, "a: ..." or "b: ..."
        // A file that was put back holds "Helo" again, one that was refused keeps what it has, and
        // nullopt means that it is gone from its place.
        std::optional<QByteArray> a, b;   // after Restore
        const char* outcome;              // the start of the last message
    } cases[] = {
        {"a changed by another program after the run saved it",
         [&](const QString& dir) { WriteBytes(dir + "a/Utils.bas", edited); },
         {},
         {"a: it was changed since the run saved it"},
         edited,
         heloB,
         "1 file(s) put back"},
        {"the project moved",
         {},
         [](const QString& dir) { QDir().rename(dir, dir.chopped(1) + "-moved"); },
         {"a: it is no longer there", "b: it is no longer there"},
         std::nullopt,
         std::nullopt,
         "None of the files of the last run can be put back:"},
        {"a backup deleted",
         {},
         [this](const QString&) { QFile::remove(appFile("BACKUPS/Utils.ba1")); },
         {"a: its backup "},
         hello,
         heloB,
         "1 file(s) put back"},
        {"a backup edited",
         {},
         [this, &edited](const QString&) { WriteBytes(appFile("BACKUPS/Utils.ba2"), edited); },
         {"b: its backup "},
         helo,
         helloB,
         "1 file(s) put back"},
        {"a second run that saved nothing",
         {},
         [this](const QString&) {
             // This run saves nothing, and the record it leaves takes the place of the first one,
             // so the corrections of the first run can no longer be undone.
             PromptScript again; // the files hold no misspelled word now
             again.answer(vbNo);
             pressF5();
         },
         {},
         hello,
         helloB,
         "There is nothing to restore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(appFile("BACKUPS")).removeRecursively();
        QDir(m_appDir.path()).mkdir("BACKUPS");
        // The case that moves the project renames its folder to this name, which must be free for
        // that.
        QDir(workFile("restore-moved")).removeRecursively();
        const QString dir =
            writeProject(QStringLiteral("restore"),
                         "Module=Utils; a\\Utils.bas\r\nModule=Utils; b\\Utils.bas\r\n",
                         {{"a/Utils.bas", helo}, {"b/Utils.bas", heloB}});
        open(dir + "Test.vbp");
        {
            PromptScript script;
            script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"))
                .onDialog("frmWordNotFound",
                          [&](QDialog& d) {
                              // The pop-up for b opens only after a has been saved, so a change
                              // made here to a counts as one made after the save.
                              if (c.during)
                                  c.during(dir);
                              PopupChange("Helo", "Hello")(d);
                          })
                .answer(vbNo);
            pressF5();
        }
        // Comes before the project is closed, because one case starts another run on it.
        if (c.after)
            c.after(dir);
        // Restore works from what the run noted and needs no open project.
        UnloadChildWindow("frmProject");

        PromptScript script;
        // A question comes first only when something can be put back. "1 file(s) put back" ends
        // that way and needs Yes and then OK; "None of the files of the last run can be put back:"
        // ends in a colon and needs OK alone.
        const bool asks = QByteArray(c.outcome).endsWith("put back");
        if (asks)
            script.answer(vbYes);
        script.answer(vbOK);
        MsgBoxPrompts prompts;
        RestoreBackupsOfLastRun(prompts);
        ASSERT_FALSE(script.messages().empty());
        // The refusals stand in the first message, which is the question if there is one and the
        // only message otherwise.
        const QString first = script.messages().front().prompt;
        for (const char* refusal : c.refused) {
            // "b: its backup " becomes the path of b/Utils.bas, a colon and "its backup ".
            const QString file = dir + QLatin1Char(refusal[0]) + "/Utils.bas: ";
            EXPECT_TRUE(first.contains(file + QString::fromUtf8(refusal + 3)))
                << first.toStdString();
        }
        EXPECT_TRUE(script.messages().back().prompt.startsWith(c.outcome))
            << script.messages().back().prompt.toStdString();
        EXPECT_EQ(BytesOf(dir + "a/Utils.bas"), c.a);
        EXPECT_EQ(BytesOf(dir + "b/Utils.bas"), c.b);
        QDir(dir).removeRecursively();
    }
}

// A run whose note cannot be written says so at its end, and leaves no note of an earlier run
// for Restore to act on.
TEST_F(IntegrityTest, ARunWhoseNoteCannotBeWrittenLeavesRestoreNothingStale) {
    QDir(m_appDir.path()).mkdir("BACKUPS");
    const QString dir = writeProject(QStringLiteral("note"), "Module=Utils; Utils.bas\r\n",
                                     {{"Utils.bas", "s = \"Helo\"\r\n"}});
    open(dir + "Test.vbp");
    // Makes one run with one correction and returns the text of its closing message.
    const auto run = [this] {
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello")).answer(vbNo);
        pressF5();
        return script.messages().back().prompt;
    };
    run();
    // The note must exist now, or its absence at the end would prove nothing.
    ASSERT_TRUE(QFile::exists(LastRunFilePath()));

    // The first run corrected the word; without it the second would have nothing to save.
    WriteBytes(dir + "Utils.bas", "s = \"Helo\"\r\n");
    SetSyncCall(SyncThatFails);
    // Only paths that contain this name fail, so the corrected file itself is still flushed and
    // saved.
    g_syncFailsFor = QStringLiteral("LastRun");
    const QString end = run();
    // Reset before the checks, so that a failing one cannot leave the fault switched on.
    g_syncFailsFor.clear();
    SetSyncCall(nullptr);
    EXPECT_EQ(ReadBytes(dir + "Utils.bas"), "s = \"Hello\"\r\n");
    EXPECT_TRUE(end.contains("The files this run saved could not be noted for Restore Backups of "
                             "Last Run (Error:"))
        << end.toStdString();
    EXPECT_TRUE(end.contains("Restore Backups of Last Run is not available for this run."));
    EXPECT_TRUE(QString::fromUtf8(log()).contains("Restore Backups of Last Run is not available"));
    // The note of the first run must be gone too: it describes an earlier save of the same file,
    // and Restore would go by it.
    EXPECT_FALSE(QFile::exists(LastRunFilePath()));
    PromptScript restore;
    restore.answer(vbOK);
    MsgBoxPrompts prompts;
    RestoreBackupsOfLastRun(prompts);
    // No question is asked, just the one message that there is nothing to restore.
    ASSERT_EQ(restore.messages().size(), 1u);
    EXPECT_TRUE(restore.messages()[0].prompt.startsWith("There is nothing to restore"));
}

} // namespace
