#include "spellrun/dictionary_backend.h"

#include "spellrun/dictionaries.h"

#include <QByteArray>
#include <QFile>

namespace {

// The remembered lookups are dropped when they grow past this, so memory stays bounded.
constexpr qsizetype kMaxKnownWords = 200'000;
constexpr qsizetype kMaxSuggestedWords = 20'000;

} // namespace

DictionaryBackend::DictionaryBackend() : m_mainFile(DefaultMainDictionary()) {}

DictionaryBackend::~DictionaryBackend() = default;

QString DictionaryBackend::DefaultMainDictionary() {
    return QStringLiteral("/usr/share/hunspell/en_US");
}

void DictionaryBackend::SetMainFile(const QString& sPath) {
    if (sPath == m_mainFile && m_loaded)
        return; // loaded already
    m_mainFile = sPath;
    m_loaded.reset();
    m_known.clear();
    m_suggested.clear();
}

void DictionaryBackend::SetAddedFiles(const QStringList& paths) {
    if (paths == m_addedFiles)
        return;
    m_addedFiles = paths;
    m_loaded.reset(); // loaded again with the main one
    m_known.clear();
    m_suggested.clear();
}

void DictionaryBackend::SetWordListFiles(const QStringList& paths) {
    if (paths == m_wordListFiles)
        return;
    m_wordListFiles = paths;
    m_listWords.clear();
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString word = QString::fromUtf8(line).trimmed();
            if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
                m_listWords.insert(word);
        }
    }
    m_known.clear();
}

void DictionaryBackend::Load() {
    if (!m_loaded)
        m_loaded = Dictionaries::For(m_mainFile, m_addedFiles);
}

const QSet<int>& DictionaryBackend::Scripts() const {
    return m_loaded ? m_loaded->Scripts() : m_noScripts;
}

bool DictionaryBackend::Knows(const QString& sWord) {
    const auto known = m_known.constFind(sWord);
    if (known != m_known.constEnd())
        return known.value();
    Load();
    const bool found = m_loaded->InMain(sWord) || m_loaded->InAdded(sWord) || inWordLists(sWord);
    if (m_known.size() >= kMaxKnownWords)
        m_known.clear();
    m_known.insert(sWord, found);
    return found;
}

bool DictionaryBackend::inWordLists(const QString& sWord) const {
    if (m_listWords.isEmpty())
        return false;
    if (m_listWords.contains(sWord))
        return true;
    // A listed word in small letters is also right capitalised or in capitals.
    const QString lower = sWord.toLower();
    if (lower == sWord || !m_listWords.contains(lower))
        return false;
    QString capitalised = lower;
    capitalised[0] = capitalised[0].toUpper();
    return sWord == capitalised || sWord == sWord.toUpper();
}

QStringList DictionaryBackend::Suggest(const QString& sWord) {
    // A misspelling comes back many times in a project, and the dictionary's search is slow:
    // each distinct word is searched once for as long as the dictionaries stay.
    const auto found = m_suggested.constFind(sWord);
    if (found != m_suggested.constEnd())
        return found.value();
    Load();
    QStringList suggestions = m_loaded->Suggest(sWord);
    if (m_suggested.size() >= kMaxSuggestedWords)
        m_suggested.clear();
    m_suggested.insert(sWord, suggestions);
    return suggestions;
}
