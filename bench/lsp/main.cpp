// bench_lsp: `lexicant --lsp` driven over pipes as an editor drives it. A generated module of
// 5,000 lines is opened in a project; then one line at a time is changed (a slip put into a
// remark, then taken out again) and the time from the change to the diagnostics of its version
// is measured, with the server's own delay after a change (the default) and without it. Last,
// many copies of the module are opened and the server's memory is read.
//
//   bench_lsp [--lines N] [--rounds N] [--documents N] [--lexicant PATH]

#include "lsp/lsp_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A module of `lines` lines: procedures with declarations, remarks and messages of prose, and a
// slip now and then.
QString Module(int lines) {
    // Each remark holds a lower-case "the", which main turns into "teh" to make its slip; a remark
    // without one would make that change a change to nothing.
    static const char* const remarks[] = {
        "' Computes the total of the invoice lines for the customer",
        "' Returns False when the stock file is missing or cannot be read",
        "' The recieve date is kept with the order for the report",
        "' Moves the cursor to the first record that matches the filter",
    };
    static const char* const messages[] = {
        "    MsgBox \"The file could not be opened. Please check the path.\"",
        "    lblStatus.Caption = \"Saving the changes to the database...\"",
        "    MsgBox \"The quantity must be a number greater than zero.\"",
    };
    QStringList text{QStringLiteral("Attribute VB_Name = \"Orders\""),
                     QStringLiteral("Option Explicit")};
    for (int n = 0; text.size() < lines; ++n) {
        text << QStringLiteral("Public Function Order%1Total(ByVal nCount As Long) As Double")
                    .arg(n);
        text << QStringLiteral("    Dim dTotal As Double, i As Long");
        // Remarks repeat every four procedures and messages every three. At 5,000 lines there are
        // 500 procedures, and 125 of them carry the remark with "recieve".
        text << QString::fromLatin1(remarks[n % 4]);
        text << QStringLiteral("    For i = 1 To nCount");
        text << QStringLiteral("        dTotal = dTotal + Items(i).Price * Items(i).Quantity");
        text << QStringLiteral("    Next i");
        text << QString::fromLatin1(messages[n % 3]);
        text << QStringLiteral("    Order%1Total = dTotal").arg(n);
        text << QStringLiteral("End Function");
        text << QString();
    }
    // The loop stops only after a whole procedure, so the surplus is cut off here; at 5,000 lines
    // the last procedure keeps 8 of its 10 lines.
    text = text.mid(0, lines);
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Owns one server process and talks to it in step: send, then block until the awaited message
// arrives. No event loop runs in this program, so the waitFor calls are what moves the data
// through the pipes.
class Client {
public:
    explicit Client(const QString& sProgram, const QString& sHome) {
        // Starts from the full system environment and changes one variable, which has to be done
        // before start to reach the child.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LEXICANT_HOME"), sHome);
        m_process.setProcessEnvironment(env);
        m_process.start(sProgram, {QStringLiteral("--lsp")});
        m_process.waitForStarted();
    }
    // Ends the server as the protocol asks, a shutdown request followed by an exit notification,
    // and kills it if it is still there after 10 seconds. As main makes a Client per pass, one
    // server is finished before the next starts.
    ~Client() {
        Send({{"jsonrpc", "2.0"}, {"id", 999999}, {"method", "shutdown"}});
        Send({{"jsonrpc", "2.0"}, {"method", "exit"}});
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    void Send(const QJsonObject& message) {
        m_process.write(FramedMessage(message));
        m_process.waitForBytesWritten();
    }
    // Returns the first message that matches and drops those read before it, so replies have to be
    // awaited in the order they come. It gives an empty object when the server stays silent for 60
    // seconds; the limit applies to each read, not to the whole wait.
    QJsonObject WaitFor(const std::function<bool(const QJsonObject&)>& matches) {
        while (true) {
            // One read can bring several messages or part of one, so the splitter is emptied
            // before more is read. Messages behind the match stay in it for the next call.
            while (std::optional<IncomingMessage> message = m_splitter.Next()) {
                const QJsonObject object = QJsonDocument::fromJson(message->body).object();
                if (matches(object))
                    return object;
            }
            if (!m_process.waitForReadyRead(60000))
                return {};
            m_splitter.Append(m_process.readAllStandardOutput());
        }
    }
    // Matches the version as well as the document, so diagnostics still arriving for an earlier
    // text are passed over and do not stop the clock too soon. An empty array means no words
    // reported, or that the wait ran out.
    QJsonArray Diagnostics(const QString& sUri, int version) {
        return WaitFor([&](const QJsonObject& m) {
                   const QJsonObject p = m.value("params").toObject();
                   return m.value("method") == "textDocument/publishDiagnostics" &&
                          p.value("uri") == sUri && p.value("version").toInt() == version;
               })
            .value("params")
            .toObject()
            .value("diagnostics")
            .toArray();
    }
    // Reads the server's resident memory from the Linux process file system, or gives -1 if it
    // cannot. A line "VmRSS:   51200 kB" loses its first six characters and the blanks, and the
    // part before the next blank gives 51200.
    qint64 ResidentKiB() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').front().toLongLong();
        return -1;
    }

private:
    QProcess m_process;
    MessageSplitter m_splitter;
};

// Sorts its own copy, so the caller's times keep their order. For an even count it takes the upper
// of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Replaces the whole text of one line, counted from 0, and leaves its line end alone. sOld has to
// be what the server holds there, because its length sets the end of the range; QString counts
// UTF-16 units, as the protocol does by default.
QJsonObject Change(const QString& sUri, int version, int line, const QString& sOld,
                   const QString& sNew) {
    const QJsonObject range{{"start", QJsonObject{{"line", line}, {"character", 0}}},
                            {"end", QJsonObject{{"line", line}, {"character", sOld.size()}}}};
    return {
        {"jsonrpc", "2.0"},
        {"method", "textDocument/didChange"},
        {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", sUri}, {"version", version}}},
                               {"contentChanges",
                                QJsonArray{QJsonObject{{"range", range}, {"text", sNew}}}}}}};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int lines = 5000, rounds = 20, documents = 50;
    // The macro is a string literal that the build has to define; --lexicant replaces it.
    QString program = QStringLiteral(LEXICANT_PROGRAM);
    const QStringList args = app.arguments();
    // Options are read as pairs of name and value; an unknown pair is skipped, and so is a last
    // name without a value.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--lines")
            lines = args[i + 1].toInt();
        else if (args[i] == "--rounds")
            rounds = args[i + 1].toInt();
        else if (args[i] == "--documents")
            documents = args[i + 1].toInt();
        else if (args[i] == "--lexicant")
            program = args[i + 1];
    }
    // Declared before the clients, so both directories outlive the servers that use them.
    QTemporaryDir dir, home;
    const QString module = Module(lines);
    QStringList members;
    for (int d = 0; d < documents; ++d) {
        const QString name = QStringLiteral("Orders%1.bas").arg(d);
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(module.toLatin1());
        // Gives a project line such as "Module=Orders3; Orders3.bas".
        members << QStringLiteral("Module=Orders%1; %2").arg(d).arg(name);
    }
    QFile project(dir.filePath(QStringLiteral("Orders.vbp")));
    if (!project.open(QIODevice::WriteOnly))
        return 2;
    project.write(("Type=Exe\r\n" + members.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
    // Closed here so that the whole project is on disk before a server reads it.
    project.close();
    // The index in this list is the line number the protocol uses, as both count from 0.
    const QStringList moduleLines = module.split(QStringLiteral("\r\n"));
    QTextStream out(stdout);
    out << "bench_lsp: " << lines << "-line module in a project of " << documents
        << " such modules, " << rounds << " changes per figure\n";

    // -1 leaves the option out, so the server uses its own default; 0 is sent and turns the delay
    // off.
    for (const int delay : {-1, 0}) {
        Client client(program, home.path());
        QJsonObject init{{"rootUri", QUrl::fromLocalFile(dir.path()).toString()},
                         {"capabilities", QJsonObject()}};
        if (delay >= 0)
            init.insert("initializationOptions", QJsonObject{{"delay", delay}});
        client.Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", init}});
        // Nothing else is sent until the server has answered initialize.
        client.WaitFor([](const QJsonObject& m) { return m.value("id") == 1; });
        const QString uri = QUrl::fromLocalFile(dir.filePath("Orders0.bas")).toString();
        QElapsedTimer timer;
        timer.start();
        client.Send({{"jsonrpc", "2.0"},
                     {"method", "textDocument/didOpen"},
                     {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri},
                                                                         {"languageId", "vb"},
                                                                         {"version", 1},
                                                                         {"text", module}}}}}});
        const int reported = int(client.Diagnostics(uri, 1).size());
        const double opened = double(timer.nsecsElapsed()) / 1e6;
        std::vector<double> times;
        int version = 1;
        for (int r = 0; r < rounds; ++r) {
            // A remark in the middle of the module: a slip put in, then taken out.
            const int line = 2 + 10 * ((lines / 10 / 2 + r) % (lines / 10)) + 2;
            const QString before = moduleLines[line];
            QString slipped = before;
            // Case counts here, so "The" stays and each lower-case "the" in the remark becomes
            // "teh".
            slipped.replace(QStringLiteral("the"), QStringLiteral("teh"));
            // The second change undoes the first, so each round begins with the text of
            // moduleLines and later rounds do not pile up slips.
            for (const auto& [from, to] :
                 {std::pair{before, slipped}, std::pair{slipped, before}}) {
                timer.restart();
                // didOpen used version 1, so 20 rounds send versions 2 to 41 and give 40 times.
                // Each change has a number of its own, which ties the diagnostics to it.
                client.Send(Change(uri, ++version, line, from, to));
                client.Diagnostics(uri, version);
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
        out << (delay < 0 ? "with the default delay after a change (30 ms)"
                          : "without a delay after a change")
            << ":\n  open and first check: " << QString::number(opened, 'f', 1) << " ms ("
            << reported << " words reported)\n  one line changed to its diagnostics: median "
            << QString::number(Median(times), 'f', 1) << " ms, slowest "
            << QString::number(*std::max_element(times.begin(), times.end()), 'f', 1) << " ms\n";
        out.flush();
        // Memory is read in the last pass only, the one without a delay.
        if (delay < 0)
            continue;
        // Memory with every module of the project open.
        const qint64 one = client.ResidentKiB();
        // Starts at 1, because Orders0.bas is already open from the timing above.
        for (int d = 1; d < documents; ++d) {
            const QString other =
                QUrl::fromLocalFile(dir.filePath(QStringLiteral("Orders%1.bas").arg(d))).toString();
            client.Send({{"jsonrpc", "2.0"},
                         {"method", "textDocument/didOpen"},
                         {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", other},
                                                                             {"languageId", "vb"},
                                                                             {"version", 1},
                                                                             {"text", module}}}}}});
            // Waits for each check to finish, so that the second reading includes what the server
            // keeps for every open module.
            client.Diagnostics(other, 1);
        }
        out << "  memory: " << one / 1024 << " MiB with one module open, "
            << client.ResidentKiB() / 1024 << " MiB with " << documents << " open\n";
    }
    return 0;
}
