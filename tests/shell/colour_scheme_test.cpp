#include "shell/colour_scheme.h"

#include "common/ui/main_window.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The application's style and colours, put back when a test has changed them.
class SchemeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
    }
    void TearDown() override {
        unsetenv("LEXICANT_COLOR_SCHEME");
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
        MainWindowTest::TearDown();
    }

    QString m_style;
    QPalette m_palette;
};

TEST_F(SchemeTest, TheEnvironmentTurnsTheColoursDarkOrLight) {
    struct Case {
        const char* asked;
        ColourScheme before;
        ColourScheme after;
    };
    const Case cases[] = {
        {"dark", ColourScheme::Light, ColourScheme::Dark},
        {" DARK ", ColourScheme::Light, ColourScheme::Dark},
        {"light", ColourScheme::Dark, ColourScheme::Light},
        {"dark", ColourScheme::Dark, ColourScheme::Dark},
    };
    for (const Case& c : cases) {
        const QPalette before = c.before == ColourScheme::Dark
                                    ? DarkPalette()
                                    : QApplication::style()->standardPalette();
        QApplication::setPalette(before);
        ASSERT_EQ(SchemeOf(QApplication::palette()), c.before);
        setenv("LEXICANT_COLOR_SCHEME", c.asked, 1);
        ApplyColourScheme();
        EXPECT_EQ(SchemeOf(QApplication::palette()), c.after) << c.asked;
        // A palette already of the scheme asked for (the desktop's own) is kept as it is.
        if (c.before == c.after) {
            EXPECT_EQ(QApplication::palette(), before) << c.asked;
        }
    }
    EXPECT_EQ(AskedColourScheme(QStringLiteral("sepia")), ColourScheme::Unknown);
    EXPECT_EQ(AskedColourScheme(QString()), ColourScheme::Unknown);
}

TEST_F(SchemeTest, TheWorkspaceBehindTheChildWindowsFollowsThePalette) {
    start();
    EXPECT_EQ(frmMain.mdiArea->background().color(),
              frmMain.mdiArea->palette().color(QPalette::Dark));
    QApplication::setPalette(DarkPalette());
    QApplication::processEvents();
    EXPECT_EQ(frmMain.mdiArea->background().color(), DarkPalette().color(QPalette::Dark));
}

} // namespace
