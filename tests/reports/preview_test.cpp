/*
 * The tests drive the preview window as a user does, with keys, clicks and resizing, and read back
 * its controls, scroll positions and printed PDF files. A report is built hidden and then shown;
 * the page bar selects the page, and the view scrolls within it. Positions are in twips but move
 * by whole pixels of 15, which is why some values are compared with a tolerance of 15. A report
 * page holds 63 lines, so the line counts given to showReport decide the number of pages. Closing
 * unloads the window, so a reference to it must not be used after that.
 */
#include "reports/ui/frm_preview.h"

#include "common/ui/common_dialog.h"
#include "common/ui/main_window.h"
#include "common/state.h"
#include "common/ui/twips.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/report_frame.h"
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
    // Sends the key to the focused control, as the window system would. If the focus is nowhere or
    // outside this preview, Close receives it, so the key still arrives inside the window.
    void key(frmPreviewWindow& preview, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target || !preview.isAncestorOf(target))
            target = preview.cmdClose;
        QTest::keyClick(target, k, mods);
    }
    // The view fills the window above the strip; the buttons keep to the strip's right end, the
    // page counter to its left, all inside the window.
    static void ExpectStripAtTheFoot(const frmPreviewWindow& p) {
        const QRect all = p.rect();
        const QRect view = p.docViewPort1->geometry();
        EXPECT_EQ(view.topLeft(), QPoint(0, 0));
        EXPECT_EQ(view.width(), all.width());
        for (const QWidget* control :
             {static_cast<const QWidget*>(p.cmdClose), static_cast<const QWidget*>(p.cmdPrint),
              static_cast<const QWidget*>(p.hsbPage),
              static_cast<const QWidget*>(p.lblPageCount)}) {
            EXPECT_TRUE(all.contains(control->geometry())) << control->objectName().toStdString();
            // The bottom of a QRect is its last row, not the one after it, so a control may start
            // on the view's last row.
            EXPECT_GE(control->y(), view.bottom());
        }
        EXPECT_LT(p.cmdClose->x(), p.cmdPrint->x());
        // Print may end at most 300 twips, or 20 pixels, short of the window's right edge.
        EXPECT_GT(p.cmdPrint->geometry().right(), all.width() - TwipsToPixelsX(300));
        EXPECT_LT(p.hsbPage->x(), p.lblPageNumber->x());
        EXPECT_LT(p.lblPageNumber->x(), p.lblPageCount->x());
        EXPECT_LT(p.lblCurrentPage->y(), p.hsbPage->y());
    }
    // Short readers for the vertical and horizontal scroll positions, in twips, and for the page
    // number in the scroll bar.
    static int P(const frmPreviewWindow& p) { return p.docViewPort1->ScrollY(); }
    static int X(const frmPreviewWindow& p) { return p.docViewPort1->ScrollX(); }
    static int Page(const frmPreviewWindow& p) { return p.hsbPage->value(); }
};

TEST_F(PreviewTest, LoadsCentredWithItsControlsInPlaceAndClearsItsFlagWhenUnloaded) {
    // The project window asks the main window whether the preview is open.
    EXPECT_EQ(FindChildWindow(QStringLiteral("frmPreview")), nullptr);
    frmPreviewWindow& preview = LoadPreview();
    EXPECT_EQ(FindChildWindow(QStringLiteral("frmPreview")), &preview);
    EXPECT_FALSE(preview.isVisible()) << "a report is produced hidden";
    auto* sub = qobject_cast<QMdiSubWindow*>(preview.parentWidget());
    ASSERT_NE(sub, nullptr);
    // The size below holds only when the client area has room for it; a smaller area shrinks the
    // window.
    ASSERT_GT(frmMain.mdiArea->viewport()->width(), TwipsToPixelsX(7845));
    // The expected sizes are whole pixels, 523 by 331, so they survive the conversion exactly. The
    // position comes from a division and may be one pixel off.
    EXPECT_EQ(PixelsToTwipsX(sub->width()), 7845);
    EXPECT_EQ(PixelsToTwipsY(sub->height()), 4965);
    const int areaWidth = PixelsToTwipsX(frmMain.mdiArea->viewport()->width());
    EXPECT_NEAR(PixelsToTwipsX(sub->x()), (areaWidth - 7845) / 2, 15);
    EXPECT_EQ(FindChildWindow(QStringLiteral("frmPreview")), &preview);
    // The window is shown before its controls are measured, so that they have been laid out for
    // its final size.
    sub->show();
    ExpectStripAtTheFoot(preview);

    // Resetting the main window unloads the preview, and both ways of finding it must then give
    // null.
    ResetMainWindow();
    EXPECT_EQ(LoadedPreview(), nullptr);
    EXPECT_EQ(FindChildWindow(QStringLiteral("frmPreview")), nullptr);
}

