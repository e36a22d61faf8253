#pragma once

#include <QString>

// The log file of the open project or text file: LogDir, "/" unless LogDir ends with one, then
// ProjectFile up to and including its first "." followed by "LOG" ("LOG" when there is no dot).
QString LogFilePath();
// The same rule for any log folder and file name.
QString LogFilePath(const QString& sLogDir, const QString& sProjectFile);

// Starts the activity log of a run: creates the log file (replacing an earlier one), writes its
// three heading lines and leaves it open in LogFileNo. Throws VbError when the file cannot be
// created or written (76 for a missing log folder).
void OpenLogFile();

// Writes one entry, followed by CR LF, to the open log while LogActivities is on; does nothing
// otherwise. Throws VbError when the write fails or no log is open.
void WriteToLog(const QString& sText);
