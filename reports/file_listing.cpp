/*
 * Copies files into a running report line by line; each file passes through PrintFileBody, which
 * turns any VbError into a printed notice so that later files can still be added.
 */
#include "reports/file_listing.h"

#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "reports/page_layout.h"
#include "reports/report_builder.h"

#include <QFile>

FileListing::FileListing(ReportBuilder& report, std::function<bool()> cancelled,
                         std::function<void()> lineDone)
    : m_report(report), m_cancelled(std::move(cancelled)), m_lineDone(std::move(lineDone)) {}

// The page break goes straight to the layout, not through PrintLine; the page-start event it
// raises lets the builder's ReportHeader reset the line count.
void FileListing::AddFile(const QString& sShown, const QString& sPath) {
    // The last file is followed by no empty page.
    if (++m_files > 1)
        m_report.layout().setAction(docNewPage);
    m_report.PrintLine(QString());
    m_report.PrintLine(sShown);
    m_report.PrintLine(QString());
    PrintFileBody(sPath);
}

void FileListing::PrintFileBody(const QString& sPath) {
    try {
        const std::unique_ptr<QFile> file = OpenForRead(sPath);
        LineReader reader(*file, DetectEncoding(*file));
        while (!reader.atEnd() && !(m_cancelled && m_cancelled())) {
            m_report.PrintLine(reader.readLine());
            if (m_lineDone)
                m_lineDone();
        }
        // Reaching the end does not rule out a read error; lines already printed stay, and the
        // notice follows them.
        if (file->error() != QFileDevice::NoError)
            throw VbError(ErrPathFileAccess);
    } catch (const VbError&) {
        m_report.PrintLine(QStringLiteral("File could not be read."));
    }
}
