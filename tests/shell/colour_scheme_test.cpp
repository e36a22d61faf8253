/*
 * Checks how the application's colours are chosen and used. A test puts a known palette on
 * QApplication or a value in the environment, runs ApplyColourScheme or changes the palette
 * itself, then reads back the resulting palette or the pixels drawn with it. Style, palette and
 * environment belong to the whole process, so the fixture saves the first two before a test and,
 * after it, restores them and clears the variable. MostContrast turns a screen grab into one
 * number that a test can compare with a limit.
 */
#include "shell/colour_scheme.h"

#include "common/ui/main_window.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The application's style and colours, put back when a test has changed them.
class SchemeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The name is kept and not the QStyle pointer, because QApplication::setStyle deletes the
        // style it replaces.
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
    }
    void TearDown() override {
        unsetenv("LEXICANT_COLOR_SCHEME");
        QApplication::setStyle(m_style);
        // The palette follows the style, so that the saved colours win over whatever the change of
        // style does to them.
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
    // The second row holds blanks and capitals, so the value must be trimmed and compared without
    // regard to case.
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
        // The last argument makes setenv overwrite the value that the row before left behind.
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

// How far the most distinct pixel of the area stands out from the list's background.
double MostContrast(const QImage& image, const QRect& area, const QColor& ground) {
    // Relative luminance as WCAG defines it: the sRGB channels are made linear, then weighted.
    // Black gives 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // A ratio of 1 means two equal luminances, the lowest there can be; an empty area skips both
    // loops and returns it.
    double most = 1;
    const double lg = luminance(ground);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = luminance(image.pixelColor(x, y));
            // The lighter of the two goes on top, so the order of pixel and ground does not
            // matter. White on black gives 1.05 / 0.05 = 21.
            most = std::max(most, (std::max(l, lg) + 0.05) / (std::min(l, lg) + 0.05));
        }
    return most;
}

TEST_F(SchemeTest, AnUntickedBoxInAListShowsInTheDarkScheme) {
    setenv("LEXICANT_COLOR_SCHEME", "dark", 1);
    ApplyColourScheme();
    QListWidget list;
    auto* item = new QListWidgetItem(QStringLiteral("English (Canada), en_CA"), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    list.resize(300, 100);
    list.show();
    QApplication::processEvents();
    const QImage shot = list.viewport()->grab().toImage();
    // The box stands before the text, within the row's height.
    const QRect row = list.visualItemRect(item);
    const QRect box(row.left(), row.top(), row.height(), row.height());
    // The intersection keeps the pixel reads inside the image if the row reaches past the
    // viewport.
    EXPECT_GE(MostContrast(shot, box & shot.rect(), list.palette().color(QPalette::Base)), 2.0);
}

TEST_F(SchemeTest, TheWorkspaceBehindTheChildWindowsFollowsThePalette) {
    start();
    EXPECT_EQ(frmMain.mdiArea->background().color(),
              frmMain.mdiArea->palette().color(QPalette::Dark));
    QApplication::setPalette(DarkPalette());
    // Lets posted events reach the widgets before the workspace colour is read again.
    QApplication::processEvents();
    EXPECT_EQ(frmMain.mdiArea->background().color(), DarkPalette().color(QPalette::Dark));
}

} // namespace
