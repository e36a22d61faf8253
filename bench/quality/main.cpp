// How many of lexicant's questions are worth asking, on real projects: runs
// `lexicant --check --format json --statistics` over each project given, and codespell and
// aspell over the strings and remarks of the same member files, then prints per project and in
// total the pop-ups (what a user answering every word "Ignore All" sees: one per distinct word),
// pop-ups per 1,000 checked lines, and with a labels file (word, real or false) the precision of
// lexicant's pop-ups and its recall against every real misspelling that any of the three found.
//
//     bench_quality [--labels FILE] [--lexicant PATH] [--home DIR] [--contexts FILE]
//                   [--no-lexicant] [--no-codespell] [--no-aspell] [--quiet] PROJECT...

#include "check/bench_tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

using bench::Member;

struct Options {
    QString labelsPath = QStringLiteral(BENCH_QUALITY_SOURCE_DIR "/labels.tsv");
    QString lexicant = QStringLiteral(LEXICANT_PROGRAM);
    QString home;
    QString contextsPath;
    bool runLexicant = true;
    bool runCodespell = true;
    bool runAspell = true;
    bool quiet = false;
    QStringList projects;
};

// Word labels: true for a real misspelling in prose. A label written in lower case holds for
// the word in any letter case; one written with capitals only for that exact spelling, so that
// "CN" (a country code) can be false while "cn" (a slip for "can") is real.
struct Labels {
    std::map<QString, bool> anyCase;
    std::map<QString, bool> exact;
    std::map<QString, QString> kinds; // the note's first part, by the word as written
    bool loaded = false;

    bool Load(const QString& path, QString* error) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        int number = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            ++number;
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            const QString label = fields.value(1).trimmed();
            if (fields.size() < 2 || fields[0].isEmpty() ||
                (label != QLatin1String("real") && label != QLatin1String("false"))) {
                *error = QStringLiteral("%1:%2: expected word, tab, real or false")
                             .arg(path)
                             .arg(number);
                return false;
            }
            const QString& word = fields[0];
            const bool isReal = label == QLatin1String("real");
            auto& map = word == word.toLower() ? anyCase : exact;
            const auto [it, inserted] = map.emplace(word, isReal);
            // "code: identifier" and "British spelling" are kinds; "for across" is no kind.
            const QString note = fields.value(2).trimmed();
            if (!isReal && !note.isEmpty())
                kinds[word] =
                    note.section(QRegularExpression(QStringLiteral("[:(,]")), 0, 0).trimmed();
            if (!inserted && it->second != isReal) {
                *error = QStringLiteral("%1:%2: %3 is labelled both ways")
                             .arg(path)
                             .arg(number)
                             .arg(word);
                return false;
            }
        }
        loaded = true;
        return true;
    }

    size_t size() const { return anyCase.size() + exact.size(); }

    // The kind of a word labelled false ("code", "name", ...), or an empty string.
    QString KindOf(const QString& word) const {
        if (const auto it = exact.find(word); it != exact.end())
            return kinds.count(word) ? kinds.at(word) : QString();
        const auto it = kinds.find(word.toLower());
        return it == kinds.end() ? QString() : it->second;
    }

    // 1 real, 0 false, -1 no label.
    int Of(const QString& word) const {
        if (const auto it = exact.find(word); it != exact.end())
            return int(it->second);
        const auto it = anyCase.find(word.toLower());
        return it == anyCase.end() ? -1 : int(it->second);
    }
};

struct Place {
    int member;
    qsizetype line; // 1-based; 0 when the tool gives none
};

// What one tool reported in one project: each distinct word as written, with its places.
struct ToolRun {
    explicit ToolRun(const QString& n) : name(n) {}

    QString name;
    bool ran = false;
    QString problem;
    std::map<QString, std::vector<Place>> words;
    qint64 occurrences = 0;
    double seconds = 0;

