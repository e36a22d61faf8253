#pragma once

#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Dictionaries;

// Codes of LastResult and CheckNext.
enum SpellCode : std::int16_t {
    SpellDone = 0,         // the text is finished, or a dictionary opened
    SpellWordFound = -1,   // a word is reported: show the pop-up
    SpellWordFoundAlt = 4, // the same, as older hosts know it
    SpellCancelled = -3,   // the pop-up was cancelled
    SpellYield = -4,       // a long text: yield to the event loop, then CheckNext
    SpellChanged = 1,      // pop-up outcomes that keep the caller's loop going
    SpellChangedAll = 2,
    SpellIgnored = 3,
    SpellIgnoredAll = 5,
    SpellAdded = 6,
    SpellNotAWordList = 13, // OpenDictionary: the file is not a list of words
};

// An answer to a reported word, whoever gave it: the user in the pop-up, a script, or the check
// command (which ignores every word).
struct WordOutcome {
    // Delete answers a repeated word only: it goes, with the blanks before it.
    enum class Kind { Cancel, Ignore, IgnoreAll, Change, ChangeAll, Add, Delete };
    Kind kind = Kind::Ignore;
    QString changeTo; // the replacement, for Change and Change All
};

// A correction not made because the file's encoding cannot hold the new text: the word stays.
struct LeftWord {
    QString word;
    QString replacement;
    bool operator==(const LeftWord&) const = default;
};

// Errors the engine raises.
enum SpellError : int {
    ErrMainDictionaryMissing = 32353, // the main dictionary cannot be loaded
    ErrCustomDictionarySetup = 32354, // the custom dictionary cannot be set up
    ErrNoReportedWord = 32355,        // a pop-up asked for while no word is reported
    ErrNoSuchDictionary = 32364,      // a custom dictionary number that is not open
};

// The spell engine: checks a text word by word against the main dictionary and the custom
// dictionaries, stops at each word it would report, and offers its pop-up for that word.
//
// A word is a run of letters and digits; an apostrophe between two letters stays inside it.
// While ReportRepeatedWords is set, a word the dictionaries know is reported when it repeats the
// word before it with only blanks between ("the the", "The the"). Before a word is reported the
// engine raises WordEvent; a handler that sets SkipWord to 1 makes
// it pass over the word. The engine shows no window: the host asks whoever answers for the
// reported word and hands the answer to Apply. Words found correct are remembered until the
// dictionaries or the options change, so that the many repeated words of a program cost one
// lookup each.
class SpellEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::int16_t LastResult READ LastResult)
    Q_PROPERTY(QString CorrectedText READ CorrectedText)
    Q_PROPERTY(QString ReportedWord READ ReportedWord)
    Q_PROPERTY(int ReportedWordOffset READ ReportedWordOffset)
    Q_PROPERTY(std::int32_t WordsExamined READ WordsExamined WRITE SetWordsExamined)
    Q_PROPERTY(std::int32_t WordsChanged READ WordsChanged WRITE SetWordsChanged)
    Q_PROPERTY(QString CustomDictionaryFile READ CustomDictionaryFile WRITE SetCustomDictionaryFile)
    Q_PROPERTY(bool SuggestAlways READ SuggestAlways WRITE SetSuggestAlways)
    Q_PROPERTY(bool SkipAllUppercase READ SkipAllUppercase WRITE SetSkipAllUppercase)
    Q_PROPERTY(bool SkipWordsWithNumbers READ SkipWordsWithNumbers WRITE SetSkipWordsWithNumbers)
    Q_PROPERTY(bool SkipCapitalizedWords READ SkipCapitalizedWords WRITE SetSkipCapitalizedWords)
    Q_PROPERTY(int MinimumWordLength READ MinimumWordLength WRITE SetMinimumWordLength)
    Q_PROPERTY(int MaxSuggestions READ MaxSuggestions WRITE SetMaxSuggestions)
    Q_PROPERTY(int DictionaryCount READ DictionaryCount)

