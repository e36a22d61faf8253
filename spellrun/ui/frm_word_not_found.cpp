/*
 * Asks the user about one word and records the answer as an outcome. The constructor lays out the
 * dialog from the question and, for a repeated word, hides everything to do with replacing, adding
 * or looking up. The answering buttons end in finish, which checks a replacement, sets m_outcome
 * and accepts; Cancel, Esc and the close box end in reject, which sets Cancel. Suggestions come
 * from the m_suggest callback, at once or on request. A picked one goes into txtChangeTo, and each
 * edit there moves the default button between Ignore and Change.
 */
#include "spellrun/ui/frm_word_not_found.h"

#include "common/ui/accessible.h"

#include "common/ui/help.h"
#include "common/ui/msgbox.h"
#include "common/ui/window_size.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kTitle = QStringLiteral("Word Not Found in Dictionary");
}

// A replacement must be writable in the file's encoding and stay on one line, since a line break
// in it would split the line being checked. On refusal the user has already been told when this
// returns false, so a caller needs only to stop.
bool AcceptReplacementText(const QString& sText, TextEncoding encoding, const QString& sTitle) {
    if (CanEncode(sText, encoding) && !sText.contains(QLatin1Char('\r')) &&
        !sText.contains(QLatin1Char('\n')))
        return true;
    MsgBox(QStringLiteral("The new text holds characters that cannot be written into this file.  "
                          "Please change them."),
           vbOKOnly + vbExclamation, sTitle);
    return false;
}

