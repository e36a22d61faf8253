#include "reports/ui/frm_print.h"

#include "common/ui/common_dialog.h"
#include "common/ui/do_events.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/state.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print_progress.h"
#include "project/ui/frm_project.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/prompt_script.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class PrintListingTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        m_file.ProjectFile = QStringLiteral("Sample.vbp");
        m_file.ProjectPath = workFile(QStringLiteral("Sample/"));
        m_file.IsVBProject = VbTrue;
        const QString dir = m_file.ProjectPath;
        WriteBytes(dir + QStringLiteral("Sample.vbp"),
                   "Form=Main.frm\r\nModule=Tools; Tools.bas\r\nClass=Account; Account.cls\r\n");
        WriteBytes(dir + QStringLiteral("Main.frm"),
                   "VERSION 4.00\r\nBegin VB.Form frmMain\r\n   Caption = \"Sample Main\"\r\n"
                   "End\r\nPrivate Sub Form_Load()\r\n    MsgBox \"Helo world\"\r\nEnd Sub\r\n");
        WriteBytes(dir + QStringLiteral("Tools.bas"),
                   "Attribute VB_Name = \"Tools\"\r\n' Tools of the sample\r\n\r\n"
                   "Public Const APP_TITLE = \"Sample  Title\"\r\n");
        // An empty class file: its path between empty lines, then a page of its own.
        WriteBytes(dir + QStringLiteral("Account.cls"), "");
        m_list = openProject(
            m_file,
            {{ListLine(QStringLiteral("MAIN.FRM"), QStringLiteral("frmMain")), dir + "MAIN.FRM"},
             {ListLine(QStringLiteral("Tools.bas"), QStringLiteral("Tools")), dir + "Tools.bas"},
             {ListLine(QStringLiteral("Account.cls"), QStringLiteral("Account")),
              dir + "Account.cls"}});
    }

    // Runs the listing through the dialog with the option of that index.
    void printWith(int option) {
        frmPrintDialog dialog(m_main.get());
        dialog.show();
        dialog.btnPrint[std::size_t(option)]->setChecked(true);
        dialog.PrintItems();
        EXPECT_FALSE(dialog.isVisible());
    }

    const DocDocument& listing() { return LoadedPreview()->docPrinter1->document(); }
    void select(const QString& sFileName) {
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->text().mid(2, 12).trimmed() == sFileName)
                m_list->item(i)->setSelected(true);
    }
    // A listed file's path as the listing shows it: as it is named on disk.
    QString onDisk(const QString& sName) const { return m_file.ProjectPath + sName; }

    ProjectStateRec m_file; // the project listed
    QListWidget* m_list = nullptr;
};

TEST_F(PrintListingTest, EntireProjectListingPrintsEachFileOnItsOwnPagesToPdf) {
    printWith(1);
    frmPreviewWindow* preview = LoadedPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("File Listing - Sample.vbp"));
    EXPECT_EQ(StatusLine(), QString());
    EXPECT_EQ(preview->docPrinter1->Height(), 15540);
    // Three files from pages of their own, and no empty page after the last.
    ASSERT_EQ(listing().PageCount(), 3);

    QTest::mouseClick(preview->cmdPrint, Qt::LeftButton);
    QStringList pages = PdfPages(pdfFile());
    ASSERT_EQ(pages.size(), 3);
    // pdftotext rebuilds blanks from glyph positions, so runs of blanks are compared as one;
    // the document's own lines are compared exactly below.
    for (QString& page : pages)
        page = page.simplified();
    const auto has = [&](int n, const QString& text) {
        EXPECT_TRUE(pages[n].contains(text.simplified())) << n << ": " << text.toStdString();
    };
    // The list is sorted: Account.cls, Main.frm, Tools.bas.
    has(0, onDisk(QStringLiteral("Account.cls")));
    has(1, onDisk(QStringLiteral("Main.frm")));
    has(1, QStringLiteral("Begin VB.Form frmMain"));
    has(1, QStringLiteral("    MsgBox \"Helo world\""));
    has(2, onDisk(QStringLiteral("Tools.bas")));
    has(2, QStringLiteral("Public Const APP_TITLE = \"Sample  Title\""));
    for (int n = 0; n < 3; ++n) {
        has(n, QStringLiteral("FILE LISTING"));
        has(n, QStringLiteral("Page: %1").arg(n + 1));
        has(n, QStringLiteral("Run Date: 03-07-2026"));
        has(n, m_file.ProjectPath + "Sample.vbp");
    }
    // In the document, each file is an empty line, its path, an empty line and its lines.
    const QStringList main = listing().pageTexts(2);
    const QStringList body = main.mid(4);
    EXPECT_EQ(body, (QStringList{onDisk(QStringLiteral("Main.frm")), QStringLiteral("VERSION 4.00"),
                                 QStringLiteral("Begin VB.Form frmMain"),
                                 QStringLiteral("   Caption = \"Sample Main\""),
                                 QStringLiteral("End"), QStringLiteral("Private Sub Form_Load()"),
                                 QStringLiteral("    MsgBox \"Helo world\""),
                                 QStringLiteral("End Sub")}));
}

