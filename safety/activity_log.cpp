#include "safety/activity_log.h"

#include "common/clock.h"
#include "common/do_events.h"
#include "common/file_system.h"
#include "common/main_window.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LogFilePath(const QString& sLogDir, const QString& sProjectFile) {
    const qsizetype dot = sProjectFile.indexOf(QLatin1Char('.'));
    const QString name = (dot < 0 ? QString() : sProjectFile.left(dot + 1)) + QStringLiteral("LOG");
    return sLogDir.endsWith(QLatin1Char('/')) ? sLogDir + name : sLogDir + QLatin1Char('/') + name;
}

QString LogFilePath() {
    return LogFilePath(ProjectState.LogDir, ProjectState.ProjectFile);
}

void OpenLogFile() {
    SetStatusLine(QStringLiteral("Opening log file..."));
    ResetDoEvents();
    DoEvents();

    const QString path = ResolvePath(LogFilePath());
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw VbError(ErrPathNotFound);
    if (info.isDir())
        throw VbError(ErrPathFileAccess);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(info.exists() && !info.isWritable() ? ErrPermissionDenied
                                                          : ErrPathFileAccess);
    LogFileNo = std::move(file);

    const QDateTime now = Now();
    WriteToLog(QStringLiteral("Log of activities for project (or file): "));
    WriteToLog(ProjectState.ProjectPath + ProjectState.ProjectFile +
               QStringLiteral(" - Date and Time: ") + now.toString(QStringLiteral("MM-dd-yyyy")) +
               QStringLiteral(", ") + now.toString(QStringLiteral("HH:mm:ss")));
    WriteToLog(QString());
}

void WriteToLog(const QString& sText) {
    if (ProjectState.LogActivities == VbFalse)
        return;
    if (!LogFileNo || !LogFileNo->isOpen())
        throw VbError(ErrBadFileName);
    const QByteArray bytes = EncodeText(sText, TextEncoding::Windows1252) + "\r\n";
    // Flushed at once, so that the log keeps every entry even when the program stops mid-run.
    if (LogFileNo->write(bytes) != bytes.size() || !LogFileNo->flush())
        ThrowWriteError(*LogFileNo);
}
