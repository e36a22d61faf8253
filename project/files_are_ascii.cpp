#include "project/files_are_ascii.h"

#include "common/do_events.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/vb_error.h"

#include <QFile>

namespace {
constexpr qsizetype kSampleSize = 200;
// Read in small pieces: the test needs only the start of the file, however long its lines.
constexpr qsizetype kPieceSize = 256;
} // namespace

QByteArray TextSample(QIODevice& device) {
    QByteArray sample;
    while (sample.size() < kSampleSize && !device.atEnd()) {
        const QByteArray piece = device.read(kPieceSize);
        if (piece.isEmpty()) {
            if (device.atEnd())
                break;
            throw VbError(57);
        }
        // Lines are joined without their ends: every CR and LF byte belongs to a line end.
        for (const char c : piece)
            if (c != '\r' && c != '\n' && sample.size() < kSampleSize)
                sample.append(c);
        DoEvents();
    }
    return sample;
}

bool SampleLooksBinary(const QByteArray& sample) {
    qsizetype count = 0;
    for (const char c : sample) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code > 122)
            ++count;
    }
    return count * 3 > sample.size();
}

bool FilesAreAscii(const QString& sProjectPath, const QString& sProjectFile) {
    QByteArray sample;
    {
        const auto file = OpenForRead(sProjectPath + sProjectFile);
        sample = TextSample(*file);
    }
    if (!SampleLooksBinary(sample))
        return true;
    const QString name = sProjectFile.toUpper();
    if (name.contains(QLatin1String(".VBP"))) {
        MsgBox(QStringLiteral("This file does not appear to be a VB 4.0 project file.  The "
                              "project may be damaged or saved in a non-ASCII format."),
               vbInformation | vbOKOnly, QStringLiteral("Open Project"));
        return false;
    }
    if (name.contains(QLatin1String(".MAK"))) {
        MsgBox(QStringLiteral("This project appears to have been saved in binary format.  To "
                              "spell check this project you must first save it in Text Format.  "
                              "See your VB user manual for more information."),
               vbInformation | vbOKOnly, QStringLiteral("Open Project"));
        return false;
    }
    return MsgBox(QStringLiteral("The selected file appears to have been saved in a binary "
                                 "format, such as a Word document.  If you spell check a binary "
                                 "formatted file it will become unusable.  Continue loading "
                                 "this file?"),
                  vbExclamation | vbYesNo | vbDefaultButton2, QStringLiteral("Open File")) == vbYes;
}
