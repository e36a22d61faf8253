#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

// Flags of the shared records are 16-bit integers holding -1 for true and 0 for false.
using VbFlag = std::int16_t;
constexpr VbFlag VbTrue = -1;
constexpr VbFlag VbFalse = 0;
constexpr VbFlag ToFlag(bool value) {
    return value ? VbTrue : VbFalse;
}

// The record of the open file, the run's file selection and the nineteen options.
struct ProjectStateRec {
    QString ProjectFile;              // name of the open project or text file, no folder
    QString ProjectPath;              // its folder, ending with "/"
    VbFlag IsVBProject = VbFalse;     // a project file (.vbp, .mak) rather than a text file
    std::int16_t OpenFilterIndex = 0; // 1 project file, 2 .txt file, 3 any other file
    VbFlag CheckAllFiles = VbFalse;   // the next run checks every file, not the highlighted ones
    std::int16_t ReadOnlyAction = 0;  // 1 skip read-only files, 2 clear the bit and process
    VbFlag AlwaysBackup = VbFalse;
    VbFlag BackupMode = VbFalse; // true: overwrite old backups; false: alternate names
    QString BackupDir;
    VbFlag LogActivities = VbFalse;
    QString LogDir;
    VbFlag QuotesOnly = VbFalse;
    VbFlag AlwaysSuggest = VbFalse;
    VbFlag MainDictOnly = VbFalse;
    VbFlag IgnoreUppercase = VbFalse;
    VbFlag IgnoreNumbers = VbFalse;
    VbFlag IgnoreStartsWith = VbFalse;
    VbFlag IgnoreDeclare = VbFalse;
    VbFlag IgnorePatterns = VbFalse;
    VbFlag IgnoreMixedCase = VbFalse;
    VbFlag IgnoreRemarks = VbFalse;
    VbFlag IgnoreOneLetter = VbFalse;
    VbFlag IgnoreCaseStatements = VbFalse;
    VbFlag ShowLine = VbFalse;

    bool operator==(const ProjectStateRec&) const = default;
};
