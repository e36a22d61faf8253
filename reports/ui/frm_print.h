#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QKeyEvent;
class QPushButton;
class QRadioButton;

// The print dialog: the activity log, the highlighted files or every file of the project. Esc
// asks a running listing to stop and leaves the dialog open; otherwise it cancels the dialog.
class frmPrintDialog : public QDialog {
    Q_OBJECT

public:
    explicit frmPrintDialog(QWidget* parent = nullptr);
    ~frmPrintDialog() override;

    QGroupBox* fraRange = nullptr;
    // 0 "Selected &File(s)", 1 "Entire &Project", 2 "&Activity Log".
    std::array<QRadioButton*, 3> btnPrint{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSetup = nullptr;

    // OK: the report chosen (a second OK while a listing is built is passed over).
    void cmdOK_Click();
    // Setup: the printer's settings.
    void cmdSetup_Click();
    // Produces the report chosen in the dialog: the log through DisplayLog, or the listing; the
    // dialog closes as the report comes up.
    void PrintItems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Form_KeyDown(const QKeyEvent& event);
    bool m_printing = false;
    // Esc was pressed while the listing runs: the listing stops after its current line.
    bool m_stopRequested = false;
};

// File > Print...: loads the print dialog and shows it modally.
void ShowPrintDialog();

// Shows the print-setup dialog on the printer the reports print on. A cancel is silent; any
// other failure is reported in a "PrinterSettings" message box.
void PrinterSettings();
