#include "spellrun/spell_engine.h"

#include "common/file_system.h"
#include "common/vb_error.h"
#include "spellrun/dictionaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// A caller yields to the event loop after this many words of one long text.
constexpr int kWordsPerSlice = 256;
// The remembered lookups are dropped when they grow past this, so memory stays bounded.
constexpr qsizetype kMaxKnownWords = 200'000;

bool IsApostrophe(QChar c) {
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    return c.isLetter() || c.isDigit() || c.isMark();
}

// Finds the next word of the text at or after pos; returns its start (-1 when there is none) and
// leaves pos at its end.
qsizetype NextWord(const QChar* text, qsizetype n, qsizetype& pos) {
    while (pos < n && !IsWordChar(text[pos]))
        ++pos;
    if (pos >= n)
        return -1;
    const qsizetype start = pos;
    while (pos < n) {
        if (IsWordChar(text[pos]))
            ++pos;
        else if (IsApostrophe(text[pos]) && pos + 1 < n && text[pos - 1].isLetter() &&
                 text[pos + 1].isLetter())
            ++pos;
        else
            break;
    }
    return start;
}

bool HasLetter(QStringView word) {
    for (const QChar c : word)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

SpellEngine::SpellEngine(QObject* parent)
    : QObject(parent), m_mainDictionary(DefaultMainDictionary()) {}

SpellEngine::~SpellEngine() = default;

QString SpellEngine::DefaultMainDictionary() {
    return QStringLiteral("/usr/share/hunspell/en_US");
}

void SpellEngine::SetMainDictionaryFile(const QString& sPath) {
    if (sPath == m_mainDictionary && m_loaded)
        return; // loaded already
    m_mainDictionary = sPath;
    m_loaded.reset();
    m_known.clear();
}

void SpellEngine::SetAddedDictionaryFiles(const QStringList& paths) {
    if (paths == m_addedDictionaries)
        return;
    m_addedDictionaries = paths;
    m_loaded.reset(); // loaded again with the main one
    m_known.clear();
}

void SpellEngine::SetWordListFiles(const QStringList& paths) {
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

void SpellEngine::SetSkipOtherScripts(bool value) {
    if (value != m_skipOtherScripts)
        m_known.clear();
    m_skipOtherScripts = value;
}

const Dictionaries& SpellEngine::dictionary() {
    if (!m_loaded)
        m_loaded = Dictionaries::For(m_mainDictionary, m_addedDictionaries);
    return *m_loaded;
}

void SpellEngine::StartCheck(const QString& sText) {
    if (m_skipOtherScripts)
        dictionary(); // the scripts are those of the dictionaries
    m_text = sText;
    m_corrected = sText;
    m_pos = 0;
    m_shift = 0;
    m_reportedWord.clear();
    m_reportedOffset = 0;
    m_repeated = false;
    m_previousStart = m_previousEnd = -1;
    m_lastResult = scan();
}

std::int16_t SpellEngine::CheckNext() {
    if (m_lastResult != SpellDone)
        m_lastResult = scan();
    return m_lastResult;
}

bool SpellEngine::skippedByOptions(QStringView word) const {
    if (m_minimumWordLength > 0 && word.size() < m_minimumWordLength)
        return true;
    if (m_skipOtherScripts && m_loaded && !m_loaded->Scripts().isEmpty())
        for (const QChar c : word)
            // Full-width letters are those of East Asian text, whatever their script.
            if (c.unicode() >= 0x80 && c.isLetter() &&
                (!m_loaded->Scripts().contains(int(c.script())) ||
                 (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF)))
                return true;
    if (m_skipCapitalized && word.front().isUpper())
        return true;
    if (m_skipWordsWithNumbers || m_skipAllUppercase) {
        bool digit = false, lower = false, upper = false;
        for (const QChar c : word) {
            digit = digit || c.isDigit();
            lower = lower || c.isLower();
            upper = upper || c.isUpper();
        }
        if (m_skipWordsWithNumbers && digit)
            return true;
        if (m_skipAllUppercase && upper && !lower)
            return true;
    }
    return false;
}

std::int16_t SpellEngine::scan() {
    const qsizetype n = m_text.size();
    const QChar* text = m_text.constData();
    int examined = 0;
    while (m_pos < n) {
        const qsizetype start = NextWord(text, n, m_pos);
        if (start < 0)
            break;
        const QStringView word(text + start, m_pos - start);
        ++m_wordsExamined;
        ++examined;
        const qsizetype previousEnd = m_previousEnd;
        const bool repeat = m_reportRepeated && isRepeat(start, m_pos);
        m_previousStart = start;
        m_previousEnd = m_pos;
        if (!skippedByOptions(word)) {
            // The word goes into a buffer that keeps its capacity: no allocation per word.
            m_word.resize(word.size());
            std::copy(word.begin(), word.end(), m_word.begin());
            const bool misspelled = !IsKnownWord(m_word) && !m_ignoreAll.contains(m_word);
            if (misspelled || (repeat && !m_ignoreAll.contains(m_word))) {
                const QString sWord = m_word;
                m_reportedWord = sWord;
                m_reportedOffset = int(start);
                m_repeated = !misspelled;
                m_deleteFrom = previousEnd;
                std::int16_t skip = 0;
                emit WordEvent(skip);
                if (skip != 1) {
                    QString replacement;
                    if (m_repeated || !changeAllFor(sWord, replacement))
                        return SpellWordFound;
                    if (CanEncode(replacement, m_fileEncoding)) {
                        replaceReportedWord(replacement);
                        ++m_wordsChanged;
                    } else {
                        NoteLeftWord(sWord, replacement);
                    }
                }
            }
        }
        if (examined >= kWordsPerSlice && m_pos < n)
            return SpellYield;
    }
    m_reportedWord.clear();
    m_repeated = false;
    return SpellDone;
}

// The word at start..end repeats the word before it, with only blanks between.
bool SpellEngine::isRepeat(qsizetype start, qsizetype end) const {
    if (m_previousEnd < 0)
        return false;
    for (qsizetype i = m_previousEnd; i < start; ++i)
        if (m_text[i] != QLatin1Char(' ') && m_text[i] != QLatin1Char('\t'))
            return false;
    const QStringView word(m_text.constData() + start, end - start);
    const QStringView previous(m_text.constData() + m_previousStart,
                               m_previousEnd - m_previousStart);
    return HasLetter(word) && word.compare(previous, Qt::CaseInsensitive) == 0;
}

// The replacement Change All gave the word, or its capitalised or all-capitals form, in the
// case of the word: "teh" changed to "the" changes "Teh" to "The" and "TEH" to "THE".
bool SpellEngine::changeAllFor(const QString& sWord, QString& sNew) const {
    if (m_changeAll.isEmpty())
        return false;
    if (const auto exact = m_changeAll.constFind(sWord); exact != m_changeAll.constEnd()) {
        sNew = exact.value();
        return true;
    }
    const bool capitals = sWord.size() > 1 && sWord == sWord.toUpper() && sWord != sWord.toLower();
    if (capitals) {
        if (const auto upper = m_changeAllUpper.constFind(sWord);
            upper != m_changeAllUpper.constEnd()) {
            sNew = upper.value().toUpper();
            return true;
        }
    }
    if (sWord.front().isUpper()) {
        QString lowered = sWord;
        lowered[0] = lowered[0].toLower();
        if (const auto first = m_changeAll.constFind(lowered); first != m_changeAll.constEnd()) {
            sNew = first.value();
            if (!sNew.isEmpty())
                sNew[0] = sNew[0].toUpper();
            return true;
        }
    }
    return false;
}

QStringList SpellEngine::UnknownWords(const QString& sText) {
    QStringList unknown;
    const qsizetype n = sText.size();
    qsizetype pos = 0;
    for (qsizetype start = NextWord(sText.constData(), n, pos); start >= 0;
         start = NextWord(sText.constData(), n, pos)) {
        const QString word = sText.mid(start, pos - start);
        if (!skippedByOptions(word) && !IsKnownWord(word) && !m_ignoreAll.contains(word))
            unknown.append(word);
    }
    return unknown;
}

void SpellEngine::IgnoreWords(const QStringList& words) {
    for (const QString& word : words)
        m_ignoreAll.insert(word);
}

bool SpellEngine::IsKnownWord(const QString& sWord) {
    if (sWord.isEmpty())
        return true;
    const auto known = m_known.constFind(sWord);
    if (known != m_known.constEnd())
        return known.value();
    // As in the main dictionary: a custom word is also right capitalised or in capitals.
    bool found = m_customWords.contains(sWord);
    if (!found && !m_customWords.isEmpty() && sWord.front().isUpper()) {
        QString lowered = sWord;
        lowered[0] = lowered[0].toLower();
        found = m_customWords.contains(lowered) ||
                (sWord == sWord.toUpper() && m_customUpper.contains(sWord));
    }
    if (!found)
        found = dictionary().InMain(sWord);
    if (!found)
        found = m_loaded->InAdded(sWord) || inListedWords(sWord);
    if (m_known.size() >= kMaxKnownWords)
        m_known.clear();
    m_known.insert(sWord, found);
    return found;
}

bool SpellEngine::inListedWords(const QString& sWord) const {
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

void SpellEngine::NoteLeftWord(const QString& sWord, const QString& sReplacement) {
    const LeftWord left{sWord, sReplacement};
    if (!m_leftWords.contains(left))
        m_leftWords.append(left);
}

QList<LeftWord> SpellEngine::TakeLeftWords() {
    return std::exchange(m_leftWords, {});
}

QStringList SpellEngine::Suggestions(const QString& sWord) {
    emit SearchEvent(0);
    QStringList suggestions;
    for (const QString& suggestion : dictionary().Suggest(sWord)) {
        if (!CanEncode(suggestion, m_fileEncoding))
            continue;
        suggestions.append(suggestion);
        if (m_maxSuggestions > 0 && suggestions.size() >= m_maxSuggestions)
            break;
    }
    return suggestions;
}

void SpellEngine::replaceReportedWord(const QString& sNew) {
    m_corrected.replace(m_reportedOffset + m_shift, m_reportedWord.size(), sNew);
    m_shift += sNew.size() - m_reportedWord.size();
}

bool SpellEngine::CanAdd() const {
    return addTarget() != nullptr;
}

void SpellEngine::Apply(const WordOutcome& outcome) {
    if ((m_lastResult != SpellWordFound && m_lastResult != SpellWordFoundAlt) ||
        m_reportedWord.isEmpty())
        throw VbError(ErrNoReportedWord, QStringLiteral("No misspelled word to show"));
    const QString word = m_reportedWord;
    const QString& changeTo = outcome.changeTo;
    using Kind = WordOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Cancel:
        m_lastResult = SpellCancelled;
        break;
    case Kind::Ignore:
        m_lastResult = SpellIgnored;
        break;
    case Kind::IgnoreAll:
        m_ignoreAll.insert(word);
        m_lastResult = SpellIgnoredAll;
        break;
    case Kind::Change:
        if (changeTo == word) {
            m_lastResult = SpellIgnored;
            break;
        }
        if (!CanEncode(changeTo, m_fileEncoding)) {
            NoteLeftWord(word, changeTo);
            m_lastResult = SpellIgnored;
            break;
        }
        replaceReportedWord(changeTo);
        ++m_wordsChanged;
        m_lastResult = SpellChanged;
        break;
    case Kind::ChangeAll:
        if (changeTo == word) {
            m_ignoreAll.insert(word);
            m_lastResult = SpellIgnoredAll;
            break;
        }
        m_changeAll.insert(word, changeTo);
        m_changeAllUpper.insert(word.toUpper(), changeTo);
        // Kept for the files that can hold it; this one keeps the word.
        if (!CanEncode(changeTo, m_fileEncoding)) {
            NoteLeftWord(word, changeTo);
            m_lastResult = SpellIgnored;
            break;
        }
        replaceReportedWord(changeTo);
        ++m_wordsChanged;
        m_lastResult = SpellChangedAll;
        break;
    case Kind::Add:
        m_lastResult = SpellAdded;
        addWord(word);
        break;
    case Kind::Delete: {
        if (!m_repeated)
            throw VbError(ErrInvalidCall, QStringLiteral("Only a repeated word can be deleted"));
        // The word goes with the blanks between it and the word it repeats.
        const qsizetype from = m_deleteFrom + m_shift;
        const qsizetype length = m_reportedOffset + word.size() - m_deleteFrom;
        m_corrected.remove(from, length);
        m_shift -= length;
        ++m_wordsChanged;
        m_lastResult = SpellChanged;
        break;
    }
    }
}

void SpellEngine::SetCustomDictionaryFile(const QString& sPath) {
    if (!sPath.isEmpty()) {
        const QString path = ResolvePath(sPath);
        if (DirExists(path) || !DirExists(QFileInfo(path).absolutePath()))
            throw VbError(ErrCustomDictionarySetup,
                          QStringLiteral("Custom dictionary cannot be set up: ") + sPath);
    }
    m_customDictionaryFile = sPath;
    m_customDictionaryResolved = sPath.isEmpty() ? QString() : ResolvePath(sPath);
}

void SpellEngine::OpenDictionary(const QString& sPath, bool bCreate) {
    const QString path = ResolvePath(sPath);
    try {
        if (!FileExists(path)) {
            if (!bCreate) {
                m_lastResult = ErrFileNotFound;
                return;
            }
            WriteTextFile(path, {});
        }
        for (const auto& open : m_dictionaries)
            if (open && open->path == path) {
                m_lastResult = SpellDone;
                return;
            }
        if (LooksBinary(path)) {
            m_lastResult = SpellNotAWordList;
            return;
        }
        auto custom = std::make_unique<CustomDictionary>();
        custom->path = path;
        bool passedOver = false;
        for (const QString& line : ReadTextFile(path)) {
            const QString word = line.trimmed();
            if (word.isEmpty())
                continue;
            custom->lines.append(line);
            // A line with a blank in it is not a word: it is passed over, the rest used.
            const bool isWord = std::none_of(word.begin(), word.end(), [](QChar c) {
                return c.isSpace() || c.category() == QChar::Other_Control;
            });
            if (isWord)
                custom->words.append(word);
            passedOver = passedOver || !isWord;
        }
        if (passedOver && custom->words.isEmpty()) {
            m_lastResult = SpellNotAWordList;
            return;
        }
        m_dictionaries.push_back(std::move(custom));
        rebuildCustomWords();
        m_lastResult = SpellDone;
    } catch (const VbError& e) {
        m_lastResult = std::int16_t(e.number());
    }
}

void SpellEngine::CloseDictionary(int index, bool bSave) {
    const int number = index < 0 ? -index : index;
    if (number < 1 || number > DictionaryCount() || !m_dictionaries[number - 1])
        throw VbError(ErrNoSuchDictionary,
                      QStringLiteral("Custom dictionary %1 is not open").arg(number));
    if (bSave && m_dictionaries[number - 1]->dirty)
        saveDictionary(*m_dictionaries[number - 1]);
    m_dictionaries[number - 1].reset();
    bool anyOpen = false;
    for (const auto& open : m_dictionaries)
        anyOpen = anyOpen || open;
    if (!anyOpen)
        m_dictionaries.clear();
    rebuildCustomWords();
}

void SpellEngine::rebuildCustomWords() {
    m_customWords.clear();
    m_customUpper.clear();
    for (const auto& open : m_dictionaries) {
        if (!open)
            continue;
        for (const QString& word : open->words) {
            m_customWords.insert(word);
            m_customUpper.insert(word.toUpper());
        }
    }
    m_known.clear();
}

SpellEngine::CustomDictionary* SpellEngine::addTarget() const {
    // Asked for every reported word: the path was resolved when it was set.
    const QString& target = m_customDictionaryResolved;
    CustomDictionary* last = nullptr;
    for (const auto& open : m_dictionaries) {
        if (!open)
            continue;
        if (!target.isEmpty() && open->path == target)
            return open.get();
        last = open.get();
    }
    return last;
}

// The word is written at once, so that it survives a run that never reaches its end. When it
// cannot be written, the dictionary stays as it was and the word is ignored for the run.
void SpellEngine::addWord(const QString& sWord) {
    CustomDictionary* target = addTarget();
    if (!target)
        return;
    if (target->words.contains(sWord)) {
        rebuildCustomWords();
        return;
    }
    const bool wasDirty = target->dirty;
    target->lines.append(sWord);
    target->words.append(sWord);
    target->dirty = true;
    try {
        saveDictionary(*target);
    } catch (const VbError& e) {
        target->lines.removeLast();
        target->words.removeLast();
        target->dirty = wasDirty;
        m_ignoreAll.insert(sWord);
        m_lastResult = SpellIgnoredAll;
        m_addError = e;
    }
    rebuildCustomWords();
}

void SpellEngine::saveDictionary(CustomDictionary& custom) {
    WriteTextFile(custom.path, custom.lines);
    custom.dirty = false;
}

void SpellEngine::SetSkipAllUppercase(bool value) {
    if (value != m_skipAllUppercase)
        m_known.clear();
    m_skipAllUppercase = value;
}

void SpellEngine::SetSkipWordsWithNumbers(bool value) {
    if (value != m_skipWordsWithNumbers)
        m_known.clear();
    m_skipWordsWithNumbers = value;
}

void SpellEngine::SetSkipCapitalizedWords(bool value) {
    if (value != m_skipCapitalized)
        m_known.clear();
    m_skipCapitalized = value;
}

void SpellEngine::SetMinimumWordLength(int value) {
    if (value != m_minimumWordLength)
        m_known.clear();
    m_minimumWordLength = value;
}

void SpellEngine::SetForgetRunLists(bool value) {
    if (!value)
        return;
    m_ignoreAll.clear();
    m_changeAll.clear();
    m_changeAllUpper.clear();
    dictionary();
}
