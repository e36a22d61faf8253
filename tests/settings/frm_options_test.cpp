/*
 * Checks the options dialog in three directions: from the project's record to the controls, from
 * the controls back through OptionsFromControls, and with OK into the files and the project in
 * memory. Every dialog is built on the fixture's m_project, so a test sets the fields it cares
 * about before constructing one. Tests that need the modal result queue a handler in a
 * PromptScript before calling ShowModal; the others click the controls of a dialog that was never
 * run modally. The string editor opened by the prefix buttons is itself modal and needs its own
 * queued handler.
 */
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

#include <QAbstractButton>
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

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

// Returns the entries in the order the list shows them, so a comparison also checks their
// positions.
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
        // The dialog writes its hint to the main window's label, held here as a plain pointer; the
        // fixture owns the label, and StatusLine() lets the tests read the text.
        frmMain.lblInfo = m_status.get();
        m_project.options.ProjectFile = QStringLiteral("Payroll.vbp");
        m_project.options.ProjectPath = workFile(QString()) + QStringLiteral("/");
        m_project.options.IsVBProject = VbTrue;
        SetDefaultOptions(m_project.options);
        // Set on explicitly because tests count on the starting value: OkWritesBothFiles clicks
        // the box once and expects it off.
        m_project.options.ShowLine = VbTrue;
        // Out of order on purpose of the checks: a list shown as Alpha, mid, zeta can only have
        // been sorted by the dialog.
        m_project.prefixes =
            QStringList{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("mid")};
    }
    void TearDown() override {
        // The global must let go of the label before the fixture's members are destroyed, or it
        // would point at a deleted object in the next test.
        frmMain = MainWindowControls{};
        AppFolderTest::TearDown();
    }
    // Adds a prefix through the editor, typed and confirmed with OK.
    static void AddPrefix(PromptScript& script, frmOptions& d, const QString& sText) {
        // Queued before the click because the click opens the editor modally and returns only when
        // it has closed.
        script.onDialog(QStringLiteral("frmAddString"), [sText](QDialog& editor) {
            auto& e = static_cast<frmAddString&>(editor);
            e.txtString->setText(sText);
            e.cmdOK->click();
        });
        d.cmdAddPrefix->click();
    }

    std::unique_ptr<QLabel> m_status;
    ProjectSettings m_project; // the open project's options
};

TEST_F(OptionsTest, LoadShowsTheRecord) {
    // A reference into m_project, so the assignments below change the record that the dialog is
    // about to load.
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
    // The hint appears as soon as the dialog is constructed; nothing has been shown yet.
    EXPECT_EQ(StatusLine(),
              QStringLiteral("Specify spell checking options for this project or text file."));
    // tabSpelling and tabProcessing lie somewhere inside their pages, so the page is looked up by
    // ancestry instead of by comparing pointers.
    EXPECT_TRUE(d.tabOptions->currentWidget()->isAncestorOf(d.tabSpelling));
    EXPECT_EQ(d.tabOptions->tabText(0), QStringLiteral("&Spelling"));
    EXPECT_TRUE(d.tabOptions->widget(1)->isAncestorOf(d.tabProcessing));
    EXPECT_TRUE(d.optClearReadOnly->isChecked());
    EXPECT_FALSE(d.chkAlwaysBackup->isChecked());
    EXPECT_TRUE(d.optAlternateBackups->isChecked());
    // With backups off the mode buttons are greyed, yet the line above shows that the stored mode
    // is still selected.
    EXPECT_FALSE(d.optOverwriteBackups->isEnabled());
    EXPECT_EQ(d.lblBackupDir->text(), QStringLiteral("/backups/here"));
    EXPECT_EQ(d.lblLogDir->text(), QStringLiteral("/logs/there"));
    // Mixes the values set above with defaults: chkIgnoreStartsWith is clear and chkQuotesOnly
    // ticked without having been assigned here. The box's name is printed on failure because the
    // loop has one check for all of them.
    const std::pair<QCheckBox*, bool> ticks[] = {
        {d.chkQuotesOnly, true},      {d.chkAlwaysSuggest, true},
        {d.chkMainDictOnly, true},    {d.chkIgnoreUppercase, true},
        {d.chkIgnoreNumbers, false},  {d.chkIgnoreStartsWith, false},
        {d.chkIgnoreDeclare, true},   {d.chkIgnorePatterns, true},
        {d.chkIgnoreMixedCase, true}, {d.chkIgnoreRemarks, true},
        {d.chkIgnoreOneLetter, true}, {d.chkIgnoreCaseStatements, true},
        {d.chkShowLine, false},       {d.chkLogActivities, true},
        {d.chkAlwaysBackup, false}};
    for (const auto& [box, ticked] : ticks)
        EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
    EXPECT_EQ(Items(*d.cboOptions), (QStringList{QStringLiteral("Alpha"), QStringLiteral("mid"),
                                                 QStringLiteral("zeta")}));
    EXPECT_EQ(d.cboOptions->currentIndex(), 0);
    // What the controls show is what OK would save.
    EXPECT_EQ(d.OptionsFromControls(), m_project.options);
}

