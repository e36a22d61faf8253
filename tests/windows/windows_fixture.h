#pragma once

#include "shell/frm_main.h"
#include "tests/support/test_app.h"

#include <QString>

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

class QWidget;

// The program's windows as the user meets them: the main window started in a fresh application
// folder (with the help file), the example Visual Basic 4 project opened in it, and a way to open
// each other window of the program, shown without waiting for it.
class WindowsTest : public AppFolderTest {
public:
    // Keeps a window the test made until the test ends, and shows it.
    QWidget* keep(std::unique_ptr<QWidget> window);

protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<frmMainWindow> m_main;
    std::vector<std::unique_ptr<QWidget>> m_kept;
};

// One window of the program: how to open it, and what its keys and help are.
struct WindowCase {
    const char* name;
    std::function<QWidget*(WindowsTest&)> open;
    const char* defaultButton; // the object name of its default button, empty for none
    const char* section;       // the help section F1 opens in it
};

void PrintTo(const WindowCase& window, std::ostream* os);

// Every window of the program, a dialog in each of its variants.
const std::vector<WindowCase>& ProgramWindows();

// What the test works on for a window: the window itself for a top-level window, the child
// window's frame (QMdiSubWindow) for a window inside the main window.
QWidget* Frame(QWidget* window);
