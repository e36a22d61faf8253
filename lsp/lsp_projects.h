#pragma once

#include "check/check_file.h"
#include "project/open_project.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Prompts;
class ProjectVocabulary;
class SpellEngine;

// A file's identity: its canonical path, or its absolute one when it does not exist.
QString FileKey(const QString& sPath);

// True when a file is a form, module, class or designer (checked as a project's files are,
// strings and remarks), or a text file (checked whole).
bool IsSourceFile(const QString& sPath);
bool IsTextFile(const QString& sPath);

// What the files of one project, or one file in no project, are checked with: the project as the
// open step gives it, its options, an engine set up for them and the names of its files.
class ProjectContext {
public:
    ~ProjectContext();

    QString key;         // the project file, or the file itself when no project lists it
    bool listed = false; // a project lists the file
    OpenedProject opened;
    CheckOptions check;
    std::unique_ptr<SpellEngine> engine; // null when the dictionaries could not be set up
    QString error;                       // why not
    bool readsNames = false;             // the options ask for the project's own names

    bool Configured() const { return !opened.configPath.isEmpty(); }
    // The word list that "add to the project's word list" writes: the configuration's first, or,
    // without a configuration, the project's ignore list (empty then). Nothing when the
    // configuration has no word list.
    std::optional<QString> WordList() const;
    // The files whose change changes what the project's files are checked with: the project,
    // its configuration and word lists, its settings files and the custom dictionary.
    QStringList WatchedFiles() const;

    // The names of one file of the project (from the disk, or from an editor's text), and all of
    // them together; SetNames returns true when the names together judge a word otherwise.
    bool SetNames(const QString& sFileKey, std::shared_ptr<const ProjectVocabulary> names);
    std::shared_ptr<const ProjectVocabulary> Names() const { return m_names; }
    // The names of a member as the disk has them.
    void ReadNamesFromDisk(const QString& sFileKey);
    bool IsMember(const QString& sFileKey) const { return m_members.contains(sFileKey); }

private:
    friend std::shared_ptr<ProjectContext> OpenContext(const QString&, bool, Prompts&);
    QHash<QString, QString> m_members; // key → path as the project gives it
    QHash<QString, std::shared_ptr<const ProjectVocabulary>> m_fileNames;
    std::shared_ptr<const ProjectVocabulary> m_names;
};

// Opens the project at sKey (`listed`), or the one file sKey as a project of its own (a form,
// module or class is checked as a project's files are), with its options as a check takes them,
// and sets up its engine. Messages (a faulty configuration or settings file) go to `prompts`.
std::shared_ptr<ProjectContext> OpenContext(const QString& sKey, bool listed, Prompts& prompts);

// Finds the project that lists a file: a project (.vbp, .mak) beside it first, then one in the
// workspace folders, in the order of their paths.
class ProjectFinder {
public:
    void SetFolders(const QStringList& folders);
    void AddFolders(const QStringList& folders);
    QString ProjectOf(const QString& sFileKey);
    // The projects or their members changed: they are looked for and read again.
    void Forget();

    // At most this many files and folders of the workspace are looked at.
    static constexpr int kMaxEntries = 200000;

private:
    const QSet<QString>& members(const QString& sProject);
    QStringList workspaceProjects();

    QStringList m_folders;
    std::optional<QStringList> m_workspaceProjects;
    QHash<QString, QSet<QString>> m_members;
};
