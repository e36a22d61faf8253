#pragma once

#include "lsp/lsp_messages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// A client of `lexicant --lsp` for tests: it starts the program with an application folder of
// its own, writes messages to it and reads what it answers.
class LspClient {
public:
    LspClient();
    ~LspClient();

    bool Started() const { return m_started; }
    QString AppFolder() const { return m_home.path(); }

    void Send(const QJsonObject& message);
    void SendRaw(const QByteArray& bytes);
    void Notify(const QString& sMethod, const QJsonObject& params);
    // Sends a request and returns its response (empty when none came in time).
    QJsonObject Request(const QString& sMethod, const QJsonValue& params);

    // The first message not yet taken that `matches`, waiting for it within the time allowed;
    // every message read is in Seen(). Empty when none came.
    QJsonObject WaitFor(const std::function<bool(const QJsonObject&)>& matches,
                        int milliseconds = 30000);
    // The next diagnostics published for the document at this version or a later one.
    QJsonArray Diagnostics(const QString& sUri, int version = 0);

    // initialize with the capabilities given, then initialized; returns the result.
    QJsonObject Initialize(const QString& sRootFolder, const QJsonObject& capabilities = {});
    void Open(const QString& sUri, const QString& sText, int version = 1);
    // Ends the server as a client does; returns its exit code (-1 when it did not end).
    int Shutdown();
    // Closes its input and returns its exit code.
    int CloseInput();

    const std::vector<QJsonObject>& Seen() const { return m_seen; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    MessageSplitter m_splitter;
    std::vector<QJsonObject> m_pending;
    std::vector<QJsonObject> m_seen;
    int m_nextId = 1;
    bool m_started = false;
};

// The URI of a local file.
QString FileUri(const QString& sPath);
// A text edit of the protocol applied to lines of text, positions counted in UTF-16.
QString ApplyEdit(const QString& sText, const QJsonObject& edit);
