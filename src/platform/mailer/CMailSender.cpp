#include "platform/mailer/CMailSender.h"

#include "core/GCurl.h"
#include "core/GString.h"
#include "platform/mailer/GMailDetail.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDnsLookup>
#include <QFileInfo>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

enum Strings {
    BadAddressText = 43600,
    NoMailServerText = 43601,
    CannotConnectText = 43602,
    TimedOutText = 43603,
    NoSecureConnectionText = 43604,
    LoginRefusedText = 43605,
    MessageRefusedText = 43606,
    MissingAttachmentText = 43607,
    SendFailedText = 43608,
    NoEncryptionOfferedText = 43612,
    NoLookupAnswerText = 48120,
    RecipientRefusedText = 48100,
    NoTransferLibraryText = 48880,
};

QString text(int id, const QString& arg)
{
    return GString::rcString(id).replace(QLatin1String("%1"), arg);
}

// A plain mailbox address: one "@" between a local part and a domain, and none of
// the characters that would let it leave the header or the SMTP command it goes into.
bool isPlainAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > 320)
        return false;
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || QStringLiteral("<>()[],;:\"\\").contains(c))
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    return at > 0 && at == address.lastIndexOf(QLatin1Char('@')) && at < address.size() - 1;
}

// Line breaks and NULs cannot reach a header line.
QString oneLine(QString value)
{
    for (QChar& c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0) || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return value;
}

bool isPrintableAscii(const QString& value)
{
    return std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

// Header lines as RFC 5322 and RFC 2047 ask: folded before a blank so a line keeps
// to 78 characters where it can (never near 998), and a line holding encoded words
// to 76, each encoded word at most 75.
constexpr qsizetype kFoldWidth = 78;
constexpr qsizetype kEncodedWidth = 76;
constexpr qsizetype kEncodedWordBytes = 45;  // 60 Base64 characters: a word of 72

// A header being written: the lines so far and the length of the last one.
class HeaderLine {
public:
    explicit HeaderLine(const QByteArray& name) : m_text(name + ":"), m_last(m_text.size()) {}

    // Adds the piece after a blank, on a new line when it would not fit in `width`
    // (a line is folded only before a blank and never left empty).
    void add(const QByteArray& piece, qsizetype width, bool blankFirst = true)
    {
        const QByteArray spaced = blankFirst ? " " + piece : piece;
        if (m_last + spaced.size() > width && m_last > 0 && spaced.startsWith(' ')) {
            m_text += "\r\n";
            m_last = 0;
        }
        m_text += spaced;
        m_last += spaced.size();
    }
    qsizetype room(qsizetype width) const { return width - m_last; }
    QByteArray text() const { return m_text; }

private:
    QByteArray m_text;
    qsizetype m_last;
};

// The value as encoded words, never splitting a character; the first word is made
// short enough to share the line the header already started. A word ends after a
// blank where it can: the whitespace between two encoded words is no text, and a
// reader that shows it anyway then shows only a doubled blank.
void addEncodedWords(HeaderLine& line, const QString& value)
{
    const auto capFor = [](qsizetype room) {
        // " =?UTF-8?B?" and "?=" around the Base64 of 3 bytes per 4 characters.
        return std::min<qsizetype>(kEncodedWordBytes, std::max<qsizetype>(0, (room - 13) / 4 * 3));
    };
    qsizetype cap = capFor(line.room(kEncodedWidth));
    if (cap < 4)
        cap = kEncodedWordBytes;
    QString chunk;
    auto flush = [&](qsizetype length) {
        line.add("=?UTF-8?B?" + chunk.left(length).toUtf8().toBase64() + "?=", kEncodedWidth);
        chunk = chunk.mid(length);
        cap = kEncodedWordBytes;
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const qsizetype len = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QString piece = value.mid(i, len);
        if (!chunk.isEmpty() && (chunk + piece).toUtf8().size() > cap) {
            const qsizetype blank = chunk.lastIndexOf(QLatin1Char(' '));
            flush(blank > 0 ? blank + 1 : chunk.size());
        }
        chunk += piece;
        i += len - 1;
    }
    while (!chunk.isEmpty())
        flush(chunk.size());
}

// Plain ASCII folded at its blanks (each blank run stays with the word after it, so
// unfolding gives the text back); False when a word is too long for any line.
bool addFoldedAscii(HeaderLine& line, const QString& value)
{
    QList<QByteArray> pieces;
    const QByteArray bytes = value.toLatin1();
    qsizetype start = 0;
    for (qsizetype i = 1; i <= bytes.size(); ++i) {
        if (i == bytes.size() || (bytes.at(i) == ' ' && bytes.at(i - 1) != ' ')) {
            pieces << bytes.mid(start, i - start);
            start = i;
        }
    }
    for (const QByteArray& piece : pieces) {
        if (piece.size() + 1 > kFoldWidth)
            return false;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A run of blanks alone (at the end) never starts a line of its own.
        const bool onlyBlanks = pieces.at(i).trimmed().isEmpty();
        line.add(pieces.at(i), onlyBlanks ? kFoldWidth * 1000 : kFoldWidth, i == 0);
    }
    return true;
}

bool isPlainText(const QString& value)
{
    return isPrintableAscii(value) && !value.contains(QLatin1String("=?"));
}

// An unstructured header (Subject, X-Mailer): as typed when plain ASCII, else encoded words.
QByteArray textHeader(const QByteArray& name, const QString& value)
{
    const QString text = oneLine(value);
    if (isPlainText(text)) {
        HeaderLine plain(name);
        if (addFoldedAscii(plain, text))
            return plain.text();
    }
    HeaderLine line(name);
    addEncodedWords(line, text);
    return line.text();
}

// "From: name <address>": the name quoted when it is plain ASCII and fits, else encoded.
QByteArray mailboxHeader(const QByteArray& name, const QString& displayName, const QString& address)
{
    const QByteArray angle = "<" + address.toUtf8() + ">";
    const QString n = oneLine(displayName).trimmed();
    HeaderLine line(name);
    if (!n.isEmpty()) {
        // A quoted name folds at its blanks like any text; encoded when it cannot.
        QString quoted = n;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
        HeaderLine plain(name);
        if (isPlainText(n) && addFoldedAscii(plain, quoted))
            line = plain;
        else
            addEncodedWords(line, n);
    }
    line.add(angle, kFoldWidth);
    return line.text();
}

QByteArray crlf(const QString& body)
{
    QByteArray bytes = body.toUtf8();
    bytes.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    return bytes;
}

// A name in plain ASCII for the old mail readers: letters without their accents
// ("Begoña" as "Begona"), "_" for what has no plain letter, quotes and
// backslashes included.
QByteArray asciiFallback(const QString& name)
{
    QByteArray out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\\'))
                   ? static_cast<char>(c.unicode())
                   : '_';
    }
    return out;
}

