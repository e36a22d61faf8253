#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;

// The project window: one 45-character line per file of the open project in lstProject, whose
// highlighted lines a run of the highlighted files checks. Constructing it is its load, which
// reads the project (FillListBox); Tag is "OK" when that listed at least one file. Closing it is
// its unload, which puts the main window back into its state without a project.
class frmProject : public QWidget {
    Q_OBJECT

public:
    explicit frmProject(QWidget* parent = nullptr);
    ~frmProject() override;

    // Shows the window as a child of the main window, at its place and without control box;
    // the main window takes it over.
    void Show();

    QString Tag;
    std::array<QPushButton*, 1> cmdButton{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstProject = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdButton_Click(int index);
    void Form_Activate();
    void Form_Resize();
};
