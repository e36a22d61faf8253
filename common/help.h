#pragma once

#include <QString>

class QWidget;

// The help file that F1 opens (the application folder followed by "/LEXICANT.HLP").
QString AppHelpFile();
void SetAppHelpFile(const QString& sPath);

// The help topic of a window, which F1 in that window opens.
void SetHelpContextID(QWidget* window, int topic);
int HelpContextID(const QWidget* window);

// The help routines drive the help of the common dialog: contents (command 3) or close (2).
void ShowHelpContents();
void ShowHelpSearch();
// Shows the contents whichever window calls it; the topic is not used.
void ShowWindowHelp(int topic);
void CloseHelp();
