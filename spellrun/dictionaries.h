#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Hunspell;

// Adds the scripts a Hunspell dictionary writes in: those of the letters its .aff file tries for
// suggestions. A file that cannot be read adds none.
void AddDictionaryScripts(const QString& sAffPath, QSet<int>& scripts);

// The Hunspell dictionaries of one choice: a main one and others beside it. They are loaded once,
// kept for the life of the program and shared by every engine that makes the same choice, in
// whatever thread it runs (the check command's workers each have an engine); a lookup takes a
// lock, which costs little, as each engine remembers the words it has looked up. Hunspell shares
// tables between its dictionaries while they live, so every dictionary of the program is loaded
// and freed here, under one lock.
class Dictionaries {
public:
    // The dictionaries of this choice (paths without extension), loaded now unless they were
    // loaded before. A missing main dictionary raises ErrMainDictionaryMissing naming its
    // files; an added one whose files are missing is left out.
    static std::shared_ptr<const Dictionaries> For(const QString& sMain, const QStringList& added);

    ~Dictionaries();
    Dictionaries(const Dictionaries&) = delete;
    Dictionaries& operator=(const Dictionaries&) = delete;

    // True when the main dictionary knows the word.
    bool InMain(const QString& sWord) const;
    // True when one of the dictionaries beside it knows the word.
    bool InAdded(const QString& sWord) const;
    // True when the one dictionary of this index knows the word: 0 the main one, then those
    // beside it that were loaded, in their order.
    bool In(qsizetype index, const QString& sWord) const;
    // The main dictionary's suggestions for the word.
    QStringList Suggest(const QString& sWord) const;
    // The scripts the dictionaries write in (those of the letters they try for suggestions).
    const QSet<int>& Scripts() const { return m_scripts; }

private:
    Dictionaries() = default;

    struct Shared;
    static Shared& Held();

    struct Loaded {
        std::unique_ptr<Hunspell> hunspell;
        QByteArray encoding; // the dictionary's own encoding of words
        bool utf8 = true;
    };
    static Loaded Load(const QString& sPath);
    static std::string ToDictionary(const Loaded& dictionary, const QString& sWord);
    static QString FromDictionary(const Loaded& dictionary, const std::string& sWord);

    Loaded m_main;
    std::vector<Loaded> m_added;
    QSet<int> m_scripts;
    // Hunspell keeps scratch state while it looks a word up: one lookup at a time.
    mutable std::mutex m_lookup;
};
