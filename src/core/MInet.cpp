/*
 * Fetches a web document into one text through libcurl, and offers small helpers for error codes
 * and paths. A download obtains the library, opens a handle, sets its options, then blocks in
 * easy_perform while appendBytes adds each received chunk to a local buffer. A missing library or
 * handle is raised inside guarded, whereas a failed transfer just gives an empty text. The helpers
 * share no state with the download.
 */
#include "core/MInet.h"

#include "AppVersion.h"
#include "core/CDString.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GCurl.h"
#include "core/GString.h"

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kReadBlock = 2048;

// Callers get a usable reference or an exception, so they need no null test. The library call
// fills reason, which completes the message.
const GCurl::Api& internetLibrary()
{
    QString reason;
    const GCurl::Api* api = GCurl::library(&reason);
    if (!api)
        raiseError(vbObjectError + 0x201, QStringLiteral("MInet"),
                   QStringLiteral("The Internet library could not be initialised: ") + reason);
    return *api;
}

// The write callback, which libcurl may call many times for one document. target is the pointer
// set as CURLOPT_WRITEDATA, so its type must stay the type of that buffer.
size_t appendBytes(char* data, size_t size, size_t count, void* target)
{
    auto* buffer = static_cast<CDString*>(target);
    const size_t total = size * count;
    for (size_t done = 0; done < total; done += kReadBlock) {
        // The last piece may be shorter: 5000 bytes are added as 2048, 2048 and 904. The cut can
        // fall anywhere because each byte decodes to one character by itself.
        const size_t piece = std::min(kReadBlock, total - done);
        buffer->append(GCodePage::fromAnsi(QByteArray(data + done, static_cast<qsizetype>(piece))));
    }
    // Any other count would make libcurl abort the transfer with a write error.
    return total;
}

} // namespace

namespace MInet {

QString DownloadFTPFile(const QString& address)
{
    return guarded("MInet", "DownloadFTPFile", QString(), [&] {
        const GCurl::Api& lib = internetLibrary();
        // The deleter closes the handle on every way out, including the early return and an
        // exception; unique_ptr does not call it for a null handle.
        std::unique_ptr<CURL, decltype(lib.easy_cleanup)> handle(lib.easy_init(), lib.easy_cleanup);
        if (!handle)
            raiseError(vbObjectError + 0x202, QStringLiteral("MInet"),
                       QStringLiteral("No Internet handle could be opened."));
        CURL* curl = handle.get();
        const QByteArray url = address.toUtf8();
        // The title, a slash and three numbers: versions 2, 5 and 1 end the text with /2.5.1.
        const QByteArray agent = QByteArrayLiteral(BM_PRODUCT_TITLE "/")
            + QByteArray::number(BM_VERSION_MAJOR) + '.' + QByteArray::number(BM_VERSION_MINOR) + '.'
            + QByteArray::number(BM_VERSION_REVISION);
        // Must outlive easy_perform, which fills it through appendBytes.
        CDString buffer;
        lib.easy_setopt(curl, CURLOPT_URL, url.constData());
        // Web documents only: no file, FTP or other scheme, also not through a redirect.
        lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // libcurl reads numeric options as long, hence the L suffixes from here on. Up to ten
        // redirects are followed; one more makes the transfer fail.
        lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        lib.easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        // A status of 400 or above makes easy_perform fail, so a server's error page is not
        // returned as the document.
        lib.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        lib.easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
        lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        // No option limits the whole duration, so a large document may take long. A stalled one is
        // given up after staying below 1 byte per second for 60 seconds.
        lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // Keeps libcurl from using signals, which act on the whole process and would disturb a
        // program with several threads.
        lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBytes);
        lib.easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
        // Unreachable or refused addresses are no failure: they just give nothing.
        if (lib.easy_perform(curl) != CURLE_OK)
            return QString();
        // Reached only after a complete transfer; when one breaks off part-way, the text already
        // in buffer is dropped.
        return buffer.toString();
    });
}

