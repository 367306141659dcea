#include "FakeNameServer.h"
#include "SmtpTestServer.h"

#include "core/GString.h"

#include "platform/mailer/CMailSender.h"
#include "platform/mailer/CUnavailableMailSender.h"
#include "platform/mailer/GMailDetail.h"

#include <QDnsLookup>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Everything one send told its caller.
struct SendRecord {
    bool started = false;
    std::vector<int> statuses;
    std::vector<int> percents;
    int completions = 0;
    CMailError error;
};

// Sends and waits for the completion (at most waitMs), then a little longer to
// catch a second completion that must not come.
SendRecord sendAndWait(IMailSender& sender, const CMailMessage& message, int waitMs = 30000)
{
    SendRecord record;
    QEventLoop loop;
    QObject context;
    QObject::connect(&sender, &IMailSender::EmailStatusChanged, &context,
                     [&](int status, const CMailMessage&) { record.statuses.push_back(status); });
    QObject::connect(&sender, &IMailSender::ProgressChanged, &context,
                     [&](qint64, qint64, int percent) { record.percents.push_back(percent); });
    QObject::connect(&sender, &IMailSender::SendCompleted, &context, [&](const CMailError& error) {
        ++record.completions;
        record.error = error;
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    record.started = sender.send(message);
    if (record.started && record.completions == 0)
        loop.exec();
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
    return record;
}

QString fullText(const CMailError& error)
{
    QString text = error.Description() + QStringLiteral(" [") + error.Detail() + QLatin1Char(']');
    for (auto p = error.Previous(); p; p = p->Previous())
        text += QStringLiteral(" | ") + p->Description();
    return text;
}

CMailMessage simpleMessage(const QString& to = QStringLiteral("ana@example.org"))
{
    CMailMessage m;
    m.setFrom(QStringLiteral("pepe@example.com"));
    m.setTo(to);
    m.setSubject(QStringLiteral("Hola"));
    m.setTextBody(QStringLiteral("Buenos días"));
    return m;
}

class MailSenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new SmtpTestServer(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_server->isRunning()) << s_server->errors().toStdString(); }

    // A sender for the test server, trusting its certificate; a login when asked.
    std::unique_ptr<CMailSender> makeSender(const QString& user = {}, const QString& password = {})
    {
        auto sender = std::make_unique<CMailSender>();
        sender->setHost(s_server->host());
        sender->setCaFile(s_server->certificate());
        sender->setUser(user);
        sender->setPassword(password);
        sender->setTimeout(10);
        return sender;
    }

    static SmtpTestServer* s_server;
    QTemporaryDir m_dir;
};
SmtpTestServer* MailSenderTest::s_server = nullptr;

