#pragma once

#include "check/check_file.h"
#include "check/check_request.h"

#include <QTextStream>

#include <memory>

// Prints the reported words of the check, file by file in the order given, in one format.
class CheckOutput {
public:
    virtual ~CheckOutput() = default;
    virtual void Begin() {}
    virtual void File(const FileReport& report) = 0;
    virtual void End() {}
};

// The printer of a format, writing to `out`; `suggest` adds the suggestions.
std::unique_ptr<CheckOutput> MakeCheckOutput(CheckFormat format, QTextStream& out, bool suggest);

// The name of a kind of text in the reports: "string", "remark" or "text".
QString PieceKindName(PieceKind kind);
