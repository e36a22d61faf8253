#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// The help viewer: a window of its own that shows the program's help file (HTML, one section per
// help topic number, anchors "topic-<n>", and named sections of the windows), follows its links,
// goes back and forward through the sections shown, and finds words in it. Esc closes it.
class frmHelp : public QWidget {
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Loads the help file unless it is the one shown; throws VbError when it cannot be read.
    void loadFile(const QString& sPath);
    // Scrolls to a section (an anchor of the help file); an empty name or one the file does not
    // hold shows the contents (the top). The section joins the history.
    void showSection(const QString& sSection);
    void showTopic(int topic);
    // The section shown, empty for the contents.
    const QString& shownSection() const { return m_section; }
    const QString& fileName() const { return m_file; }

    // The sections shown before and after the one on show.
    void back();
    void forward();
    bool canGoBack() const { return m_place > 0; }
    bool canGoForward() const { return m_place + 1 < m_history.size(); }

    // Selects the next place where the search box's text stands, from the top again after the
    // last; says how many there are, or that there is none.
    void findNext();

    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdContents = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdFind = nullptr;
    QLabel* lblFound = nullptr;
    QPushButton* cmdClose = nullptr;
    QTextBrowser* txtHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void scrollTo(const QString& sSection);
    void updateButtons();

    QString m_file;
    QString m_section;
    QStringList m_history;
    qsizetype m_place = -1;
};

// The viewer behind the help commands of the common dialog: command 3 shows the contents of
// the help file, command 0x101 the section named by the key, command 2 closes the viewer.
void RunHelpViewer(const QString& sHelpFile, int command, const QString& sKey);

// Opens the help file at a section (empty for the contents). A help file that is missing or
// cannot be read gets a message instead; the program goes on without help.
void ShowHelpSection(const QString& sHelpFile, const QString& sSection);
void ShowHelpTopic(const QString& sHelpFile, int topic);

// The viewer window while it exists, else null.
frmHelp* HelpViewerWindow();

// Start-up: the help commands drive this viewer, and F1 in any window of the program opens that
// window's section in the application's help file. The key handler belongs to mainWindow.
void InstallHelpViewer(QWidget* mainWindow);
