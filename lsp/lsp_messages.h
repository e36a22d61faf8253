#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>

#include <mutex>
#include <optional>
#include <thread>

// The base protocol of the language server: each message a JSON body after headers, of which
// "Content-Length: N" says how many bytes the body has, ended by an empty line.

// One message as it came off the stream: its body, or why the bytes were no message.
struct IncomingMessage {
    QByteArray body;
    QString error; // the headers were faulty: the body is empty
};

// Cuts a stream of bytes into messages. Faulty headers give a message with an error and are
// passed over, so that the messages after them are read all the same.
class MessageSplitter {
public:
    void Append(const QByteArray& bytes) { m_buffer += bytes; }
    // The next whole message, or nothing until more bytes come.
    std::optional<IncomingMessage> Next();

    // Headers longer than this are no headers; a body longer than the other limit is refused.
    static constexpr qsizetype kMaxHeaders = 8192;
    static constexpr qint64 kMaxBody = 256LL * 1024 * 1024;

private:
    QByteArray m_buffer;
    qint64 m_skip = 0; // bytes of a refused body still to pass over
};

// A message with its headers, ready to be written.
QByteArray FramedMessage(const QJsonObject& message);

// The key of a request's id, for sets of ids (numbers and strings alike).
QString IdKey(const QJsonValue& id);

// Reads a file descriptor (standard input) on a thread of its own, with blocking reads, and hands
// each message to the receiver's thread through `messageArrived`; `ended` when the stream ends.
// Cancellations ("$/cancelRequest") are noted at once, so that a request still waiting is
// answered as cancelled.
class MessageReader : public QObject {
    Q_OBJECT
public:
    explicit MessageReader(int fd, QObject* parent = nullptr);
    ~MessageReader() override;

    void Start();
    // True once, when the request with this id was cancelled before it was handled.
    bool TakeCancelled(const QJsonValue& id);

signals:
    void messageArrived(const IncomingMessage& message);
    void ended();

private:
    void read();

    const int m_fd;
    std::thread m_thread;
    std::mutex m_mutex;
    QSet<QString> m_cancelled;
};
