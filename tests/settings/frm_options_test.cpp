#include "settings/ui/frm_options.h"

#include "common/ui/common_dialog.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/paths.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "common/code_pages.h"
#include "settings/ui/frm_add_string.h"
#include "settings/project_settings.h"
#include "tests/support/prompt_script.h"
#include "tests/support/test_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

// The options of an open project, with a status line to watch.
class OptionsTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_appDir.path()).mkdir(QStringLiteral("SETTINGS"));
        m_status = std::make_unique<QLabel>();
        frmMain.lblInfo = m_status.get();
        m_project.options.ProjectFile = QStringLiteral("Payroll.vbp");
        m_project.options.ProjectPath = workFile(QString()) + QStringLiteral("/");
        m_project.options.IsVBProject = VbTrue;
        SetDefaultOptions(m_project.options);
        m_project.options.ShowLine = VbTrue;
        m_project.prefixes =
            QStringList{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("mid")};
    }
    void TearDown() override {
        frmMain = MainWindowControls{};
        AppFolderTest::TearDown();
    }
    // Adds a prefix through the editor, typed and confirmed with OK.
    static void AddPrefix(PromptScript& script, frmOptions& d, const QString& sText) {
        script.onDialog(QStringLiteral("frmAddString"), [sText](QDialog& editor) {
            auto& e = static_cast<frmAddString&>(editor);
            e.txtString->setText(sText);
            e.cmdAction[0]->click();
        });
        d.cmdButton[0]->click();
    }

    std::unique_ptr<QLabel> m_status;
    ProjectSettings m_project; // the open project's options
};

TEST_F(OptionsTest, LoadShowsTheRecord) {
    ProjectStateRec& s = m_project.options;
    s.ReadOnlyAction = 2;
    s.AlwaysBackup = VbFalse;
    s.BackupMode = VbFalse;
    s.BackupDir = QStringLiteral("/backups/here");
    s.LogDir = QStringLiteral("/logs/there");
    s.MainDictOnly = VbTrue;
    s.IgnoreNumbers = VbFalse;
    s.IgnoreRemarks = VbTrue;
    s.ShowLine = VbFalse;
    frmOptions d(m_project);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Options - Payroll.vbp"));
    EXPECT_EQ(StatusLine(),
              QStringLiteral("Specify spell checking options for this project or text file."));
    EXPECT_EQ(d.tabOptions->currentWidget(), d.tabPage[1]);
    EXPECT_EQ(d.tabOptions->tabText(0), QStringLiteral("&Spelling"));
    EXPECT_EQ(d.tabOptions->widget(1), d.tabPage[0]);
    EXPECT_TRUE(d.optOptions[4]->isChecked());
    EXPECT_FALSE(d.chkOptions[12]->isChecked());
    EXPECT_TRUE(d.optOptions[1]->isChecked());
    EXPECT_FALSE(d.optOptions[0]->isEnabled());
    EXPECT_EQ(d.lblOptions[0]->text(), QStringLiteral("/backups/here"));
    EXPECT_EQ(d.lblOptions[1]->text(), QStringLiteral("/logs/there"));
    const struct {
        int box;
        bool ticked;
    } ticks[] = {{14, true}, {0, true},  {1, true},  {2, true},  {3, false},
                 {5, false}, {6, true},  {8, true},  {4, true},  {7, true},
                 {10, true}, {11, true}, {9, false}, {13, true}, {12, false}};
    for (const auto& t : ticks)
        EXPECT_EQ(d.chkOptions[std::size_t(t.box)]->isChecked(), t.ticked) << "box " << t.box;
    EXPECT_EQ(Items(*d.cboOptions), (QStringList{QStringLiteral("Alpha"), QStringLiteral("mid"),
                                                 QStringLiteral("zeta")}));
    EXPECT_EQ(d.cboOptions->currentIndex(), 0);
    // What the controls show is what OK would save.
    EXPECT_EQ(d.OptionsFromControls(), m_project.options);
}

