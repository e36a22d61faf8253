/*
 * Checks the activity log from opening to failure by writing real files into a temporary
 * application folder and comparing the bytes read back. Each test fills the option record, starts
 * a log through open(), writes entries with WriteToLog and closes the file before reading it. The
 * options decide both where the log goes and whether anything is written. The clock is fixed in
 * SetUp, so the date and time in the heading can be compared exactly. Failures are expected to
 * arrive as VbError exceptions carrying Visual Basic error numbers.
 */
#include "safety/activity_log.h"

#include "common/clock.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ActivityLogTest : public AppFolderTest {
protected:
    ProjectStateRec m_options; // the project the test backs up or logs
    void SetUp() override {
        AppFolderTest::SetUp();
        // The folder has to exist before a log is opened: a missing one is error 76, as
        // FailuresReachTheCaller shows.
        QDir(m_appDir.path()).mkdir("LOG");
        m_options.ProjectPath = "/Work/VB/";
        m_options.ProjectFile = "Payroll.vbp";
        m_options.LogDir = appFile("LOG");
        m_options.LogActivities = VbTrue;
        SetClock([] { return QDateTime(QDate(2026, 3, 5), QTime(17, 8, 9)); });
    }

    // Starts the log of a run with the open file's options.
    void open() {
        // The flag is set before OpenLogFile runs, so it holds its new value even when opening
        // throws. The full-disk check below relies on that.
        m_log.enabled = m_options.LogActivities != VbFalse;
        OpenLogFile(m_log, m_options);
    }

    ActivityLog m_log;
};

TEST_F(ActivityLogTest, HeadingAndEntriesAreCrLfLinesOf8BitText) {
    // A closing "/" on the log folder gets no second one.
    for (const QString& dir : {appFile("LOG"), appFile("LOG") + "/"}) {
        m_options.LogDir = dir;
        open();
        WriteToLog(m_log, "Spell Checking: /work/vb/main.frm");
        WriteToLog(m_log, "");
        WriteToLog(m_log, "Spell check completed.\r\nStatistics: \u00e9");
        // QFile buffers its writes, so the file is closed before its bytes are read back.
        m_log.LogFileNo->close();
        EXPECT_EQ(ReadBytes(appFile("LOG/Payroll.LOG")),
                  QByteArray("Log of activities for project (or file): \r\n"
                             "/Work/VB/Payroll.vbp - Date and Time: 03-05-2026, 17:08:09\r\n"
                             "\r\n"
                             "Spell Checking: /work/vb/main.frm\r\n"
                             "\r\n"
                             "Spell check completed.\r\nStatistics: \xe9\r\n"));
    }
}

// The first name has Cyrillic letters that Windows-1252 lacks. The second uses only letters it
// has, but there they would be the bytes C3 A9, which UTF-8 reads as a single é.
TEST_F(ActivityLogTest, NamesOutsideWindows1252AreWrittenAsTheyAre) {
    // The log turns to UTF-8 at the first entry that needs it, entries before it included.
    const QString names[] = {QString::fromUtf8("/work/\u0436\u0443\u0440/main.frm"),
                             QString::fromUtf8("/work/r\u00c3\u00a9sum\u00c3\u00a9/main.frm")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        open();
        WriteToLog(m_log, QString::fromUtf8("Copy: /work/caf\u00e9.bas"));
        WriteToLog(m_log, "Spell Checking: " + name);
        WriteToLog(m_log, QString::fromUtf8("\u00e9"));
        m_log.LogFileNo->close();
        const QByteArray bytes = ReadBytes(appFile("LOG/Payroll.LOG"));
        // Decoding by the detected encoding compares the text a reader of the log would get,
        // including the é written before and after the name.
        EXPECT_EQ(DecodeText(bytes, DetectEncoding(bytes)),
                  QString::fromUtf8("Log of activities for project (or file): \r\n"
                                    "/Work/VB/Payroll.vbp - Date and Time: 03-05-2026, 17:08:09\r\n"
                                    "\r\nCopy: /work/caf\u00e9.bas\r\nSpell Checking: ") +
                      name + QString::fromUtf8("\r\n\u00e9\r\n"));
    }
}

// Everything from the first dot on is replaced, so My.Big.vbp gives My.LOG. Makefile has no dot,
// so nothing of its name is kept and the log is called just LOG.
TEST_F(ActivityLogTest, NameFollowsTheFirstDotOfTheOpenFile) {
    const struct {
        const char* file;
        const char* log;
    } cases[] = {
        {"Payroll.vbp", "Payroll.LOG"},
        {"Payroll.mak", "Payroll.LOG"},
        {"Payroll.txt", "Payroll.LOG"},
        {"My.Big.vbp", "My.LOG"},
        {"Makefile", "LOG"},
    };
    for (const auto& c : cases) {
        m_options.ProjectFile = c.file;
        EXPECT_EQ(LogFilePath(m_options), appFile("LOG/") + c.log) << c.file;
    }
}

TEST_F(ActivityLogTest, ANewRunReplacesTheLogOfTheSameName) {
    // The old content is far longer than the new heading, so a log opened without truncation would
    // still show its tail of Qs.
    WriteBytes(appFile("LOG/Payroll.LOG"), QByteArray(5000, 'Q'));
    m_options.ProjectFile = "Payroll.txt";
    open();
    m_log.LogFileNo->close();
    const QByteArray log = ReadBytes(appFile("LOG/Payroll.LOG"));
    EXPECT_TRUE(log.startsWith("Log of activities")) << log.left(40).constData();
    EXPECT_FALSE(log.contains("QQQ"));
}

// Opening with logging off still creates the file, but neither the heading nor an entry goes into
// it.
TEST_F(ActivityLogTest, NothingIsWrittenWhileLoggingIsOff) {
    m_options.LogActivities = VbFalse;
    m_log.enabled = false;
    // No log has been opened yet. With logging off that is no error, while with logging on the
    // same call throws, as the last check of the next test shows.
    EXPECT_NO_THROW(WriteToLog(m_log, "entry"));
    open();
    WriteToLog(m_log, "entry");
    m_log.LogFileNo->close();
    EXPECT_EQ(ReadBytes(appFile("LOG/Payroll.LOG")), QByteArray());
}

TEST_F(ActivityLogTest, FailuresReachTheCaller) {
    // A missing log folder.
    m_options.LogDir = appFile("NoSuchFolder");
    try {
        open();
        ADD_FAILURE() << "no error for a missing log folder";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 76);
    }

    // A folder in the way of the log.
    m_options.LogDir = appFile("LOG");
    // The folder takes the exact path of the log file, so the log folder is found and it is the
    // opening of the file that fails.
    QDir(appFile("LOG")).mkdir("Payroll.LOG");
    try {
        open();
        ADD_FAILURE() << "no error for a folder in the way";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 75);
    }

    // A log that no longer takes writes (a full disk).
    m_log.LogFileNo = std::make_unique<QFile>("/dev/full");
    // Linux lets /dev/full be opened and refuses the data with a disk-full error. Since QFile
    // buffers, WriteToLog can report this only by flushing the entry before it returns.
    ASSERT_TRUE(m_log.LogFileNo->open(QIODevice::WriteOnly));
    try {
        WriteToLog(m_log, "entry");
        ADD_FAILURE() << "no error for a full disk";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 61);
    }

    // Logging on but no log open.
    m_log.LogFileNo.reset();
    EXPECT_THROW(WriteToLog(m_log, "entry"), VbError);
}

} // namespace
