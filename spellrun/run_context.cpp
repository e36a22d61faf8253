/*
 * Ties a run to the spell engine for as long as its context lives and turns the engine's current
 * report into a question for the prompts.
 */
#include "spellrun/run_context.h"

#include "common/msgbox.h"

#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"
#include "spellrun/word_filter.h"

RunContext::RunContext(const ProjectStateRec& runOptions, const QStringList& runPrefixes,
                       SpellEngine& runEngine, RunPrompts& runPrompts, ActivityLog& runLog,
                       CancelToken& runCancel)
    : options(runOptions), prefixes(runPrefixes), engine(runEngine), prompts(runPrompts),
      log(runLog), cancel(runCancel) {
    // Both callbacks hold this object's address, which is why the context cannot be copied and
    // must take them back when it ends.
    engine.SetWordFilter([this](const SpellEngine&) { return SpellCtl1_WordEvent(*this); });
    engine.SetSearchNotice([this] { SpellCtl1_SearchEvent(*this); });
}

RunContext::~RunContext() {
    // The engine is only referenced and can outlive the run; a callback left in it would point to
    // a destroyed context.
    engine.SetWordFilter({});
    engine.SetSearchNotice({});
}

WordQuestion QuestionFor(SpellEngine& engine) {
    WordQuestion q;
    q.word = engine.ReportedWord();
    q.text = engine.CorrectedText();
    q.wordPos = engine.ReportedWordPosition();
    q.canAdd = engine.CanAdd();
    q.encoding = engine.FileEncoding();
    q.suggestNow = engine.SuggestAlways();
    // The word is copied but the engine is held by reference, so the question may be kept past the
    // next report but not past the engine.
    q.suggest = [&engine, word = q.word] { return engine.Suggestions(word); };
    q.repeated = engine.ReportedWordRepeated();
    q.unknownWords = [&engine](const QString& sText) { return engine.UnknownWords(sText); };
    return q;
}

void RunPrompts::DictionaryMissing(const QString& sLanguage) {
    Busy(false);
    Ask(MissingDictionaryText(sLanguage), vbInformation | vbOKOnly, QStringLiteral("Spell Check"));
}
