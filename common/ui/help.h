#pragma once

#include <QString>

class QWidget;

// The help file that F1 opens (the application folder followed by "/LEXICANT.HLP").
QString AppHelpFile();
void SetAppHelpFile(const QString& sPath);

// The help topic number of a window.
void SetHelpContextID(QWidget* window, int topic);
int HelpContextID(const QWidget* window);

// The section of the help file that describes a window or a part of one (an anchor name of the
// help file). F1 opens it; a window without one opens the section of its help topic number.
void SetHelpSection(QWidget* window, const QString& sSection);
// The section of a widget: the nearest one set on it or a window it belongs to, else
// "topic-<n>" of the nearest help topic number, else empty for the contents.
QString HelpSection(const QWidget* widget);
// The section of a help topic number ("topic-51").
QString TopicSection(int topic);

// The help routines drive the help of the common dialog: contents (command 3), a section
// (command 0x101 with its name as the key) or close (2).
void ShowHelpContents();
void ShowHelpSearch();
// Shows the section that describes the window (its Help button, F1).
void ShowWindowHelp(const QWidget* window);
void CloseHelp();
