/*
 * Restores the files of a recorded run from their backups and checks what is asked, what is put
 * back and what is left alone. SetUp plays a whole run: it writes three files, backs them up,
 * overwrites them as a correction would and records the result in a note on disk.
 * RestoreBackupsOfLastRun then works from that note, with its questions answered by a script. A
 * file is put back only while both it and its backup are still as the run left them. Files put
 * back leave the note, and those refused stay in it.
 */
#include "safety/last_run.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/state.h"
#include "safety/activity_log.h"
#include "safety/backups.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Three files of a project, backed up as a run backs them up, then "corrected" and saved.
class LastRunTest : public AppFolderTest {
protected:
    ProjectStateRec m_options; // the project the test backs up or logs
    void SetUp() override {
        AppFolderTest::SetUp();
        // The time is fixed because the question shows when the run took place, to the minute:
        // 09:05:07 appears as 09:05.
        SetClock([] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); });
        QDir(m_appDir.path()).mkdir("BACKUPS");
        m_options.BackupDir = appFile("BACKUPS");
        m_options.BackupMode = VbTrue;
        for (const char* name : {"Main.frm", "Tools.bas", "Item.cls"}) {
            WriteBytes(workFile(name), QByteArray("before ") + name + "\r\n");
            m_files << workFile(name);
        }
        ActivityLog log;
        ScriptedPrompts prompts;
        const BackupResult backups = CreateBackups(m_files, m_options, log, prompts);
        m_backups = backups.made;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // incomplete set of backups.
        ASSERT_EQ(m_backups.size(), 3);
        std::vector<LastRunFile> saved;
        for (const QString& file : m_files) {
            WriteBytes(file, "after\r\n");
            // The note needs two hashes per file. The one taken after the "after" text is written
            // shows later whether the file was edited since the run, and the one from
            // CreateBackups shows whether the backup was replaced. Hashing the file before the
            // write would make every file look changed.
            saved.push_back(
                {file, m_backups.value(file), FileHash(file), backups.hashes.value(file)});
        }
        RecordLastRun(workFile("Inventory.vbp"), saved);
    }

    // Restore Backups of Last Run with the questions answered from the script.
    static void restore(Prompts& prompts) { RestoreBackupsOfLastRun(prompts); }

    QStringList m_files;
    // Maps the full path of each file to the full path of its backup.
    QHash<QString, QString> m_backups;
};

TEST_F(LastRunTest, PutsTheSavedFilesBackAfterAConfirmationThatListsThem) {
    ScriptedPrompts script;
    // The first answer is for the question and the second for the message that reports the result.
    script.answer(vbYes).answer(vbOK);
    restore(script);
    ASSERT_EQ(script.messages().size(), 2u);
    const MsgBoxCall& question = script.messages()[0];
    EXPECT_EQ(question.title, "Restore Backups");
    EXPECT_EQ(question.buttons(), vbYesNo);
    // The second button is No, so pressing Enter without reading changes nothing.
    EXPECT_EQ(question.defaultButton(), vbDefaultButton2);
    EXPECT_TRUE(question.prompt.contains("(2026-03-04 09:05)"));
    for (const QString& file : m_files)
        EXPECT_TRUE(question.prompt.contains(file)) << file.toStdString();
    EXPECT_FALSE(question.prompt.contains("Left as they are"));
    EXPECT_EQ(script.messages()[1].prompt, "3 file(s) put back from their backups.");
    for (const QString& file : m_files)
        EXPECT_TRUE(ReadBytes(file).startsWith("before ")) << file.toStdString();

    // Put back once: the note is gone, and a second restore has nothing to do.
    EXPECT_FALSE(QFile::exists(LastRunFilePath()));
    ScriptedPrompts again;
    again.answer(vbOK);
    restore(again);
    ASSERT_EQ(again.messages().size(), 1u);
    EXPECT_TRUE(again.messages()[0].prompt.startsWith("There is nothing to restore"));
}

// After a No the note stays on disk, so the restore can still be done later.
TEST_F(LastRunTest, NoChangesNothing) {
    ScriptedPrompts script;
    script.answer(vbNo);
    restore(script);
    for (const QString& file : m_files)
        EXPECT_EQ(ReadBytes(file), "after\r\n");
    EXPECT_TRUE(QFile::exists(LastRunFilePath()));
}

