/*
 * Edits the options of one project or text file on three tabs. The constructor builds the pages,
 * then ShowProjectSettings fills them; OK collects the controls into new records and hands them to
 * WriteProjectSettings. The nineteen options of ProjectStateRec pass through one table,
 * OptionControls, which both loading and saving walk. The later options live in m_added, a working
 * copy that the spelling controls and the ignore list feed, so that Cancel leaves the stored ones
 * alone. Controls must exist before the table or SpellingFromControls is used, since both read the
 * widget pointers directly.
 */
#include "settings/ui/frm_options.h"

#include "common/ui/accessible.h"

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

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <cstdint>
#include <variant>

namespace {

// Only the starting size: the constructor then enlarges the window to its size hint and cuts it to
// the available screen, so the final size can be larger or smaller.
constexpr int kWidth = 6390;
constexpr int kHeight = 5055;
constexpr int kHelpTopic = 51;

// Made without a parent, as the other controls here are; adding it to a page's layout gives it its
// owner.
QGroupBox* MakeFrame(const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// The tick given here is only a starting state. The boxes made this way belong to the nineteen
// options, so ShowProjectSettings sets them again from the stored record.
QCheckBox* MakeCheck(const char* name, const QString& caption, bool ticked) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    box->setChecked(ticked);
    return box;
}

// Radio buttons exclude one another among the children of one parent, so each pair has to stand in
// a frame of its own. Two pairs in one frame would act as a single group of four.
QRadioButton* MakeOption(const char* name, const QString& caption, bool selected) {
    auto* option = new QRadioButton(caption);
    option->setObjectName(QLatin1String(name));
    option->setChecked(selected);
    return option;
}

// The label is more than display: FolderControl reads its text back as the folder to save, so it
// must hold the plain path with nothing added to it.
QLabel* MakeFolderLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(TwipsToPixelsX(4995));
    // A long folder shows whole on more than one line.
    label->setWordWrap(true);
    return label;
}

// Without this, a focused button such as Add would answer Enter in place of cmdOK.
QPushButton* MakeButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Rows of the frame's controls: the left column at 180 twips, the right one further in, one row
// every 300 twips, as the frames were drawn.
QGridLayout* FrameGrid(QGroupBox* frame) {
    // Column 1 takes the spare width. The Backups frame, which has three columns, moves that
    // stretch to column 2.
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(TwipsToPixelsX(240));
    grid->setColumnStretch(1, 1);
    return grid;
}

// The page's frames from its top down, the rest of the page left empty.
// A page of the dialog in a scroll area: on a screen too low for it, the page scrolls instead of
// squeezing its controls onto one another; elsewhere it asks for the room of the whole page.
class PageScroll : public QScrollArea {
public:
    // The page becomes the scroll area's child, and the area stretches it to the viewport. The
    // background calls have to follow setWidget, because setWidget turns the page's background
    // filling on; with both off, the tab's own background shows through.
    explicit PageScroll(QWidget* page, QWidget* parent) : QScrollArea(parent) {
        setWidget(page);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        page->setAutoFillBackground(false);
    }
    QSize sizeHint() const override {
        // A page of wrapped texts needs more height at its width than it asks for.
        QSize page = widget()->sizeHint();
        // Example: a page asking for 400 by 300 that needs 340 at width 400 becomes 400 by 340.
        // With a scroll bar 17 wide and a line spacing of 15 the hint is 417 by 355.
        if (widget()->hasHeightForWidth())
            page.setHeight(std::max(page.height(), widget()->heightForWidth(page.width())));
        // And a line to spare, so that a page that fits shows no scroll bar.
        return page + QSize(verticalScrollBar()->sizeHint().width(), fontMetrics().lineSpacing());
    }
    // As wide as the page, beside its scroll bar: it scrolls up and down only.
    QSize minimumSizeHint() const override {
        // The width is a hard need because the horizontal bar is switched off and anything wider
        // would be cut. The height stays the scroll area's own, so the dialog can be lower than
        // the page.
        return QSize(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
                     QScrollArea::minimumSizeHint().height());
    }
};

// A dictionary as people name its language, with the code that the options keep: "English
// (United Kingdom), en_GB". A code no locale knows is shown as it is.
QString LanguageLabel(const QString& sCode) {
    // QLocale falls back to the C locale for a code it does not know. A code without an
    // underscore, such as "en", is also returned as it is, since QLocale would fill in a territory
    // that the code does not name.
    const QLocale locale(sCode);
    if (locale.language() == QLocale::C || !sCode.contains(QLatin1Char('_')))
        return sCode;
    return QStringLiteral("%1 (%2), %3")
        .arg(QLocale::languageToString(locale.language()),
             QLocale::territoryToString(locale.territory()), sCode);
}

QVBoxLayout* PageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(120), TwipsToPixelsX(120),
                               TwipsToPixelsY(120));
    return layout;
}

// Puts a prefix into the list at its place in the list's order (by character codes).
void AddSorted(QComboBox& list, const QString& sText) {
    // Finds the first entry that sorts after the text, which relies on the entries before it being
    // in order. Capitals come before small letters: "Zed" put into "Abc", "abc" lands at index 1.
    // An equal text goes after the one already there, so duplicates are kept.
    int at = 0;
    while (at < list.count() && list.itemText(at).compare(sText, Qt::CaseSensitive) <= 0)
        ++at;
    list.insertItem(at, sText);
}

