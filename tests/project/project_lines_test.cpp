/*
 * The tests drive the project reader from tables: a project line is parsed into a ProjectEntry, a
 * member's folder is resolved against the project's folder, and a member's name is read from its
 * own file. The parsing and folder tests work on text alone, while FormNameTest writes small files
 * into the work folder first. The final test checks the fixed columns of the line that shows a
 * member in the project list. Results come back through reference arguments in the parsing, folder
 * and name functions, so the starting value of such an argument matters to what a case proves.
 */
#include "common/state.h"
#include "common/vb_error.h"
#include "project/project_reader.h"
#include "tests/support/test_app.h"
#include "tests/project/qt_print.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// One project line and the entry it must give. With taken false the other fields are still
// compared, so a refused line must leave a fresh entry with empty texts and isForm false.
struct LineCase {
    const char* line;
    bool taken;
    const char* folder;
    const char* file;
    const char* name;
    bool isForm;
};

class ProjectLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProjectLineTest, ReadsTheLineByItsKey) {
    const LineCase& c = GetParam();
    ProjectEntry entry;
    // The line itself is added to the failure message because the table's cases share this one
    // body. A wrong return value ends the case here, before the fields are compared.
    ASSERT_EQ(ParseProjectLine(QString::fromLatin1(c.line), entry), c.taken) << c.line;
    EXPECT_EQ(entry.folder.toStdString(), c.folder) << c.line;
    EXPECT_EQ(entry.file.toStdString(), c.file) << c.line;
    EXPECT_EQ(entry.name.toStdString(), c.name) << c.line;
    EXPECT_EQ(entry.isForm, c.isForm) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ProjectLineTest,
    ::testing::Values(
        LineCase{"Form=frmMain.frm", true, "", "frmMain.frm", "", true},
        LineCase{"form=..\\COMMON\\ABOUT.FRM", true, "../COMMON/", "ABOUT.FRM", "", true},
        LineCase{"FoRm=C:\\VB\\X.FRM", true, "C:/VB/", "X.FRM", "", true},
        LineCase{"Module=Tools; TOOLS.BAS", true, "", "TOOLS.BAS", "Tools", false},
        LineCase{"MODULE=Tools; SUB\\TOOLS.BAS", true, "SUB/", "TOOLS.BAS", "Tools", false},
        // No blank after ";": the path loses its first character.
        LineCase{"Module=Tools;TOOLS.BAS", true, "", "OOLS.BAS", "Tools", false},
        LineCase{"Class=CData; data.cls", true, "", "data.cls", "CData", false},
        LineCase{"cLaSs=CData; ..\\lib\\data.cls", true, "../lib/", "data.cls", "CData", false},
        // A key counts only at the very start of the line, written without blanks.
        LineCase{" Form=frmMain.frm", true, "", " Form=frmMain.frm", "", true},
        LineCase{"Form =frmMain.frm", true, "", "Form =frmMain.frm", "", true},
        // The older format: bare file names.
        LineCase{"GLOBAL.BAS", true, "", "GLOBAL.BAS", "GLOBAL", false},
        LineCase{"C:\\VB\\LIB\\util.v2.bas", true, "C:/VB/LIB/", "util.v2.bas", "util", false},
        LineCase{"MAIN.FRM", true, "", "MAIN.FRM", "", true},
        LineCase{"C:\\VB\\GRID.VBX", false, "", "", "", false},
        LineCase{"ProjWinSize=152,402,248,215", false, "", "", "", false},
        LineCase{"Reference=*\\G{00020430}#2.0#0#C:\\WINDOWS\\STDOLE2.TLB#OLE", false, "", "", "",
                 false},
        LineCase{"Object={F9043C88}#1.0#0; COMDLG32.OCX", false, "", "", "", false},
        LineCase{"", false, "", "", "", false},
        // Members of Visual Basic 5 and 6 projects that are kept as forms are.
        LineCase{"UserControl=uc\\Copy of ucMenus.ctl", true, "uc/", "Copy of ucMenus.ctl", "",
                 false},
        LineCase{"PROPERTYPAGE=Page.pag", true, "", "Page.pag", "", false},
        LineCase{"UserDocument=FindDoc.dob", true, "", "FindDoc.dob", "", false},
        LineCase{"Designer=Dsr_Connect.Dsr", true, "", "Dsr_Connect.Dsr", "", false},
        // A module saved as text, from a bare line of the older format only.
        LineCase{"CONSTANT.TXT", true, "", "CONSTANT.TXT", "CONSTANT", false},
        LineCase{"HelpFile=\"readme.txt\"", false, "", "", "", false}));

