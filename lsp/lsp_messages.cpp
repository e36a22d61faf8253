/*
 * Turns the bytes of a stream into JSON messages, and messages into bytes. A reading thread
 * appends each block to a splitter, takes out whole messages until none is left, and queues each
 * to the thread of the MessageReader object, whose event loop must run for it to arrive. Both
 * threads change the set of cancelled ids, hence the mutex; the splitter belongs to the reading
 * thread alone.
 */
#include "lsp/lsp_messages.h"

#include <QJsonDocument>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

constexpr char kHeaderEnd[] = "\r\n\r\n";

} // namespace

std::optional<IncomingMessage> MessageSplitter::Next() {
    // A refused body is dropped as it arrives instead of being gathered: with 300000000 bytes to
    // skip and 65536 in the buffer, 299934464 remain and there is no message yet.
    if (m_skip > 0) {
        const qint64 now = std::min<qint64>(m_skip, m_buffer.size());
        m_buffer.remove(0, qsizetype(now));
        m_skip -= now;
        if (m_skip > 0)
            return std::nullopt;
    }
    // Blank lines between messages are no harm.
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);
    const qsizetype end = m_buffer.indexOf(kHeaderEnd);
    if (end < 0) {
        if (m_buffer.size() <= kMaxHeaders)
            return std::nullopt;
        m_buffer.clear();
        return IncomingMessage{{}, QStringLiteral("headers without an end")};
    }
    const QByteArray headers = m_buffer.left(end);
    // The headers leave the buffer before they are parsed, so that the next call does not meet
    // faulty ones again. The 4 is the length of kHeaderEnd.
    m_buffer.remove(0, end + 4);
    qint64 length = -1;
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray header = line.trimmed();
        const qsizetype colon = header.indexOf(':');
        if (colon < 0)
            return IncomingMessage{{}, QStringLiteral("a header line without ':'")};
        if (header.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            length = header.mid(colon + 1).trimmed().toLongLong(&ok);
            if (!ok || length < 0)
                return IncomingMessage{{}, QStringLiteral("a Content-Length that is no number")};
        }
    }
    if (length < 0)
        return IncomingMessage{{}, QStringLiteral("headers without Content-Length")};
    if (length > kMaxBody) {
        m_skip = length;
        return IncomingMessage{{}, QStringLiteral("a message longer than %1 bytes").arg(kMaxBody)};
    }
    if (m_buffer.size() < length) {
        // Not all of the body is here: the headers wait with it.
        m_buffer.prepend(headers + kHeaderEnd);
        return std::nullopt;
    }
    IncomingMessage message{m_buffer.left(qsizetype(length)), {}};
    m_buffer.remove(0, qsizetype(length));
    return message;
}

QByteArray FramedMessage(const QJsonObject& message) {
    // Content-Length counts the bytes of the UTF-8 text, not its characters: {"a":"é"} has 9
    // characters and a length of 10.
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    return "Content-Length: " + QByteArray::number(body.size()) + kHeaderEnd + body;
}

// The prefix keeps the number 1 ("n1") apart from the string "1" ("s1"), and 17 digits are enough
// to tell two different doubles apart.
QString IdKey(const QJsonValue& id) {
    if (id.isString())
        return QLatin1Char('s') + id.toString();
    return QLatin1Char('n') + QString::number(id.toDouble(), 'g', 17);
}

MessageReader::MessageReader(int fd, QObject* parent) : QObject(parent), m_fd(fd) {}

MessageReader::~MessageReader() {
    // The thread is blocked in a read of a stream only the client can end; the process ends
    // without waiting for it.
    if (m_thread.joinable())
        m_thread.detach();
}

// To be called once: assigning to a std::thread that is still joinable terminates the process.
void MessageReader::Start() {
    m_thread = std::thread([this] { read(); });
}

bool MessageReader::TakeCancelled(const QJsonValue& id) {
    const std::lock_guard lock(m_mutex);
    return m_cancelled.remove(IdKey(id));
}

void MessageReader::read() {
    MessageSplitter splitter;
    QByteArray block(1 << 16, Qt::Uninitialized);
    while (true) {
        const ssize_t got = ::read(m_fd, block.data(), std::size_t(block.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        splitter.Append(block.left(qsizetype(got)));
        while (std::optional<IncomingMessage> message = splitter.Next()) {
            // This quick search spares other messages the parsing here. The method is still
            // compared afterwards, because a document's text can contain the same words.
            if (message->body.contains("$/cancelRequest")) {
                const QJsonObject object = QJsonDocument::fromJson(message->body).object();
                if (object.value(QLatin1String("method")) == QLatin1String("$/cancelRequest")) {
                    const std::lock_guard lock(m_mutex);
                    m_cancelled.insert(IdKey(object.value(QLatin1String("params"))
                                                 .toObject()
                                                 .value(QLatin1String("id"))));
                }
            }
            QMetaObject::invokeMethod(
                this, [this, m = std::move(*message)] { emit messageArrived(m); },
                Qt::QueuedConnection);
        }
    }
    // Queued in the same way as the messages, and so delivered after the last of them.
    QMetaObject::invokeMethod(
        this, [this] { emit ended(); }, Qt::QueuedConnection);
}
