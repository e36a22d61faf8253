// The desktop: the module that `lexicant` loads when it opens windows, so that the command-line
// check and the language server start without binding the window libraries.

#include "check/check_command.h"
#include "check/check_request.h"
#include "common/app_folder.h"
#include "project/ui/open_vb_project.h"
#include "shell/colour_scheme.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

// Runs the desktop on the program's own arguments (Qt's options among them) until its main
// window closes, and gives the program's exit status. The program finds it by this name.
extern "C" __attribute__((visibility("default"))) int LexicantDesktopMain(int* argc, char** argv) {
    QApplication app(*argc, argv);
    StartApplication(QStringLiteral(LEXICANT_VERSION));
    ApplyColourScheme();
    const CommandLine line = ParseCommandLine(QApplication::arguments().mid(1));
    if (line.action == CommandLine::Action::Error) {
        std::fprintf(stderr, "lexicant: %s (see lexicant --help)\n", qPrintable(line.error));
        return CheckError;
    }
    frmMainWindow window;
    window.show();
    if (!line.openPath.isEmpty()) {
        const QString path = QFileInfo(line.openPath).absoluteFilePath();
        QTimer::singleShot(0, &window, [path] { OpenVBProject(path); });
    }
    return QApplication::exec();
}
