#include "settings/project_settings.h"

#include "settings/added_options.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "tests/support/prompt_script.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const char* const kCouldNotLoad =
    "Settings for this project/file could not be loaded.  The file may have been damaged or the "
    "settings file is in an older format.  Lexicant will use default settings.  Be sure to check "
    "these new settings before spell checking.";

// A settings file whose lines differ from both kinds' defaults wherever they can.
QStringList NonDefaultLines() {
    return {"2",     "False", "False", "/b/",   "False", "/l/",   "False", "False", "True", "False",
            "False", "True",  "False", "False", "False", "False", "False", "False", "False"};
}

class SettingsTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_appDir.path()).mkdir("SETTINGS");
    }
    void openProject(const QString& name) {
        ProjectState.ProjectFile = name;
        ProjectState.IsVBProject = VbTrue;
    }
    void openText(const QString& name) {
        ProjectState.ProjectFile = name;
        ProjectState.IsVBProject = VbFalse;
    }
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
    ProjectState.ProjectPath = workFile("src/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ProjectState.ProjectFile = c.file;
        ProjectState.IsVBProject = ToFlag(c.project);
        EXPECT_EQ(SettingsFilePath(SettingsKey::NameOnly), appFile(c.settings));
        EXPECT_EQ(PrefixFilePath(SettingsKey::NameOnly), appFile(c.prefixes));
        QString settings = c.settings, prefixes = c.prefixes;
        if (c.project) {
            const QString tag =
                ProjectSettingsName(ProjectState.ProjectPath, c.file).section('.', 0, 0);
            EXPECT_TRUE(QRegularExpression("^[A-Za-z]+~[0-9a-f]{16}$").match(tag).hasMatch())
                << tag.toStdString();
            settings.replace(QRegularExpression("/[A-Za-z]+\\."), "/" + tag + ".");
            prefixes.replace(QRegularExpression("/[A-Za-z]+\\."), "/" + tag + ".");
        }
        EXPECT_EQ(SettingsFilePath(), appFile(settings));
        EXPECT_EQ(PrefixFilePath(), appFile(prefixes));
    }
}

// Two projects of one file name in different folders keep their own options and ignore lists;
// the same folder named in another letter case is the same project. Files saved under the name
// alone by earlier versions are still read while a project has none under its key, and are left
// as they are when it saves.
TEST_F(SettingsTest, ProjectsOfOneNameInDifferentFoldersShareNothing) {
    PromptScript script;
    QDir(m_workDir.path()).mkpath("a/Inventory");
    QDir(m_workDir.path()).mkpath("b/Inventory");
    const QString a = workFile("a/Inventory/"), b = workFile("b/Inventory/");
    const auto open = [&](const QString& folder) {
        openProject("Inventory.vbp");
        ProjectState.ProjectPath = folder;
        LoadProjectSettings();
    };
    const QStringList byName = NonDefaultLines();
    writeSettings("Inventory.vbp", byName);
    WriteBytes(appFile("SETTINGS/Inventory.STR"), "old\r\n");
    WriteBytes(appFile("SETTINGS/Inventory.vbp.opt"), "IgnoredWords=Acme\r\n");

    open(a);
    EXPECT_EQ(ProjectState.ReadOnlyAction, 2);
    EXPECT_EQ(PrefixList, QStringList({"old"}));
    AddedOptions added = ProjectAddedOptions;
    added.SetList(QLatin1String(kIgnoredWordsKey), {"Acme", "Zorp"});
    ProjectStateRec options = ProjectState;
    options.ReadOnlyAction = 1;
    WriteProjectSettings(options, {"a only"}, added);

    open(b);
    EXPECT_EQ(ProjectState.ReadOnlyAction, 2);
    EXPECT_EQ(PrefixList, QStringList({"old"}));
    EXPECT_EQ(ProjectAddedOptions.List(QLatin1String(kIgnoredWordsKey)), QStringList({"Acme"}));

    open(a.toUpper().replace(workFile("").toUpper(), workFile("")));
    EXPECT_EQ(ProjectState.ReadOnlyAction, 1);
    EXPECT_EQ(PrefixList, QStringList({"a only"}));
    EXPECT_EQ(ProjectAddedOptions.List(QLatin1String(kIgnoredWordsKey)),
              QStringList({"Acme", "Zorp"}));
    EXPECT_EQ(ReadBytes(appFile("SETTINGS/Inventory.vbp")),
              (byName.join("\r\n") + "\r\n").toLatin1());
    EXPECT_EQ(ReadBytes(appFile("SETTINGS/Inventory.vbp.opt")), "IgnoredWords=Acme\r\n");
}