// A flag of the options: its box is ticked while it is true; a flag shown by two buttons selects
// the first while it is true and the second while it is false.
struct FlagControl {
    // A pointer to the member, so one control type can serve any flag of the record. A null
    // whenFalse marks a check box; otherwise whenTrue and whenFalse are a pair of radio buttons.
    VbFlag ProjectStateRec::*field;
    QAbstractButton* whenTrue;
    QRadioButton* whenFalse = nullptr;

    // Anything other than VbFalse counts as on. For a pair, the button that applies is checked and
    // its partner goes off by itself; unchecking the other one directly would not select anything.
    void Show(const ProjectStateRec& s) const {
        const bool on = s.*field != VbFalse;
        if (whenFalse)
            (on ? whenTrue : whenFalse)->setChecked(true);
        else
            whenTrue->setChecked(on);
    }
    // The first button is enough for a pair too: the two exclude one another, so whenTrue being
    // off means that whenFalse is on.
    void Read(ProjectStateRec& s) const { s.*field = ToFlag(whenTrue->isChecked()); }
};

// An option of two values, one button each; a value of neither leaves the selection as it is.
struct ChoiceControl {
    // Unlike a flag, each button carries its own number, so the stored values need not be true and
    // false.
    std::int16_t ProjectStateRec::*field;
    QRadioButton* first;
    std::int16_t firstValue;
    QRadioButton* second;
    std::int16_t secondValue;

    void Show(const ProjectStateRec& s) const {
        if (s.*field == firstValue)
            first->setChecked(true);
        else if (s.*field == secondValue)
            second->setChecked(true);
    }
    // Reading gives one of the two values in any case. A stored ReadOnlyAction of 0 matches
    // neither button, leaves optSkipReadOnly as it was preset, and so is read back as 1.
    void Read(ProjectStateRec& s) const {
        s.*field = second->isChecked() ? secondValue : firstValue;
    }
};

// A folder, shown in its label as it is named on disk and saved as the label shows it.
struct FolderControl {
    // What is saved is the path that ResolvePath returned for display, so the saved text can
    // differ from the stored one even if nobody touched the option.
    QString ProjectStateRec::*field;
    QLabel* label;

    void Show(const ProjectStateRec& s) const { label->setText(ResolvePath(s.*field)); }
    void Read(ProjectStateRec& s) const { s.*field = label->text(); }
};

using OptionControl = std::variant<FlagControl, ChoiceControl, FolderControl>;

// The nineteen options, each bound to its field and its control, in the settings file's order.
std::array<OptionControl, 19> OptionControls(const frmOptions& d) {
    using S = ProjectStateRec;
    // The table copies the widget pointers as they are now, so call it after the pages have been
    // created. Keep the array size equal to the number of entries: a larger size would leave a
    // FlagControl with null pointers, which Show would follow. In a flag with two buttons the
    // first stands for true, so BackupMode is true for overwriting.
    return {{
        ChoiceControl{&S::ReadOnlyAction, d.optSkipReadOnly, 1, d.optClearReadOnly, 2},
        FlagControl{&S::AlwaysBackup, d.chkAlwaysBackup},
        FlagControl{&S::BackupMode, d.optOverwriteBackups, d.optAlternateBackups},
        FolderControl{&S::BackupDir, d.lblBackupDir},
        FlagControl{&S::LogActivities, d.chkLogActivities},
        FolderControl{&S::LogDir, d.lblLogDir},
        FlagControl{&S::QuotesOnly, d.chkQuotesOnly},
        FlagControl{&S::AlwaysSuggest, d.chkAlwaysSuggest},
        FlagControl{&S::MainDictOnly, d.chkMainDictOnly},
        FlagControl{&S::IgnoreUppercase, d.chkIgnoreUppercase},
        FlagControl{&S::IgnoreNumbers, d.chkIgnoreNumbers},
        FlagControl{&S::IgnoreStartsWith, d.chkIgnoreStartsWith},
        FlagControl{&S::IgnoreDeclare, d.chkIgnoreDeclare},
        FlagControl{&S::IgnorePatterns, d.chkIgnorePatterns},
        FlagControl{&S::IgnoreMixedCase, d.chkIgnoreMixedCase},
        FlagControl{&S::IgnoreRemarks, d.chkIgnoreRemarks},
        FlagControl{&S::IgnoreOneLetter, d.chkIgnoreOneLetter},
        FlagControl{&S::IgnoreCaseStatements, d.chkIgnoreCaseStatements},
        FlagControl{&S::ShowLine, d.chkShowLine},
    }};
}

} // namespace

