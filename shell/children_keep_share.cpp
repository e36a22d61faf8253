/*
 * Scales the project window's place and size by the factors of each viewport resize, measured from
 * a size the constructor records first.
 */
#include "shell/children_keep_share.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>

ChildrenKeepShare::ChildrenKeepShare(QMdiArea* area) : QObject(area), m_area(area) {
    area->viewport()->installEventFilter(this);
    m_size = area->viewport()->size();
}

bool ChildrenKeepShare::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_area->viewport() || event->type() != QEvent::Resize)
        return false;
    const QSize now = static_cast<QResizeEvent*>(event)->size();
    const QSize before = m_size;
    // Stored before the early returns, so a resize that places nothing still becomes the start of
    // the next ratio.
    m_size = now;
    // The first real size, from a hidden window's nothing, places nothing.
    if (before.width() <= 1 || before.height() <= 1 || now == before)
        return false;
    const double x = double(now.width()) / before.width();
    const double y = double(now.height()) / before.height();
    for (QMdiSubWindow* child : m_area->subWindowList()) {
        // The line display places itself, docked at the bottom.
        if (child->isMaximized() || child->isMinimized() || !child->widget() ||
            child->widget()->objectName() != QLatin1String("frmProject"))
            continue;
        const QRect g = child->geometry();
        const QSize size = QSize(int(g.width() * x + 0.5), int(g.height() * y + 0.5))
                               .expandedTo(child->minimumSizeHint());
        // Adding 0.5 rounds to the nearest pixel: when the area goes from 800 to 1000 wide, a
        // child at 103 moves to 129, from 128.75.
        child->setGeometry(QRect(QPoint(int(g.x() * x + 0.5), int(g.y() * y + 0.5)), size));
    }
    return false;
}
