#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

class QFile;

// The file layer. Every file operation of the program goes through it, so that paths resolve the
// way a file system that ignores letter case would, and failures become VbError with the number
// the platform gives the same condition.

// The path as it stands on disk: the exact name when it exists, otherwise, folder by folder, the
// entry whose name is equal ignoring case (the first in byte order when several are). Parts that
// match nothing are kept as written, so a new file keeps its new name. Each folder is listed once
// and its listing kept while the folder stays unchanged, so resolving many names of one folder
// costs one listing; safe to call from several threads.
QString ResolvePath(const QString& sPath);

// True when the file at sPath, its links followed, lies outside the folder sFolder and the
// folders below it. A missing file is judged by its path alone.
bool IsOutsideFolder(const QString& sPath, const QString& sFolder);
// The same for many files of one folder: the folder as judged against (its real path, ending in
// "/") is made once by FolderTop.
QString FolderTop(const QString& sFolder);
bool IsOutsideTop(const QString& sPath, const QString& sTop);

bool FileExists(const QString& sPath); // a regular file of that name (a link to one counts)
bool DirExists(const QString& sPath);  // a folder of that name
bool PathExists(const QString& sPath); // anything of that name

// Read-only is the missing owner write permission. Both fail with 53 when nothing is there.
bool IsReadOnly(const QString& sPath);
// FileExists and, for a file that does, IsReadOnly, from one look at the file.
struct FileLook {
    bool exists = false;
    bool readOnly = false;
};
FileLook LookAtFile(const QString& sPath);
void ClearReadOnly(const QString& sPath);

void MakeDir(const QString& sPath);    // 75 when the name is taken, 76 when its folder is missing
void DeleteFile(const QString& sPath); // 53 when missing, 70 when refused
// Copies a file; the copy is written atomically and is never left half-written.
void CopyFile(const QString& sSource, const QString& sDest);

// Opens a regular file for reading: 53 when it is missing or not a regular file (a device or a
// pipe is never opened), 76 when its folder is missing, 70 when refused.
std::unique_ptr<QFile> OpenForRead(const QString& sPath);

// Creates or empties a file and opens it for writing (and reading, when `mode` says so): 76 when
// its folder is missing, 75 when a folder is in its way, 70 when refused. For the program's own
// scratch files and the log; a file that must never be left half-written goes through
// SafeWriter.
std::unique_ptr<QFile> OpenForWrite(const QString& sPath,
                                    QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Writes a file atomically: the content goes to a temporary file in the same folder, which
// commit() flushes to disk and renames over the target. A link is written through to the file it
// names and stays a link; a replaced file keeps its owner, group and mode. Without commit()
// nothing changes.
class SafeWriter {
public:
    // 76 when the folder is missing, 70 when the file is read-only or refused, 75 otherwise.
    explicit SafeWriter(const QString& sPath);
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    QIODevice& device();
    const QString& path() const { return m_path; }
    // A failed write, flush to disk or close fails the commit and nothing is renamed: 61 when the
    // disk is full, 70 when the file's owner cannot be kept, 75 for any other failure. The old
    // file stays whole.
    void commit();

private:
    void discard();

    QString m_path;   // the path as resolved
    QString m_target; // the file written, links followed
    QString m_temp;
    int m_fd = -1;
    std::unique_ptr<QFile> m_file;
};

// For tests: the call that flushes a written file to disk before it is renamed into place
// (fsync); it returns 0 on success and -1 with errno set on failure. Null restores fsync.
using SyncCall = int (*)(int fd);
void SetSyncCall(SyncCall call);

// Turns the last write failure of a device into a VbError (61 for a full disk, 57 otherwise).
[[noreturn]] void ThrowWriteError(const QIODevice& device);
