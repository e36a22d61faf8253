/*
 * Writes one tab-separated row for each candidate of each typo the backend ranks, so that the
 * ranker's weights can be fitted outside the program. The backend supplies both the candidates and
 * their feature values; SuggestionFeatureName supplies the column titles.
 */
#include "features.h"

#include "spellrun/dictionary_backend.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace suggest {

bool WriteFeatures(const QString& path, const std::vector<Case>& pairs) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "--features %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    QTextStream out(&file);
    // Matches the fromLatin1 below, so a candidate's bytes come out as they went in.
    out.setEncoding(QStringConverter::Latin1);
    out << "typo\tcandidate\tcorrect";
    for (int i = 0; i < FeatureCount; ++i)
        out << '\t' << SuggestionFeatureName(i);
    out << '\n';
    DictionaryBackend backend;
    for (const Case& c : pairs) {
        if (!backend.RanksSuggestions(c.typo))
            continue;
        for (const SuggestionCandidate& candidate : backend.SuggestionCandidates(c.typo)) {
            const QString written = QString::fromLatin1(candidate.written);
            // Case is ignored, as in RankOf: "Monday" is correct for "monday".
            out << c.typo << '\t' << written << '\t'
                << (written.compare(c.intended, Qt::CaseInsensitive) == 0 ? '1' : '0');
            for (const float value : candidate.features)
                out << '\t' << value;
            out << '\n';
        }
    }
    // The stream buffers its output, so a full disk may show in file.error() only after this.
    out.flush();
    if (file.error() != QFile::NoError) {
        std::fprintf(stderr, "--features %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace suggest
