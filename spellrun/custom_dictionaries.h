#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The custom dictionaries of a run: files of words the user adds to, one word a line. A word of
// one is right as written, and also capitalised or in capitals, as a dictionary word is.
class CustomDictionaries {
public:
    // The dictionary Add writes to; empty for none (Add then writes to the one opened last). A
    // path whose folder is missing, or that names a folder, raises ErrCustomDictionarySetup.
    const QString& TargetFile() const { return m_target; }
    void SetTargetFile(const QString& sPath);

    // Opens a dictionary; with bCreate a missing file is created empty. A line that is not a word
    // (it holds a blank) is passed over, and kept when the file is written again. Gives 0 when
    // opened (or open already), else the error number: ErrFileNotFound for a missing file, the
    // file layer's number for one that cannot be read or created, ErrNotAWordList for a binary
    // file or one without any word.
    int Open(const QString& sPath, bool bCreate);
    // The number of dictionaries opened since they were last all closed.
    int Count() const { return int(m_open.size()); }
    // Closes dictionary number |index| (1 = the first opened), writing its words first when bSave
    // is set and any were added since it was last written. Numbers stay as they are until every
    // dictionary is closed. ErrNoSuchDictionary for a number that is not open.
    void Close(int index, bool bSave);

    // True when Add has a dictionary to write to.
    bool CanAdd() const { return addTarget() != nullptr; }
    // Adds the word to the target dictionary and writes the file at once, so that the word
    // survives a run that never reaches its end. Raises the file layer's error when the file
    // cannot be written, the dictionary then staying as it was. Nothing when none is open.
    void Add(const QString& sWord);

    // True when an open dictionary holds the word.
    bool Knows(const QString& sWord) const;

private:
    struct Dictionary {
        QString path;
        QStringList lines; // as read and added, lines passed over included
        QStringList words;
        bool dirty = false;
    };

    Dictionary* addTarget() const;
    void rebuildWords();

    QString m_target;
    QString m_targetResolved; // the same through the file layer, when it was set
    std::vector<std::unique_ptr<Dictionary>> m_open; // a closed one leaves its number empty
    QSet<QString> m_words;                           // the words of every open dictionary
    QSet<QString> m_upper;                           // the same in capitals
};
