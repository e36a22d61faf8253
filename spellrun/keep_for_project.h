#pragma once

#include "settings/project_settings.h"
#include "spellrun/spell_engine.h"

#include <QString>

class RunContext;
struct WordQuestion;

// The settings of the project as the run started with them.
ProjectSettings RunSettings(const RunContext& run);

// Tells the question whether the project's word list and its ignore list can take the word.
void OfferProjectLists(const RunContext& run, WordQuestion& question);

// True for the answers that keep a word for the project: AddToWordList, IgnoreInProject.
bool KeepsForProject(WordOutcome::Kind kind);

// Carries out such an answer at once: the word goes to the project's word list or to its ignore
// list (whose new state whoever answers is told), and the log says so. A list that cannot be
// written is said and logged, and the word is passed over for the rest of the run all the same.
// Returns true when the word was written; other answers are left alone (false).
bool KeepForProject(RunContext& run, WordOutcome::Kind kind, const QString& sWord);

// After the engine carried out the answer to its reported word: a word kept beyond its place
// (Ignore All, Add, the project's lists; an Add or a list that failed counts as Ignore All) goes
// into the run's record, and one kept for the project is written at once (KeepForProject).
void KeepAnsweredWord(RunContext& run, WordOutcome::Kind kind, const QString& sWord);
