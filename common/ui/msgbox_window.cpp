/*
 * Turns a message box call into a QMessageBox, runs it modally and translates the pressed button
 * back into the caller's result code. One ordered list from ButtonsOf serves three steps: adding
 * the buttons, finding the default one and mapping the answer. MsgBox reaches this code only after
 * InstallWindowMessageBoxes has registered it.
 */
#include "common/ui/msgbox_window.h"

#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/ui/mouse_pointer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int result;
};

// The order matters, because the default button is chosen by its index in this list. An unknown
// set gets a lone OK.
std::vector<ButtonChoice> ButtonsOf(int set) {
    switch (set) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort},
                {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon IconOf(int icon) {
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int ShowMessageBox(const MsgBoxCall& call) {
    QString text = call.prompt;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Over the window it speaks for: the active one, else the program's main window.
    QWidget* over = QApplication::activeWindow();
    // When neither window is there, the box is shown without a parent.
    if (!over && frmMain.window && frmMain.window->isVisible())
        over = frmMain.window;
    QMessageBox box(IconOf(call.icon()), call.title, text, QMessageBox::NoButton, over);
    // F1 in a message box opens the part of the help that explains the program's messages.
    SetHelpSection(&box, QStringLiteral("troubleshooting"));
    const std::vector<ButtonChoice> choices = ButtonsOf(call.buttons());
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button);
    // The default button is coded in steps of 256: 256 >> 8 is 1, which picks No in a Yes/No box.
    // An index past the list leaves the choice to Qt.
    const std::size_t defaultIndex = std::size_t(call.defaultButton() >> 8);
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    // Esc answers Cancel where there is one, and the only button of an OK box.
    if (choices.size() == 1)
        box.setEscapeButton(choices.front().button);
    {
        // The inner scope brings the busy pointer back as soon as the box closes, before the
        // answer is worked out.
        const NormalPointerWhileAsking normalPointer;
        box.exec();
    }
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonChoice& choice : choices)
        if (choice.button == pressed)
            return choice.result;
    // Reached when the box closed without one of the listed buttons. A Yes/No box offers no
    // Cancel, so its answer is No.
    return call.buttons() == vbYesNo ? vbNo : vbCancel;
}

void InstallWindowMessageBoxes() {
    SetMsgBoxPresenter(ShowMessageBox);
}
