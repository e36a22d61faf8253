/*
 * Drives the word list editor as a user would and checks what reaches Custom.Dic and the caller's
 * ignore list. Each test first queues a handler in a PromptScript, then makes the call that opens
 * the dialog; the handler runs while the dialog is up, sets text, clicks or presses keys, and
 * closes it. The file's bytes and the ignore list are compared after that call returns. The last
 * test opens the editor from inside the options dialog, so one scripted dialog is nested in
 * another.
 */
#include "settings/ui/frm_dictionary.h"

#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "settings/added_options.h"
#include "settings/custom_dictionary.h"
#include "settings/ui/frm_options.h"
#include "settings/project_settings.h"
#include "tests/support/prompt_script.h"
#include "tests/support/test_app.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The items come out in display order, so comparing the result checks the sorting as well as the
// content.
QStringList Words(const QListWidget& list) {
    QStringList words;
    for (int i = 0; i < list.count(); ++i)
        words << list.item(i)->text();
    return words;
}

class DictionaryTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        // The base set-up has to run first because it provides m_appDir. Options are saved under
        // this folder, and saving fails when it does not exist.
        QDir(m_appDir.path()).mkdir(QStringLiteral("SETTINGS"));
        m_project.options.ProjectFile = QStringLiteral("Payroll.vbp");
        m_project.options.ProjectPath = workFile(QString()) + QStringLiteral("/");
        m_project.options.IsVBProject = VbTrue;
        SetDefaultOptions(m_project.options);
    }
    ProjectSettings m_project; // the open project's options
};

TEST_F(DictionaryTest, WordsAreAddedAndRemovedAndOkWritesCustomDic) {
    // Unsorted, with a blank line and a padded word: the editor is expected to show the trimmed
    // "Lexicant" before "twips", and no empty entry.
    WriteBytes(appFile("Custom.Dic"), "twips\r\n\r\n  Lexicant \r\n");
    QStringList ignored{"frmItm"};
    PromptScript script;
    script.onDialog("frmDictionary", [](QDialog& d) {
        auto& lists = static_cast<frmDictionary&>(d);
        EXPECT_EQ(Words(*lists.lstDictionary), (QStringList{"Lexicant", "twips"}));
        EXPECT_EQ(Words(*lists.lstIgnored), QStringList{"frmItm"});
        // Enter in the box adds to the dictionary; a word already there is not added twice.
        for (const char* word : {"dynaset", "twips"}) {
            lists.txtWord->setText(word);
            QTest::keyClick(lists.txtWord, Qt::Key_Return);
        }
        // Return with text in the box must add the word without also pressing OK.
        EXPECT_TRUE(lists.isVisible());
        lists.txtWord->setText("Invntory");
        lists.cmdIgnoreWord->click();
        // A word added is the one highlighted; Remove takes out what is highlighted.
        EXPECT_EQ(lists.lstIgnored->selectedItems().front()->text(), "Invntory");
        lists.lstDictionary->clearSelection();
        lists.lstDictionary->findItems("twips", Qt::MatchExactly).front()->setSelected(true);
        lists.cmdRemoveWord->click();
        // "Invntory" is still highlighted from being added; unless it is cleared, the click below
        // would take it out together with "frmItm".
        lists.lstIgnored->clearSelection();
        lists.lstIgnored->findItems("frmItm", Qt::MatchExactly).front()->setSelected(true);
        lists.cmdUnignore->click();
        // With the box empty, Enter is OK.
        QTest::keyClick(lists.txtWord, Qt::Key_Return);
    });
    ASSERT_TRUE(EditCustomDictionary(nullptr, &ignored));
    // "Lexicant" stands before "dynaset", so the file is not in an alphabetical order that ignores
    // letter case.
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), "Lexicant\r\ndynaset\r\n");
    EXPECT_EQ(ignored, QStringList{"Invntory"});
}

