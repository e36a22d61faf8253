#pragma once

#include <QString>
#include <QStringList>

struct ProjectSettings;

// Errors of the project's shared lists of words.
enum ProjectWordsError : int {
    ErrNoProjectWordList = 32370,        // the project has no word list to write to
    ErrOptionsFromConfiguration = 32371, // the repository's configuration holds the options
    ErrAddedOptionsUnreadable = 32372,   // the project's added options could not be read
};

// Two places keep a word for everyone who checks a project, beside the user's own Custom.Dic:
// the project's word list (the first word list of the repository's configuration, committed with
// the code) and the project's own ignore list (IgnoredWords of its added options). Both are
// functions of the project's settings as opening left them; neither needs a run.

// The word list that AddToProjectWordList writes; empty when the project has none.
QString ProjectWordList(const ProjectSettings& settings);

// Why the project's word list, or its ignore list, cannot take a word now; empty when it can.
QString WhyNoProjectWordList(const ProjectSettings& settings);
QString WhyNoProjectIgnore(const ProjectSettings& settings);

// Adds sWord to the end of the word list at sPath (one word a line in UTF-8, with the line ends
// the file already has; a missing list is made), written whole or not at all. Throws VbError
// when it cannot be read or written; the list then stays as it was.
void AppendToWordList(const QString& sPath, const QString& sWord);

// Adds sWord to the project's word list, unless a line of it already holds the word. Throws
// VbError: ErrNoProjectWordList when the project has none, ErrInvalidCall for a text that is not
// one word, or the file layer's error when the list cannot be read or written (nothing written).
void AddToProjectWordList(const ProjectSettings& settings, const QString& sWord);

// Adds sWord to the project's ignore list, as it stands in the added options' file now (what
// was saved there since the project opened stays), and returns the list as written. Throws
// VbError, nothing written: ErrOptionsFromConfiguration when the repository's configuration
// gives the project its options (their file is not read), ErrAddedOptionsUnreadable when the
// added options could not be read when the project opened or cannot be read now,
// ErrInvalidCall for a text that is not one word, or the file layer's error when the file cannot
// be written (it then stays whole).
QStringList IgnoreInProject(const ProjectSettings& settings, const QString& sWord);