// The order matters: pages first, because everything after them uses their controls; then the
// connections and the size; then the stored values; and the enabling rules last, since they depend
// on the ticks just loaded.
frmOptions::frmOptions(ProjectSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setFont(DialogFont());

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    const auto makePage = [this](const char* name, const QString& caption, const char* help) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        auto* scroll = new PageScroll(page, tabOptions);
        scroll->setObjectName(QLatin1String(name) + QStringLiteral("Scroll"));
        tabOptions->addTab(scroll, caption);
        // The section is set on both widgets because the tab control's current widget is the
        // scroll area, not the page in it. The currentChanged handler and cmdHelp_Click ask the
        // scroll area.
        SetHelpSection(page, QLatin1String(help));
        SetHelpSection(scroll, QLatin1String(help));
        return page;
    };
    tabSpelling = makePage("tabSpelling", QStringLiteral("&Spelling"), "spelling-tab");
    tabProcessing = makePage("tabProcessing", QStringLiteral("&Processing"), "processing-tab");
    tabMiscellaneous = makePage("tabMiscellaneous", QStringLiteral("M&iscellaneous"), "misc-tab");
    // F1 on the tabs themselves opens the part about the tab on show.
    connect(tabOptions, &QTabWidget::currentChanged, this,
            [this] { SetHelpSection(tabOptions, HelpSection(tabOptions->currentWidget())); });
    createSpellingPage();
    createProcessingPage();
    createMiscellaneousPage();

    cmdOK = MakeButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = MakeButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdHelp = MakeButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    for (QPushButton* button : {cmdOK, cmdCancel, cmdHelp})
        button->setMinimumSize(TwipsToPixelsX(1095), TwipsToPixelsY(435));
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmOptions::cmdHelp_Click);
    // OK at the left, Cancel beside it, Help at the right edge; Enter is OK, Esc is Cancel.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    // The buttons have auto-default off, so this one keeps Enter wherever the focus is among them.
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions, 1);
    layout->addLayout(buttons);

    // Only these three boxes change what else may be used.
    for (QCheckBox* box : {chkIgnoreStartsWith, chkAlwaysBackup, chkQuotesOnly})
        connect(box, &QCheckBox::toggled, this, [this] { applyEnablingRules(); });
    connect(cmdAddPrefix, &QPushButton::clicked, this, &frmOptions::cmdAddPrefix_Click);
    connect(cmdDeletePrefix, &QPushButton::clicked, this, &frmOptions::cmdDeletePrefix_Click);
    connect(cmdEditPrefix, &QPushButton::clicked, this, &frmOptions::cmdEditPrefix_Click);
    connect(cmdDictionary, &QPushButton::clicked, this, &frmOptions::cmdDictionary_Click);

    // The load.
    StartAtDesignedSize(*this, kWidth, kHeight);
    // Tall enough for its longest page where the screen allows: the pages scroll only on a low
    // screen.
    resize(size()
               .expandedTo(sizeHint())
               .boundedTo(QSize(AvailableWidth(*this), AvailableHeight(*this))));
    CentreOnScreen(*this);
    tabOptions->setCurrentIndex(0);
    // The first tab was already current before currentChanged was connected, so no signal sets its
    // help section; it is set here instead.
    SetHelpSection(tabOptions, HelpSection(tabSpelling));
    ShowProjectSettings();
    setWindowTitle(m_settings.options.IsVBProject
                       ? QStringLiteral("Options - ") + m_settings.options.ProjectFile
                       : QStringLiteral("Options For All Non-VB Projects"));
    // toggled comes only when a tick really changes. Stored values equal to the preset ones would
    // send nothing, so the rules are applied once here.
    applyEnablingRules();
    SetStatusLine(QStringLiteral("Specify spell checking options for this project or text file."));
    SetHelpContextID(this, kHelpTopic);
}

frmOptions::~frmOptions() {
    // Takes away the hint that the constructor put in the status line, however the dialog was
    // closed.
    SetStatusLine(QString());
}

