#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The lists of one run: the words Ignore All passes over (with the project's own words to
// ignore), and the words Change All replaces. A new run starts them empty.
class SessionLists {
public:
    // Empties every list.
    void Clear();

    // The word is passed over for the rest of the run, written exactly so.
    void Ignore(const QString& sWord) { m_ignored.insert(sWord); }
    void Ignore(const QStringList& words);
    bool IsIgnored(const QString& sWord) const { return m_ignored.contains(sWord); }

    // The word is replaced by sNew wherever it comes again in the run.
    void ChangeAll(const QString& sWord, const QString& sNew);
    // The replacement Change All gave the word, in the word's case: "teh" changed to "the"
    // changes "Teh" to "The" and "TEH" to "THE". None when the word was not changed so.
    std::optional<QString> ChangeFor(const QString& sWord) const;

private:
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changeAll;
    QHash<QString, QString> m_changeAllUpper; // the same words in capitals, to their replacements
};
