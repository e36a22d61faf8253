#include "common/app_folder.h"
#include "common/paths.h"
#include "common/state.h"
#include "shell/frm_main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexicant"));
    SetAppPath(StartAppFolder());
    ResetSharedState();
    frmMainWindow window;
    window.show();
    return QApplication::exec();
}
