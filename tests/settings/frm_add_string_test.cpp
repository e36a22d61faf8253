/*
 * Drives the dialog for adding or editing one string with simulated keys and clicks, checking when
 * it closes and what text it leaves. The caller sets the mode as the text of lblInfo before
 * showing it, and the OK handler picks its message by that text. OK with text accepts and closes,
 * while every way of cancelling empties the field, so empty text tells the caller there is no
 * entry. The dialog also changes the main window's status line, for which the fixture supplies a
 * label.
 */
#include "settings/ui/frm_add_string.h"

#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "tests/support/prompt_script.h"
#include "tests/support/test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AddStringTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        m_status = std::make_unique<QLabel>();
        // frmMain gets a plain pointer, and the label still belongs to the fixture.
        frmMain.lblInfo = m_status.get();
    }
    void TearDown() override {
        // The pointer is cleared before the fixture destroys the label, so frmMain is never left
        // pointing to a deleted widget.
        frmMain = MainWindowControls{};
        AppFolderTest::TearDown();
    }
    std::unique_ptr<QLabel> m_status;
};

TEST_F(AddStringTest, EmptyTextOnOkIsRefusedByMode) {
    const struct {
        const QString& mode;
        const char* title;
        const char* prompt;
    } cases[] = {
        {kAddStringMode, "Add New String", "Enter a string of characters first."},
        {kEditStringMode, "Edit String",
         "String can't be Null (no characters).  To remove this string use the Delete button on "
         "the Options screen instead."},
    };
    for (const auto& c : cases) {
        PromptScript script;
        script.answer(vbOK);
        frmAddString editor;
        EXPECT_EQ(
            StatusLine(),
            QStringLiteral("Text in quotes beginning with these characters will be ignored."));
        // This text is what selects the mode, so it has to be set before Enter is pressed.
        editor.lblInfo->setText(c.mode);
        editor.show();
        editor.activateWindow();
        QTest::keyClick(editor.txtString, Qt::Key_Return);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].title.toStdString(), c.title);
        EXPECT_EQ(script.messages()[0].prompt.toStdString(), c.prompt);
        EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
        EXPECT_TRUE(editor.isVisible());
        // After the refusal the cursor is back in the text field, ready for typing.
        EXPECT_EQ(editor.focusWidget(), editor.txtString);
    }
    // Each editor is destroyed at the end of its pass, and by then the status line must show the
    // hint of the options screen again.
    EXPECT_EQ(StatusLine(),
              QStringLiteral("Specify spell checking options for this project or text file."));
}

TEST_F(AddStringTest, KeysAndLimits) {
    PromptScript script;
    frmAddString editor;
    editor.lblInfo->setText(kAddStringMode);
    editor.show();
    QTest::keyClicks(editor.txtString, QString(60, QLatin1Char(' ')));
    // The field takes 50 characters, so the last 10 of the 60 typed are dropped.
    EXPECT_EQ(editor.txtString->text().size(), 50);
    // Enter on any control is OK, and blanks are an entry.
    QTest::keyClick(editor.cmdCancel, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.txtString->text(), QString(50, QLatin1Char(' ')));

    // Esc is Cancel: no entry.
    editor.show();
    QTest::keyClick(editor.txtString, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_TRUE(editor.txtString->text().isEmpty());
}

TEST_F(AddStringTest, CancelEmptiesTheText) {
    PromptScript script;
    for (bool closeBox : {false, true}) {
        // The action is registered beforehand because ShowModal doesn't return until the dialog is
        // closed. The two passes cover the Cancel button and closing the window.
        script.onDialog(QStringLiteral("frmAddString"), [closeBox](QDialog& dialog) {
            auto& e = static_cast<frmAddString&>(dialog);
            e.txtString->setText(QStringLiteral("changed"));
            if (closeBox)
                e.close();
            else
                e.cmdCancel->click();
        });
        frmAddString editor;
        editor.lblInfo->setText(kEditStringMode);
        editor.txtString->setText(QStringLiteral("entry"));
        ShowModal(editor);
        EXPECT_TRUE(editor.txtString->text().isEmpty());
    }
}

TEST_F(AddStringTest, OkWithAnUnknownModeDoesNothing) {
    PromptScript script;
    frmAddString editor;
    // The label keeps the text it was built with, which is neither mode, so OK has no case to act
    // on and the dialog stays open.
    editor.show();
    editor.cmdOK_Click();
    EXPECT_TRUE(editor.isVisible());
}

} // namespace
