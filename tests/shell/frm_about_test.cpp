/*
 * Checks the About box by two routes. The first goes through the main window's menu handler, where
 * a PromptScript callback is handed the open dialog, examines it and closes it with OK. The second
 * builds frmAbout on the stack, shows it without a modal loop and double-clicks the icon to change
 * it to its credits. Sizes are written in twips and converted, so the expectations follow the
 * screen's resolution.
 */
#include "shell/frm_about.h"

#include "common/ui/help.h"
#include "common/ui/twips.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST_F(MainWindowTest, AboutBoxShowsTheProductAndClosesWithOK) {
    frmMainWindow& w = start();
    PromptScript script;
    // Neither Accepted (1) nor Rejected (0), so the last check fails if the callback is not run.
    int result = -1;
    script.onDialog("frmAbout", [&](QDialog& d) {
        auto& about = static_cast<frmAbout&>(d);
        EXPECT_EQ(about.windowTitle(), "About Lexicant");
        // Its designed size, or larger where its texts need it; centred on the screen.
        EXPECT_GE(about.width(), TwipsToPixelsX(6480));
        // At 15 twips to a pixel, as on a 96 dpi screen, the least size is 432 by 176 pixels.
        EXPECT_GE(about.height(), TwipsToPixelsY(2640));
        EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(about.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_TRUE(about.font().bold());
        EXPECT_EQ(HelpContextID(&about), 1);
        EXPECT_EQ(HelpSection(&about), "about");
        const QRect screen = about.screen()->availableGeometry();
        // The tolerance takes up the rounding when a width or a screen has an odd number of
        // pixels.
        EXPECT_NEAR(about.geometry().center().x(), screen.center().x(), 2);

        EXPECT_EQ(about.imgIcon->size(), QSize(TwipsToPixelsX(480), TwipsToPixelsY(480)));
        EXPECT_LT(about.imgIcon->x(), about.lblNotice->x());
        EXPECT_FALSE(about.imgIcon->pixmap().isNull());
        EXPECT_TRUE(about.lblNotice->text().startsWith("Lexicant version 1.0"));
        EXPECT_EQ(about.lblDescription->text(),
                  "Lexicant for Visual Basic takes on the unwanted task of spell checking your "
                  "projects, leaving you with more professional looking user interfaces and more "
                  "maintainable code.  ...And more time to code instead of spell check!");
        // y grows downwards, so these two lines fix the order from the top: notice, separator,
        // description.
        EXPECT_GT(about.lblDescription->y(), about.linSeparator->y());
        EXPECT_GT(about.linSeparator->y(), about.lblNotice->y());
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // lower label would cut off its last lines.
        EXPECT_GE(about.lblDescription->height(),
                  about.lblDescription->heightForWidth(about.lblDescription->width()))
            << "the description shows whole";
        EXPECT_FALSE(about.lblDescription->font().bold());
        EXPECT_NE(about.lblDescription->frameShape(), QFrame::NoFrame);
        EXPECT_FALSE(about.picCredits->isVisible());
        EXPECT_EQ(about.cmdOK->objectName(), "cmdOK");
        EXPECT_EQ(about.cmdOK->text(), "&OK");
        EXPECT_TRUE(about.cmdOK->isDefault());
        EXPECT_GT(about.cmdOK->x(), about.lblNotice->geometry().right());
        EXPECT_EQ(about.cmdOK->y(), about.lblNotice->y());
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
        // Copied out while the dialog is known to exist, since the reference is good only for the
        // callback.
        result = about.result();
        EXPECT_FALSE(about.isVisible());
    });
    w.mnuAbout_Click();
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(MainWindowTest, DoubleClickOnTheIconShowsTheCredits) {
    frmMainWindow& w = start();
    frmAbout about(&w);
    about.show();
    QTest::mouseDClick(about.imgIcon, Qt::LeftButton);

    EXPECT_EQ(about.lblNotice->text(), "Programming by:\r\n\r\n     The Lexicant developers\r\n");
    EXPECT_DOUBLE_EQ(about.lblNotice->font().pointSizeF(), 9.75);
    EXPECT_EQ(about.lblDescription->text(), "");
    EXPECT_FALSE(about.imgIcon->isVisible());
    // At 15 twips to a pixel the size below is 81 by 113 pixels.
    EXPECT_TRUE(about.picCredits->isVisible());
    // The picture stands where the icon stood, at the top.
    EXPECT_EQ(about.picCredits->size(), QSize(TwipsToPixelsX(1215), TwipsToPixelsY(1695)));
    EXPECT_EQ(about.picCredits->y(), TwipsToPixelsY(120));
    EXPECT_FALSE(about.picCredits->pixmap().isNull());

    // Enter closes the box as OK does.
    about.cmdOK->setFocus();
    // The key goes to the dialog and not to the button, so it tests QDialog's own rule that Return
    // presses the default button.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
