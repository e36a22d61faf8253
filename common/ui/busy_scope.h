#pragma once

#include <functional>

class QWidget;

// One long task at a time. Opening a file, a run and a listing each hold a scope while they
// work, handing control to the event loop between steps; meanwhile the File, Run and Help menus,
// the recent-file entries and every control registered here are locked and the busy pointer
// shows. Commands that arrive from the event loop ask IsBusy() and are refused, so no command
// ever interleaves with another. Scopes nest: the outermost one unlocks.
class BusyScope {
public:
    // `onStop`, when given, is how StopThen asks this scope's task to stop.
    explicit BusyScope(std::function<void()> onStop = {});
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    static bool IsBusy();

    // Stops the long task under way as Esc does (a run asks "Save Changes?" for its file and logs
    // its cancel; a listing or an open stops reading) and runs `then` from the event loop once it
    // has ended; at once when nothing is under way.
    static void StopThen(std::function<void()> then);
    // True from StopThen until the task under way has ended.
    static bool Stopping();

private:
    std::function<void()> m_onStop;
};

// A control that a busy scope locks (the project window's button); forgotten when it goes.
void LockWhileBusy(QWidget* control);