TEST_F(OptionsTest, FoldersAreShownAsTheyAreNamedOnDisk) {
    QDir(AppPath()).mkdir(QStringLiteral("LOG"));
    QDir(AppPath()).mkdir(QStringLiteral("BACKUPS"));
    m_project.options.BackupDir = AppFile(QStringLiteral("Backups"));
    m_project.options.LogDir = AppFile(QStringLiteral("log"));
    frmOptions d(m_project);
    EXPECT_EQ(d.lblOptions[0]->text(), AppFile(QStringLiteral("BACKUPS")));
    EXPECT_EQ(d.lblOptions[1]->text(), AppFile(QStringLiteral("LOG")));
}
TEST_F(OptionsTest, CaptionForTextFiles) {
    m_project.options.IsVBProject = VbFalse;
    frmOptions d(m_project);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Options For All Non-VB Projects"));
}

TEST_F(OptionsTest, EnablingRules) {
    const struct {
        bool quotes, startsWith, backups;
    } cases[] = {{true, true, true},
                 {true, false, true},
                 {false, true, false},
                 {false, false, true},
                 {true, true, false}};
    for (const auto& c : cases) {
        m_project.options.QuotesOnly = ToFlag(c.quotes);
        m_project.options.IgnoreStartsWith = ToFlag(c.startsWith);
        m_project.options.AlwaysBackup = ToFlag(c.backups);
        frmOptions d(m_project);
        for (int round = 0; round < 2; ++round) {
            const bool quotes = d.chkOptions[14]->isChecked();
            const bool prefixes = quotes && d.chkOptions[5]->isChecked();
            for (int box : {5, 6, 7, 8, 11})
                EXPECT_EQ(d.chkOptions[std::size_t(box)]->isEnabled(), quotes) << box;
            for (QWidget* w :
                 {static_cast<QWidget*>(d.cboOptions), static_cast<QWidget*>(d.cmdButton[0]),
                  static_cast<QWidget*>(d.cmdButton[1]), static_cast<QWidget*>(d.cmdButton[4])})
                EXPECT_EQ(w->isEnabled(), prefixes) << w->objectName().toStdString();
            EXPECT_EQ(d.optOptions[0]->isEnabled(), d.chkOptions[12]->isChecked());
            EXPECT_EQ(d.optOptions[1]->isEnabled(), d.chkOptions[12]->isChecked());
            // The user flips the three boxes; the rules follow.
            d.chkOptions[14]->click();
            d.chkOptions[5]->setEnabled(true);
            d.chkOptions[5]->click();
            d.chkOptions[12]->click();
        }
        // A disabled box keeps its tick.
        EXPECT_EQ(d.chkOptions[5]->isChecked(), c.startsWith);
    }
}

