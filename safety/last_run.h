#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class Prompts;

// The files that the last run saved, with the backups made before it, kept in the application
// folder ("LastRun.Fil") so that Run > Restore Backups of Last Run can put them back. Each file
// and backup is noted with the hash of its bytes as the run left it: a file changed since, or a
// backup written over since, is never put back.
struct LastRunFile {
    QString file;          // a file the run saved
    QString backup;        // its backup from before the run; empty when none was made
    QByteArray fileHash;   // SHA-256 of the file as the run left it, in hex
    QByteArray backupHash; // the same of the backup
};

struct LastRun {
    QDateTime ended;
    QString project; // the project or text file of the run
    std::vector<LastRunFile> files;
};

QString LastRunFilePath();

// SHA-256 of a file's bytes, in hex; throws VbError when it cannot be read.
QByteArray FileHash(const QString& sPath);

// Notes a run that has ended: each file it saved, with the hash of the bytes it wrote and that of
// the file's backup as it was made. Replaces the note of the run before. Throws VbError when it
// cannot be written.
void RecordLastRun(const QString& sProject, const std::vector<LastRunFile>& savedFiles);
// Removes the note of a run, so that a run whose note cannot be written leaves none that is
// stale; false when it stays.
bool ForgetLastRun();

// Reads the note: 53 when no run is noted; 75 when it is not one.
LastRun ReadLastRun();
// Writes it; with no file left in it the note is deleted.
void WriteLastRun(const LastRun& run);

// Run > Restore Backups of Last Run...: lists the files that can be put back and why the others
// cannot, asks, and copies each backup over its file. Files put back leave the note; the others
// stay in it. Every question and outcome goes through `prompts`.
void RestoreBackupsOfLastRun(Prompts& prompts);
