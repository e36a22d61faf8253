#pragma once

#include <QString>

// Where one start of the program keeps its files.
struct AppFolderChoice {
    QString AppFolder;  // SETTINGS, LOG, BACKUPS, user.fil, Custom.Dic, Process.Fil
    QString HelpFolder; // the folder that holds LEXICANT.HLP
};

// Chooses the folders for a program that stands in sProgramFolder. The application folder is
// sHome (LEXICANT_HOME) when not empty; else the program's own folder when that is a build
// folder (it holds CMakeCache.txt); else sUserDataFolder. The help stays beside the program in
// a build folder; an installed program reads it from its installed data folder.
AppFolderChoice ChooseAppFolder(const QString& sProgramFolder, const QString& sHome,
                                const QString& sUserDataFolder);

// The installed data folder of a program that stands in sProgramFolder (bin/ beside share/).
QString InstalledDataFolder(const QString& sProgramFolder);

// The application folder of this start, chosen from LEXICANT_HOME, the program's place and the
// user's data folder (which needs the application's name set first); creates it when it is
// missing (a folder that cannot be created is reported on standard error) and makes
// HelpFolderFile() point at the help of this start.
QString StartAppFolder();

// Names the application (name and sVersion) and sets the application folder of this start
// (StartAppFolder); needs the application object made first.
void StartApplication(const QString& sVersion);

// sName in the folder that holds the help: the one StartAppFolder() chose, else the
// application folder.
QString HelpFolderFile(const QString& sName);
// Sets the help's folder; an empty folder means the application folder.
void SetHelpFolder(const QString& sFolder);
