#pragma once

#include <QString>

#include <curl/curl.h>

#include <memory>

// libcurl, opened at its first use instead of linked: the library and the ~26
// libraries it brings (TLS, Kerberos, LDAP, SSH...) cost every start of the
// program about 15 ms, and only a mail sent or a web document fetched needs them.
// The header gives the types and constants; the functions are called through
// the table below.
namespace GCurl {

// The functions the program calls, resolved from the opened library.
struct Api {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_mime_init) mime_init = nullptr;
    decltype(&curl_mime_free) mime_free = nullptr;
    decltype(&curl_mime_addpart) mime_addpart = nullptr;
    decltype(&curl_mime_data) mime_data = nullptr;
    decltype(&curl_mime_filedata) mime_filedata = nullptr;
    decltype(&curl_mime_filename) mime_filename = nullptr;
    decltype(&curl_mime_type) mime_type = nullptr;
    decltype(&curl_mime_encoder) mime_encoder = nullptr;
    decltype(&curl_mime_headers) mime_headers = nullptr;
    decltype(&curl_mime_subparts) mime_subparts = nullptr;
};

// The library, opened and initialised once for the process (safe from any
// thread); null when it cannot be, with the reason in `reason`.
const Api* library(QString* reason = nullptr);

// Opens the library file of that name (a bare name: only the system's library
// search is used) and resolves every function of Api; does not initialise it.
// Null with the reason when the file cannot be opened, is too old, or lacks one.
std::unique_ptr<Api> open(const QString& fileName, QString& reason);

} // namespace GCurl
