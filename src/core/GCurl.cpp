/*
 * Finds a usable libcurl at run time and hands out a table of its functions. The first call of
 * library() runs load(), which tries the names from candidates() through open(), keeps the first
 * one that passes every check and then initialises it. What went wrong travels along as text, so a
 * caller gets null together with a reason.
 */
#include "core/GCurl.h"

#include <QLibrary>
#include <QStringList>

namespace GCurl {

namespace {

// The oldest library that knows every option the program sets (CURLOPT_PROTOCOLS_STR
// came last): an older one would ignore it silently and let other schemes through.
constexpr unsigned kOldestVersion = 0x075500;  // 7.85.0

// The file the build linked against first, then the usual names of each system.
QStringList candidates()
{
    QStringList names;
#ifdef BM_CURL_LIBRARY
    names << QStringLiteral(BM_CURL_LIBRARY);
#endif
#if defined(Q_OS_WIN)
    names << QStringLiteral("libcurl.dll") << QStringLiteral("libcurl-x64.dll") << QStringLiteral("libcurl-4.dll");
#elif defined(Q_OS_DARWIN)
    names << QStringLiteral("libcurl.4.dylib") << QStringLiteral("libcurl.dylib");
#else
    names << QStringLiteral("libcurl.so.4") << QStringLiteral("libcurl-gnutls.so.4") << QStringLiteral("libcurl-nss.so.4");
#endif
    // The build's own name may equal one of the usual names; without this the same library would
    // be tried, and its failure reported, twice.
    names.removeDuplicates();
    return names;
}

// Fills one entry of the table. The function type comes from the member passed in and the address
// from the symbol name, and the compiler cannot check that the two belong together, so each pair
// has to be kept matching by hand.
template <class F>
bool resolve(QLibrary& file, const char* symbol, F& into, QString& reason)
{
    into = reinterpret_cast<F>(file.resolve(symbol));
    if (!into)
        reason = QStringLiteral("%1 has no function %2").arg(file.fileName(), QLatin1String(symbol));
    return into != nullptr;
}

// After load() either api is set and reason is empty, or api is null and reason tells why.
struct Loaded {
    std::unique_ptr<Api> api;
    QString reason;
};

Loaded load()
{
    Loaded loaded;
    QStringList reasons;
    for (const QString& name : candidates()) {
        QString reason;
        loaded.api = open(name, reason);
        if (loaded.api)
            break;
        reasons << reason;
    }
    if (!loaded.api) {
        loaded.reason = reasons.join(QStringLiteral("; "));
        return loaded;
    }
    // Only the chosen library is initialised, since open() leaves that step out.
    const CURLcode rc = loaded.api->global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
        // The message has to be fetched before the reset below, which frees the table that holds
        // easy_strerror.
        loaded.reason = QStringLiteral("libcurl could not be initialised: ")
            + QString::fromUtf8(loaded.api->easy_strerror(rc));
        loaded.api.reset();
    }
    return loaded;
}

} // namespace

std::unique_ptr<Api> open(const QString& fileName, QString& reason)
{
    // A path would let the current folder or another writable place supply the library.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))) {
        reason = QStringLiteral("%1 is not a library name").arg(fileName);
        return nullptr;
    }
    QLibrary file(fileName);
    if (!file.load()) {
        reason = file.errorString();
        // The name is added when the system's message lacks it, so that the reasons load() joins
        // show which candidate each belongs to.
        if (!reason.contains(fileName))
            reason = fileName + QStringLiteral(": ") + reason;
        return nullptr;
    }
    // Never unloaded: the libraries it brought may have registered handlers for the exit.
    auto api = std::make_unique<Api>();
    // The chain stops at the first missing function, and reason names that one.
    const bool complete = resolve(file, "curl_global_init", api->global_init, reason)
        && resolve(file, "curl_version_info", api->version_info, reason)
        && resolve(file, "curl_easy_init", api->easy_init, reason)
        && resolve(file, "curl_easy_setopt", api->easy_setopt, reason)
        && resolve(file, "curl_easy_perform", api->easy_perform, reason)
        && resolve(file, "curl_easy_cleanup", api->easy_cleanup, reason)
        && resolve(file, "curl_easy_strerror", api->easy_strerror, reason)
        && resolve(file, "curl_slist_append", api->slist_append, reason)
        && resolve(file, "curl_slist_free_all", api->slist_free_all, reason)
        && resolve(file, "curl_mime_init", api->mime_init, reason)
        && resolve(file, "curl_mime_free", api->mime_free, reason)
        && resolve(file, "curl_mime_addpart", api->mime_addpart, reason)
        && resolve(file, "curl_mime_data", api->mime_data, reason)
        && resolve(file, "curl_mime_filedata", api->mime_filedata, reason)
        && resolve(file, "curl_mime_filename", api->mime_filename, reason)
        && resolve(file, "curl_mime_type", api->mime_type, reason)
        && resolve(file, "curl_mime_encoder", api->mime_encoder, reason)
        && resolve(file, "curl_mime_headers", api->mime_headers, reason)
        && resolve(file, "curl_mime_subparts", api->mime_subparts, reason);
    if (!complete)
        return nullptr;
    const curl_version_info_data* version = api->version_info(CURLVERSION_NOW);
    // The number has one byte per part: 0x075500 is 7, 85 (0x55) and 0. So 7.84.0 (0x075400) is
    // refused and 8.0.0 (0x080000) passes.
    if (!version || version->version_num < kOldestVersion) {
        reason = QStringLiteral("%1 is version %2; 7.85.0 or later is needed")
                     .arg(file.fileName(), QLatin1String(version ? version->version : "unknown"));
        return nullptr;
    }
    return api;
}

const Api* library(QString* reason)
{
    // Opened and initialised by the first caller; the others wait for it.
    static const Loaded loaded = load();
    if (!loaded.api && reason)
        *reason = loaded.reason;
    // The static object keeps ownership; callers must not delete the table.
    return loaded.api.get();
}

} // namespace GCurl
