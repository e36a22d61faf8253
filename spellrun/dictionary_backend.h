#pragma once

#include "spellrun/suggestion_ranker.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CompiledDictionary;
class Dictionaries;

// What a speller looks words up in: the Hunspell main dictionary and the dictionaries beside it,
// and the word lists, through their compiled table (CompiledDictionary, mapped once and shared by
// every engine that makes the same choice). Hunspell itself is loaded only for a word the table
// cannot answer for and for suggestions; its answers are remembered, so that the many repeated
// words of a program cost one lookup each.
class DictionaryBackend {
public:
    DictionaryBackend();
    ~DictionaryBackend();
    DictionaryBackend(const DictionaryBackend&) = delete;
    DictionaryBackend& operator=(const DictionaryBackend&) = delete;

    // The main dictionary: the .aff and .dic files of this path without their extension.
    static QString DefaultMainDictionary();
    const QString& MainFile() const { return m_mainFile; }
    void SetMainFile(const QString& sPath);
    // More Hunspell dictionaries beside the main one (paths without extension): a word any of
    // them knows is right. One whose files are missing is left out.
    const QStringList& AddedFiles() const { return m_addedFiles; }
    void SetAddedFiles(const QStringList& paths);
    // Word lists, one word a line ("#" lines are comments): a word of a list is right as written,
    // and, written in small letters, also with a capital first letter or in capitals. A file that
    // cannot be read is left out.
    const QStringList& WordListFiles() const { return m_wordListFiles; }
    void SetWordListFiles(const QStringList& paths);

    // Opens the dictionaries' table now unless it is open (building it when its files changed);
    // a missing main dictionary raises ErrMainDictionaryMissing naming its files.
    void Load();
    // True once Hunspell itself was loaded, for a word the table could not answer for or for
    // suggestions.
    bool HunspellLoaded() const { return m_loaded != nullptr; }
    // The scripts the loaded dictionaries write in; none before they are loaded.
    const QSet<int>& Scripts() const;

    // True when a dictionary or a word list knows the word; opens the table first.
    bool Knows(const QString& sWord);
    // True when a word list holds the word (as Knows reads the lists); opens the table first.
    bool InWordLists(const QString& sWord);
    // True when the word, unknown, is one slip from a common word: one edit (two for a word of
    // eight letters or more) from a word in small letters of the table's first levels, not a
    // name or an acronym, with the same first letter. Asked once a word.
    bool NearCommonWord(const QString& sWord);
    // True when the word, unknown and in small letters (a capital first letter allowed), is two
    // words of the table run together, each of four letters or more, of its levels up to size 60
    // and not among the words text uses most, and no word of the table is one edit from it: a
    // name written as code ("datatable", "parentnodes"), not prose run together ("everytime") or
    // a slip ("misstyped"). Asked once a word.
    bool NamesRunTogether(const QString& sWord);
    // True when a word of the table that the dictionaries take is one edit from the word (not
    // counting two words split apart): it may be a slip of that word. A word the table cannot
    // rank (another language, letters beyond Latin-1) counts as near, so that it stays a plain
    // question. Asked once a word.
    bool NearWord(const QString& sWord);
    // True when the main dictionary is English and the word one of the common English words of
    // the word table (up to size level 60), in any letter case.
    bool CommonEnglishWord(const QString& sWord) const;
    // Suggestions for the word, best first, in its letter case, each a word the dictionaries or
    // word lists take; loads the dictionaries first. Each distinct word is searched once while
    // the dictionaries and lists stay the same.
    QStringList Suggest(const QString& sWord);
    // True when the word's suggestions are ranked from the candidates below (an English main
    // dictionary and a word of one byte a letter); others get the main dictionary's list.
    bool RanksSuggestions(const QString& sWord) const;
    // True when the main dictionary is an English one (its file's name starts "en").
    bool English() const { return m_english; }
    // The candidates that Suggest ranks, unordered, with their features.
    std::vector<SuggestionCandidate> SuggestionCandidates(const QString& sWord);

private:
    // The Hunspell dictionaries, loaded now unless they are.
    const Dictionaries& hunspell();
    void forget();
    QStringList ranked(const QString& sWord);
    // The table's candidates for the word, with the dictionary's own list when given.
    std::vector<SuggestionCandidate> candidates(const QString& sWord,
                                                const std::vector<std::string>& dictionaryList);

    QString m_mainFile;
    bool m_english = true; // the main dictionary is English
    QStringList m_addedFiles;
    std::shared_ptr<const CompiledDictionary> m_table;
    std::shared_ptr<const Dictionaries> m_loaded; // Hunspell, once a word needed it
    QStringList m_wordListFiles;
    QSet<int> m_noScripts;
    QHash<QString, bool> m_known;            // Hunspell's answers: true for a known word
    QHash<QString, QStringList> m_suggested; // searches already made
    QHash<QString, bool> m_nearCommon;       // NearCommonWord's answers
    QHash<QString, bool> m_runTogether;      // NamesRunTogether's answers
    QHash<QString, bool> m_near;             // NearWord's answers
};
