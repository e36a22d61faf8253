/*
 * Tests message boxes, modal dialogs and the file dialog, mostly through a PromptScript that
 * answers in place of a user. Answers are queued before the call that needs them and are used up
 * in order, and the script records the message boxes it answered. One test works without a script:
 * it opens a real box and presses a key in it.
 */
#include "common/ui/common_dialog.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/ui/msgbox_window.h"
#include "common/vb_error.h"
#include "tests/support/prompt_script.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(PromptsTest, MessageBoxesAreAnsweredAndRecorded) {
    PromptScript script;
    script.answer(vbNo).answer(vbOK);
    EXPECT_EQ(MsgBox("Save?", vbYesNo | vbQuestion | vbDefaultButton2, "Spell Check"), vbNo);
    EXPECT_EQ(MsgBox("Done"), vbOK);
    ASSERT_EQ(script.messages().size(), 2u);
    const MsgBoxCall& first = script.messages()[0];
    EXPECT_EQ(first.title, QStringLiteral("Spell Check"));
    // The style is one number made of several groups of flags; each accessor has to give back its
    // own group without the others.
    EXPECT_EQ(first.buttons(), vbYesNo);
    EXPECT_EQ(first.icon(), vbQuestion);
    EXPECT_EQ(first.defaultButton(), vbDefaultButton2);
    EXPECT_EQ(script.messages()[1].title, QStringLiteral("Lexicant"));
}

// A real box: Esc and Enter answer a Yes/No question whose default is No with No ("Files Outside
// the Project" leaves the files out), and Enter takes the default of one whose default is Yes.
TEST(PromptsTest, EscAndEnterOnARealQuestion) {
    const struct {
        int style;
        Qt::Key key;
        int answer;
    } cases[] = {{vbYesNo | vbQuestion | vbDefaultButton2, Qt::Key_Escape, vbNo},
                 {vbYesNo | vbQuestion | vbDefaultButton2, Qt::Key_Return, vbNo},
                 {vbYesNo | vbDefaultButton1, Qt::Key_Return, vbYes}};
    for (const auto& c : cases) {
        // ShowMessageBox does not return until the box is answered, so the key press is queued
        // first and runs from the event loop of the open box.
        QTimer::singleShot(0, [&c] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(ShowMessageBox(MsgBoxCall{QStringLiteral("Check them too?"), c.style,
                                            QStringLiteral("Files Outside the Project")}),
                  c.answer)
            << c.key;
    }
}

TEST(PromptsTest, ModalDialogsRunTheirOwnCode) {
    PromptScript script;
    script.onDialog("frmTest", [](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        // The click leads to accept(), which ends ShowModal below with Accepted. Without it the
        // dialog would stay open.
        dialog.findChild<QPushButton*>("cmdOK")->click();
    });
    QDialog dialog;
    dialog.setObjectName("frmTest");
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("cmdOK");
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    EXPECT_EQ(ShowModal(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PromptsTest, CommonDialogCancelRaises32755WhenAsked) {
    PromptScript script;
    // The first ShowOpen gets the cancel, which CancelError turns into error 32755; the second
    // gets the file and the filter number.
    script.cancelFileDialog().chooseFile("/tmp/A.VBP", 2);
    CommonDialog dialog;
    dialog.CancelError = true;
    try {
        dialog.ShowOpen();
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 32755);
    }
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/A.VBP"));
    EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST(PromptsTest, FilterStringBecomesCaseFreeNameFilters) {
    const QStringList filters = CommonDialog::NameFilters(
        "Project Files (*.vbp;*.mak)|*.vbp;*.mak|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    ASSERT_EQ(filters.size(), 3);
    // Each letter becomes a pair such as [vV], so that APP.VBP matches as well, and the semicolon
    // becomes a space.
    EXPECT_EQ(filters[0], QStringLiteral("Project Files (*.vbp;*.mak) (*.[vV][bB][pP] "
                                         "*.[mM][aA][kK])"));
    // *.* turns into *, which also takes in names without a dot.
    EXPECT_EQ(filters[2], QStringLiteral("All Files (*.*) (*)"));
}

} // namespace
