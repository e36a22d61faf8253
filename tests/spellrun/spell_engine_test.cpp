/*
 * Drives a SpellEngine over short texts and checks the words it reports, their offsets, the
 * corrected text and the counts it keeps. A check begins with StartCheck, which already runs to
 * the first result, so loops read LastResult first and then call CheckNext until Done. Where the
 * pop-up takes part, a PromptScript gets its answers before PopUp is called, and the outcome is
 * read back from the engine. Dictionaries and word lists a test needs for itself are written to
 * the test's application folder, so their contents are known byte for byte.
 */
#include "spellrun/spell_engine.h"

#include "common/state.h"
#include "common/vb_error.h"
#include "settings/spelling_options.h"
#include "spellrun/start_spell_check.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Report = std::pair<QString, int>;

// Every word the engine reports in the text, with its offset, passing over each.
std::vector<Report> Reported(SpellEngine& engine, const QString& text) {
    // Calling CheckNext before reading LastResult would lose the first report. Results other than
    // WordFound, such as Yield, just keep the loop going. No outcome is applied, so a reported
    // word stays as it is in the corrected text.
    std::vector<Report> reports;
    engine.StartCheck(text);
    for (SpellResult code = engine.LastResult(); code != SpellResult::Done;
         code = engine.CheckNext())
        if (code == SpellResult::WordFound)
            reports.emplace_back(engine.ReportedWord(), engine.ReportedWordOffset());
    return reports;
}

// Writes each report as word@offset with a space after it, as in "Helo@0 wrld@6 ". Expected
// strings therefore end in a space, and no reports at all give an empty string.
std::string Show(const std::vector<Report>& reports) {
    std::string s;
    for (const auto& [word, offset] : reports)
        s += word.toStdString() + "@" + std::to_string(offset) + " ";
    return s;
}

// The tests here use this engine, not the fixture's m_engine, which belongs to run(). Options set
// on it last until the end of the test, so steps within one test can build on each other.
class SpellEngineTest : public SpellTest {
protected:
    SpellEngine engine;
};

// The examined count takes in the words found correct: "Helo, wrld! Don't teh" has four words but
// three reports. Offsets count QString characters, not UTF-8 bytes, so the word after "café "
// starts at 5. An apostrophe at the edge is no part of the word, which puts 'Helo' at 1, while one
// inside joins x'Helo into a single word.
TEST_F(SpellEngineTest, WordsAreRunsOfLettersAndDigitsWithInnerApostrophes) {
    const struct {
        const char* text;
        std::vector<Report> reports;
        int examined;
    } cases[] = {
        {"Helo, wrld! Don't teh", {{"Helo", 0}, {"wrld", 6}, {"teh", 18}}, 4},
        {"'Helo' O'Brien won't", {{"Helo", 1}}, 3},
        {"Don\u2019t Helo", {{"Helo", 6}}, 2},
        {"\tHelo\tWrld  ", {{"Helo", 1}, {"Wrld", 6}}, 2},
        {"x'Helo students' rock", {{"x'Helo", 0}}, 3},
        {"abc123 1995 3rd", {{"abc123", 0}}, 3},
        {"caf\u00e9 na\u00efve \u00e9t\u00e9s",
         {{"caf\u00e9", 0}, {"na\u00efve", 5}, {"\u00e9t\u00e9s", 11}},
         3},
        {"Sa&ve C:\\Windos", {{"Sa", 0}, {"ve", 3}, {"Windos", 9}}, 4},
        {"", {}, 0},
        {" ,.;", {}, 0},
    };
    for (const auto& c : cases) {
        // Set back to zero so that a case's count cannot include words of the case before.
        engine.SetWordsExamined(0);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Show(Reported(engine, text)), Show(c.reports)) << c.text;
        EXPECT_EQ(engine.WordsExamined(), c.examined) << c.text;
        // Reporting alone must not alter the text, whatever was found in it.
        EXPECT_EQ(engine.CorrectedText(), text);
    }
}

