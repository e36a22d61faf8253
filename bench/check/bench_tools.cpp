/*
 * Turns Visual Basic projects and source lines into plain lists, and runs other programs while
 * measuring them. ProjectMembers decodes the project with DecodeLines, picks file names out by key
 * or suffix and sends each through ResolvePath. ProseLine is built on StringsAndRemarks and
 * rewrites its pieces in C++ form. RunMeasured stands apart: it finds the executable with
 * FindProgram, spawns it with its output going to temporary files, waits for it, and only then
 * reads them back.
 */
#include "bench_tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

// POSIX leaves this declaration to the program; the child is spawned with this process's own
// environment.
extern char** environ;

namespace bench {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five undefined ones stand for the C1 controls.
const char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One byte gives one character, so a column in the text is also a byte position. Byte 0x93 reads
// table entry 0x93 - 0x80 = 19, while 0xE9 is outside the table's range and becomes U+00E9
// directly.
QString DecodeWindows1252(const char* data, qsizetype size) {
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = b >= 0x80 && b < 0xA0 ? QChar(kWindows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

bool IsUtf8WithMultiByte(const QByteArray& bytes) {
    // Plain ASCII gives false; both decodings yield the same text for it, so only the reported
    // encoding is affected.
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object and the conversion to QString does the work, so hasError()
    // means something only after this line. Stateless makes a sequence cut off at the end of the
    // bytes an error too.
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError() && !decoded.isNull();
}

// The value of a project line "Key=value", without the name that Module= and Class= put first.
QString MemberFile(const QString& key, const QString& value) {
    QString file = value.trimmed();
    if (key.compare(QLatin1String("Module"), Qt::CaseInsensitive) == 0 ||
        key.compare(QLatin1String("Class"), Qt::CaseInsensitive) == 0) {
        // "modMain; modMain.bas" gives "modMain.bas". Without a semicolon the result is empty,
        // which makes add() in ProjectMembers skip the line.
        const qsizetype semicolon = file.indexOf(QLatin1Char(';'));
        file = semicolon < 0 ? QString() : file.mid(semicolon + 1).trimmed();
    }
    // The size test keeps a lone quote mark from counting as both the opening and the closing one.
    if (file.size() >= 2 && file.startsWith(QLatin1Char('"')) && file.endsWith(QLatin1Char('"')))
        file = file.mid(1, file.size() - 2);
    return file;
}

} // namespace

QString ResolvePath(const QString& path) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo::exists(clean))
        return clean;
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString exact = resolved + QLatin1Char('/') + parts[i];
        // An exact name wins at each level, so a folder is listed only when the letter case
        // differs.
        if (QFileInfo::exists(exact)) {
            resolved = exact;
            continue;
        }
        QStringList entries =
            QDir(resolved.isEmpty() ? QStringLiteral("/") : resolved)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Sorting by bytes makes the pick independent of locale and listing order: a request for
        // Main.frm where MAIN.FRM and main.frm exist gets MAIN.FRM, as 'M' (0x4D) comes before 'm'
        // (0x6D).
        std::sort(entries.begin(), entries.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(parts[i], Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return clean; // does not exist, in any letter case
        resolved += QLatin1Char('/') + *match;
    }
    return resolved;
}

std::vector<Member> ProjectMembers(const QString& projectPath, QString* error) {
    std::vector<Member> members;
    const QFileInfo info(projectPath);
    const QString suffix = info.suffix().toLower();
    auto add = [&](const QString& key, const QString& file) {
        if (file.isEmpty())
            return;
        QString native = file;
        native.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString full = QFileInfo(native).isAbsolute()
                                 ? native
                                 : info.absolutePath() + QLatin1Char('/') + native;
        // A missing file is still listed, with exists left false, so that the caller can tell it
        // from one the project never named.
        Member m{key, ResolvePath(full), false};
        m.exists = QFileInfo(m.path).isFile();
        members.push_back(m);
    };
    if (suffix != QLatin1String("vbp") && suffix != QLatin1String("mak")) {
        add(QStringLiteral("Text"), info.absoluteFilePath());
        return members;
    }
    QFile file(projectPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = projectPath + QStringLiteral(": ") + file.errorString();
        return members;
    }
    static const QStringList kKeys{QStringLiteral("Form"),         QStringLiteral("Module"),
                                   QStringLiteral("Class"),        QStringLiteral("UserControl"),
                                   QStringLiteral("PropertyPage"), QStringLiteral("UserDocument"),
                                   QStringLiteral("Designer")};
    for (const QString& raw : DecodeLines(file.readAll())) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with a key ends in this branch, matched or not, so a key outside the list cannot
        // reach the suffix test below.
        if (equals > 0) {
            const QString key = line.left(equals).trimmed();
            // The spelling from kKeys is stored, not the project's own, so Member::key can be
            // compared exactly.
            for (const QString& k : kKeys)
                if (key.compare(k, Qt::CaseInsensitive) == 0)
                    add(k, MemberFile(k, line.mid(equals + 1)));
            continue;
        }
        // A VB3 project names its forms, modules and included text files one a line.
        const QString lower = line.toLower();
        if (lower.endsWith(QLatin1String(".frm")) || lower.endsWith(QLatin1String(".bas")) ||
            lower.endsWith(QLatin1String(".cls")) || lower.endsWith(QLatin1String(".txt")))
            add(QStringLiteral("File"), line);
    }
    return members;
}

