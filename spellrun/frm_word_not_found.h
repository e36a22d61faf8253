#pragma once

#include "common/text_lines.h"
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
// word marked, a Change To box with the suggestions, and the buttons that answer. It only records
// the answer; the engine carries it out once the pop-up has closed.
class frmWordNotFound : public QDialog {
    Q_OBJECT

public:
    using Outcome = WordOutcome::Kind;

    // sText is the text being checked, the word standing at wordPos in it. `suggest` computes the
    // suggestions; it runs at once when suggestNow is set, otherwise on the Suggest button.
    frmWordNotFound(const QString& sWord, const QString& sText, qsizetype wordPos, bool canAdd,
                    TextEncoding encoding, std::function<QStringList()> suggest, bool suggestNow,
                    QWidget* parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    // The Change To text, for Change and Change All.
    QString changeTo() const;

    QLabel* lblNotFound = nullptr;
    QTextEdit* txtContext = nullptr;
    QLineEdit* txtChangeTo = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdChangeAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSuggest = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;

private:
    QPushButton* makeButton(const QString& sName, const QString& sCaption);
    void showSuggestions();
    void finish(Outcome outcome);
    void changeToEdited();

    QString m_word;
    TextEncoding m_encoding;
    std::function<QStringList()> m_suggest;
    Outcome m_outcome = Outcome::Cancel;
};

// True when the text can be written into the file being checked; otherwise tells the user so in
// a message box titled sTitle.
bool AcceptReplacementText(const QString& sText, TextEncoding encoding, const QString& sTitle);
