#pragma once

#include <QString>

// Splits a path at its last "/": sFolder gets everything up to and including it (or nothing),
// sFileName the rest (the whole path when there is no "/").
void SplitPath(const QString& sPath, QString& sFolder, QString& sFileName);

// The application folder: the folder that holds the program, without a closing "/".
// Start-up sets it from the program's location; tests point it at a temporary folder.
const QString& AppPath();
void SetAppPath(const QString& sPath);

// AppPath() followed by "/" and sName.
QString AppFile(const QString& sName);
