#pragma once

#include "common/state.h"
#include "safety/activity_log.h"
#include "safety/last_run.h"
#include "settings/added_options.h"
#include "settings/spelling_options.h"
#include "spellrun/run_prompts.h"
#include "spellrun/run_record.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class ProjectVocabulary;
class SpellEngine;

// The counters of a run's files and lines.
struct RunCounters {
    std::int16_t FilesProcessed = 0;
    std::int32_t LinesProcessed = 0;
};

// Files of a run passed over, by why: a run that checked none says why.
struct RunSkips {
    int notFound = 0;
    int notText = 0;
    int readOnly = 0;
    int outside = 0;
    int withoutBackup = 0;
    int changedMeanwhile = 0; // checked, but changed by another program before it was saved
};

// Everything one run works on, handed down to the file and line processors: the options as the
// run started with them, the engine, whoever answers, the log, the counters and the stop request.
// While it lives, the engine asks this run's word filter about its words and tells it of searches.
class RunContext {
public:
    RunContext(const ProjectStateRec& runOptions, const QStringList& runPrefixes,
               SpellEngine& runEngine, RunPrompts& runPrompts, ActivityLog& runLog,
               CancelToken& runCancel);
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    ProjectStateRec options;      // as the run started with them
    QStringList prefixes;         // the prefix list as the run started with it
    AddedOptions added;           // the options added beside the nineteen
    bool addedUnreadable = false; // their file could not be read when the project opened
    SpellingOptions spelling;     // the spelling options among them, as the run reads them
    SpellEngine& engine;
    RunPrompts& prompts;
    ActivityLog& log;
    // Requested by Esc, by "Cancel Spell Checking" (the windows, through the prompts) or by an
    // error: the run stops.
    CancelToken& cancel;
    RunCounters counters;
    // When the run began and ended checking, for its processing time.
    QDateTime startTime;
    QDateTime endTime;
    RunSkips skips;
    // Files of the run, as its list names them, that it must not rewrite: those left without a
    // backup, and those outside the project that the user left out.
    QSet<QString> withoutBackup;
    QSet<QString> leftOut;
    // Files not saved and why, one sentence each, for the end of the run.
    QStringList notSaved;
    // What the run changed, kept and did not save, for Run Results and the end of the log.
    RunRecord record;
    // A word was let through by the word filter since the last manual correction.
    bool WordReported = false;

    // Where the run is: the file under check and the 1-based number of its line under check.
    QString filePath;
    qint64 lineNumber = 0;
    // Which text of the line the engine checks now.
    PieceKind pieceKind = PieceKind::String;
    // The project's own names, when the options ask for them; none for a text file.
    std::shared_ptr<const ProjectVocabulary> vocabulary;
    // The words the inline markers of the file at markersOf make known, read when its first word
    // is reported.
    QString markersOf;
    QSet<QString> markedWords;
    // The texts in another language seen in the file at foreignOf, and the last of them: once a
    // file has shown a few, a short text without a common English word is taken for one too.
    QString foreignOf;
    int foreignTexts = 0;
    QString lastForeignText;
    // Which file of the run that is (from 1), of how many.
    int fileNumber = 0;
    int fileCount = 0;

    // What the run backed up (each file to its backup and the backup's hash as made) and which
    // files it saved, each with the hash of what it wrote, so that the files can be put back
    // afterwards unless they changed since.
    QHash<QString, QString> backups;
    QHash<QString, QByteArray> backupHashes;
    std::vector<LastRunFile> savedFiles;
};
