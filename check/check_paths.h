#pragma once

#include "check/check_request.h"
#include "settings/repo_config.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <vector>

class QIODevice;
struct Project;
class QTemporaryFile;

// The extensions (small letters) that a folder's walk checks: projects, then the forms, modules
// and classes and the text files that no project lists.
QStringList WalkedProjectExtensions();
QStringList WalkedSourceExtensions();
QStringList WalkedTextExtensions();

// Glob patterns of paths to leave out, each relative to its folder: "*" and "?" stay within a
// name, "**" crosses folders; a pattern without "/" matches the name of any file or folder, one
// with "/" the path from the folder (and everything under what it matches).
class ExcludeRules {
public:
    void Add(const QStringList& patterns, const QString& sFolder);
    // True when a pattern matches the path. Outside a pattern's folder only a pattern without
    // "/" can match, the names below sRoot (the folder walked, or the project's), or the file's.
    bool Matches(const QString& sPath, const QString& sRoot = {}) const;
    bool IsEmpty() const { return m_rules.empty(); }

private:
    struct Rule {
        QRegularExpression pattern;
        bool anchored = false; // matched against the path from the folder, not a name
        QString folder;        // absolute, without a closing "/"
    };
    std::vector<Rule> m_rules;
};

// One project or text file the check reads, and how its path is printed.
struct CheckTarget {
    QString path;  // the file to read
    QString shown; // its path as printed: as given, as found under a folder given, or the name
                   // given for standard input
    // A form, module or class that a folder holds and no project lists: checked with the options
    // of a project (strings and remarks), not as a text file.
    bool source = false;
    std::shared_ptr<const RepoConfig> config; // the configuration that applies, or null
    std::shared_ptr<const ExcludeRules> excludes;

    // True when a member of the project at this path is excluded.
    bool Excludes(const QString& sMemberPath) const;
};

// What the command line's paths come to.
struct CheckTargets {
    std::vector<CheckTarget> targets;
    std::shared_ptr<QTemporaryFile> standardInput; // the copy of "-", kept while the check runs
    bool failed = false; // a path, a configuration or standard input could not be used; said on err
};

// Turns the paths of the request into the files to check, in a fixed order whatever --jobs: each
// path in the order given; a folder's tree walked in byte order of its names (hidden files and
// folders, and those excluded, passed over), its projects first checked where they stand and the
// other files that no project found lists checked on their own; "-" a copy of `standardInput`
// (stdin when null) named --stdin-filename. A path that does not exist is left as it is for the
// check to report. Each target gets the configuration found for it (or --config).
CheckTargets ExpandCheckPaths(const CheckRequest& request, QTextStream& err,
                              QIODevice* standardInput = nullptr);

// Reads the members of the project (or the one file) of a target; a form, module or class on its
// own becomes a project of that one file. Throws VbError as ReadProjectMembers does.
void ReadTargetMembers(const CheckTarget& target, Project& project);
