/*
 * Fixed lookups from a document format to its extension, filter string id and loadability, plus
 * the checked way from a bare integer to a format.
 */
#include "model/wordproc/ETextFormat.h"

namespace GTextFormat {

QString extension(ETextFormat format)
{
    switch (format) {
    case ETextFormat::Ansi: return QStringLiteral("txt");
    case ETextFormat::TxText: return QStringLiteral("tx");
    case ETextFormat::Html: return QStringLiteral("html");
    case ETextFormat::Rtf: return QStringLiteral("rtf");
    case ETextFormat::Word: return QStringLiteral("docx");
    case ETextFormat::Pdf: return QStringLiteral("pdf");
    }
    return QString();
}

int filterStringId(ETextFormat format)
{
    switch (format) {
    case ETextFormat::Ansi: return 8063;
    case ETextFormat::TxText: return 8077;
    case ETextFormat::Html: return 8062;
    case ETextFormat::Rtf: return 8060;
    case ETextFormat::Word: return 8066;
    case ETextFormat::Pdf: return 8065;
    }
    return 0;
}

bool canLoad(ETextFormat format)
{
    // Tests by exclusion, so a value outside the enum counts as loadable.
    return format != ETextFormat::Word && format != ETextFormat::Pdf;
}

bool fromCode(int code, ETextFormat& format)
{
    switch (code) {
    // The cast itself accepts any int, so this list must match the enum; 2, for example, returns
    // false and leaves `format` untouched.
    case 1: case 3: case 4: case 5: case 9: case 12:
        format = static_cast<ETextFormat>(code);
        return true;
    default:
        return false;
    }
}

} // namespace GTextFormat
