/*
 * Checks the help viewer from the ways into it: the Help menu, F1, the help routines and links.
 * Each route ends in the viewer that HelpViewerWindow() returns, whose shownSection() tells where
 * it stands; an empty section means the top of the contents. Most tests install the help file and
 * start the main window first, while one leaves the file out to get the message and one sets up
 * the help handler by hand. The last test reads the help file itself and looks for the program's
 * messages in it.
 */
#include "shell/help_viewer.h"

#include "common/ui/common_dialog.h"
#include "common/ui/help.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/ui/msgbox_window.h"
#include "shell/frm_about.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Presses F1 the way the keyboard does: through the window, to its focus widget.
void PressF1(QWidget& top) {
    // The native window exists only once the widget has been shown. A failed ASSERT leaves just
    // this helper, not the test that called it.
    ASSERT_NE(top.windowHandle(), nullptr);
    QApplication::setActiveWindow(&top);
    // Sent to the QWindow, the key takes Qt's route to the focus widget; sent to a widget, it
    // would skip that choice.
    QTest::keyClick(top.windowHandle(), Qt::Key_F1);
}

TEST_F(MainWindowTest, HelpMenuOpensTheContentsAndExitClosesIt) {
    installHelpFile();
    frmMainWindow& w = start();
    w.mnuContents_Click();
    frmHelp* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->shownSection(), QString());
    EXPECT_EQ(viewer->txtHelp->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(viewer->txtHelp->toPlainText().contains("Troubleshooting"));

    // A window's help routine shows the section of that window.
    QWidget options;
    // A topic number n leads to the section named "topic-n", so 51 gives "topic-51".
    SetHelpContextID(&options, 51);
    ShowWindowHelp(&options);
    EXPECT_EQ(viewer->shownSection(), "topic-51");
    // Proves that the text really moved, not only the recorded section name.
    EXPECT_GT(viewer->txtHelp->verticalScrollBar()->value(), 0);

    PromptScript script;
    w.mnuExit_Click();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(MainWindowTest, EveryWindowTopicHasItsSection) {
    installHelpFile();
    start();
    for (int topic : {1, 51, 66}) {
        ShowHelpTopic(AppHelpFile(), topic);
        ASSERT_NE(HelpViewerWindow(), nullptr);
        EXPECT_EQ(HelpViewerWindow()->shownSection(), TopicSection(topic));
    }
    // A number without a section falls back to the contents. The loop left the viewer at topic 66,
    // so an empty section here cannot be a leftover.
    ShowHelpTopic(AppHelpFile(), 999);
    EXPECT_EQ(HelpViewerWindow()->shownSection(), QString());
}

TEST_F(MainWindowTest, F1OpensTheSectionOfTheWindowInUse) {
    installHelpFile();
    frmMainWindow& w = start();
    PressF1(w);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(HelpViewerWindow()->isVisible());
    EXPECT_EQ(HelpViewerWindow()->shownSection(), "topic-1");

    // A dialog with a topic number, and one whose control has a section of its own.
    QDialog dialog(&w);
    SetHelpContextID(&dialog, 51);
    auto* edit = new QLineEdit(&dialog);
    auto* page = new QLineEdit(&dialog);
    // A section set on the control goes before the topic of its dialog; the other edit has none
    // and gets the dialog's topic 51.
    SetHelpSection(page, "processing-tab");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(page);
    dialog.show();
    edit->setFocus();
    PressF1(dialog);
    EXPECT_EQ(HelpViewerWindow()->shownSection(), "topic-51");
    page->setFocus();
    PressF1(dialog);
    EXPECT_EQ(HelpViewerWindow()->shownSection(), "processing-tab");
    // The key goes no further than the help.
    EXPECT_EQ(page->text(), QString());
}

TEST_F(MainWindowTest, F1InAMessageBoxOpensTheTroubleshootingSection) {
    installHelpFile();
    start();
    QString shown;
    // ShowMessageBox does not return until the box is closed, so the work inside it is queued
    // beforehand and runs from the box's own event loop.
    QTimer::singleShot(0, [&shown] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        PressF1(*box);
        if (HelpViewerWindow())
            shown = HelpViewerWindow()->shownSection();
        // Ends the modal loop; without it the call below would wait for ever.
        box->close();
    });
    ShowMessageBox(MsgBoxCall{"Unable to load project/file.", vbExclamation, "Open"});
    EXPECT_EQ(shown, "troubleshooting");
}

