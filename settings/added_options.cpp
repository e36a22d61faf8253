/*
 * Holds options as a sorted map of texts, turns it into "Key=Value" lines and back, and loads or
 * writes those lines for a project or text file. Values are interpreted only when asked for, so
 * unknown keys pass through unchanged. Loading may fall back to the file named by the project's
 * name alone, while writing goes to the one named by its full path.
 */
#include "settings/added_options.h"

#include "settings/project_settings.h"

#include "common/file_system.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

bool AddedOptions::Flag(const QString& sKey, bool defaultValue) const {
    const auto it = m_values.constFind(sKey);
    if (it == m_values.constEnd())
        return defaultValue;
    // Exactly "True" means on: a stored "true" or "1" reads as off even where the default is on.
    return it.value() == QLatin1String("True");
}

void AddedOptions::SetFlag(const QString& sKey, bool value) {
    m_values.insert(sKey, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QString AddedOptions::Text(const QString& sKey, const QString& sDefault) const {
    return m_values.value(sKey, sDefault);
}

void AddedOptions::SetText(const QString& sKey, const QString& sValue) {
    m_values.insert(sKey, sValue);
}

QStringList AddedOptions::List(const QString& sKey, const QStringList& defaults) const {
    const auto it = m_values.constFind(sKey);
    if (it == m_values.constEnd())
        return defaults;
    // A stored empty value gives an empty list, not the defaults; "a;;b" gives a and b.
    return it.value().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void AddedOptions::SetList(const QString& sKey, const QStringList& items) {
    m_values.insert(sKey, items.join(QLatin1Char(';')));
}

QStringList AddedOptions::Lines() const {
    QStringList lines;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value();
    return lines;
}

AddedOptions AddedOptions::FromLines(const QStringList& lines) {
    AddedOptions options;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line whose key is only blanks names no option, as a line without "=" names none: an
        // empty key would be written back as a line the next reading passes over.
        const QString key = line.left(eq).trimmed();
        // The first "=" divides the line, so " Key =a=b" gives the key "Key" and the value "a=b",
        // untrimmed. Of repeated keys the last one wins.
        if (eq > 0 && !key.isEmpty())
            options.m_values.insert(key, line.mid(eq + 1));
    }
    return options;
}

QString AddedOptionsFilePath(const ProjectStateRec& file, SettingsKey key) {
    if (!file.IsVBProject)
        return AppFile(QStringLiteral("Settings/NonVB.opt"));
    return AppFile(QStringLiteral("Settings/") + OpenFileSettingsName(file, key) +
                   QStringLiteral(".opt"));
}

QString AddedOptionsFilePath(const ProjectStateRec& file) {
    return AddedOptionsFilePath(file, SettingsKey::FullPath);
}

AddedOptions LoadAddedOptions(const ProjectStateRec& file) {
    const QString path =
        FileToLoad(AddedOptionsFilePath(file), AddedOptionsFilePath(file, SettingsKey::NameOnly));
    if (!FileExists(path))
        return {};
    return AddedOptions::FromLines(ReadTextFile(path));
}

void WriteAddedOptions(const ProjectStateRec& file, const AddedOptions& options) {
    // Works on a copy, so the caller's options keep the two keys that are not written.
    AddedOptions kept = options;
    kept.Remove(QLatin1String(kProjectWordListsKey));
    kept.Remove(QLatin1String(kProjectConfigurationKey));
    WriteTextFile(AddedOptionsFilePath(file), kept.Lines());
}
