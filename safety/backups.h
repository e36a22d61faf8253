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

// Copies every listed file (sFiles, the project's files in their order) into the backup folder
// of the options before a run: overwriting the backups of earlier runs, or under the next free
// alternate name. A file that cannot be copied is logged and passed over; any other failure is
// reported in a "CreateBackups" message and ends the backups, never the run. Returns the backups
// made: each file's path to its backup's.
QHash<QString, QString> CreateBackups(const QStringList& sFiles, const ProjectStateRec& options,
                                      ActivityLog& log, Prompts& prompts);
