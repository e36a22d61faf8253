/*
 * Picks out the reported words that recur across a project's files. FindProjectWords does the
 * counting over finished reports; MarkProjectWords writes its answer back into the findings, and
 * ProjectWordsOf first runs the check itself to get the reports. The answer depends on all the
 * files together, so the reports must be complete before either of the first two is called.
 */
#include "check/own_words.h"

#include "common/msgbox.h"
#include "common/prompts.h"
#include "project/project_vocabulary.h"
#include "settings/spelling_options.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <QHash>
#include <QSet>

#include <future>

namespace {

// The words of the reports that may be the project's own, by their small letters, with the files
// they stand in.
struct Candidate {
    // Its files and paths are filled only at the end, from the set below, which counts a file once
    // however often the word stands in it.
    ProjectWord word;
    QSet<QString> paths;
};

// The set-up of a check asks nothing and shows nothing.
class SilentPrompts : public Prompts {
public:
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        return DefaultAnswer(MsgBoxCall{sPrompt, style, sTitle});
    }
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
                // Only noted here and applied at the end, because the near spelling may turn up
                // after the word has become a candidate: "Foo" in two files is dropped if a later
                // "foo" is near.
                near.insert(key);
                continue;
            }
            auto at = index.constFind(key);
            if (at == index.constEnd()) {
                // The size before the push is the new candidate's position. Positions are stored,
                // not pointers, since the vector may move its elements as it grows.
                at = index.insert(key, candidates.size());
                Candidate c;
                c.word.word = f.word;
                c.word.firstPath = report.path;
                c.word.firstLine = f.line;
                candidates.push_back(std::move(c));
            }
            Candidate& c = candidates[*at];
            // "Cmd", "CMD", "Cmd" gives two spellings and three occurrences.
            if (!c.word.spellings.contains(f.word))
                c.word.spellings.append(f.word);
            c.paths.insert(report.path);
            ++c.word.occurrences;
        }
    std::vector<ProjectWord> words;
    for (Candidate& c : candidates) {
        c.word.files = int(c.paths.size());
        c.word.paths = QStringList(c.paths.cbegin(), c.paths.cend());
        // A set has no fixed order, so sorting keeps the list the same from run to run.
        c.word.paths.sort();
        // A word written ten times in one file has files = 1 and is left out.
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
    // Sets the mark both ways, so a finding that does not qualify loses an earlier mark.
    for (FileReport& report : reports)
        for (Finding& f : report.findings)
            f.projectWord = !f.repeated && own.contains(f.word.toLower());
}

std::vector<ProjectWord> ProjectWordsOf(const ProjectSettings& settings, const QStringList& files) {
    const SpellingOptions spelling = SpellingOptions::From(settings.added);
    if (!spelling.projectWordsList)
        return {};
    CheckOptions options{settings.options, settings.prefixes, settings.added, {}};
    if (spelling.projectVocabulary && settings.options.IsVBProject) {
        // The options take the names as a future. Here they are read on the spot and the value is
        // set beforehand, so nobody waits for it; the shared future keeps it after the promise is
        // gone.
        std::promise<std::shared_ptr<const ProjectVocabulary>> names;
        names.set_value(std::make_shared<const ProjectVocabulary>(ProjectVocabulary::Read(files)));
        options.vocabulary = names.get_future().share();
    }
    SpellEngine engine;
    SilentPrompts prompts;
    SetUpDictionaries(engine, spelling);
    SetUpEngine(engine, settings.options, prompts, false);
    std::vector<FileReport> reports;
    for (const QString& file : files)
        reports.push_back(CheckFile(file, options, engine, false));
    std::vector<ProjectWord> words = FindProjectWords(reports);
    // Suggestions are looked up only for the words kept, and value(0) leaves the field empty when
    // there are none.
    for (ProjectWord& w : words)
        w.suggestion = engine.Suggestions(w.word).value(0);
    return words;
}
