#include "common/file_system.h"

#include "common/paths.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names go to the system as their exact bytes (common/paths.h), never through Qt's own file
// classes, which decode every name as UTF-8 and lose the bytes that are not.
QByteArray Native(const QString& sPath) {
    return NativePath(sPath);
}

bool Stat(const QString& sPath, struct stat& st) {
    return ::stat(Native(sPath).constData(), &st) == 0;
}

bool Exists(const QString& sPath) {
    // The link itself, not what it names: a dangling link still names something.
    struct stat st {};
    return ::lstat(Native(sPath).constData(), &st) == 0;
}

bool IsDir(const QString& sPath) {
    struct stat st {};
    return Stat(sPath, st) && S_ISDIR(st.st_mode);
}

bool IsRegular(const QString& sPath) {
    struct stat st {};
    return Stat(sPath, st) && S_ISREG(st.st_mode);
}

// The folder that holds sPath: "." for a bare name, "/" for a name at the top.
QString FolderOf(const QString& sPath) {
    QString path = sPath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The path made absolute against the current folder and cleaned of "." and "..", by its text.
QString AbsoluteClean(const QString& sPath) {
    if (sPath.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(sPath);
    char* current = ::getcwd(nullptr, 0);
    const QString folder = current ? PathFromNative(QByteArray(current)) : QString();
    ::free(current);
    return QDir::cleanPath(folder + QLatin1Char('/') + sPath);
}

// The path with its links and "." and ".." resolved; empty when it does not exist.
QString RealPath(const QString& sPath) {
    char* real = ::realpath(Native(sPath).constData(), nullptr);
    if (!real)
        return {};
    const QString path = PathFromNative(QByteArray(real));
    ::free(real);
    return path;
}

QString Join(const QString& sFolder, const QString& sName) {
    if (sFolder.isEmpty())
        return sName;
    if (sFolder.endsWith(QLatin1Char('/')))
        return sFolder + sName;
    return sFolder + QLatin1Char('/') + sName;
}

// One folder's entries by their case-folded name, the first in byte order for each, with what
// tells whether the folder has changed since it was listed.
struct FolderListing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    bool racy = false; // listed too soon after a change to be trusted again
    QHash<QString, QString> byFoldedName;
};

bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Listings are shared by every thread that resolves names (the check's workers do); a folder
// whose modification or change time differs from its listing's is listed again.
class FolderCache {
public:
    static FolderCache& Instance() {
        // process-wide: the folder listings, shared by every thread under their lock
        static FolderCache cache;
        return cache;
    }

    // The entry of sFolder whose name equals sName ignoring case; empty when none does.
    QString match(const QString& sFolder, const QString& sName) {
        const QString folder = sFolder.isEmpty() ? QStringLiteral(".") : sFolder;
        struct stat st {};
        if (::stat(Native(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return {};
        const QMutexLocker lock(&m_mutex);
        auto it = m_listings.find(folder);
        if (it == m_listings.end() || it->racy || it->device != st.st_dev ||
            it->inode != st.st_ino || !Same(it->modified, st.st_mtim) ||
            !Same(it->changed, st.st_ctim)) {
            // A bounded cache: a program resolves names in a handful of folders at a time.
            if (m_listings.size() >= kMaxFolders)
                m_listings.clear();
            it = m_listings.insert(folder, List(folder, st));
        }
        return it->byFoldedName.value(sName.toCaseFolded());
    }

    // The program changed the folder's entries itself: its listing is made again when next used,
    // even where the folder's times cannot tell the change.
    void forget(const QString& sFolder) {
        const QMutexLocker lock(&m_mutex);
        m_listings.remove(sFolder.isEmpty() ? QStringLiteral(".") : sFolder);
    }

    void forgetFolderOf(const QString& sPath) {
        const qsizetype slash = sPath.lastIndexOf(QLatin1Char('/'));
        if (slash < 0) {
            forget(QString());
            return;
        }
        // Both spellings a caller may use for the folder: with and without its closing "/".
        forget(sPath.left(slash));
        forget(sPath.left(slash + 1));
    }

private:
    static constexpr qsizetype kMaxFolders = 512;

    static FolderListing List(const QString& sFolder, const struct stat& st) {
        FolderListing listing;
        listing.device = st.st_dev;
        listing.inode = st.st_ino;
        listing.modified = st.st_mtim;
        listing.changed = st.st_ctim;
        timespec taken{};
        ::clock_gettime(CLOCK_REALTIME, &taken);
        // The file system stamps times by the tick: a folder changed within the last ticks may
        // change again without its times showing it, so such a listing serves one lookup only.
        listing.racy = Millis(taken) - std::min(Millis(st.st_mtim), Millis(st.st_ctim)) < 50;
        std::vector<QByteArray> entries;
        if (DIR* dir = ::opendir(Native(sFolder).constData())) {
            while (const dirent* entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..")
                    entries.push_back(name);
            }
            ::closedir(dir);
        }
        std::sort(entries.begin(), entries.end());
        // A name is found by its own text first. A name that is not UTF-8 is found as well by
        // its bytes read as Windows-1252, as a project file written on Windows names it, and
        // by the text Qt's file dialogs and command lines make of it (U+FFFD for each such
        // byte); a name of the folder that is that text itself comes first.
        const auto add = [&listing](const QString& key, const QString& entry) {
            const QString folded = key.toCaseFolded();
            if (!listing.byFoldedName.contains(folded))
                listing.byFoldedName.insert(folded, entry);
        };
        for (const QByteArray& entry : entries)
            add(PathFromNative(entry), PathFromNative(entry));
        for (const QByteArray& entry : entries) {
            const QString name = PathFromNative(entry);
            if (name.toUtf8() == entry)
                continue; // UTF-8 throughout
            add(DecodeText(entry, TextEncoding::Windows1252), name);
            add(QString::fromUtf8(entry), name);
        }
        return listing;
    }

    static qint64 Millis(const timespec& t) {
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    QMutex m_mutex;
    QHash<QString, FolderListing> m_listings;
};

[[noreturn]] void ThrowOpenError(const QString& sPath) {
    if (!IsDir(FolderOf(sPath)))
        throw VbError(ErrPathNotFound);
    if (!Exists(sPath))
        throw VbError(ErrFileNotFound);
    if (IsDir(sPath))
        throw VbError(ErrPathFileAccess);
    throw VbError(ErrPermissionDenied);
}

// A failure of the write, flush or close of a file being written, by its errno.
[[noreturn]] void ThrowWriteErrno(int err) {
    if (err == ENOSPC || err == EFBIG || err == EDQUOT)
        throw VbError(ErrDiskFull);
    throw VbError(ErrPathFileAccess);
}

// process-wide: the flush that tests make fail
std::atomic<SyncCall> g_syncCall{nullptr};

int Sync(int fd) {
    const SyncCall call = g_syncCall.load();
    return call ? call(fd) : ::fsync(fd);
}

// The file that writing to sPath changes: the path itself, or the file its links lead to.
QString FollowLinks(const QString& sPath) {
    QString path = sPath;
    for (int depth = 0;; ++depth) {
        struct stat st {};
        if (::lstat(Native(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        if (depth >= 40)
            throw VbError(ErrPathFileAccess); // a loop of links
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t size = ::readlink(Native(path).constData(), target.data(), target.size());
        if (size < 0 || size >= target.size())
            throw VbError(ErrPathFileAccess);
        target.truncate(size);
        const QString to = PathFromNative(target);
        // A relative target is read from the link's own folder.
        path = to.startsWith(QLatin1Char('/'))
                   ? to
                   : QDir::cleanPath(FolderOf(path) + QLatin1Char('/') + to);
    }
}

} // namespace

QString ResolvePath(const QString& sPath) {
    // The system names nothing by a path this long, and looking it up folder by folder would
    // cost in proportion to the square of its length.
    if (sPath.isEmpty() || sPath.size() >= PATH_MAX || Exists(sPath))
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
            const QString match = FolderCache::Instance().match(resolved, part);
            if (match.isEmpty())
                matching = false;
            else
                name = match;
        }
        resolved = Join(resolved, name);
    }
    return resolved;
}

bool IsOutsideFolder(const QString& sPath, const QString& sFolder) {
    return IsOutsideTop(sPath, FolderTop(sFolder));
}

// Links followed where they exist, so that a link inside the folder to a file elsewhere is
// outside; a missing file or folder is judged by its path, "../" climbed.
QString FolderTop(const QString& sFolder) {
    const QString folder = ResolvePath(sFolder);
    const QString realFolder = RealPath(folder);
    QString top = realFolder.isEmpty() ? AbsoluteClean(folder) : realFolder;
    if (!top.endsWith(QLatin1Char('/')))
        top += QLatin1Char('/');
    return top;
}

bool IsOutsideTop(const QString& sPath, const QString& sTop) {
    const QString path = ResolvePath(sPath);
    const QString real = RealPath(path);
    const QString file = real.isEmpty() ? AbsoluteClean(path) : real;
    return !file.startsWith(sTop);
}

bool FileExists(const QString& sPath) {
    // Only regular files count: a device or a pipe could hand out bytes without end, or none.
    return !sPath.isEmpty() && IsRegular(ResolvePath(sPath));
}

bool DirExists(const QString& sPath) {
    return !sPath.isEmpty() && IsDir(ResolvePath(sPath));
}

bool PathExists(const QString& sPath) {
    return !sPath.isEmpty() && Exists(ResolvePath(sPath));
}

bool IsReadOnly(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (!Exists(path))
        throw VbError(ErrFileNotFound);
    struct stat st {};
    return !Stat(path, st) || !(st.st_mode & S_IWUSR);
}

FileLook LookAtFile(const QString& sPath) {
    struct stat st {};
    if (sPath.isEmpty() || !Stat(ResolvePath(sPath), st) || !S_ISREG(st.st_mode))
        return {};
    return FileLook{true, !(st.st_mode & S_IWUSR)};
}

void ClearReadOnly(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    struct stat st {};
    if (!Stat(path, st))
        throw VbError(ErrFileNotFound);
    if (::chmod(Native(path).constData(), (st.st_mode & 07777) | S_IWUSR) != 0)
        throw VbError(ErrPermissionDenied);
}

void MakeDir(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (Exists(path))
        throw VbError(ErrPathFileAccess);
    if (!IsDir(FolderOf(path)))
        throw VbError(ErrPathNotFound);
    const bool made = ::mkdir(Native(path).constData(), 0777) == 0;
    FolderCache::Instance().forgetFolderOf(path);
    if (!made)
        throw VbError(ErrPathFileAccess);
}

void DeleteFile(const QString& sPath) {
    const QString path = ResolvePath(sPath);
    if (!Exists(path) || IsDir(path))
        throw VbError(ErrFileNotFound);
    const bool removed = ::unlink(Native(path).constData()) == 0;
    FolderCache::Instance().forgetFolderOf(path);
    if (!removed)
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
    if (sPath.isEmpty())
        throw VbError(ErrBadFileName);
    const QString path = ResolvePath(sPath);
    struct stat info {};
    const bool exists = Stat(path, info);
    if (exists && S_ISDIR(info.st_mode))
        throw VbError(ErrPathFileAccess);
    // A device or a pipe is never opened: it may block, or hand out bytes without end.
    if (exists && !S_ISREG(info.st_mode))
        throw VbError(ErrFileNotFound);
    // Non-blocking, so that a pipe put in the file's place meanwhile cannot hold the open; what
    // was opened is checked once more.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowOpenError(path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw VbError(ErrFileNotFound);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw VbError(ErrPathFileAccess);
    return file;
}

std::unique_ptr<QFile> OpenForWrite(const QString& sPath, QIODevice::OpenMode mode) {
    if (sPath.isEmpty())
        throw VbError(ErrBadFileName);
    const QString path = ResolvePath(sPath);
    if (!IsDir(FolderOf(path)))
        throw VbError(ErrPathNotFound);
    if (IsDir(path))
        throw VbError(ErrPathFileAccess);
    const bool read = mode & QIODevice::ReadOnly;
    const int fd = ::open(Native(path).constData(),
                          (read ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    FolderCache::Instance().forgetFolderOf(path);
    if (fd < 0)
        throw VbError(ErrPermissionDenied);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, read ? QIODevice::ReadWrite : QIODevice::WriteOnly,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw VbError(ErrPermissionDenied);
    }
    return file;
}

SafeWriter::SafeWriter(const QString& sPath) : m_path(ResolvePath(sPath)) {
    m_target = FollowLinks(m_path);
    if (!IsDir(FolderOf(m_target)))
        throw VbError(ErrPathNotFound);
    if (IsDir(m_target))
        throw VbError(ErrPathFileAccess);
    if (Exists(m_target) && ::access(Native(m_target).constData(), W_OK) != 0)
        throw VbError(ErrPermissionDenied);
    // A new name beside the target; created with the usual mode, which the umask trims.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp =
            m_target + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF,
                                                 6, 16, QLatin1Char('0'));
        m_fd = ::open(Native(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_temp.clear();
        throw VbError(errno == EACCES || errno == EPERM ? ErrPermissionDenied : ErrPathFileAccess);
    }
    m_file = std::make_unique<QFile>(m_temp);
    if (!m_file->open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        discard();
        throw VbError(ErrPathFileAccess);
    }
}

SafeWriter::~SafeWriter() {
    discard();
}

void SafeWriter::discard() {
    if (m_file)
        m_file->close();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(Native(m_temp).constData());
    m_temp.clear();
}

QIODevice& SafeWriter::device() {
    return *m_file;
}

void SafeWriter::commit() {
    if (m_fd < 0)
        throw VbError(ErrPathFileAccess);
    const auto fail = [this](int err) {
        discard();
        ThrowWriteErrno(err);
    };
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        const int err = errno;
        const bool full = m_file->error() == QFileDevice::ResourceError;
        discard();
        if (full)
            throw VbError(ErrDiskFull);
        ThrowWriteErrno(err);
    }
    m_file->close();
    // A file that is replaced keeps its owner, group and mode; one whose owner cannot be kept is
    // left as it is.
    struct stat old {};
    if (::stat(Native(m_target).constData(), &old) == 0) {
        struct stat now {};
        ::fstat(m_fd, &now);
        if ((old.st_uid != now.st_uid || old.st_gid != now.st_gid) &&
            ::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            discard();
            throw VbError(ErrPermissionDenied,
                          QStringLiteral("Permission denied (the file belongs to another user or "
                                         "group, which a rewrite would not keep)"));
        }
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            fail(errno);
    }
    // Only what is on the disk may replace the old file: a failed flush or close is a failed
    // write.
    if (Sync(m_fd) != 0)
        fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(Native(m_temp).constData(), Native(m_target).constData()) != 0)
        fail(errno);
    m_temp.clear();
    FolderCache::Instance().forgetFolderOf(m_target);
    FolderCache::Instance().forgetFolderOf(m_path);
}

void ThrowWriteError(const QIODevice& device) {
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if ((file && file->error() == QFileDevice::ResourceError) || errno == ENOSPC ||
        errno == EFBIG || errno == EDQUOT)
        throw VbError(ErrDiskFull);
    throw VbError(57);
}

void SetSyncCall(SyncCall call) {
    g_syncCall.store(call);
}
