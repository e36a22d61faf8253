#include "project/files_are_ascii.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/prompts.h"
#include "common/vb_error.h"

#include <QFile>

#include <algorithm>

#include <QStringDecoder>

namespace {
constexpr qsizetype kSampleSize = 200;
// Enough bytes for 200 characters of UTF-8, four bytes at most each.
constexpr qsizetype kSampleBytes = 4 * kSampleSize;
// Read in small pieces: the test needs only the start of the file, however long its lines.
constexpr qsizetype kPieceSize = 256;

// The sample as the characters of a UTF-8 text, when its bytes are UTF-8 holding at least one
// character beyond ASCII (a last character cut off by the sample's end is left out); else null.
QString Utf8Characters(const QByteArray& sample) {
    if (std::none_of(sample.begin(), sample.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {};
    // A character cut off by the end of the sample: up to three bytes of it stand at the end.
    for (qsizetype cut = 0; cut <= 3 && cut <= sample.size(); ++cut) {
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = strict.decode(sample.left(sample.size() - cut));
        if (!strict.hasError())
            return text;
    }
    return {};
}
} // namespace

QByteArray TextSample(QIODevice& device) {
    QByteArray sample;
    while (sample.size() < kSampleBytes && !device.atEnd()) {
        const QByteArray piece = device.read(kPieceSize);
        if (piece.isEmpty()) {
            if (device.atEnd())
                break;
            throw VbError(57);
        }
        // Lines are joined without their ends: every CR and LF byte belongs to a line end.
        for (const char c : piece)
            if (c != '\r' && c != '\n' && sample.size() < kSampleBytes)
                sample.append(c);
    }
    return sample;
}

bool SampleLooksBinary(const QByteArray& sample) {
    // A UTF-8 text counts its characters, and its letters and signs beyond ASCII are text: a
    // file in Cyrillic or Japanese is no binary file. Other files count bytes.
    const QString characters = Utf8Characters(sample);
    qsizetype count = 0;
    qsizetype size = 0;
    if (!characters.isNull()) {
        const QList<uint> codes = characters.toUcs4();
        size = std::min<qsizetype>(codes.size(), kSampleSize);
        for (qsizetype i = 0; i < size; ++i) {
            const uint code = codes[i];
            if (code < 32 || (code > 122 && code < 128) ||
                (code >= 128 && !QChar::isPrint(char32_t(code))))
                ++count;
        }
    } else {
        size = std::min<qsizetype>(sample.size(), kSampleSize);
        for (qsizetype i = 0; i < size; ++i) {
            const auto code = static_cast<unsigned char>(sample[i]);
            if (code < 32 || code > 122)
                ++count;
        }
    }
    return count * 3 > size;
}

bool FilesAreAscii(const QString& sProjectPath, const QString& sProjectFile, Prompts& prompts) {
    QByteArray sample;
    {
        const auto file = OpenForRead(sProjectPath + sProjectFile);
        sample = TextSample(*file);
    }
    if (!SampleLooksBinary(sample))
        return true;
    const QString name = sProjectFile.toUpper();
    if (name.contains(QLatin1String(".VBP"))) {
        prompts.Ask(QStringLiteral("This file does not appear to be a VB 4.0 project file.  The "
                                   "project may be damaged or saved in a non-ASCII format."),
                    vbInformation | vbOKOnly, QStringLiteral("Open Project"));
        return false;
    }
    if (name.contains(QLatin1String(".MAK"))) {
        prompts.Ask(
            QStringLiteral("This project appears to have been saved in binary format.  To "
                           "spell check this project you must first save it in Text Format.  "
                           "See your VB user manual for more information."),
            vbInformation | vbOKOnly, QStringLiteral("Open Project"));
        return false;
    }
    return prompts.Ask(
               QStringLiteral("The selected file appears to have been saved in a binary "
                              "format, such as a Word document.  If you spell check a binary "
                              "formatted file it will become unusable.  Continue loading "
                              "this file?"),
               vbExclamation | vbYesNo | vbDefaultButton2, QStringLiteral("Open File")) == vbYes;
}
