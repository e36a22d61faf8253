#include "spellrun/spell_engine.h"

#include <QSet>

#include <algorithm>

namespace {

// Words the dictionaries list that in the texts of a program are nearly always a slip for another:
// "can't", "won't", "what's", "with", "within", "he's", "she's", "what", "still", "balloon",
// "store", "for", "are", "of", "a lot", "that's", "below", "performs", "warranty".
constexpr const char* kRealWordSlips[] = {
    "cant",   "wont",    "whats",    "withe",     "withing",   "hes",       "shes", "wat",
    "stull",  "ballon",  "stor",     "fo",        "ar",        "od",        "alot", "thats",
    "bellow", "preform", "preforms", "preformed", "warrantee", "warrantees"};

// A slip of the list, in small letters or with a capital first letter (in capitals it may be an
// acronym: "AR", "OD").
bool IsRealWordSlip(const QString& sWord) {
    if (sWord.size() < 2 || sWord.size() > 10 || !sWord.at(1).isLower())
        return false;
    const QString lower = sWord.toLower();
    return std::any_of(std::begin(kRealWordSlips), std::end(kRealWordSlips),
                       [&](const char* slip) { return lower == QLatin1String(slip); });
}

// A word in capitals shorter than this is too often an acronym to judge; in a text written all
// in capitals, a sentence ("ONLY ADMIN CAN VEIW IT"), the shorter limit holds.
constexpr int kMinCapitalSlip = 5;
constexpr int kMinShoutedSlip = 4;
// A text in capitals with this many words of three letters or more is a sentence; a picture
// such as "DD-MM-YYYY H MM AMPM" is not.
constexpr int kShoutedWords = 4;

bool Shouted(const QString& sText) {
    int words = 0, run = 0;
    for (const QChar c : sText) {
        if (c.isLower())
            return false;
        if (c.isUpper()) {
            ++run;
        } else {
            words += run >= 3 ? 1 : 0;
            run = 0;
        }
    }
    return words + (run >= 3 ? 1 : 0) >= kShoutedWords;
}

// A caller yields to the event loop after this many words of one long text.
constexpr int kWordsPerSlice = 256;

} // namespace

void SpellEngine::StartCheck(const QString& sText) {
    if (m_skipOtherScripts)
        m_backend.Load(); // the scripts are those of the dictionaries
    m_words = WordTokenizer(sText);
    m_corrected = sText;
    m_shift = 0;
    m_reportedWord.clear();
    m_reportedOffset = 0;
    m_repeated = false;
    m_shouted.reset();
    m_lastResult = scan();
}

SpellResult SpellEngine::CheckNext() {
    if (m_lastResult != SpellResult::Done)
        m_lastResult = scan();
    return m_lastResult;
}

