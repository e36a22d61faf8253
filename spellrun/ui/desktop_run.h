#pragma once

#include "spellrun/run_prompts.h"

// The desktop's answers to a run: the pop-up "Word Not Found in Dictionary", the manual-correction
// and accelerator windows, message boxes, the options dialog, the status line, the busy pointer,
// the line display, the project window's current line and the log report.
class DesktopRunPrompts : public RunPrompts {
public:
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override;
    void Status(const QString& sText) override;
    void Busy(bool on) override;
    void Yield() override;

    WordOutcome AskWord(const WordQuestion& question) override;
    ManualCorrection CorrectManually(const QString& sText, TextEncoding encoding) override;
    ManualCorrection RepositionAccelerator(const QString& sText, QChar letter,
                                           TextEncoding encoding) override;
    void ShowOptions() override;
    void RunStarted() override;
    void RunEnded() override;
    void Progress(int fileNumber, int fileCount, int percent) override;
    void ShowLineDisplay() override;
    void DisplayLine(const QString& sLine) override;
    void HideLineDisplay() override;
    void Searching() override;
    void FilesStarting(bool checkAll) override;
    void FileStarted(const QString& sFilePath, bool highlight) override;
    void ProjectIgnoreListSaved(const QStringList& words) override;
    std::vector<ReviewedWord> ReviewProjectWords(const ProjectWordsReview& review) override;
    void ShowLog() override;
    // Kept for Run > Run Results; shown at once when asked.
    void RunRecorded(const RunRecord& record, bool show) override;
    bool Closing() const override;
    // Esc in the project window or the line display, and closing the program.
    CancelToken& Cancel() override;
    // Said once for each language while the program runs.
    void DictionaryMissing(const QString& sLanguage) override;

private:
    // The word last asked about, which a manual correction marks in its text.
    QString m_word;
    qsizetype m_wordPos = 0;
};

// Run > Start Check (All Files), Run > Check Highlighted File(s) Only and the project window's
// button: one run of the open project with the windows answering, every listed file when checkAll
// is set, else the highlighted ones. Holds the busy scope while it runs.
void StartSpellCheck(bool checkAll);
