/*
 * Works out which project a file belongs to and gathers what its files are checked with. The
 * finder tries the projects in the file's own folder, then those in the workspace folders, and
 * keeps what it has read until Forget(). OpenContext() opens the project, or the lone file as a
 * project of its own, and fills a context with options, members, names and an engine. Members are
 * stored by FileKey(), so a path must go through it before it is looked up.
 */
#include "lsp/lsp_projects.h"

#include "check/check_paths.h"
#include "common/file_system.h"
#include "common/vb_error.h"
#include "project/project_reader.h"
#include "project/project_vocabulary.h"
#include "settings/added_options.h"
#include "settings/custom_dictionary.h"
#include "settings/project_settings.h"
#include "settings/project_words.h"
#include "settings/spelling_options.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

// Links are resolved for an existing file, so two paths to it give one key. Qt returns an empty
// canonical path for a missing file; the other form is then cleaned as text alone: /a/../b/x
// becomes /b/x.
QString FileKey(const QString& sPath) {
    const QFileInfo info(sPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool IsSourceFile(const QString& sPath) {
    return WalkedSourceExtensions().contains(QFileInfo(sPath).suffix().toLower());
}

bool IsTextFile(const QString& sPath) {
    return WalkedTextExtensions().contains(QFileInfo(sPath).suffix().toLower());
}

// Defined here because the header only declares SpellEngine, and unique_ptr needs the whole type
// to delete it.
ProjectContext::~ProjectContext() = default;

// Callers test the optional, not the string: without a configuration an empty string still counts
// as a list to add to, while a configuration without a list gives nullopt.
std::optional<QString> ProjectContext::WordList() const {
    if (!Configured())
        return QString();
    const QString list = ProjectWordList(opened.settings);
    if (list.isEmpty())
        return std::nullopt;
    return list;
}

QStringList ProjectContext::WatchedFiles() const {
    const ProjectStateRec& options = opened.settings.options;
    QStringList files{CustomDictionaryPath(), SettingsFilePath(options), PrefixFilePath(options),
                      AddedOptionsFilePath(options)};
    if (listed)
        files << key;
    if (Configured())
        files << opened.configPath
              << opened.settings.added.List(QLatin1String(kProjectWordListsKey));
    return files;
}

bool ProjectContext::SetNames(const QString& sFileKey,
                              std::shared_ptr<const ProjectVocabulary> names) {
    m_fileNames.insert(sFileKey, std::move(names));
    // Built anew from the files' parts, not merged into the old sum, so names a file no longer has
    // drop out. The first call returns true, as there is no sum to compare with.
    auto all = std::make_shared<ProjectVocabulary>();
    for (const auto& part : std::as_const(m_fileNames))
        all->Merge(*part);
    const bool changed = !m_names || !m_names->SameJudgements(*all);
    m_names = std::move(all);
    return changed;
}

void ProjectContext::ReadNamesFromDisk(const QString& sFileKey) {
    const auto it = m_members.constFind(sFileKey);
    if (it != m_members.constEnd())
        SetNames(sFileKey,
                 std::make_shared<const ProjectVocabulary>(ProjectVocabulary::Read({it.value()})));
}

std::shared_ptr<ProjectContext> OpenContext(const QString& sKey, bool listed, Prompts& prompts) {
    auto context = std::make_shared<ProjectContext>();
    context->key = sKey;
    context->listed = listed;
    Project project = ProjectAt(sKey);
    ReadProjectMembers(project);
    // A form, module or class on its own is checked as a project's file, as a folder's check
    // takes it.
    if (!listed && IsSourceFile(sKey))
        project.IsVBProject = VbTrue;
    OpenSettings how;
    how.findConfig = true;
    context->opened = OpenProject(std::move(project), how, prompts);
    ProjectSettings& settings = context->opened.settings;
    // Under a configuration the user's own Custom.Dic is not used, as in the check.
    if (context->Configured())
        settings.options.MainDictOnly = VbTrue;
    context->check = CheckOptions{settings.options, settings.prefixes, settings.added, {}};
    for (const ProjectMember& member : context->opened.project.members)
        context->m_members.insert(FileKey(ResolvePath(member.path)), member.path);
    context->readsNames = context->opened.project.IsVBProject != VbFalse &&
                          SpellingOptions::From(settings.added).projectVocabulary;
    // The parts go straight into the table and the call with an empty key merges them once.
    // SetNames() for each member would merge the growing table every time, 50 times for 50
    // members.
    if (context->readsNames) {
        for (auto it = context->m_members.constBegin(); it != context->m_members.constEnd(); ++it)
            context->m_fileNames.insert(it.key(), std::make_shared<const ProjectVocabulary>(
                                                      ProjectVocabulary::Read({it.value()})));
        context->SetNames({}, std::make_shared<const ProjectVocabulary>());
    }
    try {
        // Moved into the context only after both set-up steps have succeeded. If one throws,
        // engine stays null and error says why, but the options and names can still be used.
        auto engine = std::make_unique<SpellEngine>();
        SetUpDictionaries(*engine, SpellingOptions::From(settings.added));
        SetUpEngine(*engine, settings.options, prompts, false);
        context->engine = std::move(engine);
    } catch (const VbError& e) {
        context->error = e.description();
    }
    return context;
}

void ProjectFinder::SetFolders(const QStringList& folders) {
    m_folders = folders;
    Forget();
}

void ProjectFinder::AddFolders(const QStringList& folders) {
    for (const QString& folder : folders)
        if (!m_folders.contains(folder))
            m_folders << folder;
    Forget();
}

void ProjectFinder::Forget() {
    m_workspaceProjects.reset();
    m_members.clear();
}

QStringList ProjectFinder::workspaceProjects() {
    if (m_workspaceProjects)
        return *m_workspaceProjects;
    QStringList found;
    // Counted over all folders together, directories included, so the limit holds for the whole
    // walk.
    int entries = 0;
    for (const QString& folder : m_folders) {
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && entries < kMaxEntries) {
            const QString path = it.next();
            ++entries;
            if (it.fileInfo().isFile() &&
                WalkedProjectExtensions().contains(it.fileInfo().suffix().toLower()) &&
                !path.contains(QLatin1String("/.")))
                found << FileKey(path);
        }
    }
    // Sorting makes the choice of project independent of the disk's order. Duplicates come from
    // nested folders: /w and /w/sub both yield /w/sub/a.vbp.
    std::sort(found.begin(), found.end());
    found.removeDuplicates();
    m_workspaceProjects = found;
    return found;
}

const QSet<QString>& ProjectFinder::members(const QString& sProject) {
    auto it = m_members.find(sProject);
    if (it != m_members.end())
        return it.value();
    QSet<QString> keys;
    try {
        Project project = ProjectAt(sProject);
        ReadProjectMembers(project);
        for (const ProjectMember& member : project.members)
            keys.insert(FileKey(ResolvePath(member.path)));
    } catch (const VbError&) {
        // A project that cannot be read lists nothing; its own check says why.
    }
    // An empty result is kept too, until Forget(). The reference points into the hash, so use it
    // before another project is inserted.
    return m_members.insert(sProject, keys).value();
}

QString ProjectFinder::ProjectOf(const QString& sFileKey) {
    QStringList beside;
    const QDir folder = QFileInfo(sFileKey).absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (WalkedProjectExtensions().contains(QFileInfo(name).suffix().toLower()))
            beside << FileKey(folder.filePath(name));
    }
    for (const QStringList& projects : {beside, workspaceProjects()})
        for (const QString& project : projects)
            if (members(project).contains(sFileKey))
                return project;
    return {};
}
