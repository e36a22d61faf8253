#pragma once

#include "common/state.h"

#include <QString>
#include <QStringList>

class AddedOptions;

// Which name a project's options files are kept under: the key of its full path, as they are
// saved, or its file name alone, as earlier versions saved them and as loading still finds them.
enum class SettingsKey { FullPath, NameOnly };

// The name that stands for a project file in its options files' names: its own name with a tag
// put before its first "." ("Payroll~1f0c93a4d2b6e857.vbp"), made from its full folder and its
// name up to that ".", letter case aside, so that projects of one name in different folders never
// share options, while Payroll.vbp and Payroll.mak of one folder share their prefix list.
QString ProjectSettingsName(const QString& sProjectPath, const QString& sProjectFile);
// The name of the open project's options files under the key asked for.
QString OpenFileSettingsName(SettingsKey key);

// The settings file of the open file: "Settings/" and OpenFileSettingsName, or
// "Settings/NonVB.Fil" for a text file, under the application folder.
QString SettingsFilePath(SettingsKey key = SettingsKey::FullPath);
// Its prefix-list file: "Settings/" and that name up to and including its first ".", followed by
// "STR"; "Settings/NonVB.STR" for a text file.
QString PrefixFilePath(SettingsKey key = SettingsKey::FullPath);
// The file loading reads: sKeyed when it exists, else sByName when that exists.
QString FileToLoad(const QString& sKeyed, const QString& sByName);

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

// Reads the options and PrefixList of the open file from its settings files (each under the
// project's key, else under its name alone), or sets the defaults when there are none. Reports its
// own failures in "Load Settings" message boxes.
void LoadProjectSettings();

// Takes options 6 to 24 from `options` into ProjectState, `prefixes` into PrefixList and `added`
// into ProjectAddedOptions, and writes the settings files under the project's key. Throws VbError
// when a file cannot be written; the old file then stays whole.
void WriteProjectSettings(const ProjectStateRec& options, const QStringList& prefixes,
                          const AddedOptions& added);

// The 19 lines of a settings file for these options.
QStringList SettingsFileLines(const ProjectStateRec& options);
