/*
 * Loads small project and text files through FillListBox and compares the list, the file paths and
 * the messages with what their bytes should give. A test writes the member files, lets openProject
 * write and remember the file to open, creates a PromptScript with the answers it expects to need,
 * and then calls load(). That reads the file, fills the project and builds a window only when the
 * load succeeded, so a test checks ok before it touches the window. The list is compared in
 * display order, while m_files keeps the order of the project file.
 */
#include "common/file_system.h"
#include "common/ui/desktop_prompts.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/fill_list_box.h"
#include "project/ui/frm_project.h"
#include "project/project_reader.h"
#include "tests/support/msgbox_prompts.h"
#include "tests/support/prompt_script.h"
#include "tests/support/test_app.h"
#include "tests/project/qt_print.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A list line put together by its columns: blank, mark, file (12), three blanks, name (25),
// three blanks.
QString Line(char mark, const char* file, const char* name) {
    // Counted from 0, the mark is at 1, the file at 2 to 13 and the name at 17 to 41. The last
    // argument of leftJustified cuts as well as pads: VeryLongFormFileName.frm becomes
    // "VeryLongForm". fromLatin1 turns each byte into one character, so a name holding \xE9 still
    // fills its column exactly.
    return QString(1, QLatin1Char(' ')) + QLatin1Char(mark) +
           QString::fromLatin1(file).leftJustified(12, QLatin1Char(' '), true) +
           QStringLiteral("   ") +
           QString::fromLatin1(name).leftJustified(25, QLatin1Char(' '), true) +
           QStringLiteral("   ");
}

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

// Keeps the file under test between the steps. openProject only writes and remembers it; nothing
// is read until load(), so member files can be written before or after it.
class FillListBoxTest : public AppFolderTest {
protected:
    // The project file sName in the folder "app" of the work folder.
    void openProject(const QString& sName, const QByteArray& bytes, bool isProject = true) {
        WriteBytes(workFile(QStringLiteral("app/") + sName), bytes);
        m_path = workFile(QStringLiteral("app/")) + sName;
        m_isProject = isProject;
    }
    // The name after "Begin VB.Form" is the one expected in the name column, so it can differ from
    // the file name, as with MAIN.FRM and Form1.
    void form(const QString& sPath, const QByteArray& name) {
        WriteBytes(workFile(sPath), "VERSION 4.00\r\nBegin VB.Form " + name + "\r\nEnd\r\n");
    }
    // An empty name gives the folder itself with its closing slash, which lets tests append file
    // names to it directly.
    QString app(const QString& sName) const { return workFile(QStringLiteral("app/") + sName); }

    QString m_path; // the file the test opens
    bool m_isProject = true;
    // The full paths of the files of the project that loaded last, 1-based.
    QStringList m_files;

    // The open file read as opening reads it, with its messages, and shown in a project window
    // when it loaded.
    struct Loaded {
        Project project;
        bool ok = false;
        // Null when the load failed.
        std::unique_ptr<frmProject> window;
    };
    Loaded load() {
        Loaded loaded;
        loaded.project = ProjectAt(m_path);
        // Set before FillListBox runs, because the flag decides whether the bytes are taken as a
        // list of members or the file itself is the single entry.
        loaded.project.IsVBProject = ToFlag(m_isProject);
        MsgBoxPrompts prompts;
        loaded.ok = FillListBox(loaded.project, prompts);
        if (loaded.ok) {
            // Copied only on success; after a failed load m_files still holds what it held before.
            m_files = loaded.project.Files();
            OpenedProject opened;
            // A copy, so that the caller can still read loaded.project after the window has taken
            // its own.
            opened.project = loaded.project;
            loaded.window = std::make_unique<frmProject>(std::move(opened));
        }
        return loaded;
    }
};

