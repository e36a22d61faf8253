#include "project/open_vb_project.h"

#include "common/common_dialog.h"
#include "common/do_events.h"
#include "common/file_system.h"
#include "common/main_window.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/recent_files.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "project/files_are_ascii.h"
#include "project/frm_project.h"
#include "project/sort_string_array.h"
#include "settings/project_settings.h"

#include <QAction>
#include <QListWidget>

#include <memory>

const QString kOpenFilter = QStringLiteral(
    "VB 4.0/3.0 (*.vbp;*.mak)|*.vbp;*.mak|Text files (*.txt)|*.txt|All files (*.*)|*.*");

namespace {

const QString kReadyText =
    QStringLiteral("Use the File Menu to select a project or file for processing.");
const QString kProjectWindow = QStringLiteral("frmProject");

// The folder the open dialog starts in: the open file's, else the newest recent file's, else
// the application folder.
QString InitialFolder() {
    if (!ProjectState.ProjectPath.isEmpty())
        return ResolvePath(ProjectState.ProjectPath);
    const QAction* first = frmMain.mnufile[6];
    const QString recent = first ? RecentPath(first->text()) : QString();
    if (!recent.isEmpty()) {
        QString folder, file;
        SplitPath(recent, folder, file);
        return ResolvePath(folder);
    }
    return AppPath();
}

// Asks for a file; throws VbError 32755 when the user cancels.
QString AskForFile() {
    SetStatusLine(QStringLiteral("Select a VB Project or Text file for processing."));
    CommonDialog& dialog = Dialog1();
    dialog.DialogTitle = QStringLiteral("Open a VB Project or Text File");
    dialog.Flags =
        cdlOFNFileMustExist | cdlOFNPathMustExist | cdlOFNNoChangeDir | cdlOFNHideReadOnly;
    dialog.InitDir = InitialFolder();
    dialog.Filter = kOpenFilter;
    dialog.FilterIndex = ProjectState.OpenFilterIndex;
    dialog.CancelError = true;
    dialog.ShowOpen();
    return dialog.FileName;
}

// Asks until a file exists and passes the text test; its name and folder are then in
// ProjectState. Throws VbError 32755 when the user cancels the dialog.
void ChooseLoadableFile(QString sFileName) {
    while (true) {
        if (sFileName.isEmpty())
            sFileName = AskForFile();
        SetStatusLine(QStringLiteral("Loading...  Please wait."));
        SplitPath(sFileName, ProjectState.ProjectPath, ProjectState.ProjectFile);
        sFileName.clear();
        if (!FileExists(ProjectState.ProjectPath + ProjectState.ProjectFile)) {
            MsgBox(QStringLiteral("Can't find the selected file.  This file may have been moved "
                                  "or deleted."),
                   vbInformation | vbOKOnly, QStringLiteral("Open"));
            continue;
        }
        if (FilesAreAscii())
            return;
    }
}

void SetFileKind() {
    const QString name = ProjectState.ProjectFile.toUpper();
    const bool project =
        name.contains(QLatin1String(".VBP")) || name.contains(QLatin1String(".MAK"));
    ProjectState.IsVBProject = ToFlag(project);
    ProjectState.OpenFilterIndex = project ? 1 : name.contains(QLatin1String(".TXT")) ? 2 : 3;
}

// Reads the chosen file into a new project window and makes it the open project.
void LoadProjectWindow() {
    AddNameToMenuList((ProjectState.ProjectPath + ProjectState.ProjectFile).toUpper());
    SetFileKind();
    UnloadChildWindow(kProjectWindow);
    auto form = std::make_unique<frmProject>();
    if (form->Tag != QLatin1String("OK")) {
        SetStatusLine(kReadyText);
        form->close();
        form.reset();
        MsgBox(QStringLiteral("Unable to load project/file."), vbExclamation | vbOKOnly,
               QStringLiteral("Open"));
        return;
    }
    frmProject* shown = form.release();
    shown->Show();
    SetStatusLine(QStringLiteral(
        "Check the options for project or file, then press F5 to begin spell checking."));
    LoadProjectSettings();
    EnableProjectEntries(true);
    SortStringArray(1, std::int16_t(ProjectFilesCount()), ProjectFiles);
    shown->lstProject->setCurrentRow(0);
}

} // namespace

void OpenVBProject(const QString& sFileName) {
    // A rejected file must not take the place of the project that stays loaded: the options,
    // the run, the log and printing act on what the project window shows.
    const bool hadProject = FindChildWindow(kProjectWindow) != nullptr;
    const ProjectStateRec before = ProjectState;
    const auto keepLoadedProject = [&] {
        if (!hadProject || !FindChildWindow(kProjectWindow))
            return;
        ProjectState.ProjectFile = before.ProjectFile;
        ProjectState.ProjectPath = before.ProjectPath;
        ProjectState.IsVBProject = before.IsVBProject;
        ProjectState.OpenFilterIndex = before.OpenFilterIndex;
    };

    try {
        ChooseLoadableFile(sFileName);
    } catch (const VbError& e) {
        keepLoadedProject();
        if (e.number() == ErrDialogCancelled) {
            SetStatusLine(QString());
            return;
        }
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("OpenVBProject"));
        SetStatusLine(kReadyText);
        return;
    }
    try {
        LoadProjectWindow();
    } catch (const VbError& e) {
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("OpenVBProject"));
        SetStatusLine(kReadyText);
        return;
    }
    DoEvents();
}
