/*
 * Runs a language server that spell-checks the documents open in an editor. Messages from the
 * reader pass through received() and dispatch(), which answers requests and hands notifications
 * on. Opening or changing a document does not check it at once but starts its timer, and check()
 * then publishes the findings, which codeActions() later reads to offer corrections. Documents of
 * one project share one context with its engine and names; reload() replaces the contexts when a
 * watched file changes or a command has written a word. Apart from "exit", nothing is acted on
 * before "initialize".
 */
#include "lsp/lsp_server.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/prompts.h"
#include "common/vb_error.h"
#include "lsp/lsp_actions.h"
#include "project/project_vocabulary.h"
#include "settings/added_options.h"
#include "settings/custom_dictionary.h"
#include "settings/project_settings.h"
#include "settings/project_words.h"
#include "settings/spelling_options.h"
#include "spellrun/spell_engine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace {

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestCancelled = -32800;

// The types of window/logMessage.
constexpr int kLogError = 1;
constexpr int kLogWarning = 2;
constexpr int kLogInfo = 3;

// These names go to the client in initialize() and in the code actions, and come back in
// executeCommand(), which compares them as text.
constexpr char kAddToWordList[] = "lexicant.addToWordList";
constexpr char kAddToPersonalDictionary[] = "lexicant.addToPersonalDictionary";

// The most suggestions offered for a word.
constexpr int kSuggestionActions = 5;

// Params that are not what the method takes.
class InvalidParams : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A method the server does not have.
class UnknownMethod : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString Key(const char* key) {
    return QString::fromLatin1(key);
}

// A missing member fails like one of the wrong type. The exception ends the method, and dispatch()
// makes an error answer of it for a request, or a log line for a notification.
QJsonObject ObjectAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(Key(key));
    if (!value.isObject())
        throw InvalidParams(std::string("no object \"") + key + "\"");
    return value.toObject();
}

QString StringAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(Key(key));
    if (!value.isString())
        throw InvalidParams(std::string("no string \"") + key + "\"");
    return value.toString();
}

// JSON numbers arrive as doubles. Negative ones are refused, so callers can use the result as a
// line or column without testing its sign; a fraction is cut off, 3.7 giving 3.
qsizetype IntegerAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(Key(key));
    if (!value.isDouble() || value.toDouble() < 0)
        throw InvalidParams(std::string("no number \"") + key + "\"");
    return qsizetype(value.toDouble());
}

// The local file of a URI, or empty for one that names no file.
QString LocalPath(const QString& sUri) {
    const QUrl url(sUri);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Questions and messages of the open step go to the client's log; nothing is asked.
class LogPrompts : public Prompts {
public:
    explicit LogPrompts(std::function<void(const QString&)> log) : m_log(std::move(log)) {}
    // Standard input carries the protocol, so nobody could answer here. The open step gets the
    // default answer for the box's style and goes on without waiting.
    int Ask(const QString& sPrompt, int style, const QString& sTitle) override {
        m_log(sTitle + QStringLiteral(": ") + OneLinePrompt(sPrompt));
        return DefaultAnswer(MsgBoxCall{sPrompt, style, sTitle});
    }

private:
    std::function<void(const QString&)> m_log;
};

} // namespace

LanguageServer::LanguageServer(int input, std::FILE* output, QObject* parent)
    : QObject(parent), m_reader(new MessageReader(input, this)), m_output(output),
      m_watcher(new QFileSystemWatcher(this)), m_reloadTimer(new QTimer(this)) {
    // Both signals end in slots of this object, which holds the documents and contexts; the timers
    // below work on the same state.
    connect(m_reader, &MessageReader::messageArrived, this, &LanguageServer::received);
    connect(m_reader, &MessageReader::ended, this, &LanguageServer::finish);
    // A change of a project, its configuration or word lists comes as several writes: the
    // documents are checked again once they are over.
    m_reloadTimer->setSingleShot(true);
    // Each start() begins the 100 ms again, so writes at 0, 40 and 90 ms lead to one reload at 190
    // ms.
    m_reloadTimer->setInterval(100);
    connect(m_reloadTimer, &QTimer::timeout, this, &LanguageServer::reload);
    // The overload without arguments is picked so that the path sent by fileChanged is dropped and
    // the interval set above stays in force.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_reloadTimer,
            qOverload<>(&QTimer::start));
}

LanguageServer::~LanguageServer() = default;

void LanguageServer::Start() {
    m_reader->Start();
}

