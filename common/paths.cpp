#include "common/paths.h"

namespace {

// process-wide: the application folder, set once at start-up (and by tests)
QString g_appPath;

constexpr char16_t kFirstByteMark = 0xDC80; // stands for byte 0x80, up to U+DCFF for 0xFF

// True when the character at i stands for a byte: a lone surrogate of that range, not the second
// half of a pair.
bool IsByteMark(QStringView s, qsizetype i) {
    const char16_t c = s[i].unicode();
    return c >= kFirstByteMark && c <= 0xDCFF && (i == 0 || !s[i - 1].isHighSurrogate());
}

// The length of the well-formed UTF-8 sequence at p (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when there is none.
int Utf8Length(const unsigned char* p, qsizetype left) {
    const unsigned char b = p[0];
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        lo = b == 0xE0 ? 0xA0 : 0x80;
        hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (left < length || p[1] < lo || p[1] > hi)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

} // namespace

void SplitPath(const QString& sPath, QString& sFolder, QString& sFileName) {
    const qsizetype slash = sPath.lastIndexOf(QLatin1Char('/'));
    sFolder = sPath.left(slash + 1);
    sFileName = sPath.mid(slash + 1);
}

const QString& AppPath() {
    return g_appPath;
}

void SetAppPath(const QString& sPath) {
    g_appPath = sPath;
    while (g_appPath.size() > 1 && g_appPath.endsWith(QLatin1Char('/')))
        g_appPath.chop(1);
}

QString AppFile(const QString& sName) {
    return g_appPath + QLatin1Char('/') + sName;
}

QString PathFromNative(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString path;
    path.reserve(size);
    qsizetype run = 0; // start of the well-formed bytes not yet taken
    qsizetype i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8Length(p + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        path += QString::fromUtf8(bytes.constData() + run, i - run);
        path += QChar(char16_t(kFirstByteMark + (p[i] - 0x80)));
        run = ++i;
    }
    path += QString::fromUtf8(bytes.constData() + run, size - run);
    return path;
}

QByteArray NativePath(const QString& sPath) {
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < sPath.size(); ++i) {
        if (!IsByteMark(sPath, i))
            continue;
        bytes += QStringView(sPath).mid(run, i - run).toUtf8();
        bytes += char(0x80 + (sPath[i].unicode() - kFirstByteMark));
        run = i + 1;
    }
    if (run == 0)
        return sPath.toUtf8();
    bytes += QStringView(sPath).mid(run).toUtf8();
    return bytes;
}

QString DisplayPath(const QString& sPath) {
    QString shown = sPath;
    for (qsizetype i = 0; i < sPath.size(); ++i)
        if (IsByteMark(sPath, i))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}
