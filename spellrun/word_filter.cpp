#include "spellrun/word_filter.h"

#include "spellrun/code_text.h"
#include "spellrun/inline_markers.h"
#include "project/project_vocabulary.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"

namespace {

bool IsUpper(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool IsLower(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool IsPathOrNameJoin(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('/') ||
           c == QLatin1Char('|');
}
bool IsMemberMark(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('!');
}

bool IsMixedCase(const QString& sWord) {
    bool upper = false, lower = false;
    for (qsizetype i = 0; i < sWord.size() && !(upper && lower); ++i) {
        upper = upper || (i > 0 && IsUpper(sWord[i]));
        lower = lower || IsLower(sWord[i]);
    }
    return upper && lower;
}

} // namespace

bool WordFilterSkips(const QString& sWord, int offset, const QString& sPiece,
                     const ProjectStateRec& options, bool proseSlashes, bool proseAssignments) {
    const qsizetype p = qsizetype(offset) + 1;
    QString before;
    if (p >= 3)
        before = sPiece.mid(p - 3, 2);
    else if (p == 2)
        before = QLatin1Char(' ') + sPiece.left(1);
    const QString after = sPiece.mid(p - 1 + sWord.size(), 2).leftJustified(2, QLatin1Char(' '));
    const QChar lastBefore = before.isEmpty() ? QChar() : before.back();

    const bool joinedBefore = !before.isEmpty() && IsPathOrNameJoin(lastBefore);
    const bool joinedAfter = IsPathOrNameJoin(after[0]);
    if (joinedBefore || joinedAfter) {
        const bool slashOnly = (!joinedBefore || lastBefore == QLatin1Char('/')) &&
                               (!joinedAfter || after[0] == QLatin1Char('/'));
        if (!(proseSlashes && slashOnly && SlashJoinsProse(offset, sPiece)))
            return true;
    }
    if (!before.isEmpty() && IsMemberMark(lastBefore))
        return true;
    if (IsMemberMark(after[0]) && (IsUpper(after[1]) || IsLower(after[1]) || IsDigit(after[1])))
        return true;
    if (options.IgnoreMixedCase != VbFalse && IsMixedCase(sWord))
        return true;
    if (options.IgnoreOneLetter != VbFalse && sWord.size() == 1)
        return true;
    if (options.IgnorePatterns != VbFalse && sWord.size() >= 3 && sWord[0] == sWord[1] &&
        sWord[1] == sWord[2])
        return true;
    // A remark that did not parse as statements is prose: "0 = linear, 1 = quadratic".
    return !proseAssignments && (before == QLatin1String("= ") || after == QLatin1String(" ="));
}

bool AddedFilterSkips(const QString& sWord, int offset, const QString& sPiece, PieceKind kind,
                      const SpellingOptions& spelling, const ProjectVocabulary* vocabulary,
                      const std::function<bool(const QString&)>& nearCommonWord,
                      const std::function<bool(const QString&)>& namesRunTogether,
                      const std::function<bool(const QString&)>& knownAsName,
                      const std::function<bool(const QString&)>& plainWord) {
    if (spelling.ignoreFragments && InFragment(sWord, offset, sPiece))
        return true;
    // A name in credits; one slip from a common word is still asked about ("by Nmae").
    if (spelling.peopleNames && knownAsName && sWord.front().isUpper() &&
        StandsAsName(offset, sPiece, knownAsName, plainWord) &&
        !(nearCommonWord && nearCommonWord(sWord)))
        return true;
    if (kind == PieceKind::Text)
        return false;
    if (spelling.ignoreCodeInRemarks &&
        (WrittenAsCode(sWord, offset, sPiece) ||
         (spelling.namesRunTogether && namesRunTogether && namesRunTogether(sWord)) ||
         (kind == PieceKind::String && InSqlStatement(offset, sPiece))))
        return true;
    return ProjectNameSkips(sWord, kind, spelling, vocabulary, nearCommonWord);
}

bool ProjectNameSkips(const QString& sWord, PieceKind kind, const SpellingOptions& spelling,
                      const ProjectVocabulary* vocabulary,
                      const std::function<bool(const QString&)>& nearCommonWord) {
    if (kind == PieceKind::Text || !spelling.projectVocabulary || !vocabulary ||
        !vocabulary->Knows(sWord))
        return false;
    return !(spelling.nameSlips && nearCommonWord && vocabulary->InFewPlaces(sWord) &&
             nearCommonWord(sWord));
}

// After this many texts in another language, a file's short texts without English are so too.
constexpr int kForeignTextsOfAFile = 2;

WordDecision SpellCtl1_WordEvent(RunContext& run) {
    SpellEngine& engine = run.engine;
    // The file's inline markers are read once, when it first has a word to report.
    if (run.markersOf != run.filePath) {
        run.markersOf = run.filePath;
        run.markedWords = FileMarkerWords(run.filePath, engine.FileEncoding());
    }
    if (!engine.ReportedWordRepeated() && MarkedKnown(run.markedWords, engine.ReportedWord()))
        return WordDecision::Skip;
    // A string or remark in another language; a whole line of code is no prose to judge so.
    if (run.spelling.foreignText && run.pieceKind != PieceKind::Text &&
        !engine.ReportedWordRepeated()) {
        const QString& text = engine.CheckedText();
        if (run.foreignOf != run.filePath) {
            run.foreignOf = run.filePath;
            run.foreignTexts = 0;
            run.lastForeignText.clear();
        }
        // A word with an accent that no dictionary knows is another language's, and shows that
        // its text is too: the text's other unknown words go with it, unless one is a slip of a
        // common word ("Recieve").
        if ((text == run.lastForeignText && !engine.NearCommonWord(engine.ReportedWord())) ||
            engine.LooksForeign(text) || engine.AccentedForeignWord(engine.ReportedWord())) {
            if (text != run.lastForeignText) {
                ++run.foreignTexts;
                run.lastForeignText = text;
            }
            return WordDecision::Skip;
        }
        // In a file that has shown texts in another language, a short one without English is
        // so too; a text of one word, unless it is a slip of a common word.
        if (run.foreignTexts >= kForeignTextsOfAFile &&
            (engine.HasNoCommonEnglish(text) ||
             (engine.ReportedWord().size() == text.trimmed().size() &&
              !engine.NearCommonWord(engine.ReportedWord()))))
            return WordDecision::Skip;
    }
    if (WordFilterSkips(engine.ReportedWord(), engine.ReportedWordOffset(), engine.CheckedText(),
                        run.options, run.spelling.ignoreFragments,
                        run.spelling.ignoreCodeInRemarks && run.pieceKind == PieceKind::Remark) ||
        AddedFilterSkips(
            engine.ReportedWord(), engine.ReportedWordOffset(), engine.CheckedText(), run.pieceKind,
            run.spelling, run.vocabulary.get(),
            [&engine](const QString& w) { return engine.NearCommonWord(w); },
            [&engine](const QString& w) { return engine.NamesRunTogether(w); },
            [&engine](const QString& w) { return engine.KnownAsName(w); },
            [&engine](const QString& w) { return engine.IsKnownWord(w); }))
        return WordDecision::Skip;
    run.WordReported = true;
    return WordDecision::Report;
}

void SpellCtl1_SearchEvent(RunContext& run) {
    if (run.options.ShowLine != VbFalse)
        run.prompts.Searching();
}