// Each of the nineteen options is shown by the control named for it and read back from it, and
// changing that control changes that option and no other.
TEST_F(OptionsTest, EachOptionRoundTripsThroughItsControl) {
    using S = ProjectStateRec;
    // Sixteen flags are listed here; the read-only choice and the two folders, tested further
    // down, bring the total to nineteen. A new flag in the record needs a row here to be covered.
    const struct {
        VbFlag S::*field;
        const char* control;   // ticked, or selected, while the flag is true
        const char* otherwise; // selected while it is false, for a flag of two buttons
    } flags[] = {
        {&S::AlwaysBackup, "chkAlwaysBackup", nullptr},
        {&S::BackupMode, "optOverwriteBackups", "optAlternateBackups"},
        {&S::LogActivities, "chkLogActivities", nullptr},
        {&S::QuotesOnly, "chkQuotesOnly", nullptr},
        {&S::AlwaysSuggest, "chkAlwaysSuggest", nullptr},
        {&S::MainDictOnly, "chkMainDictOnly", nullptr},
        {&S::IgnoreUppercase, "chkIgnoreUppercase", nullptr},
        {&S::IgnoreNumbers, "chkIgnoreNumbers", nullptr},
        {&S::IgnoreStartsWith, "chkIgnoreStartsWith", nullptr},
        {&S::IgnoreDeclare, "chkIgnoreDeclare", nullptr},
        {&S::IgnorePatterns, "chkIgnorePatterns", nullptr},
        {&S::IgnoreMixedCase, "chkIgnoreMixedCase", nullptr},
        {&S::IgnoreRemarks, "chkIgnoreRemarks", nullptr},
        {&S::IgnoreOneLetter, "chkIgnoreOneLetter", nullptr},
        {&S::IgnoreCaseStatements, "chkIgnoreCaseStatements", nullptr},
        {&S::ShowLine, "chkShowLine", nullptr},
    };
    // Kept aside because the loops overwrite m_project.options; every case starts again from this
    // copy, so no change carries over to the next.
    const S defaults = m_project.options;
    for (const auto& c : flags) {
        for (const VbFlag value : {VbTrue, VbFalse}) {
            SCOPED_TRACE(std::string(c.control) + (value ? " ticked" : " clear"));
            S shown = defaults;
            // The flag is set through its member pointer, which lets one loop body serve all rows.
            shown.*c.field = value;
            m_project.options = shown;
            frmOptions d(m_project);
            // Looked up by object name, so renaming a control in the dialog breaks its row here.
            // The check for null stops the test before the pointer is used.
            auto* control = d.findChild<QAbstractButton*>(QLatin1String(c.control));
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->isChecked(), value == VbTrue);
            EXPECT_EQ(d.OptionsFromControls(), shown);
            // A selected radio button cannot be cleared directly in an exclusive group; it goes
            // off when its partner is selected. For BackupMode on, optAlternateBackups is
            // therefore checked, while a tick box or an unselected button is simply toggled.
            if (c.otherwise && control->isChecked())
                d.findChild<QAbstractButton*>(QLatin1String(c.otherwise))->setChecked(true);
            else
                control->setChecked(!control->isChecked());
            // The whole record is compared, not just the flag, so a control that also altered
            // another option would be caught.
            S changed = shown;
            // Gives the opposite flag: VbTrue becomes VbFalse and VbFalse becomes VbTrue.
            changed.*c.field = ToFlag(value == VbFalse);
            EXPECT_EQ(d.OptionsFromControls(), changed);
        }
    }

    // The read-only choice; a value of neither button leaves the designed one, read as 1.
    const struct {
        std::int16_t value;
        const char* selected;
        const char* other;
        std::int16_t read;
    } choices[] = {{1, "optSkipReadOnly", "optClearReadOnly", 1},
                   {2, "optClearReadOnly", "optSkipReadOnly", 2},
                   {0, "optSkipReadOnly", "optClearReadOnly", 1}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.value);
        m_project.options = defaults;
        m_project.options.ReadOnlyAction = c.value;
        frmOptions d(m_project);
        EXPECT_TRUE(d.findChild<QRadioButton*>(QLatin1String(c.selected))->isChecked());
        S expected = m_project.options;
        // In the third case the record holds 0 but the dialog reads back 1, so confirming it would
        // change the stored value.
        expected.ReadOnlyAction = c.read;
        EXPECT_EQ(d.OptionsFromControls(), expected);
        d.findChild<QRadioButton*>(QLatin1String(c.other))->setChecked(true);
        // Swaps the two valid values: 3 - 1 = 2 and 3 - 2 = 1.
        expected.ReadOnlyAction = std::int16_t(3 - c.read);
        EXPECT_EQ(d.OptionsFromControls(), expected);
    }

    // The two folders, each in its own label.
    m_project.options = defaults;
    // The test does not create these folders, and the labels are expected to hold the text as it
    // was set. The next test covers folders that exist under another letter case.
    m_project.options.BackupDir = QStringLiteral("/nowhere/backups");
    m_project.options.LogDir = QStringLiteral("/nowhere/log");
    frmOptions d(m_project);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblBackupDir"))->text(), "/nowhere/backups");
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblLogDir"))->text(), "/nowhere/log");
    EXPECT_EQ(d.OptionsFromControls(), m_project.options);
}

