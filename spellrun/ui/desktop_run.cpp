#include "spellrun/ui/desktop_run.h"

#include "common/ui/busy_scope.h"
#include "common/ui/desktop_prompts.h"
#include "common/ui/do_events.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/mouse_pointer.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "project/ui/frm_project.h"
#include "reports/ui/display_log.h"
#include "reports/ui/frm_preview.h"
#include "settings/added_options.h"
#include "settings/ui/frm_options.h"
#include "spellrun/ui/frm_correct_word.h"
#include "spellrun/ui/frm_display_text.h"
#include "spellrun/ui/frm_project_words.h"
#include "spellrun/ui/frm_run_results.h"
#include "spellrun/ui/frm_word_not_found.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSet>

#include <algorithm>

int DesktopRunPrompts::Ask(const QString& sPrompt, int style, const QString& sTitle) {
    return MsgBox(sPrompt, style, sTitle);
}

void DesktopRunPrompts::Status(const QString& sText) {
    SetStatusLine(sText);
}

void DesktopRunPrompts::Busy(bool on) {
    if (on)
        ShowHourglass();
    else
        RestoreMousePointer();
}

void DesktopRunPrompts::Yield() {
    DoEvents();
}

// A replacement that holds words the dictionaries do not know is written only when the user
// says so; otherwise the pop-up comes back with it, to be put right.
WordOutcome DesktopRunPrompts::AskWord(const WordQuestion& q) {
    m_word = q.word;
    m_wordPos = q.wordPos;
    QString typed;
    while (true) {
        frmWordNotFound popup(q, frmMain.window.data());
        if (!typed.isNull())
            popup.txtChangeTo->setText(typed);
        ShowModal(popup);
        const WordOutcome outcome{popup.outcome(), popup.changeTo()};
        const bool change = outcome.kind == WordOutcome::Kind::Change ||
                            outcome.kind == WordOutcome::Kind::ChangeAll;
        if (!change || outcome.changeTo == q.word || !q.unknownWords)
            return outcome;
        const QStringList unknown = q.unknownWords(outcome.changeTo);
        if (unknown.isEmpty())
            return outcome;
        if (MsgBox(QStringLiteral("The new text is not in the dictionary either: ") +
                       unknown.join(QStringLiteral(", ")) + QStringLiteral(".  Use it anyway?"),
                   vbYesNo | vbQuestion | vbDefaultButton2,
                   QStringLiteral("Word Not Found in Dictionary")) == vbYes)
            return outcome;
        typed = outcome.changeTo;
    }
}

// The text of the word just asked about, with that word marked.
ManualCorrection DesktopRunPrompts::CorrectManually(const QString& sText, TextEncoding encoding) {
    frmCorrectWord form(frmMain.window.data());
    form.SetFileEncoding(encoding);
    form.txtCorrect->setPlainText(sText);
    if (sText.mid(m_wordPos, m_word.size()) == m_word)
        form.ShowWord(m_word, m_wordPos);
    ShowModal(form);
    return ManualCorrection{form.ResultText(), form.Cancelled()};
}

ManualCorrection DesktopRunPrompts::RepositionAccelerator(const QString& sText, QChar letter,
                                                          TextEncoding encoding) {
    frmCorrectWord form(frmMain.window.data());
    form.SetFileEncoding(encoding);
    form.PrepareAcceleratorWindow(letter);
    form.txtCorrect->setPlainText(sText);
    ShowModal(form);
    return ManualCorrection{form.ResultText(), form.Cancelled()};
}

void DesktopRunPrompts::ShowOptions() {
    if (OpenedProject* project = DesktopProject()) {
        frmOptions options(project->settings, frmMain.window.data());
        ShowModal(options);
    }
}

void DesktopRunPrompts::RunStarted() {
    UnloadPreview();
    UnloadRunResults();
}

void DesktopRunPrompts::RunRecorded(const RunRecord& record, bool show) {
    SetLastRunRecord(record);
    if (show)
        ShowRunResults();
}

void DesktopRunPrompts::RunEnded() {
    ClearRunProgress();
}

void DesktopRunPrompts::Progress(int fileNumber, int fileCount, int percent) {
    SetRunProgress(fileNumber, fileCount, percent);
}

void DesktopRunPrompts::ShowLineDisplay() {
    ShowDisplayTextDocked();
}

void DesktopRunPrompts::DisplayLine(const QString& sLine) {
    ::DisplayLine(sLine);
}

