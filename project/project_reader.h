#pragma once

#include "common/state.h"

#include <QString>

#include <functional>
#include <vector>

// What one line of a project file names. The folder is as the line gives it ("/" for "\"),
// empty when the line gives none; the name is filled in by the reader for forms.
struct ProjectEntry {
    QString folder;
    QString file;
    QString name;
    bool isForm = false;     // the name is the form's, read from the form file
    bool isDesigner = false; // a user control, property page, user document or designer
};

// One file of a project, as the project window lists it.
struct ProjectMember {
    QString path; // folder with its closing "/", then the file name
    QString file; // the file name as the project file writes it
    QString name; // the form, module or class name; empty for a text file
    bool exists = false;
    bool readOnly = false;
    bool outside = false; // it exists outside the project file's folder tree (links followed)
};

// A project or text file as opening reads it: a candidate until it has loaded, then the open
// project. Members are in the order in which the project file names them.
struct Project {
    QString ProjectFile; // the file name without its folder
    QString ProjectPath; // its folder, ending with "/"
    VbFlag IsVBProject = VbFalse;
    std::int16_t OpenFilterIndex = 1;
    std::vector<ProjectMember> members;
    std::int16_t errors = 0;   // members that do not exist
    std::int16_t readOnly = 0; // members that are read-only

    // The full paths of the members, 1-based (element 0 not used).
    QStringList Files() const;
};

// A project of the file at sPath: its name, folder and kind (a project file when its name holds
// ".VBP" or ".MAK"; filter 1 for a project, 2 for a ".TXT" file, 3 for any other), no members yet.
Project ProjectAt(const QString& sPath);

// Reads one project line: "FORM=", "USERCONTROL=", "PROPERTYPAGE=", "USERDOCUMENT=",
// "DESIGNER=", "MODULE=" and "CLASS=" lines of the newer format (keys in any letter case, at the
// very start of the line), and bare ".FRM"/".BAS"/".TXT" file names of the older one. False when
// the line names no file. Throws VbError 5 for a MODULE= or CLASS= line without ";".
bool ParseProjectLine(const QString& sLine, ProjectEntry& entry);

// Rewrites a folder taken from a project line into one that does not depend on where it was
// written: a folder without a drive letter or a leading "/" (an empty one too) is put under
// sProjectPath, then "." and ".." are taken in order ("sub/../" is the folder itself); a climb
// past the top of an absolute folder stays at the top, while a relative sProjectPath may climb
// above the current folder ("../"). The current folder alone is "./".
void RemoveDotsFromPath(QString& sPath, const QString& sProjectPath);

// The form's name: the last word of the form file's second line (of its first line when it
// has one line); empty when the file does not exist. Never fails.
void GetFormName(const QString& sPath, QString& sFormName);

// Reads the members of the project (its one file for a text file), marking missing and
// read-only ones; `yield` runs after every line read. Throws VbError when the project file cannot
// be read or holds a faulty line (5 for a MODULE= or CLASS= line without ";", 6 for more files
// than a list can count).
void ReadProjectMembers(Project& project, const std::function<void()>& yield = {});

// The name of a user control, property page, user document or designer: the last word of the
// first "Begin" line of its file; empty when the file does not exist or has none. Never fails.
void GetBeginName(const QString& sPath, QString& sName);

// A list line of the project window: 45 characters, "*" in column 2 for a read-only file, the
// file name (first 12 characters) in columns 3 to 14, the name (first 25) in columns 18 to 42.
QString ProjectListLine(const QString& sFile, const QString& sName, bool readOnly);
// The list line of a member: its name, or "Error: File not found!" for a missing one; a member
// outside the project's folder is marked with kOutsideMark in column 1.
QString ProjectListLine(const ProjectMember& member);

// Column 1 of the list line of a file outside the project's folder.
constexpr char kOutsideMark = '!';

// Text that stands in columns 18 to 42 for a listed file that does not exist.
extern const QString kFileNotFoundText;
