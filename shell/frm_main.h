#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;

// The main window: the program's only top-level window, a frame for the project window, the
// line display and the report preview, with the File, Run and Help menus and the status line.
// Constructing it is the program's start-up; closing it saves user.fil and closes help.
class frmMainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMainWindow(QWidget* parent = nullptr);
    ~frmMainWindow() override;

    // The menu commands. Each is refused while opening, a run or a listing is under way, and
    // while its menu's title is disabled.
    void mnuOpen_Click();
    void mnuClose_Click();
    void mnuPrint_Click();
    void mnuPrintSetup_Click();
    // Reopens the file of a recent entry, mnufile(6) to mnufile(13); an empty entry does nothing.
    void mnuRecentFile_Click(int index);
    void mnuExit_Click();
    void mnuStartCheck_Click();       // every listed file
    void mnuCheckHighlighted_Click(); // the highlighted files only
    void mnuOptions_Click();
    void mnuRestoreBackups_Click();
    // Run Results of the last run.
    void mnuRunResults_Click();
    void mnuCustomDictionary_Click();
    void mnuContents_Click();
    void mnuSearchHelp_Click();
    void mnuAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createStatusLine();
    void createMenus();
    void placeWindow();
    void restoreUserFile();
    void createInstallationFolders();
    void saveUserFile() const;
    // The project window's button "Check Selected File(s)".
    void checkSelectedFiles();
    // Whether a command of that menu is refused now.
    bool refused(const QMenu* head) const;

    QMdiArea* m_mdiArea = nullptr;
    QWidget* picStatus = nullptr; // the status line along the bottom edge
    QLabel* lblInfo = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* prgFile = nullptr;
    QMenu* mnuFileHead = nullptr;
    QMenu* mnuRunHead = nullptr;
    QMenu* mnuHelpHead = nullptr;
    std::array<QAction*, 16> mnufile{};
    std::array<QAction*, 7> mnuRun{};
    QAction* mnuRunResults = nullptr;
    std::array<QAction*, 4> mnuHelp{};
};