void DesktopRunPrompts::HideLineDisplay() {
    UnloadChildWindow(QStringLiteral("frmDisplayText"));
}

void DesktopRunPrompts::Searching() {
    if (frmDisplayText* display = DisplayTextWindow())
        display->setWindowTitle(QStringLiteral("Searching..."));
}

void DesktopRunPrompts::FilesStarting(bool checkAll) {
    frmProject* project = ProjectWindow();
    QListWidget* list = project ? project->lstProject : nullptr;
    if (!checkAll || !list || list->count() == 0)
        return;
    list->clearSelection();
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    list->item(0)->setSelected(true);
}

// The file's line of the project window becomes current, and highlighted when all files are
// checked.
void DesktopRunPrompts::FileStarted(const QString& sFilePath, bool highlight) {
    frmProject* project = ProjectWindow();
    QListWidget* list = project ? project->lstProject : nullptr;
    QListWidgetItem* item = list ? ListedItem(*list, sFilePath) : nullptr;
    if (!item)
        return;
    list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    if (highlight)
        item->setSelected(true);
}

// The open project's settings take the list, as the options dialog would have saved it.
void DesktopRunPrompts::ProjectIgnoreListSaved(const QStringList& words) {
    if (OpenedProject* project = DesktopProject())
        project->settings.added.SetList(QLatin1String(kIgnoredWordsKey), words);
}

std::vector<ReviewedWord> DesktopRunPrompts::ReviewProjectWords(const ProjectWordsReview& review) {
    Status(QStringLiteral("Looking for the project's own words..."));
    Yield();
    std::vector<ProjectWord> words;
    try {
        words = ProjectWordsOf(review.settings, review.projectFiles);
    } catch (const VbError&) {
        // The run's own set-up has loaded the same dictionaries: it says what is wrong.
        return {};
    }
    // Only the words of the files this run checks are asked about.
    const QSet<QString> runFiles(review.runFiles.cbegin(), review.runFiles.cend());
    std::erase_if(words, [&runFiles](const ProjectWord& w) {
        return std::none_of(w.paths.cbegin(), w.paths.cend(),
                            [&runFiles](const QString& path) { return runFiles.contains(path); });
    });
    Status(QString());
    if (words.empty())
        return {};
    frmProjectWords form(words, review, frmMain.window.data());
    ShowModal(form);
    return form.Kept();
}

void DesktopRunPrompts::ShowLog() {
    DisplayLog();
}

bool DesktopRunPrompts::Closing() const {
    return BusyScope::Stopping();
}

CancelToken& DesktopRunPrompts::Cancel() {
    return DesktopStop();
}

void DesktopRunPrompts::DictionaryMissing(const QString& sLanguage) {
    // What the desktop has said, for as long as the program runs.
    static QSet<QString> told;
    if (told.contains(sLanguage))
        return;
    told.insert(sLanguage);
    RunPrompts::DictionaryMissing(sLanguage);
}

namespace {

// The files of the run in order: every listed file, or those of the highlighted lines.
QStringList FilesOfTheRun(const frmProject* project, bool checkAll) {
    if (checkAll)
        return project ? project->opened.files.mid(1) : QStringList();
    QStringList files;
    const QListWidget* list = project ? project->lstProject : nullptr;
    for (int row = 0; list && row < list->count(); ++row) {
        if (!list->item(row)->isSelected())
            continue;
        const QString path = ListedFilePath(*list->item(row));
        if (!path.isEmpty())
            files.append(path);
    }
    return files;
}

} // namespace

void StartSpellCheck(bool checkAll) {
    const BusyScope busy;
    frmProject* project = ProjectWindow();
    if (!project)
        return;
    // The run reads the options when it starts; the options dialog (a No to a confirmation)
    // changes them in the project window meanwhile.
    ProjectSettings& settings = project->opened.settings;
    settings.options.CheckAllFiles = ToFlag(checkAll);
    const bool readOnlyListed = project->opened.project.readOnly > 0;
    DesktopRunPrompts prompts;
    // The run sets its engine up from the options and closes its custom dictionaries at the end,
    // and the dictionaries stay loaded between engines: an engine of each run's own is enough.
    SpellEngine engine;
    StartSpellCheck(prompts, engine, settings, project->opened.files.mid(1),
                    FilesOfTheRun(project, checkAll), readOnlyListed);
}