// The attachment's name as the parameter `param` ("filename", "name") of a header
// line: RFC 2231 for the real name (in numbered sections when long), then the whole
// name in plain ASCII for the readers that know only that. The plain name is never
// folded: a reader that does not unfold inside quotes would show the line break.
void addNameParameters(HeaderLine& line, const QByteArray& param, const QString& fileName)
{
    const QString name = oneLine(fileName);
    const QByteArray encoded = QUrl::toPercentEncoding(name, "!#$&+-.^_`|~");
    const QByteArray whole = param + "*=UTF-8''" + encoded + ";";
    if (whole.size() + 1 <= kFoldWidth) {
        line.add(whole, kFoldWidth);
    } else {
        // Sections of at most 50 characters, never splitting a "%XX".
        qsizetype at = 0;
        for (int section = 0; at < encoded.size(); ++section) {
            qsizetype end = std::min<qsizetype>(encoded.size(), at + 50);
            const qsizetype percent = encoded.lastIndexOf('%', end - 1);
            if (percent >= at && percent + 3 > end)
                end = percent;
            const QByteArray head = param + "*" + QByteArray::number(section) + "*=" + (section == 0 ? "UTF-8''" : "");
            line.add(head + encoded.mid(at, end - at) + ";", kFoldWidth);
            at = end;
        }
    }
    line.add(param + "=\"" + asciiFallback(name) + "\"", kFoldWidth);
}

QByteArray dispositionHeader(const QString& fileName)
{
    HeaderLine line("Content-Disposition");
    line.add("attachment;", kFoldWidth);
    addNameParameters(line, "filename", fileName);
    return line.text();
}

// The type of an attachment with its name, for the readers that look for it there.
QByteArray contentTypeValue(const QString& type, const QString& fileName)
{
    HeaderLine line("Content-Type");
    // The type stays on the header's first line, whatever its length.
    line.add(type.toLatin1() + ";", kFoldWidth * 1000);
    addNameParameters(line, "name", fileName);
    return line.text().mid(int(sizeof("Content-Type: ")) - 1);
}

