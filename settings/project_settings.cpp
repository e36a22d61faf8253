/*
 * Keeps the options of one project or text file in plain text files: nineteen settings lines, a
 * prefix list and the added options. Loading looks first for a file named after the project's full
 * path, then for one under its bare name, and falls back to defaults when the settings are missing
 * or damaged. Saving writes under the full-path name. A settings line carries no label, so its
 * position alone says which option it holds, and reading, writing and copying share one order of
 * flags.
 */
#include "settings/project_settings.h"

#include "settings/added_options.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/prompts.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <array>

namespace {

const QString kTitle = QStringLiteral("Load Settings");

QString FlagText(VbFlag flag) {
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

// The flags of lines 7 to 19, in file order.
std::array<VbFlag*, 13> TailFlags(ProjectStateRec& s) {
    return {&s.QuotesOnly,      &s.AlwaysSuggest,    &s.MainDictOnly,    &s.IgnoreUppercase,
            &s.IgnoreNumbers,   &s.IgnoreStartsWith, &s.IgnoreDeclare,   &s.IgnorePatterns,
            &s.IgnoreMixedCase, &s.IgnoreRemarks,    &s.IgnoreOneLetter, &s.IgnoreCaseStatements,
            &s.ShowLine};
}

// Applies line n (1 to 19) of a settings file to the options.
void ApplySettingsLine(int n, const QString& line, ProjectStateRec& s) {
    const bool isTrue = line == QLatin1String("True");
    switch (n) {
    case 1:
        // Text other than "1" or "2" leaves ReadOnlyAction as the record had it.
        if (line == QLatin1String("1"))
            s.ReadOnlyAction = 1;
        else if (line == QLatin1String("2"))
            s.ReadOnlyAction = 2;
        break;
    case 2:
        // The other flags are on for an exact "True" alone; this one is off for an exact "False"
        // alone, so a blank or garbled line keeps backups on.
        s.AlwaysBackup = ToFlag(line != QLatin1String("False"));
        break;
    case 3:
        s.BackupMode = ToFlag(isTrue);
        break;
    case 4:
        s.BackupDir = line;
        break;
    case 5:
        s.LogActivities = ToFlag(isTrue);
        break;
    case 6:
        s.LogDir = line;
        break;
    default:
        *TailFlags(s)[std::size_t(n - 7)] = ToFlag(isTrue);
        break;
    }
}

} // namespace

bool ReadSettingsFile(const QString& sPath, ProjectStateRec& options) {
    const auto file = OpenForRead(sPath);
    LineReader reader(*file, DetectEncoding(*file));
    for (int n = 1; n <= 19; ++n) {
        // Lines take effect as they are read, so a file of ten lines has already been applied that
        // far when this returns false. The caller must then reset the options.
        if (reader.atEnd())
            return false;
        ApplySettingsLine(n, reader.readLine(), options);
    }
    return true;
}

void ReadPrefixFile(const QString& sPath, QStringList& prefixes) {
    // Cleared before the check for the file, so that a missing file cannot leave earlier prefixes
    // in the list.
    prefixes.clear();
    if (!FileExists(sPath))
        return;
    const auto file = OpenForRead(sPath);
    LineReader reader(*file, DetectEncoding(*file));
    while (!reader.atEnd()) {
        prefixes.append(reader.readLine());
    }
}

QString ProjectSettingsName(const QString& sProjectPath, const QString& sProjectFile) {
    // An empty folder stands for the current one, and a relative folder is made absolute below, so
    // the tag depends on where the project is and not on how its path was written.
    QString folder = ResolvePath(sProjectPath.isEmpty() ? QStringLiteral(".") : sProjectPath);
    if (!folder.startsWith(QLatin1Char('/')))
        folder = QDir::currentPath() + QLatin1Char('/') + folder;
    folder = QDir::cleanPath(folder);
    // The split is at the first dot because PrefixFileName keeps what stands before it, tag
    // included. "Payroll.vbp" gives the stem "Payroll" and the rest ".vbp"; a name without a dot
    // is all stem and ends with the tag.
    const qsizetype dot = sProjectFile.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? sProjectFile : sProjectFile.left(dot);
    // Sixteen hex digits are the first 64 bits of the hash. A change to what is hashed, or to its
    // case folding, gives other tags, and settings saved under the old ones would no longer be
    // found.
    const QByteArray tag =
        QCryptographicHash::hash(NativePath((folder + QLatin1Char('/') + stem).toCaseFolded()),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return stem + QLatin1Char('~') + QString::fromLatin1(tag) +
           (dot < 0 ? QString() : sProjectFile.mid(dot));
}

QString OpenFileSettingsName(const ProjectStateRec& file, SettingsKey key) {
    if (key == SettingsKey::NameOnly)
        return file.ProjectFile;
    return ProjectSettingsName(file.ProjectPath, file.ProjectFile);
}

QString SettingsFilePath(const ProjectStateRec& file, SettingsKey key) {
    if (!file.IsVBProject)
        return AppFile(QStringLiteral("Settings/NonVB.Fil"));
    return AppFile(QStringLiteral("Settings/") + OpenFileSettingsName(file, key));
}

QString PrefixFilePath(const ProjectStateRec& file, SettingsKey key) {
    if (!file.IsVBProject)
        return AppFile(QStringLiteral("Settings/NonVB.STR"));
    return AppFile(QStringLiteral("Settings/") + PrefixFileName(OpenFileSettingsName(file, key)));
}

QString FileToLoad(const QString& sKeyed, const QString& sByName) {
    // When neither file exists the keyed name comes back, and the caller finds it missing. A file
    // under the bare name stops being read once a save has made the keyed one.
    return FileExists(sKeyed) || !FileExists(sByName) ? sKeyed : sByName;
}

QString PrefixFileName(const QString& sSettingsFile) {
    // "Payroll~1f0c93a4d2b6e857.vbp" becomes "Payroll~1f0c93a4d2b6e857.STR".
    return sSettingsFile.left(sSettingsFile.indexOf(QLatin1Char('.')) + 1) + QStringLiteral("STR");
}

// IsVBProject must be set before the call, as six of the defaults depend on it. ShowLine is not
// touched here, so LoadProjectSettings and ApplyRepoConfig turn it on themselves.
void SetDefaultOptions(ProjectStateRec& s) {
    const VbFlag project = ToFlag(s.IsVBProject != VbFalse);
    const VbFlag text = ToFlag(s.IsVBProject == VbFalse);
    s.ReadOnlyAction = 1;
    s.AlwaysBackup = VbTrue;
    s.BackupMode = VbTrue;
    // Named as the folders stand on disk (start-up makes them as "BACKUPS" and "LOG").
    s.BackupDir = ResolvePath(AppFile(QStringLiteral("Backups")));
    s.LogActivities = VbTrue;
    s.LogDir = ResolvePath(AppFile(QStringLiteral("Log")));
    s.AlwaysSuggest = VbTrue;
    s.MainDictOnly = VbFalse;
    s.IgnoreUppercase = VbTrue;
    s.IgnoreNumbers = VbTrue;
    s.IgnoreStartsWith = VbFalse;
    s.IgnoreMixedCase = VbTrue;
    s.QuotesOnly = project;
    s.IgnoreDeclare = project;
    s.IgnorePatterns = project;
    s.IgnoreOneLetter = project;
    s.IgnoreCaseStatements = project;
    s.IgnoreRemarks = text;
}

ProjectSettings LoadProjectSettings(const ProjectStateRec& file, Prompts& prompts) {
    ProjectSettings loaded;
    // The copy brings the name, folder and kind, which the settings file does not hold.
    loaded.options = file;
    ProjectStateRec& options = loaded.options;
    bool optionsRead = false;
    try {
        const QString settingsFile =
            FileToLoad(SettingsFilePath(file), SettingsFilePath(file, SettingsKey::NameOnly));
        bool useDefaults = !FileExists(settingsFile);
        if (!useDefaults && !ReadSettingsFile(settingsFile, options)) {
            prompts.Ask(
                QStringLiteral("Settings for this project/file could not be loaded.  The file may "
                               "have been damaged or the settings file is in an older format.  "
                               "Lexicant will use default settings.  Be sure to check these new "
                               "settings before spell checking."),
                vbExclamation | vbOKOnly, kTitle);
            useDefaults = true;
        }
        if (useDefaults)
            SetDefaultOptions(options);
        options.ShowLine = VbTrue;
        // A failure after this point, such as an unreadable prefix list, leaves the options just
        // read in place.
        optionsRead = true;
        try {
            loaded.added = LoadAddedOptions(file);
        } catch (const VbError& e) {
            // The nineteen load as before; the file that holds the others is kept for the user
            // to put right, not overwritten by the defaults at the next save.
            loaded.addedUnreadable = true;
            prompts.Ask(QStringLiteral("The added options of this project/file could not be "
                                       "read (") +
                            e.description() +
                            QStringLiteral(").  Lexicant will use their defaults and leave "
                                           "their file as it is: ") +
                            DisplayPath(AddedOptionsFilePath(file)),
                        vbExclamation | vbOKOnly, kTitle);
        }
        ReadPrefixFile(
            FileToLoad(PrefixFilePath(file), PrefixFilePath(file, SettingsKey::NameOnly)),
            loaded.prefixes);
    } catch (const VbError& e) {
        // Options read only in part do not count: the file has the defaults of its kind.
        if (!optionsRead) {
            // Starting again from the caller's record drops the lines applied before the error.
            options = file;
            SetDefaultOptions(options);
            options.ShowLine = VbTrue;
        }
        if (e.number() == ErrPathNotFound)
            prompts.Ask(QStringLiteral("Make sure that the Settings and Log directories exist "
                                       "under the installation directory."),
                        vbExclamation | vbOKOnly, kTitle);
        else
            prompts.Ask(LoadStyleErrorText(e), vbExclamation | vbOKOnly, kTitle);
    }
    return loaded;
}

QStringList SettingsFileLines(const ProjectStateRec& s) {
    QStringList lines;
    // These six lines and the thirteen flags below make the nineteen that ReadSettingsFile
    // requires.
    lines << QString::number(s.ReadOnlyAction == 2 ? 2 : 1) << FlagText(s.AlwaysBackup)
          << FlagText(s.BackupMode) << s.BackupDir << FlagText(s.LogActivities) << s.LogDir;
    // TailFlags gives pointers that can write, so it needs a record that is not const.
    ProjectStateRec copy = s;
    for (const VbFlag* flag : TailFlags(copy))
        lines << FlagText(*flag);
    return lines;
}

void WriteProjectSettings(ProjectSettings& settings, const ProjectStateRec& options,
                          const QStringList& prefixes, const AddedOptions& added) {
    // The name, folder and kind in this record are kept, since they decide which files are written
    // below.
    ProjectStateRec& s = settings.options;
    s.ReadOnlyAction = options.ReadOnlyAction == 2 ? 2 : 1;
    s.AlwaysBackup = options.AlwaysBackup;
    s.BackupMode = options.BackupMode;
    s.BackupDir = options.BackupDir;
    s.LogActivities = options.LogActivities;
    s.LogDir = options.LogDir;
    ProjectStateRec source = options;
    const auto from = TailFlags(source);
    const auto to = TailFlags(s);
    for (std::size_t i = 0; i < from.size(); ++i)
        *to[i] = *from[i];
    settings.added = added;
    WriteTextFile(SettingsFilePath(s), SettingsFileLines(s));
    settings.prefixes = prefixes;
    WriteTextFile(PrefixFilePath(s), settings.prefixes);
    if (!settings.addedUnreadable)
        WriteAddedOptions(s, added);
}
