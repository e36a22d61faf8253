#pragma once

#include "common/ui/msgbox.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class CommonDialog;
class QDialog;

// Makes every prompt that no script answers fail the test at once, instead of waiting for a
// person; the test programs start with it, and a script puts it back when it ends.
void FailUnscriptedPrompts();

// Answers every prompt of the program in the user's place while it lives: message boxes, modal
// dialogs and the open and print-setup dialogs, each from its own queue, in order. Every prompt
// is recorded. A prompt with no scripted answer fails the test (and is answered with its default
// or cancelled, so nothing blocks); answers left unused when the script ends fail it too.
class PromptScript {
public:
    PromptScript();
    ~PromptScript();
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

    // The next message box returns `button`.
    PromptScript& answer(int button);
    // The next modal dialog, which must have this object name, is handed to `act`.
    PromptScript& onDialog(const QString& sObjectName, std::function<void(QDialog&)> act);
    // The next open or print-setup dialog returns this file name, or is cancelled.
    PromptScript& chooseFile(const QString& sFileName, int filterIndex = 0);
    PromptScript& cancelFileDialog();

    const std::vector<MsgBoxCall>& messages() const { return m_messages; }
    const std::vector<QString>& dialogs() const { return m_dialogs; }
    // The properties the common dialog had when it was shown, one copy per showing.
    const std::vector<CommonDialog>& fileDialogs() const { return m_fileDialogs; }

private:
    int onMessage(const MsgBoxCall& call);
    void onModal(QDialog& dialog);
    bool onCommonDialog(CommonDialog& dialog, int action);

    struct DialogAnswer {
        QString name;
        std::function<void(QDialog&)> act;
    };
    struct FileAnswer {
        bool accept;
        QString fileName;
        int filterIndex;
    };
    std::deque<int> m_answers;
    std::deque<DialogAnswer> m_dialogAnswers;
    std::deque<FileAnswer> m_fileAnswers;
    std::vector<MsgBoxCall> m_messages;
    std::vector<QString> m_dialogs;
    std::vector<CommonDialog> m_fileDialogs;
};
