// The answers beyond the pop-up's first ones: repeated words and their Delete, Change All over a
// word's capitalised and all-capitals forms, the project's ignore list, a replacement that is
// itself misspelled, and the windows that ask.

#include "spellrun/spell_engine.h"

#include "common/vb_error.h"
#include "spellrun/ui/frm_correct_word.h"
#include "spellrun/ui/frm_word_not_found.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <vector>

namespace {

class AnswersTest : public SpellTest {
protected:
    SpellEngine engine;

    // Checks the text, answering every reported word with `answer` (Ignore when it has none
    // left); returns the reported words, a repeated one marked "+".
    QStringList answer(const QString& sText, std::vector<WordOutcome> answers = {}) {
        QStringList reported;
        engine.StartCheck(sText);
        for (SpellResult code = engine.LastResult(); code != SpellResult::Done;
             code = engine.CheckNext()) {
            if (code != SpellResult::WordFound)
                continue;
            reported << engine.ReportedWord() + (engine.ReportedWordRepeated() ? "+" : "");
            WordOutcome outcome{WordOutcome::Kind::Ignore, {}};
            if (!answers.empty()) {
                outcome = answers.front();
                answers.erase(answers.begin());
            }
            engine.Apply(outcome);
        }
        return reported;
    }
};

using Kind = WordOutcome::Kind;

TEST_F(AnswersTest, RepeatedWordsAreReportedAndDeleteTakesTheSecondWithItsBlanks) {
    engine.SetReportRepeatedWords(true);
    const struct {
        const char* text;
        std::vector<WordOutcome> answers;
        QStringList reported;
        const char* corrected;
    } cases[] = {
        {"see the the end", {{Kind::Delete, {}}}, {"the+"}, "see the end"},
        {"The the end", {{Kind::Delete, {}}}, {"the+"}, "The end"},
        {"a\tlong  long way", {{Kind::Delete, {}}}, {"long+"}, "a\tlong way"},
        {"the the the", {{Kind::Delete, {}}, {Kind::Delete, {}}}, {"the+", "the+"}, "the"},
        {"see the the end", {{Kind::Ignore, {}}}, {"the+"}, "see the the end"},
        // Only blanks between: a comma, a full stop or a line's other text breaks the repeat.
        {"that, that is. Is it", {}, {}, "that, that is. Is it"},
        {"1 1 and 2 2", {}, {}, "1 1 and 2 2"},
        // A misspelled word is reported as such first, and its repeat only once corrected.
        {"teh teh cat",
         {{Kind::Change, "the"}, {Kind::Change, "the"}},
         {"teh", "teh"},
         "the the cat"},
    };
    for (const auto& c : cases) {
        engine.SetForgetRunLists(true);
        EXPECT_EQ(answer(c.text, c.answers), c.reported) << c.text;
        EXPECT_EQ(engine.CorrectedText(), c.corrected) << c.text;
    }

    // Ignore All passes over the repeats of that word for the rest of the run.
    engine.SetForgetRunLists(true);
    EXPECT_EQ(answer("the the", {{Kind::IgnoreAll, {}}}), QStringList{"the+"});
    EXPECT_EQ(answer("so the the and and"), QStringList{"and+"});

    // Off, as a run whose option is off sets it, nothing is repeated.
    engine.SetReportRepeatedWords(false);
    EXPECT_EQ(answer("and and"), QStringList{});
}

TEST_F(AnswersTest, DeleteAnswersOnlyARepeatedWord) {
    engine.SetReportRepeatedWords(true);
    engine.StartCheck("Helo there");
    ASSERT_EQ(engine.LastResult(), SpellResult::WordFound);
    try {
        engine.Apply(WordOutcome{Kind::Delete, {}});
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), ErrInvalidCall);
    }
    EXPECT_EQ(engine.CorrectedText(), "Helo there");
}

TEST_F(AnswersTest, ChangeAllCoversTheCapitalisedAndAllCapitalsFormsInTheirCase) {
    EXPECT_EQ(answer("teh cat", {{Kind::ChangeAll, "the"}}), QStringList{"teh"});
    EXPECT_EQ(answer("Teh TEH teh tEH alot"), (QStringList{"tEH", "alot"}));
    EXPECT_EQ(engine.CorrectedText(), "The THE the tEH alot");
    // A replacement of two words keeps the case of each form too.
    EXPECT_EQ(answer("alot", {{Kind::ChangeAll, "a lot"}}), QStringList{"alot"});
    answer("Alot ALOT");
    EXPECT_EQ(engine.CorrectedText(), "A lot A LOT");
    // A capitalised word changed covers its capitals, not its small letters.
    EXPECT_EQ(answer("Wrold", {{Kind::ChangeAll, "World"}}), QStringList{"Wrold"});
    EXPECT_EQ(answer("WROLD wrold"), QStringList{"wrold"});
    EXPECT_EQ(engine.CorrectedText(), "WORLD wrold");
    // A new run forgets them all.
    engine.SetForgetRunLists(true);
    EXPECT_EQ(answer("Teh"), QStringList{"Teh"});
}

TEST_F(AnswersTest, TheProjectsIgnoreListAndTheUnknownWordsOfAText) {
    engine.IgnoreWords({"Inventry", "frmItm"});
    EXPECT_EQ(answer("Inventry frmItm Invntory inventry"), (QStringList{"Invntory", "inventry"}));
    EXPECT_EQ(engine.UnknownWords("the Inventry recieve wierd"), (QStringList{"recieve", "wierd"}));
    EXPECT_TRUE(engine.UnknownWords("").isEmpty());
    // A new run clears the list; the run sets it again from the project's options.
    engine.SetForgetRunLists(true);
    EXPECT_EQ(engine.UnknownWords("Inventry"), QStringList{"Inventry"});
}

