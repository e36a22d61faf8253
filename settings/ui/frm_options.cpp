#include "settings/ui/frm_options.h"

#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/ui/dialog_font.h"
#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/ui/twips.h"
#include "common/vb_error.h"
#include "common/ui/window_size.h"
#include "settings/ui/frm_add_string.h"
#include "settings/ui/frm_dictionary.h"
#include "settings/project_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 6390;
constexpr int kHeight = 5055;
constexpr int kHelpTopic = 51;

QGroupBox* MakeFrame(int index, const QString& caption) {
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(QStringLiteral("Frame1(%1)").arg(index));
    return frame;
}

QCheckBox* MakeCheck(int index, const QString& caption, bool ticked) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QStringLiteral("chkOptions(%1)").arg(index));
    box->setChecked(ticked);
    return box;
}

QRadioButton* MakeOption(int index, const QString& caption, bool selected) {
    auto* option = new QRadioButton(caption);
    option->setObjectName(QStringLiteral("optOptions(%1)").arg(index));
    option->setChecked(selected);
    return option;
}

QLabel* MakeFolderLabel(int index) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("lblOptions(%1)").arg(index));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(TwipsToPixelsX(4995));
    // A long folder shows whole on more than one line.
    label->setWordWrap(true);
    return label;
}

QPushButton* MakeButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Rows of the frame's controls: the left column at 180 twips, the right one further in, one row
// every 300 twips, as the frames were drawn.
QGridLayout* FrameGrid(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(TwipsToPixelsX(240));
    grid->setColumnStretch(1, 1);
    return grid;
}

// The page's frames from its top down, the rest of the page left empty.
QVBoxLayout* PageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(120), TwipsToPixelsX(120),
                               TwipsToPixelsY(120));
    return layout;
}

// Puts a prefix into the list at its place in the list's order (by character codes).
void AddSorted(QComboBox& list, const QString& sText) {
    int at = 0;
    while (at < list.count() && list.itemText(at).compare(sText, Qt::CaseSensitive) <= 0)
        ++at;
    list.insertItem(at, sText);
}

} // namespace

frmOptions::frmOptions(ProjectSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setFont(DialogFont());

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    for (int i = 0; i < 3; ++i) {
        tabPage[i] = new QWidget(tabOptions);
        tabPage[i]->setObjectName(QStringLiteral("tabPage(%1)").arg(i));
    }
    tabOptions->addTab(tabPage[1], QStringLiteral("&Spelling"));
    tabOptions->addTab(tabPage[0], QStringLiteral("&Processing"));
    tabOptions->addTab(tabPage[2], QStringLiteral("M&iscellaneous"));
    SetHelpSection(tabPage[1], QStringLiteral("spelling-tab"));
    SetHelpSection(tabPage[0], QStringLiteral("processing-tab"));
    SetHelpSection(tabPage[2], QStringLiteral("misc-tab"));
    // F1 on the tabs themselves opens the part about the tab on show.
    connect(tabOptions, &QTabWidget::currentChanged, this,
            [this] { SetHelpSection(tabOptions, HelpSection(tabOptions->currentWidget())); });
    createSpellingPage();
    createProcessingPage();
    createMiscellaneousPage();

    const QString actions[3] = {QStringLiteral("&OK"), QStringLiteral("Cancel"),
                                QStringLiteral("&Help")};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdAction[i] = MakeButton(QStringLiteral("cmdAction(%1)").arg(i), actions[i]);
        cmdAction[i]->setMinimumSize(TwipsToPixelsX(1095), TwipsToPixelsY(435));
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // OK at the left, Cancel beside it, Help at the right edge; Enter is OK, Esc is Cancel.
    buttons->addWidget(cmdAction[0]);
    buttons->addWidget(cmdAction[1]);
    buttons->addStretch(1);
    buttons->addWidget(cmdAction[2]);
    cmdAction[0]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions, 1);
    layout->addLayout(buttons);

    for (int i : {5, 12, 14})
        connect(chkOptions[i], &QCheckBox::toggled, this, [this, i] { chkOptions_Click(i); });
    for (int i : {0, 1, 4})
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    connect(cmdDictionary, &QPushButton::clicked, this, &frmOptions::cmdDictionary_Click);

    // The load.
    StartAtDesignedSize(*this, kWidth, kHeight);
    CentreOnScreen(*this);
    tabOptions->setCurrentIndex(0);
    SetHelpSection(tabOptions, HelpSection(tabPage[1]));
    ShowProjectSettings();
    setWindowTitle(m_settings.options.IsVBProject
                       ? QStringLiteral("Options - ") + m_settings.options.ProjectFile
                       : QStringLiteral("Options For All Non-VB Projects"));
    applyEnablingRules();
    SetStatusLine(QStringLiteral("Specify spell checking options for this project or text file."));
    SetHelpContextID(this, kHelpTopic);
}

