// How often the first suggestion is the word meant: lexicant's suggestions beside Hunspell's own
// list and aspell's (normal and slow), over pairs of codespell's list of common typos and over
// the real misspellings of bench/quality's labels, with the processor time a word costs each.
//
//     bench_suggest [--pairs N] [--part tuning|held-out] [--labels FILE] [--codespell FILE]
//                   [--no-aspell] [--no-hunspell] [--features FILE] [--quiet]

#include "features.h"
#include "suggest_data.h"
#include "suggest_score.h"
#include "suggest_systems.h"

#include "check/bench_tools.h"
#include "common/vb_error.h"
#include "spellrun/dictionaries.h"
#include "spellrun/dictionary_backend.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

using suggest::Case;

// A plain run uses these defaults: 2000 held-out pairs, with both Hunspell and aspell beside
// lexicant. ParseOptions overwrites them option by option, and main may later clear runAspell as
// well.
struct Options {
    qsizetype pairs = 2000;
    suggest::Part part = suggest::Part::HeldOut;
    QString labelsPath = QStringLiteral(BENCH_SUGGEST_LABELS);
    QString codespellPath =
        QStringLiteral("/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt");
    bool runAspell = true;
    bool runHunspell = true;
    // Empty means that no features file is written.
    QString featuresPath;
    bool quiet = false;
};

// Returns 2, the status main also gives when an input cannot be read, so main can hand it straight
// back; 0 is kept for a run that reached its table.
int Usage() {
    std::fprintf(stderr,
                 "usage: bench_suggest [--pairs N] [--part tuning|held-out] [--labels FILE] "
                 "[--codespell FILE]\n"
                 "                     [--no-aspell] [--no-hunspell] [--features FILE] "
                 "[--quiet]\n");
    return 2;
}

