/*
 * Gathers what a check needs from a project whose members are read: options, sorted file paths
 * and, on request, the project's own names. OpenProjectAt reads the members first and hands over
 * to OpenProject only when that succeeded. Options are settled in layers, with the repository
 * configuration coming after the saved or given ones. The names are read in the background, and
 * the caller gets a future for them.
 */
#include "project/open_project.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/prompts.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "project/fill_list_box.h"
#include "project/sort_string_array.h"
#include "settings/added_options.h"
#include "settings/repo_config.h"
#include "settings/spelling_options.h"

#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// The options of settings.optionsFile in place of the project's saved ones: the nineteen, its
// prefix list and, when there is one, its ".opt" file.
ProjectSettings SettingsOfFile(const ProjectStateRec& file, const QString& sOptionsFile) {
    ProjectSettings settings;
    settings.options = file;
    SetDefaultOptions(settings.options);
    if (!ReadSettingsFile(sOptionsFile, settings.options))
        throw VbError(ErrNotASettingsFile,
                      QStringLiteral("not a settings file (it ends before its 19th line)"));
    QString folder, name;
    SplitPath(sOptionsFile, folder, name);
    // The prefix list is looked for beside the settings file, not in the project's folder.
    ReadPrefixFile(folder + PrefixFileName(name), settings.prefixes);
    // The suffix is added to the whole name, so "team.set" goes with "team.set.opt". Without such
    // a file the added options keep their initial values.
    if (FileExists(sOptionsFile + QStringLiteral(".opt")))
        settings.added =
            AddedOptions::FromLines(ReadTextFile(sOptionsFile + QStringLiteral(".opt")));
    return settings;
}

// The configuration asked for, or the nearest one above the project; a configuration that cannot
// be read is said, and the project's own options stay.
std::shared_ptr<const RepoConfig> ConfigFor(const Project& project, const OpenSettings& how,
                                            Prompts& prompts) {
    // A configuration handed in wins without a search. With none given and findConfig off, the
    // result is null and no message appears.
    if (how.config || !how.findConfig)
        return how.config;
    const QString path = FindRepoConfig(project.ProjectPath + project.ProjectFile);
    if (path.isEmpty())
        return nullptr;
    QString error;
    std::shared_ptr<const RepoConfig> config = ReadRepoConfig(path, error);
    if (!config)
        prompts.Ask(error + QStringLiteral("\r\n\r\nLexicant will use the settings of this "
                                           "project/file instead."),
                    vbExclamation | vbOKOnly, QStringLiteral("Configuration"));
    return config;
}

} // namespace

OpenedProject OpenProject(Project project, const OpenSettings& how, Prompts& prompts) {
    OpenedProject opened;
    ProjectStateRec file;
    file.ProjectFile = project.ProjectFile;
    file.ProjectPath = project.ProjectPath;
    file.IsVBProject = project.IsVBProject;
    file.OpenFilterIndex = project.OpenFilterIndex;
    // Must be filled before the configuration is applied, since that changes these values in
    // place.
    opened.settings = how.optionsFile.isEmpty() ? LoadProjectSettings(file, prompts)
                                                : SettingsOfFile(file, how.optionsFile);
    if (const std::shared_ptr<const RepoConfig> config = ConfigFor(project, how, prompts)) {
        ProjectSettings& s = opened.settings;
        // Options given on their own keep theirs; the configuration adds its word lists.
        if (how.optionsFile.isEmpty())
            ApplyRepoConfig(*config, s.options, s.prefixes, s.added);
        else
            AddRepoWordLists(*config, s.added);
        opened.configPath = config->path;
    }
    opened.files = project.Files();
    // Element 0 is an unused placeholder and stays out of the sort: three members make a list of
    // four, sorted from 1 to 3. The upper bound is capped at 32767 to fit the 16-bit parameter.
    SortStringArray(1, std::int16_t(std::min<qsizetype>(opened.files.size() - 1, 32767)),
                    opened.files);
    // When this is skipped the future stays without a state, so callers must test valid() before
    // they wait on it. mid(1) drops the placeholder.
    if (how.readVocabulary && project.IsVBProject &&
        SpellingOptions::From(opened.settings.added).projectVocabulary)
        opened.vocabulary = ReadVocabulary(opened.files.mid(1));
    // Moved last, because the steps above still read from project.
    opened.project = std::move(project);
    return opened;
}

std::optional<OpenedProject> OpenProjectAt(const QString& sPath, const OpenSettings& how,
                                           Prompts& prompts) {
    // Only splits the path and judges the kind of file by its name; the reading happens in
    // FillListBox, which has already reported the reason when it returns false.
    Project project = ProjectAt(sPath);
    if (!FillListBox(project, prompts))
        return std::nullopt;
    return OpenProject(std::move(project), how, prompts);
}

std::shared_future<std::shared_ptr<const ProjectVocabulary>>
ReadVocabulary(const QStringList& files) {
    // At least one part, even for an empty list, so that reading.front() below exists. With 8
    // threads and 3 files there are 4 parts, and the last reads nothing.
    const int parts = std::clamp(QThread::idealThreadCount(), 1, int(files.size()) + 1);
    std::vector<std::future<ProjectVocabulary>> reading;
    // Each task holds its own copy of the list, so the caller's may go away while the threads run.
    for (int part = 0; part < parts; ++part)
        reading.push_back(std::async(std::launch::async, [files, part, parts] {
            QStringList mine;
            // Deals the files out in turn: of 7 files in 3 parts, part 0 takes 0, 3 and 6, part 1
            // takes 1 and 4, part 2 takes 2 and 5.
            for (qsizetype i = part; i < files.size(); i += parts)
                mine << files[i];
            return ProjectVocabulary::Read(mine);
        }));
    // Deferred, so the merge runs on the thread that first waits for the result, while the parts
    // are already being read. An exception from a part comes out of get() there. Dropping the last
    // copy of the future unused still waits for the reading threads, as futures from std::async
    // do.
    return std::async(std::launch::deferred,
                      [reading = std::move(reading)]() mutable {
                          // Merged in part order, whichever thread finishes first.
                          ProjectVocabulary vocabulary = reading.front().get();
                          for (std::size_t k = 1; k < reading.size(); ++k)
                              vocabulary.Merge(reading[k].get());
                          return std::make_shared<const ProjectVocabulary>(std::move(vocabulary));
                      })
        .share();
}
