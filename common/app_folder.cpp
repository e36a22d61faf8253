/*
 * Settles where the program keeps its files and finds its help. ChooseAppFolder decides from the
 * folders handed to it; StartAppFolder supplies those of the running process, creates the result
 * and remembers the help folder, which HelpFolderFile reads later.
 */
#include "common/app_folder.h"

#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace {
// process-wide: where the program's help lives, set once at start-up
QString g_helpFolder;

// A build folder holds the cache of the build system beside the program.
bool IsBuildFolder(const QString& sProgramFolder) {
    return QFileInfo::exists(sProgramFolder + QStringLiteral("/CMakeCache.txt"));
}
} // namespace

QString InstalledDataFolder(const QString& sProgramFolder) {
    // cleanPath works on the text alone, folding any ".." without asking whether the folder
    // exists.
    return QDir::cleanPath(sProgramFolder + QLatin1Char('/') +
                           QStringLiteral(LEXICANT_DATA_FROM_BIN));
}

AppFolderChoice ChooseAppFolder(const QString& sProgramFolder, const QString& sHome,
                                const QString& sUserDataFolder) {
    const bool build = IsBuildFolder(sProgramFolder);
    AppFolderChoice choice;
    // A relative folder is made absolute now, so a later change of the current folder does not
    // move it. The help folder below ignores sHome.
    if (!sHome.isEmpty())
        choice.AppFolder = QDir::cleanPath(QDir(sHome).absolutePath());
    else
        choice.AppFolder = build ? sProgramFolder : sUserDataFolder;
    choice.HelpFolder = build ? sProgramFolder : InstalledDataFolder(sProgramFolder);
    return choice;
}

QString StartAppFolder() {
    const AppFolderChoice choice = ChooseAppFolder(
        QCoreApplication::applicationDirPath(), qEnvironmentVariable("LEXICANT_HOME"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // mkpath also succeeds when the folder exists. A failure only warns, and the path is still
    // returned.
    if (!QDir().mkpath(choice.AppFolder))
        qWarning("Lexicant: cannot create the application folder %s",
                 qUtf8Printable(choice.AppFolder));
    g_helpFolder = choice.HelpFolder;
    return choice.AppFolder;
}

void StartApplication(const QString& sVersion) {
    // Must come before StartAppFolder, as Qt builds the user's data path from this name.
    QCoreApplication::setApplicationName(QStringLiteral("Lexicant"));
    QCoreApplication::setApplicationVersion(sVersion);
    SetAppPath(StartAppFolder());
}

QString HelpFolderFile(const QString& sName) {
    return (g_helpFolder.isEmpty() ? AppPath() : g_helpFolder) + QLatin1Char('/') + sName;
}

void SetHelpFolder(const QString& sFolder) {
    g_helpFolder = sFolder;
}
