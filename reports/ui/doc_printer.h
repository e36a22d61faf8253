#pragma once

#include "reports/ui/doc_document.h"

#include <QWidget>

// The print component as a control: it holds the document and shows one of its pages, scaled to
// the control's width, inside the scrolling view. Its drawing area is given in twips.
class DocPrinter : public QWidget {
    Q_OBJECT

public:
    explicit DocPrinter(QWidget* parent = nullptr);

    DocDocument& document() { return m_document; }
    const DocDocument& document() const { return m_document; }

    // The drawing area, in twips.
    void setDrawingArea(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The top edge inside the scrolling view, in twips.
    int Top = -15;

    // The page shown, from 1.
    int PreviewPage() const { return m_previewPage; }
    void setPreviewPage(int page);

signals:
    // The control passes the focus on as soon as it gets it.
    void GotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    DocDocument m_document;
    int m_width = 0;
    int m_height = 0;
    int m_previewPage = 1;
};
