#include "spellrun/process_file.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "safety/last_run.h"
#include "spellrun/process_line.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <array>
#include <memory>

#include <sys/stat.h>

namespace {

constexpr int kBlockLines = 200;
constexpr qsizetype kLongLine = 1 << 16;

std::unique_ptr<QLockFile>& ProcessFileLock() {
    // process-wide: the lock that keeps a second copy of the program out of the folder
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

bool ExistsForRun(const QString& sPath) {
    try {
        return FileExists(sPath);
    } catch (const VbError&) {
        return false; // a lookup that fails counts as not found
    }
}

// What a file was when the run read it: one that differs now was changed meanwhile.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    QByteArray hash;     // of every byte

    bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file, which is read to its end and rewound.
FileStamp StampOf(QFile& file) {
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        throw VbError(ErrPathFileAccess);
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError || !file.seek(0))
        throw VbError(57);
    stamp.hash = hash.result();
    return stamp;
}

// The stamp of the file at sPath now; that of no file when it is gone.
FileStamp StampOf(const QString& sPath) {
    if (!ExistsForRun(sPath))
        return {};
    try {
        const auto file = OpenForRead(sPath);
        return StampOf(*file);
    } catch (const VbError& e) {
        if (e.number() == ErrFileNotFound)
            return {};
        throw;
    }
}

// A free name beside the file for its corrected text: "Name.bas.corrected", then numbered.
QString KeptCopyPath(const QString& sPath) {
    const QString first = ResolvePath(sPath) + QStringLiteral(".corrected");
    QString candidate = first;
    for (int n = 2; PathExists(candidate); ++n)
        candidate = first + QLatin1Char('-') + QString::number(n);
    return candidate;
}

struct Line {
    QByteArray raw; // the line's bytes as read
    QString text;
    LineEnd end = LineEnd::None;
    qint64 through = 0; // the bytes of the file up to the end of this line
};

// How far through its file the run is, said whenever the percentage changes.
class FileProgress {
public:
    FileProgress(RunContext& run, qint64 size) : m_run(run), m_size(size) {}
    void at(qint64 through) {
        const int percent = m_size > 0 ? int(std::min<qint64>(100, through * 100 / m_size)) : 100;
        if (percent == m_shown)
            return;
        m_shown = percent;
        m_run.prompts.Progress(m_run.fileNumber, m_run.fileCount, percent);
    }

private:
    RunContext& m_run;
    qint64 m_size;
    int m_shown = 0;
};

// What checking a file into Process.Fil found.
struct CheckedFile {
    FileStamp stamp;      // the file as read
    bool changed = false; // a line was corrected
    TextEncoding encoding = TextEncoding::Windows1252;
};

// Checks the file's lines into Process.Fil, block by block. Returns normally after a cancel too.
CheckedFile CheckIntoProcessFil(RunContext& run, const QString& sFilePath) {
    CheckedFile checked;
    const std::unique_ptr<QFile> output = OpenForWrite(AppFile(QStringLiteral("Process.Fil")));
    const std::unique_ptr<QFile> input = OpenForRead(sFilePath);
    checked.stamp = StampOf(*input);
    const TextEncoding encoding = SourceEncoding(*input, run.spelling.codePage);
    checked.encoding = encoding;
    run.engine.SetFileEncoding(encoding);
    run.engine.TakeLeftWords();
    LineReader reader(*input, encoding);
    LineWriter writer(*output, encoding);
    std::array<Line, kBlockLines> block;
    FileProgress progress(run, input->size());
    while (!reader.atEnd()) {
        int count = 0;
        while (count < kBlockLines && !reader.atEnd()) {
            Line& line = block[std::size_t(count)];
            line.raw = reader.readRawLine();
            line.text = DecodeText(line.raw, encoding);
            line.end = reader.lastEnd();
            line.through = reader.consumed();
            ++count;
        }
        if (run.cancel.Requested()) {
            run.prompts.HideLineDisplay();
            run.prompts.Status(QStringLiteral("Shutting down..."));
            run.lineNumber += count;
        } else {
            for (int i = 0; i < count; ++i) {
                ++run.lineNumber;
                Line& line = block[std::size_t(i)];
                QString asRead = line.text;
                ProcessLine(run, line.text);
                // A corrected line keeps its own bytes wherever its text did not change.
                if (line.text != asRead) {
                    line.raw = SpliceEncoded(line.raw, asRead, line.text, encoding);
                    checked.changed = true;
                }
                line.text = QString();
                // The engine keeps the text it was given until its next one: a long line is not
                // held twice after it is done.
                if (asRead.size() >= kLongLine) {
                    asRead = QString();
                    run.engine.StartCheck(QString());
                }
                if (run.cancel.Requested()) {
                    run.lineNumber += count - i - 1;
                    break;
                }
                ++run.counters.LinesProcessed;
                progress.at(block[std::size_t(i)].through);
            }
        }
        run.prompts.Yield();
        for (int i = 0; i < count; ++i) {
            Line& line = block[std::size_t(i)];
            // Each line keeps its own end; a last line without one keeps having none.
            writer.writeRaw(line.raw);
            writer.writeRaw(LineEndBytes(line.end));
            // A long line is not held longer than it must be.
            line.raw = QByteArray();
            line.text = QString();
        }
        run.prompts.Yield();
    }
    if (!output->flush())
        ThrowWriteError(*output);
    return checked;
}

// Tells once, and logs, which corrections the file's code page could not hold: those words were
// left as they were.
void TellLeftWords(RunContext& run, const QString& sShown, TextEncoding encoding) {
    const QList<LeftWord> left = run.engine.TakeLeftWords();
    if (left.isEmpty())
        return;
    QString words;
    for (const LeftWord& w : left)
        words += QStringLiteral("\r\n    ") + w.word + QStringLiteral(" -> ") + w.replacement;
    const QString text = QStringLiteral("Some corrections could not be written into ") + sShown +
                         QStringLiteral(": its code page, ") + CodePageLabel(encoding) +
                         QStringLiteral(", cannot hold the new text.  These words were left as "
                                        "they were:") +
                         words;
    run.prompts.Busy(false);
    run.prompts.Ask(text, vbExclamation | vbOKOnly, QStringLiteral("Code Page"));
    WriteToLog(run.log, text);
}

} // namespace

