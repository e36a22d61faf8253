#pragma once

#include <QObject>
#include <QSize>

class QMdiArea;

// Keeps the project window at its share of the main window's area as the area changes size:
// a project window that filled half the width goes on filling half of a window made larger,
// rather than staying a small box in its corner. A maximized or minimized child is left to the
// area; the child stays within its own smallest size.
class ChildrenKeepShare : public QObject {
public:
    explicit ChildrenKeepShare(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea* m_area;
    QSize m_size; // the area's size when the children were last placed
};