// A module or class line must hold a semicolon between name and path. Its absence is raised as
// error 5 and not reported as false, which is the answer for lines that are no members.
TEST(ProjectLine, ModuleWithoutSemicolonIsAnError) {
    for (const char* line : {"Module=Tools", "CLASS=CData"}) {
        ProjectEntry entry;
        try {
            ParseProjectLine(QString::fromLatin1(line), entry);
            // Reached when nothing was thrown, so a silent success also fails the test.
            ADD_FAILURE() << line << " was read";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 5) << line;
        }
    }
}

// A project folder, a member's folder as the parser leaves it, and the joined result. All three
// use slashes and end in one, unless the member's folder is empty.
struct DotsCase {
    const char* projectPath;
    const char* folder;
    const char* expected;
};

class RemoveDotsTest : public ::testing::TestWithParam<DotsCase> {};

TEST_P(RemoveDotsTest, ResolvesAgainstTheProjectFolder) {
    const DotsCase& c = GetParam();
    QString folder = QString::fromLatin1(c.folder);
    // The folder is both input and output, so it is copied from the table into a variable that the
    // call can change.
    RemoveDotsFromPath(folder, QString::fromLatin1(c.projectPath));
    EXPECT_EQ(folder.toStdString(), c.expected) << c.projectPath << " + " << c.folder;
}

// Worked example: a/b/../../../c/./ under /home/u/vb/app/ first goes down to a/b. Two of the
// climbs undo that, the third leaves app, then c is entered and the single dot changes nothing,
// giving /home/u/vb/c/. A member's folder that starts with a slash or a drive replaces the
// project's folder. A relative project folder can end in a climb that stays in the result: a/b/
// with ../../../x/ gives ../x/.
INSTANTIATE_TEST_SUITE_P(
    Paths, RemoveDotsTest,
    ::testing::Values(DotsCase{"C:/VB/APP/", "../COMMON/", "C:/VB/COMMON/"},
                      DotsCase{"C:/VB/APP/", "SUB/", "C:/VB/APP/SUB/"},
                      DotsCase{"C:/VB/APP/", "D:/LIB/", "D:/LIB/"},
                      DotsCase{"/home/u/vb/app/", "../common/", "/home/u/vb/common/"},
                      DotsCase{"/home/u/vb/app/", "../../lib/", "/home/u/lib/"},
                      DotsCase{"/home/u/vb/app/", "/opt/lib/", "/opt/lib/"},
                      DotsCase{"/home/u/vb/app/", "/home/u/vb/app/", "/home/u/vb/app/"},
                      // "." and ".." are taken in order, from the project's folder.
                      DotsCase{"/home/u/vb/app/", "SUB/../X/", "/home/u/vb/app/X/"},
                      DotsCase{"/home/u/vb/app/", "sub/../", "/home/u/vb/app/"},
                      DotsCase{"/home/u/vb/app/", "a/b/../../../c/./", "/home/u/vb/c/"},
                      DotsCase{"/home/u/vb/app/", "./sub//x/", "/home/u/vb/app/sub/x/"},
                      DotsCase{"/home/u/vb/app/", "/opt/x/../lib/", "/opt/lib/"},
                      // No folder: the project's own, put in front once.
                      DotsCase{"/home/u/vb/app/", "", "/home/u/vb/app/"},
                      // A project named relative to the current folder stays relative to it,
                      // never under its own folder twice.
                      DotsCase{"examples/vb4/", "", "examples/vb4/"},
                      DotsCase{"examples/vb4/", "sub/../", "examples/vb4/"},
                      DotsCase{"dir/../dir/", "", "dir/"}, DotsCase{"./", "", "./"},
                      DotsCase{"././", "", "./"}, DotsCase{"./", "../common/", "../common/"},
                      DotsCase{"a/b/", "../../../x/", "../x/"},
                      // More "../" than parents: the climb stops at the top.
                      DotsCase{"/a/b/", "../../../../x/", "/x/"},
                      DotsCase{"C:/VB/APP/", "../../../../x/", "C:/x/"}));

