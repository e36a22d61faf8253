/*
 * Builds the Options dialog in code, fills it from the global ProjectState, PrefixList and
 * ProjectAddedOptions, and on OK passes the choices to WriteProjectSettings. The constructor
 * creates the pages, connects the handlers and then loads the values, in that order, because the
 * handlers read controls on several pages. While the dialog is open the controls hold the choices,
 * and m_added carries the added options that have no control. A control's index ties together its
 * creation, loading, reading and enabling, so it must agree in all four places.
 */
#include "settings/frm_options.h"

#include "common/help.h"
#include "common/main_window.h"
#include "common/modal.h"
#include "common/msgbox.h"
#include "common/dialog_font.h"
#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/twips.h"
#include "common/vb_error.h"
#include "settings/frm_add_string.h"
#include "settings/project_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sizes and positions here are in twips and become pixels through TwipsRect or TwipsToPixelsX and
// TwipsToPixelsY.
constexpr int kWidth = 6390;
constexpr int kHeight = 5055;
constexpr int kHelpTopic = 51;
constexpr int kRowHeight = 255;
constexpr int kFrameWidth = 5880;

QGroupBox* MakeFrame(QWidget* page, int index, const QString& caption, int top, int height) {
    auto* frame = new QGroupBox(caption, page);
    frame->setObjectName(QStringLiteral("Frame1(%1)").arg(index));
    frame->setGeometry(TwipsRect(120, top, kFrameWidth, height));
    return frame;
}

// The index goes only into the object name; the caller must store the box under the same number in
// chkOptions. The tick given here holds until ShowProjectSettings sets the project's own.
QCheckBox* MakeCheck(QWidget* parent, int index, const QString& caption, int left, int top,
                     int width, bool ticked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("chkOptions(%1)").arg(index));
    box->setGeometry(TwipsRect(left, top, width, kRowHeight));
    box->setChecked(ticked);
    return box;
}

// Radio buttons with the same parent exclude one another, so the frame passed as parent decides
// the group: 2 and 4 for read-only files, 0 and 1 for backups.
QRadioButton* MakeOption(QWidget* parent, int index, const QString& caption, int left, int top,
                         int width, bool selected) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QStringLiteral("optOptions(%1)").arg(index));
    option->setGeometry(TwipsRect(left, top, width, kRowHeight));
    option->setChecked(selected);
    return option;
}

// Both folder labels can use the same position because each lies in a frame of its own.
QLabel* MakeFolderLabel(QWidget* parent, int index) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblOptions(%1)").arg(index));
    label->setGeometry(TwipsRect(480, 600, 4995, 285));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one unasked.
    button->setAutoDefault(false);
    return button;
}

// Puts a prefix into the list at its place in the list's order (by character codes).
void AddSorted(QComboBox& list, const QString& sText) {
    // Goes past equal items as well, so a repeated prefix lands after its twin. By character codes
    // "B" goes between "A" and "b", since 65 < 66 < 98.
    int at = 0;
    while (at < list.count() && list.itemText(at).compare(sText, Qt::CaseSensitive) <= 0)
        ++at;
    list.insertItem(at, sText);
}

} // namespace

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setFont(DialogFont());
    setFixedSize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kHeight));

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    tabOptions->setGeometry(TwipsRect(120, 180, 6135, 4215));
    for (int i = 0; i < 3; ++i) {
        tabPage[i] = new QWidget(tabOptions);
        tabPage[i]->setObjectName(QStringLiteral("tabPage(%1)").arg(i));
    }
    // The tabs do not follow the page numbers: Spelling is tabPage[1] but stands first, so tab
    // index 0 below selects it.
    tabOptions->addTab(tabPage[1], QStringLiteral("&Spelling"));
    tabOptions->addTab(tabPage[0], QStringLiteral("&Processing"));
    tabOptions->addTab(tabPage[2], QStringLiteral("M&iscellaneous"));
    createSpellingPage();
    createProcessingPage();
    createMiscellaneousPage();

    const QString actions[3] = {QStringLiteral("&OK"), QStringLiteral("Cancel"),
                                QStringLiteral("&Help")};
    const int lefts[3] = {180, 1320, 5160};
    for (int i = 0; i < 3; ++i) {
        cmdAction[i] = MakeButton(this, QStringLiteral("cmdAction(%1)").arg(i), actions[i],
                                  TwipsRect(lefts[i], 4500, 1095, 435));
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // These three boxes enable or disable other controls. They are connected only now because the
    // pages above had to create them first, as with the buttons in the next loop.
    for (int i : {5, 12, 14})
        connect(chkOptions[i], &QCheckBox::toggled, this, [this, i] { chkOptions_Click(i); });
    for (int i : {0, 1, 4})
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });

    // The load.
    move(TwipsToPixelsX((ScreenWidthTwips() - kWidth) / 2),
         TwipsToPixelsY((ScreenHeightTwips() - kHeight) / 2));
    tabOptions->setCurrentIndex(0);
    // The handlers are already connected, so loading the values sets some of them off; every
    // control they touch exists by this point.
    ShowProjectSettings();
    setWindowTitle(ProjectState.IsVBProject
                       ? QStringLiteral("Options - ") + ProjectState.ProjectFile
                       : QStringLiteral("Options For All Non-VB Projects"));
    // Needed although the boxes are connected: toggled is emitted only on a change, so a box
    // loaded with the tick it was created with would leave its dependent controls as they were.
    applyEnablingRules();
    SetStatusLine(QStringLiteral("Specify spell checking options for this project or text file."));
    SetHelpContextID(this, kHelpTopic);
}

