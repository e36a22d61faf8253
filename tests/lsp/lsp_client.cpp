/*
 * Plays the editor's side of the language server protocol against the real program, started with
 * --lsp as a child process. Messages go out framed through Send(), and WaitFor() reads the
 * answers, setting aside those nobody has asked for yet. A test calls Initialize() first, then
 * Open() and further requests, and ends with Shutdown() or CloseInput(), which give the exit code.
 */
#include "tests/lsp/lsp_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QUrl>

LspClient::LspClient() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Gives the server a home folder of its own, apart from the user's settings.
    env.insert(QStringLiteral("LEXICANT_HOME"), m_home.path());
    // The server needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    m_process.setProcessEnvironment(env);
    // Error output must not mix with standard output, which carries the protocol's bytes.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(LEXICANT_BINARY), {QStringLiteral("--lsp")});
    m_started = m_process.waitForStarted(30000);
}

LspClient::~LspClient() {
    // A test that ended early leaves the server running; it is killed here so that no process
    // outlives the client.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

void LspClient::SendRaw(const QByteArray& bytes) {
    m_process.write(bytes);
    // No event loop need be running, so the bytes are pushed out here.
    m_process.waitForBytesWritten(10000);
}

void LspClient::Send(const QJsonObject& message) {
    SendRaw(FramedMessage(message));
}

void LspClient::Notify(const QString& sMethod, const QJsonObject& params) {
    Send({{"jsonrpc", "2.0"}, {"method", sMethod}, {"params", params}});
}

QJsonObject LspClient::Request(const QString& sMethod, const QJsonValue& params) {
    const int id = m_nextId++;
    QJsonObject message{{"jsonrpc", "2.0"}, {"id", id}, {"method", sMethod}};
    // An undefined value leaves the member out, while null is sent as null.
    if (!params.isUndefined())
        message.insert("params", params);
    Send(message);
    return WaitFor([id](const QJsonObject& m) {
        // The server may send requests with the same id; only a message without "method" is a
        // response.
        return m.value("id") == QJsonValue(id) && !m.contains("method");
    });
}

QJsonObject LspClient::WaitFor(const std::function<bool(const QJsonObject&)>& matches,
                               int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // Messages that came earlier are tried first, in order of arrival. A match is taken out,
        // so a message is given out once.
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (matches(*it)) {
                const QJsonObject found = *it;
                m_pending.erase(it);
                return found;
            }
        }
        const qint64 left = milliseconds - timer.elapsed();
        if (left <= 0 || m_process.state() == QProcess::NotRunning)
            return {};
        if (!m_process.waitForReadyRead(int(left)) && m_process.bytesAvailable() == 0)
            continue;
        // Output arrives in pieces of any size. The splitter keeps an unfinished message until the
        // rest has come, so one read can yield none or several.
        m_splitter.Append(m_process.readAllStandardOutput());
        while (const std::optional<IncomingMessage> message = m_splitter.Next()) {
            const QJsonObject object = QJsonDocument::fromJson(message->body).object();
            m_seen.push_back(object);
            m_pending.push_back(object);
        }
    }
}

QJsonArray LspClient::Diagnostics(const QString& sUri, int version) {
    // A later version will do as well. On a timeout the result is an empty array, the same as for
    // a text without findings.
    return WaitFor([&sUri, version](const QJsonObject& m) {
               const QJsonObject params = m.value("params").toObject();
               return m.value("method") == "textDocument/publishDiagnostics" &&
                      params.value("uri") == sUri && params.value("version").toInt() >= version;
           })
        .value("params")
        .toObject()
        .value("diagnostics")
        .toArray();
}

QJsonObject LspClient::Initialize(const QString& sRootFolder, const QJsonObject& capabilities) {
    const QJsonObject response =
        Request("initialize", QJsonObject{{"processId", QJsonValue::Null},
                                          {"rootUri", FileUri(sRootFolder)},
                                          {"capabilities", capabilities}});
    // The protocol wants this notification only after the response to "initialize" has come.
    Notify("initialized", {});
    return response.value("result").toObject();
}

void LspClient::Open(const QString& sUri, const QString& sText, int version) {
    Notify("textDocument/didOpen",
           {{"textDocument",
             QJsonObject{
                 {"uri", sUri}, {"languageId", "vb"}, {"version", version}, {"text", sText}}}});
}

int LspClient::Shutdown() {
    Request("shutdown", QJsonValue::Null);
    Notify("exit", {});
    // -1 means that the server was still running after 30 seconds.
    if (!m_process.waitForFinished(30000))
        return -1;
    return m_process.exitCode();
}

int LspClient::CloseInput() {
    // The server sees the end of its input, as when an editor dies without saying goodbye.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(30000))
        return -1;
    return m_process.exitCode();
}

QString FileUri(const QString& sPath) {
    return QUrl::fromLocalFile(sPath).toString(QUrl::FullyEncoded);
}

QString ApplyEdit(const QString& sText, const QJsonObject& edit) {
    QStringList lines = sText.split('\n');
    const QJsonObject range = edit.value("range").toObject();
    const int startLine = range.value("start").toObject().value("line").toInt();
    const int startColumn = range.value("start").toObject().value("character").toInt();
    const int endLine = range.value("end").toObject().value("line").toInt();
    const int endColumn = range.value("end").toObject().value("character").toInt();
    const QString joined = lines.mid(0, startLine).join('\n');
    qsizetype start = (startLine > 0 ? joined.size() + 1 : 0) + startColumn;
    const QString upToEnd = lines.mid(0, endLine).join('\n');
    qsizetype end = (endLine > 0 ? upToEnd.size() + 1 : 0) + endColumn;
    return sText.left(start) + edit.value("newText").toString() + sText.mid(end);
}
