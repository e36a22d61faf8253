/*
 * Shows and edits two word lists in one modal window: the custom dictionary and, when a project is
 * open, that project's ignore list. EditCustomDictionary reads the dictionary, runs the dialog and
 * copies the ignore list back to its caller; ShowCustomDictionary wraps it and saves that list
 * with the project. Edits stay in the two list widgets until OK, so cancelling drops them. The
 * dialog itself writes the dictionary before it accepts, while the ignore list is left to the
 * caller. A null ignore list means no project, which disables that half of the window.
 */
#include "settings/ui/frm_dictionary.h"

#include "common/ui/accessible.h"

#include "common/ui/dialog_font.h"
#include "common/ui/help.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/vb_error.h"
#include "common/ui/window_size.h"
#include "settings/added_options.h"
#include "settings/custom_dictionary.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Custom Dictionary");

// Auto-default is turned off because a dialog's push buttons otherwise take over Enter when they
// get the focus; here Enter has to stay with cmdOK.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The list keeps itself sorted, so a word added later finds its own place and Words returns the
// sorted order, not the order in which words were typed.
QListWidget* MakeList(QWidget* parent, const char* name, const QStringList& words) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(true);
    list->addItems(words);
    return list;
}

QStringList Words(const QListWidget& list) {
    QStringList words;
    for (int i = 0; i < list.count(); ++i)
        words << list.item(i)->text();
    return words;
}

// Deleting an item also takes it out of its list. selectedItems returns a separate list of
// pointers, so the deletions do not disturb the walk over it.
void RemoveHighlighted(QListWidget& list) {
    qDeleteAll(list.selectedItems());
}

} // namespace

