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

    void mnufile_Click(int index);
    void mnuRun_Click(int index);
    void mnuHelp_Click(int index);
    void cmdButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createStatusLine();
    void createMenus();
    void placeWindow();
    void restoreUserFile();
    void createInstallationFolders();
    void saveUserFile() const;

    QMdiArea* m_mdiArea = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* prgFile = nullptr;
    QMenu* mnuFileHead = nullptr;
    QMenu* mnuRunHead = nullptr;
    QMenu* mnuHelpHead = nullptr;
    std::array<QAction*, 16> mnufile{};
    std::array<QAction*, 7> mnuRun{};
    std::array<QAction*, 4> mnuHelp{};
};
