#pragma once

#include "shell/frm_main.h"
#include "tests/support/test_app.h"

#include <QRect>

#include <memory>

// A test that starts the main window in a fresh application folder; the window is destroyed
// at the end, with every control the shared pointers reach.
class MainWindowTest : public AppFolderTest {
protected:
    void TearDown() override;

    // Start-up: constructs the main window (and shows it when asked).
    frmMainWindow& start(bool show = true);
    void writeUserFile(const QByteArray& content);
    // The program's help file, copied from data/ into the application folder.
    void installHelpFile();

    std::unique_ptr<frmMainWindow> m_window;
};

// The designed, centred placement of the main window, in pixels, by whole twips.
QRect DesignedPlacement();
