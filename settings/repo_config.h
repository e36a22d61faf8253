#pragma once

#include "common/state.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class AddedOptions;

// The names a configuration file of a repository may have, looked for in this order in a folder.
QStringList RepoConfigNames();

// A configuration kept with the code: ".lexicant.toml" (or "lexicant.toml"), in the TOML that
// people write by hand (key = value; strings, true/false, numbers, arrays of strings; a value
// without quotes is taken as a string). It holds the options by readable names, the excludes, the
// project's word lists and a [replace] table of known slips; [project] and [text] sections hold
// options for one kind of file only.
struct RepoConfig {
    // Which files an option of the file applies to.
    enum class Scope { All, Project, Text };
    struct Setting {
        QString key;
        QStringList values; // one value, or the items of an array
        Scope scope = Scope::All;
    };

    QString path;   // the file
    QString folder; // its folder, ending with "/"
    std::vector<Setting> settings;
    QStringList excludes;                                  // glob patterns, relative to the folder
    QStringList wordLists;                                 // full paths of the project's word lists
    std::vector<std::pair<QString, QString>> replacements; // typo, correction, in file order
};

// The configuration that applies to a file or folder: the nearest configuration file found by
// walking up from sPath's folder (sPath itself when it is a folder), stopping at the repository's
// root (a folder holding ".git") or the root of the file system. Empty when there is none.
QString FindRepoConfig(const QString& sPath);

// Reads a configuration file. Returns null and sets sError to "FILE:LINE: what is wrong" when it
// cannot be read or holds something this program does not know (a word list that does not exist
// included).
std::shared_ptr<const RepoConfig> ReadRepoConfig(const QString& sPath, QString& sError);

// The options of a file under the configuration: the defaults of its kind (options.IsVBProject),
// then what the configuration sets for every file and for its kind. The prefixes and added
// options are replaced too; the configuration's word lists and its own path are added to them.
void ApplyRepoConfig(const RepoConfig& config, ProjectStateRec& options, QStringList& prefixes,
                     AddedOptions& added);

// Only the configuration's word lists, added to options that come from elsewhere.
void AddRepoWordLists(const RepoConfig& config, AddedOptions& added);