TEST_F(SpellEngineTest, OptionsPassOverWordsBeforeLookup) {
    const QString text = "HELO Helo helo Helo2 Wrd";
    const struct {
        // A pointer to the setter lets one loop switch on each option by itself. It is switched
        // off again after the case, so that the options do not add up.
        void (SpellEngine::*set)(bool);
        const char* reported;
    } cases[] = {
        {&SpellEngine::SetSkipAllUppercase, "Helo@5 helo@10 Helo2@15 Wrd@21 "},
        {&SpellEngine::SetSkipWordsWithNumbers, "HELO@0 Helo@5 helo@10 Wrd@21 "},
        {&SpellEngine::SetSkipCapitalizedWords, "helo@10 "},
    };
    // With no option on, all five words are reported. Each shorter list below is thus the work of
    // the option, not of the dictionary.
    EXPECT_EQ(Show(Reported(engine, text)), "HELO@0 Helo@5 helo@10 Helo2@15 Wrd@21 ");
    for (const auto& c : cases) {
        (engine.*c.set)(true);
        EXPECT_EQ(Show(Reported(engine, text)), c.reported);
        (engine.*c.set)(false);
    }
    // The limit itself is long enough: the four letters of "Helo" are still reported, while "Wrd"
    // with three is passed over.
    engine.SetMinimumWordLength(4);
    EXPECT_EQ(Show(Reported(engine, text)), "HELO@0 Helo@5 helo@10 Helo2@15 ");
}

TEST_F(SpellEngineTest, WordFilterSkipPassesOverTheWord) {
    std::vector<QString> seen;
    // The filter is asked after the lookup, with the word already set as the reported one. That is
    // why "the", a known word, is missing from the words seen, while "Helo" is there although it
    // is skipped.
    engine.SetWordFilter([&](const SpellEngine& asking) {
        seen.push_back(asking.ReportedWord());
        return asking.ReportedWord() == "Helo" ? WordDecision::Skip : WordDecision::Report;
    });
    EXPECT_EQ(Show(Reported(engine, "Helo the wrld")), "wrld@9 ");
    EXPECT_EQ(seen, (std::vector<QString>{"Helo", "wrld"}));
}

TEST_F(SpellEngineTest, LongTextsYieldNowAndThen) {
    QString text;
    // Four words a thousand times and the one added below make the 4001 examined words expected at
    // the end.
    for (int i = 0; i < 1000; ++i)
        text += "the quick brown fox ";
    engine.StartCheck(text + "Helo");
    int yields = 0;
    std::vector<QString> reported;
    for (SpellResult code = engine.LastResult(); code != SpellResult::Done;
         code = engine.CheckNext()) {
        // The comparison adds 1 for a yield and 0 otherwise. A yield hands control back without a
        // word to answer, so the caller simply goes on with CheckNext; the exact count at the end
        // shows that no word is lost or counted twice at such a pause.
        yields += code == SpellResult::Yield;
        if (code == SpellResult::WordFound)
            reported.push_back(engine.ReportedWord());
    }
    EXPECT_GT(yields, 2);
    EXPECT_EQ(reported, std::vector<QString>{"Helo"});
    EXPECT_EQ(engine.WordsExamined(), 4001);
}

