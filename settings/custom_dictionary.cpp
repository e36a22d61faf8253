/*
 * Reads and writes a word list as plain text and tells whether a text may stand in one; the reader
 * does not apply that test to the lines it takes in.
 */
#include "settings/custom_dictionary.h"

#include "common/file_system.h"
#include "common/paths.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

QString CustomDictionaryPath() {
    return AppFile(QStringLiteral("Custom.Dic"));
}

QStringList ReadCustomDictionary(const QString& sPath) {
    if (!FileExists(sPath))
        return {};
    // Tested before reading, so that the bytes of a binary file are not taken in as words.
    if (LooksBinary(sPath))
        throw VbError(ErrPathFileAccess, QStringLiteral("Custom.Dic is not a text file"));
    QStringList words;
    for (const QString& line : ReadTextFile(sPath)) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

void WriteCustomDictionary(const QString& sPath, const QStringList& words) {
    WriteTextFile(sPath, words);
}

bool IsListWord(const QString& sWord) {
    if (sWord.isEmpty())
        return false;
    for (const QChar c : sWord)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char(';'))
            return false;
    return true;
}
