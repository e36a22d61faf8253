#pragma once

#include "common/text_lines.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// The spell engine's pop-up "Word Not Found in Dictionary": the word, the text around it with the
// word marked, a Change To box with the suggestions, and the buttons that answer. A repeated word
// ("the the") is offered Delete in place of the changes. Beside Add (the user's custom dictionary)
// and Ignore All (this run), a word can be kept for everyone who checks the project: in its word
// list, or in its ignore list. It only records the answer; the engine
// carries it out once the pop-up has closed.
class frmWordNotFound : public QDialog {
    Q_OBJECT

public:
    using Outcome = WordOutcome::Kind;

    // The question's suggestions come at once when it says so, otherwise on the Suggest button.
    explicit frmWordNotFound(const WordQuestion& question, QWidget* parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    // The Change To text, for Change and Change All.
    QString changeTo() const;

    QLabel* lblNotFound = nullptr;
    QLabel* lblPlace = nullptr; // the file's name and the line
    QTextEdit* txtContext = nullptr;
    QLineEdit* txtChangeTo = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdChangeAll = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAddToWordList = nullptr;   // the project's word list
    QPushButton* cmdIgnoreInProject = nullptr; // the project's ignore list
    QPushButton* cmdSuggest = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;

private:
    QPushButton* makeButton(const QString& sName, const QString& sCaption);
    void showSuggestions();
    void finish(Outcome outcome);
    void changeToEdited();
    void suggestionPicked();

    QString m_word;
    bool m_repeated = false;
    TextEncoding m_encoding;
    std::function<QStringList()> m_suggest;
    Outcome m_outcome = Outcome::Cancel;
};

// True when the text can be written into the file being checked; otherwise tells the user so in
// a message box titled sTitle.
bool AcceptReplacementText(const QString& sText, TextEncoding encoding, const QString& sTitle);