// Splits "name:port"; the port stays 0 when the text has none.
void splitHost(const QString& hostAndPort, QString& host, qint32& port)
{
    host = hostAndPort;
    port = 0;
    const qsizetype colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && colon == hostAndPort.indexOf(QLatin1Char(':'))) {
        bool ok = false;
        const int p = hostAndPort.mid(colon + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            host = hostAndPort.left(colon);
            port = p;
        }
    }
}

// What one SMTP dialogue tells us besides its result.
struct Transfer {
    std::function<void(int)> status;
    std::function<void(qint64, qint64)> progress;
    const std::atomic<bool>* cancel = nullptr;
    // The reply being read: its code and its lines' text without the codes.
    QByteArray replyCode;
    QByteArray replyText;
    bool replyComplete = true;
    // The command the next reply answers ("RCPT" while the recipient is given).
    QByteArray command;
    // The last reply that refused something (4xx, 5xx), whole, and what it refused:
    // later replies (the "221" of QUIT) must not hide it.
    QByteArray lastRefusal;
    qint32 refusalCode = 0;
    QByteArray refusedCommand;
};

// An SMTP reply line: three digits, then "-" when more lines follow or a blank (or
// nothing) on the last. Every line of a reply carries the same code (RFC 5321 4.2.1),
// so the last line's code is the reply's.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const QByteArray chunk(data, static_cast<qsizetype>(size));
    if (type == CURLINFO_HEADER_IN) {
        for (const QByteArray& raw : chunk.split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.isEmpty())
                continue;
            if (t->replyComplete) {
                t->replyCode.clear();
                t->replyText.clear();
            }
            const bool coded = line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3, [](char c) {
                return c >= '0' && c <= '9';
            });
            const bool more = coded && line.size() > 3 && line.at(3) == '-';
            const QByteArray text = coded ? line.mid(4).trimmed() : line;
            if (coded)
                t->replyCode = line.left(3);
            if (!text.isEmpty())
                t->replyText += (t->replyText.isEmpty() ? "" : " ") + text;
            t->replyComplete = !more;
            if (t->replyComplete && (t->replyCode.startsWith('4') || t->replyCode.startsWith('5'))) {
                t->lastRefusal = t->replyCode + " " + t->replyText;
                t->refusalCode = t->replyCode.toInt();
                t->refusedCommand = t->command;
            }
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        // Only the command word is looked at: the login's lines are never kept.
        const QByteArray head = chunk.left(9).toUpper();
        t->command = head.left(4);
        if (head.startsWith("AUTH"))
            t->status(IMailSender::Authorising);
        else if (head.startsWith("MAIL FROM"))
            t->status(IMailSender::Sending);
        else if (head.startsWith("QUIT"))
            t->status(IMailSender::Disconnecting);
    }
    return 0;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->cancel->load())
        return 1;
    if (ultotal > 0)
        t->progress(ulnow, ultotal);
    return 0;
}

} // namespace

struct CMailSender::Job {
    CMailMessage message;
    QByteArrayList headers;
    QStringList attachmentTypes;
    QStringList hosts;
    qint32 port = 25;
    bool implicitTls = false;
    bool requireTls = false;
    QString user;
    QString password;
    QString caFile;
    long timeout = 60;
    std::shared_ptr<std::atomic<bool>> cancel;
    const GCurl::Api* curl = nullptr;
};

