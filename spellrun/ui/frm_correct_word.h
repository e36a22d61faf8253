#pragma once

#include "common/text_lines.h"

#include <QDialog>
#include <QString>

#include <array>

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

    void cmdCorrect_Click(int index);

    QLabel* Label1 = nullptr;
    QLabel* lblWord = nullptr;
    QPlainTextEdit* txtCorrect = nullptr;
    std::array<QPushButton*, 3> cmdCorrect{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_result;
    bool m_cancelled = false;
    TextEncoding m_encoding = TextEncoding::Windows1252;
};
