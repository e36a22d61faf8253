#pragma once

#include "common/text_lines.h"
#include "common/vb_error.h"
#include "spellrun/custom_dictionaries.h"
#include "spellrun/dictionary_backend.h"
#include "spellrun/session_lists.h"
#include "spellrun/spell_errors.h"
#include "spellrun/word_tokenizer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What StartCheck, CheckNext and Apply leave in LastResult.
enum class SpellResult {
    Done,      // the text is finished
    WordFound, // a word is reported: ask about it, then Apply the answer
    Cancelled, // the answer was Cancel
    Yield,     // a long text: yield to the event loop, then CheckNext
    // Answers that keep the caller's loop going: CheckNext goes on after the word.
    Changed,
    ChangedAll,
    Ignored,
    IgnoredAll,
    Added,
};

// What the word filter says about a word the engine is about to report.
enum class WordDecision { Report, Skip };

// An answer to a reported word, whoever gave it: the user in the pop-up, a script, or the check
// command (which ignores every word).
struct WordOutcome {
    // Delete answers a repeated word only: it goes, with the blanks before it. AddToWordList and
    // IgnoreInProject keep the word for the project (its word list, its ignore list): the engine
    // passes over it for the rest of the run, as Ignore All does; the run writes the list.
    enum class Kind {
        Cancel,
        Ignore,
        IgnoreAll,
        Change,
        ChangeAll,
        Add,
        Delete,
        AddToWordList,
        IgnoreInProject
    };
    Kind kind = Kind::Ignore;
    QString changeTo; // the replacement, for Change and Change All
};

// A correction not made because the file's encoding cannot hold the new text: the word stays.
struct LeftWord {
    QString word;
    QString replacement;
    bool operator==(const LeftWord&) const = default;
};

// The spell engine: checks a text word by word (WordTokenizer) against the dictionaries
// (DictionaryBackend) and the custom dictionaries (CustomDictionaries), passing over the words of
// the run's lists (SessionLists); it stops at each word it would report.
//
// While ReportRepeatedWords is set, a word the dictionaries know is reported when it repeats the
// word before it with only blanks between ("the the", "The the"). Before a word is reported the
// engine asks its word filter, which may pass over it. The engine shows no window: the host asks
// whoever answers for the reported word and hands the answer to Apply.
class SpellEngine {
public:
    SpellEngine() = default;
    SpellEngine(const SpellEngine&) = delete;
    SpellEngine& operator=(const SpellEngine&) = delete;

    // The dictionaries; loaded on first use, a missing main dictionary raising
    // ErrMainDictionaryMissing naming its files (see DictionaryBackend).
    static QString DefaultMainDictionary() { return DictionaryBackend::DefaultMainDictionary(); }
    QString MainDictionaryFile() const { return m_backend.MainFile(); }
    void SetMainDictionaryFile(const QString& sPath) { m_backend.SetMainFile(sPath); }
    QStringList AddedDictionaryFiles() const { return m_backend.AddedFiles(); }
    void SetAddedDictionaryFiles(const QStringList& paths) { m_backend.SetAddedFiles(paths); }
    QStringList WordListFiles() const { return m_backend.WordListFiles(); }
    void SetWordListFiles(const QStringList& paths) { m_backend.SetWordListFiles(paths); }
    // Passes over words with a letter of a script that none of the dictionaries writes in (the
    // scripts of their suggestion letters): Japanese or Cyrillic words with an English dictionary.
    bool SkipOtherScripts() const { return m_skipOtherScripts; }
    void SetSkipOtherScripts(bool value) { m_skipOtherScripts = value; }

    // Asked about every word before it is reported; Skip passes over the word. It reads the word
    // from the engine (ReportedWord, ReportedWordOffset, CheckedText). None reports every word.
    using WordFilter = std::function<WordDecision(const SpellEngine&)>;
    void SetWordFilter(WordFilter filter) { m_wordFilter = std::move(filter); }
    // Told before suggestions are computed, which may take a moment.
    using SearchNotice = std::function<void()>;
    void SetSearchNotice(SearchNotice notice) { m_searchNotice = std::move(notice); }

    // Checks sText from its start; LastResult then holds the outcome.
    void StartCheck(const QString& sText);
    // Goes on after the reported word (or after a yield) and returns the next result.
    SpellResult CheckNext();
    SpellResult LastResult() const { return m_lastResult; }

