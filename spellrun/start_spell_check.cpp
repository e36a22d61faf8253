#include "spellrun/start_spell_check.h"

#include "common/clock.h"
#include "common/main_window.h"
#include "common/modal.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "project/fill_list_box.h"
#include "project/frm_project.h"
#include "reports/display_log.h"
#include "safety/activity_log.h"
#include "safety/backups.h"
#include "settings/frm_options.h"
#include "spellrun/frm_display_text.h"
#include "common/mouse_pointer.h"
#include "spellrun/process_file.h"
#include "spellrun/spell_engine.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

#include <functional>

namespace {

const QString kTitle = QStringLiteral("Spell Check");
const QString kCrLf = QStringLiteral("\r\n");

frmProject* ProjectWindow() {
    return qobject_cast<frmProject*>(FindChildWindow(QStringLiteral("frmProject")));
}

int Ask(const QString& sQuestion) {
    return MsgBox(sQuestion, vbYesNoCancel | vbQuestion | vbDefaultButton2, kTitle);
}

// Asks about options that are unusual for the kind of file; No opens the options and asks again
// from the first question. False when the user cancels.
bool ConfirmOptions() {
    while (true) {
        int answer = vbYes;
        const frmProject* project = ProjectWindow();
        const bool readOnlyListed = project && project->Label1 && !project->Label1->isHidden();
        if (ProjectState.ReadOnlyAction == 2 && readOnlyListed) {
            answer = Ask(ProjectState.IsVBProject
                             ? QStringLiteral(
                                   "Your option settings for this project indicate that you want "
                                   "to remove the Read-only Bit from the read-only files in the "
                                   "project and process them.  This is not recommended if the "
                                   "project is under version control.  If this project is checked "
                                   "into a version control system, check the file out first, then "
                                   "reload the project from the File menu.  Continue anyway?")
                             : QStringLiteral("Your option settings for this file indicate that "
                                              "you want to remove the Read-only Bit from the file "
                                              "and process it.  Continue anyway?"));
        }
        if (answer == vbYes && !ProjectState.QuotesOnly && ProjectState.IsVBProject)
            answer = Ask(QStringLiteral(
                "Your option settings for this project indicate that you want to spell check ALL "
                "text, not just text in quotation marks.  This is not recommended for Visual Basic "
                "projects.  Continue anyway?"));
        if (answer == vbYes && ProjectState.QuotesOnly && !ProjectState.IsVBProject)
            answer = Ask(QStringLiteral(
                "Your option settings for this project indicate that you want to spell check only "
                "text in quotes.  This is recommended only for Visual Basic projects.  Continue "
                "anyway?"));
        if (answer == vbCancel)
            return false;
        if (answer == vbYes)
            return true;
        frmOptions options(frmMain.window.data());
        ShowModal(options);
    }
}

void LockUserInterface(bool locked) {
    EnableMenuTitles(!locked);
    if (frmProject* project = ProjectWindow())
        project->cmdButton[0]->setEnabled(!locked);
}

// Runs an engine call; the engine's errors 32355 and 32364 are passed over.
void PassingOver(const std::function<void()>& call) {
    try {
        call();
    } catch (const VbError& e) {
        if (e.number() != ErrNoReportedWord && e.number() != ErrNoSuchDictionary)
            throw;
        RestoreMousePointer();
    }
}

void SetUpEngine() {
    SpellEngine& engine = SpellCtl1();
    PassingOver([&] { engine.SetWordsExamined(0); });
    PassingOver([&] { engine.SetWordsChanged(0); });
    PassingOver([&] { engine.SetForgetRunLists(true); });
    PassingOver([&] { engine.SetSkipCapitalizedWords(false); });
    PassingOver([&] { engine.SetMinimumWordLength(0); });
    PassingOver([&] { engine.SetMaxSuggestions(0); });
    if (ProjectState.MainDictOnly) {
        PassingOver([&] { engine.SetCustomDictionaryFile(QString()); });
    } else {
        try {
            PassingOver(
                [&] { engine.SetCustomDictionaryFile(AppFile(QStringLiteral("Custom.Dic"))); });
            PassingOver([&] { engine.OpenDictionary(engine.CustomDictionaryFile(), true); });
            if (engine.LastResult() != 0)
                MsgBox(QStringLiteral("Unable to open custom dictionary.  This dictionary may be "
                                      "missing or corrupted.  Spell checking will continue "
                                      "without using this dictionary."),
                       vbExclamation | vbOKOnly, QStringLiteral("Custom Dictionary"));
        } catch (const VbError& e) {
            // A custom dictionary that cannot be set up is passed over without a message.
            if (e.number() != ErrCustomDictionarySetup)
                throw;
            RestoreMousePointer();
        }
    }
    PassingOver([&] { engine.SetSuggestAlways(ProjectState.AlwaysSuggest); });
    PassingOver([&] { engine.SetSkipAllUppercase(ProjectState.IgnoreUppercase); });
    PassingOver([&] { engine.SetSkipWordsWithNumbers(ProjectState.IgnoreNumbers); });
}

void CheckFiles() {
    frmProject* project = ProjectWindow();
    QListWidget* list = project ? project->lstProject : nullptr;
    if (ProjectState.CheckAllFiles) {
        if (list && list->count() > 0) {
            list->clearSelection();
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            list->item(0)->setSelected(true);
        }
        for (int i = 1; i <= ProjectFilesCount() && !CancelRequested; ++i)
            ProcessFile(ProjectFiles[i]);
        return;
    }
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isSelected())
            continue;
        const QString path = ListedFilePath(list->item(row)->text());
        if (!path.isEmpty())
            ProcessFile(path);
        if (CancelRequested)
            break;
    }
}

