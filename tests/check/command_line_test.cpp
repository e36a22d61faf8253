/*
 * Gives ParseCommandLine lists of arguments and compares the action it picks, the message it
 * leaves and the fields it fills in. Nothing is opened or checked, so the file names need not
 * exist.
 */
#include "check/check_request.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ArgumentsAskForTheDesktopTheCheckOrHelp) {
    using Action = CommandLine::Action;
    // Some rows differ in one detail that decides the case: --check alone is an error for want of
    // a path, yet -h before it gives help. --odd-name.txt is accepted as a path only because --
    // comes before it.
    const struct {
        QStringList args;
        Action action;
        const char* error; // the start of the message, for an error
    } cases[] = {
        {{}, Action::Desktop, ""},
        {{"App.vbp"}, Action::Desktop, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h", "--check"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--check", "a.vbp", "b.txt"}, Action::Check, ""},
        {{"--check", "--jobs", "3", "--format=json", "--suggest", "a.vbp"}, Action::Check, ""},
        {{"--check", "--", "--odd-name.txt"}, Action::Check, ""},
        {{"--check"}, Action::Error, "--check needs"},
        {{"--check", "--jobs", "0", "a.vbp"}, Action::Error, "--jobs needs"},
        {{"--check", "--jobs", "many", "a.vbp"}, Action::Error, "--jobs needs"},
        {{"--check", "a.vbp", "--jobs"}, Action::Error, "--jobs needs"},
        {{"--check", "--format", "xml", "a.vbp"}, Action::Error, "unknown format"},
        {{"--check", "--options"}, Action::Error, "--options needs"},
        {{"--check", "--fast", "a.vbp"}, Action::Error, "unknown option"},
        {{"--suggest", "a.vbp"}, Action::Error, "this option needs --check"},
        {{"a.vbp", "b.vbp"}, Action::Error, "the desktop opens one file"},
        {{"--lsp"}, Action::Lsp, ""},
        {{"--lsp", "a.vbp"}, Action::Error, "--lsp takes no other"},
        {{"--lsp", "--check", "a.vbp"}, Action::Error, "--lsp takes no other"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << c.args.join(' ').toStdString();
        // An empty text in the table demands an empty message, so a successful parse may not leave
        // one behind.
        if (*c.error)
            EXPECT_TRUE(line.error.startsWith(QLatin1String(c.error)))
                << c.args.join(' ').toStdString() << ": " << line.error.toStdString();
        else
            EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    }

    // Uses -j and the separate value of --format, where the table has --jobs and --format=json.
    const CommandLine check =
        ParseCommandLine({"--check", "-j", "3", "--format", "sarif", "--statistics", "--options",
                          "My.vbp", "a.vbp", "--", "-b.txt"});
    EXPECT_EQ(check.check.jobs, 3);
    EXPECT_EQ(check.check.format, CheckFormat::Sarif);
    EXPECT_TRUE(check.check.statistics);
    EXPECT_FALSE(check.check.suggest);
    EXPECT_EQ(check.check.optionsFile, "My.vbp");
    // Paths from both sides of -- land in one list, in the order given.
    EXPECT_EQ(check.check.paths, QStringList({"a.vbp", "-b.txt"}));
    EXPECT_EQ(ParseCommandLine({"App.vbp"}).openPath, "App.vbp");
}

} // namespace
