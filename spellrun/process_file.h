#pragma once

#include <QString>

class RunContext;

// Checks one listed file: logs it, marks it in the project window, passes over missing, binary,
// left-out, not backed-up and (by option) read-only files, checks it in blocks of 200 lines
// through Process.Fil in the application folder, and replaces the file with the result,
// atomically, keeping its line ends and encoding. A file in which nothing was corrected is not
// rewritten; one that another program changed since it was read is not replaced, its corrected
// text kept beside it. After a cancel the user decides whether the file is saved. Failures are
// reported in a "ProcessFile" message and logged, and set the run's stop request.
void ProcessFile(RunContext& run, const QString& sFilePath);

// The run's hold on Process.Fil: two copies of the program sharing an application folder must
// not mix their files. The run takes it before it touches its log or any backup (failing with
// VbError 70 when another copy holds it or the lock file cannot be written), and releases it at
// its end.
void TakeProcessFileLock();
void ReleaseProcessFileLock();
