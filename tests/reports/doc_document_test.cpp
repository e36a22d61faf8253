/*
 * The tests use a document without any window: they start it, print text or table rows into it,
 * and inspect the placed items page by page. Printing moves CurrentY down and opens a new page
 * when a line no longer fits, which raises the page-start event. Positions are compared with the
 * margins and with font metrics, in the document's own units. Output is accepted between
 * docStartDoc and docEndDoc; without a started document it raises an error event.
 */
#include "reports/ui/doc_document.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// A document that counts its page-start and error events.
struct CountingDocument : DocDocument {
    int pageStarts = 0;
    int errors = 0;
    // The handlers capture this, so a copy of the object would go on counting in the original. The
    // font is set here so that line heights are the same in the tests that do not change it.
    CountingDocument() {
        PageStartEvent = [this] { ++pageStarts; };
        ErrorEvent = [this] { ++errors; };
        FontName = QStringLiteral("Courier New");
        FontSize = 10;
    }
};

TEST(DocDocument, PagesBeginWithTheirEventAndLinesPastTheBottomMarginGoOnTheNext) {
    CountingDocument doc;
    doc.setAction(docStartDoc);
    EXPECT_EQ(doc.pageStarts, 1);
    EXPECT_EQ(doc.CurrentPage(), 1);
    const double height = doc.lineHeight();
    // The cast rounds down, so a line that would fit only in part is not counted. The height is
    // read after the font is set, since it depends on it.
    const int fitting = int((doc.PageHeight - doc.MarginBottom - doc.MarginTop) / height);
    for (int i = 0; i < fitting; ++i)
        doc.printText(QStringLiteral("line %1").arg(i));
    // The last fitting line must not open a page ahead of need; the next line does that.
    EXPECT_EQ(doc.PageCount(), 1);
    doc.printText(QStringLiteral("first of page two"));
    EXPECT_EQ(doc.pageStarts, 2);
    ASSERT_EQ(doc.PageCount(), 2);
    ASSERT_EQ(doc.pageItems(2).size(), 1u);
    // Items hold their position as float, so the margins are converted before an exact comparison.
    EXPECT_EQ(doc.pageItems(2)[0].y, float(doc.MarginTop));
    EXPECT_EQ(doc.pageItems(2)[0].x, float(doc.MarginLeft));

    doc.setAction(docNewPage);
    doc.setAction(docEndDoc);
    // The explicit new page raises the event as an overflow does, and ending the document adds
    // none. The pages can still be read after it is closed.
    EXPECT_EQ(doc.pageStarts, 3);
    EXPECT_EQ(doc.CurrentPage(), 3);
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(doc.errors, 0);
    // The page holds the 63 lines of a report page.
    EXPECT_GE(fitting, 63);

    doc.setAction(docStartDoc);
    EXPECT_EQ(doc.PageCount(), 1) << "a new document drops the old pages";
    EXPECT_TRUE(doc.pageItems(1).empty());
}

TEST(DocDocument, LineWiderThanThePageWrapsAtBlanksKeepingEveryWord) {
    CountingDocument doc;
    doc.setAction(docStartDoc);
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("word%1").arg(i);
    doc.printText(words.join(QLatin1Char(' ')));
    const auto& items = doc.pageItems(1);
    // At least three pieces are required, so that a middle piece, with a break at both ends, is
    // covered.
    ASSERT_GE(items.size(), 3u);
    QStringList printed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QFontMetricsF metrics(doc.itemFont(items[i]));
        // Measured with the font stored in the item; the half unit allows for rounding.
        EXPECT_LE(items[i].x + metrics.horizontalAdvance(items[i].text),
                  doc.PageWidth - doc.MarginRight + 0.5);
        if (i > 0) {
            EXPECT_GT(items[i].y, items[i - 1].y);
        }
        printed << items[i].text;
    }
    // Joining the pieces with one blank gives back the text, so the blank at a break belongs to
    // neither piece.
    EXPECT_EQ(printed.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));

    // Without blanks the line breaks between characters.
    const std::size_t before = items.size();
    const QString solid(300, QLatin1Char('x'));
    doc.printText(solid);
    QString joined;
    for (std::size_t i = before; i < doc.pageItems(1).size(); ++i)
        joined += doc.pageItems(1)[i].text;
    EXPECT_GT(doc.pageItems(1).size(), before + 1);
    EXPECT_EQ(joined, solid);
}

TEST(DocDocument, TableRowPutsTheSecondColumnAgainstItsRightEdge) {
    CountingDocument doc;
    doc.setAction(docStartDoc);
    doc.FontName = QStringLiteral("Arial");
    // The part before the first semicolon holds the column widths, and the > sets its column
    // against the right. Two columns of 5400 put the right edge at 10800 from the left margin,
    // where the second text must end.
    doc.printTable(QStringLiteral("5400|>5400;LEFT TEXT|right text;"));
    const auto& items = doc.pageItems(1);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("LEFT TEXT"));
    EXPECT_EQ(items[0].x, float(doc.MarginLeft));
    const QFontMetricsF metrics(doc.itemFont(items[1]));
    EXPECT_NEAR(items[1].x + metrics.horizontalAdvance(items[1].text), doc.MarginLeft + 10800, 0.5);
    EXPECT_EQ(items[0].y, items[1].y);
    // The row moves the position down, so later output does not overprint it.
    EXPECT_GT(doc.CurrentY, items[0].y);
}

// Both a text and a new page are refused, with one error event for each call, and no page comes
// into being.
TEST(DocDocument, OutputWithoutADocumentRaisesCantStartJob) {
    CountingDocument doc;
    doc.printText(QStringLiteral("nowhere"));
    EXPECT_EQ(doc.errors, 1);
    EXPECT_EQ(doc.ErrorCode(), docErrStartJob);
    doc.setAction(docNewPage);
    EXPECT_EQ(doc.errors, 2);
    EXPECT_EQ(doc.PageCount(), 0);
}

} // namespace
