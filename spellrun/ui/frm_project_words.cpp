/*
 * Builds the dialog that lists the project's own words, lets the user tick some, and turns the
 * ticks into outcomes. The constructor copies the words and adds one row for each in the same
 * order, so a row's index is also the index of its word in m_words. cmdKeep_Click relies on that
 * when it reads the ticks: it fills m_kept and then accepts the dialog. Ask One by One rejects the
 * dialog without touching m_kept, so a caller that reads Kept() afterwards finds it empty.
 */
#include "spellrun/ui/frm_project_words.h"

#include "common/ui/accessible.h"
#include "common/ui/help.h"
#include "common/ui/window_size.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The numbers are column positions and must follow the order of the header labels set in the
// constructor. The tick box sits in ColWord, the column both click handlers read.
enum Column { ColWord, ColSuggestion, ColFiles, ColTimes, ColPlace };
} // namespace

frmProjectWords::frmProjectWords(const std::vector<ProjectWord>& words,
                                 const ProjectWordsReview& review, QWidget* parent)
    : QDialog(parent), m_words(words) {
    setObjectName(QStringLiteral("frmProjectWords"));
    setWindowTitle(QStringLiteral("Words Found in This Project"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetHelpSection(this, QStringLiteral("projectwords"));

    lblPrompt = new QLabel(
        QStringLiteral("These words stand in several files of the project, and no word of the "
                       "dictionaries is near them: most likely names or terms of its own. Tick "
                       "those to keep for everyone who checks the project; the others are asked "
                       "about one by one."),
        this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setTextFormat(Qt::PlainText);
    // Wrapping lets the long prompt take several rows instead of forcing the dialog as wide as its
    // text.
    lblPrompt->setWordWrap(true);

    lblWords = new QLabel(QStringLiteral("Wor&ds:"), this);
    lblWords->setObjectName(QStringLiteral("lblWords"));
    lstWords = new QTreeWidget(this);
    lstWords->setObjectName(QStringLiteral("lstWords"));
    lstWords->setRootIsDecorated(false);
    lstWords->setUniformRowHeights(true);
    lstWords->setHeaderLabels({QStringLiteral("Word"), QStringLiteral("Suggestion"),
                               QStringLiteral("Files"), QStringLiteral("Times"),
                               QStringLiteral("First Place")});
    SetLabelFor(lblWords, lstWords);
    lstWords->setAccessibleDescription(
        QStringLiteral("The project's own words; tick a word to keep it for the project"));
    for (const ProjectWord& w : m_words) {
        auto* item = new QTreeWidgetItem(lstWords);
        // One row stands for a word in all its spellings: with "Foo" and "foo" it reads "Foo,
        // foo", and its single tick keeps both.
        item->setText(ColWord, w.spellings.join(QStringLiteral(", ")));
        item->setText(ColSuggestion, w.suggestion);
        item->setText(ColFiles, QString::number(w.files));
        item->setText(ColTimes, QString::number(w.occurrences));
        // The cell holds only the bare file name to stay narrow; the tool tip has the full list of
        // paths, one to a line.
        item->setText(
            ColPlace,
            QStringLiteral("%1, line %2").arg(QFileInfo(w.firstPath).fileName()).arg(w.firstLine));
        item->setToolTip(ColPlace, w.paths.join(QLatin1Char('\n')));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a check state is what makes the tick box appear. Each row starts unticked, so a
        // word is kept only by the user's own choice.
        item->setCheckState(ColWord, Qt::Unchecked);
    }
    lstWords->header()->setSectionResizeMode(ColWord, QHeaderView::Stretch);
    for (const int column : {ColSuggestion, ColFiles, ColTimes, ColPlace})
        lstWords->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // A current row gives the keyboard a place to start from. With no words there is no row 0 to
    // make current, hence the test.
    if (lstWords->topLevelItemCount() > 0)
        lstWords->setCurrentItem(lstWords->topLevelItem(0));

    auto* where = new QGroupBox(QStringLiteral("Keep the ticked words:"), this);
    where->setObjectName(QStringLiteral("fraKeep"));
    optIgnore = new QRadioButton(QStringLiteral("&Ignore in This Project"), where);
    optIgnore->setObjectName(QStringLiteral("optIgnore"));
    optWordList = new QRadioButton(QStringLiteral("Add to the Project's &Word List"), where);
    optWordList->setObjectName(QStringLiteral("optWordList"));
    // The review decides which destinations are open. If it allows the ignore list but not the
    // word list, optWordList is greyed with the reason as its tool tip, optIgnore is checked, and
    // Keep stays enabled.
    optIgnore->setEnabled(review.canIgnoreInProject);
    optWordList->setEnabled(review.canAddToWordList);
    if (!review.canIgnoreInProject)
        optIgnore->setToolTip(review.whyNoProjectIgnore);
    if (!review.canAddToWordList)
        optWordList->setToolTip(review.whyNoWordList);
    // A committed word list is what the team shares; the ignore list is kept on this machine.
    (review.canAddToWordList ? optWordList : optIgnore)->setChecked(true);
    auto* whereLayout = new QHBoxLayout(where);
    whereLayout->addWidget(optIgnore);
    whereLayout->addWidget(optWordList);
    whereLayout->addStretch(1);

    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // Push buttons in a dialog take over Enter when they have the focus unless this is off;
        // with it off, Enter stays with cmdKeep, made the default below.
        button->setAutoDefault(false);
        return button;
    };
    cmdTickAll = makeButton("cmdTickAll", QStringLiteral("&Tick All"));
    cmdKeep = makeButton("cmdKeep", QStringLiteral("&Keep Ticked Words"));
    cmdAsk = makeButton("cmdAsk", QStringLiteral("Ask &One by One"));
    cmdHelp = makeButton("cmdHelp", QStringLiteral("&Help"));
    cmdKeep->setDefault(true);
    // Nothing can be kept when neither list can take a word.
    cmdKeep->setEnabled(review.canIgnoreInProject || review.canAddToWordList);
    connect(cmdTickAll, &QPushButton::clicked, this, &frmProjectWords::cmdTickAll_Click);
    connect(cmdKeep, &QPushButton::clicked, this, &frmProjectWords::cmdKeep_Click);
    // Esc and the close box end in the same reject, so the three ways of keeping nothing behave
    // alike.
    connect(cmdAsk, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTickAll);
    buttons->addStretch(1);
    for (QPushButton* button : {cmdKeep, cmdAsk, cmdHelp})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(lblWords);
    layout->addWidget(lstWords, 1);
    layout->addWidget(where);
    layout->addLayout(buttons);

    StartAtDesignedSize(*this, 7200, 4800);
    CentreOnScreen(*this);
}

void frmProjectWords::cmdTickAll_Click() {
    // Ticks every word, or unticks them all when all are ticked.
    bool all = true;
    // With two of three rows ticked, all turns false and the second loop ticks all three; the next
    // click finds them all ticked and clears them. The state must be read in full before the
    // second loop changes it. An empty list leaves all true and has nothing to set.
    for (int i = 0; i < lstWords->topLevelItemCount(); ++i)
        all = all && lstWords->topLevelItem(i)->checkState(ColWord) == Qt::Checked;
    for (int i = 0; i < lstWords->topLevelItemCount(); ++i)
        lstWords->topLevelItem(i)->setCheckState(ColWord, all ? Qt::Unchecked : Qt::Checked);
}

void frmProjectWords::cmdKeep_Click() {
    // The word list is taken only when its button is both checked and enabled; any other state
    // falls to the ignore list.
    const WordOutcome::Kind kind = optWordList->isChecked() && optWordList->isEnabled()
                                       ? WordOutcome::Kind::AddToWordList
                                       : WordOutcome::Kind::IgnoreInProject;
    // Starts afresh, so that a second call does not add the same words twice. A word with two
    // spellings gives two entries, which share its kind, first path and first line.
    m_kept.clear();
    for (int i = 0; i < lstWords->topLevelItemCount(); ++i)
        if (lstWords->topLevelItem(i)->checkState(ColWord) == Qt::Checked)
            for (const QString& spelling : m_words[size_t(i)].spellings)
                m_kept.push_back(ReviewedWord{spelling, kind, m_words[size_t(i)].firstPath,
                                              m_words[size_t(i)].firstLine});
    // Comes last, since closing the dialog lets the caller go on to read m_kept.
    accept();
}
