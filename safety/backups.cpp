#include "safety/backups.h"

#include "common/do_events.h"
#include "common/file_system.h"
#include "common/main_window.h"
#include "common/mouse_pointer.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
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

void CreateBackups() {
    const BusyPointer busy;
    SetStatusLine(QStringLiteral("Creating backups..."));
    DoEvents();
    try {
        WriteToLog(QStringLiteral("Creating backups of all listed files. "));
        WriteToLog(ProjectState.BackupMode ? QStringLiteral("Overwriting old backup files...")
                                           : QStringLiteral("Writing to alternate filenames..."));
        WriteToLog(QString());
        int digit = 1;
        for (int i = 1; i <= ProjectFilesCount(); ++i) {
            const QString& source = ProjectFiles[i];
            const QString name = FileNameOf(source);
            QString backup = BackupPath(ProjectState.BackupDir, BackupName(name, digit));
            if (!ProjectState.BackupMode) {
                // The next free digit from where the last file stopped; past 9 the digit-1
                // backup is deleted and written again.
                while (PathExists(backup)) {
                    if (++digit == 10) {
                        digit = 1;
                        backup = BackupPath(ProjectState.BackupDir, BackupName(name, digit));
                        DeleteFile(backup);
                    } else {
                        backup = BackupPath(ProjectState.BackupDir, BackupName(name, digit));
                    }
                    DoEvents();
                }
            }
            if (CopyOne(source, backup))
                WriteToLog(QStringLiteral("Copy: ") + source + QStringLiteral("  to: ") + backup);
            else
                WriteToLog(QStringLiteral("Unable to backup: ") + source);
        }
    } catch (const VbError& e) {
        MsgBox(RunStyleErrorText(e), vbCritical | vbOKOnly, QStringLiteral("CreateBackups"));
        try {
            WriteToLog(RunStyleErrorLogLine(e, QStringLiteral("CreateBackups")));
        } catch (const VbError&) {
            // The log itself failed: the message box has told the user.
        }
    }
    try {
        WriteToLog(QString());
    } catch (const VbError&) {
        // As above: reported once already when the log is what fails.
    }
}
