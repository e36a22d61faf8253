#pragma once

#include "common/state.h"
#include "settings/added_options.h"

#include <QString>
#include <QStringList>

class Prompts;

// The options of one project or text file, as opening reads them and the options dialog writes
// them: the record (the file's name, folder and kind, and the nineteen options), the prefix list
// and the options added beside the nineteen.
struct ProjectSettings {
    ProjectStateRec options;
    // Prefixes of quoted strings left unchecked; entry n of the list is prefixes[n - 1].
    QStringList prefixes;
    AddedOptions added;
    // The added options' file exists but could not be read: they have their defaults, and saving
    // the options leaves that file as it is rather than overwrite what it holds.
    bool addedUnreadable = false;
};

// Which name a project's options files are kept under: the key of its full path, as they are
// saved, or its file name alone, as earlier versions saved them and as loading still finds them.
enum class SettingsKey { FullPath, NameOnly };

// The name that stands for a project file in its options files' names: its own name with a tag
// put before its first "." ("Payroll~1f0c93a4d2b6e857.vbp"), made from its full folder and its
// name up to that ".", letter case aside, so that projects of one name in different folders never
// share options, while Payroll.vbp and Payroll.mak of one folder share their prefix list.
QString ProjectSettingsName(const QString& sProjectPath, const QString& sProjectFile);
// The name of a project's options files under the key asked for (its name, folder and kind in
// `file`).
QString OpenFileSettingsName(const ProjectStateRec& file, SettingsKey key);

// The settings file of a project: "Settings/" and OpenFileSettingsName, or "Settings/NonVB.Fil"
// for a text file, under the application folder.
QString SettingsFilePath(const ProjectStateRec& file, SettingsKey key = SettingsKey::FullPath);
// Its prefix-list file: "Settings/" and that name up to and including its first ".", followed by
// "STR"; "Settings/NonVB.STR" for a text file.
QString PrefixFilePath(const ProjectStateRec& file, SettingsKey key = SettingsKey::FullPath);
// The file loading reads: sKeyed when it exists, else sByName when that exists.
QString FileToLoad(const QString& sKeyed, const QString& sByName);

// The prefix-list file's name that goes with a settings file's name: up to and including its
// first ".", then "STR".
QString PrefixFileName(const QString& sSettingsFile);

// Sets the nineteen options to the defaults of the record's kind (its IsVBProject).
void SetDefaultOptions(ProjectStateRec& options);

// Reads a settings file's nineteen lines into the options, each by the rule of its line; false
// when the file ends before its nineteenth line. Throws VbError when it cannot be read.
bool ReadSettingsFile(const QString& sPath, ProjectStateRec& options);
// Reads a prefix-list file, one prefix a line; a missing file gives an empty list. Throws
// VbError when it cannot be read.
void ReadPrefixFile(const QString& sPath, QStringList& prefixes);

// Reads the options, prefix list and added options of a project or text file (its name, folder
// and kind in `file`) from its settings files (each under the project's key, else under its name
// alone), or the defaults when there are none. Reports its failures to `prompts` in "Load
// Settings" messages; an added options' file that cannot be read is said and left as it is.
ProjectSettings LoadProjectSettings(const ProjectStateRec& file, Prompts& prompts);

// Takes options 6 to 24 from `options`, the prefixes and the added options into `settings`, and
// writes the settings files under the project's key (the added options' file only when it was
// read). Throws VbError when a file cannot be written; the old file then stays whole.
void WriteProjectSettings(ProjectSettings& settings, const ProjectStateRec& options,
                          const QStringList& prefixes, const AddedOptions& added);

// The 19 lines of a settings file for these options.
QStringList SettingsFileLines(const ProjectStateRec& options);