TEST_F(MailSenderTest, DeliversHeadersBothBodiesAndAttachmentsOverStartTlsWithLogin)
{
    // Bytes of every value, and a name with accents and blanks.
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary += static_cast<char>((i * 7 + i / 256) % 256);
    const QString binaryPath = m_dir.filePath(QStringLiteral("currículo de José.pdf"));
    const QString textPath = m_dir.filePath(QStringLiteral("carta.txt"));
    const QByteArray textBytes("línea 1\nlínea 2\r\n.punto al principio\n");
    for (const auto& [path, bytes] : {std::pair{binaryPath, binary}, std::pair{textPath, textBytes}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    CMailMessage m;
    m.setFrom(QStringLiteral("jose@example.com"));
    m.setSenderName(QStringLiteral("José Núñez \"Pepe\""));
    m.setTo(QStringLiteral("empresa@example.org"));
    m.setReplyTo(QStringLiteral("respuestas@example.com"));
    const QString subject = QStringLiteral("Candidatura: técnico de señalización — ✓ 日本語 y una línea bastante larga");
    m.setSubject(subject);
    const QString text = QStringLiteral("Estimados señores:\n\n.Una línea que empieza con punto.\n") +
                         QString(200, QLatin1Char('x')) + QStringLiteral("\nUn saludo, José");
    const QString html = QStringLiteral("<html><body><p>Estimados <b>señores</b>:</p><p>Un saludo, José</p></body></html>");
    m.setTextBody(text);
    m.setHtmlBody(html);
    m.setContentType(CMailMessage::TextAndHtml);
    m.addAttachment(binaryPath);
    m.addAttachment(textPath);
    m.setMailer(QStringLiteral("Brandelmosquin"));
    m.setIdText(QStringLiteral("prueba"));

    const int before = s_server->count();
    auto sender = makeSender(QStringLiteral("user"), QStringLiteral("secret"));
    const SendRecord r = sendAndWait(*sender, m);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.completions, 1);
    ASSERT_EQ(r.error.Number(), 0) << fullText(r.error).toStdString();
    ASSERT_EQ(s_server->count(), before + 1);
    const int n = before + 1;

    const QJsonObject d = s_server->described(n);
    const QJsonObject headers = d.value(QStringLiteral("headers")).toObject();
    EXPECT_EQ(headers.value(QStringLiteral("X-Was-TLS")).toString(), QStringLiteral("yes"));
    EXPECT_EQ(headers.value(QStringLiteral("X-Was-Auth")).toString(), QStringLiteral("yes"));
    EXPECT_EQ(headers.value(QStringLiteral("X-Envelope-From")).toString(), QStringLiteral("jose@example.com"));
    EXPECT_EQ(headers.value(QStringLiteral("X-Envelope-To")).toString(), QStringLiteral("empresa@example.org"));
    EXPECT_EQ(headers.value(QStringLiteral("Subject")).toString(), subject);
    EXPECT_EQ(d.value(QStringLiteral("from_name")).toString(), QStringLiteral("José Núñez \"Pepe\""));
    EXPECT_EQ(d.value(QStringLiteral("from_address")).toString(), QStringLiteral("jose@example.com"));
    EXPECT_EQ(headers.value(QStringLiteral("To")).toString(), QStringLiteral("empresa@example.org"));
    EXPECT_EQ(headers.value(QStringLiteral("Reply-To")).toString(), QStringLiteral("respuestas@example.com"));
    EXPECT_EQ(headers.value(QStringLiteral("X-Mailer")).toString(), QStringLiteral("Brandelmosquin"));
    EXPECT_TRUE(headers.value(QStringLiteral("Message-ID")).toString().endsWith(QStringLiteral("@example.com>")));
    EXPECT_FALSE(headers.value(QStringLiteral("Date")).toString().isEmpty());
    EXPECT_EQ(d.value(QStringLiteral("content_type")).toString(), QStringLiteral("multipart/mixed"));
    EXPECT_TRUE(d.value(QStringLiteral("parts")).toArray().contains(QStringLiteral("multipart/alternative")));
    // Bodies go out with CR LF line ends.
    EXPECT_EQ(d.value(QStringLiteral("text")).toString().replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed(), text);
    EXPECT_EQ(d.value(QStringLiteral("html")).toString().replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed(), html);
    // Only the raw header lines: nothing of the text above reaches them unencoded.
    const QByteArray raw = s_server->raw(n);
    EXPECT_FALSE(raw.left(raw.indexOf("\r\n\r\n")).contains("Jos\xc3\xa9"));

    const QJsonArray attachments = d.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments.at(0).toObject().value(QStringLiteral("filename")).toString(),
              QStringLiteral("currículo de José.pdf"));
    EXPECT_EQ(attachments.at(0).toObject().value(QStringLiteral("content_type")).toString(),
              QStringLiteral("application/pdf"));
    EXPECT_EQ(attachments.at(1).toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("carta.txt"));
    EXPECT_TRUE(s_server->attachment(n, 0) == binary);
    EXPECT_TRUE(s_server->attachment(n, 1) == textBytes);

    // Progress only grows and ends at 100; the statuses run in order and end finished.
    ASSERT_FALSE(r.percents.empty());
    EXPECT_TRUE(std::is_sorted(r.percents.begin(), r.percents.end()));
    EXPECT_EQ(r.percents.back(), 100);
    EXPECT_GT(r.percents.size(), 1u);
    const std::vector<int> expected{IMailSender::Started, IMailSender::Connecting, IMailSender::Authorising,
                                    IMailSender::Sending, IMailSender::Disconnecting, IMailSender::Finished};
    EXPECT_EQ(r.statuses, expected);
}

