#pragma once

#include <QString>

// The name of the open file's activity log: its file name up to and including the first ".",
// followed by "LOG" ("LOG" alone for a name without a ".").
QString LogFileName(const QString& sProjectFile);
// The log's path in the log folder; a folder ending with "/" gets no second one.
QString LogFilePath(const QString& sLogDir, const QString& sProjectFile);

// Shows the activity log of the open file as a report in the preview window and closes the
// print dialog. A missing log gives a notice, and a log that cannot be read a message naming
// it; neither opens the preview nor closes the print dialog.
void DisplayLog();
