/*
 * Keeps the help file's path and tags windows with help topics. The help routines each come down
 * to one command number, set on the common dialog just before its ShowHelp runs.
 */
#include "common/help.h"

#include "common/common_dialog.h"

#include <QVariant>
#include <QWidget>

namespace {
QString g_helpFile;
constexpr const char* kTopicProperty = "HelpContextID";

void RunHelpCommand(int command) {
    Dialog1().HelpCommand = command;
    Dialog1().ShowHelp();
}
} // namespace

QString AppHelpFile() {
    return g_helpFile;
}
void SetAppHelpFile(const QString& sPath) {
    g_helpFile = sPath;
}

void SetHelpContextID(QWidget* window, int topic) {
    window->setProperty(kTopicProperty, topic);
}

int HelpContextID(const QWidget* window) {
    // The nearest topic wins, starting with the window itself, so a control without one takes its
    // parent's. A topic set to 0 also ends the search.
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        const QVariant topic = w->property(kTopicProperty);
        if (topic.isValid())
            return topic.toInt();
    }
    return 0;
}

void ShowHelpContents() {
    RunHelpCommand(cdlHelpContents);
}
void ShowHelpSearch() {
    RunHelpCommand(cdlHelpContents);
}
void ShowWindowHelp(int /*topic*/) {
    RunHelpCommand(cdlHelpContents);
}
void CloseHelp() {
    RunHelpCommand(cdlHelpQuit);
}
