#pragma once

#include "project/open_project.h"

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The project window: one 45-character line per file of the open project in lstProject, whose
// highlighted lines a run of the highlighted files checks. It holds the desktop's open project
// and its options. Constructing it is its load, which shows a project that has loaded; Tag is "OK"
// when it lists at least one file. Closing it is its unload, which puts the main window back into
// its state without a project. Its button asks for a run of the highlighted files with the signal
// checkSelectedFiles.
class frmProject : public QWidget {
    Q_OBJECT

public:
    explicit frmProject(OpenedProject project, QWidget* parent = nullptr);
    ~frmProject() override;

    // Shows the window as a child of the main window, at its place and without control box;
    // the main window takes it over.
    void Show();

    // The open project: its files and the options the next run checks with.
    OpenedProject opened;
    QString Tag;
    QPushButton* cmdCheckSelected = nullptr;
    QLabel* lblReadOnly = nullptr;
    QLabel* lblReadOnlyMark = nullptr;
    QListWidget* lstProject = nullptr;

signals:
    // "Check Selected File(s)": a run of the highlighted files is asked for.
    void checkSelectedFiles();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(const Project& project);
    void Form_Activate();
    // The width a list line needs to show whole.
    int LineWidth() const;
};

// A line of the project window tied to the file it lists, by its full path (never by its text:
// two lines may read alike), with the full path as its tooltip.
QListWidgetItem* ProjectListItem(const QString& sLine, const QString& sPath, bool outside = false);
// The full path of the file of a line of the project window; empty for a line tied to none.
QString ListedFilePath(const QListWidgetItem& item);
// The first line of the list tied to that file, or null.
QListWidgetItem* ListedItem(const QListWidget& list, const QString& sPath);

// The loaded project window, or null.
frmProject* ProjectWindow();
// The desktop's open project (the project window's), or null when none is open.
OpenedProject* DesktopProject();
// Its name, folder, kind and options; an empty record when none is open.
ProjectStateRec DesktopFile();
// Closes the project window; nothing happens when none is loaded.
void UnloadProjectWindow();

// Passes on every project window's checkSelectedFiles, so that whoever starts runs connects once.
class ProjectWindowSignals : public QObject {
    Q_OBJECT

public:
    static ProjectWindowSignals& Instance();

signals:
    void checkSelectedFiles();
};
