#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The prefix editor: one prefix typed for the options dialog's Add or Edit button. The caption
// of lblInfo is the mode ("Add a New String:" or "Edit String:"). After the modal showing,
// txtString holds the entry, or nothing when the user cancelled. Destroying it is its unload.
class frmAddString : public QDialog {
    Q_OBJECT

public:
    explicit frmAddString(QWidget* parent = nullptr);
    ~frmAddString() override;

    QLabel* lblInfo = nullptr;
    QLineEdit* txtString = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Takes the entry, or says why an empty one cannot be taken.
    void cmdOK_Click();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
};

extern const QString kAddStringMode;
extern const QString kEditStringMode;