TEST_F(SettingsTest, DefaultsDifferBetweenProjectAndTextFiles) {
    PromptScript script;
    openProject("New.vbp");
    LoadProjectSettings();
    const ProjectStateRec project = ProjectState;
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
    LoadProjectSettings();
    for (const VbFlag flag :
         {ProjectState.QuotesOnly, ProjectState.IgnoreDeclare, ProjectState.IgnorePatterns,
          ProjectState.IgnoreOneLetter, ProjectState.IgnoreCaseStatements})
        EXPECT_EQ(flag, VbFalse);
    EXPECT_EQ(ProjectState.IgnoreRemarks, VbTrue);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SettingsTest, ReadsNineteenLinesByTheirRules) {
    PromptScript script;
    openProject("Payroll.vbp");
    QStringList lines = NonDefaultLines();
    lines << "an extra twentieth line";
    writeSettings("Payroll.vbp", lines);
    LoadProjectSettings();
    const ProjectStateRec& s = ProjectState;
    EXPECT_EQ(s.ReadOnlyAction, 2);
    EXPECT_EQ(s.AlwaysBackup, VbFalse);
    EXPECT_EQ(s.BackupMode, VbFalse);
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
    PromptScript script;
    openProject("Payroll.vbp");
    QStringList lines = NonDefaultLines();
    lines[0] = "3";     // neither 1 nor 2: ReadOnlyAction keeps its value
    lines[1] = "false"; // only exactly "False" is false
    lines[2] = "true";  // only exactly "True" is true
    lines[6] = "TRUE";
    writeSettings("Payroll.vbp", lines);
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.ReadOnlyAction, 0);
    EXPECT_EQ(ProjectState.AlwaysBackup, VbTrue);
    EXPECT_EQ(ProjectState.BackupMode, VbFalse);
    EXPECT_EQ(ProjectState.QuotesOnly, VbFalse);
}

TEST_F(SettingsTest, AShortFileGivesTheMessageAndTheDefaults) {
    PromptScript script;
    script.answer(vbOK);
    openProject("Payroll.vbp");
    QStringList lines = NonDefaultLines();
    lines.removeLast();
    writeSettings("Payroll.vbp", lines);
    LoadProjectSettings();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt.toStdString(), kCouldNotLoad);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Load Settings"));
    EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
    EXPECT_EQ(ProjectState.ReadOnlyAction, 1);
    EXPECT_EQ(ProjectState.AlwaysBackup, VbTrue);
    EXPECT_EQ(ProjectState.QuotesOnly, VbTrue);
    EXPECT_EQ(ProjectState.MainDictOnly, VbFalse);
}

TEST_F(SettingsTest, DamagedFilesNeitherCrashNorHang) {
    PromptScript script;
    script.answer(vbOK);
    openProject("Payroll.vbp");
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37) % 256);
    WriteBytes(appFile("SETTINGS/Payroll.vbp"), binary);
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.ShowLine, VbTrue);

    // One enormous line: the file ends before line 19.
    WriteBytes(appFile("SETTINGS/Payroll.vbp"), QByteArray(8 << 20, 'x'));
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.BackupDir, AppPath() + "/Backups");
    EXPECT_EQ(script.messages().size(), 1u); // only the one-line file is short
}

TEST_F(SettingsTest, PrefixListKeepsItsLinesEmptyOnesIncluded) {
    PromptScript script;
    openProject("Payroll.vbp");
    WriteBytes(appFile("SETTINGS/Payroll.STR"), "SELECT \r\n\r\nfrm\r\n");
    LoadProjectSettings();
    EXPECT_EQ(PrefixList, QStringList({"SELECT ", "", "frm"}));

    WriteBytes(appFile("SETTINGS/Payroll.STR"), "");
    LoadProjectSettings();
    EXPECT_TRUE(PrefixList.isEmpty());

    // Payroll.mak shares the prefix list of Payroll.vbp.
    WriteBytes(appFile("SETTINGS/Payroll.STR"), "rs!\r\n");
    openProject("Payroll.mak");
    LoadProjectSettings();
    EXPECT_EQ(PrefixList, QStringList({"rs!"}));
}

