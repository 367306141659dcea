#pragma once

#include <QString>

// The document formats the word processor loads and saves. Word (9) and PDF (12)
// are only ever written.
enum class ETextFormat : int {
    Ansi = 1,
    TxText = 3,
    Html = 4,
    Rtf = 5,
    Word = 9,
    Pdf = 12,
};

namespace GTextFormat {

// The extension written when a document is saved in the format ("txt", "tx", "html", "rtf",
// "docx", "pdf"); empty for an unknown code.
QString extension(ETextFormat format);
// The string-table id of the save dialog's filter; 0 for an unknown code.
int filterStringId(ETextFormat format);
// Whether the format can be loaded (every format but Word and PDF).
bool canLoad(ETextFormat format);
// A format code as a format, when it is one of the six.
bool fromCode(int code, ETextFormat& format);

} // namespace GTextFormat
