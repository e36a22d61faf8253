/*
 * Checks the frame of title, subtitle, page number and run date that a report puts on each page,
 * and when a new page begins. The tests fill the report settings and start the report with
 * startListing, feed lines through PrintLine and close with EndReport, then read the finished
 * document and the preview's labels. The report and document are reached through global accessors,
 * so the helpers hold no state of their own. The failure tests queue an answer in a PromptScript
 * before the step that raises the message.
 */
#include "reports/ui/report_frame.h"

#include "reports/report_builder.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/frm_preview.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/prompt_script.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace {

class ReportFrameTest : public ReportTest {
protected:
    // The settings have to be complete before StartReport, because that call already builds the
    // first page's frame. The subtitle is lowered here, so the tests expect "/work/vb/sample.vbp".
    void startListing(std::int16_t bodySize = 10) {
        ReportBuilder& report = CurrentReport();
        report.ReportInfo.Title = QStringLiteral("FILE LISTING");
        report.ReportInfo.SubTitle = QStringLiteral("/Work/VB/Sample.VBP").toLower();
        report.ReportInfo.Destination = 1;
        report.ReportInfo.BodyFont = QStringLiteral("Courier New");
        report.ReportInfo.BodyFontSize = bodySize;
        report.StartReport();
    }
    static void PrintLine(const QString& sLine) { CurrentReport().PrintLine(sLine); }
    static int LinesOnPage() { return CurrentReport().LinesOnPage(); }
    static bool InHeader() { return CurrentReport().InHeader(); }
};

TEST_F(ReportFrameTest, ReportWithoutBodyLinesHasOnePageWithItsFrame) {
    startListing();
    EndReport();
    const DocDocument& doc = ReportDocument();
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.pageTexts(1),
              (QStringList{QStringLiteral("FILE LISTING"), QStringLiteral("/work/vb/sample.vbp"),
                           QStringLiteral("Page: 1"), QStringLiteral("Run Date: 03-07-2026")}));
    const frmPreviewWindow* preview = LoadedPreview();
    EXPECT_EQ(preview->hsbPage->minimum(), 1);
    EXPECT_EQ(preview->hsbPage->maximum(), 1);
    EXPECT_EQ(preview->lblPageNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(preview->lblPageCount->text(), QStringLiteral("1"));
    // The title row sits above the body, the bottom row 600 twips above the page's foot.
    const auto& items = doc.pageItems(1);
    // Items keep the order in which they were printed, as in the texts above: item 0 is the title
    // and item 2 the page number. On a page 15840 twips high the bottom row would sit at 15240.
    EXPECT_EQ(items[0].y, float(doc.MarginTop - 360));
    EXPECT_EQ(items[2].y, float(doc.PageHeight - 600));
    // The flag has to be down again once the frame is finished, since it marks frame printing as
    // opposed to body printing.
    EXPECT_FALSE(InHeader());
}

TEST_F(ReportFrameTest, The64thLineStartsPageTwoWithItsOwnFrame) {
    // A small body font, so that the page itself would hold more than 63 lines.
    startListing(8);
    // A page takes 63 counted lines, so "body 63" is the last on page 1 and "body 64" opens page
    // 2.
    for (int i = 1; i <= 64; ++i)
        PrintLine(QStringLiteral("body %1").arg(i));
    EndReport();
    const DocDocument& doc = ReportDocument();
    ASSERT_EQ(doc.PageCount(), 2);
    const QStringList page1 = doc.pageTexts(1);
    EXPECT_TRUE(page1.contains(QStringLiteral("body 63")));
    EXPECT_FALSE(page1.contains(QStringLiteral("body 64")));
    const QStringList page2 = doc.pageTexts(2);
    EXPECT_TRUE(page2.contains(QStringLiteral("body 64")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Page: 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("FILE LISTING")));
    // The count restarts with the page, so only "body 64" has been counted.
    EXPECT_EQ(LinesOnPage(), 1);
    EXPECT_EQ(LoadedPreview()->lblPageCount->text(), QStringLiteral("2"));
    // The body goes on in its own font after the frame.
    const auto& items = doc.pageItems(2);
    // The frame's items share the page with the body, so the line is looked up by its text and not
    // by a fixed index.
    const auto body = std::find_if(items.begin(), items.end(),
                                   [](const DocItem& i) { return i.text == "body 64"; });
    ASSERT_NE(body, items.end());
    EXPECT_EQ(doc.itemFont(*body).family(), QFont(QStringLiteral("Courier New")).family());
    EXPECT_FALSE(doc.itemFont(*body).bold());
    // Printing the frame moves the position to the top and bottom rows; the body must still begin
    // exactly at the top margin.
    EXPECT_EQ(body->y, float(doc.MarginTop));
}

