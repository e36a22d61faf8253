/*
 * Backs up small files in a temporary work folder and checks the names of the copies, their
 * contents and the log lines written about them. list() creates a file and adds it to the run, and
 * run() opens a fresh log, calls CreateBackups and returns the log without its heading. BackupMode
 * chooses between overwriting one backup per file and moving through the digits 1 to 9. A file
 * that can't be copied is logged and passed over, while an error outside the copying itself brings
 * a message and ends the run. The files left without a backup are kept in m_withoutBackup for the
 * test to inspect.
 */
#include "safety/backups.h"

#include "common/state.h"
#include "safety/activity_log.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class BackupsTest : public AppFolderTest {
protected:
    ProjectStateRec m_options; // the project the test backs up or logs
    QStringList m_listed;      // its listed files, 1-based
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_appDir.path()).mkdir("LOG");
        QDir(m_appDir.path()).mkdir("BACKUPS");
        m_options.ProjectFile = "Inventory.vbp";
        m_options.ProjectPath = m_workDir.path() + "/";
        m_options.IsVBProject = VbTrue;
        m_options.LogActivities = VbTrue;
        // The folders on disk are LOG and BACKUPS, and the options spell them differently on
        // purpose. The tests read from the names on disk, so both folders must be found whatever
        // their letter case.
        m_options.LogDir = appFile("Log");
        m_options.BackupDir = appFile("Backups");
        m_options.BackupMode = VbTrue;
        // Slot 0 is a placeholder that keeps the list 1-based. run() drops it with mid(1) before
        // handing the files to CreateBackups.
        m_listed = QStringList({QString()});
    }

    void list(const QString& name, const QByteArray& content) {
        WriteBytes(workFile(name), content);
        m_listed << workFile(name);
    }

    // One run's backups, with the log lines they wrote.
    // One run's backups with nothing to ask.
    QStringList run() {
        // The script holds no answers, and the check below makes any message shown during the run
        // a test failure.
        ScriptedPrompts none;
        const QStringList lines = run(none);
        EXPECT_TRUE(none.messages().empty());
        return lines;
    }
    // Does the run for both overloads, letting a test supply the answers when it expects a
    // message.
    QStringList run(Prompts& prompts) {
        ActivityLog log;
        log.enabled = true;
        OpenLogFile(log, m_options);
        m_withoutBackup = CreateBackups(m_listed.mid(1), m_options, log, prompts).withoutBackup;
        // Destroying the file object closes the log and flushes it, which must happen before the
        // log is read.
        log.LogFileNo.reset();
        QStringList lines =
            QString::fromLatin1(ReadBytes(appFile("LOG/Inventory.LOG"))).split("\r\n");
        return lines.mid(3);
    }

    QStringList backups() const {
        return QDir(appFile("BACKUPS")).entryList(QDir::Files, QDir::Name);
    }

    QStringList m_withoutBackup; // what the last run's backups returned
};

// The digit replaces a character instead of being added, so the name keeps its length. BackupPath
// puts in a slash only where the folder doesn't end with one.
TEST_F(BackupsTest, NamesReplaceTheLastCharacterWithTheDigit) {
    EXPECT_EQ(BackupName("frmMain.frm", 1), QStringLiteral("frmMain.fr1"));
    EXPECT_EQ(BackupName("Tools.bas", 2), QStringLiteral("Tools.ba2"));
    EXPECT_EQ(BackupPath("/b", "x.fr1"), QStringLiteral("/b/x.fr1"));
    EXPECT_EQ(BackupPath("/b/", "x.fr1"), QStringLiteral("/b/x.fr1"));
}

TEST_F(BackupsTest, OverwriteModeKeepsOneBackupPerFileAndLogsEachCopy) {
    list("frmMain.frm", "v1");
    list("Tools.bas", "tools");
    EXPECT_EQ(
        run(),
        QStringList(
            {"Creating backups of all listed files. ", "Overwriting old backup files...", "",
             // The folder as it is named on disk, not as the options spell it.
             "Copy: " + workFile("frmMain.frm") + "  to: " + appFile("BACKUPS") + "/frmMain.fr1",
             "Copy: " + workFile("Tools.bas") + "  to: " + appFile("BACKUPS") + "/Tools.ba1", "",
             ""}));
    WriteBytes(workFile("frmMain.frm"), "v2");
    // The second run writes over digit 1 again: a name counts as given only within one run, not
    // from run to run.
    run();
    // The sort is case-sensitive, so the capital T comes before the small f.
    EXPECT_EQ(backups(), QStringList({"Tools.ba1", "frmMain.fr1"}));
    EXPECT_EQ(ReadBytes(appFile("BACKUPS/frmMain.fr1")), "v2");
}