namespace {

curl_mime* buildMime(const GCurl::Api& lib, CURL* curl, const CMailMessage& m, const QStringList& types)
{
    curl_mime* mime = lib.mime_init(curl);
    auto addText = [&lib](curl_mime* into, const QString& body, const char* type) {
        curl_mimepart* part = lib.mime_addpart(into);
        const QByteArray bytes = crlf(body);
        lib.mime_data(part, bytes.constData(), static_cast<size_t>(bytes.size()));
        lib.mime_type(part, type);
        // Base64 keeps the size known beforehand (quoted-printable would not), so progress can be told.
        lib.mime_encoder(part, "base64");
    };
    const qint32 type = m.ContentType();
    if (type == CMailMessage::TextAndHtml) {
        curl_mime* alternative = lib.mime_init(curl);
        addText(alternative, m.TextBody(), "text/plain; charset=UTF-8");
        addText(alternative, m.HtmlBody(), "text/html; charset=UTF-8");
        curl_mimepart* part = lib.mime_addpart(mime);
        lib.mime_subparts(part, alternative);
        lib.mime_type(part, "multipart/alternative");
        curl_slist* inline_ = lib.slist_append(nullptr, "Content-Disposition: inline");
        lib.mime_headers(part, inline_, 1);
    } else if (type == CMailMessage::Html) {
        addText(mime, m.HtmlBody(), "text/html; charset=UTF-8");
    } else {
        addText(mime, m.TextBody(), "text/plain; charset=UTF-8");
    }
    const QStringList files = m.Attachments();
    for (qsizetype i = 0; i < files.size(); ++i) {
        curl_mimepart* part = lib.mime_addpart(mime);
        lib.mime_filedata(part, QFile::encodeName(files.at(i)).constData());
        lib.mime_filename(part, nullptr);
        const QString fileName = QFileInfo(files.at(i)).fileName();
        lib.mime_type(part, contentTypeValue(types.at(i), fileName).constData());
        lib.mime_encoder(part, "base64");
        curl_slist* disposition = lib.slist_append(nullptr, dispositionHeader(fileName).constData());
        lib.mime_headers(part, disposition, 1);
    }
    return mime;
}

qint32 transport(CURLcode rc)
{
    return static_cast<qint32>(CMailError::TransportBase) + static_cast<qint32>(rc);
}

// One delivery attempt to one server. `definitive` is set when another server of the
// same domain would answer the same (the message or the login was refused).
CMailError deliver(const CMailSender::Job& job, const QString& host, Transfer& t, bool& definitive)
{
    definitive = false;
    const GCurl::Api& lib = *job.curl;
    CURL* curl = lib.easy_init();
    if (!curl)
        return CMailError(transport(CURLE_FAILED_INIT), text(SendFailedText, host));
    char errors[CURL_ERROR_SIZE] = {};
    const QByteArray url = (job.implicitTls ? "smtps://" : "smtp://") + QUrl::toAce(host) + ":" +
                           QByteArray::number(job.port);
    const QByteArray from = "<" + job.message.From().toUtf8() + ">";
    curl_slist* recipients = lib.slist_append(nullptr, ("<" + job.message.To().toUtf8() + ">").constData());
    curl_slist* headers = nullptr;
    for (const QByteArray& h : job.headers)
        headers = lib.slist_append(headers, h.constData());
    const QByteArray user = job.user.toUtf8();
    const QByteArray password = job.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(job.caFile);

    lib.easy_setopt(curl, CURLOPT_URL, url.constData());
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // QUIT at the end of this transfer, not whenever the handle goes.
    lib.easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    lib.easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    lib.easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!job.implicitTls)
        lib.easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(job.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!job.user.isEmpty()) {
        lib.easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        lib.easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    if (!caFile.isEmpty())
        lib.easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.timeout);
    lib.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, job.timeout);
    lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, job.timeout);
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    lib.easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onDebug);
    lib.easy_setopt(curl, CURLOPT_DEBUGDATA, &t);
    lib.easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_mime* mime = buildMime(lib, curl, job.message, job.attachmentTypes);
    lib.easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    t = Transfer{t.status, t.progress, t.cancel};
    t.status(IMailSender::Connecting);
    const CURLcode rc = lib.easy_perform(curl);

    lib.mime_free(mime);
    lib.slist_free_all(headers);
    lib.slist_free_all(recipients);
    lib.easy_cleanup(curl);

    if (rc == CURLE_OK)
        return CMailError();
    // The server's own words, or what the library met in Spanish, go to the detail, for support.
    const QString detail = GMailDetail::transfer(rc, QString::fromUtf8(errors[0] ? errors : lib.easy_strerror(rc)),
                                                 QString::fromUtf8(t.lastRefusal), QString::fromLatin1(t.refusedCommand));
    const qint32 replyCode = t.refusalCode;
    auto failure = [&](qint32 number, const QString& description) {
        CMailError error(number, description);
        error.setDetail(detail);
        return error;
    };
    if (rc == CURLE_LOGIN_DENIED) {
        definitive = true;
        CMailError error = failure(replyCode >= 400 ? replyCode : transport(rc), GString::rcString(LoginRefusedText));
        error.setLoginRefused(true);
        return error;
    }
    if (replyCode >= 500 && t.refusedCommand == "RCPT") {
        // Refused for good: no other server or route will take this address.
        definitive = true;
        CMailError error = failure(replyCode, text(RecipientRefusedText, job.message.To()));
        error.setRefusedRecipient(job.message.To());
        return error;
    }
    if (replyCode >= 400) {
        definitive = true;
        return failure(replyCode, GString::rcString(MessageRefusedText));
    }
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return failure(transport(rc), text(TimedOutText, host));
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
        // Nobody answered there: the address and the port tried are what to check.
        return failure(transport(rc),
                       text(CannotConnectText, host).replace(QLatin1String("%2"), QString::number(job.port)));
    case CURLE_USE_SSL_FAILED:
        return failure(transport(rc), text(NoEncryptionOfferedText, host));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return failure(transport(rc), text(NoSecureConnectionText, host));
    default:
        return failure(transport(rc), text(SendFailedText, host));
    }
}

