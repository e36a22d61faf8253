#pragma once

#include "settings/project_settings.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The word lists: the words of the custom dictionary Custom.Dic (every project's runs know them)
// and the open project's ignore list (its runs and checks pass over them). A word typed in the
// box goes into either list; highlighted words leave it. OK writes Custom.Dic; the ignore list
// is handed back to whoever keeps the project's options.
class frmDictionary : public QDialog {
    Q_OBJECT

public:
    // Without a project the ignore list is not offered.
    frmDictionary(const QStringList& dictionary, const QStringList* ignored,
                  QWidget* parent = nullptr);

    QStringList DictionaryWords() const;
    QStringList IgnoredWords() const;

    // Adds the word of the box to a list; a text that is not one word gets a message.
    void cmdAddWord_Click();
    void cmdIgnoreWord_Click();
    // Takes the highlighted words out of a list.
    void cmdRemoveWord_Click();
    void cmdUnignore_Click();
    // OK: writes Custom.Dic when it changed; a failed write is reported and the dialog stays.
    void cmdOK_Click();

    QLineEdit* txtWord = nullptr;
    QListWidget* lstDictionary = nullptr;
    QListWidget* lstIgnored = nullptr;
    QPushButton* cmdAddWord = nullptr;
    QPushButton* cmdRemoveWord = nullptr;
    QPushButton* cmdIgnoreWord = nullptr;
    QPushButton* cmdUnignore = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool addTo(QListWidget& list);
    void updateButtons();

    QStringList m_original;
};

// Shows the word lists: with `ignored`, the project's ignore list beside the custom dictionary.
// True when closed with OK: Custom.Dic is then written and `ignored` holds the list's words. A
// custom dictionary that cannot be read gets a message and is not shown.
bool EditCustomDictionary(QWidget* parent, QStringList* ignored);

// Run > Custom Dictionary...: the same, with the open project's ignore list (when a project is
// open), which OK writes with the project's options.
void ShowCustomDictionary(QWidget* parent, ProjectSettings* project);