    void Add(const QString& word, Place place) {
        words[word].push_back(place);
        ++occurrences;
    }
    // Whether the tool reported the word, in a spelling labelled real.
    bool FoundReal(const QString& folded, const Labels& labels) const {
        return std::any_of(words.begin(), words.end(), [&](const auto& w) {
            return w.first.toLower() == folded && labels.Of(w.first) == 1;
        });
    }
};

struct Project {
    QString path;
    QString name;
    std::vector<Member> members;
    std::vector<QStringList> lines; // decoded lines of each member; empty when not read
    std::vector<QStringList> prose; // its strings and remarks, line for line
    qint64 memberLines = 0;
    int missing = 0;
    int binary = 0;
    std::map<QString, qint64> statistics; // lexicant's --statistics lines
    ToolRun lexicant{QStringLiteral("lexicant")};
    // The words lexicant reports as the project's own: the desktop asks about them in one list.
    std::set<QString> reviewList;
    ToolRun codespell{QStringLiteral("codespell")};
    ToolRun aspell{QStringLiteral("aspell")};
};

bool LooksBinary(const QByteArray& bytes) {
    return bytes.left(8192).contains('\0');
}

// The last two parts of the project's path, as a short name for tables.
QString ShortName(const QString& path) {
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'));
    return parts.mid(std::max<qsizetype>(0, parts.size() - 2)).join(QLatin1Char('/'));
}

void ReadMembers(Project& p, QString* error) {
    p.members = bench::ProjectMembers(p.path, error);
    for (const Member& m : p.members) {
        QStringList lines;
        QFile file(m.path);
        if (!m.exists || !file.open(QIODevice::ReadOnly)) {
            ++p.missing;
        } else {
            const QByteArray bytes = file.readAll();
            if (LooksBinary(bytes))
                ++p.binary;
            else
                lines = bench::DecodeLines(bytes);
        }
        QStringList prose;
        for (const QString& line : lines)
            prose.append(bench::ProseLine(line));
        p.memberLines += lines.size();
        p.lines.push_back(lines);
        p.prose.push_back(prose);
    }
}

// The member that lexicant names by `path` (as the project resolves it), or -1.
int MemberOf(const Project& p, const QString& path, std::map<QString, int>& known) {
    if (const auto it = known.find(path); it != known.end())
        return it->second;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    int member = -1;
    for (size_t i = 0; i < p.members.size() && member < 0; ++i)
        if (QFileInfo(p.members[i].path).canonicalFilePath() == canonical)
            member = int(i);
    return known[path] = member;
}

void RunLexicant(Project& p, const Options& o) {
    ToolRun& run = p.lexicant;
    const bench::Measured m = bench::RunMeasured(
        o.lexicant, {QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"),
                     QStringLiteral("--statistics"), p.path});
    run.seconds = m.seconds;
    const QString err = QString::fromLocal8Bit(m.err);
    if (!m.started || (m.exitCode != 0 && m.exitCode != 1)) {
        run.problem =
            m.started ? QStringLiteral("exit %1: %2").arg(m.exitCode).arg(err.trimmed()) : m.error;
        return;
    }
    static const QRegularExpression statistic(QStringLiteral("^([A-Za-z ]+): (\\d+)$"));
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = statistic.match(line.trimmed());
        if (match.hasMatch())
            p.statistics[match.captured(1)] = match.captured(2).toLongLong();
        else if (!o.quiet)
            std::printf("  lexicant: %s\n", qPrintable(line));
    }
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(m.out, &parseError);
    if (!json.isArray()) {
        run.problem = QStringLiteral("its JSON does not parse: ") + parseError.errorString();
        return;
    }
    std::map<QString, int> members;
    for (const QJsonValue& v : json.array()) {
        const QJsonObject o2 = v.toObject();
        if (o2.value(QLatin1String("rule")).toString() == QLatin1String("project-word"))
            p.reviewList.insert(o2.value(QLatin1String("word")).toString());
        run.Add(o2.value(QLatin1String("word")).toString(),
                {MemberOf(p, o2.value(QLatin1String("path")).toString(), members),
                 qsizetype(o2.value(QLatin1String("line")).toInteger())});
    }
    run.ran = true;
}