TEST_F(MailSenderTest, SendsTheBodiesTheContentTypeAsksFor)
{
    struct Case {
        qint32 contentType;
        const char* top;
        bool text;
        bool html;
    };
    const Case cases[] = {
        {CMailMessage::Text, "text/plain", true, false},
        {CMailMessage::Html, "text/html", false, true},
        {CMailMessage::TextAndHtml, "multipart/alternative", true, true},
    };
    auto sender = makeSender();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        CMailMessage m = simpleMessage();
        m.setTextBody(QStringLiteral("texto"));
        m.setHtmlBody(QStringLiteral("<p>html</p>"));
        m.setContentType(c.contentType);
        const int before = s_server->count();
        const SendRecord r = sendAndWait(*sender, m);
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.error.Number(), 0) << fullText(r.error).toStdString();
        const QJsonObject d = s_server->described(before + 1);
        EXPECT_TRUE(d.value(QStringLiteral("parts")).toArray().contains(QString::fromLatin1(c.top)));
        EXPECT_EQ(d.value(QStringLiteral("text")).isString(), c.text);
        EXPECT_EQ(d.value(QStringLiteral("html")).isString(), c.html);
        // Without a login the session still went encrypted, as the server offers it.
        EXPECT_EQ(d.value(QStringLiteral("headers")).toObject().value(QStringLiteral("X-Was-Auth")).toString(),
                  QStringLiteral("no"));
        EXPECT_EQ(d.value(QStringLiteral("headers")).toObject().value(QStringLiteral("X-Was-TLS")).toString(),
                  QStringLiteral("yes"));
    }
}