TEST_F(OptionsTest, OkWritesBothFiles) {
    m_project.options.IgnoreStartsWith = VbTrue;
    PromptScript script;
    script.onDialog(QStringLiteral("frmOptions"), [&script](QDialog& dialog) {
        auto& d = static_cast<frmOptions&>(dialog);
        d.optOptions[4]->click();
        d.optOptions[1]->click();
        d.chkOptions[12]->click(); // no backups: the mode still counts
        d.chkOptions[1]->click();
        d.chkOptions[9]->click();
        AddPrefix(script, d, QStringLiteral("Beta"));
        d.cmdButton[1]->click();  // deletes "Alpha", the current one
        d.chkOptions[5]->click(); // the list stays and is saved
        d.cmdAction[0]->click();
    });
    {
        frmOptions d(m_project);
        EXPECT_EQ(ShowModal(d), QDialog::Accepted);
    }
    EXPECT_EQ(StatusLine(), QString());
    const QStringList expected{QStringLiteral("2"),     QStringLiteral("False"),
                               QStringLiteral("False"), AppFile(QStringLiteral("Backups")),
                               QStringLiteral("True"),  AppFile(QStringLiteral("Log")),
                               QStringLiteral("True"),  QStringLiteral("True"),
                               QStringLiteral("True"),  QStringLiteral("True"),
                               QStringLiteral("True"),  QStringLiteral("False"),
                               QStringLiteral("True"),  QStringLiteral("True"),
                               QStringLiteral("True"),  QStringLiteral("False"),
                               QStringLiteral("True"),  QStringLiteral("True"),
                               QStringLiteral("False")};
    EXPECT_EQ(ReadBytes(ResolvePath(SettingsFilePath(m_project.options))),
              expected.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    EXPECT_EQ(ReadBytes(ResolvePath(PrefixFilePath(m_project.options))),
              QByteArray("Beta\r\nmid\r\nzeta\r\n"));
    EXPECT_EQ(m_project.prefixes,
              (QStringList{QStringLiteral("Beta"), QStringLiteral("mid"), QStringLiteral("zeta")}));
    EXPECT_EQ(m_project.options.ReadOnlyAction, 2);
    EXPECT_EQ(m_project.options.IgnoreStartsWith, VbFalse);
    EXPECT_EQ(m_project.options.ShowLine, VbFalse);
}

TEST_F(OptionsTest, CancelAndTheCloseBoxChangeNothing) {
    m_project.options.IgnoreStartsWith = VbTrue;
    const ProjectStateRec before = m_project.options;
    const QStringList prefixes = m_project.prefixes;
    for (bool closeBox : {false, true}) {
        PromptScript script;
        script.onDialog(QStringLiteral("frmOptions"), [&script, closeBox](QDialog& dialog) {
            auto& d = static_cast<frmOptions&>(dialog);
            AddPrefix(script, d, QStringLiteral("Added"));
            d.cmdButton[1]->click();
            d.chkOptions[14]->click();
            if (closeBox)
                d.close();
            else
                d.cmdAction[1]->click();
        });
        frmOptions d(m_project);
        EXPECT_EQ(ShowModal(d), QDialog::Rejected);
    }
    EXPECT_EQ(m_project.options, before);
    EXPECT_EQ(m_project.prefixes, prefixes);
    EXPECT_FALSE(QFile::exists(ResolvePath(SettingsFilePath(m_project.options))));
    EXPECT_FALSE(QFile::exists(ResolvePath(PrefixFilePath(m_project.options))));
}

TEST_F(OptionsTest, PrefixListButtons) {
    m_project.options.IgnoreStartsWith = VbTrue;
    frmOptions d(m_project);
    PromptScript script;
    // Duplicates are allowed; Add puts the entry in sorted place.
    AddPrefix(script, d, QStringLiteral("mid"));
    EXPECT_EQ(Items(*d.cboOptions), (QStringList{QStringLiteral("Alpha"), QStringLiteral("mid"),
                                                 QStringLiteral("mid"), QStringLiteral("zeta")}));
    EXPECT_EQ(d.cboOptions->currentIndex(), 0);
    // Edit replaces the current entry in place; the list is not sorted again.
    script.onDialog(QStringLiteral("frmAddString"), [](QDialog& editor) {
        auto& e = static_cast<frmAddString&>(editor);
        EXPECT_EQ(e.lblInfo->text(), QStringLiteral("Edit String:"));
        EXPECT_EQ(e.txtString->text(), QStringLiteral("Alpha"));
        e.txtString->setText(QStringLiteral("zzz"));
        e.cmdAction[0]->click();
    });
    d.cmdButton[4]->click();
    const QStringList edited{QStringLiteral("zzz"), QStringLiteral("mid"), QStringLiteral("mid"),
                             QStringLiteral("zeta")};
    EXPECT_EQ(Items(*d.cboOptions), edited);
    // Add and Edit cancelled in the editor change nothing.
    script.onDialog(QStringLiteral("frmAddString"), [](QDialog& editor) {
        auto& e = static_cast<frmAddString&>(editor);
        EXPECT_EQ(e.lblInfo->text(), QStringLiteral("Add a New String:"));
        e.txtString->setText(QStringLiteral("typed"));
        e.cmdAction[1]->click();
    });
    d.cmdButton[0]->click();
    script.onDialog(QStringLiteral("frmAddString"), [](QDialog& editor) {
        auto& e = static_cast<frmAddString&>(editor);
        e.txtString->setText(QStringLiteral("typed"));
        e.cmdAction[1]->click();
    });
    d.cmdButton[4]->click();
    EXPECT_EQ(Items(*d.cboOptions), edited);
    for (int i = 0; i < 4; ++i)
        d.cmdButton[1]->click();
    EXPECT_EQ(d.cboOptions->count(), 0);
    EXPECT_EQ(d.cboOptions->currentIndex(), -1);
    // Del and Edit with nothing current do nothing (no editor is shown).
    d.cmdButton[1]->click();
    d.cmdButton[4]->click();
    EXPECT_EQ(script.dialogs().size(), 4u);
}

TEST_F(OptionsTest, FailedSaveIsReportedAndLosesNothing) {
    QDir(appFile(QStringLiteral("SETTINGS"))).removeRecursively();
    PromptScript script;
    script.answer(vbOK);
    script.onDialog(QStringLiteral("frmOptions"), [&script](QDialog& dialog) {
        auto& d = static_cast<frmOptions&>(dialog);
        d.chkOptions[1]->click();
        d.cmdButton[1]->setEnabled(true);
        d.cmdButton[1]->click();
        d.cmdAction[0]->click();
    });
    {
        frmOptions d(m_project);
        ShowModal(d);
    }
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("SaveProjectSettings"));
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Error: Path not found Error #: 76"));
    EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
    // The choices hold for this session, the prefixes with the options.
    EXPECT_EQ(m_project.options.MainDictOnly, VbTrue);
    EXPECT_EQ(m_project.prefixes, (QStringList{QStringLiteral("mid"), QStringLiteral("zeta")}));
    EXPECT_FALSE(QDir(appFile(QStringLiteral("SETTINGS"))).exists());
}

} // namespace

