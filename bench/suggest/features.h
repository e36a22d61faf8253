#pragma once

// The ranker's view of each candidate, for tuning it: what `--features FILE` writes.

#include "suggest_data.h"

#include <QString>

#include <vector>

namespace suggest {

// Writes to `path` the features of the candidates the ranker weighs for each pair (typo, word
// meant) of the chosen part. False, with a message on stderr, when this build's ranker offers
// none.
bool WriteFeatures(const QString& path, const std::vector<Case>& pairs);

} // namespace suggest
