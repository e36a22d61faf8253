/*
 * Shows one piece of text for editing by hand and keeps the answer for the caller to read once the
 * window has closed. The caller sets the encoding and fills txtCorrect, then may call ShowWord,
 * which needs the text already in place. The buttons, keys and close box all end in two fields:
 * m_result, which holds the edited text or nothing, and m_cancelled. The caller tells the outcomes
 * apart by these fields, not by the dialog's result code. PrepareAcceleratorWindow turns the same
 * window into the question about an accelerator key.
 */
#include "spellrun/ui/frm_correct_word.h"

#include "common/ui/accessible.h"

#include "common/ui/help.h"
#include "common/ui/twips.h"
#include "common/ui/window_size.h"
#include "spellrun/ui/frm_word_not_found.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Manually Correct Word");
constexpr int kWidth = 7605;
constexpr int kHeight = 1755;
// The window's size includes its border and title bar.
constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 405;
} // namespace

frmCorrectWord::frmCorrectWord(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCorrectWord"));
    setWindowTitle(kCaption);
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close box
    // named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetHelpSection(this, QStringLiteral("manual-correction"));

    lblPrompt = new QLabel(QStringLiteral("Text Containing Misspelled Word:"), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setWordWrap(true);

    lblWord = new QLabel(this);
    lblWord->setObjectName(QStringLiteral("lblWord"));
    lblWord->setTextFormat(Qt::RichText);
    lblWord->hide();

    txtCorrect = new QPlainTextEdit(this);
    txtCorrect->setObjectName(QStringLiteral("txtCorrect"));
    // Tab moves on to the buttons instead of putting a tab character into the text.
    txtCorrect->setTabChangesFocus(true);
    SetAccessibleText(txtCorrect, QStringLiteral("Text to correct"),
                      QStringLiteral("The text as the file will hold it; correct it here"));
    txtCorrect->installEventFilter(this);
    // Three lines in sight, however long the text: it wraps, and scrolls beyond that.
    txtCorrect->setMinimumHeight(txtCorrect->fontMetrics().lineSpacing() * 3 +
                                 2 * txtCorrect->frameWidth() + 8);

    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // A push button in a dialog is otherwise auto-default and would take over Enter when
        // focused; this keeps Update the default.
        button->setAutoDefault(false);
        button->setMinimumSize(TwipsToPixelsX(2295), TwipsToPixelsY(375));
        return button;
    };
    cmdUpdate = makeButton("cmdUpdate", QStringLiteral("&Update and Resume"));
    cmdIgnore = makeButton("cmdIgnore", QStringLiteral("&Ignore and Resume"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("&Cancel Spell Checking"));
    connect(cmdUpdate, &QPushButton::clicked, this, &frmCorrectWord::cmdUpdate_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmCorrectWord::cmdIgnore_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCorrectWord::cmdCancel_Click);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdUpdate, cmdIgnore, cmdCancel})
        buttons->addWidget(button);
    buttons->addStretch(1);
    cmdUpdate->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(lblWord);
    layout->addWidget(txtCorrect, 1);
    layout->addLayout(buttons);

    // The frame is taken off first: 7605 - 120 = 7485 wide and 1755 - 405 = 1350 high.
    StartAtDesignedSize(*this, kWidth - kFrameWidth, kHeight - kFrameHeight);
    CentreOnScreen(*this);
}

// Hides Ignore, which leaves the close box as the way to go on without a result.
void frmCorrectWord::PrepareAcceleratorWindow(QChar accelerator) {
    cmdIgnore->hide();
    setWindowTitle(QStringLiteral("Unable to Reposition Accelerator Key in Corrected Word"));
    lblPrompt->setText(
        QStringLiteral("Reposition an '&' in new word if needed.  Before correction, "
                       "the Accelerator Key was: \"") +
        accelerator + QLatin1Char('"'));
    SetHelpSection(this, QStringLiteral("accelerators"));
    // The longer prompt wraps onto more lines: the window makes room for them.
    StartAtDesignedSize(*this, kWidth - kFrameWidth, kHeight - kFrameHeight);
    CentreOnScreen(*this);
}

void frmCorrectWord::ShowWord(const QString& sWord, qsizetype wordPos) {
    // The label shows rich text, so the word is escaped: a "<" or "&" in it must appear as typed,
    // not be read as markup.
    lblWord->setText(QStringLiteral("Not in dictionary:  <b>%1</b>").arg(sWord.toHtmlEscaped()));
    lblWord->show();
    // The word is marked and selected, so that typing puts the right word in its place.
    QTextCursor word(txtCorrect->document());
    // The first call sets the anchor and the second extends the selection from it: a word of 3
    // letters at position 4 selects from 4 to 7.
    word.setPosition(int(wordPos));
    word.setPosition(int(wordPos + sWord.size()), QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection mark;
    mark.cursor = word;
    mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    // The highlight stands out from the text box's background in a light or a dark scheme.
    mark.format.setUnderlineColor(txtCorrect->palette().color(QPalette::Highlight));
    // An extra selection is only drawn over the text, so the underline never becomes part of what
    // toPlainText returns.
    txtCorrect->setExtraSelections({mark});
    txtCorrect->setTextCursor(word);
    txtCorrect->setFocus();
}

void frmCorrectWord::cmdUpdate_Click() {
    const QString text = txtCorrect->toPlainText();
    // A refused text leaves the window open with the edit intact and m_result unchanged.
    if (!AcceptReplacementText(text, m_encoding, kCaption))
        return;
    m_result = text;
    accept();
}

void frmCorrectWord::cmdIgnore_Click() {
    m_result.clear();
    // An empty result with m_cancelled still false means carry on without a correction.
    accept();
}

void frmCorrectWord::cmdCancel_Click() {
    // Nothing else sets this flag; it is what separates stopping the run from ignoring the word,
    // since both leave the result empty.
    m_cancelled = true;
    m_result.clear();
    done(QDialog::Rejected);
}

// The text is one line of a file: Enter updates instead of breaking the line.
bool frmCorrectWord::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCorrect && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Going through the button gives Enter the same encoding check as a click, and
            // returning true keeps the key from reaching the text box.
            cmdUpdate->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCorrectWord::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject the dialog without setting m_cancelled, and
        // the run would not be told to stop.
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box resumes as Ignore and Resume does.
void frmCorrectWord::closeEvent(QCloseEvent* event) {
    // m_cancelled is left alone, so closing the window does not stop the run.
    m_result.clear();
    event->accept();
    QDialog::done(QDialog::Rejected);
}
