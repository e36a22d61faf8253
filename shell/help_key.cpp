/*
 * Turns a plain F1 press anywhere in the program into a call to ShowHelpSection(). A filter on the
 * application catches the press at the native window and finds the top-level widget that owns it,
 * and HelpTarget() picks the widget whose section is opened.
 */
#include "shell/help_key.h"

#include "common/ui/help.h"
#include "shell/help_viewer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

namespace {

// Watches key presses as they reach a window of the program, before they go to its focus
// widget: each press is seen there exactly once.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 with Shift, Ctrl or Alt is left to the window.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // The filter also sees the press on its way to widgets; those are no QWindow and are
        // passed over.
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!window)
            return false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window) {
                ShowHelpSection(AppHelpFile(), HelpSection(HelpTarget(top)));
                return true;
            }
        }
        return false;
    }
};

} // namespace

QWidget* HelpTarget(QWidget* top) {
    QWidget* focus = QApplication::focusWidget();
    // Focus on the window itself names no control, so the active child window is tried next.
    if (focus && focus->window() == top && focus != top)
        return focus;
    if (const auto* area = top->findChild<QMdiArea*>())
        if (const QMdiSubWindow* child = area->activeSubWindow())
            if (child->widget())
                return child->widget();
    return top;
}

void InstallHelpKey(QWidget* owner) {
    // The owner is the filter's parent, so the filter ends with it.
    qApp->installEventFilter(new HelpKeyFilter(owner));
}
