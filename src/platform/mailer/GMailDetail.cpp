/*
 * Turns numeric error codes into one readable detail line. Both functions scan a table that pairs
 * codes with string ids, and the text is fetched through GString::rcString at the call. A transfer
 * error prefers the server's reply, then the table, then the library's own words; a look-up error
 * has only the table and the resolver's text.
 */
#include "platform/mailer/GMailDetail.h"

#include "core/GString.h"

#include <QDnsLookup>
#include <QRegularExpression>

#include <curl/curl.h>

#include <utility>

namespace GMailDetail {

namespace {

enum Strings { ReplyToCommandText = 48146 };

// The failures a send meets, in the words of the string table.
constexpr std::pair<CURLcode, int> kTransferTexts[] = {
    {CURLE_RECV_ERROR, 48130},
    {CURLE_SEND_ERROR, 48131},
    {CURLE_COULDNT_CONNECT, 48132},
    {CURLE_COULDNT_RESOLVE_HOST, 48133},
    {CURLE_OPERATION_TIMEDOUT, 48134},
    {CURLE_GOT_NOTHING, 48135},
    {CURLE_WEIRD_SERVER_REPLY, 48136},
    {CURLE_SSL_CONNECT_ERROR, 48137},
    {CURLE_PEER_FAILED_VERIFICATION, 48138},
    {CURLE_USE_SSL_FAILED, 48139},
    {CURLE_LOGIN_DENIED, 48140},
    {CURLE_SSL_CACERT_BADFILE, 48141},
    {CURLE_SSL_CERTPROBLEM, 48142},
    {CURLE_ABORTED_BY_CALLBACK, 48143},
    {CURLE_READ_ERROR, 48144},
    {CURLE_OUT_OF_MEMORY, 48145},
};

constexpr std::pair<QDnsLookup::Error, int> kLookupTexts[] = {
    {QDnsLookup::NotFoundError, 48147},
    {QDnsLookup::OperationCancelledError, 48148},
    {QDnsLookup::ServerFailureError, 48149},
    {QDnsLookup::ServerRefusedError, 48150},
    {QDnsLookup::InvalidReplyError, 48151},
    {QDnsLookup::ResolverError, 48152},
    {QDnsLookup::InvalidRequestError, 48153},
};

// The system's error number the library quotes ("errno: 115"), kept for support.
QString systemError(const QString& library)
{
    // The colon and the spaces are optional. The result starts with a comma because it is appended
    // after the libcurl code, inside the same brackets.
    static const QRegularExpression number(QStringLiteral("errno:?\\s*(\\d+)"));
    const QRegularExpressionMatch m = number.match(library);
    return m.hasMatch() ? QStringLiteral(", errno ") + m.captured(1) : QString();
}

} // namespace

QString transfer(int code, const QString& library, const QString& reply, const QString& command)
{
    const QString technical = QStringLiteral("libcurl %1").arg(code);
    if (!reply.isEmpty()) {
        // The server's words say what went wrong; the command says when.
        const QString answered = command.trimmed().isEmpty()
            ? technical
            : GString::rcString(ReplyToCommandText).replace(QLatin1String("%1"), command.trimmed()) + QStringLiteral("; ")
                + technical;
        // With reply "550 No such user", command "RCPT" and code 55 the brackets hold the RCPT
        // text, "; " and "libcurl 55"; a blank command leaves just "libcurl 55".
        return reply + QStringLiteral(" (") + answered + QLatin1Char(')');
    }
    // Code 7 with "errno: 111" in the library text gives the table's words followed by " (libcurl
    // 7, errno 111)".
    for (const auto& [known, id] : kTransferTexts)
        if (known == code)
            return GString::rcString(id) + QStringLiteral(" (") + technical + systemError(library) + QLatin1Char(')');
    // A case not foreseen keeps the library's own words.
    return library.isEmpty() ? technical : library + QStringLiteral(" (") + technical + QLatin1Char(')');
}

QString lookup(int error, const QString& text)
{
    for (const auto& [known, id] : kLookupTexts)
        if (known == error)
            return GString::rcString(id);
    // A code outside the table passes the resolver's text through unchanged, even when it is
    // empty.
    return text;
}

} // namespace GMailDetail
