#include "safety/backups.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/prompts.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"

namespace {

QString FileNameOf(const QString& sPath) {
    QString folder, name;
    SplitPath(sPath, folder, name);
    return name;
}

// The copy of one file; false when it failed, which is logged and passed over.
bool CopyOne(const QString& sSource, const QString& sBackup) {
    try {
        CopyFile(sSource, sBackup);
    } catch (const VbError&) {
        return false;
    }
    return true;
}

} // namespace

QString BackupName(const QString& sFileName, int digit) {
    return sFileName.left(sFileName.size() - 1) + QString::number(digit);
}

QString BackupPath(const QString& sBackupDir, const QString& sBackupName) {
    return sBackupDir.endsWith(QLatin1Char('/')) ? sBackupDir + sBackupName
                                                 : sBackupDir + QLatin1Char('/') + sBackupName;
}

QHash<QString, QString> CreateBackups(const QStringList& sFiles, const ProjectStateRec& options,
                                      ActivityLog& log, Prompts& prompts) {
    QHash<QString, QString> made;
    QHash<QString, QString> madeFor; // each backup's path to the file it holds
    prompts.Busy(true);
    prompts.Status(QStringLiteral("Creating backups..."));
    prompts.Yield();
    try {
        WriteToLog(log, QStringLiteral("Creating backups of all listed files. "));
        WriteToLog(log, options.BackupMode ? QStringLiteral("Overwriting old backup files...")
                                           : QStringLiteral("Writing to alternate filenames..."));
        WriteToLog(log, QString());
        int digit = 1;
        for (const QString& source : sFiles) {
            const QString name = FileNameOf(source);
            QString backup = BackupPath(options.BackupDir, BackupName(name, digit));
            if (!options.BackupMode) {
                // The next free digit from where the last file stopped; past 9 the digit-1
                // backup is deleted and written again.
                while (PathExists(backup)) {
                    if (++digit == 10) {
                        digit = 1;
                        backup = BackupPath(options.BackupDir, BackupName(name, digit));
                        DeleteFile(backup);
                    } else {
                        backup = BackupPath(options.BackupDir, BackupName(name, digit));
                    }
                    prompts.Yield();
                }
            }
            if (CopyOne(source, backup)) {
                // A backup that a later file of the run writes over is no longer the earlier's.
                if (const auto earlier = madeFor.constFind(backup); earlier != madeFor.constEnd())
                    made.remove(earlier.value());
                made.insert(source, backup);
                madeFor.insert(backup, source);
                WriteToLog(log,
                           QStringLiteral("Copy: ") + source + QStringLiteral("  to: ") + backup);
            } else
                WriteToLog(log, QStringLiteral("Unable to backup: ") + source);
        }
    } catch (const VbError& e) {
        prompts.Busy(false);
        prompts.Ask(RunStyleErrorText(e), vbCritical | vbOKOnly, QStringLiteral("CreateBackups"));
        try {
            WriteToLog(log, RunStyleErrorLogLine(e, QStringLiteral("CreateBackups")));
        } catch (const VbError&) {
            // The log itself failed: the message box has told the user.
        }
    }
    prompts.Busy(false);
    try {
        WriteToLog(log, QString());
    } catch (const VbError&) {
        // As above: reported once already when the log is what fails.
    }
    return made;
}
