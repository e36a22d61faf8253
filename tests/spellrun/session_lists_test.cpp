/*
 * Checks which spellings an ignored word or a change-all entry answers for. Ignored words match
 * letter for letter, while a change entry also serves more capitalised forms of its word. Each
 * test builds its own SessionLists, so no entry carries over.
 */
#include "spellrun/session_lists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives "(none)" when no change is held, which keeps that apart from an empty replacement: "nto"
// changed to "" comes back as "".
std::string Change(const SessionLists& lists, const char* word) {
    const std::optional<QString> to = lists.ChangeFor(QString::fromUtf8(word));
    return to ? to->toStdString() : "(none)";
}

TEST(SessionListsTest, IgnoredWordsAreMatchedAsWritten) {
    SessionLists lists;
    lists.Ignore(QStringLiteral("Helo"));
    lists.Ignore(QStringList{"wrld", "Teh"});
    EXPECT_TRUE(lists.IsIgnored("Helo"));
    EXPECT_TRUE(lists.IsIgnored("wrld"));
    EXPECT_TRUE(lists.IsIgnored("Teh"));
    EXPECT_FALSE(lists.IsIgnored("helo"));
    EXPECT_FALSE(lists.IsIgnored("HELO"));
    EXPECT_FALSE(lists.IsIgnored("Wrld"));
}

// An entry in small letters also answers for Teh and TEH, but mixed forms such as tEH find
// nothing.
TEST(SessionListsTest, ChangeAllFollowsTheCaseOfTheWordFound) {
    SessionLists lists;
    lists.ChangeAll("teh", "the");
    lists.ChangeAll("Wrld", "World");
    lists.ChangeAll("i", "I");
    lists.ChangeAll("nto", "");
    const struct {
        const char* word;
        const char* change;
    } cases[] = {
        {"teh", "the"},
        {"Teh", "The"},
        {"TEH", "THE"},
        {"tEH", "(none)"},
        {"tEh", "(none)"},
        {"Wrld", "World"},
        {"WRLD", "WORLD"},
        {"wrld", "(none)"}, // a capital was given: the word in small letters is
                            // another
        {"I", "I"},         // one capital letter is capitalised, not in capitals
        {"NTO", ""},
        {"Nto", ""},
        {"other", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Change(lists, c.word), c.change) << c.word;
}

TEST(SessionListsTest, ALaterChangeAllWinsAndClearForgetsEverything) {
    SessionLists lists;
    lists.ChangeAll("teh", "ten");
    lists.ChangeAll("teh", "the");
    lists.Ignore(QStringLiteral("Helo"));
    // Asked in capitals, so a form left over from the first entry would show as TEN.
    EXPECT_EQ(Change(lists, "TEH"), "THE");
    lists.Clear();
    EXPECT_EQ(Change(lists, "teh"), "(none)");
    EXPECT_EQ(Change(lists, "TEH"), "(none)");
    EXPECT_FALSE(lists.IsIgnored("Helo"));
}

} // namespace
