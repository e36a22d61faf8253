/*
 * Answers questions at the Prompts interface itself, without a message box: Ask records the call
 * and takes the next queued button, or else the default answer.
 */
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

ScriptedPrompts::~ScriptedPrompts() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " answer(s) not used";
}

ScriptedPrompts& ScriptedPrompts::answer(int button) {
    m_answers.push_back(button);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerDefaults() {
    // Queued answers still come first; this only stops an empty queue from failing the test.
    m_defaults = true;
    return *this;
}

ScriptedPrompts& ScriptedPrompts::stopAfterYields(int count) {
    m_stopAfter = count;
    return *this;
}

int ScriptedPrompts::Ask(const QString& sPrompt, int style, const QString& sTitle) {
    const MsgBoxCall call{sPrompt, style, sTitle.isEmpty() ? QStringLiteral("Lexicant") : sTitle};
    m_messages.push_back(call);
    if (!m_answers.empty()) {
        const int button = m_answers.front();
        m_answers.pop_front();
        return button;
    }
    // A message with only an OK button needs no answer.
    if (!m_defaults && call.buttons() != vbOKOnly)
        ADD_FAILURE() << "question with no scripted answer: \"" << call.title.toStdString()
                      << "\": " << call.prompt.toStdString();
    return DefaultAnswer(call);
}

void ScriptedPrompts::Yield() {
    // Equality makes the request happen once: after stopAfterYields(2) the second Yield cancels,
    // and the third does not ask again.
    if (++m_yields == m_stopAfter)
        Cancel().Request();
}
