#include "spellrun/dictionaries.h"
#include "spellrun/dictionary_backend.h"
#include "spellrun/phonetic_key.h"
#include "spellrun/word_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Show(const QStringList& list) {
    return list.join(QStringLiteral(", "));
}

// The slips people make most, by kind: the word meant comes first, in the slip's letter case.
TEST(SuggestionsTest, TheWordMeantComesFirstInTheSlipsLetterCase) {
    const struct {
        const char* slip;
        const char* meant;
    } cases[] = {
        {"teh", "the"},               // two letters swapped
        {"adress", "address"},        // a doubled letter written once
        {"acces", "access"},          // not "aces"
        {"untill", "until"},          // a letter written twice
        {"recieve", "receive"},       // vowels swapped
        {"seperate", "separate"},     // a vowel for a vowel
        {"dissaper", "disappear"},    // by ear, three edits away
        {"guarrented", "guaranteed"}, // by ear
        {"dont", "don't"},            // the apostrophe left out
        {"Recieve", "Receive"},       // a capital kept
        {"RECIEVE", "RECEIVE"},       // capitals kept
        {"Adress", "Address"},
    };
    DictionaryBackend backend;
    for (const auto& c : cases) {
        const QStringList suggestions = backend.Suggest(QString::fromLatin1(c.slip));
        ASSERT_FALSE(suggestions.isEmpty()) << c.slip;
        EXPECT_EQ(suggestions.first(), QString::fromLatin1(c.meant))
            << c.slip << ": " << Show(suggestions).toStdString();
    }
}

// What is offered can be taken without being asked about again: every suggestion, and each word
// of two run together, is a word the dictionaries take; none is the slip itself; none twice.
TEST(SuggestionsTest, EverySuggestionIsAWordTheDictionaryTakesOnce) {
    DictionaryBackend backend;
    for (const char* slip : {"ofthe", "alot", "wich", "occured", "Thsi", "xyzzyq", "a", "colr"}) {
        const QStringList suggestions = backend.Suggest(QString::fromLatin1(slip));
        EXPECT_LE(suggestions.size(), 15) << slip;
        EXPECT_EQ(suggestions.size(), QSet<QString>(suggestions.begin(), suggestions.end()).size())
            << slip;
        for (const QString& suggestion : suggestions) {
            EXPECT_NE(suggestion, QString::fromLatin1(slip));
            for (const QString& word : suggestion.split(QLatin1Char(' ')))
                EXPECT_TRUE(backend.Knows(word)) << slip << " -> " << suggestion.toStdString();
        }
    }
    EXPECT_TRUE(backend.Suggest(QStringLiteral("ofthe")).contains(QStringLiteral("of the")));
}

// The word table and its weights are English: another language's dictionary keeps its own list,
// as does a word the table cannot spell (one of another script).
TEST(SuggestionsTest, OtherLanguagesKeepTheDictionarysOwnList) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString other = folder.filePath(QStringLiteral("xx_XX"));
    for (const char* extension : {".aff", ".dic"})
        ASSERT_TRUE(QFile::copy(DictionaryBackend::DefaultMainDictionary() + extension,
                                other + QLatin1String(extension)));
    DictionaryBackend backend;
    backend.SetMainFile(other);
    EXPECT_FALSE(backend.RanksSuggestions(QStringLiteral("adress")));
    EXPECT_EQ(backend.Suggest(QStringLiteral("adress")),
              Dictionaries::For(other, {})->Suggest(QStringLiteral("adress")));

    DictionaryBackend english;
    EXPECT_TRUE(english.RanksSuggestions(QStringLiteral("adress")));
    EXPECT_FALSE(english.RanksSuggestions(QString::fromUtf8("\xd0\xbc\xd0\xb8\xd1\x80")));
    EXPECT_FALSE(english.RanksSuggestions(QString()));
}

TEST(PhoneticKeyTest, WordsThatSoundAlikeShareAKey) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"disappear", "dissaper", true},
        {"guaranteed", "guarrented", true},
        {"knight", "night", true},
        {"physical", "fysical", true},
        {"science", "sience", true},
        {"caf\xe9", "cafe", true},
        {"the", "teh", false},
        {"address", "dress", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneticKey(c.a) == PhoneticKey(c.b), c.same)
            << c.a << " " << PhoneticKey(c.a) << " / " << c.b << " " << PhoneticKey(c.b);
}

// A table of four words (one with a capital), a line that is no word and a last line without its
// end: found by their small letters, grouped by sound, each with its level and uses.
TEST(WordTableTest, FindsWordsByTheirSmallLettersAndGroupsThemBySound) {
    const std::string text = "ATRS\taddress\t2\t120\n"
                             "broken line\n"
                             "ANKLX\tEnglish\t1\t50\n"
                             "TRS\tdress\t3\t7\n"
                             "TRS\ttress\t8\t0";
    const WordTable table(text);
    EXPECT_EQ(table.Size(), 4);
    const int english = table.Find("english");
    ASSERT_GE(english, 0);
    EXPECT_EQ(table.At(english).written, "English");
    EXPECT_EQ(table.At(english).level, 1);
    EXPECT_EQ(table.At(english).uses, 50);
    EXPECT_EQ(table.Find("ENGLISH"), -1); // asked in small letters only
    EXPECT_EQ(table.Find("adress"), -1);
    EXPECT_EQ(table.At(table.Find("tress")).uses, 0);

    const auto [first, last] = table.SoundingLike("TRS");
    ASSERT_EQ(last - first, 2);
    EXPECT_EQ(table.At(first).written, "dress");
    EXPECT_EQ(table.At(first + 1).written, "tress");
    const auto [none, noneEnd] = table.SoundingLike("KT");
    EXPECT_EQ(none, noneEnd);

    const WordTable empty{std::string_view()};
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_EQ(empty.Find("the"), -1);
}

// A table opened with the index made before finds what the table itself finds; an index that
// does not fit its lines (another table's, or cut short) is not used.
TEST(WordTableTest, AnIndexMadeBeforeIsUsedOnlyWhenItFits) {
    const std::string text = "ATRS\taddress\t2\t120\nANKLX\tEnglish\t1\t50\nTRS\tdress\t3\t7\n";
    const std::vector<uint32_t> index = WordTable(text).Index();
    const WordTable opened(text, index.data(), index.size());
    for (const char* word : {"address", "english", "dress", "tress"})
        EXPECT_EQ(opened.Find(word), WordTable(text).Find(word)) << word;
    EXPECT_EQ(opened.Index(), index);

    const std::string longer = text + "TRS\ttress\t8\t0\n";
    const WordTable other(longer, index.data(), index.size());
    EXPECT_EQ(other.Size(), 4);
    EXPECT_GE(other.Find("tress"), 0);
    const WordTable cut(text, index.data(), index.size() - 1);
    EXPECT_GE(cut.Find("dress"), 0);
}

// The table built into the program holds the English words with how common they are.
TEST(WordTableTest, TheBuiltInTableHoldsCommonEnglishWords) {
    const WordTable& table = WordTable::BuiltIn();
    EXPECT_GT(table.Size(), 100'000);
    const int the = table.Find("the");
    ASSERT_GE(the, 0);
    EXPECT_EQ(table.At(the).level, 0);
    EXPECT_GT(table.At(the).uses, table.At(table.Find("tea")).uses);
    EXPECT_GE(table.Find("don't"), 0);
    EXPECT_EQ(table.Find("adress"), -1);
}

} // namespace