TEST_F(MailSenderTest, RefusalsCarryTheServersReplyCode)
{
    struct Case {
        const char* to;
        const char* user;
        const char* password;
        qint32 number;
        const char* detail;
        bool recipientRefused;
    };
    const Case cases[] = {
        {"refuse.me@example.org", "", "", 550, "550 5.1.1 Mailbox unavailable", true},
        // A reply of several lines: every line carries the code, the last one ends it.
        {"refuse.multi@example.org", "", "", 550,
         "550 5.1.1 The email account that you tried to reach does not exist. 5.1.1 Please double-check", true},
        {"ana@example.org", "user", "wrong", 535, "535", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const int before = s_server->count();
        auto sender = makeSender(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        const SendRecord r = sendAndWait(*sender, simpleMessage(QString::fromLatin1(c.to)));
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.error.Number(), c.number) << fullText(r.error).toStdString();
        // The program's own words first; the server's, as it said them, in the detail.
        EXPECT_TRUE(r.error.Detail().contains(QLatin1String(c.detail))) << r.error.Detail().toStdString();
        EXPECT_FALSE(r.error.Description().contains(QLatin1String("account"))) << r.error.Description().toStdString();
        EXPECT_EQ(r.error.RefusedRecipient(), c.recipientRefused ? QString::fromLatin1(c.to) : QString());
        if (c.recipientRefused)
            EXPECT_EQ(r.error.Description(), GString::rcString(48100).replace(QLatin1String("%1"), QLatin1String(c.to)));
        EXPECT_EQ(s_server->count(), before);
        EXPECT_EQ(r.statuses.back(), IMailSender::Finished);
    }
}

TEST_F(MailSenderTest, ServerCertificateIsAlwaysVerified)
{
    auto sender = makeSender();
    sender->setCaFile(QString());
    const int before = s_server->count();
    const SendRecord r = sendAndWait(*sender, simpleMessage());
    EXPECT_EQ(r.completions, 1);
    EXPECT_NE(r.error.Number(), 0);
    EXPECT_EQ(s_server->count(), before);
}

TEST_F(MailSenderTest, LoginIsNeverSentWithoutEncryption)
{
    SmtpTestServer plain({QStringLiteral("--no-tls")});
    ASSERT_TRUE(plain.isRunning()) << plain.errors().toStdString();
    CMailSender sender;
    sender.setHost(plain.host());
    sender.setUser(QStringLiteral("user"));
    sender.setPassword(QStringLiteral("secret"));
    sender.setTimeout(10);
    const SendRecord r = sendAndWait(sender, simpleMessage());
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(r.error.Number(), CMailError::TransportBase + 64) << fullText(r.error).toStdString();
    EXPECT_EQ(plain.count(), 0);
    EXPECT_TRUE(std::find(r.statuses.begin(), r.statuses.end(), IMailSender::Authorising) == r.statuses.end());

    // Without a login the same server takes the mail in the clear.
    CMailSender open;
    open.setHost(plain.host());
    open.setTimeout(10);
    EXPECT_EQ(sendAndWait(open, simpleMessage()).error.Number(), 0);
    EXPECT_EQ(plain.count(), 1);
}

TEST_F(MailSenderTest, HeaderTextCannotAddHeaders)
{
    CMailMessage m = simpleMessage();
    m.setSubject(QStringLiteral("Hola\r\nBcc: otro@example.net"));
    m.setSenderName(QStringLiteral("Pepe\r\nX-Evil: 1"));
    const int before = s_server->count();
    auto sender = makeSender();
    ASSERT_EQ(sendAndWait(*sender, m).error.Number(), 0);
    const QJsonObject d = s_server->described(before + 1);
    const QJsonArray names = d.value(QStringLiteral("header_names")).toArray();
    EXPECT_FALSE(names.contains(QStringLiteral("Bcc")));
    EXPECT_FALSE(names.contains(QStringLiteral("X-Evil")));
    EXPECT_EQ(d.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Subject")).toString(),
              QStringLiteral("Hola  Bcc: otro@example.net"));
}

// A header of the raw message unfolded, its encoded words decoded as RFC 2047 says
// (the whitespace between two of them dropped), a quoted name unquoted.
QString decodedHeader(const QByteArray& raw, const QByteArray& name)
{
    const QByteArray head = raw.left(raw.indexOf("\r\n\r\n") + 2);
    const qsizetype start = head.indexOf("\r\n" + name + ":") + 2;
    qsizetype end = start;
    while ((end = head.indexOf("\r\n", end + 1)) >= 0 && end + 2 < head.size()
           && (head.at(end + 2) == ' ' || head.at(end + 2) == '\t')) {
    }
    QByteArray value = head.mid(start + name.size() + 1, end - start - name.size() - 1).replace("\r\n", "").trimmed();
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=(\\s*(?==\\?))?"));
    QString text = QString::fromLatin1(value);
    QString out;
    qsizetype at = 0;
    auto matches = word.globalMatch(text);
    while (matches.hasNext()) {
        const auto m = matches.next();
        out += text.mid(at, m.capturedStart() - at);
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    out += text.mid(at);
    if (out.startsWith(QLatin1Char('"'))) {
        const qsizetype close = out.lastIndexOf(QLatin1Char('"'));
        out = out.mid(1, close - 1).replace(QLatin1String("\\\""), QLatin1String("\"")) + out.mid(close + 1);
    }
    return out;
}

TEST_F(MailSenderTest, HeaderLinesAreFoldedAndReadBackAsTyped)
{
    QString sentence;
    while (sentence.size() < 1200)
        sentence += QStringLiteral("Candidatura al puesto de tecnico ");
    sentence = sentence.left(1200).trimmed();
    struct Case {
        const char* row;
        QString subject;
        QString name;
        QString file;
    };
    const Case cases[] = {
        {"long plain subject", sentence, QStringLiteral("Ana Gil"), QStringLiteral("cv.pdf")},
        {"one very long word", QString(1100, QLatin1Char('x')), QStringLiteral("Ana Gil"), QStringLiteral("cv.pdf")},
        {"accents everywhere",
         QStringLiteral("Candidatura para el puesto de técnico de señalización ferroviaria en Logroño ").repeated(3).trimmed(),
         QStringLiteral("José María Fernández de la Peña y Rodríguez-Núñez Castellanos de Ávila"),
         QStringLiteral("Carta de presentación para la candidatura al puesto de técnico de mantenimiento — versión definitiva.pdf")},
        {"long plain name", QStringLiteral("Hola"),
         QStringLiteral("Maria Antonia de los Santos Fernandez-Castellanos y Gutierrez de la Concha Ruiz"),
         QStringLiteral("Curriculum vitae de Maria Antonia de los Santos Fernandez-Castellanos y Gutierrez.pdf")},
    };
    static const QRegularExpression encodedWord(QStringLiteral("=\\?[^?]+\\?[BbQq]\\?[^?]*\\?="));
    auto sender = makeSender();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString path = m_dir.filePath(c.file);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 prueba");
        f.close();
        CMailMessage m = simpleMessage();
        m.setSubject(c.subject);
        m.setSenderName(c.name);
        m.addAttachment(path);
        const int before = s_server->count();
        ASSERT_EQ(sendAndWait(*sender, m).error.Number(), 0);
        const QByteArray raw = s_server->raw(before + 1);
        for (const QByteArray& line : raw.split('\n')) {
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            const QString text = QString::fromLatin1(l);
            if (l.contains("=?")) {
                EXPECT_LE(l.size(), 76) << l.constData();
                auto words = encodedWord.globalMatch(text);
                while (words.hasNext())
                    EXPECT_LE(words.next().capturedLength(), 75) << l.constData();
            } else if (l.contains("; boundary=") || l.contains("name=\"")) {
                // The transfer library names its own boundaries, and a file's plain name
                // stands whole: longer, never near the limit.
                EXPECT_LE(l.size(), 998) << l.constData();
            } else {
                EXPECT_LE(l.size(), 78) << l.constData();
            }
        }
        // A mail reader unfolds and decodes them to what was typed.
        const QJsonObject d = s_server->described(before + 1);
        EXPECT_EQ(d.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Subject")).toString(), c.subject);
        // Whitespace between two encoded words is no text (RFC 2047), so a name is cut
        // only after a blank it keeps; a reader that keeps that whitespace too shows
        // no more than a doubled blank.
        EXPECT_EQ(decodedHeader(raw, "From"), QStringLiteral("%1 <%2>").arg(c.name, m.From()));
        EXPECT_EQ(d.value(QStringLiteral("from_name")).toString().simplified(), c.name);
        EXPECT_EQ(d.value(QStringLiteral("from_address")).toString(), m.From());
        const QJsonArray files = d.value(QStringLiteral("attachments")).toArray();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.at(0).toObject().value(QStringLiteral("filename")).toString(), c.file);
    }
}

// An old mail reader that knows only the plain name shows the letters without
// their accents, never a "_" for each accented letter, and the whole name however
// long; the name is given in the type too. A reader of the full name gets it whole.
TEST_F(MailSenderTest, APlainAttachmentNameDropsOnlyTheAccents)
{
    struct Case {
        QString file;
        QByteArray plain;
    };
    const Case cases[] = {
        {QStringLiteral("Begoña Martínez Ibáñez - Currículo.pdf"), "Begona Martinez Ibanez - Curriculo.pdf"},
        {QStringLiteral("Çelik Ãrvåg - Carta de presentación.pdf"), "Celik Arvag - Carta de presentacion.pdf"},
        // Letters with no plain form, quotes and backslashes stand as "_".
        {QStringLiteral("Łucja \"Ola\" Żak.pdf"), "_ucja _Ola_ Zak.pdf"},
        // Longer than a header line: nothing cut, inside a word or elsewhere.
        {QStringLiteral("María de las Mercedes Fernández-Castellanos y Gutiérrez de la Concha - Carta de presentación.pdf"),
         "Maria de las Mercedes Fernandez-Castellanos y Gutierrez de la Concha - Carta de presentacion.pdf"},
    };
    auto sender = makeSender();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = m_dir.filePath(c.file);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 prueba");
        f.close();
        CMailMessage m = simpleMessage();
        m.addAttachment(path);
        const int before = s_server->count();
        ASSERT_EQ(sendAndWait(*sender, m).error.Number(), 0);
        const QByteArray raw = s_server->raw(before + 1);
        EXPECT_TRUE(raw.contains(" filename=\"" + c.plain + "\"")) << raw.constData();
        EXPECT_TRUE(raw.contains(" name=\"" + c.plain + "\"")) << raw.constData();
        const QJsonArray files = s_server->described(before + 1).value(QStringLiteral("attachments")).toArray();
        ASSERT_EQ(files.size(), 1);
        const QJsonObject file = files.at(0).toObject();
        EXPECT_EQ(file.value(QStringLiteral("filename")).toString(), c.file);
        EXPECT_EQ(file.value(QStringLiteral("type_name")).toString(), c.file);
        EXPECT_EQ(file.value(QStringLiteral("content_type")).toString(), QStringLiteral("application/pdf"));
    }
}

