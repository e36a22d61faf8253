#include "safety/activity_log.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QDir>
#include <QFileInfo>

QString LogFilePath(const QString& sLogDir, const QString& sProjectFile) {
    const qsizetype dot = sProjectFile.indexOf(QLatin1Char('.'));
    const QString name = (dot < 0 ? QString() : sProjectFile.left(dot + 1)) + QStringLiteral("LOG");
    return sLogDir.endsWith(QLatin1Char('/')) ? sLogDir + name : sLogDir + QLatin1Char('/') + name;
}

QString LogFilePath() {
    return LogFilePath(ProjectState.LogDir, ProjectState.ProjectFile);
}

void OpenLogFile(ActivityLog& log, const ProjectStateRec& project) {
    const QString path = ResolvePath(LogFilePath(project.LogDir, project.ProjectFile));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw VbError(ErrPathNotFound);
    if (info.isDir())
        throw VbError(ErrPathFileAccess);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(info.exists() && !info.isWritable() ? ErrPermissionDenied
                                                          : ErrPathFileAccess);
    log.LogFileNo = std::move(file);

    const QDateTime now = Now();
    WriteToLog(log, QStringLiteral("Log of activities for project (or file): "));
    WriteToLog(log, project.ProjectPath + project.ProjectFile +
                        QStringLiteral(" - Date and Time: ") +
                        now.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(", ") +
                        now.toString(QStringLiteral("HH:mm:ss")));
    WriteToLog(log, QString());
}

void WriteToLog(ActivityLog& log, const QString& sText) {
    if (!log.enabled)
        return;
    if (!log.LogFileNo || !log.LogFileNo->isOpen())
        throw VbError(ErrBadFileName);
    const QByteArray bytes = EncodeText(sText, TextEncoding::Windows1252) + "\r\n";
    // Flushed at once, so that the log keeps every entry even when the program stops mid-run.
    if (log.LogFileNo->write(bytes) != bytes.size() || !log.LogFileNo->flush())
        ThrowWriteError(*log.LogFileNo);
}

void CloseLog(ActivityLog& log) {
    if (!log.LogFileNo)
        return;
    const bool flushed = log.LogFileNo->flush();
    log.LogFileNo.reset();
    if (!flushed)
        throw VbError(ErrDiskFull);
}
