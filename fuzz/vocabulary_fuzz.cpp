// The project vocabulary: a source file's bytes read for the names its code declares and uses.
// Reading the file whole, from a device or line by line must know the same names, and a name is
// known whatever its letter case.
#include "fuzz_support.h"

#include "common/text_lines.h"
#include "project/project_vocabulary.h"

#include <QBuffer>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    ProjectVocabulary byLine;
    {
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        LineReader reader(device, TextEncoding::Windows1252);
        while (!reader.atEnd()) {
            const QByteArray raw = reader.readRawLine();
            byLine.AddLineBytes(std::string_view(raw.constData(), std::size_t(raw.size())));
        }
    }
    ProjectVocabulary byDevice;
    {
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        byDevice.AddLinesOf(device);
    }
    const ProjectVocabulary read =
        ProjectVocabulary::Read({ScratchFile(QStringLiteral("Fuzz.bas"), bytes)});
    const bool binary = bytes.left(8192).contains('\0');
    ProjectVocabulary merged;
    merged.Merge(byLine);
    merged.Merge(byDevice);

    // Every run of word characters of the input, as a string or remark could hold it.
    static const QRegularExpression word(QStringLiteral("\\w+"));
    const QString text = DecodeText(bytes, TextEncoding::Windows1252);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured();
        const bool known = byLine.Knows(name);
        if (byDevice.Knows(name) != known)
            PropertyFailed("the device and the lines give different names");
        // A file with a NUL byte near its start is binary, and read for no names.
        if (known && !binary && !read.Knows(name))
            PropertyFailed("reading the file lost a name");
        if (known && !merged.Knows(name))
            PropertyFailed("a merge lost a name");
        // Visual Basic's names are ASCII, and known in any letter case.
        bool ascii = true;
        for (const QChar c : name)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii &&
            (byLine.Knows(name.toUpper()) != known || byLine.Knows(name.toLower()) != known))
            PropertyFailed("a name is known in one letter case only");
    }
    return 0;
}