void frmOptions::createSpellingPage() {
    QVBoxLayout* page = PageLayout(tabSpelling);
    chkQuotesOnly = MakeCheck("chkQuotesOnly", QStringLiteral("Check Text in &Quotes Only"), true);
    page->addWidget(chkQuotesOnly);

    fraSuggest = MakeFrame("fraSuggest", QStringLiteral("Suggest:"));
    chkAlwaysSuggest = MakeCheck("chkAlwaysSuggest", QStringLiteral("&Always Suggest"), true);
    chkMainDictOnly =
        MakeCheck("chkMainDictOnly", QStringLiteral("&From Main Dictionary Only"), false);
    QGridLayout* suggestGrid = FrameGrid(fraSuggest);
    suggestGrid->addWidget(chkAlwaysSuggest, 0, 0);
    suggestGrid->addWidget(chkMainDictOnly, 0, 1);
    page->addWidget(fraSuggest);

    fraIgnore = MakeFrame("fraIgnore", QStringLiteral("Ignore:"));
    // One line of the table makes one box: the member that receives it, its object name, caption,
    // place in the grid and starting tick. A new plain filter needs a line here and an entry in
    // OptionControls.
    struct Row {
        QCheckBox* frmOptions::*box;
        const char* name;
        const char* caption;
        int row;
        int column;
        bool ticked;
    };
    const Row rows[] = {
        {&frmOptions::chkIgnoreUppercase, "chkIgnoreUppercase", "Words in all &Uppercase", 0, 0,
         true},
        {&frmOptions::chkIgnoreMixedCase, "chkIgnoreMixedCase",
         "&Mixed Case (ie. DueDate, frmMain, etc.)", 0, 1, true},
        {&frmOptions::chkIgnoreNumbers, "chkIgnoreNumbers", "Words with &Numbers", 1, 0, true},
        {&frmOptions::chkIgnoreDeclare, "chkIgnoreDeclare", "&Declare Statements", 1, 1, true},
        {&frmOptions::chkIgnoreOneLetter, "chkIgnoreOneLetter", "&1 Letter Words", 2, 0, true},
        {&frmOptions::chkIgnoreRemarks, "chkIgnoreRemarks", "&Remark Statements", 2, 1, false},
        {&frmOptions::chkIgnorePatterns, "chkIgnorePatterns", "Rep&eating Patterns", 3, 0, true},
        {&frmOptions::chkIgnoreCaseStatements, "chkIgnoreCaseStatements", "&Case Statements", 3, 1,
         true},
    };
    QGridLayout* ignoreGrid = FrameGrid(fraIgnore);
    for (const Row& row : rows) {
        // Stores the new box through the member pointer. Until this has run for a row, the member
        // it names must not be used.
        this->*row.box = MakeCheck(row.name, QLatin1String(row.caption), row.ticked);
        ignoreGrid->addWidget(this->*row.box, row.row, row.column);
    }
    chkIgnoreStartsWith =
        MakeCheck("chkIgnoreStartsWith", QStringLiteral("Strings &that Start With:"), false);
    // The list cannot be typed into; prefixes change through the three buttons below. It starts
    // disabled with them, and applyEnablingRules switches them on together.
    cboOptions = new QComboBox;
    cboOptions->setObjectName(QStringLiteral("cboOptions"));
    cboOptions->setEditable(false);
    cboOptions->setEnabled(false);
    cboOptions->setMinimumWidth(TwipsToPixelsX(2400));
    ignoreGrid->addWidget(chkIgnoreStartsWith, 4, 0);
    ignoreGrid->addWidget(cboOptions, 4, 1);
    cmdAddPrefix = MakeButton(QStringLiteral("cmdAddPrefix"), QStringLiteral("Add"));
    cmdEditPrefix = MakeButton(QStringLiteral("cmdEditPrefix"), QStringLiteral("Edit"));
    cmdDeletePrefix = MakeButton(QStringLiteral("cmdDeletePrefix"), QStringLiteral("De&l"));
    auto* prefixButtons = new QHBoxLayout;
    for (QPushButton* button : {cmdAddPrefix, cmdEditPrefix, cmdDeletePrefix}) {
        button->setMinimumWidth(TwipsToPixelsX(735));
        button->setEnabled(false);
        prefixButtons->addWidget(button);
    }
    prefixButtons->addStretch(1);
    ignoreGrid->addLayout(prefixButtons, 5, 1);
    page->addWidget(fraIgnore);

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
    page->addStretch(1);
}

// The filters added beside the nineteen options, on the Miscellaneous tab: the Spelling tab has
// no letters left for their access keys.
void frmOptions::createMoreFilters(QVBoxLayout* page) {
    QGroupBox* more = MakeFrame("fraMoreFilters", QStringLiteral("More Filters:"));
    // The boxes start unticked and get their state from showSpellingOptions. A new one has to be
    // added there, in SpellingFromControls and in the order array below.
    const auto check = [](const char* name, const char* caption) {
        auto* box = new QCheckBox(QLatin1String(caption));
        box->setObjectName(QLatin1String(name));
        return box;
    };
    chkOtherScripts = check("chkOtherScripts", "&Words in Other Scripts");
    chkFragments = check("chkFragments", "URLs, Paths, E-mail, &10px");
    chkCodeInRemarks = check("chkCodeInRemarks", "Code in &Remarks, Strings");
    chkProjectVocabulary = check("chkProjectVocabulary", "Names the Pro&ject Uses as Code");
    chkRemRemarks = check("chkRemRemarks", "Rem Lines as Remar&ks");
    chkDeclareCaseStatements = check("chkDeclareCaseStatements", "Declare/Case Statement Onl&y");
    chkAccelerators = check("chkAccelerators", "A&ccelerators in Strings");
    chkRealWordSlips = check("chkRealWordSlips", "Slips That &Are Words (cant)");
    chkCapitalSlips = check("chkCapitalSlips", "Slips in Capitals (CANCL&ED)");
    chkNameSlips = check("chkNameSlips", "Slips &Used as Names (Lable)");
    chkForeignText = check("chkForeignText", "Te&xt in Other Languages");
    chkNamesRunTogether = check("chkNamesRunTogether", "&Names Run Together (datatable)");
    chkProjectWordsList = check("chkProjectWordsList", "Project's Own Words in a List (&Zorblax)");
    QGridLayout* moreGrid = FrameGrid(more);
    // Fills two columns row by row: index 5, chkDeclareCaseStatements, goes to row 2, column 1,
    // and the thirteenth box, index 12, stands alone in row 6.
    QCheckBox* const order[] = {chkOtherScripts,      chkFragments,     chkCodeInRemarks,
                                chkProjectVocabulary, chkRemRemarks,    chkDeclareCaseStatements,
                                chkAccelerators,      chkRealWordSlips, chkCapitalSlips,
                                chkNameSlips,         chkForeignText,   chkNamesRunTogether,
                                chkProjectWordsList};
    for (int i = 0; i < int(std::size(order)); ++i)
        moreGrid->addWidget(order[i], i / 2, i % 2);
    page->addWidget(more);
}