// The options of the command line; nothing after a usage message when they do not parse.
std::optional<Options> ParseOptions(const QStringList& args) {
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but comes last fails this test in its branch, falls through
        // to the final else and gives the usage message, instead of reading past the end of the
        // list.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--pairs") && hasValue) {
            bool ok = false;
            // The ++i steps over the value, so the loop does not parse it as an option in turn.
            // "--pairs 0" and "--pairs 12x" are both refused, which keeps the count given to
            // Sample at 1 or more.
            o.pairs = args[++i].toLongLong(&ok);
            if (!ok || o.pairs < 1)
                return std::nullopt;
        } else if (a == QLatin1String("--part") && hasValue) {
            const QString part = args[++i];
            if (part == QLatin1String("tuning"))
                o.part = suggest::Part::Tuning;
            else if (part == QLatin1String("held-out"))
                o.part = suggest::Part::HeldOut;
            else
                return std::nullopt;
        } else if (a == QLatin1String("--labels") && hasValue) {
            o.labelsPath = args[++i];
        } else if (a == QLatin1String("--codespell") && hasValue) {
            o.codespellPath = args[++i];
        } else if (a == QLatin1String("--features") && hasValue) {
            o.featuresPath = args[++i];
        } else if (a == QLatin1String("--no-aspell")) {
            o.runAspell = false;
        } else if (a == QLatin1String("--no-hunspell")) {
            o.runHunspell = false;
        } else if (a == QLatin1String("--quiet")) {
            o.quiet = true;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// Element i is the typo of cases[i]. ScoreLists and PrintMisses match lists to cases by index, so
// nothing may be skipped or sorted here.
QStringList TyposOf(const std::vector<Case>& cases) {
    QStringList typos;
    for (const Case& c : cases)
        typos.append(c.typo);
    return typos;
}

// Every suggester over one data set, each given its typos in the same order.
void MeasureDataSet(const QString& name, const std::vector<Case>& cases,
                    const std::shared_ptr<const Dictionaries>& hunspell, const Options& o,
                    std::vector<suggest::Row>& rows) {
    const QStringList typos = TyposOf(cases);
    // A count that rewrites itself on a terminal; one line at the end in a log.
    const bool terminal = isatty(STDERR_FILENO);
    // Makes the callback for one system. The inner lambda holds o and name by reference, so it
    // must not outlive this call of MeasureDataSet; system is copied because the argument is a
    // temporary.
    auto progress = [&](const QString& system) {
        return [&o, &name, system, terminal, total = typos.size()](qsizetype done) {
            // Of 120 words, a terminal is shown the counts 50, 100 and 120, a log only 120. The
            // last count passes whatever its remainder, since it is the one that ends the line.
            if (o.quiet || (done != total && (!terminal || done % 50 != 0)))
                return;
            std::fprintf(stderr, "%s  %s, %s: %lld of %lld%s", terminal ? "\r" : "",
                         qPrintable(name), qPrintable(system), qint64(done), qint64(total),
                         done == total ? "\n" : "");
        };
    };
    // Braced initialisers are evaluated from left to right, so ScoreLists reads m.lists before
    // std::move(m) gives the lists away. With the move placed earlier, the score could be taken
    // from emptied lists.
    auto add = [&](const QString& system, suggest::Measured m, bool child) {
        rows.push_back({name, system, suggest::ScoreLists(cases, m.lists), std::move(m), child});
    };

    // A backend of its own for each data set: it remembers the words it was asked already.
    DictionaryBackend backend;
    // This row has to go in first: main takes rows.front() as lexicant's result on the pairs, and
    // the comparison below expects it just before Hunspell's.
    add(QStringLiteral("lexicant"),
        suggest::MeasureInProcess([&](const QString& w) { return backend.Suggest(w); }, typos,
                                  progress(QStringLiteral("lexicant"))),
        false);
    if (o.runHunspell) {
        add(QStringLiteral("Hunspell"),
            suggest::MeasureInProcess([&](const QString& w) { return hunspell->Suggest(w); }, typos,
                                      progress(QStringLiteral("Hunspell"))),
            false);
        // Hunspell's row was added a moment ago, so it is the last one and lexicant's the one
        // before. Both references point into rows and hold only until the next push_back, which
        // comes after this block.
        const std::vector<QStringList>& lexicant = rows[rows.size() - 2].measured.lists;
        const std::vector<QStringList>& own = rows.back().measured.lists;
        qsizetype differ = 0;
        // Order and case count as well as the words: (a, b) against (b, a) adds 1.
        for (size_t i = 0; i < own.size(); ++i)
            differ += lexicant[i] != own[i];
        std::printf("%s: lexicant's list differs from Hunspell's for %lld of %lld words\n",
                    qPrintable(name), qint64(differ), qint64(own.size()));
    }
    if (o.runAspell)
        for (const QString& mode : {QStringLiteral("normal"), QStringLiteral("slow")}) {
            QString error;
            std::optional<suggest::Measured> m = suggest::MeasureAspell(mode, typos, &error);
            // A mode that fails is reported and gets no row, and the loop goes on, so "slow" can
            // stand in the table without "normal".
            if (!m) {
                std::printf("%s: aspell --sug-mode=%s left out: %s\n", qPrintable(name),
                            qPrintable(mode), qPrintable(error));
                continue;
            }
            if (m->accepted)
                std::printf("%s: aspell --sug-mode=%s takes %lld of the typos as right\n",
                            qPrintable(name), qPrintable(mode), qint64(m->accepted));
            add(QStringLiteral("aspell ") + mode, std::move(*m), true);
        }
}

// The cases where lexicant's first suggestion is not the word meant, for a look by hand; only for
// the tuning part, so that nobody tunes on the held-out words.
void PrintMisses(const std::vector<Case>& cases, const suggest::Row& lexicant) {
    std::printf("\nlexicant's first suggestion is not the word meant (tuning part):\n");
    for (size_t i = 0; i < cases.size(); ++i) {
        const QStringList& list = lexicant.measured.lists[i];
        // RankOf counts from 0 and gives -1 for a list without the word. So 0 is a hit and is
        // skipped, 2 is printed as "#3" and -1 as "not in list".
        const qsizetype rank = suggest::RankOf(list, cases[i].intended);
        if (rank != 0)
            std::printf("  %s -> %s: %s; %s\n", qPrintable(cases[i].typo),
                        qPrintable(cases[i].intended),
                        rank < 0 ? "not in list" : qPrintable(QStringLiteral("#%1").arg(rank + 1)),
                        qPrintable(list.mid(0, 5).join(QStringLiteral(", "))));
    }
}

} // namespace

