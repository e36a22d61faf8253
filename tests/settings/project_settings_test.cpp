/*
 * Checks how the options of a project or text file are located, loaded and saved: the
 * nineteen-line settings file, the prefix list and the file of added options. A test names a file
 * in m_project.options, usually writes raw bytes under SETTINGS, and calls load, which replaces
 * m_project with the result. Saving goes through WriteProjectSettings, and its effect is checked
 * by comparing bytes or by loading again. Message boxes are answered by the ScriptedPrompts object
 * handed to load, which also records them.
 */
#include "settings/project_settings.h"

#include "settings/added_options.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Compared as a whole string, double spaces included, so any change of the message's wording has
// to be made here too.
const char* const kCouldNotLoad =
    "Settings for this project/file could not be loaded.  The file may have been damaged or the "
    "settings file is in an older format.  Lexicant will use default settings.  Be sure to check "
    "these new settings before spell checking.";

// A settings file whose lines differ from both kinds' defaults wherever they can.
QStringList NonDefaultLines() {
    // Entries are in file order and tests change them by index: 0 is ReadOnlyAction, 1
    // AlwaysBackup, 2 BackupMode, 3 and 5 the folders, 6 QuotesOnly, 18 ShowLine.
    return {"2",     "False", "False", "/b/",   "False", "/l/",   "False", "False", "True", "False",
            "False", "True",  "False", "False", "False", "False", "False", "False", "False"};
}

class SettingsTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        // The folder must exist before settings can be written; the base set-up runs first because
        // it provides m_appDir.
        QDir(m_appDir.path()).mkdir("SETTINGS");
    }
    // The options of the file the test opens.
    ProjectSettings m_project;
    // Loads the options of the file that m_project names.
    void load(Prompts& prompts) { m_project = LoadProjectSettings(m_project.options, prompts); }
    // Sets only the name and the kind. The folder path stays as it was, and nothing is read until
    // load is called.
    void openProject(const QString& name) {
        m_project.options.ProjectFile = name;
        m_project.options.IsVBProject = VbTrue;
    }
    void openText(const QString& name) {
        m_project.options.ProjectFile = name;
        m_project.options.IsVBProject = VbFalse;
    }
    // Writes under the plain file name, the place load turns to when a project has no file under
    // its own key.
    void writeSettings(const QString& name, const QStringList& lines) {
        WriteBytes(appFile("SETTINGS/" + name), (lines.join("\r\n") + "\r\n").toLatin1());
    }
};

TEST_F(SettingsTest, PathsFollowTheFileNameAndKind) {
    const struct {
        const char* file;
        bool project;
        const char* settings; // under the name alone; under the key, "~" and a tag before the "."
        const char* prefixes;
    } cases[] = {
        {"Payroll.vbp", true, "Settings/Payroll.vbp", "Settings/Payroll.STR"},
        {"Payroll.mak", true, "Settings/Payroll.mak", "Settings/Payroll.STR"},
        {"My.Big.vbp", true, "Settings/My.Big.vbp", "Settings/My.STR"},
        {"notes.txt", false, "Settings/NonVB.Fil", "Settings/NonVB.STR"},
    };
    // The folder is part of a project's key, so it must be set before the keyed paths are asked
    // for.
    m_project.options.ProjectPath = workFile("src/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_project.options.ProjectFile = c.file;
        m_project.options.IsVBProject = ToFlag(c.project);
        // Under the name alone, "My.Big.vbp" keeps its full name for the settings, but the prefix
        // list is cut at the first dot and becomes "My.STR".
        EXPECT_EQ(SettingsFilePath(m_project.options, SettingsKey::NameOnly), appFile(c.settings));
        EXPECT_EQ(PrefixFilePath(m_project.options, SettingsKey::NameOnly), appFile(c.prefixes));
        QString settings = c.settings, prefixes = c.prefixes;
        // Text files have no key of their own: both ways of asking must give the same NonVB paths.
        if (c.project) {
            // The part before the first dot, which the pattern below expects to be the name's
            // letters, "~" and sixteen hex digits.
            const QString tag =
                ProjectSettingsName(m_project.options.ProjectPath, c.file).section('.', 0, 0);
            EXPECT_TRUE(QRegularExpression("^[A-Za-z]+~[0-9a-f]{16}$").match(tag).hasMatch())
                << tag.toStdString();
            // Turns "Settings/My.Big.vbp" into "Settings/" plus the tag plus ".Big.vbp". This is
            // done before appFile adds the folder, so the pattern cannot match inside the
            // application's path.
            settings.replace(QRegularExpression("/[A-Za-z]+\\."), "/" + tag + ".");
            prefixes.replace(QRegularExpression("/[A-Za-z]+\\."), "/" + tag + ".");
        }
        EXPECT_EQ(SettingsFilePath(m_project.options), appFile(settings));
        EXPECT_EQ(PrefixFilePath(m_project.options), appFile(prefixes));
    }
}