// Seven of the project's lines become rows. The keys match in any letter case (FORM=), the
// repeated frmMain.frm is listed twice, and the Type, Object and Startup lines give no row. The
// Tools line without a blank after its semicolon loses a character, so TOOLS.BAS is looked for as
// OOLS.BAS and is the one file not found.
TEST_F(FillListBoxTest, ListsFormsModulesAndClassesOfAProject) {
    form(QStringLiteral("app/frmMain.frm"), "frmMain");
    form(QStringLiteral("common/ABOUT.FRM"), "frmAbout");
    form(QStringLiteral("app/VeryLongFormFileName.frm"), "frmLong");
    WriteBytes(app(QStringLiteral("tools.bas")), "Attribute VB_Name = \"Tools\"\r\n");
    WriteBytes(app(QStringLiteral("Data.cls")), "VERSION 1.0 CLASS\r\n");
    // Being read-only is what earns Data.cls the "*" in its row and makes the two read-only labels
    // appear.
    QFile::setPermissions(app(QStringLiteral("Data.cls")), QFileDevice::ReadOwner);
    openProject(QStringLiteral("Payroll.vbp"),
                "Type=Exe\r\n"
                "Form=frmMain.frm\r\n"
                "Form=..\\Common\\About.frm\r\n"
                "Module=Tools; TOOLS.BAS\r\n"
                "Module=Tools;TOOLS.BAS\r\n"
                "Class=CData; Data.cls\r\n"
                "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.0#0; COMDLG32.OCX\r\n"
                "FORM=VeryLongFormFileName.frm\r\n"
                "Form=frmMain.frm\r\n"
                "Startup=\"frmMain\"\r\n");
    PromptScript script;
    script.answer(vbOK);
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    frmProject& window = *loaded.window;
    EXPECT_EQ(window.Tag, QStringLiteral("OK"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Payroll.vbp"));

    // About.frm is outside the project's folder: "!" in column 1.
    QString about = Line(' ', "About.frm", "frmAbout");
    about[0] = QLatin1Char('!');
    const QStringList expected{
        Line(' ', "frmMain.frm", "frmMain"),
        Line(' ', "frmMain.frm", "frmMain"),
        about,
        Line(' ', "TOOLS.BAS", "Tools"),
        Line(' ', "OOLS.BAS", "Error: File not found!"),
        Line('*', "Data.cls", "CData"),
        Line(' ', "VeryLongFormFileName.frm", "frmLong"),
    };
    // Plain sorting by character code, the order the window must show. A blank comes before "!"
    // and "*", so the unmarked rows come first, from OOLS.BAS to frmMain.frm with upper case ahead
    // of lower, then the "*" row of Data.cls, and the "!" row of About.frm last.
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(Lines(*window.lstProject), sortedExpected);

    // The paths as the project file writes them; each tip names the file as it is on disk.
    const QString appFolder = app(QString());
    EXPECT_EQ(m_files, (QStringList{QString(), appFolder + QStringLiteral("frmMain.frm"),
                                    workFile(QStringLiteral("Common/About.frm")),
                                    appFolder + QStringLiteral("TOOLS.BAS"),
                                    appFolder + QStringLiteral("OOLS.BAS"),
                                    appFolder + QStringLiteral("Data.cls"),
                                    appFolder + QStringLiteral("VeryLongFormFileName.frm"),
                                    appFolder + QStringLiteral("frmMain.frm")}));

    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt,
              QStringLiteral("There were 1 error(s) found while loading this project (or "
                             "file)!  See the project window for error description(s).  These "
                             "files will not be processed."));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Load"));
    EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);

    // Only the first line of a tip is the path; section drops whatever follows the first line
    // break.
    QStringList tips;
    for (int row = 0; row < window.lstProject->count(); ++row)
        tips << window.lstProject->item(row)->toolTip().section('\n', 0, 0);
    EXPECT_TRUE(tips.contains(workFile(QStringLiteral("common/ABOUT.FRM"))));
    EXPECT_TRUE(tips.contains(appFolder + QStringLiteral("tools.bas")));
    // isHidden asks for the label's own state, so the answer does not depend on whether the window
    // is on screen.
    EXPECT_FALSE(window.lblReadOnly->isHidden());
    EXPECT_FALSE(window.lblReadOnlyMark->isHidden());
    EXPECT_EQ(window.lstProject->currentRow(), 0);
    ASSERT_EQ(window.lstProject->selectedItems().size(), 1);
    EXPECT_EQ(window.lstProject->selectedItems()[0], window.lstProject->item(0));
}

// Lines here have no key. The VBX control and the lines with settings are passed over, which
// leaves two files. GLOBAL.BAS has no VB_Name attribute, so its name column shows the file name
// without its extension.
TEST_F(FillListBoxTest, OlderFormatListsBareFileNames) {
    form(QStringLiteral("app/MAIN.FRM"), "Form1");
    WriteBytes(app(QStringLiteral("GLOBAL.BAS")), "Global X\r\n");
    openProject(QStringLiteral("OLD.MAK"),
                "MAIN.FRM\r\nGLOBAL.BAS\r\nC:\\VB\\GRID.VBX\r\nProjWinSize=152,402,248,215\r\n"
                "Title=\"Old\"\r\n");
    PromptScript script;
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    frmProject& window = *loaded.window;
    EXPECT_EQ(window.Tag, QStringLiteral("OK"));
    EXPECT_EQ(Lines(*window.lstProject),
              (QStringList{Line(' ', "GLOBAL.BAS", "GLOBAL"), Line(' ', "MAIN.FRM", "Form1")}));
    EXPECT_TRUE(window.lblReadOnly->isHidden());
    EXPECT_EQ((m_files.size() - 1), 2);
}

