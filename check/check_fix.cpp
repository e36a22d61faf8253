#include "check/check_fix.h"

#include "check/check_command.h"
#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "safety/activity_log.h"
#include "settings/added_options.h"
#include "settings/project_settings.h"
#include "spellrun/process_line.h"
#include "project/project_vocabulary.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>

namespace {

using Replacements = std::vector<std::pair<QString, QString>>;

QString Capitalised(const QString& sText) {
    QString text = sText;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The answers of a fix: a listed word is changed, any other one left and printed; nothing else is
// asked of anyone. Questions of the run get the answer that changes nothing beyond the table.
class FixPrompts : public RunPrompts {
public:
    FixPrompts(const Replacements& replacements, QTextStream& words, QTextStream& err,
               bool printFixes)
        : m_replacements(replacements), m_words(words), m_err(err), m_printFixes(printFixes) {}

    QHash<QString, QString> shownFor; // member paths printed otherwise (standard input)
    int left = 0;                     // words reported and not fixed
    bool failed = false;              // an error of the run

    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        const int buttons = style & 7;
        if (sTitle == QLatin1String("Spell Check"))
            // The confirmations of unusual options go on; the offer to view the log is declined.
            return buttons == vbYesNoCancel ? vbYes : DefaultAnswer({sPrompt, style, sTitle});
        if (sTitle == QLatin1String("Files Outside the Project")) {
            m_err << "lexicant: files outside the project's folder are not fixed\n";
            return vbNo;
        }
        m_err << "lexicant: " << sTitle << ": " << OneLinePrompt(sPrompt) << '\n';
        if ((style & 0x70) == vbCritical)
            failed = true;
        return DefaultAnswer({sPrompt, style, sTitle});
    }

    WordOutcome AskWord(const WordQuestion& q) override {
        const QString where = QStringLiteral("%1:%2:%3: ")
                                  .arg(shownFor.value(q.filePath, q.filePath))
                                  .arg(q.line)
                                  .arg(q.column + 1);
        const QString correction = q.repeated ? QString() : ReplacementFor(m_replacements, q.word);
        if (!correction.isEmpty() && CanEncode(correction, q.encoding)) {
            if (m_printFixes)
                m_words << where << q.word << " -> " << correction << '\n';
            return WordOutcome{WordOutcome::Kind::Change, correction};
        }
        if (!correction.isEmpty())
            m_err << "lexicant: " << where << q.word << " -> " << correction
                  << ": the file's code page cannot hold the correction; left as it is\n";
        m_words << where << q.word << (q.repeated ? " (repeated word)" : "") << '\n';
        ++left;
        return WordOutcome{WordOutcome::Kind::Ignore, {}};
    }

    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {{}, true}; }

    // A caption's "&" goes before the first of its letters left.
    ManualCorrection RepositionAccelerator(const QString& sText, QChar letter,
                                           TextEncoding) override {
        const qsizetype at = sText.indexOf(letter, 0, Qt::CaseInsensitive);
        if (at < 0) {
            m_err << "lexicant: " << sText << ": the accelerator key '" << letter
                  << "' is gone with the correction\n";
            return {};
        }
        QString text = sText;
        text.insert(at, QLatin1Char('&'));
        return {text, false};
    }

private:
    const Replacements& m_replacements;
    QTextStream& m_words;
    QTextStream& m_err;
    bool m_printFixes;
};

// The members of a target that the fix reads: not excluded, present and text. The others are
// said on `err`; a missing or binary one fails the fix.
QStringList FilesToFix(const CheckTarget& target, const Project& project, QTextStream& err,
                       bool& failed) {
    QStringList files;
    for (const ProjectMember& member : project.members) {
        if (target.Excludes(member.path) || files.contains(member.path))
            continue;
        const QString shown = member.path == target.path ? target.shown : member.path;
        if (!FileExists(member.path)) {
            err << "lexicant: " << shown << ": not found\n";
            failed = true;
        } else if (LooksBinary(member.path)) {
            err << "lexicant: " << shown << ": not a text file, passed over\n";
            failed = true;
        } else {
            files << member.path;
        }
    }
    return files;
}

