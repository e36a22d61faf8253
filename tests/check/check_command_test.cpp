/*
 * Runs the check on small projects and texts written into a work folder and compares its exit
 * status, output and error stream with what is expected. The tests mostly go through check(),
 * which fills a CheckRequest, calls RunCheck and leaves the two streams in m_out and m_err until
 * the next call. SetUp writes a shared project, and many expected lines and columns are counted
 * from its bytes. Saved options take effect through files put into the SETTINGS folder before the
 * call. The last test starts the built program instead, to see its arguments, streams and exit
 * code from outside.
 */
#include "check/check_command.h"

#include "common/state.h"
#include "settings/project_settings.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A project of a form, a module in UTF-8 and a binary form.
class CheckTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        // A Form line carries the path alone; a Module line has a name, a semicolon and then the
        // path. Main.frm before Tools.bas is also the order in which the expected outputs list
        // their words.
        WriteBytes(work("App.vbp"), "Type=Exe\r\n"
                                    "Form=Main.frm\r\n"
                                    "Module=Tools; Tools.bas\r\n"
                                    "Form=Binary.frm\r\n");
        WriteBytes(work("Main.frm"), "VERSION 4.00\r\n"
                                     "Begin VB.Form frmMain\r\n"
                                     "   Caption         =   \"E&xti\"\r\n"
                                     "End\r\n"
                                     "Private Sub Form_Load()\r\n"
                                     "    MsgBox \"Helo wrold\" ' a remark with a mistke\r\n"
                                     "End Sub\r\n");
        WriteBytes(work("Tools.bas"), "Attribute VB_Name = \"Tools\"\n"
                                      "Declare Function GetTickCount Lib \"kernl\" () As Long\n"
                                      "s = \"Caf\xc3\xab mistke\"\n"
                                      "t = \"\xf0\x9f\x98\x80 Helo\"\n");
        // The length is given because the third byte is NUL, where a plain string would end. The
        // Helo behind it must not be reported, since the file does not count as text.
        WriteBytes(work("Binary.frm"), QByteArray("\xfc\x03\x00\x01Helo", 8));
    }

    QString work(const QString& sName) const { return workFile(sName); }

    // The check as `lexicant --check` runs it: the exit status, with what it printed.
    int check(const QStringList& paths, CheckFormat format = CheckFormat::Text, int jobs = 2,
              const QString& sOptionsFile = {}, bool statistics = false) {
        // A new request for each call, so no setting carries over from one run to the next.
        // Suggestions and excludes are not among the parameters: tests that need them fill a
        // CheckRequest of their own.
        CheckRequest request;
        request.paths = paths;
        request.format = format;
        request.jobs = jobs;
        request.optionsFile = sOptionsFile;
        request.statistics = statistics;
        // Emptied first, so that after several calls in one test the strings hold the last run
        // only. A test that compares runs has to copy m_out before it calls again.
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out);
        QTextStream err(&m_err);
        return RunCheck(request, out, err);
    }

    QString m_out;
    QString m_err;
};

// The whole output is compared, so a word too many fails the test as surely as a missing one.
// Binary.frm shows up on the error stream alone, and the status is still CheckFound.
TEST_F(CheckTest, TextOutputNamesEveryReportedWordWhereItStands) {
    EXPECT_EQ(check({work("App.vbp")}), CheckFound);
    const QString d = work(QString());
    EXPECT_EQ(m_out.toStdString(), (d + "/Main.frm:3:25: Exti\n" +   // the "&" is not in the word
                                    d + "/Main.frm:6:13: Helo\n" +   //
                                    d + "/Main.frm:6:18: wrold\n" +  //
                                    d + "/Main.frm:6:43: mistke\n" + // a remark
                                    // A file in UTF-8; "Caf\u00eb", accented, is another
                                    // language's word.
                                    d + "/Tools.bas:3:11: mistke\n" + // columns count characters
                                    d + "/Tools.bas:4:8: Helo\n")     // not UTF-16 units
                                       .toStdString());
    EXPECT_TRUE(m_err.contains(d + "/Binary.frm: not a text file")) << m_err.toStdString();
}