// A plain lookup: 12001 to 12031 and 12036 have a text, while 12032 to 12035 reach the default
// like any unknown number. Some texts, such as that of 12011, end in a space, which matters to a
// caller that joins or compares them.
QString TranslateErrorCode(qint32 code)
{
    switch (code) {
    case 12001: return QStringLiteral("No more handles could be generated at this time");
    case 12002: return QStringLiteral("The request has timed out.");
    case 12003: return QStringLiteral("Extended error returned from server.");
    case 12004: return QStringLiteral("An internal error has occurred.");
    case 12005: return QStringLiteral("The URL is invalid.");
    case 12006: return QStringLiteral("The URL scheme could not be recognized, or is not supported.");
    case 12007: return QStringLiteral("The server name could not be resolved.");
    case 12008: return QStringLiteral("The requested protocol could not be located.");
    case 12009:
        return QStringLiteral("A request to InternetQueryOption or InternetSetOption specified an "
                              "invalid option value.");
    case 12010:
        return QStringLiteral("The length of an option supplied to InternetQueryOption or "
                              "InternetSetOption is incorrect for the type of option specified.");
    case 12011: return QStringLiteral("The request option can not be set, only queried. ");
    case 12012: return QStringLiteral("The Win32 Internet support is being shutdown or unloaded.");
    case 12013:
        return QStringLiteral("The request to connect and login to an FTP server could not be "
                              "completed because the supplied user name is incorrect.");
    case 12014:
        return QStringLiteral("The request to connect and login to an FTP server could not be "
                              "completed because the supplied password is incorrect. ");
    case 12015: return QStringLiteral("The request to connect to and login to an FTP server failed.");
    case 12016: return QStringLiteral("The requested operation is invalid. ");
    case 12017:
        return QStringLiteral("The operation was canceled, usually because the handle on which the "
                              "request was operating was closed before the operation completed.");
    case 12018: return QStringLiteral("The type of handle supplied is incorrect for this operation.");
    case 12019:
        return QStringLiteral("The requested operation can not be carried out because the handle "
                              "supplied is not in the correct state.");
    case 12020: return QStringLiteral("The request can not be made via a proxy.");
    case 12021: return QStringLiteral("A required registry value could not be located. ");
    case 12022:
        return QStringLiteral("A required registry value was located but is an incorrect type or "
                              "has an invalid value.");
    case 12023: return QStringLiteral("Direct network access cannot be made at this time. ");
    case 12024:
        return QStringLiteral("An asynchronous request could not be made because a zero context "
                              "value was supplied.");
    case 12025:
        return QStringLiteral("An asynchronous request could not be made because a callback "
                              "function has not been set.");
    case 12026:
        return QStringLiteral("The required operation could not be completed because one or more "
                              "requests are pending.");
    case 12027: return QStringLiteral("The format of the request is invalid.");
    case 12028: return QStringLiteral("The requested item could not be located.");
    case 12029: return QStringLiteral("The attempt to connect to the server failed.");
    case 12030: return QStringLiteral("The connection with the server has been terminated.");
    case 12031: return QStringLiteral("The connection with the server has been reset.");
    case 12036: return QStringLiteral("The request failed because the handle already exists.");
    default: return QStringLiteral("Error details not available.");
    }
}

// replace works in place, so it is given a copy and the argument stays as it is.
QString FwdSlash(const QString& text) { return QString(text).replace(QLatin1Char('\\'), QLatin1Char('/')); }
// Does not restore a mixed path after FwdSlash: a/b\c becomes a/b/c there and a\b\c here.
QString BackSlash(const QString& text) { return QString(text).replace(QLatin1Char('/'), QLatin1Char('\\')); }

QString RightPath(const QString& path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('\\');
}

QString StripNull(const QString& text) { return GString::upToNul(text); }

} // namespace MInet