frmOptions::~frmOptions() {
    SetStatusLine(QString());
}

void frmOptions::createSpellingPage() {
    QVBoxLayout* page = PageLayout(tabPage[1]);
    chkOptions[14] = MakeCheck(14, QStringLiteral("Check Text in &Quotes Only"), true);
    page->addWidget(chkOptions[14]);

    QGroupBox* suggest = Frame1[3] = MakeFrame(3, QStringLiteral("Suggest:"));
    chkOptions[0] = MakeCheck(0, QStringLiteral("&Always Suggest"), true);
    chkOptions[1] = MakeCheck(1, QStringLiteral("&From Main Dictionary Only"), false);
    QGridLayout* suggestGrid = FrameGrid(suggest);
    suggestGrid->addWidget(chkOptions[0], 0, 0);
    suggestGrid->addWidget(chkOptions[1], 0, 1);
    page->addWidget(suggest);

    QGroupBox* ignore = Frame1[4] = MakeFrame(4, QStringLiteral("Ignore:"));
    struct Row {
        int index;
        const char* caption;
        int row;
        int column;
        bool ticked;
    };
    const Row rows[] = {
        {2, "Words in all &Uppercase", 0, 0, true},
        {4, "&Mixed Case (ie. DueDate, frmMain, etc.)", 0, 1, true},
        {3, "Words with &Numbers", 1, 0, true},
        {6, "&Declare Statements", 1, 1, true},
        {10, "&1 Letter Words", 2, 0, true},
        {7, "&Remark Statements", 2, 1, false},
        {8, "Rep&eating Patterns", 3, 0, true},
        {11, "&Case Statements", 3, 1, true},
    };
    QGridLayout* ignoreGrid = FrameGrid(ignore);
    for (const Row& row : rows) {
        chkOptions[row.index] = MakeCheck(row.index, QLatin1String(row.caption), row.ticked);
        ignoreGrid->addWidget(chkOptions[row.index], row.row, row.column);
    }
    chkOptions[5] = MakeCheck(5, QStringLiteral("Strings &that Start With:"), false);
    cboOptions = new QComboBox;
    cboOptions->setObjectName(QStringLiteral("cboOptions"));
    cboOptions->setEditable(false);
    cboOptions->setEnabled(false);
    cboOptions->setMinimumWidth(TwipsToPixelsX(2400));
    ignoreGrid->addWidget(chkOptions[5], 4, 0);
    ignoreGrid->addWidget(cboOptions, 4, 1);
    auto* prefixButtons = new QHBoxLayout;
    const struct {
        int index;
        const char* caption;
    } buttons[] = {{0, "Add"}, {4, "Edit"}, {1, "Del"}};
    for (const auto& b : buttons) {
        cmdButton[b.index] =
            MakeButton(QStringLiteral("cmdButton(%1)").arg(b.index), QLatin1String(b.caption));
        cmdButton[b.index]->setMinimumWidth(TwipsToPixelsX(735));
        cmdButton[b.index]->setEnabled(false);
        prefixButtons->addWidget(cmdButton[b.index]);
    }
    prefixButtons->addStretch(1);
    ignoreGrid->addLayout(prefixButtons, 5, 1);
    page->addWidget(ignore);

    // Beside the options of the file: repeated words, and the words the dictionary is told.
    chkRepeatedWords = new QCheckBox(QStringLiteral("Report Repeated &Words (\"the the\")"));
    chkRepeatedWords->setObjectName(QStringLiteral("chkRepeatedWords"));
    chkRepeatedWords->setChecked(true);
    cmdDictionary =
        MakeButton(QStringLiteral("cmdDictionary"), QStringLiteral("Custom Dictionar&y..."));
    auto* more = new QHBoxLayout;
    more->setContentsMargins(TwipsToPixelsX(180), 0, 0, 0);
    more->addWidget(chkRepeatedWords);
    more->addStretch(1);
    more->addWidget(cmdDictionary);
    page->addLayout(more);
    createMoreFilters(page);
    page->addStretch(1);
}

