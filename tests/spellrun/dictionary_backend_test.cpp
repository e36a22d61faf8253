#include "spellrun/dictionary_backend.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each distinct word is searched once, and what was found is forgotten with the dictionary that
// found it: the American dictionary offers "color" for "colr", the British one does not.
TEST(DictionaryBackendTest, SuggestionsAreKeptUntilTheDictionaryChanges) {
    const QString us = QStringLiteral("/usr/share/hunspell/en_US");
    const QString gb = QStringLiteral("/usr/share/hunspell/en_GB");
    if (!QFile::exists(gb + QStringLiteral(".dic")))
        GTEST_SKIP() << "the British dictionary is not installed";
    DictionaryBackend backend;
    backend.SetMainFile(us);
    const QStringList american = backend.Suggest(QStringLiteral("colr"));
    EXPECT_TRUE(american.contains(QStringLiteral("color")));
    EXPECT_EQ(backend.Suggest(QStringLiteral("colr")), american);

    backend.SetMainFile(gb);
    EXPECT_FALSE(backend.Suggest(QStringLiteral("colr")).contains(QStringLiteral("color")));
    backend.SetMainFile(us);
    EXPECT_EQ(backend.Suggest(QStringLiteral("colr")), american);
}

// Two words run together are a name written as code when both are words of their own and nothing
// is one slip from the whole; prose run together, a slip and a word in capitals are not.
TEST(DictionaryBackendTest, NamesRunTogetherAreToldFromSlips) {
    const struct {
        const char* word;
        bool name;
    } cases[] = {
        {"datatable", true},      {"parentnodes", true},
        {"Jackpotmachine", true}, {"everytime", false}, // "every" is among the words text uses most
        {"misstyped", false},                           // one slip from "mistyped"
        {"skipable", false},                            // an ending, not a word
        {"DATATABLE", false},     {"database", false},  // in capitals; a word
        {"datatabel", false},     {"upto", false},      // no two words; too short
    };
    DictionaryBackend backend;
    for (const auto& c : cases)
        EXPECT_EQ(backend.NamesRunTogether(QString::fromLatin1(c.word)), c.name) << c.word;
}

} // namespace
