/*
 * Passes a routine's questions, status text, busy pointer and event-loop turns on to the desktop
 * windows.
 */
#include "common/ui/desktop_prompts.h"

#include "common/ui/busy_scope.h"
#include "common/ui/do_events.h"
#include "common/ui/main_window.h"
#include "common/ui/mouse_pointer.h"
#include "common/ui/msgbox.h"

int DesktopPrompts::Ask(const QString& sPrompt, int style, const QString& sTitle) {
    return MsgBox(sPrompt, style, sTitle);
}

void DesktopPrompts::Status(const QString& sText) {
    SetStatusLine(sText);
}

void DesktopPrompts::Busy(bool on) {
    if (on)
        ShowHourglass();
    else
        RestoreMousePointer();
}

void DesktopPrompts::Yield() {
    DoEvents();
    // Tested after DoEvents, since a command to close the program can arrive while events are
    // processed.
    if (BusyScope::Stopping())
        Cancel().Request();
}

CancelToken& DesktopStop() {
    static CancelToken stop;
    return stop;
}
