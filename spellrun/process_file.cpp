#include "spellrun/process_file.h"

#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "spellrun/process_line.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"

#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kBlockLines = 200;

std::unique_ptr<QLockFile>& ProcessFileLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

void TakeProcessFileLock() {
    auto& lock = ProcessFileLock();
    if (lock && lock->isLocked())
        return;
    lock = std::make_unique<QLockFile>(AppFile(QStringLiteral("Process.Fil.lock")));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        lock.reset();
        throw VbError(ErrPermissionDenied,
                      QStringLiteral("Permission denied (Process.Fil is in use by another copy "
                                     "of Lexicant)"));
    }
}

bool ExistsForRun(const QString& sPath) {
    try {
        return FileExists(sPath);
    } catch (const VbError&) {
        return false; // a lookup that fails counts as not found
    }
}

struct Line {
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

// Checks the file's lines into Process.Fil, block by block. Returns normally after a cancel too.
void CheckIntoProcessFil(RunContext& run, const QString& sFilePath) {
    const std::unique_ptr<QFile> output = OpenForWrite(AppFile(QStringLiteral("Process.Fil")));
    const std::unique_ptr<QFile> input = OpenForRead(sFilePath);
    const TextEncoding encoding = DetectEncoding(*input);
    run.engine.SetFileEncoding(encoding);
    LineReader reader(*input, encoding);
    LineWriter writer(*output, encoding);
    std::array<Line, kBlockLines> block;
    FileProgress progress(run, input->size());
    while (!reader.atEnd()) {
        int count = 0;
        while (count < kBlockLines && !reader.atEnd()) {
            block[std::size_t(count)].text = reader.readLine();
            block[std::size_t(count)].end = reader.lastEnd();
            block[std::size_t(count)].through = reader.consumed();
            ++count;
        }
        if (run.CancelRequested) {
            run.prompts.HideLineDisplay();
            run.prompts.Status(QStringLiteral("Shutting down..."));
            run.lineNumber += count;
        } else {
            for (int i = 0; i < count; ++i) {
                ++run.lineNumber;
                ProcessLine(run, block[std::size_t(i)].text);
                if (run.CancelRequested) {
                    run.lineNumber += count - i - 1;
                    break;
                }
                ++run.counters.LinesProcessed;
                progress.at(block[std::size_t(i)].through);
            }
        }
        run.prompts.Yield();
        for (int i = 0; i < count; ++i) {
            const Line& line = block[std::size_t(i)];
            // A last line without an end gets the file's own line end.
            LineEnd end = line.end;
            if (end == LineEnd::None)
                end = reader.firstEnd() == LineEnd::None ? LineEnd::CrLf : reader.firstEnd();
            writer.writeLine(line.text, end);
        }
        run.prompts.Yield();
    }
    if (!output->flush())
        ThrowWriteError(*output);
}

} // namespace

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
    const QString lowerPath = sFilePath.toLower();
    run.filePath = sFilePath;
    run.lineNumber = 0;
    try {
        WriteToLog(run.log, QStringLiteral("Spell Checking: ") + lowerPath);
        prompts.Status(QStringLiteral("Spell Checking: ") + sFilePath.toUpper() +
                       QStringLiteral("...   Press <Esc> To Cancel."));
        prompts.Yield();
        prompts.FileStarted(sFilePath, run.options.CheckAllFiles != VbFalse);
        prompts.Yield();
        prompts.Busy(true);

        if (!ExistsForRun(sFilePath)) {
            WriteToLog(run.log, lowerPath + QStringLiteral(" not found."));
            return;
        }
        // A form or module saved in binary would be destroyed by a rewrite by lines.
        if (LooksBinary(sFilePath)) {
            WriteToLog(run.log, lowerPath + QStringLiteral(" is not a text file.  Skipping."));
            return;
        }
        if (IsReadOnly(sFilePath)) {
            if (run.options.ReadOnlyAction == 1) {
                WriteToLog(run.log, QStringLiteral("File is read-only.  Skipping."));
                return;
            }
            WriteToLog(
                run.log,
                QStringLiteral("File is read-only.  Removing read-only bit and processing..."));
            ClearReadOnly(sFilePath);
        }
        ++run.counters.FilesProcessed;
        TakeProcessFileLock();
        CheckIntoProcessFil(run, sFilePath);

        if (run.CancelRequested) {
            prompts.Status(QStringLiteral("Spell Checked Stopped."));
            const int answer =
                prompts.Ask(QStringLiteral("Spell checking was cancelled.  Save "
                                           "changes to current file: ") +
                                lowerPath + QStringLiteral("?"),
                            vbYesNo | vbDefaultButton1, QStringLiteral("Save Changes?"));
            if (answer == vbNo) {
                WriteToLog(run.log, QStringLiteral("Changes to: ") + lowerPath +
                                        QStringLiteral(" were aborted."));
                return;
            }
        }
        // Replaced atomically: a failure leaves the old file whole.
        CopyFile(AppFile(QStringLiteral("Process.Fil")), sFilePath);
        run.savedFiles.append(sFilePath);
        WriteToLog(run.log,
                   QStringLiteral("Changes to: ") + lowerPath + QStringLiteral(" saved to disk."));
    } catch (const VbError& e) {
        prompts.Busy(false);
        run.CancelRequested = true;
        prompts.Ask(RunStyleErrorText(e), vbCritical | vbOKOnly, QStringLiteral("ProcessFile"));
        try {
            WriteToLog(run.log, RunStyleErrorLogLine(e, QStringLiteral("ProcessFile")));
        } catch (const VbError&) {
            // The log is what failed; the message box has said so.
        }
    }
}
