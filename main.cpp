#include "check/check_command.h"
#include "check/check_request.h"
#include "common/app_folder.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/open_vb_project.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// True when the command line asks for something that needs no display: the check, the help or
// the version. The desktop's arguments are read once its application object has taken its own.
bool WantsCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--check", "--help", "-h", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

void SetUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Lexicant"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXICANT_VERSION));
    SetAppPath(StartAppFolder());
    ResetSharedState();
}

int CommandLineMain(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    SetUpApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CommandLine line = ParseCommandLine(QCoreApplication::arguments().mid(1));
    switch (line.action) {
    case CommandLine::Action::Help:
        out << UsageText();
        return 0;
    case CommandLine::Action::Version:
        out << "lexicant " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    case CommandLine::Action::Check: {
        const int status = RunCheck(line.check, out, err);
        // Everything is printed: the process ends at once, without taking down the dictionaries
        // and the application piece by piece.
        out.flush();
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    case CommandLine::Action::Error:
    case CommandLine::Action::Desktop:
        break;
    }
    err << "lexicant: " << line.error << " (see lexicant --help)\n";
    return CheckError;
}

} // namespace

int main(int argc, char* argv[]) {
    if (WantsCommandLine(argc, argv))
        return CommandLineMain(argc, argv);

    QApplication app(argc, argv);
    SetUpApplication();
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
