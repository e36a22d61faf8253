#include "check/check_command.h"
#include "check/check_request.h"
#include "common/app_folder.h"
#include "common/paths.h"
#include "common/state.h"
#include "lsp/lsp_server.h"
#include "project/ui/open_vb_project.h"
#include "shell/colour_scheme.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// The program's arguments, without its name and without the arguments that Qt's desktop takes
// for itself (with their values), which only the desktop reads.
QStringList OwnArguments(int argc, char* argv[]) {
    static const char* const withValue[] = {"platform",      "platformpluginpath",
                                            "platformtheme", "plugin",
                                            "qmljsdebugger", "qwindowgeometry",
                                            "qwindowicon",   "qwindowtitle",
                                            "session",       "display",
                                            "geometry",      "style",
                                            "stylesheet",    "title",
                                            "name"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringList own;
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        // A name that is not UTF-8 keeps its bytes, for the file layer to open.
        const QString arg = PathFromNative(QByteArray(argv[i]));
        if (onlyPaths || !arg.startsWith(QLatin1Char('-')) || arg.size() < 2) {
            own << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            onlyPaths = true;
            own << arg;
            continue;
        }
        // Qt reads its options with one dash or two.
        const QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const auto is = [&name](const char* const option) { return name == QLatin1String(option); };
        if (std::any_of(std::begin(withValue), std::end(withValue), is)) {
            ++i;
            continue;
        }
        if (std::none_of(std::begin(flags), std::end(flags), is))
            own << arg;
    }
    return own;
}

void SetUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Lexicant"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXICANT_VERSION));
    SetAppPath(StartAppFolder());
}

int CommandLineMain(int argc, char* argv[], const CommandLine& line) {
    const QCoreApplication app(argc, argv);
    SetUpApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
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
    case CommandLine::Action::Lsp:
        return RunLanguageServer();
    case CommandLine::Action::Error:
    case CommandLine::Action::Desktop:
        break;
    }
    err << "lexicant: " << line.error << " (see lexicant --help)\n";
    return CheckError;
}

} // namespace

int main(int argc, char* argv[]) {
    // The check, the help, the version and a bad command line need no display: a mistyped
    // option is refused before any window could be tried.
    const CommandLine own = ParseCommandLine(OwnArguments(argc, argv));
    if (own.action != CommandLine::Action::Desktop)
        return CommandLineMain(argc, argv, own);

    QApplication app(argc, argv);
    SetUpApplication();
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
