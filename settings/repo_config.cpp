/*
 * Finds a repository's configuration file, reads it as a small part of TOML and turns it into a
 * project's options. FindRepoConfig walks up the folders to the file, ReadRepoConfig parses and
 * checks it as a whole, and ApplyRepoConfig lays the result over the defaults for a project or a
 * text file. One table of options serves both checking and applying, so applying relies on values
 * that parsing has already accepted. The first mistake rejects the whole file, with its line
 * number.
 */
#include "settings/repo_config.h"

#include "common/code_pages.h"
#include "common/msgbox.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The type decides both which values ValueProblem accepts and where ApplySetting puts them, so a
// new type needs a case in both.
enum class Type { Flag, Text, List, ReadOnly, CodePage, Folder };

// An option of the configuration: its readable name, what it holds, and where it goes: one of
// the nineteen (flag, or the read-only action, backup and log folders), a key of the added
// options, or the prefix list.
struct OptionKey {
    // The name as written in the file, matched exactly, case included.
    const char* name;
    Type type;
    // For a Flag: the field of the record it sets. When null, the flag goes to the added options
    // and addedKey must be given.
    VbFlag ProjectStateRec::*flag = nullptr;
    // Must be set for a Folder, since ApplySetting uses it without a test.
    QString ProjectStateRec::*folder = nullptr;
    // Needed for Text, CodePage and a Flag without a field. A List without it is taken to be the
    // prefix list.
    const char* addedKey = nullptr;
};

// An entry here is enough to make an option known to both Parse and ApplySetting. The keys
// exclude, word-list and word-lists are missing because Parse handles them itself before it looks
// here.
const OptionKey kOptions[] = {
    {"read-only", Type::ReadOnly},
    {"backup", Type::Flag, &ProjectStateRec::AlwaysBackup},
    {"backup-overwrite", Type::Flag, &ProjectStateRec::BackupMode},
    {"backup-folder", Type::Folder, nullptr, &ProjectStateRec::BackupDir},
    {"log", Type::Flag, &ProjectStateRec::LogActivities},
    {"log-folder", Type::Folder, nullptr, &ProjectStateRec::LogDir},
    {"quotes-only", Type::Flag, &ProjectStateRec::QuotesOnly},
    {"always-suggest", Type::Flag, &ProjectStateRec::AlwaysSuggest},
    {"main-dictionary-only", Type::Flag, &ProjectStateRec::MainDictOnly},
    {"ignore-uppercase", Type::Flag, &ProjectStateRec::IgnoreUppercase},
    {"ignore-numbers", Type::Flag, &ProjectStateRec::IgnoreNumbers},
    {"ignore-prefixes", Type::Flag, &ProjectStateRec::IgnoreStartsWith},
    {"ignore-declare", Type::Flag, &ProjectStateRec::IgnoreDeclare},
    {"ignore-patterns", Type::Flag, &ProjectStateRec::IgnorePatterns},
    {"ignore-mixed-case", Type::Flag, &ProjectStateRec::IgnoreMixedCase},
    {"ignore-remarks", Type::Flag, &ProjectStateRec::IgnoreRemarks},
    {"ignore-one-letter", Type::Flag, &ProjectStateRec::IgnoreOneLetter},
    {"ignore-case-statements", Type::Flag, &ProjectStateRec::IgnoreCaseStatements},
    {"show-line", Type::Flag, &ProjectStateRec::ShowLine},
    {"prefixes", Type::List},
    {"code-page", Type::CodePage, nullptr, nullptr, "CodePage"},
    {"main-dictionary", Type::Text, nullptr, nullptr, "MainDictionary"},
    {"dictionaries", Type::List, nullptr, nullptr, "AddedDictionaries"},
    {"software-terms", Type::Flag, nullptr, nullptr, "SoftwareTerms"},
    {"font-and-product-names", Type::Flag, nullptr, nullptr, "FontAndProductNames"},
    {"vb-windows-terms", Type::Flag, nullptr, nullptr, "VbWindowsTerms"},
    {"people-names", Type::Flag, nullptr, nullptr, "PeopleNames"},
    {"real-word-slips", Type::Flag, nullptr, nullptr, "RealWordSlips"},
    {"capital-slips", Type::Flag, nullptr, nullptr, "CapitalSlips"},
    {"name-slips", Type::Flag, nullptr, nullptr, "NameSlips"},
    {"foreign-text", Type::Flag, nullptr, nullptr, "ForeignText"},
    {"names-run-together", Type::Flag, nullptr, nullptr, "NamesRunTogether"},
    {"project-words-list", Type::Flag, nullptr, nullptr, "ProjectWordsList"},
    {"ignore-other-scripts", Type::Flag, nullptr, nullptr, "IgnoreOtherScripts"},
    {"rem-remarks", Type::Flag, nullptr, nullptr, "RemRemarks"},
    {"declare-case-statement-only", Type::Flag, nullptr, nullptr, "DeclareCaseStatements"},
    {"ignore-code-in-remarks", Type::Flag, nullptr, nullptr, "IgnoreCodeInRemarks"},
    {"project-vocabulary", Type::Flag, nullptr, nullptr, "ProjectVocabulary"},
    {"ignore-fragments", Type::Flag, nullptr, nullptr, "IgnoreFragments"},
    {"accelerators-in-strings", Type::Flag, nullptr, nullptr, "AcceleratorsInStrings"},
    {"repeated-words", Type::Flag, nullptr, nullptr, kRepeatedWordsKey},
    {"ignored-words", Type::List, nullptr, nullptr, kIgnoredWordsKey},
};

