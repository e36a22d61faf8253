#pragma once

#include "settings/added_options.h"

#include <QString>
#include <QStringList>

// The spelling options added beside the nineteen, as the Spelling tab shows them and runs and
// checks read them. Each is stored under its own key of the added options; a missing key has the
// default below, which is on for every filter that only passes over noise.
struct SpellingOptions {
    // "Automatic" (each file's code page found from its bytes) or a code page's number.
    QString codePage = QStringLiteral("Automatic");
    bool ignoreOtherScripts = true;    // words in a script the dictionaries cannot judge
    bool remRemarks = true;            // "Rem" statements are remarks, as "'" ones are
    bool declareCaseStatements = true; // only the Declare or Case statement itself is passed over
    bool ignoreCodeInRemarks = true;   // commented-out code, and identifiers written as code
    bool projectVocabulary = true;     // names the project uses as code are known
    bool ignoreFragments = true;       // URLs, e-mail addresses, paths, numbers with suffixes
    bool acceleratorsInStrings = true; // "E&xit" in any string is checked as "Exit"
    QString mainDictionary = QStringLiteral("en_US"); // a Hunspell language
    // More Hunspell languages beside it: by default British English, so that British spellings
    // are no misspellings (one not installed is left out; en_AU and en_CA add little to it).
    QStringList addedDictionaries = {QStringLiteral("en_GB")};
    bool softwareTerms = true;       // the software terms list
    bool fontAndProductNames = true; // the font and product names lists
    bool vbWindowsTerms = true;      // Visual Basic's and Windows' own words
    bool peopleNames = true;         // people's and places' names, written with their capital
    bool realWordSlips = true;       // words that in program text are nearly always slips ("cant")
    bool capitalSlips = true; // a long word in capitals one slip from a common word is checked
    bool nameSlips = true;    // a name used in few places, one slip from a common word, is checked
    bool foreignText = true;  // texts of four words or more, mostly unknown, are another language
    bool namesRunTogether = true; // two words run together ("datatable") in prose are a name
    // A word that several files use and that no dictionary word is near is the project's own: the
    // desktop asks about such words once in a list, the check reports them as such.
    bool projectWordsList = true;
    // The project's own word lists (full paths), from the repository's configuration.
    QStringList projectWordLists;

    static SpellingOptions From(const AddedOptions& added);
    // Writes every option under its key, keeping the other keys of `added`.
    void WriteTo(AddedOptions& added) const;
    // Every added filter and word list off, en_US alone: a run as it was before them.
    static SpellingOptions Off();

    bool operator==(const SpellingOptions&) const = default;
};

// The folder of the system's Hunspell dictionaries.
QString HunspellFolder();
// The Hunspell languages installed there (their .aff and .dic files), sorted: "en_GB", "en_US".
QStringList InstalledLanguages();
// Whether a Hunspell language is installed there: one of InstalledLanguages().
bool LanguageInstalled(const QString& sLanguage);
// The languages beside the main one that the options name and that are not installed there; a
// check leaves them out. (A missing main language is an error of the engine's set-up.)
QStringList MissingDictionaries(const SpellingOptions& spelling);
// The path (without extension) of a Hunspell language in that folder.
QString LanguagePath(const QString& sLanguage);

// Where the word lists are installed: LEXICANT_WORDLISTS, else the folder "wordlists" of the
// application folder, else that of an installed program's data folder, else
// /usr/local/share/lexicant/wordlists (where scripts/install-deps puts them), else
// /usr/share/lexicant/wordlists.
QString WordListFolder();
// The files of the word lists the options choose, in that folder, whether installed or not, then
// the project's own.
QStringList WordListFiles(const SpellingOptions& spelling);

// What the options dialog shows of the dictionaries a check uses: the main language, the others
// beside it and the word lists, each that is not installed marked so.
QString DictionariesInUse(const SpellingOptions& spelling);
