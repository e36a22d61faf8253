#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The help viewer: a window of its own that shows the program's help file (HTML, one section
// per help topic number, anchors "topic-<n>") and follows its links.
class frmHelp : public QWidget {
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Loads the help file; throws VbError when it cannot be read.
    void loadFile(const QString& sPath);
    // Scrolls to a topic's section; 0 or a topic without a section shows the contents (the top).
    void showTopic(int topic);
    // The topic whose section is shown, 0 for the contents.
    int shownTopic() const { return m_topic; }
    const QString& fileName() const { return m_file; }

    QTextBrowser* txtHelp = nullptr;
    QPushButton* cmdContents = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    QString m_file;
    int m_topic = 0;
};

// The viewer behind the help commands of the common dialog: command 3 shows the contents of
// the help file, command 2 closes the viewer; other commands are not used.
void RunHelpViewer(const QString& sHelpFile, int command);

// Opens the help file at a topic (0 for the contents). A help file that is missing or cannot be
// read gets a message instead; the program goes on without help.
void ShowHelpTopic(const QString& sHelpFile, int topic);

// The viewer window while it exists, else null.
frmHelp* HelpViewerWindow();

// Start-up: the help commands drive this viewer, and F1 in any window of the program opens that
// window's help topic in the application's help file. The key handler belongs to mainWindow.
void InstallHelpViewer(QWidget* mainWindow);
