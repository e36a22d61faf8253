/*
 * Converts the spelling options to and from the keyed store of added options, and finds on disk
 * the dictionaries and word lists they name. One table pairs every on/off option with its key, so
 * reading, writing and switching off share the same kind of loop. A second table ties four of
 * those options to installed files, both for the paths a check loads and for the text that
 * describes them. Nothing is cached: each query looks at the folders again.
 */
#include "settings/spelling_options.h"

#include "common/app_folder.h"
#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The pointer to member lets one loop reach the same field in whichever SpellingOptions object is
// at hand.
struct FlagKey {
    const char* key;
    bool SpellingOptions::*field;
};

// An on/off option left out here would keep its default in From, not be stored by WriteTo and stay
// on in Off. The keys are the stored names: after a rename, a value saved under the old key is no
// longer found and the default returns.
const FlagKey kFlags[] = {
    {"IgnoreOtherScripts", &SpellingOptions::ignoreOtherScripts},
    {"RemRemarks", &SpellingOptions::remRemarks},
    {"DeclareCaseStatements", &SpellingOptions::declareCaseStatements},
    {"IgnoreCodeInRemarks", &SpellingOptions::ignoreCodeInRemarks},
    {"ProjectVocabulary", &SpellingOptions::projectVocabulary},
    {"IgnoreFragments", &SpellingOptions::ignoreFragments},
    {"AcceleratorsInStrings", &SpellingOptions::acceleratorsInStrings},
    {"SoftwareTerms", &SpellingOptions::softwareTerms},
    {"FontAndProductNames", &SpellingOptions::fontAndProductNames},
    {"VbWindowsTerms", &SpellingOptions::vbWindowsTerms},
    {"PeopleNames", &SpellingOptions::peopleNames},
    {"RealWordSlips", &SpellingOptions::realWordSlips},
    {"CapitalSlips", &SpellingOptions::capitalSlips},
    {"NameSlips", &SpellingOptions::nameSlips},
    {"ForeignText", &SpellingOptions::foreignText},
    {"NamesRunTogether", &SpellingOptions::namesRunTogether},
    {"ProjectWordsList", &SpellingOptions::projectWordsList},
};

} // namespace

// Each field's present value is passed as the fallback, so the defaults are written once, in the
// struct itself.
SpellingOptions SpellingOptions::From(const AddedOptions& added) {
    SpellingOptions o;
    for (const FlagKey& f : kFlags)
        o.*f.field = added.Flag(QLatin1String(f.key), o.*f.field);
    o.codePage = added.Text(QStringLiteral("CodePage"), o.codePage);
    o.mainDictionary = added.Text(QStringLiteral("MainDictionary"), o.mainDictionary);
    o.addedDictionaries = added.List(QStringLiteral("AddedDictionaries"), o.addedDictionaries);
    o.projectWordLists = added.List(QLatin1String(kProjectWordListsKey));
    return o;
}

void SpellingOptions::WriteTo(AddedOptions& added) const {
    for (const FlagKey& f : kFlags)
        added.SetFlag(QLatin1String(f.key), this->*f.field);
    added.SetText(QStringLiteral("CodePage"), codePage);
    added.SetText(QStringLiteral("MainDictionary"), mainDictionary);
    added.SetList(QStringLiteral("AddedDictionaries"), addedDictionaries);
    // An empty list writes nothing, so a value already stored under this key stays as it was.
    if (!projectWordLists.isEmpty())
        added.SetList(QLatin1String(kProjectWordListsKey), projectWordLists);
}

// The added dictionaries need clearing because a new object starts with en_GB in them; the code
// page and main dictionary keep their defaults, Automatic and en_US.
SpellingOptions SpellingOptions::Off() {
    SpellingOptions o;
    for (const FlagKey& f : kFlags)
        o.*f.field = false;
    o.addedDictionaries.clear();
    return o;
}

QString HunspellFolder() {
    return QStringLiteral("/usr/share/hunspell");
}

QStringList InstalledLanguages() {
    const QDir folder(HunspellFolder());
    QStringList languages;
    for (const QString& aff : folder.entryList({QStringLiteral("*.aff")}, QDir::Files)) {
        // Cuts the four characters of ".aff": "en_GB.aff" gives "en_GB", which counts only when
        // "en_GB.dic" lies beside it.
        const QString language = aff.chopped(4);
        if (folder.exists(language + QStringLiteral(".dic")))
            languages.append(language);
    }
    languages.sort();
    return languages;
}

