#pragma once

struct MsgBoxCall;

// A modal message box over the active window, as the desktop shows one: the icon, the buttons,
// the default button, Esc on Cancel (or on the only button). Returns the button pressed.
int ShowMessageBox(const MsgBoxCall& call);

// Makes MsgBox show real message boxes; the desktop does this at start-up.
void InstallWindowMessageBoxes();
