#include "reports/ui/doc_document.h"

#include <QPainter>

#include <algorithm>

QFont TwipsFont(const QString& sName, double points, bool bold, bool italic) {
    QFont font(sName);
    font.setPixelSize(std::max(1, int(points * 20 + 0.5)));
    font.setBold(bold);
    font.setItalic(italic);
    // Unhinted outlines keep widths proportional at every scale, so the preview, the printer
    // and the page layout agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

double FontMeasure::AddFont(const ReportFont& wanted) {
    const QFont font = TwipsFont(wanted.name, wanted.size, wanted.bold, wanted.italic);
    const QFontMetricsF metrics(font);
    m_fonts.push_back({font, metrics, metrics.ascent()});
    return metrics.ascent() + metrics.descent();
}

double FontMeasure::Width(std::uint16_t font, const QString& sText) const {
    return m_fonts[font].metrics.horizontalAdvance(sText);
}

// The layout keeps a reference to the measure, which it uses only once it composes.
DocDocument::DocDocument() : PageLayout(m_measure) {}

void DocDocument::paintPage(QPainter& painter, int page) const {
    int shownFont = -1;
    painter.setPen(Qt::black);
    for (const DocItem& item : pageItems(page)) {
        if (item.font != shownFont) {
            shownFont = item.font;
            painter.setFont(m_measure.font(item.font));
        }
        painter.drawText(QPointF(item.x, item.y + m_measure.ascent(item.font)), item.text);
    }
}
