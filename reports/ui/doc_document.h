#pragma once

#include "reports/page_layout.h"

#include <QFont>
#include <QFontMetricsF>

#include <vector>

class QPainter;
class QPrinter;

// The fonts of a document as the screen and the printer draw them, sized in twips.
class FontMeasure : public TextMeasure {
public:
    double AddFont(const ReportFont& font) override;
    double Width(std::uint16_t font, const QString& sText) const override;

    const QFont& font(std::uint16_t font) const { return m_fonts[font].font; }
    double ascent(std::uint16_t font) const { return m_fonts[font].ascent; }

private:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        double ascent;
    };
    std::vector<Entry> m_fonts;
};

// The document of the print-and-preview component: pages composed as a PageLayout, measured in
// the fonts that draw them. It paints any page with QPainter and prints the held pages. Pages
// hold text, never images, so a page is painted on demand.
class DocDocument : public PageLayout {
public:
    DocDocument();

    // Printing shows the print dialog first when this is set; otherwise it prints on the
    // printer chosen in print setup, and shows the dialog only when there is nothing to print on.
    bool PrintDialog = true;
    bool IsPrinting() const { return m_printing; }

    // The font of an item.
    const QFont& itemFont(const DocItem& item) const { return m_measure.font(item.font); }

    // Paints a page (1-based) in page coordinates (twips); the caller scales the painter.
    void paintPage(QPainter& painter, int page) const;

    // Prints pages first to last (1-based, inclusive) on the printer, each page scaled to fit
    // its paper. Returns false after raising the error event.
    bool printPages(QPrinter& printer, int first, int last);

protected:
    void printHeldPages() override;

private:
    FontMeasure m_measure;
    bool m_printing = false;
};

// A font sized in twips (20 to the point), so that metrics and painting are in page units.
QFont TwipsFont(const QString& sName, double points, bool bold, bool italic);
