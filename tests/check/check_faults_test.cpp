// The check as a CI step runs it: from the root of a repository, on relative paths, trusting its
// exit status. Each case of the table is a way the check once reported failure as success or
// printed paths that name no file.

#include "check/check_command.h"

#include "tests/support/test_app.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Runs the check with a current folder of its own, as a CI step in a repository's root.
class CheckFromRootTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        m_before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workFile(QString())));
    }
    void TearDown() override {
        QDir::setCurrent(m_before);
        AppFolderTest::TearDown();
    }

    int check(const QStringList& paths, CheckFormat format = CheckFormat::Text,
              bool suggest = false) {
        CheckRequest request;
        request.paths = paths;
        request.format = format;
        request.suggest = suggest;
        request.jobs = 2;
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out);
        QTextStream err(&m_err);
        return RunCheck(request, out, err);
    }

    QString m_out;
    QString m_err;

private:
    QString m_before;
};

// A project whose files are named in other letter cases and folders than they stand on disk,
// and beside it files that the check once could not judge.
void WriteFaultFiles(const QString& root) {
    WriteBytes(root + "/proj/App.vbp", "Form=frmMain.frm\r\n"
                                       "Module=Tools; sub\\..\\Tools.bas\r\n"
                                       "Form=.\\ADDRESS.FRM\r\n");
    WriteBytes(root + "/proj/frmMain.frm", "VERSION 4.00\r\nBegin VB.Form frmMain\r\nEnd\r\n"
                                           "s = \"Helo\"\r\n");
    WriteBytes(root + "/proj/Tools.bas", "s = \"wrold\"\r\n");
    WriteBytes(root + "/proj/Address.frm", "VERSION 4.00\r\nBegin VB.Form frmAddress\r\nEnd\r\n"
                                           "s = \"adres\"\r\n");
    // What "sub\..\Tools.bas" once found: a file of the folder above the project's.
    WriteBytes(root + "/Tools.bas", "s = \"decoyy\"\r\n");
    WriteBytes(root + "/other/B.vbp", "Module=B; B.bas\r\n");
    WriteBytes(root + "/other/B.bas", "s = \"mistke\"\r\n");
    WriteBytes(root + "/Gone.vbp", "Module=A; A.bas\r\nForm=Binary.frm\r\n");
    WriteBytes(root + "/Binary.frm", QByteArray("\xfc\x03\x00\x01Helo", 8));
    WriteBytes(root + "/nul.txt", QByteArray("Helo\0there\r\n", 12));
    // Texts in code pages other than Windows-1252: Cyrillic, Japanese, Greek.
    WriteBytes(root + "/cyr.txt", "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0 Helo \xf1\xeb\xee\xe2"
                                  "\xee \xe4\xeb\xff \xef\xf0\xee\xe2\xe5\xf0\xea\xe8\r\n");
    WriteBytes(root + "/sjis.txt", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd Helo "
                                   "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\r\n");
    WriteBytes(root + "/greek.txt", "\xca\xe1\xeb\xe7\xec\xdd\xf1\xe1 Helo \xea\xfc\xf3\xec\xe5 "
                                    "\xea\xe1\xe9 \xf6\xdf\xeb\xef\xe9\r\n");
    WriteBytes(root + "/rep.txt", "This is the the end.\r\n");
}

const QString kProjectWords = QStringLiteral("proj/frmMain.frm:4:6: Helo\n"
                                             "proj/Tools.bas:1:6: wrold\n"
                                             "proj/Address.frm:4:6: adres\n");

