/*
 * Checks the window that shows the current line, docked as a child of an MDI area built for each
 * test. The fixture puts its own main window into the global frmMain before a test and empties it
 * afterwards, while the tests drive the display through processLine, ShowText and simulated keys.
 */
#include "spellrun/ui/frm_display_text.h"

#include "common/ui/main_window.h"
#include "common/state.h"
#include "spellrun/process_line.h"
#include "tests/spellrun/spell_fixture.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DisplayTextTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        m_area = new QMdiArea(&m_window);
        m_window.setCentralWidget(m_area);
        m_window.resize(800, 600);
        m_window.show();
        frmMain.window = &m_window;
        frmMain.mdiArea = m_area;
    }
    void TearDown() override {
        // Unloaded while the MDI area still exists; frmMain is then reset so that no later test
        // finds pointers to this fixture's window.
        UnloadChildWindow("frmDisplayText");
        frmMain = MainWindowControls{};
        SpellTest::TearDown();
    }
    QMainWindow m_window;
    QMdiArea* m_area = nullptr;
};

TEST_F(DisplayTextTest, DockedAtTheBottomShowingTheLine) {
    ShowDisplayTextDocked();
    frmDisplayText* display = DisplayTextWindow();
    ASSERT_NE(display, nullptr);
    // The parent is the MDI subwindow, so its position is relative to the viewport: y plus height
    // must equal the viewport's height.
    const QWidget* sub = display->parentWidget();
    EXPECT_EQ(display->windowTitle(), "Searching...");
    EXPECT_EQ(sub->x(), 0);
    EXPECT_EQ(sub->width(), m_area->viewport()->width());
    EXPECT_EQ(sub->y() + sub->height(), m_area->viewport()->height());
    EXPECT_TRUE(display->txtText->isReadOnly());

    m_options.ShowLine = VbTrue;
    QString line = "x = 1\t' the end";
    processLine(line);
    EXPECT_EQ(display->txtText->toPlainText(), line);
}

TEST_F(DisplayTextTest, SwallowsKeysAndEscCancels) {
    ShowDisplayTextDocked();
    frmDisplayText* display = DisplayTextWindow();
    ASSERT_NE(display, nullptr);
    display->ShowText("line");
    QTest::keyClicks(display->txtText, "abc");
    EXPECT_EQ(display->txtText->toPlainText(), "line");
    EXPECT_FALSE(m_prompts.Cancel().Requested());
    QTest::keyClick(display->txtText, Qt::Key_Escape);
    EXPECT_TRUE(m_prompts.Cancel().Requested());
}

} // namespace
