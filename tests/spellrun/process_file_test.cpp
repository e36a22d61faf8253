/*
 * Runs ProcessFile on real files in a work folder and compares the bytes left on disk, the
 * counters of the run, the cancel flag and the log entries with what is expected. A test writes
 * its file, queues the answers to the dialogs in the order they will open, calls processFile and
 * then reads everything back. The run, its counters and the cancel flag belong to the fixture, so
 * loops that reuse them set them back before the next pass. The minute count of the run statistics
 * and the reading of a project's vocabulary are tested here too.
 */
#include "spellrun/process_file.h"

#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "safety/activity_log.h"
#include "project/project_vocabulary.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ProcessFile on one file, with the log of a project open.
class ProcessFileTest : public SpellTest {
protected:
    // The LOG folder has to exist and the options have to be filled in before OpenLogFile, which
    // is handed them; the tests read the entries back from LOG/App.LOG.
    void SetUp() override {
        SpellTest::SetUp();
        QDir(m_appDir.path()).mkdir("LOG");
        m_options.ProjectFile = "App.vbp";
        m_options.ProjectPath = m_workDir.path() + "/";
        m_options.LogActivities = VbTrue;
        m_options.LogDir = appFile("LOG");
        m_options.ReadOnlyAction = 1;
        m_options.CheckAllFiles = VbTrue;
        m_log.enabled = true;
        OpenLogFile(m_log, m_options);
    }
    // The lock is given up before the base class tears down, so that the next test does not start
    // with it held.
    void TearDown() override {
        ReleaseProcessFileLock();
        SpellTest::TearDown();
    }
    // The entries written since the heading.
    QStringList logEntries() const {
        // The log ends in a line end, so the split leaves an empty last piece, which is dropped.
        // The first three lines are the heading.
        QStringList lines = QString::fromLatin1(ReadBytes(appFile("LOG/App.LOG"))).split("\r\n");
        lines.removeLast();
        return lines.mid(3);
    }
};

