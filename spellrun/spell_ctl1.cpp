#include "spellrun/spell_engine.h"

#include "spellrun/word_filter.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<SpellEngine>& Instance() {
    static QPointer<SpellEngine> engine;
    return engine;
}
} // namespace

SpellEngine& SpellCtl1() {
    QPointer<SpellEngine>& engine = Instance();
    if (!engine) {
        // Owned by the application object, so that it goes with it.
        engine = new SpellEngine(QCoreApplication::instance());
        SpellEngine* const e = engine.data();
        QObject::connect(e, &SpellEngine::WordEvent, e,
                         [e](std::int16_t& SkipWord) { SpellCtl1_WordEvent(*e, SkipWord); });
        QObject::connect(e, &SpellEngine::SearchEvent, e, &SpellCtl1_SearchEvent);
    }
    return *engine;
}

void ResetSpellCtl1() {
    delete Instance().data();
}