TEST_F(SpellEngineTest, PopupOutcomesCorrectTheTextAndKeepTheLoopGoing) {
    PromptScript script;
    // Five answers serve seven misspelt words: the second "wrld" is changed and the second "Helo"
    // passed over without a pop-up, because of the Change All and Ignore All before them.
    script.onDialog("frmWordNotFound", PopupChange("Teh", "The"))
        .onDialog("frmWordNotFound", PopupChangeAll("wrld", "world"))
        .onDialog("frmWordNotFound", PopupIgnoreAll("Helo"))
        .onDialog("frmWordNotFound", PopupIgnore("Xyzzyq"))
        .onDialog("frmWordNotFound", PopupCancel("Qwrt"));
    // Offsets stay those of the text given, while the corrected text moves on.
    engine.StartCheck("Teh wrld, Helo Xyzzyq wrld Helo Qwrt");
    std::vector<SpellResult> outcomes;
    std::vector<int> offsets;
    for (SpellResult code = engine.LastResult();
         code != SpellResult::Done && code != SpellResult::Cancelled; code = engine.CheckNext()) {
        ASSERT_EQ(code, SpellResult::WordFound);
        // Read before PopUp, while the word is still the reported one. "Qwrt" is at 32 in the text
        // given, but at 34 in the corrected text, as each "world" is one letter longer than
        // "wrld".
        offsets.push_back(engine.ReportedWordOffset());
        PopUp(engine);
        outcomes.push_back(engine.LastResult());
    }
    EXPECT_EQ(outcomes, (std::vector<SpellResult>{SpellResult::Changed, SpellResult::ChangedAll,
                                                  SpellResult::IgnoredAll, SpellResult::Ignored,
                                                  SpellResult::Cancelled}));
    EXPECT_EQ(offsets, (std::vector<int>{0, 4, 10, 15, 32}));
    EXPECT_EQ(engine.CorrectedText(), "The world, Helo Xyzzyq world Helo Qwrt");
    // "Teh" counts once and "wrld" twice, the second time through Change All.
    EXPECT_EQ(engine.WordsChanged(), 3);

    // Change All and Ignore All hold for the next text, until a new run forgets them.
    EXPECT_EQ(Show(Reported(engine, "wrld Helo Qwrt")), "Qwrt@10 ");
    // Reported applies no outcome, so "world" can only come from the Change All remembered from
    // the text before. "Qwrt" was reported again, as cancelling on a word does not make it
    // accepted.
    EXPECT_EQ(engine.CorrectedText(), "world Helo Qwrt");
    engine.SetForgetRunLists(true);
    EXPECT_EQ(Show(Reported(engine, "wrld Helo")), "wrld@0 Helo@5 ");
}

TEST_F(SpellEngineTest, PopupShowsTheWordWithTheTextAroundIt) {
    // Deep inside a long line, at its start and at its end.
    const QString prose = QString("all is well here ").repeated(4000);
    const struct {
        QString text;
        bool before, after; // text cut off before and after the word
    } cases[] = {{prose + "Helo " + prose, true, true},
                 {"Helo " + prose, false, true},
                 {prose + "Helo", true, false},
                 {"so Helo there", false, false}};
    for (const auto& c : cases) {
        PromptScript script;
        script.onDialog("frmWordNotFound", [&](QDialog& d) {
            const QString shown = d.findChild<QTextEdit*>("txtContext")->toPlainText();
            // The long texts run to 68,000 characters and more, so the pop-up has to show an
            // excerpt. The ellipsis (U+2026) is expected only on a side where text was cut off.
            EXPECT_LT(shown.size(), 600);
            EXPECT_EQ(shown.startsWith(QChar(0x2026)), c.before);
            EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.after);
            const qsizetype at = c.text.indexOf("Helo");
            // The excerpt must hold at least 100 characters on each side of the word, where the
            // text has them. With "Helo" at 0 the piece starts at 0 and still has 204 characters,
            // so 200 after the word are required; at the end of the text, mid stops at the last
            // character.
            EXPECT_TRUE(shown.contains(c.text.mid(std::max<qsizetype>(0, at - 100), 100 + 4 + 100)))
                << shown.size();
            PopupIgnore("Helo")(d);
        });
        engine.StartCheck(c.text);
        // In two of the cases 16,000 correct words come before "Helo", so the engine may yield
        // first. PopUp needs a reported word and would fail on a yield.
        while (engine.LastResult() == SpellResult::Yield)
            engine.CheckNext();
        ASSERT_EQ(engine.LastResult(), SpellResult::WordFound);
        PopUp(engine);
    }
}

