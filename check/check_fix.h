#pragma once

#include "check/check_paths.h"
#include "check/check_request.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <utility>
#include <vector>

// The correction a table of replacements gives a reported word: the word as listed, or, for a
// typo listed in small letters, its capitalised and all-capitals forms, each corrected in its own
// case ("teh" = "the" makes "Teh" "The" and "TEH" "THE"). Empty when the table does not list it.
QString ReplacementFor(const std::vector<std::pair<QString, QString>>& replacements,
                       const QString& sWord);

// A unified diff of a file's lines (3 lines of context), headed "--- PATH" and "+++ PATH";
// empty when no line differs. Both lists hold the same number of lines; a last line without its
// line end is marked so.
QString UnifiedDiff(const QString& sPath, const QStringList& before, const QStringList& after,
                    bool lastLineWithoutEnd = false);

// `lexicant --check --fix`: every word the check would report that the configuration's [replace]
// table lists is replaced, without questions, by a run of the desktop's kind (its writer, backups,
// log and the project's options), and printed as "path:line:column: typo -> correction"; a word
// the table does not list is printed as the check prints it, and stays. A correction the file's
// code page cannot hold is not written, and is said on `err`. With --dry-run nothing is written:
// the replacements are printed as a unified diff. Returns 0 when no word is left, 1 when one is,
// 2 when a path, a configuration or a file could not be used (the others are fixed all the same).
int RunFix(const CheckRequest& request, const CheckTargets& targets, QTextStream& out,
           QTextStream& err);
