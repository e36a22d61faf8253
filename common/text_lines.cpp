/*
 * Turns the bytes of text files into lines and back. For reading, the encoding is first detected
 * as UTF-8 or Windows-1252; LineReader then cuts raw lines out of a buffer filled in 64 KiB
 * chunks, notes how each one ended and decodes it. For writing, LineWriter encodes each line and
 * adds its end. ReadTextFile and WriteTextFile join these steps for whole files, and the remaining
 * code pages go to DecodeCodePage and EncodeCodePage.
 */
#include "common/text_lines.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/vb_error.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

#include <array>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five undefined ones map to the C1 controls.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of a character, or -1 when it has none. U+20AC is found at index 0 of the
// table and gives 0x80; U+0080 is in no slot and gives -1.
int ToWindows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == c)
            return 0x80 + i;
    return -1;
}

// Checks UTF-8 strictly (no overlong forms, no surrogates, nothing above U+10FFFF), across
// chunks.
class Utf8Checker {
public:
    void feed(const unsigned char* p, qsizetype n) {
        for (qsizetype i = 0; i < n && m_valid; ++i)
            step(p[i]);
    }
    // A sequence still waiting for bytes counts as not valid, so a text that ends inside a
    // character fails.
    bool valid() const { return m_valid && m_pending == 0; }
    bool sawMultibyte() const { return m_multibyte; }

private:
    // Takes one byte. For E2 82 AC the lead E2 sets m_pending to 2, and the next two bytes bring
    // it back to 0.
    void step(unsigned char b) {
        if (m_pending == 0) {
            if (b < 0x80)
                return;
            m_multibyte = true;
            const Utf8Lead lead = Utf8LeadOf(b);
            if (lead.need <= 0) {
                m_valid = false;
                return;
            }
            m_pending = lead.need;
            m_lo = lead.lo, m_hi = lead.hi;
            return;
        }
        if (b < m_lo || b > m_hi) {
            m_valid = false;
            return;
        }
        // Only the second byte of a sequence can have a narrowed range; the ones after it may be
        // anything from 0x80 to 0xBF.
        m_lo = 0x80, m_hi = 0xBF;
        --m_pending;
    }

    int m_pending = 0;
    unsigned char m_lo = 0x80, m_hi = 0xBF;
    bool m_valid = true;
    bool m_multibyte = false;
};

} // namespace

// Gives how many bytes must follow a lead byte and the range of the first of them; -1 means that
// the byte cannot start a character. The narrowed ranges after E0 and F0 shut out overlong forms,
// after ED surrogates, and after F4 values above U+10FFFF.
Utf8Lead Utf8LeadOf(unsigned char b) {
    if (b < 0x80)
        return {0, 0x80, 0xBF};
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b >= 0xE0 && b <= 0xEF)
        return {2, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
    if (b >= 0xF0 && b <= 0xF4)
        return {3, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
    return {-1, 0, 0};
}

QString DecodeText(const char* data, qsizetype size, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        // Stateless and keeping a byte-order mark, so that every line comes back as it was.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        return decoder(QByteArrayView(data, size));
    }
    if (encoding != TextEncoding::Windows1252)
        return DecodeCodePage(data, size, encoding);
    // One byte gives exactly one character here, so the text gets its final size at once and is
    // filled in place.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? kHighTable[b - 0x80] : char16_t(b);
    }
    return text;
}

QString DecodeText(const QByteArray& bytes, TextEncoding encoding) {
    return DecodeText(bytes.constData(), bytes.size(), encoding);
}

QByteArray EncodeText(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    if (encoding != TextEncoding::Windows1252)
        return EncodeCodePage(text, encoding, nullptr);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = ToWindows1252(in[i]);
        // A character without a byte becomes "?", and one stored as a surrogate pair becomes two.
        // CanEncode tells beforehand whether this would happen.
        bytes[i] = b < 0 ? '?' : char(b);
    }
    return bytes;
}

