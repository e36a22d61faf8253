/*
 * Asks for one string of at most 50 characters, either a new one or a changed one. The caption of
 * lblInfo doubles as the mode, so whoever opens the dialog must set it to one of the two mode
 * texts before OK has any effect. Clicks and the Enter and Escape keys lead to the same two ends:
 * cmdOK_Click, which checks the text, and reject, which empties it.
 */
#include "settings/ui/frm_add_string.h"

#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/ui/dialog_font.h"
#include "common/ui/help.h"
#include "common/ui/twips.h"
#include "common/ui/window_size.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// cmdOK_Click compares the label with these texts exactly, so a change of wording must be made
// here and not at the label.
const QString kAddStringMode = QStringLiteral("Add a New String:");
const QString kEditStringMode = QStringLiteral("Edit String:");

namespace {

constexpr int kWidth = 5115;
constexpr int kHeight = 1230;
constexpr int kLongestString = 50;

} // namespace

frmAddString::frmAddString(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAddString"));
    setWindowTitle(QStringLiteral("Strings That Start WIth"));
    setFont(DialogFont());
    SetHelpSection(this, QStringLiteral("prefixes"));

    // This caption is neither mode: until it is replaced, cmdOK_Click returns without doing
    // anything.
    lblInfo = new QLabel(QStringLiteral("New String:"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    txtString = new QLineEdit(this);
    txtString->setObjectName(QStringLiteral("txtString"));
    txtString->setMaxLength(kLongestString);
    lblInfo->setBuddy(txtString);
    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(TwipsToPixelsX(1035), TwipsToPixelsY(375));
        // Push buttons in a dialog are auto-default unless told otherwise, and Cancel would take
        // over as the default button on getting the focus.
        button->setAutoDefault(false);
        return button;
    };
    cmdOK = makeButton("cmdOK", QStringLiteral("&OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmAddString::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddString::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(txtString);
    layout->addLayout(buttons);
    // The dialog sees every key before its controls.
    txtString->installEventFilter(this);
    for (QPushButton* button : {cmdOK, cmdCancel})
        button->installEventFilter(this);

    // The load: centred by whole twips, as the main window is.
    StartAtDesignedSize(*this, kWidth, kHeight);
    CentreOnScreen(*this);
    SetStatusLine(
        QStringLiteral("Text in quotes beginning with these characters will be ignored."));
}

// The hint set by the constructor lasts as long as the object, not just while the dialog is
// visible.
frmAddString::~frmAddString() {
    SetStatusLine(QStringLiteral("Specify spell checking options for this project or text file."));
}

// Nothing is trimmed, so a single space counts as a string. A refused text leaves the dialog open
// with the focus back in the field.
void frmAddString::cmdOK_Click() {
    const QString mode = lblInfo->text();
    if (mode != kAddStringMode && mode != kEditStringMode)
        return;
    if (txtString->text().isEmpty()) {
        if (mode == kAddStringMode)
            MsgBox(QStringLiteral("Enter a string of characters first."), vbExclamation | vbOKOnly,
                   QStringLiteral("Add New String"));
        else
            MsgBox(QStringLiteral("String can't be Null (no characters).  To remove this string "
                                  "use the Delete button on the Options screen instead."),
                   vbExclamation | vbOKOnly, QStringLiteral("Edit String"));
        txtString->setFocus();
        return;
    }
    accept();
}

// True means the key is used up, even when cmdOK_Click refused the text. Enter means OK whichever
// control has the focus, Cancel included.
bool frmAddString::handleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdOK_Click();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void frmAddString::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// Returning true keeps the key from the control, so one press of Enter cannot act there and again
// in keyPressEvent.
bool frmAddString::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// As cmdOK_Click accepts no empty text, an empty txtString after closing tells the caller that the
// dialog was cancelled.
void frmAddString::reject() {
    // However it is left without OK (Cancel, the window manager), nothing was entered.
    txtString->clear();
    QDialog::reject();
}
