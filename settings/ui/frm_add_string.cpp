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

    lblInfo = new QLabel(QStringLiteral("New String:"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    txtString = new QLineEdit(this);
    txtString->setObjectName(QStringLiteral("txtString"));
    txtString->setMaxLength(kLongestString);
    lblInfo->setBuddy(txtString);
    const QString captions[2] = {QStringLiteral("&OK"), QStringLiteral("Cancel")};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdAction[i] = new QPushButton(captions[i], this);
        cmdAction[i]->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        cmdAction[i]->setMinimumSize(TwipsToPixelsX(1035), TwipsToPixelsY(375));
        cmdAction[i]->setAutoDefault(false);
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        buttons->addWidget(cmdAction[i]);
    }
    buttons->addStretch(1);
    cmdAction[0]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(txtString);
    layout->addLayout(buttons);
    // The dialog sees every key before its controls.
    txtString->installEventFilter(this);
    for (QPushButton* button : cmdAction)
        button->installEventFilter(this);

    // The load: centred by whole twips, as the main window is.
    StartAtDesignedSize(*this, kWidth, kHeight);
    CentreOnScreen(*this);
    SetStatusLine(
        QStringLiteral("Text in quotes beginning with these characters will be ignored."));
}

frmAddString::~frmAddString() {
    SetStatusLine(QStringLiteral("Specify spell checking options for this project or text file."));
}

void frmAddString::cmdAction_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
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

bool frmAddString::handleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdAction_Click(0);
        return true;
    case Qt::Key_Escape:
        cmdAction_Click(1);
        return true;
    default:
        return false;
    }
}

void frmAddString::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

bool frmAddString::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmAddString::reject() {
    // However it is left without OK (Cancel, the window manager), nothing was entered.
    txtString->clear();
    QDialog::reject();
}