// Clears the hint the constructor put in the status line, however the dialog was closed.
frmOptions::~frmOptions() {
    SetStatusLine(QString());
}

void frmOptions::createSpellingPage() {
    // The page scrolls: the added options stand below the controls of the nineteen.
    auto* scroll = new QScrollArea(tabPage[1]);
    scroll->setObjectName(QStringLiteral("scrSpelling"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(tabPage[1]);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    QWidget* page = new QWidget;
    page->setObjectName(QStringLiteral("fraSpellingPage"));
    // The fixed height must reach past the last frame for it to be scrolled into view: that one
    // starts at 3840 + 1620 = 5460 and is 2040 high, so it ends at 7500, within 7560.
    page->setFixedSize(TwipsToPixelsX(6000), TwipsToPixelsY(7560));
    scroll->setWidget(page);
    chkOptions[14] =
        MakeCheck(page, 14, QStringLiteral("Check Text in &Quotes Only"), 300, 120, 3000, true);

    QGroupBox* suggest = Frame1[3] = MakeFrame(page, 3, QStringLiteral("Suggest:"), 480, 720);
    chkOptions[0] = MakeCheck(suggest, 0, QStringLiteral("&Always Suggest"), 180, 300, 2280, true);
    chkOptions[1] =
        MakeCheck(suggest, 1, QStringLiteral("From &Main Dictionary Only"), 2520, 300, 3300, false);

    QGroupBox* ignore = Frame1[4] = MakeFrame(page, 4, QStringLiteral("Ignore:"), 1320, 2460);
    struct Row {
        int index;
        const char* caption;
        int left;
        int top;
        bool ticked;
    };
    // Boxes are created row by row, left then right, which is also the order the Tab key follows.
    // The index is the option's number and not its place.
    const Row rows[] = {
        {2, "Words in all &Uppercase", 180, 300, true},
        {4, "&Mixed Case (ie. DueDate, frmMain, etc.)", 2520, 300, true},
        {3, "Words with &Numbers", 180, 600, true},
        {6, "&Declare Statements", 2520, 600, true},
        {10, "&1 Letter Words", 180, 900, true},
        {7, "&Remark Statements", 2520, 900, false},
        {8, "Repeating &Patterns", 180, 1200, true},
        {11, "&Case Statements", 2520, 1200, true},
    };
    // The left column is narrower so that it stops before the right one: 180 + 2280 = 2460, and
    // the right starts at 2520.
    for (const Row& row : rows)
        chkOptions[row.index] = MakeCheck(ignore, row.index, QLatin1String(row.caption), row.left,
                                          row.top, row.left == 180 ? 2280 : 3300, row.ticked);
    chkOptions[5] =
        MakeCheck(ignore, 5, QStringLiteral("Strings that &Start With:"), 180, 1620, 1980, false);

    cboOptions = new QComboBox(ignore);
    cboOptions->setObjectName(QStringLiteral("cboOptions"));
    cboOptions->setGeometry(TwipsRect(2160, 1560, 3435, 315));
    cboOptions->setEditable(false);
    cboOptions->setEnabled(false);
    // Listed as they stand on the page. The index is what cmdButton_Click switches on, so Edit
    // keeps 4 although it comes second.
    const struct {
        int index;
        const char* caption;
        int left;
    } buttons[] = {{0, "Add", 2160}, {4, "Edit", 2940}, {1, "Del", 3720}};
    for (const auto& b : buttons) {
        cmdButton[b.index] =
            MakeButton(ignore, QStringLiteral("cmdButton(%1)").arg(b.index),
                       QLatin1String(b.caption), TwipsRect(b.left, 1920, 735, 345));
        cmdButton[b.index]->setEnabled(false);
    }
    // The frame above ends at 1320 + 2460 = 3780, so 3840 leaves a gap of 60 twips.
    createAddedSpellingControls(page, 3840);
}

void frmOptions::createAddedSpellingControls(QWidget* page, int top) {
    QGroupBox* more = MakeFrame(page, 5, QStringLiteral("More Filters:"), top, 1560);
    // MakeFrame has just named it "Frame1(5)"; it gets a name of its own, as it is not stored in
    // Frame1. The frame for the dictionaries below is treated the same way.
    more->setObjectName(QStringLiteral("fraMoreFilters"));
    // Takes a row from 0 and places it 300 twips below the one before: row 3 starts at 300 + 900 =
    // 1200 and ends at 1455, inside the frame's 1560.
    const auto check = [more](const char* name, const char* caption, int left, int row) {
        auto* box = new QCheckBox(QLatin1String(caption), more);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(TwipsRect(left, 300 + row * 300, left == 180 ? 2280 : 3300, kRowHeight));
        return box;
    };
    chkOtherScripts = check("chkOtherScripts", "Words in Other Scripts", 180, 0);
    chkFragments = check("chkFragments", "URLs, Paths, E-mail, 10px", 2520, 0);
    chkCodeInRemarks = check("chkCodeInRemarks", "Code in Remarks, Strings", 180, 1);
    chkProjectVocabulary = check("chkProjectVocabulary", "Names the Project Uses as Code", 2520, 1);
    chkRemRemarks = check("chkRemRemarks", "Rem Lines as Remarks", 180, 2);
    chkDeclareCaseStatements =
        check("chkDeclareCaseStatements", "Declare/Case Statement Only", 2520, 2);
    chkAccelerators = check("chkAccelerators", "Accelerators in Strings", 180, 3);

    QGroupBox* text =
        MakeFrame(page, 6, QStringLiteral("Files and Dictionaries:"), top + 1620, 2040);
    text->setObjectName(QStringLiteral("fraDictionaries"));
    const auto label = [text](const char* caption, int left, int top, int width) {
        auto* l = new QLabel(QLatin1String(caption), text);
        l->setGeometry(TwipsRect(left, top, width, kRowHeight));
        return l;
    };
    label("Code page:", 180, 300, 1300);
    cboCodePage = new QComboBox(text);
    cboCodePage->setObjectName(QStringLiteral("cboCodePage"));
    cboCodePage->setGeometry(TwipsRect(1560, 270, 4140, 315));
    // Takes index 0, so each code page stands one place further down than in CodePageChoices().
    // showSpellingOptions adds that one and SpellingFromControls takes it off again.
    cboCodePage->addItem(QStringLiteral("Automatic"));
    for (const TextEncoding encoding : CodePageChoices())
        cboCodePage->addItem(CodePageLabel(encoding));
    label("Main dictionary:", 180, 660, 1300);
    cboMainDictionary = new QComboBox(text);
    cboMainDictionary->setObjectName(QStringLiteral("cboMainDictionary"));
    cboMainDictionary->setGeometry(TwipsRect(1560, 630, 1500, 315));
    cboMainDictionary->addItems(InstalledLanguages());
    label("Beside it:", 3180, 660, 900);
    lstAddedDictionaries = new QListWidget(text);
    lstAddedDictionaries->setObjectName(QStringLiteral("lstAddedDictionaries"));
    lstAddedDictionaries->setGeometry(TwipsRect(4080, 630, 1620, 720));
    chkSoftwareTerms = new QCheckBox(QStringLiteral("Software Terms"), text);
    chkSoftwareTerms->setObjectName(QStringLiteral("chkSoftwareTerms"));
    chkSoftwareTerms->setGeometry(TwipsRect(180, 1020, 1800, kRowHeight));
    chkProductNames = new QCheckBox(QStringLiteral("Font and Product Names"), text);
    chkProductNames->setObjectName(QStringLiteral("chkProductNames"));
    chkProductNames->setGeometry(TwipsRect(180, 1320, 2800, kRowHeight));
    lblDictionaries = new QLabel(text);
    lblDictionaries->setObjectName(QStringLiteral("lblDictionaries"));
    lblDictionaries->setGeometry(TwipsRect(180, 1620, 5520, 360));
    lblDictionaries->setWordWrap(true);

    // Connected after all the controls are made and the list is filled: the handler reads every
    // one of them through SpellingFromControls, and filling the list would already have set it
    // off.
    connect(cboMainDictionary, &QComboBox::currentTextChanged, this,
            [this] { showDictionariesInUse(); });
    connect(lstAddedDictionaries, &QListWidget::itemChanged, this,
            [this] { showDictionariesInUse(); });
    for (QCheckBox* box : {chkSoftwareTerms, chkProductNames})
        connect(box, &QCheckBox::toggled, this, [this] { showDictionariesInUse(); });
}

// Shows the options in the controls. Setting them one at a time sets off showDictionariesInUse on
// values that are partly old, so the call at the end is the one that leaves the label right.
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
    // A value that is no code page selects Automatic. So does a page missing from the choices,
    // because indexOf gives -1 and -1 + 1 = 0.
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
        // Qt draws a check box only for an item that has a check state, so the unticked ones must
        // be given theirs too.
        item->setCheckState(o.addedDictionaries.contains(language) ? Qt::Checked : Qt::Unchecked);
    }
    showDictionariesInUse();
}

