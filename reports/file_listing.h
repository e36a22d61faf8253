#pragma once

#include <QString>

#include <functional>

class ReportBuilder;

// The files of a listing, added one by one to a report that has been started: each file from a
// page of its own, the first from the page the report starts on. `cancelled` is asked before
// each line of a file, and a true answer stops the file after the line printed; `lineDone` is
// told after each line (for progress, and to let the caller yield).
class FileListing {
public:
    FileListing(ReportBuilder& report, std::function<bool()> cancelled,
                std::function<void()> lineDone);

    // An empty line, the file's path as it is shown, an empty line, then the file's lines until
    // its end or a cancel. A file that cannot be opened or read gets one line saying so.
    void AddFile(const QString& sShown, const QString& sPath);
    int FilesAdded() const { return m_files; }

private:
    void PrintFileBody(const QString& sPath);

    ReportBuilder& m_report;
    std::function<bool()> m_cancelled;
    std::function<void()> m_lineDone;
    int m_files = 0;
};