void LanguageServer::send(const QJsonObject& message) {
    // Every message to the client is written here. The flush matters because output to a pipe is
    // buffered, and the client would otherwise wait for an answer still held in this process.
    const QByteArray bytes = FramedMessage(message);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_output);
    std::fflush(m_output);
}

void LanguageServer::respond(const QJsonValue& id, const QJsonValue& result) {
    send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
          {QStringLiteral("id"), id},
          {QStringLiteral("result"), result}});
}

// The id is that of the failed request, or null when none could be read from the message.
void LanguageServer::fail(const QJsonValue& id, int code, const QString& sMessage) {
    send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
          {QStringLiteral("id"), id},
          {QStringLiteral("error"),
           QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), sMessage}}}});
}

// Carries no id, so the client sends no answer and the server has nothing to wait for.
void LanguageServer::notify(const QString& sMethod, const QJsonObject& params) {
    send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
          {QStringLiteral("method"), sMethod},
          {QStringLiteral("params"), params}});
}

void LanguageServer::log(int type, const QString& sText) {
    notify(QStringLiteral("window/logMessage"),
           {{QStringLiteral("type"), type}, {QStringLiteral("message"), sText}});
}

// Reached when the input ends and on "exit". The output is flushed first because _Exit() does not
// do it; the exit code is 0 only if "shutdown" came before.
void LanguageServer::finish() {
    std::fflush(m_output);
    // The reading thread may be blocked in a read: the process ends without taking anything down.
    std::_Exit(m_shutDown ? 0 : 1);
}

