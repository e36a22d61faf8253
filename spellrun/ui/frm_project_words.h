#pragma once

#include "check/own_words.h"
#include "spellrun/run_prompts.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Words Found in This Project": the project's own words (several files use them, no dictionary
// word is near), asked about once before a run's files. The user ticks the words to keep for the
// project and says where they go: its ignore list or its word list. Keep Ticked Words gives them
// back; Ask One by One (Esc, the close box) keeps none, and the run asks about each as usual.
class frmProjectWords : public QDialog {
    Q_OBJECT

public:
    frmProjectWords(const std::vector<ProjectWord>& words, const ProjectWordsReview& review,
                    QWidget* parent = nullptr);

    // The words kept, each spelling as written, with where they go; empty unless kept.
    const std::vector<ReviewedWord>& Kept() const { return m_kept; }

    void cmdKeep_Click();
    void cmdTickAll_Click();

    QLabel* lblPrompt = nullptr;
    QLabel* lblWords = nullptr;
    QTreeWidget* lstWords = nullptr;     // word, files, times, first place; each with a tick
    QRadioButton* optIgnore = nullptr;   // "&Ignore in This Project"
    QRadioButton* optWordList = nullptr; // "Add to the Project's &Word List"
    QPushButton* cmdTickAll = nullptr;
    QPushButton* cmdKeep = nullptr;
    QPushButton* cmdAsk = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    std::vector<ProjectWord> m_words;
    std::vector<ReviewedWord> m_kept;
};
