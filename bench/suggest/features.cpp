#include "features.h"

#include <cstdio>

namespace suggest {

bool WriteFeatures(const QString& path, const std::vector<Case>& pairs) {
    // DictionaryBackend ranks with the dictionary's own list and has no features to show yet.
    Q_UNUSED(pairs);
    std::fprintf(stderr, "--features %s: not available in this build\n", qPrintable(path));
    return false;
}

} // namespace suggest
