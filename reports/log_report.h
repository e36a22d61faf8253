#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ReportBuilder;

// Every line of a log file, read whole before any report is touched, so that a log that cannot be
// read leaves no half-built report behind. Throws VbError when it cannot be read.
QStringList ReadLogLines(const QString& sPath);

// The pages of the log: a report of an empty line and then the log's lines, started and ended.
// `lineDone` is told after each line of the log.
void BuildLogReport(ReportBuilder& report, const QStringList& lines,
                    const std::function<void()>& lineDone);
