#pragma once

#include <QString>

#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

// The file layer. Every file operation of the program goes through it, so that paths resolve the
// way a file system that ignores letter case would, and failures become VbError with the number
// the platform gives the same condition.

// The path as it stands on disk: the exact name when it exists, otherwise, folder by folder, the
// entry whose name is equal ignoring case (the first in byte order when several are). Parts that
// match nothing are kept as written, so a new file keeps its new name.
QString ResolvePath(const QString& sPath);

bool FileExists(const QString& sPath); // a regular file of that name (a link to one counts)
bool DirExists(const QString& sPath);  // a folder of that name
bool PathExists(const QString& sPath); // anything of that name

// Read-only is the missing owner write permission. Both fail with 53 when nothing is there.
bool IsReadOnly(const QString& sPath);
void ClearReadOnly(const QString& sPath);

void MakeDir(const QString& sPath);    // 75 when the name is taken, 76 when its folder is missing
void DeleteFile(const QString& sPath); // 53 when missing, 70 when refused
// Copies a file; the copy is written atomically and is never left half-written.
void CopyFile(const QString& sSource, const QString& sDest);

// Opens a file for reading: 53 when it is missing, 76 when its folder is, 70 when refused.
std::unique_ptr<QFile> OpenForRead(const QString& sPath);

// Creates or empties a file and opens it for writing: 76 when its folder is missing, 70 when
// refused. For the program's own scratch files; a file that must never be left half-written
// goes through SafeWriter.
std::unique_ptr<QFile> OpenForWrite(const QString& sPath);

// Writes a file atomically: the content goes to a temporary file in the same folder, which
// commit() renames over the target, keeping its permissions. Without commit() nothing changes.
class SafeWriter {
public:
    explicit SafeWriter(const QString& sPath); // 76 when the folder is missing, 75 or 70 otherwise
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    QIODevice& device();
    const QString& path() const { return m_path; }
    void commit(); // 61 when the disk is full, 75 for any other failure; the old file stays whole

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

// Turns the last write failure of a device into a VbError (61 for a full disk, 57 otherwise).
[[noreturn]] void ThrowWriteError(const QIODevice& device);
