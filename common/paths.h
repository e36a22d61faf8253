#pragma once

#include <QByteArray>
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

// File names are bytes, and not every name on disk is UTF-8. A path is held as text without
// loss: the bytes that form UTF-8 as their characters, every other byte 0x80 to 0xFF as the lone
// surrogate U+DC80 to U+DCFF, which no UTF-8 name can give. NativePath gives the exact bytes back.
QString PathFromNative(const QByteArray& bytes);
QByteArray NativePath(const QString& sPath);
// A path as the user is shown it: a byte that is not UTF-8 appears as U+FFFD, as file dialogs
// show it; every other character as it is.
QString DisplayPath(const QString& sPath);
