#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a file listing while it is built: the file being printed, the pages built so
// far and the files done of those taken. Cancel (and Esc) asks the listing to stop, as Esc in the
// print dialog does; the listing closes the window when it ends.
class frmPrintProgress : public QDialog {
    Q_OBJECT

public:
    frmPrintProgress(int fileCount, QWidget* parent = nullptr);

    // The listing takes up its n-th file (from 1).
    void FileStarted(int number, const QString& sPath);
    // Pages built so far.
    void PagesBuilt(int pages);

    // Cancel: the listing stops after its current line; the window stays until it has.
    void reject() override;
    // True once Cancel (or Esc) has asked the listing to stop.
    bool Cancelled() const { return m_cancelled; }

    QLabel* lblFile = nullptr;
    QLabel* lblPages = nullptr;
    QProgressBar* prgFiles = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    int m_pages = -1;
    bool m_cancelled = false;
};
