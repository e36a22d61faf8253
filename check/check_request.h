#pragma once

#include <QString>
#include <QStringList>

// The output formats of the check command.
enum class CheckFormat { Text, Json, Sarif };

// What `lexicant --check` was asked to do.
struct CheckRequest {
    int jobs = 0; // files checked at once; 0 for one per core
    CheckFormat format = CheckFormat::Text;
    bool suggest = false;
    bool statistics = false;
    QString optionsFile;   // a settings file to use instead of the projects' own
    QStringList paths;     // projects, text files and folders, in the order given; "-" for stdin
    QStringList excludes;  // --exclude GLOB, relative to the current folder
    QString stdinFilename; // --stdin-filename: what "-" is, for printing and its options
    QString configFile;    // --config: the configuration instead of the one found
    bool fix = false;      // --fix: make the configuration's replacements
    bool dryRun = false;   // with --fix: print them as a diff and change nothing
};

// What the command line asks for.
struct CommandLine {
    enum class Action { Desktop, Check, Lsp, Help, Version, Error };
    Action action = Action::Desktop;
    CheckRequest check;
    QString openPath; // the desktop: a file to open at start, or empty
    QString error;    // a bad command line: what is wrong with it
};

// Reads the program's arguments (without the program's name): `--check [--jobs N]
// [--format text|json|sarif] [--suggest] [--statistics] [--options FILE] [--config FILE]
// [--exclude GLOB]... [--stdin-filename NAME] [--fix [--dry-run]] PATH...`, `--help`,
// `--version`, `--lsp` (the language server, on standard input and output), or the desktop with at
// most one PATH to open.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text of `lexicant --help`.
QString UsageText();