bool SpellEngine::skippedByOptions(QStringView word) {
    if (m_minimumWordLength > 0 && word.size() < m_minimumWordLength)
        return true;
    if (m_skipOtherScripts && !m_backend.Scripts().isEmpty())
        for (const QChar c : word)
            // Full-width letters are those of East Asian text, whatever their script.
            if (c.unicode() >= 0x80 && c.isLetter() &&
                (!m_backend.Scripts().contains(int(c.script())) ||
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
        if (m_skipAllUppercase && upper && !lower) {
            if (!m_checkCapitalSlips || digit || word.size() < kMinShoutedSlip)
                return true;
            // Whether the text is a sentence in capitals is asked only of a short word in
            // capitals, once a text.
            if (word.size() < kMinCapitalSlip) {
                if (!m_shouted)
                    m_shouted = Shouted(m_corrected);
                if (!*m_shouted)
                    return true;
            }
            return !m_backend.NearCommonWord(word.toString());
        }
    }
    return false;
}

SpellResult SpellEngine::scan() {
    int examined = 0;
    while (m_words.Next()) {
        const QStringView word = m_words.Word();
        ++m_wordsExamined;
        ++examined;
        if (!skippedByOptions(word)) {
            // The word goes into a buffer that keeps its capacity: no allocation per word.
            m_word.resize(word.size());
            std::copy(word.begin(), word.end(), m_word.begin());
            const bool misspelled = !IsKnownWord(m_word) && !m_lists.IsIgnored(m_word);
            if (misspelled ||
                (m_reportRepeated && m_words.RepeatsPrevious() && !m_lists.IsIgnored(m_word))) {
                const QString sWord = m_word;
                m_reportedWord = sWord;
                m_reportedOffset = int(m_words.Start());
                m_repeated = !misspelled;
                m_deleteFrom = m_words.PreviousEnd();
                if (!m_wordFilter || m_wordFilter(*this) == WordDecision::Report) {
                    if (m_repeated)
                        return SpellResult::WordFound;
                    const std::optional<QString> replacement = m_lists.ChangeFor(sWord);
                    if (!replacement)
                        return SpellResult::WordFound;
                    if (CanEncode(*replacement, m_fileEncoding)) {
                        replaceReportedWord(*replacement);
                        ++m_wordsChanged;
                    } else {
                        NoteLeftWord(sWord, *replacement);
                    }
                }
            }
        }
        if (examined >= kWordsPerSlice && !m_words.AtEnd())
            return SpellResult::Yield;
    }
    m_reportedWord.clear();
    m_repeated = false;
    return SpellResult::Done;
}

QStringList SpellEngine::UnknownWords(const QString& sText) {
    QStringList unknown;
    for (WordTokenizer words(sText); words.Next();) {
        const QString word = words.Word().toString();
        if (!skippedByOptions(word) && !IsKnownWord(word) && !m_lists.IsIgnored(word))
            unknown.append(word);
    }
    return unknown;
}

// The distinct words of the Latin script of a text (others are the other scripts' filter's), and
// how many of them are common English.
std::pair<int, int> SpellEngine::commonEnglishIn(const QString& sText) {
    if (sText == m_foreignText)
        return m_englishCount;
    QSet<QString> words;
    for (WordTokenizer tokens(sText); tokens.Next();) {
        const QStringView word = tokens.Word();
        if (word.size() >= 2 && std::all_of(word.begin(), word.end(), [](QChar c) {
                return (c.isLetter() && c.unicode() < 0x250) || c == u'\'';
            }))
            words.insert(word.toString());
    }
    int known = 0;
    for (const QString& word : words)
        known += m_backend.CommonEnglishWord(word) ? 1 : 0;
    m_foreignText = sText;
    m_englishCount = {int(words.size()), known};
    return m_englishCount;
}

bool SpellEngine::LooksForeign(const QString& sText) {
    const auto [words, known] = commonEnglishIn(sText);
    // English with a slip or two still has most of its words right and common.
    return words >= 4 && known * 2 < words;
}

bool SpellEngine::HasNoCommonEnglish(const QString& sText) {
    const auto [words, known] = commonEnglishIn(sText);
    return words >= 2 && known == 0 && m_backend.English();
}

bool SpellEngine::AccentedForeignWord(const QString& sWord) const {
    // The letters of the Latin-1 Supplement and Latin Extended blocks, without the signs of
    // multiplication and division.
    return m_backend.English() && std::any_of(sWord.begin(), sWord.end(), [](QChar c) {
               return c.unicode() >= 0xC0 && c.unicode() <= 0x24F && c.unicode() != 0xD7 &&
                      c.unicode() != 0xF7 && c.isLetter();
           });
}

bool SpellEngine::IsKnownWord(const QString& sWord) {
    if (sWord.isEmpty())
        return true;
    // The backend remembers its answers; the custom words are few, and asked after it.
    if (m_realWordSlips && IsRealWordSlip(sWord))
        return m_backend.InWordLists(sWord) || m_custom.Knows(sWord);
    return m_backend.Knows(sWord) || m_custom.Knows(sWord);
}

void SpellEngine::NoteLeftWord(const QString& sWord, const QString& sReplacement) {
    const LeftWord left{sWord, sReplacement};
    if (!m_leftWords.contains(left))
        m_leftWords.append(left);
}

QStringList SpellEngine::Suggestions(const QString& sWord) {
    if (m_searchNotice)
        m_searchNotice();
    QStringList suggestions;
    for (const QString& suggestion : m_backend.Suggest(sWord)) {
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

void SpellEngine::Apply(const WordOutcome& outcome) {
    if (m_lastResult != SpellResult::WordFound || m_reportedWord.isEmpty())
        throw VbError(ErrNoReportedWord, QStringLiteral("No misspelled word to show"));
    const QString word = m_reportedWord;
    const QString& changeTo = outcome.changeTo;
    using Kind = WordOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Cancel:
        m_lastResult = SpellResult::Cancelled;
        break;
    case Kind::Ignore:
        m_lastResult = SpellResult::Ignored;
        break;
    case Kind::IgnoreAll:
    case Kind::IgnoreInProject:
        m_lists.Ignore(word);
        m_lastResult = SpellResult::IgnoredAll;
        break;
    case Kind::AddToWordList:
        m_lists.Ignore(word);
        m_lastResult = SpellResult::Added;
        break;
    case Kind::Change:
        if (changeTo == word) {
            m_lastResult = SpellResult::Ignored;
            break;
        }
        if (!CanEncode(changeTo, m_fileEncoding)) {
            NoteLeftWord(word, changeTo);
            m_lastResult = SpellResult::Ignored;
            break;
        }
        replaceReportedWord(changeTo);
        ++m_wordsChanged;
        m_lastResult = SpellResult::Changed;
        break;
    case Kind::ChangeAll:
        if (changeTo == word) {
            m_lists.Ignore(word);
            m_lastResult = SpellResult::IgnoredAll;
            break;
        }
        m_lists.ChangeAll(word, changeTo);
        // Kept for the files that can hold it; this one keeps the word.
        if (!CanEncode(changeTo, m_fileEncoding)) {
            NoteLeftWord(word, changeTo);
            m_lastResult = SpellResult::Ignored;
            break;
        }
        replaceReportedWord(changeTo);
        ++m_wordsChanged;
        m_lastResult = SpellResult::ChangedAll;
        break;
    case Kind::Add:
        m_lastResult = SpellResult::Added;
        try {
            m_custom.Add(word);
        } catch (const VbError& e) {
            // Not written: the dictionary stays as it was and the word is ignored for the run.
            m_lists.Ignore(word);
            m_lastResult = SpellResult::IgnoredAll;
            m_addError = e;
        }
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
        m_lastResult = SpellResult::Changed;
        break;
    }
    }
}

void SpellEngine::SetForgetRunLists(bool value) {
    if (!value)
        return;
    m_lists.Clear();
    m_backend.Load();
}
