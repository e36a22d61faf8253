#pragma once

class QWidget;

// F1 in any window of the program opens the help topic of that window (its HelpContextID, or
// the active child window's in the main window) in the application's help file. The key goes on
// to the window afterwards, so a window with F1 handling of its own still gets it.
void InstallHelpKey(QWidget* owner);

// The window whose help topic F1 opens when it is pressed in the top-level window `top`.
QWidget* HelpTarget(QWidget* top);