TEST_F(SpellEngineTest, PopupKeysEnterAndEsc) {
    const struct {
        // Null and typed text are separate cases, because Enter ignores the word while the box is
        // untouched but makes the change once something else was typed. Esc drops what was typed.
        const char* typed; // into the Change To box, replacing the word; null leaves it
        Qt::Key key;
        SpellResult result;
        const char* corrected;
    } cases[] = {
        {nullptr, Qt::Key_Return, SpellResult::Ignored, "Helo there"},
        {"Hello", Qt::Key_Return, SpellResult::Changed, "Hello there"},
        {"Hello", Qt::Key_Escape, SpellResult::Cancelled, "Helo there"},
    };
    for (const auto& c : cases) {
        PromptScript script;
        script.onDialog("frmWordNotFound", [&](QDialog& d) {
            auto* box = d.findChild<QLineEdit*>("txtChangeTo");
            if (c.typed)
                box->setText(c.typed);
            // The key is sent to the box, not to a button, so the test depends on the dialog's own
            // handling of Enter and Esc.
            QTest::keyClick(box, c.key);
        });
        engine.StartCheck("Helo there");
        PopUp(engine);
        EXPECT_EQ(engine.LastResult(), c.result) << c.typed;
        EXPECT_EQ(engine.CorrectedText(), c.corrected);
    }
}

TEST_F(SpellEngineTest, PopupNeedsAReportedWord) {
    // Both words are known, so the check ends with nothing reported and there is no word an
    // outcome could apply to.
    engine.StartCheck("the end");
    try {
        // The line after this one is reached only if Apply does not throw. Catching the error by
        // hand allows its number to be checked too.
        engine.Apply(WordOutcome{});
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), ErrNoReportedWord);
    }
}

TEST_F(SpellEngineTest, PopupSuggestsAtOnceOrOnRequestAndTellsTheSearch) {
    int searches = 0;
    // The notice counts through a reference to the local counter, so no search may run on this
    // engine after the test body ends.
    engine.SetSearchNotice([&] { ++searches; });
    for (const bool always : {true, false}) {
        engine.SetSuggestAlways(always);
        PromptScript script;
        script.onDialog("frmWordNotFound", [&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("lstSuggestions");
            auto* box = d.findChild<QLineEdit*>("txtChangeTo");
            auto* change = d.findChild<QPushButton*>("cmdChange");
            auto* ignore = d.findChild<QPushButton*>("cmdIgnore");
            // With suggestions always on, the search has already run once when the dialog is
            // shown. Otherwise it waits for the click on cmdSuggest.
            EXPECT_EQ(searches, always ? 1 : 0);
            if (!always) {
                // Until something else is typed, Enter ignores the word.
                EXPECT_EQ(box->text(), "Helo");
                EXPECT_TRUE(ignore->isDefault());
                d.findChild<QPushButton*>("cmdSuggest")->click();
                EXPECT_EQ(searches, 1);
            }
            ASSERT_GT(list->count(), 1);
            EXPECT_FALSE(list->findItems("Hello", Qt::MatchExactly).isEmpty());
            // Picking a row copies it into the Change To box and makes Change the default button
            // in place of Ignore, so that Enter would now make the change.
            list->setCurrentRow(list->row(list->findItems("Hello", Qt::MatchExactly)[0]));
            EXPECT_EQ(box->text(), "Hello");
            EXPECT_TRUE(change->isDefault());
            change->click();
        });
        // The script only queues its answer and the dialog runs inside PopUp, so resetting here
        // gives each round a count of its own.
        searches = 0;
        engine.StartCheck("Helo there");
        ASSERT_EQ(engine.LastResult(), SpellResult::WordFound);
        PopUp(engine);
        EXPECT_EQ(engine.CorrectedText(), "Hello there");
    }
}

