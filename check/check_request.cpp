/*
 * Turns the argument list into one CommandLine in two stages. A single pass from left to right
 * stores each option in the request and gathers the paths apart; then, with everything known, the
 * combinations are tested and the action is chosen. The first problem found ends the work with an
 * Error result, so a caller sees one message at a time. Nothing here touches the disk: whether a
 * named file exists is left to whoever uses the result.
 */
#include "check/check_request.h"

namespace {

// Starts from a fresh CommandLine, so whatever was parsed before the mistake is dropped and the
// request in the result holds only its defaults.
CommandLine Error(const QString& sText) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = sText;
    return line;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool check = false;
    bool lsp = false;
    bool onlyPaths = false; // after "--", every argument is a path
    QStringList paths;
    // A reference into the result, so each option read below is already in place when the line is
    // returned. The paths wait in their own list because they end up in different fields for the
    // desktop and for a check.
    CheckRequest& request = line.check;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Fetches the value of the current option, either after its first "=" or from the next
        // argument. "--jobs=4" gives "4" and leaves i alone; "--jobs 4" gives "4" and moves i on,
        // so the loop does not read the 4 again as a path. False means there is no value: nothing
        // follows the "=", or the option stands last. Call it at most once for each option, since
        // a second call could swallow another argument.
        const auto value = [&](QString& sValue) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            if (eq > 0) {
                sValue = arg.mid(eq + 1);
                return !sValue.isEmpty();
            }
            if (i + 1 >= arguments.size())
                return false;
            // Moving i does not disturb arg, which stays bound to the option's own element of the
            // list.
            sValue = arguments[++i];
            return true;
        };
        // The part before the first "=", or the whole argument without one: "--format=json" gives
        // "--format". Options with a value are compared by this name, plain switches by the whole
        // argument, so "--fix=yes" matches no switch and ends as an unknown option.
        const QString name = arg.left(
            arg.indexOf(QLatin1Char('=')) < 0 ? arg.size() : arg.indexOf(QLatin1Char('=')));
        // This test comes first so that after "--" even "--fix" is a path, and so is a second
        // "--". A lone "-" begins like an option but stands for standard input, hence its own
        // exception.
        if (onlyPaths || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            paths.append(arg);
        } else if (arg == QLatin1String("--")) {
            onlyPaths = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Returns at once, so later arguments are not read and the combination tests are
            // skipped: "--dry-run --help" prints the help. A mistake standing before it has
            // already returned its error.
            line.action = CommandLine::Action::Help;
            return line;
        } else if (arg == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (arg == QLatin1String("--check")) {
            check = true;
        } else if (arg == QLatin1String("--lsp")) {
            lsp = true;
        } else if (arg == QLatin1String("--suggest")) {
            request.suggest = true;
        } else if (arg == QLatin1String("--statistics")) {
            request.statistics = true;
        } else if (name == QLatin1String("--jobs") || name == QLatin1String("-j")) {
            QString text;
            bool ok = value(text);
            // toInt clears ok for text that is no whole number or does not fit an int, so one test
            // covers a missing value, "four" and a number out of range. Zero is refused because a
            // stored 0 means that no number was given, which the tests after the loop rely on. "-j
            // 8" and "-j=8" are read, while "-j8" is a different name and is unknown.
            const int jobs = ok ? text.toInt(&ok) : 0;
            if (!ok || jobs < 1 || jobs > 256)
                return Error(QStringLiteral("--jobs needs a number from 1 to 256"));
            request.jobs = jobs;
        } else if (name == QLatin1String("--format")) {
            QString text;
            if (!value(text))
                return Error(QStringLiteral("--format needs text, json or sarif"));
            // The names are compared exactly, letter case included: "JSON" is an unknown format.
            if (text == QLatin1String("text"))
                request.format = CheckFormat::Text;
            else if (text == QLatin1String("json"))
                request.format = CheckFormat::Json;
            else if (text == QLatin1String("sarif"))
                request.format = CheckFormat::Sarif;
            else
                return Error(QStringLiteral("unknown format '%1' (text, json or sarif)").arg(text));
        } else if (name == QLatin1String("--options")) {
            // The value goes straight into the request, so when the option is given twice the last
            // one counts.
            if (!value(request.optionsFile))
                return Error(QStringLiteral("--options needs a settings file"));
        } else if (name == QLatin1String("--exclude")) {
            QString glob;
            if (!value(glob))
                return Error(QStringLiteral("--exclude needs a glob pattern"));
            // Patterns add up over repeated options, in the order given, where the other options
            // with a value keep only their last one.
            request.excludes << glob;
        } else if (name == QLatin1String("--stdin-filename")) {
            if (!value(request.stdinFilename))
                return Error(QStringLiteral("--stdin-filename needs a name"));
        } else if (name == QLatin1String("--config")) {
            if (!value(request.configFile))
                return Error(QStringLiteral("--config needs a configuration file"));
        } else if (arg == QLatin1String("--fix")) {
            request.fix = true;
        } else if (arg == QLatin1String("--dry-run")) {
            request.dryRun = true;
        } else {
            return Error(QStringLiteral("unknown option '%1'").arg(arg));
        }
    }
    // The combinations are tested only after the whole line has been read, so the order of the
    // options does not matter: "--dry-run --fix" passes as "--fix --dry-run" does.
    if (request.dryRun && !request.fix)
        return Error(QStringLiteral("--dry-run goes with --fix"));
    // Compares with the default format rather than noting that the option was seen, so "--fix
    // --format text" is accepted and "--fix --format json" is not.
    if (request.fix && (request.format != CheckFormat::Text || request.suggest))
        return Error(QStringLiteral("--fix prints text: it takes neither --format nor --suggest"));
    if (request.fix && !request.optionsFile.isEmpty())
        return Error(QStringLiteral("--fix uses the options of each project or configuration, "
                                    "not --options"));
    // A "-" written after "--" counts here too, since both ways put the same text in the list.
    if (!request.stdinFilename.isEmpty() && !paths.contains(QLatin1String("-")))
        return Error(QStringLiteral("--stdin-filename goes with the path -"));
    // True when some option that belongs to a check differs from its default. A new check option
    // must be added here, or it would be accepted and silently ignored without --check. The dry
    // run needs no entry: it has already been refused without --fix, which is listed.
    const bool checkOptionsGiven = request.suggest || request.statistics || request.jobs > 0 ||
                                   request.format != CheckFormat::Text ||
                                   !request.optionsFile.isEmpty() || !request.excludes.isEmpty() ||
                                   !request.configFile.isEmpty() || request.fix ||
                                   !request.stdinFilename.isEmpty();
    // Tested before the other modes, so --check and --lsp together give this error whichever is
    // written first.
    if (lsp) {
        if (check || checkOptionsGiven || !paths.isEmpty())
            return Error(QStringLiteral("--lsp takes no other option or path"));
        line.action = CommandLine::Action::Lsp;
        return line;
    }
    // Without --check the line is for the desktop, which is the action a new CommandLine already
    // has. An option of the check is refused before the paths are counted, so "--suggest a.txt
    // b.txt" is told about --check, not about the number of files.
    if (!check) {
        if (checkOptionsGiven)
            return Error(QStringLiteral("this option needs --check"));
        if (paths.size() > 1)
            return Error(QStringLiteral("the desktop opens one file at a time"));
        // value(0) gives an empty string for an empty list, which is how the desktop is told to
        // open nothing; indexing would need a test of its own.
        line.openPath = paths.value(0);
        return line;
    }
    if (paths.isEmpty())
        return Error(QStringLiteral("--check needs a project or text file to check"));
    line.action = CommandLine::Action::Check;
    // Only a line accepted as a check gets its paths copied into the request; in every other
    // result this list stays empty.
    request.paths = paths;
    return line;
}

