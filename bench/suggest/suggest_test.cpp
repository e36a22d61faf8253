/*
 * Tests the benchmark from its input to its scores: hashing, reading and splitting the typo pairs,
 * reading the labelled words, ranking the word meant, and reading aspell's answers. Most inputs
 * are small texts written in the tests, with expected counts that can be worked out by hand from
 * their lines. Readers that take a path get a temporary file, which the test owns for as long as
 * the path is used. The last test runs the installed aspell and is skipped where the program or
 * its American dictionary is absent.
 */
#include "suggest_data.h"
#include "suggest_score.h"
#include "suggest_systems.h"

#include <QStandardPaths>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using suggest::Case;

// The caller owns the file, since the path is good only while that object lives. The flush matters
// because the reader opens the file by name. EXPECT is used rather than ASSERT, which cannot stand
// in a function that returns a value.
QString WriteTemporary(QTemporaryFile& file, const QByteArray& text) {
    EXPECT_TRUE(file.open());
    file.write(text);
    file.flush();
    return file.fileName();
}

// The published test values of FNV-1a 32: a wrong constant would move every pair to another part.
TEST(SuggestDataTest, HashIsFnv1a32) {
    EXPECT_EQ(suggest::Fnv1a32(""), 0x811c9dc5u);
    EXPECT_EQ(suggest::Fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(suggest::Fnv1a32("foobar"), 0xbf9cf968u);
    EXPECT_EQ(suggest::PartOf(QStringLiteral("a")), suggest::Part::Tuning); // 0x...2c is even
}

// Each row is one line of a pair file. The row ending in "\r" stands for a file with Windows line
// ends, whose carriage return must not become part of the correction.
TEST(SuggestDataTest, OnlyPlainCorrectionsInSmallLettersArePairs) {
    const struct {
        const char* line;
        const char* typo; // nullptr: no pair
        const char* intended;
    } cases[] = {
        {"recieve->receive", "recieve", "receive"},
        {"dont->don't", "dont", "don't"},
        {"abotu->about\r", "abotu", "about"},
        {"teh->the, tea,", nullptr, nullptr},              // several corrections
        {"aparent->apparent, a parent", nullptr, nullptr}, // a reason, or a two-word one
        {"alot->a lot", nullptr, nullptr},
        {"Teh->The", nullptr, nullptr},
        {"1nd->1st", nullptr, nullptr},
        {"->the", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Case> pair = suggest::PlainCorrection(QString::fromUtf8(c.line));
        // ASSERT keeps the two sides in step: past this line a pair exists exactly when the row
        // names a typo, so the null pointers of the other rows are never read.
        ASSERT_EQ(pair.has_value(), c.typo != nullptr) << c.line;
        if (pair) {
            EXPECT_EQ(pair->typo, QLatin1String(c.typo));
            EXPECT_EQ(pair->intended, QLatin1String(c.intended));
        }
    }
}

TEST(SuggestDataTest, PairsAreFilteredSplitAndSampledByHash) {
    QTemporaryFile file;
    const QString path = WriteTemporary(file, "recieve->receive\n"
                                              "teh->the, tea,\n"
                                              "wat->what\n"     // the typo is a word
                                              "abotu->aboutt\n" // the correction is not
                                              "adress->address\n"
                                              "occured->occurred\n"
                                              "seperate->separate\n"
                                              "untill->until\n");
    // "wat" is listed so that its pair falls out as a known typo, and "aboutt" is left out so that
    // its pair falls out for an unknown correction.
    const QStringList words = {QStringLiteral("receive"),  QStringLiteral("wat"),
                               QStringLiteral("what"),     QStringLiteral("address"),
                               QStringLiteral("occurred"), QStringLiteral("separate"),
                               QStringLiteral("until")};
    QString error;
    const std::optional<suggest::Pairs> pairs = suggest::ReadPairs(
        path, [&](const QString& w) { return words.contains(w); }, &error);
    ASSERT_TRUE(pairs) << qPrintable(error);
    // Of 8 lines, "teh" has several corrections, which leaves 7 plain pairs; "wat" and "abotu"
    // then fall out, which leaves 5 to split.
    EXPECT_EQ(pairs->lines, 8);
    EXPECT_EQ(pairs->plain, 7);
    EXPECT_EQ(pairs->typoKnown, 1);
    EXPECT_EQ(pairs->intendedUnknown, 1);
    ASSERT_EQ(pairs->tuning.size() + pairs->heldOut.size(), 5u);
    // The part follows from the typo's hash alone, even for tuning and odd for held out, so adding
    // or moving lines in the file does not move a pair to the other part.
    for (const Case& c : pairs->tuning)
        EXPECT_EQ(suggest::Fnv1a32(c.typo.toUtf8()) % 2, 0u) << qPrintable(c.typo);
    for (const Case& c : pairs->heldOut)
        EXPECT_EQ(suggest::Fnv1a32(c.typo.toUtf8()) % 2, 1u) << qPrintable(c.typo);

    // The sample is the smallest hashes, whatever the order of the file.
    std::vector<Case> all = pairs->tuning;
    all.insert(all.end(), pairs->heldOut.begin(), pairs->heldOut.end());
    // The same cases back to front must give the same sample in the same order.
    std::vector<Case> reversed(all.rbegin(), all.rend());
    const std::vector<Case> sample = suggest::Sample(all, 3);
    ASSERT_EQ(sample.size(), 3u);
    for (size_t i = 0; i < sample.size(); ++i)
        EXPECT_EQ(sample[i].typo, suggest::Sample(reversed, 3)[i].typo);
    // The last case sampled is taken as the one with the largest hash, so this also checks that
    // the sample comes in rising order of hash.
    const quint32 largestTaken = suggest::Fnv1a32(sample[2].typo.toUtf8());
    for (const Case& c : all) {
        const bool taken = std::any_of(sample.begin(), sample.end(),
                                       [&](const Case& s) { return s.typo == c.typo; });
        // Checked both ways: a case in the sample has a hash up to the largest taken, and a case
        // left out has a greater one.
        EXPECT_EQ(taken, suggest::Fnv1a32(c.typo.toUtf8()) <= largestTaken) << qPrintable(c.typo);
    }
    // Asking for more cases than there are gives all 5.
    EXPECT_EQ(suggest::Sample(all, 100).size(), 5u);

    // The predicate accepts every word, so the failure can come only from the file, and the
    // message must name its path.
    EXPECT_FALSE(suggest::ReadPairs(
        path + QStringLiteral(".missing"), [](const QString&) { return true; }, &error));
    EXPECT_TRUE(error.contains(QStringLiteral(".missing")));
}

// The heading line, the empty line and the "false" label add nothing to the counts of real typos.
TEST(SuggestDataTest, LabelsGiveTheWordMeantOfTheirNote) {
    QTemporaryFile file;
    const QString path = WriteTemporary(file, "# word\treal|false\tnote\n"
                                              "aand\treal\tfor and\n"
                                              "allrights\treal\tfor all rights\n"
                                              "test'don't\treal\tfor test; don't\n"
                                              "cancled\treal\tin capitals\n"
                                              "forword\treal\tforward\n"
                                              "emial\treal\tfor e-mail\n"
                                              "colour\tfalse\tBritish spelling\n"
                                              "\n");
    QString error;
    const std::optional<suggest::LabelCases> labels = suggest::ReadLabelCases(path, &error);
    ASSERT_TRUE(labels) << qPrintable(error);
    // The 6 real labels divide into 3 cases, 2 whose note does not begin with "for " ("in
    // capitals" and "forward"), and "e-mail", counted under otherLetters.
    EXPECT_EQ(labels->real, 6);
    EXPECT_EQ(labels->noIntended, 2);
    EXPECT_EQ(labels->otherLetters, 1);
    ASSERT_EQ(labels->cases.size(), 3u);
    EXPECT_EQ(labels->cases[0].intended, QStringLiteral("and"));
    EXPECT_EQ(labels->cases[1].intended, QStringLiteral("all rights"));
    EXPECT_EQ(labels->cases[2].typo, QStringLiteral("test'don't"));
    // The note "for test; don't" is cut at the semicolon; the next check cuts one at a comma.
    EXPECT_EQ(labels->cases[2].intended, QStringLiteral("test"));
    EXPECT_EQ(suggest::IntendedOfNote(QStringLiteral("for creates a, or create")),
              QStringLiteral("creates a"));
}

TEST(SuggestScoreTest, TheWordMeantIsFoundAsWrittenLetterCaseAside) {
    // "All-rights" stands first so that a match that took a hyphen for a space would give 0
    // instead of 2.
    const QStringList list = {QStringLiteral("All-rights"), QStringLiteral("Receive"),
                              QStringLiteral("all rights")};
    EXPECT_EQ(suggest::RankOf(list, QStringLiteral("receive")), 1);
    EXPECT_EQ(suggest::RankOf(list, QStringLiteral("all rights")), 2);
    // A word that is only part of a suggestion does not count as found.
    EXPECT_EQ(suggest::RankOf(list, QStringLiteral("rights")), -1);

    const std::vector<Case> cases = {{QStringLiteral("a"), QStringLiteral("x")},
                                     {QStringLiteral("b"), QStringLiteral("x")},
                                     {QStringLiteral("c"), QStringLiteral("x")},
                                     {QStringLiteral("d"), QStringLiteral("x")}};
    // The word meant is in fourth place and in a capital: too late for the top 3, within the top
    // 5.
    const QStringList fourth = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("X")};
    const suggest::Score s = suggest::ScoreLists(
        cases, {{QStringLiteral("x")}, {QStringLiteral("y"), QStringLiteral("x")}, fourth, {}});
    // The places are 0, 1, 3 and -1, so top1 is 1, top3 is 2 and top5 is 3, each count including
    // the one before. The lists hold 1 + 2 + 4 + 0 = 7 suggestions.
    EXPECT_EQ(s.cases, 4);
    EXPECT_EQ(s.top1, 1);
    EXPECT_EQ(s.top3, 2);
    EXPECT_EQ(s.top5, 3);
    EXPECT_EQ(s.absent, 1);
    EXPECT_EQ(s.suggestions, 7);
}

// aspell's pipe mode: one block a line, ended by an empty line; "&" a list, "#" none, "*" right.
TEST(SuggestSystemsTest, AspellAnswersAreReadBlockByBlock) {
    // Five blocks, with the one for a line without a word being just its empty line. In the last
    // block "*" comes before the first "&" line, so the list must still be taken after a word that
    // was right.
    const QByteArray answers = "@(#) International Ispell Version 3.1.20\n"
                               "& recieve 3 1: receive, receiver, relieve\n"
                               "\n"
                               "*\n"
                               "\n"
                               "# xqzwv 1\n"
                               "\n"
                               "\n" // a line without a word
                               "*\n"
                               "& teh 2 5: the, tech\n" // the first list of the line counts
                               "& wrd 1 9: word\n"
                               "\n";
    QString error;
    const std::optional<suggest::Measured> m = suggest::ParseAspellAnswers(answers, 5, &error);
    ASSERT_TRUE(m) << qPrintable(error);
    ASSERT_EQ(m->lists.size(), 5u);
    EXPECT_EQ(m->lists[0], QStringList({QStringLiteral("receive"), QStringLiteral("receiver"),
                                        QStringLiteral("relieve")}));
    EXPECT_TRUE(m->lists[1].isEmpty());
    EXPECT_TRUE(m->lists[2].isEmpty());
    EXPECT_EQ(m->lists[4], QStringList({QStringLiteral("the"), QStringLiteral("tech")}));
    // The "*" block and the block without any answer; the last block has a "*" too, but its list
    // keeps it from counting.
    EXPECT_EQ(m->accepted, 2);

    EXPECT_FALSE(suggest::ParseAspellAnswers(answers, 6, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("5 lines for 6 words"))) << qPrintable(error);
    // The same answers without their version line are refused, although the number of blocks is
    // right.
    EXPECT_FALSE(suggest::ParseAspellAnswers(answers.mid(answers.indexOf('\n') + 1), 5, &error));
}

// The real aspell, fed words that its pipe mode would take as commands without their "^".
TEST(SuggestSystemsTest, AspellIsFedEveryWordOnItsOwnLine) {
    if (QStandardPaths::findExecutable(QStringLiteral("aspell")).isEmpty())
        GTEST_SKIP() << "aspell is not installed";
    QString error;
    // In pipe mode a line starting with "!" or "*" is a command, and one taken as such would give
    // no block, so the count of lists would no longer match the words.
    const std::optional<suggest::Measured> m = suggest::MeasureAspell(
        QStringLiteral("normal"),
        {QStringLiteral("recieve"), QStringLiteral("!"), QStringLiteral("the"),
         QStringLiteral("*teh"), QStringLiteral("adress")},
        &error);
    // A machine with aspell but no en_US dictionary skips the test; another failure still fails it
    // below.
    if (!m && error.contains(QStringLiteral("en_US")))
        GTEST_SKIP() << "aspell has no American dictionary: " << qPrintable(error);
    ASSERT_TRUE(m) << qPrintable(error);
    ASSERT_EQ(m->lists.size(), 5u);
    // value(0) gives an empty string for an empty list, so the test fails here with a message
    // instead of reading past the end.
    EXPECT_EQ(m->lists[0].value(0), QStringLiteral("receive"));
    EXPECT_TRUE(m->lists[3].contains(QStringLiteral("the")));
    EXPECT_TRUE(m->lists[4].contains(QStringLiteral("address")));
    EXPECT_EQ(m->accepted, 2); // "!" holds no word, "the" is right
    EXPECT_GT(m->restSeconds, 0.0);
}

} // namespace
