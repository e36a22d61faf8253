#include "project/fill_list_box.h"

#include "common/do_events.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>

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

const QString kLoadTitle = QStringLiteral("Load");

// The hourglass for as long as the list is being filled.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void restore() {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

// Blanks only, as the project and form files pad their words.
QString TrimBlanks(const QString& s) {
    qsizetype start = 0, end = s.size();
    while (start < end && s[start] == QLatin1Char(' '))
        ++start;
    while (end > start && s[end - 1] == QLatin1Char(' '))
        --end;
    return s.mid(start, end - start);
}

void SplitProjectPath(QString sPath, ProjectEntry& entry) {
    // Project files are written with "\" between folders.
    sPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    SplitPath(sPath, entry.folder, entry.file);
}

// The counters of one load; 16-bit as the listed lines are counted.
struct LoadCounts {
    std::int16_t listed = 0;
    std::int16_t errors = 0;
    std::int16_t readOnly = 0;
};

void AddEntry(QListWidget& lstProject, QString sFolder, const QString& sFile, const QString& sName,
              LoadCounts& counts) {
    if (sFolder.isEmpty() || sFile.isEmpty())
        return;
    if (counts.listed == std::numeric_limits<std::int16_t>::max())
        throw VbError(6); // more lines than the list can count
    if (!sFolder.endsWith(QLatin1Char('/')))
        sFolder += QLatin1Char('/');
    const QString path = sFolder + sFile;
    QString line;
    if (!FileExists(path)) {
        line = ProjectListLine(sFile, kFileNotFoundText, false);
        ++counts.errors;
    } else {
        const bool readOnly = IsReadOnly(path);
        line = ProjectListLine(sFile, sName, readOnly);
        if (readOnly)
            ++counts.readOnly;
    }
    lstProject.addItem(line);
    ++counts.listed;
    ProjectFiles.append(path);
}

void ReadProjectFile(QListWidget& lstProject, LoadCounts& counts) {
    const auto file = OpenForRead(ProjectState.ProjectPath + ProjectState.ProjectFile);
    LineReader reader(*file, DetectEncoding(*file));
    while (!reader.atEnd()) {
        DoEvents();
        ProjectEntry entry;
        if (!ParseProjectLine(reader.readLine(), entry))
            continue;
        if (entry.folder.isEmpty())
            entry.folder = ProjectState.ProjectPath;
        RemoveDotsFromPath(entry.folder);
        if (entry.isForm)
            GetFormName(entry.folder + entry.file, entry.name);
        AddEntry(lstProject, entry.folder, entry.file, entry.name, counts);
    }
}

} // namespace

bool ParseProjectLine(const QString& sLine, ProjectEntry& entry) {
    entry = ProjectEntry{};
    const QString head = sLine.left(7).toUpper();
    if (head.startsWith(QLatin1String("FORM="))) {
        SplitProjectPath(sLine.mid(5), entry);
        entry.isForm = true;
        return true;
    }
    for (const QLatin1String key : {QLatin1String("MODULE="), QLatin1String("CLASS=")}) {
        if (!head.startsWith(key))
            continue;
        // Name; blank; path: the path starts two characters after the ";".
        const QString rest = sLine.mid(key.size());
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        if (semi < 0)
            throw VbError(ErrInvalidCall);
        entry.name = rest.left(semi);
        SplitProjectPath(rest.mid(semi + 2), entry);
        return true;
    }
    // The older format: one file name a line; its other lines name no source file.
    SplitProjectPath(sLine, entry);
    const QString upper = entry.file.toUpper();
    if (upper.contains(QLatin1String(".FRM"))) {
        entry.isForm = true;
        return true;
    }
    if (upper.contains(QLatin1String(".BAS"))) {
        entry.name = entry.file.left(entry.file.indexOf(QLatin1Char('.')));
        return true;
    }
    entry = ProjectEntry{};
    return false;
}

void RemoveDotsFromPath(QString& sPath) {
    const QString& project = ProjectState.ProjectPath;
    const QLatin1String up("../");
    int climbs = 0;
    for (qsizetype at = sPath.indexOf(up); at >= 0; at = sPath.indexOf(up)) {
        sPath = sPath.mid(at + up.size());
        ++climbs;
    }
    if (climbs > 0) {
        for (qsizetype k = project.size() - 2; k >= 0 && climbs > 0; --k) {
            if (project[k] != QLatin1Char('/'))
                continue;
            if (climbs == 1)
                sPath = project.left(k + 1) + sPath;
            --climbs;
        }
        // Climbing past the top stays at the top, as the file system does, rather than leaving
        // a folder that would depend on the current one.
        const qsizetype root = project.indexOf(QLatin1Char('/'));
        if (climbs > 0 && root >= 0)
            sPath = project.left(root + 1) + sPath;
    } else if (!sPath.contains(QLatin1Char(':')) && !sPath.startsWith(QLatin1Char('/'))) {
        sPath = project + sPath;
    }
}

void GetFormName(const QString& sPath, QString& sFormName) {
    sFormName.clear();
    if (!FileExists(sPath))
        return;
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

QString ProjectListLine(const QString& sFile, const QString& sName, bool readOnly) {
    QString line(kLineWidth, QLatin1Char(' '));
    if (readOnly)
        line[1] = QLatin1Char('*');
    line.replace(kFileColumn, kFileWidth, sFile.left(kFileWidth).leftJustified(kFileWidth));
    line.replace(kNameColumn, kNameWidth, sName.left(kNameWidth).leftJustified(kNameWidth));
    return line;
}

bool FillListBox(QListWidget& lstProject, QLabel& Label1, QLabel& Label2) {
    BusyCursor busy;
    LoadCounts counts;
    // The list starts afresh; element 0 is not used.
    ProjectFiles = QStringList{QString()};
    try {
        if (!ProjectState.IsVBProject)
            AddEntry(lstProject, ProjectState.ProjectPath, ProjectState.ProjectFile, QString(),
                     counts);
        else
            ReadProjectFile(lstProject, counts);
    } catch (const VbError& e) {
        busy.restore();
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("FillListBox"));
        return false;
    }
    busy.restore();

    if (counts.listed == 0) {
        MsgBox(QStringLiteral("No files found in this project file."), vbExclamation | vbOKOnly,
               kLoadTitle);
        return false;
    }
    if (counts.errors > 0)
        MsgBox(QStringLiteral("There were ") + QString::number(counts.errors) +
                   QStringLiteral(" error(s) found while loading this project (or file)!  See "
                                  "the project window for error description(s).  These files "
                                  "will not be processed."),
               vbExclamation | vbOKOnly, kLoadTitle);
    if (counts.readOnly > 0) {
        Label2.show();
        Label1.show();
    }
    lstProject.setCurrentRow(0);
    if (QListWidgetItem* first = lstProject.item(0))
        first->setSelected(true);
    return true;
}

bool ListLineNamesFile(const QString& sListLine, const QString& sFileName) {
    return sListLine.mid(2, 12).trimmed().compare(sFileName.left(12).trimmed(),
                                                  Qt::CaseInsensitive) == 0;
}

QString ListedFilePath(const QString& sListLine) {
    for (int i = 1; i <= ProjectFilesCount(); ++i) {
        QString folder, name;
        SplitPath(ProjectFiles[i], folder, name);
        if (ListLineNamesFile(sListLine, name))
            return ProjectFiles[i];
    }
    return QString();
}
