/*
 * Scrolls the print component by moving it as a child of the viewport. Callers give and get
 * positions in twips while the scroll bars count pixels, so positions are converted on the way in
 * and out. A new scroll size or a resize goes through updateRanges, which ends in placePage; a
 * scroll bar move reaches placePage through scrollContentsBy.
 */
#include "reports/ui/doc_viewport.h"

#include "common/ui/twips.h"
#include "reports/ui/doc_printer.h"

#include <QScrollBar>

#include <algorithm>

DocViewPort::DocViewPort(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("docViewPort1"));
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

// The page becomes a child of the viewport, which clips it and deletes it on destruction.
void DocViewPort::setPage(DocPrinter* page) {
    m_page = page;
    page->setParent(viewport());
    placePage();
}

void DocViewPort::setScrollWidth(int twips) {
    m_scrollWidth = std::max(0, twips);
    updateRanges();
}

void DocViewPort::setScrollHeight(int twips) {
    m_scrollHeight = std::max(0, twips);
    updateRanges();
}

int DocViewPort::ScrollX() const {
    return PixelsToTwipsX(horizontalScrollBar()->value());
}
int DocViewPort::ScrollY() const {
    return PixelsToTwipsY(verticalScrollBar()->value());
}
void DocViewPort::setScrollX(int twips) {
    horizontalScrollBar()->setValue(TwipsToPixelsX(twips));
}
void DocViewPort::setScrollY(int twips) {
    verticalScrollBar()->setValue(TwipsToPixelsY(twips));
}

int DocViewPort::VisibleWidth() const {
    return PixelsToTwipsX(viewport()->width());
}
int DocViewPort::VisibleHeight() const {
    return PixelsToTwipsY(viewport()->height());
}

void DocViewPort::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
}

void DocViewPort::scrollContentsBy(int, int) {
    placePage();
}

void DocViewPort::updateRanges() {
    const QSize visible = viewport()->size();
    const int width = TwipsToPixelsX(m_scrollWidth);
    const int height = TwipsToPixelsY(m_scrollHeight);
    horizontalScrollBar()->setRange(0, std::max(0, width - visible.width()));
    horizontalScrollBar()->setPageStep(visible.width());
    horizontalScrollBar()->setSingleStep(TwipsToPixelsX(1000));
    // The range is what does not fit: at 15 twips a pixel, 15240 twips are 1016 pixels, and a view
    // of 400 leaves 616. A page that fits gets the range 0.
    verticalScrollBar()->setRange(0, std::max(0, height - visible.height()));
    verticalScrollBar()->setPageStep(visible.height());
    verticalScrollBar()->setSingleStep(TwipsToPixelsY(250));
    // setRange reports no scroll when the values stay the same, so the page is placed here as
    // well.
    placePage();
}

void DocViewPort::placePage() {
    if (!m_page)
        return;
    m_page->move(TwipsToPixelsX(m_page->Top) - horizontalScrollBar()->value(),
                 TwipsToPixelsY(m_page->Top) - verticalScrollBar()->value());
}
