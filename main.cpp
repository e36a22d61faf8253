#include "common/paths.h"
#include "common/state.h"
#include "shell/frm_main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexicant"));
    SetAppPath(QCoreApplication::applicationDirPath());
    ResetSharedState();
    frmMainWindow window;
    window.show();
    return QApplication::exec();
}