TEST_F(SettingsTest, WithoutASettingsFolderTheDefaultsHold) {
    PromptScript script;
    QDir(appFile("SETTINGS")).removeRecursively();
    openProject("Payroll.vbp");
    PrefixList = QStringList({"old"});
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.ReadOnlyAction, 1);
    EXPECT_TRUE(PrefixList.isEmpty());
    EXPECT_TRUE(script.messages().empty());
    // Writing then fails with the number of a missing folder, and reaches the caller.
    try {
        WriteProjectSettings(ProjectState, {}, AddedOptions{});
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

TEST_F(SettingsTest, WriterWritesBothFilesAndLoadReadsThemBack) {
    PromptScript script;
    openProject("Payroll.vbp");
    ProjectStateRec options;
    options.ReadOnlyAction = 2;
    options.BackupDir = "/backups";
    options.LogDir = "/logs/";
    options.QuotesOnly = VbTrue;
    options.IgnoreRemarks = VbTrue;
    options.ShowLine = VbFalse;
    WriteProjectSettings(options, {"", "Select", "a b"}, AddedOptions{});
    EXPECT_EQ(ReadBytes(ResolvePath(SettingsFilePath())),
              QByteArray("2\r\nFalse\r\nFalse\r\n/backups\r\nFalse\r\n/logs/\r\nTrue\r\nFalse\r\n"
                         "False\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n"
                         "False\r\nFalse\r\nFalse\r\n"));
    EXPECT_EQ(ReadBytes(ResolvePath(PrefixFilePath())), QByteArray("\r\nSelect\r\na b\r\n"));
    EXPECT_EQ(ProjectState.ShowLine, VbFalse);

    ProjectState = ProjectStateRec{};
    openProject("payroll.VBP"); // names compare ignoring case
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.ReadOnlyAction, 2);
    EXPECT_EQ(ProjectState.IgnoreRemarks, VbTrue);
    EXPECT_EQ(PrefixList, QStringList({"", "Select", "a b"}));

    WriteProjectSettings(options, {}, AddedOptions{});
    EXPECT_EQ(ReadBytes(ResolvePath(PrefixFilePath())), QByteArray());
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
        ProjectStateRec options = ProjectState;
        SetDefaultOptions(options);
        options.BackupDir = text;
        options.LogDir = text + "/Log";
        WriteProjectSettings(options, {text, QStringLiteral("x")}, AddedOptions{});
        ProjectState.BackupDir.clear();
        ProjectState.LogDir.clear();
        PrefixList.clear();
        PromptScript script;
        LoadProjectSettings();
        EXPECT_EQ(ProjectState.BackupDir, text);
        EXPECT_EQ(ProjectState.LogDir, text + "/Log");
        EXPECT_EQ(PrefixList, QStringList({text, QStringLiteral("x")}));
    }
    // A file that an earlier version wrote in Windows-1252 still reads right.
    QStringList lines = NonDefaultLines();
    lines[3] = QString::fromLatin1("/home/R\xe9sum\xe9");
    WriteBytes(ResolvePath(SettingsFilePath()), (lines.join("\r\n") + "\r\n").toLatin1());
    PromptScript script;
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.BackupDir, QString::fromUtf8("/home/R\u00e9sum\u00e9"));
}

TEST_F(SettingsTest, AllTextFilesShareOneSettingsFile) {
    PromptScript script;
    openText("a.txt");
    ProjectStateRec options;
    options.ReadOnlyAction = 2;
    WriteProjectSettings(options, {"x"}, AddedOptions{});
    openText("other.log");
    ProjectState.ReadOnlyAction = 0;
    LoadProjectSettings();
    EXPECT_EQ(ProjectState.ReadOnlyAction, 2);
    EXPECT_EQ(PrefixList, QStringList({"x"}));
    EXPECT_TRUE(QFile::exists(appFile("SETTINGS/NonVB.Fil")));
}

} // namespace

namespace {

class AddedOptionsTest : public AppFolderTest {};

// Options added beside the nineteen live in a file of their own: the settings file keeps its
// nineteen lines, a key never written has its default, and a key this program does not know is
// written back as it was.
TEST_F(AddedOptionsTest, KeptBesideTheSettingsFileWithDefaultsAndUnknownKeys) {
    QDir(m_appDir.path()).mkdir(QStringLiteral("SETTINGS"));
    ProjectState.ProjectFile = QStringLiteral("App.vbp");
    ProjectState.IsVBProject = VbTrue;
    WriteBytes(appFile(QStringLiteral("SETTINGS/App.vbp.opt")),
               "Later=kept as it is\r\nno equals sign\r\nCodePage=932\r\n");
    LoadProjectSettings();
    EXPECT_EQ(ProjectAddedOptions.Text(QStringLiteral("CodePage")), QStringLiteral("932"));
    EXPECT_TRUE(ProjectAddedOptions.Flag(QStringLiteral("Never"), true));
    EXPECT_FALSE(ProjectAddedOptions.Flag(QStringLiteral("Never"), false));

    AddedOptions added = ProjectAddedOptions;
    added.SetFlag(QStringLiteral("Repeated"), false);
    added.SetList(QStringLiteral("Dictionaries"),
                  {QStringLiteral("en_GB"), QStringLiteral("en_AU")});
    SetDefaultOptions();
    WriteProjectSettings(ProjectState, {}, added);
    EXPECT_EQ(ReadBytes(ResolvePath(SettingsFilePath())).count("\r\n"), 19);
    EXPECT_EQ(ReadBytes(ResolvePath(AddedOptionsFilePath())),
              QByteArray("CodePage=932\r\nDictionaries=en_GB;en_AU\r\nLater=kept as it is\r\n"
                         "Repeated=False\r\n"));
    LoadProjectSettings();
    EXPECT_EQ(ProjectAddedOptions, added);
    EXPECT_EQ(ProjectAddedOptions.List(QStringLiteral("Dictionaries")),
              QStringList({QStringLiteral("en_GB"), QStringLiteral("en_AU")}));
}

// A line whose key is only blanks (a form's continued property, "   =   1560") names no option:
// what is read is written back as lines that read the same again.
TEST_F(AddedOptionsTest, ALineWithoutAKeyIsPassedOverSoWhatIsWrittenReadsBack) {
    const AddedOptions read =
        AddedOptions::FromLines({"   =   1560", " Later = kept ", "=x", "\t= tab"});
    EXPECT_EQ(read.Lines(), QStringList({"Later= kept "}));
    EXPECT_EQ(AddedOptions::FromLines(read.Lines()), read);
}

} // namespace
