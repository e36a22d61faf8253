/*
 * Works out what a message box answers when nobody is there to press a button, and flattens its
 * prompt to one line.
 */
#include "common/msgbox.h"

int DefaultAnswer(const MsgBoxCall& call) {
    // The default button becomes a position from 0: style 4 + 256 gives index 1, so vbYesNo
    // answers vbNo.
    const int index = call.defaultButton() >> 8;
    switch (call.buttons()) {
    case vbOKCancel:
        return index == 0 ? vbOK : vbCancel;
    case vbAbortRetryIgnore:
        return index == 0 ? vbAbort : index == 1 ? vbRetry : vbIgnore;
    case vbYesNoCancel:
        return index == 0 ? vbYes : index == 1 ? vbNo : vbCancel;
    case vbYesNo:
        return index == 0 ? vbYes : vbNo;
    case vbRetryCancel:
        return index == 0 ? vbRetry : vbCancel;
    default:
        return vbOK;
    }
}

QString OneLinePrompt(const QString& sPrompt) {
    QString text = sPrompt;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return text.simplified();
}