class FormNameTest : public AppFolderTest {};

// The cases cover CRLF and LF line ends, a blank after the name, two blanks before it, and a file
// whose single line is the Begin line.
TEST_F(FormNameTest, LastWordOfTheSecondLine) {
    struct {
        QByteArray bytes;
        const char* name;
    } const cases[] = {
        {"VERSION 4.00\r\nBegin VB.Form frmMain \r\nEnd\r\n", "frmMain"},
        {"VERSION 2.00\r\nBegin Form  Form1\r\n", "Form1"},
        {"Begin Form frmOnly", "frmOnly"},
        {"VERSION 4.00\nBegin VB.Form frmUnix\n", "frmUnix"},
        {"", ""},
    };
    // Numbers the files so that no case reads what another case wrote.
    int n = 0;
    for (const auto& c : cases) {
        const QString path = workFile(QStringLiteral("form%1.frm").arg(++n));
        WriteBytes(path, c.bytes);
        // Filled beforehand so that the empty file's case proves the name is cleared, not merely
        // left alone.
        QString name = QStringLiteral("stale");
        GetFormName(path, name);
        EXPECT_EQ(name.toStdString(), c.name) << c.bytes.toStdString();
    }
    // A file that does not exist gives an empty name too, and no exception.
    QString name = QStringLiteral("stale");
    GetFormName(workFile(QStringLiteral("missing.frm")), name);
    EXPECT_TRUE(name.isEmpty());
}

// Here the Begin line need not be the second: an Object line may stand before it, as in the
// FindDoc case. The word after Begin may also be a class id in braces. A file without a Begin line
// gives an empty name.
TEST_F(FormNameTest, DesignersAreNamedByTheirBeginLine) {
    struct {
        QByteArray bytes;
        const char* name;
    } const cases[] = {
        {"VERSION 5.00\r\nBegin VB.UserControl ucMenus \r\n", "ucMenus"},
        {"VERSION 5.00\r\nObject = \"{X}#1.0#0\"; \"a.ocx\"\r\nBegin VB.UserDocument FindDoc\r\n",
         "FindDoc"},
        {"VERSION 5.00\r\nBegin {AC0714F6-3D04-11D1} Dsr_Connect \r\n", "Dsr_Connect"},
        {"VERSION 5.00\r\n", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = workFile(QStringLiteral("member%1.ctl").arg(++n));
        WriteBytes(path, c.bytes);
        QString name = QStringLiteral("stale");
        GetBeginName(path, name);
        EXPECT_EQ(name.toStdString(), c.name) << c.bytes.toStdString();
    }
}

// The line has 45 columns: 2 for the mark, 12 for the file, 3 blanks, 25 for the name and 3
// blanks. Longer texts are cut to their column, so VeryLongFileName.frm keeps its first 12
// characters and the name loses its last three.
TEST(ProjectListLineTest, ColumnsOfTheListLine) {
    const QString line = ProjectListLine(QStringLiteral("VeryLongFileName.frm"),
                                         QStringLiteral("frmAVeryLongFormNameBeyond25"), true);
    ASSERT_EQ(line.size(), 45);
    EXPECT_EQ(line.left(2), QStringLiteral(" *"));
    EXPECT_EQ(line.mid(2, 12), QStringLiteral("VeryLongFile"));
    EXPECT_EQ(line.mid(14, 3), QStringLiteral("   "));
    EXPECT_EQ(line.mid(17, 25), QStringLiteral("frmAVeryLongFormNameBeyon"));
    EXPECT_EQ(line.mid(42), QStringLiteral("   "));

    // Short texts are padded to the same columns: A.BAS takes 5 of its 12, and the 22 characters
    // of the notice are followed by 3 blanks of padding and the 3 closing ones. With false as the
    // last argument the mark is blank.
    const QString missing = ProjectListLine(QStringLiteral("A.BAS"), kFileNotFoundText, false);
    EXPECT_EQ(missing, QStringLiteral("  A.BAS          Error: File not found!      "));
    EXPECT_EQ(ProjectListLine(QStringLiteral("notes.txt"), QString(), false).trimmed(),
              QStringLiteral("notes.txt"));
}

} // namespace
