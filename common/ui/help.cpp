/*
 * Keeps help topics and section names on widgets as dynamic properties and finds them again by
 * climbing the parent chain. A window's help request becomes a section name, then a command and
 * key on the shared Dialog1, whose help action hands them to the installed handler.
 */
#include "common/ui/help.h"

#include "common/ui/common_dialog.h"

#include <QVariant>
#include <QWidget>

namespace {
QString g_helpFile;
constexpr const char* kTopicProperty = "HelpContextID";
constexpr const char* kSectionProperty = "HelpSection";

void RunHelpCommand(int command, const QString& sKey = QString()) {
    Dialog1().HelpCommand = command;
    // Written on every call, so the key of an earlier section request cannot linger in a contents
    // or close command.
    Dialog1().HelpKey = sKey;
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
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        const QVariant topic = w->property(kTopicProperty);
        if (topic.isValid())
            return topic.toInt();
    }
    return 0;
}

void SetHelpSection(QWidget* window, const QString& sSection) {
    window->setProperty(kSectionProperty, sSection);
}

QString TopicSection(int topic) {
    return topic > 0 ? QStringLiteral("topic-%1").arg(topic) : QString();
}

QString HelpSection(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // The nearest widget decides, and a section beats a topic only on the same widget: a
        // button with topic 51 inside a window with a section gives "topic-51". A topic of 0 also
        // ends the climb and gives an empty name, which opens the contents.
        const QVariant section = w->property(kSectionProperty);
        if (section.isValid())
            return section.toString();
        const QVariant topic = w->property(kTopicProperty);
        if (topic.isValid())
            return TopicSection(topic.toInt());
    }
    return QString();
}

void ShowHelpContents() {
    RunHelpCommand(cdlHelpContents);
}
void ShowHelpSearch() {
    RunHelpCommand(cdlHelpContents);
}
void ShowWindowHelp(const QWidget* window) {
    const QString section = HelpSection(window);
    if (section.isEmpty())
        RunHelpCommand(cdlHelpContents);
    else
        RunHelpCommand(cdlHelpKey, section);
}
void CloseHelp() {
    RunHelpCommand(cdlHelpQuit);
}
