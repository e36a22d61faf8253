#pragma once

#include <QDateTime>
#include <QString>

// Runs one spell check of the open project or text file from start to end: the confirmations,
// the log, the backups, the engine set-up, every listed file (or the highlighted ones), the
// statistics and the offer to view the log. The File, Run and Help menus and the project
// window's button are locked while it runs.
void StartSpellCheck();

// The number of minute boundaries between two moments (10:00:59 to 10:01:01 counts 1).
qint64 MinutesBetween(const QDateTime& start, const QDateTime& end);

// The statistics text of the run that just ended.
QString RunStatistics();