// Two projects of one file name in different folders keep their own options and ignore lists;
// the same folder named in another letter case is the same project. Files saved under the name
// alone by earlier versions are still read while a project has none under its key, and are left
// as they are when it saves.
TEST_F(SettingsTest, ProjectsOfOneNameInDifferentFoldersShareNothing) {
    ScriptedPrompts script;
    QDir(m_workDir.path()).mkpath("a/Inventory");
    QDir(m_workDir.path()).mkpath("b/Inventory");
    const QString a = workFile("a/Inventory/"), b = workFile("b/Inventory/");
    // Names the project again for each folder and loads it, so that the checks after each call see
    // just that folder's options.
    const auto open = [&](const QString& folder) {
        openProject("Inventory.vbp");
        m_project.options.ProjectPath = folder;
        load(script);
    };
    const QStringList byName = NonDefaultLines();
    // All three files are placed under the plain name, where either project can find them until it
    // has saved its own.
    writeSettings("Inventory.vbp", byName);
    WriteBytes(appFile("SETTINGS/Inventory.STR"), "old\r\n");
    WriteBytes(appFile("SETTINGS/Inventory.vbp.opt"), "IgnoredWords=Acme\r\n");

    open(a);
    EXPECT_EQ(m_project.options.ReadOnlyAction, 2);
    EXPECT_EQ(m_project.prefixes, QStringList({"old"}));
    // Edits go into copies; WriteProjectSettings takes the project for its location and the new
    // values as separate arguments.
    AddedOptions added = m_project.added;
    added.SetList(QLatin1String(kIgnoredWordsKey), {"Acme", "Zorp"});
    ProjectStateRec options = m_project.options;
    options.ReadOnlyAction = 1;
    WriteProjectSettings(m_project, options, {"a only"}, added);

    // The first project has saved by now, yet the second must still see the files under the plain
    // name: 2, "old" and "Acme".
    open(b);
    EXPECT_EQ(m_project.options.ReadOnlyAction, 2);
    EXPECT_EQ(m_project.prefixes, QStringList({"old"}));
    EXPECT_EQ(m_project.added.List(QLatin1String(kIgnoredWordsKey)), QStringList({"Acme"}));

    // The whole path is put in capitals, then the work folder's part is put back, leaving only
    // "A/INVENTORY/" changed. The values saved for the first project must come back.
    open(a.toUpper().replace(workFile("").toUpper(), workFile("")));
    EXPECT_EQ(m_project.options.ReadOnlyAction, 1);
    EXPECT_EQ(m_project.prefixes, QStringList({"a only"}));
    EXPECT_EQ(m_project.added.List(QLatin1String(kIgnoredWordsKey)), QStringList({"Acme", "Zorp"}));
    // The save went to the keyed files, so the ones under the plain name keep their exact bytes.
    EXPECT_EQ(ReadBytes(appFile("SETTINGS/Inventory.vbp")),
              (byName.join("\r\n") + "\r\n").toLatin1());
    EXPECT_EQ(ReadBytes(appFile("SETTINGS/Inventory.vbp.opt")), "IgnoredWords=Acme\r\n");
}

