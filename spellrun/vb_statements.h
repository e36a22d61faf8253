#pragma once

#include <QString>

// Where the statement that starts at `from` ends: at the first ":" separator or "'" remark
// outside double quotes, or at the end of the line.
qsizetype StatementEnd(const QString& sLine, qsizetype from);

// Where a line's first statement starts: after its leading spaces and tabs.
qsizetype StatementStart(const QString& sLine);

// True when a Case statement starts at `at`: "Case" (any letter case) followed by a blank and
// its expression, or "Case Else".
bool IsCaseStatement(const QString& sLine, qsizetype at);

// True when a Declare statement starts at `at`: "Declare Function" or "Declare Sub", with any of
// "Public", "Private" or "Global" before it.
bool IsDeclareStatement(const QString& sLine, qsizetype at);

// The position of the first "Rem" statement in [from, to) of a line (outside quotes): "Rem" in
// any letter case, followed by a blank or the end of the line, standing at the start of the line
// or of a statement after ":". -1 when there is none.
qsizetype RemStatementAt(const QString& sLine, qsizetype from, qsizetype to);