    // Carries out the answer to the reported word; the outcome goes to LastResult. Raises
    // ErrNoReportedWord when no word is reported. An Add whose custom dictionary cannot be written
    // leaves the word out of it and ignores it for the rest of the run (IgnoredAll); TakeAddError
    // then gives the failure, once.
    void Apply(const WordOutcome& outcome);
    std::optional<VbError> TakeAddError() { return std::exchange(m_addError, std::nullopt); }
    // True when Add has a custom dictionary to write to.
    bool CanAdd() const { return m_custom.CanAdd(); }

    // The text given to StartCheck, as it was given: the word filter reads a word's neighbours
    // from it, so later words of a piece are judged by the text the user wrote.
    const QString& CheckedText() const { return m_words.Text(); }
    // The text given to StartCheck with every correction made so far.
    const QString& CorrectedText() const { return m_corrected; }
    // The word being reported and its 0-based offset in the text given to StartCheck.
    const QString& ReportedWord() const { return m_reportedWord; }
    int ReportedWordOffset() const { return m_reportedOffset; }
    // Where the reported word stands in CorrectedText.
    qsizetype ReportedWordPosition() const { return m_reportedOffset + m_shift; }
    // True when the reported word is reported as a repeat of the word before it.
    bool ReportedWordRepeated() const { return m_repeated; }

    std::int32_t WordsExamined() const { return m_wordsExamined; }
    void SetWordsExamined(std::int32_t value) { m_wordsExamined = value; }
    std::int32_t WordsChanged() const { return m_wordsChanged; }
    void SetWordsChanged(std::int32_t value) { m_wordsChanged = value; }

    // The custom dictionaries (see CustomDictionaries): the one Add writes to, opening (0 when
    // opened, else the error number), their count and closing.
    const QString& CustomDictionaryFile() const { return m_custom.TargetFile(); }
    void SetCustomDictionaryFile(const QString& sPath) { m_custom.SetTargetFile(sPath); }
    int OpenDictionary(const QString& sPath, bool bCreate) { return m_custom.Open(sPath, bCreate); }
    int DictionaryCount() const { return m_custom.Count(); }
    void CloseDictionary(int index, bool bSave) { m_custom.Close(index, bSave); }

    bool SuggestAlways() const { return m_suggestAlways; }
    void SetSuggestAlways(bool value) { m_suggestAlways = value; }
    bool SkipAllUppercase() const { return m_skipAllUppercase; }
    void SetSkipAllUppercase(bool value) { m_skipAllUppercase = value; }
    // While words in capitals are passed over, one of five letters or more that is a slip away
    // from a common word ("CANCLED") is checked all the same.
    bool CheckCapitalSlips() const { return m_checkCapitalSlips; }
    void SetCheckCapitalSlips(bool value) { m_checkCapitalSlips = value; }
    // Words the dictionaries list that in program text are nearly always slips ("cant", "wont",
    // "withe") are reported, unless a word list or custom dictionary holds them.
    bool RealWordSlips() const { return m_realWordSlips; }
    // True when the word, unknown to the dictionaries, is one slip from a common word.
    bool NearCommonWord(const QString& sWord) { return m_backend.NearCommonWord(sWord); }
    bool NamesRunTogether(const QString& sWord) { return m_backend.NamesRunTogether(sWord); }
    // True when a dictionary word is one edit from the word (see DictionaryBackend::NearWord).
    bool NearWord(const QString& sWord) { return m_backend.NearWord(sWord); }
    // True when the dictionaries, the word lists or the custom words know the word only with
    // its capital: a name ("Fredrik").
    bool KnownAsName(const QString& sWord) {
        return !sWord.isEmpty() && sWord.front().isUpper() && IsKnownWord(sWord) &&
               !IsKnownWord(sWord.toLower());
    }
    // True when a text of four words or more is mostly words that are not common English: a
    // remark or message in another language (or a list of keys), not English with slips in it.
    // Never with a main dictionary of another language.
    bool LooksForeign(const QString& sText);
    // True when a text of two words or more holds no common English word at all.
    bool HasNoCommonEnglish(const QString& sText);
    // True when the main dictionary is English and the word, which no dictionary knows, has a
    // letter with an accent ("Données", "d'écoute"): a word of another language or a name, since
    // English slips keep to the plain letters.
    bool AccentedForeignWord(const QString& sWord) const;
    void SetRealWordSlips(bool value) { m_realWordSlips = value; }
    bool SkipWordsWithNumbers() const { return m_skipWordsWithNumbers; }
    void SetSkipWordsWithNumbers(bool value) { m_skipWordsWithNumbers = value; }
    // Passes over words that begin with a capital letter.
    bool SkipCapitalizedWords() const { return m_skipCapitalized; }
    void SetSkipCapitalizedWords(bool value) { m_skipCapitalized = value; }
    // Repeated words ("the the") are reported.
    bool ReportRepeatedWords() const { return m_reportRepeated; }
    void SetReportRepeatedWords(bool value) { m_reportRepeated = value; }
    // Words passed over for the rest of the run, as Ignore All passes over its word (a project's
    // own list of words to ignore).
    void IgnoreWords(const QStringList& words) { m_lists.Ignore(words); }
    // Words shorter than this are passed over; 0 checks every word.
    int MinimumWordLength() const { return m_minimumWordLength; }
    void SetMinimumWordLength(int value) { m_minimumWordLength = value; }
    // The most suggestions the pop-up offers; 0 offers every one.
    int MaxSuggestions() const { return m_maxSuggestions; }
    void SetMaxSuggestions(int value) { m_maxSuggestions = value; }

