#include "project/ui/open_vb_project.h"

#include "common/ui/busy_scope.h"
#include "common/ui/common_dialog.h"
#include "common/ui/desktop_prompts.h"
#include "common/ui/do_events.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/ui/recent_files.h"
#include "common/vb_error.h"
#include "project/files_are_ascii.h"
#include "project/fill_list_box.h"
#include "project/open_project.h"
#include "project/ui/frm_project.h"
#include "project/project_reader.h"

#include <QDir>
#include <QAction>
#include <QListWidget>

const QString kOpenFilter = QStringLiteral(
    "VB 4.0/3.0 (*.vbp;*.mak)|*.vbp;*.mak|Text files (*.txt)|*.txt|All files (*.*)|*.*");

namespace {

const QString kReadyText =
    QStringLiteral("Use the File Menu to select a project or file for processing.");

// The file the open dialog last led to, loaded or not: the next dialog starts in its folder with
// its kind of file chosen.
struct LastFileAsked {
    QString folder;
    std::int16_t filterIndex = 1;
};
LastFileAsked& LastAsked() {
    static LastFileAsked last;
    return last;
}

// The folder the open dialog starts in: the folder of the file asked for last (a rejected one
// included), else the open file's, else the newest recent file's, else the user's home folder (the
// application folder holds the program's own files, not projects).
QString InitialFolder(const QString& sLastFolder) {
    if (!sLastFolder.isEmpty())
        return ResolvePath(sLastFolder);
    if (const OpenedProject* open = DesktopProject())
        return ResolvePath(open->project.ProjectPath);
    if (!LastAsked().folder.isEmpty())
        return ResolvePath(LastAsked().folder);
    const QAction* first = frmMain.mnufile[6];
    const QString recent = first ? RecentPath(first->text()) : QString();
    if (!recent.isEmpty()) {
        QString folder, file;
        SplitPath(recent, folder, file);
        return ResolvePath(folder);
    }
    return QDir::homePath();
}

// Asks for a file; throws VbError 32755 when the user cancels.
QString AskForFile(const QString& sLastFolder, std::int16_t filterIndex) {
    SetStatusLine(QStringLiteral("Select a VB Project or Text file for processing."));
    CommonDialog& dialog = Dialog1();
    dialog.DialogTitle = QStringLiteral("Open a VB Project or Text File");
    dialog.Flags =
        cdlOFNFileMustExist | cdlOFNPathMustExist | cdlOFNNoChangeDir | cdlOFNHideReadOnly;
    dialog.InitDir = InitialFolder(sLastFolder);
    dialog.Filter = kOpenFilter;
    dialog.FilterIndex = filterIndex;
    dialog.CancelError = true;
    dialog.ShowOpen();
    return dialog.FileName;
}

// Asks until a file exists and passes the text test, and returns it as a candidate project.
// Throws VbError 32755 when the user cancels the dialog.
Project ChooseLoadableFile(QString sFileName, Prompts& prompts) {
    QString lastFolder;
    while (true) {
        if (sFileName.isEmpty())
            sFileName =
                AskForFile(lastFolder, DesktopProject() ? DesktopProject()->project.OpenFilterIndex
                                                        : LastAsked().filterIndex);
        SetStatusLine(QStringLiteral("Loading...  Please wait."));
        // The file as it is named on disk, so that the record, the log and the recent entry
        // name it in its own letter case.
        Project candidate = ProjectAt(ResolvePath(sFileName));
        sFileName.clear();
        lastFolder = candidate.ProjectPath;
        if (!FileExists(candidate.ProjectPath + candidate.ProjectFile)) {
            MsgBox(QStringLiteral("Can't find the selected file.  This file may have been moved "
                                  "or deleted."),
                   vbInformation | vbOKOnly, QStringLiteral("Open"));
            continue;
        }
        if (FilesAreAscii(candidate.ProjectPath, candidate.ProjectFile, prompts))
            return candidate;
    }
}

// Reads the candidate and, when it loaded, makes it the open project in a new project window.
void LoadProject(Project& candidate, Prompts& prompts) {
    // The exact path, so that the entry reopens this very file (upper-casing "Straße" or one of
    // two names that differ in case would name another file, or none).
    AddNameToMenuList(candidate.ProjectPath + candidate.ProjectFile);
    // Closing the program meanwhile stops the reading (the prompts ask for a stop); nothing is
    // loaded.
    if (!FillListBox(candidate, prompts)) {
        // A project that stays loaded stays the open one; without one, the next open dialog
        // starts from the file that failed.
        if (!ProjectWindow())
            LastAsked() = {candidate.ProjectPath, candidate.OpenFilterIndex};
        SetStatusLine(kReadyText);
        prompts.Ask(QStringLiteral("Unable to load project/file."), vbExclamation | vbOKOnly,
                    QStringLiteral("Open"));
        return;
    }
    UnloadProjectWindow();
    LastAsked() = {candidate.ProjectPath, candidate.OpenFilterIndex};
    // The window first, as the project shows before its options load (their messages come over
    // it); it takes over the project with its options.
    OpenedProject opened;
    opened.project = candidate;
    auto* shown = new frmProject(std::move(opened));
    shown->Show();
    SetStatusLine(QStringLiteral(
        "Check the options for project or file, then press F5 to begin spell checking."));
    // The saved options, or the repository's configuration when the project lies under one.
    shown->opened = OpenProject(std::move(candidate), OpenSettings{}, prompts);
    EnableProjectEntries(true);
    shown->lstProject->setCurrentRow(0);
}

} // namespace

void OpenVBProject(const QString& sFileName) {
    const BusyScope busy;
    DesktopPrompts prompts;
    Project candidate;
    try {
        candidate = ChooseLoadableFile(sFileName, prompts);
    } catch (const VbError& e) {
        if (e.number() == ErrDialogCancelled) {
            SetStatusLine(QString());
            return;
        }
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("OpenVBProject"));
        SetStatusLine(kReadyText);
        return;
    }
    try {
        LoadProject(candidate, prompts);
    } catch (const VbError& e) {
        if (e.number() == ErrDialogCancelled) {
            SetStatusLine(kReadyText);
            return;
        }
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("OpenVBProject"));
        SetStatusLine(kReadyText);
        return;
    }
    DoEvents();
}
