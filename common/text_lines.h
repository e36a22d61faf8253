#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>

// Files are bytes. Text is Windows-1252, every byte mapping to one character and back, unless the
// file is valid UTF-8 holding at least one multi-byte sequence, when it is UTF-8. Source files may
// also be in the other code pages that Visual Basic programs were written in (common/code_pages.h);
// each value is the code page's number.
enum class TextEncoding : std::uint16_t {
    Windows1252 = 1252,
    Utf8 = 65001,
    CentralEuropean = 1250,
    Cyrillic = 1251,
    Greek = 1253,
    Turkish = 1254,
    Baltic = 1257,
    Japanese = 932,
    SimplifiedChinese = 936,
    Korean = 949,
    TraditionalChinese = 950,
};

// How a line ended in its file; the end is not part of the line.
enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

// What a byte opens in strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF):
// how many continuation bytes follow (0 for ASCII, -1 for a byte that opens nothing) and the
// range the first of them must be in; the others are 0x80 to 0xBF.
struct Utf8Lead {
    int need;
    unsigned char lo, hi;
};
Utf8Lead Utf8LeadOf(unsigned char b);

QString DecodeText(const QByteArray& bytes, TextEncoding encoding);
QString DecodeText(const char* data, qsizetype size, TextEncoding encoding);
// Characters that the encoding cannot hold become "?".
QByteArray EncodeText(const QString& text, TextEncoding encoding);
bool CanEncode(const QString& text, TextEncoding encoding);
QByteArray LineEndBytes(LineEnd end);

// The encoding of bytes under the rule above.
TextEncoding DetectEncoding(const QByteArray& bytes);
// The encoding of a whole file, read from the device's current position to its end and rewound.
TextEncoding DetectEncoding(QIODevice& device);

// True when the file holds a NUL byte in its first 8,192 bytes: a binary file, never rewritten.
bool LooksBinary(const QString& sPath);

// Reads a device line by line. A line ends at CR LF, LF or CR; a last line without an end counts
// when it is not empty.
class LineReader {
public:
    LineReader(QIODevice& device, TextEncoding encoding);

    bool atEnd();
    QString readLine();                             // 62 when past the end
    QByteArray readRawLine();                       // the same, as bytes
    LineEnd lastEnd() const { return m_lastEnd; }   // how the last line read ended
    LineEnd firstEnd() const { return m_firstEnd; } // the first line end met (None before one)
    TextEncoding encoding() const { return m_encoding; }
    // The bytes of the device that the lines read so far took, line ends included.
    qint64 consumed() const { return m_device.pos() - (m_buffer.size() - m_pos); }

private:
    // Lines at least this long are handed over from the buffer, not copied.
    static constexpr qsizetype kHandOver = 1 << 20;

    bool fill();
    QByteArray takeLine(qsizetype start, qsizetype end);

    QIODevice& m_device;
    TextEncoding m_encoding;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    LineEnd m_lastEnd = LineEnd::None;
    LineEnd m_firstEnd = LineEnd::None;
};

// Writes lines to a device; a failed write throws (61 for a full disk).
class LineWriter {
public:
    LineWriter(QIODevice& device, TextEncoding encoding);
    void writeLine(const QString& line, LineEnd end = LineEnd::CrLf);
    void writeRaw(const QByteArray& bytes);

private:
    QIODevice& m_device;
    TextEncoding m_encoding;
};

// The encoding the program's own files (settings, prefix lists, user.fil, Custom.Dic, the log)
// hold this text in, so that DetectEncoding gives it back: Windows-1252 when every character fits
// and the bytes cannot be taken for UTF-8, UTF-8 otherwise.
TextEncoding OwnFileEncoding(const QString& text);

// The program's own small files: every line of a file, read through the file layer.
QStringList ReadTextFile(const QString& sPath);
// Writes them atomically, each line ended by CR LF, in the encoding that reads back as written.
void WriteTextFile(const QString& sPath, const QStringList& lines);
