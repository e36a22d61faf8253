#pragma once

#include <QString>
#include <QStringList>

// The window placement and the recent-files list as user.fil keeps them between runs.
struct UserFileData {
    double Top = 0;
    double Left = 0;
    double Height = 0;
    double Width = 0;
    int WindowState = 0;  // 0 normal, 1 minimized, 2 maximized
    QStringList Captions; // lines 6 to 13: the captions of the eight recent-file entries
    int LinesRead = 0;    // how many of the 13 lines the file held
};

// The number at the start of a line after any blanks; 0 when the line does not begin with one.
double Val(const QString& sText);

// The path that a recent-file caption holds: the caption from its fourth character on, or empty
// when that does not compare greater than "!".
QString RecentPath(const QString& sCaption);

// Reads the first 13 lines of user.fil; throws VbError when it cannot be read.
UserFileData ReadUserFile(const QString& sPath);
// Writes user.fil: 13 lines, CR LF; throws VbError when it cannot be written.
void WriteUserFile(const QString& sPath, const UserFileData& data);

// Puts a file just accepted by the open command at the top of the recent-file entries
// (mnufile 6 to 13), unless an entry already holds exactly that path.
void AddNameToMenuList(const QString& sFileName);

// Shows the entries of the captions read from user.fil (and the separator when one shows).
void RestoreRecentEntries(const QStringList& captions);
// The captions of the eight entries as they stand, hidden ones included.
QStringList RecentCaptions();
