#pragma once

#include "common/state.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "settings/spelling_options.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

// The options dialog of the open project file, or of all text files: the nineteen options and
// the prefix list on three tabs. Constructing it is its load (filled from the settings it is
// given: the open project's); OK saves through SaveProjectSettings; Cancel and the close box
// change nothing.
// Destroying it is its unload, which clears the status line.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(ProjectSettings& settings, QWidget* parent = nullptr);
    ~frmOptions() override;

    // Copies the options and the prefix list into the controls.
    void ShowProjectSettings();
    // Takes the controls into the settings and writes the settings files. A failed write is
    // reported; the options then hold until the file is opened again.
    void SaveProjectSettings();

    // The options as the controls show them (fields 6 to 24; the others as the settings hold).
    ProjectStateRec OptionsFromControls() const;
    // The prefixes in the list's own order.
    QStringList PrefixesFromControls() const;
    // The added options as the controls show them.
    AddedOptions AddedFromControls() const;

    // The prefix list's buttons: a new prefix in sorted place; the current one changed in place;
    // the current one removed. Each leaves the first prefix current.
    void cmdAddPrefix_Click();
    void cmdEditPrefix_Click();
    void cmdDeletePrefix_Click();
    // Saves the options and closes the dialog.
    void cmdOK_Click();
    // The part of the help about the tab on show; the dialog stays open.
    void cmdHelp_Click();
    // "Custom Dictionary...": the custom dictionary and the project's ignore list.
    void cmdDictionary_Click();

    QTabWidget* tabOptions = nullptr;
    QWidget* tabSpelling = nullptr;
    QWidget* tabProcessing = nullptr;
    QWidget* tabMiscellaneous = nullptr;

    // Spelling: each box named for the option it ticks.
    QCheckBox* chkQuotesOnly = nullptr;
    QGroupBox* fraSuggest = nullptr;
    QCheckBox* chkAlwaysSuggest = nullptr;
    QCheckBox* chkMainDictOnly = nullptr;
    QGroupBox* fraIgnore = nullptr;
    QCheckBox* chkIgnoreUppercase = nullptr;
    QCheckBox* chkIgnoreMixedCase = nullptr;
    QCheckBox* chkIgnoreNumbers = nullptr;
    QCheckBox* chkIgnoreDeclare = nullptr;
    QCheckBox* chkIgnoreOneLetter = nullptr;
    QCheckBox* chkIgnoreRemarks = nullptr;
    QCheckBox* chkIgnorePatterns = nullptr;
    QCheckBox* chkIgnoreCaseStatements = nullptr;
    QCheckBox* chkIgnoreStartsWith = nullptr;
    QComboBox* cboOptions = nullptr; // the prefix list
    QPushButton* cmdAddPrefix = nullptr;
    QPushButton* cmdEditPrefix = nullptr;
    QPushButton* cmdDeletePrefix = nullptr;

    // Processing.
    QGroupBox* fraReadOnly = nullptr;
    QRadioButton* optSkipReadOnly = nullptr;  // "&Don't Process These Files"
    QRadioButton* optClearReadOnly = nullptr; // "&Remove Read-Only bit and Process ..."
    QGroupBox* fraBackups = nullptr;
    QCheckBox* chkAlwaysBackup = nullptr;
    QLabel* lblBackupDir = nullptr;
    QRadioButton* optOverwriteBackups = nullptr;
    QRadioButton* optAlternateBackups = nullptr; // "&Write to Alternate Filenames"
    QGroupBox* fraLog = nullptr;
    QCheckBox* chkLogActivities = nullptr;
    QLabel* lblLogDir = nullptr;
    QCheckBox* chkShowRunResults = nullptr; // an added option, beside the log

    // Miscellaneous.
    QGroupBox* fraDisplay = nullptr;
    QCheckBox* chkShowLine = nullptr;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    QCheckBox* chkRepeatedWords = nullptr;
    QPushButton* cmdDictionary = nullptr;

    // The spelling options added beside the nineteen, below the Ignore frame of the Spelling
    // tab (which scrolls to them): the filters, the code page and the dictionaries.
    QCheckBox* chkOtherScripts = nullptr;
    QCheckBox* chkRemRemarks = nullptr;
    QCheckBox* chkDeclareCaseStatements = nullptr;
    QCheckBox* chkCodeInRemarks = nullptr;
    QCheckBox* chkProjectVocabulary = nullptr;
    QCheckBox* chkFragments = nullptr;
    QCheckBox* chkAccelerators = nullptr;
    QComboBox* cboCodePage = nullptr;
    QComboBox* cboMainDictionary = nullptr;
    QListWidget* lstAddedDictionaries = nullptr; // checkable, one line a language
    QCheckBox* chkSoftwareTerms = nullptr;
    QCheckBox* chkVbWindowsTerms = nullptr;
    QCheckBox* chkPeopleNames = nullptr;
    QCheckBox* chkRealWordSlips = nullptr;
    QCheckBox* chkCapitalSlips = nullptr;
    QCheckBox* chkNameSlips = nullptr;
    QCheckBox* chkNamesRunTogether = nullptr;
    QCheckBox* chkProjectWordsList = nullptr;
    QCheckBox* chkForeignText = nullptr;
    QCheckBox* chkProductNames = nullptr;
    QLabel* lblDictionaries = nullptr; // the dictionaries the options use
    // The spelling options as those controls show them.
    SpellingOptions SpellingFromControls() const;

private:
    ProjectSettings& m_settings; // the open project's, which OK changes
    AddedOptions m_added;        // the added options as the dialog loaded them
    void createSpellingPage();
    void createMoreFilters(QVBoxLayout* page);
    void createFilesAndDictionaries(QVBoxLayout* page);
    void showSpellingOptions(const SpellingOptions& spelling);
    void showDictionariesInUse();
    void createProcessingPage();
    void createMiscellaneousPage();
    void applyEnablingRules();
    // Opens the prefix editor in a mode; the text it returns, empty when cancelled.
    QString editPrefix(const QString& sMode, const QString& sText);
    void makeFirstPrefixCurrent();
};