const OptionKey* FindOption(const QString& sName) {
    for (const OptionKey& option : kOptions)
        if (sName == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// A parse failure: the line and what is wrong.
struct ParseError {
    // Counted from 1, as editors show it.
    int line;
    QString what;
};

// Reads TOML values from the lines of the file, one key = value at a time.
class ConfigParser {
public:
    // The parser keeps a reference to the lines, so they must outlive it. After nextLine returns
    // true, call either section or keyValue once: they move past the line, while nextLine stays on
    // it and would return it again.
    explicit ConfigParser(const QStringList& lines) : m_lines(lines) {}

    bool atEnd() const { return m_index >= m_lines.size(); }
    // Once section or keyValue has returned, this is the number of the line after, so Parse notes
    // the number before calling them.
    int lineNumber() const { return int(m_index) + 1; }

    // The next line that holds something, trimmed; false at the end.
    bool nextLine(QString& sLine) {
        while (!atEnd()) {
            m_line = m_lines[m_index];
            m_pos = 0;
            skipBlanks();
            if (m_pos < m_line.size() && m_line[m_pos] != QLatin1Char('#')) {
                // m_pos stays on the first character that is not blank, which is where key()
                // starts reading.
                sLine = m_line.mid(m_pos).trimmed();
                return true;
            }
            ++m_index;
        }
        return false;
    }

    // "[name]": the section's name.
    QString section() {
        // "[project] # forms" gives "project". Cutting at the first "#" ignores quotes, which is
        // enough for a section's name but would not do for values.
        const QString text = stripComment(m_line.trimmed());
        if (!text.endsWith(QLatin1Char(']')))
            fail(QStringLiteral("a section is written [name]"));
        ++m_index;
        return text.mid(1, text.size() - 2).trimmed();
    }

    // "key = value": the key, then the value's items, and whether it was an array.
    void keyValue(QString& sKey, QStringList& values, bool& array) {
        // For prefixes = ["cmd", "txt"] # controls, the key is "prefixes", the values are "cmd"
        // and "txt", and array is true. One value gives a list of one with array false, which lets
        // ValueProblem tell log = true from log = [true].
        sKey = key();
        skipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] != QLatin1Char('='))
            fail(QStringLiteral("expected key = value"));
        ++m_pos;
        skipBlanks();
        values.clear();
        array = m_pos < m_line.size() && m_line[m_pos] == QLatin1Char('[');
        if (array) {
            ++m_pos;
            arrayItems(values);
        } else {
            values << scalar(false);
        }
        skipBlanks();
        // This catches text after a quoted string or a closing bracket. A value without quotes
        // runs on to the comment, so true yes arrives as one value and is refused later by its
        // type.
        if (m_pos < m_line.size() && m_line[m_pos] != QLatin1Char('#'))
            fail(QStringLiteral("unexpected text after the value"));
        // An array may have moved m_index on to the line of its closing bracket; this steps past
        // that line.
        ++m_index;
    }

    [[noreturn]] void fail(const QString& sWhat) const { throw ParseError{lineNumber(), sWhat}; }

private:
    void skipBlanks() {
        while (m_pos < m_line.size() &&
               (m_line[m_pos] == QLatin1Char(' ') || m_line[m_pos] == QLatin1Char('\t')))
            ++m_pos;
    }

    static QString stripComment(const QString& sText) {
        const qsizetype hash = sText.indexOf(QLatin1Char('#'));
        return (hash < 0 ? sText : sText.left(hash)).trimmed();
    }

    QString key() {
        // Reading m_line[m_pos] needs no check of the length, because nextLine stopped on a
        // character.
        if (m_line[m_pos] == QLatin1Char('"') || m_line[m_pos] == QLatin1Char('\''))
            return quoted();
        const qsizetype start = m_pos;
        // Letters of other alphabets count too, so a typo with an accent needs no quotes. A dot or
        // a space ends the key, and keyValue then fails unless "=" follows.
        while (m_pos < m_line.size() &&
               (m_line[m_pos].isLetterOrNumber() || m_line[m_pos] == QLatin1Char('-') ||
                m_line[m_pos] == QLatin1Char('_')))
            ++m_pos;
        if (m_pos == start)
            fail(QStringLiteral("expected key = value"));
        return m_line.mid(start, m_pos - start);
    }

    // A quoted string: "basic" with backslash escapes, or 'literal'.
    QString quoted() {
        // Starts on the opening quote and ends just past the closing one. The string must close on
        // its own line.
        const QChar quote = m_line[m_pos++];
        QString text;
        while (m_pos < m_line.size() && m_line[m_pos] != quote) {
            QChar c = m_line[m_pos++];
            // An escape is taken as a whole here, so \" adds a quote and does not end the string.
            // Between single quotes a backslash is an ordinary character, which suits Windows
            // paths.
            if (quote == QLatin1Char('"') && c == QLatin1Char('\\')) {
                // A backslash at the end of the line leaves m_pos at the end, so the test after
                // the loop reports the missing quote.
                if (m_pos >= m_line.size())
                    break;
                const QChar e = m_line[m_pos++];
                if (e == QLatin1Char('n'))
                    c = QLatin1Char('\n');
                else if (e == QLatin1Char('t'))
                    c = QLatin1Char('\t');
                else if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                    c = e;
                else if (e == QLatin1Char('u') && m_pos + 4 <= m_line.size()) {
                    bool ok = false;
                    c = QChar(char16_t(m_line.mid(m_pos, 4).toUShort(&ok, 16)));
                    if (!ok)
                        fail(QStringLiteral("a bad \\u escape"));
                    m_pos += 4;
                } else
                    fail(QStringLiteral("an unknown escape \\%1").arg(e));
            }
            text += c;
        }
        if (m_pos >= m_line.size())
            fail(QStringLiteral("a string without its closing quote"));
        ++m_pos;
        return text;
    }

    // A string, true/false, a number, or a value without quotes up to a comment (or, in an
    // array, up to a comma or the closing bracket).
    QString scalar(bool inArray) {
        if (m_pos >= m_line.size())
            fail(QStringLiteral("a value is missing"));
        if (m_line[m_pos] == QLatin1Char('"') || m_line[m_pos] == QLatin1Char('\''))
            return quoted();
        const qsizetype start = m_pos;
        // The value keeps its inner spaces, so main-dictionary = British English # note gives
        // "British English". Outside an array, commas and brackets belong to the value.
        while (
            m_pos < m_line.size() && m_line[m_pos] != QLatin1Char('#') &&
            !(inArray && (m_line[m_pos] == QLatin1Char(',') || m_line[m_pos] == QLatin1Char(']'))))
            ++m_pos;
        const QString text = m_line.mid(start, m_pos - start).trimmed();
        // Also stops [a,,b], where nothing stands between the commas. An empty value has to be
        // written as "".
        if (text.isEmpty())
            fail(QStringLiteral("a value is missing"));
        return text;
    }

    // The items of an array up to its "]", which may be lines further on.
    void arrayItems(QStringList& values) {
        // Kept so that an array left open is reported where it begins and not at the end of the
        // file.
        const int start = lineNumber();
        while (true) {
            skipBlanks();
            // The rest of this line is blank or a comment, so the array goes on with the next
            // line.
            if (m_pos >= m_line.size() || m_line[m_pos] == QLatin1Char('#')) {
                if (m_index + 1 >= m_lines.size())
                    throw ParseError{start, QStringLiteral("an array without its closing ]")};
                m_line = m_lines[++m_index];
                m_pos = 0;
                continue;
            }
            // Tested before an item is read, so [] gives no items and a comma before the bracket
            // is allowed.
            if (m_line[m_pos] == QLatin1Char(']')) {
                ++m_pos;
                return;
            }
            values << scalar(true);
            skipBlanks();
            if (m_pos < m_line.size() && m_line[m_pos] == QLatin1Char(','))
                ++m_pos;
            else if (m_pos < m_line.size() && m_line[m_pos] != QLatin1Char(']') &&
                     m_line[m_pos] != QLatin1Char('#'))
                fail(QStringLiteral("expected , or ] in an array"));
        }
    }

    // m_index counts lines from 0 and m_pos counts characters in m_line, the copy of the current
    // line. Moving to another line has to set all three together.
    const QStringList& m_lines;
    qsizetype m_index = 0;
    QString m_line;
    qsizetype m_pos = 0;
};

