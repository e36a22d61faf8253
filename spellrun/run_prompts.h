#pragma once

#include "common/prompts.h"
#include "common/text_lines.h"
#include "settings/project_settings.h"
#include "spellrun/run_record.h"
#include "spellrun/spell_engine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Which text of a line a piece is.
enum class PieceKind { String, Remark, Text };

// A word that the engine reports, as whoever answers sees it.
struct WordQuestion {
    QString word;
    QString text;          // the piece with the corrections made so far
    qsizetype wordPos = 0; // where the word stands in text
    bool canAdd = false;   // Add has a custom dictionary to write to
    // The project's word list and its ignore list can take the word ("Add to Word List",
    // "Ignore in Project"); why not, when one cannot.
    bool canAddToWordList = false;
    bool canIgnoreInProject = false;
    QString whyNoWordList;
    QString whyNoProjectIgnore;
    TextEncoding encoding = TextEncoding::Windows1252; // a replacement must fit the file
    bool suggestNow = false;                           // suggestions come with the question
    std::function<QStringList()> suggest;              // the dictionary's suggestions
    bool repeated = false; // a correct word written twice in a row ("the the"): Delete is offered
    // The words of a replacement that the dictionaries do not know.
    std::function<QStringList(const QString&)> unknownWords;

    // Where the word stands in its file.
    QString filePath;
    qint64 line = 0;      // 1-based
    qsizetype column = 0; // 0-based, in the line as read (before any correction in it)
    PieceKind kind = PieceKind::String;
};

// The question for the word that the engine reports now, without its place in a file.
WordQuestion QuestionFor(SpellEngine& engine);

// What a run asks about its project's own words before its files (see ReviewProjectWords).
struct ProjectWordsReview {
    ProjectSettings settings; // the project's, as the run started with them
    QStringList projectFiles; // every file of the project: where a word counts as its own
    QStringList runFiles;     // the files the run checks: only their words are listed
    bool canAddToWordList = false;
    bool canIgnoreInProject = false;
    QString whyNoWordList; // why not, when it cannot
    QString whyNoProjectIgnore;
};

// A word of the review kept for the project: AddToWordList or IgnoreInProject.
struct ReviewedWord {
    QString word;
    WordOutcome::Kind kind = WordOutcome::Kind::IgnoreInProject;
    QString firstPath; // where it first stands, for the run's record
    qint64 firstLine = 0;
};

// The answer of the manual-correction window: the edited text (empty for Ignore and Resume), or
// a cancel of the whole run.
struct ManualCorrection {
    QString text;
    bool cancelled = false;
};

// What a run asks and shows. The desktop answers with its windows; the check command records each
// reported word and answers Ignore; tests answer from a script.
class RunPrompts : public Prompts {
public:
    // The engine's pop-up for a reported word.
    virtual WordOutcome AskWord(const WordQuestion& question) = 0;
    // The text that holds a word the user cancelled in the pop-up, to correct by hand.
    virtual ManualCorrection CorrectManually(const QString& sText, TextEncoding encoding) = 0;
    // A corrected caption whose accelerator letter is gone: where the "&" goes now.
    virtual ManualCorrection RepositionAccelerator(const QString& sText, QChar letter,
                                                   TextEncoding encoding) = 0;
    // No to a confirmation before a run: the options, after which the run asks again.
    virtual void ShowOptions() {}

    // The run has begun (the user interface is locked) or ended.
    virtual void RunStarted() {}
    virtual void RunEnded() {}
    // The line display: shown for a run that shows lines, the line under check, hidden again.
    virtual void ShowLineDisplay() {}
    virtual void DisplayLine(const QString& sLine) { (void)sLine; }
    virtual void HideLineDisplay() {}
    // Suggestions are being looked up.
    virtual void Searching() {}
    // The file loop begins: in a check of all files the project window highlights only its first
    // line.
    virtual void FilesStarting(bool checkAll) { (void)checkAll; }
    // A file of the run is taken up: its line in the project window becomes the current one,
    // highlighted in a check of all files.
    virtual void FileStarted(const QString& sFilePath, bool highlight) {
        (void)sFilePath;
        (void)highlight;
    }
    // How far the run is: the file it checks (from 1) of the files it checks, and how much of
    // that file, in percent.
    virtual void Progress(int fileNumber, int fileCount, int percent) {
        (void)fileNumber;
        (void)fileCount;
        (void)percent;
    }
    // A dictionary that the options name is not installed (MissingDictionaryText says so); the
    // desktop says it once for each language while it runs.
    virtual void DictionaryMissing(const QString& sLanguage);
    // A word was written to the project's ignore list during the run: the list as it now
    // stands, for whoever holds the project's settings, so that the next run and the options
    // show it.
    virtual void ProjectIgnoreListSaved(const QStringList& words) { (void)words; }
    // Before the files, with the project's own words sought: the words that several files use
    // and no dictionary word is near, asked about once in a list. The words the user keeps for
    // the project come back and are passed over in the run; the rest are asked as usual.
    virtual std::vector<ReviewedWord> ReviewProjectWords(const ProjectWordsReview& review) {
        (void)review;
        return {};
    }
    // The run has ended and said so: what it did, to keep for Run Results, and whether to show
    // it now (it did something, and the options ask for it).
    virtual void RunRecorded(const RunRecord& record, bool show) {
        (void)record;
        (void)show;
    }
    // Yes to "View log of activities?".
    virtual void ShowLog() {}
    // The program is closing: the run, stopped as by Esc, ends without its closing message.
    virtual bool Closing() const { return false; }
};
