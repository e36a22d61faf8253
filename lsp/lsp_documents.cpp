/*
 * Keeps the check results of an open document in step with its text, so that an edit need not cost
 * a check of the whole file. An edit empties the entries of the lines it touches, CheckDocument
 * fills the empty ones and redoes those whose incoming foreign state has changed, and Diagnostics
 * turns the stored findings into JSON. The entries run parallel to the text's lines, so the two
 * must change together. Diagnostics comes after CheckDocument, as it passes over lines without a
 * result.
 */
#include "lsp/lsp_documents.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/vb_error.h"
#include "lsp/lsp_projects.h"
#include "project/project_vocabulary.h"
#include "spellrun/inline_markers.h"
#include "spellrun/run_context.h"
#include "spellrun/spell_engine.h"

#include <QBuffer>
#include <QJsonObject>

namespace {

// The count of texts in another language after which a file's short texts are taken for one too
// (the word filter's rule): past it, the count and the last text make no difference.
constexpr int kForeignTextsOfAFile = 2;

// From the limit on, all states become one value, a count of 2 with no text, so that CheckDocument
// finds them equal and keeps the results below. Otherwise one more foreign text would have later
// lines checked again for nothing.
ForeignState Normalised(ForeignState state) {
    if (state.texts >= kForeignTextsOfAFile)
        return ForeignState{kForeignTextsOfAFile, {}};
    return state;
}

QJsonObject Position(const QString& sLine, qsizetype line, qsizetype units,
                     PositionEncoding encoding) {
    return {{QStringLiteral("line"), line},
            {QStringLiteral("character"), ToClientColumn(sLine, units, encoding)}};
}

} // namespace

void OpenDocument::SetText(const QString& sText) {
    text = TextLines(sText);
    Invalidate();
}

void OpenDocument::Replace(qsizetype startLine, qsizetype startColumn, qsizetype endLine,
                           qsizetype endColumn, const QString& sText, PositionEncoding encoding) {
    const TextLines::Replaced replaced =
        text.Replace(startLine, startColumn, endLine, endColumn, sText, encoding);
    const auto first = lines.begin() + replaced.first;
    lines.erase(first, first + replaced.removed);
    // The erase made `first` invalid, hence begin() anew. With 1 removed and 3 added, ten entries
    // become twelve, and those below keep their results at their new index.
    lines.insert(lines.begin() + replaced.first, std::size_t(replaced.added), std::nullopt);
}

void OpenDocument::Invalidate() {
    lines.assign(std::size_t(text.Count()), std::nullopt);
}

std::shared_ptr<const ProjectVocabulary> OpenDocument::Names() const {
    auto names = std::make_shared<ProjectVocabulary>();
    names->AddFileName(path);
    for (const QString& line : text.Lines())
        names->AddLine(line);
    return names;
}

qsizetype CheckDocument(OpenDocument& doc, QString& sError) {
    ProjectContext& project = *doc.project;
    if (!project.engine)
        return 0;
    // The markers are the file's as the editor holds it: when they change, every line may.
    QSet<QString> markers;
    for (const QString& line : doc.text.Lines())
        for (const QString& word : MarkerWords(line))
            markers.insert(word);
    if (markers != doc.markers) {
        doc.markers = markers;
        doc.Invalidate();
    }
    const bool needed = std::any_of(doc.lines.begin(), doc.lines.end(),
                                    [](const auto& line) { return !line.has_value(); });
    if (!needed)
        return 0;

    const QString path = doc.path.isEmpty() ? doc.uri : doc.path;
    LineChecker checker(path, project.check, *project.engine, doc.encoding, false);
    RunContext& run = checker.Run();
    run.markersOf = path;
    run.markedWords = doc.markers;
    run.vocabulary = project.readsNames ? project.Names() : nullptr;
    qsizetype checked = 0;
    ForeignState state;
    const QStringList& lines = doc.text.Lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        std::optional<CheckedLine>& line = doc.lines[std::size_t(i)];
        // A stored result holds only for the state it was found in. If an edit above raises the
        // incoming count from 0 to 1, this line is checked again though its text is the same, and
        // so on down until the states agree.
        if (line && line->before == state) {
            state = line->after;
            continue;
        }
        CheckedLine result;
        result.before = state;
        // Lines that kept their result did not pass through this run, so its count and last text
        // are set anew for each line checked.
        run.foreignOf = path;
        run.foreignTexts = state.texts;
        run.lastForeignText = state.last;
        const bool goesOn = checker.Check(i + 1, lines[i], result.findings);
        ++checked;
        if (!goesOn) {
            // The rest of the file is not checked, as a check stops at the run's error.
            sError = checker.Error();
            // Filled entries without findings keep the next call from meeting the same error again
            // until an edit or changed markers empty some of them.
            for (qsizetype k = i; k < lines.size(); ++k)
                doc.lines[std::size_t(k)] = CheckedLine{state, state, {}};
            break;
        }
        state = Normalised(ForeignState{run.foreignTexts, run.lastForeignText});
        result.after = state;
        line = std::move(result);
    }
    return checked;
}

