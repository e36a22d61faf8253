// A word kept for the project from the pop-up: written at once to the project's word list or its
// ignore list, passed over for the rest of the run, logged; a list that cannot take it is said.

#include "spellrun/keep_for_project.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/state.h"
#include "safety/activity_log.h"
#include "settings/added_options.h"
#include "settings/project_words.h"
#include "spellrun/process_line.h"
#include "spellrun/run_context.h"
#include "spellrun/ui/frm_word_not_found.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ProjectListsTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        QDir(m_appDir.path()).mkdir("SETTINGS");
        QDir(m_appDir.path()).mkdir("LOG");
        m_options.ProjectFile = "Payroll.vbp";
        m_options.ProjectPath = workFile("");
        m_options.LogDir = appFile("LOG");
        m_options.LogActivities = VbTrue;
        m_log.enabled = true;
        OpenLogFile(m_log, m_options);
    }
    // The log's entries after its three heading lines.
    QByteArray logEntries() {
        m_log.LogFileNo->flush();
        const QList<QByteArray> lines = ReadBytes(LogFilePath(m_options)).split('\n');
        return lines.mid(3).join('\n');
    }
};

// The desktop's answers, which also note the project's ignore list as the run hands it over.
class NotingPrompts : public DesktopRunPrompts {
public:
    void ProjectIgnoreListSaved(const QStringList& words) override { saved.push_back(words); }
    std::vector<QStringList> saved;
};

TEST_F(ProjectListsTest, IgnoreInProjectWritesTheProjectsIgnoreListAtOnce) {
    NotingPrompts prompts;
    RunContext run(m_options, m_prefixes, runEngine(), prompts, m_log, prompts.Cancel());
    run.added.SetList(kIgnoredWordsKey, {"frmItem"});
    WriteAddedOptions(m_options, run.added);
    PromptScript script;
    script.onDialog("frmWordNotFound", [](QDialog& d) {
        auto& popup = static_cast<frmWordNotFound&>(d);
        // No configuration: the project has no word list, and the button says why.
        EXPECT_FALSE(popup.cmdAddToWordList->isEnabled());
        EXPECT_TRUE(popup.cmdAddToWordList->toolTip().contains("no word list"));
        PopupIgnoreInProject("Wrold")(d);
    });
    QString line = "s = \"Wrold Wrold\" & \"Wrold\"";
    ProcessLine(run, line);
    // Asked once: the word is passed over for the rest of the run.
    EXPECT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(line, "s = \"Wrold Wrold\" & \"Wrold\"");
    EXPECT_EQ(LoadAddedOptions(m_options).List(kIgnoredWordsKey),
              QStringList({"frmItem", "Wrold"}));
    ASSERT_EQ(prompts.saved.size(), 1u);
    EXPECT_EQ(prompts.saved[0], QStringList({"frmItem", "Wrold"}));
    EXPECT_EQ(run.added.List(kIgnoredWordsKey), QStringList({"frmItem", "Wrold"}));
    EXPECT_EQ(logEntries(), "Ignored in the project: Wrold\r\n");
}

TEST_F(ProjectListsTest, AddToWordListWritesTheConfigurationsWordList) {
    WriteBytes(workFile("words.txt"), "FooBar\r\n");
    RunContext& r = run();
    r.added.SetList(kProjectWordListsKey, {workFile("words.txt")});
    r.added.SetText(kProjectConfigurationKey, workFile(".lexicant.toml"));
    PromptScript script;
    script.onDialog("frmWordNotFound", [](QDialog& d) {
        auto& popup = static_cast<frmWordNotFound&>(d);
        // The configuration gives the options: its own ignore list is not the program's to write.
        EXPECT_FALSE(popup.cmdIgnoreInProject->isEnabled());
        EXPECT_TRUE(popup.cmdIgnoreInProject->toolTip().contains(".lexicant.toml"));
        PopupAddToWordList("Retrun")(d);
    });
    QString line = "s = \"Retrun\" & \"Retrun\"";
    ProcessLine(r, line);
    EXPECT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(ReadBytes(workFile("words.txt")), "FooBar\r\nRetrun\r\n");
    EXPECT_EQ(logEntries(), "Added to the project's word list: Retrun  in: " +
                                workFile("words.txt").toUtf8() + "\r\n");
}

// Answers every word from a list of outcomes, whatever the question offers.
class AnsweringPrompts : public RunPrompts {
public:
    explicit AnsweringPrompts(WordOutcome::Kind kind) : m_kind(kind) {}
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        messages.push_back({sPrompt, style, sTitle});
        return vbOK;
    }
    WordOutcome AskWord(const WordQuestion& q) override {
        words << q.word;
        return {m_kind, {}};
    }
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }
    struct Message {
        QString prompt;
        int style;
        QString title;
    };
    std::vector<Message> messages;
    QStringList words;

private:
    WordOutcome::Kind m_kind;
};

TEST_F(ProjectListsTest, AListThatCannotTakeTheWordIsSaidAndTheWordIsIgnoredAllTheSame) {
    const struct {
        WordOutcome::Kind kind;
        bool unreadable; // the added options could not be read at open
        const char* title;
        const char* text;
    } cases[] = {
        {WordOutcome::Kind::AddToWordList, false, "Project Word List",
         "Unable to add Wrold to the project's word list (Error:32370,  The project has no word "
         "list"},
        {WordOutcome::Kind::IgnoreInProject, true, "Project Ignore List",
         "Unable to ignore Wrold in the project (Error:32372,  The project's added options could "
         "not be read"},
    };
    for (const auto& c : cases) {
        AnsweringPrompts prompts(c.kind);
        SpellEngine engine;
        RunContext run(m_options, m_prefixes, engine, prompts, m_log, prompts.Cancel());
        run.addedUnreadable = c.unreadable;
        QString line = "s = \"Wrold\" & \"Wrold\"";
        ProcessLine(run, line);
        EXPECT_EQ(prompts.words, QStringList{"Wrold"}) << c.title;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.title;
        EXPECT_EQ(prompts.messages[0].title, c.title);
        EXPECT_EQ(prompts.messages[0].style, vbExclamation | vbOKOnly);
        EXPECT_TRUE(prompts.messages[0].prompt.startsWith(c.text))
            << prompts.messages[0].prompt.toStdString();
        EXPECT_TRUE(
            prompts.messages[0].prompt.endsWith("The word is ignored for the rest of this run."));
        EXPECT_TRUE(logEntries().endsWith(prompts.messages[0].prompt.toUtf8() + "\r\n"));
        EXPECT_FALSE(run.cancel.Requested());
    }
    EXPECT_FALSE(FileExists(AddedOptionsFilePath(m_options)));
}

} // namespace
