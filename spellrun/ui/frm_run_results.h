#pragma once

#include "spellrun/run_record.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Run Results: a child window of the main window that lists what a run did (its changes, the
// words it ignored or added, the files it did not save and why), shows the line of the entry
// picked in its file, read-only, and saves the list as text. Esc and Close close it.
class frmRunResults : public QWidget {
    Q_OBJECT

public:
    explicit frmRunResults(RunRecord record, QWidget* parent = nullptr);

    const RunRecord& record() const { return m_record; }

    // Shows the lines around the picked entry's line in its file, that line marked.
    void ShowContext();
    // Asks for a file name and writes the list there as text.
    void cmdSaveAs_Click();
    void cmdClose_Click();

    QLabel* lblSummary = nullptr;
    QTreeWidget* treResults = nullptr;
    QPlainTextEdit* txtContext = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* addGroup(const QString& sTitle, std::size_t count);

    RunRecord m_record;
};

// A short account of a record: "3 changes, 2 words ignored or added, 1 file not saved".
QString RunResultsSummary(const RunRecord& record);

// The record of the desktop's last run, kept while the program runs; null before the first run.
const RunRecord* LastRunRecord();
void SetLastRunRecord(const RunRecord& record);
// Run Results of the last run, as a child window of the main window in front of the others (one
// open before is replaced); nothing happens before the first run.
void ShowRunResults();
// The open Run Results window, or null.
frmRunResults* RunResultsWindow();
void UnloadRunResults();
