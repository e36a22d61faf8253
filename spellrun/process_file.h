#pragma once

#include <QString>

class RunContext;

// Checks one listed file: logs it, marks it in the project window, passes over missing, binary
// and (by option) read-only files, checks it in blocks of 200 lines through Process.Fil in the
// application folder, and replaces the file with the result, atomically, keeping its line ends
// and encoding. After a cancel the user decides whether the file is saved. Failures are reported
// in a "ProcessFile" message and logged, and set the run's CancelRequested.
void ProcessFile(RunContext& run, const QString& sFilePath);

// The run's hold on Process.Fil: two copies of the program sharing an application folder must
// not mix their files. ProcessFile takes it when it first needs it (failing with VbError 70 when
// another copy holds it); the run releases it at its end.
void ReleaseProcessFileLock();
