/*
 * Runs the check inside the test process over a small repository written to disk, and compares the
 * findings it prints, each a path, line, column and word. SetUp writes the tree, a test adds or
 * changes files, check() runs one request and keeps its two output texts, and lines() turns the
 * kept output into paths relative to the repository. The standard input test starts the built
 * program instead, because it needs a real input stream and a working folder of its own. The
 * remaining tests call the command line parser, the word replacement and the diff directly, with
 * no files at all.
 */
#include "check/check_command.h"
#include "check/check_fix.h"
#include "check/check_paths.h"

#include "common/state.h"
#include "settings/project_settings.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// A repository: a project with a form and a module, a module and a text file that no project
// lists, a hidden folder, a vendor folder and a file of another kind.
class FolderCheckTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir().mkpath(repo(".git"));
        // The project names its module with a backslash, as Windows does, while the findings are
        // expected with a forward slash: src\Tools.bas is printed as src/Tools.bas.
        WriteBytes(repo("App.vbp"),
                   "Type=Exe\r\nForm=Main.frm\r\nModule=Tools; src\\Tools.bas\r\n");
        // The expected positions count from 1 in these lines. In the Caption line the opening
        // quote is character 24, so Teh is at 3:25; in the MsgBox line Helo starts at 13, wrold at
        // 18 and mistke at 43. Any change of spacing here moves the findings that several tests
        // list.
        WriteBytes(repo("Main.frm"), "VERSION 4.00\r\n"
                                     "Begin VB.Form frmMain\r\n"
                                     "   Caption         =   \"Teh Main\"\r\n"
                                     "End\r\n"
                                     "Private Sub Form_Load()\r\n"
                                     "    MsgBox \"Helo wrold\" ' a remark with a mistke\r\n"
                                     "End Sub\r\n");
        WriteBytes(repo("src/Tools.bas"), "Attribute VB_Name = \"Tools\"\r\n"
                                          "s = \"teh stcok\"\r\n");
        // Here wrold stands in code and Helo in a string, so a check that reads the file as a
        // module reports Helo alone, while one that reads it as plain text would report both.
        WriteBytes(repo("src/Loose.bas"), "Dim wrold As Integer\r\ns = \"Helo\"\r\n");
        WriteBytes(repo("notes.txt"), "A mistke here.\r\n");
        WriteBytes(repo(".hidden/secret.txt"), "Helo\r\n");
        WriteBytes(repo("vendor/lib/v.txt"), "Helo\r\n");
        // The length has to be given because the data begins with a zero byte: without it
        // QByteArray would stop there and the file would be empty. Two bytes and the four letters
        // of Helo make 6.
        WriteBytes(repo("Main.frx"), QByteArray("\x00\x01Helo", 6));
    }

    // An empty name gives the repository's folder with its closing slash. lines() and the expected
    // diffs rely on that slash to cut or build paths such as Main.frm.
    QString repo(const QString& sName) const { return workFile("repo/" + sName); }

    // Both texts are emptied first, so they hold the last run only. A test that compares two runs
    // must copy m_out before the second call.
    int check(CheckRequest request) {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out);
        QTextStream err(&m_err);
        const int status = RunCheck(request, out, err);
        out.flush();
        err.flush();
        return status;
    }
    int check(const QStringList& paths, const QStringList& excludes = {}, int jobs = 2) {
        CheckRequest request;
        request.paths = paths;
        request.excludes = excludes;
        request.jobs = jobs;
        return check(request);
    }

    // The lines printed, each path from the repository's folder.
    QStringList lines() const {
        // Works on a copy, so m_out keeps the full paths for failure messages and raw comparisons.
        // The loop below serves runs started with the path ".": ./notes.txt:1:3: mistke becomes
        // notes.txt:1:3: mistke.
        QString text = m_out;
        text.replace(repo(QString()), QString());
        QStringList result = text.split('\n', Qt::SkipEmptyParts);
        for (QString& line : result)
            while (line.startsWith("./"))
                line.remove(0, 2);
        return result;
    }

    // What the last check() printed as its output and as its errors; both are replaced by the next
    // call.
    QString m_out;
    QString m_err;
};