TEST_F(PreviewTest, ResizingKeepsTheStripAtTheFootAndTheViewAtTheTop) {
    frmPreviewWindow& preview = showReport(10);
    QWidget* sub = preview.parentWidget();
    // Scrolled first, so that the 0 expected after the resize proves that resizing returns the
    // view to the top.
    preview.docViewPort1->setScrollY(900);
    sub->resize(TwipsToPixelsX(9000), TwipsToPixelsY(6000));
    ExpectStripAtTheFoot(preview);
    EXPECT_EQ(P(preview), 0);

    // Smaller than the strip: the view is empty, never of negative size.
    sub->resize(TwipsToPixelsX(90), TwipsToPixelsY(600));
    EXPECT_GE(preview.docViewPort1->width(), 0);
    EXPECT_GE(preview.docViewPort1->height(), 0);
}

TEST_F(PreviewTest, AClientAreaSmallerThanThePreviewKeepsItsButtonsInSight) {
    // The main window is 321 pixels high, less than the preview's usual 331, so the preview has to
    // shrink.
    m_main->resize(TwipsToPixelsX(8160), TwipsToPixelsY(4815));
    // Lets the new layout take effect before the preview is placed by it.
    QApplication::processEvents();
    frmPreviewWindow& preview = showReport(10);
    const QRect area = frmMain.mdiArea->viewport()->rect();
    const QWidget* sub = preview.parentWidget();
    EXPECT_TRUE(area.contains(sub->geometry())) << "the preview fits the client area";
    for (const QWidget* control :
         {static_cast<QWidget*>(preview.cmdClose), static_cast<QWidget*>(preview.cmdPrint),
          static_cast<QWidget*>(preview.lblPageCount)})
        EXPECT_TRUE(preview.rect().contains(control->geometry()));
}

TEST_F(PreviewTest, PageKeysCrossPagesAtTheEdgesOfAThreePageReport) {
    frmPreviewWindow& preview = showReport(63 * 2 + 5);
    ASSERT_EQ(preview.hsbPage->maximum(), 3);
    // A page of height t seen through a view of height v scrolls from 0 to t - v. The assertion
    // that v is smaller makes sure there is something to scroll.
    const int t = preview.docPrinter1->Height();
    const int v = preview.docViewPort1->VisibleHeight();
    ASSERT_LT(v, t);

    key(preview, Qt::Key_PageDown);
    // A step is the visible height less 500 twips, so the last part of the old view stays in
    // sight.
    EXPECT_NEAR(P(preview), v - 500, 15); // whole pixels of 15 twips
    EXPECT_EQ(Page(preview), 1);
    // The guard ends the loop if the keys stop having an effect, so the test fails and does not
    // hang.
    int guard = 0;
    while (P(preview) < t - v && ++guard < 50)
        key(preview, Qt::Key_PageDown);
    EXPECT_EQ(Page(preview), 1);
    // The page turns only from the very bottom, and the next one starts at its top.
    key(preview, Qt::Key_PageDown);
    EXPECT_EQ(Page(preview), 2);
    EXPECT_EQ(P(preview), 0);
    EXPECT_EQ(preview.lblPageNumber->text(), QStringLiteral("2"));
    EXPECT_EQ(preview.docPrinter1->PreviewPage(), 2);

    key(preview, Qt::Key_PageUp);
    EXPECT_EQ(Page(preview), 1);
    // Going back shows the foot of the previous page, so reading upwards continues without a gap.
    EXPECT_EQ(P(preview), t - v);
    EXPECT_EQ(preview.lblPageNumber->text(), QStringLiteral("1"));
    key(preview, Qt::Key_PageUp);
    EXPECT_NEAR(P(preview), t - v - (v - 500), 15);

    // Arrows step 250 down and up, 1000 sideways, never below 0.
    preview.docViewPort1->setScrollY(0);
    key(preview, Qt::Key_Down);
    EXPECT_EQ(P(preview), 255); // 250 twips, at whole pixels of 15 twips
    key(preview, Qt::Key_Up);
    // The second press finds the view at the top already and must not take it below 0.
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
    // More presses than the page needs, so the last ones meet the bottom edge with no page to turn
    // to.
    for (int i = 0; i < 30; ++i)
        key(preview, Qt::Key_PageDown);
    EXPECT_EQ(Page(preview), 1);
    EXPECT_EQ(P(preview), preview.docPrinter1->Height() - preview.docViewPort1->VisibleHeight());
}

