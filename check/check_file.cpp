#include "check/check_file.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "spellrun/process_line.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"

#include <QFile>

namespace {

// The check's answers: every reported word is recorded and ignored. Nothing is shown.
class CheckPrompts : public RunPrompts {
public:
    CheckPrompts(FileReport& report, bool suggest) : m_report(report), m_suggest(suggest) {}

    const QString* line = nullptr; // the line under check, as read

    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        QString text = sPrompt;
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        if (m_report.error.isEmpty())
            m_report.error = sTitle + QStringLiteral(": ") + text.simplified();
        return DefaultAnswer(MsgBoxCall{sPrompt, style, sTitle});
    }

    WordOutcome AskWord(const WordQuestion& q) override {
        Finding finding;
        finding.line = q.line;
        const QString before = line ? line->left(q.column) : QString();
        finding.column = qint64(before.toUcs4().size()) + 1;
        finding.word = q.word;
        finding.kind = q.kind;
        if (m_suggest && q.suggest)
            finding.suggestions = q.suggest();
        m_report.findings.push_back(std::move(finding));
        return WordOutcome{WordOutcome::Kind::Ignore, {}};
    }

    // A word answered Ignore never brings the manual correction; should it come, the check stops.
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {{}, true}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }

private:
    FileReport& m_report;
    bool m_suggest;
};

} // namespace

FileReport CheckFile(const QString& sPath, const CheckOptions& check, SpellEngine& engine,
                     bool suggest) {
    FileReport report;
    report.path = sPath;
    try {
        const QString path = ResolvePath(sPath);
        // Only regular files are read: a device or a pipe could give bytes without end.
        if (!FileExists(path)) {
            report.note = PathExists(path) ? QStringLiteral("not a regular file, passed over")
                                           : QStringLiteral("not found");
            return report;
        }
        if (LooksBinary(path)) {
            report.note = QStringLiteral("not a text file, passed over");
            return report;
        }
        if (check.options.ReadOnlyAction == 1 && IsReadOnly(path)) {
            report.note = QStringLiteral("read-only, passed over as the project's options say");
            return report;
        }
        const auto file = OpenForRead(path);
        const TextEncoding encoding =
            SourceEncoding(*file, SpellingOptions::From(check.added).codePage);
        engine.SetFileEncoding(encoding);
        // The project's own ignore list; repeated words are a run's question, not the check's.
        engine.IgnoreWords(check.added.List(QLatin1String(kIgnoredWordsKey)));
        LineReader reader(*file, encoding);

        CheckPrompts prompts(report, suggest);
        ActivityLog noLog;
        bool cancelled = false;
        RunContext run(check.options, check.prefixes, engine, prompts, noLog, cancelled);
        run.filePath = sPath;
        run.added = check.added;
        run.spelling = SpellingOptions::From(check.added);
        if (check.vocabulary.valid())
            run.vocabulary = check.vocabulary.get();
        const qint32 examinedBefore = engine.WordsExamined();
        while (!reader.atEnd() && !cancelled) {
            QString text = reader.readLine();
            const QString asRead = text;
            prompts.line = &asRead;
            ++run.lineNumber;
            ProcessLine(run, text);
            ++report.lines;
        }
        report.words = engine.WordsExamined() - examinedBefore;
        report.checked = true;
    } catch (const VbError& e) {
        report.error = e.description();
    }
    return report;
}
