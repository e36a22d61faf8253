#include "check/check_file.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "project/project_vocabulary.h"
#include "safety/activity_log.h"
#include "spellrun/inline_markers.h"
#include "spellrun/process_line.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"
#include "spellrun/word_filter.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// A file up to this size is read whole.
constexpr qint64 kReadWhole = 8 << 20;
// A NUL among a file's first bytes makes it no text file (LooksBinary).
constexpr qsizetype kBinaryTestBytes = 8192;

// True when a line of code holds nothing the line processor checks where only strings and
// remarks are: no quote, no apostrophe, no "Rem" (looked for in any letter case, anywhere). Its
// bytes tell, whatever the code page: those characters are ASCII in each, and no byte of a
// character beyond ASCII is one of them. Most lines of a program are such lines; they are not
// decoded at all.
bool HoldsNoText(const QByteArray& raw) {
    const char* const bytes = raw.constData();
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '"' || c == '\'')
            return false;
        if ((c | 0x20) == 'r' && i + 2 < n && (bytes[i + 1] | 0x20) == 'e' &&
            (bytes[i + 2] | 0x20) == 'm')
            return false;
    }
    return true;
}

// The check's answers: every reported word is recorded and ignored. Nothing is shown.
class CheckPrompts : public RunPrompts {
public:
    explicit CheckPrompts(bool suggest) : m_suggest(suggest) {}

    QString error; // the first error of the run

    // The line under check, as read, and where its findings go; a new line starts the count of
    // columns again.
    void StartLine(const QString* sLine, std::vector<Finding>* findings) {
        m_line = sLine;
        m_findings = findings;
        m_counted = 0;
        m_points = 0;
    }

    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        if (error.isEmpty())
            error = sTitle + QStringLiteral(": ") + OneLinePrompt(sPrompt);
        return DefaultAnswer(MsgBoxCall{sPrompt, style, sTitle});
    }

    WordOutcome AskWord(const WordQuestion& q) override {
        Finding finding;
        finding.line = q.line;
        finding.column = CodePointsBefore(q.column) + 1;
        finding.offset = q.column;
        finding.word = q.word;
        finding.kind = q.kind;
        finding.repeated = q.repeated;
        if (q.repeated) {
            for (qsizetype i = q.wordPos - 1; i >= 0 && q.text[i] == QLatin1Char(' '); --i)
                ++finding.blanksBefore;
        } else if (m_suggest && q.suggest) {
            finding.suggestions = q.suggest();
        }
        if (m_findings)
            m_findings->push_back(std::move(finding));
        return WordOutcome{WordOutcome::Kind::Ignore, {}};
    }

    // A word answered Ignore never brings the manual correction; should it come, the check stops.
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {{}, true}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }

private:
    // The characters (code points) of the line before a position in UTF-16 units, counted on
    // from the last position asked for, so that the many words of one long line cost one pass.
    qint64 CodePointsBefore(qsizetype units) {
        if (!m_line)
            return units;
        if (units < m_counted) {
            m_counted = 0;
            m_points = 0;
        }
        const qsizetype end = std::min(units, m_line->size());
        for (const QChar* c = m_line->constData() + m_counted; m_counted < end; ++c, ++m_counted)
            // The second half of a surrogate pair is no character of its own.
            if (!(c->isLowSurrogate() && m_counted > 0 && (c - 1)->isHighSurrogate()))
                ++m_points;
        return m_points;
    }

    bool m_suggest;
    const QString* m_line = nullptr;
    std::vector<Finding>* m_findings = nullptr;
    qsizetype m_counted = 0; // UTF-16 units of the line counted so far
    qint64 m_points = 0;     // the code points among them
};

} // namespace

struct LineChecker::State {
    State(const CheckOptions& check, SpellEngine& engine, bool suggest)
        : prompts(suggest),
          run(check.options, check.prefixes, engine, prompts, noLog, prompts.Cancel()) {}
    CheckPrompts prompts;
    ActivityLog noLog;
    RunContext run;
};

LineChecker::LineChecker(const QString& sPath, const CheckOptions& check, SpellEngine& engine,
                         TextEncoding encoding, bool suggest) {
    engine.SetFileEncoding(encoding);
    // The project's own ignore list, and repeated words as a run reports them.
    engine.IgnoreWords(check.added.List(QLatin1String(kIgnoredWordsKey)));
    engine.SetReportRepeatedWords(check.added.Flag(QLatin1String(kRepeatedWordsKey), true));
    m_state = std::make_unique<State>(check, engine, suggest);
    RunContext& run = m_state->run;
    run.filePath = sPath;
    run.added = check.added;
    run.spelling = SpellingOptions::From(check.added);
    if (check.vocabulary.valid())
        run.vocabulary = check.vocabulary.get();
}