void CloseLog() {
    if (!LogFileNo)
        return;
    const bool flushed = LogFileNo->flush();
    LogFileNo.reset();
    if (!flushed)
        throw VbError(ErrDiskFull);
}

// The engine's end of run: every open custom dictionary is saved and closed.
void EndEngineRun() {
    SpellEngine& engine = SpellCtl1();
    try {
        const int count = engine.DictionaryCount();
        for (int i = 1; i <= count; ++i)
            PassingOver([&] { engine.CloseDictionary(-i, true); });
    } catch (const VbError& e) {
        RestoreMousePointer();
        MsgBox(RunStyleErrorText(e) + QStringLiteral("  Spell checking will be cancelled."),
               vbCritical | vbOKOnly, QStringLiteral("StartSpellCheck"));
    }
}

} // namespace

qint64 MinutesBetween(const QDateTime& start, const QDateTime& end) {
    return end.toSecsSinceEpoch() / 60 - start.toSecsSinceEpoch() / 60;
}

QString RunStatistics() {
    const SpellEngine& engine = SpellCtl1();
    return kCrLf + QStringLiteral("Statistics: ") + kCrLf +
           QStringLiteral("     Files processed: ") + QString::number(FilesProcessed) + kCrLf +
           QStringLiteral("     Lines processed: ") + QString::number(LinesProcessed) + kCrLf +
           QStringLiteral("     Words examined: ") + QString::number(engine.WordsExamined()) +
           kCrLf + QStringLiteral("     Words changed: ") + QString::number(engine.WordsChanged()) +
           kCrLf + QStringLiteral("     Processing time: ") +
           QString::number(MinutesBetween(RunStartTime, RunEndTime)) +
           QStringLiteral(" minute(s)") + kCrLf + kCrLf;
}

void StartSpellCheck() {
    if (!ConfirmOptions())
        return;
    try {
        UnloadChildWindow(QStringLiteral("frmPreview"));
        LockUserInterface(true);
        if (ProjectState.LogActivities)
            OpenLogFile();
        if (ProjectState.AlwaysBackup) {
            CreateBackups();
        } else {
            WriteToLog(QStringLiteral("Backup Files before processing is turned off."));
            WriteToLog(QString());
        }
        FilesProcessed = 0;
        LinesProcessed = 0;
        RunStartTime = Now();
        SetUpEngine();
        if (ProjectState.ShowLine)
            ShowDisplayTextDocked();
        CancelRequested = false;
        WordReported = false;
        CheckFiles();

        SetStatusLine(QString());
        RunEndTime = Now();
        UnloadChildWindow(QStringLiteral("frmDisplayText"));
        const QString statistics = RunStatistics();
        const QString outcome = CancelRequested ? QStringLiteral("Spell check was cancelled.")
                                                : QStringLiteral("Spell check completed.");
        WriteToLog(outcome);
        WriteToLog(statistics);
        SetStatusLine(QString());
        if (ProjectState.LogActivities) {
            CloseLog();
            const int answer = MsgBox(outcome + QStringLiteral("  View log of activities?       ") +
                                          kCrLf + statistics,
                                      vbYesNo | vbQuestion | vbDefaultButton2, kTitle);
            if (answer == vbYes)
                DisplayLog();
        } else {
            MsgBox(outcome + QString(20, QLatin1Char(' ')) + kCrLf + statistics,
                   vbOKOnly | vbInformation, kTitle);
        }
    } catch (const VbError& e) {
        RestoreMousePointer();
        if (ProjectState.LogActivities)
            LogFileNo.reset();
        MsgBox(RunStyleErrorText(e) + QStringLiteral("  Spell checking will be cancelled."),
               vbCritical | vbOKOnly, QStringLiteral("StartSpellCheck"));
    }
    ReleaseProcessFileLock();
    UnloadChildWindow(QStringLiteral("frmDisplayText"));
    LockUserInterface(false);
    EndEngineRun();
}
