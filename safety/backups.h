#pragma once

#include "common/state.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Prompts;
struct ActivityLog;

// The name of a file's backup: its name with the last character replaced by the digit.
QString BackupName(const QString& sFileName, int digit);
// The backup's path: the backup folder, a "/" unless it ends with one, then the backup name.
QString BackupPath(const QString& sBackupDir, const QString& sBackupName);

// What the backups before a run gave.
struct BackupResult {
    QHash<QString, QString> made;      // each file's path to its backup's
    QHash<QString, QByteArray> hashes; // each file's path to its backup's hash, as it was made
    QStringList withoutBackup; // files that exist but got no backup: the run must not rewrite them
};

// Copies every listed file (sFiles, the project's files in their order) into the backup folder
// of the options before a run: overwriting the backups of earlier runs, or under the next free
// alternate name. Within one run no two files share a backup: a name another file took takes
// the next number. A file that cannot be copied is logged and passed over; any other failure is
// reported in a "CreateBackups" message and ends the backups, never the run.
BackupResult CreateBackups(const QStringList& sFiles, const ProjectStateRec& options,
                           ActivityLog& log, Prompts& prompts);
