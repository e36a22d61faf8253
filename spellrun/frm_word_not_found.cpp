/*
 * Asks the user what to do with one unknown word and keeps the answer for the caller to read
 * through outcome() and changeTo(). The answering buttons go through finish, which checks a
 * replacement before it closes the dialog, while cancelling goes through reject. The Change To box
 * is the centre: choosing a suggestion writes into it, each edit of it picks the default button
 * anew, and the changed text is read from it. Suggestions are computed by the caller's function,
 * either during construction or when the user asks.
 */
#include "spellrun/frm_word_not_found.h"

#include "common/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kTitle = QStringLiteral("Word Not Found in Dictionary");
}

// A line break is refused even where the encoding has it, because the replacement must stay within
// its line. The caller keeps its dialog open on false, so the user can edit the text and try
// again.
bool AcceptReplacementText(const QString& sText, TextEncoding encoding, const QString& sTitle) {
    if (CanEncode(sText, encoding) && !sText.contains(QLatin1Char('\r')) &&
        !sText.contains(QLatin1Char('\n')))
        return true;
    MsgBox(QStringLiteral("The new text holds characters that cannot be written into this file.  "
                          "Please change them."),
           vbOKOnly + vbExclamation, sTitle);
    return false;
}

frmWordNotFound::frmWordNotFound(const QString& sWord, const QString& sText, qsizetype wordPos,
                                 bool canAdd, TextEncoding encoding,
                                 std::function<QStringList()> suggest, bool suggestNow,
                                 QWidget* parent)
    : QDialog(parent), m_word(sWord), m_encoding(encoding), m_suggest(std::move(suggest)) {
    setObjectName(QStringLiteral("frmWordNotFound"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    lblNotFound = new QLabel(this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    lblNotFound->setTextFormat(Qt::RichText);
    // The label reads its text as HTML, so the word is escaped; a "<" or "&" in it would otherwise
    // be taken as markup.
    lblNotFound->setText(
        QStringLiteral("Not in dictionary:  <b>%1</b>").arg(sWord.toHtmlEscaped()));

    txtContext = new QTextEdit(this);
    txtContext->setObjectName(QStringLiteral("txtContext"));
    txtContext->setReadOnly(true);
    txtContext->setFocusPolicy(Qt::NoFocus);
    txtContext->setFixedHeight(txtContext->fontMetrics().lineSpacing() * 3 + 12);
    // The word with the text around it, as far as a reader takes in: a pop-up for a word of a
    // very long line costs no more than one of a short line.
    constexpr qsizetype kAround = 240;
    // For a word of 5 letters at position 1000 of a text of 5000, the excerpt runs from 760 to
    // 1245 and gets an ellipsis at both ends. At position 100 it starts at 0, without one in
    // front.
    const qsizetype from = std::max<qsizetype>(0, wordPos - kAround);
    const qsizetype to = std::min(sText.size(), wordPos + sWord.size() + kAround);
    const QString ellipsis(QChar(0x2026));
    // The three pieces are escaped one by one so that the tags around the word survive. They go
    // into a single arg() call, which does not search inserted text for place markers: a "%2" in
    // the checked line stays as it is. The pre-wrap style keeps runs of blanks, which HTML would
    // fold into one.
    txtContext->setHtml(
        QStringLiteral("<span style=\"white-space: pre-wrap\">%1<b><u style=\"color:#c00000\">"
                       "%2</u></b>%3</span>")
            .arg((from > 0 ? ellipsis : QString()) +
                     sText.mid(from, wordPos - from).toHtmlEscaped(),
                 sWord.toHtmlEscaped(),
                 sText.mid(wordPos + sWord.size(), to - wordPos - sWord.size()).toHtmlEscaped() +
                     (to < sText.size() ? ellipsis : QString())));

    auto* lblChangeTo = new QLabel(QStringLiteral("C&hange To:"), this);
    txtChangeTo = new QLineEdit(sWord, this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    // An edit box has no caption to carry an access key; through the buddy, Alt+H on the label
    // moves the focus here.
    lblChangeTo->setBuddy(txtChangeTo);
    auto* lblSuggestions = new QLabel(QStringLiteral("Su&ggestions:"), this);
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    lblSuggestions->setBuddy(lstSuggestions);
    lstSuggestions->setFixedHeight(lstSuggestions->fontMetrics().lineSpacing() * 8 + 6);

    cmdIgnore = makeButton(QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    cmdIgnoreAll = makeButton(QStringLiteral("cmdIgnoreAll"), QStringLiteral("Ig&nore All"));
    cmdChange = makeButton(QStringLiteral("cmdChange"), QStringLiteral("&Change"));
    cmdChangeAll = makeButton(QStringLiteral("cmdChangeAll"), QStringLiteral("Change A&ll"));
    cmdAdd = makeButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdSuggest = makeButton(QStringLiteral("cmdSuggest"), QStringLiteral("&Suggest"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("Canc&el"));
    // The other buttons do not depend on the caller; only Add can be unavailable from the start.
    cmdAdd->setEnabled(canAdd);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblNotFound, 0, 0, 1, 3);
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
    buttons->addWidget(cmdAdd, 2, 0);
    buttons->addWidget(cmdSuggest, 2, 1);
    buttons->addWidget(cmdCancel, 3, 1);
    buttons->setRowStretch(4, 1);
    grid->addLayout(buttons, 2, 2, 2, 1);
    grid->setColumnMinimumWidth(1, 220);

    connect(cmdIgnore, &QPushButton::clicked, this, [this] { finish(Outcome::Ignore); });
    connect(cmdIgnoreAll, &QPushButton::clicked, this, [this] { finish(Outcome::IgnoreAll); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { finish(Outcome::Change); });
    connect(cmdChangeAll, &QPushButton::clicked, this, [this] { finish(Outcome::ChangeAll); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { finish(Outcome::Add); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmWordNotFound::reject);
    connect(cmdSuggest, &QPushButton::clicked, this, &frmWordNotFound::showSuggestions);
    connect(txtChangeTo, &QLineEdit::textChanged, this, &frmWordNotFound::changeToEdited);
    // The list is disabled while it shows "(no suggestions)", and the test keeps that row's text
    // out of the Change To box.
    connect(lstSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& s) {
        if (lstSuggestions->isEnabled())
            txtChangeTo->setText(s);
    });
    // finish reads the Change To box, not the list; making the row current has already copied its
    // text there.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this,
            [this] { finish(Outcome::Change); });

    // This runs after the connections and the buttons are in place, since showSuggestions fills
    // the list and disables cmdSuggest.
    if (suggestNow)
        showSuggestions();
    // The box got its first text in its constructor, before textChanged was connected, so the
    // default button has to be set by hand once.
    changeToEdited();
    txtChangeTo->setFocus();
    // With the whole word selected, typing replaces it at once.
    txtChangeTo->selectAll();
}

QPushButton* frmWordNotFound::makeButton(const QString& sName, const QString& sCaption) {
    auto* button = new QPushButton(sCaption, this);
    button->setObjectName(sName);
    // Otherwise a button would become the default by getting the focus, against the choice made in
    // changeToEdited.
    button->setAutoDefault(false);
    return button;
}

QString frmWordNotFound::changeTo() const {
    return txtChangeTo->text();
}

// Calls the caller's search and shows what it gives; without a search function the list counts as
// empty. The Suggest button is disabled afterwards, so the search is not repeated for the same
// word.
void frmWordNotFound::showSuggestions() {
    const QStringList suggestions = m_suggest ? m_suggest() : QStringList();
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    if (suggestions.isEmpty())
        lstSuggestions->addItem(QStringLiteral("(no suggestions)"));
    lstSuggestions->setEnabled(!suggestions.isEmpty());
    // Nothing is chosen for the user: the dictionary's first suggestion is often not the word
    // meant, and Enter on the word itself only ignores it.
    lstSuggestions->setCurrentRow(-1);
    cmdSuggest->setEnabled(false);
}

// Enter changes the word, or ignores it while the box still holds the word itself.
void frmWordNotFound::changeToEdited() {
    // The comparison is exact: changing only "wrold" to "Wrold" already makes Change the default,
    // and typing the old word back returns it to Ignore.
    const bool same = txtChangeTo->text() == m_word;
    cmdIgnore->setDefault(same);
    cmdChange->setDefault(!same);
}

// Only the two changing answers use the box, so Ignore, Ignore All and Add go through whatever it
// holds. A refused replacement returns before m_outcome is touched, and the dialog stays open.
void frmWordNotFound::finish(Outcome outcome) {
    if ((outcome == Outcome::Change || outcome == Outcome::ChangeAll) &&
        !AcceptReplacementText(changeTo(), m_encoding, kTitle))
        return;
    m_outcome = outcome;
    done(QDialog::Accepted);
}

// QDialog also calls reject for Esc and for the close box, so overriding it makes both count as
// Cancel, like the button.
void frmWordNotFound::reject() {
    m_outcome = Outcome::Cancel;
    QDialog::reject();
}