// The label is worked out from the controls as they stand, so it shows the effect of a choice
// before it is saved.
void frmOptions::showDictionariesInUse() {
    if (lblDictionaries)
        lblDictionaries->setText(QStringLiteral("In use: ") +
                                 DictionariesInUse(SpellingFromControls()));
}

// Starts from m_added and replaces what the controls show, so that a spelling option without a
// control keeps its value.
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
    // No selection is -1 and counts as Automatic, like 0. Index 3 is the choice at position 2,
    // stored as its number in text.
    o.codePage = page <= 0 ? QStringLiteral("Automatic")
                           : QString::number(int(CodePageChoices().value(page - 1)));
    // With nothing selected, the main dictionary from m_added stays.
    if (!cboMainDictionary->currentText().isEmpty())
        o.mainDictionary = cboMainDictionary->currentText();
    // The ticks give the whole list, so the old names must go first or they would be added twice.
    o.addedDictionaries.clear();
    for (int i = 0; i < lstAddedDictionaries->count(); ++i)
        if (lstAddedDictionaries->item(i)->checkState() == Qt::Checked)
            o.addedDictionaries << lstAddedDictionaries->item(i)->text();
    return o;
}

// Each pair of radio buttons gets a frame of its own, without which choosing a backup mode would
// clear the choice for read-only files. The ticks and selections here are starting values that
// ShowProjectSettings replaces.
void frmOptions::createProcessingPage() {
    QWidget* page = tabPage[0];
    QGroupBox* readOnly = Frame1[1] =
        MakeFrame(page, 1, QStringLiteral("Read-Only Files:"), 120, 900);
    optOptions[2] =
        MakeOption(readOnly, 2, QStringLiteral("&Don't Process These Files"), 180, 240, 5000, true);
    optOptions[4] = MakeOption(
        readOnly, 4, QStringLiteral("&Remove Read-Only bit and Process (not recommended)"), 180,
        540, 5500, false);

    QGroupBox* backups = Frame1[0] = MakeFrame(page, 0, QStringLiteral("Backups:"), 1140, 1380);
    chkOptions[12] =
        MakeCheck(backups, 12, QStringLiteral("Always Create &Backups"), 180, 300, 3000, true);
    lblOptions[0] = MakeFolderLabel(backups, 0);
    optOptions[0] =
        MakeOption(backups, 0, QStringLiteral("O&verwrite Old Backups"), 480, 960, 2040, true);
    optOptions[1] = MakeOption(backups, 1, QStringLiteral("&Write to Alternate Filenames"), 2580,
                               960, 3000, false);

    QGroupBox* log = Frame1[2] = MakeFrame(page, 2, QStringLiteral("Log Events:"), 2580, 1020);
    chkOptions[13] =
        MakeCheck(log, 13, QStringLiteral("Create &Log of Activities"), 180, 300, 3000, true);
    lblOptions[1] = MakeFolderLabel(log, 1);
}