// The row shows only "Read Me Abou", the first 12 characters, with an empty name column, while the
// path in m_files stays whole.
TEST_F(FillListBoxTest, TextFileIsOneLine) {
    openProject(QStringLiteral("Read Me About Things.txt"), "Some text\r\n", false);
    PromptScript script;
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    frmProject& window = *loaded.window;
    EXPECT_EQ(window.Tag, QStringLiteral("OK"));
    EXPECT_EQ(Lines(*window.lstProject), QStringList{Line(' ', "Read Me About Things.txt", "")});
    EXPECT_EQ(m_files, (QStringList{QString(), app(QStringLiteral("Read Me About Things.txt"))}));
}

TEST_F(FillListBoxTest, FailedLoads) {
    struct {
        const char* bytes;
        const char* title;
        const char* prompt;
        // Members already in the project when the load gave up.
        int listed;
    } const cases[] = {
        {"Type=Exe\r\nName=\"Empty\"\r\n", "Load", "No files found in this project file.", 0},
        {"", "Load", "No files found in this project file.", 0},
        // Lines before the faulty one are listed, and the load still fails.
        {"Module=Good; GOOD.BAS\r\nModule=Tools\r\nForm=after.frm\r\n", "FillListBox",
         "Error: Invalid procedure call or argument Error #: 5", 1},
    };
    for (const auto& c : cases) {
        openProject(QStringLiteral("Bad.vbp"), c.bytes);
        // A new script for each case, so that the message count below belongs to that case alone.
        // In the third case GOOD.BAS is not on disk either, yet the error that ends the load is
        // the only message.
        PromptScript script;
        script.answer(vbOK);
        const Loaded loaded = load();
        EXPECT_FALSE(loaded.ok) << c.bytes;
        EXPECT_EQ(loaded.window, nullptr) << c.bytes;
        EXPECT_EQ(int(loaded.project.members.size()), c.listed) << c.bytes;
        ASSERT_EQ(script.messages().size(), 1u) << c.bytes;
        EXPECT_EQ(script.messages()[0].title.toStdString(), c.title);
        EXPECT_EQ(script.messages()[0].prompt.toStdString(), c.prompt);
        EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
    }
}

// A project file written on Windows names its files in Windows-1252: caf\xE9.bas is found on disk
// under that byte, in any letter case, or under the UTF-8 name when that is what the disk holds,
// and the list shows the name as the project writes it.
TEST_F(FillListBoxTest, MembersNamedInBytesThatAreNotUtf8) {
    openProject(QStringLiteral("Caf.vbp"), "Module=Caf; caf\xE9.bas\r\nModule=Cap; CAF\xC9.BAS\r\n"
                                           "Form=r\xE9sum\xE9.frm\r\n");
    const QByteArray folder = QFile::encodeName(app(QString()));
    const QByteArray raw = folder + "caf\xE9.bas";
    // Created through the system call because QFile would encode the name as UTF-8 and could not
    // produce the single byte E9.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    form(QString::fromUtf8("app/r\u00e9sum\u00e9.frm"), "frmCV");
    PromptScript script;
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(script.messages().empty()); // every file found
    ASSERT_EQ(m_files.size(), 4);
    // Both spellings in the project, caf\xE9.bas and CAF\xC9.BAS, must lead to the same bytes on
    // disk; the third entry leads to the two-byte UTF-8 form of the letter.
    EXPECT_EQ(NativePath(ResolvePath(m_files[1])), raw);
    EXPECT_EQ(NativePath(ResolvePath(m_files[2])), raw);
    EXPECT_EQ(NativePath(ResolvePath(m_files[3])), folder + "r\xC3\xA9sum\xC3\xA9.frm");
    const QStringList lines = Lines(*loaded.window->lstProject);
    EXPECT_TRUE(lines.contains(Line(' ', "CAF\xC9.BAS", "Cap")));
    EXPECT_TRUE(lines.contains(Line(' ', "caf\xE9.bas", "Caf")));
    EXPECT_TRUE(lines.contains(Line(' ', "r\xE9sum\xE9.frm", "frmCV")));
    ::unlink(raw.constData()); // Qt cannot name it for the temporary folder's removal
}

