#include "common/code_pages.h"

#include "common/text_lines.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

const char* ConverterName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Windows1252:
        return "windows-1252";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::CentralEuropean:
        return "windows-1250";
    case TextEncoding::Cyrillic:
        return "windows-1251";
    case TextEncoding::Greek:
        return "windows-1253";
    case TextEncoding::Turkish:
        return "windows-1254";
    case TextEncoding::Baltic:
        return "windows-1257";
    case TextEncoding::Japanese:
        return "windows-932";
    case TextEncoding::SimplifiedChinese:
        return "windows-936";
    case TextEncoding::Korean:
        return "windows-949";
    case TextEncoding::TraditionalChinese:
        return "windows-950";
    }
    return "windows-1252";
}

// One converter of each kind per thread: opening one costs more than a line's decoding.
QStringDecoder& Decoder(TextEncoding encoding) {
    thread_local std::map<TextEncoding, QStringDecoder> decoders;
    auto it = decoders.find(encoding);
    if (it == decoders.end())
        it = decoders
                 .emplace(encoding, QStringDecoder(ConverterName(encoding),
                                                   QStringConverter::Flag::Stateless))
                 .first;
    return it->second;
}

// How a double-byte code page pairs its bytes, and which lead bytes open its common characters
// (punctuation, kana, Hangul, the most frequent ideographs).
struct DoubleByte {
    TextEncoding encoding;
    unsigned char leadLow, leadHigh;
    bool (*trail)(unsigned char);
    std::array<std::pair<unsigned char, unsigned char>, 2> common;
};

bool JapaneseLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

const DoubleByte kDoubleByte[] = {
    {TextEncoding::Japanese,
     0x81,
     0xFC,
     [](unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; },
     {{{0x81, 0x84}, {0x88, 0x9F}}}},
    {TextEncoding::SimplifiedChinese,
     0x81,
     0xFE,
     [](unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; },
     {{{0xA1, 0xA3}, {0xB0, 0xD7}}}},
    {TextEncoding::TraditionalChinese,
     0x81,
     0xFE,
     [](unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); },
     {{{0xA1, 0xA3}, {0xA4, 0xC6}}}},
    {TextEncoding::Korean,
     0x81,
     0xFE,
     [](unsigned char b) {
         return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
     },
     {{{0xA1, 0xA3}, {0xB0, 0xC8}}}},
};

// The share of a double-byte reading's characters that are common ones; -1 when the bytes are
// not that code page.
double DoubleByteScore(const QByteArray& bytes, const DoubleByte& page) {
    QStringDecoder decoder(ConverterName(page.encoding), QStringConverter::Flag::Stateless);
    // A few bytes that are no characters of the code page do not make it another one.
    const QString text = decoder.decode(bytes);
    const qsizetype invalid = text.count(QChar(0xFFFD));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    double common = 0;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80)
            continue;
        ++characters;
        const bool lead = page.encoding == TextEncoding::Japanese
                              ? JapaneseLead(b)
                              : (b >= page.leadLow && b <= page.leadHigh);
        if (lead && i + 1 < n && page.trail(p[i + 1])) {
            for (const auto& [low, high] : page.common)
                if (b >= low && b <= high)
                    common += 1;
            ++i;
        } else if (page.encoding == TextEncoding::Japanese && b >= 0xA1 && b <= 0xDF) {
            // Half-width katakana, common in older Japanese programs, in words of two or more
            // (a lone "©" or "°" of Western text is no katakana).
            const auto kana = [&](qsizetype k) {
                return k >= 0 && k < n && p[k] >= 0xA1 && p[k] <= 0xDF;
            };
            if (kana(i - 1) || kana(i + 1))
                common += 0.9;
        }
    }
    if (characters == 0 || invalid * 20 > characters)
        return -1;
    return common / double(characters);
}

