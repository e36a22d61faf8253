#pragma once

#include "common/text_lines.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// The code pages of source files beside Windows-1252 and UTF-8: decoded and encoded through the
// platform's converters. Bytes a code page cannot decode become U+FFFD; characters it cannot hold
// become its substitute byte, and *fits (when given) turns false.
QString DecodeCodePage(const char* data, qsizetype size, TextEncoding encoding);
QByteArray EncodeCodePage(const QString& text, TextEncoding encoding, bool* fits);

// The code page of a source file's bytes: UTF-8 when they are valid UTF-8 with a multi-byte
// sequence; Windows-1252 when they hold no byte above 127; otherwise the code page whose reading
// of the bytes looks most like text (Japanese, Chinese, Korean pairs of bytes in their common
// ranges, Cyrillic or Greek words, Central European letters), Windows-1252 when none does clearly.
TextEncoding DetectCodePage(const QByteArray& bytes);
// The same for a whole file, read from the device's current position to its end and rewound.
TextEncoding DetectCodePage(QIODevice& device);

// The choices of the "Code page" option, "Automatic" aside, in the order shown.
QList<TextEncoding> CodePageChoices();
// How a code page is shown: "932 Japanese (Shift-JIS)".
QString CodePageLabel(TextEncoding encoding);
// The code page an option names ("932"), or none for "Automatic" or a value not known.
std::optional<TextEncoding> CodePageFromOption(const QString& sOption);
// The encoding of a source file under the option: the one it names, else the detected one.
TextEncoding SourceEncoding(QIODevice& device, const QString& sOption);

// The bytes of a line after a correction: the line's own bytes where its text did not change, and
// only the changed characters encoded anew, so that a code page's bytes that do not come back
// through decoding and encoding stay as they were.
QByteArray SpliceEncoded(const QByteArray& raw, const QString& sOld, const QString& sNew,
                         TextEncoding encoding);
