#include "check/own_words.h"

#include <QHash>
#include <QSet>

namespace {

// The words of the reports that may be the project's own, by their small letters, with the files
// they stand in.
struct Candidate {
    ProjectWord word;
    QSet<QString> paths;
};

} // namespace

std::vector<ProjectWord> FindProjectWords(const std::vector<FileReport>& reports) {
    std::vector<Candidate> candidates;
    QHash<QString, std::size_t> index; // small letters -> candidates
    QSet<QString> near;                // small letters of words near a dictionary word
    for (const FileReport& report : reports)
        for (const Finding& f : report.findings) {
            if (f.repeated)
                continue;
            const QString key = f.word.toLower();
            // One spelling near a dictionary word makes them all a question.
            if (f.nearWord) {
                near.insert(key);
                continue;
            }
            auto at = index.constFind(key);
            if (at == index.constEnd()) {
                at = index.insert(key, candidates.size());
                Candidate c;
                c.word.word = f.word;
                c.word.firstPath = report.path;
                c.word.firstLine = f.line;
                candidates.push_back(std::move(c));
            }
            Candidate& c = candidates[*at];
            if (!c.word.spellings.contains(f.word))
                c.word.spellings.append(f.word);
            c.paths.insert(report.path);
            ++c.word.occurrences;
        }
    std::vector<ProjectWord> words;
    for (Candidate& c : candidates) {
        c.word.files = int(c.paths.size());
        if (c.word.files >= kProjectWordFiles && !near.contains(c.word.word.toLower()))
            words.push_back(std::move(c.word));
    }
    return words;
}

void MarkProjectWords(std::vector<FileReport>& reports) {
    QSet<QString> own;
    for (const ProjectWord& w : FindProjectWords(reports))
        own.insert(w.word.toLower());
    if (own.isEmpty())
        return;
    for (FileReport& report : reports)
        for (Finding& f : report.findings)
            f.projectWord = !f.repeated && own.contains(f.word.toLower());
}