TEST_F(PrintListingTest, SelectedFilesWithNothingHighlightedGiveOneFramedPage) {
    printWith(0);
    ASSERT_EQ(listing().PageCount(), 1);
    EXPECT_EQ(listing().pageTexts(1),
              (QStringList{QStringLiteral("FILE LISTING"), m_file.ProjectPath + "Sample.vbp",
                           QStringLiteral("Page: 1"), QStringLiteral("Run Date: 03-07-2026")}));
}

TEST_F(PrintListingTest, HighlightedLinesThatMatchNothingOrCannotBeReadGoOn) {
    const QString dir = m_file.ProjectPath;
    // Gone.frm is listed but missing; Broken.bas opens but fails when read; Orphan.bas is tied to
    // no entry; two folders hold a Same.bas, each line printing its own; a name longer than the
    // list's 12 characters is printed whole.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), dir + QStringLiteral("Broken.bas")));
    WriteBytes(dir + QStringLiteral("a/Same.bas"), "first same\r\n");
    WriteBytes(dir + QStringLiteral("b/Same.bas"), "second same\r\n");
    WriteBytes(dir + QStringLiteral("frmOptions.frm"), "options form\r\n");
    AddLines(
        *m_list,
        {{ListLine(QStringLiteral("Broken.bas"), QStringLiteral("Broken")), dir + "Broken.bas"},
         {ListLine(QStringLiteral("Gone.frm"), QStringLiteral("Error: File not found!")),
          dir + "Gone.frm"},
         {ListLine(QStringLiteral("Orphan.bas"), QStringLiteral("Orphan")), QString()},
         {ListLine(QStringLiteral("Same.bas"), QStringLiteral("SameA")), dir + "a/Same.bas"},
         {ListLine(QStringLiteral("Same.bas"), QStringLiteral("SameB")), dir + "b/Same.bas"},
         {ListLine(QStringLiteral("frmOptions.frm"), QStringLiteral("frmOptions")),
          dir + "frmOptions.frm"}});
    for (const char* name :
         {"Broken.bas", "Gone.frm", "Orphan.bas", "Same.bas", "frmOptions.f", "Tools.bas"})
        select(QString::fromUtf8(name));

    printWith(0);
    QStringList all;
    for (int n = 1; n <= listing().PageCount(); ++n)
        all << listing().pageTexts(n).mid(4);
    // In the list's own order, where capitals come first.
    EXPECT_EQ(
        all,
        (QStringList{
            onDisk(QStringLiteral("Broken.bas")), QStringLiteral("File could not be read."),
            onDisk(QStringLiteral("Gone.frm")), QStringLiteral("File could not be read."),
            onDisk(QStringLiteral("a/Same.bas")), QStringLiteral("first same"),
            onDisk(QStringLiteral("b/Same.bas")), QStringLiteral("second same"),
            onDisk(QStringLiteral("Tools.bas")), QStringLiteral("Attribute VB_Name = \"Tools\""),
            QStringLiteral("' Tools of the sample"),
            QStringLiteral("Public Const APP_TITLE = \"Sample  Title\""),
            onDisk(QStringLiteral("frmOptions.frm")), QStringLiteral("options form")}));
    EXPECT_EQ(listing().PageCount(), 6);
}