TEST_F(SettingsTest, DefaultsDifferBetweenProjectAndTextFiles) {
    ScriptedPrompts script;
    openProject("New.vbp");
    load(script);
    // A copy, because the second load below replaces m_project.
    const ProjectStateRec project = m_project.options;
    EXPECT_EQ(project.ReadOnlyAction, 1);
    EXPECT_EQ(project.BackupDir, AppPath() + "/Backups");
    EXPECT_EQ(project.LogDir, AppPath() + "/Log");
    for (const VbFlag flag :
         {project.AlwaysBackup, project.BackupMode, project.LogActivities, project.AlwaysSuggest,
          project.IgnoreUppercase, project.IgnoreNumbers, project.IgnoreMixedCase, project.ShowLine,
          project.QuotesOnly, project.IgnoreDeclare, project.IgnorePatterns,
          project.IgnoreOneLetter, project.IgnoreCaseStatements})
        EXPECT_EQ(flag, VbTrue);
    for (const VbFlag flag :
         {project.MainDictOnly, project.IgnoreStartsWith, project.IgnoreRemarks})
        EXPECT_EQ(flag, VbFalse);

    openText("notes.txt");
    load(script);
    // These five are on for a project and off for a text file; IgnoreRemarks is the other way
    // round.
    for (const VbFlag flag : {m_project.options.QuotesOnly, m_project.options.IgnoreDeclare,
                              m_project.options.IgnorePatterns, m_project.options.IgnoreOneLetter,
                              m_project.options.IgnoreCaseStatements})
        EXPECT_EQ(flag, VbFalse);
    EXPECT_EQ(m_project.options.IgnoreRemarks, VbTrue);
    // Covers both loads: having no settings file is normal and raises no message.
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SettingsTest, ReadsNineteenLinesByTheirRules) {
    ScriptedPrompts script;
    openProject("Payroll.vbp");
    QStringList lines = NonDefaultLines();
    // Extra lines are ignored; only a file with fewer than nineteen is rejected.
    lines << "an extra twentieth line";
    writeSettings("Payroll.vbp", lines);
    load(script);
    const ProjectStateRec& s = m_project.options;
    EXPECT_EQ(s.ReadOnlyAction, 2);
    EXPECT_EQ(s.AlwaysBackup, VbFalse);
    EXPECT_EQ(s.BackupMode, VbFalse);
    // The folder is kept as written, with its trailing slash.
    EXPECT_EQ(s.BackupDir, QStringLiteral("/b/"));
    EXPECT_EQ(s.LogDir, QStringLiteral("/l/"));
    EXPECT_EQ(s.MainDictOnly, VbTrue);
    EXPECT_EQ(s.IgnoreStartsWith, VbTrue);
    EXPECT_EQ(s.QuotesOnly, VbFalse);
    EXPECT_EQ(s.IgnoreCaseStatements, VbFalse);
    // Line 19 reads False, and the option is on after every load all the same.
    EXPECT_EQ(s.ShowLine, VbTrue);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SettingsTest, LetterCaseAndUnknownValues) {
    ScriptedPrompts script;
    openProject("Payroll.vbp");
    QStringList lines = NonDefaultLines();
    lines[0] = "3";     // neither 1 nor 2: ReadOnlyAction keeps its value
    lines[1] = "false"; // only exactly "False" is false
    lines[2] = "true";  // only exactly "True" is true
    lines[6] = "TRUE";
    writeSettings("Payroll.vbp", lines);
    load(script);
    // The result is 0 and not the default 1, so defaults are not filled in before a settings file
    // is read.
    EXPECT_EQ(m_project.options.ReadOnlyAction, 0);
    // The two flags treat unknown text in opposite ways: "false" leaves AlwaysBackup on because it
    // is not exactly "False", while "true" leaves BackupMode off because it is not exactly "True".
    EXPECT_EQ(m_project.options.AlwaysBackup, VbTrue);
    EXPECT_EQ(m_project.options.BackupMode, VbFalse);
    EXPECT_EQ(m_project.options.QuotesOnly, VbFalse);
}

TEST_F(SettingsTest, AShortFileGivesTheMessageAndTheDefaults) {
    ScriptedPrompts script;
    script.answer(vbOK);
    openProject("Payroll.vbp");
    QStringList lines = NonDefaultLines();
    // Eighteen lines, one fewer than needed.
    lines.removeLast();
    writeSettings("Payroll.vbp", lines);
    load(script);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt.toStdString(), kCouldNotLoad);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Load Settings"));
    EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
    // The file's first line said 2, so values read before the file ran out are dropped and the
    // defaults replace them all.
    EXPECT_EQ(m_project.options.ReadOnlyAction, 1);
    EXPECT_EQ(m_project.options.AlwaysBackup, VbTrue);
    EXPECT_EQ(m_project.options.QuotesOnly, VbTrue);
    EXPECT_EQ(m_project.options.MainDictOnly, VbFalse);
}

