/*
 * Lets the user correct a one-line text by hand and choose whether to update, ignore or cancel.
 * The three buttons share cmdCorrect_Click, which tells them apart by index; Enter in the text box
 * and Esc are turned into clicks on buttons 0 and 2, so these keys take the same path as the
 * mouse. The answer stays in m_result and m_cancelled once the dialog has closed. The close box
 * bypasses that handler and clears the result in closeEvent.
 */
#include "spellrun/frm_correct_word.h"

#include "common/twips.h"
#include "spellrun/frm_word_not_found.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("Manually Correct Word");
constexpr int kWidth = 7605;
constexpr int kHeight = 1755;
// The window's size includes its border and title bar.
constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 405;

void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                         TwipsToPixelsY(height));
}
} // namespace

frmCorrectWord::frmCorrectWord(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCorrectWord"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // setFixedSize takes the size without the frame, so the frame is subtracted first: 7605 - 120
    // = 7485 by 1755 - 405 = 1350 twips.
    setFixedSize(TwipsToPixelsX(kWidth - kFrameWidth), TwipsToPixelsY(kHeight - kFrameHeight));

    Label1 = new QLabel(QStringLiteral("Text Containing Misspelled Word:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Place(Label1, 120, 30, 7245, 420);

    txtCorrect = new QPlainTextEdit(this);
    txtCorrect->setObjectName(QStringLiteral("txtCorrect"));
    // Without this, Tab would be typed into the text instead of moving on to the buttons.
    txtCorrect->setTabChangesFocus(true);
    txtCorrect->installEventFilter(this);
    Place(txtCorrect, 120, 480, 7245, 375);

    const QString captions[] = {QStringLiteral("&Update and Resume"),
                                QStringLiteral("&Ignore and Resume"),
                                QStringLiteral("&Cancel Spell Checking")};
    for (int i = 0; i < 3; ++i) {
        cmdCorrect[i] = new QPushButton(captions[i], this);
        cmdCorrect[i]->setObjectName(QStringLiteral("cmdCorrect(%1)").arg(i));
        // An auto-default button becomes the default when it gets the focus; with that off, Update
        // and Resume stays the default.
        cmdCorrect[i]->setAutoDefault(false);
        // The left edges fall at 120, 2595 and 5070 twips, 180 apart from button to button; the
        // last one ends at 7365, flush with the text box.
        Place(cmdCorrect[i], 120 + i * 2475, 930, 2295, 375);
        connect(cmdCorrect[i], &QPushButton::clicked, this, [this, i] { cmdCorrect_Click(i); });
    }
    cmdCorrect[0]->setDefault(true);

    // Centring uses the full size, frame included, because move() places the frame's corner.
    move(TwipsToPixelsX((ScreenWidthTwips() - kWidth) / 2),
         TwipsToPixelsY((ScreenHeightTwips() - kHeight) / 2));
}

// Turns the window into the one for placing an '&' again. Button 1 is only hidden, so the others
// keep their indexes in cmdCorrect_Click.
void frmCorrectWord::PrepareAcceleratorWindow(QChar accelerator) {
    cmdCorrect[1]->hide();
    setWindowTitle(QStringLiteral("Unable to Reposition Accelerator Key in Corrected Word"));
    Label1->setText(QStringLiteral("Reposition an '&' in new word if needed.  Before correction, "
                                   "the Accelerator Key was: \"") +
                    accelerator + QLatin1Char('"'));
}

void frmCorrectWord::cmdCorrect_Click(int index) {
    switch (index) {
    case 0: {
        const QString text = txtCorrect->toPlainText();
        // A refused text leaves the dialog open with what was typed; the user has already been
        // told why. Line breaks can still arrive here by pasting.
        if (!AcceptReplacementText(text, m_encoding, kCaption))
            return;
        m_result = text;
        accept();
        break;
    }
    case 1:
        m_result.clear();
        accept();
        break;
    case 2:
        // The close box ends with Rejected too, so the dialog's return code alone does not tell a
        // cancelled check; this flag does.
        m_cancelled = true;
        m_result.clear();
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}

// The text is one line of a file: Enter updates instead of breaking the line.
bool frmCorrectWord::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCorrect && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Modifiers are not looked at, so Shift+Enter updates as well.
            cmdCorrect[0]->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCorrectWord::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handling of Esc would reject without passing through cmdCorrect_Click, and
    // m_cancelled would not be set.
    if (event->key() == Qt::Key_Escape) {
        cmdCorrect[2]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box resumes as Ignore and Resume does.
void frmCorrectWord::closeEvent(QCloseEvent* event) {
    m_result.clear();
    event->accept();
    QDialog::done(QDialog::Rejected);
}