TEST_F(CheckTest, JsonAndSarifCarryTheSameWords) {
    ASSERT_EQ(check({work("App.vbp")}, CheckFormat::Json), CheckFound);
    QJsonParseError error{};
    const QJsonArray words = QJsonDocument::fromJson(m_out.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << m_out.toStdString();
    ASSERT_EQ(words.size(), 6);
    const QJsonObject remark = words[3].toObject();
    EXPECT_EQ(remark["path"].toString(), work("Main.frm"));
    EXPECT_EQ(remark["line"].toInt(), 6);
    EXPECT_EQ(remark["column"].toInt(), 43);
    EXPECT_EQ(remark["word"].toString(), "mistke");
    EXPECT_EQ(remark["kind"].toString(), "remark");
    EXPECT_EQ(words[1].toObject()["kind"].toString(), "string");
    // Without request.suggest the key is left out altogether, rather than written with an empty
    // list.
    EXPECT_FALSE(remark.contains("suggestions"));

    ASSERT_EQ(check({work("App.vbp")}, CheckFormat::Sarif), CheckFound);
    const QJsonObject log = QJsonDocument::fromJson(m_out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(log["version"].toString(), "2.1.0");
    const QJsonObject run = log["runs"].toArray()[0].toObject();
    EXPECT_EQ(run["tool"].toObject()["driver"].toObject()["name"].toString(), "Lexicant");
    EXPECT_EQ(run["columnKind"].toString(), "unicodeCodePoints");
    const QJsonArray results = run["results"].toArray();
    ASSERT_EQ(results.size(), 6);
    const QJsonObject where =
        results[5].toObject()["locations"].toArray()[0].toObject()["physicalLocation"].toObject();
    // Relative to the folder the check ran in.
    EXPECT_EQ(where["artifactLocation"].toObject()["uri"].toString(),
              QDir::current().relativeFilePath(work("Tools.bas")));
    EXPECT_EQ(where["region"].toObject()["startLine"].toInt(), 4);
    EXPECT_EQ(where["region"].toObject()["startColumn"].toInt(), 8);
    EXPECT_EQ(where["region"].toObject()["endColumn"].toInt(), 12);
    EXPECT_EQ(results[5].toObject()["ruleId"].toString(), "misspelled-word");
}

TEST_F(CheckTest, SuggestionsComeWhenAskedFor) {
    WriteBytes(work("note.txt"), "Helo there\r\n");
    CheckRequest request;
    request.paths = {work("note.txt")};
    request.suggest = true;
    QTextStream out(&m_out), err(&m_err);
    EXPECT_EQ(RunCheck(request, out, err), CheckFound);
    // In text output the suggestions follow the word in brackets. Only the opening bracket and the
    // presence of Hello are tested, so the order and number of the suggestions may change with the
    // dictionary.
    EXPECT_TRUE(m_out.startsWith(work("note.txt") + ":1:1: Helo (")) << m_out.toStdString();
    EXPECT_TRUE(m_out.contains("Hello")) << m_out.toStdString();
}

TEST_F(CheckTest, ExitStatusAndMessagesForCleanFoundAndBadInput) {
    WriteBytes(work("clean.txt"), "All is well.\r\n");
    WriteBytes(work("letter.doc"), QByteArray(300, '\0'));
    QDir().mkpath(work("folder"));
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. If the check opened the file before looking at its type, this test would hang
    // instead of failing.
    ASSERT_EQ(mkfifo(work("pipe").toLocal8Bit().constData(), 0600), 0);
    // Short.vbp is handed over as an options file below, not as a project. Broken.vbp is a project
    // whose Module line lacks the semicolon and the path.
    WriteBytes(work("Short.vbp"), "1\r\nTrue\r\n");
    WriteBytes(work("Broken.vbp"), "Module=Tools\r\n");
    const struct {
        QStringList paths;
        QString options;
        int status;
        const char* message; // in the error stream
    } cases[] = {
        {{work("clean.txt")}, {}, CheckClean, ""},
        {{work("App.vbp")}, {}, CheckFound, ""},
        {{work("missing.vbp")}, {}, CheckError, "missing.vbp: no such file"},
        {{work("folder")}, {}, CheckError, "folder: holds no project or text file to check"},
        {{work("pipe")}, {}, CheckError, "pipe: not a regular file"},
        {{work("letter.doc")}, {}, CheckError, "letter.doc: not a text file"},
        {{work("clean.txt"), work("missing.txt")}, {}, CheckError, "missing.txt: no such file"},
        {{work("Broken.vbp")}, {}, CheckError, "Broken.vbp: Invalid procedure call"},
        {{work("clean.txt")}, work("Short.vbp"), CheckError, "Short.vbp: not a settings file"},
        {{work("clean.txt")}, work("nothing.vbp"), CheckError, "nothing.vbp: no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths.join(' ').toStdString());
        EXPECT_EQ(check(c.paths, CheckFormat::Text, 2, c.options), c.status);
        EXPECT_TRUE(m_err.contains(QLatin1String(c.message))) << m_err.toStdString();
        // The failing rows hold no misspelling that could be reported, so nothing may be printed.
        // That is not a rule for errors in general: when a bad path is given together with a
        // project that has misspelled words, those words are printed and the status is still
        // CheckError.
        if (c.status == CheckError) {
            EXPECT_TRUE(m_out.isEmpty()) << m_out.toStdString();
        }
    }
}

// A pipe or a device in a project is never read, and counts as a file that could not be checked.
TEST_F(CheckTest, APipeOrDeviceInAProjectIsNeverRead) {
    // The pipe has no writer and is named twice, as a module and as a form, while /dev/zero never
    // comes to an end: reading either would keep the test from finishing. No member of Odd.vbp can
    // be checked, hence CheckError, where App.vbp gives CheckFound in spite of its binary form.
    ASSERT_EQ(mkfifo(work("pipe.bas").toLocal8Bit().constData(), 0600), 0);
    WriteBytes(work("Odd.vbp"), "Module=Pipe; pipe.bas\r\nModule=Zero; /dev/zero\r\n"
                                "Form=pipe.bas\r\n");
    EXPECT_EQ(check({work("Odd.vbp")}), CheckError);
    EXPECT_TRUE(m_err.contains(work("pipe.bas") + ": not a regular file")) << m_err.toStdString();
    EXPECT_TRUE(m_err.contains("/dev/zero: not a regular file")) << m_err.toStdString();
}

TEST_F(CheckTest, FilesOutsideTheProjectAreNamedAndCheckedAllTheSame) {
    WriteBytes(workFile("Other/Far.bas"), "s = \"Helo\"\r\n");
    // Member paths start from the folder of the project file and use backslashes: seen from Sub,
    // the first is Other/Far.bas in the work folder. The second is the Tools.bas that SetUp wrote,
    // which lies outside Sub as well.
    WriteBytes(work("Sub/Out.vbp"), "Module=Far; ..\\Other\\Far.bas\r\n"
                                    "Module=Tools; ..\\Tools.bas\r\n");
    const QByteArray before = ReadBytes(workFile("Other/Far.bas"));
    EXPECT_EQ(check({work("Sub/Out.vbp")}), CheckFound);
    EXPECT_TRUE(m_out.contains("Far.bas:1:6: Helo")) << m_out.toStdString();
    for (const QString& file : {workFile("Other/Far.bas"), work("Tools.bas")})
        EXPECT_TRUE(m_err.contains(file + ": outside the project's folder, checked all the same"))
            << m_err.toStdString();
    EXPECT_EQ(ReadBytes(workFile("Other/Far.bas")), before);
}

TEST_F(CheckTest, TheProjectsSavedOptionsOrAnOptionsFileDecide) {
    // Remarks left out in the project's saved options; whole lines in an options file.
    ProjectStateRec saved;
    saved.IsVBProject = VbTrue;
    SetDefaultOptions(saved);
    // Set after SetDefaultOptions, so that the defaults cannot overwrite it.
    saved.IgnoreRemarks = VbTrue;
    QDir(m_appDir.path()).mkdir("SETTINGS");
    WriteBytes(appFile("SETTINGS/App.vbp"), SettingsFileLines(saved).join("\r\n").toLatin1());
    EXPECT_EQ(check({work("Main.frm")}), CheckFound); // a text file: remarks are its text
    ASSERT_EQ(check({work("App.vbp")}), CheckFound);
    EXPECT_FALSE(m_out.contains("6:43: mistke")) << m_out.toStdString();
    EXPECT_TRUE(m_out.contains("6:13: Helo"));

    // A copy of the saved options, so IgnoreRemarks is still on, and the saved file in SETTINGS
    // stays in place. The remark's mistke coming back therefore shows two things: the options file
    // wins over the saved options, and with QuotesOnly off IgnoreRemarks no longer hides a remark.
    ProjectStateRec all = saved;
    all.QuotesOnly = VbFalse;
    WriteBytes(work("All.vbp"), SettingsFileLines(all).join("\r\n").toLatin1());
    WriteBytes(work("All.STR"), "");
    ASSERT_EQ(check({work("App.vbp")}, CheckFormat::Text, 2, work("All.vbp")), CheckFound);
    // Whole lines: the remark is checked as any other text of the line.
    EXPECT_TRUE(m_out.contains("Main.frm:6:43: mistke")) << m_out.toStdString();
}

// The words of the project's ignore list, kept with its options, are passed over by the check as
// by a run.
TEST_F(CheckTest, TheProjectsIgnoreListIsPassedOver) {
    QDir(m_appDir.path()).mkdir("SETTINGS");
    // The file is named after the project file with .opt added, and semicolons part the words. The
    // patterns below start with a colon and a blank, which stand between column and word in an
    // output line, so they look for reported words and not for parts of a path.
    WriteBytes(appFile("SETTINGS/App.vbp.opt"), "IgnoredWords=Helo;mistke\r\n");
    ASSERT_EQ(check({work("App.vbp")}), CheckFound);
    EXPECT_FALSE(m_out.contains(": Helo")) << m_out.toStdString();
    EXPECT_FALSE(m_out.contains(": mistke")) << m_out.toStdString();
    EXPECT_TRUE(m_out.contains("6:18: wrold")) << m_out.toStdString();
}

// A word that several files of the project use and that no dictionary word is near is reported
// as the project's own: once the whole project is checked, in every format, and only while the
// option asks for it. A slip in as many files, or such a word in one file, stays a plain one.
TEST_F(CheckTest, WordsOfTheProjectsOwnAreReportedAsSuch) {
    WriteBytes(work("Own.vbp"), "Module=A; a.bas\r\nModule=B; b.bas\r\nModule=C; c.bas\r\n");
    WriteBytes(work("a.bas"), "s = \"Welcome to Zorblax\" ' wrold\r\n");
    WriteBytes(work("b.bas"), "s = \"zorblax is ready\" ' wrold\r\n");
    WriteBytes(work("c.bas"), "s = \"Quixbrand only here\"\r\n");
    ASSERT_EQ(check({work("Own.vbp")}), CheckFound);
    const QString d = work(QString());
    EXPECT_EQ(m_out.toStdString(), (d + "/a.bas:1:17: Zorblax (project word)\n" + //
                                    d + "/a.bas:1:28: wrold\n" +                  //
                                    d + "/b.bas:1:6: zorblax (project word)\n" +  // any case
                                    d + "/b.bas:1:26: wrold\n" +                  // near "world"
                                    d + "/c.bas:1:6: Quixbrand\n")                // one file
                                       .toStdString());

    ASSERT_EQ(check({work("Own.vbp")}, CheckFormat::Json), CheckFound);
    const QJsonArray words = QJsonDocument::fromJson(m_out.toUtf8()).array();
    ASSERT_EQ(words.size(), 5);
    EXPECT_EQ(words[0].toObject()["rule"].toString(), "project-word");
    EXPECT_EQ(words[1].toObject()["rule"].toString(), "misspelled-word");
    ASSERT_EQ(check({work("Own.vbp")}, CheckFormat::Sarif), CheckFound);
    const QJsonObject run =
        QJsonDocument::fromJson(m_out.toUtf8()).object()["runs"].toArray()[0].toObject();
    const QJsonObject own = run["results"].toArray()[0].toObject();
    EXPECT_EQ(own["ruleId"].toString(), "project-word");
    EXPECT_EQ(own["level"].toString(), "note");
    const QJsonArray rules = run["tool"].toObject()["driver"].toObject()["rules"].toArray();
    // ruleIndex is a position in the driver's rules array and has to agree with ruleId; otherwise
    // a reader of the log that goes by the index would be shown another rule.
    EXPECT_EQ(rules[own["ruleIndex"].toInt()].toObject()["id"].toString(), "project-word");

    QDir(m_appDir.path()).mkdir("SETTINGS");
    // With the option off the word is still reported and only its mark goes. The line break
    // straight after Zorblax in the last pattern proves that nothing follows the word.
    WriteBytes(appFile("SETTINGS/Own.vbp.opt"), "ProjectWordsList=False\r\n");
    ASSERT_EQ(check({work("Own.vbp")}), CheckFound);
    EXPECT_FALSE(m_out.contains("(project word)")) << m_out.toStdString();
    EXPECT_TRUE(m_out.contains("a.bas:1:17: Zorblax\n")) << m_out.toStdString();
}

// A project's own names pass over its texts' words from whichever of its files they come: one
// checked later, one an exclude leaves out, one another project named before has checked
// already. A name in few places one slip from a common word is still asked about.
TEST_F(CheckTest, TheProjectsNamesComeFromAllOfItsFiles) {
    WriteBytes(work("Names.vbp"), "Type=Exe\r\nModule=First; First.bas\r\n"
                                  "Module=Second; Second.bas\r\nModule=Left; Left.bas\r\n");
    WriteBytes(work("Other.vbp"), "Type=Exe\r\nModule=Second; Second.bas\r\n"
                                  "Module=Third; Third.bas\r\n");
    // The odd words of this remark try different sources of names. Zorbtab is declared in
    // Second.bas, which the project lists after this file, and Quuxlet only in Left.bas, which is
    // excluded below. Lable is declared as well, but in one place and one slip from "Label", so it
    // is still reported, at column 57.
    WriteBytes(work("First.bas"),
               "' the Zorbtab and Quuxlet routines have a mistke in the Lable\r\n");
    WriteBytes(work("Second.bas"), "Public Sub Zorbtab()\r\nDim Lable As Integer\r\nEnd Sub\r\n");
    WriteBytes(work("Left.bas"), "Public Sub Quuxlet()\r\nEnd Sub\r\n");
    // Zorbtab is known here only through Second.bas. Both projects list that file, and its names
    // have to count for Other.vbp although Names.vbp comes first.
    WriteBytes(work("Third.bas"), "' the Zorbtab routine has a mistke\r\n");
    // One job and three must give the same output, so the names may not depend on which file
    // happens to be read first.
    for (const int jobs : {1, 3}) {
        CheckRequest request;
        request.paths = {work("Names.vbp"), work("Other.vbp")};
        request.excludes = {"Left.bas"};
        request.jobs = jobs;
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        ASSERT_EQ(RunCheck(request, outStream, errStream), CheckFound) << err.toStdString();
        out.replace(work(QString()) + "/", QString());
        EXPECT_EQ(out.toStdString(), "First.bas:1:43: mistke\nFirst.bas:1:57: Lable\n"
                                     "Third.bas:1:29: mistke\n")
            << jobs << " jobs";
    }
    // Without its project, a file's words are all asked about.
    ASSERT_EQ(check({work("Third.bas")}), CheckFound);
    EXPECT_TRUE(m_out.contains(":1:7: Zorbtab")) << m_out.toStdString();
}

// Lines of code without a string or a remark are not decoded; every other line is checked, in
// UTF-8 and in Windows-1252 alike.
TEST_F(CheckTest, EveryLineWithAStringOrRemarkIsChecked) {
    const QByteArray lines = "Dim remainder As Long\r\n"
                             "x = 1: Rem a mistke\r\n"
                             "REM a mistke\r\n"
                             "    ' a mistke\r\n"
                             "s = \"a mistke\"\r\n"
                             "y = 2\r\n";
    // The accented letter is the two bytes C3 A9 in UTF-8 and the single byte E9 in Windows-1252.
    // A lone E9 before a line end is not valid UTF-8, so this first line tells the encodings
    // apart; the rest is plain ASCII, and one expected output serves both.
    for (const QByteArray& first : {QByteArray("' Caf\xc3\xa9\r\n"), QByteArray("' Caf\xe9\r\n")}) {
        WriteBytes(work("Lines.bas"), first + lines);
        WriteBytes(work("Lines.vbp"), "Type=Exe\r\nModule=Lines; Lines.bas\r\n");
        ASSERT_EQ(check({work("Lines.vbp")}), CheckFound) << m_err.toStdString();
        QString out = m_out;
        out.replace(work(QString()) + "/", QString());
        EXPECT_EQ(out.toStdString(), "Lines.bas:3:14: mistke\nLines.bas:4:7: mistke\n"
                                     "Lines.bas:5:9: mistke\nLines.bas:6:8: mistke\n");
    }
}

TEST_F(CheckTest, TheOrderAndTheWordsDoNotDependOnTheNumberOfJobs) {
    QByteArray project;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("m%1.bas").arg(i, 2, 10, QLatin1Char('0'));
        QByteArray body;
        // The files get 50, 87, 124, 161 or 198 lines, so with several jobs a short file can be
        // done before a longer one listed ahead of it. Helo falls on other lines as i % 9 changes,
        // which gives neighbouring files different words to report.
        for (int n = 0; n < 50 + 37 * (i % 5); ++n)
            body += "s = \"Line " + QByteArray::number(n) + (n % 9 == i % 9 ? " Helo" : " fine") +
                    "\" ' wrold " + QByteArray::number(i) + "\r\n";
        WriteBytes(work(name), body);
        project += "Module=M" + QByteArray::number(i) + "; " + name.toLatin1() + "\r\n";
    }
    WriteBytes(work("Many.vbp"), project);
    ASSERT_EQ(check({work("Many.vbp")}, CheckFormat::Text, 1), CheckFound);
    const QString one = m_out;
    for (const int jobs : {2, 3, 8}) {
        ASSERT_EQ(check({work("Many.vbp")}, CheckFormat::Text, jobs), CheckFound);
        EXPECT_EQ(m_out, one) << jobs << " jobs";
    }
    EXPECT_TRUE(one.startsWith(work("m00.bas") + ":1:"));
    // Keeps the comparison from passing on nearly empty outputs: each generated line has wrold in
    // its remark and no file has fewer than 50 lines, so 40 files give well over 2000 entries.
    EXPECT_GT(one.count('\n'), 40 * 50);
}

TEST_F(CheckTest, NothingIsWrittenAndStatisticsCountWhatWasChecked) {
    // Lists path, size and modification time, so that a file added, removed, resized or rewritten
    // changes the list. Hidden entries are taken in to catch a dot file left behind, and the list
    // is sorted because QDirIterator promises no order.
    const auto snapshot = [](const QString& sFolder) {
        QStringList entries;
        for (QDirIterator it(sFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QFileInfo info(it.next());
            entries << info.filePath() + " " + QString::number(info.size()) + " " +
                           info.lastModified().toString(Qt::ISODateWithMs);
        }
        entries.sort();
        return entries;
    };
    const QStringList workBefore = snapshot(work(QString()));
    const QStringList appBefore = snapshot(m_appDir.path());
    ASSERT_EQ(check({work("App.vbp")}, CheckFormat::Text, 2, {}, true), CheckFound);
    EXPECT_EQ(snapshot(work(QString())), workBefore);
    EXPECT_EQ(snapshot(m_appDir.path()), appBefore);
    // Binary.frm is not counted: the two files are Main.frm with 7 lines and Tools.bas with 4,
    // together 11. The figures go to the error stream after the message about Binary.frm, hence
    // endsWith and not a comparison of the whole.
    EXPECT_TRUE(m_err.endsWith("Files processed: 2\nLines processed: 11\nWords examined: 12\n"
                               "Words reported: 6\n"))
        << m_err.toStdString();
}

// The program itself, started as a script would start it: no display, no platform named.
TEST(CheckProgramTest, RunsWithoutADisplay) {
    QProcess lexicant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Taken out of a copy, so the test's own environment stays as it is. The process object keeps
    // the reduced environment for the later starts too.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    lexicant.setProcessEnvironment(env);
    lexicant.start(QStringLiteral(LEXICANT_BINARY),
                   {"--check", SourceDir() + "/examples/text/Notes.txt"});
    // The limit is in milliseconds. On a timeout the assertion ends the test here, before an exit
    // code is read from a program that is still running.
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    EXPECT_EQ(lexicant.exitCode(), CheckFound) << lexicant.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(lexicant.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(SourceDir() + "/examples/text/Notes.txt:4:56: descripton\n"))
        << out.toStdString();

    lexicant.start(QStringLiteral(LEXICANT_BINARY), {"--help"});
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    EXPECT_EQ(lexicant.exitCode(), 0);
    EXPECT_TRUE(lexicant.readAllStandardOutput().startsWith("Usage: lexicant"));

    lexicant.start(QStringLiteral(LEXICANT_BINARY), {"--check", "--bogus", "x"});
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    EXPECT_EQ(lexicant.exitCode(), CheckError);
    // The whole error stream is compared: "x" names no file, yet the only complaint is about the
    // option.
    EXPECT_EQ(lexicant.readAllStandardError(),
              "lexicant: unknown option '--bogus' (see lexicant --help)\n");
}

} // namespace
