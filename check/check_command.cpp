#include "check/check_command.h"

#include "check/check_file.h"
#include "check/check_fix.h"
#include "check/check_output.h"
#include "check/check_paths.h"
#include "check/held_reports.h"
#include "check/own_words.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "settings/spelling_options.h"
#include "project/project_vocabulary.h"
#include "spellrun/start_spell_check.h"
#include "spellrun/spell_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <functional>
#include <future>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One file to check, with the options of the project that lists it.
struct CheckJob {
    QString path;            // where to read it
    QString shown;           // the path printed for it
    std::size_t options = 0; // index into the option sets
    std::size_t target = 0;  // index into the things named on the command line
};

// A path given on the command line that cannot be checked: why, or empty when it can. A file
// holding a NUL byte near its start is no text file, whatever its code page.
QString PathProblem(const QString& sPath) {
    // Through the file layer, which opens a name that is not UTF-8 by its own bytes.
    if (!PathExists(sPath))
        return QStringLiteral("no such file");
    if (DirExists(sPath))
        return QStringLiteral("is a folder, not a project or text file");
    if (!FileExists(sPath))
        return QStringLiteral("not a regular file");
    try {
        if (LooksBinary(sPath))
            return QStringLiteral("not a text file");
    } catch (const VbError& e) {
        return QStringLiteral("cannot be read (%1)").arg(e.description());
    }
    return {};
}

// A member's path as printed: as it stands on disk (its real letter case), the project's path
// as given in front, without a leading "./".
QString ShownPath(const QString& sPath) {
    QString shown = ResolvePath(sPath);
    while (shown.startsWith(QLatin1String("./")))
        shown = shown.mid(2);
    return DisplayPath(shown);
}

// Messages of the open step (a damaged settings file, a configuration that cannot be read) go
// to the error stream, naming the program; nothing is asked.
class CheckOpenPrompts : public Prompts {
public:
    explicit CheckOpenPrompts(QTextStream& err) : m_err(err) {}
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        m_err << "lexicant: " << sTitle << ": " << OneLinePrompt(sPrompt) << '\n';
        return DefaultAnswer(MsgBoxCall{sPrompt, style, sTitle});
    }

private:
    QTextStream& m_err;
};

