#pragma once

// A synthetic Visual Basic 6 project for the check benchmark: forms, modules and classes whose
// lines fall into designer properties, code, strings and remarks in the proportions measured on
// real public projects, with a share of the prose words misspelled. Every misspelling put into a
// string or remark is recorded, so that a run can show which of them a checker reported.

#include <QString>

#include <vector>

namespace bench {

struct Injected {
    QString file;     // file name, as the project lists it
    qsizetype line;   // 1-based
    qsizetype column; // 1-based, in characters
    QString word;
    QString kind;    // "string" or "remark"
    QString context; // the kind of line: "msgbox", "caption", "case", "remark", ...
};

struct Generated {
    QString project; // the .vbp
    int files = 0;
    qint64 lines = 0;
    qint64 bytes = 0;
    qint64 proseWords = 0; // words in strings and remarks
    std::vector<Injected> injected;
};

// Writes `files` members of `lines` lines each (at least 40) and Bench.vbp into `folder`, with
// `percent` of the prose words misspelled, and the list of misspellings as injected.tsv. The
// same arguments give the same bytes. Returns false with a message when a file cannot be written.
bool GenerateProject(const QString& folder, int files, int lines, double percent, Generated& out,
                     QString* error);

// The misspellings injected: each is flagged by aspell, Hunspell's en_US and codespell alike.
const std::vector<QString>& Misspellings();

} // namespace bench
