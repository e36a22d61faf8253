#pragma once

#include <QString>

#include <atomic>

// A request to stop the work under way: made by whoever shows it (Esc, a Cancel button, closing
// the program) or by the work itself when an error ends it, and read by the work between its
// steps. Threads may read and set it at once.
class CancelToken {
public:
    void Request() { m_requested.store(true, std::memory_order_relaxed); }
    void Clear() { m_requested.store(false, std::memory_order_relaxed); }
    bool Requested() const { return m_requested.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_requested{false};
};

// What the program's routines ask of whoever shows them: the desktop answers with its windows,
// the check command without any, tests from a script. The routines never show a window
// themselves.
class Prompts {
public:
    Prompts() = default;
    virtual ~Prompts() = default;
    Prompts(const Prompts&) = delete;
    Prompts& operator=(const Prompts&) = delete;

    // A message box: the prompt, the buttons, icon and default button added together (MsgBoxStyle),
    // the title. Returns the button pressed (MsgBoxResult).
    virtual int Ask(const QString& sPrompt, int style, const QString& sTitle) = 0;

    // The status line; an empty text clears it.
    virtual void Status(const QString& sText) { (void)sText; }
    // The busy pointer on (while work runs) or off (before a question, and at the end).
    virtual void Busy(bool on) { (void)on; }
    // Hands control to the event loop between steps of a long loop, where there is one: the
    // routines never run it themselves.
    virtual void Yield() {}
    // The stop requests of whoever answers: the desktop's windows trigger it, a script or a test
    // sets it. The work reads it after each Yield.
    virtual CancelToken& Cancel() { return m_cancel; }
    bool StopRequested() { return Cancel().Requested(); }

private:
    CancelToken m_cancel;
};