// The order in which the jobs are handed out: as listed, or, when their reports are held until
// all are in, the largest files first, so that no large file is left to one thread at the end.
std::vector<std::size_t> HandOutOrder(const std::vector<CheckJob>& jobs, bool bySize) {
    std::vector<std::size_t> order(jobs.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    if (bySize) {
        std::vector<qint64> sizes;
        sizes.reserve(jobs.size());
        for (const CheckJob& job : jobs)
            sizes.push_back(QFileInfo(job.path).size());
        std::stable_sort(order.begin(), order.end(),
                         [&sizes](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    }
    return order;
}

// The check's threads: each has an engine of its own, set up for the options of the project of
// the file it takes next. Results go out in the order of the jobs, whatever order they finish in.
class Checker {
public:
    // `namesOnly`: files read for their project's names alone (left out of the check, or
    // checked for another project already); nothing is printed for them.
    Checker(const std::vector<CheckJob>& jobs, const std::vector<CheckJob>& namesOnly,
            const std::vector<CheckOptions>& options, bool suggest, int threads)
        : m_jobs(jobs), m_namesOnly(namesOnly), m_options(options), m_suggest(suggest),
          m_results(jobs.size()),
          m_threads(std::max(1, std::min<int>(threads, int(jobs.size() + namesOnly.size())))),
          m_holding(std::any_of(options.begin(), options.end(),
                                [](const CheckOptions& o) { return o.gatherNames; })),
          m_order(HandOutOrder(jobs, m_holding)), m_names(options.size()) {}

    // Runs the jobs, handing each report to `sink` in order. False when an engine could not be
    // set up (the main dictionary missing); its error is then in `error`. Where a project's
    // names are gathered as its files are checked, the reports are held until all are in.
    bool Run(const std::function<void(const FileReport&)>& sink, QString& error) {
        std::vector<std::thread> workers;
        for (int i = 0; i < m_threads; ++i)
            workers.emplace_back([this] { Work(); });
        HeldReports held(m_holding ? m_jobs.size() : 0);
        if (m_holding)
            HoldAsTheyCome(held);
        else
            SinkInOrder(sink);
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_room.notify_all();
        for (std::thread& t : workers)
            t.join();
        if (m_holding)
            SinkWithoutNames(held, sink);
        error = m_error;
        return !m_failed;
    }

private:
    // The reports as they come, each to `sink` once those before it have gone.
    void SinkInOrder(const std::function<void(const FileReport&)>& sink) {
        for (std::size_t next = 0; next < m_jobs.size(); ++next) {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [&] { return m_results[next].has_value() || m_failed; });
            if (m_failed)
                break;
            const FileReport report = std::move(*m_results[next]);
            m_results[next].reset();
            m_taken = next + 1;
            lock.unlock();
            m_room.notify_all();
            sink(report);
        }
    }

    // The reports as they come, in whatever order, made small at once.
    void HoldAsTheyCome(HeldReports& held) {
        for (std::size_t received = 0; received < m_jobs.size();) {
            std::vector<std::pair<std::size_t, FileReport>> finished;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [&] { return !m_finished.empty() || m_failed; });
                if (m_failed)
                    return;
                for (const std::size_t job : std::exchange(m_finished, {})) {
                    finished.emplace_back(job, std::move(*m_results[job]));
                    m_results[job].reset();
                }
            }
            for (auto& [job, report] : finished)
                held.Put(job, std::move(report));
            received += finished.size();
        }
    }

    void Work() {
        std::unique_ptr<SpellEngine> engine;
        std::size_t setUpFor = m_options.size();
        NoPrompts prompts;
        // The names this thread read, by option set; joined with the others' at its end.
        std::vector<ProjectVocabulary> names(m_options.size());
        while (true) {
            std::size_t job = 0;
            {
                std::unique_lock lock(m_mutex);
                // Memory stays bounded: no thread runs far ahead of what has been taken (held
                // reports are taken as they come).
                m_room.wait(lock, [&] {
                    return m_stop || m_next >= m_jobs.size() || m_holding ||
                           m_next < m_taken + std::size_t(4 * m_threads);
                });
                if (m_stop || m_next >= m_jobs.size())
                    break;
                job = m_order[m_next++];
            }
            const CheckJob& j = m_jobs[job];
            ProjectVocabulary* const gathered =
                m_options[j.options].gatherNames ? &names[j.options] : nullptr;
            try {
                if (!engine || setUpFor != j.options) {
                    if (!engine)
                        engine = std::make_unique<SpellEngine>();
                    SetUpDictionaries(*engine, SpellingOptions::From(m_options[j.options].added));
                    SetUpEngine(*engine, m_options[j.options].options, prompts, false);
                    setUpFor = j.options;
                }
            } catch (const VbError& e) {
                const std::lock_guard lock(m_mutex);
                m_failed = true;
                m_error = e.description();
                m_ready.notify_all();
                break;
            }
            FileReport report =
                CheckFile(j.path, m_options[j.options], *engine, m_suggest, gathered);
            report.path = j.shown;
            {
                const std::lock_guard lock(m_mutex);
                m_results[job] = std::move(report);
                if (m_holding)
                    m_finished.push_back(job);
            }
            m_ready.notify_all();
        }
        while (true) {
            std::size_t job = 0;
            {
                const std::lock_guard lock(m_mutex);
                if (m_failed || m_nextNames >= m_namesOnly.size())
                    break;
                job = m_nextNames++;
            }
            const CheckJob& j = m_namesOnly[job];
            names[j.options].AddFile(j.path);
        }
        const std::lock_guard lock(m_mutex);
        for (std::size_t o = 0; o < names.size(); ++o)
            m_names[o].Merge(std::move(names[o]));
    }

    // The held reports, in order, each without the words that the names of its project pass
    // over. A name in few places is judged by an engine of its project's options, made only when
    // one is met.
    void SinkWithoutNames(HeldReports& held, const std::function<void(const FileReport&)>& sink) {
        std::vector<std::unique_ptr<SpellEngine>> engines(m_options.size());
        // After a failure, the reports up to the first one missing.
        for (std::size_t i = 0; i < held.Size() && held.Has(i); ++i) {
            FileReport report = held.Take(i);
            const std::size_t o = m_jobs[i].options;
            const CheckOptions& options = m_options[o];
            const SpellingOptions spelling = SpellingOptions::From(options.added);
            const auto nearCommonWord = [&](const QString& sWord) {
                try {
                    if (!engines[o]) {
                        NoPrompts prompts;
                        engines[o] = std::make_unique<SpellEngine>();
                        SetUpDictionaries(*engines[o], spelling);
                        SetUpEngine(*engines[o], options.options, prompts, false);
                    }
                    return engines[o]->NearCommonWord(sWord);
                } catch (const VbError&) {
                    return false; // the workers' engines were set up alike, or the check failed
                }
            };
            if (options.gatherNames)
                DropProjectNames(report, spelling, m_names[o], nearCommonWord);
            sink(report);
        }
    }

    // The engine set-up of a check asks nothing and shows nothing.
    class NoPrompts : public Prompts {
    public:
        int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
            return DefaultAnswer(MsgBoxCall{sPrompt, style, sTitle});
        }
    };

    const std::vector<CheckJob>& m_jobs;
    const std::vector<CheckJob>& m_namesOnly;
    const std::vector<CheckOptions>& m_options;
    const bool m_suggest;
    std::vector<std::optional<FileReport>> m_results;
    const int m_threads;
    const bool m_holding; // the reports are held until all are in (a project's names gathered)
    const std::vector<std::size_t> m_order; // the jobs in the order they are handed out
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
    std::size_t m_nextNames = 0;
    std::vector<std::size_t> m_finished; // held jobs done since last taken
    bool m_stop = false;
    bool m_failed = false;
    QString m_error;
    std::vector<ProjectVocabulary> m_names; // by option set, when its names are gathered
};