TEST_F(SpellEngineTest, SuggestionsTheFileCannotHoldAreNotOffered) {
    // A small dictionary of its own, whose words need more than one encoding.
    WriteBytes(appFile("mini.aff"), "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyz\xc3\xa9\xce\xa9\n");
    // In the Hunspell format the first line of the .dic file is the number of words. The list
    // holds "omega", "Ωmega" and "régime"; the SET line of the .aff file says that both files are
    // in UTF-8, and its TRY line gives é and Ω as letters to try in suggestions.
    WriteBytes(appFile("mini.dic"), "3\nomega\n\xce\xa9mega\nr\xc3\xa9gime\n");
    engine.SetMainDictionaryFile(appFile("mini"));
    engine.SetFileEncoding(TextEncoding::Utf8);
    const QStringList all = engine.Suggestions("xmega");
    ASSERT_TRUE(all.contains(QString::fromUtf8("\xce\xa9mega"))) << all.join(",").toStdString();
    // Windows-1252 has é but no Ω. The same misspelling now gets only "omega", while "régime" is
    // still offered: the encoding decides, not whether a word is plain ASCII.
    engine.SetFileEncoding(TextEncoding::Windows1252);
    EXPECT_EQ(engine.Suggestions("xmega"), QStringList{"omega"});
    EXPECT_EQ(engine.Suggestions("regime"), QStringList{QString::fromUtf8("r\xc3\xa9gime")});

    // Nor can the user type such a change into a file that cannot hold it.
    PromptScript script;
    // The click on Change brings up a message instead of making the change, which is why the
    // script also needs an answer for a message box.
    script.onDialog("frmWordNotFound", PopupChange("xmega", QString::fromUtf8("\xce\xa9mega")))
        .answer(vbOK);
    engine.StartCheck("xmega");
    PopUp(engine);
    EXPECT_EQ(engine.LastResult(), SpellResult::Cancelled);
    EXPECT_EQ(engine.CorrectedText(), "xmega");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].icon(), vbExclamation);
}

// Whoever answers, a replacement the file cannot hold is not made: the word stays, is noted
// once, and does not count as changed; Change All keeps it for files that can hold it.
TEST_F(SpellEngineTest, AReplacementTheFileCannotHoldLeavesTheWord) {
    const QString world = QString::fromUtf8("w\xc3\xb6rld");
    engine.SetFileEncoding(TextEncoding::Cyrillic);
    // ChangeAll comes last because its replacement is remembered beyond the round, and the check
    // after the loop depends on that.
    for (const auto kind : {WordOutcome::Kind::Change, WordOutcome::Kind::ChangeAll}) {
        engine.StartCheck("wrold wrold");
        ASSERT_EQ(engine.LastResult(), SpellResult::WordFound);
        // The outcome goes straight to the engine without the pop-up, so it is the engine's own
        // rule that is tested here and not the dialog's.
        engine.Apply({kind, world});
        // After a plain Change the second "wrold" may be reported again and is ignored here.
        // Either way the pair is expected once in the list of left words, although the text has
        // the word twice.
        for (SpellResult code = engine.CheckNext(); code != SpellResult::Done;
             code = engine.CheckNext())
            engine.Apply({WordOutcome::Kind::Ignore, {}});
        EXPECT_EQ(engine.CorrectedText(), "wrold wrold");
        EXPECT_EQ(engine.WordsChanged(), 0);
        EXPECT_EQ(engine.TakeLeftWords(), QList<LeftWord>({{"wrold", world}}));
    }
    engine.SetFileEncoding(TextEncoding::Windows1252);
    // No outcome is applied this time. The replacement kept from Change All fits the new encoding,
    // so StartCheck alone makes the change and runs through to Done.
    engine.StartCheck("wrold");
    EXPECT_EQ(engine.LastResult(), SpellResult::Done);
    EXPECT_EQ(engine.CorrectedText(), world);
    EXPECT_EQ(engine.WordsChanged(), 1);
    EXPECT_TRUE(engine.TakeLeftWords().isEmpty());
}

