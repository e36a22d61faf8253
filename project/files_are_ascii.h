#pragma once

#include <QByteArray>
#include <QString>

class Prompts;
class QIODevice;

// The first 200 characters of a file's text, its line ends left out; a character is a byte.
QByteArray TextSample(QIODevice& device);

// True when more than a third of the sample are control characters (the tab included) or
// characters after "z".
bool SampleLooksBinary(const QByteArray& sample);

// The text test of a file being opened (its folder and name): true when it may be loaded. A
// binary project file is refused with a message; for any other binary file the user decides,
// both through `prompts`. Throws VbError when the file cannot be opened or read.
bool FilesAreAscii(const QString& sProjectPath, const QString& sProjectFile, Prompts& prompts);