// Korean and Simplified Chinese share their byte ranges: the most frequent Hangul syllables tell
// Korean text apart.
double HangulShare(const QByteArray& bytes) {
    static const QString frequent =
        QStringLiteral("이다는을의에하가고지서습니를한기로수시일도있으사인어자대것요정리보");
    QStringDecoder decoder(ConverterName(TextEncoding::Korean), QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    qsizetype hangul = 0, hits = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        ++hangul;
        hits += frequent.contains(c) ? 1 : 0;
    }
    return hangul == 0 ? 0 : double(hits) / double(hangul);
}

// Letter frequencies of Russian and Greek text, the most frequent letters of each.
double LetterFit(const QString& text, const QString& frequent) {
    qsizetype letters = 0, hits = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || !c.isLetter())
            continue;
        ++letters;
        hits += frequent.contains(c.toLower()) ? 1 : 0;
    }
    return letters == 0 ? 0 : double(hits) / double(letters);
}

// The share of the bytes above 127 that stand in words made of such bytes only: Cyrillic and
// Greek words, which Western languages, with their few accented letters, do not make.
double NonLatinShare(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype high = 0, inHighWords = 0;
    const auto isAsciiLetter = [](unsigned char b) {
        return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    };
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0xC0 && !isAsciiLetter(p[i])) {
            high += p[i] >= 0x80 ? 1 : 0;
            ++i;
            continue;
        }
        qsizetype j = i, highHere = 0;
        bool ascii = false;
        while (j < n && (p[j] >= 0xC0 || isAsciiLetter(p[j]))) {
            ascii = ascii || p[j] < 0x80;
            highHere += p[j] >= 0x80 ? 1 : 0;
            ++j;
        }
        high += highHere;
        if (!ascii && highHere >= 2)
            inHighWords += highHere;
        i = j;
    }
    return high == 0 ? 0 : double(inHighWords) / double(high);
}

// How many characters of a single-byte reading are not letters yet stand between two letters: a
// sign of the wrong code page (Polish read as Windows-1252 gives "¹" and "³" inside words).
qsizetype SymbolsInWords(const QString& text) {
    qsizetype bad = 0;
    const auto wordy = [&text](qsizetype k) {
        return k >= 0 && k < text.size() && (text[k].isLetter() || text[k].unicode() >= 0x80);
    };
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= 0x80 && !c.isLetter() && wordy(i - 1) && wordy(i + 1) &&
            (text[i - 1].isLetter() || text[i + 1].isLetter()))
            ++bad;
    }
    return bad;
}

bool ValidUtf8WithMultibyte(const QByteArray& bytes) {
    return DetectEncoding(bytes) == TextEncoding::Utf8;
}

} // namespace

QString DecodeCodePage(const char* data, qsizetype size, TextEncoding encoding) {
    return Decoder(encoding).decode(QByteArrayView(data, size));
}

