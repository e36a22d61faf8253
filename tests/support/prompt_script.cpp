/*
 * Takes over the three global prompt hooks, for message boxes, modal dialogs and common dialogs,
 * and answers them from queues filled by the test. Each prompt is recorded first, then matched
 * with the front of its own queue; an empty queue fails the test and gives a harmless reply so
 * that the program can go on. The hooks are global, so one script should be alive at a time.
 */
#include "tests/support/prompt_script.h"

#include "common/ui/common_dialog.h"
#include "common/ui/modal.h"

#include <QDialog>

#include <gtest/gtest.h>

PromptScript::PromptScript() {
    SetMsgBoxResponder([this](const MsgBoxCall& call) { return onMessage(call); });
    SetModalHook([this](QDialog& dialog) { onModal(dialog); });
    SetCommonDialogResponder(
        [this](CommonDialog& dialog, int action) { return onCommonDialog(dialog, action); });
}

void FailUnscriptedPrompts() {
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        ADD_FAILURE() << "message box with no script: \"" << call.title.toStdString()
                      << "\": " << call.prompt.toStdString();
        // Yes/No questions get No and other boxes get OK, so the program can carry on after the
        // failure is noted.
        return call.buttons() == vbYesNo || call.buttons() == vbYesNoCancel ? int(vbNo) : int(vbOK);
    });
    SetModalHook([](QDialog& dialog) {
        ADD_FAILURE() << "dialog with no script: " << dialog.objectName().toStdString();
    });
    SetCommonDialogResponder([](CommonDialog& dialog, int) {
        ADD_FAILURE() << "common dialog with no script: " << dialog.DialogTitle.toStdString();
        return false;
    });
}

PromptScript::~PromptScript() {
    // The hooks hold lambdas that captured this object, so they are replaced before its members go
    // away.
    FailUnscriptedPrompts();
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " message box answer(s) not used";
    EXPECT_TRUE(m_dialogAnswers.empty())
        << m_dialogAnswers.size() << " dialog answer(s) not used, next for "
        << (m_dialogAnswers.empty() ? "" : m_dialogAnswers.front().name.toStdString());
    EXPECT_TRUE(m_fileAnswers.empty()) << m_fileAnswers.size() << " file answer(s) not used";
}

PromptScript& PromptScript::answer(int button) {
    m_answers.push_back(button);
    return *this;
}

PromptScript& PromptScript::onDialog(const QString& sObjectName,
                                     std::function<void(QDialog&)> act) {
    m_dialogAnswers.push_back({sObjectName, std::move(act)});
    return *this;
}

PromptScript& PromptScript::chooseFile(const QString& sFileName, int filterIndex) {
    m_fileAnswers.push_back({true, sFileName, filterIndex});
    return *this;
}

PromptScript& PromptScript::cancelFileDialog() {
    // Only accept matters here; onCommonDialog ignores the name and filter when it is false.
    m_fileAnswers.push_back({false, {}, 0});
    return *this;
}

int PromptScript::onMessage(const MsgBoxCall& call) {
    m_messages.push_back(call);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted message box \"" << call.title.toStdString()
                      << "\": " << call.prompt.toStdString();
        switch (call.buttons()) {
        case vbYesNo:
        case vbYesNoCancel:
            return call.defaultButton() == vbDefaultButton1 ? vbYes : vbNo;
        case vbOKCancel:
            return call.defaultButton() == vbDefaultButton1 ? vbOK : vbCancel;
        default:
            return vbOK;
        }
    }
    const int button = m_answers.front();
    m_answers.pop_front();
    return button;
}

void PromptScript::onModal(QDialog& dialog) {
    m_dialogs.push_back(dialog.objectName());
    if (m_dialogAnswers.empty()) {
        ADD_FAILURE() << "unscripted dialog " << dialog.objectName().toStdString();
        return;
    }
    // Taken off the queue before it runs, because act may open another dialog, which comes back
    // into onModal and must find the next answer at the front.
    DialogAnswer next = std::move(m_dialogAnswers.front());
    m_dialogAnswers.pop_front();
    // A wrong name fails the test but does not stop it, so act still gets the dialog.
    EXPECT_EQ(next.name.toStdString(), dialog.objectName().toStdString());
    next.act(dialog);
}

bool PromptScript::onCommonDialog(CommonDialog& dialog, int action) {
    // Copied before the answer is written, so the record keeps the file name and filter the
    // program had set.
    m_fileDialogs.push_back(dialog);
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "unscripted common dialog, action " << action << ": "
                      << dialog.DialogTitle.toStdString();
        return false;
    }
    const FileAnswer next = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    if (next.accept) {
        dialog.FileName = next.fileName;
        // Zero, the default of chooseFile, leaves the dialog's own filter as it was.
        if (next.filterIndex > 0)
            dialog.FilterIndex = next.filterIndex;
    }
    return next.accept;
}