TEST_F(PrintListingTest, EscPostedWhileTheListingRunsStopsItAfterTheCurrentLine) {
    QByteArray big;
    for (int i = 1; i <= 200; ++i)
        big += "Big line " + QByteArray::number(i) + "\r\n";
    WriteBytes(m_file.ProjectPath + QStringLiteral("Big.bas"), big);
    AddLines(*m_list, {{ListLine(QStringLiteral("Big.bas"), QStringLiteral("Big")),
                        m_file.ProjectPath + QStringLiteral("Big.bas")}});

    frmPrintDialog dialog(m_main.get());
    dialog.show();
    dialog.btnPrint[1]->setChecked(true);
    dialog.btnPrint[1]->setFocus();
    // The user presses Esc as page 3 begins, in the middle of Big.bas, in the window that
    // shows the listing's progress.
    DocDocument& doc = LoadPreview().docPrinter1->document();
    const auto frame = doc.PageStartEvent;
    QString pagesShown;
    doc.PageStartEvent = [&doc, frame, &pagesShown] {
        frame();
        if (doc.CurrentPage() != 3)
            return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<frmPrintProgress*>(top);
                progress && progress->isVisible()) {
                pagesShown = progress->lblPages->text();
                QApplication::postEvent(
                    progress->cmdCancel,
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            }
        ResetDoEvents();
    };
    PromptScript script;
    script.answer(vbOK);
    dialog.PrintItems();

    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt,
              QStringLiteral("Printing was cancelled.  Listing is incomplete."));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Print"));
    EXPECT_EQ(script.messages()[0].icon(), vbInformation);
    EXPECT_TRUE(LoadedPreview()->isVisible());
    // Big.bas stopped after the line being printed and no file followed.
    EXPECT_EQ(pagesShown, QStringLiteral("Pages built so far: 2"));
    ASSERT_EQ(listing().PageCount(), 3);
    EXPECT_EQ(listing().pageTexts(2).mid(4, 2),
              (QStringList{onDisk(QStringLiteral("Big.bas")), QStringLiteral("Big line 1")}));
    EXPECT_EQ(listing().pageTexts(3).mid(4), QStringList{QStringLiteral("Big line 61")});

    // The cancel does not outlive its listing: the next one prints every file, Big.bas on four
    // pages of its own.
    doc.PageStartEvent = frame;
    dialog.show();
    dialog.PrintItems();
    EXPECT_EQ(listing().PageCount(), 7);
}

TEST_F(PrintListingTest, DialogOpensOnTheLogOptionAndEscClosesIt) {
    frmPrintDialog dialog(m_main.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample.vbp - Print"));
    EXPECT_TRUE(dialog.btnPrint[2]->isChecked());
    EXPECT_EQ(dialog.fraRange->title(), QStringLiteral("Range:"));
    EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.cmdSetup->text(), QStringLiteral("&Setup"));
    dialog.show();
    EXPECT_EQ(HelpContextID(&dialog), 66);

    // OK on the log option of a project without a log: the notice, and the dialog stays.
    DesktopProject()->settings.options.LogDir = appFile(QStringLiteral("LOG"));
    {
        PromptScript script;
        script.answer(vbOK);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].title, QStringLiteral("Display Log"));
    }
    EXPECT_TRUE(dialog.isVisible());

    // Setup shows the print setup; its cancel is silent.
    PromptScript script;
    script.cancelFileDialog();
    QTest::mouseClick(dialog.cmdSetup, Qt::LeftButton);
    ASSERT_EQ(script.fileDialogs().size(), 1u);
    EXPECT_EQ(script.fileDialogs()[0].DialogTitle, QStringLiteral("Printer Settings"));
    EXPECT_EQ(script.fileDialogs()[0].Flags, long(cdlPDPrintSetup));
    EXPECT_TRUE(script.messages().empty());

    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());

    // Without a listing under way, Esc is Cancel.
    dialog.show();
    QTest::keyClick(dialog.btnPrint[2], Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // ... and stops no listing that comes after.
    dialog.show();
    dialog.btnPrint[1]->setChecked(true);
    dialog.PrintItems();
    EXPECT_EQ(listing().PageCount(), 3);
}

TEST_F(PrintListingTest, PrintDialogIsShownModallyByThePrintCommand) {
    PromptScript script;
    script.onDialog(QStringLiteral("frmPrint"), [](QDialog& d) {
        auto& dialog = static_cast<frmPrintDialog&>(d);
        dialog.btnPrint[1]->setChecked(true);
        dialog.cmdOK->click();
    });
    ShowPrintDialog();
    ASSERT_NE(LoadedPreview(), nullptr);
    EXPECT_EQ(listing().PageCount(), 3);
}

} // namespace

namespace {

// Print setup only chooses the printer: the dialog accepts with OK, and offers no "Print".
TEST(PrintSetupDialog, AcceptsWithOkAndOffersNoPrintButton) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    PreparePrintSetupDialog(dialog);
    QStringList captions;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisibleTo(&dialog))
            captions << button->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("&OK"))) << captions.join(", ").toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("&Print"))) << captions.join(", ").toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Setup"));
    EXPECT_EQ(HelpSection(&dialog), QStringLiteral("print-setup"));
}

} // namespace
