#include "check/check_request.h"

namespace {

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
    bool onlyPaths = false; // after "--", every argument is a path
    QStringList paths;
    CheckRequest& request = line.check;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const auto value = [&](QString& sValue) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            if (eq > 0) {
                sValue = arg.mid(eq + 1);
                return !sValue.isEmpty();
            }
            if (i + 1 >= arguments.size())
                return false;
            sValue = arguments[++i];
            return true;
        };
        const QString name = arg.left(
            arg.indexOf(QLatin1Char('=')) < 0 ? arg.size() : arg.indexOf(QLatin1Char('=')));
        if (onlyPaths || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            paths.append(arg);
        } else if (arg == QLatin1String("--")) {
            onlyPaths = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (arg == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (arg == QLatin1String("--check")) {
            check = true;
        } else if (arg == QLatin1String("--suggest")) {
            request.suggest = true;
        } else if (arg == QLatin1String("--statistics")) {
            request.statistics = true;
        } else if (name == QLatin1String("--jobs") || name == QLatin1String("-j")) {
            QString text;
            bool ok = value(text);
            const int jobs = ok ? text.toInt(&ok) : 0;
            if (!ok || jobs < 1 || jobs > 256)
                return Error(QStringLiteral("--jobs needs a number from 1 to 256"));
            request.jobs = jobs;
        } else if (name == QLatin1String("--format")) {
            QString text;
            if (!value(text))
                return Error(QStringLiteral("--format needs text, json or sarif"));
            if (text == QLatin1String("text"))
                request.format = CheckFormat::Text;
            else if (text == QLatin1String("json"))
                request.format = CheckFormat::Json;
            else if (text == QLatin1String("sarif"))
                request.format = CheckFormat::Sarif;
            else
                return Error(QStringLiteral("unknown format '%1' (text, json or sarif)").arg(text));
        } else if (name == QLatin1String("--options")) {
            if (!value(request.optionsFile))
                return Error(QStringLiteral("--options needs a settings file"));
        } else {
            return Error(QStringLiteral("unknown option '%1'").arg(arg));
        }
    }
    const bool checkOptionsGiven = request.suggest || request.statistics || request.jobs > 0 ||
                                   request.format != CheckFormat::Text ||
                                   !request.optionsFile.isEmpty();
    if (!check) {
        if (checkOptionsGiven)
            return Error(QStringLiteral("this option needs --check"));
        if (paths.size() > 1)
            return Error(QStringLiteral("the desktop opens one file at a time"));
        line.openPath = paths.value(0);
        return line;
    }
    if (paths.isEmpty())
        return Error(QStringLiteral("--check needs a project or text file to check"));
    line.action = CommandLine::Action::Check;
    request.paths = paths;
    return line;
}

QString UsageText() {
    return QStringLiteral(
        "Usage: lexicant [PATH]\n"
        "       lexicant --check [OPTIONS] PATH...\n"
        "\n"
        "Without --check, starts the desktop program, opening PATH when one is given.\n"
        "\n"
        "--check checks the text of Visual Basic projects (.vbp, .mak) and text files without a\n"
        "display, as a run of the desktop program would with every word answered Ignore, and\n"
        "changes no file. It prints one line for each word it would ask about:\n"
        "    path:line:column: word\n"
        "    path:line:column: word (repeated word)     a known word written twice in a row\n"
        "Paths are printed as given, joined with each file's name as it stands on disk.\n"
        "\n"
        "Options:\n"
        "  --format text|json|sarif  how to print the words (default: text)\n"
        "  --suggest                 add the dictionary's suggestions for each word (in SARIF,\n"
        "                            each one a fix)\n"
        "  --jobs N                  check N files at once (default: one per core)\n"
        "  --options FILE            use the options of this settings file instead of each\n"
        "                            project's own (its prefix list is the .STR file beside it)\n"
        "  --statistics              print files, lines and words checked on standard error\n"
        "  --help                    print this help\n"
        "  --version                 print the version\n"
        "\n"
        "Exit status: 0 when everything named was checked and no word is reported, 1 when a\n"
        "word is, 2 when anything named could not be checked (a missing or unreadable file, a\n"
        "binary file named, a project none of whose files could be checked, a bad option, a\n"
        "missing main dictionary, output that could not be written); everything else is\n"
        "checked first. A binary file that a project lists is passed over, as a run does.\n"
        "A dictionary named in the options that is not installed is named on standard error.\n");
}
