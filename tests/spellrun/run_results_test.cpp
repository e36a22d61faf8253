// A whole run's record of what it did, with scripted answers: the changes where they were made,
// the words kept, the files not saved and why; the same list at the end of the log; and whether
// Run Results is to open.

#include "spellrun/start_spell_check.h"

#include "common/msgbox.h"
#include "common/state.h"
#include "safety/activity_log.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"
#include "tests/support/test_app.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

// Answers each reported word from a script (Ignore when it runs out) and No to every question;
// keeps what the run hands over at its end.
class ScriptedRunPrompts : public RunPrompts {
public:
    std::deque<WordOutcome> answers;
    std::optional<RunRecord> recorded;
    bool shown = false;

    int Ask(const QString&, int style, const QString&) override {
        return (style & 0xF) == vbYesNo || (style & 0xF) == vbYesNoCancel ? vbNo : vbOK;
    }
    WordOutcome AskWord(const WordQuestion&) override {
        if (answers.empty())
            return {WordOutcome::Kind::Ignore, {}};
        const WordOutcome next = answers.front();
        answers.pop_front();
        return next;
    }
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }
    void RunRecorded(const RunRecord& record, bool show) override {
        recorded = record;
        shown = show;
    }
};

class RunResultsTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_appDir.path()).mkdir("LOG");
        QDir(m_appDir.path()).mkdir("SETTINGS");
        ProjectStateRec& o = m_project.options;
        o.ProjectFile = "Notes.txt";
        o.ProjectPath = workFile("");
        o.IsVBProject = VbFalse;
        SetDefaultOptions(o);
        o.ShowLine = VbFalse;
        o.AlwaysBackup = VbFalse;
        o.LogDir = appFile("LOG");
    }
    void check(ScriptedRunPrompts& prompts, const QStringList& files) {
        SpellEngine engine;
        StartSpellCheck(prompts, engine, m_project, files, files, false);
    }
    ProjectSettings m_project;
};

using Kind = WordOutcome::Kind;

TEST_F(RunResultsTest, TheRecordHoldsWhatTheRunDidAndEndsTheLog) {
    const QString notes = workFile("Notes.txt"), gone = workFile("Gone.txt");
    WriteBytes(notes, "Teh cat sat on the the mat.\r\nA wrold of teh\r\n");
    ScriptedRunPrompts prompts;
    prompts.answers = {
        {Kind::ChangeAll, "The"}, {Kind::Delete, {}}, {Kind::IgnoreAll, {}}, {Kind::Change, "the"}};
    check(prompts, {notes, gone});
    EXPECT_EQ(ReadBytes(notes), "The cat sat on the mat.\r\nA wrold of the\r\n");
    ASSERT_TRUE(prompts.recorded);
    EXPECT_TRUE(prompts.shown);
    const RunRecord& record = *prompts.recorded;
    ASSERT_EQ(record.Changes().size(), 3u);
    const struct {
        qint64 line;
        const char* before;
        const char* after;
    } changes[] = {{1, "Teh", "The"}, {1, "the the", "the"}, {2, "teh", "the"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record.Changes()[i].file, notes);
        EXPECT_EQ(record.Changes()[i].line, changes[i].line);
        EXPECT_EQ(record.Changes()[i].before, changes[i].before);
        EXPECT_EQ(record.Changes()[i].after, changes[i].after);
    }
    ASSERT_EQ(record.Words().size(), 1u);
    EXPECT_EQ(record.Words()[0].word, "wrold");
    EXPECT_EQ(record.Words()[0].how, KeptAs::IgnoredAll);
    EXPECT_EQ(record.Words()[0].line, 2);
    ASSERT_EQ(record.NotSaved().size(), 1u);
    EXPECT_EQ(record.NotSaved()[0].file, gone);
    EXPECT_EQ(record.NotSaved()[0].reason, "not found");

    // The log ends with the same list, after the statistics it had before.
    const QByteArray log = ReadBytes(LogFilePath(m_project.options));
    const QByteArray list =
        "Processing time: 0 minute(s)\r\n\r\n\r\n" + record.Lines().join("\r\n").toUtf8() + "\r\n";
    EXPECT_TRUE(log.endsWith(list)) << log.toStdString();
}

TEST_F(RunResultsTest, RunResultsOpensOnlyAfterARunThatDidSomethingAndTheOptionsAskForIt) {
    const QString notes = workFile("Notes.txt");
    const struct {
        const char* text;
        bool option;
        bool shown;
    } cases[] = {
        {"A clean line.\r\n", true, false},
        {"A wrold.\r\n", true, true},
        {"A wrold.\r\n", false, false},
    };
    for (const auto& c : cases) {
        WriteBytes(notes, c.text);
        m_project.added.SetFlag(kShowRunResultsKey, c.option);
        ScriptedRunPrompts prompts;
        prompts.answers = {{Kind::Change, "world"}};
        check(prompts, {notes});
        ASSERT_TRUE(prompts.recorded) << c.text;
        EXPECT_EQ(prompts.shown, c.shown) << c.text << c.option;
        // A run that did nothing leaves the log as it always was.
        EXPECT_EQ(ReadBytes(LogFilePath(m_project.options)).contains("Run Results:"),
                  !prompts.recorded->Empty());
    }
}

} // namespace
