/*
 * Checks how bytes are split into lines, decoded, encoded and joined again without loss. ReadAll
 * runs a LineReader over a buffer in memory and keeps the lines and their ends side by side, so a
 * test can compare both lists or rebuild the input from them. The encoding tests go through
 * DetectEncoding, DecodeText and EncodeText, and use the same encoding for reading and for writing
 * back. The last tests do the same with real files in the application folder of the test.
 */
#include "common/text_lines.h"

#include "common/vb_error.h"
#include "tests/support/test_app.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// The two lists run in parallel: ends[i] is what closed lines[i], and LineEnd::None marks a last
// line that stops at the end of the data.
struct Read {
    QStringList lines;
    QList<LineEnd> ends;
};

Read ReadAll(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Windows1252) {
    // QBuffer takes a pointer to an array it may change, so it gets a copy, which must outlive the
    // buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, encoding);
    Read read;
    while (!reader.atEnd()) {
        read.lines << reader.readLine();
        // lastEnd speaks of the line just read, so it has to follow readLine.
        read.ends << reader.lastEnd();
    }
    return read;
}

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    QList<LineEnd> ends;
};

TEST(LineReaderTest, SplitsAtEveryKindOfLineEnd) {
    using E = LineEnd;
    // A final line end adds no empty line after it. CR LF is one end, but LF CR is two, so
    // "a\n\rb" has an empty line between a and b.
    const LineCase cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}, {E::CrLf, E::CrLf}},
        {"lf", "a\nb\n", {"a", "b"}, {E::Lf, E::Lf}},
        {"cr", "a\rb\r", {"a", "b"}, {E::Cr, E::Cr}},
        {"last line without end", "a\r\nb", {"a", "b"}, {E::CrLf, E::None}},
        {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}, {E::Cr, E::Lf, E::CrLf, E::None}},
        {"empty lines", "\r\n\n\r", {"", "", ""}, {E::CrLf, E::Lf, E::Cr}},
        {"lf then cr", "a\n\rb", {"a", "", "b"}, {E::Lf, E::Cr, E::None}},
        {"empty file", "", {}, {}},
        {"blanks and tabs kept", " a\t \r\n", {" a\t "}, {E::CrLf}},
    };
    for (const LineCase& c : cases) {
        const Read read = ReadAll(c.bytes);
        EXPECT_EQ(read.lines, c.lines) << c.name;
        EXPECT_EQ(read.ends, c.ends) << c.name;
    }
}

TEST(LineReaderTest, CrLfSplitAcrossReadChunksIsOneEnd) {
    // The reader fills 64 KiB at a time: put the CR last in the first chunk.
    QByteArray bytes(65535, 'x');
    // The x's fill offsets 0 to 65534, so the CR is at 65535 and the LF opens the second chunk.
    // Taken as two ends, they would give three lines instead of two.
    bytes += "\r\nnext\r\n";
    const Read read = ReadAll(bytes);
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0].size(), 65535);
    EXPECT_EQ(read.ends[0], LineEnd::CrLf);
    EXPECT_EQ(read.lines[1], QStringLiteral("next"));
}

TEST(LineReaderTest, LinesLongerThanManyChunksComeWhole) {
    // Long lines are handed over from the reader's buffer: each comes whole, with what follows.
    using E = LineEnd;
    // Only c is a whole number of 64 KiB chunks, and the "x\r" before it moves its CR two bytes
    // into a chunk.
    const QByteArray a(3 * 1024 * 1024 + 17, 'a');
    const QByteArray b(2 * 1024 * 1024 - 1, 'b');
    const QByteArray c(65536 * 20, 'c');
    const LineCase cases[] = {
        {"long, short, long without end",
         a + "\r\nshort\n" + b,
         {QString(a), "short", QString(b)},
         {E::CrLf, E::Lf, E::None}},
        {"short, long, CR",
         "x\r" + c + "\r" + a + "\r\n",
         {"x", QString(c), QString(a)},
         {E::Cr, E::Cr, E::CrLf}},
    };
    for (const LineCase& lc : cases) {
        const Read read = ReadAll(lc.bytes);
        EXPECT_EQ(read.lines, lc.lines) << lc.name;
        EXPECT_EQ(read.ends, lc.ends) << lc.name;
    }
}

TEST(LineReaderTest, ReadingPastTheEndIsError62) {
    QByteArray bytes = "one";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, TextEncoding::Windows1252);
    // This takes the whole input, so the next call has nothing left and must throw.
    reader.readLine();
    try {
        reader.readLine();
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 62);
    }
}

TEST(EncodingTest, Windows1252RoundTripsEveryByte) {
    // Without CR and LF, 254 bytes are left.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += char(b);
    const QString text = DecodeText(all, TextEncoding::Windows1252);
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(EncodeText(text, TextEncoding::Windows1252), all);
    // Windows-1252 assigns no character to 0x81; it becomes U+0081, so that it can be written back
    // as the same byte.
    EXPECT_EQ(DecodeText(QByteArray("\x80\x93\x81"), TextEncoding::Windows1252),
              QString::fromUtf8("\u20ac\u201c\u0081"));
    // In this array 0x80 follows 0x7F, a continuation byte without a lead byte, so it is not valid
    // UTF-8.
    EXPECT_EQ(DetectEncoding(all), TextEncoding::Windows1252);
}

