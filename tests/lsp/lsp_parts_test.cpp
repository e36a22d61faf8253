// The parts of the language server on their own: the message stream, the text of a document,
// the accelerator of a correction, where a marker goes, and when the project's names change.
#include "lsp/lsp_actions.h"
#include "lsp/lsp_messages.h"
#include "lsp/lsp_text.h"
#include "project/project_vocabulary.h"

#include <gtest/gtest.h>

namespace {

std::vector<IncomingMessage> Split(const QByteArray& bytes, qsizetype piece) {
    MessageSplitter splitter;
    std::vector<IncomingMessage> messages;
    for (qsizetype i = 0; i < bytes.size(); i += piece) {
        splitter.Append(bytes.mid(i, piece));
        while (std::optional<IncomingMessage> message = splitter.Next())
            messages.push_back(*message);
    }
    return messages;
}

// Messages come whole however the stream is cut; faulty headers are said and passed over, and
// the message after them is read.
TEST(LspMessagesTest, TheStreamIsCutIntoMessages) {
    const QByteArray stream = FramedMessage({{"id", 1}}) + "\r\nContent-Type: x\r\n\r\n" +
                              "content-length: 2\r\nContent-Type: utf-8\r\n\r\n{}" +
                              "Content-Length: many\r\n\r\n" + FramedMessage({{"id", "é"}});
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), stream.size()}) {
        const std::vector<IncomingMessage> messages = Split(stream, piece);
        ASSERT_EQ(messages.size(), 5u) << piece;
        EXPECT_EQ(messages[0].body, R"({"id":1})");
        EXPECT_EQ(messages[1].error, "headers without Content-Length");
        EXPECT_EQ(messages[2].body, "{}");
        EXPECT_FALSE(messages[3].error.isEmpty());
        EXPECT_EQ(messages[4].body, QByteArray(R"({"id":"é"})"));
    }
}

// A refused body of its announced length is passed over, and headers without an end are dropped.
TEST(LspMessagesTest, OversizedMessagesArePassedOver) {
    MessageSplitter splitter;
    splitter.Append("Content-Length: " + QByteArray::number(MessageSplitter::kMaxBody + 1) +
                    "\r\n\r\nxyz");
    EXPECT_FALSE(splitter.Next()->error.isEmpty());
    EXPECT_FALSE(splitter.Next()); // "xyz" is the start of the body passed over

    MessageSplitter another;
    another.Append(QByteArray(MessageSplitter::kMaxHeaders + 1, 'x'));
    EXPECT_EQ(another.Next()->error, "headers without an end");
    another.Append(FramedMessage({{"id", 2}}));
    EXPECT_EQ(another.Next()->body, R"({"id":2})");
}

// Columns of a line with a letter of two UTF-8 bytes and one outside the BMP (two UTF-16 units,
// four bytes): "aé😀b".
TEST(LspTextTest, ColumnsAreCountedInTheClientsEncoding) {
    const QString line = QStringLiteral("a\u00e9\U0001F600b");
    const struct {
        PositionEncoding encoding;
        qsizetype client; // the client's column before "b"
    } cases[] = {
        {PositionEncoding::Utf16, 4}, {PositionEncoding::Utf8, 7}, {PositionEncoding::Utf32, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToClientColumn(line, 4, c.encoding), c.client);
        EXPECT_EQ(FromClientColumn(line, c.client, c.encoding), 4);
        EXPECT_EQ(FromClientColumn(line, 99, c.encoding), line.size());
    }
    // Inside a character is its start.
    EXPECT_EQ(FromClientColumn(line, 2, PositionEncoding::Utf8), 1);
    EXPECT_EQ(FromClientColumn(line, 5, PositionEncoding::Utf8), 2);
}