void frmOptions::createMiscellaneousPage() {
    QGroupBox* display = Frame1[7] = MakeFrame(tabPage[2], 7, QStringLiteral("Display:"), 120, 720);
    chkOptions[9] = MakeCheck(display, 9, QStringLiteral("&Line Containing Misspelled Word"), 180,
                              300, 4000, true);
}

void frmOptions::ShowProjectSettings() {
    // Must come before the controls are set, because their handlers call SpellingFromControls,
    // which starts from m_added.
    m_added = ProjectAddedOptions;
    showSpellingOptions(SpellingOptions::From(m_added));
    const ProjectStateRec& s = ProjectState;
    // Any value but 1 or 2 leaves the selection made at creation, which is not to process
    // read-only files.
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
    // Pairs each box with its flag; OptionsFromControls must read the same pairs back. Boxes 9, 12
    // and 13 are set on their own lines.
    const std::pair<int, VbFlag> ticks[] = {
        {14, s.QuotesOnly},     {0, s.AlwaysSuggest},    {1, s.MainDictOnly},
        {2, s.IgnoreUppercase}, {3, s.IgnoreNumbers},    {5, s.IgnoreStartsWith},
        {6, s.IgnoreDeclare},   {8, s.IgnorePatterns},   {4, s.IgnoreMixedCase},
        {7, s.IgnoreRemarks},   {10, s.IgnoreOneLetter}, {11, s.IgnoreCaseStatements},
    };
    // Any value other than VbFalse ticks the box.
    for (const auto& [index, flag] : ticks)
        chkOptions[std::size_t(index)]->setChecked(flag != VbFalse);
    // Rebuilt through AddSorted, so the prefixes are shown in order of character codes whatever
    // their order in PrefixList.
    cboOptions->clear();
    for (const QString& prefix : PrefixList)
        AddSorted(*cboOptions, prefix);
    if (cboOptions->count() > 0)
        cboOptions->setCurrentIndex(0);
    chkOptions[9]->setChecked(s.ShowLine != VbFalse);
}

