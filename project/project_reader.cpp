#include "project/project_reader.h"

#include "common/file_system.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QFile>

#include <cstdint>
#include <limits>
#include <memory>

const QString kFileNotFoundText = QStringLiteral("Error: File not found!");

namespace {

constexpr int kLineWidth = 45;
constexpr int kFileColumn = 2; // column 3, counted from 0
constexpr int kFileWidth = 12;
constexpr int kNameColumn = 17; // column 18
constexpr int kNameWidth = 25;

// Blanks only, as the project and form files pad their words.
QString TrimBlanks(const QString& s) {
    qsizetype start = 0, end = s.size();
    while (start < end && s[start] == QLatin1Char(' '))
        ++start;
    while (end > start && s[end - 1] == QLatin1Char(' '))
        --end;
    return s.mid(start, end - start);
}

// Splits a path of a project line into folder and file name without copying the line once more,
// since a line may be as long as the file.
// The index of the last "/" or "\\" of a path; -1 when it has none.
qsizetype LastSeparator(QStringView sPath) {
    qsizetype slash = sPath.size() - 1;
    while (slash >= 0 && sPath[slash] != QLatin1Char('/') && sPath[slash] != QLatin1Char('\\'))
        --slash;
    return slash;
}

void SplitProjectPath(QStringView sPath, ProjectEntry& entry) {
    const qsizetype slash = LastSeparator(sPath);
    // Project files are written with "\" between folders.
    entry.folder = sPath.left(slash + 1).toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
    entry.file = sPath.mid(slash + 1).toString();
}

// sTop: the project's folder as FolderTop makes it, once for all its members.
void AddMember(Project& project, QString sFolder, const QString& sFile, const QString& sName,
               const QString& sTop) {
    if (sFolder.isEmpty() || sFile.isEmpty())
        return;
    if (project.members.size() >= std::size_t(std::numeric_limits<std::int16_t>::max()))
        throw VbError(6); // more lines than the list can count
    if (!sFolder.endsWith(QLatin1Char('/')))
        sFolder += QLatin1Char('/');
    ProjectMember member;
    member.path = sFolder + sFile;
    member.file = sFile;
    member.name = sName;
    const FileLook look = LookAtFile(member.path);
    member.exists = look.exists;
    member.outside = member.exists && IsOutsideTop(member.path, sTop);
    if (!member.exists)
        ++project.errors;
    else if ((member.readOnly = look.readOnly))
        ++project.readOnly;
    project.members.push_back(std::move(member));
}

void ReadProjectFile(Project& project, const std::function<void()>& yield) {
    const auto file = OpenForRead(project.ProjectPath + project.ProjectFile);
    LineReader reader(*file, DetectEncoding(*file));
    const QString top = FolderTop(project.ProjectPath);
    while (!reader.atEnd()) {
        if (yield)
            yield();
        ProjectEntry entry;
        // The line goes as soon as it is parsed: only what it names is kept.
        if (!ParseProjectLine(reader.readLine(), entry))
            continue;
        // A line without a folder names a file of the project's folder, which is put in front
        // once, here.
        RemoveDotsFromPath(entry.folder, project.ProjectPath);
        if (entry.isForm)
            GetFormName(entry.folder + entry.file, entry.name);
        else if (entry.isDesigner)
            GetBeginName(entry.folder + entry.file, entry.name);
        AddMember(project, entry.folder, entry.file, entry.name, top);
    }
}

} // namespace

bool ParseProjectLine(const QString& sLine, ProjectEntry& entry) {
    entry = ProjectEntry{};
    const QString head = sLine.left(13).toUpper();
    if (head.startsWith(QLatin1String("FORM="))) {
        SplitProjectPath(QStringView(sLine).mid(5), entry);
        entry.isForm = true;
        return true;
    }
    // Visual Basic 5 and 6 keep user controls, property pages, user documents and designers as
    // forms are kept; their binary companions (.ctx, .pgx, .dox, .dca) are never listed.
    for (const QLatin1String key : {QLatin1String("USERCONTROL="), QLatin1String("PROPERTYPAGE="),
                                    QLatin1String("USERDOCUMENT="), QLatin1String("DESIGNER=")}) {
        if (!head.startsWith(key))
            continue;
        SplitProjectPath(QStringView(sLine).mid(key.size()), entry);
        entry.isDesigner = true;
        return true;
    }
    for (const QLatin1String key : {QLatin1String("MODULE="), QLatin1String("CLASS=")}) {
        if (!head.startsWith(key))
            continue;
        // Name; blank; path: the path starts two characters after the ";".
        const QStringView rest = QStringView(sLine).mid(key.size());
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        if (semi < 0)
            throw VbError(ErrInvalidCall);
        entry.name = rest.left(semi).toString();
        SplitProjectPath(rest.mid(semi + 2), entry);
        return true;
    }
    // The older format: one file name a line; its other lines name no source file. The name is
    // judged before anything is copied out of the line.
    const QStringView file = QStringView(sLine).mid(LastSeparator(sLine) + 1);
    const auto holds = [file](QLatin1String kind) {
        return file.contains(kind, Qt::CaseInsensitive);
    };
    entry.isForm = holds(QLatin1String(".FRM"));
    // A module saved as text (".TXT") is listed only from a line that is a bare file name.
    const bool module =
        !entry.isForm && (holds(QLatin1String(".BAS")) ||
                          (file.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive) &&
                           !sLine.contains(QLatin1Char('='))));
    if (!entry.isForm && !module)
        return false;
    SplitProjectPath(sLine, entry);
    if (module)
        entry.name = entry.file.left(entry.file.indexOf(QLatin1Char('.')));
    return true;
}