// codespell reads the prose of each member, written line for line to a file of its own.
void RunCodespell(Project& p, const QTemporaryDir& work) {
    ToolRun& run = p.codespell;
    QStringList files;
    std::map<QString, int> memberOfFile;
    for (size_t i = 0; i < p.members.size(); ++i) {
        if (p.lines[i].isEmpty())
            continue;
        const QString name = work.filePath(QStringLiteral("prose%1.txt").arg(i));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            run.problem = name + QStringLiteral(": ") + out.errorString();
            return;
        }
        out.write(p.prose[i].join(QLatin1Char('\n')).toUtf8() + '\n');
        files.append(name);
        memberOfFile[name] = int(i);
    }
    if (files.isEmpty()) {
        run.ran = true;
        return;
    }
    const bench::Measured m = bench::RunMeasured(QStringLiteral("codespell"), files);
    run.seconds = m.seconds;
    if (!m.started || (m.exitCode != 0 && m.exitCode != 65)) {
        run.problem = m.started ? QStringLiteral("exit %1: %2")
                                      .arg(m.exitCode)
                                      .arg(QString::fromLocal8Bit(m.err).trimmed())
                                : m.error;
        return;
    }
    static const QRegularExpression report(QStringLiteral("^(.*):(\\d+): (.+?) ==> "));
    for (const QString& line :
         QString::fromUtf8(m.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = report.match(line);
        if (match.hasMatch())
            run.Add(match.captured(3),
                    {memberOfFile.count(match.captured(1)) ? memberOfFile[match.captured(1)] : -1,
                     match.captured(2).toLongLong()});
    }
    run.ran = true;
}

// aspell lists the unknown words of C++ strings and comments read on its input, one a line.
void RunAspell(Project& p, const QTemporaryDir& work) {
    ToolRun& run = p.aspell;
    for (size_t i = 0; i < p.members.size(); ++i) {
        if (p.lines[i].isEmpty())
            continue;
        const QString name = work.filePath(QStringLiteral("aspell%1.txt").arg(i));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            run.problem = name + QStringLiteral(": ") + out.errorString();
            return;
        }
        out.write(p.prose[i].join(QLatin1Char('\n')).toUtf8() + '\n');
        out.close();
        const bench::Measured m = bench::RunMeasured(
            QStringLiteral("aspell"),
            {QStringLiteral("-l"), QStringLiteral("en"), QStringLiteral("--mode=ccpp"),
             QStringLiteral("--encoding=utf-8"), QStringLiteral("list")},
            name);
        run.seconds += m.seconds;
        if (!m.started || m.exitCode != 0) {
            run.problem = m.started ? QStringLiteral("exit %1: %2")
                                          .arg(m.exitCode)
                                          .arg(QString::fromLocal8Bit(m.err).trimmed())
                                    : m.error;
            return;
        }
        for (const QString& word :
             QString::fromUtf8(m.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            run.Add(word, {int(i), 0});
    }
    run.ran = true;
}

// Up to `most` places where `word` stands in the project's prose, for a tool that gives none.
std::vector<Place> FindInProse(const Project& p, const QString& word, int member, int most) {
    std::vector<Place> places;
    // aspell cuts words at digits and underscores, so only letters bound a word here.
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}'])") +
                                    QRegularExpression::escape(word) +
                                    QStringLiteral("(?![\\p{L}])"),
                                QRegularExpression::UseUnicodePropertiesOption);
    for (size_t m = member < 0 ? 0 : size_t(member);
         m < p.members.size() && int(places.size()) < most; ++m) {
        const QStringList& prose = p.prose[m];
        for (qsizetype l = 0; l < prose.size() && int(places.size()) < most; ++l)
            if (re.match(prose[l]).hasMatch())
                places.push_back({int(m), l + 1});
        if (member >= 0 && !places.empty())
            break;
    }
    return places;
}

