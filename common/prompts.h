#pragma once

#include <QString>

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
    // Hands control to the event loop between steps of a long loop, where there is one.
    virtual void Yield() {}
};