TEST_F(PreviewTest, ScrollBarChangesThePageAndLeavesTheScrollPositions) {
    // 200 lines make 4 pages, three full ones and 11 lines, so page 3 exists.
    frmPreviewWindow& preview = showReport(200);
    // 3000 twips are exactly 200 pixels. The position is read back all the same, so the comparison
    // does not depend on rounding.
    preview.docViewPort1->setScrollY(3000);
    const int y = P(preview), x = X(preview);
    preview.hsbPage->setValue(3);
    EXPECT_EQ(preview.docPrinter1->PreviewPage(), 3);
    EXPECT_EQ(preview.lblPageNumber->text(), QStringLiteral("3"));
    EXPECT_EQ(P(preview), y);
    EXPECT_EQ(X(preview), x);
}

TEST_F(PreviewTest, KeysWithoutModifierNeverReachAControl) {
    frmPreviewWindow& preview = showReport(3);
    // Shown, the component takes the focus and hands it on to Close.
    EXPECT_EQ(QApplication::focusWidget(), preview.cmdClose);
    // A plain letter reaches no control.
    key(preview, Qt::Key_C);
    QApplication::processEvents();
    ASSERT_EQ(LoadedPreview(), &preview);

    // Enter on the scroll bar moves on like Tab.
    preview.hsbPage->setFocus();
    key(preview, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), preview.cmdClose);

    // F1 opens the preview's part of the help; Alt with another key passes on.
    QString shown;
    // The handler refers to a local variable, so it is removed again right after the key, before
    // that variable goes out of scope.
    SetHelpHandler([&](const QString&, int, const QString& sKey) { shown = sKey; });
    key(preview, Qt::Key_F1);
    SetHelpHandler({});
    EXPECT_EQ(shown, "preview");
    EXPECT_EQ(LoadedPreview(), &preview);

    // Alt+F4 closes the window. Events are processed before the check, so that an unloading put
    // off to the event loop is done.
    key(preview, Qt::Key_F4, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(LoadedPreview(), nullptr);
    EXPECT_EQ(FindChildWindow(QStringLiteral("frmPreview")), nullptr);
}

