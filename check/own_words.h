#pragma once

#include "check/check_file.h"
#include "settings/project_settings.h"

#include <QString>
#include <QStringList>

#include <vector>

// A word of the project's own: reported in several of its files, and no dictionary word is one
// edit from it, so it is far more likely a name or a term of the program's field than a slip. It
// is asked about once, in a list, rather than at each place.
struct ProjectWord {
    QString word;          // as first written
    QStringList spellings; // every way it is written (letter case), first one first
    int files = 0;         // files it stands in
    int occurrences = 0;
    QString firstPath; // where it first stands, as the report gives it
    qint64 firstLine = 0;
    QStringList paths;  // the files it stands in, as the reports give them
    QString suggestion; // the dictionaries' first suggestion, if any (ProjectWordsOf only)
};

// A word reported in at least this many files of a project can be the project's own.
inline constexpr int kProjectWordFiles = 2;

// The project's own words among the reports of its files, in the order they first stand; letter
// case does not divide a word. Only reported words that are no repeats and not near a dictionary
// word (Finding::nearWord) count.
std::vector<ProjectWord> FindProjectWords(const std::vector<FileReport>& reports);

// Marks the findings of the project's own words (Finding::projectWord).
void MarkProjectWords(std::vector<FileReport>& reports);

// Checks the project's files as the check does, with its options (the project's names read from
// them when the options ask), and gives its own words; none when the options do not seek them.
// Files that cannot be read are passed over. Throws VbError when the dictionaries cannot be set up.
std::vector<ProjectWord> ProjectWordsOf(const ProjectSettings& settings, const QStringList& files);