QByteArray EncodeCodePage(const QString& text, TextEncoding encoding, bool* fits) {
    QStringEncoder encoder(ConverterName(encoding), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (fits)
        *fits = !encoder.hasError();
    return bytes;
}

namespace {

// The code page of bytes above 127 that are not UTF-8: a double-byte page, Cyrillic, Greek,
// Central European, else Western European.
TextEncoding LegacyCodePage(const QByteArray& bytes) {
    // Double-byte text: nearly all of its characters in the common ranges of one code page.
    TextEncoding best = TextEncoding::Windows1252;
    double bestScore = 0.75;
    for (const DoubleByte& page : kDoubleByte) {
        const double score = DoubleByteScore(bytes, page);
        if (score > bestScore) {
            best = page.encoding;
            bestScore = score;
        }
    }
    if (best == TextEncoding::SimplifiedChinese && HangulShare(bytes) >= 0.25 &&
        DoubleByteScore(bytes, kDoubleByte[3]) >= 0.75)
        best = TextEncoding::Korean;
    if (best != TextEncoding::Windows1252)
        return best;

    // Words of letters above 127 only: Cyrillic or Greek, by their most frequent letters.
    if (NonLatinShare(bytes) >= 0.5) {
        const double russian =
            LetterFit(DecodeCodePage(bytes.constData(), bytes.size(), TextEncoding::Cyrillic),
                      QStringLiteral("оеаинтсрвлкмдпу"));
        const double greek =
            LetterFit(DecodeCodePage(bytes.constData(), bytes.size(), TextEncoding::Greek),
                      QStringLiteral("αοιετσνηυρπκμλς"));
        if (std::max(russian, greek) >= 0.4)
            return russian >= greek ? TextEncoding::Cyrillic : TextEncoding::Greek;
    }

    // Central European letters that Windows-1252 reads as symbols inside words.
    const qsizetype western = SymbolsInWords(DecodeText(bytes, TextEncoding::Windows1252));
    if (western > 0 && SymbolsInWords(DecodeCodePage(bytes.constData(), bytes.size(),
                                                     TextEncoding::CentralEuropean)) < western)
        return TextEncoding::CentralEuropean;
    return TextEncoding::Windows1252;
}

} // namespace

TextEncoding DetectCodePage(const QByteArray& bytes) {
    if (std::none_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return TextEncoding::Windows1252;
    if (ValidUtf8WithMultibyte(bytes))
        return TextEncoding::Utf8;
    return LegacyCodePage(bytes);
}

TextEncoding DetectCodePage(QIODevice& device) {
    // One pass a piece at a time gathers the lines that hold bytes above 127, as far as a
    // megabyte of them; UTF-8 or not is then decided over the whole file, and the other code
    // pages on those lines. Memory stays bounded whatever the size of the file, and a file of
    // ASCII alone is read once.
    constexpr qsizetype kSampleSize = 1 << 20;
    const qint64 start = device.pos();
    QByteArray sample;
    while (sample.size() < kSampleSize) {
        const QByteArray piece = device.read(1 << 16);
        if (piece.isEmpty())
            break;
        const char* data = piece.constData();
        const qsizetype n = piece.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (static_cast<unsigned char>(data[i]) < 0x80)
                continue;
            // The line around it, within the piece (a line cut by the piece's edge is a
            // shorter line of the sample).
            qsizetype from = i, to = i;
            while (from > 0 && data[from - 1] != '\n' && data[from - 1] != '\r')
                --from;
            while (to < n && data[to] != '\n' && data[to] != '\r')
                ++to;
            sample.append(data + from, to - from);
            sample.append('\n');
            i = to;
        }
    }
    device.seek(start);
    if (sample.isEmpty())
        return TextEncoding::Windows1252;
    if (DetectEncoding(device) == TextEncoding::Utf8)
        return TextEncoding::Utf8;
    return LegacyCodePage(sample);
}

QList<TextEncoding> CodePageChoices() {
    return {TextEncoding::Windows1252,
            TextEncoding::Utf8,
            TextEncoding::CentralEuropean,
            TextEncoding::Cyrillic,
            TextEncoding::Greek,
            TextEncoding::Turkish,
            TextEncoding::Baltic,
            TextEncoding::Japanese,
            TextEncoding::SimplifiedChinese,
            TextEncoding::Korean,
            TextEncoding::TraditionalChinese};
}

QString CodePageLabel(TextEncoding encoding) {
    const char* name = "";
    switch (encoding) {
    case TextEncoding::Windows1252:
        name = "Western European";
        break;
    case TextEncoding::Utf8:
        name = "Unicode (UTF-8)";
        break;
    case TextEncoding::CentralEuropean:
        name = "Central European";
        break;
    case TextEncoding::Cyrillic:
        name = "Cyrillic";
        break;
    case TextEncoding::Greek:
        name = "Greek";
        break;
    case TextEncoding::Turkish:
        name = "Turkish";
        break;
    case TextEncoding::Baltic:
        name = "Baltic";
        break;
    case TextEncoding::Japanese:
        name = "Japanese (Shift-JIS)";
        break;
    case TextEncoding::SimplifiedChinese:
        name = "Simplified Chinese (GBK)";
        break;
    case TextEncoding::Korean:
        name = "Korean";
        break;
    case TextEncoding::TraditionalChinese:
        name = "Traditional Chinese (Big5)";
        break;
    }
    return QString::number(int(encoding)) + QLatin1Char(' ') + QLatin1String(name);
}

std::optional<TextEncoding> CodePageFromOption(const QString& sOption) {
    bool number = false;
    const int page = sOption.section(QLatin1Char(' '), 0, 0).toInt(&number);
    if (!number)
        return std::nullopt;
    for (const TextEncoding encoding : CodePageChoices())
        if (int(encoding) == page)
            return encoding;
    return std::nullopt;
}

TextEncoding SourceEncoding(QIODevice& device, const QString& sOption) {
    if (const auto chosen = CodePageFromOption(sOption))
        return *chosen;
    return DetectCodePage(device);
}

namespace {

// The length of the strict UTF-8 sequence at p; 0 when the byte opens none, which the decoder
// then turns into one U+FFFD.
qsizetype Utf8SequenceLength(const unsigned char* p, qsizetype n) {
    const Utf8Lead lead = Utf8LeadOf(p[0]);
    if (lead.need < 0)
        return 0;
    unsigned char lo = lead.lo, hi = lead.hi;
    for (qsizetype k = 1; k <= lead.need; ++k) {
        if (k >= n || p[k] < lo || p[k] > hi)
            return 0;
        lo = 0x80, hi = 0xBF;
    }
    return lead.need + 1;
}

// Where each character of a UTF-8 line starts among its bytes, as the line's decoding reads
// them: a valid sequence is one character (two UTF-16 units above U+FFFF), any other byte one
// U+FFFD of its own; the line's size closes the list.
std::vector<qsizetype> Utf8Starts(const QByteArray& raw) {
    std::vector<qsizetype> starts;
    starts.reserve(std::size_t(raw.size()) + 1);
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
    for (qsizetype i = 0; i < raw.size();) {
        const qsizetype length = Utf8SequenceLength(p + i, raw.size() - i);
        starts.push_back(i);
        if (length == 4)
            starts.push_back(i);
        i += std::max<qsizetype>(length, 1);
    }
    starts.push_back(raw.size());
    return starts;
}

// The same for any code page: decoded byte by byte, a character is complete when the decoder
// gives it out.
std::vector<qsizetype> DecodedStarts(const QByteArray& raw, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return Utf8Starts(raw);
    std::vector<qsizetype> starts;
    starts.reserve(std::size_t(raw.size()) + 1);
    QStringDecoder decoder(ConverterName(encoding), QStringConverter::Flag::ConvertInitialBom);
    qsizetype characterStart = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QString piece = decoder.decode(QByteArrayView(raw.constData() + i, 1));
        const qsizetype got = piece.size();
        for (qsizetype k = 0; k < got; ++k)
            starts.push_back(characterStart);
        if (got > 0)
            characterStart = i + 1;
    }
    // Bytes that end the line without completing a character stay after its last character.
    starts.push_back(characterStart);
    return starts;
}

} // namespace

