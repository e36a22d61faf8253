/*
 * Drives the pointer through Qt's application-wide stack of override cursors. The free functions
 * push one wait cursor or empty the stack, while the two classes change it on construction and
 * undo that on destruction, so their lifetimes must nest.
 */
#include "common/ui/mouse_pointer.h"

#include <QCursor>
#include <QGuiApplication>

void ShowHourglass() {
    if (!QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestoreMousePointer() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

BusyPointer::BusyPointer() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer() {
    QGuiApplication::restoreOverrideCursor();
}

NormalPointerWhileAsking::NormalPointerWhileAsking() {
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++m_busy;
    }
}

NormalPointerWhileAsking::~NormalPointerWhileAsking() {
    // Pushes one wait cursor for each entry popped, so that an enclosing BusyPointer still finds
    // an entry to pop.
    for (int i = 0; i < m_busy; ++i)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
