#include "project/open_project.h"

#include "common/msgbox.h"
#include "common/vb_error.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_app.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The one open step that the desktop, the check and a server share.
class OpenProjectTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_appDir.path()).mkdir(QStringLiteral("SETTINGS"));
        QDir(m_workDir.path()).mkpath(QStringLiteral("repo/app"));
        // The repository's root ends the walk for a configuration.
        QDir(m_workDir.path()).mkpath(QStringLiteral("repo/.git"));
        WriteBytes(app("Zeta.bas"), "Attribute VB_Name = \"Zeta\"\r\n");
        WriteBytes(app("Alpha.bas"), "Attribute VB_Name = \"Alpha\"\r\n");
        WriteBytes(app("App.vbp"), "Module=Zeta; Zeta.bas\r\nModule=Alpha; Alpha.bas\r\n");
    }
    QString app(const QString& sName) const {
        return workFile(QStringLiteral("repo/app/") + sName);
    }
    // Saved options for App.vbp: quotes only off, one prefix.
    void saveOptions(const ProjectStateRec& file) {
        ProjectSettings saved;
        saved.options = file;
        SetDefaultOptions(saved.options);
        ProjectStateRec options = saved.options;
        options.QuotesOnly = VbFalse;
        WriteProjectSettings(saved, options, {QStringLiteral("SELECT ")}, AddedOptions{});
    }
};

TEST_F(OpenProjectTest, MembersSortedFilesAndTheSavedOptions) {
    ScriptedPrompts prompts;
    const std::optional<OpenedProject> first = OpenProjectAt(app("App.vbp"), {}, prompts);
    ASSERT_TRUE(first);
    // The defaults of a project; the members in the project's order, the files sorted.
    EXPECT_EQ(first->settings.options.QuotesOnly, VbTrue);
    EXPECT_EQ(first->settings.options.ShowLine, VbTrue);
    ASSERT_EQ(first->project.members.size(), 2u);
    EXPECT_EQ(first->project.members[0].file, QStringLiteral("Zeta.bas"));
    EXPECT_EQ(first->files, QStringList({QString(), app("Alpha.bas"), app("Zeta.bas")}));
    EXPECT_TRUE(first->configPath.isEmpty());

    saveOptions(first->settings.options);
    const std::optional<OpenedProject> again = OpenProjectAt(app("App.vbp"), {}, prompts);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->settings.options.QuotesOnly, VbFalse);
    EXPECT_EQ(again->settings.prefixes, QStringList{QStringLiteral("SELECT ")});
    EXPECT_TRUE(prompts.messages().empty());
}

// A configuration above the project gives its options in place of the saved ones; one that cannot
// be read is said and the saved options stay.
TEST_F(OpenProjectTest, TheRepositorysConfigurationReplacesTheSavedOptions) {
    ScriptedPrompts prompts;
    saveOptions(OpenProjectAt(app("App.vbp"), {}, prompts)->settings.options);
    WriteBytes(workFile(QStringLiteral("repo/.lexicant.toml")),
               "quotes-only = true\nprefixes = [\"rs!\"]\n");
    std::optional<OpenedProject> opened = OpenProjectAt(app("App.vbp"), {}, prompts);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->configPath, workFile(QStringLiteral("repo/.lexicant.toml")));
    EXPECT_EQ(opened->settings.options.QuotesOnly, VbTrue);
    EXPECT_EQ(opened->settings.prefixes, QStringList{QStringLiteral("rs!")});

    WriteBytes(workFile(QStringLiteral("repo/.lexicant.toml")), "no-such-option = 1\n");
    opened = OpenProjectAt(app("App.vbp"), {}, prompts);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->configPath.isEmpty());
    EXPECT_EQ(opened->settings.options.QuotesOnly, VbFalse);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("Configuration"));
}

// Options given in a file of their own stand in for the saved ones; a file too short to be one
// is an error, not a quiet fall-back to the defaults.
TEST_F(OpenProjectTest, AnOptionsFileOfItsOwn) {
    ScriptedPrompts prompts;
    ProjectSettings given;
    given.options.IsVBProject = VbTrue;
    SetDefaultOptions(given.options);
    given.options.IgnoreRemarks = VbTrue;
    WriteBytes(workFile(QStringLiteral("team.vbp")),
               (SettingsFileLines(given.options).join("\r\n") + "\r\n").toUtf8());
    WriteBytes(workFile(QStringLiteral("team.STR")), "frm\r\n");
    OpenSettings how;
    how.optionsFile = workFile(QStringLiteral("team.vbp"));
    std::optional<OpenedProject> opened = OpenProjectAt(app("App.vbp"), how, prompts);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->settings.options.IgnoreRemarks, VbTrue);
    EXPECT_EQ(opened->settings.options.ProjectFile, QStringLiteral("App.vbp"));
    EXPECT_EQ(opened->settings.prefixes, QStringList{QStringLiteral("frm")});

    WriteBytes(workFile(QStringLiteral("team.vbp")), "1\r\nTrue\r\n");
    try {
        OpenProjectAt(app("App.vbp"), how, prompts);
        ADD_FAILURE() << "a two-line options file was taken";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), ErrNotASettingsFile);
    }
}

// A stop asked for through the prompts ends the reading; what failed to load is said.
TEST_F(OpenProjectTest, StopsWhenAskedAndSaysWhatFailed) {
    ScriptedPrompts stopping;
    stopping.stopAfterYields(1);
    try {
        OpenProjectAt(app("App.vbp"), {}, stopping);
        ADD_FAILURE() << "the reading went on";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), ErrDialogCancelled);
    }
    WriteBytes(app("Empty.vbp"), "Reference=*\\G{000}#2.0#0#stdole2.tlb#OLE\r\n");
    ScriptedPrompts prompts;
    EXPECT_FALSE(OpenProjectAt(app("Empty.vbp"), {}, prompts));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].prompt, QStringLiteral("No files found in this project file."));
}

// The check reads the project's own names while its engines load.
TEST_F(OpenProjectTest, TheProjectsOwnNamesWhenAskedFor) {
    WriteBytes(app("Zeta.bas"), "Attribute VB_Name = \"Zeta\"\r\nPublic Sub Frobnicate()\r\n"
                                "End Sub\r\n");
    ScriptedPrompts prompts;
    OpenSettings how;
    how.readVocabulary = true;
    const std::optional<OpenedProject> opened = OpenProjectAt(app("App.vbp"), how, prompts);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->vocabulary.valid());
    EXPECT_TRUE(opened->vocabulary.get()->Knows(QStringLiteral("Frobnicate")));
    EXPECT_FALSE(OpenProjectAt(app("App.vbp"), {}, prompts)->vocabulary.valid());
}

} // namespace
