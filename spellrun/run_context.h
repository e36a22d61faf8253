#pragma once

#include "common/state.h"
#include "safety/activity_log.h"
#include "settings/added_options.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class RunPrompts;
class SpellEngine;

// The counters of a run's files and lines.
struct RunCounters {
    std::int16_t FilesProcessed = 0;
    std::int32_t LinesProcessed = 0;
};

// Everything one run works on, handed down to the file and line processors: the options as the
// run started with them, the engine, whoever answers, the log, the counters and the cancel flag.
// While it lives, the engine's word and search events go to this run's word filter.
class RunContext {
public:
    RunContext(const ProjectStateRec& runOptions, const QStringList& runPrefixes,
               SpellEngine& runEngine, RunPrompts& runPrompts, ActivityLog& runLog,
               bool& cancelRequested);
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    ProjectStateRec options; // as the run started with them
    QStringList prefixes;    // PrefixList as the run started with it
    AddedOptions added;      // the options added beside the nineteen
    SpellEngine& engine;
    RunPrompts& prompts;
    ActivityLog& log;
    // Set by Esc, by "Cancel Spell Checking" or by an error: the run stops.
    bool& CancelRequested;
    RunCounters counters;
    // A word was let through by the word filter since the last manual correction.
    bool WordReported = false;

    // Where the run is: the file under check and the 1-based number of its line under check.
    QString filePath;
    qint64 lineNumber = 0;
    // Which file of the run that is (from 1), of how many.
    int fileNumber = 0;
    int fileCount = 0;

    // What the run backed up (each file to its backup) and which files it saved, so that the
    // files can be put back afterwards.
    QHash<QString, QString> backups;
    QStringList savedFiles;

private:
    QMetaObject::Connection m_wordEvent;
    QMetaObject::Connection m_searchEvent;
};
