#include "spellrun/process_file.h"

#include "common/do_events.h"
#include "common/file_system.h"
#include "common/main_window.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "project/fill_list_box.h"
#include "safety/activity_log.h"
#include "common/mouse_pointer.h"
#include "spellrun/process_line.h"
#include "spellrun/spell_engine.h"

#include <QFile>
#include <QListWidget>
#include <QLockFile>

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

// Makes the file's line of the project window current, and highlights it when all files are
// checked.
void MarkInProjectWindow(const QString& sFileName) {
    QWidget* project = FindChildWindow(QStringLiteral("frmProject"));
    auto* list = project ? project->findChild<QListWidget*>(QStringLiteral("lstProject")) : nullptr;
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (!ListLineNamesFile(item->text(), sFileName))
            continue;
        list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        if (ProjectState.CheckAllFiles)
            item->setSelected(true);
        return;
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
};

// Checks the file's lines into Process.Fil, block by block. Returns normally after a cancel too.
void CheckIntoProcessFil(const QString& sFilePath) {
    const std::unique_ptr<QFile> output = OpenForWrite(AppFile(QStringLiteral("Process.Fil")));
    const std::unique_ptr<QFile> input = OpenForRead(sFilePath);
    const TextEncoding encoding = DetectEncoding(*input);
    SpellCtl1().SetFileEncoding(encoding);
    LineReader reader(*input, encoding);
    LineWriter writer(*output, encoding);
    std::array<Line, kBlockLines> block;
    while (!reader.atEnd()) {
        int count = 0;
        while (count < kBlockLines && !reader.atEnd()) {
            block[std::size_t(count)].text = reader.readLine();
            block[std::size_t(count)].end = reader.lastEnd();
            ++count;
        }
        if (CancelRequested) {
            UnloadChildWindow(QStringLiteral("frmDisplayText"));
            SetStatusLine(QStringLiteral("Shutting down..."));
        } else {
            for (int i = 0; i < count; ++i) {
                ProcessLine(block[std::size_t(i)].text);
                if (CancelRequested)
                    break;
                ++LinesProcessed;
            }
        }
        DoEvents();
        for (int i = 0; i < count; ++i) {
            const Line& line = block[std::size_t(i)];
            // A last line without an end gets the file's own line end.
            LineEnd end = line.end;
            if (end == LineEnd::None)
                end = reader.firstEnd() == LineEnd::None ? LineEnd::CrLf : reader.firstEnd();
            writer.writeLine(line.text, end);
        }
        DoEvents();
    }
    if (!output->flush())
        ThrowWriteError(*output);
}

} // namespace

void ReleaseProcessFileLock() {
    ProcessFileLock().reset();
}

void ProcessFile(const QString& sFilePath) {
    // However the file ends, the normal mouse pointer comes back.
    struct NormalPointerAtEnd {
        ~NormalPointerAtEnd() { RestoreMousePointer(); }
    } const normalPointerAtEnd;
    const QString lowerPath = sFilePath.toLower();
    try {
        WriteToLog(QStringLiteral("Spell Checking: ") + lowerPath);
        SetStatusLine(QStringLiteral("Spell Checking: ") + sFilePath.toUpper() +
                      QStringLiteral("...   Press <Esc> To Cancel."));
        DoEvents();
        QString folder, fileName;
        SplitPath(sFilePath, folder, fileName);
        MarkInProjectWindow(fileName);
        DoEvents();
        ShowHourglass();

        if (!ExistsForRun(sFilePath)) {
            WriteToLog(lowerPath + QStringLiteral(" not found."));
            return;
        }
        // A form or module saved in binary would be destroyed by a rewrite by lines.
        if (LooksBinary(sFilePath)) {
            WriteToLog(lowerPath + QStringLiteral(" is not a text file.  Skipping."));
            return;
        }
        if (IsReadOnly(sFilePath)) {
            if (ProjectState.ReadOnlyAction == 1) {
                WriteToLog(QStringLiteral("File is read-only.  Skipping."));
                return;
            }
            WriteToLog(
                QStringLiteral("File is read-only.  Removing read-only bit and processing..."));
            ClearReadOnly(sFilePath);
        }
        ++FilesProcessed;
        TakeProcessFileLock();
        CheckIntoProcessFil(sFilePath);

        if (CancelRequested) {
            SetStatusLine(QStringLiteral("Spell Checked Stopped."));
            const int answer = MsgBox(QStringLiteral("Spell checking was cancelled.  Save changes "
                                                     "to current file: ") +
                                          lowerPath + QStringLiteral("?"),
                                      vbYesNo | vbDefaultButton1, QStringLiteral("Save Changes?"));
            if (answer == vbNo) {
                WriteToLog(QStringLiteral("Changes to: ") + lowerPath +
                           QStringLiteral(" were aborted."));
                return;
            }
        }
        // Replaced atomically: a failure leaves the old file whole.
        CopyFile(AppFile(QStringLiteral("Process.Fil")), sFilePath);
        WriteToLog(QStringLiteral("Changes to: ") + lowerPath + QStringLiteral(" saved to disk."));
    } catch (const VbError& e) {
        RestoreMousePointer();
        CancelRequested = true;
        MsgBox(RunStyleErrorText(e), vbCritical | vbOKOnly, QStringLiteral("ProcessFile"));
        try {
            WriteToLog(RunStyleErrorLogLine(e, QStringLiteral("ProcessFile")));
        } catch (const VbError&) {
            // The log is what failed; the message box has said so.
        }
    }
}