// The code page of the files and the dictionaries, on the Miscellaneous tab.
void frmOptions::createFilesAndDictionaries(QVBoxLayout* page) {
    QGroupBox* text = MakeFrame("fraDictionaries", QStringLiteral("Files and Dictionaries:"));
    cboCodePage = new QComboBox;
    cboCodePage->setObjectName(QStringLiteral("cboCodePage"));
    // "Automatic" takes row 0, so the code page at index n of CodePageChoices stands in row n + 1.
    // Showing and reading the option both depend on this shift.
    cboCodePage->addItem(QStringLiteral("Automatic"));
    for (const TextEncoding encoding : CodePageChoices())
        cboCodePage->addItem(CodePageLabel(encoding));
    cboMainDictionary = new QComboBox;
    cboMainDictionary->setObjectName(QStringLiteral("cboMainDictionary"));
    // The label is for people, while the item's data holds the plain code that the options store.
    // Lookups go by the data.
    for (const QString& language : InstalledLanguages())
        cboMainDictionary->addItem(LanguageLabel(language), language);
    lstAddedDictionaries = new QListWidget;
    lstAddedDictionaries->setObjectName(QStringLiteral("lstAddedDictionaries"));
    lstAddedDictionaries->setMinimumHeight(TwipsToPixelsY(720));
    // As tall as a few dictionaries; more scroll.
    lstAddedDictionaries->setMaximumHeight(lstAddedDictionaries->fontMetrics().lineSpacing() * 6 +
                                           2 * lstAddedDictionaries->frameWidth() + 4);
    chkSoftwareTerms = new QCheckBox(QStringLiteral("Software &Terms"));
    chkSoftwareTerms->setObjectName(QStringLiteral("chkSoftwareTerms"));
    chkProductNames = new QCheckBox(QStringLiteral("&Font and Product Names"));
    chkProductNames->setObjectName(QStringLiteral("chkProductNames"));
    chkVbWindowsTerms = new QCheckBox(QStringLiteral("&Visual Basic and Windows Terms"));
    chkVbWindowsTerms->setObjectName(QStringLiteral("chkVbWindowsTerms"));
    chkPeopleNames = new QCheckBox(QStringLiteral("People's Na&mes"));
    chkPeopleNames->setObjectName(QStringLiteral("chkPeopleNames"));
    lblDictionaries = new QLabel;
    lblDictionaries->setObjectName(QStringLiteral("lblDictionaries"));
    // Wrapping makes the height of the page depend on its width, which is the case that
    // PageScroll::sizeHint asks heightForWidth about.
    lblDictionaries->setWordWrap(true);
    auto* grid = new QGridLayout(text);
    grid->setColumnStretch(1, 1);
    auto* lblCodePage = new QLabel(QStringLiteral("Code pa&ge:"));
    SetLabelFor(lblCodePage, cboCodePage);
    auto* lblMainDictionary = new QLabel(QStringLiteral("Main &dictionary:"));
    SetLabelFor(lblMainDictionary, cboMainDictionary);
    auto* lblBeside = new QLabel(QStringLiteral("&Beside it:"));
    lblBeside->setBuddy(lstAddedDictionaries);
    SetAccessibleText(lstAddedDictionaries, QStringLiteral("Dictionaries beside the main one"),
                      QStringLiteral("A word any ticked dictionary knows is right"));
    grid->addWidget(lblCodePage, 0, 0);
    grid->addWidget(cboCodePage, 0, 1, 1, 2);
    grid->addWidget(lblMainDictionary, 1, 0);
    grid->addWidget(cboMainDictionary, 1, 1);
    grid->addWidget(lblBeside, 2, 0, Qt::AlignTop);
    grid->addWidget(lstAddedDictionaries, 2, 1, 1, 2);
    grid->addWidget(chkSoftwareTerms, 3, 0, 1, 2);
    grid->addWidget(chkProductNames, 3, 2);
    grid->addWidget(chkVbWindowsTerms, 4, 0, 1, 2);
    grid->addWidget(chkPeopleNames, 4, 2);
    grid->addWidget(lblDictionaries, 5, 0, 1, 3);
    page->addWidget(text);

    // Connected only after the combo box has been filled: showDictionariesInUse reads the boxes of
    // createMoreFilters as well, and createMiscellaneousPage makes those after this method has
    // returned.
    connect(cboMainDictionary, &QComboBox::currentTextChanged, this,
            [this] { showDictionariesInUse(); });
    connect(lstAddedDictionaries, &QListWidget::itemChanged, this,
            [this] { showDictionariesInUse(); });
    for (QCheckBox* box : {chkSoftwareTerms, chkProductNames, chkVbWindowsTerms, chkPeopleNames})
        connect(box, &QCheckBox::toggled, this, [this] { showDictionariesInUse(); });
}

