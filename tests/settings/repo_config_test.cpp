/*
 * Feeds configuration texts through ReadRepoConfig and checks what comes back: the parsed
 * settings, or no configuration and an error that names file and line. A configuration that reads
 * well is then laid over a project's options with ApplyRepoConfig, once for each kind of file. The
 * search for the configuration is tested apart, on a folder tree built step by step.
 */
#include "settings/repo_config.h"

#include "common/state.h"
#include "settings/added_options.h"
#include "settings/spelling_options.h"
#include "tests/support/test_app.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class RepoConfigTest : public AppFolderTest {
protected:
    // Writes a configuration into the work folder and reads it.
    std::shared_ptr<const RepoConfig> read(const QByteArray& text, QString& error) {
        // The name is fixed, so a later call in the same test replaces the earlier text.
        WriteBytes(workFile(".lexicant.toml"), text);
        return ReadRepoConfig(workFile(".lexicant.toml"), error);
    }
};

TEST_F(RepoConfigTest, OptionsByNameForEveryFileAndForEachKind) {
    // The list must exist before the configuration is read: a word-list that names a missing file
    // is an error.
    WriteBytes(workFile("words.txt"), "Wrold\n");
    QString error;
    // The text mixes the accepted forms of a value: double quotes, single quotes, bare words, and
    // an array over several lines with a comment inside and a comma after its last item.
    const auto config = read("# the team's options\n"
                             "quotes-only = false\n"
                             "ignore-remarks = true   # a comment\n"
                             "read-only = 'clear'\n"
                             "log-folder = logs\n"
                             "code-page = 1251\n"
                             "dictionaries = [\"en_GB\",\n"
                             "   \"en_AU\", # more on the next line\n"
                             "]\n"
                             "prefixes = [\"SELECT \"]\n"
                             "exclude = [\"vendor/**\", \"*.gen.bas\"]\n"
                             "word-list = \"words.txt\"\n"
                             "\n"
                             "[text]\n"
                             "ignore-remarks = false\n"
                             "repeated-words = false\n"
                             "[replace]\n"
                             "teh = \"the\"\n"
                             "recieve = receive\n",
                             error);
    ASSERT_TRUE(config) << error.toStdString();
    EXPECT_EQ(config->excludes, QStringList({"vendor/**", "*.gen.bas"}));
    // The relative name comes back as a full path beside the configuration.
    EXPECT_EQ(config->wordLists, QStringList{workFile("words.txt")});
    // Stops the test here on a wrong count, since the next line indexes the second entry.
    ASSERT_EQ(config->replacements.size(), 2u);
    EXPECT_EQ(config->replacements[1], std::make_pair(QString("recieve"), QString("receive")));

    // One configuration serves both kinds. The [text] section counts only when the options are not
    // a VB project's, so ignore-remarks ends true in the first pass and false in the second.
    for (const bool project : {true, false}) {
        SCOPED_TRACE(project);
        ProjectStateRec options;
        options.IsVBProject = ToFlag(project);
        // Starts as the opposite of the value expected below, so an option left untouched fails in
        // both passes.
        options.IgnoreCaseStatements = ToFlag(!project); // replaced by the kind's default
        QStringList prefixes{"old"};
        AddedOptions added;
        added.SetFlag("SoftwareTerms", false); // not carried over
        ApplyRepoConfig(*config, options, prefixes, added);
        EXPECT_EQ(options.QuotesOnly, VbFalse);
        EXPECT_EQ(options.IgnoreRemarks, ToFlag(project));
        EXPECT_EQ(options.IgnoreCaseStatements, ToFlag(project));
        EXPECT_EQ(options.ReadOnlyAction, 2);
        EXPECT_EQ(options.LogDir, workFile("logs"));
        EXPECT_EQ(options.ShowLine, VbTrue);
        EXPECT_EQ(prefixes, QStringList{"SELECT "});
        const SpellingOptions spelling = SpellingOptions::From(added);
        // The bare number 1251 arrives as text.
        EXPECT_EQ(spelling.codePage, "1251");
        EXPECT_EQ(spelling.addedDictionaries, QStringList({"en_GB", "en_AU"}));
        EXPECT_TRUE(spelling.softwareTerms);
        EXPECT_EQ(spelling.projectWordLists, QStringList{workFile("words.txt")});
        EXPECT_TRUE(WordListFiles(spelling).contains(workFile("words.txt")));
        // The fallback is true, so the text pass succeeds only if [text] really stored false.
        EXPECT_EQ(added.Flag(kRepeatedWordsKey, true), project);
    }
}

TEST_F(RepoConfigTest, MistakesAreNamedWithTheirLine) {
    const struct {
        const char* text;
        const char* error; // after "FILE:"
    } cases[] = {
        {"quotes-only = yes\n", "1: quotes-only is true or false"},
        {"\n# fine\nquotes_only = true\n", "3: unknown option 'quotes_only'"},
        {"quotes-only true\n", "1: expected key = value"},
        {"main-dictionary = \"en_US\n", "1: a string without its closing quote"},
        {"dictionaries = [\"en_GB\"\n\n", "1: an array without its closing ]"},
        {"read-only = keep\n", "1: read-only is \"skip\" or \"clear\""},
        {"code-page = 437\n", "1: code-page is \"Automatic\" or a code page's number"},
        {"quotes-only = [true]\n", "1: quotes-only takes one value, not an array"},
        {"[options]\n", "1: unknown section [options]"},
        {"[text]\nexclude = [\"a\"]\n", "2: exclude belongs before the first section"},
        {"word-list = \"missing.txt\"\n", "1: word list 'missing.txt' not found"},
        {"[replace]\nteh = [\"the\"]\n", "2: a replacement is typo = \"correction\""},
        {"quotes-only = true false\n", "1: quotes-only is true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(read(c.text, error));
        // Only the start is compared, so a message may go on after the expected words.
        EXPECT_TRUE(error.startsWith(workFile(".lexicant.toml") + ":" + c.error))
            << error.toStdString();
    }
}

TEST_F(RepoConfigTest, FoundByWalkingUpToTheRepositorysRoot) {
    // An empty .git folder is enough to mark the repository's root, where the walk stops.
    QDir().mkpath(workFile("repo/.git"));
    QDir().mkpath(workFile("repo/src/forms"));
    WriteBytes(workFile("lexicant.toml"), "# above the repository: never used\n");
    EXPECT_EQ(FindRepoConfig(workFile("repo/src/forms/Main.frm")), QString());
    WriteBytes(workFile("repo/lexicant.toml"), "\n");
    // The root folder itself is still searched before the walk ends.
    EXPECT_EQ(FindRepoConfig(workFile("repo/src/forms/Main.frm")), workFile("repo/lexicant.toml"));
    WriteBytes(workFile("repo/src/.lexicant.toml"), "\n");
    // The walk may start from a folder as well as a file, and the nearest configuration wins over
    // the one at the root.
    EXPECT_EQ(FindRepoConfig(workFile("repo/src/forms")), workFile("repo/src/.lexicant.toml"));
    // Outside a repository the walk goes up to the root.
    QDir().mkpath(workFile("plain/a"));
    // With no .git on the way, the walk passes plain and reaches the file written above the
    // repository earlier, the same one that was ignored from inside repo.
    EXPECT_EQ(FindRepoConfig(workFile("plain/a/x.txt")), workFile("lexicant.toml"));
}

} // namespace
