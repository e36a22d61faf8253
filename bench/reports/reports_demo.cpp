// Opens the real main window with a sample project listed in a project window, so that
// File > Print..., the preview and the activity-log report can be tried by hand. The sample
// files and a log are written to a temporary folder; Print writes the shared printer's PDF to
// the file named on the command line (default: listing.pdf in the current folder).
#include "common/ui/common_dialog.h"
#include "common/ui/main_window.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// QFile does not create folders, so the parent folders are made first; Payroll/ and LOG/ come into
// being this way. An existing file is replaced.
void Write(const QString& sPath, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(sPath).absolutePath());
    QFile file(sPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Builds a 45-character row with the file name in columns 2 to 13 and the name in columns 17 to
// 41. left() cuts what is too long and leftJustified() pads what is too short, so each replacement
// has exactly the width it replaces: "Taxes.bas" gets three blanks and the second column stays in
// place.
QString ListLine(const QString& sFileName, const QString& sName) {
    QString line(45, QLatin1Char(' '));
    line.replace(2, 12, sFileName.left(12).leftJustified(12));
    line.replace(17, 25, sName.left(25).leftJustified(25));
    return line;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir appDir;
    SetAppPath(appDir.path());
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("listing.pdf");

    frmMainWindow window;
    window.show();

    const QString dir = appDir.path() + QStringLiteral("/Payroll/");
    QByteArray form =
        "VERSION 4.00\r\nBegin VB.Form frmPayroll\r\n"
        "   Caption         =   \"Payroll Summary\"\r\n   ClientHeight    =   4215\r\n"
        "End\r\nAttribute VB_Name = \"frmPayroll\"\r\nOption Explicit\r\n\r\n";
    // Thirty handlers of three lines each follow the eight header lines, which makes a form of 98
    // lines.
    for (int i = 1; i <= 30; ++i)
        form += "Private Sub cmdEmployee" + QByteArray::number(i) +
                "_Click()\r\n    MsgBox \"Employee record " + QByteArray::number(i) +
                " has been updated.\", vbInformation, \"Payroll\"\r\nEnd Sub\r\n";
    Write(dir + QStringLiteral("Payroll.frm"), form);
    Write(dir + QStringLiteral("Taxes.bas"),
          "Attribute VB_Name = \"Taxes\"\r\n' Calculates the withholding for each employe\r\n"
          "Public Function Withholding(ByVal Gross As Currency) As Currency\r\n"
          "    Withholding = Gross * 0.2\r\nEnd Function\r\n");
    Write(dir + QStringLiteral("Employee.cls"),
          "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"Employee\"\r\nPublic Name As String\r\n");
    Write(dir + QStringLiteral("Payroll.vbp"),
          "Form=Payroll.frm\r\nModule=Taxes; Taxes.bas\r\nClass=Employee; Employee.cls\r\n");
    // The heading keeps the folder's case, while the entries below carry the paths in lower case,
    // file names included.
    QByteArray log = "Log of activities for project (or file): \r\n" + dir.toUtf8() +
                     "Payroll.vbp - Date and Time: 03-07-2026, 10:00:00\r\n\r\n"
                     "Backup Files before processing is turned off.\r\n\r\n";
    for (const char* name : {"payroll.frm", "taxes.bas", "employee.cls"})
        log += "Spell Checking: " + dir.toLower().toUtf8() + name +
               "\r\nChanges to: " + dir.toLower().toUtf8() + name + " saved to disk.\r\n";
    log += "Spell check completed.\r\n";
    Write(appDir.path() + QStringLiteral("/LOG/Payroll.LOG"), log);

    OpenedProject opened;
    ProjectStateRec& file = opened.settings.options;
    file.ProjectFile = QStringLiteral("Payroll.vbp");
    file.ProjectPath = dir;
    file.IsVBProject = VbTrue;
    // Has to name the folder that Payroll.LOG was written to above.
    file.LogDir = appDir.path() + QStringLiteral("/LOG");
    // Entry 0 is an empty placeholder; the real files start at index 1.
    opened.files = {QString(), dir + QStringLiteral("Employee.cls"),
                    dir + QStringLiteral("Payroll.frm"), dir + QStringLiteral("Taxes.bas")};

    // The record is moved into the window, so every setting has to be filled in before this line.
    auto* project = new frmProject(std::move(opened));
    QListWidget* list = project->lstProject;
    // Leaves only the three rows added below, each pairing its display text with the full path of
    // its file. Their order differs from that of opened.files.
    list->clear();
    // The rows are aligned with blanks, so the columns line up only in a fixed-width font.
    list->setFont(QFont(QStringLiteral("Courier New"), 9, QFont::Bold));
    list->addItem(
        ProjectListItem(ListLine(QStringLiteral("Payroll.frm"), QStringLiteral("frmPayroll")),
                        dir + QStringLiteral("Payroll.frm")));
    list->addItem(ProjectListItem(ListLine(QStringLiteral("Taxes.bas"), QStringLiteral("Taxes")),
                                  dir + QStringLiteral("Taxes.bas")));
    list->addItem(
        ProjectListItem(ListLine(QStringLiteral("Employee.cls"), QStringLiteral("Employee")),
                        dir + QStringLiteral("Employee.cls")));
    // The list begins at 32 and is 230 high, so it ends at 262, the height given to the window on
    // the next line.
    list->setGeometry(0, 32, 272, 230);
    project->resize(272, 262);
    AddChildWindow(project);
    // The window is created without a parent and gets one from AddChildWindow, so this can't move
    // above that call. The outer size leaves 18 by 38 pixels around the 272 by 262 content.
    project->parentWidget()->resize(290, 300);
    project->show();
    EnableProjectEntries(true);

    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A relative name is resolved against the current folder, not the temporary one, so the PDF
    // outlasts the session.
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Blocks until the application quits. The temporary folder is deleted when main returns, and
    // the sample files and the log go with it.
    return QApplication::exec();
}
