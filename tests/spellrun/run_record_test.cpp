// What a run did, as Run Results and the end of the log give it: the changed stretches of a
// corrected piece, the record's text, and the lines around an entry's line.

#include "spellrun/run_record.h"

#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Stretches = std::vector<std::pair<QString, QString>>;

TEST(RunRecordTest, APieceIsSplitIntoTheStretchesThatChanged) {
    const struct {
        const char* before;
        const char* after;
        Stretches changed;
    } cases[] = {
        {"Teh quik fox", "The quick fox", {{"Teh", "The"}, {"quik", "quick"}}},
        {"Helo, wrold.", "Hello, world.", {{"Helo", "Hello"}, {"wrold", "world"}}},
        {"no change", "no change", {}},
        // A caption keeps its accelerator inside the word.
        {"Sa&ev", "Sav&e", {{"Sa&ev", "Sav&e"}}},
        {"Don't worrry", "Don't worry", {{"worrry", "worry"}}},
        // One word into two, and a correction by hand over several words.
        {"alot of", "a lot of", {{"alot", "a lot"}}},
        {"It is teh best off all", "It is the best of all", {{"teh", "the"}, {"off", "of"}}},
        // A deleted repeat takes the word before it along, or the one after at the start.
        {"see the the end", "see the end", {{"the the", "the"}}},
        {"sat on the the mat.", "sat on the mat.", {{"the the", "the"}}},
        {"The the end", "The end", {{"The the", "The"}}},
        {"the the the", "the", {{"the the the", "the"}}},
        {"  x", "x", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangedStretches(QString::fromUtf8(c.before), QString::fromUtf8(c.after)),
                  c.changed)
            << c.before;
}

TEST(RunRecordTest, TheTextListsChangesWordsAndFilesNotSavedAsTheLogDoes) {
    RunRecord record;
    EXPECT_TRUE(record.Empty());
    record.NotePiece("/p/Main.frm", 12, "Teh quik fox", "The quick fox");
    record.NotePiece("/p/Gone.bas", 3, "wrold", "world");
    record.NoteWord(KeptAs::IgnoredAll, "frmItem", "/p/Main.frm", 4);
    record.NoteWord(KeptAs::IgnoredAll, "frmItem", "/p/Main.frm", 9); // noted once
    record.NoteWord(KeptAs::Added, "Lexicant", "/p/Main.frm", 5);
    record.NoteWord(KeptAs::IgnoredInProject, "VBX", "/p/Main.frm", 6);
    record.NoteWord(KeptAs::AddedToWordList, "Retrun", "/p/Main.frm", 7);
    record.NoteNotSaved("/p/Gone.bas", "changes aborted when the run was cancelled");
    EXPECT_FALSE(record.Empty());
    EXPECT_TRUE(record.IsNotSaved("/p/Gone.bas"));
    EXPECT_FALSE(record.IsNotSaved("/p/Main.frm"));
    EXPECT_EQ(
        record.Lines(),
        QStringList({"Run Results: ", "Changed: /p/Main.frm, line 12: Teh  to: The",
                     "Changed: /p/Main.frm, line 12: quik  to: quick",
                     "Changed (not saved): /p/Gone.bas, line 3: wrold  to: world",
                     "Ignored for this run: frmItem", "Added to the custom dictionary: Lexicant",
                     "Ignored in the project: VBX", "Added to the project's word list: Retrun",
                     "Not saved: /p/Gone.bas (changes aborted when the run was cancelled)"}));
}

class LinesAroundTest : public AppFolderTest {};

TEST_F(LinesAroundTest, TheLinesAroundALineAsTheRunReadThem) {
    const QString path = workFile("Notes.txt");
    WriteBytes(path, "one\r\ntwo\r\nthr\xe9\x65\r\nfour\r\nfive\r\nsix");
    const struct {
        qint64 line;
        qint64 first;
        QStringList lines;
    } cases[] = {
        {1, 1, {"one", "two", "thr\u00e9e"}},
        {3, 1, {"one", "two", "thr\u00e9e", "four", "five"}},
        {6, 4, {"four", "five", "six"}},
        {9, 7, {}},
    };
    for (const auto& c : cases) {
        const FileLines around = LinesAround(path, c.line, 2, "Automatic");
        EXPECT_EQ(around.first, c.first) << c.line;
        EXPECT_EQ(around.lines, c.lines) << c.line;
    }
    EXPECT_THROW(LinesAround(workFile("Missing.txt"), 1, 2, "Automatic"), std::exception);
}

} // namespace
