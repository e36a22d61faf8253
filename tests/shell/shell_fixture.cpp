/*
 * Starts the main window for a test, clears the shared control pointers after it, and computes
 * where the window should appear.
 */
#include "tests/shell/shell_fixture.h"

#include "common/ui/main_window.h"
#include "common/ui/twips.h"

#include <QFile>

void MainWindowTest::TearDown() {
    m_window.reset();
    // The window's controls are gone by now, so the global must not keep pointing at them into the
    // next test.
    frmMain = MainWindowControls{};
    AppFolderTest::TearDown();
}

frmMainWindow& MainWindowTest::start(bool show) {
    m_window = std::make_unique<frmMainWindow>();
    if (show)
        m_window->show();
    return *m_window;
}

void MainWindowTest::writeUserFile(const QByteArray& content) {
    WriteBytes(appFile("user.fil"), content);
}

void MainWindowTest::installHelpFile() {
    ASSERT_TRUE(QFile::copy(SourceDir() + "/data/LEXICANT.HLP", appFile("LEXICANT.HLP")));
}

QRect DesignedPlacement() {
    // Centred in twips before converting: at 15 twips a pixel, a 28800-twip width gives 10320,
    // pixel 688.
    const int left = (ScreenWidthTwips() - 8160) / 2;
    const int top = (ScreenHeightTwips() - 4815) / 2;
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(8160),
                 TwipsToPixelsY(4815));
}
