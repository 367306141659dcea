#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QRandomGenerator>
#include <QUdpSocket>

// A name server on a loopback address that denies every domain ("no such
// domain"); it knows the top-level domains only when told to (a resolver cut
// off from the network denies those too). Name servers are asked on port 53,
// so it needs the right to listen there; isRunning() says whether it got it.
class FakeNameServer {
public:
    // Without an address it takes a loopback address of its own.
    explicit FakeNameServer(const QHostAddress& address = {}, bool knowsTopLevels = false)
        : m_knowsTopLevels(knowsTopLevels)
    {
        for (int attempt = 0; attempt < 20 && !m_running; ++attempt) {
            m_address = address.isNull() ? unusedLoopback() : address;
            m_running = m_socket.bind(m_address, 53);
            if (!address.isNull())
                break;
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
            const int type = (quint8(data.at(end - 4)) << 8) | quint8(data.at(end - 3));
            const bool known = m_knowsTopLevels && type == 2; // the name servers of a top-level domain
            QByteArray reply = data.left(end);
            reply[2] = char(0x81);               // a response to a recursive query
            reply[3] = char(known ? 0x80 : 0x83); // recursion available; found, or no such domain
            reply[4] = 0;
            reply[5] = 1; // the one question
            reply[6] = 0;
            reply[7] = char(known ? 1 : 0);
            reply[8] = reply[9] = reply[10] = reply[11] = 0;
            if (known) {
                const QByteArray host("\x01" "a" "\x03" "nic" "\x00", 7);
                reply += QByteArray("\xc0\x0c\x00\x02\x00\x01\x00\x00\x0e\x10\x00", 11);
                reply += char(host.size());
                reply += host;
            }
            m_socket.writeDatagram(reply, query.senderAddress(), quint16(query.senderPort()));
        }
    }

    QUdpSocket m_socket;
    QHostAddress m_address;
    bool m_knowsTopLevels;
    bool m_running = false;
};
