/*
 * Sends each message box call to the responder if one is set, else to the presenter, else to
 * standard error with the default answer.
 */
#include "common/ui/msgbox.h"

#include <cstdio>

namespace {

MsgBoxResponder& Responder() {
    // Built on first use, so it can be set even while other files' statics are being initialized.
    static MsgBoxResponder responder;
    return responder;
}

MsgBoxResponder& Presenter() {
    static MsgBoxResponder presenter;
    return presenter;
}

} // namespace

void SetMsgBoxPresenter(MsgBoxResponder presenter) {
    Presenter() = std::move(presenter);
}

void SetMsgBoxResponder(MsgBoxResponder responder) {
    Responder() = std::move(responder);
}

int MsgBox(const QString& sPrompt, int style, const QString& sTitle) {
    const MsgBoxCall call{sPrompt, style, sTitle.isEmpty() ? QStringLiteral("Lexicant") : sTitle};
    if (Responder())
        return Responder()(call);
    if (Presenter())
        return Presenter()(call);
    // The prompt's line breaks become spaces to keep the output on one line.
    QString text = call.prompt;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    std::fprintf(stderr, "%s: %s\n", qPrintable(call.title), qPrintable(text));
    return DefaultAnswer(call);
}