// The filters added beside the nineteen options, below the Ignore frame.
void frmOptions::createMoreFilters(QVBoxLayout* page) {
    QGroupBox* more = MakeFrame(5, QStringLiteral("More Filters:"));
    more->setObjectName(QStringLiteral("fraMoreFilters"));
    const auto check = [](const char* name, const char* caption) {
        auto* box = new QCheckBox(QLatin1String(caption));
        box->setObjectName(QLatin1String(name));
        return box;
    };
    chkOtherScripts = check("chkOtherScripts", "Words in Other Scripts");
    chkFragments = check("chkFragments", "URLs, Paths, E-mail, 10px");
    chkCodeInRemarks = check("chkCodeInRemarks", "Code in Remarks, Strings");
    chkProjectVocabulary = check("chkProjectVocabulary", "Names the Project Uses as Code");
    chkRemRemarks = check("chkRemRemarks", "Rem Lines as Remarks");
    chkDeclareCaseStatements = check("chkDeclareCaseStatements", "Declare/Case Statement Only");
    chkAccelerators = check("chkAccelerators", "Accelerators in Strings");
    QGridLayout* moreGrid = FrameGrid(more);
    QCheckBox* const order[] = {chkOtherScripts,      chkFragments,  chkCodeInRemarks,
                                chkProjectVocabulary, chkRemRemarks, chkDeclareCaseStatements,
                                chkAccelerators};
    for (int i = 0; i < int(std::size(order)); ++i)
        moreGrid->addWidget(order[i], i / 2, i % 2);
    page->addWidget(more);
}

