#pragma once

#include <QString>

// The detail line of a failed send, for support: what the transfer library or
// the name server said, in Spanish where the case is known, its code kept;
// a server's refusal as the server said it.
namespace GMailDetail {

// `code` is the transfer library's (CURLcode), `library` its own text; `reply`
// the server's last refusal and `command` the command it answered ("RCPT"),
// both empty when no server refused anything.
QString transfer(int code, const QString& library, const QString& reply = {}, const QString& command = {});

// A look-up of mail servers that failed (QDnsLookup::Error); `text` the resolver's own words.
QString lookup(int error, const QString& text);

} // namespace GMailDetail
