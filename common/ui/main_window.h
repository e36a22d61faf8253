#pragma once

#include <QPointer>
#include <QString>

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMenu;
class QProgressBar;
class QWidget;

// The controls of the main window that every subsystem reaches, named as the window names them.
// The main window fills them when it loads; each pointer is null when its control is gone.
struct MainWindowControls {
    QPointer<QMainWindow> window;
    QPointer<QMdiArea> mdiArea;
    QPointer<QLabel> lblInfo;
    QPointer<QLabel> lblProgress;
    QPointer<QProgressBar> prgFile;
    QPointer<QMenu> mnuFileHead;
    QPointer<QMenu> mnuRunHead;
    QPointer<QMenu> mnuHelpHead;
    std::array<QPointer<QAction>, 16> mnufile;
    std::array<QPointer<QAction>, 7> mnuRun;
    QPointer<QAction> mnuRunResults; // Run > Run Results..., for the last run
    std::array<QPointer<QAction>, 4> mnuHelp;
};
extern MainWindowControls frmMain;

// The status line: the caption of lblInfo. An empty text clears it.
void SetStatusLine(const QString& sText);
QString StatusLine();

// The progress of a run beside the status line: "File n of m" and how far through that file the
// run is, in percent. Cleared (hidden) when the run ends.
void SetRunProgress(int fileNumber, int fileCount, int percent);
void ClearRunProgress();

// The main window's caption.
void SetMainCaption(const QString& sCaption);
QString MainCaption();

// Enables or disables the entries that need a project: Close, Print..., the two runs, Options...
void EnableProjectEntries(bool enabled);
// Enables or disables the File, Run and Help menu titles (disabled while a run is in progress).
void EnableMenuTitles(bool enabled);

// Puts the main window back into its state without a project: the project entries disabled, the
// caption "Lexicant", the report preview unloaded.
void ResetMainWindow();

// Child windows of the main window, found by their object name ("frmProject").
QWidget* FindChildWindow(const QString& sName);
// Shows a window inside the main window as a child window; the main window takes it over.
void AddChildWindow(QWidget* form);
// Closes and destroys a child window; nothing happens when it is not loaded.
void UnloadChildWindow(const QString& sName);
