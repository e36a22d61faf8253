/*
 * Turns the paths of a command line into the targets of a check, each with the path to read, the
 * path to print, its configuration and, for a project, its exclude rules. Expander first gathers
 * what every path gives, then reads the projects to learn which loose files they list, and only
 * then builds the targets. ExcludeRules prunes the walk of a folder and later, through
 * CheckTarget::Excludes, leaves out members of a project. A path or configuration that fails is
 * reported on the error stream and marks the result as failed, while the other paths are still
 * expanded.
 */
#include "check/check_paths.h"

#include "common/file_system.h"
#include "common/vb_error.h"
#include "project/project_reader.h"
#include "settings/added_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

namespace {

// A glob as a regular expression over a path with "/" between names.
QRegularExpression GlobPattern(const QString& sGlob) {
    QString re;
    for (qsizetype i = 0; i < sGlob.size(); ++i) {
        const QChar c = sGlob[i];
        if (c == QLatin1Char('*')) {
            if (i + 1 < sGlob.size() && sGlob[i + 1] == QLatin1Char('*')) {
                ++i;
                if (i + 1 < sGlob.size() && sGlob[i + 1] == QLatin1Char('/')) {
                    ++i;
                    re += QStringLiteral("(?:.*/)?");
                } else {
                    re += QStringLiteral(".*");
                }
            } else {
                re += QStringLiteral("[^/]*");
            }
        } else if (c == QLatin1Char('?')) {
            re += QStringLiteral("[^/]");
        } else if (c == QLatin1Char('[')) {
            // The search starts two places on, so that a set has at least one character and "[]a]"
            // takes its first "]" as a member. A "[" that is never closed stands for itself.
            const qsizetype close = sGlob.indexOf(QLatin1Char(']'), i + 2);
            if (close < 0) {
                re += QStringLiteral("\\[");
                continue;
            }
            QString set = sGlob.mid(i + 1, close - i - 1);
            // A glob negates a set with "!", a regular expression with "^": "[!0-9]" matches a
            // character that is not a digit.
            if (set.startsWith(QLatin1Char('!')))
                set[0] = QLatin1Char('^');
            // A backslash in a set is a plain character here, so it is doubled to keep the
            // expression from reading it as an escape.
            set.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            re += QLatin1Char('[') + set + QLatin1Char(']');
            i = close;
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    // The expression must cover the whole text, so "gen" does not match "general".
    return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

QString Extension(const QString& sPath) {
    // Small letters, as in the lists of extensions, so "FORM1.FRM" counts as "frm".
    return QFileInfo(sPath).suffix().toLower();
}

// A file's identity for telling whether a project lists it.
QString Identity(const QString& sPath) {
    const QFileInfo info(sPath);
    const QString canonical = info.canonicalFilePath();
    // The canonical path resolves links and "..", so two spellings of one file compare equal. It
    // is empty for a file that does not exist, and the absolute path then stands in.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// What one path of the command line gives before the projects' members are known.
struct Found {
    QString path;
    QString shown;
    // Named came from the command line, the other two from a folder's walk. Only Loose files may
    // be dropped later as already covered. The entry for standard input sets no kind and so counts
    // as Named.
    enum Kind { Named, Project, Loose } kind = Named;
};

// Serves one expansion: the cache of configurations, the copy of standard input and the failure
// flag build up during Expand and are not reset.
class Expander {
public:
    Expander(const CheckRequest& request, QTextStream& err) : m_request(request), m_err(err) {
        // Patterns of the command line are relative to the current folder, those of a
        // configuration to the folder it gives.
        m_cliExcludes.Add(request.excludes, QDir::currentPath());
    }

    CheckTargets Expand(QIODevice* standardInput) {
        CheckTargets result;
        std::vector<Found> found;
        for (const QString& path : m_request.paths) {
            if (path == QLatin1String("-")) {
                found.push_back(Found{StandardInputCopy(standardInput, result), StdinName()});
                continue;
            }
            if (DirExists(path))
                Walk(path, found);
            else
                found.push_back(Found{path, path, Found::Named});
        }
        // Files a project lists are checked as its members, not on their own: the projects are
        // read for them when a folder's walk found loose files.
        QSet<QString> listed;
        const bool loose = std::any_of(found.begin(), found.end(),
                                       [](const Found& f) { return f.kind == Found::Loose; });
        // Projects named on the command line count as well as walked ones. All are read before the
        // next loop, because a loose file can come ahead of the project that lists it.
        for (const Found& f : found)
            if (loose && f.kind != Found::Loose && isProject(f.path))
                for (const QString& member : Members(f.path))
                    listed.insert(Identity(member));
        QSet<QString> seen;
        for (const Found& f : found) {
            const QString id = Identity(f.path);
            if (f.kind == Found::Loose && (listed.contains(id) || seen.contains(id)))
                continue;
            // Named files and projects are recorded too, so with "a.bas ." the walk's own find of
            // a.bas is dropped.
            seen.insert(id);
            CheckTarget target;
            target.path = f.path;
            target.shown = f.shown;
            if (f.path != m_stdinCopy) {
                // As the file system of the projects resolves a path: "dir/../dir/P.vbp" is
                // "dir/P.vbp", and a file named without a folder is in the current one.
                target.shown = QDir::cleanPath(f.shown);
                target.path = target.shown.contains(QLatin1Char('/'))
                                  ? target.shown
                                  : QStringLiteral("./") + target.shown;
            }
            target.source =
                f.kind == Found::Loose && WalkedSourceExtensions().contains(Extension(f.path));
            // The temporary copy has no extension of its own, so the name given for standard input
            // decides.
            if (f.path == m_stdinCopy && WalkedSourceExtensions().contains(Extension(f.shown)))
                target.source = true;
            // The configuration for standard input is looked up from its given name in the current
            // folder, not from the folder of the temporary copy.
            if (!ConfigFor(f.path == m_stdinCopy ? QDir::current().absoluteFilePath(f.shown)
                                                 : f.path,
                           target.config)) {
                m_failed = true;
                continue;
            }
            // Excludes leave out a project's members; a file on its own was named or walked.
            if (isProject(f.path)) {
                // A fresh copy for each project, so that the excludes of one configuration do not
                // reach the projects of another.
                auto rules = std::make_shared<ExcludeRules>(m_cliExcludes);
                if (target.config)
                    rules->Add(target.config->excludes, target.config->folder);
                target.excludes = rules;
            }
            result.targets.push_back(std::move(target));
        }
        result.failed = result.failed || m_failed;
        return result;
    }

private:
    bool isProject(const QString& sPath) const {
        return WalkedProjectExtensions().contains(Extension(sPath));
    }

    QString StdinName() const {
        return m_request.stdinFilename.isEmpty() ? QStringLiteral("-") : m_request.stdinFilename;
    }

    // Standard input, copied into a temporary file that lives as long as the check.
    QString StandardInputCopy(QIODevice* standardInput, CheckTargets& result) {
        // Standard input can be read only once, so a second "-" shares the first copy.
        if (!m_stdinCopy.isEmpty())
            return m_stdinCopy;
        // The file is deleted with its last owner; handing it to the result below keeps it there
        // while the targets are in use.
        auto copy = std::make_shared<QTemporaryFile>(QDir::tempPath() +
                                                     QStringLiteral("/lexicant-stdin-XXXXXX"));
        QFile input;
        QIODevice* source = standardInput;
        if (!source) {
            if (!input.open(stdin, QIODevice::ReadOnly)) {
                m_err << "lexicant: -: standard input cannot be read\n";
                result.failed = true;
                return QStringLiteral("-");
            }
            source = &input;
        }
        if (!copy->open()) {
            m_err << "lexicant: -: no temporary file for standard input\n";
            result.failed = true;
            return QStringLiteral("-");
        }
        while (true) {
            const QByteArray block = source->read(1 << 16);
            if (block.isEmpty())
                break;
            if (copy->write(block) != block.size()) {
                m_err << "lexicant: -: standard input cannot be copied\n";
                result.failed = true;
                return QStringLiteral("-");
            }
        }
        // The file stays open but is read by its name, so bytes still in the buffer would be
        // missing for that reader.
        copy->flush();
        result.standardInput = copy;
        m_stdinCopy = copy->fileName();
        return m_stdinCopy;
    }

    // The files of a folder's tree that the check reads, in byte order of their names.
    void Walk(const QString& sRoot, std::vector<Found>& found) {
        // The prefix keeps printed paths as the user wrote the folder: "." gives "a.bas", and
        // "src/" gives "src/a.bas".
        const QString prefix = sRoot == QLatin1String(".") || sRoot == QLatin1String("./")
                                   ? QString()
                                   : QDir::cleanPath(sRoot) + QLatin1Char('/');
        std::shared_ptr<const RepoConfig> config;
        if (!ConfigFor(sRoot, config)) {
            m_failed = true;
            return;
        }
        ExcludeRules rules = m_cliExcludes;
        if (config)
            rules.Add(config->excludes, config->folder);
        // Earlier paths may already have added entries, so the count before the walk shows whether
        // this folder gave something.
        const std::size_t before = found.size();
        m_walkRoot = QDir(sRoot).absolutePath();
        WalkFolder(m_walkRoot, prefix, rules, found);
        // A folder that gives nothing to check is no success.
        if (found.size() == before) {
            m_err << "lexicant: " << sRoot << ": holds no project or text file to check\n";
            m_failed = true;
        }
    }

    void WalkFolder(const QString& sFolder, const QString& sShown, const ExcludeRules& rules,
                    std::vector<Found>& found) {
        const QDir dir(sFolder);
        QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        // Sorted by character code, so the order does not hang on the locale: "B.bas" comes before
        // "a.bas".
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            if (name.startsWith(QLatin1Char('.')))
                continue;
            const QString path = sFolder + QLatin1Char('/') + name;
            // Tested before going down, so an excluded folder is never opened.
            if (rules.Matches(path, m_walkRoot))
                continue;
            const QFileInfo info(path);
            if (info.isDir()) {
                // A link to a folder could lead round in a circle.
                if (!info.isSymLink())
                    WalkFolder(path, sShown + name + QLatin1Char('/'), rules, found);
                continue;
            }
            if (!info.isFile())
                continue;
            // Found files are read by the path printed for them.
            const QString extension = info.suffix().toLower();
            if (WalkedProjectExtensions().contains(extension))
                found.push_back(Found{sShown + name, sShown + name, Found::Project});
            else if (WalkedSourceExtensions().contains(extension) ||
                     WalkedTextExtensions().contains(extension))
                found.push_back(Found{sShown + name, sShown + name, Found::Loose});
        }
    }

    // The full paths of a project's members; none when it cannot be read (its check says why).
    static QStringList Members(const QString& sProject) {
        QStringList paths;
        try {
            const QString clean = QDir::cleanPath(sProject);
            Project project =
                ProjectAt(clean.contains(QLatin1Char('/')) ? clean : QStringLiteral("./") + clean);
            ReadProjectMembers(project);
            for (const ProjectMember& member : project.members)
                if (member.exists)
                    paths << ResolvePath(member.path);
        } catch (const VbError&) {
        }
        // A project that could not be read gives an empty list, so the loose files beside it are
        // still checked on their own.
        return paths;
    }

    // The configuration of a path: --config, else the one found walking up from it. False when
    // it cannot be read (said on the error stream, once).
    bool ConfigFor(const QString& sPath, std::shared_ptr<const RepoConfig>& config) {
        const QString file = m_request.configFile.isEmpty()
                                 ? FindRepoConfig(QFileInfo(sPath).absoluteFilePath())
                                 : m_request.configFile;
        config = nullptr;
        // Having no configuration is no error: the pointer stays null and the path is used.
        if (file.isEmpty())
            return true;
        const auto it = m_configs.constFind(file);
        if (it != m_configs.constEnd()) {
            config = it.value();
            return config != nullptr;
        }
        QString error;
        config = ReadRepoConfig(file, error);
        if (!config)
            m_err << "lexicant: " << error << '\n';
        // A failed read is stored as null, which makes later paths under the same file fail
        // without a second message.
        m_configs.insert(file, config);
        return config != nullptr;
    }

    const CheckRequest& m_request;
    QTextStream& m_err;
    ExcludeRules m_cliExcludes;
    QHash<QString, std::shared_ptr<const RepoConfig>> m_configs;
    QString m_stdinCopy;
    QString m_walkRoot; // the folder being walked
    bool m_failed = false;
};

} // namespace

QStringList WalkedProjectExtensions() {
    return {QStringLiteral("vbp"), QStringLiteral("mak")};
}

QStringList WalkedSourceExtensions() {
    return {QStringLiteral("frm"), QStringLiteral("bas"), QStringLiteral("cls"),
            QStringLiteral("ctl"), QStringLiteral("dob"), QStringLiteral("pag"),
            QStringLiteral("dsr")};
}

QStringList WalkedTextExtensions() {
    return {QStringLiteral("txt")};
}

void ExcludeRules::Add(const QStringList& patterns, const QString& sFolder) {
    const QString folder = QDir::cleanPath(QDir(sFolder).absolutePath());
    for (QString pattern : patterns) {
        // Trimming brings "./gen/" to "gen". A slash that is left inside, as in "src/gen", anchors
        // the rule to its folder; without one it is matched against single names at any depth.
        while (pattern.startsWith(QLatin1String("./")))
            pattern.remove(0, 2);
        if (pattern.startsWith(QLatin1Char('/')))
            pattern.remove(0, 1);
        while (pattern.endsWith(QLatin1Char('/')))
            pattern.chop(1);
        if (pattern.isEmpty())
            continue;
        m_rules.push_back(Rule{GlobPattern(pattern), pattern.contains(QLatin1Char('/')), folder});
    }
}

namespace {

// The path from a folder, or empty when the path is not inside it.
QString Below(const QString& sFolder, const QString& sAbsolute) {
    if (sFolder.isEmpty())
        return {};
    const QString relative = QDir(sFolder).relativeFilePath(sAbsolute);
    // Only ".." itself or a path that starts with "../" lies outside; a name such as "..x" is
    // inside.
    return relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ? QString()
                                                                                        : relative;
}

} // namespace

bool ExcludeRules::Matches(const QString& sPath, const QString& sRoot) const {
    const QString absolute = QDir::cleanPath(QFileInfo(sPath).absoluteFilePath());
    const QString fromRoot =
        sRoot.isEmpty() ? QString() : Below(QDir::cleanPath(QDir(sRoot).absolutePath()), absolute);
    for (const Rule& rule : m_rules) {
        QString relative = Below(rule.folder, absolute);
        // Outside its folder a rule can only match names: those below the root, or the file's.
        if (relative.isEmpty()) {
            if (rule.anchored)
                continue;
            relative = fromRoot.isEmpty() ? QFileInfo(absolute).fileName() : fromRoot;
        }
        const QStringList names = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString prefix;
        for (const QString& name : names) {
            // Every leading part is tried, so a rule that hits a folder covers all below it: for
            // "src/gen/a.bas" an anchored rule sees "src", "src/gen" and the whole path, another
            // sees "src", "gen" and "a.bas".
            prefix = prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
            if (rule.pattern.match(rule.anchored ? prefix : name).hasMatch())
                return true;
        }
    }
    return false;
}

bool CheckTarget::Excludes(const QString& sMemberPath) const {
    // Without rules nothing is excluded. The project's folder is the root for members that lie
    // outside a rule's own folder.
    return excludes && excludes->Matches(sMemberPath, QFileInfo(path).absolutePath());
}

CheckTargets ExpandCheckPaths(const CheckRequest& request, QTextStream& err,
                              QIODevice* standardInput) {
    return Expander(request, err).Expand(standardInput);
}

void ReadTargetMembers(const CheckTarget& target, Project& project) {
    ReadProjectMembers(project);
    // Set after the reading, so that it stands whatever the reading left there.
    if (target.source)
        project.IsVBProject = VbTrue;
}