// The error with `tail` hung after the last error of its chain.
std::shared_ptr<const CMailError> withTail(const CMailError& error, std::shared_ptr<const CMailError> tail)
{
    auto previous = error.Previous() ? withTail(*error.Previous(), std::move(tail)) : std::move(tail);
    auto copy = std::make_shared<CMailError>(error.Number(), error.Description(), std::move(previous));
    copy->setDetail(error.Detail());
    copy->setRefusedRecipient(error.RefusedRecipient());
    copy->setLoginRefused(error.LoginRefused());
    return copy;
}

} // namespace

CMailSender::CMailSender(QObject* parent) : IMailSender(parent) {}

CMailSender::~CMailSender()
{
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker.joinable())
        m_worker.join();
}

bool CMailSender::send(const CMailMessage& message)
{
    if (m_busy)
        return false;
    if (m_worker.joinable())
        m_worker.join();
    m_busy = true;
    m_message = message;
    m_cancel = std::make_shared<std::atomic<bool>>(false);

    auto job = std::make_shared<Job>();
    job->message = message;
    job->cancel = m_cancel;
    job->user = User();
    job->password = Password();
    job->caFile = CaFile();
    job->timeout = Timeout() > 0 ? Timeout() : 60;
    emit EmailStatusChanged(Started, message);

    auto fail = [this](CMailError error) {
        QMetaObject::invokeMethod(this, [this, error] { finish(error); }, Qt::QueuedConnection);
        return true;
    };
    if (!isPlainAddress(message.From()))
        return fail(CMailError(CMailError::BadAddress, text(BadAddressText, message.From())));
    if (!isPlainAddress(message.To()))
        return fail(CMailError(CMailError::BadAddress, text(BadAddressText, message.To())));
    if (!message.ReplyTo().isEmpty() && !isPlainAddress(message.ReplyTo()))
        return fail(CMailError(CMailError::BadAddress, text(BadAddressText, message.ReplyTo())));

    const QMimeDatabase types;
    for (const QString& path : message.Attachments()) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return fail(CMailError(CMailError::MissingAttachment, text(MissingAttachmentText, info.fileName())));
        job->attachmentTypes.append(types.mimeTypeForFile(info, QMimeDatabase::MatchExtension).name());
    }
    // Opened at the first send, on this thread, before any server is looked for.
    QString reason;
    job->curl = GCurl::library(&reason);
    if (!job->curl) {
        CMailError error(transport(CURLE_FAILED_INIT), GString::rcString(NoTransferLibraryText));
        error.setDetail(reason);
        return fail(error);
    }

    const QByteArray id = QCryptographicHash::hash(
        message.IdText().toUtf8() + QByteArray::number(QRandomGenerator::system()->generate64()) +
            QByteArray::number(QDateTime::currentMSecsSinceEpoch()),
        QCryptographicHash::Sha256).toHex().left(32);
    job->headers << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
                 << mailboxHeader("From", message.SenderName(), message.From())
                 << "To: <" + message.To().toUtf8() + ">";
    if (!message.ReplyTo().isEmpty())
        job->headers << "Reply-To: <" + message.ReplyTo().toUtf8() + ">";
    job->headers << textHeader("Subject", message.Subject())
                 << "Message-ID: <" + id + "@" + QUrl::toAce(CMailMessage::domainOf(message.From())) + ">";
    if (!message.Mailer().isEmpty())
        job->headers << textHeader("X-Mailer", message.Mailer());

    if (Host().isEmpty()) {
        // Direct delivery: the recipient's mail servers, best first, on port 25.
        job->port = Port() > 0 ? Port() : 25;
        job->requireTls = !job->user.isEmpty();
        emit EmailStatusChanged(DnsLookup, message);
        lookUpMailServers(job, 0);
        return true;
    }
    QString host;
    qint32 port = 0;
    splitHost(Host(), host, port);
    job->hosts = QStringList{host};
    job->port = port > 0 ? port : (Port() > 0 ? Port() : (job->user.isEmpty() ? 25 : 587));
    job->implicitTls = job->port == 465;
    job->requireTls = !job->user.isEmpty();
    startWorker(job);
    return true;
}

