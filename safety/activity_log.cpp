#include "safety/activity_log.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QFile>

QString LogFilePath(const QString& sLogDir, const QString& sProjectFile) {
    const qsizetype dot = sProjectFile.indexOf(QLatin1Char('.'));
    const QString name = (dot < 0 ? QString() : sProjectFile.left(dot + 1)) + QStringLiteral("LOG");
    return sLogDir.endsWith(QLatin1Char('/')) ? sLogDir + name : sLogDir + QLatin1Char('/') + name;
}

QString LogFilePath(const ProjectStateRec& project) {
    return LogFilePath(project.LogDir, project.ProjectFile);
}

void OpenLogFile(ActivityLog& log, const ProjectStateRec& project) {
    // Through the file layer, so that a project named in bytes that are not UTF-8 logs under its
    // own name. Read as well as written: a log that turns to UTF-8 is read back and written again.
    log.LogFileNo =
        OpenForWrite(LogFilePath(project.LogDir, project.ProjectFile), QIODevice::ReadWrite);
    log.encoding = TextEncoding::Windows1252;

    const QDateTime now = Now();
    WriteToLog(log, QStringLiteral("Log of activities for project (or file): "));
    WriteToLog(log, project.ProjectPath + project.ProjectFile +
                        QStringLiteral(" - Date and Time: ") +
                        now.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(", ") +
                        now.toString(QStringLiteral("HH:mm:ss")));
    WriteToLog(log, QString());
}

namespace {

// The entries so far, written again as UTF-8.
void SwitchToUtf8(ActivityLog& log) {
    QFile& file = *log.LogFileNo;
    if (!file.flush() || !file.seek(0))
        ThrowWriteError(file);
    const QByteArray utf8 =
        EncodeText(DecodeText(file.readAll(), TextEncoding::Windows1252), TextEncoding::Utf8);
    if (!file.seek(0) || file.write(utf8) != utf8.size() || !file.flush())
        ThrowWriteError(file);
    log.encoding = TextEncoding::Utf8;
}

} // namespace

void WriteToLog(ActivityLog& log, const QString& sPassedText) {
    if (!log.enabled)
        return;
    if (!log.LogFileNo || !log.LogFileNo->isOpen())
        throw VbError(ErrBadFileName);
    // A byte of a file name that is not UTF-8 is written as U+FFFD, as it is shown.
    const QString sText = DisplayPath(sPassedText);
    // A name outside Windows-1252 is written as it is, never as "?".
    if (log.encoding == TextEncoding::Windows1252 && OwnFileEncoding(sText) == TextEncoding::Utf8)
        SwitchToUtf8(log);
    const QByteArray bytes = EncodeText(sText, log.encoding) + "\r\n";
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