TEST_F(ReportFrameTest, LineOverflowingTheBottomMarginStartsAFramedPageAndCountsFromZero) {
    startListing();
    // Each line wraps onto three printed lines, so the page fills long before 63 lines.
    const QString wide = QStringLiteral("word ").repeated(45).trimmed();
    // Counts the calls, to show that the 63-line limit did not turn the page: 63 such lines would
    // need 189 printed rows.
    int printed = 0;
    // Ends with the very call whose wrapped text runs over the bottom margin and so adds page 2.
    while (ReportDocument().PageCount() == 1) {
        PrintLine(wide);
        ++printed;
    }
    EXPECT_LT(printed, 63);
    // The line that overflowed began on page 1 and counts on page 2.
    EXPECT_EQ(LinesOnPage(), 1);
    PrintLine(QStringLiteral("next"));
    EXPECT_EQ(LinesOnPage(), 2);
    const QStringList page2 = ReportDocument().pageTexts(2);
    EXPECT_TRUE(page2.contains(QStringLiteral("Page: 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("/work/vb/sample.vbp")));
    EndReport();
}

TEST_F(ReportFrameTest, ReportErrorNamesEachFailureCode) {
    // Codes 1 to 6 each have a text; 0 and 7, just outside that range, give an empty one.
    const struct {
        int code;
        const char* text;
    } cases[] = {{1, "Can't Open File"},
                 {2, "Line To Long"},
                 {3, "Can't Access Printer"},
                 {4, "Can't Start Job"},
                 {5, "User Aborted"},
                 {6, "Already Printing"},
                 {0, ""},
                 {7, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ReportErrorText(c.code), QString::fromUtf8(c.text)) << c.code;

    // A failure of the component itself reaches the user through the error event.
    PromptScript script;
    script.answer(vbOK);
    LoadPreview();
    // No report was started, so the document raises the failure whose text is that of code 4, and
    // the message is already recorded when the call returns.
    ReportDocument().printText(QStringLiteral("no document started"));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Printer Error: Can't Start Job"));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("ReportError"));
    EXPECT_EQ(script.messages()[0].icon(), vbExclamation);
}

TEST_F(ReportFrameTest, FrameThatCannotBePlacedReportsItselfAndLaterPagesStillGetFrames) {
    PromptScript script;
    script.answer(vbOK);
    LoadPreview();
    // Set after the preview is loaded and before the report starts, as the first frame is placed
    // during the start. The bottom row would be at 40000 - 600 = 39400, above the 16-bit limit of
    // 32767.
    ReportDocument().PageHeight = 40000; // beyond 16-bit twips
    startListing();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Error: Overflow Error #: 6"));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("ReportHeader"));
    // A failed frame must still lower the flag and bring back the body font, or the lines that
    // follow would be treated and drawn as part of the frame.
    EXPECT_FALSE(InHeader());
    EXPECT_EQ(ReportDocument().FontName, QStringLiteral("Courier New"));

    // With the normal height back, the next frame fits. The new page is asked of the document
    // directly, without a body line, and still gets its frame; it is numbered 2 because the page
    // with the failed frame counts.
    ReportDocument().PageHeight = kLetterHeight;
    ReportDocument().setAction(docNewPage);
    EXPECT_TRUE(ReportDocument().pageTexts(2).contains(QStringLiteral("Page: 2")));
    EndReport();
}

} // namespace
