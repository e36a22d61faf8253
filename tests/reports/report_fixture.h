#pragma once

#include "common/state.h"
#include "tests/support/test_app.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <ostream>

class QListWidget;

class frmPreviewWindow;

// Readable failure messages for Qt strings.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& texts, std::ostream* os);

// A line of the project window's list: the read-only mark in column 2, the file name cut to 12
// characters in columns 3 to 14, the name (or the not-found text) in columns 18 to 42.
QString ListLine(const QString& sFileName, const QString& sName, bool readOnly = false);

// A line of the project window and the file it lists (empty for a line tied to none).
struct ListedLine {
    QString line;
    QString path;
};
// Adds the lines to the list.
void AddLines(QListWidget& list, const std::vector<ListedLine>& lines);

// pdftotext's reading of a PDF, page by page (pages split at form feeds).
QStringList PdfPages(const QString& sPdf);

// Report tests run inside a shown main window with an MDI area and a status line, a fixed clock
// (03-07-2026) and the shared printer writing a Letter PDF to pdfFile().
class ReportTest : public AppFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens `file` as the desktop's project: its project window holding "lstProject" with these
    // lines, each tied to its file as opening ties them, sorted, none highlighted.
    QListWidget* openProject(const ProjectStateRec& file,
                             const std::vector<ListedLine>& lines = {});
    // Builds a report of `lines` body lines in the loaded preview and shows it.
    frmPreviewWindow& showReport(int lines);
    QString pdfFile() const { return workFile(QStringLiteral("out.pdf")); }

    std::unique_ptr<QMainWindow> m_main;
};
