#pragma once

#include "common/state.h"
#include "settings/spelling_options.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"

#include <QString>

#include <functional>

class ProjectVocabulary;
class RunContext;

// True when a word the engine is about to report is program text rather than prose: a part of a
// path or of an identifier with underscores, an object or member name, the target of an
// assignment, or (by the options) a mixed-case, one-letter or repeating word. sWord stands at the
// 0-based offset in sPiece, the text the engine was given.
// With proseSlashes set (the fragment filter of the added options, which passes over paths as
// wholes), words of prose joined by "/" are not passed over for their slash. With
// proseAssignments set (a remark that the code-in-remarks filter found not to parse as
// statements), a word beside " = " is prose too: "0 = linear, 1 = quadratic".
bool WordFilterSkips(const QString& sWord, int offset, const QString& sPiece,
                     const ProjectStateRec& options, bool proseSlashes = false,
                     bool proseAssignments = false);

// The filters of the added spelling options, tried after the rules above: a word in a URL,
// e-mail address, path or number with a suffix; in a string or remark, a name written as code or
// one of the project's own names (vocabulary may be null). With nameSlips on, a name the project
// uses in few places that is one slip from a common word (nearCommonWord, when given, says so)
// is still a question: a misspelt name ("Lable") is mostly a misspelling in prose too. With code
// in remarks passed over, a name of two words run together (namesRunTogether, when given, says
// so: "datatable") is code as well. With people's names known, a capitalised word that stands in
// a name ("by Gilad Peleg", "Fredrik Qvarfort" where knownAsName knows "Fredrik", "Pouchou and
// Pichoir" where plainWord knows neither in small letters) is one too,
// unless it is one slip from a common word.
bool AddedFilterSkips(const QString& sWord, int offset, const QString& sPiece, PieceKind kind,
                      const SpellingOptions& spelling, const ProjectVocabulary* vocabulary,
                      const std::function<bool(const QString&)>& nearCommonWord = {},
                      const std::function<bool(const QString&)>& namesRunTogether = {},
                      const std::function<bool(const QString&)>& knownAsName = {},
                      const std::function<bool(const QString&)>& plainWord = {});

// The last of the rules above: in a string or remark, one of the project's own names (vocabulary
// may be null), unless a name in few places is one slip from a common word while nameSlips is on.
// A check that gathers the names as it reads the files asks it of each word it reported once all
// are read: every reported word has passed the rules before it.
bool ProjectNameSkips(const QString& sWord, PieceKind kind, const SpellingOptions& spelling,
                      const ProjectVocabulary* vocabulary,
                      const std::function<bool(const QString&)>& nearCommonWord);

// The engine's word filter: Skip when the rules above pass over the word the engine is about to
// report; otherwise Report, recording in the run that a word was let through.
WordDecision SpellCtl1_WordEvent(RunContext& run);
// The engine's search notice: the line display says "Searching..." while suggestions are made.
void SpellCtl1_SearchEvent(RunContext& run);
