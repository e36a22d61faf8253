#include "spellrun/spell_engine.h"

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
    // Owned by the application object, so that it goes with it.
    if (!engine)
        engine = new SpellEngine(QCoreApplication::instance());
    return *engine;
}

void ResetSpellCtl1() {
    delete Instance().data();
}
