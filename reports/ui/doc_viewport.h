#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

class DocPrinter;

// The scrolling view around the print component. Its scrollable size and scroll positions are
// in twips; positions beyond the far edges are held at the edges.
class DocViewPort : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit DocViewPort(QWidget* parent = nullptr);

    // Puts the component inside the view.
    void setPage(DocPrinter* page);

    int ScrollWidth() const { return m_scrollWidth; }
    int ScrollHeight() const { return m_scrollHeight; }
    void setScrollWidth(int twips);
    void setScrollHeight(int twips);

    // Scroll positions: 0 is the left or top edge.
    int ScrollX() const;
    int ScrollY() const;
    void setScrollX(int twips);
    void setScrollY(int twips);

    // The visible area, in twips.
    int VisibleWidth() const;
    int VisibleHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRanges();
    void placePage();

    QPointer<DocPrinter> m_page;
    int m_scrollWidth = 0;
    int m_scrollHeight = 0;
};
