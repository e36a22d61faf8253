/*
 * Keeps the user's word files in memory and tells whether a word is in one of them. Open reads a
 * file into a numbered slot, Add extends one slot and writes its file, Close empties a slot.
 * Lookups read two sets shared by all slots, so a change to a dictionary's words must reach those
 * sets too.
 */
#include "spellrun/custom_dictionaries.h"

#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "spellrun/spell_errors.h"

#include <QFileInfo>

#include <algorithm>

void CustomDictionaries::SetTargetFile(const QString& sPath) {
    if (!sPath.isEmpty()) {
        const QString path = ResolvePath(sPath);
        // The file may be missing, its folder may not. Throwing before the members are assigned
        // leaves the earlier target in force.
        if (DirExists(path) || !DirExists(QFileInfo(path).absolutePath()))
            throw VbError(ErrCustomDictionarySetup,
                          QStringLiteral("Custom dictionary cannot be set up: ") + sPath);
    }
    m_target = sPath;
    // Add asks for its target at every reported word: the path is resolved once, here.
    m_targetResolved = sPath.isEmpty() ? QString() : ResolvePath(sPath);
}

int CustomDictionaries::Open(const QString& sPath, bool bCreate) {
    const QString path = ResolvePath(sPath);
    try {
        if (!FileExists(path)) {
            if (!bCreate)
                return ErrFileNotFound;
            WriteTextFile(path, {});
        }
        for (const auto& open : m_open)
            if (open && open->path == path)
                return 0;
        if (LooksBinary(path))
            return ErrNotAWordList;
        auto dictionary = std::make_unique<Dictionary>();
        dictionary->path = path;
        bool passedOver = false;
        for (const QString& line : ReadTextFile(path)) {
            const QString word = line.trimmed();
            if (word.isEmpty())
                continue;
            // Stored untrimmed and before the word test is acted on, so passed-over lines survive
            // a rewrite; blank lines, skipped above, do not.
            dictionary->lines.append(line);
            const bool isWord = std::none_of(word.begin(), word.end(), [](QChar c) {
                return c.isSpace() || c.category() == QChar::Other_Control;
            });
            if (isWord)
                dictionary->words.append(word);
            passedOver = passedOver || !isWord;
        }
        // A file of passed-over lines alone is refused; an empty one, such as bCreate has just
        // made, opens without words.
        if (passedOver && dictionary->words.isEmpty())
            return ErrNotAWordList;
        m_open.push_back(std::move(dictionary));
        rebuildWords();
        return 0;
    } catch (const VbError& e) {
        return e.number();
    }
}

void CustomDictionaries::Close(int index, bool bSave) {
    const int number = index < 0 ? -index : index;
    if (number < 1 || number > Count() || !m_open[number - 1])
        throw VbError(ErrNoSuchDictionary,
                      QStringLiteral("Custom dictionary %1 is not open").arg(number));
    Dictionary& dictionary = *m_open[number - 1];
    if (bSave && dictionary.dirty) {
        WriteTextFile(dictionary.path, dictionary.lines);
        dictionary.dirty = false;
    }
    // Emptied, not erased: after closing 2 of 3, the third keeps number 3 and Count stays 3. Once
    // all slots are empty, numbering restarts at 1.
    m_open[number - 1].reset();
    if (std::none_of(m_open.begin(), m_open.end(), [](const auto& open) { return bool(open); }))
        m_open.clear();
    rebuildWords();
}

// Falls back to the one opened last also when a target is set but not open.
CustomDictionaries::Dictionary* CustomDictionaries::addTarget() const {
    Dictionary* last = nullptr;
    for (const auto& open : m_open) {
        if (!open)
            continue;
        if (!m_targetResolved.isEmpty() && open->path == m_targetResolved)
            return open.get();
        last = open.get();
    }
    return last;
}

void CustomDictionaries::Add(const QString& sWord) {
    Dictionary* target = addTarget();
    if (!target || target->words.contains(sWord))
        return;
    const bool wasDirty = target->dirty;
    // The file is written from lines, so the word goes in first and comes out again on failure;
    // the sets change only after success.
    target->lines.append(sWord);
    target->words.append(sWord);
    target->dirty = true;
    try {
        WriteTextFile(target->path, target->lines);
        target->dirty = false;
    } catch (const VbError&) {
        target->lines.removeLast();
        target->words.removeLast();
        target->dirty = wasDirty;
        throw;
    }
    m_words.insert(sWord);
    m_upper.insert(sWord.toUpper());
}

bool CustomDictionaries::Knows(const QString& sWord) const {
    if (m_words.isEmpty() || sWord.isEmpty())
        return false;
    if (m_words.contains(sWord))
        return true;
    if (!sWord.front().isUpper())
        return false;
    QString lowered = sWord;
    lowered[0] = lowered[0].toLower();
    // With "kHz" in a file, "KHz" passes by its lowered first letter and "KHZ" through m_upper,
    // while "Khz" fails both.
    return m_words.contains(lowered) || (sWord == sWord.toUpper() && m_upper.contains(sWord));
}

// Built from nothing, as a word of a closed dictionary may also stand in another one and must then
// stay known.
void CustomDictionaries::rebuildWords() {
    m_words.clear();
    m_upper.clear();
    for (const auto& open : m_open) {
        if (!open)
            continue;
        for (const QString& word : open->words) {
            m_words.insert(word);
            m_upper.insert(word.toUpper());
        }
    }
}