// The first place where codespell or aspell reported the word (any letter case), as
// "file:line: text".
QString FirstPlace(const Project& p, const QString& folded) {
    for (const ToolRun* t : {&p.codespell, &p.aspell})
        for (const auto& [word, places] : t->words) {
            if (word.toLower() != folded || places.empty())
                continue;
            Place place = places.front();
            if (place.line == 0 && place.member >= 0) {
                const std::vector<Place> found = FindInProse(p, word, place.member, 1);
                if (!found.empty())
                    place = found.front();
            }
            if (place.member < 0 || place.line < 1 ||
                place.line > p.lines[size_t(place.member)].size())
                continue;
            return QStringLiteral("%1:%2: %3")
                .arg(QFileInfo(p.members[size_t(place.member)].path).fileName())
                .arg(place.line)
                .arg(p.lines[size_t(place.member)][place.line - 1].trimmed().left(100));
        }
    return QString();
}

QString Percent(qint64 part, qint64 whole) {
    return whole == 0 ? QStringLiteral("-")
                      : QString::number(100.0 * double(part) / double(whole), 'f', 1) +
                            QStringLiteral(" %");
}

struct Figures {
    qint64 lines = 0;
    qint64 popups = 0;
    qint64 occurrences = 0;
    qint64 popupsReal = 0;
    qint64 popupsLabelled = 0;
    qint64 realAny = 0;
    qint64 realLexicant = 0;
    qint64 realCodespell = 0;
    qint64 realAspell = 0;
    qint64 reviewWords = 0; // of the pop-ups, those in the review list instead
    qint64 reviewReal = 0;
    std::map<QString, qint64> falseKinds; // pop-ups labelled false, by the kind in their note

    void operator+=(const Figures& f) {
        for (const auto& [kind, n] : f.falseKinds)
            falseKinds[kind] += n;
        lines += f.lines;
        popups += f.popups;
        occurrences += f.occurrences;
        popupsReal += f.popupsReal;
        popupsLabelled += f.popupsLabelled;
        realAny += f.realAny;
        realLexicant += f.realLexicant;
        realCodespell += f.realCodespell;
        realAspell += f.realAspell;
        reviewWords += f.reviewWords;
        reviewReal += f.reviewReal;
    }
};

// "code 310, fragment 120, ...": the kinds, most frequent first.
QString KindsLine(const std::map<QString, qint64>& kinds) {
    std::vector<std::pair<qint64, QString>> sorted;
    for (const auto& [kind, n] : kinds)
        sorted.emplace_back(-n, kind);
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (const auto& [n, kind] : sorted)
        parts.append(QStringLiteral("%1 %2").arg(kind).arg(-n));
    return parts.join(QStringLiteral(", "));
}

struct Unlabelled {
    QString tools;
    qint64 count = 0;
    QStringList projects;
};

