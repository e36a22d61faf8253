#pragma once

#include "common/text_lines.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Words marked as intended in the code itself: a line holding "lexicant: ignore Wrold Saev" (in
// a remark, "' lexicant: ignore Wrold Saev") makes those words known everywhere in its file, in
// a run and in the check alike. "lexicant:" and "ignore" may be in any letter case; the words
// are separated by blanks or commas.

// The words that the markers of one line name, and "lexicant" as the marker writes it, so that
// the marker itself is never reported. Empty when the line holds no marker.
QStringList MarkerWords(const QString& sLine);

// The words the markers of a file name, its lines decoded as `encoding`. A file that cannot be
// read names none.
QSet<QString> FileMarkerWords(const QString& sPath, TextEncoding encoding);
// The same, of a file's bytes already read.
QSet<QString> MarkerWordsOf(QByteArray bytes, TextEncoding encoding);

// True when the markers make the word known: as written, or, marked in small letters, with a
// capital first letter or in capitals (as a word list's words are).
bool MarkedKnown(const QSet<QString>& marked, const QString& sWord);