// Each of the three failures is answered under a null id, since no id can be taken from a message
// that did not parse or is not an object.
void LanguageServer::received(const IncomingMessage& message) {
    if (!message.error.isEmpty()) {
        fail(QJsonValue::Null, kParseError, QStringLiteral("Parse error: ") + message.error);
        return;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(message.body, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(QJsonValue::Null, kParseError, QStringLiteral("Parse error: ") + error.errorString());
        return;
    }
    if (!json.isObject()) {
        fail(QJsonValue::Null, kInvalidRequest, QStringLiteral("Invalid request: not an object"));
        return;
    }
    dispatch(json.object());
}

void LanguageServer::dispatch(const QJsonObject& message) {
    const QJsonValue id = message.value(QStringLiteral("id"));
    const QJsonValue method = message.value(QStringLiteral("method"));
    const bool isRequest = message.contains(QStringLiteral("id"));
    // An id that is present but null is refused too: isRequest asks only whether the member
    // exists.
    if (isRequest && !id.isString() && !id.isDouble()) {
        fail(QJsonValue::Null, kInvalidRequest, QStringLiteral("Invalid request: a bad id"));
        return;
    }
    if (!method.isString()) {
        // A response to the server: it asks nothing it waits for.
        if (isRequest && (message.contains(QStringLiteral("result")) ||
                          message.contains(QStringLiteral("error"))))
            return;
        fail(isRequest ? id : QJsonValue(QJsonValue::Null), kInvalidRequest,
             QStringLiteral("Invalid request: no method"));
        return;
    }
    const QString name = method.toString();
    const QJsonValue paramsValue = message.value(QStringLiteral("params"));
    // An array passes the test below but becomes an empty object here, so a method that needs a
    // member then fails with a message naming that member.
    const QJsonObject params = paramsValue.toObject();
    try {
        if (!paramsValue.isUndefined() && !paramsValue.isNull() && !paramsValue.isObject() &&
            !paramsValue.isArray())
            throw InvalidParams("params must be an object or an array");
        // Notifications leave before the state checks below, as those answer with an error and a
        // notification gets no answer. notification() makes its own checks and drops the message
        // silently.
        if (!isRequest) {
            notification(name, params);
            return;
        }
        // Asked before anything is run, so a request the client has already given up costs no work
        // but still gets its one answer.
        if (m_reader->TakeCancelled(id)) {
            fail(id, kRequestCancelled, QStringLiteral("Request cancelled"));
            return;
        }
        if (!m_initialized && name != QLatin1String("initialize")) {
            fail(id, kServerNotInitialized, QStringLiteral("Server not initialized"));
            return;
        }
        if (m_shutDown) {
            fail(id, kInvalidRequest, QStringLiteral("Invalid request: the server is shut down"));
            return;
        }
        // request() is evaluated before respond() sends anything. If it throws, only the error
        // from a handler below goes out, so a request does not get two answers.
        respond(id, request(name, params));
    } catch (const InvalidParams& e) {
        if (isRequest)
            fail(id, kInvalidParams,
                 QStringLiteral("Invalid params: ") + QString::fromUtf8(e.what()));
        else
            log(kLogError,
                name + QStringLiteral(": invalid params: ") + QString::fromUtf8(e.what()));
    } catch (const UnknownMethod& e) {
        // Needs no test of isRequest: UnknownMethod is thrown by request() alone, which is called
        // for messages with an id.
        fail(id, kMethodNotFound, QStringLiteral("Method not found: ") + name);
    } catch (const VbError& e) {
        if (isRequest)
            fail(id, kInternalError, e.description());
        else
            log(kLogError, name + QStringLiteral(": ") + e.description());
    } catch (const std::exception& e) {
        if (isRequest)
            fail(id, kInternalError, QString::fromUtf8(e.what()));
        else
            log(kLogError, name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

QJsonValue LanguageServer::request(const QString& sMethod, const QJsonObject& params) {
    if (sMethod == QLatin1String("initialize")) {
        // A second "initialize" would change the column encoding under documents that are already
        // open, so it is refused as invalid params.
        if (m_initialized)
            throw InvalidParams("initialize was sent before");
        return initialize(params);
    }
    if (sMethod == QLatin1String("shutdown")) {
        // Only a mark: later requests are refused and notifications other than "exit" are dropped,
        // but the process lives on until "exit" or the end of the input.
        m_shutDown = true;
        return QJsonValue::Null;
    }
    if (sMethod == QLatin1String("textDocument/codeAction"))
        return codeActions(params);
    if (sMethod == QLatin1String("workspace/executeCommand"))
        return executeCommand(params);
    throw UnknownMethod(sMethod.toStdString());
}

void LanguageServer::notification(const QString& sMethod, const QJsonObject& params) {
    // Taken before the state check, so the client can end the process at any time. finish() does
    // not return.
    if (sMethod == QLatin1String("exit"))
        finish();
    if (!m_initialized || m_shutDown)
        return;
    if (sMethod == QLatin1String("textDocument/didOpen"))
        opened(params);
    else if (sMethod == QLatin1String("textDocument/didChange"))
        changed(params);
    else if (sMethod == QLatin1String("textDocument/didClose"))
        closed(params);
    else if (sMethod == QLatin1String("workspace/didChangeWatchedFiles") ||
             sMethod == QLatin1String("workspace/didChangeConfiguration"))
        m_reloadTimer->start();
    else if (sMethod == QLatin1String("workspace/didChangeWorkspaceFolders")) {
        const QJsonObject event = ObjectAt(params, "event");
        QStringList folders;
        // A folder that is not on the local disk gives an empty string, which is removed below; an
        // empty name must not reach the walk of the folders.
        for (const QJsonValue folder : event.value(QStringLiteral("added")).toArray())
            folders << LocalPath(folder.toObject().value(QStringLiteral("uri")).toString());
        folders.removeAll(QString());
        // Folders removed stay looked in: a project found there still lists its files.
        m_finder.AddFolders(folders);
        // AddFolders() has already dropped the finder's lists. The reload then attaches open
        // documents again, so a file checked on its own can pass to a project in a new folder.
        m_reloadTimer->start();
    }
    // Anything else ("initialized", "$/cancelRequest", "textDocument/didSave", "$/" ones) needs
    // nothing done.
}

QJsonObject LanguageServer::initialize(const QJsonObject& params) {
    const QJsonArray offered = params.value(QStringLiteral("capabilities"))
                                   .toObject()
                                   .value(QStringLiteral("general"))
                                   .toObject()
                                   .value(QStringLiteral("positionEncodings"))
                                   .toArray();
    // UTF-8 when the client offers it (nothing to count twice), else UTF-16, which every client
    // has.
    m_encoding = PositionEncoding::Utf16;
    // UTF-32 is taken only if the client names it and neither of the others: an offer of utf-32
    // and utf-16 gives UTF-16, an offer of utf-32 alone gives UTF-32.
    if (offered.contains(QStringLiteral("utf-8")))
        m_encoding = PositionEncoding::Utf8;
    else if (!offered.isEmpty() && !offered.contains(QStringLiteral("utf-16")) &&
             offered.contains(QStringLiteral("utf-32")))
        m_encoding = PositionEncoding::Utf32;

    QStringList folders;
    for (const QJsonValue folder : params.value(QStringLiteral("workspaceFolders")).toArray())
        folders << LocalPath(folder.toObject().value(QStringLiteral("uri")).toString());
    // The older rootUri and rootPath count only if the client sent no workspace folders. Empty
    // strings are removed after these tests, so a folder that is not local still keeps the
    // fallbacks from being used.
    if (folders.isEmpty() && params.value(QStringLiteral("rootUri")).isString())
        folders << LocalPath(params.value(QStringLiteral("rootUri")).toString());
    if (folders.isEmpty() && params.value(QStringLiteral("rootPath")).isString())
        folders << params.value(QStringLiteral("rootPath")).toString();
    folders.removeAll(QString());
    m_finder.SetFolders(folders);

    const QJsonValue delay = params.value(QStringLiteral("initializationOptions"))
                                 .toObject()
                                 .value(QStringLiteral("delay"));
    // Milliseconds between a change and its check, held to 0 to 10000: 25000 becomes 10000 and -5
    // becomes 0. Without a number m_delay keeps the value it has.
    if (delay.isDouble())
        m_delay = std::clamp(int(delay.toDouble()), 0, 10000);
    m_initialized = true;

    // Change kind 2 asks the client to send edited ranges and not the whole text; changed()
    // depends on this but accepts a whole text as well.
    const QJsonObject sync{
        {QStringLiteral("openClose"), true},
        {QStringLiteral("change"), 2},
        {QStringLiteral("save"), QJsonObject{{QStringLiteral("includeText"), false}}}};
    // The chosen encoding has to be told to the client, as from now on the columns in both
    // directions are counted in it.
    const QJsonObject capabilities{
        {QStringLiteral("positionEncoding"), EncodingName(m_encoding)},
        {QStringLiteral("textDocumentSync"), sync},
        {QStringLiteral("codeActionProvider"),
         QJsonObject{{QStringLiteral("codeActionKinds"), QJsonArray{QStringLiteral("quickfix")}}}},
        {QStringLiteral("executeCommandProvider"),
         QJsonObject{{QStringLiteral("commands"),
                      QJsonArray{Key(kAddToWordList), Key(kAddToPersonalDictionary)}}}},
        {QStringLiteral("workspace"),
         QJsonObject{{QStringLiteral("workspaceFolders"),
                      QJsonObject{{QStringLiteral("supported"), true},
                                  {QStringLiteral("changeNotifications"), true}}}}}};
    return {{QStringLiteral("capabilities"), capabilities},
            {QStringLiteral("serverInfo"),
             QJsonObject{{QStringLiteral("name"), QStringLiteral("lexicant")},
                         {QStringLiteral("version"), QCoreApplication::applicationVersion()}}}};
}

// Gives null for a document that is not open, which is no error for a timer that fires late;
// documentOf() is the variant that throws.
LanguageServer::Entry* LanguageServer::entry(const QString& sUri) {
    const auto it = m_documents.find(sUri);
    return it == m_documents.end() ? nullptr : &it->second;
}

LanguageServer::Entry& LanguageServer::documentOf(const QJsonObject& params) {
    const QString uri = StringAt(ObjectAt(params, "textDocument"), "uri");
    Entry* found = entry(uri);
    if (!found)
        throw InvalidParams("the document " + uri.toStdString() + " is not open");
    return *found;
}

std::shared_ptr<ProjectContext> LanguageServer::contextFor(const QString& sPath) {
    // An empty result means no project lists the file. The file then is its own key, so it gets a
    // context that no other file shares.
    const QString project = m_finder.ProjectOf(sPath);
    const QString key = project.isEmpty() ? sPath : project;
    // A reference to the slot in the hash, which is created empty if the key is new. It has to be
    // filled before watch() runs, because that calls WatchedFiles() on every context.
    std::shared_ptr<ProjectContext>& context = m_contexts[key];
    if (!context) {
        LogPrompts prompts([this](const QString& sText) { log(kLogWarning, sText); });
        context = OpenContext(key, !project.isEmpty(), prompts);
        // reload() opens contexts again and does not clear m_loggedErrors, so the same failure is
        // logged and shown once, not after each change of a watched file.
        if (!context->error.isEmpty() && !m_loggedErrors.contains(context->error)) {
            m_loggedErrors.insert(context->error);
            log(kLogError, context->error);
            notify(QStringLiteral("window/showMessage"),
                   {{QStringLiteral("type"), kLogError},
                    {QStringLiteral("message"), QStringLiteral("lexicant: ") + context->error}});
        }
        for (const QString& language :
             MissingDictionaries(SpellingOptions::From(context->check.added)))
            log(kLogWarning, QStringLiteral("The dictionary %1 named in the options is not "
                                            "installed; checking without it")
                                 .arg(language));
        watch();
    }
    return context;
}

// Finds the document's project, whether the check passes it over, and its encoding.
void LanguageServer::attach(OpenDocument& doc) {
    const bool source = IsSourceFile(doc.path);
    doc.project = contextFor(doc.path);
    // A file listed by a project counts as source whatever its extension. Outside a project the
    // extension decides, and a file of neither kind is kept open but not checked.
    doc.kind = doc.project->listed || source ? OpenDocument::Kind::Source
               : IsTextFile(doc.path)        ? OpenDocument::Kind::Text
                                             : OpenDocument::Kind::Unchecked;
    const ProjectContext& project = *doc.project;
    const QString codePage = SpellingOptions::From(project.check.added).codePage;
    doc.passedOver = false;
    try {
        // The encoding comes from the file on disk if there is one. Otherwise the editor's text is
        // turned into UTF-8 bytes and put in a buffer, so that SourceEncoding() can judge both in
        // the same way.
        if (FileExists(doc.path)) {
            doc.passedOver = LooksBinary(doc.path) ||
                             (project.check.options.ReadOnlyAction == 1 && IsReadOnly(doc.path));
            const auto file = OpenForRead(doc.path);
            doc.encoding = SourceEncoding(*file, codePage);
        } else {
            QByteArray bytes = doc.text.Text().toUtf8();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            doc.encoding = SourceEncoding(buffer, codePage);
        }
    } catch (const VbError& e) {
        log(kLogWarning, doc.path + QStringLiteral(": ") + e.description());
    }
    // Tests the editor's text as well, so a document with a null character is passed over even if
    // the file on disk does not look binary or does not exist.
    if (doc.text.Text().contains(QChar(0)))
        doc.passedOver = true;
    // Names are taken from a member of the project or from a file checked on its own. They come
    // from the editor's text, which may be newer than the disk.
    if (project.readsNames && !doc.path.isEmpty() &&
        (project.IsMember(doc.path) || !project.listed))
        doc.project->SetNames(doc.path, doc.Names());
    // The context may have other options than the one before, so nothing worked out under the old
    // one may be kept.
    doc.markers.clear();
    doc.Invalidate();
}

void LanguageServer::opened(const QJsonObject& params) {
    const QJsonObject item = ObjectAt(params, "textDocument");
    const QString uri = StringAt(item, "uri");
    auto doc = std::make_unique<OpenDocument>();
    doc->uri = uri;
    // For "untitled:Form1.frm" there is no local file; the URL's path "Form1.frm" is used, and
    // FileKey() makes it absolute against the working directory.
    const QString local = LocalPath(uri);
    // A document that is no file is checked as a file of its name with the defaults.
    doc->path = FileKey(local.isEmpty() ? QUrl(uri).path() : local);
    doc->version = qint64(item.value(QStringLiteral("version")).toDouble());
    doc->text = TextLines(StringAt(item, "text"));
    // A document opened twice replaces the first one. Its timer belongs to the server object, not
    // to the entry, so it would stay alive if it were not deleted here.
    Entry* old = entry(uri);
    if (old)
        old->timer->deleteLater();
    Entry& added = m_documents[uri];
    added.doc = std::move(doc);
    added.timer = new QTimer(this);
    added.timer->setSingleShot(true);
    // Captures the URI and not the entry: the document may be closed before the timer fires, and
    // check() then finds nothing and returns.
    connect(added.timer, &QTimer::timeout, this, [this, uri] { check(uri); });
    attach(*added.doc);
    schedule(added, 0);
}

void LanguageServer::changed(const QJsonObject& params) {
    Entry& found = documentOf(params);
    OpenDocument& doc = *found.doc;
    doc.version =
        qint64(ObjectAt(params, "textDocument").value(QStringLiteral("version")).toDouble());
    // The changes are applied in the order given, each to the text the one before has left, so
    // they cannot be reordered or gathered first.
    for (const QJsonValue value : params.value(QStringLiteral("contentChanges")).toArray()) {
        const QJsonObject change = value.toObject();
        const QString text = StringAt(change, "text");
        // A change without a range carries the whole text. The loop goes on, as later changes then
        // refer to this new text.
        if (!change.contains(QStringLiteral("range"))) {
            doc.SetText(text);
            continue;
        }
        const QJsonObject range = ObjectAt(change, "range");
        const QJsonObject start = ObjectAt(range, "start");
        const QJsonObject end = ObjectAt(range, "end");
        // Columns are in the client's encoding, so it is passed along. In a line of "a", one emoji
        // of four UTF-8 bytes and "b", the "b" stands at 5 in UTF-8, at 3 in UTF-16 and at 2 in
        // UTF-32.
        doc.Replace(IntegerAt(start, "line"), IntegerAt(start, "character"), IntegerAt(end, "line"),
                    IntegerAt(end, "character"), text, m_encoding);
    }
    // Starts the wait again at each change. With a delay of 300, changes at 0, 100 and 200 ms lead
    // to one check at 500 ms.
    schedule(found, m_delay);
}

void LanguageServer::closed(const QJsonObject& params) {
    Entry& found = documentOf(params);
    // Copied because erasing the entry destroys the document they come from. The shared pointer
    // also keeps the context alive after it leaves m_contexts.
    const QString uri = found.doc->uri;
    const std::shared_ptr<ProjectContext> project = found.doc->project;
    const QString path = found.doc->path;
    found.timer->deleteLater();
    m_documents.erase(uri);
    // The client keeps the last diagnostics it was sent, so an empty list is needed to clear the
    // marks of the closed document.
    notify(QStringLiteral("textDocument/publishDiagnostics"),
           {{QStringLiteral("uri"), uri}, {QStringLiteral("diagnostics"), QJsonArray()}});
    // The project's names are those of the file on disk again; a project no document uses goes.
    const bool inUse = std::any_of(m_documents.begin(), m_documents.end(),
                                   [&](const auto& e) { return e.second.doc->project == project; });
    if (!inUse) {
        m_contexts.remove(project->key);
        // Called after the context is removed, so that files only this project needed are no
        // longer watched.
        watch();
        return;
    }
    if (project->readsNames && project->IsMember(path)) {
        project->ReadNamesFromDisk(path);
        for (auto& [otherUri, other] : m_documents)
            if (other.doc->project == project)
                schedule(other, m_delay);
    }
}

void LanguageServer::schedule(Entry& entry, int delay) {
    // Starting a running timer replaces its remaining time, so a document has one check pending at
    // most. A delay of 0 still runs from the event loop, not inside the caller.
    entry.timer->start(delay);
}

void LanguageServer::check(const QString& sUri) {
    Entry* found = entry(sUri);
    if (!found)
        return;
    OpenDocument& doc = *found->doc;
    ProjectContext& project = *doc.project;
    // Without an engine nothing is checked, but the notification at the end is still sent.
    if (doc.kind != OpenDocument::Kind::Unchecked && !doc.passedOver && project.engine) {
        // The document's own names as it now stands: when they judge a word otherwise, every
        // open file of the project is checked again.
        if (project.readsNames && (project.IsMember(doc.path) || !project.listed) &&
            project.SetNames(doc.path, doc.Names())) {
            // This document is invalidated with the others but not scheduled, as it is checked
            // just below. The others do not set this off again: their own names are already in the
            // sum, so SetNames() returns false for them unless their text has changed.
            for (auto& [uri, other] : m_documents)
                if (other.doc->project == doc.project) {
                    other.doc->Invalidate();
                    if (uri != sUri)
                        schedule(other, 0);
                }
        }
        QString error;
        CheckDocument(doc, error);
        if (!error.isEmpty())
            log(kLogError, doc.path + QStringLiteral(": ") + error);
    }
    // Sent even if the document was not checked, so marks from an earlier state go away. The
    // version tells the client which text the positions belong to.
    notify(
        QStringLiteral("textDocument/publishDiagnostics"),
        {{QStringLiteral("uri"), sUri},
         {QStringLiteral("version"), doc.version},
         {QStringLiteral("diagnostics"), doc.kind == OpenDocument::Kind::Unchecked || doc.passedOver
                                             ? QJsonArray()
                                             : Diagnostics(doc, m_encoding)}});
}

// The order matters: the finder and the contexts are emptied first, so attach() reads projects and
// options from the disk again. Until its turn comes, a document still holds its old context
// through its shared pointer.
void LanguageServer::reload() {
    m_finder.Forget();
    m_contexts.clear();
    for (auto& [uri, found] : m_documents) {
        attach(*found.doc);
        schedule(found, 0);
    }
    watch();
}

// Brings the watcher in line with the contexts by adding and removing only the differences. Files
// that do not exist are left out, and FileKey() gives the paths one form so they can be compared.
void LanguageServer::watch() {
    QStringList files;
    for (const auto& context : std::as_const(m_contexts))
        for (const QString& file : context->WatchedFiles())
            if (FileExists(file))
                files << FileKey(file);
    // Contexts have files in common, such as the custom dictionary, so the same path can come up
    // more than once.
    files.removeDuplicates();
    const QStringList watched = m_watcher->files();
    QStringList gone;
    for (const QString& file : watched)
        if (!files.contains(file))
            gone << file;
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
    QStringList added;
    // The list comes from the watcher itself. Qt stops watching a file that is deleted or renamed,
    // as happens when an editor saves by replacing it, and such a file is added again here.
    for (const QString& file : files)
        if (!watched.contains(file))
            added << file;
    if (!added.isEmpty())
        m_watcher->addPaths(added);
}

QJsonArray LanguageServer::codeActions(const QJsonObject& params) {
    Entry& found = documentOf(params);
    const OpenDocument& doc = *found.doc;
    const QJsonArray only =
        params.value(QStringLiteral("context")).toObject().value(QStringLiteral("only")).toArray();
    QJsonArray actions;
    // An empty "only" asks for all kinds. Otherwise one entry must be a beginning of "quickfix":
    // "quickfix" itself or an empty string lets the actions through, "refactor" gives an empty
    // answer.
    if (!only.isEmpty() && !std::any_of(only.begin(), only.end(), [](const QJsonValue& kind) {
            return QStringLiteral("quickfix").startsWith(kind.toString());
        }))
        return actions;
    const QJsonObject range = ObjectAt(params, "range");
    const QJsonObject start = ObjectAt(range, "start");
    const QJsonObject end = ObjectAt(range, "end");
    const qsizetype firstLine = IntegerAt(start, "line");
    const qsizetype lastLine = std::min(IntegerAt(end, "line"), doc.text.Count() - 1);
    ProjectContext& project = *doc.project;
    const QStringList& lines = doc.text.Lines();
    const auto edit = [&doc](const QJsonObject& range, const QString& sText) {
        return QJsonObject{
            {QStringLiteral("changes"),
             QJsonObject{{doc.uri, QJsonArray{QJsonObject{{QStringLiteral("range"), range},
                                                          {QStringLiteral("newText"), sText}}}}}}};
    };
    const auto action = [](const QString& sTitle, const QJsonObject& diagnostic) {
        return QJsonObject{{QStringLiteral("title"), sTitle},
                           {QStringLiteral("kind"), QStringLiteral("quickfix")},
                           {QStringLiteral("diagnostics"), QJsonArray{diagnostic}}};
    };
    const auto command = [&doc](const QString& sTitle, const char* name, const QString& sWord) {
        return QJsonObject{{QStringLiteral("title"), sTitle},
                           {QStringLiteral("command"), Key(name)},
                           {QStringLiteral("arguments"), QJsonArray{doc.uri, sWord}}};
    };
    // Works on the findings the last check left and checks nothing itself. Lines not checked yet
    // are empty or lie past the end of doc.lines, and offer nothing until the check has run.
    for (qsizetype i = firstLine; i <= lastLine && std::size_t(i) < doc.lines.size(); ++i) {
        const std::optional<CheckedLine>& line = doc.lines[std::size_t(i)];
        if (!line)
            continue;
        const qsizetype from =
            i == firstLine ? FromClientColumn(lines[i], IntegerAt(start, "character"), m_encoding)
                           : 0;
        // Compared with the line the client asked for, not with lastLine: if the range ends past
        // the text, the last line is taken to its full length.
        const qsizetype to =
            i == IntegerAt(end, "line")
                ? FromClientColumn(lines[i], IntegerAt(end, "character"), m_encoding)
                : lines[i].size();
        for (const Finding& finding : line->findings) {
            const WordSpan span = SpanOf(lines[i], finding);
            // A range that just touches the word counts, so a cursor behind its last letter works:
            // for a word from 4 to 8, a cursor at 8 gets the actions and one at 9 does not.
            if (span.start > to || span.start + span.length < from)
                continue;
            const QJsonObject diagnostic = DiagnosticOf(lines[i], i, finding, m_encoding);
            const QJsonObject wordRange = diagnostic.value(QStringLiteral("range")).toObject();
            const QString& word = finding.word;
            if (finding.repeated) {
                QJsonObject remove =
                    action(QStringLiteral("Delete the repeated \"%1\"").arg(word), diagnostic);
                remove.insert(QStringLiteral("isPreferred"), true);
                // The blanks before the word go with it. In "the the" the second word starts at 4
                // with one blank before it, so 3 to 7 is deleted and "the" is left.
                remove.insert(QStringLiteral("edit"),
                              edit(LineRange(lines[i], i, span.start - finding.blanksBefore,
                                             span.start + span.length, m_encoding),
                                   QString()));
                actions.append(remove);
                continue;
            }
            if (project.engine) {
                // The engine is shared by the project's documents, so it must be set to this
                // document's encoding before it is asked.
                project.engine->SetFileEncoding(doc.encoding);
                const QStringList suggestions = project.engine->Suggestions(word);
                const qsizetype count = std::min<qsizetype>(suggestions.size(), kSuggestionActions);
                for (qsizetype k = 0; k < count; ++k) {
                    const QString replacement =
                        WithAccelerator(word, span.accelerator, suggestions[k]);
                    QJsonObject change =
                        action(QStringLiteral("Change to \"%1\"").arg(replacement), diagnostic);
                    if (k == 0)
                        change.insert(QStringLiteral("isPreferred"), true);
                    change.insert(QStringLiteral("edit"), edit(wordRange, replacement));
                    actions.append(change);
                }
            }
            // Tests whether there is a value, not whether the string is filled: a project without
            // a configuration gives an empty string and still gets the action.
            if (project.WordList() && IsListWord(word)) {
                const QString title =
                    QStringLiteral("Add \"%1\" to the project's word list").arg(word);
                QJsonObject add = action(title, diagnostic);
                // A command and not an edit, as the word goes into a file the server writes itself
                // in executeCommand().
                add.insert(QStringLiteral("command"), command(title, kAddToWordList, word));
                actions.append(add);
            }
            const MarkerInsert marker = MarkerFor(doc.text, IsSourceFile(doc.path), word);
            QJsonObject ignore =
                action(QStringLiteral("Ignore \"%1\" in this file").arg(word), diagnostic);
            // The range starts and ends at the same column, so the marker's text is inserted and
            // nothing is replaced.
            ignore.insert(QStringLiteral("edit"),
                          edit(LineRange(lines[marker.line], marker.line, marker.column,
                                         marker.column, m_encoding),
                               marker.text));
            actions.append(ignore);
            // OpenContext() sets MainDictOnly under a configuration, so the personal dictionary is
            // not offered there.
            if (project.check.options.MainDictOnly == VbFalse && IsListWord(word)) {
                const QString title =
                    QStringLiteral("Add \"%1\" to the personal dictionary").arg(word);
                QJsonObject add = action(title, diagnostic);
                add.insert(QStringLiteral("command"),
                           command(title, kAddToPersonalDictionary, word));
                actions.append(add);
            }
        }
    }
    return actions;
}

void LanguageServer::addToWordList(OpenDocument& doc, const QString& sWord) {
    const ProjectSettings& settings = doc.project->opened.settings;
    // Without a configuration, the project's own list of words to ignore.
    if (!doc.project->Configured()) {
        IgnoreInProject(settings, sWord);
        return;
    }
    // codeActions() does not offer the command in this case, but it can still arrive, for instance
    // from a menu built before the configuration changed.
    if (ProjectWordList(settings).isEmpty())
        throw InvalidParams("the project's configuration has no word list");
    AddToProjectWordList(settings, sWord);
}

QJsonValue LanguageServer::executeCommand(const QJsonObject& params) {
    const QString name = StringAt(params, "command");
    const QJsonArray arguments = params.value(QStringLiteral("arguments")).toArray();
    // The order is the one codeActions() puts into its commands: first the URI, then the word.
    if (arguments.size() != 2 || !arguments[0].isString() || !arguments[1].isString())
        throw InvalidParams("the arguments are the document's URI and the word");
    const QString word = arguments[1].toString();
    if (!IsListWord(word))
        throw InvalidParams("not a word for a word list");
    Entry* found = entry(arguments[0].toString());
    if (!found)
        throw InvalidParams("the document is not open");
    if (name == QLatin1String(kAddToWordList)) {
        addToWordList(*found->doc, word);
    } else if (name == QLatin1String(kAddToPersonalDictionary)) {
        const QString path = CustomDictionaryPath();
        QStringList words = ReadCustomDictionary(path);
        // A word already in the dictionary is not written a second time; the comparison is
        // case-sensitive.
        if (!words.contains(word)) {
            words << word;
            WriteCustomDictionary(path, words);
        }
    } else {
        throw InvalidParams("unknown command " + name.toStdString());
    }
    // Done at once, without waiting for the watcher, so the open documents are attached with the
    // new word and scheduled for a check before the client gets its answer.
    reload();
    return QJsonValue::Null;
}

// Needs an existing QCoreApplication. Standard output belongs to the protocol: other text written
// there would break the messages. The process normally ends in finish(), not by a return from
// exec().
int RunLanguageServer() {
    LanguageServer server(STDIN_FILENO, stdout);
    server.Start();
    return QCoreApplication::exec();
}