Figures Report(const Project& p, const Labels& labels, bool quiet,
               std::map<QString, Unlabelled>& unlabelled) {
    Figures f;
    f.lines = p.statistics.count(QStringLiteral("Lines processed"))
                  ? p.statistics.at(QStringLiteral("Lines processed"))
                  : p.memberLines;
    f.popups = qint64(p.lexicant.words.size());
    f.occurrences = p.lexicant.occurrences;
    for (const auto& [word, places] : p.lexicant.words) {
        const int label = labels.Of(word);
        f.popupsLabelled += label >= 0;
        f.popupsReal += label == 1;
        if (label == 0)
            ++f.falseKinds[labels.KindOf(word).isEmpty() ? QStringLiteral("other")
                                                         : labels.KindOf(word)];
    }
    f.reviewWords = qint64(p.reviewList.size());
    for (const QString& word : p.reviewList)
        f.reviewReal += labels.Of(word) == 1;
    std::map<QString, std::set<QString>> everyWord; // lower case: its spellings, from any tool
    for (const ToolRun* t : {&p.lexicant, &p.codespell, &p.aspell})
        for (const auto& w : t->words)
            everyWord[w.first.toLower()].insert(w.first);
    QStringList realLines;
    for (const auto& [folded, spellings] : everyWord) {
        int label = 0; // real when any spelling is, unlabelled when any has no label
        for (const QString& spelling : spellings)
            label = std::max(label, labels.Of(spelling) == 1 ? 2 : labels.Of(spelling) < 0 ? 1 : 0);
        label = label == 2 ? 1 : label == 1 ? -1 : 0;
        const bool l = p.lexicant.FoundReal(folded, labels);
        const bool c = p.codespell.FoundReal(folded, labels);
        const bool a = p.aspell.FoundReal(folded, labels);
        if (label < 0) {
            Unlabelled& u = unlabelled[folded];
            for (const auto& [t, mark] : {std::pair{&p.lexicant, 'L'}, std::pair{&p.codespell, 'C'},
                                          std::pair{&p.aspell, 'A'}})
                for (const auto& [word, places] : t->words)
                    if (word.toLower() == folded) {
                        if (!u.tools.contains(QLatin1Char(mark)))
                            u.tools += QLatin1Char(mark);
                        u.count = std::max<qint64>(u.count, qint64(places.size()));
                    }
            u.projects.append(p.name);
            continue;
        }
        if (label == 0)
            continue;
        ++f.realAny;
        f.realLexicant += l;
        f.realCodespell += c;
        f.realAspell += a;
        QString where;
        if (!l) // where lexicant was silent, so that the reason can be seen
            where = QStringLiteral("   ") + FirstPlace(p, folded);
        realLines.append(QStringLiteral("    %1 %2 %3  %4%5")
                             .arg(QLatin1Char(l ? 'L' : '.'))
                             .arg(QLatin1Char(c ? 'C' : '.'))
                             .arg(QLatin1Char(a ? 'A' : '.'))
                             .arg(folded, where));
    }

    std::printf("\n== %s (%s)\n", qPrintable(p.name), qPrintable(p.path));
    std::printf("  members: %zu listed, %d missing, %d binary; %lld lines in the members\n",
                p.members.size(), p.missing, p.binary, p.memberLines);
    for (const ToolRun* t : {&p.lexicant, &p.codespell, &p.aspell}) {
        if (!t->ran) {
            std::printf("  %s: not run%s%s\n", qPrintable(t->name),
                        t->problem.isEmpty() ? "" : ": ", qPrintable(t->problem));
            continue;
        }
        std::printf("  %s: %zu distinct words, %lld occurrences (%.2f s)\n", qPrintable(t->name),
                    t->words.size(), t->occurrences, t->seconds);
    }
    if (!p.statistics.empty()) {
        std::printf("  lexicant statistics:");
        for (const auto& [k, v] : p.statistics)
            std::printf(" %s %lld;", qPrintable(k), v);
        std::printf("\n");
    }
    if (p.lexicant.ran)
        std::printf("  pop-ups: %lld (%lld occurrences), %.1f per 1,000 checked lines\n", f.popups,
                    f.occurrences, f.lines ? 1000.0 * double(f.popups) / double(f.lines) : 0.0);
    if (labels.loaded) {
        if (p.lexicant.ran)
            std::printf("  precision: %lld real of %lld labelled pop-ups = %s (%lld unlabelled)\n",
                        f.popupsReal, f.popupsLabelled,
                        qPrintable(Percent(f.popupsReal, f.popupsLabelled)),
                        f.popups - f.popupsLabelled);
        if (p.lexicant.ran && !f.falseKinds.empty())
            std::printf("  false pop-ups by kind: %s\n", qPrintable(KindsLine(f.falseKinds)));
        if (p.lexicant.ran && f.reviewWords > 0)
            std::printf("  of them in the review list (the project's own words): %lld, %lld real\n",
                        f.reviewWords, f.reviewReal);
        std::printf("  real misspellings found by any tool: %lld; lexicant %lld (%s), codespell "
                    "%lld, aspell %lld\n",
                    f.realAny, f.realLexicant, qPrintable(Percent(f.realLexicant, f.realAny)),
                    f.realCodespell, f.realAspell);
        if (!quiet && !realLines.isEmpty())
            std::printf("  found by (L lexicant, C codespell, A aspell):\n%s\n",
                        qPrintable(realLines.join(QLatin1Char('\n'))));
    }
    return f;
}