TEST_F(FillListBoxTest, MissingFilesAndFoldersAreCountedOnce) {
    // Here the folders are missing too, not just the files. Each line still counts as one error,
    // and both are reported in a single message.
    openProject(QStringLiteral("Gone.vbp"),
                "Form=nowhere\\a.frm\r\nModule=M; ..\\..\\..\\lost\\b.bas\r\n");
    PromptScript script;
    script.answer(vbOK);
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    frmProject& window = *loaded.window;
    EXPECT_EQ(window.Tag, QStringLiteral("OK"));
    EXPECT_EQ(window.lstProject->count(), 2);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].prompt.startsWith(QLatin1String("There were 2 error(s)")));
    for (const QString& line : Lines(*window.lstProject)) {
        // Column 17 is where the name starts: 1 blank + 1 mark + 12 for the file + 3 blanks.
        EXPECT_EQ(line.mid(17, 25).trimmed(), kFileNotFoundText);
        EXPECT_EQ(line[1], QLatin1Char(' ')); // a missing file is never marked read-only
    }
}

TEST_F(FillListBoxTest, HugeAndDamagedProjectsLoad) {
    form(QStringLiteral("app/f.frm"), "frmF");
    QByteArray bytes = "Form=f.frm\r\n" + QByteArray(70000, 'x') + ".frm\r\n";
    // A path of 300,000 folders names nothing, and costs no more than its length to find so.
    bytes += "Form=" + QByteArray("ab\\").repeated(300000) + "f.frm\r\n";
    // The length is given because the text holds a zero byte, at which a plain conversion would
    // stop: 4 letters, 3 control bytes, "=", 2 high bytes and the line end make 12.
    bytes += QByteArray("Junk\0\x01\x02=\xff\xfe\r\n", 12);
    for (int i = 0; i < 10000; ++i)
        bytes += "Form=f.frm\r\n";
    openProject(QStringLiteral("Huge.vbp"), bytes);
    PromptScript script;
    script.answer(vbOK); // the 70,000-character name and the deep path are not found
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    frmProject& window = *loaded.window;
    EXPECT_EQ(window.Tag, QStringLiteral("OK"));
    // One f.frm, the long name, the deep path and 10,000 repeats; the junk line adds no row.
    EXPECT_EQ(window.lstProject->count(), 10003);
    EXPECT_EQ((m_files.size() - 1), 10003);
}

TEST_F(FillListBoxTest, MoreLinesThanTheCounterHoldsFailTheLoad) {
    WriteBytes(app(QStringLiteral("m.bas")), "Attribute VB_Name = \"M\"\r\n");
    // 32,768 is one more than 32,767, the largest value of a signed 16-bit number.
    openProject(QStringLiteral("Many.vbp"), QByteArray("Module=M; m.bas\r\n").repeated(32768));
    PromptScript script;
    script.answer(vbOK);
    EXPECT_FALSE(load().ok);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("FillListBox"));
    EXPECT_EQ(script.messages()[0].prompt, QStringLiteral("Error: Overflow Error #: 6"));
}

TEST_F(FillListBoxTest, EscAndTheButton) {
    openProject(QStringLiteral("one.txt"), "text\r\n", false);
    PromptScript script;
    const Loaded loaded = load();
    ASSERT_TRUE(loaded.ok);
    frmProject& window = *loaded.window;
    int runs = 0;
    // The signal object is shared and the lambda holds a reference to the local runs, so the
    // connection must be cut before the test returns.
    const QMetaObject::Connection asked =
        QObject::connect(&ProjectWindowSignals::Instance(),
                         &ProjectWindowSignals::checkSelectedFiles, [&runs] { ++runs; });
    QTest::mouseClick(window.cmdCheckSelected, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    QObject::disconnect(asked);

    // Esc has to work wherever the focus is: the list, the button or the window itself. Clearing
    // the stop each time keeps one key press from passing for the next.
    for (QWidget* target :
         {static_cast<QWidget*>(window.lstProject), static_cast<QWidget*>(window.cmdCheckSelected),
          static_cast<QWidget*>(&window)}) {
        DesktopStop().Clear();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(DesktopStop().Requested()) << target->objectName().toStdString();
    }
}

} // namespace
