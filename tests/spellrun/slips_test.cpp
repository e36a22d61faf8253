#include "spellrun/spell_engine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The words of the text that the engine reports, as a check would list them.
QStringList Reported(SpellEngine& engine, const QString& sText) {
    QStringList words;
    engine.StartCheck(sText);
    for (SpellResult result = engine.LastResult(); result != SpellResult::Done;
         result = engine.CheckNext())
        if (result == SpellResult::WordFound) {
            words << engine.ReportedWord();
            engine.Apply({WordOutcome::Kind::Ignore, {}});
        }
    return words;
}

// Words the dictionary lists but that in a program's texts are slips are asked about while the
// option is on; in capitals they may be acronyms; a word list can keep one.
TEST(SlipsTest, WordsThatAreNearlyAlwaysSlipsAreAskedAbout) {
    SpellEngine engine;
    const QString text = QStringLiteral("You cant go, it wont stop; Whats that? CANT and AR stay.");
    EXPECT_TRUE(Reported(engine, text).isEmpty()) << "the dictionary lists them";
    engine.SetRealWordSlips(true);
    EXPECT_EQ(Reported(engine, text), QStringList({"cant", "wont", "Whats"}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile list(folder.filePath(QStringLiteral("words.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("wont\n");
    list.close();
    engine.SetWordListFiles({list.fileName()});
    EXPECT_EQ(Reported(engine, text), QStringList({"cant", "Whats"}));
}

// With words in capitals passed over, one a slip away from a common word is still checked; an
// acronym or a word in capitals that is right is not.
TEST(SlipsTest, ASlipInCapitalsIsCheckedWhileCapitalsArePassedOver) {
    SpellEngine engine;
    engine.SetSkipAllUppercase(true);
    const QString text =
        QStringLiteral("CANCLED, SENCE: see MSCOMCTL, ODBC, HTTPS, CANCELED and RECIEVED.");
    EXPECT_TRUE(Reported(engine, text).isEmpty());
    engine.SetCheckCapitalSlips(true);
    EXPECT_EQ(Reported(engine, text), QStringList({"CANCLED", "SENCE", "RECIEVED"}));
    engine.SetSkipAllUppercase(false);
    EXPECT_EQ(Reported(engine, text),
              QStringList({"CANCLED", "SENCE", "MSCOMCTL", "ODBC", "HTTPS", "RECIEVED"}));
}

// In a sentence written all in capitals a shorter slip is checked too; beside words in small
// letters, or in a picture of a date, a word of four capitals stays an acronym.
TEST(SlipsTest, ASentenceInCapitalsHasItsShorterSlipsChecked) {
    SpellEngine engine;
    engine.SetSkipAllUppercase(true);
    engine.SetCheckCapitalSlips(true);
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"ONLY ADMIN CAN VEIW THE PASSWORD", {"VEIW"}},
        {"Only the admin can VEIW it", {}},
        {"DD-MM-YYYY H MM VEIW", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reported(engine, QString::fromLatin1(c.text)), c.words) << c.text;
}

} // namespace