// What is needed after construction is copied into members: the word, the repeated flag, the
// encoding and the callback. The question itself is not kept.
frmWordNotFound::frmWordNotFound(const WordQuestion& q, QWidget* parent)
    : QDialog(parent), m_word(q.word), m_repeated(q.repeated), m_encoding(q.encoding),
      m_suggest(q.suggest) {
    setObjectName(QStringLiteral("frmWordNotFound"));
    setWindowTitle(m_repeated ? QStringLiteral("Repeated Word") : kTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetHelpSection(this,
                   m_repeated ? QStringLiteral("repeated-words") : QStringLiteral("correcting"));

    lblNotFound = new QLabel(this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    lblNotFound->setTextFormat(Qt::RichText);
    // The label is rich text, so the word is escaped; an angle bracket or ampersand in it would
    // otherwise be taken as markup.
    lblNotFound->setText((m_repeated ? QStringLiteral("Repeated word:  <b>%1</b>")
                                     : QStringLiteral("Not in dictionary:  <b>%1</b>"))
                             .arg(q.word.toHtmlEscaped()));

    // Where the word stands: the file's name and the line, for a run over many files.
    lblPlace = new QLabel(this);
    lblPlace->setObjectName(QStringLiteral("lblPlace"));
    lblPlace->setTextFormat(Qt::PlainText);
    // Both a path and a line above 0 are needed; otherwise the label stays empty and is hidden.
    if (!q.filePath.isEmpty() && q.line > 0)
        lblPlace->setText(
            QStringLiteral("%1, line %2").arg(QFileInfo(q.filePath).fileName()).arg(q.line));
    lblPlace->setVisible(!lblPlace->text().isEmpty());

    txtContext = new QTextEdit(this);
    txtContext->setObjectName(QStringLiteral("txtContext"));
    txtContext->setReadOnly(true);
    // Keeps Tab from stopping at a box that cannot be edited.
    txtContext->setFocusPolicy(Qt::NoFocus);
    SetAccessibleText(txtContext, QStringLiteral("Text of the line"),
                      QStringLiteral("The line with the word in it"));
    txtContext->setMinimumHeight(txtContext->fontMetrics().lineSpacing() * 3 + 12);
    // The word with the text around it, as far as a reader takes in: a pop-up for a word of a
    // very long line costs no more than one of a short line.
    constexpr qsizetype kAround = 240;
    // For a 5-letter word at position 300 in a line of 1000 characters, from is 60 and to is 300 +
    // 5 + 240 = 545, with an ellipsis at both ends. At position 100, from is held at 0 and nothing
    // is cut off in front.
    const qsizetype from = std::max<qsizetype>(0, q.wordPos - kAround);
    const qsizetype to = std::min(q.text.size(), q.wordPos + q.word.size() + kAround);
    const QString ellipsis(QChar(0x2026));
    // The word is marked in the palette's highlight, which stays readable in a dark scheme too.
    const QPalette colours = txtContext->palette();
    // The five values go into a single arg call, which fills the markers in one pass, so a "%2" in
    // the user's own line is not taken for a marker. Each piece is escaped after it is cut, so no
    // escape is split. The pre-wrap style keeps runs of spaces that HTML would fold into one.
    txtContext->setHtml(
        QStringLiteral("<span style=\"white-space: pre-wrap\">%1<b><u style=\"color:%4; "
                       "background-color:%5\">%2</u></b>%3</span>")
            .arg((from > 0 ? ellipsis : QString()) +
                     q.text.mid(from, q.wordPos - from).toHtmlEscaped(),
                 q.word.toHtmlEscaped(),
                 q.text.mid(q.wordPos + q.word.size(), to - q.wordPos - q.word.size())
                         .toHtmlEscaped() +
                     (to < q.text.size() ? ellipsis : QString()),
                 colours.color(QPalette::HighlightedText).name(),
                 colours.color(QPalette::Highlight).name()));

    auto* lblChangeTo = new QLabel(QStringLiteral("C&hange To:"), this);
    // Starts as the word itself, which changeToEdited reads as nothing changed yet.
    txtChangeTo = new QLineEdit(m_repeated ? QString() : q.word, this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    lblChangeTo->setBuddy(txtChangeTo);
    auto* lblSuggestions = new QLabel(QStringLiteral("Su&ggestions:"), this);
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    SetLabelFor(lblSuggestions, lstSuggestions);
    lstSuggestions->setMinimumHeight(lstSuggestions->fontMetrics().lineSpacing() * 5 + 6);

    cmdIgnore = makeButton(QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    cmdIgnoreAll = makeButton(QStringLiteral("cmdIgnoreAll"), QStringLiteral("Ig&nore All"));
    cmdChange = makeButton(QStringLiteral("cmdChange"), QStringLiteral("&Change"));
    cmdChangeAll = makeButton(QStringLiteral("cmdChangeAll"), QStringLiteral("Change A&ll"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdAdd = makeButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdSuggest = makeButton(QStringLiteral("cmdSuggest"), QStringLiteral("&Suggest"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("Canc&el"));
    cmdAdd->setEnabled(q.canAdd && !m_repeated);
    cmdAddToWordList =
        makeButton(QStringLiteral("cmdAddToWordList"), QStringLiteral("Add to &Word List"));
    cmdIgnoreInProject =
        makeButton(QStringLiteral("cmdIgnoreInProject"), QStringLiteral("Ignore in &Project"));
    // What each keeps the word for, or why it cannot now.
    const QString toWordList =
        QStringLiteral("Adds the word to the project's word list, kept with the code, so that "
                       "it is right for everyone who checks the project.");
    const QString inProject =
        QStringLiteral("Ignores the word in every check of this project from now on: it goes "
                       "to the project's ignore list, kept with its options.");
    cmdAddToWordList->setEnabled(q.canAddToWordList);
    cmdAddToWordList->setToolTip(q.canAddToWordList ? toWordList : q.whyNoWordList);
    // Copied from the tool tip, so it must follow the line that sets it. A screen reader then gets
    // the same text: what the button does, or why it is disabled.
    cmdAddToWordList->setAccessibleDescription(cmdAddToWordList->toolTip());
    cmdIgnoreInProject->setEnabled(q.canIgnoreInProject);
    cmdIgnoreInProject->setToolTip(q.canIgnoreInProject ? inProject : q.whyNoProjectIgnore);
    cmdIgnoreInProject->setAccessibleDescription(cmdIgnoreInProject->toolTip());

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblNotFound, 0, 0, 1, 2);
    grid->addWidget(lblPlace, 0, 2, Qt::AlignRight);
    grid->addWidget(txtContext, 1, 0, 1, 3);
    grid->addWidget(lblChangeTo, 2, 0);
    grid->addWidget(txtChangeTo, 2, 1);
    grid->addWidget(lblSuggestions, 3, 0, Qt::AlignTop);
    grid->addWidget(lstSuggestions, 3, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdIgnore, 0, 0);
    buttons->addWidget(cmdIgnoreAll, 0, 1);
    buttons->addWidget(cmdChange, 1, 0);
    buttons->addWidget(cmdChangeAll, 1, 1);
    // Shares its cell with cmdChange. Only one of the two is visible, Delete for a repeated word
    // and Change for the rest, so they do not overlap.
    buttons->addWidget(cmdDelete, 1, 0);
    buttons->addWidget(cmdAdd, 2, 0);
    buttons->addWidget(cmdSuggest, 2, 1);
    buttons->addWidget(cmdAddToWordList, 3, 0);
    buttons->addWidget(cmdIgnoreInProject, 3, 1);
    buttons->addWidget(cmdCancel, 4, 1);
    // An empty row below the buttons takes the spare height and keeps them together at the top.
    buttons->setRowStretch(5, 1);
    grid->addLayout(buttons, 2, 2, 2, 1);
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    // A repeated word is right as it stands: it is deleted, or left; nothing is looked up.
    for (QWidget* w :
         {static_cast<QWidget*>(cmdChange), static_cast<QWidget*>(cmdChangeAll),
          static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdAddToWordList),
          static_cast<QWidget*>(cmdIgnoreInProject), static_cast<QWidget*>(cmdSuggest),
          static_cast<QWidget*>(lblChangeTo), static_cast<QWidget*>(txtChangeTo),
          static_cast<QWidget*>(lblSuggestions), static_cast<QWidget*>(lstSuggestions)})
        w->setVisible(!m_repeated);
    cmdDelete->setVisible(m_repeated);

    connect(cmdIgnore, &QPushButton::clicked, this, [this] { finish(Outcome::Ignore); });
    connect(cmdIgnoreAll, &QPushButton::clicked, this, [this] { finish(Outcome::IgnoreAll); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { finish(Outcome::Change); });
    connect(cmdChangeAll, &QPushButton::clicked, this, [this] { finish(Outcome::ChangeAll); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { finish(Outcome::Delete); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { finish(Outcome::Add); });
    connect(cmdAddToWordList, &QPushButton::clicked, this,
            [this] { finish(Outcome::AddToWordList); });
    connect(cmdIgnoreInProject, &QPushButton::clicked, this,
            [this] { finish(Outcome::IgnoreInProject); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmWordNotFound::reject);
    connect(cmdSuggest, &QPushButton::clicked, this, &frmWordNotFound::showSuggestions);
    connect(txtChangeTo, &QLineEdit::textChanged, this, &frmWordNotFound::changeToEdited);
    // Only a suggestion the user picks goes into Change To: moving the focus into the list
    // makes its first line current without picking it.
    connect(lstSuggestions, &QListWidget::itemSelectionChanged, this,
            &frmWordNotFound::suggestionPicked);
    // Activating a suggestion, by a double click for instance, is pick and Change in one step. The
    // text goes into the box first, because finish checks the replacement there.
    connect(lstSuggestions, &QListWidget::itemActivated, this, [this] {
        suggestionPicked();
        finish(Outcome::Change);
    });

    // Here the lookup runs before the dialog appears, so a slow one delays it; without suggestNow
    // it waits for the Suggest button.
    if (q.suggestNow && !m_repeated)
        showSuggestions();
    // The box got its text before its signal was connected, so the first default button has to be
    // set by a direct call.
    changeToEdited();
    StartAtDesignedSize(*this, 7200, 3600);
    if (m_repeated) {
        cmdDelete->setDefault(true);
        cmdDelete->setFocus();
    } else {
        // With the word selected, the first key typed replaces it whole.
        txtChangeTo->setFocus();
        txtChangeTo->selectAll();
    }
}

QPushButton* frmWordNotFound::makeButton(const QString& sName, const QString& sCaption) {
    auto* button = new QPushButton(sCaption, this);
    button->setObjectName(sName);
    // Otherwise a button with the focus would claim Enter, which changeToEdited assigns to Ignore
    // or Change.
    button->setAutoDefault(false);
    return button;
}

QString frmWordNotFound::changeTo() const {
    return txtChangeTo->text();
}

void frmWordNotFound::showSuggestions() {
    // Without a callback the list is treated as empty, and the placeholder below is shown.
    const QStringList suggestions = m_suggest ? m_suggest() : QStringList();
    // Keeps the refilling from reaching suggestionPicked, so it cannot overwrite what stands in
    // Change To.
    const QSignalBlocker quiet(lstSuggestions);
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    if (suggestions.isEmpty())
        lstSuggestions->addItem(QStringLiteral("(no suggestions)"));
    // The "(no suggestions)" row is an ordinary item, so the list is disabled to keep it from
    // being chosen; suggestionPicked tests for that too.
    lstSuggestions->setEnabled(!suggestions.isEmpty());
    // Nothing is chosen for the user: the dictionary's first suggestion is often not the word
    // meant, and Enter on the word itself only ignores it.
    lstSuggestions->setCurrentRow(-1);
    // The callback takes no argument, so a second press would only ask the same question again.
    cmdSuggest->setEnabled(false);
}

// Enter changes the word, or ignores it while the box still holds the word itself.
void frmWordNotFound::changeToEdited() {
    if (m_repeated)
        return;
    // The comparison is exact, case included. For the word "teh", the text "teh" makes Ignore the
    // default, "Teh" or "the" makes it Change, and typing "teh" again brings Ignore back.
    const bool same = txtChangeTo->text() == m_word;
    cmdIgnore->setDefault(same);
    cmdChange->setDefault(!same);
}

void frmWordNotFound::suggestionPicked() {
    // The selection can be empty when it has just been cleared; Change To then keeps its text.
    // Setting a new text there also fires changeToEdited, so Enter now changes the word.
    const QList<QListWidgetItem*> picked = lstSuggestions->selectedItems();
    if (lstSuggestions->isEnabled() && !picked.isEmpty())
        txtChangeTo->setText(picked.front()->text());
}

void frmWordNotFound::finish(Outcome outcome) {
    // Only the two outcomes that write new text are checked. On refusal the dialog stays open with
    // m_outcome unset by this call, and the user can correct the text.
    if ((outcome == Outcome::Change || outcome == Outcome::ChangeAll) &&
        !AcceptReplacementText(changeTo(), m_encoding, kTitle))
        return;
    // Set before the dialog ends, so that it is in place when the caller looks at the answer.
    m_outcome = outcome;
    done(QDialog::Accepted);
}

// Qt sends Esc and the close box here as well, so however the dialog is dismissed the outcome is
// Cancel and not one left from before.
void frmWordNotFound::reject() {
    m_outcome = Outcome::Cancel;
    QDialog::reject();
}