// With one file, run 1 writes frmMain.fr1 and run 9 writes frmMain.fr9. After that no digit is
// free.
TEST_F(BackupsTest, AlternateModeWalksTheDigitsAndWrapsToOne) {
    m_options.BackupMode = VbFalse;
    list("frmMain.frm", "run 1");
    for (int runNo = 1; runNo <= 9; ++runNo) {
        WriteBytes(workFile("frmMain.frm"), QByteArray("run ") + QByteArray::number(runNo));
        run();
    }
    EXPECT_EQ(backups().size(), 9);
    EXPECT_EQ(ReadBytes(appFile("BACKUPS/frmMain.fr9")), "run 9");
    // The tenth run deletes the digit-1 backup and writes it again; so does every later one.
    for (int runNo = 10; runNo <= 11; ++runNo) {
        WriteBytes(workFile("frmMain.frm"), QByteArray("run ") + QByteArray::number(runNo));
        // Run 10 leaves all nine digits taken again, so run 11 wraps to 1 as well. Digit 2 still
        // holds the content of run 2.
        const QStringList log = run();
        EXPECT_EQ(log[3], "Copy: " + workFile("frmMain.frm") + "  to: " + appFile("BACKUPS") +
                              "/frmMain.fr1");
        EXPECT_EQ(ReadBytes(appFile("BACKUPS/frmMain.fr1")), "run " + QByteArray::number(runNo));
        EXPECT_EQ(ReadBytes(appFile("BACKUPS/frmMain.fr2")), "run 2");
    }
}

// Digits 1 to 3 are taken for frmMain, so it gets 4. Tools has no backups at all, yet it also gets
// 4, because the search goes on from the digit the previous file reached.
TEST_F(BackupsTest, AlternateModeCarriesTheDigitFromFileToFile) {
    m_options.BackupMode = VbFalse;
    list("frmMain.frm", "main");
    list("Tools.bas", "tools");
    for (int d = 1; d <= 3; ++d)
        WriteBytes(appFile("BACKUPS/frmMain.fr" + QString::number(d)), "old");
    const QStringList log = run();
    EXPECT_EQ(log[1], QStringLiteral("Writing to alternate filenames..."));
    EXPECT_TRUE(log[3].endsWith("/frmMain.fr4"));
    EXPECT_TRUE(log[4].endsWith("/Tools.ba4"));
}

TEST_F(BackupsTest, AFileThatCannotBeCopiedIsLoggedAndTheOthersGoOn) {
    list("gone.frm", "");
    // The file is listed first and then removed, so the run is given a path that no longer exists.
    QFile::remove(workFile("gone.frm"));
    list("Tools.bas", "tools");
    const QStringList log = run();
    // The line says why, in the file layer's words.
    EXPECT_EQ(log[3], "Unable to backup: " + workFile("gone.frm") + "  Error:53,  File not found");
    EXPECT_TRUE(log[4].startsWith("Copy: "));
    EXPECT_EQ(ReadBytes(appFile("BACKUPS/Tools.ba1")), "tools");
    EXPECT_EQ(m_withoutBackup, QStringList()); // a missing file is "not found" in the run
}

// Only the backup folder is wrong here. The log has its own folder, so the failure can still be
// logged, and run() confirms that no message was shown.
TEST_F(BackupsTest, AMissingBackupFolderFailsEachCopyWithoutAMessage) {
    m_options.BackupDir = appFile("NoSuchFolder/");
    list("frmMain.frm", "main");
    const QStringList log = run();
    EXPECT_EQ(log[3],
              "Unable to backup: " + workFile("frmMain.frm") + "  Error:76,  Path not found");
    // The source file exists, so it is returned as lacking a backup, unlike the missing file in
    // the test above.
    EXPECT_EQ(m_withoutBackup, QStringList({workFile("frmMain.frm")}));
}

