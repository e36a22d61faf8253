#pragma once

#include "lsp/lsp_text.h"

#include <QString>
#include <QStringList>

// A replacement for a word whose caption had an accelerator "&" before its letter at `at` (-1 for
// none): the "&" goes before that letter of the replacement as a run puts it back, else before
// the first of its letter in the replacement, else it is gone.
QString WithAccelerator(const QString& sWord, qsizetype at, const QString& sReplacement);

// Where an inline marker that makes a word known goes in a file, and what is written there.
struct MarkerInsert {
    qsizetype line = 0;
    qsizetype column = 0; // UTF-16 units
    QString text;
};
// A marker line of the file gets the word at its end; else a new marker line goes after the
// headers of a form, class or module ("VERSION", "Begin" blocks, "Object", "Attribute" lines),
// as a remark, or first in a text file.
MarkerInsert MarkerFor(const TextLines& text, bool source, const QString& sWord);
