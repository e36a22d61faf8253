#pragma once

#include "common/ui/msgbox.h"
#include "common/prompts.h"

// Prompts whose questions are message boxes, so that a PromptScript answers and records them.
class MsgBoxPrompts : public Prompts {
public:
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        return MsgBox(sPrompt, style, sTitle);
    }
};
