/*
 * Counts nested busy scopes in g_depth; the outermost one locks the window and, as it ends,
 * unlocks it. StopThen asks the tasks under way to stop and parks a callback in g_afterStop, which
 * the destructor that brings the depth back to zero posts to the event loop. These are plain
 * globals without a mutex, so scopes belong on the GUI thread.
 */
#include "common/ui/busy_scope.h"

#include "common/ui/main_window.h"
#include "common/ui/mouse_pointer.h"
#include "common/state.h"
#include "common/ui/desktop_prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

int g_depth = 0;
std::function<void()> g_afterStop; // what waits for the task under way to end

// How to stop each task under way that can be stopped, innermost last.
std::vector<const std::function<void()>*>& StopActions() {
    static std::vector<const std::function<void()>*> actions;
    return actions;
}

std::vector<QPointer<QWidget>>& LockedControls() {
    static std::vector<QPointer<QWidget>> controls;
    return controls;
}

void Lock(bool locked) {
    EnableMenuTitles(!locked);
    // Greying a menu's title leaves its entries' own enabled flags alone, so these eight are
    // switched one by one.
    for (int i = 6; i <= 13; ++i)
        if (frmMain.mnufile[std::size_t(i)])
            frmMain.mnufile[std::size_t(i)]->setEnabled(!locked);
    auto& controls = LockedControls();
    // Controls destroyed since they were registered are dropped first, because the loop below
    // dereferences every pointer left.
    std::erase_if(controls, [](const QPointer<QWidget>& c) { return c.isNull(); });
    for (const QPointer<QWidget>& control : controls)
        control->setEnabled(!locked);
}

} // namespace

BusyScope::BusyScope(std::function<void()> onStop) : m_onStop(std::move(onStop)) {
    if (m_onStop)
        StopActions().push_back(&m_onStop);
    if (g_depth++ > 0)
        return;
    Lock(true);
    ShowHourglass();
}

BusyScope::~BusyScope() {
    // The list holds the address of m_onStop, so it must let go before the member dies.
    std::erase(StopActions(), &m_onStop);
    if (--g_depth > 0)
        return;
    RestoreMousePointer();
    Lock(false);
    if (std::function<void()> then = std::exchange(g_afterStop, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(then),
                                  Qt::QueuedConnection);
}

bool BusyScope::IsBusy() {
    return g_depth > 0;
}

void BusyScope::StopThen(std::function<void()> then) {
    if (!IsBusy()) {
        then();
        return;
    }
    DesktopStop().Request();
    for (const std::function<void()>* stop : StopActions())
        (*stop)();
    g_afterStop = std::move(then);
}

bool BusyScope::Stopping() {
    return bool(g_afterStop);
}

void LockWhileBusy(QWidget* control) {
    LockedControls().emplace_back(control);
    control->setEnabled(!BusyScope::IsBusy());
}
