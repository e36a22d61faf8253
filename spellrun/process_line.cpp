#include "spellrun/process_line.h"

#include "common/msgbox.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/code_text.h"
#include "spellrun/keep_for_project.h"
#include "spellrun/spell_engine.h"
#include "spellrun/vb_statements.h"

#include <optional>

namespace {

bool On(VbFlag flag) {
    return flag != VbFalse;
}

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

QChar AsciiUpper(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

// The line without its leading spaces (tabs stay), upper-cased as far as `count` characters.
QString LeadUpper(const QString& sLine, qsizetype count) {
    qsizetype i = 0;
    while (i < sLine.size() && sLine[i] == QLatin1Char(' '))
        ++i;
    QString lead = sLine.mid(i, count);
    for (QChar& c : lead)
        c = AsciiUpper(c);
    return lead;
}

bool IsBlank(const QString& sPiece) {
    for (const QChar c : sPiece)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool MatchesPrefix(const QStringList& prefixes, const QString& sPiece) {
    for (const QString& prefix : prefixes)
        if (sPiece.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One piece of the line: where it starts (0-based), how long it was before any "&" left it, and
// which text of the line it is.
struct Piece {
    qsizetype start = 0;
    qsizetype length = 0;
    PieceKind kind = PieceKind::String;
    qsizetype accelerator = -1; // where an "&" was taken out of the piece, or -1

    bool quotesMode() const { return kind != PieceKind::Text; }
};

// The line as it would read with `text` in place of the piece.
QString LineWith(const QString& sLine, const Piece& piece, const QString& sText) {
    return sLine.left(piece.start) + sText + sLine.mid(piece.start + piece.length);
}

// The question for the word the engine reports now.
WordQuestion QuestionFor(const RunContext& run, const Piece& piece) {
    SpellEngine& engine = run.engine;
    WordQuestion q = QuestionFor(engine);
    q.filePath = run.filePath;
    q.line = run.lineNumber;
    // The word's place in the line as read: an accelerator "&" taken out before it counts.
    qsizetype offset = engine.ReportedWordOffset();
    if (piece.accelerator >= 0 && offset >= piece.accelerator)
        ++offset;
    q.column = piece.start + offset;
    q.kind = piece.kind;
    OfferProjectLists(run, q);
    return q;
}

// An Add that could not be written: said and logged; the run goes on with the word ignored.
void ReportFailedAdd(RunContext& run, const QString& sWord, const VbError& e) {
    const QString text = QStringLiteral("Unable to add ") + sWord +
                         QStringLiteral(" to the custom dictionary (Error:") +
                         QString::number(e.number()) + QStringLiteral(",  ") + e.description() +
                         QStringLiteral(").  The word is ignored for the rest of this run.");
    run.prompts.Ask(text, vbExclamation | vbOKOnly, QStringLiteral("Custom Dictionary"));
    WriteToLog(run.log, text);
}

// Runs the engine over sPiece until it is finished with it, asking about every reported word.
// Returns the piece with its corrections; the run's stop request tells whether it was cancelled.
QString EngineLoop(RunContext& run, const QString& sLine, const Piece& piece, QString sPiece) {
    SpellEngine& engine = run.engine;
    RunPrompts& prompts = run.prompts;
    engine.StartCheck(sPiece);
    SpellResult code = engine.LastResult();
    while (code != SpellResult::Done) {
        if (code == SpellResult::WordFound) {
            prompts.Busy(false);
            const WordOutcome answer = prompts.AskWord(QuestionFor(run, piece));
            engine.Apply(answer);
            if (const std::optional<VbError> failed = engine.TakeAddError())
                ReportFailedAdd(run, engine.ReportedWord(), *failed);
            KeepAnsweredWord(run, answer.kind, engine.ReportedWord());
            code = engine.LastResult();
        } else if (code == SpellResult::Yield) {
            prompts.Yield();
        }
        if (code == SpellResult::Cancelled) {
            ManualCorrection result;
            if (run.WordReported) {
                prompts.Busy(false);
                result = prompts.CorrectManually(engine.CorrectedText(), engine.FileEncoding());
                run.WordReported = false;
                // Text the file cannot hold is not written: the piece stays as it was.
                if (!CanEncode(result.text, engine.FileEncoding())) {
                    engine.NoteLeftWord(engine.ReportedWord(), result.text);
                    result.text.clear();
                }
                if (result.cancelled)
                    run.cancel.Request();
            } else {
                run.cancel.Request();
            }
            if (run.cancel.Requested())
                break;
            if (!result.text.isEmpty()) {
                if (On(run.options.ShowLine)) {
                    prompts.DisplayLine(piece.quotesMode() ? LineWith(sLine, piece, result.text)
                                                           : engine.CorrectedText());
                    prompts.Yield();
                }
                // A correction by hand is a changed word too.
                if (result.text != engine.CorrectedText())
                    engine.SetWordsChanged(engine.WordsChanged() + 1);
                sPiece = result.text;
                engine.StartCheck(sPiece);
                code = engine.LastResult();
            } else {
                code = SpellResult::Done;
            }
        } else {
            code = engine.CheckNext();
        }
        prompts.Yield();
    }
    return engine.CorrectedText();
}

// Checks sPiece, which stands at piece.start in the line, and splices the result into the line.
// Returns the length of the piece as it now stands in the line; -1 when the run was cancelled,
// the line then keeping its earlier pieces only.
qsizetype CheckOnePiece(RunContext& run, QString& sLine, Piece piece, QString sPiece) {
    if (IsBlank(sPiece))
        return sPiece.size();
    // The text of a Key, Tag or data property is the program's, not the reader's.
    if (run.spelling.ignoreCodeInRemarks && piece.kind == PieceKind::String &&
        (SetsCodeProperty(sLine) || ComparedAsKey(sLine, piece.start, sPiece)))
        return sPiece.size();
    piece.length = sPiece.size();
    const QString original = sPiece;

    // A caption's access key (by the options, that of any string): the "&" leaves the word while
    // it is checked and comes back after.
    QChar letter;
    const bool caption =
        LeadUpper(sLine, 7) == QLatin1String("CAPTION") && sLine.contains(QLatin1String(" = "));
    if (caption || (run.spelling.acceleratorsInStrings && piece.kind == PieceKind::String)) {
        const qsizetype k = sPiece.indexOf(QLatin1Char('&'));
        if (k >= 1 && k + 1 < sPiece.size() && IsAsciiLetter(sPiece[k - 1]) &&
            IsAsciiLetter(sPiece[k + 1])) {
            sPiece.remove(k, 1);
            letter = sPiece[k];
            piece.accelerator = k;
        }
    }

    run.pieceKind = piece.kind;
    sPiece = EngineLoop(run, sLine, piece, sPiece);
    if (run.cancel.Requested())
        return -1;

    if (piece.accelerator >= 0) {
        const qsizetype at = AcceleratorPlace(sPiece, piece.accelerator, letter);
        if (at >= 0)
            sPiece.insert(at, QLatin1Char('&'));
        else {
            run.prompts.Busy(false);
            const ManualCorrection result =
                run.prompts.RepositionAccelerator(sPiece, letter, run.engine.FileEncoding());
            if (result.cancelled)
                run.cancel.Request();
            if (run.cancel.Requested())
                return -1;
            if (!CanEncode(result.text, run.engine.FileEncoding()))
                run.engine.NoteLeftWord(sPiece, result.text);
            else if (!result.text.isEmpty())
                sPiece = result.text;
        }
    }

    // A piece that comes back as it went leaves the line as it is.
    if (sPiece != original) {
        run.record.NotePiece(run.filePath, run.lineNumber, original, sPiece);
        sLine = piece.quotesMode() ? LineWith(sLine, piece, sPiece) : sPiece;
    }
    return sPiece.size();
}

void CheckLine(RunContext& run, QString& sLine) {
    const ProjectStateRec& options = run.options;
    if (On(options.ShowLine)) {
        run.prompts.DisplayLine(sLine);
        // The event loop is asked on every eighth line: a line takes about a microsecond, and a
        // person sees no difference.
        if (run.lineNumber % 8 == 0)
            run.prompts.Yield();
    }

    if (!On(options.QuotesOnly)) {
        CheckOnePiece(run, sLine, Piece{0, 0, PieceKind::Text}, sLine);
        return;
    }

    qsizetype search = 0;
    if (run.spelling.declareCaseStatements) {
        // Only the statement is passed over: what follows a ":" or stands in a remark is checked.
        const qsizetype lead = StatementStart(sLine);
        if ((On(options.IgnoreDeclare) && IsDeclareStatement(sLine, lead)) ||
            (On(options.IgnoreCaseStatements) && IsCaseStatement(sLine, lead)))
            search = StatementEnd(sLine, lead);
    } else {
        if (On(options.IgnoreDeclare) && LeadUpper(sLine, 7) == QLatin1String("DECLARE"))
            return;
        if (On(options.IgnoreCaseStatements) && LeadUpper(sLine, 4) == QLatin1String("CASE"))
            return;
    }

    for (;;) {
        const qsizetype quote = sLine.indexOf(QLatin1Char('"'), search);
        qsizetype open = quote;
        bool remark = false;
        if (!On(options.IgnoreRemarks)) {
            const qsizetype apostrophe = sLine.indexOf(QLatin1Char('\''), search);
            if (apostrophe >= 0 && (quote < 0 || apostrophe < quote)) {
                open = apostrophe;
                remark = true;
            }
            if (run.spelling.remRemarks) {
                // A Rem statement's remark starts after the keyword.
                const qsizetype rem = RemStatementAt(sLine, search, open < 0 ? sLine.size() : open);
                if (rem >= 0) {
                    open = rem + 2;
                    remark = true;
                }
            }
        }
        if (open < 0)
            return;

        const qsizetype start = open + 1;
        QString piece;
        if (remark) {
            piece = sLine.mid(start);
        } else {
            const qsizetype close = sLine.indexOf(QLatin1Char('"'), start);
            if (close < 0)
                return;
            piece = sLine.mid(start, close - start);
        }

        // Commented-out code is no prose, but its strings and its own remark are checked as
        // those of any code.
        if (remark && run.spelling.ignoreCodeInRemarks && LooksLikeVbStatement(piece)) {
            search = start;
            continue;
        }
        if (On(options.IgnoreStartsWith) && MatchesPrefix(run.prefixes, piece)) {
            if (remark)
                return;
            search = start + piece.size() + 1;
            continue;
        }

        const qsizetype length = CheckOnePiece(
            run, sLine, Piece{start, 0, remark ? PieceKind::Remark : PieceKind::String}, piece);
        if (length < 0 || remark)
            return;
        search = start + length + 1;
    }
}

} // namespace

qsizetype AcceleratorPlace(const QString& sPiece, qsizetype k, QChar letter) {
    const QChar upper = AsciiUpper(letter);
    for (const qsizetype at : {k, k - 1, k + 1})
        if (at >= 0 && at < sPiece.size() && AsciiUpper(sPiece[at]) == upper)
            return at;
    return -1;
}

void ProcessLine(RunContext& run, QString& sLine) {
    try {
        CheckLine(run, sLine);
    } catch (const VbError& e) {
        run.prompts.Busy(false);
        run.cancel.Request();
        run.prompts.Ask(RunStyleErrorText(e), vbOKOnly + vbCritical, QStringLiteral("ProcessLine"));
        try {
            WriteToLog(run.log, RunStyleErrorLogLine(e, QStringLiteral("ProcessLine")));
        } catch (const VbError&) {
            // The log is what failed; the message box has said so.
        }
    }
}
