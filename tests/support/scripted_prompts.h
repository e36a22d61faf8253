#pragma once

#include "common/msgbox.h"
#include "common/prompts.h"

#include <QString>

#include <deque>
#include <vector>

// The prompts of a core test: questions are answered from a script, in order, and every message
// is recorded; no window, no event loop. A question the script does not answer fails the test
// (and gets its default button, so nothing blocks); answers left over when it ends fail it too.
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts() = default;
    ~ScriptedPrompts() override;

    // The next question returns `button`.
    ScriptedPrompts& answer(int button);
    // Questions with no scripted answer get their default button without failing the test.
    ScriptedPrompts& answerDefaults();
    // Stop is asked for after this many yields (the first Yield is number 1).
    ScriptedPrompts& stopAfterYields(int count);

    int Ask(const QString& sPrompt, int style, const QString& sTitle) override;
    void Status(const QString& sText) override { m_status.push_back(sText); }
    void Yield() override;

    const std::vector<MsgBoxCall>& messages() const { return m_messages; }
    const std::vector<QString>& statusTexts() const { return m_status; }
    int yields() const { return m_yields; }

private:
    std::deque<int> m_answers;
    bool m_defaults = false;
    int m_stopAfter = 0;
    int m_yields = 0;
    std::vector<MsgBoxCall> m_messages;
    std::vector<QString> m_status;
};