// The lines of one file, as they are and as the table corrects them, without writing anything.
// A line that ends in CR LF keeps its CR in the diff, so that the diff applies to the file; true
// when the last line has no end.
bool DryRunFile(RunContext& run, const QString& sPath, QStringList& before, QStringList& after) {
    const auto file = OpenForRead(sPath);
    const TextEncoding encoding = SourceEncoding(*file, run.spelling.codePage);
    run.engine.SetFileEncoding(encoding);
    LineReader reader(*file, encoding);
    run.filePath = sPath;
    run.lineNumber = 0;
    while (!reader.atEnd() && !run.cancel.Requested()) {
        QString text = reader.readLine();
        before << text;
        ++run.lineNumber;
        ProcessLine(run, text);
        after << text;
        if (reader.lastEnd() == LineEnd::CrLf) {
            before.back() += QLatin1Char('\r');
            after.back() += QLatin1Char('\r');
        }
    }
    return reader.lastEnd() == LineEnd::None;
}

// Fixes one target: a project's members, or one file. False when it could not be read.
bool FixTarget(const CheckRequest& request, const CheckTarget& target, QTextStream& out,
               QTextStream& err, FixPrompts& prompts) {
    Project project = ProjectAt(QDir::cleanPath(target.path).contains(QLatin1Char('/'))
                                    ? QDir::cleanPath(target.path)
                                    : QStringLiteral("./") + QDir::cleanPath(target.path));
    try {
        ReadTargetMembers(target, project);
    } catch (const VbError& e) {
        err << "lexicant: " << target.shown << ": " << e.description() << '\n';
        return false;
    }
    // The options as the desktop opens the project with them.
    OpenSettings how;
    how.config = target.config;
    how.findConfig = false;
    OpenedProject opened = OpenProject(std::move(project), how, prompts);
    ProjectSettings& settings = opened.settings;
    ProjectStateRec& options = settings.options;
    if (target.config)
        options.MainDictOnly = VbTrue;
    options.CheckAllFiles = VbTrue;
    bool failed = false;
    const QStringList files = FilesToFix(target, opened.project, err, failed);
    prompts.shownFor.clear();
    if (target.path != target.shown)
        prompts.shownFor.insert(target.path, target.shown);
    if (files.isEmpty())
        return !failed;

    SpellEngine engine;
    // Without a replacement to make, nothing is written, backed up or logged.
    const bool writes = !request.dryRun && target.config && !target.config->replacements.empty();
    if (writes) {
        // The folders of the log and the backups, as the desktop's start makes them.
        for (const char* name : {"LOG", "SETTINGS", "BACKUPS"}) {
            try {
                if (!PathExists(AppFile(QLatin1String(name))))
                    MakeDir(AppFile(QLatin1String(name)));
            } catch (const VbError&) {
                // The run reports a folder it needs and cannot use.
            }
        }
        prompts.Cancel().Clear();
        StartSpellCheck(prompts, engine, settings, files, files, false);
        return !failed;
    }
    ActivityLog noLog;
    RunContext run(options, settings.prefixes, engine, prompts, noLog, prompts.Cancel());
    run.added = settings.added;
    run.spelling = SpellingOptions::From(run.added);
    SetUpDictionaries(engine, run.spelling);
    SetUpEngine(engine, options, prompts, false);
    if (run.spelling.projectVocabulary && options.IsVBProject)
        run.vocabulary = std::make_shared<const ProjectVocabulary>(ProjectVocabulary::Read(files));
    engine.IgnoreWords(run.added.List(QLatin1String(kIgnoredWordsKey)));
    engine.SetReportRepeatedWords(run.added.Flag(QLatin1String(kRepeatedWordsKey), true));
    for (const QString& file : files) {
        // As the run does, files outside the project's folder are left out.
        if (IsOutsideFolder(file, options.ProjectPath)) {
            err << "lexicant: " << file << ": outside the project's folder, not fixed\n";
            continue;
        }
        if (options.ReadOnlyAction == 1 && IsReadOnly(file))
            continue;
        QStringList before, after;
        const bool noEnd = DryRunFile(run, file, before, after);
        if (request.dryRun)
            out << UnifiedDiff(prompts.shownFor.value(file, file), before, after, noEnd);
    }
    return !failed;
}

} // namespace

