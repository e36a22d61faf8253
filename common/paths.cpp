#include "common/paths.h"

namespace {
QString g_appPath;
}

void SplitPath(const QString& sPath, QString& sFolder, QString& sFileName) {
    const qsizetype slash = sPath.lastIndexOf(QLatin1Char('/'));
    sFolder = sPath.left(slash + 1);
    sFileName = sPath.mid(slash + 1);
}

const QString& AppPath() {
    return g_appPath;
}

void SetAppPath(const QString& sPath) {
    g_appPath = sPath;
    while (g_appPath.size() > 1 && g_appPath.endsWith(QLatin1Char('/')))
        g_appPath.chop(1);
}

QString AppFile(const QString& sName) {
    return g_appPath + QLatin1Char('/') + sName;
}
