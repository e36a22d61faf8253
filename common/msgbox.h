#pragma once

#include <QString>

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

// The button that a box answers when nobody presses one: its default button.
int DefaultAnswer(const MsgBoxCall& call);

// A prompt on one line, as a message without a box shows it: its line breaks and runs of blanks
// each one blank.
QString OneLinePrompt(const QString& sPrompt);