QString ReplacementFor(const Replacements& replacements, const QString& sWord) {
    for (const auto& [typo, correction] : replacements)
        if (typo == sWord)
            return correction;
    const QString lower = sWord.toLower();
    if (lower == sWord)
        return {};
    for (const auto& [typo, correction] : replacements) {
        if (typo != lower)
            continue;
        if (sWord == Capitalised(lower))
            return Capitalised(correction);
        if (sWord == sWord.toUpper())
            return correction.toUpper();
    }
    return {};
}

QString UnifiedDiff(const QString& sPath, const QStringList& before, const QStringList& after,
                    bool lastLineWithoutEnd) {
    constexpr qsizetype kContext = 3;
    const qsizetype n = std::min(before.size(), after.size());
    std::vector<qsizetype> changed;
    for (qsizetype i = 0; i < n; ++i)
        if (before[i] != after[i])
            changed.push_back(i);
    if (changed.empty())
        return {};
    QString diff = QStringLiteral("--- %1\n+++ %1\n").arg(sPath);
    std::size_t k = 0;
    while (k < changed.size()) {
        // One hunk: the changes whose contexts meet.
        std::size_t last = k;
        while (last + 1 < changed.size() && changed[last + 1] - changed[last] <= 2 * kContext)
            ++last;
        const qsizetype start = std::max<qsizetype>(0, changed[k] - kContext);
        const qsizetype end = std::min(n, changed[last] + kContext + 1);
        diff += QStringLiteral("@@ -%1,%2 +%1,%2 @@\n").arg(start + 1).arg(end - start);
        const auto line = [&](QChar mark, const QString& sText, qsizetype i) {
            diff += mark + sText + QLatin1Char('\n');
            if (lastLineWithoutEnd && i == n - 1)
                diff += QStringLiteral("\\ No newline at end of file\n");
        };
        for (qsizetype i = start; i < end;) {
            if (before[i] == after[i]) {
                line(QLatin1Char(' '), before[i], i);
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < end && before[j] != after[j])
                ++j;
            for (qsizetype m = i; m < j; ++m)
                line(QLatin1Char('-'), before[m], m);
            for (qsizetype m = i; m < j; ++m)
                line(QLatin1Char('+'), after[m], m);
            i = j;
        }
        k = last + 1;
    }
    return diff;
}

int RunFix(const CheckRequest& request, const CheckTargets& targets, QTextStream& out,
           QTextStream& err) {
    bool failed = targets.failed;
    int left = 0;
    for (const CheckTarget& target : targets.targets) {
        if (!request.dryRun && target.path != target.shown) {
            err << "lexicant: " << target.shown
                << ": standard input cannot be fixed in place (use --dry-run)\n";
            failed = true;
            continue;
        }
        static const Replacements kNone;
        // With --dry-run the diff is the output; the words left go with the messages.
        FixPrompts prompts(target.config ? target.config->replacements : kNone,
                           request.dryRun ? err : out, err, !request.dryRun);
        if (!FixTarget(request, target, out, err, prompts))
            failed = true;
        left += prompts.left;
        failed = failed || prompts.failed;
        out.flush();
        err.flush();
    }
    if (failed)
        return CheckError;
    return left > 0 ? CheckFound : CheckClean;
}