public:
    explicit SpellEngine(QObject* parent = nullptr);
    ~SpellEngine() override;
    SpellEngine(const SpellEngine&) = delete;
    SpellEngine& operator=(const SpellEngine&) = delete;

    // The main dictionary: the .aff and .dic files of this path without their extension.
    // Loaded on first use; a missing one raises ErrMainDictionaryMissing naming its files.
    static QString DefaultMainDictionary();
    QString MainDictionaryFile() const { return m_mainDictionary; }
    void SetMainDictionaryFile(const QString& sPath);
    // More Hunspell dictionaries beside the main one (paths without extension): a word any of
    // them knows is right. One whose files are missing is left out. Suggestions come from the
    // main dictionary.
    QStringList AddedDictionaryFiles() const { return m_addedDictionaries; }
    void SetAddedDictionaryFiles(const QStringList& paths);
    // Word lists, one word a line ("#" lines are comments): a word of a list is right as written,
    // and, written in small letters, also with a capital first letter or in capitals. A missing
    // file is left out.
    QStringList WordListFiles() const { return m_wordListFiles; }
    void SetWordListFiles(const QStringList& paths);
    // Passes over words with a letter of a script that none of the dictionaries writes in (the
    // scripts of their suggestion letters): Japanese or Cyrillic words with an English dictionary.
    bool SkipOtherScripts() const { return m_skipOtherScripts; }
    void SetSkipOtherScripts(bool value);

    // Checks sText from its start; LastResult then holds the outcome.
    void StartCheck(const QString& sText);
    // Goes on after the reported word (or after a yield) and returns the next code.
    std::int16_t CheckNext();
    std::int16_t LastResult() const { return m_lastResult; }

    // Carries out the answer to the reported word; the outcome's code goes to LastResult.
    // Raises ErrNoReportedWord when no word is reported. An Add whose custom dictionary cannot be
    // written leaves the word out of it and ignores it for the rest of the run (SpellIgnoredAll);
    // TakeAddError then gives the failure, once.
    void Apply(const WordOutcome& outcome);
    std::optional<VbError> TakeAddError() { return std::exchange(m_addError, std::nullopt); }
    // True when Add has a custom dictionary to write to.
    bool CanAdd() const;

    // The text given to StartCheck, as it was given: the word filter reads a word's neighbours
    // from it, so later words of a piece are judged by the text the user wrote.
    const QString& CheckedText() const { return m_text; }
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

    // The custom dictionary that Add writes to; empty for none. A path whose folder is missing,
    // or that names a folder, raises ErrCustomDictionarySetup.
    const QString& CustomDictionaryFile() const { return m_customDictionaryFile; }
    void SetCustomDictionaryFile(const QString& sPath);
    // Opens a custom dictionary (one word a line); with bCreate a missing file is created empty.
    // A line that is not a word (it holds a blank) is passed over, and kept when the file is
    // written again. LastResult: 0 when opened, else the error number (53 missing, 70 or 75
    // unreadable, SpellNotAWordList for a binary file or one without any word).
    void OpenDictionary(const QString& sPath, bool bCreate);
    // The number of custom dictionaries opened since they were last all closed.
    int DictionaryCount() const { return int(m_dictionaries.size()); }
    // Closes custom dictionary number |index| (1 = the first opened), writing its words first
    // when bSave is set and any were added since it was last written. Numbers stay as they are
    // until every dictionary is closed. ErrNoSuchDictionary for a number that is not open.
    void CloseDictionary(int index, bool bSave);

    bool SuggestAlways() const { return m_suggestAlways; }
    void SetSuggestAlways(bool value) { m_suggestAlways = value; }
    bool SkipAllUppercase() const { return m_skipAllUppercase; }
    void SetSkipAllUppercase(bool value);
    bool SkipWordsWithNumbers() const { return m_skipWordsWithNumbers; }
    void SetSkipWordsWithNumbers(bool value);
    // Passes over words that begin with a capital letter.
    bool SkipCapitalizedWords() const { return m_skipCapitalized; }
    void SetSkipCapitalizedWords(bool value);
    // Repeated words ("the the") are reported.
    bool ReportRepeatedWords() const { return m_reportRepeated; }
    void SetReportRepeatedWords(bool value) { m_reportRepeated = value; }
    // Words passed over for the rest of the run, as Ignore All passes over its word (a project's
    // own list of words to ignore).
    void IgnoreWords(const QStringList& words);
    // Words shorter than this are passed over; 0 checks every word.
    int MinimumWordLength() const { return m_minimumWordLength; }
    void SetMinimumWordLength(int value);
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
    QList<LeftWord> TakeLeftWords();

    // The dictionary's suggestions for a word that the file's encoding can hold, raising
    // SearchEvent first.
    QStringList Suggestions(const QString& sWord);
    // True when the dictionaries know the word (the skip options not applied).
    bool IsKnownWord(const QString& sWord);
    // The words of a text that a check would report as misspelled: not known, not passed over by
    // the skip options, not ignored for the run. The word events are not raised.
    QStringList UnknownWords(const QString& sText);

