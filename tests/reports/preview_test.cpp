#include "reports/frm_preview.h"

#include "common/common_dialog.h"
#include "common/main_window.h"
#include "common/state.h"
#include "common/twips.h"
#include "reports/doc_printer.h"
#include "reports/doc_viewport.h"
#include "reports/report_frame.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/prompt_script.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class PreviewTest : public ReportTest {
protected:
    void key(frmPreviewWindow& preview, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target || !preview.isAncestorOf(target))
            target = preview.cmdAction[6];
        QTest::keyClick(target, k, mods);
    }
    static int P(const frmPreviewWindow& p) { return p.docViewPort1->ScrollY(); }
    static int X(const frmPreviewWindow& p) { return p.docViewPort1->ScrollX(); }
    static int Page(const frmPreviewWindow& p) { return p.HScroll1->value(); }
};

TEST_F(PreviewTest, LoadsCentredWithItsControlsInPlaceAndClearsItsFlagWhenUnloaded) {
    EXPECT_FALSE(PreviewOpen);
    frmPreviewWindow& preview = LoadPreview();
    EXPECT_TRUE(PreviewOpen);
    EXPECT_FALSE(preview.isVisible()) << "a report is produced hidden";
    auto* sub = qobject_cast<QMdiSubWindow*>(preview.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(PixelsToTwipsX(sub->width()), 7845);
    EXPECT_EQ(PixelsToTwipsY(sub->height()), 4965);
    const int areaWidth = PixelsToTwipsX(frmMain.mdiArea->viewport()->width());
    EXPECT_NEAR(PixelsToTwipsX(sub->x()), (areaWidth - 7845) / 2, 15);
    EXPECT_EQ(preview.cmdAction[6]->geometry(), QRect(TwipsToPixelsX(5400), TwipsToPixelsY(4020),
                                                      TwipsToPixelsX(1065), TwipsToPixelsY(435)));
    EXPECT_EQ(preview.cmdAction[3]->x(), TwipsToPixelsX(6540));
    EXPECT_EQ(preview.HScroll1->geometry(), QRect(TwipsToPixelsX(120), TwipsToPixelsY(4200),
                                                  TwipsToPixelsX(2235), TwipsToPixelsY(255)));
    EXPECT_EQ(preview.Label1[0]->y(), TwipsToPixelsY(3960));
    EXPECT_EQ(preview.docViewPort1->size(), QSize(TwipsToPixelsX(7745), TwipsToPixelsY(3935)));
    EXPECT_EQ(FindChildWindow(QStringLiteral("frmPreview")), &preview);

    ResetMainWindow();
    EXPECT_EQ(LoadedPreview(), nullptr);
    EXPECT_FALSE(PreviewOpen);
}

TEST_F(PreviewTest, ResizingKeepsTheStripAtTheFootAndTheViewAtTheTop) {
    frmPreviewWindow& preview = showReport(10);
    QWidget* sub = preview.parentWidget();
    preview.docViewPort1->setScrollY(900);
    sub->resize(TwipsToPixelsX(9000), TwipsToPixelsY(6000));
    const int w = PixelsToTwipsX(sub->width()), h = PixelsToTwipsY(sub->height());
    EXPECT_EQ(preview.cmdAction[3]->pos(),
              QPoint(TwipsToPixelsX(w - 1305), TwipsToPixelsY(h - 945)));
    EXPECT_EQ(preview.HScroll1->y(), TwipsToPixelsY(h - 765));
    EXPECT_EQ(preview.docViewPort1->width(), TwipsToPixelsX(w - 100));
    EXPECT_EQ(P(preview), 0);

    // Smaller than the strip: the view is empty, never of negative size.
    sub->resize(TwipsToPixelsX(90), TwipsToPixelsY(600));
    EXPECT_GE(preview.docViewPort1->width(), 0);
    EXPECT_EQ(preview.docViewPort1->height(), 0);
}

TEST_F(PreviewTest, PageKeysCrossPagesAtTheEdgesOfAThreePageReport) {
    frmPreviewWindow& preview = showReport(63 * 2 + 5);
    ASSERT_EQ(preview.HScroll1->maximum(), 3);
    const int t = preview.docPrinter1->Height();
    const int v = preview.docViewPort1->VisibleHeight();
    ASSERT_LT(v, t);

    key(preview, Qt::Key_PageDown);
    EXPECT_NEAR(P(preview), v - 500, 15); // whole pixels of 15 twips
    EXPECT_EQ(Page(preview), 1);
    int guard = 0;
    while (P(preview) < t - v && ++guard < 50)
        key(preview, Qt::Key_PageDown);
    EXPECT_EQ(Page(preview), 1);
    key(preview, Qt::Key_PageDown);
    EXPECT_EQ(Page(preview), 2);
    EXPECT_EQ(P(preview), 0);
    EXPECT_EQ(preview.Label2[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(preview.docPrinter1->PreviewPage(), 2);

    key(preview, Qt::Key_PageUp);
    EXPECT_EQ(Page(preview), 1);
    EXPECT_EQ(P(preview), t - v);
    EXPECT_EQ(preview.Label2[0]->text(), QStringLiteral("1"));
    key(preview, Qt::Key_PageUp);
    EXPECT_NEAR(P(preview), t - v - (v - 500), 15);

    // Arrows step 250 down and up, 1000 sideways, never below 0.
    preview.docViewPort1->setScrollY(0);
    key(preview, Qt::Key_Down);
    EXPECT_EQ(P(preview), 255); // 250 twips, at whole pixels of 15 twips
    key(preview, Qt::Key_Up);
    key(preview, Qt::Key_Up);
    EXPECT_EQ(P(preview), 0);
    key(preview, Qt::Key_Left);
    EXPECT_EQ(X(preview), 0);
}

TEST_F(PreviewTest, OnePageReportIgnoresPageKeysAtItsEdges) {
    frmPreviewWindow& preview = showReport(3);
    key(preview, Qt::Key_PageUp);
    EXPECT_EQ(Page(preview), 1);
    EXPECT_EQ(P(preview), 0);
    for (int i = 0; i < 30; ++i)
        key(preview, Qt::Key_PageDown);
    EXPECT_EQ(Page(preview), 1);
    EXPECT_EQ(P(preview), preview.docPrinter1->Height() - preview.docViewPort1->VisibleHeight());
}

TEST_F(PreviewTest, ScrollBarChangesThePageAndLeavesTheScrollPositions) {
    frmPreviewWindow& preview = showReport(200);
    preview.docViewPort1->setScrollY(3000);
    const int y = P(preview), x = X(preview);
    preview.HScroll1->setValue(3);
    EXPECT_EQ(preview.docPrinter1->PreviewPage(), 3);
    EXPECT_EQ(preview.Label2[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(P(preview), y);
    EXPECT_EQ(X(preview), x);
}

TEST_F(PreviewTest, KeysWithoutModifierNeverReachAControl) {
    frmPreviewWindow& preview = showReport(3);
    // Shown, the component takes the focus and hands it on to Close.
    EXPECT_EQ(QApplication::focusWidget(), preview.cmdAction[6]);
    preview.cmdAction[6]->setFocus();
    // Space would click the focused Close button if it reached it.
    key(preview, Qt::Key_Space);
    key(preview, Qt::Key_C);
    key(preview, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(LoadedPreview(), &preview);

    // Enter moves on like Tab.
    preview.cmdAction[6]->setFocus();
    key(preview, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), preview.cmdAction[3]);

    // F1 opens the help; Alt with another key passes on (Alt+C is Close's access key).
    int helpShown = 0;
    SetHelpHandler([&](const QString&, int) { ++helpShown; });
    key(preview, Qt::Key_F1);
    SetHelpHandler({});
    EXPECT_EQ(helpShown, 1);
    EXPECT_EQ(LoadedPreview(), &preview);

    key(preview, Qt::Key_F4, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(LoadedPreview(), nullptr);
    EXPECT_FALSE(PreviewOpen);
}

TEST_F(PreviewTest, ReusedWindowShowsPageOneOfTheNewReportInItsPlace) {
    frmPreviewWindow& preview = showReport(200);
    QWidget* sub = preview.parentWidget();
    sub->move(10, 20);
    preview.HScroll1->setValue(4);
    frmPreviewWindow& again = showReport(70);
    EXPECT_EQ(&again, &preview);
    EXPECT_EQ(sub->pos(), QPoint(10, 20));
    EXPECT_EQ(preview.HScroll1->value(), 1);
    EXPECT_EQ(preview.HScroll1->maximum(), 2);
    EXPECT_EQ(preview.docPrinter1->PreviewPage(), 1);
    EXPECT_EQ(preview.Label2[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(preview.Label2[1]->text(), QStringLiteral("2"));
}

TEST_F(PreviewTest, PrintWritesThePagesOfThePreviewToThePrinter) {
    frmPreviewWindow& preview = showReport(130);
    QTest::mouseClick(preview.cmdAction[3], Qt::LeftButton);
    EXPECT_EQ(LoadedPreview(), &preview) << "the window stays open";
    const QStringList pages = PdfPages(pdfFile());
    ASSERT_EQ(pages.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        for (const QString& text : preview.docPrinter1->document().pageTexts(n))
            EXPECT_TRUE(pages[n - 1].contains(text)) << n << ": " << text.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Line 63")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Line 64")));
}

TEST_F(PreviewTest, WithNowhereToPrintThePrintDialogOffersAFile) {
    frmPreviewWindow& preview = showReport(5);
    Printer().setOutputFileName(QString());
    const QString chosen = workFile(QStringLiteral("chosen.pdf"));
    {
        PromptScript script;
        script.onDialog(QStringLiteral("PrintDialog"), [&](QDialog& dialog) {
            // The user picks the PDF destination and types the file's name.
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(printers, nullptr);
            ASSERT_NE(fileName, nullptr);
            const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
            ASSERT_GE(pdf, 0);
            printers->setCurrentIndex(pdf);
            fileName->setText(chosen);
            dialog.accept();
        });
        preview.cmdAction_Click(3);
    }
    EXPECT_EQ(PdfPages(chosen).size(), 1);

    Printer().setOutputFileName(QString());
    PromptScript script;
    script.onDialog(QStringLiteral("PrintDialog"), [](QDialog& dialog) { dialog.reject(); });
    script.answer(vbOK);
    preview.cmdAction_Click(3);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Printer Error: User Aborted"));
}

} // namespace