TEST_F(CheckFromRootTest, EachFaultOfTheCheckIsMended) {
    WriteFaultFiles(workFile(QString()));
    const struct {
        const char* fault;
        QString folder; // the current folder, below the root
        QStringList paths;
        int status;
        QString out;     // the whole output
        const char* err; // in the error stream
    } cases[] = {
        {"relative path: members under the project's folder twice",
         "",
         {"proj/App.vbp"},
         CheckFound,
         kProjectWords,
         ""},
        {"./ in front of the project", "", {"./proj/App.vbp"}, CheckFound, kProjectWords, ""},
        {".. in the project's path", "", {"proj/../proj/App.vbp"}, CheckFound, kProjectWords, ""},
        {"a project in the current folder: ./ runs",
         "proj",
         {"App.vbp"},
         CheckFound,
         "frmMain.frm:4:6: Helo\nTools.bas:1:6: wrold\nAddress.frm:4:6: adres\n",
         ""},
        {"a project in a folder above",
         "other",
         {"../proj/App.vbp"},
         CheckFound,
         "../proj/frmMain.frm:4:6: Helo\n../proj/Tools.bas:1:6: wrold\n"
         "../proj/Address.frm:4:6: adres\n",
         ""},
        {"several projects",
         "",
         {"proj/App.vbp", "other/B.vbp"},
         CheckFound,
         kProjectWords + "other/B.bas:1:6: mistke\n",
         ""},
        {"one bad path stops the check",
         "",
         {"missing.vbp", "other/B.vbp"},
         CheckError,
         "other/B.bas:1:6: mistke\n",
         "missing.vbp: no such file"},
        {"a project none of whose files could be checked",
         "",
         {"Gone.vbp"},
         CheckError,
         "",
         "Gone.vbp: none of its files could be checked"},
        {"a missing member",
         "",
         {"other/B.vbp", "Gone.vbp"},
         CheckError,
         "other/B.bas:1:6: mistke\n",
         "A.bas: not found"},
        {"a text file with a NUL named directly",
         "",
         {"nul.txt"},
         CheckError,
         "",
         "nul.txt: not a text file"},
        {"a Windows-1251 text named directly",
         "",
         {"cyr.txt"},
         CheckFound,
         "cyr.txt:1:12: Helo\n",
         ""},
        {"a Shift-JIS text named directly",
         "",
         {"sjis.txt"},
         CheckFound,
         "sjis.txt:1:8: Helo\n",
         ""},
        {"a Windows-1253 text named directly",
         "",
         {"greek.txt"},
         CheckFound,
         "greek.txt:1:10: Helo\n",
         ""},
        {"repeated words", "", {"rep.txt"}, CheckFound, "rep.txt:1:13: the (repeated word)\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(QDir::setCurrent(workFile(c.folder)));
        EXPECT_EQ(check(c.paths), c.status) << m_err.toStdString();
        EXPECT_EQ(m_out.toStdString(), c.out.toStdString());
        EXPECT_TRUE(m_err.contains(QLatin1String(c.err))) << m_err.toStdString();
        EXPECT_FALSE(m_out.contains("decoyy"));
    }
}

// Output that cannot be written fails the check, said on the error stream.
TEST_F(CheckFromRootTest, AnOutputThatCannotBeWrittenIsAnError) {
    WriteFaultFiles(workFile(QString()));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    for (const CheckFormat format : {CheckFormat::Text, CheckFormat::Json, CheckFormat::Sarif}) {
        CheckRequest request;
        request.paths = {QStringLiteral("proj/App.vbp")};
        request.format = format;
        QTextStream out(&full);
        m_err.clear();
        QTextStream err(&m_err);
        EXPECT_EQ(RunCheck(request, out, err), CheckError);
        EXPECT_TRUE(m_err.contains("lexicant: the output could not be written"))
            << m_err.toStdString();
    }
}

// The words of the examples, checked from a repository's root by relative paths, are those checked
// by absolute paths, and every path printed names a file as it stands on disk.
TEST_F(CheckFromRootTest, RelativePathsGiveTheWordsOfAbsoluteOnesWithTheFilesRealNames) {
    const QString root = workFile(QStringLiteral("repo"));
    for (QDirIterator it(SourceDir() + "/examples", QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString from = it.next();
        const QString to =
            root + "/examples/" + QDir(SourceDir() + "/examples").relativeFilePath(from);
        WriteBytes(to, ReadBytes(from));
    }
    ASSERT_TRUE(QDir::setCurrent(root));
    const QStringList relative = {"examples/vb4/Inventory.vbp", "examples/vb3/ADDRESS.MAK",
                                  "examples/text/Notes.txt"};
    QStringList absolute;
    for (const QString& path : relative)
        absolute << root + "/" + path;

    ASSERT_EQ(check(relative), CheckFound) << m_err.toStdString();
    const QString byRelative = m_out;
    EXPECT_TRUE(m_err.isEmpty()) << m_err.toStdString();
    ASSERT_EQ(check(absolute), CheckFound) << m_err.toStdString();
    QString byAbsolute = m_out;
    byAbsolute.replace(root + "/", QString());
    EXPECT_EQ(byRelative.toStdString(), byAbsolute.toStdString());

    QSet<QString> files;
    for (const QString& line : byRelative.split('\n', Qt::SkipEmptyParts))
        files.insert(line.section(':', 0, 0));
    EXPECT_TRUE(files.contains("examples/vb3/Address.frm")) << byRelative.toStdString();
    EXPECT_TRUE(files.contains("examples/vb4/frmMain.frm")) << byRelative.toStdString();
    for (const QString& file : files) {
        // The exact name is in its folder's listing: no other letter case.
        const QFileInfo info(file);
        EXPECT_TRUE(info.dir().entryList(QDir::Files).contains(info.fileName()))
            << file.toStdString();
    }

    // The SARIF log names the same files, relative to the folder it ran in.
    ASSERT_EQ(check(relative, CheckFormat::Sarif), CheckFound);
    const QJsonObject run =
        QJsonDocument::fromJson(m_out.toUtf8()).object()["runs"].toArray()[0].toObject();
    const QUrl base(run["originalUriBaseIds"].toObject()["%SRCROOT%"].toObject()["uri"].toString());
    EXPECT_EQ(base.toLocalFile(), QDir::currentPath() + "/");
    const QJsonArray results = run["results"].toArray();
    EXPECT_EQ(results.size(), byRelative.count('\n'));
    for (const QJsonValue& result : results) {
        const QJsonObject artifact = result.toObject()["locations"]
                                         .toArray()[0]
                                         .toObject()["physicalLocation"]
                                         .toObject()["artifactLocation"]
                                         .toObject();
        EXPECT_EQ(artifact["uriBaseId"].toString(), "%SRCROOT%");
        const QString file = base.resolved(QUrl(artifact["uri"].toString())).toLocalFile();
        EXPECT_TRUE(files.contains(QDir::current().relativeFilePath(file))) << file.toStdString();
    }
}

// Repeated words in JSON and SARIF, and suggestions as SARIF fixes.
TEST_F(CheckFromRootTest, SarifCarriesRulesFixesAndTheTool) {
    WriteBytes(workFile("note.txt"), "Helo, this is the the end.\r\n");
    ASSERT_EQ(check({"note.txt"}, CheckFormat::Json), CheckFound);
    const QJsonArray words = QJsonDocument::fromJson(m_out.toUtf8()).array();
    ASSERT_EQ(words.size(), 2) << m_out.toStdString();
    EXPECT_EQ(words[0].toObject()["rule"].toString(), "misspelled-word");
    EXPECT_EQ(words[1].toObject()["rule"].toString(), "repeated-word");
    EXPECT_EQ(words[1].toObject()["word"].toString(), "the");
    EXPECT_EQ(words[1].toObject()["kind"].toString(), "text");

    ASSERT_EQ(check({"note.txt"}, CheckFormat::Sarif, true), CheckFound);
    const QJsonObject run =
        QJsonDocument::fromJson(m_out.toUtf8()).object()["runs"].toArray()[0].toObject();
    const QJsonObject driver = run["tool"].toObject()["driver"].toObject();
    EXPECT_FALSE(driver["version"].toString().isEmpty());
    EXPECT_TRUE(QUrl(driver["informationUri"].toString()).isValid());
    EXPECT_FALSE(QUrl(driver["informationUri"].toString()).isRelative());
    const QJsonArray rules = driver["rules"].toArray();
    ASSERT_EQ(rules.size(), 3); // misspelled, repeated, the project's own
    const QJsonArray results = run["results"].toArray();
    ASSERT_EQ(results.size(), 2);
    for (const QJsonValue& value : results) {
        const QJsonObject result = value.toObject();
        EXPECT_EQ(rules[result["ruleIndex"].toInt()].toObject()["id"], result["ruleId"]);
    }

    // "Helo": each suggestion replaces the word's region.
    const QJsonObject helo = results[0].toObject();
    const QJsonObject region = helo["locations"]
                                   .toArray()[0]
                                   .toObject()["physicalLocation"]
                                   .toObject()["region"]
                                   .toObject();
    const QJsonArray fixes = helo["fixes"].toArray();
    ASSERT_FALSE(fixes.isEmpty());
    QStringList inserted;
    for (const QJsonValue& fix : fixes) {
        const QJsonObject change = fix.toObject()["artifactChanges"].toArray()[0].toObject();
        EXPECT_EQ(change["artifactLocation"].toObject()["uri"].toString(), "note.txt");
        EXPECT_EQ(change["artifactLocation"].toObject()["uriBaseId"].toString(), "%SRCROOT%");
        const QJsonObject replacement = change["replacements"].toArray()[0].toObject();
        EXPECT_EQ(replacement["deletedRegion"].toObject(), region);
        inserted << replacement["insertedContent"].toObject()["text"].toString();
    }
    EXPECT_TRUE(inserted.contains("Hello")) << inserted.join(' ').toStdString();

    // The repeated "the" (column 19) goes with the blank before it: columns 18 to 21.
    const QJsonObject repeated = results[1].toObject();
    EXPECT_EQ(repeated["ruleId"].toString(), "repeated-word");
    const QJsonObject deleted = repeated["fixes"]
                                    .toArray()[0]
                                    .toObject()["artifactChanges"]
                                    .toArray()[0]
                                    .toObject()["replacements"]
                                    .toArray()[0]
                                    .toObject();
    EXPECT_EQ(deleted["deletedRegion"].toObject()["startColumn"].toInt(), 18);
    EXPECT_EQ(deleted["deletedRegion"].toObject()["endColumn"].toInt(), 22);
    EXPECT_EQ(deleted["insertedContent"].toObject()["text"].toString(), "");
}

// Columns count characters, one for a character outside the 16-bit range, however many words
// a line holds.
TEST_F(CheckFromRootTest, ColumnsOfManyWordsOnOneLine) {
    QByteArray line;
    QString expected;
    for (int i = 0; i < 200; ++i) {
        const qsizetype column = QString::fromUtf8(line).toUcs4().size() + 1;
        expected += QStringLiteral("long.txt:1:%1: Helo\n").arg(column);
        line += "Helo \xf0\x9f\x98\x80 ";
    }
    WriteBytes(workFile("long.txt"), line + "\r\n");
    ASSERT_EQ(check({"long.txt"}), CheckFound);
    EXPECT_EQ(m_out.toStdString(), expected.toStdString());
}

// A dictionary that the options name and that is not installed is named, and the check goes on.
TEST_F(CheckFromRootTest, AMissingDictionaryIsNamed) {
    QDir(m_appDir.path()).mkdir("SETTINGS");
    // A text file's options are those of every text file.
    WriteBytes(appFile("SETTINGS/NonVB.opt"), "AddedDictionaries=en_GB;xx_XX\r\n");
    WriteBytes(workFile("note.txt"), "Helo\r\n");
    EXPECT_EQ(check({"note.txt"}), CheckFound);
    EXPECT_TRUE(m_err.contains("lexicant: the dictionary xx_XX named in the options is not "
                               "installed; checking without it"))
        << m_err.toStdString();
    EXPECT_FALSE(m_err.contains("en_GB")) << m_err.toStdString();
}

// Without the main dictionary nothing can be checked: status 2, and the JSON stays whole.
TEST_F(CheckFromRootTest, AMissingMainDictionaryIsAnErrorAndTheOutputStaysWhole) {
    QDir(m_appDir.path()).mkdir("SETTINGS");
    WriteBytes(appFile("SETTINGS/NonVB.opt"), "MainDictionary=xx_XX\r\n");
    WriteBytes(workFile("note.txt"), "Helo\r\n");
    EXPECT_EQ(check({"note.txt"}, CheckFormat::Json), CheckError);
    QJsonParseError error{};
    QJsonDocument::fromJson(m_out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << m_out.toStdString();
    EXPECT_TRUE(m_err.contains("xx_XX")) << m_err.toStdString();
}

// A mistyped option is refused with status 2 before any window is tried, display or none.
TEST(CheckProgramFaultTest, UnknownOptionsAreRefusedWithoutADisplay) {
    QProcess lexicant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    lexicant.setProcessEnvironment(env);
    for (const QStringList& args :
         {QStringList{"--chek", "x"}, QStringList{"--bogus"}, QStringList{"-z", "App.vbp"}}) {
        lexicant.start(QStringLiteral(LEXICANT_BINARY), args);
        ASSERT_TRUE(lexicant.waitForFinished(60000));
        EXPECT_EQ(lexicant.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
        EXPECT_EQ(lexicant.exitCode(), CheckError) << args.join(' ').toStdString();
        EXPECT_TRUE(lexicant.readAllStandardError().startsWith("lexicant: unknown option '" +
                                                               args[0].toUtf8() + "'"))
            << args.join(' ').toStdString();
    }
}

// Output to a full disk: said, and status 2.
TEST(CheckProgramFaultTest, AFullDiskIsSaid) {
    QProcess lexicant;
    lexicant.setStandardOutputFile(QStringLiteral("/dev/full"));
    lexicant.start(QStringLiteral(LEXICANT_BINARY),
                   {"--check", "--format", "sarif", SourceDir() + "/examples/text/Notes.txt"});
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    EXPECT_EQ(lexicant.exitCode(), CheckError);
    EXPECT_TRUE(lexicant.readAllStandardError().contains("the output could not be written"));
}

// A file whose name is not UTF-8 (the byte E9 of an old archive) is checked when named, and
// printed with that byte shown as U+FFFD.
TEST(CheckProgramFaultTest, AFileNamedInBytesThatAreNotUtf8IsChecked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xE9.txt";
    FILE* file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("A wrold of text\r\n", file);
    std::fclose(file);
    QProcess lexicant;
    lexicant.setWorkingDirectory(dir.path());
    // The shell hands the program the name's own bytes, which no QString argument can carry.
    lexicant.start(QStringLiteral("/bin/sh"),
                   {"-c", "exec \"$0\" --check \"$(printf 'caf\\351.txt')\"",
                    QStringLiteral(LEXICANT_BINARY)});
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    const QString err = QString::fromUtf8(lexicant.readAllStandardError());
    EXPECT_EQ(lexicant.exitCode(), CheckFound) << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(lexicant.readAllStandardOutput()),
              QStringLiteral("caf\uFFFD.txt:1:3: wrold\n"));
}

} // namespace