TEST_F(SpellEngineTest, CustomDictionaryIsCreatedReadAndWrittenAtOnce) {
    const QString path = appFile("Custom.Dic");
    engine.SetCustomDictionaryFile(path);
    // The second argument allows a missing file to be created. The result 0 means the dictionary
    // is open, and the new file is empty until a word is added.
    EXPECT_EQ(engine.OpenDictionary(engine.CustomDictionaryFile(), true), 0);
    EXPECT_EQ(ReadBytes(path), QByteArray());
    EXPECT_EQ(engine.DictionaryCount(), 1);

    EXPECT_EQ(Show(Reported(engine, "Lexicant LEXICANT lexicant")),
              "Lexicant@0 LEXICANT@9 lexicant@18 ");
    {
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupAdd("Lexicant"));
        engine.StartCheck("Lexicant");
        PopUp(engine);
        EXPECT_EQ(engine.LastResult(), SpellResult::Added);
    }
    // On disk at once, and known in capitals and capitalised, as dictionary words are.
    EXPECT_EQ(ReadBytes(path), QByteArray("Lexicant\r\n"));
    // A word added with a capital is accepted as written and all in capitals, but not in small
    // letters, so only the third form is still reported.
    EXPECT_EQ(Show(Reported(engine, "Lexicant LEXICANT lexicant")), "lexicant@18 ");

    // The end of a run closes it; a new engine reads the word back.
    engine.CloseDictionary(-1, true);
    EXPECT_EQ(engine.DictionaryCount(), 0);
    // The call before closed the one open dictionary, so the same call now finds none to close and
    // throws.
    EXPECT_THROW(engine.CloseDictionary(-1, true), VbError);
    SpellEngine next;
    EXPECT_EQ(next.OpenDictionary(path, false), 0);
    EXPECT_EQ(Show(Reported(next, "Lexicant")), "");
}

TEST_F(SpellEngineTest, ALineThatIsNotAWordIsPassedOverAndKept) {
    const QString path = appFile("Custom.Dic");
    // Only two of these lines are usable words: "two words" has a space in it and another line is
    // blank.
    WriteBytes(path, "Lexicant\r\ntwo words\r\n\r\nFrobnicate\r\n");
    engine.SetCustomDictionaryFile(path);
    EXPECT_EQ(engine.OpenDictionary(path, false), 0);
    EXPECT_EQ(Show(Reported(engine, "Lexicant Frobnicate Zorblax")), "Zorblax@20 ");
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupAdd("Zorblax"));
    engine.StartCheck("Zorblax");
    PopUp(engine);
    // Adding a word keeps "two words" in its place and puts the new word at the end, but the blank
    // line is gone.
    EXPECT_EQ(ReadBytes(path), QByteArray("Lexicant\r\ntwo words\r\nFrobnicate\r\nZorblax\r\n"));
}

TEST_F(SpellEngineTest, CustomDictionaryThatCannotBeUsedGivesAResult) {
    QDir(m_appDir.path()).mkdir("Folder.Dic");
    // The length is given because of the zero byte inside; without it the array would end after
    // "abc".
    WriteBytes(appFile("Binary.Dic"), QByteArray("abc\0def", 7));
    WriteBytes(appFile("Prose.Dic"), "this is not\r\na word list\r\n");
    const struct {
        const char* file;
        bool create;
        // OpenDictionary returns its failure as a number and does not throw. A missing file gives
        // 53 when it may not be created, a folder in the file's place 75, and a missing parent
        // folder 76. Permission to create does not help with an existing file that is no word
        // list: it is still turned down.
        int result;
    } cases[] = {
        {"Missing.Dic", false, 53},
        {"Folder.Dic", true, 75},
        {"Binary.Dic", true, ErrNotAWordList},
        {"Prose.Dic", true, ErrNotAWordList},
        {"NoFolder/Custom.Dic", true, 76},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine.OpenDictionary(appFile(c.file), c.create), c.result) << c.file;
    }
    EXPECT_EQ(engine.DictionaryCount(), 0);

    for (const char* file : {"NoFolder/Custom.Dic", "Folder.Dic"}) {
        try {
            // Unlike OpenDictionary, naming an unusable file as the custom dictionary throws, with
            // one error number for both cases.
            engine.SetCustomDictionaryFile(appFile(file));
            ADD_FAILURE() << "no error for " << file;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), ErrCustomDictionarySetup) << file;
        }
    }
}