TEST_F(FolderCheckTest, AFolderIsWalkedInNameOrderWhateverTheJobs) {
    // A name outside the current folder is matched below the folder walked ("tmp" is not).
    ASSERT_EQ(check({repo(QString())}, {"vendor", "tmp"}, 1), CheckFound) << m_err.toStdString();
    // The project where it stands, then what no project lists: a module with a project's options
    // (its code is not checked), the text file as text. Hidden, excluded, listed and other
    // files are not read on their own.
    const QStringList expected{"Main.frm:3:25: Teh",     "Main.frm:6:13: Helo",
                               "Main.frm:6:18: wrold",   "Main.frm:6:43: mistke",
                               "src/Tools.bas:2:6: teh", "src/Tools.bas:2:10: stcok",
                               "notes.txt:1:3: mistke",  "src/Loose.bas:2:6: Helo"};
    EXPECT_EQ(lines(), expected) << m_out.toStdString();
    // Kept because the next call overwrites m_out. The raw texts are compared, so three jobs must
    // print the same characters in the same order as one job.
    const QString one = m_out;
    ASSERT_EQ(check({repo(QString())}, {"vendor"}, 3), CheckFound);
    EXPECT_EQ(m_out, one);

    // An excluded folder's files come back when named themselves.
    ASSERT_EQ(check({repo(QString()), repo("vendor/lib/v.txt")}, {"lib"}), CheckFound);
    // The pattern "lib" shuts out vendor/lib during the walk, so the one additional line can only
    // come from the file named as a path. A count higher by more than one would mean that it was
    // reported twice or that the pattern failed.
    EXPECT_EQ(lines().size(), expected.size() + 1);
    EXPECT_EQ(lines().last(), "vendor/lib/v.txt:1:1: Helo");

    // Patterns with a folder are read from the current folder; members of a project too.
    const QString current = QDir::currentPath();
    QDir::setCurrent(repo(QString()));
    // The current folder belongs to the whole process, so it must be put back even when the ASSERT
    // below returns early; otherwise later tests would run inside this test's folder.
    const auto back = qScopeGuard([&current] { QDir::setCurrent(current); });
    ASSERT_EQ(check({"."}, {"vendor/lib", "src/*.bas"}), CheckFound);
    EXPECT_EQ(lines(), expected.mid(0, 4) + QStringList{"notes.txt:1:3: mistke"})
        << m_out.toStdString();
}

TEST_F(FolderCheckTest, TheConfigurationGivesOptionsExcludesAndTheWordList) {
    // The bare name Loose.bas also matches in the src folder, and ignore-remarks drops the mistke
    // at 6:43 of Main.frm.
    WriteBytes(repo(".lexicant.toml"), "exclude = [\"notes.txt\", \"Loose.bas\"]\n"
                                       "word-list = \"docs/words.txt\"\n"
                                       "[project]\n"
                                       "ignore-remarks = true\n");
    // The list has helo in small letters, and that is enough to accept Helo at 6:13 of Main.frm.
    WriteBytes(repo("docs/words.txt"), "# the project's own words\nhelo\n");
    // The user's own words and saved options are not those of the repository.
    WriteBytes(appFile("Custom.Dic"), "wrold\r\n");
    ProjectStateRec saved;
    saved.IsVBProject = VbTrue;
    SetDefaultOptions(saved);
    saved.QuotesOnly = VbFalse;
    WriteBytes(appFile("SETTINGS/App.vbp"), SettingsFileLines(saved).join("\r\n").toLatin1());
    WriteBytes(repo("Main.frm"), ReadBytes(repo("Main.frm")) + "Dim totl\r\n");
    ASSERT_EQ(check({repo(QString())}, {"vendor"}), CheckFound) << m_err.toStdString();
    EXPECT_EQ(lines(), QStringList({"Main.frm:3:25: Teh", "Main.frm:6:18: wrold",
                                    "src/Tools.bas:2:6: teh", "src/Tools.bas:2:10: stcok"}))
        << m_out.toStdString();

    // Without the configuration: the saved options (every line checked) and Custom.Dic.
    QFile::remove(repo(".lexicant.toml"));
    ASSERT_EQ(check({repo("App.vbp")}), CheckFound);
    // wrold is now accepted through Custom.Dic, whereas the run with the configuration still
    // reported it.
    EXPECT_FALSE(m_out.contains(": wrold")) << m_out.toStdString();
    EXPECT_TRUE(m_out.contains("Main.frm:8:5: totl")) << m_out.toStdString();

    // --config names one outside the tree.
    WriteBytes(workFile("other.toml"), "ignored-words = [\"Teh\", \"teh\"]\n");
    CheckRequest request;
    request.paths = {repo("App.vbp")};
    request.configFile = workFile("other.toml");
    ASSERT_EQ(check(request), CheckFound);
    // Teh and teh are gone through ignored-words. That wrold is back and totl at 8:5 is absent
    // shows that a configuration named in the request also sets aside Custom.Dic and the saved
    // options.
    EXPECT_EQ(lines(), QStringList({"Main.frm:6:13: Helo", "Main.frm:6:18: wrold",
                                    "Main.frm:6:43: mistke", "src/Tools.bas:2:10: stcok"}));
}