TEST_F(PreviewTest, EnterAndSpacePressTheFocusedButtonAndEscCloses) {
    frmPreviewWindow& preview = showReport(3);
    preview.cmdPrint->setFocus();
    key(preview, Qt::Key_Return);
    // Three lines fit on one page, so one PDF page shows that the whole report was printed.
    EXPECT_EQ(PdfPages(pdfFile()).size(), 1) << "Enter on Print prints";
    preview.cmdClose->setFocus();
    key(preview, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(LoadedPreview(), nullptr) << "Space on Close closes";

    // The first window is gone, so a new one is loaded for Esc.
    frmPreviewWindow& again = showReport(3);
    key(again, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(LoadedPreview(), nullptr) << "Esc closes";
}

TEST_F(PreviewTest, ReusedWindowShowsPageOneOfTheNewReportInItsPlace) {
    frmPreviewWindow& preview = showReport(200);
    QWidget* sub = preview.parentWidget();
    sub->move(10, 20);
    // The last of 4 pages. The new report of 70 lines has 2, so a page number that was kept would
    // lie beyond its end.
    preview.hsbPage->setValue(4);
    frmPreviewWindow& again = showReport(70);
    EXPECT_EQ(&again, &preview);
    EXPECT_EQ(sub->pos(), QPoint(10, 20));
    EXPECT_EQ(preview.hsbPage->value(), 1);
    EXPECT_EQ(preview.hsbPage->maximum(), 2);
    EXPECT_EQ(preview.docPrinter1->PreviewPage(), 1);
    EXPECT_EQ(preview.lblPageNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(preview.lblPageCount->text(), QStringLiteral("2"));
}

TEST_F(PreviewTest, PrintWritesThePagesOfThePreviewToThePrinter) {
    frmPreviewWindow& preview = showReport(130);
    // A real click also tests that the button is connected, which a direct call of cmdPrint_Click
    // would not.
    QTest::mouseClick(preview.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(LoadedPreview(), &preview) << "the window stays open";
    const QStringList pages = PdfPages(pdfFile());
    // 130 lines fill two pages and leave 4 lines for the third.
    ASSERT_EQ(pages.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        // The texts of a preview page must be on the PDF page of the same number, so order is
        // checked as well as content.
        for (const QString& text : preview.docPrinter1->document().pageTexts(n))
            EXPECT_TRUE(pages[n - 1].contains(text)) << n << ": " << text.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Line 63")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Line 64")));
}

TEST_F(PreviewTest, WithNowhereToPrintThePrintDialogOffersAFile) {
    frmPreviewWindow& preview = showReport(5);
    // With no output file set, printing has to ask for one.
    Printer().setOutputFileName(QString());
    const QString chosen = workFile(QStringLiteral("chosen.pdf"));
    {
        PromptScript script;
        // The handler is registered before printing because the dialog blocks until it is closed.
        // An assertion that fails in it leaves the handler alone, not the test around it.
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
        preview.cmdPrint_Click();
    }
    EXPECT_EQ(PdfPages(chosen).size(), 1);

    // The printer keeps the name chosen above, so it is cleared to bring the dialog up again.
    Printer().setOutputFileName(QString());
    PromptScript script;
    script.onDialog(QStringLiteral("PrintDialog"), [](QDialog& dialog) { dialog.reject(); });
    script.answer(vbOK);
    preview.cmdPrint_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Printer Error: User Aborted"));
}

// A PDF file that is already there (the printer keeps the last name) is replaced only after a
// question; No offers the print dialog for another name.
TEST_F(PreviewTest, PrintingOverAnExistingPdfAsksFirst) {
    frmPreviewWindow& preview = showReport(5);
    // The text stands for an earlier print, so a changed file is easy to recognise.
    WriteBytes(pdfFile(), "the listing printed before");
    const QString other = workFile(QStringLiteral("other.pdf"));
    {
        PromptScript script;
        script.answer(vbNo).onDialog(QStringLiteral("PrintDialog"), [&](QDialog& dialog) {
            auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(fileName, nullptr);
            // The dialog offers the name just refused, for the user to change.
            EXPECT_EQ(fileName->text(), pdfFile());
            fileName->setText(other);
            dialog.accept();
        });
        preview.cmdPrint_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        const MsgBoxCall& question = script.messages()[0];
        EXPECT_EQ(question.prompt, "The file " + pdfFile() + " already exists.  Replace it?");
        // No is the default button, so pressing Enter keeps the old file.
        EXPECT_EQ(question.style, vbYesNo | vbExclamation | vbDefaultButton2);
        EXPECT_EQ(question.title, QStringLiteral("Print"));
    }
    EXPECT_EQ(ReadBytes(pdfFile()), "the listing printed before");
    EXPECT_EQ(PdfPages(other).size(), 1);

    // Yes replaces it; and a dialog cancelled after No prints nothing.
    {
        PromptScript script;
        // The printer now holds the second name, and that file exists, so the question comes
        // again. Yes prints straight to it without a dialog.
        script.answer(vbYes);
        preview.cmdPrint_Click();
    }
    EXPECT_EQ(PdfPages(other).size(), 1);
    // Read after the replacement, so that the comparison at the end shows whether the cancelled
    // print touched the file.
    const QByteArray printed = ReadBytes(other);
    PromptScript script;
    script.answer(vbNo)
        .onDialog(QStringLiteral("PrintDialog"), [](QDialog& dialog) { dialog.reject(); })
        .answer(vbOK);
    preview.cmdPrint_Click();
    // The question comes first in the list, so the error is taken from its end.
    EXPECT_EQ(script.messages().back().prompt, QStringLiteral("Printer Error: User Aborted"));
    EXPECT_EQ(ReadBytes(other), printed);
}

} // namespace
