#pragma once

#include "common/text_lines.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Manually Correct Word": the text holding a word that the user cancelled in the engine's
// pop-up, to edit by hand. Update and Resume leaves the edited text as the result, Ignore and
// Resume (and the close box) an empty result, Cancel Spell Checking (and Esc) asks the run to stop.
class frmCorrectWord : public QDialog {
    Q_OBJECT

public:
    explicit frmCorrectWord(QWidget* parent = nullptr);

    // The variant that asks where the accelerator "&" goes in a corrected caption.
    void PrepareAcceleratorWindow(QChar accelerator);
    // Names the misspelled word that stands at wordPos of the text, marks it and selects it.
    void ShowWord(const QString& sWord, qsizetype wordPos);
    // The encoding of the file being checked: an edit it cannot hold is refused.
    void SetFileEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // The edited text, or empty.
    const QString& ResultText() const { return m_result; }
    // True after "Cancel Spell Checking" (or Esc): the run is to stop.
    bool Cancelled() const { return m_cancelled; }

    // The edited text becomes the result, unless the file's encoding cannot hold it.
    void cmdUpdate_Click();
    // The line stays as it is.
    void cmdIgnore_Click();
    // The run is to stop.
    void cmdCancel_Click();

    QLabel* lblPrompt = nullptr; // what to do with the text below it
    QLabel* lblWord = nullptr;
    QPlainTextEdit* txtCorrect = nullptr;
    QPushButton* cmdUpdate = nullptr; // "&Update and Resume"
    QPushButton* cmdIgnore = nullptr; // "&Ignore and Resume"
    QPushButton* cmdCancel = nullptr; // "&Cancel Spell Checking"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_result;
    bool m_cancelled = false;
    TextEncoding m_encoding = TextEncoding::Windows1252;
};
