/*
 * Checks HTTP downloading and a few small text helpers, using a throwaway server on the loopback
 * address. A download test starts a OneShotServer, hands its host() to the blocking call under
 * test and only then asks for requestLine(), which waits for the server thread to end. The server
 * answers a single connection, so every request needs a new instance.
 */
#include "core/CDString.h"
#include "core/MInet.h"

#include "ReportRecorder.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A proxy set in the environment must not take the local test server's requests.
const bool localNotProxied = qputenv("no_proxy", "127.0.0.1,localhost");

// Serves one HTTP request on 127.0.0.1 from its own thread (the download blocks the
// calling thread) and remembers the request line.
class OneShotServer {
public:
    OneShotServer(QByteArray status, QByteArray body)
    {
        // The promise carries the chosen port from the server thread back to this constructor.
        // Because the constructor waits for it, and it is set after listen(), a client can connect
        // as soon as the object exists.
        std::promise<quint16> port;
        auto portReady = port.get_future();
        m_thread = std::thread([this, status, body, port = std::move(port)]() mutable {
            QTcpServer server;
            // Port 0 lets the system pick a free port, so runs side by side do not collide.
            server.listen(QHostAddress::LocalHost, 0);
            port.set_value(server.serverPort());
            // Without this limit a test whose client never connects would hang in the join. After
            // ten seconds the thread ends and the request line stays empty.
            if (!server.waitForNewConnection(10000))
                return;
            QTcpSocket* socket = server.nextPendingConnection();
            QByteArray request;
            // The request may arrive in several pieces, so reading goes on until the blank line
            // that ends the headers.
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(10000))
                request += socket->readAll();
            m_requestLine = request.left(request.indexOf("\r\n"));
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->waitForBytesWritten(10000);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(10000);
        });
        m_port = portReady.get();
    }
    ~OneShotServer()
    {
        // After requestLine() the thread is already joined and a second join would throw. Without
        // any join, destroying the std::thread would terminate the program.
        if (m_thread.joinable())
            m_thread.join();
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QByteArray requestLine()
    {
        // The join makes sure the server thread has finished writing m_requestLine before it is
        // read. It also means this can be called only once per server.
        m_thread.join();
        return m_requestLine;
    }

private:
    std::thread m_thread;
    quint16 m_port = 0;
    QByteArray m_requestLine;
};

} // namespace

TEST(MInet, DownloadsAWholeDocumentAsWindows1252Text)
{
    QByteArray body;
    // The bytes run from 1 to 255 over and over, with 'x' in place of 0. So index 0x80 holds byte
    // 0x80, which is the euro sign in Windows-1252, while 0xF1 has the same code there and in
    // Unicode.
    for (int i = 0; i < 5000; ++i)
        body.append(static_cast<char>(i % 256 == 0 ? 'x' : i % 256));
    OneShotServer server("200 OK", body);
    const QString text = MInet::DownloadFTPFile(QStringLiteral("http://") + server.host() + "/doc.txt");
    EXPECT_EQ(text.size(), 5000);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0xF1), QChar(0xF1));
    EXPECT_EQ(server.requestLine(), QByteArray("GET /doc.txt HTTP/1.1"));
}

TEST(MInet, LoadHttpJoinsHostAndFileWithOneSlash)
{
    OneShotServer server("200 OK", "[b]Hola[/b]");
    CDString page;
    // The text from before the load must be replaced, not added to.
    page.append(QStringLiteral("old"));
    page.loadHTTP(server.host() + "/", QStringLiteral("/captions/tip.txt"));
    EXPECT_EQ(page.toString(), QStringLiteral("[b]Hola[/b]"));
    EXPECT_EQ(server.requestLine(), QByteArray("GET /captions/tip.txt HTTP/1.1"));
}

TEST(MInet, GivesNothingForWhatCannotBeFetched)
{
    TestSupport::ReportRecorder recorder;
    {
        OneShotServer server("404 Not Found", "<html>missing</html>");
        EXPECT_EQ(MInet::DownloadFTPFile(QStringLiteral("http://") + server.host() + "/x"), QString());
    }
    // Port 1 on the local machine refuses at once; other schemes are never read.
    EXPECT_EQ(MInet::DownloadFTPFile(QStringLiteral("http://127.0.0.1:1/x")), QString());
    EXPECT_EQ(MInet::DownloadFTPFile(QStringLiteral("file:///etc/hostname")), QString());
    EXPECT_EQ(MInet::DownloadFTPFile(QStringLiteral("ftp://127.0.0.1:1/x")), QString());
    EXPECT_EQ(MInet::DownloadFTPFile(QString()), QString());
    EXPECT_TRUE(recorder.reports().empty());
}

TEST(MInet, SmallTextHelpers)
{
    EXPECT_EQ(MInet::FwdSlash(QStringLiteral("a\\b\\c")), QStringLiteral("a/b/c"));
    EXPECT_EQ(MInet::BackSlash(QStringLiteral("a/b/c")), QStringLiteral("a\\b\\c"));
    EXPECT_EQ(MInet::RightPath(QStringLiteral("dir")), QStringLiteral("dir\\"));
    EXPECT_EQ(MInet::RightPath(QStringLiteral("dir/")), QStringLiteral("dir/"));
    EXPECT_EQ(MInet::RightPath(QStringLiteral("dir\\")), QStringLiteral("dir\\"));
    // The text is cut at the first null character, so what follows it is dropped too.
    EXPECT_EQ(MInet::StripNull(QStringLiteral("abc") + QChar(0) + QStringLiteral("junk")), QStringLiteral("abc"));
    EXPECT_EQ(MInet::StripNull(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(MInet::TranslateErrorCode(12007), QStringLiteral("The server name could not be resolved."));
    EXPECT_EQ(MInet::TranslateErrorCode(12032), QStringLiteral("Error details not available."));
}