TEST_F(DictionaryTest, CancelAndEscChangeNothingAndATextOfTwoWordsIsRefused) {
    WriteBytes(appFile("Custom.Dic"), "twips\r\n");
    QStringList ignored{"frmItm"};
    PromptScript script;
    script
        .onDialog("frmDictionary",
                  [](QDialog& d) {
                      auto& lists = static_cast<frmDictionary&>(d);
                      // Each refused text raises one message box, closed by one of the two queued
                      // vbOK answers; hence the two messages counted below.
                      for (const char* text : {"two words", "a;b"}) {
                          lists.txtWord->setText(text);
                          lists.cmdAddWord->click();
                      }
                      EXPECT_EQ(Words(*lists.lstDictionary), QStringList{"twips"});
                      // A valid word goes in before Cancel, so that there is a change to discard.
                      lists.txtWord->setText("extra");
                      lists.cmdAddWord->click();
                      lists.cmdCancel->click();
                  })
        .answer(vbOK)
        .answer(vbOK)
        .onDialog("frmDictionary", [](QDialog& d) {
            auto& lists = static_cast<frmDictionary&>(d);
            lists.txtWord->setText("extra");
            lists.cmdIgnoreWord->click();
            QTest::keyClick(lists.lstIgnored, Qt::Key_Escape);
        });
    EXPECT_FALSE(EditCustomDictionary(nullptr, &ignored));
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.messages()[0].prompt.startsWith("A word of a word list is one word"));
    EXPECT_EQ(script.messages()[0].title, "Custom Dictionary");
    EXPECT_FALSE(EditCustomDictionary(nullptr, &ignored));
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), "twips\r\n");
    EXPECT_EQ(ignored, QStringList{"frmItm"});
}

TEST_F(DictionaryTest, WithoutAProjectTheIgnoreListIsNotOfferedAndABinaryDictionaryIsRefused) {
    PromptScript script;
    script.onDialog("frmDictionary", [](QDialog& d) {
        auto& lists = static_cast<frmDictionary&>(d);
        EXPECT_FALSE(lists.lstIgnored->isEnabled());
        // With a word in the box, an empty box cannot be the reason why the ignore button is grey.
        lists.txtWord->setText("word");
        EXPECT_FALSE(lists.cmdIgnoreWord->isEnabled());
        lists.cmdOK->click();
    });
    EXPECT_TRUE(EditCustomDictionary(nullptr, nullptr));
    EXPECT_FALSE(QFile::exists(appFile("Custom.Dic"))) << "nothing changed, nothing written";

    // The length is given because the literal holds a zero byte: 4 letters and 3 control bytes
    // make 7, while without it the array would end after "word".
    WriteBytes(appFile("Custom.Dic"), QByteArray("word\0\1\2", 7));
    PromptScript binary;
    // Only an answer is queued, no dialog handler: the message comes instead of the editor.
    binary.answer(vbOK);
    EXPECT_FALSE(EditCustomDictionary(nullptr, nullptr));
    ASSERT_EQ(binary.messages().size(), 1u);
    EXPECT_TRUE(binary.messages()[0].prompt.startsWith("The custom dictionary could not be read."));
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), QByteArray("word\0\1\2", 7));
}

// From the options, the ignore list is one of the project's options: kept with OK, dropped
// with Cancel; the custom dictionary is written when its editor closes with OK.
TEST_F(DictionaryTest, FromTheOptionsTheIgnoreListIsSavedWithTheOptions) {
    // Cancel goes first. After an OK round the ignore list would already hold "Payrol", and the
    // empty list expected for Cancel could not be seen.
    for (const bool ok : {false, true}) {
        PromptScript script;
        script.onDialog("frmOptions", [ok](QDialog& d) {
            auto& options = static_cast<frmOptions&>(d);
            // This click returns only after the nested editor, scripted below, has closed, so OK
            // or Cancel acts on options that already have the new ignored word.
            options.cmdDictionary->click();
            (ok ? options.cmdOK : options.cmdCancel)->click();
        });
        script.onDialog("frmDictionary", [](QDialog& d) {
            auto& lists = static_cast<frmDictionary&>(d);
            lists.txtWord->setText("Payrol");
            lists.cmdIgnoreWord->click();
            lists.txtWord->setText("Lexicant");
            lists.cmdAddWord->click();
            lists.cmdOK->click();
        });
        frmOptions options(m_project);
        ShowModal(options);
        // Holds in both rounds: cancelling the options does not undo the dictionary, and in the
        // second round "Lexicant" is already there and is not written twice.
        EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), "Lexicant\r\n");
        EXPECT_EQ(m_project.added.List(QLatin1String(kIgnoredWordsKey)),
                  ok ? QStringList{"Payrol"} : QStringList{});
        EXPECT_EQ(LoadAddedOptions(m_project.options).List(QLatin1String(kIgnoredWordsKey)),
                  ok ? QStringList{"Payrol"} : QStringList{})
            << "as the options file holds it";
    }
}

} // namespace