void CMailSender::lookUpMailServers(std::shared_ptr<Job> job, int resolverIndex)
{
    const QString domain = CMailMessage::domainOf(job->message.To());
    delete m_lookup;
    m_lookup = new QDnsLookup(QDnsLookup::MX, QString::fromLatin1(QUrl::toAce(domain)), this);
    const QStringList resolvers = Resolvers();
    if (resolverIndex < resolvers.size())
        m_lookup->setNameserver(QHostAddress(resolvers.at(resolverIndex)));
    auto* timer = new QTimer(m_lookup);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, m_lookup, &QDnsLookup::abort);
    connect(m_lookup, &QDnsLookup::finished, this, [this, job, resolverIndex, domain, resolvers] {
        QDnsLookup* lookup = m_lookup;
        m_lookup = nullptr;
        lookup->deleteLater();
        QList<QDnsMailExchangeRecord> records = lookup->mailExchangeRecords();
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a.preference() < b.preference();
        });
        for (const QDnsMailExchangeRecord& r : records) {
            QString name = r.exchange();
            if (name.endsWith(QLatin1Char('.')))
                name.chop(1);
            if (!name.isEmpty())
                job->hosts.append(name);
        }
        if (!job->hosts.isEmpty()) {
            startWorker(job);
            return;
        }
        const bool answered = lookup->error() == QDnsLookup::NoError || lookup->error() == QDnsLookup::NotFoundError;
        if (!answered && resolverIndex + 1 < resolvers.size()) {
            lookUpMailServers(job, resolverIndex + 1);
            return;
        }
        // An answer without mail servers means the address is written wrong; no
        // answer says nothing of the address.
        CMailError error = answered ? CMailError(CMailError::NoMailServer, text(NoMailServerText, domain))
                                    : CMailError(CMailError::LookupFailed, text(NoLookupAnswerText, domain));
        error.setDetail(GMailDetail::lookup(lookup->error(), lookup->errorString()));
        finish(error);
    });
    timer->start(static_cast<int>(job->timeout) * 1000);
    m_lookup->lookup();
}

void CMailSender::startWorker(std::shared_ptr<Job> job)
{
    if (m_worker.joinable())
        m_worker.join();
    m_worker = std::thread([this, job] {
        const CMailMessage message = job->message;
        int lastStatus = -1;
        int lastPercent = -1;
        qint64 lastTotal = 0;
        Transfer t;
        t.cancel = job->cancel.get();
        t.status = [&](int status) {
            if (status == lastStatus)
                return;
            lastStatus = status;
            QMetaObject::invokeMethod(this, [this, status, message] { emit EmailStatusChanged(status, message); },
                                      Qt::QueuedConnection);
        };
        t.progress = [&](qint64 sent, qint64 total) {
            lastTotal = total;
            const int percent = static_cast<int>(std::min<qint64>(99, sent * 100 / total));
            if (percent <= lastPercent)
                return;
            lastPercent = percent;
            QMetaObject::invokeMethod(this, [this, sent, total, percent] { emit ProgressChanged(sent, total, percent); },
                                      Qt::QueuedConnection);
        };
        std::shared_ptr<const CMailError> failure;
        for (qsizetype i = 0; i < job->hosts.size() && !job->cancel->load(); ++i) {
            if (i > 0)
                t.status(Retrying);
            bool definitive = false;
            CMailError error = deliver(*job, job->hosts.at(i), t, definitive);
            if (error.isSuccess()) {
                QMetaObject::invokeMethod(this, [this, lastTotal] { emit ProgressChanged(lastTotal, lastTotal, 100); },
                                          Qt::QueuedConnection);
                QMetaObject::invokeMethod(this, [this] { finish(CMailError()); }, Qt::QueuedConnection);
                return;
            }
            // Each server's failure keeps the ones before it.
            failure = withTail(error, failure);
            if (definitive)
                break;
        }
        const CMailError last = failure ? *failure : CMailError(CMailError::NoMailServer, QString());
        QMetaObject::invokeMethod(this, [this, last] { finish(last); }, Qt::QueuedConnection);
    });
}

void CMailSender::finish(const CMailError& error)
{
    m_busy = false;
    const CMailMessage message = m_message;
    m_message = CMailMessage();
    emit EmailStatusChanged(Finished, message);
    emit SendCompleted(error);
}