TEST_F(FolderCheckTest, AConfigurationWithAMistakeStopsTheCheckOfItsFiles) {
    // The second key lacks its final s, and the message must give its line, 2. The file name has
    // no leading dot here, so both spellings of the name are found.
    WriteBytes(repo("lexicant.toml"), "quotes-only = true\nignore-remark = true\n");
    // This file lies outside the repository and so outside the reach of its configuration. The run
    // as a whole must still end with CheckError.
    WriteBytes(workFile("elsewhere.txt"), "Helo\r\n");
    EXPECT_EQ(check({repo("App.vbp"), workFile("elsewhere.txt")}), CheckError);
    EXPECT_TRUE(m_err.contains(repo("lexicant.toml") + ":2: unknown option 'ignore-remark'"))
        << m_err.toStdString();
    EXPECT_FALSE(m_out.contains("Main.frm")) << m_out.toStdString();
}

TEST_F(FolderCheckTest, InlineMarkersMakeWordsKnownInTheirFile) {
    WriteBytes(repo("Main.frm"), "Private Sub Form_Load()\r\n"
                                 "    MsgBox \"Helo wrold\"\r\n"
                                 "    ' Lexicant: ignore wrold, helo\r\n"
                                 "End Sub\r\n");
    WriteBytes(repo("src/Tools.bas"), "s = \"Helo wrold\"\r\n");
    ASSERT_EQ(check({repo("App.vbp")}), CheckFound);
    EXPECT_EQ(lines(), QStringList({"src/Tools.bas:1:6: Helo", "src/Tools.bas:1:11: wrold"}));
}

