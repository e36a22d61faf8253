/*
 * Pins down how text is split into words, where each word starts and ends, and when a word counts
 * as a repeat. Two helpers walk a whole text with Next() and turn the result into one string, so
 * that a table row can compare all its words at once.
 */
#include "spellrun/word_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every word of the text with its place, as "word@start".
std::string Words(const QString& text) {
    std::string s;
    // Word() and Start() are read only after Next() has returned true. Each word adds a trailing
    // space, which is why the expected strings end in one.
    for (WordTokenizer words(text); words.Next();)
        s += words.Word().toString().toStdString() + "@" + std::to_string(words.Start()) + " ";
    return s;
}

TEST(WordTokenizerTest, WordsAreRunsOfLettersAndDigitsWithInnerApostrophes) {
    // An apostrophe stays in a word only between two letters, so x'1 splits into x@0 and 1@2.
    // Combining accents belong to their word but take up positions of their own.
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"", ""},
        {" ,.;!", ""},
        {"Hello, world!", "Hello@0 world@7 "},
        {"\tone\t two  ", "one@1 two@6 "},
        {"don't O'Brien", "don't@0 O'Brien@6 "},
        {"'quoted' words'", "quoted@1 words@9 "},
        {"rock 'n' roll", "rock@0 n@6 roll@9 "},
        {"x'1 1'x", "x@0 1@2 1@4 x@6 "},
        {"it''s", "it@0 s@4 "},
        {"Don\u2019t", "Don\u2019t@0 "},
        {"abc123 1995 3rd", "abc123@0 1995@7 3rd@12 "},
        {"caf\u00e9 e\u0301te\u0301", "caf\u00e9@0 e\u0301te\u0301@5 "},
        {"\u041f\u0440\u0438\u0432\u0435\u0442 \u30d5\u30a1\u30a4\u30eb",
         "\u041f\u0440\u0438\u0432\u0435\u0442@0 \u30d5\u30a1\u30a4\u30eb@7 "},
        {"Sa&ve C:\\Windows\\System_32", "Sa@0 ve@3 C@6 Windows@9 System@17 32@24 "},
        {"a.b-c", "a@0 b@2 c@4 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(WordTokenizerTest, EndsAndTheTextLeftAfterAWord) {
    WordTokenizer words(QStringLiteral("one two."));
    EXPECT_EQ(words.PreviousEnd(), -1);
    ASSERT_TRUE(words.Next());
    // End() is one past the last character: "one" covers 0 to 2 and ends at 3. PreviousEnd() stays
    // -1 until there is an earlier word.
    EXPECT_EQ(words.End(), 3);
    EXPECT_EQ(words.PreviousEnd(), -1);
    EXPECT_FALSE(words.AtEnd());
    ASSERT_TRUE(words.Next());
    EXPECT_EQ(words.End(), 7);
    EXPECT_EQ(words.PreviousEnd(), 3);
    EXPECT_FALSE(words.AtEnd()) << "the full stop is left";
    EXPECT_FALSE(words.Next());
    EXPECT_TRUE(words.Word().isEmpty());
    EXPECT_FALSE(words.Next()) << "stays at the end";

    WordTokenizer last(QStringLiteral("one"));
    ASSERT_TRUE(last.Next());
    EXPECT_TRUE(last.AtEnd());
}

// Whether each word repeats the word before it.
std::string Repeats(const QString& text) {
    std::string s;
    for (WordTokenizer words(text); words.Next();)
        s += words.RepeatsPrevious() ? '+' : '.';
    return s;
}

TEST(WordTokenizerTest, ARepeatIsTheSameWordInAnyCaseWithOnlyBlanksBetween) {
    // A number is no repeat, so "10 10" gives no plus, but "3rd 3RD" contains letters and does. A
    // line break between the words also prevents a repeat.
    const struct {
        const char* text;
        const char* repeats;
    } cases[] = {
        {"the the", ".+"},
        {"The the THE", ".++"},
        {"the \t  the", ".+"},
        {"the, the", ".."},
        {"the\r\nthe", ".."},
        {"the then the", "..."},
        {"10 10", ".."},
        {"3rd 3RD", ".+"},
        {"a a a", ".++"},
        {"don't don't", ".+"},
        {"caf\u00e9 CAF\u00c9", ".+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Repeats(QString::fromUtf8(c.text)), c.repeats) << c.text;
}

} // namespace
