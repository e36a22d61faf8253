/*
 * Pushes and pops one entry of Qt's override-cursor stack, so instances nest.
 */
#include "reports/busy_pointer.h"

#include <QApplication>
#include <QCursor>

BusyPointer::BusyPointer() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer() {
    QApplication::restoreOverrideCursor();
}
