#pragma once

#include "project/project_reader.h"
#include "project/project_vocabulary.h"
#include "settings/project_settings.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

class Prompts;
struct RepoConfig;

// How a project's options are found when it opens.
struct OpenSettings {
    // A settings file (with its prefix list and ".opt" file beside it) that stands in for the
    // project's saved options; empty for the saved ones.
    QString optionsFile;
    // The repository's configuration for the project; when null and findConfig is set, the
    // nearest one above the project is looked for.
    std::shared_ptr<const RepoConfig> config;
    bool findConfig = true;
    // The project's own names are read at once, on threads of their own, when its options ask
    // for them.
    bool readVocabulary = false;
};

// A project or text file as opening leaves it: its members, its files in sorted order, and what
// it is checked with. The desktop shows it, the check and the language server check from it.
struct OpenedProject {
    Project project;
    ProjectSettings settings;
    QString configPath; // the repository's configuration that gave the options, or empty
    // The full paths of the members, 1-based (element 0 not used), sorted by character codes.
    QStringList files;
    // The project's own names, when read at open.
    std::shared_future<std::shared_ptr<const ProjectVocabulary>> vocabulary;
};

// The options of an opened project: the project's saved ones (or those of settings.optionsFile),
// replaced by the repository's configuration when one applies, and its files sorted. Messages
// (a damaged settings file, a configuration that cannot be read) go to `prompts`. Throws VbError
// when settings.optionsFile cannot be read, or is no settings file (ErrNotASettingsFile).
OpenedProject OpenProject(Project project, const OpenSettings& settings, Prompts& prompts);

// The whole open step of a file named by path: its members read (missing files, a faulty line
// and a project without files reported to `prompts`, as the project window reports them), then
// OpenProject. Nothing when it did not load. A stop asked through the prompts while the
// members are read ends it with VbError 32755.
std::optional<OpenedProject> OpenProjectAt(const QString& sPath, const OpenSettings& settings,
                                           Prompts& prompts);

// Reads the project's own names on threads of their own; the future puts the parts together.
std::shared_future<std::shared_ptr<const ProjectVocabulary>>
ReadVocabulary(const QStringList& files);

// The error of an options file that ends before its nineteenth line.
constexpr int ErrNotASettingsFile = 32360;
