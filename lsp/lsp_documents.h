#pragma once

#include "check/check_file.h"
#include "common/text_lines.h"
#include "lsp/lsp_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ProjectContext;
class ProjectVocabulary;

// What a file's check carries from line to line: the texts in another language seen so far.
// Past the count at which the file's short texts count as foreign too, more of them change nothing.
struct ForeignState {
    int texts = 0;
    QString last;
    bool operator==(const ForeignState&) const = default;
};

// One line as checked: the state it was checked in and left, and what it reported.
struct CheckedLine {
    ForeignState before;
    ForeignState after;
    std::vector<Finding> findings;
};

// A document the client has open: its text as the editor holds it, and its lines as last checked.
class OpenDocument {
public:
    enum class Kind { Source, Text, Unchecked };

    QString uri;
    QString path; // the file's key, empty for a document that is no file
    qint64 version = 0;
    Kind kind = Kind::Unchecked;
    TextLines text;
    TextEncoding encoding = TextEncoding::Windows1252; // of the file on disk, or of its text
    std::shared_ptr<ProjectContext> project;
    // Parallel to the lines: nothing for a line to check again.
    std::vector<std::optional<CheckedLine>> lines;
    QSet<QString> markers;   // the words the file's inline markers made known when last checked
    bool passedOver = false; // not checked, as the check passes it over (binary, read-only)

    void SetText(const QString& sText);
    // One change of the client applied: the lines it replaced are checked again.
    void Replace(qsizetype startLine, qsizetype startColumn, qsizetype endLine, qsizetype endColumn,
                 const QString& sText, PositionEncoding encoding);
    // Every line is checked again.
    void Invalidate();

    // The names the document's text declares and uses, for its project's names.
    std::shared_ptr<const ProjectVocabulary> Names() const;
};

// Checks the lines of the document that need it with its project's options, engine and names,
// as a check of the file would with that text; returns how many lines were checked. Throws
// nothing: a run's error ends the check and comes back in sError.
qsizetype CheckDocument(OpenDocument& doc, QString& sError);

// The document's findings as the protocol's diagnostics, and the diagnostic of one finding of a
// line (numbered from 0).
QJsonArray Diagnostics(const OpenDocument& doc, PositionEncoding encoding);
QJsonObject DiagnosticOf(const QString& sLine, qsizetype line, const Finding& finding,
                         PositionEncoding encoding);
// A range of the protocol within one line, from UTF-16 units.
QJsonObject LineRange(const QString& sLine, qsizetype line, qsizetype start, qsizetype end,
                      PositionEncoding encoding);

// Where a finding stands in its line: from its offset, the word's length there with an
// accelerator "&" inside it, and where that "&" is in the word (-1 when none).
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype accelerator = -1;
};
WordSpan SpanOf(const QString& sLine, const Finding& finding);
