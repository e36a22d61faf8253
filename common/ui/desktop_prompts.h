#pragma once

#include "common/prompts.h"

// The desktop's answers to the routines: message boxes, the status line, the busy pointer and the
// event loop. Closing the program while a routine works (BusyScope::StopThen) asks it to stop.
class DesktopPrompts : public Prompts {
public:
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override;
    void Status(const QString& sText) override;
    void Busy(bool on) override;
    void Yield() override;
};

// The desktop's stop request for the run under way: Esc in the project window or the line
// display and closing the program set it; a run's prompts hand it to the run.
CancelToken& DesktopStop();