frmDictionary::frmDictionary(const QStringList& dictionary, const QStringList* ignored,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_original(dictionary) {
    setObjectName(QStringLiteral("frmDictionary"));
    setWindowTitle(kTitle);
    setFont(DialogFont());
    SetHelpSection(this, QStringLiteral("custom-dictionary"));

    auto* lblWord = new QLabel(QStringLiteral("&Word:"), this);
    txtWord = new QLineEdit(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    lblWord->setBuddy(txtWord);
    // The filter sees a key before the line edit does, which lets eventFilter take Enter before
    // the dialog turns it into OK.
    txtWord->installEventFilter(this);

    auto* lblDictionary =
        new QLabel(QStringLiteral("Custom Dictionary (&Custom.Dic, every project):"), this);
    lstDictionary = MakeList(this, "lstDictionary", dictionary);
    SetLabelFor(lblDictionary, lstDictionary);
    cmdAddWord = MakeButton(this, "cmdAddWord", QStringLiteral("Add to &Dictionary"));
    cmdRemoveWord = MakeButton(this, "cmdRemoveWord", QStringLiteral("&Remove"));

    auto* lblIgnored = new QLabel(QStringLiteral("Ignored in This &Project:"), this);
    lstIgnored = MakeList(this, "lstIgnored", ignored ? *ignored : QStringList());
    SetLabelFor(lblIgnored, lstIgnored);
    cmdIgnoreWord = MakeButton(this, "cmdIgnoreWord", QStringLiteral("Add to &Ignore List"));
    cmdUnignore = MakeButton(this, "cmdUnignore", QStringLiteral("Re&move"));
    // The disabled state of lstIgnored is also the record that there is no project: updateButtons
    // and cmdIgnoreWord_Click both test it.
    if (!ignored) {
        lblIgnored->setText(QStringLiteral("Ignored in This Project (no project open):"));
        lblIgnored->setEnabled(false);
        lstIgnored->setEnabled(false);
    }

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdHelp = MakeButton(this, "cmdHelp", QStringLiteral("&Help"));
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(lblDictionary, 0, 0);
    grid->addWidget(lblIgnored, 0, 1);
    grid->addWidget(lstDictionary, 1, 0);
    grid->addWidget(lstIgnored, 1, 1);
    auto* dictionaryButtons = new QHBoxLayout;
    dictionaryButtons->addWidget(cmdAddWord);
    dictionaryButtons->addWidget(cmdRemoveWord);
    dictionaryButtons->addStretch(1);
    auto* ignoreButtons = new QHBoxLayout;
    ignoreButtons->addWidget(cmdIgnoreWord);
    ignoreButtons->addWidget(cmdUnignore);
    ignoreButtons->addStretch(1);
    grid->addLayout(dictionaryButtons, 2, 0);
    grid->addLayout(ignoreButtons, 2, 1);
    auto* word = new QHBoxLayout;
    word->addWidget(lblWord);
    word->addWidget(txtWord, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    bottom->addStretch(1);
    bottom->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(word);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    connect(cmdAddWord, &QPushButton::clicked, this, &frmDictionary::cmdAddWord_Click);
    connect(cmdRemoveWord, &QPushButton::clicked, this, &frmDictionary::cmdRemoveWord_Click);
    connect(cmdIgnoreWord, &QPushButton::clicked, this, &frmDictionary::cmdIgnoreWord_Click);
    connect(cmdUnignore, &QPushButton::clicked, this, &frmDictionary::cmdUnignore_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDictionary::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(txtWord, &QLineEdit::textChanged, this, &frmDictionary::updateButtons);
    connect(lstDictionary, &QListWidget::itemSelectionChanged, this, &frmDictionary::updateButtons);
    connect(lstIgnored, &QListWidget::itemSelectionChanged, this, &frmDictionary::updateButtons);
    // The signals above come only with a change, so the starting state of the buttons has to be
    // set once by hand.
    updateButtons();

    StartAtDesignedSize(*this, 6390, 4500);
    CentreOnScreen(*this);
    txtWord->setFocus();
}

QStringList frmDictionary::DictionaryWords() const {
    return Words(*lstDictionary);
}

QStringList frmDictionary::IgnoredWords() const {
    return Words(*lstIgnored);
}

// Blanks alone do not count as a word: with "  " in the box both Add buttons stay off. The Remove
// buttons follow the highlighted items of their own lists.
void frmDictionary::updateButtons() {
    const bool word = !txtWord->text().trimmed().isEmpty();
    cmdAddWord->setEnabled(word);
    cmdRemoveWord->setEnabled(!lstDictionary->selectedItems().isEmpty());
    cmdIgnoreWord->setEnabled(word && lstIgnored->isEnabled());
    cmdUnignore->setEnabled(!lstIgnored->selectedItems().isEmpty());
}

// Shared by both Add buttons. A refused text stays in the box to be corrected; an accepted one is
// cleared, which also switches the Add buttons off through textChanged.
bool frmDictionary::addTo(QListWidget& list) {
    const QString word = txtWord->text().trimmed();
    if (!IsListWord(word)) {
        MsgBox(QStringLiteral("A word of a word list is one word, without blanks or \";\".  "
                              "Type one word at a time."),
               vbExclamation | vbOKOnly, kTitle);
        txtWord->setFocus();
        return false;
    }
    // A word already listed is shown again instead of being added twice. The match is by exact
    // case, so "Foo" and "foo" are two entries. A new item built with the list as its parent
    // inserts itself.
    const QList<QListWidgetItem*> found = list.findItems(word, Qt::MatchExactly);
    QListWidgetItem* item = found.isEmpty() ? new QListWidgetItem(word, &list) : found.front();
    // Older highlights are dropped first, so that a following Remove does not also take words
    // marked earlier.
    list.clearSelection();
    list.setCurrentItem(item);
    list.scrollToItem(item);
    txtWord->clear();
    txtWord->setFocus();
    return true;
}

void frmDictionary::cmdAddWord_Click() {
    addTo(*lstDictionary);
}

// The button is off without a project, but the method is public, so a direct call is checked too.
void frmDictionary::cmdIgnoreWord_Click() {
    if (lstIgnored->isEnabled())
        addTo(*lstIgnored);
}

void frmDictionary::cmdRemoveWord_Click() {
    RemoveHighlighted(*lstDictionary);
}

void frmDictionary::cmdUnignore_Click() {
    RemoveHighlighted(*lstIgnored);
}

// The lists are compared in order as well as in content, so the dictionary is written if either
// differs from what the dialog was given. After a failed write the dialog stays open with the
// words still in it.
void frmDictionary::cmdOK_Click() {
    const QStringList words = DictionaryWords();
    if (words != m_original) {
        try {
            WriteCustomDictionary(CustomDictionaryPath(), words);
        } catch (const VbError& e) {
            MsgBox(QStringLiteral("The custom dictionary could not be saved.  ") +
                       LoadStyleErrorText(e),
                   vbExclamation | vbOKOnly, kTitle);
            return;
        }
    }
    accept();
}

// Enter in the word box adds the word to the custom dictionary; with the box empty it is OK.
bool frmDictionary::eventFilter(QObject* watched, QEvent* event) {
    // The cast to QKeyEvent relies on the event type tested here. Key_Return is the main Enter key
    // and Key_Enter the one on the keypad.
    if (watched == txtWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !txtWord->text().trimmed().isEmpty()) {
            // Returning true ends the key here, even when addTo refuses the text; passed on, it
            // would reach the default button and close the dialog.
            cmdAddWord_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// False stands for both a failed read and a cancelled dialog. The caller's list is changed only
// after OK.
bool EditCustomDictionary(QWidget* parent, QStringList* ignored) {
    QStringList words;
    try {
        words = ReadCustomDictionary(CustomDictionaryPath());
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The custom dictionary could not be read.  ") + LoadStyleErrorText(e),
               vbExclamation | vbOKOnly, kTitle);
        return false;
    }
    frmDictionary dialog(words, ignored, parent);
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    if (ignored)
        *ignored = dialog.IgnoredWords();
    return true;
}

void ShowCustomDictionary(QWidget* parent, ProjectSettings* project) {
    const QString key = QLatin1String(kIgnoredWordsKey);
    QStringList ignored = project ? project->added.List(key) : QStringList();
    if (!EditCustomDictionary(parent, project ? &ignored : nullptr) || !project)
        return;
    // The change is made on a copy, so that an ignore list left as it was can be recognised and
    // nothing is written.
    AddedOptions added = project->added;
    added.SetList(key, ignored);
    if (added == project->added)
        return;
    // An added options' file that could not be read is left as it is; the list holds until the
    // project is opened again.
    if (project->addedUnreadable) {
        project->added = added;
        return;
    }
    try {
        // The project takes the new options only after the write has succeeded; if it throws,
        // project->added keeps its former value.
        WriteAddedOptions(project->options, added);
        project->added = added;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The project's ignore list could not be saved.  ") +
                   LoadStyleErrorText(e),
               vbExclamation | vbOKOnly, kTitle);
    }
}
