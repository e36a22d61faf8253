#pragma once

#include "common/msgbox.h"

#include <QString>

#include <functional>

// The desktop's message box: shows one and returns the button pressed; the face that shows the
// program decides how (the desktop shows a modal box over the active window). The title defaults to
// "Lexicant"; a CR LF in the prompt is a line break. Without a face the prompt goes to the standard
// error stream and the default button is the answer.
int MsgBox(const QString& sPrompt, int style = vbOKOnly, const QString& sTitle = QString());

using MsgBoxResponder = std::function<int(const MsgBoxCall&)>;
// The face installs how message boxes are shown (the desktop: real boxes).
void SetMsgBoxPresenter(MsgBoxResponder presenter);
// Tests answer message boxes in the user's place: the responder sees each call and returns the
// button. An empty responder restores the face's message boxes.
void SetMsgBoxResponder(MsgBoxResponder responder);