// What tells whether a file was replaced or touched: its inode and modification time.
using FileIdentity = std::pair<ino_t, qint64>;
FileIdentity IdentityOf(const QString& sPath) {
    struct stat st {};
    ::stat(QFile::encodeName(sPath).constData(), &st);
    // The seconds are scaled to nanoseconds before the rest is added, so two writes within the
    // same second can still be told apart.
    return {st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// 450 lines of a module: a quoted text on every line, misspelled on the given lines.
QByteArray LongModule(const std::vector<int>& misspelledLines) {
    QByteArray bytes;
    for (int n = 1; n <= 450; ++n) {
        const bool bad =
            std::find(misspelledLines.begin(), misspelledLines.end(), n) != misspelledLines.end();
        // The number makes each line different, so a line lost, doubled or moved shows in the
        // comparison of the bytes.
        bytes += "    s = \"" + QByteArray(bad ? "Helo" : "Hello") + " line " +
                 QByteArray::number(n) + "\"";
        if (n < 450)
            bytes += "\r\n"; // the last line has no end
    }
    return bytes;
}

TEST_F(ProcessFileTest, ALongFileIsCheckedInBlocksAndRewrittenWithEveryLine) {
    const QString path = workFile("Big.bas");
    // The slips sit on the first line, on the last one, which has no line end, and on the
    // neighbours 200 and 201 in the middle.
    const QByteArray original = LongModule({1, 200, 201, 450});
    WriteBytes(path, original);
    {
        PromptScript script;
        // PopupChange corrects one occurrence, so the same slip is asked about again on each of
        // the four lines.
        for (int i = 0; i < 4; ++i)
            script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"));
        processFile(path);
    }
    // "Hello" does not contain "Helo", so the replacement touches the misspelled lines alone.
    QByteArray expected = original;
    expected.replace("Helo", "Hello");
    EXPECT_EQ(ReadBytes(path), expected); // the last line still without an end
    EXPECT_EQ(run().counters.LinesProcessed, 450);
    EXPECT_EQ(run().counters.FilesProcessed, 1);
    EXPECT_FALSE(m_prompts.Cancel().Requested());
    EXPECT_EQ(logEntries(),
              QStringList({"Spell Checking: " + path, "Changes to: " + path + " saved to disk."}));
}

TEST_F(ProcessFileTest, ACancelInTheFirstBlockCopiesTheRestAndAsksWhetherToSave) {
    for (const int answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer);
        const QString path = workFile("Big.bas");
        const QByteArray original = LongModule({5, 100, 300});
        WriteBytes(path, original);
        // Both passes share one run, so the counters, the number of changed words and the cancel
        // flag left by the first pass are cleared.
        run().counters = RunCounters{};
        runEngine().SetWordsChanged(0);
        m_prompts.Cancel().Clear();
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"))
            .onDialog("frmWordNotFound", PopupCancel("Helo"))
            .onDialog("frmCorrectWord", CorrectCancel("Helo line 100"))
            .answer(answer);
        processFile(path);

        QByteArray saved = original;
        saved.replace("Helo line 5\"", "Hello line 5\"");
        EXPECT_EQ(ReadBytes(path), answer == vbYes ? saved : original);
        EXPECT_TRUE(m_prompts.Cancel().Requested());
        // The line on which the run was cancelled is not counted: 100 - 1 = 99. The file itself
        // counts as processed whichever answer is given.
        EXPECT_EQ(run().counters.LinesProcessed, 99);
        EXPECT_EQ(run().counters.FilesProcessed, 1);
        EXPECT_EQ(StatusLine(), QString()); // no main window: nothing to show it in
        ASSERT_EQ(script.messages().size(), 1u);
        const MsgBoxCall& question = script.messages()[0];
        EXPECT_EQ(question.prompt,
                  "Spell checking was cancelled.  Save changes to current file: " + path + "?");
        EXPECT_EQ(question.style, vbYesNo | vbDefaultButton1);
        EXPECT_EQ(question.title, QStringLiteral("Save Changes?"));
        EXPECT_EQ(logEntries().back(),
                  "Changes to: " + path + (answer == vbYes ? " saved to disk." : " were aborted."));
        // Only saved changes count.
        EXPECT_EQ(runEngine().WordsChanged(), answer == vbYes ? 1 : 0);
    }
}

// The status line, "Save Changes?" and the log name the file as it is named on disk: a path in
// other letter cases names nothing where case matters. A name that is not UTF-8 is checked and
// written back under its own bytes, and shown with U+FFFD for the byte.
TEST_F(ProcessFileTest, FilesAreShownAsNamedOnDiskAndWrittenBackUnderTheirOwnNames) {
    QLabel status;
    // The status line is shown through this global pointer. The label is local to the test, so the
    // pointer is set back to null at the end.
    frmMain.lblInfo = &status;
    const QByteArray folder = QFile::encodeName(m_workDir.path());
    const struct {
        QByteArray onDisk; // the name's bytes
        QString asked;     // as the project file gives it
        QString shown;
    } cases[] = {
        {"CItem.cls", "CITEM.CLS", "CItem.cls"},
        {"caf\xE9.bas", QString::fromUtf8("CAF\u00c9.BAS"), QString::fromUtf8("caf\ufffd.bas")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // The file is made with the system calls from raw bytes, because a lone 0xE9 is not valid
        // UTF-8 and would not survive a trip through QString.
        const QByteArray raw = folder + "/" + c.onDisk;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray text = "s = \"Helo\"\r\nt = \"Helo\"\r\n";
        ASSERT_EQ(::write(fd, text.constData(), text.size()), text.size());
        ::close(fd);
        m_prompts.Cancel().Clear();
        // Opening the log again starts it afresh, so this pass finds its own entries right after
        // the three heading lines.
        OpenLogFile(m_log, m_options);
        const QString shown = m_workDir.path() + "/" + c.shown;
        QString shownWhileChecking;
        PromptScript script;
        script
            .onDialog("frmWordNotFound",
                      [&](QDialog& d) {
                          // The status line is read while the popup is open, which is when the
                          // check is under way. PopupChange returns the handler that answers the
                          // dialog, and it is then called with this one.
                          shownWhileChecking = StatusLine();
                          PopupChange("Helo", "Hello")(d);
                      })
            .onDialog("frmWordNotFound", PopupCancel("Helo"))
            .onDialog("frmCorrectWord", CorrectCancel("Helo"))
            .answer(vbYes);
        // The path is given in the project file's letter case, such as CITEM.CLS for a file named
        // CItem.cls on disk.
        processFile(workFile(c.asked));

        EXPECT_EQ(shownWhileChecking, "Spell Checking: " + shown + "...   Press <Esc> To Cancel.");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].prompt,
                  "Spell checking was cancelled.  Save changes to current file: " + shown + "?");
        // Read as UTF-8, unlike in logEntries(), because the shown name may hold U+FFFD, which
        // Latin-1 has no byte for.
        QStringList log = QString::fromUtf8(ReadBytes(appFile("LOG/App.LOG"))).split("\r\n");
        EXPECT_EQ(log.mid(3, 2), QStringList({"Spell Checking: " + shown,
                                              "Changes to: " + shown + " saved to disk."}));
        QFile written(PathFromNative(raw));
        // Opened by descriptor, again to reach the file by its raw bytes; AutoCloseHandle makes
        // QFile close the descriptor.
        const int in = ::open(raw.constData(), O_RDONLY);
        ASSERT_GE(in, 0);
        ASSERT_TRUE(written.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        // The first "Helo" was corrected and the second was cancelled, so one correction is saved.
        EXPECT_EQ(written.readAll(), QByteArray("s = \"Hello\"\r\nt = \"Helo\"\r\n"));
        ::unlink(raw.constData());
        // With the file unlinked the folder must be empty: nothing was written under the asked
        // name or the shown one, and no work file was left behind.
        EXPECT_EQ(QDir(m_workDir.path()).entryList(QDir::Files), QStringList());
    }
    frmMain.lblInfo = nullptr;
}

TEST_F(ProcessFileTest, FilesComeBackByteForByteInTheirOwnLineEndsAndEncoding) {
    // The bytes 0x81 and 0x8D in cp1252.bas are unassigned in Windows-1252, yet they have to come
    // back as they were.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray expected; // empty: the bytes themselves
    } cases[] = {
        {"lf.bas", "Dim a\ns = \"Hello\"\n' a remark\n", {}},
        {"mixed.bas", "Dim a\r\ns = \"Hello\"\nx = 1\r' note\r\n\r\n", {}},
        {"cp1252.bas", "Dim caf\xe9\r\ns = \"\x93Hello\x94 \x81\x8d\"\r\nDim na\xefve\r\n", {}},
        {"utf8.bas", "Dim caf\xc3\xa9 \xe2\x80\x93 x\ns = \"\xe2\x80\x9cHello\xe2\x80\x9d\"\n", {}},
        {"nolast.bas", "s = \"Hello\"\nx = 1", {}},
        // A last line without an end keeps having none, corrected or not.
        {"fixed-nolast.bas", "s = \"Helo\"\r\nx = 1", "s = \"Hello\"\r\nx = 1"},
        {"fixed-last.bas", "x = 1\ns = \"Helo\"", "x = 1\ns = \"Hello\""},
        {"empty.bas", "", {}},
        {"fixed-utf8.bas", "Dim caf\xc3\xa9\ns = \"Helo \xe2\x80\x9cthere\xe2\x80\x9d\"\n",
         "Dim caf\xc3\xa9\ns = \"Hello \xe2\x80\x9cthere\xe2\x80\x9d\"\n"},
        {"fixed-cp1252.bas", "Dim caf\xe9\rs = \"Helo \x93there\x94\"\r",
         "Dim caf\xe9\rs = \"Hello \x93there\x94\"\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workFile(c.name);
        WriteBytes(path, c.bytes);
        PromptScript script;
        // The name of a case decides whether a popup is expected: the "fixed" files hold one
        // "Helo" each, the others nothing to ask about.
        if (QByteArray(c.name).startsWith("fixed"))
            script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"));
        // Taken after the test's own write, so that a difference can come only from processFile.
        const FileIdentity before = IdentityOf(path);
        processFile(path);
        EXPECT_EQ(ReadBytes(path), c.expected.isEmpty() ? c.bytes : c.expected);
        if (c.expected.isEmpty()) {
            // Nothing corrected: not rewritten at all.
            EXPECT_EQ(logEntries().back(), "No changes to: " + path + ".");
            EXPECT_EQ(IdentityOf(path), before);
        } else {
            EXPECT_EQ(logEntries().back(), "Changes to: " + path + " saved to disk.");
        }
    }
}

TEST_F(ProcessFileTest, MissingBinaryAndReadOnlyFilesArePassedOver) {
    // The length is given because the bytes hold a zero, at which a plain C string would end: 4
    // bytes and the 4 letters of "Helo" make 8.
    WriteBytes(workFile("Binary.frm"), QByteArray("\xfc\x03\x00\x01Helo", 8));
    WriteBytes(workFile("Locked.bas"), "s = \"Helo\"\r\n");
    QFile::setPermissions(workFile("Locked.bas"), QFileDevice::ReadOwner);
    const struct {
        const char* name;
        QString entry;
    } cases[] = {
        {"Gone.bas", workFile("Gone.bas") + " not found."},
        {"Binary.frm", workFile("Binary.frm") + " is not a text file.  Skipping."},
        {"Locked.bas", "File is read-only.  Skipping."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromptScript script;
        processFile(workFile(c.name));
        EXPECT_EQ(logEntries().back(), c.entry);
    }
    // A file passed over is not counted and does not cancel the run.
    EXPECT_EQ(run().counters.FilesProcessed, 0);
    EXPECT_EQ(ReadBytes(workFile("Binary.frm")), QByteArray("\xfc\x03\x00\x01Helo", 8));
    EXPECT_EQ(ReadBytes(workFile("Locked.bas")), "s = \"Helo\"\r\n");
    EXPECT_FALSE(m_prompts.Cancel().Requested());
}

// A file-size limit makes every write past it fail as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    // A copy would put the old limit back a second time, perhaps while another limit is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

TEST_F(ProcessFileTest, AWriteThatFailsPartWayLeavesTheSourceAsItWas) {
    // The disk fills while Process.Fil is written, or while the source is replaced (after the
    // user has said to save the changes made before a cancel).
    for (const bool whileReplacing : {false, true}) {
        SCOPED_TRACE(whileReplacing);
        const QString path = workFile("Big.bas");
        // Without slips the module is 11590 bytes long, well past the limit of 4096, so writing
        // stops part-way. That pass needs no dialogs; the other needs a correction to save and a
        // cancel to bring up the question.
        const QByteArray original = whileReplacing ? LongModule({5, 100}) : LongModule({});
        WriteBytes(path, original);
        m_prompts.Cancel().Clear();
        // Held by pointer so that the limit can begin in the middle of processFile and end before
        // the checks.
        std::unique_ptr<FileSizeLimit> limit;
        PromptScript script;
        if (whileReplacing)
            script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"))
                .onDialog("frmWordNotFound", PopupCancel("Helo"))
                .onDialog("frmCorrectWord", CorrectCancel("Helo line 100"));
        else
            limit = std::make_unique<FileSizeLimit>(4096);
        // The Save Changes question comes after Process.Fil is written: the limit starts there.
        SetMsgBoxResponder([&](const MsgBoxCall& call) {
            // This question starts the limit and is answered with Yes; whatever else is shown has
            // to be the error message of ProcessFile.
            if (call.title == QLatin1String("Save Changes?")) {
                limit = std::make_unique<FileSizeLimit>(4096);
                return int(vbYes);
            }
            EXPECT_EQ(call.title, QStringLiteral("ProcessFile"));
            EXPECT_TRUE(call.prompt.startsWith("Error:61,  ")) << call.prompt.toStdString();
            return int(vbOK);
        });
        processFile(path);
        // Lifted here because the next pass writes a Big.bas that is larger than the limit.
        limit.reset();
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_TRUE(m_prompts.Cancel().Requested());
        EXPECT_TRUE(logEntries().back().startsWith("Error:61,  "));
        EXPECT_TRUE(logEntries().back().endsWith(" occurred in routine: ProcessFile."));
        // No half-written file may stay beside the source.
        EXPECT_EQ(QDir(m_workDir.path()).entryList(QDir::Files), QStringList({"Big.bas"}));
    }
}

// From 10:00:59 to 10:01:01 is two seconds but one minute, while the 58 seconds from 10:00:01 to
// 10:00:59 are none.
TEST(RunStatisticsTest, MinutesAreMinuteBoundariesCrossed) {
    const QDate day(2026, 3, 4);
    const struct {
        QTime start, end;
        qint64 minutes;
    } cases[] = {{QTime(10, 0, 59), QTime(10, 1, 1), 1},
                 {QTime(10, 0, 1), QTime(10, 0, 59), 0},
                 {QTime(10, 0, 0), QTime(10, 0, 0), 0},
                 {QTime(10, 0, 0), QTime(11, 59, 59), 119},
                 {QTime(9, 59, 59), QTime(10, 0, 0), 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MinutesBetween(QDateTime(day, c.start), QDateTime(day, c.end)), c.minutes)
            << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
    // The date counts too: these 40 seconds cross midnight and make one minute.
    EXPECT_EQ(MinutesBetween(QDateTime(day, QTime(23, 59, 30)),
                             QDateTime(day.addDays(1), QTime(0, 0, 10))),
              1);
}

} // namespace

namespace {

// A file in a legacy code page is read in it and comes back byte for byte but for the correction,
// whether its code page was found from its bytes or chosen in the options.
TEST_F(ProcessFileTest, LegacyCodePagesComeBackButForTheCorrection) {
    // Shift-JIS text with bytes (0x80, 0xA0) that the code page gives no character of.
    const QByteArray sjis =
        "s = \"\x83\x74\x83\x40\x83\x43\x83\x8b Helo\" ' \x8a\x4a\x82\xad \x80\xa0\r\n"
        "MsgBox \"\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb7\x82\xa9\"\r\n";
    QByteArray fixed = sjis;
    fixed.replace("Helo", "Hello");
    for (const char* codePage : {"Automatic", "932"}) {
        SCOPED_TRACE(codePage);
        // Each pass drops the run and returns the options to their defaults, so what was found for
        // one code page does not help the other.
        m_run.reset();
        m_spelling = SpellingOptions();
        m_spelling.codePage = codePage;
        // The Japanese text in the same string as "Helo" must not be asked about, as a single
        // popup is queued.
        runEngine().SetSkipOtherScripts(true);
        const QString path = workFile("japan.bas");
        WriteBytes(path, sjis);
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello"));
        processFile(path);
        EXPECT_EQ(ReadBytes(path), fixed);
    }
}

// The project's own names: declared ones at once, names used as code in several places too.
TEST_F(ProcessFileTest, ProjectVocabularyFromTheProjectsFiles) {
    // "Amnt" stands three times as a field name and becomes known, "Helo" is used twice as code
    // and does not. "Wrold" and "Hlep" stand only in a string and a remark.
    WriteBytes(workFile("frmCalc.frm"), "VERSION 5.00\r\nBegin VB.Form frmCalc\r\n"
                                        "   Begin VB.TextBox txtTotl\r\n   End\r\nEnd\r\n"
                                        "Private Sub Form_Load()\r\n  Dim Cnto As Long, q\r\n"
                                        "  rs(\"Amnt\") = rs(\"Amnt\") + rs(\"Amnt\")\r\n"
                                        "  Helo = \"Wrold\" ' Hlep\r\n  Helo 1\r\nEnd Sub\r\n");
    // missing.bas does not exist, but its base name is expected among the known names all the
    // same.
    const ProjectVocabulary vocabulary =
        ProjectVocabulary::Read({workFile("frmCalc.frm"), workFile("missing.bas")});
    // Names are looked up without regard to letter case: txtTotl is found as "txttotl" and Cnto as
    // "CNTO".
    for (const char* known : {"frmCalc", "txttotl", "CNTO", "Amnt", "missing"})
        EXPECT_TRUE(vocabulary.Knows(known)) << known;
    for (const char* unknown : {"Helo", "Wrold", "Hlep", "Teh"})
        EXPECT_FALSE(vocabulary.Knows(unknown)) << unknown;
}

} // namespace
