#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Options added beside the nineteen of the settings file. They live in a file of their own beside
// it ("Settings/" and the project's settings name followed by ".opt", "Settings/NonVB.opt" for text
// files), one "Key=Value" line each, so that the settings file keeps its nineteen lines and older
// copies of the program read it as before. A key the file does not hold has its default, and a
// key the program does not know is kept and written back.
class AddedOptions {
public:
    bool Flag(const QString& sKey, bool defaultValue) const;
    void SetFlag(const QString& sKey, bool value);
    QString Text(const QString& sKey, const QString& sDefault = QString()) const;
    void SetText(const QString& sKey, const QString& sValue);
    // A list kept as one value, its items separated by ";".
    QStringList List(const QString& sKey, const QStringList& defaults = {}) const;
    void SetList(const QString& sKey, const QStringList& items);
    void Remove(const QString& sKey) { m_values.remove(sKey); }

    // The file's lines, keys in order.
    QStringList Lines() const;
    // Reads lines of "Key=Value"; lines without "=" are passed over.
    static AddedOptions FromLines(const QStringList& lines);

    bool operator==(const AddedOptions&) const = default;

private:
    QMap<QString, QString> m_values;
};

// Keys of the added options.
// Repeated words ("the the") are reported; on unless the file says False.
inline constexpr char kRepeatedWordsKey[] = "ReportRepeatedWords";
// Run Results opens at the end of a run that did something; on unless the file says False.
inline constexpr char kShowRunResultsKey[] = "ShowRunResults";
// Words the project's runs and checks pass over, as Ignore All does for one run.
inline constexpr char kIgnoredWordsKey[] = "IgnoredWords";
// The word lists of the repository's configuration (full paths), set when a project under one
// opens; never written to the settings, so that they hold only while the configuration does.
inline constexpr char kProjectWordListsKey[] = "ProjectWordLists";
// The repository's configuration that gave a project its options (its full path), set when a
// project under one opens and never written, as the word lists are not.
inline constexpr char kProjectConfigurationKey[] = "ProjectConfiguration";

enum class SettingsKey;
struct ProjectStateRec;
// The file of the added options of a project or text file (its name, folder and kind in `file`),
// under the key asked for (its full path's by default).
QString AddedOptionsFilePath(const ProjectStateRec& file, SettingsKey key);
QString AddedOptionsFilePath(const ProjectStateRec& file);
// Reads the added options of a file (under its key, else under its name alone); a missing file
// gives the defaults. Throws VbError when the file exists and cannot be read.
AddedOptions LoadAddedOptions(const ProjectStateRec& file);
// Writes them; throws VbError when the file cannot be written (the old one stays whole).
void WriteAddedOptions(const ProjectStateRec& file, const AddedOptions& options);
