#include "common/file_system.h"

#include "common/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace {

bool Exists(const QString& sPath) {
    // QFileInfo follows links; a dangling link still names something.
    const QFileInfo fi(sPath);
    return fi.exists() || fi.isSymLink();
}

QString Join(const QString& sFolder, const QString& sName) {
    if (sFolder.isEmpty())
        return sName;
    if (sFolder.endsWith(QLatin1Char('/')))
        return sFolder + sName;
    return sFolder + QLatin1Char('/') + sName;
}

// The entry of sFolder whose name equals sName ignoring case; the first in byte order wins.
QString MatchIgnoringCase(const QString& sFolder, const QString& sName) {
    const QDir dir(sFolder.isEmpty() ? QStringLiteral(".") : sFolder);
    QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(entries.begin(), entries.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    for (const QString& entry : entries)
        if (entry.compare(sName, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

[[noreturn]] void ThrowOpenError(const QString& sPath) {
    const QFileInfo fi(sPath);
    if (!fi.absoluteDir().exists())
        throw VbError(ErrPathNotFound);
    if (!fi.exists())
        throw VbError(ErrFileNotFound);
    if (fi.isDir())
        throw VbError(ErrPathFileAccess);
    throw VbError(ErrPermissionDenied);
}

} // namespace

QString ResolvePath(const QString& sPath) {
    if (sPath.isEmpty() || Exists(sPath))
        return sPath;
    const QStringList parts = sPath.split(QLatin1Char('/'));
    QString resolved = sPath.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    bool matching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) {
            // A closing "/" stays; doubled ones collapse.
            if (i == parts.size() - 1 && i > 0)
                resolved = Join(resolved, QString());
            continue;
        }
        QString name = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..") &&
            !Exists(Join(resolved, part))) {
            const QString match = MatchIgnoringCase(resolved, part);
            if (match.isEmpty())
                matching = false;
            else
                name = match;
        }
        resolved = Join(resolved, name);
    }
    return resolved;
}

bool FileExists(const QString& sPath) {
    // Only regular files count: a device or a pipe could hand out bytes without end, or none.
    const QFileInfo fi(ResolvePath(sPath));
    return fi.exists() && fi.isFile();
}

bool DirExists(const QString& sPath) {
    return QFileInfo(ResolvePath(sPath)).isDir();
}

bool PathExists(const QString& sPath) {
    return !sPath.isEmpty() && Exists(ResolvePath(sPath));
}

bool IsReadOnly(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (!Exists(path))
        throw VbError(ErrFileNotFound);
    return !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

void ClearReadOnly(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (!Exists(path))
        throw VbError(ErrFileNotFound);
    if (!QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner))
        throw VbError(ErrPermissionDenied);
}

void MakeDir(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (Exists(path))
        throw VbError(ErrPathFileAccess);
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists())
        throw VbError(ErrPathNotFound);
    if (!QDir().mkdir(path))
        throw VbError(ErrPathFileAccess);
}

void DeleteFile(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    const QFileInfo fi(path);
    if (!Exists(path) || fi.isDir())
        throw VbError(ErrFileNotFound);
    if (!QFile::remove(path))
        throw VbError(ErrPermissionDenied);
}

void CopyFile(const QString& sSource, const QString& sDest) {
    const std::unique_ptr<QFile> in = OpenForRead(sSource);
    SafeWriter out(sDest);
    QByteArray chunk;
    while (!(chunk = in->read(1 << 16)).isEmpty()) {
        if (out.device().write(chunk) != chunk.size())
            ThrowWriteError(out.device());
    }
    if (in->error() != QFileDevice::NoError)
        throw VbError(57);
    out.commit();
}

std::unique_ptr<QFile> OpenForRead(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (sPath.isEmpty())
        throw VbError(ErrBadFileName);
    if (QFileInfo(path).isDir())
        throw VbError(ErrPathFileAccess);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        ThrowOpenError(path);
    return file;
}

std::unique_ptr<QFile> OpenForWrite(const QString& sPath) {
    if (sPath.isEmpty())
        throw VbError(ErrBadFileName);
    const QString path = ResolvePath(sPath);
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists())
        throw VbError(ErrPathNotFound);
    if (fi.isDir())
        throw VbError(ErrPathFileAccess);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(ErrPermissionDenied);
    return file;
}

SafeWriter::SafeWriter(const QString& sPath)
    : m_path(ResolvePath(sPath)), m_file(std::make_unique<QSaveFile>(m_path)) {
    const QFileInfo fi(m_path);
    if (!fi.absoluteDir().exists())
        throw VbError(ErrPathNotFound);
    if (fi.isDir())
        throw VbError(ErrPathFileAccess);
    if (!m_file->open(QIODevice::WriteOnly))
        throw VbError(fi.exists() && !fi.isWritable() ? ErrPermissionDenied : ErrPathFileAccess);
}

SafeWriter::~SafeWriter() {
    if (m_file->isOpen())
        m_file->cancelWriting();
}

QIODevice& SafeWriter::device() {
    return *m_file;
}

void SafeWriter::commit() {
    // QSaveFile's commit passes over a failure of its own last flush, so a write that failed
    // part-way in the buffered tail would replace the old file with a short one: flush first.
    const bool flushed = m_file->flush();
    const int flushErrno = errno;
    if (flushed && m_file->error() == QFileDevice::NoError && m_file->commit())
        return;
    const int err = flushed ? errno : flushErrno;
    if (m_file->error() == QFileDevice::ResourceError || err == ENOSPC || err == EFBIG ||
        err == EDQUOT)
        throw VbError(ErrDiskFull);
    throw VbError(ErrPathFileAccess);
}

void ThrowWriteError(const QIODevice& device) {
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if ((file && file->error() == QFileDevice::ResourceError) || errno == ENOSPC ||
        errno == EFBIG || errno == EDQUOT)
        throw VbError(ErrDiskFull);
    throw VbError(57);
}