TEST_F(SpellEngineTest, MissingMainDictionaryIsAnErrorNamingIt) {
    // Setting the path raises no error by itself. The file is missed only when it is needed, by
    // either of the two calls below, and each must name the .aff file made from this path.
    engine.SetMainDictionaryFile(appFile("en_XX"));
    for (const auto& start : std::vector<std::function<void()>>{
             [&] { engine.SetForgetRunLists(true); }, [&] { engine.StartCheck("Helo"); }}) {
        try {
            start();
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), ErrMainDictionaryMissing);
            EXPECT_TRUE(e.description().contains(appFile("en_XX.aff")))
                << e.description().toStdString();
        }
    }
}

} // namespace

namespace {

// The languages beside the main one, the word lists with the case rules of a dictionary, and
// words of a script the dictionaries do not write in.
TEST_F(SpellEngineTest, AddedDictionariesWordListsAndScripts) {
    WriteBytes(appFile("terms.txt"), "# a comment\nlistbox\nTahoma\n");
    // Offsets are dropped, as only the choice of words matters here.
    const auto reported = [this](const char* text) {
        QStringList words;
        for (const auto& [word, offset] : Reported(engine, QString::fromUtf8(text)))
            words << word;
        return words;
    };
    const char* text = "colour listbox Listbox LISTBOX lISTBOX Tahoma tahoma Привет ファイル";
    // First all nine words are reported, so every word missing from the later list was accepted or
    // skipped because of the settings made in between.
    EXPECT_EQ(reported(text), (QStringList{"colour", "listbox", "Listbox", "LISTBOX", "lISTBOX",
                                           "Tahoma", "tahoma", "Привет", "ファイル"}));
    ASSERT_TRUE(InstalledLanguages().contains("en_GB")) << "scripts/install-deps installs en_GB";
    // A missing dictionary or word list beside the good ones is passed over without an error.
    engine.SetAddedDictionaryFiles({LanguagePath("en_GB"), appFile("missing")});
    engine.SetWordListFiles({appFile("terms.txt"), appFile("missing.txt")});
    engine.SetSkipOtherScripts(true);
    // "listbox" in the list also covers "Listbox" and "LISTBOX" but not the mixed "lISTBOX", and
    // "Tahoma" does not cover "tahoma". The "colour" of the first list is now accepted, and the
    // words in other scripts are skipped.
    EXPECT_EQ(reported(text), (QStringList{"lISTBOX", "tahoma"}));
    engine.SetSkipOtherScripts(false);
    EXPECT_EQ(reported("Привет"), QStringList{"Привет"});
}

// The software terms and names lists installed by scripts/install-deps.
TEST_F(SpellEngineTest, InstalledWordListsKnowTermsAndNames) {
    const SpellingOptions defaults;
    // Checked first because a missing list is no error to the engine: its words would merely be
    // reported, which hides the real cause.
    for (const QString& file : WordListFiles(defaults))
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << ": run scripts/install-deps";
    SetUpDictionaries(engine, defaults);
    EXPECT_EQ(Show(Reported(engine, "dropdown namespace Arial Tahoma colour Teh")), "Teh@39 ");
    // Set on the same engine, so this also shows that the added lists can be taken away again. At
    // least one of the three words must then be reported.
    SetUpDictionaries(engine, SpellingOptions::Off());
    EXPECT_NE(Show(Reported(engine, "dropdown Tahoma colour")), "");
}

} // namespace
