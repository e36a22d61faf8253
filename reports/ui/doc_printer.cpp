/*
 * Paints one page of its document as a white sheet on a dark ground. The drawing area in twips
 * fixes the widget's pixel size, and each repaint derives its scale from that size.
 */
#include "reports/ui/doc_printer.h"

#include "common/ui/twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

DocPrinter::DocPrinter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("docPrinter1"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent must fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DocPrinter::setDrawingArea(int width, int height) {
    m_width = width;
    m_height = height;
    resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void DocPrinter::setPreviewPage(int page) {
    m_previewPage = page;
    update();
}

void DocPrinter::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const DocDocument& doc = m_document;
    if (doc.PageWidth <= 0 || doc.PageHeight <= 0)
        return;
    // The smaller ratio fits the whole page: ratios of 0.07 and 0.06 give 0.06.
    const double scale =
        std::min(double(width()) / doc.PageWidth, double(height()) / doc.PageHeight);
    const QRectF sheet(0, 0, doc.PageWidth * scale, doc.PageHeight * scale);
    painter.fillRect(sheet, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    doc.paintPage(painter, m_previewPage);
}

void DocPrinter::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit GotFocus();
}
