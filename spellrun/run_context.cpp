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
    m_wordEvent = QObject::connect(
        &engine, &SpellEngine::WordEvent, &engine,
        [this](std::int16_t& SkipWord) { SpellCtl1_WordEvent(*this, SkipWord); },
        Qt::DirectConnection);
    m_searchEvent = QObject::connect(
        &engine, &SpellEngine::SearchEvent, &engine,
        [this](std::int16_t Unused) { SpellCtl1_SearchEvent(*this, Unused); },
        Qt::DirectConnection);
}

RunContext::~RunContext() {
    QObject::disconnect(m_wordEvent);
    QObject::disconnect(m_searchEvent);
}

WordQuestion QuestionFor(SpellEngine& engine) {
    WordQuestion q;
    q.word = engine.ReportedWord();
    q.text = engine.CorrectedText();
    q.wordPos = engine.ReportedWordPosition();
    q.canAdd = engine.CanAdd();
    q.encoding = engine.FileEncoding();
    q.suggestNow = engine.SuggestAlways();
    q.suggest = [&engine, word = q.word] { return engine.Suggestions(word); };
    q.repeated = engine.ReportedWordRepeated();
    q.unknownWords = [&engine](const QString& sText) { return engine.UnknownWords(sText); };
    return q;
}

void RunPrompts::DictionaryMissing(const QString& sLanguage) {
    Busy(false);
    Ask(MissingDictionaryText(sLanguage), vbInformation | vbOKOnly, QStringLiteral("Spell Check"));
}
