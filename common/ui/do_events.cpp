/*
 * Skips event processing within 4 ms of the last pass, counted from the moment that pass ended.
 */
#include "common/ui/do_events.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr qint64 kMinIntervalNs = 4'000'000;
QElapsedTimer g_sinceLast;
} // namespace

void DoEvents() {
    if (g_sinceLast.isValid() && g_sinceLast.nsecsElapsed() < kMinIntervalNs)
        return;
    QCoreApplication::processEvents();
    g_sinceLast.start();
}

void ResetDoEvents() {
    g_sinceLast.invalidate();
}