// Edits of the client: which lines they replace and the text they leave, line ends kept.
TEST(LspTextTest, EditsReplaceLines) {
    const struct {
        const char* before;
        int startLine, startColumn, endLine, endColumn;
        const char* insert;
        const char* after;
        qsizetype first, removed, added;
    } cases[] = {
        {"ab\r\ncd\r\nef", 1, 1, 1, 1, "X", "ab\r\ncXd\r\nef", 1, 1, 1},
        {"ab\r\ncd\r\nef", 0, 1, 2, 1, "", "af", 0, 3, 1},
        {"ab\ncd\n", 1, 0, 1, 0, "new\n", "ab\nnew\ncd\n", 1, 1, 2},
        {"ab\ncd", 1, 2, 1, 2, "\nef", "ab\ncd\nef", 1, 1, 2},
        // A position past the end is the end; a line end split by an edit is two.
        {"ab\ncd", 5, 0, 9, 0, "!", "ab\ncd!", 1, 1, 1},
        {"ab\r\ncd", 0, 2, 1, 0, "\r", "ab\rcd", 0, 2, 2},
        {"", 0, 0, 0, 0, "x\ry", "x\ry", 0, 1, 2},
    };
    for (const auto& c : cases) {
        TextLines text(QString::fromLatin1(c.before));
        const TextLines::Replaced replaced =
            text.Replace(c.startLine, c.startColumn, c.endLine, c.endColumn,
                         QString::fromLatin1(c.insert), PositionEncoding::Utf16);
        EXPECT_EQ(text.Text(), QString::fromLatin1(c.after)) << c.before << " + " << c.insert;
        EXPECT_EQ(replaced.first, c.first) << c.before;
        EXPECT_EQ(replaced.removed, c.removed) << c.before;
        EXPECT_EQ(replaced.added, c.added) << c.before;
        EXPECT_EQ(TextLines(text.Text()).Lines(), text.Lines()) << c.after;
    }
}

// A correction keeps the caption's "&" on its letter where a run puts it back, else before the
// letter's first place in the correction.
TEST(LspActionsTest, TheAcceleratorStaysOnItsLetter) {
    const struct {
        const char* word;
        qsizetype at;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"Saev", 2, "Save", "Sav&e"},   // the letter one further on
        {"Fiel", 1, "File", "F&ile"},   // in its place
        {"Opne", 3, "Open", "Op&en"},   // one back
        {"Aoub", 3, "Bau", "&Bau"},     // away from its place: its first, in either case
        {"Xyz", 1, "Abc", "Abc"},       // the letter gone: no "&"
        {"Word", -1, "World", "World"}, // no accelerator
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithAccelerator(c.word, c.at, c.replacement), c.expected) << c.word;
}

// A marker goes after the headers of a form, to the end of a marker line that the file has, or
// first in a text file.
TEST(LspActionsTest, MarkersGoWhereTheyDoNoHarm) {
    const TextLines form(QStringLiteral("VERSION 5.00\r\nBegin VB.Form frmMain\r\n"
                                        "   Caption = \"Saev\"\r\n   Begin VB.Menu mnuFile\r\n"
                                        "   End\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n"
                                        "Option Explicit\r\n"));
    MarkerInsert marker = MarkerFor(form, true, QStringLiteral("Saev"));
    EXPECT_EQ(marker.line, 7);
    EXPECT_EQ(marker.column, 0);
    EXPECT_EQ(marker.text, "' lexicant: ignore Saev\r\n");

    const TextLines marked(QStringLiteral("' lexicant: ignore Wrold\nx = 1"));
    marker = MarkerFor(marked, true, QStringLiteral("Saev"));
    EXPECT_EQ(marker.line, 0);
    EXPECT_EQ(marker.column, 24);
    EXPECT_EQ(marker.text, " Saev");

    marker = MarkerFor(TextLines(QStringLiteral("A wrold\n")), false, QStringLiteral("wrold"));
    EXPECT_EQ(marker.line, 0);
    EXPECT_EQ(marker.text, "lexicant: ignore wrold\n");

    // A module of headers only, its last line without an end.
    marker = MarkerFor(TextLines(QStringLiteral("Attribute VB_Name = \"M\"")), true,
                       QStringLiteral("Qq"));
    EXPECT_EQ(marker.line, 0);
    EXPECT_EQ(marker.column, 23);
    EXPECT_EQ(marker.text, "\n' lexicant: ignore Qq");
}

// Counts of uses matter to a check only where they cross what Knows and InFewPlaces ask.
TEST(LspNamesTest, OnlyJudgementsCount) {
    const auto names = [](int uses, bool declared) {
        ProjectVocabulary v;
        if (declared)
            v.AddLine(QStringLiteral("Dim Total As Long"));
        for (int i = 0; i < uses; ++i)
            v.AddLine(QStringLiteral("x = Total + 1"));
        return v;
    };
    EXPECT_TRUE(names(1, false).SameJudgements(names(2, false)));
    EXPECT_TRUE(names(5, true).SameJudgements(names(7, true)));
    EXPECT_FALSE(names(2, false).SameJudgements(names(3, false))); // known from three uses
    EXPECT_FALSE(names(4, true).SameJudgements(names(5, true)));   // no longer in few places
    EXPECT_FALSE(names(1, false).SameJudgements(names(1, true)));
}

} // namespace
