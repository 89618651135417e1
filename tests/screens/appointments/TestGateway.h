#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// The SMS gateway on this machine: records every request it is sent and answers each with the
// status it was given, or never (status 0), holding the connection open; with Trickling it
// answers 200 and then its body one byte every 100 ms, taking seconds; with Late it answers
// 200 OK half a second after the request came in.
class TestGateway : public QObject
{
public:
    struct Request
    {
        QByteArray line;                      // "POST /path HTTP/1.1"
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    static constexpr int Trickling = -1;
    static constexpr int Late = -2;

    TestGateway(int status, const QByteArray &reason)
        : m_status(status)
        , m_reason(reason)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("the test gateway cannot listen");
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QList<Request> requests;

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        request.line = lines.first().trimmed();
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.clear();
        requests << request;
        if (m_status == 0)
            return;
        if (m_status == Trickling) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n");
            trickle(socket, QByteArray(60, 'x'));
            return;
        }
        if (m_status == Late) {
            QTimer::singleShot(500, socket, [socket] { answer(socket, 200, "OK"); });
            return;
        }
        answer(socket, m_status, m_reason);
    }

    static void answer(QTcpSocket *socket, int status, const QByteArray &reason)
    {
        socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    void trickle(QTcpSocket *socket, const QByteArray &answer)
    {
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent = 0]() mutable {
            socket->write(answer.mid(sent++, 1));
            if (sent == answer.size())
                timer->stop();
        });
        timer->start(100);
    }

    QTcpServer m_server;
    int m_status;
    QByteArray m_reason;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