TEST(EncodingTest, DetectsUtf8OnlyWhenValidAndMultibyte) {
    // Pure ASCII is valid UTF-8 too, but counts as Windows-1252. The byte order mark literal is
    // split because the b of "bom" would be read as another hex digit.
    const struct {
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"plain ascii", TextEncoding::Windows1252},
        {"caf\xc3\xa9", TextEncoding::Utf8},
        {"\xef\xbb\xbf"
         "bom",
         TextEncoding::Utf8},
        {"caf\xe9", TextEncoding::Windows1252},       // a lone 1252 byte
        {"\xc0\xaf", TextEncoding::Windows1252},      // overlong
        {"\xed\xa0\x80", TextEncoding::Windows1252},  // surrogate
        {"trailing \xc3", TextEncoding::Windows1252}, // cut sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.bytes.toStdString();
}

TEST(EncodingTest, Utf8LinesRoundTripByteForByte) {
    // The byte order mark has to survive in the text of the first line, or it would be missing
    // from the rebuilt bytes.
    const QByteArray bytes = "\xef\xbb\xbf"
                             "Caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d\r\n"
                             "na\xc3\xafve \xf0\x9f\x98\x80\n";
    const Read read = ReadAll(bytes, TextEncoding::Utf8);
    QByteArray written;
    for (qsizetype i = 0; i < read.lines.size(); ++i)
        written += EncodeText(read.lines[i], TextEncoding::Utf8) + LineEndBytes(read.ends[i]);
    EXPECT_EQ(written, bytes);
}

TEST(EncodingTest, RandomBytesRoundTripThroughTheReader) {
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes;
        // The size runs from 0 to 1999, so empty input is allowed.
        const int size = random.bounded(2000);
        for (int i = 0; i < size; ++i)
            bytes += char(random.bounded(256));
        const TextEncoding encoding = DetectEncoding(bytes);
        const Read read = ReadAll(bytes, encoding);
        QByteArray written;
        for (qsizetype i = 0; i < read.lines.size(); ++i)
            written += EncodeText(read.lines[i], encoding) + LineEndBytes(read.ends[i]);
        EXPECT_EQ(written, bytes) << "round " << round;
    }
}

TEST(EncodingTest, CharactersOutsideWindows1252) {
    EXPECT_TRUE(CanEncode(QString::fromUtf8("\u20ac caf\u00e9"), TextEncoding::Windows1252));
    EXPECT_FALSE(CanEncode(QString::fromUtf8("\u0416"), TextEncoding::Windows1252));
    // EncodeText does not fail on a character it cannot hold but writes a question mark; CanEncode
    // tells beforehand.
    EXPECT_EQ(EncodeText(QString::fromUtf8("a\u0416b"), TextEncoding::Windows1252), "a?b");
}

class OwnFilesTest : public AppFolderTest {};

TEST_F(OwnFilesTest, OwnFilesAreCrLfAndReadBack) {
    const QString path = appFile(QStringLiteral("list.txt"));
    WriteTextFile(path, {QStringLiteral("one"), QString(), QString::fromUtf8("caf\u00e9")});
    // The last line gets its CR LF too, and an empty string becomes an empty line.
    EXPECT_EQ(ReadBytes(path), QByteArray("one\r\n\r\ncaf\xe9\r\n"));
    EXPECT_EQ(ReadTextFile(path),
              QStringList({QStringLiteral("one"), QString(), QString::fromUtf8("caf\u00e9")}));
    // A character that Windows-1252 lacks makes the whole file UTF-8.
    WriteTextFile(path, {QString::fromUtf8("\u0416")});
    EXPECT_EQ(ReadBytes(path), QByteArray("\xd0\x96\r\n"));
    EXPECT_EQ(ReadTextFile(path), QStringList({QString::fromUtf8("\u0416")}));
    // So does text whose Windows-1252 bytes would read back as UTF-8.
    WriteTextFile(path, {QString::fromUtf8("R\u00c3\u00a9sum\u00c3\u00a9")});
    // U+00C3 U+00A9 would be the bytes C3 A9 in Windows-1252, which as UTF-8 read as the single
    // character U+00E9.
    EXPECT_EQ(ReadTextFile(path), QStringList({QString::fromUtf8("R\u00c3\u00a9sum\u00c3\u00a9")}));
}

TEST_F(OwnFilesTest, BinaryFilesAreTheOnesWithANulEarly) {
    WriteBytes(appFile("a.frm"), QByteArray("VERSION 4.00\r\n"));
    // The length is given because the constructor would otherwise stop at the first NUL.
    WriteBytes(appFile("b.frm"), QByteArray("\xfc\x04\0\0binary", 10));
    // The NUL stands at offset 9000, beyond the part that LooksBinary judges by.
    QByteArray late(9000, 'x');
    late += '\0';
    WriteBytes(appFile("c.frm"), late);
    EXPECT_FALSE(LooksBinary(appFile("a.frm")));
    // The file was written as b.frm: the name is found whatever its case.
    EXPECT_TRUE(LooksBinary(appFile("B.FRM")));
    EXPECT_FALSE(LooksBinary(appFile("c.frm")));
}

} // namespace
