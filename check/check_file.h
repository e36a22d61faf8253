#pragma once

#include "common/state.h"
#include "settings/added_options.h"
#include "settings/spelling_options.h"
#include "spellrun/run_prompts.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <vector>

class ProjectVocabulary;
class RunContext;
class SpellEngine;

// One reported word: where it stands and what it is.
struct Finding {
    qint64 line = 0;      // 1-based
    qint64 column = 0;    // 1-based, in characters (code points) of the decoded line
    qsizetype offset = 0; // 0-based, in UTF-16 units of the line as read
    QString word;
    PieceKind kind = PieceKind::String;
    QStringList suggestions; // with --suggest only
    // A known word written twice in a row ("the the"), reported when the options ask for
    // repeated words; it has no suggestions.
    bool repeated = false;
    qint64 blanksBefore = 0; // of a repeated word: the blanks between it and the word it repeats
    // A dictionary word is one edit from it (asked only when the project's own words are sought).
    bool nearWord = true;
    // One of the project's own words (see FindProjectWords): a name or a term rather than a slip.
    bool projectWord = false;
};

// What checking one file gave.
struct FileReport {
    QString path; // as printed
    std::vector<Finding> findings;
    QString note;         // why the file was passed over (binary, read-only) or not found, or empty
    QString error;        // why the check of the file failed, or empty
    bool missing = false; // not found, or not a regular file: it could not be checked
    bool passedOver = false; // left out as the project's options say (read-only)
    qint64 lines = 0;        // lines checked
    qint64 words = 0;        // words examined
    bool checked = false;
};

// The options of one project's check.
struct CheckOptions {
    ProjectStateRec options;
    QStringList prefixes;
    AddedOptions added;
    // The project's own names, when its options ask for them.
    // The project's own names, read while the engines are set up; not valid when not used.
    std::shared_future<std::shared_ptr<const ProjectVocabulary>> vocabulary;
    // The project's names are gathered instead as its files are checked, and its reported words
    // that are names are dropped when all have been (DropProjectNames).
    bool gatherNames = false;
};

// Checks the lines of one file one at a time, with the line processor, word filter and engine of a
// run, as CheckFile does: for text that is not read from the file (an editor's). The engine must
// have been set up for the options; its file encoding becomes `encoding`.
class LineChecker {
public:
    LineChecker(const QString& sPath, const CheckOptions& options, SpellEngine& engine,
                TextEncoding encoding, bool suggest);
    ~LineChecker();
    LineChecker(const LineChecker&) = delete;
    LineChecker& operator=(const LineChecker&) = delete;

    // Checks the line numbered `lineNumber` (1-based), adding its findings to `findings`. False
    // when the run stopped on an error (Error says which); later lines are then not checked.
    bool Check(qint64 lineNumber, const QString& sLine, std::vector<Finding>& findings);
    const QString& Error() const;
    // The run: what it carries from line to line of the file (its inline markers, its texts in
    // another language) may be read and set between lines.
    RunContext& Run();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Checks one file with the line processor, word filter and engine of a run, answering Ignore to
// every reported word (repeated words too, as the options ask), and changes nothing. The engine
// must have been set up for the options. With `names`, the names of the file's code go into it
// from the same reading (ProjectVocabulary::AddFile's names, a file passed over included).
FileReport CheckFile(const QString& sPath, const CheckOptions& options, SpellEngine& engine,
                     bool suggest, ProjectVocabulary* names = nullptr);

// Drops the reported words that the project's names, gathered whole, pass over
// (ProjectNameSkips); nearCommonWord judges a name in few places, as the engine would.
void DropProjectNames(FileReport& report, const SpellingOptions& spelling,
                      const ProjectVocabulary& names,
                      const std::function<bool(const QString&)>& nearCommonWord);