TEST_F(SettingsTest, DamagedFilesNeitherCrashNorHang) {
    ScriptedPrompts script;
    script.answer(vbOK);
    openProject("Payroll.vbp");
    // 37 is odd, so i * 37 modulo 256 runs through all 256 byte values before repeating, and 4096
    // bytes hold each value 16 times, zero and line-break bytes included.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37) % 256);
    WriteBytes(appFile("SETTINGS/Payroll.vbp"), binary);
    load(script);
    EXPECT_EQ(m_project.options.ShowLine, VbTrue);

    // One enormous line: the file ends before line 19.
    WriteBytes(appFile("SETTINGS/Payroll.vbp"), QByteArray(8 << 20, 'x'));
    load(script);
    // The short file was replaced by the defaults, as the folder shows; this is the load that uses
    // the one queued answer.
    EXPECT_EQ(m_project.options.BackupDir, AppPath() + "/Backups");
    EXPECT_EQ(script.messages().size(), 1u); // only the one-line file is short
}

TEST_F(SettingsTest, PrefixListKeepsItsLinesEmptyOnesIncluded) {
    ScriptedPrompts script;
    openProject("Payroll.vbp");
    WriteBytes(appFile("SETTINGS/Payroll.STR"), "SELECT \r\n\r\nfrm\r\n");
    load(script);
    // The trailing blank of "SELECT " and the empty middle line are both kept, while the final
    // line break adds no entry.
    EXPECT_EQ(m_project.prefixes, QStringList({"SELECT ", "", "frm"}));

    WriteBytes(appFile("SETTINGS/Payroll.STR"), "");
    load(script);
    // An empty file means no prefixes, not one empty prefix.
    EXPECT_TRUE(m_project.prefixes.isEmpty());

    // Payroll.mak shares the prefix list of Payroll.vbp.
    WriteBytes(appFile("SETTINGS/Payroll.STR"), "rs!\r\n");
    openProject("Payroll.mak");
    load(script);
    EXPECT_EQ(m_project.prefixes, QStringList({"rs!"}));
}

