#pragma once

#include <QString>

class QLabel;
class QListWidget;

// What one line of a project file names. The folder is as the line gives it ("/" for "\"),
// empty when the line gives none; the name is filled in by the reader for forms.
struct ProjectEntry {
    QString folder;
    QString file;
    QString name;
    bool isForm = false; // the name is the form's, read from the form file
};

// Reads one project line: "FORM=", "MODULE=" and "CLASS=" lines of the newer format (keys in
// any letter case, at the very start of the line), and bare ".FRM"/".BAS" file names of the
// older one. False when the line names no file. Throws VbError 5 for a MODULE= or CLASS= line
// without ";".
bool ParseProjectLine(const QString& sLine, ProjectEntry& entry);

// Rewrites a folder taken from a project line into one that does not depend on the current
// folder: each "../" climbs one folder above ProjectPath (text before a "../" is dropped), and
// a folder without a drive letter or a leading "/" is put under ProjectPath.
void RemoveDotsFromPath(QString& sPath);

// The form's name: the last word of the form file's second line (of its first line when it
// has one line); empty when the file does not exist. Never fails.
void GetFormName(const QString& sPath, QString& sFormName);

// A list line of the project window: 45 characters, "*" in column 2 for a read-only file, the
// file name (first 12 characters) in columns 3 to 14, the name (first 25) in columns 18 to 42.
QString ProjectListLine(const QString& sFile, const QString& sName, bool readOnly);

// True when a list line names the file: its columns 3 to 14 hold the first 12 characters of the
// file's name, so a longer name is compared by those, ignoring letter case.
bool ListLineNamesFile(const QString& sListLine, const QString& sFileName);
// The entry of ProjectFiles that a list line names (the first, when several share the name);
// empty when none does.
QString ListedFilePath(const QString& sListLine);

// Text that stands in columns 18 to 42 for a listed file that does not exist.
extern const QString kFileNotFoundText;

// Fills the project window's list and ProjectFiles from the open file (a project file, or the
// one text file), shows the read-only legend when needed and reports missing files. True when
// at least one file was listed; reports its own errors in "FillListBox" and "Load" messages.
bool FillListBox(QListWidget& lstProject, QLabel& Label1, QLabel& Label2);
