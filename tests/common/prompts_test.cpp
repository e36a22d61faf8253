#include "common/common_dialog.h"
#include "common/modal.h"
#include "common/msgbox.h"
#include "common/vb_error.h"
#include "tests/support/prompt_script.h"

#include <QDialog>
#include <QPushButton>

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
    EXPECT_EQ(first.buttons(), vbYesNo);
    EXPECT_EQ(first.icon(), vbQuestion);
    EXPECT_EQ(first.defaultButton(), vbDefaultButton2);
    EXPECT_EQ(script.messages()[1].title, QStringLiteral("Lexicant"));
}

TEST(PromptsTest, ModalDialogsRunTheirOwnCode) {
    PromptScript script;
    script.onDialog("frmTest", [](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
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
    EXPECT_EQ(filters[0], QStringLiteral("Project Files (*.vbp;*.mak) (*.[vV][bB][pP] "
                                         "*.[mM][aA][kK])"));
    EXPECT_EQ(filters[2], QStringLiteral("All Files (*.*) (*)"));
}

} // namespace
