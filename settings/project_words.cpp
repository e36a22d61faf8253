/*
 * Adds words to the two lists a project shares: the word list named by its configuration, and the
 * ignore list in its added options. Each adding function first refuses a project that has no such
 * list to write to, with the text its matching "why not" function gives, then refuses text that is
 * not one word, and leaves the file alone when the word is already there.
 */
#include "settings/project_words.h"

#include "common/file_system.h"
#include "common/vb_error.h"
#include "settings/added_options.h"
#include "settings/custom_dictionary.h"
#include "settings/project_settings.h"

#include <QFile>

namespace {

void RequireListWord(const QString& sWord) {
    if (!IsListWord(sWord))
        throw VbError(ErrInvalidCall,
                      QStringLiteral("\"%1\" is not one word for a word list").arg(sWord));
}

QString ConfigurationOf(const ProjectSettings& settings) {
    // ApplyRepoConfig stores the configuration's path under this key, so text here means that the
    // options came from a configuration.
    return settings.added.Text(QLatin1String(kProjectConfigurationKey));
}

} // namespace

QString ProjectWordList(const ProjectSettings& settings) {
    // value(0) gives an empty string when there are no lists. With several, the first is the one
    // written to.
    return settings.added.List(QLatin1String(kProjectWordListsKey)).value(0);
}

QString WhyNoProjectWordList(const ProjectSettings& settings) {
    if (!ProjectWordList(settings).isEmpty())
        return {};
    return ConfigurationOf(settings).isEmpty()
               ? QStringLiteral("The project has no word list: a word list is named in a "
                                "configuration file (.lexicant.toml) kept with the code.")
               : QStringLiteral("The project has no word list: its configuration, %1, names "
                                "none.")
                     .arg(ConfigurationOf(settings));
}

QString WhyNoProjectIgnore(const ProjectSettings& settings) {
    // Tested before addedUnreadable, in the same order as IgnoreInProject, so the reason shown
    // matches the error thrown.
    if (!ConfigurationOf(settings).isEmpty())
        return QStringLiteral("The project takes its options from the configuration %1: its "
                              "ignore list is ignored-words there.")
            .arg(ConfigurationOf(settings));
    if (settings.addedUnreadable)
        return QStringLiteral("The project's added options could not be read when it was "
                              "opened: their file is left as it is.");
    return {};
}

void AppendToWordList(const QString& sPath, const QString& sWord) {
    QByteArray bytes;
    if (FileExists(sPath))
        bytes = OpenForRead(sPath)->readAll();
    // One "\r\n" anywhere makes the new line end that way; a new file gets "\n". "alpha\r\nbeta"
    // plus "gamma" becomes "alpha\r\nbeta\r\ngamma\r\n", the missing end of the last line being
    // added first so the two words do not join.
    const QByteArray end = bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += end;
    bytes += sWord.toUtf8() + end;
    SafeWriter writer(sPath);
    writer.device().write(bytes);
    writer.commit();
}

void AddToProjectWordList(const ProjectSettings& settings, const QString& sWord) {
    const QString list = ProjectWordList(settings);
    if (list.isEmpty())
        throw VbError(ErrNoProjectWordList, WhyNoProjectWordList(settings));
    RequireListWord(sWord);
    if (FileExists(list)) {
        const QByteArray bytes = OpenForRead(list)->readAll();
        // Trimming removes the "\r" that splitting at "\n" leaves behind. The comparison minds
        // case, so "Lexicant" is added beside "lexicant".
        for (const QByteArray& line : bytes.split('\n'))
            if (QString::fromUtf8(line).trimmed() == sWord)
                return;
    }
    AppendToWordList(list, sWord);
}

QStringList IgnoreInProject(const ProjectSettings& settings, const QString& sWord) {
    if (!ConfigurationOf(settings).isEmpty())
        throw VbError(ErrOptionsFromConfiguration, WhyNoProjectIgnore(settings));
    if (settings.addedUnreadable)
        throw VbError(ErrAddedOptionsUnreadable, WhyNoProjectIgnore(settings));
    RequireListWord(sWord);
    AddedOptions added;
    try {
        // Read afresh, because settings.added may be older than the file and writing it back would
        // lose what was saved since. The caller's settings do not change; the returned list is
        // what brings them up to date.
        added = LoadAddedOptions(settings.options);
    } catch (const VbError& e) {
        throw VbError(ErrAddedOptionsUnreadable,
                      QStringLiteral("The project's added options cannot be read (") +
                          e.description() + QStringLiteral("); nothing was written."));
    }
    QStringList words = added.List(QLatin1String(kIgnoredWordsKey));
    if (!words.contains(sWord)) {
        words << sWord;
        added.SetList(QLatin1String(kIgnoredWordsKey), words);
        WriteAddedOptions(settings.options, added);
    }
    return words;
}