// Walks the word and the line together, letting one "&" of the line stand between the word's
// letters. "Exot" at offset 0 of "E&xot" gives length 5 and accelerator 1, the index in the word
// of the letter after the "&".
WordSpan SpanOf(const QString& sLine, const Finding& finding) {
    WordSpan span;
    span.start = std::min<qsizetype>(finding.offset, sLine.size());
    qsizetype i = span.start;
    qsizetype j = 0;
    const QString& word = finding.word;
    while (j < word.size() && i < sLine.size()) {
        if (sLine[i] == word[j]) {
            ++i;
            ++j;
        } else if (sLine[i] == QLatin1Char('&') && span.accelerator < 0 && j > 0) {
            span.accelerator = j;
            ++i;
        } else {
            break;
        }
    }
    // The line does not spell the word out here, as with a second "&": the span falls back to the
    // word's own length, cut at the line's end.
    if (j < word.size()) {
        span.length = std::min(word.size(), sLine.size() - span.start);
        span.accelerator = -1;
    } else {
        span.length = i - span.start;
    }
    return span;
}

QJsonObject LineRange(const QString& sLine, qsizetype line, qsizetype start, qsizetype end,
                      PositionEncoding encoding) {
    return {{QStringLiteral("start"), Position(sLine, line, start, encoding)},
            {QStringLiteral("end"), Position(sLine, line, end, encoding)}};
}

QJsonObject DiagnosticOf(const QString& sLine, qsizetype line, const Finding& finding,
                         PositionEncoding encoding) {
    const WordSpan span = SpanOf(sLine, finding);
    // Severity 3 is the protocol's Information level. A client can hand `data` back with a code
    // action request, so the word need not be cut out of the message.
    return QJsonObject{
        {QStringLiteral("range"),
         LineRange(sLine, line, span.start, span.start + span.length, encoding)},
        {QStringLiteral("severity"), 3},
        {QStringLiteral("source"), QStringLiteral("lexicant")},
        {QStringLiteral("code"),
         finding.repeated ? QStringLiteral("repeated-word") : QStringLiteral("unknown-word")},
        {QStringLiteral("message"), finding.repeated
                                        ? QStringLiteral("Repeated word \"%1\"").arg(finding.word)
                                        : QStringLiteral("Unknown word \"%1\"").arg(finding.word)},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("word"), finding.word}}}};
}

QJsonArray Diagnostics(const OpenDocument& doc, PositionEncoding encoding) {
    QJsonArray diagnostics;
    const QStringList& lines = doc.text.Lines();
    for (qsizetype i = 0; i < lines.size() && std::size_t(i) < doc.lines.size(); ++i) {
        const std::optional<CheckedLine>& line = doc.lines[std::size_t(i)];
        if (!line)
            continue;
        // The offsets belong to the text the line was checked with. That is still lines[i],
        // because SetText and Replace empty the entries of lines they change.
        for (const Finding& finding : line->findings)
            diagnostics.append(DiagnosticOf(lines[i], i, finding, encoding));
    }
    return diagnostics;
}
