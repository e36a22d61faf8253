#pragma once

#include "safety/activity_log.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"
#include "tests/support/test_app.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

// A test with a fresh application folder, a fresh spell engine and the options of a project in
// quotes mode with every filter option off, the added spelling options included (m_spelling, to
// be set before the run is first used).
class SpellTest : public AppFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The run the test works on: the test's engine, the desktop's windows answering (their stop
    // request its stop request), m_log as its log. Made on first use.
    RunContext& run();
    // The engine of run(), fresh for each test.
    SpellEngine& runEngine() { return *m_engine; }
    // The line and file processors with the options and prefixes that m_options and m_prefixes
    // hold now.
    void processLine(QString& sLine);
    void processFile(const QString& sPath);
    // Checks one line with `spelling` as the added options and the filter options of m_options,
    // answering Ignore to every word; returns the words reported, in order.
    QStringList ReportedWords(const QString& sLine, const SpellingOptions& spelling,
                              std::shared_ptr<const ProjectVocabulary> vocabulary = {}) const;
    // The same for lines of one file, checked in order by one run.
    QStringList
    ReportedWordsOfLines(const QStringList& lines, const SpellingOptions& spelling,
                         std::shared_ptr<const ProjectVocabulary> vocabulary = {}) const;

    // The options of the project the test checks: quotes mode, every filter option off.
    ProjectStateRec m_options;
    QStringList m_prefixes;

    SpellingOptions m_spelling = SpellingOptions::Off();
    std::unique_ptr<SpellEngine> m_engine;
    DesktopRunPrompts m_prompts;
    ActivityLog m_log;
    std::unique_ptr<RunContext> m_run;
};

// The same for any options, with a fresh engine.
QStringList ReportedWords(const QString& sLine, const SpellingOptions& spelling,
                          const ProjectStateRec& options, const QStringList& prefixes = {},
                          std::shared_ptr<const ProjectVocabulary> vocabulary = {});
// The same for lines of one file, checked in order by one run.
QStringList ReportedWordsOfLines(const QStringList& lines, const SpellingOptions& spelling,
                                 const ProjectStateRec& runOptions, const QStringList& prefixes,
                                 std::shared_ptr<const ProjectVocabulary> vocabulary);

// The engine's pop-up for the word it reports now, its answer applied.
void PopUp(SpellEngine& engine);

// Answers for the engine's pop-up (frmWordNotFound), each checking that it shows `word`.
std::function<void(QDialog&)> PopupIgnore(const QString& word);
std::function<void(QDialog&)> PopupIgnoreAll(const QString& word);
std::function<void(QDialog&)> PopupChange(const QString& word, const QString& changeTo);
std::function<void(QDialog&)> PopupChangeAll(const QString& word, const QString& changeTo);
std::function<void(QDialog&)> PopupAdd(const QString& word);
std::function<void(QDialog&)> PopupAddToWordList(const QString& word);
std::function<void(QDialog&)> PopupIgnoreInProject(const QString& word);
std::function<void(QDialog&)> PopupCancel(const QString& word);

// Answers for frmCorrectWord, each checking the text it was given.
std::function<void(QDialog&)> CorrectUpdate(const QString& shown, const QString& edited);
std::function<void(QDialog&)> CorrectIgnore(const QString& shown);
std::function<void(QDialog&)> CorrectCancel(const QString& shown);
