#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <mutex>
#include <optional>

class QFile;

// Every word that a choice of Hunspell dictionaries and word lists accepts, in a table built once
// and kept in the user's cache folder, so that a start maps a file instead of loading Hunspell.
// The table is read only once made: a lookup takes no lock, from any thread.
//
// The dictionaries' words are their stems with every affix their rules allow (AffixExpansion),
// each form also capitalised and in capitals, and each kept only when Hunspell itself accepts
// it: the table never knows a word Hunspell does not. A word is stored once, under the spelling
// Hunspell looks it up by (itself, in small letters, or capitalised), with marks for the letter
// cases it is accepted in. The table is a sorted array with a hash index: the entries are grouped
// by their hash's bucket, a bucket holding about four, and an index gives where each bucket
// starts. Only exact lookups are asked, which a hash answers in one or two cache lines; the
// index costs one byte a word, and the file can be checked and written in one pass.
class CompiledDictionary {
public:
    // The table of this choice: mapped from the cache folder when a sound table of the same
    // files (their paths, sizes and times) is there, built and saved there otherwise. A missing
    // main dictionary raises ErrMainDictionaryMissing naming its files; an added one whose files
    // are missing is left out, as is a word list that cannot be read. The tables of the process
    // are shared by choice while their files stay the same.
    using Handle = std::shared_ptr<const CompiledDictionary>;
    static Handle For(const QString& sMain, const QStringList& added, const QStringList& lists);

    // Where the tables are kept: the folder set by SetCacheFolder, else $LEXICANT_CACHE_DIR,
    // else "lexicant" in the user's cache folder.
    static QString CacheFolder();
    // Sets the folder of the tables (an empty one: the default), for a test or a portable copy.
    static void SetCacheFolder(const QString& sFolder);

    ~CompiledDictionary();
    CompiledDictionary(const CompiledDictionary&) = delete;
    CompiledDictionary& operator=(const CompiledDictionary&) = delete;

    // True when a dictionary or a word list accepts the word.
    bool Knows(QStringView sWord) const { return marks(sWord) != 0; }
    // True when one of the dictionaries accepts the word.
    bool InDictionaries(QStringView sWord) const;
    // True when a word list holds the word as written, or in small letters when the word is it
    // capitalised or in capitals.
    bool InWordLists(QStringView sWord) const;
    // True when a word missing from the table is surely unknown to the dictionaries: the word is
    // of plain letters (PlainWordChar) and the table holds every such word they accept, or it
    // holds a letter (in either case) that no word of the table has, so that no rule of theirs
    // can give it ("Größe" where no dictionary writes "ß"). Otherwise only Hunspell can tell.
    bool Final(QStringView sWord) const;
    // The scripts the dictionaries write in (those of the letters they try for suggestions).
    const QSet<int>& Scripts() const { return m_scripts; }
    // The table's file in the cache folder; it may not exist when the folder could not be written.
    const QString& FilePath() const { return m_path; }
    // True when this table was built by this process, not mapped from a file made before.
    bool Built() const { return m_built; }
    // The spellings the table stores.
    quint32 Entries() const;

private:
    CompiledDictionary() = default;
    struct Sources;
    static bool Map(CompiledDictionary& table, const QString& sPath, const QByteArray& key);
    static QByteArray Build(const Sources& sources, const QByteArray& key);
    bool attach(const char* data, qsizetype size, const QByteArray& key);
    int marks(QStringView sWord) const;
    std::optional<int> asciiMarks(QStringView sWord) const; // marks() of an ASCII word
    int find(const char* word, size_t n) const;             // the marks stored for the bytes

    std::unique_ptr<QFile> m_file;
    QByteArray m_memory; // a table that could not be saved
    const char* m_data = nullptr;
    const quint32* m_buckets = nullptr;
    const char* m_entries = nullptr;
    quint32 m_bucketMask = 0;
    bool m_complete = false;
    QSet<int> m_scripts;
    QString m_path;
    bool m_built = false;
    // The letters of the table's words, gathered the first time a word of other letters is asked
    // about (rarely: most programs' words are plain letters).
    bool hasLettersOf(QStringView sWord) const;
    mutable std::once_flag m_alphabetOnce;
    mutable QSet<char32_t> m_alphabet;
};
