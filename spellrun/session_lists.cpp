/*
 * Keeps a run's ignored words and replacements in hash tables, and answers a lookup from the exact
 * spelling first, then from the capitals or capital-first form.
 */
#include "spellrun/session_lists.h"

void SessionLists::Clear() {
    m_ignored.clear();
    m_changeAll.clear();
    m_changeAllUpper.clear();
}

void SessionLists::Ignore(const QStringList& words) {
    for (const QString& word : words)
        m_ignored.insert(word);
}

void SessionLists::ChangeAll(const QString& sWord, const QString& sNew) {
    m_changeAll.insert(sWord, sNew);
    // Spellings differing only in case share this key, so the latest replacement wins for
    // capitals.
    m_changeAllUpper.insert(sWord.toUpper(), sNew);
}

std::optional<QString> SessionLists::ChangeFor(const QString& sWord) const {
    if (m_changeAll.isEmpty() || sWord.isEmpty())
        return std::nullopt;
    if (const auto exact = m_changeAll.constFind(sWord); exact != m_changeAll.constEnd())
        return exact.value();
    // A lone capital is left to the first-letter rule: with "a" changed to "an", "A" gives "An",
    // not "AN".
    const bool capitals = sWord.size() > 1 && sWord == sWord.toUpper() && sWord != sWord.toLower();
    if (capitals) {
        if (const auto upper = m_changeAllUpper.constFind(sWord);
            upper != m_changeAllUpper.constEnd())
            return upper.value().toUpper();
    }
    if (sWord.front().isUpper()) {
        QString lowered = sWord;
        lowered[0] = lowered[0].toLower();
        if (const auto first = m_changeAll.constFind(lowered); first != m_changeAll.constEnd()) {
            QString sNew = first.value();
            // An empty replacement has no first letter to raise.
            if (!sNew.isEmpty())
                sNew[0] = sNew[0].toUpper();
            return sNew;
        }
    }
    return std::nullopt;
}