QStringList DecodeLines(const QByteArray& bytes, bool* utf8) {
    const bool isUtf8 = IsUtf8WithMultiByte(bytes);
    if (utf8)
        *utf8 = isUtf8;
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    auto take = [&](qsizetype end) {
        lines.append(isUtf8 ? QString::fromUtf8(data + start, end - start)
                            : DecodeWindows1252(data + start, end - start));
    };
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        take(i);
        // In "a\r\nb" the CR at 1 ends "a", the LF at 2 is skipped and the next line starts at 3.
        // Without the skip each CR LF would add an empty line.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Bytes that end in a line break leave nothing here, so no empty last line is added.
    if (start < size)
        take(size);
    return lines;
}

std::vector<Piece> StringsAndRemarks(const QString& line) {
    std::vector<Piece> pieces;
    qsizetype first = 0;
    while (first < line.size() &&
           (line[first] == QLatin1Char(' ') || line[first] == QLatin1Char('\t')))
        ++first;
    // White space or the end of the line must follow, or a call to Remove would count as a remark.
    // In "  Rem note" first is 2, so the text starts at index 6, which is column 7.
    if (line.mid(first, 3).compare(QLatin1String("Rem"), Qt::CaseInsensitive) == 0 &&
        (first + 3 == line.size() || line[first + 3].isSpace())) {
        pieces.push_back({first + 5, line.mid(first + 4), true});
        return pieces;
    }
    qsizetype pos = 0;
    while (pos < line.size()) {
        const qsizetype quote = line.indexOf(QLatin1Char('"'), pos);
        const qsizetype apostrophe = line.indexOf(QLatin1Char('\''), pos);
        // The scan position is always outside quotes, so whichever mark comes first decides. In x
        // = "it's" ' ok the quote at 4 beats the apostrophe at 7; after the string the one at 11
        // starts the remark, at column 13.
        if (apostrophe >= 0 && (quote < 0 || apostrophe < quote)) {
            pieces.push_back({apostrophe + 2, line.mid(apostrophe + 1), true});
            break;
        }
        if (quote < 0)
            break;
        const qsizetype close = line.indexOf(QLatin1Char('"'), quote + 1);
        if (close < 0)
            break; // an open string: nothing after it is prose
        // A doubled quote inside a string ends one piece and starts the next.
        pieces.push_back({quote + 2, line.mid(quote + 1, close - quote - 1), false});
        pos = close + 1;
    }
    return pieces;
}