TEST_F(OptionsTest, FoldersAreShownAsTheyAreNamedOnDisk) {
    // The folders are created in capitals while the options name them "Backups" and "log"; the
    // labels must show the spelling found on disk.
    QDir(AppPath()).mkdir(QStringLiteral("LOG"));
    QDir(AppPath()).mkdir(QStringLiteral("BACKUPS"));
    m_project.options.BackupDir = AppFile(QStringLiteral("Backups"));
    m_project.options.LogDir = AppFile(QStringLiteral("log"));
    frmOptions d(m_project);
    EXPECT_EQ(d.lblBackupDir->text(), AppFile(QStringLiteral("BACKUPS")));
    EXPECT_EQ(d.lblLogDir->text(), AppFile(QStringLiteral("LOG")));
}
TEST_F(OptionsTest, CaptionForTextFiles) {
    // The project file name is still "Payroll.vbp" from the set-up, so the caption is chosen by
    // the kind alone and leaves the name out.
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
        // Round 0 checks the state as loaded, round 1 the state after one click on each box. The
        // second set of clicks brings every box back to its loaded value, which the last check in
        // the loop needs.
        for (int round = 0; round < 2; ++round) {
            // The expected state comes from the ticks now on screen, not from the case, so the
            // same checks fit both rounds.
            const bool quotes = d.chkQuotesOnly->isChecked();
            // The prefix controls need two ticks: with chkIgnoreStartsWith ticked but
            // chkQuotesOnly clear they stay grey.
            const bool prefixes = quotes && d.chkIgnoreStartsWith->isChecked();
            for (const QCheckBox* box :
                 {d.chkIgnoreStartsWith, d.chkIgnoreDeclare, d.chkIgnoreRemarks,
                  d.chkIgnorePatterns, d.chkIgnoreCaseStatements})
                EXPECT_EQ(box->isEnabled(), quotes) << box->objectName().toStdString();
            for (QWidget* w :
                 {static_cast<QWidget*>(d.cboOptions), static_cast<QWidget*>(d.cmdAddPrefix),
                  static_cast<QWidget*>(d.cmdDeletePrefix), static_cast<QWidget*>(d.cmdEditPrefix)})
                EXPECT_EQ(w->isEnabled(), prefixes) << w->objectName().toStdString();
            EXPECT_EQ(d.optOverwriteBackups->isEnabled(), d.chkAlwaysBackup->isChecked());
            EXPECT_EQ(d.optAlternateBackups->isEnabled(), d.chkAlwaysBackup->isChecked());
            // The user flips the three boxes; the rules follow.
            d.chkQuotesOnly->click();
            // A click on a disabled button does nothing, so the box is enabled by force. When
            // chkQuotesOnly is clear, round 1 expects it grey again, which shows that the rules
            // ran once more after this line.
            d.chkIgnoreStartsWith->setEnabled(true);
            d.chkIgnoreStartsWith->click();
            d.chkAlwaysBackup->click();
        }
        // A disabled box keeps its tick.
        EXPECT_EQ(d.chkIgnoreStartsWith->isChecked(), c.startsWith);
    }
}

