#include "common/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace {

MsgBoxResponder& Responder() {
    static MsgBoxResponder responder;
    return responder;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<ButtonSpec> ButtonsOf(int set) {
    switch (set) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo},
                {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon IconOf(int icon) {
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

void SetMsgBoxResponder(MsgBoxResponder responder) { Responder() = std::move(responder); }

int MsgBox(const QString& sPrompt, int style, const QString& sTitle) {
    const MsgBoxCall call{sPrompt, style, sTitle.isEmpty() ? QStringLiteral("Lexicant") : sTitle};
    if (Responder())
        return Responder()(call);

    QString text = sPrompt;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(IconOf(call.icon()), call.title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<ButtonSpec> specs = ButtonsOf(call.buttons());
    for (const ButtonSpec& spec : specs)
        box.addButton(spec.button);
    const std::size_t defaultIndex = std::size_t(call.defaultButton() >> 8);
    if (defaultIndex < specs.size())
        box.setDefaultButton(specs[defaultIndex].button);
    // Esc answers Cancel where there is one, and the only button of an OK box.
    if (specs.size() == 1)
        box.setEscapeButton(specs.front().button);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonSpec& spec : specs)
        if (spec.button == pressed)
            return spec.result;
    return call.buttons() == vbYesNo ? vbNo : vbCancel;
}