// Each file stands for one case: the first was edited, the second lost its backup and the third
// can be restored. One refusal must not keep the others from being put back.
TEST_F(LastRunTest, AFileChangedSinceOrABackupGoneOrWrittenOverIsLeftAsItIs) {
    WriteBytes(m_files[0], "edited by hand\r\n");            // changed since the run
    ASSERT_TRUE(QFile::remove(m_backups.value(m_files[1]))); // its backup gone
    ScriptedPrompts script;
    script.answer(vbYes).answer(vbOK);
    restore(script);
    ASSERT_EQ(script.messages().size(), 2u);
    const QString question = script.messages()[0].prompt;
    const qsizetype left = question.indexOf("Left as they are:");
    ASSERT_GT(left, 0);
    EXPECT_TRUE(question.mid(left).contains(m_files[0] + ": it was changed since the run"));
    EXPECT_TRUE(question.mid(left).contains(m_files[1] + ": its backup"));
    // Files to be put back are listed before the heading for those left alone, so a smaller
    // position means the third file is in the first group.
    EXPECT_LT(question.indexOf(m_files[2]), left);
    EXPECT_EQ(ReadBytes(m_files[0]), "edited by hand\r\n");
    EXPECT_EQ(ReadBytes(m_files[1]), "after\r\n");
    EXPECT_EQ(ReadBytes(m_files[2]), "before Item.cls\r\n");

    // The files left stay in the note; once every one is refused, nothing is asked.
    const LastRun note = ReadLastRun();
    // Only the restored third file has left the note.
    ASSERT_EQ(note.files.size(), 2u);
    ScriptedPrompts none;
    // A single answer is enough, because with no file to restore there is a notice and no
    // question.
    none.answer(vbOK);
    restore(none);
    ASSERT_EQ(none.messages().size(), 1u);
    EXPECT_TRUE(none.messages()[0].prompt.startsWith("None of the files of the last run"));
    EXPECT_EQ(none.messages()[0].icon(), vbExclamation);

    // A backup written over since (another project's file of the same name) is refused too.
    WriteBytes(m_files[0], "after\r\n");
    // The file itself has its "after" text again and so matches its hash. Only the check on the
    // backup can refuse it now.
    WriteBytes(m_backups.value(m_files[0]), "someone else's Main.frm\r\n");
    ScriptedPrompts over;
    over.answer(vbOK);
    restore(over);
    ASSERT_EQ(over.messages().size(), 1u);
    EXPECT_TRUE(over.messages()[0].prompt.contains("was replaced since"));
}

TEST_F(LastRunTest, ARunThatSavedNothingLeavesNothingToRestoreAndABadNoteIsAnError) {
    // SetUp has already recorded a run, so an empty run must remove that note. Otherwise a restore
    // would go back to an older run.
    RecordLastRun(workFile("Inventory.vbp"), {});
    EXPECT_FALSE(QFile::exists(LastRunFilePath()));

    // An unreadable note is shown to the user as a message starting with "Error: " and does not
    // escape as an exception.
    WriteBytes(LastRunFilePath(), "not a note\r\n");
    ScriptedPrompts script;
    script.answer(vbOK);
    restore(script);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].icon(), vbExclamation);
    EXPECT_TRUE(script.messages()[0].prompt.startsWith("Error: "))
        << script.messages()[0].prompt.toStdString();
}

// SetUp's run has already left a Main.fr1. In overwrite mode the new run may write over it, but
// within the run Main.frx can't take the name just given to Main.frm.
TEST_F(LastRunTest, EachFileOfTheRunKeepsABackupOfItsOwn) {
    // Main.frm and Main.frx would share the backup name Main.fr1: the later one takes the next.
    WriteBytes(workFile("Main.frx"), "binary\r\n");
    ActivityLog log;
    ScriptedPrompts prompts;
    const BackupResult backups =
        CreateBackups({workFile("Main.frm"), workFile("Main.frx")}, m_options, log, prompts);
    EXPECT_EQ(backups.made.value(workFile("Main.frm")), appFile("BACKUPS/Main.fr1"));
    EXPECT_EQ(backups.made.value(workFile("Main.frx")), appFile("BACKUPS/Main.fr2"));
}

} // namespace