TEST_F(OptionsTest, OkWritesBothFiles) {
    // The prefix buttons are enabled only while this option is on, and the handler clicks them.
    m_project.options.IgnoreStartsWith = VbTrue;
    PromptScript script;
    script.onDialog(QStringLiteral("frmOptions"), [&script](QDialog& dialog) {
        auto& d = static_cast<frmOptions&>(dialog);
        d.optClearReadOnly->click();
        d.optAlternateBackups->click();
        d.chkAlwaysBackup->click(); // no backups: the mode still counts
        d.chkMainDictOnly->click();
        d.chkShowLine->click();
        // The list becomes Alpha, Beta, mid, zeta while Alpha stays current, so the delete below
        // leaves Beta, mid, zeta.
        AddPrefix(script, d, QStringLiteral("Beta"));
        d.cmdDeletePrefix->click();     // deletes "Alpha", the current one
        d.chkIgnoreStartsWith->click(); // the list stays and is saved
        d.cmdOK->click();
    });
    {
        // The inner scope destroys the dialog before the status line is expected to be empty.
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
    // The path is spelled "Settings" but the folder on disk is "SETTINGS", so it has to be
    // resolved before the bytes are read. The last line ends in a line break too.
    EXPECT_EQ(ReadBytes(ResolvePath(SettingsFilePath(m_project.options))),
              expected.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    EXPECT_EQ(ReadBytes(ResolvePath(PrefixFilePath(m_project.options))),
              QByteArray("Beta\r\nmid\r\nzeta\r\n"));
    // OK must update the project in memory as well as the files, in the order the dialog showed.
    EXPECT_EQ(m_project.prefixes,
              (QStringList{QStringLiteral("Beta"), QStringLiteral("mid"), QStringLiteral("zeta")}));
    EXPECT_EQ(m_project.options.ReadOnlyAction, 2);
    EXPECT_EQ(m_project.options.IgnoreStartsWith, VbFalse);
    EXPECT_EQ(m_project.options.ShowLine, VbFalse);
}

TEST_F(OptionsTest, CancelAndTheCloseBoxChangeNothing) {
    m_project.options.IgnoreStartsWith = VbTrue;
    // Copies taken before any dialog opens; both rounds share m_project, so a change leaking from
    // either one shows up in the final comparison.
    const ProjectStateRec before = m_project.options;
    const QStringList prefixes = m_project.prefixes;
    for (bool closeBox : {false, true}) {
        PromptScript script;
        script.onDialog(QStringLiteral("frmOptions"), [&script, closeBox](QDialog& dialog) {
            auto& d = static_cast<frmOptions&>(dialog);
            // The handler changes the prefixes and a flag first, so that closing has something to
            // throw away.
            AddPrefix(script, d, QStringLiteral("Added"));
            d.cmdDeletePrefix->click();
            d.chkQuotesOnly->click();
            if (closeBox)
                d.close();
            else
                d.cmdCancel->click();
        });
        frmOptions d(m_project);
        EXPECT_EQ(ShowModal(d), QDialog::Rejected);
    }
    EXPECT_EQ(m_project.options, before);
    EXPECT_EQ(m_project.prefixes, prefixes);
    // Not even a file with unchanged content may appear.
    EXPECT_FALSE(QFile::exists(ResolvePath(SettingsFilePath(m_project.options))));
    EXPECT_FALSE(QFile::exists(ResolvePath(PrefixFilePath(m_project.options))));
}

TEST_F(OptionsTest, PrefixListButtons) {
    m_project.options.IgnoreStartsWith = VbTrue;
    // This dialog is never shown; its buttons are clicked directly, and just the string editors
    // run through the script.
    frmOptions d(m_project);
    PromptScript script;
    // Duplicates are allowed; Add puts the entry in sorted place.
    AddPrefix(script, d, QStringLiteral("mid"));
    EXPECT_EQ(Items(*d.cboOptions), (QStringList{QStringLiteral("Alpha"), QStringLiteral("mid"),
                                                 QStringLiteral("mid"), QStringLiteral("zeta")}));
    // Adding does not move the current entry, which is why the edit below opens on "Alpha".
    EXPECT_EQ(d.cboOptions->currentIndex(), 0);
    // Edit replaces the current entry in place; the list is not sorted again.
    script.onDialog(QStringLiteral("frmAddString"), [](QDialog& editor) {
        auto& e = static_cast<frmAddString&>(editor);
        EXPECT_EQ(e.lblInfo->text(), QStringLiteral("Edit String:"));
        EXPECT_EQ(e.txtString->text(), QStringLiteral("Alpha"));
        // The value sorts last but is expected to stay at position 0, which tells replacing in
        // place from sorting again.
        e.txtString->setText(QStringLiteral("zzz"));
        e.cmdOK->click();
    });
    d.cmdEditPrefix->click();
    const QStringList edited{QStringLiteral("zzz"), QStringLiteral("mid"), QStringLiteral("mid"),
                             QStringLiteral("zeta")};
    EXPECT_EQ(Items(*d.cboOptions), edited);
    // Add and Edit cancelled in the editor change nothing.
    script.onDialog(QStringLiteral("frmAddString"), [](QDialog& editor) {
        auto& e = static_cast<frmAddString&>(editor);
        EXPECT_EQ(e.lblInfo->text(), QStringLiteral("Add a New String:"));
        e.txtString->setText(QStringLiteral("typed"));
        e.cmdCancel->click();
    });
    d.cmdAddPrefix->click();
    script.onDialog(QStringLiteral("frmAddString"), [](QDialog& editor) {
        auto& e = static_cast<frmAddString&>(editor);
        e.txtString->setText(QStringLiteral("typed"));
        e.cmdCancel->click();
    });
    d.cmdEditPrefix->click();
    EXPECT_EQ(Items(*d.cboOptions), edited);
    // Four deletes for the four entries of the edited list; each one must leave another entry
    // current, or the next click would do nothing.
    for (int i = 0; i < 4; ++i)
        d.cmdDeletePrefix->click();
    EXPECT_EQ(d.cboOptions->count(), 0);
    EXPECT_EQ(d.cboOptions->currentIndex(), -1);
    // Del and Edit with nothing current do nothing (no editor is shown).
    d.cmdDeletePrefix->click();
    d.cmdEditPrefix->click();
    // The four editors are one add, one edit and the two that were cancelled; the edit on the
    // empty list opened none.
    EXPECT_EQ(script.dialogs().size(), 4u);
}

TEST_F(OptionsTest, FailedSaveIsReportedAndLosesNothing) {
    // Without the folder the save cannot create its files, which raises error 76.
    QDir(appFile(QStringLiteral("SETTINGS"))).removeRecursively();
    PromptScript script;
    script.answer(vbOK);
    script.onDialog(QStringLiteral("frmOptions"), [&script](QDialog& dialog) {
        auto& d = static_cast<frmOptions&>(dialog);
        d.chkMainDictOnly->click();
        // IgnoreStartsWith is off by default, so the button is grey and a click would have no
        // effect unless it is enabled first.
        d.cmdDeletePrefix->setEnabled(true);
        d.cmdDeletePrefix->click();
        d.cmdOK->click();
    });
    {
        frmOptions d(m_project);
        ShowModal(d);
    }
    // Stops the test when no message came, since the checks below index the first one.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("SaveProjectSettings"));
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Error: Path not found Error #: 76"));
    EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
    // The choices hold for this session, the prefixes with the options.
    EXPECT_EQ(m_project.options.MainDictOnly, VbTrue);
    // The fixture's list was zeta, Alpha, mid; what remains is the dialog's sorted list without
    // its first entry, "Alpha".
    EXPECT_EQ(m_project.prefixes, (QStringList{QStringLiteral("mid"), QStringLiteral("zeta")}));
    // A failed save must not create the folder on its own.
    EXPECT_FALSE(QDir(appFile(QStringLiteral("SETTINGS"))).exists());
}

} // namespace

namespace {

// The spelling options added beside the nineteen: shown from the project's added options, on by
// default, and saved with OK into the file beside the settings file.
TEST_F(OptionsTest, AddedSpellingOptionsShowAndSave) {
    // Mixes a known code page, a flag turned off, an added dictionary and a key that no control
    // shows; the last one has to come through the save unchanged.
    m_project.added = AddedOptions::FromLines(
        {QStringLiteral("CodePage=932"), QStringLiteral("ProjectVocabulary=False"),
         QStringLiteral("AddedDictionaries=en_GB"), QStringLiteral("Unknown=kept")});
    frmOptions d(m_project);
    EXPECT_EQ(d.cboCodePage->currentText(), CodePageLabel(TextEncoding::Japanese));
    EXPECT_FALSE(d.chkProjectVocabulary->isChecked());
    // None of these has a line in the options above, so each tick comes from its default.
    for (QCheckBox* on :
         {d.chkOtherScripts, d.chkFragments, d.chkCodeInRemarks, d.chkDeclareCaseStatements,
          d.chkRemRemarks, d.chkAccelerators, d.chkSoftwareTerms, d.chkProductNames,
          d.chkVbWindowsTerms, d.chkPeopleNames, d.chkRealWordSlips, d.chkCapitalSlips,
          d.chkNameSlips, d.chkForeignText, d.chkNamesRunTogether, d.chkProjectWordsList})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    // The entry's data holds the code that is stored, its text the readable label.
    EXPECT_EQ(d.cboMainDictionary->currentData().toString(), "en_US");
    // Dictionaries are shown by their language, with the code the options keep.
    EXPECT_EQ(d.cboMainDictionary->currentText(), "English (United States), en_US");
    EXPECT_TRUE(d.lblDictionaries->text().startsWith("In use: en_US, en_GB, software terms"))
        << d.lblDictionaries->text().toStdString();

    // The main dictionary's own line beside it is greyed and unticked.
    const auto lines = d.lstAddedDictionaries->findItems("en_US", Qt::MatchEndsWith);
    // The list may have no line for this dictionary, so the flags are checked only if one was
    // found.
    if (!lines.isEmpty()) {
        EXPECT_FALSE(lines[0]->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(lines[0]->checkState(), Qt::Unchecked);
    }

    // The first entry is the automatic choice, saved below as "Automatic" in place of 932.
    d.cboCodePage->setCurrentIndex(0);
    d.chkFragments->setChecked(false);
    d.chkSoftwareTerms->setChecked(false);
    // The summary must follow the tick boxes at once, before anything is saved.
    EXPECT_FALSE(d.lblDictionaries->text().contains("software terms"));
    EXPECT_TRUE(d.lblDictionaries->text().contains("people's names"));
    d.chkPeopleNames->setChecked(false);
    EXPECT_FALSE(d.lblDictionaries->text().contains("people's names"));
    d.chkCapitalSlips->setChecked(false);
    d.chkNamesRunTogether->setChecked(false);
    d.chkProjectWordsList->setChecked(false);
    d.cmdOK->click();

    // Read back from the project in memory; the last check of this test does the same from the
    // file and expects an equal result.
    const SpellingOptions saved = SpellingOptions::From(m_project.added);
    EXPECT_EQ(saved.codePage, "Automatic");
    EXPECT_FALSE(saved.ignoreFragments);
    EXPECT_FALSE(saved.softwareTerms);
    EXPECT_FALSE(saved.peopleNames);
    EXPECT_FALSE(saved.capitalSlips);
    EXPECT_FALSE(saved.namesRunTogether);
    EXPECT_FALSE(saved.projectWordsList);
    // Options that were not touched keep what was loaded: on by default here, and off below for
    // the vocabulary, whose line said False.
    EXPECT_TRUE(saved.realWordSlips);
    EXPECT_TRUE(saved.vbWindowsTerms);
    EXPECT_FALSE(saved.projectVocabulary);
    EXPECT_EQ(saved.addedDictionaries, QStringList{"en_GB"});
    EXPECT_EQ(m_project.added.Text("Unknown"), "kept");
    EXPECT_EQ(SpellingOptions::From(LoadAddedOptions(m_project.options)), saved);
}

TEST_F(OptionsTest, HelpOpensThePartAboutTheTabOnShow) {
    QString shown;
    // The handler holds a reference to the local variable, so it must be removed before the test
    // ends, as the last line does.
    SetHelpHandler([&shown](const QString&, int command, const QString& sKey) {
        EXPECT_EQ(command, cdlHelpKey);
        shown = sKey;
    });
    frmOptions options(m_project);
    // Shown without a modal loop, so the test can go on clicking while the dialog is open.
    options.show();
    // In the order of the tabs, since the loop uses one index for both.
    const char* sections[] = {"spelling-tab", "processing-tab", "misc-tab"};
    for (int i = 0; i < 3; ++i) {
        options.tabOptions->setCurrentIndex(i);
        options.cmdHelp->click();
        EXPECT_EQ(shown, QLatin1String(sections[i]));
    }
    EXPECT_TRUE(options.isVisible()) << "the dialog stays open";
    SetHelpHandler({});
}

} // namespace