void TakeProcessFileLock() {
    auto& lock = ProcessFileLock();
    if (lock && lock->isLocked())
        return;
    const QString path = AppFile(QStringLiteral("Process.Fil.lock"));
    lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return;
    // Held by another copy only when the lock file says who holds it; anything else in its
    // place, or a folder that refuses it, is a lock that cannot be written.
    qint64 pid = 0;
    QString host, application;
    const bool held =
        lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &application);
    lock.reset();
    if (held)
        throw VbError(ErrPermissionDenied,
                      QStringLiteral("Permission denied (Process.Fil is in use by another copy "
                                     "of Lexicant)"));
    throw VbError(ErrPermissionDenied, QStringLiteral("Permission denied (the lock file ") + path +
                                           QStringLiteral(" cannot be written)"));
}

void ReleaseProcessFileLock() {
    ProcessFileLock().reset();
}

void ProcessFile(RunContext& run, const QString& sFilePath) {
    RunPrompts& prompts = run.prompts;
    // However the file ends, the normal mouse pointer comes back.
    struct NormalPointerAtEnd {
        RunPrompts& prompts;
        ~NormalPointerAtEnd() { prompts.Busy(false); }
    } const normalPointerAtEnd{prompts};
    // The file is shown as it is named on disk, letter case included.
    const QString shown = DisplayPath(ResolvePath(sFilePath));
    run.filePath = sFilePath;
    run.lineNumber = 0;
    // A file that is not saved counts no changed words, and one that fails is not processed.
    const std::int32_t changedBefore = run.engine.WordsChanged();
    bool counted = false;
    const auto notSaved = [&](bool failed, const QString& sWhy) {
        run.engine.SetWordsChanged(changedBefore);
        if (failed && counted)
            --run.counters.FilesProcessed;
        run.record.NoteNotSaved(sFilePath, sWhy);
    };
    try {
        WriteToLog(run.log, QStringLiteral("Spell Checking: ") + shown);
        prompts.Status(QStringLiteral("Spell Checking: ") + shown +
                       QStringLiteral("...   Press <Esc> To Cancel."));
        prompts.Yield();
        prompts.FileStarted(sFilePath, run.options.CheckAllFiles != VbFalse);
        prompts.Yield();
        prompts.Busy(true);

        if (!ExistsForRun(sFilePath)) {
            WriteToLog(run.log, shown + QStringLiteral(" not found."));
            ++run.skips.notFound;
            run.record.NoteNotSaved(sFilePath, QStringLiteral("not found"));
            return;
        }
        // A form or module saved in binary would be destroyed by a rewrite by lines.
        if (LooksBinary(sFilePath)) {
            WriteToLog(run.log, shown + QStringLiteral(" is not a text file.  Skipping."));
            ++run.skips.notText;
            run.record.NoteNotSaved(sFilePath, QStringLiteral("not a text file"));
            return;
        }
        if (run.leftOut.contains(sFilePath)) {
            WriteToLog(run.log, shown + QStringLiteral(" is outside the project.  Skipping."));
            ++run.skips.outside;
            run.record.NoteNotSaved(sFilePath, QStringLiteral("outside the project, left out"));
            return;
        }
        // Without its backup a file is not rewritten.
        if (run.withoutBackup.contains(sFilePath)) {
            const QString text = shown + QStringLiteral(" could not be backed up.  Skipping.");
            WriteToLog(run.log, text);
            run.notSaved.append(text);
            ++run.skips.withoutBackup;
            run.record.NoteNotSaved(sFilePath, QStringLiteral("could not be backed up"));
            return;
        }
        if (IsReadOnly(sFilePath)) {
            if (run.options.ReadOnlyAction == 1) {
                WriteToLog(run.log, QStringLiteral("File is read-only.  Skipping."));
                ++run.skips.readOnly;
                run.record.NoteNotSaved(sFilePath, QStringLiteral("read-only"));
                return;
            }
            WriteToLog(
                run.log,
                QStringLiteral("File is read-only.  Removing read-only bit and processing..."));
            ClearReadOnly(sFilePath);
        }
        ++run.counters.FilesProcessed;
        counted = true;
        TakeProcessFileLock();
        const CheckedFile checked = CheckIntoProcessFil(run, sFilePath);
        TellLeftWords(run, shown, checked.encoding);

        // Nothing corrected: the file stays exactly as it is, its times included.
        if (!checked.changed) {
            WriteToLog(run.log, QStringLiteral("No changes to: ") + shown + QLatin1Char('.'));
            return;
        }
        if (run.cancel.Requested()) {
            prompts.Status(QStringLiteral("Spell Checked Stopped."));
            const int answer =
                prompts.Ask(QStringLiteral("Spell checking was cancelled.  Save "
                                           "changes to current file: ") +
                                shown + QStringLiteral("?"),
                            vbYesNo | vbDefaultButton1, QStringLiteral("Save Changes?"));
            if (answer == vbNo) {
                notSaved(false, QStringLiteral("changes aborted when the run was cancelled"));
                WriteToLog(run.log, QStringLiteral("Changes to: ") + shown +
                                        QStringLiteral(" were aborted."));
                return;
            }
        }
        // Another program's edit, or a deletion, since the file was read is not overwritten: the
        // corrections are kept beside it.
        if (StampOf(sFilePath) != checked.stamp) {
            const QString kept = KeptCopyPath(sFilePath);
            CopyFile(AppFile(QStringLiteral("Process.Fil")), kept);
            notSaved(true, QStringLiteral("changed by another program during the check; corrected "
                                          "text kept in ") +
                               kept);
            ++run.skips.changedMeanwhile;
            const QString text =
                shown + QStringLiteral(" was changed by another program during the check.  Not "
                                       "saved.");
            WriteToLog(run.log, text);
            WriteToLog(run.log, QStringLiteral("Corrected text kept in: ") + kept);
            run.notSaved.append(text + QStringLiteral("  Corrected text kept in: ") + kept);
            return;
        }
        // Replaced atomically: a failure leaves the old file whole. The hash noted for Restore
        // is that of the bytes written, so that a later edit by another program is never undone.
        const QString processFil = AppFile(QStringLiteral("Process.Fil"));
        const QByteArray written = FileHash(processFil);
        CopyFile(processFil, sFilePath);
        run.savedFiles.push_back(
            {sFilePath, run.backups.value(sFilePath), written, run.backupHashes.value(sFilePath)});
        WriteToLog(run.log,
                   QStringLiteral("Changes to: ") + shown + QStringLiteral(" saved to disk."));
    } catch (const VbError& e) {
        notSaved(true, QStringLiteral("Error:") + QString::number(e.number()) +
                           QStringLiteral(",  ") + e.description());
        prompts.Busy(false);
        run.cancel.Request();
        prompts.Ask(RunStyleErrorText(e), vbCritical | vbOKOnly, QStringLiteral("ProcessFile"));
        try {
            WriteToLog(run.log, RunStyleErrorLogLine(e, QStringLiteral("ProcessFile")));
        } catch (const VbError&) {
            // The log is what failed; the message box has said so.
        }
    }
}
