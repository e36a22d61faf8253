#pragma once

#include "common/state.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "settings/spelling_options.h"

#include <QDialog>
#include <QStringList>

#include <array>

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

    void chkOptions_Click(int index);
    void cmdButton_Click(int index);
    void cmdAction_Click(int index);
    // "Custom Dictionary...": the custom dictionary and the project's ignore list.
    void cmdDictionary_Click();

    QTabWidget* tabOptions = nullptr;
    std::array<QWidget*, 3> tabPage{};
    std::array<QGroupBox*, 8> Frame1{};
    std::array<QCheckBox*, 15> chkOptions{};
    std::array<QRadioButton*, 5> optOptions{};
    std::array<QLabel*, 2> lblOptions{};
    QComboBox* cboOptions = nullptr;
    std::array<QPushButton*, 5> cmdButton{};
    std::array<QPushButton*, 3> cmdAction{};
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