// The pop-up answers from the windows, through the run's prompts.
TEST_F(AnswersTest, AMisspelledReplacementIsAskedAboutOnceMore) {
    PromptScript script;
    QString shownAgain;
    script.onDialog("frmWordNotFound", PopupChange("Helo", "Hello there wrold"))
        .answer(vbNo)
        .onDialog("frmWordNotFound",
                  [&](QDialog& d) {
                      // The pop-up comes back with the text typed, to be put right.
                      auto* popup = qobject_cast<frmWordNotFound*>(&d);
                      shownAgain = popup->txtChangeTo->text();
                      popup->txtChangeTo->setText("Hello there wurld");
                      popup->cmdChange->click();
                  })
        .answer(vbYes);
    SpellEngine& ctl = runEngine();
    ctl.StartCheck("Helo");
    PopUp(ctl);
    EXPECT_EQ(shownAgain, "Hello there wrold");
    ASSERT_EQ(script.messages().size(), 2u);
    const MsgBoxCall& first = script.messages()[0];
    EXPECT_EQ(first.prompt, "The new text is not in the dictionary either: wrold.  Use it anyway?");
    EXPECT_EQ(first.title, "Word Not Found in Dictionary");
    EXPECT_EQ(first.buttons(), vbYesNo);
    EXPECT_EQ(first.defaultButton(), vbDefaultButton2);
    EXPECT_EQ(script.messages()[1].prompt,
              "The new text is not in the dictionary either: wurld.  Use it anyway?");
    EXPECT_EQ(ctl.CorrectedText(), "Hello there wurld");
}

TEST_F(AnswersTest, AReplacementTheDictionaryKnowsIsNotAskedAbout) {
    PromptScript script; // a question here would fail the test
    script.onDialog("frmWordNotFound", PopupChangeAll("Helo", "Hello"));
    SpellEngine& ctl = runEngine();
    ctl.StartCheck("Helo");
    PopUp(ctl);
    EXPECT_EQ(ctl.CorrectedText(), "Hello");
}

TEST_F(AnswersTest, ChangeToChangesOnlyWhenASuggestionIsPicked) {
    WordQuestion q;
    q.word = "Helo";
    q.text = "Helo there";
    q.suggestNow = true;
    q.suggest = [] { return QStringList{"Hello", "Help", "Held"}; };
    frmWordNotFound popup(q);
    popup.show();
    EXPECT_EQ(popup.windowTitle(), "Word Not Found in Dictionary");
    EXPECT_FALSE(popup.lblPlace->isVisible()); // a text with no file
    QApplication::setActiveWindow(&popup);
    // Tab to the list: it has a current line, but nothing is picked.
    popup.txtChangeTo->setFocus();
    while (QApplication::focusWidget() != popup.lstSuggestions)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(popup.txtChangeTo->text(), "Helo");
    EXPECT_TRUE(popup.cmdIgnore->isDefault());
    // An arrow key picks the next one; a click picks another.
    QTest::keyClick(popup.lstSuggestions, Qt::Key_Down);
    EXPECT_NE(popup.txtChangeTo->text(), "Helo");
    const QRect third = popup.lstSuggestions->visualItemRect(popup.lstSuggestions->item(2));
    QTest::mouseClick(popup.lstSuggestions->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(popup.txtChangeTo->text(), "Held");
    EXPECT_TRUE(popup.cmdChange->isDefault());
}

TEST_F(AnswersTest, ARepeatedWordIsOfferedDeleteInsteadOfChanges) {
    WordQuestion q;
    q.word = "the";
    q.text = "see the the end";
    q.wordPos = 8;
    q.repeated = true;
    q.canAdd = true;
    q.filePath = "/projects/Sales/frmMain.frm";
    q.line = 42;
    frmWordNotFound popup(q);
    popup.show();
    EXPECT_TRUE(popup.lblNotFound->text().startsWith("Repeated word:"));
    EXPECT_EQ(popup.windowTitle(), "Repeated Word");
    EXPECT_EQ(popup.lblPlace->text(), "frmMain.frm, line 42");
    EXPECT_TRUE(popup.cmdDelete->isVisible());
    EXPECT_TRUE(popup.cmdDelete->isDefault());
    for (const QWidget* hidden :
         {popup.cmdChange, popup.cmdChangeAll, popup.cmdAdd, popup.cmdSuggest})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    QTest::keyClick(&popup, Qt::Key_Return);
    EXPECT_EQ(popup.outcome(), Kind::Delete);
}

TEST_F(AnswersTest, ManualCorrectionNamesAndSelectsTheWord) {
    PromptScript script;
    QString selected, named;
    script.onDialog("frmWordNotFound", PopupCancel("Helo"))
        .onDialog("frmCorrectWord", [&](QDialog& d) {
            auto* form = qobject_cast<frmCorrectWord*>(&d);
            selected = form->txtCorrect->textCursor().selectedText();
            named = form->lblWord->text();
            // Typing replaces the word.
            QTest::keyClicks(form->txtCorrect, "Hello");
            form->cmdUpdate->click();
        });
    QString line = "MsgBox \"Say Helo to all\"";
    processLine(line);
    EXPECT_EQ(selected, "Helo");
    EXPECT_TRUE(named.contains("<b>Helo</b>")) << named.toStdString();
    EXPECT_EQ(line, "MsgBox \"Say Hello to all\"");
}

} // namespace