TEST_F(BackupsTest, AFileThatFailsWhenReadIsLoggedWithItsCauseAndGetsNoBackup) {
    // A file that opens but fails when read: this process's memory from address 0.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), workFile("Broken.bas")));
    // Added by hand because list() would write through the link.
    m_listed << workFile("Broken.bas");
    const QStringList log = run();
    EXPECT_EQ(log[3],
              "Unable to backup: " + workFile("Broken.bas") + "  Error:57,  Device I/O error");
    EXPECT_EQ(m_withoutBackup, QStringList({workFile("Broken.bas")}));
    // The failed read must not leave an empty or partial copy that could pass for a backup.
    EXPECT_EQ(backups(), QStringList());
}

// Deleting the old digit-1 backup is not part of copying a file, so its failure is treated as an
// error of the whole routine: one message, one log line and no further files.
TEST_F(BackupsTest, OtherFailuresAreReportedAndEndTheBackups) {
    ScriptedPrompts script;
    script.answer(vbOK);
    m_options.BackupMode = VbFalse;
    list("frmMain.frm", "main");
    list("Tools.bas", "tools");
    // A folder standing where the wrapped-around digit-1 backup must be deleted.
    for (int d = 2; d <= 9; ++d)
        WriteBytes(appFile("BACKUPS/frmMain.fr" + QString::number(d)), "old");
    // Digits 2 to 9 are taken by files and digit 1 by a folder, so the search wraps to 1 and tries
    // to delete something that is not a file.
    QDir(appFile("BACKUPS")).mkdir("frmMain.fr1");
    const QStringList log = run(script);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("CreateBackups"));
    EXPECT_EQ(script.messages()[0].icon(), vbCritical);
    EXPECT_TRUE(script.messages()[0].prompt.startsWith("Error:53,  File not found\r\nSee the "));
    EXPECT_EQ(log[3], QStringLiteral("Error:53,  File not found occurred in routine: "
                                     "CreateBackups."));
    EXPECT_FALSE(QFile::exists(appFile("BACKUPS/Tools.ba1")));
    // Both files are returned: the one that failed and the one never reached.
    EXPECT_EQ(m_withoutBackup, QStringList({workFile("frmMain.frm"), workFile("Tools.bas")}));
}

// In overwrite mode Main.frm gets Main.fr1, and Main.frx, which would get the same name, moves on
// to Main.fr2. UTILS.BAS gets digit 3 because the two Utils.bas files before it hold 1 and 2 when
// letter case is ignored.
TEST_F(BackupsTest, NoTwoFilesOfARunShareABackup) {
    // One name in two folders, names that differ only in their last character or in letter
    // case: each file takes the next number its backup name has not been given in this run.
    list("a/Utils.bas", "a utils");
    list("b/Utils.bas", "b utils");
    list("Main.frm", "main form");
    list("Main.frx", "main binary");
    list("c/UTILS.BAS", "c utils");
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite);
        // The folder is emptied for each mode, so backups from the first pass don't count as taken
        // digits in the second.
        QDir(appFile("BACKUPS")).removeRecursively();
        QDir(m_appDir.path()).mkdir("BACKUPS");
        m_options.BackupMode = ToFlag(overwrite);
        // Alternate mode, with every digit taken: the wrap must not delete this run's backups.
        if (!overwrite)
            for (int d = 3; d <= 9; ++d)
                WriteBytes(appFile("BACKUPS/Utils.ba" + QString::number(d)), "old");
        const QStringList log = run();
        const QString to = "  to: " + appFile("BACKUPS/");
        // Exact names are compared in overwrite mode only. The check on the contents below covers
        // both modes.
        if (overwrite) {
            EXPECT_EQ(log.mid(3, 5),
                      QStringList({"Copy: " + workFile("a/Utils.bas") + to + "Utils.ba1",
                                   "Copy: " + workFile("b/Utils.bas") + to + "Utils.ba2",
                                   "Copy: " + workFile("Main.frm") + to + "Main.fr1",
                                   "Copy: " + workFile("Main.frx") + to + "Main.fr2",
                                   "Copy: " + workFile("c/UTILS.BAS") + to + "UTILS.BA3"}));
        }
        QStringList contents;
        for (const QString& name : backups())
            contents << QString::fromLatin1(ReadBytes(appFile("BACKUPS/" + name)));
        // Old backups may be replaced or kept, so they are left out. Each of the five contents
        // must remain exactly once, and a backup written over by another file of the run would be
        // absent here.
        contents.removeAll("old");
        contents.sort();
        EXPECT_EQ(contents,
                  QStringList({"a utils", "b utils", "c utils", "main binary", "main form"}));
        EXPECT_EQ(m_withoutBackup, QStringList());
    }
}

} // namespace