bool LanguageInstalled(const QString& sLanguage) {
    // Its two files looked at, not the folder listed: a check of one file starts in milliseconds.
    const QString path = LanguagePath(sLanguage);
    // The name is joined to the folder's path, so one with a slash, such as "../en_US", would be
    // looked for outside it; listing the folder could not yield such a name.
    return !sLanguage.contains(QLatin1Char('/')) &&
           QFileInfo(path + QStringLiteral(".aff")).isFile() &&
           QFileInfo::exists(path + QStringLiteral(".dic"));
}

// A language named twice in the options is reported twice.
QStringList MissingDictionaries(const SpellingOptions& spelling) {
    QStringList missing;
    for (const QString& language : spelling.addedDictionaries)
        if (language != spelling.mainDictionary && !LanguageInstalled(language))
            missing << language;
    return missing;
}

QString LanguagePath(const QString& sLanguage) {
    return HunspellFolder() + QLatin1Char('/') + sLanguage;
}

// The first match wins. A folder from the environment is taken without looking whether it exists;
// the others must be there. When none is, a path is still returned, so callers can build file
// names and find them absent.
QString WordListFolder() {
    const QString fromEnvironment = qEnvironmentVariable("LEXICANT_WORDLISTS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    for (const QString& folder : {AppFile(QStringLiteral("wordlists")),
                                  InstalledDataFolder(QCoreApplication::applicationDirPath()) +
                                      QStringLiteral("/wordlists"),
                                  QStringLiteral("/usr/local/share/lexicant/wordlists"),
                                  QStringLiteral("/usr/share/lexicant/wordlists")})
        if (QFileInfo(folder).isDir())
            return folder;
    return QStringLiteral("/usr/local/share/lexicant/wordlists");
}

namespace {

// The installed word lists: the option that chooses each, what "In use" calls it, and its files
// (the first one tells whether it is installed; a list of one file leaves the second empty).
struct WordList {
    bool SpellingOptions::*chosen;
    const char* label;
    // A single name in the initialiser leaves the second pointer null, so a loop over both must
    // test it.
    const char* files[2];
};

const WordList kWordLists[] = {
    {&SpellingOptions::softwareTerms, "software terms", {"software-terms.txt"}},
    {&SpellingOptions::fontAndProductNames,
     "font and product names",
     {"fonts.txt", "products.txt"}},
    {&SpellingOptions::vbWindowsTerms, "Visual Basic and Windows terms", {"vb-windows.txt"}},
    {&SpellingOptions::peopleNames, "people's names", {"people-names.txt"}},
};

} // namespace

// With only fontAndProductNames chosen, the result is fonts.txt and products.txt in the folder,
// then the project's lists, whose full paths are added unchanged.
QStringList WordListFiles(const SpellingOptions& spelling) {
    const QString folder = WordListFolder() + QLatin1Char('/');
    QStringList files;
    for (const WordList& list : kWordLists)
        if (spelling.*list.chosen)
            for (const char* name : list.files)
                if (name)
                    files << folder + QLatin1String(name);
    return files + spelling.projectWordLists;
}

// With only en_US installed, the default options give a text that begins "en_US, en_GB (not
// installed), software terms".
QString DictionariesInUse(const SpellingOptions& spelling) {
    const QStringList installed = InstalledLanguages();
    const auto mark = [](const QString& name, bool present) {
        return present ? name : name + QStringLiteral(" (not installed)");
    };
    QStringList used{mark(spelling.mainDictionary, installed.contains(spelling.mainDictionary))};
    for (const QString& language : spelling.addedDictionaries)
        if (language != spelling.mainDictionary)
            used << mark(language, installed.contains(language));
    const QString folder = WordListFolder() + QLatin1Char('/');
    for (const WordList& list : kWordLists)
        if (spelling.*list.chosen)
            used << mark(QLatin1String(list.label),
                         QFileInfo::exists(folder + QLatin1String(list.files[0])));
    // One entry stands for all the project's lists, and their files are not looked for.
    if (!spelling.projectWordLists.isEmpty())
        used << QStringLiteral("the project's word list");
    return used.join(QStringLiteral(", "));
}