// Starts from a copy of ProjectState, so fields without a control, such as the project's file name
// and kind, go through unchanged.
ProjectStateRec frmOptions::OptionsFromControls() const {
    ProjectStateRec o = ProjectState;
    // The result is 1 or 2 whatever was loaded: without button 4 it is 1.
    o.ReadOnlyAction = optOptions[4]->isChecked() ? 2 : 1;
    o.AlwaysBackup = ToFlag(chkOptions[12]->isChecked());
    // Reading one button is enough, as the other is its opposite: overwriting gives the true flag,
    // alternate names VbFalse.
    o.BackupMode = ToFlag(optOptions[0]->isChecked());
    // The label holds the path as ResolvePath gave it, so that form is what gets saved, and
    // likewise for the log folder.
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
    // Read before the try because the handler needs the prefixes too.
    const QStringList prefixes = PrefixesFromControls();
    try {
        WriteProjectSettings(OptionsFromControls(), prefixes, AddedFromControls());
    } catch (const VbError& e) {
        // The files stay as they were; the options chosen hold until the file is opened again.
        PrefixList = prefixes;
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly,
               QStringLiteral("SaveProjectSettings"));
    }
}

// Lays the spelling options over a copy of m_added, so other keys, such as the ignored words or
// ones the program does not know, are still there when the options are written.
AddedOptions frmOptions::AddedFromControls() const {
    AddedOptions added = m_added;
    SpellingFromControls().WriteTo(added);
    return added;
}

// Box 14 governs boxes 5, 6, 7, 8 and 11; the prefix list and its buttons need both 14 and 5; box
// 12 governs the two backup modes. With 14 ticked and 5 not, box 5 can be ticked but the list
// stays grey. Disabling leaves a tick as it is, and OptionsFromControls still reads it.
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

// Shows the editor and returns what its text field holds once it has closed. The result of
// ShowModal is not looked at: an empty text is what tells cmdButton_Click to change nothing.
QString frmOptions::editPrefix(const QString& sMode, const QString& sText) {
    frmAddString editor(this);
    editor.lblInfo->setText(sMode);
    editor.txtString->setText(sText);
    ShowModal(editor);
    return editor.txtString->text();
}

// An empty list is left without a selection, which Edit and Del test for.
void frmOptions::makeFirstPrefixCurrent() {
    if (cboOptions->count() > 0)
        cboOptions->setCurrentIndex(0);
}

// Changes only the list in the dialog; PrefixList is not touched before OK.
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
        // Reached only with an item selected, since an empty list has the index -1 and has
        // returned already.
        cboOptions->removeItem(cboOptions->currentIndex());
        makeFirstPrefixCurrent();
        break;
    case 4: {
        const int current = cboOptions->currentIndex();
        if (current < 0)
            return;
        // The current text is given to the editor to start from, and clearing it there keeps the
        // old prefix; Del is the way to remove one.
        const QString text = editPrefix(kEditStringMode, cboOptions->itemText(current));
        // The new text takes the old one's place without sorting; the order by character codes
        // comes back when the list is next loaded.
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
        // Handles its own write errors with a message, so the dialog closes after OK even when the
        // files could not be written.
        SaveProjectSettings();
        accept();
        break;
    case 1:
        // Nothing needs undoing, because up to OK the choices live in the controls alone.
        reject();
        break;
    case 2:
        // Help leaves the dialog open with its choices as they are.
        ShowWindowHelp(kHelpTopic);
        break;
    default:
        break;
    }
}