void frmOptions::showSpellingOptions(const SpellingOptions& o) {
    // These pairs have to match the assignments in SpellingFromControls. A box listed here but not
    // read there would show its option, yet changes to it would never be kept.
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
        {chkVbWindowsTerms, o.vbWindowsTerms},
        {chkPeopleNames, o.peopleNames},
        {chkRealWordSlips, o.realWordSlips},
        {chkCapitalSlips, o.capitalSlips},
        {chkNameSlips, o.nameSlips},
        {chkNamesRunTogether, o.namesRunTogether},
        {chkProjectWordsList, o.projectWordsList},
        {chkForeignText, o.foreignText},
    };
    for (const auto& [box, on] : ticks)
        box->setChecked(on);
    // An option that gives no code page selects row 0. A page missing from the choices does too,
    // as indexOf returns -1 and -1 + 1 is 0; the third choice, index 2, selects row 3.
    const auto page = CodePageFromOption(o.codePage);
    cboCodePage->setCurrentIndex(page ? int(CodePageChoices().indexOf(*page)) + 1 : 0);
    // A main dictionary that is not installed is still shown, so that the options keep it.
    if (cboMainDictionary->findData(o.mainDictionary) < 0)
        cboMainDictionary->addItem(LanguageLabel(o.mainDictionary), o.mainDictionary);
    cboMainDictionary->setCurrentIndex(cboMainDictionary->findData(o.mainDictionary));
    // The list is rebuilt from nothing. Changing items can send itemChanged, so
    // showDictionariesInUse may run while the list is still half filled; the call at the end of
    // this method settles the text and the greyed line.
    lstAddedDictionaries->clear();
    for (const QString& language : InstalledLanguages()) {
        auto* item = new QListWidgetItem(LanguageLabel(language), lstAddedDictionaries);
        item->setData(Qt::UserRole, language);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(o.addedDictionaries.contains(language) ? Qt::Checked : Qt::Unchecked);
    }
    // One the options name but that is not installed stays, ticked, so that the options keep
    // it and "In use" says it is missing.
    for (const QString& language : MissingDictionaries(o)) {
        auto* item = new QListWidgetItem(LanguageLabel(language), lstAddedDictionaries);
        item->setData(Qt::UserRole, language);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
    showDictionariesInUse();
}

