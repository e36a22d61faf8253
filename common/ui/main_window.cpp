/*
 * Holds the main window's shared controls and the routines that change them. The routines test
 * each pointer before using it, so they may be called before the window has loaded or after a
 * control is gone. Child windows are found by the object name of the form itself, not of the
 * QMdiSubWindow wrapped around it.
 */
#include "common/ui/main_window.h"

#include "common/paths.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>

MainWindowControls frmMain;

namespace {
QString g_caption = QStringLiteral("Lexicant");
}

void SetStatusLine(const QString& sText) {
    // A byte of a file name that is not UTF-8 shows as U+FFFD.
    if (frmMain.lblInfo)
        frmMain.lblInfo->setText(DisplayPath(sText));
}

QString StatusLine() {
    return frmMain.lblInfo ? frmMain.lblInfo->text() : QString();
}

void SetRunProgress(int fileNumber, int fileCount, int percent) {
    if (frmMain.lblProgress) {
        frmMain.lblProgress->setText(
            QStringLiteral("File %1 of %2").arg(fileNumber).arg(fileCount));
        frmMain.lblProgress->show();
    }
    if (frmMain.prgFile) {
        frmMain.prgFile->setValue(percent);
        frmMain.prgFile->show();
    }
}

void ClearRunProgress() {
    if (frmMain.lblProgress) {
        frmMain.lblProgress->clear();
        frmMain.lblProgress->hide();
    }
    if (frmMain.prgFile) {
        frmMain.prgFile->reset();
        frmMain.prgFile->hide();
    }
}

void SetMainCaption(const QString& sCaption) {
    // This copy answers MainCaption while no window exists; once there is one, its own title is
    // read instead.
    g_caption = sCaption;
    if (frmMain.window)
        frmMain.window->setWindowTitle(sCaption);
}

QString MainCaption() {
    return frmMain.window ? frmMain.window->windowTitle() : g_caption;
}

void EnableProjectEntries(bool enabled) {
    for (const auto& entry : {frmMain.mnufile[1], frmMain.mnufile[3], frmMain.mnuRun[0],
                              frmMain.mnuRun[1], frmMain.mnuRun[3]})
        if (entry)
            entry->setEnabled(enabled);
}

void EnableMenuTitles(bool enabled) {
    // menuAction() is the menu's entry in the menu bar. Switching it leaves the enabled state set
    // by EnableProjectEntries untouched.
    for (const auto& menu : {frmMain.mnuFileHead, frmMain.mnuRunHead, frmMain.mnuHelpHead})
        if (menu)
            menu->menuAction()->setEnabled(enabled);
}

void ResetMainWindow() {
    EnableProjectEntries(false);
    SetMainCaption(QStringLiteral("Lexicant"));
    UnloadChildWindow(QStringLiteral("frmPreview"));
}

QWidget* FindChildWindow(const QString& sName) {
    if (!frmMain.mdiArea)
        return nullptr;
    for (QMdiSubWindow* sub : frmMain.mdiArea->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == sName)
            return sub->widget();
    return nullptr;
}

void AddChildWindow(QWidget* form) {
    if (!frmMain.mdiArea)
        return;
    QMdiSubWindow* sub = frmMain.mdiArea->addSubWindow(form);
    // Closing the wrapper also destroys the form, which is its child, so pointers kept to the form
    // must not outlive the close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
}

void UnloadChildWindow(const QString& sName) {
    QWidget* form = FindChildWindow(sName);
    if (!form)
        return;
    // addSubWindow made the wrapper the form's parent, so this cast finds it; a null result means
    // the form sits in something else and is closed directly. WA_DeleteOnClose only schedules the
    // deletion, whereas the delete below frees the name for FindChildWindow at once, and Qt
    // discards the scheduled one.
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // A child that refuses to close stays; one that closes is gone at once, as an unload is.
    if (sub && sub->close())
        delete sub;
    else if (!sub && form->close())
        delete form;
}