TEST_F(MainWindowTest, TheViewerGoesBackAndForwardAndFindsWords) {
    installHelpFile();
    start();
    ShowHelpSection(AppHelpFile(), QString());
    frmHelp* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    // The first place shown has nothing before it.
    EXPECT_FALSE(viewer->cmdBack->isEnabled());
    ShowHelpSection(AppHelpFile(), "topic-51");
    // Calling the signal stands in for a click on a link. The places visited are now contents,
    // topic-51, backups, and the steps below walk along that list by button and by Alt with an
    // arrow key.
    viewer->txtHelp->anchorClicked(QUrl("#backups"));
    EXPECT_EQ(viewer->shownSection(), "backups");

    viewer->cmdBack->click();
    EXPECT_EQ(viewer->shownSection(), "topic-51");
    QTest::keyClick(viewer->txtHelp, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(viewer->shownSection(), QString());
    EXPECT_FALSE(viewer->cmdBack->isEnabled());
    QTest::keyClick(viewer->txtHelp, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(viewer->shownSection(), "topic-51");
    viewer->cmdForward->click();
    EXPECT_EQ(viewer->shownSection(), "backups");
    EXPECT_FALSE(viewer->cmdForward->isEnabled());
    // A new section cuts the places ahead.
    viewer->cmdBack->click();
    // The viewer stands at topic-51 with backups ahead; opening preview puts it in place of
    // backups, so there is nothing to go forward to.
    ShowHelpSection(AppHelpFile(), "preview");
    EXPECT_FALSE(viewer->cmdForward->isEnabled());

    // The search box: Enter selects the next place, from the top again after the last.
    viewer->txtSearch->setText("Process.Fil");
    QTest::keyClick(viewer->txtSearch, Qt::Key_Return);
    // textCursor() returns a copy, so this keeps the first match while later searches move the
    // viewer's own cursor.
    const QTextCursor first = viewer->txtHelp->textCursor();
    EXPECT_EQ(first.selectedText(), "Process.Fil");
    // In sight, with lines above and below it.
    const QRect place = viewer->txtHelp->cursorRect();
    const int height = viewer->txtHelp->viewport()->height();
    // The match must lie in the middle half of the view: in one 400 pixels high, its top is below
    // 100 and its bottom above 300.
    EXPECT_GT(place.top(), height / 4) << place.top() << " of " << height;
    EXPECT_LT(place.bottom(), height * 3 / 4) << place.bottom() << " of " << height;
    EXPECT_TRUE(viewer->lblFound->text().endsWith("places"))
        << viewer->lblFound->text().toStdString();
    // The label starts with the count, as in "3 places".
    const int places = viewer->lblFound->text().split(' ').front().toInt();
    ASSERT_GT(places, 1);
    // The first match is already selected, so places - 1 clicks reach the last: with 3 places, 2
    // clicks. The click after that must wrap round to the first.
    for (int i = 1; i < places; ++i)
        viewer->cmdFind->click();
    EXPECT_GT(viewer->txtHelp->textCursor().position(), first.position());
    viewer->cmdFind->click();
    EXPECT_EQ(viewer->txtHelp->textCursor().position(), first.position());
    viewer->txtSearch->setText("xyzzy plover");
    viewer->findNext();
    EXPECT_EQ(viewer->lblFound->text(), "Not found");

    // Esc closes the viewer.
    QTest::keyClick(viewer->txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(MainWindowTest, HelpCanBeReadWhileAModalDialogWaits) {
    installHelpFile();
    frmMainWindow& w = start();
    QDialog dialog(&w);
    dialog.setWindowModality(Qt::ApplicationModal);
    // show() and not exec(), so the dialog blocks other windows while the test goes on.
    dialog.show();
    ShowHelpContents();
    frmHelp* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    QScrollBar* bar = viewer->txtHelp->verticalScrollBar();
    // Scrolled to the end first, so that a click on Contents has something to change; the ASSERT
    // makes sure the text is long enough to scroll.
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);

    // A click as the window system delivers it, which a blocked window never gets.
    const QPoint contents =
        viewer->cmdContents->mapTo(viewer, viewer->cmdContents->rect().center());
    // The click goes to the native window, where Qt applies modal blocking, so its point has to be
    // in the viewer's coordinates and not the button's.
    QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, contents);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(MainWindowTest, HelpOutlivesTheDialogThatOpenedIt) {
    installHelpFile();
    frmMainWindow& w = start();
    {
        // The inner block destroys the dialog before the viewer is looked at again.
        QDialog dialog(&w);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ShowHelpContents();
        ASSERT_NE(HelpViewerWindow(), nullptr);
        dialog.close();
    }
    frmHelp* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // A viewer that was a child of the dialog would have been deleted with it, so the main window
    // must be its parent.
    EXPECT_EQ(viewer->parentWidget(), &w);
}

TEST_F(MainWindowTest, MissingHelpFileGetsAMessage) {
    frmMainWindow& w = start();
    PromptScript script;
    // Two answers: the menu and F1 must each report the missing file.
    script.answer(vbOK).answer(vbOK);
    w.mnuContents_Click();
    PressF1(w);
    ASSERT_EQ(script.messages().size(), 2u);
    for (const MsgBoxCall& call : script.messages()) {
        EXPECT_EQ(call.icon(), vbExclamation);
        EXPECT_EQ(call.title, "Help");
        EXPECT_TRUE(call.prompt.contains("Can't find the help file")) << call.prompt.toStdString();
    }
    EXPECT_TRUE(script.messages()[0].prompt.contains(appFile("lexicant.hlp")));
    // Whether or not a viewer was created on the way, none may be on the screen.
    EXPECT_TRUE(HelpViewerWindow() == nullptr || !HelpViewerWindow()->isVisible());
    CloseHelp(); // nothing open: nothing to say
}

TEST_F(MainWindowTest, HelpFileIsFoundWhateverItsLetterCase) {
    // A letter case that matches neither LEXICANT.HLP nor lexicant.hlp, so on a case-sensitive
    // file system an exact lookup of either would fail.
    ASSERT_TRUE(QFile::copy(SourceDir() + "/data/LEXICANT.HLP", appFile("Lexicant.Hlp")));
    start();
    ShowHelpContents();
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(HelpViewerWindow()->isVisible());
}

// The help routines work without a main window too (a dialog tested on its own).
TEST_F(AppFolderTest, HelpRoutinesDriveTheViewerWithoutAMainWindow) {
    ASSERT_TRUE(QFile::copy(SourceDir() + "/data/LEXICANT.HLP", appFile("LEXICANT.HLP")));
    // There is no start() here, so the test itself connects the handler and names the help file.
    SetHelpHandler(RunHelpViewer);
    Dialog1().HelpFile = appFile("lexicant.hlp");
    QWidget window;
    SetHelpSection(&window, "backups");
    ShowWindowHelp(&window);
    frmHelp* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->shownSection(), "backups");
    // The viewer reports the name as it is on the disk, though it was asked for in small letters.
    EXPECT_EQ(viewer->fileName(), appFile("LEXICANT.HLP"));
    CloseHelp();
    EXPECT_FALSE(viewer->isVisible());
}

// Every message that sends the user to the help, and every message of an expected condition,
// is explained in the Troubleshooting section by its own text.
TEST(HelpFileText, TroubleshootingExplainsTheMessages) {
    QFile file(SourceDir() + "/data/LEXICANT.HLP");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    // simplified() makes each run of blanks or line breaks one blank. The messages get the same
    // treatment below, so "read-only.  Skipping." with two blanks is found however the help text
    // is wrapped.
    const QString text = document.toPlainText().simplified();
    const char* const messages[] = {
        "See the Troubleshooting section of the on-line help for possible solutions.",
        "Make sure that the Settings and Log directories exist under the installation directory.",
        "Settings for this project/file could not be loaded.",
        "This project or file does not have a log file.",
        "Can't find the selected file.",
        "This file does not appear to be a VB 4.0 project file.",
        "This project appears to have been saved in binary format.",
        "The selected file appears to have been saved in a binary format",
        "Unable to load project/file.",
        "error(s) found while loading this project (or file)!",
        "No files found in this project file.",
        "Unable to open custom dictionary.",
        "File is read-only.  Skipping.",
        "is not a text file.  Skipping.",
        "Unable to Reposition Accelerator Key in Corrected Word",
        "Printing was cancelled.  Listing is incomplete.",
        "Printer Error:",
        "Files Outside the Project",
        "These files of the project are outside its folder:",
        "Check them too?  They will be rewritten when words in them are corrected.",
        "is outside the project.  Skipping.",
        "was changed by another program during the check.  Not saved.",
        "Corrected text kept in:",
        "could not be backed up.  Skipping.",
        "No changes to:",
        "No file was checked:",
        "no file was highlighted.",
        "no file is listed.",
        "to the custom dictionary (Error:",
        "The word is ignored for the rest of this run.",
        "Permission denied (the lock file",
        "Permission denied (the file belongs to another user or group, which a rewrite would not "
        "keep)",
    };
    for (const char* message : messages)
        EXPECT_TRUE(text.contains(QString::fromLatin1(message).simplified())) << message;
}

} // namespace