namespace {

// The spelling options added beside the nineteen: shown from the project's added options, on by
// default, and saved with OK into the file beside the settings file.
TEST_F(OptionsTest, AddedSpellingOptionsShowAndSave) {
    m_project.added = AddedOptions::FromLines(
        {QStringLiteral("CodePage=932"), QStringLiteral("ProjectVocabulary=False"),
         QStringLiteral("AddedDictionaries=en_GB"), QStringLiteral("Unknown=kept")});
    frmOptions d(m_project);
    EXPECT_EQ(d.cboCodePage->currentText(), CodePageLabel(TextEncoding::Japanese));
    EXPECT_FALSE(d.chkProjectVocabulary->isChecked());
    for (QCheckBox* on :
         {d.chkOtherScripts, d.chkFragments, d.chkCodeInRemarks, d.chkDeclareCaseStatements,
          d.chkRemRemarks, d.chkAccelerators, d.chkSoftwareTerms, d.chkProductNames})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_EQ(d.cboMainDictionary->currentText(), "en_US");
    EXPECT_TRUE(d.lblDictionaries->text().startsWith("In use: en_US, en_GB, software terms"))
        << d.lblDictionaries->text().toStdString();

    // The main dictionary's own line beside it is greyed and unticked.
    const auto lines = d.lstAddedDictionaries->findItems("en_US", Qt::MatchExactly);
    if (!lines.isEmpty()) {
        EXPECT_FALSE(lines[0]->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(lines[0]->checkState(), Qt::Unchecked);
    }

    d.cboCodePage->setCurrentIndex(0);
    d.chkFragments->setChecked(false);
    d.chkSoftwareTerms->setChecked(false);
    EXPECT_FALSE(d.lblDictionaries->text().contains("software terms"));
    d.cmdAction[0]->click();

    const SpellingOptions saved = SpellingOptions::From(m_project.added);
    EXPECT_EQ(saved.codePage, "Automatic");
    EXPECT_FALSE(saved.ignoreFragments);
    EXPECT_FALSE(saved.softwareTerms);
    EXPECT_FALSE(saved.projectVocabulary);
    EXPECT_EQ(saved.addedDictionaries, QStringList{"en_GB"});
    EXPECT_EQ(m_project.added.Text("Unknown"), "kept");
    EXPECT_EQ(SpellingOptions::From(LoadAddedOptions(m_project.options)), saved);
}

TEST_F(OptionsTest, HelpOpensThePartAboutTheTabOnShow) {
    QString shown;
    SetHelpHandler([&shown](const QString&, int command, const QString& sKey) {
        EXPECT_EQ(command, cdlHelpKey);
        shown = sKey;
    });
    frmOptions options(m_project);
    options.show();
    const char* sections[] = {"spelling-tab", "processing-tab", "misc-tab"};
    for (int i = 0; i < 3; ++i) {
        options.tabOptions->setCurrentIndex(i);
        options.cmdAction[2]->click();
        EXPECT_EQ(shown, QLatin1String(sections[i]));
    }
    EXPECT_TRUE(options.isVisible()) << "the dialog stays open";
    SetHelpHandler({});
}

} // namespace
