#pragma once

#include "common/state.h"
#include "settings/project_settings.h"
#include "settings/spelling_options.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class Prompts;
class RunPrompts;
class SpellEngine;
struct RunCounters;

// Runs one spell check of a project or text file from start to end: the confirmations, the log,
// the backups of every listed file (listedFiles), the engine set-up, the files of sFiles in order,
// the statistics and the offer to view the log. `project` is read when the run starts (the options
// that a No to a confirmation changes included) and the run keeps its own copy from then on.
// readOnlyListed tells whether the project window shows a read-only file. Every question goes to
// `prompts`; a stop requested through them ends the file loop.
void StartSpellCheck(RunPrompts& prompts, SpellEngine& engine, const ProjectSettings& project,
                     const QStringList& listedFiles, const QStringList& sFiles,
                     bool readOnlyListed);

// Sets the engine up for a run with these options: counters zeroed, the run lists forgotten (the
// main dictionary is loaded now, raising its error when missing), the custom dictionary
// Custom.Dic of the application folder unless MainDictOnly (created when missing only when
// createCustomDictionary is set; one that cannot be opened is reported and left out), and the
// skip options.
void SetUpEngine(SpellEngine& engine, const ProjectStateRec& options, Prompts& prompts,
                 bool createCustomDictionary);

// The dictionaries of the spelling options: the main Hunspell language, the languages beside it,
// the software terms and font and product name lists (those installed), and whether words of
// other scripts are passed over. The dictionaries load with the engine's set-up (SetUpEngine,
// called after this), which raises the error of a missing main language.
void SetUpDictionaries(SpellEngine& engine, const SpellingOptions& spelling);

// The engine's end of run: every open custom dictionary is saved and closed.
void EndEngineRun(SpellEngine& engine, Prompts& prompts);

// The number of minute boundaries between two moments (10:00:59 to 10:01:01 counts 1).
qint64 MinutesBetween(const QDateTime& start, const QDateTime& end);

// The statistics text of a run that checked from `start` to `end`.
QString RunStatistics(const RunCounters& counters, const SpellEngine& engine,
                      const QDateTime& start, const QDateTime& end);

// The notice of a dictionary named in the options that is not installed.
QString MissingDictionaryText(const QString& sLanguage);