TEST_F(MailSenderTest, BadMessagesEndAtOnceWithOneCompletion)
{
    struct Case {
        const char* from;
        const char* to;
        const char* attachment;
        qint32 number;
    };
    const Case cases[] = {
        {"pepe@example.com", "", nullptr, CMailError::BadAddress},
        {"pepe@example.com", "ana@example.org\r\nRCPT TO:<x@y.z>", nullptr, CMailError::BadAddress},
        {"pepe@example.com", "ana perez@example.org", nullptr, CMailError::BadAddress},
        {"pepe@example.com", "<ana@example.org>", nullptr, CMailError::BadAddress},
        {"pepe@example.com", "ana@", nullptr, CMailError::BadAddress},
        {"", "ana@example.org", nullptr, CMailError::BadAddress},
        {"pepe@example.com", "ana@example.org", "no-such-file.pdf", CMailError::MissingAttachment},
    };
    auto sender = makeSender();
    const int before = s_server->count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CMailMessage m = simpleMessage(QString::fromLatin1(c.to));
        m.setFrom(QString::fromLatin1(c.from));
        if (c.attachment)
            m.addAttachment(m_dir.filePath(QString::fromLatin1(c.attachment)));
        const SendRecord r = sendAndWait(*sender, m);
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.error.Number(), c.number);
        EXPECT_FALSE(r.error.Description().isEmpty());
    }
    EXPECT_EQ(s_server->count(), before);
}

