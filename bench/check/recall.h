#pragma once

// Which of the misspellings injected into a generated project each checker reported: lexicant
// at their line and column, codespell, aspell and hunspell at their line.

#include "generate.h"
#include "tool_rows.h"

#include <QString>

#include <vector>

namespace bench {

// The misspellings listed in an injected.tsv; an empty list when there is none.
std::vector<Injected> ReadInjected(const QString& path);

// Prints the recall table of the rows that ran. aspell and hunspell print no places, so each is
// run once more (not timed) in a mode that answers line by line.
void ShowRecall(const std::vector<Injected>& injected, const Files& files, const ToolRow& lexicant,
                const ToolRow& aspell, const ToolRow& codespell, const ToolRow& hunspell);

} // namespace bench
