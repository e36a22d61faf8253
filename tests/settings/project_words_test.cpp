// The project's shared lists of words: its word list and its ignore list, as the desktop's
// pop-up, the language server and the project's word review write them.

#include "settings/project_words.h"

#include "common/file_system.h"
#include "common/vb_error.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "settings/repo_config.h"
#include "tests/support/test_app.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class ProjectWordsTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_appDir.path()).mkdir("SETTINGS");
        m_project.options.ProjectFile = "Payroll.vbp";
        m_project.options.ProjectPath = workFile("");
        m_project.options.IsVBProject = VbTrue;
    }
    // The project under a configuration read from `text` (word lists beside it).
    void configure(const QByteArray& text) {
        WriteBytes(workFile(".lexicant.toml"), text);
        QString error;
        const auto config = ReadRepoConfig(workFile(".lexicant.toml"), error);
        ASSERT_TRUE(config) << error.toStdString();
        ApplyRepoConfig(*config, m_project.options, m_project.prefixes, m_project.added);
    }
    // The number of the error `call` throws, 0 for none.
    template <typename Call> static int errorOf(Call call) {
        try {
            call();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    }
    // The added options' file, as the disk names it.
    QString optFile() const { return ResolvePath(AddedOptionsFilePath(m_project.options)); }

    ProjectSettings m_project;
};

TEST_F(ProjectWordsTest, TheWordListTakesAWordOnceWithTheFilesOwnLineEnds) {
    const struct {
        const char* before;
        const char* word;
        const char* after;
    } cases[] = {
        {"# the team's words\r\nFooBar\r\n", "Retrun",
         "# the team's words\r\nFooBar\r\nRetrun\r\n"},
        {"FooBar", "Retrun", "FooBar\nRetrun\n"},
        {"", "Retrun", "Retrun\n"},
        // A word the list holds already (blanks around it aside) is not written twice.
        {"FooBar\n  Retrun \n", "Retrun", "FooBar\n  Retrun \n"},
        {"FooBar\n", "\xc3\xa9t\xc3\xa9", "FooBar\n\xc3\xa9t\xc3\xa9\n"},
    };
    WriteBytes(workFile("words.txt"), "");
    configure("word-list = \"words.txt\"\n");
    EXPECT_EQ(ProjectWordList(m_project), workFile("words.txt"));
    EXPECT_EQ(WhyNoProjectWordList(m_project), QString());
    for (const auto& c : cases) {
        WriteBytes(workFile("words.txt"), c.before);
        AddToProjectWordList(m_project, QString::fromUtf8(c.word));
        EXPECT_EQ(ReadBytes(workFile("words.txt")), QByteArray(c.after)) << c.before;
    }
    // The configuration's options are never written to the project's own file.
    EXPECT_EQ(errorOf([&] { IgnoreInProject(m_project, "Retrun"); }), ErrOptionsFromConfiguration);
    EXPECT_TRUE(WhyNoProjectIgnore(m_project).contains(workFile(".lexicant.toml")));
    EXPECT_FALSE(QFile::exists(optFile()));
    // Nor is the configuration's path, when the options are saved.
    WriteAddedOptions(m_project.options, m_project.added);
    EXPECT_FALSE(ReadBytes(optFile()).contains("lexicant.toml"));
}

TEST_F(ProjectWordsTest, WithoutAWordListNothingIsWrittenAndTheReasonIsSaid) {
    EXPECT_EQ(errorOf([&] { AddToProjectWordList(m_project, "Retrun"); }), ErrNoProjectWordList);
    EXPECT_TRUE(WhyNoProjectWordList(m_project).contains(".lexicant.toml"));
    configure("quotes-only = true\n");
    EXPECT_EQ(errorOf([&] { AddToProjectWordList(m_project, "Retrun"); }), ErrNoProjectWordList);
    EXPECT_TRUE(WhyNoProjectWordList(m_project).contains(workFile(".lexicant.toml")));
    EXPECT_EQ(QDir(workFile("")).entryList(QDir::Files | QDir::Hidden),
              QStringList{".lexicant.toml"});
}

TEST_F(ProjectWordsTest, TheIgnoreListKeepsWhatItsFileHoldsAndTakesAWordOnce) {
    // Saved since the project opened: another option and a word.
    AddedOptions saved;
    saved.SetFlag(kRepeatedWordsKey, false);
    saved.SetList(kIgnoredWordsKey, {"frmItem"});
    WriteAddedOptions(m_project.options, saved);
    EXPECT_EQ(WhyNoProjectIgnore(m_project), QString());
    EXPECT_EQ(IgnoreInProject(m_project, "Retrun"), QStringList({"frmItem", "Retrun"}));
    EXPECT_EQ(IgnoreInProject(m_project, "Retrun"), QStringList({"frmItem", "Retrun"}));
    const AddedOptions read = LoadAddedOptions(m_project.options);
    EXPECT_EQ(read.List(kIgnoredWordsKey), QStringList({"frmItem", "Retrun"}));
    EXPECT_FALSE(read.Flag(kRepeatedWordsKey, true));

    // A text that is not one word goes to no list.
    for (const char* bad : {"two words", "a;b", ""}) {
        EXPECT_EQ(errorOf([&] { IgnoreInProject(m_project, bad); }), ErrInvalidCall) << bad;
        EXPECT_EQ(LoadAddedOptions(m_project.options).List(kIgnoredWordsKey).size(), 2);
    }
}

TEST_F(ProjectWordsTest, AddedOptionsThatCouldNotBeReadAreLeftAsTheyAre) {
    WriteBytes(optFile(), "IgnoredWords=frmItem\r\n");
    m_project.addedUnreadable = true;
    EXPECT_FALSE(WhyNoProjectIgnore(m_project).isEmpty());
    EXPECT_EQ(errorOf([&] { IgnoreInProject(m_project, "Retrun"); }), ErrAddedOptionsUnreadable);
    EXPECT_EQ(ReadBytes(optFile()), "IgnoredWords=frmItem\r\n");
}

} // namespace
