#include "spellrun/process_line.h"

#include "common/do_events.h"
#include "common/main_window.h"
#include "common/modal.h"
#include "common/msgbox.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "spellrun/frm_correct_word.h"
#include "spellrun/frm_display_text.h"
#include "common/mouse_pointer.h"
#include "spellrun/spell_engine.h"

#include <QMainWindow>
#include <QPlainTextEdit>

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

bool MatchesPrefix(const QString& sPiece) {
    for (const QString& prefix : PrefixList)
        if (sPiece.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One piece of the line: where it starts (0-based) and how long it was before any "&" left it.
struct Piece {
    qsizetype start = 0;
    qsizetype length = 0;
    bool quotesMode = true;
};

// The line as it would read with `text` in place of the piece.
QString LineWith(const QString& sLine, const Piece& piece, const QString& sText) {
    return sLine.left(piece.start) + sText + sLine.mid(piece.start + piece.length);
}

// Runs the engine over CheckPiece until it is finished with it, through the pop-up and the
// manual-correction window.
void EngineLoop(const QString& sLine, const Piece& piece) {
    SpellEngine& engine = SpellCtl1();
    engine.StartCheck(CheckPiece);
    std::int16_t code = engine.LastResult();
    while (code != SpellDone) {
        if (code == SpellWordFound || code == SpellWordFoundAlt) {
            engine.SetPopupMisspelledWord(1);
            code = engine.LastResult();
        } else if (code == SpellYield) {
            DoEvents();
        }
        if (code == SpellCancelled) {
            QString result;
            if (WordReported) {
                RestoreMousePointer();
                frmCorrectWord form(frmMain.window.data());
                form.SetFileEncoding(engine.FileEncoding());
                form.txtCorrect->setPlainText(engine.CorrectedText());
                ShowModal(form);
                WordReported = false;
                result = form.ResultText();
            } else {
                CancelRequested = true;
            }
            if (CancelRequested)
                break;
            if (!result.isEmpty()) {
                if (On(ProjectState.ShowLine)) {
                    DisplayLine(piece.quotesMode ? LineWith(sLine, piece, result)
                                                 : engine.CorrectedText());
                    DoEvents();
                }
                CheckPiece = result;
                engine.StartCheck(CheckPiece);
                code = engine.LastResult();
            } else {
                code = SpellDone;
            }
        } else {
            code = engine.CheckNext();
        }
        DoEvents();
    }
}

// Checks CheckPiece, which stands at piece.start in the line, and splices the result into the
// line. False when the run was cancelled, the line then keeping its earlier pieces only.
bool CheckOnePiece(QString& sLine, Piece piece) {
    if (IsBlank(CheckPiece))
        return true;
    piece.length = CheckPiece.size();
    const QString original = CheckPiece;

    // A caption's access key: the "&" leaves the word while it is checked and comes back after.
    qsizetype accelerator = -1;
    QChar letter;
    if (LeadUpper(sLine, 7) == QLatin1String("CAPTION") && sLine.contains(QLatin1String(" = "))) {
        const qsizetype k = CheckPiece.indexOf(QLatin1Char('&'));
        if (k >= 1 && k + 1 < CheckPiece.size() && IsAsciiLetter(CheckPiece[k - 1]) &&
            IsAsciiLetter(CheckPiece[k + 1])) {
            CheckPiece.remove(k, 1);
            letter = CheckPiece[k];
            accelerator = k;
        }
    }

    EngineLoop(sLine, piece);
    if (CancelRequested)
        return false;
    CheckPiece = SpellCtl1().CorrectedText();

    if (accelerator >= 0) {
        const QChar upper = AsciiUpper(letter);
        const auto holdsLetter = [upper](qsizetype i) {
            return i >= 0 && i < CheckPiece.size() && AsciiUpper(CheckPiece[i]) == upper;
        };
        if (holdsLetter(accelerator))
            CheckPiece.insert(accelerator, QLatin1Char('&'));
        else if (holdsLetter(accelerator - 1))
            CheckPiece.insert(accelerator - 1, QLatin1Char('&'));
        else if (holdsLetter(accelerator + 1))
            CheckPiece.insert(accelerator + 1, QLatin1Char('&'));
        else {
            RestoreMousePointer();
            frmCorrectWord form(frmMain.window.data());
            form.SetFileEncoding(SpellCtl1().FileEncoding());
            form.PrepareAcceleratorWindow(letter);
            form.txtCorrect->setPlainText(CheckPiece);
            ShowModal(form);
            if (CancelRequested)
                return false;
            if (!form.ResultText().isEmpty())
                CheckPiece = form.ResultText();
        }
    }

    // A piece that comes back as it went leaves the line as it is.
    if (CheckPiece != original)
        sLine = piece.quotesMode ? LineWith(sLine, piece, CheckPiece) : CheckPiece;
    return true;
}

void CheckLine(QString& sLine) {
    if (On(ProjectState.ShowLine)) {
        DisplayLine(sLine);
        // DoEvents passes over calls that come within a few milliseconds of the last one; a line
        // takes about a microsecond, so asking on every eighth line loses nothing a person sees
        // and saves the clock reading of the other seven.
        static unsigned lineCount = 0;
        if (++lineCount % 8 == 0)
            DoEvents();
    }

    if (!On(ProjectState.QuotesOnly)) {
        CheckPiece = sLine;
        CheckOnePiece(sLine, Piece{0, 0, false});
        return;
    }

    if (On(ProjectState.IgnoreDeclare) && LeadUpper(sLine, 7) == QLatin1String("DECLARE"))
        return;
    if (On(ProjectState.IgnoreCaseStatements) && LeadUpper(sLine, 4) == QLatin1String("CASE"))
        return;

    qsizetype search = 0;
    for (;;) {
        const qsizetype quote = sLine.indexOf(QLatin1Char('"'), search);
        qsizetype open = quote;
        bool remark = false;
        if (!On(ProjectState.IgnoreRemarks)) {
            const qsizetype apostrophe = sLine.indexOf(QLatin1Char('\''), search);
            if (apostrophe >= 0 && (quote < 0 || apostrophe < quote)) {
                open = apostrophe;
                remark = true;
            }
        }
        if (open < 0)
            return;

        const qsizetype start = open + 1;
        if (remark) {
            CheckPiece = sLine.mid(start);
        } else {
            const qsizetype close = sLine.indexOf(QLatin1Char('"'), start);
            if (close < 0)
                return;
            CheckPiece = sLine.mid(start, close - start);
        }

        if (On(ProjectState.IgnoreStartsWith) && MatchesPrefix(CheckPiece)) {
            if (remark)
                return;
            search = start + CheckPiece.size() + 1;
            continue;
        }

        if (!CheckOnePiece(sLine, Piece{start, 0, true}) || remark)
            return;
        search = start + CheckPiece.size() + 1;
    }
}

} // namespace

void ProcessLine(QString& sLine) {
    try {
        CheckLine(sLine);
    } catch (const VbError& e) {
        RestoreMousePointer();
        CancelRequested = true;
        MsgBox(RunStyleErrorText(e), vbOKOnly + vbCritical, QStringLiteral("ProcessLine"));
        WriteToLog(RunStyleErrorLogLine(e, QStringLiteral("ProcessLine")));
    }
}
