// Writes the program's icon in the sizes of the desktop's icon theme:
// icon_sizes SOURCE.png OUTPUT-FOLDER SIZE... makes OUTPUT-FOLDER/NxN/apps/lexicant.png for each
// size. Exits 1 with a message when the source cannot be read or an icon cannot be written.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_sizes SOURCE.png OUTPUT-FOLDER SIZE...\n");
        return 1;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "icon_sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "icon_sizes: not a size: %s\n", argv[i]);
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(output).arg(size);
        const QImage icon =
            source.size() == QSize(size, size)
                ? source
                : source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/lexicant.png"))) {
            std::fprintf(stderr, "icon_sizes: cannot write %s/lexicant.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
