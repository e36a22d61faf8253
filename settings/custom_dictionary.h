#pragma once

#include <QString>
#include <QStringList>

// The custom dictionary "Custom.Dic" in the application folder: one word a line, which runs
// add to and the word lists editor shows.
QString CustomDictionaryPath();

// The words of a custom dictionary file, blanks trimmed and empty lines left out; a missing file
// has none. Throws VbError when the file cannot be read or is not text (75).
QStringList ReadCustomDictionary(const QString& sPath);
// Writes the words, one a line, atomically; throws VbError when the file cannot be written.
void WriteCustomDictionary(const QString& sPath, const QStringList& words);

// True when a text can stand in a word list: one word, without blanks, control characters or
// the ";" that separates the words of a project's ignore list.
bool IsListWord(const QString& sWord);