// Inputs are checked and read first, then the features file is written if asked for, and measuring
// comes last, so a wrong path ends the run with 2 before any suggester is timed.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const std::optional<Options> parsed = ParseOptions(QCoreApplication::arguments().mid(1));
    if (!parsed)
        return Usage();
    // A copy that can be changed, because runAspell is switched off below when the program is not
    // found.
    Options o = *parsed;

    if (!QFileInfo::exists(o.codespellPath)) {
        std::fprintf(stderr,
                     "codespell's list of typos is not at %s: install the Debian package "
                     "codespell (apt-get install codespell), or give --codespell FILE\n",
                     qPrintable(o.codespellPath));
        return 2;
    }
    const QString mainDictionary = DictionaryBackend::DefaultMainDictionary();
    std::shared_ptr<const Dictionaries> hunspell;
    try {
        // This one dictionary filters the pairs, counts the labels it accepts and gives Hunspell's
        // suggestions. It is therefore needed even with --no-hunspell, and a failure to load it
        // ends the run.
        hunspell = Dictionaries::For(mainDictionary, {});
    } catch (const VbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 2;
    }
    // A missing aspell costs only its rows and does not end the run. With --no-aspell the program
    // is not even looked for, as the && stops at its first operand.
    if (o.runAspell && bench::FindProgram(QStringLiteral("aspell")).isEmpty()) {
        std::printf("aspell is not installed (apt-get install aspell aspell-en): its rows are left "
                    "out\n");
        o.runAspell = false;
    }

    QString error;
    const std::optional<suggest::Pairs> pairs = suggest::ReadPairs(
        o.codespellPath, [&](const QString& w) { return hunspell->InMain(w); }, &error);
    // The labels are read only if the pairs were, so error still holds the message of the read
    // that failed when it is printed below.
    const std::optional<suggest::LabelCases> labels =
        pairs ? suggest::ReadLabelCases(o.labelsPath, &error) : std::nullopt;
    if (!pairs || !labels) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const bool tuning = o.part == suggest::Part::Tuning;
    // Fewer than o.pairs cases come back when the part is smaller, which is why the text below
    // prints sample.size() and not the number asked for.
    const std::vector<Case> sample =
        suggest::Sample(tuning ? pairs->tuning : pairs->heldOut, o.pairs);
    const QString pairsName =
        tuning ? QStringLiteral("pairs (tuning)") : QStringLiteral("pairs (held-out)");
    std::printf("main dictionary: %s\n", qPrintable(mainDictionary));
    std::printf("codespell's list (%s): %lld lines, %lld with one correction in small letters; "
                "dropped %lld whose typo the dictionary accepts and %lld whose correction it does "
                "not know; kept %lld: %zu tuning, %zu held-out (FNV-1a of the typo even: "
                "tuning); taken %zu of the %s part, the smallest hashes\n",
                qPrintable(o.codespellPath), qint64(pairs->lines), qint64(pairs->plain),
                qint64(pairs->typoKnown), qint64(pairs->intendedUnknown),
                qint64(pairs->tuning.size() + pairs->heldOut.size()), pairs->tuning.size(),
                pairs->heldOut.size(), sample.size(), tuning ? "tuning" : "held-out");
    // Unlike the pairs, the labels are not filtered by the dictionary: a typo it accepts stays a
    // case. This count covers the labels of both parts, as it is taken before the split.
    qsizetype labelsKnown = 0;
    for (const Case& c : labels->cases)
        labelsKnown += hunspell->InMain(c.typo);
    std::printf("labels (%s): %lld real; left out %lld whose note does not begin \"for\" and %lld "
                "whose word meant holds other signs; kept %zu (%lld of them words the dictionary "
                "accepts)\n",
                qPrintable(o.labelsPath), qint64(labels->real), qint64(labels->noIntended),
                qint64(labels->otherLetters), labels->cases.size(), qint64(labelsKnown));
    // The labels are split by the same rule, so that weights learnt on the tuning half of them
    // are measured on the other.
    std::vector<Case> labelPart;
    for (const Case& c : labels->cases)
        if (suggest::PartOf(c.typo) == o.part)
            labelPart.push_back(c);
    std::printf("labels of the %s part: %zu\n", tuning ? "tuning" : "held-out", labelPart.size());
    if (!o.featuresPath.isEmpty()) {
        // Only the chosen part goes into the file: the sampled pairs, then that part's labels.
        std::vector<Case> learnt = sample;
        learnt.insert(learnt.end(), labelPart.begin(), labelPart.end());
        if (!suggest::WriteFeatures(o.featuresPath, learnt))
            return 2;
    }
    // Empties stdout's buffer before progress goes to stderr, so that the lines above come out
    // ahead of it when both end up in one log.
    std::fflush(stdout);

    std::vector<suggest::Row> rows;
    MeasureDataSet(pairsName, sample, hunspell, o, rows);
    // Copied, not referenced: the next MeasureDataSet appends to rows, which may move its elements
    // and leave a reference dangling.
    const suggest::Row lexicantOnPairs = rows.front();
    MeasureDataSet(tuning ? QStringLiteral("labels (tuning)") : QStringLiteral("labels (held-out)"),
                   labelPart, hunspell, o, rows);

    std::printf("\n%s", qPrintable(suggest::MarkdownTable(rows)));
    std::printf("\nCPU ms a word: processor time (user and system) of the suggestions alone. "
                "lexicant and Hunspell run in this process (getrusage RUSAGE_SELF around each "
                "call), their first call shown on its own and left out of the mean; aspell runs "
                "as one child process for each row (getrusage RUSAGE_CHILDREN after waiting for "
                "it), so its mean includes its start-up, shown on its own from a run on no "
                "input.\n");
    // sample is the list lexicantOnPairs was measured on, so index i means the same word in both.
    // Misses among the labels are not listed.
    if (tuning && !o.quiet)
        PrintMisses(sample, lexicantOnPairs);
    return 0;
}