// `lexicant --check -`: standard input under the name --stdin-filename gives, found by its
// extension and its folder's configuration.
TEST_F(FolderCheckTest, StandardInputIsCheckedUnderTheNameGiven) {
    WriteBytes(repo(".lexicant.toml"), "word-list = \"words.txt\"\n");
    WriteBytes(repo("words.txt"), "stcok\n");
    // Starts the program in the repository's folder, from which the relative name src/Form1.bas is
    // read; no such file exists there. LEXICANT_HOME points it to the test's own application
    // folder. The status goes out through a reference because the return value is the printed
    // text.
    const auto run = [this](const QStringList& arguments, int& status) {
        QProcess lexicant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LEXICANT_HOME", m_appDir.path());
        lexicant.setProcessEnvironment(env);
        lexicant.setWorkingDirectory(repo(QString()));
        lexicant.start(QStringLiteral(LEXICANT_BINARY), QStringList{"--check"} + arguments);
        lexicant.write("Dim wrold As Integer\r\ns = \"Helo stcok\" ' a mistke\r\n");
        // Ends the program's standard input. A reader that waits for the end of the text would
        // otherwise hang until the wait below runs out.
        lexicant.closeWriteChannel();
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(lexicant.waitForFinished(60000));
        status = lexicant.exitCode();
        return QString::fromUtf8(lexicant.readAllStandardOutput());
    };
    int status = 0;
    // As a .bas file its code is skipped, so wrold in the Dim line is not reported. stcok is
    // accepted through the word list of the configuration one folder above src.
    EXPECT_EQ(run({"--stdin-filename", "src/Form1.bas", "-"}, status),
              "src/Form1.bas:2:6: Helo\nsrc/Form1.bas:2:22: mistke\n");
    EXPECT_EQ(status, CheckFound);
    // Without a name it is a text file: every word of it.
    const QString text = run({"-"}, status);
    // Now wrold in the Dim line is reported as well, at 1:5. stcok stays accepted, so the
    // configuration applies to unnamed input too.
    EXPECT_TRUE(text.startsWith("-:1:5: wrold\n-:2:6: Helo\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("stcok")) << text.toStdString();
}

TEST(CheckCommandLine, TheOptionsOfFoldersConfigurationsAndFixes) {
    const CommandLine line =
        ParseCommandLine({"--check", "--exclude", "a/**", "--exclude=*.txt", "--config", "c.toml",
                          "--stdin-filename", "x.bas", "--fix", "--dry-run", "-", "src"});
    ASSERT_EQ(line.action, CommandLine::Action::Check) << line.error.toStdString();
    // --exclude may be repeated and takes its value as the next argument or after an equals sign;
    // the patterns keep their order.
    EXPECT_EQ(line.check.excludes, QStringList({"a/**", "*.txt"}));
    EXPECT_EQ(line.check.configFile, "c.toml");
    EXPECT_EQ(line.check.stdinFilename, "x.bas");
    EXPECT_TRUE(line.check.fix && line.check.dryRun);
    // A lone dash is a path, not an option, and may stand among others.
    EXPECT_EQ(line.check.paths, QStringList({"-", "src"}));
    // Each error is only the beginning of the message, so the rest of its wording may change
    // without breaking the test.
    const struct {
        QStringList arguments;
        const char* error;
    } bad[] = {
        {{"--check", "--dry-run", "x"}, "--dry-run goes with --fix"},
        {{"--check", "--fix", "--format", "json", "x"}, "--fix prints text"},
        {{"--check", "--stdin-filename", "x.bas", "y"}, "--stdin-filename goes with the path -"},
        {{"--check", "--exclude"}, "--exclude needs a glob pattern"},
        {{"--check", "--fix", "--options", "o.vbp", "x"}, "--fix uses the options of each"},
        {{"--exclude", "x", "y"}, "this option needs --check"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.arguments.join(' ').toStdString());
        const CommandLine wrong = ParseCommandLine(b.arguments);
        EXPECT_EQ(wrong.action, CommandLine::Action::Error);
        EXPECT_TRUE(wrong.error.startsWith(b.error)) << wrong.error.toStdString();
    }
    for (const char* option : {"--exclude", "--stdin-filename", "--config", "--fix", "--dry-run"})
        EXPECT_TRUE(UsageText().contains(option)) << option;
}

// An entry in small letters also serves the capitalised and the all-capitals word: teh gives The
// for Teh and THE for TEH, but nothing for the mixed tEh. An entry with a capital, such as Saev,
// matches exactly as written. An empty result means that there is no replacement.
TEST(CheckFix, ReplacementsKeepTheWordsCase) {
    const std::vector<std::pair<QString, QString>> table{{"teh", "the"}, {"Saev", "Save"}};
    const struct {
        const char* word;
        const char* correction;
    } cases[] = {{"teh", "the"},   {"Teh", "The"}, {"TEH", "THE"}, {"tEh", ""},
                 {"Saev", "Save"}, {"saev", ""},   {"SAEV", ""},   {"the", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplacementFor(table, c.word), c.correction) << c.word;
}

TEST(CheckFix, TheDiffHasHunksWithThreeLinesOfContext) {
    QStringList before, after;
    for (int i = 1; i <= 20; ++i)
        before << QString("line %1").arg(i);
    after = before;
    after[1] = "line two";
    after[3] = "line four";
    after[4] = "line five";
    after[15] = "line sixteen";
    EXPECT_EQ(UnifiedDiff("a.txt", before, after).toStdString(),
              "--- a.txt\n+++ a.txt\n"
              "@@ -1,8 +1,8 @@\n line 1\n-line 2\n+line two\n line 3\n-line 4\n-line 5\n"
              "+line four\n+line five\n line 6\n line 7\n line 8\n"
              "@@ -13,7 +13,7 @@\n line 13\n line 14\n line 15\n-line 16\n+line sixteen\n"
              " line 17\n line 18\n line 19\n");
    EXPECT_EQ(UnifiedDiff("a.txt", before, before), QString());
    after[19] = "line twenty";
    // The last argument stands for a text without a closing line break. The marker then follows
    // both the old and the new last line.
    EXPECT_TRUE(UnifiedDiff("a.txt", before, after, true)
                    .endsWith("-line 20\n\\ No newline at end of file\n+line twenty\n"
                              "\\ No newline at end of file\n"));
}

TEST_F(FolderCheckTest, FixMakesOnlyTheListedReplacementsAndDryRunShowsThem) {
    // Without a table of replacements a fix is a check: nothing is written, backed up or logged.
    CheckRequest plain;
    plain.paths = {repo("App.vbp")};
    plain.fix = true;
    ASSERT_EQ(check(plain), CheckFound) << m_err.toStdString();
    // Four findings in Main.frm and two in Tools.bas, the same as a plain check of the project
    // gives.
    EXPECT_EQ(lines().size(), 6) << m_out.toStdString();
    EXPECT_FALSE(m_out.contains("->"));
    EXPECT_FALSE(QFileInfo::exists(appFile("BACKUPS")));

    // The entry teh has to correct Teh in the form as well as teh in the module. wrold and mistke
    // are left out on purpose, so that some findings have no correction.
    WriteBytes(repo(".lexicant.toml"),
               "[replace]\n"
               "teh = \"the\"\n"
               "stcok = \"stock\"\n"
               "Helo = \"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\"\n");
    // Read before any run, as these bytes serve three times: to show that the dry run writes
    // nothing, to build the expected result, and to compare with the backups.
    const QByteArray mainBefore = ReadBytes(repo("Main.frm"));
    const QByteArray toolsBefore = ReadBytes(repo("src/Tools.bas"));
    CheckRequest request;
    request.paths = {repo("App.vbp")};
    request.fix = true;
    request.dryRun = true;
    ASSERT_EQ(check(request), CheckFound) << m_err.toStdString();
    const QString d = repo(QString());
    // Lines that end in CR LF keep their CR, so that the diff applies to the files.
    EXPECT_TRUE(m_out.contains("+s = \"the stock\"\r\n")) << m_out.toStdString();
    // The line endings were tested just above, so the CRs can go and the expected diff can be
    // written with plain line feeds.
    m_out.remove('\r');
    EXPECT_EQ(m_out.toStdString(),
              ("--- " + d + "Main.frm\n+++ " + d +
               "Main.frm\n@@ -1,6 +1,6 @@\n VERSION 4.00\n"
               " Begin VB.Form frmMain\n-   Caption         =   \"Teh Main\"\n"
               "+   Caption         =   \"The Main\"\n End\n Private Sub Form_Load()\n"
               "     MsgBox \"Helo wrold\" ' a remark with a mistke\n"
               "--- " +
               d + "src/Tools.bas\n+++ " + d +
               "src/Tools.bas\n@@ -1,2 +1,2 @@\n"
               " Attribute VB_Name = \"Tools\"\n-s = \"teh stcok\"\n+s = \"the stock\"\n")
                  .toStdString());
    // The Cyrillic correction does not fit the file's code page; the words not listed stay.
    EXPECT_TRUE(m_err.contains("Main.frm:6:13: Helo -> \u041f\u0440\u0438\u0432\u0435\u0442: the "
                               "file's code page cannot hold the correction"))
        << m_err.toStdString();
    EXPECT_TRUE(m_err.contains("Main.frm:6:18: wrold\n")) << m_err.toStdString();
    EXPECT_EQ(ReadBytes(repo("Main.frm")), mainBefore);
    EXPECT_EQ(ReadBytes(repo("src/Tools.bas")), toolsBefore);

    // The fix itself writes what the diff showed, with the backups and the log of a run.
    request.dryRun = false;
    ASSERT_EQ(check(request), CheckFound) << m_err.toStdString();
    // Outside a dry run, corrected and uncorrected words are listed together, and the arrow marks
    // those that were corrected. Helo has none because its correction could not be written.
    EXPECT_EQ(lines(),
              QStringList({"Main.frm:3:25: Teh -> The", "Main.frm:6:13: Helo",
                           "Main.frm:6:18: wrold", "Main.frm:6:43: mistke",
                           "src/Tools.bas:2:6: teh -> the", "src/Tools.bas:2:10: stcok -> stock"}))
        << m_out.toStdString();
    // The expected file is the old one with only the caption replaced, so a change to any other
    // byte, line endings included, fails the test.
    QByteArray mainAfter = mainBefore;
    mainAfter.replace("\"Teh Main\"", "\"The Main\"");
    EXPECT_EQ(ReadBytes(repo("Main.frm")), mainAfter);
    EXPECT_EQ(ReadBytes(repo("src/Tools.bas")),
              "Attribute VB_Name = \"Tools\"\r\ns = \"the stock\"\r\n");
    // A backup's name ends in 1 in place of the last letter of its extension, and the src folder
    // is not repeated in its path.
    EXPECT_EQ(ReadBytes(appFile("BACKUPS/Main.fr1")), mainBefore);
    EXPECT_EQ(ReadBytes(appFile("BACKUPS/Tools.ba1")), toolsBefore);
    EXPECT_TRUE(ReadBytes(appFile("LOG/App.LOG")).contains("Main.frm saved to disk."));

    // Nothing listed is left: a second fix finds only the words the table does not list.
    ASSERT_EQ(check(request), CheckFound);
    // Helo is still in the table, but its correction still does not fit, so it too is printed
    // without an arrow.
    EXPECT_FALSE(m_out.contains("->")) << m_out.toStdString();
}

} // namespace
