#pragma once

#include "lsp/lsp_documents.h"
#include "lsp/lsp_messages.h"
#include "lsp/lsp_projects.h"
#include "lsp/lsp_text.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdio>
#include <map>
#include <memory>

class QTimer;

// `lexicant --lsp`: a language server over a pair of streams (standard input and output). It
// checks the documents the client opens with the options of the project that lists them, as a
// check of the file would, and offers corrections for what it reports. A message it cannot read
// gets an error and the server goes on.
class LanguageServer : public QObject {
    Q_OBJECT
public:
    LanguageServer(int input, std::FILE* output, QObject* parent = nullptr);
    ~LanguageServer() override;

    void Start();

    // How long after a change a document is checked again, when the client says nothing else.
    static constexpr int kDefaultDelay = 30;

private:
    struct Entry {
        std::unique_ptr<OpenDocument> doc;
        QTimer* timer = nullptr;
    };

    void received(const IncomingMessage& message);
    void dispatch(const QJsonObject& message);
    QJsonValue request(const QString& sMethod, const QJsonObject& params);
    void notification(const QString& sMethod, const QJsonObject& params);

    QJsonObject initialize(const QJsonObject& params);
    void opened(const QJsonObject& params);
    void changed(const QJsonObject& params);
    void closed(const QJsonObject& params);
    QJsonArray codeActions(const QJsonObject& params);
    QJsonValue executeCommand(const QJsonObject& params);

    Entry* entry(const QString& sUri);
    Entry& documentOf(const QJsonObject& params);
    void attach(OpenDocument& doc);
    std::shared_ptr<ProjectContext> contextFor(const QString& sPath);
    void check(const QString& sUri);
    void schedule(Entry& entry, int delay);
    void reload();
    void watch();
    void addToWordList(OpenDocument& doc, const QString& sWord);

    void send(const QJsonObject& message);
    void respond(const QJsonValue& id, const QJsonValue& result);
    void fail(const QJsonValue& id, int code, const QString& sMessage);
    void notify(const QString& sMethod, const QJsonObject& params);
    void log(int type, const QString& sText);
    void finish();

    MessageReader* m_reader;
    std::FILE* m_output;
    PositionEncoding m_encoding = PositionEncoding::Utf16;
    bool m_initialized = false;
    bool m_shutDown = false;
    int m_delay = kDefaultDelay;
    std::map<QString, Entry> m_documents; // by URI
    QHash<QString, std::shared_ptr<ProjectContext>> m_contexts;
    ProjectFinder m_finder;
    QFileSystemWatcher* m_watcher;
    QTimer* m_reloadTimer;
    QSet<QString> m_loggedErrors; // errors of the projects' set-up, said once
};

// Runs the language server on standard input and output until the client ends it; returns the
// exit status (0 after "shutdown" then "exit", 1 when the stream ended without them).
int RunLanguageServer();
