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
    int result = -1;
    script.onDialog("frmAbout", [&](QDialog& d) {
        auto& about = static_cast<frmAbout&>(d);
        EXPECT_EQ(about.windowTitle(), "About Lexicant");
        // Its designed size, or larger where its texts need it; centred on the screen.
        EXPECT_GE(about.width(), TwipsToPixelsX(6480));
        EXPECT_GE(about.height(), TwipsToPixelsY(2640));
        EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(about.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_TRUE(about.font().bold());
        EXPECT_EQ(HelpContextID(&about), 1);
        EXPECT_EQ(HelpSection(&about), "about");
        const QRect screen = about.screen()->availableGeometry();
        EXPECT_NEAR(about.geometry().center().x(), screen.center().x(), 2);

        EXPECT_EQ(about.Image1->size(), QSize(TwipsToPixelsX(480), TwipsToPixelsY(480)));
        EXPECT_LT(about.Image1->x(), about.Label1->x());
        EXPECT_FALSE(about.Image1->pixmap().isNull());
        EXPECT_TRUE(about.Label1->text().startsWith("Lexicant version 1.0"));
        EXPECT_EQ(about.Label2->text(),
                  "Lexicant for Visual Basic takes on the unwanted task of spell checking your "
                  "projects, leaving you with more professional looking user interfaces and more "
                  "maintainable code.  ...And more time to code instead of spell check!");
        EXPECT_GT(about.Label2->y(), about.Line1->y());
        EXPECT_GT(about.Line1->y(), about.Label1->y());
        EXPECT_GE(about.Label2->height(), about.Label2->heightForWidth(about.Label2->width()))
            << "the description shows whole";
        EXPECT_FALSE(about.Label2->font().bold());
        EXPECT_NE(about.Label2->frameShape(), QFrame::NoFrame);
        EXPECT_FALSE(about.Picture1->isVisible());
        EXPECT_EQ(about.Command1[0]->objectName(), "Command1(0)");
        EXPECT_EQ(about.Command1[0]->text(), "&OK");
        EXPECT_TRUE(about.Command1[0]->isDefault());
        EXPECT_GT(about.Command1[0]->x(), about.Label1->geometry().right());
        EXPECT_EQ(about.Command1[0]->y(), about.Label1->y());
        QTest::mouseClick(about.Command1[0], Qt::LeftButton);
        result = about.result();
        EXPECT_FALSE(about.isVisible());
    });
    w.mnuHelp_Click(3);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(MainWindowTest, DoubleClickOnTheIconShowsTheCredits) {
    frmMainWindow& w = start();
    frmAbout about(&w);
    about.show();
    QTest::mouseDClick(about.Image1, Qt::LeftButton);

    EXPECT_EQ(about.Label1->text(), "Programming by:\r\n\r\n     The Lexicant developers\r\n");
    EXPECT_DOUBLE_EQ(about.Label1->font().pointSizeF(), 9.75);
    EXPECT_EQ(about.Label2->text(), "");
    EXPECT_FALSE(about.Image1->isVisible());
    EXPECT_TRUE(about.Picture1->isVisible());
    // The picture stands where the icon stood, at the top.
    EXPECT_EQ(about.Picture1->size(), QSize(TwipsToPixelsX(1215), TwipsToPixelsY(1695)));
    EXPECT_EQ(about.Picture1->y(), TwipsToPixelsY(120));
    EXPECT_FALSE(about.Picture1->pixmap().isNull());

    // Enter closes the box as OK does.
    about.Command1[0]->setFocus();
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