    // Writing True starts a new run: the Ignore All and Change All lists of the previous run are
    // forgotten, and the main dictionary is loaded now so that a missing one stops the run early.
    void SetForgetRunLists(bool value);

    // Suggestions must be writable in the encoding of the file being checked.
    TextEncoding FileEncoding() const { return m_fileEncoding; }
    void SetFileEncoding(TextEncoding encoding) { m_fileEncoding = encoding; }

    // A replacement the file's encoding cannot hold is never written, whoever gave it (Change,
    // Change All made in another file, a correction by hand): the word is left and noted here.
    void NoteLeftWord(const QString& sWord, const QString& sReplacement);
    // The words left so, each with its replacement once, since the last call.
    QList<LeftWord> TakeLeftWords() { return std::exchange(m_leftWords, {}); }

    // The dictionary's suggestions for a word that the file's encoding can hold, telling the
    // search notice first.
    QStringList Suggestions(const QString& sWord);
    // True when the dictionaries know the word (the skip options not applied).
    bool IsKnownWord(const QString& sWord);
    // The words of a text that a check would report as misspelled: not known, not passed over by
    // the skip options, not ignored for the run. The word filter is not asked.
    QStringList UnknownWords(const QString& sText);

private:
    SpellResult scan();
    bool skippedByOptions(QStringView word);
    void replaceReportedWord(const QString& sNew);

    DictionaryBackend m_backend;
    CustomDictionaries m_custom;
    SessionLists m_lists;
    WordTokenizer m_words; // over the text given to StartCheck
    WordFilter m_wordFilter;
    SearchNotice m_searchNotice;
    bool m_skipOtherScripts = false;

    QString m_corrected;
    qsizetype m_shift = 0; // length change of the corrected text before the current word
    SpellResult m_lastResult = SpellResult::Done;
    QString m_reportedWord;
    QString m_word; // the word being looked at
    int m_reportedOffset = 0;
    bool m_repeated = false;
    qsizetype m_deleteFrom = 0; // where the blanks before a repeated word begin, in the text
    std::int32_t m_wordsExamined = 0;
    std::int32_t m_wordsChanged = 0;
    std::optional<VbError> m_addError;

    bool m_suggestAlways = false;
    bool m_skipAllUppercase = false;
    bool m_checkCapitalSlips = false;
    // The text is words in capitals, a sentence, not acronyms; found out when first needed.
    std::optional<bool> m_shouted;
    bool m_realWordSlips = false;
    std::pair<int, int> commonEnglishIn(const QString& sText);
    QString m_foreignText; // the text judged last, its distinct words and common English ones
    std::pair<int, int> m_englishCount;
    bool m_skipWordsWithNumbers = false;
    bool m_skipCapitalized = false;
    bool m_reportRepeated = false;
    int m_minimumWordLength = 0;
    int m_maxSuggestions = 0;
    TextEncoding m_fileEncoding = TextEncoding::Windows1252;
    QList<LeftWord> m_leftWords;
};