TEST_F(MailSenderTest, SilentServerTimesOutAndClosedPortFails)
{
    QTcpServer silent; // listens, never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();

    struct Case {
        QString host;
        qint32 number;
        int text;
        int detail;
    };
    const Case cases[] = {
        {QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), CMailError::TransportBase + 28, 43603, 48134},
        {QStringLiteral("127.0.0.1:%1").arg(closedPort), CMailError::TransportBase + 7, 43602, 48132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        CMailSender sender;
        sender.setHost(c.host);
        sender.setTimeout(1);
        QElapsedTimer clock;
        clock.start();
        const SendRecord r = sendAndWait(sender, simpleMessage(), 15000);
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.error.Number(), c.number) << fullText(r.error).toStdString();
        // Spanish only, saying what to check; the library's English text is the detail.
        // A port nobody answers on is named with the address.
        EXPECT_EQ(r.error.Description(), GString::rcString(c.text)
                                             .replace(QLatin1String("%1"), QStringLiteral("127.0.0.1"))
                                             .replace(QLatin1String("%2"), c.host.section(QLatin1Char(':'), 1)));
        // The detail too, with the library's code for support.
        EXPECT_TRUE(r.error.Detail().startsWith(GString::rcString(c.detail) + QStringLiteral(" (libcurl ")))
            << r.error.Detail().toStdString();
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

// A domain the name server says does not exist is an address written wrong; a
// name server that does not answer says nothing of the address.
TEST_F(MailSenderTest, DirectDeliveryWithoutMailServerFails)
{
    FakeNameServer nameServer;
    struct Case {
        const char* what;
        QString resolver;
        qint32 number;
        int text;
    };
    const Case cases[] = {
        {"no answer", FakeNameServer::unusedLoopback().toString(), CMailError::LookupFailed, 48120},
        {"no such domain", nameServer.address(), CMailError::NoMailServer, 43601},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.number == CMailError::NoMailServer && !nameServer.isRunning())
            GTEST_SKIP() << "no right to listen on port 53 for a name server";
        CMailSender sender; // no host: the recipient's mail server
        sender.addResolver(c.resolver);
        sender.setTimeout(3);
        const SendRecord r = sendAndWait(sender, simpleMessage(QStringLiteral("ana@nowhere.invalid")), 20000);
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.error.Number(), c.number) << fullText(r.error).toStdString();
        EXPECT_EQ(r.error.Description(), GString::rcString(c.text).replace(QLatin1String("%1"), QStringLiteral("nowhere.invalid")));
        ASSERT_GE(r.statuses.size(), 2u);
        EXPECT_EQ(r.statuses.at(1), IMailSender::DnsLookup);
    }
}