TEST_F(SettingsTest, WithoutASettingsFolderTheDefaultsHold) {
    ScriptedPrompts script;
    QDir(appFile("SETTINGS")).removeRecursively();
    openProject("Payroll.vbp");
    // A leftover value, so that the empty list below proves that load clears the prefixes.
    m_project.prefixes = QStringList({"old"});
    load(script);
    EXPECT_EQ(m_project.options.ReadOnlyAction, 1);
    EXPECT_TRUE(m_project.prefixes.isEmpty());
    EXPECT_TRUE(script.messages().empty());
    // Writing then fails with the number of a missing folder, and reaches the caller.
    try {
        // A failed write throws here instead of showing a message; telling the user is left to the
        // caller.
        WriteProjectSettings(m_project, m_project.options, {}, AddedOptions{});
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

TEST_F(SettingsTest, WriterWritesBothFilesAndLoadReadsThemBack) {
    ScriptedPrompts script;
    openProject("Payroll.vbp");
    ProjectStateRec options;
    options.ReadOnlyAction = 2;
    options.BackupDir = "/backups";
    options.LogDir = "/logs/";
    options.QuotesOnly = VbTrue;
    options.IgnoreRemarks = VbTrue;
    options.ShowLine = VbFalse;
    WriteProjectSettings(m_project, options, {"", "Select", "a b"}, AddedOptions{});
    EXPECT_EQ(ReadBytes(ResolvePath(SettingsFilePath(m_project.options))),
              QByteArray("2\r\nFalse\r\nFalse\r\n/backups\r\nFalse\r\n/logs/\r\nTrue\r\nFalse\r\n"
                         "False\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n"
                         "False\r\nFalse\r\nFalse\r\n"));
    EXPECT_EQ(ReadBytes(ResolvePath(PrefixFilePath(m_project.options))),
              QByteArray("\r\nSelect\r\na b\r\n"));
    // Writing also updates the project in memory.
    EXPECT_EQ(m_project.options.ShowLine, VbFalse);

    // Cleared so that the values checked below can only have come from the files.
    m_project.options = ProjectStateRec{};
    openProject("payroll.VBP"); // names compare ignoring case
    load(script);
    EXPECT_EQ(m_project.options.ReadOnlyAction, 2);
    EXPECT_EQ(m_project.options.IgnoreRemarks, VbTrue);
    EXPECT_EQ(m_project.prefixes, QStringList({"", "Select", "a b"}));

    WriteProjectSettings(m_project, options, {}, AddedOptions{});
    // An empty list still gives a file, with no bytes in it; a lone line break would read back as
    // one empty prefix.
    EXPECT_EQ(ReadBytes(ResolvePath(PrefixFilePath(m_project.options))), QByteArray());
}

TEST_F(SettingsTest, TextOutsideWindows1252ReadsBackAsWritten) {
    openProject("Payroll.vbp");
    // Folders and prefixes as saved and as read back; "R\u00c3\u00a9sum\u00c3\u00a9" fits
    // Windows-1252 but its bytes are also UTF-8 for "R\u00e9sum\u00e9".
    const QString texts[] = {QString::fromUtf8("/home/R\u00c3\u00a9sum\u00c3\u00a9"),
                             QString::fromUtf8("/home/\u0416\u0443\u0440\u043d\u0430\u043b"),
                             QString::fromUtf8("/home/R\u00e9sum\u00e9 \u20ac"),
                             QStringLiteral("/home/plain")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ProjectStateRec options = m_project.options;
        SetDefaultOptions(options);
        options.BackupDir = text;
        options.LogDir = text + "/Log";
        WriteProjectSettings(m_project, options, {text, QStringLiteral("x")}, AddedOptions{});
        // Cleared before loading, or text left in memory could hide a file that was read wrongly.
        m_project.options.BackupDir.clear();
        m_project.options.LogDir.clear();
        m_project.prefixes.clear();
        ScriptedPrompts script;
        load(script);
        EXPECT_EQ(m_project.options.BackupDir, text);
        EXPECT_EQ(m_project.options.LogDir, text + "/Log");
        EXPECT_EQ(m_project.prefixes, QStringList({text, QStringLiteral("x")}));
    }
    // A file that an earlier version wrote in Windows-1252 still reads right.
    QStringList lines = NonDefaultLines();
    // The single byte E9 followed by a plain letter is not valid UTF-8, so the reader has to take
    // the file as Windows-1252.
    lines[3] = QString::fromLatin1("/home/R\xe9sum\xe9");
    // Goes to the project's keyed path because the saves above created a file there, and that one
    // is read before any under the plain name.
    WriteBytes(ResolvePath(SettingsFilePath(m_project.options)),
               (lines.join("\r\n") + "\r\n").toLatin1());
    ScriptedPrompts script;
    load(script);
    EXPECT_EQ(m_project.options.BackupDir, QString::fromUtf8("/home/R\u00e9sum\u00e9"));
}

TEST_F(SettingsTest, AllTextFilesShareOneSettingsFile) {
    ScriptedPrompts script;
    openText("a.txt");
    ProjectStateRec options;
    options.ReadOnlyAction = 2;
    WriteProjectSettings(m_project, options, {"x"}, AddedOptions{});
    openText("other.log");
    // Reset so that the 2 expected below must come from the file that the other text file saved.
    m_project.options.ReadOnlyAction = 0;
    load(script);
    EXPECT_EQ(m_project.options.ReadOnlyAction, 2);
    EXPECT_EQ(m_project.prefixes, QStringList({"x"}));
    EXPECT_TRUE(QFile::exists(appFile("SETTINGS/NonVB.Fil")));
}

} // namespace

namespace {

// Uses the same set-up and helpers; the separate type only gives these tests a suite name of their
// own.
class AddedOptionsTest : public SettingsTest {};

// Options added beside the nineteen live in a file of their own: the settings file keeps its
// nineteen lines, a key never written has its default, and a key this program does not know is
// written back as it was.
TEST_F(AddedOptionsTest, KeptBesideTheSettingsFileWithDefaultsAndUnknownKeys) {
    ScriptedPrompts script;
    m_project.options.ProjectFile = QStringLiteral("App.vbp");
    m_project.options.IsVBProject = VbTrue;
    // Only the added options have a file here; they are read although the settings file itself
    // does not exist.
    WriteBytes(appFile(QStringLiteral("SETTINGS/App.vbp.opt")),
               "Later=kept as it is\r\nno equals sign\r\nCodePage=932\r\n");
    load(script);
    EXPECT_EQ(m_project.added.Text(QStringLiteral("CodePage")), QStringLiteral("932"));
    // For a key that was never written, Flag returns the default that the caller passes, as the
    // two calls show.
    EXPECT_TRUE(m_project.added.Flag(QStringLiteral("Never"), true));
    EXPECT_FALSE(m_project.added.Flag(QStringLiteral("Never"), false));

    AddedOptions added = m_project.added;
    added.SetFlag(QStringLiteral("Repeated"), false);
    added.SetList(QStringLiteral("Dictionaries"),
                  {QStringLiteral("en_GB"), QStringLiteral("en_AU")});
    SetDefaultOptions(m_project.options);
    WriteProjectSettings(m_project, m_project.options, {}, added);
    EXPECT_EQ(ReadBytes(ResolvePath(SettingsFilePath(m_project.options))).count("\r\n"), 19);
    // The lines come out sorted by key, a list is joined with semicolons, and the line without an
    // equals sign is gone.
    EXPECT_EQ(ReadBytes(ResolvePath(AddedOptionsFilePath(m_project.options))),
              QByteArray("CodePage=932\r\nDictionaries=en_GB;en_AU\r\nLater=kept as it is\r\n"
                         "Repeated=False\r\n"));
    load(script);
    EXPECT_EQ(m_project.added, added);
    EXPECT_EQ(m_project.added.List(QStringLiteral("Dictionaries")),
              QStringList({QStringLiteral("en_GB"), QStringLiteral("en_AU")}));
}

// Added options whose file cannot be read are said, keep their defaults for the session, and
// their file is not overwritten when the options are saved: what it holds is the user's.
TEST_F(AddedOptionsTest, AFileThatCannotBeReadIsSaidAndLeftAsItIs) {
    // Removing the permissions does not stop the superuser from reading, so the failure could not
    // be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file";
    m_project.options.ProjectFile = QStringLiteral("App.vbp");
    m_project.options.IsVBProject = VbTrue;
    const QString opt = AddedOptionsFilePath(m_project.options);
    WriteBytes(opt, "IgnoredWords=Acme\r\n");
    QFile::setPermissions(opt, QFileDevice::Permissions{});
    ScriptedPrompts script;
    load(script);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].prompt.contains("could not be read"));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Load Settings"));
    // The project remembers the failed read, and the save below leaves the file alone.
    EXPECT_TRUE(m_project.addedUnreadable);
    EXPECT_TRUE(m_project.added.List(QLatin1String(kIgnoredWordsKey)).isEmpty());

    AddedOptions added;
    added.SetList(QLatin1String(kIgnoredWordsKey), {"Zorp"});
    // Returns without an error although the added options are not written to disk.
    WriteProjectSettings(m_project, m_project.options, {}, added);
    // Read access has to be given back before the bytes can be compared.
    QFile::setPermissions(opt, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadBytes(opt), QByteArray("IgnoredWords=Acme\r\n"));
    // The new list holds in memory for this session, even though the file still names "Acme".
    EXPECT_EQ(m_project.added, added);
}

// A line whose key is only blanks (a form's continued property, "   =   1560") names no option:
// what is read is written back as lines that read the same again.
TEST_F(AddedOptionsTest, ALineWithoutAKeyIsPassedOverSoWhatIsWrittenReadsBack) {
    const AddedOptions read =
        AddedOptions::FromLines({"   =   1560", " Later = kept ", "=x", "\t= tab"});
    // Blanks around a key are removed but those of the value are kept: " Later = kept " becomes
    // "Later= kept ". The other three lines have nothing but blanks before the equals sign and are
    // dropped.
    EXPECT_EQ(read.Lines(), QStringList({"Later= kept "}));
    EXPECT_EQ(AddedOptions::FromLines(read.Lines()), read);
}

} // namespace