void frmOptions::showDictionariesInUse() {
    // The label is the last control that createFilesAndDictionaries makes, so a null one means
    // that the page is not ready to be read.
    if (!lblDictionaries)
        return;
    // The main dictionary cannot stand beside itself: its line in the list is greyed.
    const QString main = cboMainDictionary->currentData().toString();
    // Setting flags and check states sends itemChanged, which is connected to this very method.
    // Without the blocker it would call itself from inside the loop.
    const QSignalBlocker quiet(lstAddedDictionaries);
    for (int i = 0; i < lstAddedDictionaries->count(); ++i) {
        QListWidgetItem* item = lstAddedDictionaries->item(i);
        // Example: with en_GB as main and en_US ticked, choosing en_US as main unticks and greys
        // its line. Going back to en_GB enables the line again but does not bring the tick back.
        const bool isMain = item->data(Qt::UserRole).toString() == main;
        item->setFlags(isMain ? Qt::ItemIsUserCheckable
                              : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        if (isMain)
            item->setCheckState(Qt::Unchecked);
    }
    lblDictionaries->setText(QStringLiteral("In use: ") +
                             DictionariesInUse(SpellingFromControls()));
}

SpellingOptions frmOptions::SpellingFromControls() const {
    // Starts from the working copy, so that a spelling option without a control in this dialog
    // keeps its value instead of falling back to a default.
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
    o.vbWindowsTerms = chkVbWindowsTerms->isChecked();
    o.peopleNames = chkPeopleNames->isChecked();
    o.realWordSlips = chkRealWordSlips->isChecked();
    o.capitalSlips = chkCapitalSlips->isChecked();
    o.nameSlips = chkNameSlips->isChecked();
    o.namesRunTogether = chkNamesRunTogether->isChecked();
    o.projectWordsList = chkProjectWordsList->isChecked();
    o.foreignText = chkForeignText->isChecked();
    // Undoes the shift made by the "Automatic" row: row 3 is the choice at index 2, stored as its
    // number in text form. No selection, which is -1, also counts as Automatic.
    const int page = cboCodePage->currentIndex();
    o.codePage = page <= 0 ? QStringLiteral("Automatic")
                           : QString::number(int(CodePageChoices().value(page - 1)));
    // With nothing selected the data is empty; the main dictionary from m_added then stays, so an
    // empty list of languages does not wipe it.
    if (!cboMainDictionary->currentData().toString().isEmpty())
        o.mainDictionary = cboMainDictionary->currentData().toString();
    // The list taken from m_added is emptied first, or the ticked lines would be appended to it.
    // The main dictionary's line was unticked by showDictionariesInUse and so is left out.
    o.addedDictionaries.clear();
    for (int i = 0; i < lstAddedDictionaries->count(); ++i)
        if (lstAddedDictionaries->item(i)->checkState() == Qt::Checked)
            o.addedDictionaries << lstAddedDictionaries->item(i)->data(Qt::UserRole).toString();
    return o;
}

void frmOptions::createProcessingPage() {
    QVBoxLayout* page = PageLayout(tabProcessing);
    fraReadOnly = MakeFrame("fraReadOnly", QStringLiteral("Read-Only Files:"));
    optSkipReadOnly =
        MakeOption("optSkipReadOnly", QStringLiteral("&Don't Process These Files"), true);
    optClearReadOnly =
        MakeOption("optClearReadOnly",
                   QStringLiteral("&Remove Read-Only bit and Process (not recommended)"), false);
    // Both buttons span the two columns, since their captions are long and would otherwise set the
    // width of column 0.
    QGridLayout* readOnlyGrid = FrameGrid(fraReadOnly);
    readOnlyGrid->addWidget(optSkipReadOnly, 0, 0, 1, 2);
    readOnlyGrid->addWidget(optClearReadOnly, 1, 0, 1, 2);
    page->addWidget(fraReadOnly);

    fraBackups = MakeFrame("fraBackups", QStringLiteral("Backups:"));
    chkAlwaysBackup = MakeCheck("chkAlwaysBackup", QStringLiteral("Always Create &Backups"), true);
    lblBackupDir = MakeFolderLabel("lblBackupDir");
    optOverwriteBackups =
        MakeOption("optOverwriteBackups", QStringLiteral("O&verwrite Old Backups"), true);
    optAlternateBackups =
        MakeOption("optAlternateBackups", QStringLiteral("&Write to Alternate Filenames"), false);
    // The folder and the two modes stand in from the box, under it.
    QGridLayout* backupGrid = FrameGrid(fraBackups);
    backupGrid->setColumnMinimumWidth(0, TwipsToPixelsX(120));
    // FrameGrid gave the stretch to column 1. Here it goes to column 2, so the narrow column 0
    // serves as the indent and the first mode button keeps its natural width.
    backupGrid->setColumnStretch(1, 0);
    backupGrid->setColumnStretch(2, 1);
    backupGrid->addWidget(chkAlwaysBackup, 0, 0, 1, 3);
    backupGrid->addWidget(lblBackupDir, 1, 1, 1, 2);
    backupGrid->addWidget(optOverwriteBackups, 2, 1);
    backupGrid->addWidget(optAlternateBackups, 2, 2);
    page->addWidget(fraBackups);

    fraLog = MakeFrame("fraLog", QStringLiteral("Log Events:"));
    chkLogActivities =
        MakeCheck("chkLogActivities", QStringLiteral("Create &Log of Activities"), true);
    lblLogDir = MakeFolderLabel("lblLogDir");
    QGridLayout* logGrid = FrameGrid(fraLog);
    logGrid->setColumnMinimumWidth(0, TwipsToPixelsX(120));
    logGrid->addWidget(chkLogActivities, 0, 0, 1, 2);
    logGrid->addWidget(lblLogDir, 1, 1);
    // Beside the log, the list of what a run did that ends it: shown too, at the end of a run.
    chkShowRunResults = new QCheckBox(QStringLiteral("Show Run Res&ults After Each Run"));
    chkShowRunResults->setObjectName(QStringLiteral("chkShowRunResults"));
    chkShowRunResults->setChecked(true);
    chkShowRunResults->setToolTip(
        QStringLiteral("At the end of a run that changed, ignored or added a word or left a file "
                       "unsaved, the window Run Results lists what it did (Run > Run Results... "
                       "shows it at any time)."));
    // The same explanation is given to screen readers, which may not announce a tool tip.
    chkShowRunResults->setAccessibleDescription(chkShowRunResults->toolTip());
    logGrid->addWidget(chkShowRunResults, 2, 0, 1, 2);
    page->addWidget(fraLog);
    page->addStretch(1);
}

void frmOptions::createMiscellaneousPage() {
    QVBoxLayout* page = PageLayout(tabMiscellaneous);
    fraDisplay = MakeFrame("fraDisplay", QStringLiteral("Display:"));
    chkShowLine =
        MakeCheck("chkShowLine", QStringLiteral("&Line Containing Misspelled Word"), true);
    // The grid belongs to the frame, so the pointer is not needed after this one box has been
    // added.
    FrameGrid(fraDisplay)->addWidget(chkShowLine, 0, 0);
    page->addWidget(fraDisplay);
    createFilesAndDictionaries(page);
    createMoreFilters(page);
    page->addStretch(1);
}

void frmOptions::ShowProjectSettings() {
    // Has to come first: showSpellingOptions ends in showDictionariesInUse, which builds its text
    // from SpellingFromControls, and that starts from m_added.
    m_added = m_settings.added;
    showSpellingOptions(SpellingOptions::From(m_added));
    chkRepeatedWords->setChecked(m_added.Flag(QLatin1String(kRepeatedWordsKey), true));
    chkShowRunResults->setChecked(m_added.Flag(QLatin1String(kShowRunResultsKey), true));
    const ProjectStateRec& s = m_settings.options;
    // std::visit calls the Show of whichever control type the entry holds. All three types offer
    // Show and Read with the same arguments, and a fourth would need both.
    for (const OptionControl& option : OptionControls(*this))
        std::visit([&s](const auto& control) { control.Show(s); }, option);
    // Set from the record directly, because chkAlwaysBackup sends no toggled signal when its tick
    // already matches the stored value.
    optOverwriteBackups->setEnabled(s.AlwaysBackup != VbFalse);
    optAlternateBackups->setEnabled(s.AlwaysBackup != VbFalse);
    cboOptions->clear();
    for (const QString& prefix : m_settings.prefixes)
        AddSorted(*cboOptions, prefix);
    // A combo box keeps its current item when another is inserted above it, so after the sorted
    // inserts the selection may have moved down. This brings it back to the top.
    if (cboOptions->count() > 0)
        cboOptions->setCurrentIndex(0);
}

ProjectStateRec frmOptions::OptionsFromControls() const {
    // Starts from the stored record, so fields without a control, such as ProjectFile and
    // IsVBProject, go through unchanged.
    ProjectStateRec o = m_settings.options;
    for (const OptionControl& option : OptionControls(*this))
        std::visit([&o](const auto& control) { control.Read(o); }, option);
    return o;
}

// Returns the entries in the order shown, which is also the order handed to WriteProjectSettings.
QStringList frmOptions::PrefixesFromControls() const {
    QStringList prefixes;
    for (int i = 0; i < cboOptions->count(); ++i)
        prefixes << cboOptions->itemText(i);
    return prefixes;
}

void frmOptions::SaveProjectSettings() {
    // Collected before the try block because the error path needs the list as well: there it is
    // put into m_settings by hand.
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
    // The copy already holds the ignore list that cmdDictionary_Click may have changed, so that
    // edit is saved along with the controls read here.
    AddedOptions added = m_added;
    SpellingFromControls().WriteTo(added);
    added.SetFlag(QLatin1String(kRepeatedWordsKey), chkRepeatedWords->isChecked());
    added.SetFlag(QLatin1String(kShowRunResultsKey), chkShowRunResults->isChecked());
    return added;
}

// The words of the custom dictionary are written when the editor closes with OK; the project's
// ignore list is one of its options, kept with them when the dialog closes with OK.
void frmOptions::cmdDictionary_Click() {
    // The ignore list goes in as a working copy and comes back into m_added only if the editor
    // closed with OK. Cancelling the options afterwards drops it, but not the custom dictionary,
    // which the editor has already written.
    QStringList ignored = m_added.List(QLatin1String(kIgnoredWordsKey));
    if (EditCustomDictionary(this, &ignored))
        m_added.SetList(QLatin1String(kIgnoredWordsKey), ignored);
}

// Greys controls but leaves their ticks alone, so a disabled option keeps its value and is still
// saved. Called at load and whenever one of the three deciding boxes is toggled.
void frmOptions::applyEnablingRules() {
    const bool quotes = chkQuotesOnly->isChecked();
    for (QCheckBox* box : {chkIgnoreStartsWith, chkIgnoreDeclare, chkIgnoreRemarks,
                           chkIgnorePatterns, chkIgnoreCaseStatements})
        box->setEnabled(quotes);
    // The prefixes need both ticks: with chkQuotesOnly off, the list and its buttons stay grey
    // even if chkIgnoreStartsWith is ticked.
    const bool prefixes = quotes && chkIgnoreStartsWith->isChecked();
    cboOptions->setEnabled(prefixes);
    for (QPushButton* button : {cmdAddPrefix, cmdDeletePrefix, cmdEditPrefix})
        button->setEnabled(prefixes);
    const bool backups = chkAlwaysBackup->isChecked();
    optOverwriteBackups->setEnabled(backups);
    optAlternateBackups->setEnabled(backups);
}

// The result of ShowModal is not needed, as a cancelled editor leaves its text empty. Callers
// therefore treat an empty string as "change nothing". The text is read before the editor goes out
// of scope.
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

// Afterwards the first prefix is selected, not the new one, and this happens after a cancelled
// entry too. Delete or Edit pressed next would act on that first prefix.
void frmOptions::cmdAddPrefix_Click() {
    const QString text = editPrefix(kAddStringMode, QString());
    if (!text.isEmpty())
        AddSorted(*cboOptions, text);
    makeFirstPrefixCurrent();
}

void frmOptions::cmdEditPrefix_Click() {
    // The index is -1 while the list is empty, and then there is nothing to edit. It is read
    // before the editor opens, so the new text goes to the entry the user started from.
    const int current = cboOptions->currentIndex();
    if (current < 0)
        return;
    const QString text = editPrefix(kEditStringMode, cboOptions->itemText(current));
    // The new text replaces the old one at the same position; the entry is not moved to another
    // place in the list.
    if (!text.isEmpty())
        cboOptions->setItemText(current, text);
    makeFirstPrefixCurrent();
}

void frmOptions::cmdDeletePrefix_Click() {
    // The buttons stay enabled when the list is empty, so an index of -1 can arrive here and has
    // to be turned away.
    if (cboOptions->currentIndex() < 0)
        return;
    cboOptions->removeItem(cboOptions->currentIndex());
    makeFirstPrefixCurrent();
}

// The dialog closes even if the files could not be written: SaveProjectSettings catches the
// VbError and reports it, and nothing is returned here to hold the window open.
void frmOptions::cmdOK_Click() {
    SaveProjectSettings();
    accept();
}

void frmOptions::cmdHelp_Click() {
    // Help opens at the tab on show, through the section that makePage gave to its scroll area.
    ShowWindowHelp(tabOptions->currentWidget());
}
