#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QRandomGenerator>
#include <QUdpSocket>

// A name server on a loopback address of its own that answers every question
// "no such domain". Name servers are asked on port 53, so it needs the right to
// listen there; isRunning() says whether it got it.
class FakeNameServer {
public:
    FakeNameServer()
    {
        for (int attempt = 0; attempt < 20 && !m_running; ++attempt) {
            m_address = unusedLoopback();
            m_running = m_socket.bind(m_address, 53);
        }
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { answer(); });
    }

    bool isRunning() const { return m_running; }
    QString address() const { return m_address.toString(); }

    // A loopback address that nothing is likely to listen on: a name server
    // there gives no answer.
    static QHostAddress unusedLoopback()
    {
        auto* random = QRandomGenerator::global();
        return QHostAddress((127u << 24) | (random->bounded(1u, 255u) << 16) | (random->bounded(1u, 255u) << 8)
                            | random->bounded(2u, 255u));
    }

private:
    void answer()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram query = m_socket.receiveDatagram();
            const QByteArray data = query.data();
            if (data.size() < 12)
                continue;
            // The question: its name (length-prefixed labels up to a zero byte), type and class.
            qsizetype end = 12;
            while (end < data.size() && data.at(end) != 0)
                end += 1 + quint8(data.at(end));
            end += 5;
            if (end > data.size())
                continue;
            QByteArray reply = data.left(end);
            reply[2] = char(0x80 | (data.at(2) & 0x79)); // a response, with the query's opcode and RD
            reply[3] = char(0x80 | 3);                   // recursion available; no such domain
            for (int i = 4; i < 12; ++i)
                reply[i] = 0;
            reply[5] = 1; // the one question, no records
            m_socket.writeDatagram(reply, query.senderAddress(), quint16(query.senderPort()));
        }
    }

    QUdpSocket m_socket;
    QHostAddress m_address;
    bool m_running = false;
};