TEST_F(MailSenderTest, OneSendAtATimeAndDroppingASenderMidSendStopsIt)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto sender = std::make_unique<CMailSender>();
    sender->setHost(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    sender->setTimeout(30);
    int completions = 0;
    QObject::connect(sender.get(), &IMailSender::SendCompleted, [&](const CMailError&) { ++completions; });
    ASSERT_TRUE(sender->send(simpleMessage()));
    EXPECT_TRUE(sender->isBusy());
    EXPECT_FALSE(sender->send(simpleMessage()));
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    QElapsedTimer clock;
    clock.start();
    sender.reset();
    EXPECT_LT(clock.elapsed(), 5000);
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(completions, 0);
}

TEST_F(MailSenderTest, AMessageCanBeSentAgainFromTheCompletion)
{
    auto sender = makeSender();
    const int before = s_server->count();
    int completions = 0;
    QEventLoop loop;
    QObject::connect(sender.get(), &IMailSender::SendCompleted, [&](const CMailError& e) {
        EXPECT_EQ(e.Number(), 0);
        if (++completions == 1)
            EXPECT_TRUE(sender->send(simpleMessage()));
        else
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(sender->send(simpleMessage()));
    loop.exec();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(s_server->count(), before + 2);
}

// The detail line names in Spanish what the library met, keeping its code and the
// system's error number; a server's refusal stays in the server's words, with the
// command it answered; a case not foreseen keeps the library's own words.
TEST(MailDetail, KnownFailuresInSpanishWithTheirCodes)
{
    struct Case {
        CURLcode code;
        const char* library;
        const char* reply;
        const char* command;
        const char* expected;
    };
    const Case cases[] = {
        {CURLE_RECV_ERROR, "response reading failed (errno: 115)", "", "",
         "se cortó la conexión mientras se esperaba la respuesta del servidor (libcurl 56, errno 115)"},
        {CURLE_COULDNT_CONNECT, "Failed to connect to 127.0.0.1 port 25 after 0 ms: Couldn't connect to server", "", "",
         "no se pudo abrir la conexión con el servidor (libcurl 7)"},
        {CURLE_OPERATION_TIMEDOUT, "Operation timed out after 60000 milliseconds with 0 bytes received", "", "",
         "el servidor no respondió a tiempo (libcurl 28)"},
        {CURLE_PEER_FAILED_VERIFICATION, "SSL: certificate subject name 'a' does not match target host name 'b'", "", "",
         "el certificado del servidor no es válido o no es de confianza (libcurl 60)"},
        {CURLE_SEND_ERROR, "RCPT failed: 550", "550 5.1.1 Mailbox unavailable", "RCPT",
         "550 5.1.1 Mailbox unavailable (respuesta a la orden RCPT; libcurl 55)"},
        {CURLE_LOGIN_DENIED, "Authentication failed: 535", "535 5.7.8 Authentication credentials invalid", "AUTH",
         "535 5.7.8 Authentication credentials invalid (respuesta a la orden AUTH; libcurl 67)"},
        {CURLE_WEIRD_SERVER_REPLY, "Got unexpected smtp-server response: 554", "554 No service", "",
         "554 No service (libcurl 8)"},
        {CURLE_TOO_MANY_REDIRECTS, "Number of redirects hit maximum amount", "", "",
         "Number of redirects hit maximum amount (libcurl 47)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GMailDetail::transfer(c.code, QString::fromUtf8(c.library), QString::fromUtf8(c.reply),
                                        QString::fromLatin1(c.command)),
                  QString::fromUtf8(c.expected))
            << c.library;
    EXPECT_EQ(GMailDetail::lookup(QDnsLookup::NotFoundError, QStringLiteral("Non existent domain")),
              QStringLiteral("el dominio no existe"));
}

TEST(UnavailableMailSender, EndsEverySendWithItsError)
{
    CUnavailableMailSender sender(CMailError(CMailError::NotConfigured, QStringLiteral("sin configurar")));
    const SendRecord r = sendAndWait(sender, simpleMessage(), 5000);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(r.error.Number(), CMailError::NotConfigured);
    EXPECT_EQ(r.error.Description(), QStringLiteral("sin configurar"));
}

} // namespace