// Accepts either word in any letter case. Anything else, such as "yes" or "1", gives no value,
// which ValueProblem turns into an error.
std::optional<bool> FlagValue(const QString& sValue) {
    if (sValue.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (sValue.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Checks the value of an option against its type; returns what is wrong, or empty.
QString ValueProblem(const OptionKey& option, const QStringList& values, bool array) {
    const QString name = QLatin1String(option.name);
    // Past this test an option that is not a List has exactly one value, so values[0] below
    // exists. A List may also be written without brackets, as one item.
    if (option.type != Type::List && (array || values.size() != 1))
        return name + QStringLiteral(" takes one value, not an array");
    switch (option.type) {
    case Type::Flag:
        return FlagValue(values[0]) ? QString() : name + QStringLiteral(" is true or false");
    case Type::ReadOnly:
        return values[0] == QLatin1String("skip") || values[0] == QLatin1String("clear")
                   ? QString()
                   : name + QStringLiteral(" is \"skip\" or \"clear\"");
    case Type::CodePage:
        return values[0] == QLatin1String("Automatic") || CodePageFromOption(values[0])
                   ? QString()
                   : name + QStringLiteral(" is \"Automatic\" or a code page's number (1252, "
                                           "65001, 932, 936, 949, 950, 1250, 1251, 1253)");
    case Type::Text:
    case Type::List:
    case Type::Folder:
        return {};
    }
    return {};
}

// The path sPath names from the configuration's folder.
QString FromFolder(const QString& sFolder, const QString& sPath) {
    // An absolute path stays as it is; "../words.txt" from "/work/app/" becomes "/work/words.txt".
    // The result does not depend on the folder the program was started in.
    return QDir::cleanPath(QDir(sFolder).absoluteFilePath(sPath));
}

void ApplySetting(const RepoConfig& config, const RepoConfig::Setting& setting,
                  ProjectStateRec& options, QStringList& prefixes, AddedOptions& added) {
    const OptionKey* option = FindOption(setting.key);
    if (!option)
        return;
    // value(0) gives an empty string for an empty list, such as prefixes = [], where [0] would
    // read past the end.
    const QString& value = setting.values.value(0);
    switch (option->type) {
    case Type::Flag:
        // FlagValue is used without a test because ValueProblem has already refused whatever is
        // not true or false. A setting that had not passed through Parse would break this.
        if (option->flag)
            options.*option->flag = ToFlag(*FlagValue(value));
        else
            added.SetFlag(QLatin1String(option->addedKey), *FlagValue(value));
        break;
    case Type::ReadOnly:
        // "skip" is 1 and "clear" is 2, the numbers the first line of a settings file holds.
        options.ReadOnlyAction = value == QLatin1String("clear") ? 2 : 1;
        break;
    case Type::Folder:
        options.*option->folder = FromFolder(config.folder, value);
        break;
    case Type::Text:
    case Type::CodePage:
        added.SetText(QLatin1String(option->addedKey), value);
        break;
    case Type::List:
        if (option->addedKey)
            added.SetList(QLatin1String(option->addedKey), setting.values);
        else
            prefixes = setting.values;
        break;
    }
}

// The configuration's contents from its lines; throws ParseError.
void Parse(const QStringList& lines, RepoConfig& config) {
    ConfigParser parser(lines);
    // Empty until the first section, which marks the settings meant for projects and text files
    // alike. TOML has no way back to the top, so those settings have to come first.
    QString section;
    QString line;
    while (parser.nextLine(line)) {
        if (line.startsWith(QLatin1Char('['))) {
            // Taken before section() moves on, so that an unknown name is reported on its own
            // line.
            const int at = parser.lineNumber();
            section = parser.section();
            if (section != QLatin1String("project") && section != QLatin1String("text") &&
                section != QLatin1String("replace"))
                throw ParseError{
                    at,
                    QStringLiteral("unknown section [%1] (project, text or replace)").arg(section)};
            continue;
        }
        // An array can span several lines; errors found after it is read are reported where its
        // key stands.
        const int at = parser.lineNumber();
        QString key;
        QStringList values;
        bool array = false;
        parser.keyValue(key, values, array);
        const auto fail = [at](const QString& sWhat) { throw ParseError{at, sWhat}; };
        // Handled before the named keys, so that in this section "exclude" or "log" is a typo to
        // replace like another word.
        if (section == QLatin1String("replace")) {
            if (array || values.size() != 1 || values[0].isEmpty())
                fail(QStringLiteral("a replacement is typo = \"correction\""));
            // A key in quotes can hold spaces or be empty, which a bare key cannot.
            if (key.contains(QLatin1Char(' ')) || key.isEmpty())
                fail(QStringLiteral("a typo to replace is one word"));
            config.replacements.emplace_back(key, values[0]);
            continue;
        }
        const bool top = section.isEmpty();
        // The patterns and word lists add up when a key is repeated, and both spellings of the
        // word-list key take one path or an array.
        if (key == QLatin1String("exclude") || key == QLatin1String("word-list") ||
            key == QLatin1String("word-lists")) {
            if (!top)
                fail(key + QStringLiteral(" belongs before the first section"));
            if (key == QLatin1String("exclude")) {
                // Kept as written, while word lists below become full paths.
                config.excludes << values;
                continue;
            }
            for (const QString& list : values) {
                const QString path = FromFolder(config.folder, list);
                // A missing word list rejects the whole configuration here, at reading, and not
                // later when the words are needed.
                if (!QFileInfo(path).isFile())
                    fail(QStringLiteral("word list '%1' not found").arg(list));
                config.wordLists << path;
            }
            continue;
        }
        const OptionKey* option = FindOption(key);
        if (!option)
            fail(QStringLiteral("unknown option '%1'").arg(key));
        const QString problem = ValueProblem(*option, values, array);
        if (!problem.isEmpty())
            fail(problem);
        // The "replace" section was dealt with above and unknown ones were refused, so what is
        // left besides "project" is "text".
        const RepoConfig::Scope scope = top ? RepoConfig::Scope::All
                                        : section == QLatin1String("project")
                                            ? RepoConfig::Scope::Project
                                            : RepoConfig::Scope::Text;
        // Repeated keys are kept in file order, and ApplySetting runs over them in turn, so a
        // later flag or folder replaces an earlier one.
        config.settings.push_back(RepoConfig::Setting{key, values, scope});
    }
}

} // namespace

QStringList RepoConfigNames() {
    // The order is the preference: when a folder holds both, the name with the dot is used.
    return {QStringLiteral(".lexicant.toml"), QStringLiteral("lexicant.toml")};
}

QString FindRepoConfig(const QString& sPath) {
    const QFileInfo info(sPath);
    // The folder need not exist (the name given for standard input): the walk is by names.
    QString folder = QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    while (true) {
        // Both names are tried before going up, so the nearest folder with a configuration wins.
        const QDir dir(folder);
        for (const QString& name : RepoConfigNames())
            if (QFileInfo(dir.filePath(name)).isFile())
                return QDir::cleanPath(dir.filePath(name));
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        // The test comes after the search, so the folder holding .git is itself searched. exists
        // accepts a file as well as a folder, as Git uses a .git file in worktrees and submodules.
        if (QFileInfo::exists(dir.filePath(QStringLiteral(".git"))) || slash < 0 ||
            folder == QLatin1String("/"))
            return {};
        // From "/work" the slash is at 0, and cutting there would leave an empty name, so the root
        // is named outright. From "/work/app" the next folder is "/work".
        folder = slash == 0 ? QStringLiteral("/") : folder.left(slash);
    }
}

std::shared_ptr<const RepoConfig> ReadRepoConfig(const QString& sPath, QString& sError) {
    auto config = std::make_shared<RepoConfig>();
    config->path = QFileInfo(sPath).absoluteFilePath();
    // Must be set before Parse, which resolves the word lists against it.
    config->folder = QFileInfo(config->path).absolutePath() + QLatin1Char('/');
    QFile file(sPath);
    if (!QFileInfo(sPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        sError = sPath + QStringLiteral(": cannot be read");
        return nullptr;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in the text would make the first line fail, even if it were a
    // comment.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A "\r" is not a blank to the parser, so one left after a quoted value would count as
    // unexpected text. Empty lines stay in the list to keep the line numbers right.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    try {
        Parse(lines, *config);
    } catch (const ParseError& e) {
        // The message reads like "lexicant.toml:12: unknown option 'colour'". The partly filled
        // configuration is dropped.
        sError = QStringLiteral("%1:%2: %3").arg(sPath).arg(e.line).arg(e.what);
        return nullptr;
    }
    return config;
}

void ApplyRepoConfig(const RepoConfig& config, ProjectStateRec& options, QStringList& prefixes,
                     AddedOptions& added) {
    // The start is the defaults for the record's kind, not what the user had saved, so everyone
    // with the same file gets the same options. IsVBProject must be right before the call.
    SetDefaultOptions(options);
    options.ShowLine = VbTrue;
    prefixes.clear();
    added = AddedOptions{};
    const RepoConfig::Scope kind =
        options.IsVBProject ? RepoConfig::Scope::Project : RepoConfig::Scope::Text;
    // General settings go first and those of the matching section after them. With log = false at
    // the top and log = true under [text], a text file is logged and a project is not.
    for (const RepoConfig::Scope scope : {RepoConfig::Scope::All, kind})
        for (const RepoConfig::Setting& setting : config.settings)
            if (setting.scope == scope)
                ApplySetting(config, setting, options, prefixes, added);
    AddRepoWordLists(config, added);
    // Set after added was emptied above, or it would be lost. IgnoreInProject refuses to write
    // once this path is present.
    added.SetText(QLatin1String(kProjectConfigurationKey), config.path);
}

void AddRepoWordLists(const RepoConfig& config, AddedOptions& added) {
    // Without word lists, what added already holds is left alone. The order of the file is kept,
    // and ProjectWordList takes the first.
    if (!config.wordLists.isEmpty())
        added.SetList(QLatin1String(kProjectWordListsKey), config.wordLists);
}
