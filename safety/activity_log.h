#pragma once

#include "common/state.h"
#include "common/text_lines.h"

#include <QFile>
#include <QString>

#include <memory>

// The log file of a project or text file: sLogDir, "/" unless it ends with one, then
// sProjectFile up to and including its first "." followed by "LOG" ("LOG" when there is no dot).
QString LogFilePath(const QString& sLogDir, const QString& sProjectFile);
// The log file of a project by its options (LogDir, ProjectFile).
QString LogFilePath(const ProjectStateRec& project);

// The activity log of one run. Entries are written only while it is enabled (the run's
// LogActivities); LogFileNo is the open file, from OpenLogFile to the end of the run. The log is
// Windows-1252 until an entry needs more, when it is written again as UTF-8 from its start.
struct ActivityLog {
    bool enabled = false;
    std::unique_ptr<QFile> LogFileNo;
    TextEncoding encoding = TextEncoding::Windows1252;
};

// Starts the activity log of a run of `project`: creates its log file (replacing an earlier one),
// writes its three heading lines and leaves it open. Throws VbError when the file cannot be
// created or written (76 for a missing log folder).
void OpenLogFile(ActivityLog& log, const ProjectStateRec& project);

// Writes one entry, followed by CR LF, to the open log while it is enabled; does nothing
// otherwise. Throws VbError when the write fails or no log is open.
void WriteToLog(ActivityLog& log, const QString& sText);

// Closes the log; throws VbError 61 when what it holds could not be written out.
void CloseLog(ActivityLog& log);
