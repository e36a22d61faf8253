/*
 * Keeps a text note of what the last run saved and uses it to copy the backups back. RecordLastRun
 * stamps the note and hands it to WriteLastRun; later RestoreBackupsOfLastRun reads it with
 * ReadLastRun, has Refusal divide the entries into those that can be put back and those that
 * cannot, asks, copies, and writes the note again with what is left. The note on disk is the state
 * these calls share, and the hashes in it decide whether a file or backup is still the one the run
 * left.
 */
#include "safety/last_run.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/prompts.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Also the mark by which ReadLastRun knows its own file: with another text here, notes already on
// disk would be rejected.
const QString kHeading = QStringLiteral("Lexicant Last Run");
const QString kTitle = QStringLiteral("Restore Backups");
const QString kCrLf = QStringLiteral("\r\n");
// A confirmation lists this many files at most, then says how many more there are.
constexpr int kListedFiles = 15;

// Missing and unreadable files both come out as an empty hash. No readable file gives one, since
// even an empty file has a SHA-256 of 64 hex digits, so callers can test isEmpty alone.
QByteArray HashOrEmpty(const QString& sPath) {
    try {
        return FileExists(sPath) ? FileHash(sPath) : QByteArray();
    } catch (const VbError&) {
        return {}; // a file that cannot be read is never put back, nor put back over
    }
}

// Why a noted file cannot be put back now; empty when it can.
QString Refusal(const LastRunFile& entry) {
    // The backup is tested before the file and the first reason found is the one reported, so a
    // file that was changed and has also lost its backup is listed only for the backup.
    if (entry.backup.isEmpty())
        return QStringLiteral("no backup was made before the run");
    const QByteArray backup = HashOrEmpty(entry.backup);
    if (backup.isEmpty())
        return QStringLiteral("its backup ") + entry.backup + QStringLiteral(" is gone");
    if (backup != entry.backupHash)
        return QStringLiteral("its backup ") + entry.backup + QStringLiteral(" was replaced since");
    const QByteArray now = HashOrEmpty(entry.file);
    if (now.isEmpty())
        return QStringLiteral("it is no longer there (moved, renamed or deleted)");
    // An entry noted without a file hash has nothing to prove the file unchanged, so it is refused
    // as well.
    if (entry.fileHash.isEmpty() || now != entry.fileHash)
        return QStringLiteral("it was changed since the run saved it");
    return {};
}

// Indents each line by four blanks. Of 18 lines it shows 15 and then "... and 3 more"; an empty
// list gives just the indent.
QString Listed(const QStringList& lines) {
    QStringList shown = lines.mid(0, kListedFiles);
    if (lines.size() > kListedFiles)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - kListedFiles);
    return QStringLiteral("    ") + shown.join(kCrLf + QStringLiteral("    "));
}

} // namespace

QString LastRunFilePath() {
    return AppFile(QStringLiteral("LastRun.Fil"));
}

QByteArray FileHash(const QString& sPath) {
    const auto file = OpenForRead(sPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file's own error is tested beside the result of addData, so that a read that breaks off
    // cannot pass as the hash of the whole file.
    if (!hash.addData(file.get()) || file->error() != QFileDevice::NoError)
        throw VbError(ErrPathFileAccess);
    return hash.result().toHex();
}

void RecordLastRun(const QString& sProject, const std::vector<LastRunFile>& savedFiles) {
    LastRun run;
    // The moment of this call is noted as the end of the run, so call it after the last file is
    // saved.
    run.ended = Now();
    run.project = sProject;
    run.files = savedFiles;
    // A run that saved nothing leaves nothing to put back, and the backups of the run before it
    // have been made again over theirs.
    WriteLastRun(run);
}

// Having no note to delete counts as success.
bool ForgetLastRun() {
    try {
        if (FileExists(LastRunFilePath()))
            DeleteFile(LastRunFilePath());
        return true;
    } catch (const VbError&) {
        return false;
    }
}

void WriteLastRun(const LastRun& run) {
    // Deleting the note, rather than writing one without files, is what makes a later restore
    // answer that there is nothing to put back.
    if (run.files.empty()) {
        if (FileExists(LastRunFilePath()))
            DeleteFile(LastRunFilePath());
        return;
    }
    // Three lines of header, then one line per file with four fields between tabs; ReadLastRun
    // relies on this order and number.
    QStringList lines{kHeading, run.ended.toString(Qt::ISODate), run.project};
    for (const LastRunFile& f : run.files)
        lines << f.file + QLatin1Char('\t') + f.backup + QLatin1Char('\t') +
                     QString::fromLatin1(f.fileHash) + QLatin1Char('\t') +
                     QString::fromLatin1(f.backupHash);
    WriteTextFile(LastRunFilePath(), lines);
}

LastRun ReadLastRun() {
    const QStringList lines = ReadTextFile(LastRunFilePath());
    if (lines.size() < 3 || lines[0] != kHeading)
        throw VbError(ErrPathFileAccess, QStringLiteral("LastRun.Fil is not a note of a run"));
    LastRun run;
    run.ended = QDateTime::fromString(lines[1], Qt::ISODate);
    run.project = lines[2];
    // split keeps empty fields, so an entry without a backup still gives four: path, "", file
    // hash, "".
    for (const QString& line : lines.mid(3)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 4)
            throw VbError(ErrPathFileAccess, QStringLiteral("LastRun.Fil is not a note of a run"));
        run.files.push_back({fields[0], fields[1], fields[2].toLatin1(), fields[3].toLatin1()});
    }
    return run;
}