// For each option set: whether the project's own words are sought.
std::vector<bool> ProjectWordsSought(const std::vector<CheckOptions>& optionSets) {
    std::vector<bool> sought;
    for (const CheckOptions& options : optionSets)
        sought.push_back(SpellingOptions::From(options.added).projectWordsList);
    return sought;
}

// True when the project's own names pass over words of its texts: its names are then gathered
// as its files are checked, not read before.
bool GathersNames(const OpenedProject& opened) {
    return opened.project.IsVBProject &&
           SpellingOptions::From(opened.settings.added).projectVocabulary;
}

// A member whose names its project needs though the check does not read it for itself.
void AddNamesOnly(std::vector<CheckJob>& namesOnly, const QString& sPath,
                  const std::vector<CheckOptions>& optionSets) {
    if (optionSets.back().gatherNames)
        namesOnly.push_back(CheckJob{sPath, QString(), optionSets.size() - 1, 0});
}

} // namespace

int RunCheck(const CheckRequest& request, QTextStream& out, QTextStream& err) {
    CheckOpenPrompts prompts(err);
    // Folders, standard input and the configurations: the files to check.
    const CheckTargets expanded = ExpandCheckPaths(request, err);
    if (request.fix)
        return RunFix(request, expanded, out, err);
    if (!request.optionsFile.isEmpty()) {
        const QString problem = PathProblem(request.optionsFile);
        if (!problem.isEmpty()) {
            err << "lexicant: " << request.optionsFile << ": " << problem << '\n';
            err.flush();
            return CheckError;
        }
    }

    // Whatever cannot be checked is named and the rest is checked all the same.
    bool failed = expanded.failed;
    const std::vector<CheckTarget>& targets = expanded.targets;
    const QString standardInput =
        expanded.standardInput ? expanded.standardInput->fileName() : QString();
    std::vector<CheckOptions> optionSets;
    std::vector<CheckJob> jobs;
    std::vector<CheckJob> namesOnly;
    QSet<QString> seen;
    QStringList missingDictionaries;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const CheckTarget& target = targets[t];
        const QString problem = PathProblem(target.path);
        if (!problem.isEmpty()) {
            err << "lexicant: " << target.shown << ": " << problem << '\n';
            failed = true;
            continue;
        }
        Project project = ProjectAt(target.path);
        try {
            ReadTargetMembers(target, project);
        } catch (const VbError& e) {
            err << "lexicant: " << target.shown << ": " << e.description() << '\n';
            failed = true;
            continue;
        }
        if (project.members.empty()) {
            err << "lexicant: " << target.shown << ": no files found in this project file\n";
            failed = true;
            continue;
        }
        // The options as the desktop opens the project with them, or those of --options.
        OpenSettings how;
        how.optionsFile = request.optionsFile;
        how.config = target.config;
        how.findConfig = false;
        // The project's names are gathered as its files are checked (GathersNames).
        how.readVocabulary = false;
        OpenedProject opened;
        try {
            opened = OpenProject(std::move(project), how, prompts);
        } catch (const VbError& e) {
            err << "lexicant: " << request.optionsFile << ": " << e.description() << '\n';
            err.flush();
            return CheckError;
        }
        // With a configuration, the user's own Custom.Dic is not used, so that a check gives the
        // same words on every machine.
        if (target.config)
            opened.settings.options.MainDictOnly = VbTrue;
        optionSets.push_back(CheckOptions{opened.settings.options, opened.settings.prefixes,
                                          opened.settings.added, opened.vocabulary,
                                          GathersNames(opened)});
        const SpellingOptions spelling = SpellingOptions::From(opened.settings.added);
        for (const QString& language : MissingDictionaries(spelling))
            if (!missingDictionaries.contains(language))
                missingDictionaries << language;
        for (const ProjectMember& member : opened.project.members) {
            if (target.Excludes(member.path)) {
                AddNamesOnly(namesOnly, member.path, optionSets);
                continue;
            }
            // Standard input is printed under the name given for it.
            const QString shown =
                target.path == standardInput ? target.shown : ShownPath(member.path);
            // A file the project names outside its own folder is checked all the same: the
            // check writes nothing.
            if (member.outside)
                err << "lexicant: " << shown
                    << ": outside the project's folder, checked all the same\n";
            const QString key = QFileInfo(ResolvePath(member.path)).absoluteFilePath();
            if (seen.contains(key)) {
                AddNamesOnly(namesOnly, member.path, optionSets);
                continue;
            }
            seen.insert(key);
            jobs.push_back(CheckJob{member.path, shown, optionSets.size() - 1, t});
        }
    }
    // Two machines with other dictionaries give other words: say which is missing.
    for (const QString& language : missingDictionaries)
        err << "lexicant: the dictionary " << language
            << " named in the options is not installed; checking without it\n";

    // Without --jobs, one thread per core: the threads share the dictionaries, so one more costs
    // little.
    const int threads = request.jobs > 0 ? request.jobs : std::max(1, QThread::idealThreadCount());
    const std::unique_ptr<CheckOutput> output =
        MakeCheckOutput(request.format, out, request.suggest);
    output->Begin();
    qint64 files = 0, lines = 0, words = 0, reported = 0;
    // Per thing named: files checked, and files that could not be.
    std::vector<int> checked(targets.size(), 0), unchecked(targets.size(), 0);
    Checker checker(jobs, namesOnly, optionSets, request.suggest, threads);
    QString engineError;
    const auto print = [&](const FileReport& report, const CheckJob& job) {
        output->File(report);
        if (!report.note.isEmpty())
            err << "lexicant: " << report.path << ": " << report.note << '\n';
        if (!report.error.isEmpty())
            err << "lexicant: " << report.path << ": " << report.error << '\n';
        if (report.missing || !report.error.isEmpty())
            failed = true;
        if (report.checked)
            ++checked[job.target];
        else if (!report.passedOver)
            ++unchecked[job.target];
        err.flush();
        files += report.checked ? 1 : 0;
        lines += report.lines;
        words += report.words;
        reported += qint64(report.findings.size());
    };
    // The reports of a project whose own words are sought wait for its last file, since a word
    // is the project's own by the files it stands in.
    const std::vector<bool> ownWords = ProjectWordsSought(optionSets);
    std::vector<FileReport> waiting;
    std::vector<std::size_t> waitingJobs;
    const auto printWaiting = [&] {
        MarkProjectWords(waiting);
        for (std::size_t i = 0; i < waiting.size(); ++i)
            print(waiting[i], jobs[waitingJobs[i]]);
        waiting.clear();
        waitingJobs.clear();
    };
    std::size_t next = 0;
    const bool ran = checker.Run(
        [&](const FileReport& report) {
            const std::size_t job = next++;
            if (!waitingJobs.empty() && jobs[waitingJobs.front()].target != jobs[job].target)
                printWaiting();
            if (ownWords[jobs[job].options]) {
                waiting.push_back(report);
                waitingJobs.push_back(job);
            } else {
                print(report, jobs[job]);
            }
        },
        engineError);
    printWaiting();
    // The output is closed in any case, so that a JSON or SARIF reader still reads what came.
    output->End();
    if (!ran) {
        err << "lexicant: " << engineError << '\n';
        err.flush();
        return CheckError;
    }
    for (std::size_t t = 0; t < targets.size(); ++t)
        if (checked[t] == 0 && unchecked[t] > 0) {
            err << "lexicant: " << targets[t].shown << ": none of its files could be checked\n";
            failed = true;
        }
    out.flush();
    if (out.status() != QTextStream::Ok) {
        const QIODevice* device = out.device();
        err << "lexicant: the output could not be written ("
            << (device ? device->errorString() : QStringLiteral("write failed")) << ")\n";
        failed = true;
    }
    if (request.statistics)
        err << "Files processed: " << files << "\nLines processed: " << lines
            << "\nWords examined: " << words << "\nWords reported: " << reported << '\n';
    err.flush();
    if (failed)
        return CheckError;
    return reported > 0 ? CheckFound : CheckClean;
}