QString ProseLine(const QString& line) {
    QStringList parts;
    for (const Piece& p : StringsAndRemarks(line)) {
        if (p.remark) {
            parts.append(QStringLiteral("// ") + p.text);
        } else {
            QString text = p.text;
            // Visual Basic has no backslash escapes but C++ does: left as it is, the \n in
            // "C:\new" would be read as a line break.
            text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            parts.append(QLatin1Char('"') + text + QLatin1Char('"'));
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString FindProgram(const QString& name) {
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isExecutable() ? QFileInfo(name).absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(name);
}

Measured RunMeasured(const QString& program, const QStringList& arguments, const QString& stdinPath,
                     const QString& spawner) {
    Measured result;
    const QString executable = FindProgram(program);
    if (executable.isEmpty()) {
        result.error = program + QStringLiteral(": not found");
        return result;
    }
    QTemporaryFile out, err, figures;
    if (!out.open() || !err.open() || (!spawner.isEmpty() && !figures.open())) {
        result.error = QStringLiteral("cannot create a temporary file");
        return result;
    }
    std::vector<QByteArray> argStore;
    if (!spawner.isEmpty())
        argStore = {QFile::encodeName(spawner), QFile::encodeName(figures.fileName())};
    argStore.push_back(QFile::encodeName(executable));
    for (const QString& a : arguments)
        argStore.push_back(a.toLocal8Bit());
    // These pointers lead into argStore, which must be filled before this and stay alive through
    // posix_spawn. With a spawner, argv[0] is the spawner, then come the figures file and the real
    // program.
    std::vector<char*> argv;
    for (QByteArray& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray input =
        QFile::encodeName(stdinPath.isEmpty() ? QStringLiteral("/dev/null") : stdinPath);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.handle(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.handle(), 2);
    QElapsedTimer timer;
    // Started before the spawn, so the wall time includes creating the process.
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.error = program + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(spawned));
        return result;
    }
    int status = 0;
    rusage usage{};
    // A signal handled by this process can interrupt the wait; without the retry the child would
    // stay unreaped and its usage unread.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.started = true;
    result.peakKiB = usage.ru_maxrss;
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else
        result.error = program + QStringLiteral(" ended on signal ") +
                       QString::number(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The child wrote through descriptors that share their file offset with these, which leaves it
    // at the end of the output.
    out.seek(0);
    err.seek(0);
    result.out = out.readAll();
    result.err = err.readAll();
    if (!spawner.isEmpty() && result.error.isEmpty()) {
        // "exit STATUS WALL USER SYSTEM PEAK_KIB", or nothing when the spawner failed.
        figures.seek(0);
        const QList<QByteArray> f = figures.readAll().simplified().split(' ');
        // Up to here exitCode is the spawner's own, so anything but 0 means that the spawner
        // failed; the last line of its error output becomes the message.
        if (result.exitCode != 0 || f.size() != 6) {
            result.error =
                spawner + QStringLiteral(": ") +
                QString::fromLocal8Bit(result.err).trimmed().section(QLatin1Char('\n'), -1);
            return result;
        }
        // "exit 2 0.50 0.30 0.10 2048" gives exit code 2, 0.5 s of wall time, 0.4 s of CPU time
        // and 2048 KiB, in place of the spawner's own figures.
        if (f[0] == "exit")
            result.exitCode = f[1].toInt();
        else
            result.error =
                program + QStringLiteral(" ended on signal ") + QString::fromLatin1(f[1]);
        result.seconds = f[2].toDouble();
        result.cpuSeconds = f[3].toDouble() + f[4].toDouble();
        result.peakKiB = f[5].toLong();
    }
    return result;
}

double Median(std::vector<double> values) {
    // Returning early also keeps n / 2 - 1 from wrapping below zero. The values 4, 1, 3, 2 sort to
    // 1, 2, 3, 4 and give (2 + 3) / 2 = 2.5; the caller's vector keeps its order, since this is a
    // copy.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
