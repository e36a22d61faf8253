// The code-page detector and the line splicer. The input is a file's bytes: the detectors must
// name a code page, the line reader must give back every byte (lines and their ends), and in
// every code page a line with nothing corrected comes back byte for byte, while a corrected word
// leaves the bytes around it as they were.
#include "fuzz_support.h"

#include "common/code_pages.h"
#include "common/text_lines.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The bytes of an ASCII word among the raw bytes, found as the n-th run of ASCII letters that
// decodes as itself: [from, to) in raw and [start, end) in text; false when there is none.
bool NthAsciiWord(const QByteArray& raw, const QString& text, unsigned n, qsizetype& from,
                  qsizetype& to, qsizetype& start, qsizetype& end) {
    QList<std::pair<qsizetype, qsizetype>> words;
    for (qsizetype i = 0; i < text.size();) {
        if (!IsAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && IsAsciiLetter(text[j]))
            ++j;
        words.append({i, j});
        i = j;
    }
    if (words.isEmpty())
        return false;
    std::tie(start, end) = words[qsizetype(n % unsigned(words.size()))];
    // Only a word whose bytes stand once in the line, so that its place among the bytes is known.
    const QByteArray bytes = text.mid(start, end - start).toLatin1();
    from = raw.indexOf(bytes);
    if (from < 0 || raw.indexOf(bytes, from + 1) >= 0)
        return false;
    to = from + bytes.size();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TextEncoding detected = DetectCodePage(bytes);
    if (!CodePageChoices().contains(detected) && detected != TextEncoding::Windows1252 &&
        detected != TextEncoding::Utf8)
        PropertyFailed("the detector named no code page of the choices");
    (void)DetectEncoding(bytes);

    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // The detector of a file samples its lines with bytes above 127, and may judge a broken pair
    // at the very end otherwise than the detector of bytes: it must name a choice and rewind.
    const TextEncoding ofFile = DetectCodePage(device);
    if (device.pos() != 0 || (!CodePageChoices().contains(ofFile) &&
                              ofFile != TextEncoding::Windows1252 && ofFile != TextEncoding::Utf8))
        PropertyFailed("the file's detection named no choice or did not rewind");
    LineReader reader(device, ofFile);
    QByteArray again;
    QList<QByteArray> lines;
    while (!reader.atEnd()) {
        const QByteArray raw = reader.readRawLine();
        again += raw + LineEndBytes(reader.lastEnd());
        if (reader.consumed() != again.size())
            PropertyFailed("the reader's count of bytes taken is wrong");
        lines.append(raw);
    }
    if (again != bytes)
        PropertyFailed("the lines and their ends do not give back the file");

    // One code page an input, chosen by its first byte: every code page is tried across the
    // inputs, and an input costs one code page's conversions.
    QList<TextEncoding> encodings = CodePageChoices();
    for (const TextEncoding e : {TextEncoding::Windows1252, TextEncoding::Utf8})
        if (!encodings.contains(e))
            encodings.append(e);
    const TextEncoding encoding = encodings[size > 0 ? data[0] % encodings.size() : 0];
    const unsigned pick = size > 0 ? data[size - 1] : 0;
    for (const QByteArray& raw : lines) {
        const QString text = DecodeText(raw, encoding);
        if (SpliceEncoded(raw, text, text, encoding) != raw)
            PropertyFailed("a line with nothing corrected did not come back byte for byte");
        qsizetype from = 0, to = 0, start = 0, end = 0;
        if (!NthAsciiWord(raw, text, pick, from, to, start, end))
            continue;
        QString corrected = text;
        corrected.replace(start, end - start, QStringLiteral("world"));
        const QByteArray spliced = SpliceEncoded(raw, text, corrected, encoding);
        if (spliced != raw.left(from) + "world" + raw.mid(to))
            PropertyFailed("a correction changed bytes outside its word");
    }
    return 0;
}
