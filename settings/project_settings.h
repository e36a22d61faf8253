#pragma once

#include "common/state.h"

#include <QString>
#include <QStringList>

class AddedOptions;

// The settings file of the open file: "Settings/" and the project file's name, or
// "Settings/NonVB.Fil" for a text file, under the application folder.
QString SettingsFilePath();
// Its prefix-list file: "Settings/" and the project file's name up to and including its first
// ".", followed by "STR"; "Settings/NonVB.STR" for a text file.
QString PrefixFilePath();

// The prefix-list file's name that goes with a settings file's name: up to and including its
// first ".", then "STR".
QString PrefixFileName(const QString& sSettingsFile);

// Sets the nineteen options to the defaults of the open file's kind.
void SetDefaultOptions();
// The same for any record, by its IsVBProject.
void SetDefaultOptions(ProjectStateRec& options);

// Reads a settings file's nineteen lines into the options, each by the rule of its line; false
// when the file ends before its nineteenth line. Throws VbError when it cannot be read.
bool ReadSettingsFile(const QString& sPath, ProjectStateRec& options);
// Reads a prefix-list file, one prefix a line; a missing file gives an empty list. Throws
// VbError when it cannot be read.
void ReadPrefixFile(const QString& sPath, QStringList& prefixes);

// Reads the options and PrefixList of the open file from its settings files, or sets the
// defaults when there are none. Reports its own failures in "Load Settings" message boxes.
void LoadProjectSettings();

// Takes options 6 to 24 from `options` into ProjectState, `prefixes` into PrefixList and `added`
// into ProjectAddedOptions, and writes the settings files. Throws VbError when a file cannot be
// written; the old file then stays whole.
void WriteProjectSettings(const ProjectStateRec& options, const QStringList& prefixes,
                          const AddedOptions& added);

// The 19 lines of a settings file for these options.
QStringList SettingsFileLines(const ProjectStateRec& options);