QByteArray SpliceEncoded(const QByteArray& raw, const QString& sOld, const QString& sNew,
                         TextEncoding encoding) {
    qsizetype prefix = 0;
    while (prefix < sOld.size() && prefix < sNew.size() && sOld[prefix] == sNew[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < sOld.size() - prefix && suffix < sNew.size() - prefix &&
           sOld[sOld.size() - 1 - suffix] == sNew[sNew.size() - 1 - suffix])
        ++suffix;
    // A character above U+FFFF is spliced whole, never half of it.
    if (prefix > 0 && prefix < sOld.size() && sOld[prefix].isLowSurrogate())
        --prefix;
    if (suffix > 0 && sOld[sOld.size() - suffix].isLowSurrogate())
        --suffix;
    // Where each character of the old text starts among the raw bytes.
    const std::vector<qsizetype> starts = DecodedStarts(raw, encoding);
    if (qsizetype(starts.size()) != sOld.size() + 1) // not read from these bytes: encode it whole
        return EncodeText(sNew, encoding);
    const qsizetype from = starts[std::size_t(prefix)];
    const qsizetype to = starts[std::size_t(sOld.size() - suffix)];
    return raw.left(from) + EncodeText(sNew.mid(prefix, sNew.size() - prefix - suffix), encoding) +
           raw.mid(to);
}
