/*
 * Locks menus and registered controls under an hourglass while any scope lives; a shared depth
 * count lets only the first and last act.
 */
#include "common/busy_scope.h"

#include "common/main_window.h"
#include "common/mouse_pointer.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

int g_depth = 0;

std::vector<QPointer<QWidget>>& LockedControls() {
    static std::vector<QPointer<QWidget>> controls;
    return controls;
}

void Lock(bool locked) {
    EnableMenuTitles(!locked);
    for (int i = 6; i <= 13; ++i)
        if (frmMain.mnufile[std::size_t(i)])
            frmMain.mnufile[std::size_t(i)]->setEnabled(!locked);
    auto& controls = LockedControls();
    // Widgets destroyed since registering read as null and must go before the loop dereferences
    // them.
    std::erase_if(controls, [](const QPointer<QWidget>& c) { return c.isNull(); });
    for (const QPointer<QWidget>& control : controls)
        control->setEnabled(!locked);
}

} // namespace

BusyScope::BusyScope() {
    if (g_depth++ > 0)
        return;
    Lock(true);
    ShowHourglass();
}

BusyScope::~BusyScope() {
    // An inner scope's end takes the depth from 2 to 1 and unlocks nothing.
    if (--g_depth > 0)
        return;
    RestoreMousePointer();
    Lock(false);
}

bool BusyScope::IsBusy() {
    return g_depth > 0;
}

void LockWhileBusy(QWidget* control) {
    LockedControls().emplace_back(control);
    // A control registered mid-run starts disabled until the last scope ends.
    control->setEnabled(!BusyScope::IsBusy());
}