void RemoveDotsFromPath(QString& sPath, const QString& sProjectPath) {
    // A folder with a drive letter or a leading "/" stands on its own; any other is under the
    // project's folder. Then "." and ".." are taken in order, as the file system would.
    const bool standsAlone = sPath.contains(QLatin1Char(':')) || sPath.startsWith(QLatin1Char('/'));
    const QString whole = standsAlone ? sPath : sProjectPath + sPath;
    QStringList parts = whole.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString top;
    if (whole.startsWith(QLatin1Char('/')))
        top = QStringLiteral("/");
    else if (!parts.isEmpty() && parts.front().endsWith(QLatin1Char(':')))
        top = parts.takeFirst() + QLatin1Char('/');
    QStringList kept;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part != QLatin1String("..")) {
            kept << part;
        } else if (!kept.isEmpty() && kept.back() != QLatin1String("..")) {
            kept.removeLast();
        } else if (top.isEmpty()) {
            // A folder relative to the current one may climb above it.
            kept << part;
        }
        // Climbing past the top stays at the top, as the file system does.
    }
    sPath = top + kept.join(QLatin1Char('/'));
    if (!kept.isEmpty())
        sPath += QLatin1Char('/');
    if (sPath.isEmpty())
        sPath = QStringLiteral("./");
}

void GetFormName(const QString& sPath, QString& sFormName) {
    sFormName.clear();
    // OpenForRead refuses what is missing and what is no regular file.
    std::unique_ptr<QFile> file;
    try {
        file = OpenForRead(sPath);
    } catch (const VbError&) {
        return;
    }
    // The second line ("Begin VB.Form frmMain") replaces the first; a missing one leaves it.
    LineReader reader(*file, TextEncoding::Windows1252);
    for (int n = 0; n < 2; ++n) {
        try {
            const QByteArray raw = reader.readRawLine();
            sFormName = DecodeText(raw, DetectEncoding(raw));
        } catch (const VbError&) {
        }
    }
    sFormName = TrimBlanks(sFormName);
    const qsizetype blank = sFormName.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        sFormName = sFormName.mid(blank + 1);
}

void GetBeginName(const QString& sPath, QString& sName) {
    sName.clear();
    try {
        if (!FileExists(sPath))
            return;
        const auto file = OpenForRead(sPath);
        LineReader reader(*file, TextEncoding::Windows1252);
        // The Begin line stands near the top, after the VERSION and Object lines.
        for (int n = 0; n < 100 && !reader.atEnd(); ++n) {
            const QString line = TrimBlanks(reader.readLine());
            if (!line.startsWith(QLatin1String("Begin "), Qt::CaseInsensitive))
                continue;
            sName = line.mid(line.lastIndexOf(QLatin1Char(' ')) + 1);
            return;
        }
    } catch (const VbError&) {
        // An unreadable file gives no name; the run reports it when it comes to the file.
    }
}

QString ProjectListLine(const QString& sFile, const QString& sName, bool readOnly) {
    QString line(kLineWidth, QLatin1Char(' '));
    if (readOnly)
        line[1] = QLatin1Char('*');
    line.replace(kFileColumn, kFileWidth, sFile.left(kFileWidth).leftJustified(kFileWidth));
    line.replace(kNameColumn, kNameWidth, sName.left(kNameWidth).leftJustified(kNameWidth));
    return line;
}

QString ProjectListLine(const ProjectMember& member) {
    QString line = member.exists ? ProjectListLine(member.file, member.name, member.readOnly)
                                 : ProjectListLine(member.file, kFileNotFoundText, false);
    if (member.outside)
        line[0] = QLatin1Char(kOutsideMark);
    return line;
}

QStringList Project::Files() const {
    QStringList files{QString()};
    for (const ProjectMember& member : members)
        files.append(member.path);
    return files;
}

Project ProjectAt(const QString& sPath) {
    Project project;
    SplitPath(sPath, project.ProjectPath, project.ProjectFile);
    const QString name = project.ProjectFile.toUpper();
    const bool isProject =
        name.contains(QLatin1String(".VBP")) || name.contains(QLatin1String(".MAK"));
    project.IsVBProject = ToFlag(isProject);
    project.OpenFilterIndex = isProject ? 1 : name.contains(QLatin1String(".TXT")) ? 2 : 3;
    return project;
}

void ReadProjectMembers(Project& project, const std::function<void()>& yield) {
    project.members.clear();
    project.errors = 0;
    project.readOnly = 0;
    if (project.IsVBProject)
        ReadProjectFile(project, yield);
    else
        AddMember(project, project.ProjectPath, project.ProjectFile, QString(),
                  FolderTop(project.ProjectPath));
}