LineChecker::~LineChecker() = default;

bool LineChecker::Check(qint64 lineNumber, const QString& sLine, std::vector<Finding>& findings) {
    RunContext& run = m_state->run;
    if (run.cancel.Requested())
        return false;
    QString text = sLine;
    m_state->prompts.StartLine(&sLine, &findings);
    run.lineNumber = lineNumber;
    ProcessLine(run, text);
    m_state->prompts.StartLine(nullptr, nullptr);
    return !run.cancel.Requested();
}

const QString& LineChecker::Error() const {
    return m_state->prompts.error;
}

RunContext& LineChecker::Run() {
    return m_state->run;
}

FileReport CheckFile(const QString& sPath, const CheckOptions& check, SpellEngine& engine,
                     bool suggest, ProjectVocabulary* names) {
    FileReport report;
    report.path = sPath;
    // The file's name is the project's even when the file cannot be read.
    if (names)
        names->StartFile(sPath);
    try {
        const QString path = ResolvePath(sPath);
        // Only regular files are read: a device or a pipe could give bytes without end.
        if (!FileExists(path)) {
            report.note = PathExists(path) ? QStringLiteral("not a regular file, not checked")
                                           : QStringLiteral("not found");
            report.missing = true;
            return report;
        }
        // A file of ordinary size is read once, whole: its binary test, code page, markers,
        // names and lines all come from those bytes. A larger one is read a piece at a time, as
        // often as each of them needs.
        const auto file = OpenForRead(path);
        const bool whole = file->size() <= kReadWhole;
        QByteArray bytes = whole ? file->readAll() : QByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QIODevice& input = whole ? static_cast<QIODevice&>(buffer) : *file;
        const bool binary =
            whole ? std::memchr(bytes.constData(), 0,
                                std::size_t(std::min(bytes.size(), kBinaryTestBytes))) != nullptr
                  : LooksBinary(path);
        if (binary) {
            report.note = QStringLiteral("not a text file, passed over");
            return report;
        }
        if (check.options.ReadOnlyAction == 1 && IsReadOnly(path)) {
            report.note = QStringLiteral("read-only, passed over as the project's options say");
            report.passedOver = true;
            if (names)
                names->AddLinesOf(input);
            return report;
        }
        const TextEncoding encoding =
            SourceEncoding(input, SpellingOptions::From(check.added).codePage);
        LineReader reader(input, encoding);
        LineChecker checker(sPath, check, engine, encoding, suggest);
        if (whole) {
            RunContext& run = checker.Run();
            run.markersOf = run.filePath;
            run.markedWords = MarkerWordsOf(bytes, encoding);
        }
        const qint32 examinedBefore = engine.WordsExamined();
        const bool textOnly = check.options.QuotesOnly != VbFalse;
        qint64 lineNumber = 0;
        bool goesOn = true;
        while (!reader.atEnd() && (goesOn || names)) {
            const QByteArray raw = reader.readRawLine();
            if (names)
                names->AddLineBytes(std::string_view(raw.constData(), std::size_t(raw.size())));
            // After a stop, the lines are read for their names only.
            if (!goesOn)
                continue;
            ++lineNumber;
            ++report.lines;
            if (!(textOnly && HoldsNoText(raw)))
                goesOn = checker.Check(lineNumber, DecodeText(raw, encoding), report.findings);
        }
        report.error = checker.Error();
        // Whether a word may be the project's own is judged once all files are checked; what it
        // needs of the dictionaries is asked now, while they are at hand.
        if (SpellingOptions::From(check.added).projectWordsList)
            for (Finding& f : report.findings)
                if (!f.repeated)
                    f.nearWord = engine.NearWord(f.word);
        report.words = engine.WordsExamined() - examinedBefore;
        report.checked = true;
    } catch (const VbError& e) {
        report.error = e.description();
    }
    return report;
}

void DropProjectNames(FileReport& report, const SpellingOptions& spelling,
                      const ProjectVocabulary& names,
                      const std::function<bool(const QString&)>& nearCommonWord) {
    std::erase_if(report.findings, [&](const Finding& finding) {
        return ProjectNameSkips(finding.word, finding.kind, spelling, &names, nearCommonWord);
    });
}