// The code page of the files and the dictionaries, on the Miscellaneous tab.
void frmOptions::createFilesAndDictionaries(QVBoxLayout* page) {
    QGroupBox* text = MakeFrame(6, QStringLiteral("Files and Dictionaries:"));
    text->setObjectName(QStringLiteral("fraDictionaries"));
    cboCodePage = new QComboBox;
    cboCodePage->setObjectName(QStringLiteral("cboCodePage"));
    cboCodePage->addItem(QStringLiteral("Automatic"));
    for (const TextEncoding encoding : CodePageChoices())
        cboCodePage->addItem(CodePageLabel(encoding));
    cboMainDictionary = new QComboBox;
    cboMainDictionary->setObjectName(QStringLiteral("cboMainDictionary"));
    cboMainDictionary->addItems(InstalledLanguages());
    lstAddedDictionaries = new QListWidget;
    lstAddedDictionaries->setObjectName(QStringLiteral("lstAddedDictionaries"));
    lstAddedDictionaries->setMinimumHeight(TwipsToPixelsY(720));
    chkSoftwareTerms = new QCheckBox(QStringLiteral("Software Terms"));
    chkSoftwareTerms->setObjectName(QStringLiteral("chkSoftwareTerms"));
    chkProductNames = new QCheckBox(QStringLiteral("Font and Product Names"));
    chkProductNames->setObjectName(QStringLiteral("chkProductNames"));
    lblDictionaries = new QLabel;
    lblDictionaries->setObjectName(QStringLiteral("lblDictionaries"));
    lblDictionaries->setWordWrap(true);
    auto* grid = new QGridLayout(text);
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Code page:")), 0, 0);
    grid->addWidget(cboCodePage, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Main dictionary:")), 1, 0);
    grid->addWidget(cboMainDictionary, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beside it:")), 2, 0, Qt::AlignTop);
    grid->addWidget(lstAddedDictionaries, 2, 1, 1, 2);
    grid->addWidget(chkSoftwareTerms, 3, 0, 1, 2);
    grid->addWidget(chkProductNames, 4, 0, 1, 2);
    grid->addWidget(lblDictionaries, 5, 0, 1, 3);
    page->addWidget(text);

    connect(cboMainDictionary, &QComboBox::currentTextChanged, this,
            [this] { showDictionariesInUse(); });
    connect(lstAddedDictionaries, &QListWidget::itemChanged, this,
            [this] { showDictionariesInUse(); });
    for (QCheckBox* box : {chkSoftwareTerms, chkProductNames})
        connect(box, &QCheckBox::toggled, this, [this] { showDictionariesInUse(); });
}

void frmOptions::showSpellingOptions(const SpellingOptions& o) {
    const std::pair<QCheckBox*, bool> ticks[] = {
        {chkOtherScripts, o.ignoreOtherScripts},
        {chkFragments, o.ignoreFragments},
        {chkCodeInRemarks, o.ignoreCodeInRemarks},
        {chkProjectVocabulary, o.projectVocabulary},
        {chkDeclareCaseStatements, o.declareCaseStatements},
        {chkRemRemarks, o.remRemarks},
        {chkAccelerators, o.acceleratorsInStrings},
        {chkSoftwareTerms, o.softwareTerms},
        {chkProductNames, o.fontAndProductNames},
    };
    for (const auto& [box, on] : ticks)
        box->setChecked(on);
    const auto page = CodePageFromOption(o.codePage);
    cboCodePage->setCurrentIndex(page ? int(CodePageChoices().indexOf(*page)) + 1 : 0);
    // A main dictionary that is not installed is still shown, so that the options keep it.
    if (cboMainDictionary->findText(o.mainDictionary) < 0)
        cboMainDictionary->addItem(o.mainDictionary);
    cboMainDictionary->setCurrentText(o.mainDictionary);
    lstAddedDictionaries->clear();
    for (const QString& language : InstalledLanguages()) {
        auto* item = new QListWidgetItem(language, lstAddedDictionaries);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(o.addedDictionaries.contains(language) ? Qt::Checked : Qt::Unchecked);
    }
    // One the options name but that is not installed stays, ticked, so that the options keep
    // it and "In use" says it is missing.
    for (const QString& language : MissingDictionaries(o)) {
        auto* item = new QListWidgetItem(language, lstAddedDictionaries);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
    showDictionariesInUse();
}

void frmOptions::showDictionariesInUse() {
    if (!lblDictionaries)
        return;
    // The main dictionary cannot stand beside itself: its line in the list is greyed.
    const QString main = cboMainDictionary->currentText();
    const QSignalBlocker quiet(lstAddedDictionaries);
    for (int i = 0; i < lstAddedDictionaries->count(); ++i) {
        QListWidgetItem* item = lstAddedDictionaries->item(i);
        const bool isMain = item->text() == main;
        item->setFlags(isMain ? Qt::ItemIsUserCheckable
                              : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        if (isMain)
            item->setCheckState(Qt::Unchecked);
    }
    lblDictionaries->setText(QStringLiteral("In use: ") +
                             DictionariesInUse(SpellingFromControls()));
}

SpellingOptions frmOptions::SpellingFromControls() const {
    SpellingOptions o = SpellingOptions::From(m_added);
    o.ignoreOtherScripts = chkOtherScripts->isChecked();
    o.ignoreFragments = chkFragments->isChecked();
    o.ignoreCodeInRemarks = chkCodeInRemarks->isChecked();
    o.projectVocabulary = chkProjectVocabulary->isChecked();
    o.declareCaseStatements = chkDeclareCaseStatements->isChecked();
    o.remRemarks = chkRemRemarks->isChecked();
    o.acceleratorsInStrings = chkAccelerators->isChecked();
    o.softwareTerms = chkSoftwareTerms->isChecked();
    o.fontAndProductNames = chkProductNames->isChecked();
    const int page = cboCodePage->currentIndex();
    o.codePage = page <= 0 ? QStringLiteral("Automatic")
                           : QString::number(int(CodePageChoices().value(page - 1)));
    if (!cboMainDictionary->currentText().isEmpty())
        o.mainDictionary = cboMainDictionary->currentText();
    o.addedDictionaries.clear();
    for (int i = 0; i < lstAddedDictionaries->count(); ++i)
        if (lstAddedDictionaries->item(i)->checkState() == Qt::Checked)
            o.addedDictionaries << lstAddedDictionaries->item(i)->text();
    return o;
}

void frmOptions::createProcessingPage() {
    QVBoxLayout* page = PageLayout(tabPage[0]);
    QGroupBox* readOnly = Frame1[1] = MakeFrame(1, QStringLiteral("Read-Only Files:"));
    optOptions[2] = MakeOption(2, QStringLiteral("&Don't Process These Files"), true);
    optOptions[4] =
        MakeOption(4, QStringLiteral("&Remove Read-Only bit and Process (not recommended)"), false);
    QGridLayout* readOnlyGrid = FrameGrid(readOnly);
    readOnlyGrid->addWidget(optOptions[2], 0, 0, 1, 2);
    readOnlyGrid->addWidget(optOptions[4], 1, 0, 1, 2);
    page->addWidget(readOnly);

    QGroupBox* backups = Frame1[0] = MakeFrame(0, QStringLiteral("Backups:"));
    chkOptions[12] = MakeCheck(12, QStringLiteral("Always Create &Backups"), true);
    lblOptions[0] = MakeFolderLabel(0);
    optOptions[0] = MakeOption(0, QStringLiteral("O&verwrite Old Backups"), true);
    optOptions[1] = MakeOption(1, QStringLiteral("&Write to Alternate Filenames"), false);
    // The folder and the two modes stand in from the box, under it.
    QGridLayout* backupGrid = FrameGrid(backups);
    backupGrid->setColumnMinimumWidth(0, TwipsToPixelsX(120));
    backupGrid->setColumnStretch(1, 0);
    backupGrid->setColumnStretch(2, 1);
    backupGrid->addWidget(chkOptions[12], 0, 0, 1, 3);
    backupGrid->addWidget(lblOptions[0], 1, 1, 1, 2);
    backupGrid->addWidget(optOptions[0], 2, 1);
    backupGrid->addWidget(optOptions[1], 2, 2);
    page->addWidget(backups);

    QGroupBox* log = Frame1[2] = MakeFrame(2, QStringLiteral("Log Events:"));
    chkOptions[13] = MakeCheck(13, QStringLiteral("Create &Log of Activities"), true);
    lblOptions[1] = MakeFolderLabel(1);
    QGridLayout* logGrid = FrameGrid(log);
    logGrid->setColumnMinimumWidth(0, TwipsToPixelsX(120));
    logGrid->addWidget(chkOptions[13], 0, 0, 1, 2);
    logGrid->addWidget(lblOptions[1], 1, 1);
    page->addWidget(log);
    page->addStretch(1);
}

void frmOptions::createMiscellaneousPage() {
    QVBoxLayout* page = PageLayout(tabPage[2]);
    QGroupBox* display = Frame1[7] = MakeFrame(7, QStringLiteral("Display:"));
    chkOptions[9] = MakeCheck(9, QStringLiteral("&Line Containing Misspelled Word"), true);
    FrameGrid(display)->addWidget(chkOptions[9], 0, 0);
    page->addWidget(display);
    createFilesAndDictionaries(page);
    page->addStretch(1);
}

void frmOptions::ShowProjectSettings() {
    m_added = m_settings.added;
    showSpellingOptions(SpellingOptions::From(m_added));
    chkRepeatedWords->setChecked(m_added.Flag(QLatin1String(kRepeatedWordsKey), true));
    const ProjectStateRec& s = m_settings.options;
    if (s.ReadOnlyAction == 1)
        optOptions[2]->setChecked(true);
    else if (s.ReadOnlyAction == 2)
        optOptions[4]->setChecked(true);
    chkOptions[12]->setChecked(s.AlwaysBackup != VbFalse);
    optOptions[0]->setEnabled(s.AlwaysBackup != VbFalse);
    optOptions[1]->setEnabled(s.AlwaysBackup != VbFalse);
    (s.BackupMode ? optOptions[0] : optOptions[1])->setChecked(true);
    // Folders are shown as they are named on disk.
    lblOptions[0]->setText(ResolvePath(s.BackupDir));
    chkOptions[13]->setChecked(s.LogActivities != VbFalse);
    lblOptions[1]->setText(ResolvePath(s.LogDir));
    const std::pair<int, VbFlag> ticks[] = {
        {14, s.QuotesOnly},     {0, s.AlwaysSuggest},    {1, s.MainDictOnly},
        {2, s.IgnoreUppercase}, {3, s.IgnoreNumbers},    {5, s.IgnoreStartsWith},
        {6, s.IgnoreDeclare},   {8, s.IgnorePatterns},   {4, s.IgnoreMixedCase},
        {7, s.IgnoreRemarks},   {10, s.IgnoreOneLetter}, {11, s.IgnoreCaseStatements},
    };
    for (const auto& [index, flag] : ticks)
        chkOptions[std::size_t(index)]->setChecked(flag != VbFalse);
    cboOptions->clear();
    for (const QString& prefix : m_settings.prefixes)
        AddSorted(*cboOptions, prefix);
    if (cboOptions->count() > 0)
        cboOptions->setCurrentIndex(0);
    chkOptions[9]->setChecked(s.ShowLine != VbFalse);
}

ProjectStateRec frmOptions::OptionsFromControls() const {
    ProjectStateRec o = m_settings.options;
    o.ReadOnlyAction = optOptions[4]->isChecked() ? 2 : 1;
    o.AlwaysBackup = ToFlag(chkOptions[12]->isChecked());
    o.BackupMode = ToFlag(optOptions[0]->isChecked());
    o.BackupDir = lblOptions[0]->text();
    o.LogActivities = ToFlag(chkOptions[13]->isChecked());
    o.LogDir = lblOptions[1]->text();
    const auto tick = [this](int index) {
        return ToFlag(chkOptions[std::size_t(index)]->isChecked());
    };
    o.QuotesOnly = tick(14);
    o.AlwaysSuggest = tick(0);
    o.MainDictOnly = tick(1);
    o.IgnoreUppercase = tick(2);
    o.IgnoreNumbers = tick(3);
    o.IgnoreStartsWith = tick(5);
    o.IgnoreDeclare = tick(6);
    o.IgnorePatterns = tick(8);
    o.IgnoreMixedCase = tick(4);
    o.IgnoreRemarks = tick(7);
    o.IgnoreOneLetter = tick(10);
    o.IgnoreCaseStatements = tick(11);
    o.ShowLine = tick(9);
    return o;
}

QStringList frmOptions::PrefixesFromControls() const {
    QStringList prefixes;
    for (int i = 0; i < cboOptions->count(); ++i)
        prefixes << cboOptions->itemText(i);
    return prefixes;
}

void frmOptions::SaveProjectSettings() {
    const QStringList prefixes = PrefixesFromControls();
    try {
        WriteProjectSettings(m_settings, OptionsFromControls(), prefixes, AddedFromControls());
    } catch (const VbError& e) {
        // The files stay as they were; the options chosen hold until the file is opened again.
        m_settings.prefixes = prefixes;
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly,
               QStringLiteral("SaveProjectSettings"));
    }
}

AddedOptions frmOptions::AddedFromControls() const {
    AddedOptions added = m_added;
    SpellingFromControls().WriteTo(added);
    added.SetFlag(QLatin1String(kRepeatedWordsKey), chkRepeatedWords->isChecked());
    return added;
}

// The words of the custom dictionary are written when the editor closes with OK; the project's
// ignore list is one of its options, kept with them when the dialog closes with OK.
void frmOptions::cmdDictionary_Click() {
    QStringList ignored = m_added.List(QLatin1String(kIgnoredWordsKey));
    if (EditCustomDictionary(this, &ignored))
        m_added.SetList(QLatin1String(kIgnoredWordsKey), ignored);
}

void frmOptions::applyEnablingRules() {
    const bool quotes = chkOptions[14]->isChecked();
    for (int i : {5, 6, 7, 8, 11})
        chkOptions[std::size_t(i)]->setEnabled(quotes);
    const bool prefixes = quotes && chkOptions[5]->isChecked();
    cboOptions->setEnabled(prefixes);
    for (int i : {0, 1, 4})
        cmdButton[std::size_t(i)]->setEnabled(prefixes);
    const bool backups = chkOptions[12]->isChecked();
    optOptions[0]->setEnabled(backups);
    optOptions[1]->setEnabled(backups);
}

void frmOptions::chkOptions_Click(int index) {
    if (index == 5 || index == 12 || index == 14)
        applyEnablingRules();
}

QString frmOptions::editPrefix(const QString& sMode, const QString& sText) {
    frmAddString editor(this);
    editor.lblInfo->setText(sMode);
    editor.txtString->setText(sText);
    ShowModal(editor);
    return editor.txtString->text();
}

void frmOptions::makeFirstPrefixCurrent() {
    if (cboOptions->count() > 0)
        cboOptions->setCurrentIndex(0);
}

void frmOptions::cmdButton_Click(int index) {
    switch (index) {
    case 0: {
        const QString text = editPrefix(kAddStringMode, QString());
        if (!text.isEmpty())
            AddSorted(*cboOptions, text);
        makeFirstPrefixCurrent();
        break;
    }
    case 1:
        if (cboOptions->currentIndex() < 0)
            return;
        cboOptions->removeItem(cboOptions->currentIndex());
        makeFirstPrefixCurrent();
        break;
    case 4: {
        const int current = cboOptions->currentIndex();
        if (current < 0)
            return;
        const QString text = editPrefix(kEditStringMode, cboOptions->itemText(current));
        if (!text.isEmpty())
            cboOptions->setItemText(current, text);
        makeFirstPrefixCurrent();
        break;
    }
    default:
        break;
    }
}

void frmOptions::cmdAction_Click(int index) {
    switch (index) {
    case 0:
        SaveProjectSettings();
        accept();
        break;
    case 1:
        reject();
        break;
    case 2:
        // The part of the help about the tab on show.
        ShowWindowHelp(tabOptions->currentWidget());
        break;
    default:
        break;
    }
}
