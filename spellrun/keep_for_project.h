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
// Other answers are left alone.
void KeepForProject(RunContext& run, WordOutcome::Kind kind, const QString& sWord);