void RestoreBackupsOfLastRun(Prompts& prompts) {
    LastRun run;
    try {
        // Tested first so that the ordinary case of no note gets a plain notice and not the error
        // ReadLastRun would raise.
        if (!FileExists(LastRunFilePath())) {
            prompts.Ask(QStringLiteral("There is nothing to restore: the last run saved no file, "
                                       "or its files have been put back already."),
                        vbInformation | vbOKOnly, kTitle);
            return;
        }
        run = ReadLastRun();
    } catch (const VbError& e) {
        prompts.Ask(LoadStyleErrorText(e), vbExclamation | vbOKOnly, kTitle);
        return;
    }

    std::vector<LastRunFile> restorable;
    std::vector<LastRunFile> kept;
    QStringList names, refused;
    for (const LastRunFile& entry : run.files) {
        const QString why = Refusal(entry);
        if (why.isEmpty()) {
            restorable.push_back(entry);
            names << entry.file;
        } else {
            kept.push_back(entry);
            refused << entry.file + QStringLiteral(": ") + why;
        }
    }
    if (restorable.empty()) {
        prompts.Ask(QStringLiteral("None of the files of the last run can be put back:") + kCrLf +
                        Listed(refused),
                    vbExclamation | vbOKOnly, kTitle);
        return;
    }
    const QString ended = run.ended.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    QString question = QStringLiteral("Put these files of the last run (") + ended +
                       QStringLiteral(") back as they were before it?  The corrections of that "
                                      "run in them will be lost.") +
                       kCrLf + kCrLf + Listed(names);
    if (!refused.isEmpty())
        question += kCrLf + kCrLf + QStringLiteral("Left as they are:") + kCrLf + Listed(refused);
    // No is the default button, and any answer but Yes leaves the files and the note untouched.
    if (prompts.Ask(question, vbYesNo | vbQuestion | vbDefaultButton2, kTitle) != vbYes)
        return;

    prompts.Busy(true);
    QStringList failed;
    int restored = 0;
    // One failed copy does not stop the others. Its entry joins the refused ones in `kept`, so it
    // can be tried again later.
    for (const LastRunFile& entry : restorable) {
        try {
            CopyFile(entry.backup, entry.file);
            ++restored;
        } catch (const VbError& e) {
            failed << entry.file + QStringLiteral(": ") + LoadStyleErrorText(e);
            kept.push_back(entry);
        }
    }
    prompts.Busy(false);
    // Of three entries with one refused and one failed copy, one file is put back and two entries
    // stay. With none left, WriteLastRun deletes the note.
    run.files = kept;
    QString outcome = QStringLiteral("%1 file(s) put back from their backups.").arg(restored);
    try {
        // The copies are already made by now, so a failure here only adds a sentence to the
        // outcome.
        WriteLastRun(run);
    } catch (const VbError& e) {
        outcome += kCrLf +
                   QStringLiteral("The note of the run could not be brought up to date.  ") +
                   LoadStyleErrorText(e);
    }
    if (!failed.isEmpty())
        outcome += kCrLf + kCrLf + QStringLiteral("Unable to put back:") + kCrLf + Listed(failed);
    prompts.Ask(outcome, (failed.isEmpty() ? vbInformation : vbExclamation) | vbOKOnly, kTitle);
}
