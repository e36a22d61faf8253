#pragma once

class QWidget;

// F1 in any window of the program opens the help section of that window (of the control that has
// the focus, or of the active child window in the main window) in the application's help file.
// The key goes no further.
void InstallHelpKey(QWidget* owner);

// The widget whose help section F1 opens when it is pressed in the top-level window `top`.
QWidget* HelpTarget(QWidget* top);
