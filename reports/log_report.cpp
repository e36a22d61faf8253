/*
 * Turns a log into a report in two separate steps: ReadLogLines collects the whole text, then
 * BuildLogReport sends it through the builder between StartReport and EndReport.
 */
#include "reports/log_report.h"

#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "reports/report_builder.h"

#include <QFile>

QStringList ReadLogLines(const QString& sPath) {
    const std::unique_ptr<QFile> file = OpenForRead(sPath);
    LineReader reader(*file, DetectEncoding(*file));
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    // Checked after the loop so that a partly read log is thrown away, not returned as complete.
    if (file->error() != QFileDevice::NoError)
        throw VbError(ErrPathFileAccess);
    return lines;
}

void BuildLogReport(ReportBuilder& report, const QStringList& lines,
                    const std::function<void()>& lineDone) {
    report.StartReport();
    report.PrintLine(QString());
    for (const QString& line : lines) {
        report.PrintLine(line);
        if (lineDone)
            lineDone();
    }
    report.EndReport();
}