bool CanEncode(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return true;
    if (encoding != TextEncoding::Windows1252) {
        bool fits = true;
        EncodeCodePage(text, encoding, &fits);
        return fits;
    }
    for (const QChar c : text)
        if (ToWindows1252(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray LineEndBytes(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf:
        return QByteArrayLiteral("\r\n");
    case LineEnd::Lf:
        return QByteArrayLiteral("\n");
    case LineEnd::Cr:
        return QByteArrayLiteral("\r");
    case LineEnd::None:
        break;
    }
    // No bytes for LineEnd::None, so a last line read without an end can be written back without
    // one.
    return {};
}

TextEncoding DetectEncoding(const QByteArray& bytes) {
    Utf8Checker checker;
    checker.feed(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    // Plain ASCII is valid UTF-8 too, but without a multibyte character it is reported as
    // Windows-1252, which reads those bytes the same way.
    return checker.valid() && checker.sawMultibyte() ? TextEncoding::Utf8
                                                     : TextEncoding::Windows1252;
}

TextEncoding DetectEncoding(QIODevice& device) {
    const qint64 start = device.pos();
    Utf8Checker checker;
    while (true) {
        const QByteArray chunk = device.read(1 << 16);
        if (chunk.isEmpty())
            break;
        checker.feed(reinterpret_cast<const unsigned char*>(chunk.constData()), chunk.size());
        if (!checker.valid())
            break;
    }
    // Goes back to where detection began, so that the caller can read the same bytes as text.
    device.seek(start);
    return checker.valid() && checker.sawMultibyte() ? TextEncoding::Utf8
                                                     : TextEncoding::Windows1252;
}

bool LooksBinary(const QString& sPath) {
    const auto file = OpenForRead(sPath);
    // Only the first 8192 bytes are looked at; a zero byte further on does not count.
    return file->read(8192).contains('\0');
}

LineReader::LineReader(QIODevice& device, TextEncoding encoding)
    : m_device(device), m_encoding(encoding) {}

// Drops the bytes already taken and appends the next chunk. This moves the buffer's contents and
// sets m_pos to 0, so positions and pointers from before the call no longer hold.
bool LineReader::fill() {
    if (m_eof)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const QByteArray chunk = m_device.read(1 << 16);
    if (chunk.isEmpty()) {
        m_eof = true;
        return false;
    }
    m_buffer.append(chunk);
    return true;
}

bool LineReader::atEnd() {
    while (m_pos >= m_buffer.size())
        if (!fill())
            return true;
    return false;
}

QByteArray LineReader::readRawLine() {
    if (atEnd())
        throw VbError(ErrInputPastEnd);
    qsizetype scanFrom = m_pos;
    while (true) {
        const char* base = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype i = scanFrom;
        while (i < size && base[i] != '\r' && base[i] != '\n')
            ++i;
        // No end yet, or a CR at the end of the buffer that an unread LF may follow: read more.
        if (i == size || (base[i] == '\r' && i + 1 == size && !m_eof)) {
            // The scan position is kept relative to m_pos because fill() shifts the buffer: with
            // m_pos 10 and i 25, the scan goes on at 15 rather than starting the line again.
            const qsizetype offset = i - m_pos;
            // At the end of the input, the rest is a last line without an end. If a CR was waiting
            // for its LF instead, m_eof is now set and the next round takes the CR as the line's
            // end.
            if (!fill() && i == size) {
                const qsizetype start = m_pos;
                m_pos = m_buffer.size();
                m_lastEnd = LineEnd::None;
                return takeLine(start, m_buffer.size());
            }
            scanFrom = m_pos + offset;
            continue;
        }
        // m_pos must stand behind the line end before takeLine runs, since takeLine keeps what
        // follows from there. For "ab\r\ncd" the line is bytes 0 to 2 and m_pos becomes 4.
        const qsizetype start = m_pos;
        if (base[i] == '\n') {
            m_lastEnd = LineEnd::Lf;
            m_pos = i + 1;
        } else if (i + 1 < size && base[i + 1] == '\n') {
            m_lastEnd = LineEnd::CrLf;
            m_pos = i + 2;
        } else {
            m_lastEnd = LineEnd::Cr;
            m_pos = i + 1;
        }
        // Remembers the first line end found; later ones leave it alone.
        if (m_firstEnd == LineEnd::None)
            m_firstEnd = m_lastEnd;
        return takeLine(start, i);
    }
}

// The bytes from `start` to `end` of the buffer. A line that fills the buffer from its start (a
// long one, read over many chunks) is handed over rather than copied, what follows it kept.
QByteArray LineReader::takeLine(qsizetype start, qsizetype end) {
    // Handing over needs a line that starts at 0, because truncate can only cut off the tail.
    if (start > 0 || m_buffer.size() < kHandOver)
        return QByteArray(m_buffer.constData() + start, end - start);
    QByteArray line = std::move(m_buffer);
    // The rest is copied out before the line is cut, and it becomes the new buffer, so reading
    // goes on at 0.
    m_buffer = line.mid(m_pos);
    m_pos = 0;
    line.truncate(end);
    return line;
}

QString LineReader::readLine() {
    // Lines can be split before decoding because the bytes of CR and LF never occur inside a
    // multibyte UTF-8 character.
    const QByteArray raw = readRawLine();
    return DecodeText(raw, m_encoding);
}

LineWriter::LineWriter(QIODevice& device, TextEncoding encoding)
    : m_device(device), m_encoding(encoding) {}

void LineWriter::writeLine(const QString& line, LineEnd end) {
    // Two writes, so that a long line is not copied once more to join its end.
    writeRaw(EncodeText(line, m_encoding));
    writeRaw(LineEndBytes(end));
}

void LineWriter::writeRaw(const QByteArray& bytes) {
    // A short write counts as a failure just as an error does.
    if (m_device.write(bytes) != bytes.size())
        ThrowWriteError(m_device);
}

QStringList ReadTextFile(const QString& sPath) {
    const auto file = OpenForRead(sPath);
    LineReader reader(*file, DetectEncoding(*file));
    QStringList lines;
    while (!reader.atEnd())
        lines.append(reader.readLine());
    return lines;
}

TextEncoding OwnFileEncoding(const QString& text) {
    // Text such as "RÃ©sumÃ©" fits Windows-1252, but its bytes would read back as "Résumé".
    if (CanEncode(text, TextEncoding::Windows1252) &&
        DetectEncoding(EncodeText(text, TextEncoding::Windows1252)) == TextEncoding::Windows1252)
        return TextEncoding::Windows1252;
    return TextEncoding::Utf8;
}

void WriteTextFile(const QString& sPath, const QStringList& lines) {
    SafeWriter out(sPath);
    // One encoding is chosen for all lines together. Joining them with a line feed keeps the end
    // of one line and the start of the next from looking like a single UTF-8 character.
    LineWriter writer(out.device(), OwnFileEncoding(lines.join(QLatin1Char('\n'))));
    for (const QString& line : lines)
        writer.writeLine(line);
    // An exception before this point leaves the old file as it was.
    out.commit();
}
