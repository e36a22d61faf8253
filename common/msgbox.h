#pragma once

#include <QString>

#include <functional>

// Buttons, icons and default buttons of a message box, added together as the second argument.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button a message box returns.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// One message box as it was asked for.
struct MsgBoxCall {
    QString prompt;
    int style = vbOKOnly;
    QString title;

    int buttons() const { return style & 0x7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return style & 0x300; }
};

// Shows a modal message box over the active window and returns the button pressed.
// The title defaults to "Lexicant"; a CR LF in the prompt is a line break.
int MsgBox(const QString& sPrompt, int style = vbOKOnly, const QString& sTitle = QString());

// Tests answer message boxes in the user's place: the responder sees each call and returns the
// button. An empty responder restores the real message box.
using MsgBoxResponder = std::function<int(const MsgBoxCall&)>;
void SetMsgBoxResponder(MsgBoxResponder responder);