// One string, joined by the compiler from the pieces below, so each line needs its own "\n". The
// text is kept by hand: an option, default or accepted value changed in ParseCommandLine has to be
// changed here as well. Descriptions start at the same column, and continued lines are padded with
// spaces to reach it.
QString UsageText() {
    return QStringLiteral(
        "Usage: lexicant [PATH]\n"
        "       lexicant --check [OPTIONS] PATH...\n"
        "       lexicant --lsp\n"
        "\n"
        "Without --check, starts the desktop program, opening PATH when one is given.\n"
        "\n"
        "--lsp runs a language server for editors on standard input and output: it reports\n"
        "what --check would in the files the editor opens, as they stand in the editor, with\n"
        "the options of the project that lists each one, and offers corrections.\n"
        "\n"
        "--check checks the text of Visual Basic projects (.vbp, .mak) and text files without a\n"
        "display, as a run of the desktop program would with every word answered Ignore, and\n"
        "changes no file. It prints one line for each word it would ask about:\n"
        "    path:line:column: word\n"
        "    path:line:column: word (repeated word)     a known word written twice in a row\n"
        "Paths are printed as given, joined with each file's name as it stands on disk.\n"
        "\n"
        "A PATH may be a project, a text file, a folder or - (standard input). A folder's tree\n"
        "is walked in name order, hidden files and folders passed over: every .vbp and .mak in it\n"
        "is checked as a project, and the .frm, .bas, .cls, .ctl, .dob, .pag, .dsr files that no\n"
        "project found lists are checked as a project's files are (strings and remarks), the\n"
        ".txt files as text files.\n"
        "\n"
        "Options:\n"
        "  --format text|json|sarif  how to print the words (default: text)\n"
        "  --suggest                 add the dictionary's suggestions for each word (in SARIF,\n"
        "                            each one a fix)\n"
        "  --jobs N                  check N files at once (default: one per core); the output\n"
        "                            is the same whatever N\n"
        "  --exclude GLOB            leave out what a folder's walk or a project finds under\n"
        "                            this pattern (repeatable; a file named itself is checked):\n"
        "                            * and ? within a name, ** across folders; without a / it\n"
        "                            matches any file or folder name, with one the path from\n"
        "                            the current folder\n"
        "  --stdin-filename NAME     what the path - is: the name printed, its kind (by its\n"
        "                            extension) and where its configuration is looked for\n"
        "  --config FILE             use this configuration instead of the .lexicant.toml or\n"
        "                            lexicant.toml found by walking up from each path to the\n"
        "                            repository's root (a folder with .git)\n"
        "  --options FILE            use the options of this settings file instead of each\n"
        "                            project's own (its prefix list is the .STR file beside it)\n"
        "                            or the configuration's\n"
        "  --fix                     make the replacements of the configuration's [replace]\n"
        "                            table (typo = \"correction\") without questions, with the\n"
        "                            backups and log of a desktop run; prints each one, and the\n"
        "                            words left as the check does\n"
        "  --dry-run                 with --fix: print the replacements as a unified diff and\n"
        "                            change nothing\n"
        "  --statistics              print files, lines and words checked on standard error\n"
        "  --help                    print this help\n"
        "  --version                 print the version\n"
        "\n"
        "Options come from the configuration when one applies (the defaults, then what it\n"
        "sets), else from the project's options saved by the desktop program. The user's\n"
        "Custom.Dic is used only when no configuration applies: under a configuration, words\n"
        "the team accepts belong in its word list, so that every machine gives the same words.\n"
        "A line holding \"lexicant: ignore WORD...\" (a remark) makes those words known in its\n"
        "file.\n"
        "\n"
        "Exit status: 0 when everything named was checked and no word is reported, 1 when a\n"
        "word is, 2 when anything named could not be checked (a missing or unreadable file, a\n"
        "binary file named, a project none of whose files could be checked, a bad option or\n"
        "configuration, a missing main dictionary, output that could not be written); everything\n"
        "else is checked first. A binary file that a project lists is passed over, as a run does.\n"
        "A dictionary named in the options that is not installed is named on standard error.\n");
}
