#include "safety/backups.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/prompts.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "safety/last_run.h"

#include <QSet>

#include <optional>

namespace {

QString FileNameOf(const QString& sPath) {
    QString folder, name;
    SplitPath(sPath, folder, name);
    return name;
}

// The copy of one file: the error that stopped it, or none. A failed copy is logged with its
// cause and passed over.
std::optional<VbError> CopyOne(const QString& sSource, const QString& sBackup) {
    try {
        CopyFile(sSource, sBackup);
    } catch (const VbError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

QString BackupName(const QString& sFileName, int digit) {
    return sFileName.left(sFileName.size() - 1) + QString::number(digit);
}

QString BackupPath(const QString& sBackupDir, const QString& sBackupName) {
    return sBackupDir.endsWith(QLatin1Char('/')) ? sBackupDir + sBackupName
                                                 : sBackupDir + QLatin1Char('/') + sBackupName;
}

BackupResult CreateBackups(const QStringList& sFiles, const ProjectStateRec& options,
                           ActivityLog& log, Prompts& prompts) {
    BackupResult result;
    prompts.Busy(true);
    prompts.Status(QStringLiteral("Creating backups..."));
    prompts.Yield();
    qsizetype next = 0; // the first file not yet taken up
    try {
        WriteToLog(log, QStringLiteral("Creating backups of all listed files. "));
        WriteToLog(log, options.BackupMode ? QStringLiteral("Overwriting old backup files...")
                                           : QStringLiteral("Writing to alternate filenames..."));
        WriteToLog(log, QString());
        // Named as the folder and the files stand on disk.
        const QString dir = ResolvePath(options.BackupDir);
        // Backups written by this run, compared as the file layer finds names: ignoring case.
        QSet<QString> taken;
        int digit = 1;
        for (; next < sFiles.size(); ++next) {
            const QString source = ResolvePath(sFiles[next]);
            const QString name = FileNameOf(source);
            const auto named = [&](int d) { return BackupPath(dir, BackupName(name, d)); };
            int d = options.BackupMode ? 1 : digit;
            QString backup = named(d);
            if (!options.BackupMode) {
                // The next free digit from where the last file stopped; past 9 the digit-1
                // backup is deleted and written again, unless this run wrote it.
                bool wrapped = false;
                while (!wrapped && PathExists(backup)) {
                    if (++d == 10) {
                        d = 1;
                        backup = named(d);
                        wrapped = true;
                        if (!taken.contains(backup.toCaseFolded()))
                            DeleteFile(backup);
                    } else {
                        backup = named(d);
                    }
                    prompts.Yield();
                }
                digit = d;
            }
            // Another file of this run (one of the same name elsewhere) has that backup.
            for (int n = d + 1; taken.contains(backup.toCaseFolded()); ++n)
                backup = named(n);
            const std::optional<VbError> failure = CopyOne(source, backup);
            if (!failure) {
                taken.insert(backup.toCaseFolded());
                result.made.insert(sFiles[next], backup);
                try {
                    result.hashes.insert(sFiles[next], FileHash(backup));
                } catch (const VbError&) {
                    // A backup that cannot be read back is never put back: no hash is noted.
                }
                WriteToLog(log,
                           QStringLiteral("Copy: ") + source + QStringLiteral("  to: ") + backup);
            } else {
                if (FileExists(source))
                    result.withoutBackup.append(sFiles[next]);
                WriteToLog(log, QStringLiteral("Unable to backup: ") + source +
                                    QStringLiteral("  Error:") +
                                    QString::number(failure->number()) + QStringLiteral(",  ") +
                                    failure->description());
            }
        }
    } catch (const VbError& e) {
        prompts.Busy(false);
        prompts.Ask(RunStyleErrorText(e), vbCritical | vbOKOnly, QStringLiteral("CreateBackups"));
        try {
            WriteToLog(log, RunStyleErrorLogLine(e, QStringLiteral("CreateBackups")));
        } catch (const VbError&) {
            // The log itself failed: the message box has told the user.
        }
        for (; next < sFiles.size(); ++next)
            if (FileExists(sFiles[next]) && !result.withoutBackup.contains(sFiles[next]))
                result.withoutBackup.append(sFiles[next]);
    }
    prompts.Busy(false);
    try {
        WriteToLog(log, QString());
    } catch (const VbError&) {
        // As above: reported once already when the log is what fails.
    }
    return result;
}
