#pragma once

// The ranker's view of each candidate, for tuning it: what `--features FILE` writes.

#include "suggest_data.h"

#include <QString>

#include <vector>

namespace suggest {

// Writes to `path` the features of the candidates the ranker weighs for each pair (typo, word
// meant) given: a header (typo, candidate, correct, then one column a feature), then a line a
// candidate, 1 in "correct" for the word meant. False, with a message on stderr, when the file
// cannot be written.
bool WriteFeatures(const QString& path, const std::vector<Case>& pairs);

} // namespace suggest