// Every word any tool reported, with up to three places and their lines, for labelling by hand.
void WriteContexts(const QString& path, const std::vector<Project>& projects,
                   const Labels& labels) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return;
    }
    QTextStream out(&file);
    out << "# word\tlabel\ttools\tproject\toccurrences\tfile:line\tline\n";
    for (const Project& p : projects) {
        std::map<QString, std::pair<QString, std::vector<Place>>> words; // exact word
        for (const ToolRun* t : {&p.lexicant, &p.codespell, &p.aspell})
            for (const auto& [word, places] : t->words) {
                auto& entry = words[word];
                entry.first += t->name.left(1).toUpper();
                if (entry.second.size() < places.size())
                    entry.second = places;
            }
        for (const auto& [word, entry] : words) {
            std::vector<Place> shown;
            for (const Place& pl : entry.second) {
                if (shown.size() == 3)
                    break;
                const std::vector<Place> found = pl.line > 0 || pl.member < 0
                                                     ? std::vector<Place>{pl}
                                                     : FindInProse(p, word, pl.member, 1);
                shown.push_back(found.empty() ? pl : found.front());
            }
            const int label = labels.Of(word);
            for (const Place& pl : shown) {
                const bool known =
                    pl.member >= 0 && pl.line > 0 && pl.line <= p.lines[size_t(pl.member)].size();
                out << word << '\t'
                    << (label < 0 ? ""
                        : label   ? "real"
                                  : "false")
                    << '\t' << entry.first << '\t' << p.name << '\t' << entry.second.size() << '\t'
                    << (pl.member >= 0 ? QFileInfo(p.members[size_t(pl.member)].path).fileName()
                                       : QStringLiteral("?"))
                    << ':' << pl.line << '\t'
                    << (known ? p.lines[size_t(pl.member)][pl.line - 1].trimmed().left(200)
                              : QString())
                    << '\n';
            }
        }
    }
    out.flush();
    if (!file.commit())
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_quality [--labels FILE] [--lexicant PATH] [--home DIR] "
                 "[--contexts FILE]\n"
                 "                     [--no-lexicant] [--no-codespell] [--no-aspell] [--quiet] "
                 "PROJECT...\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--labels") && hasValue)
            o.labelsPath = args[++i];
        else if (a == QLatin1String("--lexicant") && hasValue)
            o.lexicant = args[++i];
        else if (a == QLatin1String("--home") && hasValue)
            o.home = args[++i];
        else if (a == QLatin1String("--contexts") && hasValue)
            o.contextsPath = args[++i];
        else if (a == QLatin1String("--no-lexicant"))
            o.runLexicant = false;
        else if (a == QLatin1String("--no-codespell"))
            o.runCodespell = false;
        else if (a == QLatin1String("--no-aspell"))
            o.runAspell = false;
        else if (a == QLatin1String("--quiet"))
            o.quiet = true;
        else if (a.startsWith(QLatin1Char('-')))
            return Usage();
        else
            o.projects.append(a);
    }
    if (o.projects.isEmpty())
        return Usage();

    Labels labels;
    QString error;
    if (QFileInfo::exists(o.labelsPath) && !labels.Load(o.labelsPath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf(
        "labels: %s\n",
        labels.loaded
            ? qPrintable(QStringLiteral("%1 words from %2").arg(labels.size()).arg(o.labelsPath))
            : "none (no precision or recall)");
    for (auto [tool, wanted] : {std::pair{QStringLiteral("codespell"), &o.runCodespell},
                                std::pair{QStringLiteral("aspell"), &o.runAspell}})
        if (*wanted && bench::FindProgram(tool).isEmpty()) {
            std::printf("%s is not installed (apt-get install -y %s): its column stays empty\n",
                        qPrintable(tool),
                        tool == QLatin1String("aspell") ? "aspell aspell-en" : "codespell");
            *wanted = false;
        }
    if (o.runLexicant && bench::FindProgram(o.lexicant).isEmpty()) {
        std::printf("lexicant not found at %s (build it, or give --lexicant PATH)\n",
                    qPrintable(o.lexicant));
        o.runLexicant = false;
    }

    // A fresh application folder: no saved options, so every project is checked with the defaults.
    QTemporaryDir home;
    qputenv("LEXICANT_HOME", QFile::encodeName(o.home.isEmpty() ? home.path() : o.home));

    std::vector<Project> projects;
    for (const QString& path : o.projects) {
        Project p;
        p.path = QFileInfo(path).absoluteFilePath();
        p.name = ShortName(path);
        ReadMembers(p, &error);
        if (p.members.empty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path),
                         qPrintable(error.isEmpty() ? QStringLiteral("lists no member") : error));
            return 2;
        }
        QTemporaryDir work;
        if (o.runLexicant)
            RunLexicant(p, o);
        if (o.runCodespell)
            RunCodespell(p, work);
        if (o.runAspell)
            RunAspell(p, work);
        projects.push_back(std::move(p));
    }

    std::map<QString, Unlabelled> unlabelled;
    std::vector<Figures> figures;
    Figures total;
    for (const Project& p : projects) {
        figures.push_back(Report(p, labels, o.quiet, unlabelled));
        total += figures.back();
    }

    const bool lex = o.runLexicant;
    std::printf("\n| project | checked lines | pop-ups | occurrences | pop-ups per 1,000 lines | "
                "precision | real (any tool) | lexicant | codespell | aspell | recall |\n"
                "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    auto row = [&](const QString& name, const Figures& f) {
        std::printf("| %s | %lld | %s | %s | %s | %s | %lld | %s | %lld | %lld | %s |\n",
                    qPrintable(name), f.lines, lex ? qPrintable(QString::number(f.popups)) : "-",
                    lex ? qPrintable(QString::number(f.occurrences)) : "-",
                    lex && f.lines ? qPrintable(QString::number(
                                         1000.0 * double(f.popups) / double(f.lines), 'f', 1))
                                   : "-",
                    lex ? qPrintable(Percent(f.popupsReal, f.popupsLabelled)) : "-", f.realAny,
                    lex ? qPrintable(QString::number(f.realLexicant)) : "-", f.realCodespell,
                    f.realAspell, lex ? qPrintable(Percent(f.realLexicant, f.realAny)) : "-");
    };
    for (size_t i = 0; i < projects.size(); ++i)
        row(projects[i].name, figures[i]);
    if (projects.size() > 1)
        row(QStringLiteral("**total**"), total);
    if (lex && labels.loaded && !total.falseKinds.empty())
        std::printf("\nfalse pop-ups by kind (the first part of their label's note): %s\n",
                    qPrintable(KindsLine(total.falseKinds)));
    if (lex && labels.loaded)
        std::printf("pop-ups in the review list (the project's own words) instead: %lld, %lld "
                    "real\n",
                    total.reviewWords, total.reviewReal);

    if (!unlabelled.empty()) {
        std::printf("\n%zu reported words have no label (tools: L lexicant, C codespell, A "
                    "aspell; most occurrences in one project):\n",
                    unlabelled.size());
        if (!o.quiet)
            for (const auto& [word, u] : unlabelled)
                std::printf("  %s\t%s\t%lld\t%s\n", qPrintable(word), qPrintable(u.tools), u.count,
                            qPrintable(u.projects.join(QLatin1Char(' '))));
    }
    if (!o.contextsPath.isEmpty())
        WriteContexts(o.contextsPath, projects, labels);
    return 0;
}