signals:
    // Raised for a word before it is reported; SkipWord set to 1 passes over it.
    void WordEvent(std::int16_t& SkipWord);
    // Raised before suggestions are computed; the argument is not used.
    void SearchEvent(std::int16_t Unused);

private:
    struct CustomDictionary {
        QString path;
        QStringList lines; // as read and added, lines passed over included
        QStringList words;
        bool dirty = false;
    };

    const Dictionaries& dictionary();
    std::int16_t scan();
    bool skippedByOptions(QStringView word) const;
    bool inListedWords(const QString& sWord) const;
    void replaceReportedWord(const QString& sNew);
    bool changeAllFor(const QString& sWord, QString& sNew) const;
    bool isRepeat(qsizetype start, qsizetype end) const;
    CustomDictionary* addTarget() const;
    void addWord(const QString& sWord);
    void saveDictionary(CustomDictionary& dictionary);
    void rebuildCustomWords();

    QString m_mainDictionary;
    QStringList m_addedDictionaries;
    std::shared_ptr<const Dictionaries> m_loaded; // the main dictionary and those beside it
    QStringList m_wordListFiles;
    QSet<QString> m_listWords; // the lists' words as written
    bool m_skipOtherScripts = false;

    QString m_text;
    QString m_corrected;
    qsizetype m_pos = 0;
    qsizetype m_shift = 0; // length change of the corrected text before m_pos
    std::int16_t m_lastResult = SpellDone;
    QString m_reportedWord;
    QString m_word; // the word being looked at
    int m_reportedOffset = 0;
    bool m_repeated = false;
    qsizetype m_previousStart = -1; // the word before the one being looked at, in m_text
    qsizetype m_previousEnd = -1;
    qsizetype m_deleteFrom = 0; // where the blanks before a repeated word begin, in m_text
    std::int32_t m_wordsExamined = 0;
    std::int32_t m_wordsChanged = 0;

    QString m_customDictionaryFile;
    QString m_customDictionaryResolved; // the same through the file layer, when it was set
    std::optional<VbError> m_addError;
    std::vector<std::unique_ptr<CustomDictionary>> m_dictionaries;
    QSet<QString> m_customWords; // the words of every open custom dictionary
    QSet<QString> m_customUpper; // the same in capitals

    bool m_suggestAlways = false;
    bool m_skipAllUppercase = false;
    bool m_skipWordsWithNumbers = false;
    bool m_skipCapitalized = false;
    bool m_reportRepeated = false;
    int m_minimumWordLength = 0;
    int m_maxSuggestions = 0;
    TextEncoding m_fileEncoding = TextEncoding::Windows1252;
    QList<LeftWord> m_leftWords;

    QSet<QString> m_ignoreAll;
    QHash<QString, QString> m_changeAll;
    QHash<QString, QString> m_changeAllUpper; // the same words in capitals, to their replacements
    QHash<QString, bool> m_known; // lookups already made: true for a word the dictionaries know
};

// The desktop's one spell engine, placed on the main window; created on first use.
SpellEngine& SpellCtl1();
// Destroys it; the next SpellCtl1() makes a fresh one (tests start from a new engine).
void ResetSpellCtl1();
