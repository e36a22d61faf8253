/*
 * The tests follow an activity log from its path to the preview window. A log's path is built from
 * the log folder and the project's file name, and PrintItems of the print dialog then loads the
 * log into a report. When that works, the preview opens and the dialog closes; when the log is
 * missing or cannot be read, a message appears, no preview stays loaded and the dialog remains
 * open. The fixture opens a project first, since the dialog takes the log's folder and name from
 * it.
 */
#include "reports/ui/display_log.h"

#include "common/ui/main_window.h"
#include "common/state.h"
#include "reports/ui/doc_document.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print.h"
#include "safety/activity_log.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/prompt_script.h"

#include <QDir>
#include <QFile>

namespace {

// The text up to and including the first dot is kept and LOG follows it. So a.b.vbp gives a.LOG,
// and README, which has no dot, contributes nothing and leaves LOG as the whole file name. A slash
// is added when the folder lacks one.
TEST(LogFilePath, TakesTheNameUpToItsFirstDotAndOneSlash) {
    const struct {
        const char* dir;
        const char* file;
        const char* path;
    } cases[] = {
        {"/data/LOG", "Payroll.vbp", "/data/LOG/Payroll.LOG"},
        {"/data/LOG/", "a.b.vbp", "/data/LOG/a.LOG"},
        {"/data/LOG", "README", "/data/LOG/LOG"},
        {"/data/LOG", "notes.txt", "/data/LOG/notes.LOG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogFilePath(QString::fromUtf8(c.dir), QString::fromUtf8(c.file)),
                  QString::fromUtf8(c.path))
            << c.dir << " " << c.file;
}

// Opens a project named Sample.vbp whose log folder lies in the test's application folder. The
// base SetUp must run first, as appFile and openProject rely on what it prepares. The folder
// itself is not created here, so a test that needs a log makes its own.
class DisplayLogTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        ProjectStateRec file;
        file.ProjectFile = QStringLiteral("Sample.vbp");
        file.ProjectPath = QStringLiteral("/Work/VB/");
        file.LogDir = appFile(QStringLiteral("LOG"));
        openProject(file);
    }
    QString logPath() const { return appFile(QStringLiteral("LOG/Sample.LOG")); }
};

TEST_F(DisplayLogTest, MissingLogGivesItsNoticeAndNoPreview) {
    frmPrintDialog dialog(m_main.get());
    dialog.show();
    // The script has to exist before PrintItems, which waits for an answer to its message.
    PromptScript script;
    script.answer(vbOK);
    dialog.PrintItems();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt,
              QStringLiteral("This project or file does not have a log file."));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Display Log"));
    EXPECT_EQ(script.messages()[0].icon(), vbInformation);
    EXPECT_EQ(LoadedPreview(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DisplayLogTest, LogIsShownAsAReportAndThePrintDialogCloses) {
    QByteArray log = "Log of activities for project (or file): \r\n"
                     "/Work/VB/Sample.vbp - Date and Time: 03-07-2026, 10:00:00\r\n\r\n";
    for (int i = 4; i <= 70; ++i)
        log += "Spell Checking: /work/vb/file" + QByteArray::number(i) + ".frm\r\n";
    // The file of another letter case is the same log on a file system that ignores case.
    WriteBytes(appFile(QStringLiteral("LOG/SAMPLE.log")), log);
    frmPrintDialog dialog(m_main.get());
    dialog.show();

    dialog.PrintItems();

    // The preview is looked up after the call because PrintItems creates it.
    frmPreviewWindow* preview = LoadedPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Activities Log - Sample.vbp"));
    EXPECT_EQ(StatusLine(), QString());
    EXPECT_EQ(preview->docPrinter1->Height(), 15240);
    const DocDocument& doc = preview->docPrinter1->document();
    ASSERT_EQ(doc.PageCount(), 2);
    const QStringList page1 = doc.pageTexts(1);
    // The heading shows the project's path with a small w, though ProjectPath was given as
    // /Work/VB/.
    EXPECT_EQ(page1.mid(0, 2),
              (QStringList{QStringLiteral("ACTIVITY LOG"), QStringLiteral("/work/VB/Sample.vbp")}));
    // The leading empty line and the log's 62 first lines fill page 1; the 63rd opens page 2.
    ASSERT_GT(page1.size(), 4);
    EXPECT_EQ(page1[4], QStringLiteral("Log of activities for project (or file): "));
    EXPECT_TRUE(page1.contains(QStringLiteral("Spell Checking: /work/vb/file62.frm")));
    EXPECT_FALSE(page1.contains(QStringLiteral("Spell Checking: /work/vb/file63.frm")));
    const QStringList page2 = doc.pageTexts(2);
    EXPECT_TRUE(page2.contains(QStringLiteral("Spell Checking: /work/vb/file63.frm")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Page: 2")));
    // Item 4 is the log's first line, the same one compared as text above, so the font checked is
    // that of the body and not of the heading.
    const DocItem& body = doc.pageItems(1)[4];
    EXPECT_EQ(doc.itemFont(body).family(), QFont(QStringLiteral("Arial")).family());
    EXPECT_EQ(doc.itemFont(body).pixelSize(), 200);
}

TEST_F(DisplayLogTest, UnreadableLogGivesAMessageAndNoHalfBuiltPreview) {
    // A log that opens but fails when read: reading this process's memory from address 0.
    QDir().mkpath(appFile(QStringLiteral("LOG")));
    // The link needs its folder to exist, hence mkpath before it. Opening succeeds through the
    // link, so the test reaches the failure during reading and not the notice for a missing log.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), logPath()));
    frmPrintDialog dialog(m_main.get());
    dialog.show();
    PromptScript script;
    script.answer(vbOK);
    dialog.PrintItems();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(
        script.messages()[0].prompt,
        QStringLiteral("The log file ") + logPath() +
            QStringLiteral(" could not be read.\r\nError: Path/File access error Error #: 75"));
    // The title is that of the missing-log notice, but the icon is a warning and the text carries
    // the error's number.
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Display Log"));
    EXPECT_EQ(script.messages()[0].icon(), vbExclamation);
    EXPECT_EQ(LoadedPreview(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
