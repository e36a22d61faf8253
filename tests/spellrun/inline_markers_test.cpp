/*
 * Tests two functions: MarkerWords, which draws the words to ignore out of a line that carries a
 * marker, and MarkedKnown, which tells whether such a set covers a word in the letters it is
 * written in.
 */
#include "spellrun/inline_markers.h"

#include <gtest/gtest.h>

namespace {

TEST(InlineMarkers, TheWordsAMarkerNames) {
    // The marker's own name comes back first, spelled as on the line, and a line without a marker
    // gives an empty list.
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"' lexicant: ignore Wrold Saev", {"lexicant", "Wrold", "Saev"}},
        {"x = 1 ' LEXICANT: Ignore  stcok, Helo.", {"LEXICANT", "stcok", "Helo"}},
        {"Rem lexicant:ignore recieve", {"lexicant", "recieve"}},
        {"# lexicant: ignore \"Helo\",", {"lexicant", "Helo"}},
        {"' lexicant: ignore", {"lexicant"}},
        {"' lexicant is a spell checker; ignore this", {}},
        {"' lexicant: ignored words", {}}, // "ignore" must be a word of its own
        {"' notlexicant: ignore x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MarkerWords(QString::fromUtf8(c.line)), c.words);
    }
}

TEST(InlineMarkers, AWordMarkedInSmallLettersIsKnownCapitalisedToo) {
    const QSet<QString> marked{"saev", "Wrold"};
    EXPECT_TRUE(MarkedKnown(marked, "saev"));
    EXPECT_TRUE(MarkedKnown(marked, "Saev"));
    EXPECT_TRUE(MarkedKnown(marked, "SAEV"));
    // An entry in small letters covers "Saev" and "SAEV" but no other mix of capitals.
    EXPECT_FALSE(MarkedKnown(marked, "sAev"));
    EXPECT_TRUE(MarkedKnown(marked, "Wrold"));
    EXPECT_FALSE(MarkedKnown(marked, "wrold"));
    EXPECT_FALSE(MarkedKnown({}, "saev"));
}

} // namespace
